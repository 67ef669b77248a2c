#include "apps/norv/importarGbXML.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/norv/subcomando.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norvApps {

namespace {

namespace fs = std::filesystem;

struct Opciones {
    std::string gbXML, extension, salida = ".";
};

// "<list>: <n> (<class> <n>, ...)" for each of the project's lists.
void imprimirRecuentos(const norv::interfazQiv::Proyecto& p) {
    constexpr const char* kListas[] = {"zonas",           "cerramientos",   "huecos",
                                       "puentesTermicos", "patronesSombra", "instalaciones"};
    for (const char* lista : kListas) {
        const auto registros = p.relacionados(lista);
        std::map<std::string, std::size_t> porClase;
        for (const auto& r : registros) ++porClase[r->nombreClase()];
        std::cout << lista << ": " << registros.size();
        const char* separador = " (";
        for (const auto& [clase, n] : porClase) {
            std::cout << separador << clase << " " << n;
            separador = ", ";
        }
        std::cout << (porClase.empty() ? "" : ")") << "\n";
    }
}

int ejecutar(const Opciones& o) {
    using namespace norv::interfazQiv;
    const std::string lead = "norv importar-gbxml: ";
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        const auto espacios = espaciosNombresXML(
            norv::tablasPermanentes::configuracion().espacioNombresDatosEnergeticos);
        auto p = Proyecto::crear();
        importarDeArchivosDrelk(*p, o.gbXML, o.extension, espacios.edificio);
        imprimirRecuentos(*p);
        for (const auto& aviso : avisosImportacion(*p)) std::cout << "Aviso: " << aviso << "\n";
        // The whole text first, then the file replaced in one step.
        const std::string texto =
            p->getDiccParaJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
            "\n";
        const fs::path ruta = fs::path(o.salida) / "resumen.json";
        std::error_code ec;
        fs::create_directories(o.salida, ec);
        ec = qv4z::archivoAtomico::escribirAtomico(
            ruta, [&](const fs::path& t) { return qv4z::archivoAtomico::escribirBytes(t, texto); });
        if (ec) throw std::runtime_error(ruta.string() + ": " + ec.message());
        std::cout << "Resumen JSON: " << ruta.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede importar el proyecto: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

CLI::App* registrarImportarGbXML(CLI::App& app) {
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "importar-gbxml",
        "Makes a project from the companion application's gbXML document and its extension "
        "document, prints its records by kind and the import's notes and writes its JSON summary");
    sub->add_option("gbxml", o->gbXML, "gbXML document")->required();
    sub->add_option("extension", o->extension, "Extension document")->required();
    sub->add_option("--salida", o->salida,
                    "Folder of the JSON summary <salida>/resumen.json (default: the current "
                    "folder)");
    sub->footer(
        "Pictures named by the extension document are read from the folder \"source\" beside "
        "it, else from its own folder. The building namespace (prefix sb) comes from the "
        "setting datosEnergeticosXML.xmlns (docs/configuracion.md).\n");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
