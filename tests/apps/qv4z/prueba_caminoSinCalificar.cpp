// A project the host cannot rate (the JSON description's example, with no floor height): the
// windows say why, in the command line's words, before the wizard is walked through, and no road
// shows a result or writes a report. One the host rates with its default systems is worked on
// like any other, its notice said once as the plug-in opens.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "caminoCatalogo.h"
#include "comun/muestrasSinSistemas.h"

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
    // The set of that name selected in the list and its report button pressed: the boxes it
    // showed are the responder's.
    static void informeDeLaLista(AsistenteIndiceLotes& lista, const std::string& nombre) {
        auto& tabla = *panelLista(lista).listaConjuntos;
        tabla.SetItemState(tabla.FindItem(-1, wxString::FromUTF8(nombre)), wxLIST_STATE_SELECTED,
                           wxLIST_STATE_SELECTED);
        panelLista(lista).informeConjunto();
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
// listed unrated, and neither opening it nor its report shows a figure. The refusal to open it
// goes to the log the host sets (the host's stdout is not its log).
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
    std::ostringstream registro;
    const auto anterior = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "anfitrion", std::make_shared<spdlog::sinks::ostream_sink_st>(registro)));
    EXPECT_EQ(abrirDeLaLista(*lista, "Rehabilitación integral"), nullptr);
    spdlog::set_default_logger(anterior);
    EXPECT_NE(registro.str().find("ventana de resultados: El conjunto «Rehabilitación integral» no "
                                  "se ha calificado porque el caso no es válido: falta la altura "
                                  "libre de planta"),
              std::string::npos)
        << registro.str();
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

// The dwelling sample without its heating (and without its hot water too), the office sample
// without its boiler: the host rates each with its default systems. The plug-in opens with one
// notice in the host's words, and no refusal; a new set gives results and a report, and the
// dwelling's stored set opens its results and writes its report.
TEST_F(CaminoSinCalificar, UnEdificioCalificadoConLosSistemasPorDefectoSeTrabajaComoCualquiera) {
    const std::string calefaccion =
        "No se ha definido ningún sistema de calefacción: se ha calculado con el sistema por "
        "defecto.";
    const struct {
        const char* nombre;
        const char* muestra;
        const std::set<std::string>& sin;
        std::string aviso;
        const char* guardado;  // the sample's own set, or none
    } casos[] = {
        {"sin-calefaccion", "bloque-viviendas-medina-del-campo.qiv", pruebas::kCalefaccionViviendas,
         calefaccion, "Rehabilitación integral"},
        {"sin-calefaccion-ni-acs", "bloque-viviendas-medina-del-campo.qiv",
         pruebas::kCalefaccionYACSViviendas,
         "No se ha definido ningún sistema de ACS: se ha calculado con el sistema por defecto. " +
             calefaccion,
         "Rehabilitación integral"},
        {"oficinas-sin-caldera", "oficinas-madrid.qiv", pruebas::kCalderaOficinas, calefaccion,
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path proyecto = dir / (std::string(c.nombre) + ".qiv");
        pruebas::copiaSinGeneradores(c.muestra, proyecto, c.sin);
        empezarDeNuevo(true);
        ASSERT_TRUE(m->abrir(proyecto));
        const fs::path informes = dir / (std::string(c.nombre) + "_conjuntos");

        pruebas::RespondedorDialogos avisos(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].tipo, norv::miWx::TipoDialogo::Aviso);
        EXPECT_EQ(avisos.vistos[0].mensaje, c.aviso);
        EXPECT_EQ(miWxBases::ventanaModal(), lista);

        if (c.guardado) {
            EXPECT_NE(filas(*lista).at(c.guardado), "sin calificar");
            avisos.vistos.clear();
            auto* resultados = abrirDeLaLista(*lista, c.guardado);
            ASSERT_NE(resultados, nullptr);
            for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
            wxCommandEvent e;
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
            informeDeLaLista(*lista, c.guardado);
            for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
            EXPECT_TRUE(fs::exists(informes / "informe-rehabilitacion-integral.pdf"));
        }

        // A new set: the wizard, its results and its report.
        avisos.vistos.clear();
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
        ASSERT_NE(nuevo, nullptr);
        auto* sate = productosDeFachadas(*nuevo, false);
        ASSERT_NE(sate, nullptr);
        pruebas::elegirYSeguir(*sate, "SEPS-080");
        auto* resultados = abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr);
        for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
        const auto calificado =
            comprobarConjuntos(c.guardado ? std::vector<std::string>{c.guardado, "Fachadas"}
                                          : std::vector<std::string>{"Fachadas"},
                               "Fachadas");
        EXPECT_GT(calificado.emisiones, 0.0);
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        lista = abierta<AsistenteIndiceLotes>();
        ASSERT_NE(lista, nullptr);
        informeDeLaLista(*lista, "Fachadas");
        for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
        EXPECT_TRUE(fs::exists(informes / "informe-fachadas.pdf"));
    }
}
