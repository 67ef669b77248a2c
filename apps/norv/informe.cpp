#include "apps/norv/informe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/norv/mensajes.h"
#include "apps/norv/salidaEstandar.h"
#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/pdf/generaDocumento.h"
#include "norv/pdf/imagenesQueFaltan.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norvApps {

namespace {

namespace fs = std::filesystem;

struct Opciones {
    std::string mapa;
    std::string salida = "informe.pdf";
};

// A picture of the map that cannot be drawn: why, its name when the folder lacks it, and
// whether the map itself is at fault (a name no folder can hold), which no catalogue mends.
struct ImagenQueFalta {
    std::string motivo;
    std::string ausente;
    bool delMapa = false;
};

// Empty when every picture the map's measures name can be drawn from `carpeta`; else which one
// cannot and why, so that no report goes out without its pictures.
ImagenQueFalta imagenQueFalta(const nlohmann::json& mapa, const fs::path& carpeta) {
    const auto faltan = norv::pdf::imagenesQueFaltan(mapa, carpeta);
    if (faltan.empty()) return {};
    const auto& f = faltan.front();
    const std::string donde =
        nombrado(f.nombre) + " de medidas[" + std::to_string(f.medida) + "]." + f.clave;
    using Por = norv::pdf::ImagenQueFalta::Por;
    switch (f.por) {
        case Por::nombreNoSimple:
            return {"el nombre de imagen " + donde + " no es un nombre de archivo simple", "",
                    true};
        case Por::ausente:
            return {"la imagen " + donde + " no está en la carpeta de imágenes del informe " +
                        nombrado(carpeta),
                    f.nombre};
        case Por::inservible:
            break;
    }
    return {"la imagen " + donde + " no se puede usar: " + sinNombreDeArchivo(f.detalle, {}), ""};
}

// The plug-in's own copy of a report picture, when the catalogue names it and the plug-in's
// folder lacks it: no load of the catalogue can bring it.
fs::path faltaEnLaInstalacion(const std::string& imagen) {
    const fs::path complemento = norv::tablasPermanentes::tablas().DirectorioComplemento;
    for (const auto& p : norv::cargaCatalogo::imagenesQueFaltanEnLaInstalacion(complemento))
        if (p.parent_path() == complemento / "imagenes" / "informe" && p.filename() == imagen)
            return p;
    return {};
}

int ejecutar(const Opciones& o) {
    const std::string lead = "norv informe: ";
    if (auto porque = motivoArchivoIlegible(o.mapa); !porque.empty()) {
        std::cerr << lead << "No se puede leer el mapa del informe " << nombrado(o.mapa) << ": "
                  << porque << "\n";
        return kFallo;
    }
    const std::string noSePuede = lead + "No se puede escribir el informe " + nombrado(o.salida);
    if (auto porque = motivoArchivoNoEscribible(o.salida); !porque.empty()) {
        std::cerr << noSePuede << ": " << porque << "\n";
        return kFallo;
    }
    nlohmann::json mapa;
    // Read whole first: a syntax error is said at its place in the text.
    std::string texto;
    try {
        std::ifstream f(o.mapa, std::ios::binary);
        texto.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        mapa = nlohmann::json::parse(texto);
    } catch (const std::exception& e) {
        std::cerr << lead << "El mapa del informe " << nombrado(o.mapa)
                  << " no es JSON válido: " << errorJsonDelTexto(texto, e) << "\n";
        return kFallo;
    }
    norv::pdf::EntornoInforme entorno;
    try {
        entorno = norv::pdf::entornoProceso();
    } catch (const std::exception& e) {
        std::cerr << noSePuede << ": " << explicado(e) << "\n";
        return kFallo;
    }
    // The report's own pictures, each one the plug-in's folder lacks named.
    const fs::path complemento = entorno.directorioImagenes.parent_path();
    if (const auto faltan = norv::tablasPermanentes::imagenesFijasQueFaltan(complemento);
        !faltan.empty()) {
        std::cerr << noSePuede << ": "
                  << norv::cargaCatalogo::InstalacionDanada(
                         norv::tablasPermanentes::textoImagenesQueFaltan(faltan, complemento))
                         .what()
                  << "\n";
        return kFallo;
    }
    if (auto falta = imagenQueFalta(mapa, entorno.directorioImagenesInforme);
        !falta.motivo.empty()) {
        std::cerr << noSePuede << ": " << falta.motivo;
        if (falta.delMapa) {
            std::cerr << "\n";
        } else if (const auto instalacion = faltaEnLaInstalacion(falta.ausente);
                   !instalacion.empty()) {
            std::cerr << "; "
                      << norv::cargaCatalogo::InstalacionDanada(
                             norv::cargaCatalogo::textoImagenQueFalta(instalacion))
                             .what()
                      << " y cargue después el catálogo con «norv catalogo»\n";
        } else {
            const char* doc = std::getenv("QV4Z_DIRECTORIO_DOC");
            std::cerr << "; cargue antes el catálogo con «norv catalogo» o indique con "
                         "QV4Z_DIRECTORIO_DOC la carpeta de documentos que lo tiene"
                      << (doc && *doc ? "" : " (QV4Z_DIRECTORIO_DOC no está definida)") << "\n";
        }
        return kFallo;
    }
    // The report's notes about what it left out are for developers; a report that needed
    // them is not the one asked for, and is not put in place.
    std::ostringstream notas;
    entorno.salida = &notas;
    struct FaltaImagen {};
    try {
        escribirTrasLaSalida(
            o.salida,
            [&](const fs::path& t) {
                // The command line opens no viewer.
                norv::pdf::GeneraInforme g(std::nullopt, mapa, t, {}, entorno);
                if (!notas.str().empty()) throw FaltaImagen();
            },
            [&] { std::cout << "Informe: " << fs::path(o.salida).string() << "\n"; });
    } catch (const FaltaImagen&) {
        const std::string n = notas.str();
        std::cerr << lead << "Aviso: al informe le falta una imagen: " << n.substr(0, n.find('\n'))
                  << "\n";
        return kFallo;
    } catch (const SalidaPerdida&) {
        return kFallo;  // said once the program ends
    } catch (const std::exception& e) {
        std::cerr << noSePuede << ": " << explicado(e, o.salida) << "\n";
        return kFallo;
    }
    return 0;
}

}  // namespace

CLI::App* registrarInforme(CLI::App& app) {
    auto opciones = std::make_shared<Opciones>();
    auto* c = app.add_subcommand(
        "informe",
        "Escribe el informe de medidas de mejora (PDF) de un mapa de entrada del informe (JSON), "
        "con las imágenes de las medidas que deja el catálogo");
    opcionRuta(*c, "mapa", opciones->mapa, "Mapa de entrada del informe, un archivo JSON");
    opcionRuta(*c, "--salida", opciones->salida,
               "Archivo PDF del informe, que solo se sustituye por un informe completo (por "
               "defecto, informe.pdf)")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    c->footer(
        "Las imágenes de las medidas se leen de la carpeta de documentos del anfitrión, donde "
        "las deja «norv catalogo»: la de QV4Z_DIRECTORIO_DOC o, si no está definida, QV4Z "
        "dentro de $XDG_DOCUMENTS_DIR o de ~/Documents. Si falta alguna, no se escribe el "
        "informe.\n");
    alLlamar(*c, [opciones] { return ejecutar(*opciones); });
    return c;
}

}  // namespace norvApps
