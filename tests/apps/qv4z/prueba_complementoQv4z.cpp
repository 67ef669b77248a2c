// The plug-in run from the desktop host on the sample: a new set is named, a kind ticked and
// its elements chosen, up to the product step; and opened, left and saved, again and again,
// with the host's rating of the saved project unchanged.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>

#include "apps/qv4z/complemento.h"
#include "caminoQv4z.h"
#include "comun/catalogoPrueba.h"
#include "comun/palabrasInglesas.h"
#include "comun/proyectosGrandes.h"
#include "comun/ventanas.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "plataforma/panelesExternos/panelesExternos.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;

using pruebas::abierta;

namespace {

// The plug-in run from the host and left at once, every question answered yes: the boxes it
// showed on the way out (none when it did not open).
std::vector<norv::miWx::Dialogo> entrarYSalir(apps::qv4z::MarcoQv4z& m) {
    pruebas::RespondedorDialogos si(true);
    apps::qv4z::ejecutarNorv(m);
    auto* lista = abierta<AsistenteIndiceLotes>();
    EXPECT_NE(lista, nullptr);
    if (!lista) return {};
    lista->Close();
    pruebas::drenar();
    return si.vistos;
}

// The plug-in run from the host where it must not open: the one box it shows instead, and what
// it logged meanwhile in `log` ("level: text" lines).
std::string cajaSinAbrir(apps::qv4z::MarcoQv4z& m, std::string& log) {
    pruebas::RespondedorDialogos cajas;
    std::ostringstream texto;
    const auto anterior = spdlog::default_logger();
    auto registro = std::make_shared<spdlog::logger>(
        "prueba", std::make_shared<spdlog::sinks::ostream_sink_mt>(texto));
    registro->set_pattern("%l: %v");
    spdlog::set_default_logger(registro);
    EXPECT_EQ(apps::qv4z::ejecutarNorv(m), nullptr);
    spdlog::set_default_logger(anterior);
    log = texto.str();
    pruebas::drenar();
    EXPECT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
    EXPECT_EQ(cajas.vistos.size(), 1u);
    return cajas.vistos.empty() ? std::string() : cajas.vistos[0].mensaje;
}

}  // namespace

TEST(ComplementoQv4z, DelEjemploAlPasoDeProductos) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta;
    const auto ejemplo = pruebas::copiaEjemplo(carpeta, "ejemplo.qiv");
    ASSERT_TRUE(m->abrir(ejemplo));
    auto catalogo = pruebas::CatalogoPrueba::crear();
    panelesExternos::registrarPanelesExternos();
    std::vector<ArgumentosArticulo> articulos;
    fijarAbridorArticulo([&](const ArgumentosArticulo& a) {
        articulos.push_back(a);
        return new miWxBases::MiFrame(a.parent, "productos", wxSize(850, 714));
    });
    apps::qv4z::ejecutarNorv(*m);
    auto* lista = abierta<AsistenteIndiceLotes>();
    ASSERT_NE(lista, nullptr);
    ASSERT_NE(vg().proyecto, nullptr);
    ASSERT_NE(vg().proyectoAuxiliar, vg().proyecto);

    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    wxCommandEvent e;
    ASSERT_NE(vg().conjunto, nullptr);
    EXPECT_EQ(vg().conjunto->nombre(), "Fachadas");
    const auto nombres = vg().proyectoAuxiliar->nombresConjuntos();
    EXPECT_NE(std::find(nombres.begin(), nombres.end(), "Fachadas"), nombres.end());

    // A floor of the working project made directly (the sample's known-values elements are
    // not imported yet): floors admit one type, so the selection leads straight to products.
    auto suelo = modelo::crear<norv::interfazQiv::Cerramiento>(
        {{"proyecto", modelo::Dato(vg().proyecto->proyecto())}, {"nombre", "Solera añadida"}});
    suelo->set("tipo", "Suelo");
    suelo->set("enContactoCon", "terreno");
    nuevo->cuerpoNuevoConjunto()->sueloCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    EXPECT_EQ(marcado->tipoAMostrar, "suelo");
    auto& h = *marcado->cuerpoMarcado();
    EXPECT_NE(std::find(h.listadoID.begin(), h.listadoID.end(), suelo->id()), h.listadoID.end());
    pruebas::comprobarDisposicion(*marcado, "qv4zMarcadoPiezas");
    const auto elegidos = h.listadoUtilizadoEnMedida;
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();
    EXPECT_EQ(abierta<AsistenteClaseRemedio>(), nullptr);
    ASSERT_EQ(articulos.size(), 1u);
    EXPECT_EQ(articulos[0].parent, nuevo);
    EXPECT_EQ(articulos[0].conjunto, vg().conjunto);
    EXPECT_EQ(articulos[0].listadoUtilizadoEnMedida, elegidos);
    EXPECT_EQ(articulos[0].listadoSolucion, catalogo.de(catalogo.sueloInterior));

    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
}

// A catalogue the plug-in cannot load at its start-up: rows refused in a downloaded one with
// the server out of reach, or another program holding the database all along. The plug-in says
// so in a box, with the words the command line prints and what to do, and opens no step that
// would be empty for want of a catalogue; one it puts back is said too.
TEST(ComplementoQv4z, UnCatalogoQueNoSeCargaSeDiceEnUnaCajaYNoSeAbre) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta;
    ASSERT_TRUE(m->abrir(pruebas::copiaEjemplo(carpeta, "ejemplo.qiv")));
    panelesExternos::registrarPanelesExternos();
    const auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
    const std::string bd = qv4z::motivos::nombrado(ajustes.rutaBD);
    const auto cargarYVaciar = [&] {
        auto a = ajustes;
        a.consultarServidor = false;
        norv::cargaCatalogo::Progreso p;
        norv::cargaCatalogo::getInformacionBD(a, p);
        const auto clases = norv::cargaCatalogo::clasesCargadas();
        for (auto it = clases.rbegin(); it != clases.rend(); ++it) (*it)->reset();
    };
    cargarYVaciar();
    {
        SQLite::Database db(ajustes.rutaBD.string(), SQLite::OPEN_READWRITE);
        db.exec("update producto set conductividad = 381 where id = 7");
        db.exec("update versionActual set version = '2027.1'");
    }
    {
        // What the log says beside the box.
        std::string log;
        const std::string caja = cajaSinAbrir(*m, log);
        // The refusal in the box's words, as an error: no English word, no warning.
        EXPECT_NE(log.find("error: " + caja + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find("Exception"), std::string::npos) << log;
        EXPECT_EQ(log.find("warning: No se puede"), std::string::npos) << log;
        EXPECT_TRUE(caja.starts_with(
            "No se puede cargar el catálogo en " + bd +
            ": tabla producto, fila 7, columna conductividad (381): «Conductividad (W/mK)» debe "
            "ser menor o igual que 380; es la versión 2027.1, descargada del servidor, y el "
            "servidor del catálogo no se puede usar para descargarla de nuevo ("))
            << caja;
        EXPECT_TRUE(caja.ends_with(
            "): vuelva a intentarlo cuando se pueda usar, o borre el archivo para usar el "
            "catálogo incluido en el complemento (versión 2026.1)"))
            << caja;
    }

    // Held by another program through the whole start-up.
    std::filesystem::remove(ajustes.rutaBD);
    cargarYVaciar();
    SQLite::Database otro(ajustes.rutaBD.string(), SQLite::OPEN_READWRITE);
    otro.exec("BEGIN EXCLUSIVE");
    {
        pruebas::RespondedorDialogos cajas;
        EXPECT_EQ(apps::qv4z::ejecutarNorv(*m), nullptr);
        pruebas::drenar();
        EXPECT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
        ASSERT_EQ(cajas.vistos.size(), 1u);
        EXPECT_TRUE(cajas.vistos[0].mensaje.starts_with(
            "No se puede cargar el catálogo en " + bd +
            ": otro programa está usando la base de datos; inténtelo de nuevo cuando termine"))
            << cajas.vistos[0].mensaje;
    }
    otro.exec("COMMIT");
    // Once it lets go, with a row refused in the shipped version: put back, said in a box, and
    // the plug-in opens on the catalogue.
    {
        SQLite::Database db(ajustes.rutaBD.string(), SQLite::OPEN_READWRITE);
        db.exec("update producto set conductividad = 381 where id = 7");
    }
    // The documents folder is the build's: the damaged file kept is this test's alone.
    const fs::path copia = ajustes.rutaBD.parent_path() / "bbdd-dañado.dat";
    fs::remove(copia);
    {
        pruebas::RespondedorDialogos cajas(true);
        apps::qv4z::ejecutarNorv(*m);
        EXPECT_NE(abierta<AsistenteIndiceLotes>(), nullptr);
        EXPECT_GT(norvModels::Producto::objects.count(), 0u);
        ASSERT_FALSE(cajas.vistos.empty());
        EXPECT_EQ(cajas.vistos[0].mensaje,
                  "El catálogo local " + bd +
                      " estaba dañado y se ha repuesto el incluido en el complemento (versión "
                      "2026.1): tabla producto, fila 7, columna conductividad (381): "
                      "«Conductividad (W/mK)» debe ser menor o igual que 380; el dañado se "
                      "guarda en " +
                      qv4z::motivos::nombrado(copia) +
                      ", sin filas propias de la librería (grupos, materiales, capas y "
                      "cerramientos)");
    }
    fs::remove(copia);
    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
}

// A project the host takes but the plug-in could not rate within its memory (its measure
// groups each rated on a copy of the building): the plug-in says so in a box, in Spanish, with
// the way out (fewer groups), and in the same words as an error on the log, and does not open.
TEST(ComplementoQv4z, UnProyectoQueNoCabeEnMemoriaSeDiceEnUnaCajaYNoSeAbre) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "conjuntos.qiv";
    pruebas::edificioConMuchosConjuntos(archivo);
    ASSERT_TRUE(m->abrir(archivo));
    panelesExternos::registrarPanelesExternos();
    std::string log;
    const std::string caja = cajaSinAbrir(*m, log);
    EXPECT_TRUE(
        caja.starts_with("No se puede abrir el complemento: el proyecto supera el límite de "
                         "1,75 GB de memoria con que se puede calificar: "))
        << caja;
    EXPECT_NE(caja.find("con 81 conjuntos de medidas"), std::string::npos) << caja;
    EXPECT_NE(caja.find("; con este edificio caben "), std::string::npos) << caja;
    EXPECT_EQ(pruebas::palabrasInglesas(caja), "") << caja;
    // The box ends its sentence; the log's line is the command line's.
    EXPECT_TRUE(caja.ends_with(").")) << caja;
    EXPECT_NE(log.find("error: " + qv4z::motivos::sinPuntoFinal(caja) + "\n"), std::string::npos)
        << log;
    m->modificado = false;
    m->Destroy();
    pruebas::drenar();
}

// The user opens the sample, runs the plug-in, leaves it and saves, three times over: the
// host rates every saved project as it rated the sample, to the last digit.
TEST(ComplementoQv4z, EntrarSalirYGuardarNoCambiaLaCalificacion) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta;
    auto catalogo = pruebas::CatalogoPrueba::crear();
    panelesExternos::registrarPanelesExternos();
    const auto calificacion = [](const fs::path& archivo) {
        auto p = norv::interfazQiv::Proyecto::crear();
        norv::interfazQiv::importarDeArchivoQiv(*p, archivo);
        const auto r = p->resultados();
        EXPECT_TRUE(r) << archivo;
        return r ? std::pair{r->get("emisiones").comoFloat(), r->get("enPrimNoRen").comoFloat()}
                 : std::pair{0.0, 0.0};
    };
    fs::path archivo = pruebas::copiaEjemplo(carpeta, "ejemplo.qiv");
    const auto muestra = calificacion(archivo);
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(m->abrir(archivo));
        // The question only: the sample keeps everything it has.
        EXPECT_EQ(entrarYSalir(*m).size(), 1u);
        archivo = carpeta.ruta() / ("guardado-" + std::to_string(vez) + ".qiv");
        ASSERT_TRUE(m->guardar(archivo));
        EXPECT_EQ(calificacion(archivo), muestra);
    }
    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
}

// A project whose HE1 zone the host's tables do not know: leaving the plug-in says, in the user's
// words, that the project could not go back to the host and names the zone; the host's project
// is saved exactly as it was before the plug-in ran.
TEST(ComplementoQv4z, UnaZonaHE1DesconocidaSeDiceAlSalirYElAnfitrionQuedaComoEstaba) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta;
    auto catalogo = pruebas::CatalogoPrueba::crear();
    panelesExternos::registrarPanelesExternos();
    const fs::path archivo = carpeta.ruta() / "z9.qiv";
    ::qv4z::application::registrarClasesHost();
    auto host =
        ::qv4z::application::leerArchivoProyectoHost(pruebas::copiaEjemplo(carpeta, "ejemplo.qiv"));
    host.datosGen[::qv4z::posiciones::datosGen::HE1] = ::qv4z::Valor("Z9");
    ::qv4z::application::escribirArchivoProyectoHost(archivo, host);
    ASSERT_TRUE(m->abrir(archivo));
    ASSERT_TRUE(m->guardar(carpeta.ruta() / "antes.qiv"));

    // The host cannot rate it: the plug-in says so as it opens, then asks, then fails to export.
    const auto vistos = entrarYSalir(*m);
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_TRUE(
        vistos[0].mensaje.starts_with("No se puede calificar el proyecto: el caso no es válido: "))
        << vistos[0].mensaje;
    const std::string aviso = vistos[2].mensaje;
    EXPECT_TRUE(aviso.starts_with("No se ha podido llevar el proyecto al anfitrión:\n")) << aviso;
    EXPECT_NE(aviso.find("La zona climática HE1 «Z9» del proyecto no se conoce"), std::string::npos)
        << aviso;
    ASSERT_TRUE(m->guardar(carpeta.ruta() / "despues.qiv"));
    EXPECT_EQ(::qv4z::application::leerContenidoArchivo(carpeta.ruta() / "despues.qiv"),
              ::qv4z::application::leerContenidoArchivo(carpeta.ruta() / "antes.qiv"));
    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
}

// The plug-in opened from the host's menu and left: the project is marked changed only when
// the host holds something else afterwards, so that leaving without saving is asked about only
// then.
TEST(ComplementoQv4z, SalirSinCambiosNoMarcaElProyectoComoCambiado) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta;
    auto catalogo = pruebas::CatalogoPrueba::crear();
    panelesExternos::registrarPanelesExternos();
    ASSERT_TRUE(m->abrir(pruebas::copiaEjemplo(carpeta, "ejemplo.qiv")));
    bool cambiar = false;
    apps::qv4z::fijarRutinaComplemento([&](apps::qv4z::MarcoQv4z& marco) {
        auto* raiz = apps::qv4z::ejecutarNorv(marco);
        // What a step of the plug-in would leave in the host.
        if (cambiar) marco.ventana().listadoConjuntosMMUsuario.comoLista().pop_back();
        return raiz;
    });
    const auto entrarDesdeElMenuYSalir = [&] {
        m->ejecutarComplemento();
        auto* lista = abierta<AsistenteIndiceLotes>();
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(m->modificado);  // while it is open
        pruebas::RespondedorDialogos si(true);
        lista->Close();
        pruebas::drenar();
        ASSERT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
    };
    ASSERT_NO_FATAL_FAILURE(entrarDesdeElMenuYSalir());
    EXPECT_FALSE(m->modificado);
    {
        pruebas::RespondedorDialogos r(false);
        EXPECT_TRUE(m->puedeCerrar());
        EXPECT_TRUE(r.vistos.empty());
    }
    cambiar = true;
    ASSERT_NO_FATAL_FAILURE(entrarDesdeElMenuYSalir());
    EXPECT_TRUE(m->modificado);
    // Changed once, it stays so until it is saved, whatever a later opening does.
    cambiar = false;
    ASSERT_NO_FATAL_FAILURE(entrarDesdeElMenuYSalir());
    EXPECT_TRUE(m->modificado);
    apps::qv4z::fijarRutinaComplemento({});
    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
}
