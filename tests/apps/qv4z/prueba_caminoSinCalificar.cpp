// A project the host cannot rate (the JSON description's example, with no floor height): the
// windows say why, in the command line's words, before the wizard is walked through, and no road
// shows a result or writes a report. One the host rates with its default systems is worked on
// like any other, its notice said once as the plug-in opens. A set the host's rating leaves
// unrated, for its own data or for what the building is, is listed so and says why when opened
// or reported.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "caminoCatalogo.h"
#include "comun/muestrasSinSistemas.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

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
    // The ACS coverage [area, share] of the generator of that name in a generator list of the
    // host's installations.
    static ::qv4z::Valor& coberturaACS(::qv4z::Valor& instalaciones, const std::string& nombre) {
        namespace pi = ::qv4z::posiciones::datosInstalaciones;
        namespace gen = ::qv4z::posiciones::generador;
        for (int g = pi::primerGrupoGeneradores; g <= pi::ultimoGrupoGeneradores; ++g)
            for (auto& fila : instalaciones[g].comoLista())
                if (fila[gen::nombre].str() == nombre)
                    return fila[gen::cobertura].comoLista()[gen::servicioACS];
        throw std::runtime_error("no hay generador " + nombre);
    }
    // The installations «Rehabilitación integral»'s services measure puts in place of the
    // building's.
    static ::qv4z::Valor instalacionesDeLaMedida(::qv4z::application::ProyectoHost& host) {
        for (auto& g : host.listadoConjuntosMMUsuario.comoLista())
            if (g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == "Rehabilitación integral")
                return g.comoObjeto()->get("mejoras", ::qv4z::Valor())[1][1];
        throw std::runtime_error("no hay grupo Rehabilitación integral");
    }
    // What Abrir and Informe on the set of that name show: the boxes the caller's responder saw
    // («abierto» first where the results opened, left by Next), the list left open.
    struct Intento {
        std::string abrir, informe;
    };
    static Intento abrirEInforme(AsistenteIndiceLotes& lista, const std::string& nombre,
                                 pruebas::RespondedorDialogos& avisos) {
        Intento r;
        avisos.vistos.clear();
        if (auto* resultados = abrirDeLaLista(lista, nombre)) {
            r.abrir = "abierto";
            wxCommandEvent e;
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
        }
        for (const auto& d : avisos.vistos) r.abrir += d.mensaje;
        EXPECT_EQ(miWxBases::ventanaModal(), &lista) << nombre;
        avisos.vistos.clear();
        informeDeLaLista(lista, nombre);
        for (const auto& d : avisos.vistos) r.informe += d.mensaje;
        avisos.vistos.clear();
        return r;
    }
};

const std::string kIntegral = "Rehabilitación integral";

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
    // Each sentence of the box ends.
    EXPECT_EQ(avisos.vistos[0].mensaje,
              motivo +
                  ". Corríjalo en el proyecto para crear y calificar conjuntos de medidas de "
                  "mejora.");

    // Left, it leaves no sets' folder of its own beside the project, nor one it found.
    EXPECT_TRUE(fs::is_directory(dir / "oficina_conjuntos"));
    lista->Close();
    pruebas::drenar();
    EXPECT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
    EXPECT_FALSE(fs::exists(dir / "oficina_conjuntos"));
    fs::create_directory(dir / "oficina_conjuntos");
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    lista->Close();
    pruebas::drenar();
    EXPECT_TRUE(fs::is_directory(dir / "oficina_conjuntos"));
}

// The sample with its floor height taken away, as a user could leave it in the host: its set is
// listed unrated, and neither opening it nor its report shows a figure: each box says why in one
// sentence that names the set once and no file. The refusal to open it goes to the log the host
// sets (the host's stdout is not its log), as a notice, not as an error, which the user's log
// would print on stderr.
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
    auto anfitrion = std::make_shared<spdlog::logger>(
        "anfitrion", std::make_shared<spdlog::sinks::ostream_sink_st>(registro));
    anfitrion->set_pattern("%l: %v");
    spdlog::set_default_logger(anfitrion);
    EXPECT_EQ(abrirDeLaLista(*lista, "Rehabilitación integral"), nullptr);
    spdlog::set_default_logger(anterior);
    const std::string abrir =
        "No se pueden ver los resultados del conjunto «Rehabilitación integral», que no se ha "
        "calificado porque el caso no es válido: falta la altura libre de planta.";
    EXPECT_EQ(registro.str(), "info: ventana de resultados: " + abrir + "\n");
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje, abrir);
    EXPECT_EQ(miWxBases::ventanaModal(), lista);

    avisos.vistos.clear();
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, wxString::FromUTF8("Rehabilitación integral")),
                       wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    panelLista(*lista).informeConjunto();
    // The set named as the user knows it, not by the record's inner name; no report is made.
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].mensaje,
              "No se puede generar el informe del conjunto «Rehabilitación integral», que no se "
              "ha calificado porque el caso no es válido: falta la altura libre de planta.");
    EXPECT_FALSE(fs::exists(dir / "sin-altura_conjuntos" / "informe-rehabilitacion-integral.pdf"));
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

// What the host's rating refuses of a set's own data, on the dwelling sample: its services
// measure's heat pump with its hot-water share typed «75%» beside the area it holds, or with that
// share and its area left blank, or of the kind «Bomba», which the host's page does not offer
// (the set was rated by the host and listed so, unread by the plug-in); a whole-building group
// «fase.qiv» whose file holds the boiler's share «75%», whose file is a folder, or whose file is
// missing, or two such groups whose files are both missing. The plug-in opens with one box that
// says it, whole, each set once; the set is listed unrated (the missing file makes no set), and
// Abrir and Informe on it say the same reason, in one sentence that names the set once (the reason
// names it) and no report's file, which is not made (the boxes named the set two and three times,
// and a report's path); the sample's own set is rated as ever. Left, the project is not marked and
// a save writes the file opened byte for byte.
TEST_F(CaminoSinCalificar, UnConjuntoCuyosDatosRechazaLaCalificacionSeDiceUnaVez) {
    const std::string bomba = "Bomba de calor aerotérmica comunitaria";
    const std::string enLaMedida =
        "en la medida de instalaciones del conjunto «Rehabilitación integral», ";
    const std::string deLaMedida = " de la medida de edificio completo «fase.qiv»";
    struct Caso {
        const char* nombre;
        // The project made ready; the improved file is `carpeta`/fase.qiv.
        std::function<void(::qv4z::application::ProyectoHost&, const fs::path& carpeta)> preparar;
        std::function<std::string(const fs::path& carpeta)> motivo;
        const char* conjunto;  // as listed; none where no set is made
        bool varios = false;   // more than one set refused
    };
    const auto conEdificioCompleto = [this](::qv4z::application::ProyectoHost& host,
                                            const fs::path& archivo, bool conArchivo) {
        annadirGrupoEdificioCompleto(host, "fase.qiv", archivo, conArchivo);
    };
    const Caso casos[] = {
        {"porcentaje-75",
         [&](auto& host, const fs::path&) {
             auto instalaciones = instalacionesDeLaMedida(host);
             coberturaACS(instalaciones, bomba)
                 .comoLista()[::qv4z::posiciones::generador::coberturaPorcentaje] =
                 ::qv4z::Valor("75%");
         },
         [&](const fs::path&) {
             return enLaMedida + "la cobertura de ACS de la instalación «" + bomba +
                    "» («75%») no es un número";
         },
         "Rehabilitación integral"},
        {"cobertura-en-blanco",
         [&](auto& host, const fs::path&) {
             auto instalaciones = instalacionesDeLaMedida(host);
             coberturaACS(instalaciones, bomba) =
                 ::qv4z::Valor::lista({::qv4z::Valor(""), ::qv4z::Valor("")});
         },
         [&](const fs::path&) {
             return enLaMedida + "falta la cobertura de ACS de la instalación «" + bomba + "»";
         },
         "Rehabilitación integral"},
        {"tipo-bomba",
         [&](auto& host, const fs::path&) {
             namespace gen = ::qv4z::posiciones::generador;
             auto instalaciones = instalacionesDeLaMedida(host);
             for (auto& fila :
                  instalaciones[::qv4z::posiciones::datosInstalaciones::mixto2].comoLista())
                 if (fila[gen::nombre].str() == bomba) fila[gen::tipo] = ::qv4z::Valor("Bomba");
         },
         [&](const fs::path&) {
             return enLaMedida + "el generador «" + bomba +
                    "» tiene un tipo de generador desconocido: «Bomba»";
         },
         "Rehabilitación integral"},
        {"archivo-con-75",
         [&](auto& host, const fs::path& carpeta) {
             conEdificioCompleto(host, carpeta / "fase.qiv", true);
             auto mejorado = ::qv4z::application::leerArchivoProyectoHost(carpeta / "fase.qiv");
             coberturaACS(mejorado.datosInstalaciones, "Caldera comunitaria de gas") =
                 ::qv4z::Valor::lista({::qv4z::Valor(""), ::qv4z::Valor("75%")});
             ::qv4z::application::escribirArchivoProyectoHost(carpeta / "fase.qiv", mejorado);
         },
         [&](const fs::path& carpeta) {
             return "en el proyecto " + ::qv4z::motivos::nombrado(carpeta / "fase.qiv") +
                    deLaMedida +
                    ", la cobertura de ACS de la instalación «Caldera comunitaria de gas» "
                    "(«75%») no es un número";
         },
         "fase"},
        {"archivo-carpeta",
         [&](auto& host, const fs::path& carpeta) {
             conEdificioCompleto(host, carpeta / "fase.qiv", false);
             fs::create_directory(carpeta / "fase.qiv");
         },
         [&](const fs::path& carpeta) {
             return "no se puede leer el archivo " +
                    ::qv4z::motivos::nombrado(carpeta / "fase.qiv") + deLaMedida +
                    ": es una carpeta, no un archivo";
         },
         "fase"},
        {"sin-archivo",
         [&](auto& host, const fs::path& carpeta) {
             conEdificioCompleto(host, carpeta / "fase.qiv", false);
         },
         [&](const fs::path& carpeta) {
             return "no se encuentra el archivo " +
                    ::qv4z::motivos::nombrado(carpeta / "fase.qiv") + deLaMedida;
         },
         nullptr},
        // Two whole-building groups whose files are both missing: each named once.
        {"dos-sin-archivo",
         [&](auto& host, const fs::path& carpeta) {
             conEdificioCompleto(host, carpeta / "fase.qiv", false);
             annadirGrupoEdificioCompleto(host, "obra.qiv", carpeta / "obra.qiv", false);
         },
         [&](const fs::path& carpeta) {
             return "no se encuentra el archivo " +
                    ::qv4z::motivos::nombrado(carpeta / "fase.qiv") + deLaMedida +
                    "; no se encuentra el archivo " +
                    ::qv4z::motivos::nombrado(carpeta / "obra.qiv") +
                    " de la medida de edificio completo «obra.qiv»";
         },
         nullptr, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path carpeta = dir / c.nombre;
        fs::create_directories(carpeta);
        const fs::path proyecto = carpeta / "rechazado.qiv";
        {
            auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
            c.preparar(host, carpeta);
            ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
        }
        const std::string motivo = c.motivo(carpeta);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(true));
        ASSERT_TRUE(m->abrir(proyecto));
        // The host's window tells the set it cannot rate, in its rating's words, from the one it
        // has not rated yet in this session (every stored set was «sin calificar»).
        const bool deFase = std::string(c.nombre).find("archivo") != std::string::npos;
        // Each set's line its own reason.
        const std::size_t otro = c.varios ? motivo.find("; ") : std::string::npos;
        EXPECT_EQ(lineaVentanaPrincipal(deFase ? "fase.qiv" : kIntegral),
                  "sin calificar: " + motivo.substr(0, otro));
        if (c.varios) {
            EXPECT_EQ(lineaVentanaPrincipal("obra.qiv"),
                      "sin calificar: " + motivo.substr(otro + 2));
        }
        if (deFase) {
            EXPECT_EQ(lineaVentanaPrincipal(kIntegral), "pendiente de calificar");
        }

        pruebas::RespondedorDialogos avisos(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].tipo, norv::miWx::TipoDialogo::Aviso);
        EXPECT_EQ(
            avisos.vistos[0].mensaje,
            std::string(c.varios ? "No se pueden calificar varios conjuntos de medidas de mejora"
                                 : "No se puede calificar un conjunto de medidas de mejora") +
                ": " + motivo + ".");
        EXPECT_EQ(miWxBases::ventanaModal(), lista);

        // The sample's own set is rated unless it is the one refused.
        const std::string conjunto = c.conjunto ? c.conjunto : "";
        std::map<std::string, std::string> esperadas = {{kIntegral, filas(*lista).at(kIntegral)}};
        EXPECT_EQ(esperadas[kIntegral] == "sin calificar", conjunto == kIntegral);
        if (!conjunto.empty()) esperadas[conjunto] = "sin calificar";
        EXPECT_EQ(filas(*lista), esperadas);

        if (!conjunto.empty()) {
            // The reason names the set already: the box names it no more.
            const auto intento = abrirEInforme(*lista, conjunto, avisos);
            EXPECT_EQ(intento.abrir,
                      "No se pueden ver los resultados de un conjunto que no se ha "
                      "calificado: " +
                          motivo + ".");
            EXPECT_EQ(intento.informe,
                      "No se puede generar el informe de un conjunto que no se ha calificado: " +
                          motivo + ".");
            EXPECT_FALSE(fs::exists(carpeta / "rechazado_conjuntos" /
                                    (conjunto == kIntegral ? "informe-rehabilitacion-integral.pdf"
                                                           : "informe-fase.pdf")));
        }

        lista->Close();
        pruebas::drenar();
        EXPECT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
        EXPECT_FALSE(m->modificado);
        const fs::path otraVez = carpeta / "otra-vez.qiv";
        ASSERT_TRUE(m->guardar(otraVez));
        EXPECT_TRUE(contenido(otraVez) == contenido(proyecto));
    }
}

// A set whose rating ends without a result for what the building is, not for its own data:
// «Rehabilitación integral»'s services measure with the heat pump's hot water covering 5000 m² of
// the 1240 m² dwelling. The plug-in opens with no box; the set is listed unrated, Abrir and
// Informe say why in the rating's words, naming the set once; the whole-building set beside it
// keeps its letters, opens its results and writes its report. (The set opened at «0,0», with no
// letter and no reason.)
TEST_F(CaminoSinCalificar, UnConjuntoQueElEdificioDejaSinCalificarDiceElMotivoAlAbrirlo) {
    const fs::path sano = dir / "sano.qiv", proyecto = dir / "bomba-5000.qiv";
    {
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        annadirGrupoEdificioCompleto(host, "mejorado.qiv", dir / "mejorado.qiv", true);
        ::qv4z::application::escribirArchivoProyectoHost(sano, host);
        auto instalaciones = instalacionesDeLaMedida(host);
        coberturaACS(instalaciones, "Bomba de calor aerotérmica comunitaria")
            .comoLista()[::qv4z::posiciones::generador::coberturaArea] = ::qv4z::Valor("5000");
        ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
    }
    ASSERT_TRUE(m->abrir(sano));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto sanas = filas(*lista);
    ASSERT_EQ(sanas.size(), 2u);
    EXPECT_NE(sanas.at(kIntegral), "sin calificar");
    lista->Close();
    pruebas::drenar();

    ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(true));
    ASSERT_TRUE(m->abrir(proyecto));
    avisos.vistos.clear();
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    sanas[kIntegral] = "sin calificar";
    EXPECT_EQ(filas(*lista), sanas);

    const std::string porque =
        " del conjunto «Rehabilitación integral», que no se ha calificado: el generador «Bomba de "
        "calor aerotérmica comunitaria» (ACS): cubre más superficie que la del edificio.";
    const auto intento = abrirEInforme(*lista, kIntegral, avisos);
    EXPECT_EQ(intento.abrir, "No se pueden ver los resultados" + porque);
    EXPECT_EQ(intento.informe, "No se puede generar el informe" + porque);
    const fs::path informes = dir / "bomba-5000_conjuntos";
    EXPECT_FALSE(fs::exists(informes / "informe-rehabilitacion-integral.pdf"));

    const auto otro = abrirEInforme(*lista, "mejorado", avisos);
    EXPECT_EQ(otro.abrir, "abierto");
    EXPECT_EQ(otro.informe, "");
    EXPECT_TRUE(fs::exists(informes / "informe-mejorado.pdf"));
    lista->Close();
    pruebas::drenar();
    EXPECT_FALSE(m->modificado);
}

// The services measure's heat pump with its known efficiencies typed again in its kind block,
// otherwise than where the host rates them: in words, and with a comma. The plug-in reads them
// where the host rates them: it opens with no box, reads the set with its measures, lists it with
// the host's letters, opens its results and writes its report; left, nothing is marked and a save
// writes the file opened. (The set was left unread, without its measures, at the host's letters.)
TEST_F(CaminoSinCalificar, UnRendimientoConocidoSeLeeDondeLoCalificaElAnfitrion) {
    namespace gen = ::qv4z::posiciones::generador;
    const fs::path proyecto = dir / "bloque-tecleado.qiv";
    {
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        auto instalaciones = instalacionesDeLaMedida(host);
        for (auto& fila : instalaciones[::qv4z::posiciones::datosInstalaciones::mixto2].comoLista())
            if (fila[gen::nombre].str() == "Bomba de calor aerotérmica comunitaria") {
                fila[gen::bloque].comoLista()[gen::servicioACS] = ::qv4z::Valor("doscientos");
                fila[gen::bloque].comoLista()[gen::servicioCal] = ::qv4z::Valor("300,0");
            }
        ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
    }
    ASSERT_TRUE(m->abrir(proyecto));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_NE(filas(*lista).at(kIntegral), "sin calificar");
    // Read with its measures, the services measure's heat pump among them.
    ASSERT_NE(vg().proyectoAuxiliar, nullptr);
    bool leido = false;
    for (const auto& c : vg().proyectoAuxiliar->conjuntos)
        if (c->nombre() == kIntegral) {
            leido = true;
            EXPECT_FALSE(c->conjunto()->getBool("grupoSinLeer"));
            EXPECT_EQ(c->conjunto()->medidas().size(), 4u);
        }
    EXPECT_TRUE(leido);
    const auto intento = abrirEInforme(*lista, kIntegral, avisos);
    EXPECT_EQ(intento.abrir, "abierto");
    EXPECT_EQ(intento.informe, "");
    lista->Close();
    pruebas::drenar();
    EXPECT_FALSE(m->modificado);
    const fs::path otraVez = dir / "otra-vez.qiv";
    ASSERT_TRUE(m->guardar(otraVez));
    EXPECT_TRUE(contenido(otraVez) == contenido(proyecto));
}
