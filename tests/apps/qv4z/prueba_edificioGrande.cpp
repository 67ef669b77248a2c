// A large building in the windows: the sample with two sets of the user's own made there and
// saved, its envelope then copied 1,000 times, opens again in the plug-in and on every road of
// the command line; and where one more set would pass the memory bound, the set list says so
// when the user asks for a new set, and nothing the project had is lost. Each test holds a
// building of a gigabyte or so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/palabrasInglesas.h"
#include "comun/proyectosGrandes.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

namespace {

// The plug-in left from its set list, every question answered by the caller's responder, and
// its copies of the project let go.
void dejar(AsistenteIndiceLotes& lista) {
    wxCommandEvent e;
    lista.OnCloseWindow(e);
    pruebas::drenar();
    vg().proyecto = vg().proyectoAuxiliar = nullptr;
    norv::interfazQiv::Proyecto::resetTodosObjetos();
}

}  // namespace

TEST_F(CaminoCatalogo, DosConjuntosPropiosEnElEdificioCopiadoMilVecesSeAbrenEnCadaCamino) {
    pruebas::RespondedorDialogos avisos(true);
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = conjuntoDeFachadas(lista);
    ASSERT_NE(resultados, nullptr);
    wxCommandEvent e;
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* sate = sateSinNorte(*lista, "Fachadas sin la norte");
    ASSERT_NE(sate, nullptr);
    pruebas::elegirYSeguir(*sate, "SEPS-060");
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    dejarComplemento(*resultados, *lista);
    ASSERT_TRUE(m->guardar(ejemplo));
    const std::vector<std::string> conjuntos = {"Rehabilitación integral", "Fachadas",
                                                "Fachadas sin la norte"};
    ASSERT_EQ(gruposGuardados(), conjuntos);

    // A building of many dwellings like it: 36,000 walls and 9,000 openings.
    const fs::path mil = dir / "mil.qiv";
    pruebas::edificioCopiado(mil, 1000, 0, ejemplo);
    ASSERT_TRUE(m->abrir(mil));
    avisos.vistos.clear();
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_EQ(nombresConjuntosAuxiliar(), conjuntos);
    for (const auto& [nombre, letras] : filas(*lista))
        EXPECT_NE(letras.find("→"), std::string::npos) << nombre << ": " << letras;
    dejar(*lista);

    const fs::path documentos = dir / "documentos";
    const std::string archivo = mil.string();
    const std::vector<std::vector<std::string>> caminos = {
        {"ejemplo", "--proyecto", archivo, "--salida", (dir / "ejemplo").string()},
        {"xml", archivo, (dir / "mil.xml").string()},
        {"gbxml", archivo, (dir / "mil.gbxml").string()},
        {"cae", archivo, "Fachadas"},
        {"fabricante", "--sin-servidor", "--proyecto", archivo, "--salida",
         (dir / "fabricante").string()},
        {"volcar", archivo},
    };
    for (const auto& c : caminos) pruebas::lanzarNorv(documentos, c);
    for (const char* hecho :
         {"ejemplo/resumen.json", "ejemplo/proyecto.gbxml", "ejemplo/datosEnergeticos.xml",
          "ejemplo/informe-fachadas.pdf", "ejemplo/informe-fachadas-sin-la-norte.pdf", "mil.xml",
          "mil.gbxml", "fabricante/proyecto-con-conjunto.qiv"})
        EXPECT_TRUE(fs::is_regular_file(dir / hecho)) << hecho;
}

// The envelope copied 1,400 times, with as many measure groups as the building takes: the
// plug-in opens it, and "Nuevo conjunto" says in a box that one more would pass the bound, how
// many the building takes and the way out, before the set is named; no set is made and the
// host's project is as it was. Once the user deletes one, a new set may be named again.
TEST_F(CaminoCatalogo, UnConjuntoDeMasQueNoCabriaSeRechazaAlPedirloSinPerderNada) {
    const fs::path grande = dir / "grande.qiv";
    {
        ::qv4z::application::registrarClasesHost();
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        pruebas::copiarEnvolvente(host, 1400);
        const auto caben =
            norv::interfazQiv::conjuntosQueCaben(norv::interfazQiv::cargaProyecto(host));
        ASSERT_GE(caben, 1u);
        pruebas::copiarConjunto(host, static_cast<int>(caben) - 1);
        ::qv4z::application::escribirArchivoProyectoHost(grande, host);
    }
    ASSERT_TRUE(m->abrir(grande));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const auto antes = nombresConjuntosAuxiliar();
    const auto gruposAntes = gruposHost();
    const bool modificado = m->modificado;

    avisos.vistos.clear();
    wxCommandEvent e;
    lista->OnButtonCrearConjunto(e);
    pruebas::drenar();
    EXPECT_EQ(abierta<AsistenteRotuloLoteReciente>(), nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    const std::string caja = avisos.vistos[0].mensaje;
    EXPECT_TRUE(
        caja.starts_with("No se puede crear otro conjunto de medidas: con él, el proyecto "
                         "superaría el límite de 1,75 GB de memoria con que se puede "
                         "calificar: necesitaría unos "))
        << caja;
    EXPECT_NE(caja.find(", con " + std::to_string(antes.size() + 1) + " conjuntos de medidas"),
              std::string::npos)
        << caja;
    EXPECT_TRUE(caja.ends_with("; con este edificio " +
                               (antes.size() == 1 ? std::string("cabe 1 conjunto")
                                                  : "caben " + std::to_string(antes.size()) +
                                                        " conjuntos") +
                               " de medidas como mucho: borre uno de la lista para crear otro"))
        << caja;
    EXPECT_EQ(pruebas::palabrasInglesas(caja), "") << caja;
    EXPECT_EQ(nombresConjuntosAuxiliar(), antes);
    EXPECT_EQ(gruposHost(), gruposAntes);
    EXPECT_EQ(m->modificado, modificado);

    // The way out: one deleted, a new one may be named.
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, wxString::FromUTF8(antes.back())), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    panelLista(*lista).eliminarConjunto();
    avisos.vistos.clear();
    lista->OnButtonCrearConjunto(e);
    pruebas::drenar();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_NE(abierta<AsistenteRotuloLoteReciente>(), nullptr);
}
