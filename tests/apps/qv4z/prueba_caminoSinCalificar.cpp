// A project the host cannot rate (the JSON description's example, with no floor height): the
// windows say why, in the command line's words, before the wizard is walked through, and no road
// shows a result or writes a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "caminoCatalogo.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;

namespace {

struct CaminoSinCalificar : pruebas::CaminoCatalogo {
    // The example of docs/descripcionJson.md made into a host project by norv json.
    fs::path proyectoDelEjemploJson() {
        std::ifstream doc(fs::path(NORV_RAIZ_FUENTE) / "docs" / "descripcionJson.md");
        const std::string texto((std::istreambuf_iterator<char>(doc)), {});
        const auto inicio = texto.find("```json\n");
        const auto fin = texto.find("\n```", inicio + 8);
        const fs::path descripcion = dir / "oficina.json", proyecto = dir / "oficina.qiv";
        std::ofstream(descripcion) << texto.substr(inicio + 8, fin - inicio - 8);
        pruebas::lanzarNorv(dir / "documentos", {"json", descripcion.string(), proyecto.string()});
        return proyecto;
    }
};

}  // namespace

TEST_F(CaminoSinCalificar, ElMotivoSeDiceAntesDelAsistenteYNadaMuestraResultados) {
    const auto proyecto = proyectoDelEjemploJson();
    ASSERT_TRUE(m->abrir(proyecto));
    const std::string motivo =
        "No se puede calificar el proyecto: el caso no es válido: falta la altura libre de planta";

    // The plug-in opened: the reason, over the set list.
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje.find(motivo), 0u) << avisos.vistos[0].mensaje;

    // A new set: the reason again, and no wizard.
    avisos.vistos.clear();
    wxCommandEvent e;
    lista->OnButtonCrearConjunto(e);
    pruebas::drenar();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje.find(motivo), 0u) << avisos.vistos[0].mensaje;
    EXPECT_EQ(abierta<AsistenteRotuloLoteReciente>(), nullptr);
    EXPECT_EQ(miWxBases::ventanaModal(), lista);
}

// The sample with its floor height taken away, as a user could leave it in the host: its set is
// listed unrated, and neither opening it nor its report shows a figure.
TEST_F(CaminoSinCalificar, UnConjuntoDeUnProyectoSinCalificarNoDaResultadosNiInforme) {
    auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
    host.datosGen.comoLista()[::qv4z::posiciones::datosGen::alturaLibre] = ::qv4z::Valor("");
    const fs::path sinAltura = dir / "sin-altura.qiv";
    ::qv4z::application::escribirArchivoProyectoHost(sinAltura, host);
    ASSERT_TRUE(m->abrir(sinAltura));

    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(filas(*lista).at("Rehabilitación integral"), "sin calificar");
    avisos.vistos.clear();
    EXPECT_EQ(abrirDeLaLista(*lista, "Rehabilitación integral"), nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_NE(avisos.vistos[0].mensaje.find("falta la altura libre de planta"), std::string::npos)
        << avisos.vistos[0].mensaje;
    EXPECT_EQ(miWxBases::ventanaModal(), lista);

    avisos.vistos.clear();
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, wxString::FromUTF8("Rehabilitación integral")),
                       wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    panelLista(*lista).informeConjunto();
    // The set named as the user knows it, not by the record's inner name.
    const fs::path informe = dir / "sin-altura_conjuntos" / "informe-rehabilitacion-integral.pdf";
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje,
              "No se ha podido generar el informe del conjunto «Rehabilitación integral» en " +
                  informe.string() +
                  ": El conjunto «Rehabilitación integral» no se ha calificado porque el caso no "
                  "es válido: falta la altura libre de planta");
    EXPECT_FALSE(fs::exists(informe));
}
