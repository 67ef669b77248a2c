/*
 * Loads the catalogue through cargaCatalogo and prints a summary of what the database then holds.
 * The subcommand fills an Opciones, and its callback hands that to ejecutar, which checks the
 * output, the authorities file and the documents folder before any loading starts. The load
 * reports its progress on stderr, so stdout carries the summary alone. The summary reads the
 * catalogue's version from the state shared through vg() and its counts from the model tables, so
 * it has to be made after the load.
 */
#include "apps/norv/catalogo.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/norv/mensajes.h"
#include "apps/norv/salidaEstandar.h"
#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/directorios/directorios.h"

namespace norvApps {

namespace {

namespace cc = norv::cargaCatalogo;
namespace fs = std::filesystem;

// The download's progress as lines on the standard error, beside the job's output.
class ProgresoLineas : public cc::Progreso {
  public:
    void iniciar(const std::string& titulo, const std::string& mensaje) override {
        std::cerr << titulo << " " << mensaje << "\n";
    }
    void actualizar(int valor) override { std::cerr << "  " << valor << " %\n"; }
    void detalle(const std::string& texto) override { std::cerr << "    " << texto << "\n"; }
};

// An empty field means the option was not given, and ejecutar then keeps the value from the
// catalogue's settings.
struct Opciones {
    std::string servidor;
    std::string servidorImagenes;
    std::string ca;
};

// What the catalogue holds, made whole before it is printed.
std::string textoCatalogo(const cc::AjustesCatalogo& a, const cc::ResultadoInicio& r) {
    std::ostringstream o;
    using V = cc::ResultadoInicio::Via;
    // Any route other than a download or the snapshot is worded as the local catalogue, so a value
    // added to Via would fall there too.
    const char* via = r.via == V::descarga      ? "descargado del servidor"
                      : r.via == V::instantanea ? "cargado del catálogo incluido en el complemento"
                                                : "catálogo local";
    o << "Catálogo: versión " << norv::estadoComun::vg().versionActualBD << ", " << via << "\n"
      << "  librería: " << cc::GrupoMaterialInterfazQiv::objects.count() << " grupos, "
      << cc::MaterialInterfazQiv::objects.count() << " materiales, "
      << cc::ComponeInterfazQiv::objects.count() << " capas, "
      << cc::CerramientoBDInterfazQiv::objects.count() << " cerramientos\n"
      << "  fabricante: " << cc::TipoSolucion::objects.count() << " tipos de solución, "
      << cc::Producto::objects.count() << " productos, " << cc::Caracteristicas::objects.count()
      << " características, " << cc::Solucion::objects.count() << " soluciones\n";
    // The picture lines appear only for counts above zero: with all three at zero the text is four
    // lines, the version, the two groups of counts and the database path.
    if (r.imagenesFallidas)
        o << "  imágenes que no se pudieron descargar: " << r.imagenesFallidas << "\n";
    if (r.imagenesDescargadas)
        o << "  imágenes que faltaban o estaban dañadas, descargadas del servidor: "
          << r.imagenesDescargadas << "\n";
    if (r.imagenesRepuestas)
        o << "  imágenes que faltaban o estaban dañadas, repuestas desde el catálogo incluido: "
          << r.imagenesRepuestas << "\n";
    o << "Base de datos del catálogo: " << a.rutaBD.string() << "\n";
    return o.str();
}

int ejecutar(const Opciones& o) {
    const std::string lead = "norv catalogo: ";
    // An output that takes nothing is said before the catalogue is loaded, not after.
    if (salidaPerdidaDeAntemano()) return kFallo;
    // Only a file given on the command line is checked here; one that comes from the settings goes
    // to the load as it is.
    if (!o.ca.empty())
        if (auto porque = motivoArchivoIlegible(o.ca); !porque.empty()) {
            std::cerr << lead << "No se puede leer el archivo de autoridades " << nombrado(o.ca)
                      << ": " << porque << "\n";
            return kFallo;
        }
    // Declared outside the try because the catch reads it: still empty, the failure came before
    // the settings were known; set, it names the database in the message.
    fs::path rutaBD;
    try {
        // Checked first: the catalogue's settings make their picture folders in it.
        const fs::path documentos = qv4z::directorios::BuscaDirectorios().DirectorioDoc;
        if (const auto porque = usarCarpetaDeSalida(documentos); !porque.empty()) {
            std::cerr << lead << "No se puede guardar el catálogo "
                      << textoCarpetaDocumentos(documentos, porque) << "\n";
            return kFallo;
        }
        // The catalogue in place is the job's output: a stop after it lets the job end.
        qv4z::archivoAtomico::terminarAlAplazar();
        auto a = cc::ajustesDeTablas();
        // Each option replaces its own setting alone: with just --servidor given, the pictures
        // still come from the server in the settings.
        if (!o.servidor.empty()) a.server = o.servidor;
        if (!o.servidorImagenes.empty()) a.serverImagenes = o.servidorImagenes;
        if (!o.ca.empty()) a.certificadosCA = o.ca;
        rutaBD = a.rutaBD;
        ProgresoLineas progreso;
        // The lambda bounds the life of consola to the load: it is destroyed on return, before the
        // summary is written to std::cout.
        const auto r = [&] {
            ConsolaDesviada consola;
            return cc::getInformacionBD(a, progreso);
        }();
        // The report's own pictures too: every report needs them.
        namespace tp = norv::tablasPermanentes;
        // Missing report pictures only raise a warning: the summary is still printed and the job
        // still returns 0.
        if (const auto faltan = tp::imagenesFijasQueFaltan(a.DirectorioComplemento);
            !faltan.empty())
            spdlog::warn("{}",
                         tp::textoInstalacionDanada(
                             "La", tp::textoImagenesQueFaltan(faltan, a.DirectorioComplemento)));
        std::cout << textoCatalogo(a, r);
    } catch (const std::exception& e) {
        std::cerr << lead
                  << (rutaBD.empty() ? "No se puede cargar el catálogo: " + explicado(e)
                                     : cc::mensajeFalloCatalogo(rutaBD, e))
                  << "\n";
        return kFallo;
    }
    return 0;
}

}  // namespace

CLI::App* registrarCatalogo(CLI::App& app) {
    // Shared because CLI11 writes the parsed values into these fields after this function has
    // returned; the callback's copy of the pointer keeps them alive until it runs.
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "catalogo",
        "Actualiza el catálogo del fabricante desde el servidor del complemento (o carga el "
        "catálogo incluido cuando no se puede usar el servidor) e imprime lo que contiene");
    sub->add_option("--servidor", o->servidor,
                    "Servidor del catálogo (por defecto, el de los ajustes)")
        ->type_name("URL");
    sub->add_option("--servidor-imagenes", o->servidorImagenes,
                    "Servidor de las imágenes, terminado en / (por defecto, el de los ajustes)")
        ->type_name("URL");
    opcionAutoridades(*sub, o->ca);
    sub->footer(
        "La base de datos del catálogo (bbdd.dat) y sus imágenes van a la carpeta de documentos "
        "del anfitrión: la de QV4Z_DIRECTORIO_DOC o, si no está definida, QV4Z dentro de "
        "$XDG_DOCUMENTS_DIR o de ~/Documents.\n");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
