/*
 * Turns a gbXML document and its extension document into a project in memory, prints how many
 * records of each class it holds and writes its JSON summary. The registration function ties the
 * command-line values to a shared Opciones, and its callback passes them to ejecutar, which checks
 * the inputs, prepares the folder, imports, prints and writes, in that order. Counts go to stdout,
 * warnings and errors to stderr. The failures that ejecutar detects return kFallo, and a finished
 * run returns 0.
 */
#include "apps/norv/importarGbXML.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/norv/mensajes.h"
#include "apps/norv/salidaEstandar.h"
#include "apps/norv/subcomando.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norvApps {

namespace {

namespace fs = std::filesystem;

// The parser fills these before ejecutar reads them; salida stays the current folder when --salida
// is not given.
struct Opciones {
    std::string gbXML, extension, salida = ".";
};

// "<list>: <n> (<class> <n>, ...)" for each of the project's lists.
std::string textoRecuentos(const norv::interfazQiv::Proyecto& p) {
    std::ostringstream o;
    constexpr const char* kListas[] = {"zonas",           "cerramientos",   "huecos",
                                       "puentesTermicos", "patronesSombra", "instalaciones"};
    for (const char* lista : kListas) {
        const auto registros = p.relacionados(lista);
        // Ordered by class name, so equal contents print the same line on each run.
        std::map<std::string, std::size_t> porClase;
        for (const auto& r : registros) ++porClase[r->nombreClase()];
        o << lista << ": " << registros.size();
        // The first class opens the bracket and later ones get a comma: two classes A and B with 2
        // and 1 records give "huecos: 3 (A 2, B 1)". An empty list opens no bracket, so none is
        // closed and the line is "huecos: 0".
        const char* separador = " (";
        for (const auto& [clase, n] : porClase) {
            o << separador << clase << " " << n;
            separador = ", ";
        }
        o << (porClase.empty() ? "" : ")") << "\n";
    }
    return o.str();
}

// The summary as the user reads it: its time with two digits to each part but the year
// ("2026-12-18 15:09:42"), and the building's area to the centimetre, as the host keeps areas.
void resumenParaLeer(nlohmann::json& resumen) {
    if (auto m = resumen.find("modificado"); m != resumen.end() && m->is_string()) {
        int a = 0, mes = 0, d = 0, h = 0, min = 0, seg = 0;
        // All six numbers must be read, or the text stays as it was: "2026-3-7 9:5:2" becomes
        // "2026-03-07 09:05:02", while a bare date yields three and is left alone.
        if (std::sscanf(m->get_ref<const std::string&>().c_str(), "%d-%d-%d %d:%d:%d", &a, &mes, &d,
                        &h, &min, &seg) == 6) {
            char texto[64];
            std::snprintf(texto, sizeof texto, "%d-%02d-%02d %02d:%02d:%02d", a, mes, d, h, min,
                          seg);
            *m = texto;
        }
    }
    // An area held as null, text or an integer is left untouched.
    if (auto s = resumen.find("superficie"); s != resumen.end() && s->is_number_float())
        *s = qv4z::redondear(s->get<double>(), 2);
}

int ejecutar(const Opciones& o) {
    using namespace norv::interfazQiv;
    const std::string lead = "norv importar-gbxml: ";
    // Stops at the first unreadable document, before the output folder is touched.
    for (const auto& [que, archivo] :
         {std::pair{"el documento gbXML ", o.gbXML}, {"el documento de extensión ", o.extension}}) {
        if (auto porque = motivoArchivoIlegible(archivo); !porque.empty()) {
            std::cerr << lead << "No se puede leer " << que << nombrado(archivo) << ": " << porque
                      << "\n";
            return kFallo;
        }
    }
    // Comes after the input checks because it may create the folder, and an unreadable input
    // should leave none behind.
    if (const auto porque = usarCarpetaDeSalida(o.salida); !porque.empty()) {
        std::cerr << lead << "No se puede escribir en la carpeta de salida " << nombrado(o.salida)
                  << ": " << porque << "\n";
        return kFallo;
    }
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        const auto espacios = espaciosNombresXML(
            norv::tablasPermanentes::configuracion().espacioNombresDatosEnergeticos);
        auto p = Proyecto::crear();
        {
            // The import's console lines are its report element by element; what the user
            // needs of them is in the project's import notes, printed below as warnings.
            std::ostringstream informe;
            // Declared after informe, so it is destroyed while that stream still exists. The block
            // ends the diversion before the warnings and counts are printed.
            ConsolaDesviada consola(informe);
            importarDeArchivosDrelk(*p, o.gbXML, o.extension, espacios.edificio);
        }
        // Kept as text until the summary is built too, so a failure in between prints no counts.
        const std::string recuentos = textoRecuentos(*p);
        for (const auto& aviso : avisosImportacion(*p))
            std::cerr << lead << "Aviso: " << sinLugarEnElPrograma(aviso) << "\n";
        // The whole text first, then the file replaced in one step.
        nlohmann::json resumen = p->getDiccParaJson();
        resumenParaLeer(resumen);
        // With the replace handler, invalid UTF-8 in a project text becomes U+FFFD; the default
        // handler would throw and cost the whole summary.
        const std::string texto =
            resumen.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::cout << recuentos;
        // No summary for a run whose counts did not reach their reader: the folder it made goes.
        if (!motivoSalidaPerdida().empty()) return kFallo;
        const fs::path ruta = fs::path(o.salida) / "resumen.json";
        const auto ec = qv4z::archivoAtomico::escribirAtomico(
            ruta, [&](const fs::path& t) { return qv4z::archivoAtomico::escribirBytes(t, texto); });
        // A write failure arrives as a code, so this message can name the summary; the catch below
        // names the two input documents.
        if (ec) {
            std::cerr << lead << "No se puede escribir el resumen " << nombrado(ruta) << ": "
                      << motivoDelSistema(ec) << "\n";
            return kFallo;
        }
        std::cout << "Resumen JSON: " << ruta.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede importar el proyecto de " << nombrado(o.gbXML) << " y "
                  << nombrado(o.extension) << ": " << explicado(e) << "\n";
        return kFallo;
    }
    return 0;
}

}  // namespace

CLI::App* registrarImportarGbXML(CLI::App& app) {
    // Shared because parsing and the callback happen after this function returns; the callback's
    // copy of the pointer keeps the option fields alive until then.
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "importar-gbxml",
        "Hace un proyecto con el documento gbXML de la aplicación complementaria y su documento "
        "de extensión, imprime sus registros por clase y escribe su resumen JSON");
    opcionRuta(*sub, "gbxml", o->gbXML, "Documento gbXML");
    opcionRuta(*sub, "extension", o->extension, "Documento de extensión");
    opcionRuta(*sub, "--salida", o->salida,
               "Carpeta del resumen JSON <salida>/resumen.json (se crea si falta; por defecto, la "
               "carpeta actual)",
               Ruta::carpeta);
    sub->footer(
        "Las imágenes que nombra el documento de extensión se leen de la carpeta «source» que "
        "está junto a él o, si no, de su propia carpeta. El espacio de nombres del edificio "
        "(prefijo sb) sale del ajuste datosEnergeticosXML.xmlns (docs/configuracion.md).\n");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
