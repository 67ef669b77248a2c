// A project in folders where nothing can be written, as the windows meet it: a set's report
// refused with the folder's own reason and the way out, in one box; and the plug-in not opened
// on a project whose sets folder cannot be made, saying so in one box, without blaming the
// project's reading.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "caminoCatalogo.h"
#include "comun/carpetaSoloLectura.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace fs = std::filesystem;
using pruebas::CarpetaSoloLectura;

namespace {

struct CaminoSoloLectura : pruebas::CaminoCatalogo {
    // What the system's refusal of a write is said as: the reason alone, the system's words
    // (in the desktop's language) left out.
    static std::string motivo(const CarpetaSoloLectura& c, const char* sinPermiso) {
        return c.numero() == EROFS ? "el disco es de solo lectura" : sinPermiso;
    }
    // The way out, naming the folder that lacks the permission.
    static std::string salida(const CarpetaSoloLectura& c, const std::string& aQue) {
        return "guarde el proyecto en una carpeta donde pueda escribir" +
               (c.numero() == EROFS ? std::string() : " o dé permiso de escritura a " + aQue);
    }
};

}  // namespace

// The sets folder made read-only once the plug-in is open: the report of a rated set is refused
// naming the folder and the system's reason, with the way out, once; no file is left there.
TEST_F(CaminoSoloLectura, ElInformeEnUnaCarpetaSinEscrituraDiceElMotivoUnaVez) {
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    const fs::path conjuntos = dir / "bloque-viviendas-medina-del-campo_conjuntos";
    ASSERT_TRUE(fs::is_directory(conjuntos));
    const CarpetaSoloLectura bloqueo(conjuntos);
    if (!bloqueo.numero()) GTEST_SKIP() << bloqueo.sinSoloLectura();
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, "Rehabilitación integral"), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    pruebas::RespondedorDialogos avisos(true);
    panelLista(*lista).informeConjunto();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje,
              "No se ha podido generar el informe del conjunto «Rehabilitación integral» en " +
                  (conjuntos / "informe-rehabilitacion-integral.pdf").string() +
                  ": no se puede escribir en la carpeta " + qv4z::motivos::nombrado(conjuntos) +
                  ": " + motivo(bloqueo, "no tiene permiso para escribir en ella") + "; " +
                  salida(bloqueo, "esa carpeta"));
    EXPECT_TRUE(fs::is_empty(conjuntos));
}

// A project in a read-only folder that has no sets folder yet: the project is read, but its sets
// folder cannot be made; the plug-in does not open and says why and what to do, in one box.
TEST_F(CaminoSoloLectura, SinCarpetaDeConjuntosPosibleElComplementoNoSeAbreYDiceElMotivo) {
    const fs::path carpeta = dir / "soloLectura";
    fs::create_directories(carpeta);
    const fs::path proyecto = carpeta / "vivienda.qiv";
    fs::copy_file(ejemplo, proyecto);
    const CarpetaSoloLectura bloqueo(carpeta);
    if (!bloqueo.numero()) GTEST_SKIP() << bloqueo.sinSoloLectura();
    ASSERT_TRUE(m->abrir(proyecto));
    pruebas::RespondedorDialogos avisos(true);
    EXPECT_EQ(complementoDesdeElMenu(), nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje,
              "No se puede abrir el complemento: no se puede crear la carpeta de los conjuntos de "
              "medidas " +
                  qv4z::motivos::nombrado(carpeta / "vivienda_conjuntos") + ": " +
                  motivo(bloqueo, "no tiene permiso para escribir en su carpeta") + "; " +
                  salida(bloqueo, qv4z::motivos::nombrado(carpeta)) + ".");
    EXPECT_FALSE(fs::exists(carpeta / "vivienda_conjuntos"));
}
