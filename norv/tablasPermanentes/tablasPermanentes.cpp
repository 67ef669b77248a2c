/*
 * Works out the plug-in's folders from the host's lookup, creates the picture folders on the
 * documents side, and words the messages for folders and installations that cannot be used.
 * tablas() keeps one table for the process, built by construirTablas, which joins fixed names onto
 * two root folders and touches the disk only as its last step. A folder that cannot be made leaves
 * as ErrorCarpetaDocumentos, so no table is returned without its folders. The text functions build
 * on one another, so a fault reads the same in an exception and on a line of its own.
 */
#include "norv/tablasPermanentes/tablasPermanentes.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/valor.h"

#include <algorithm>
#include <utility>

namespace norv::tablasPermanentes {
namespace fs = std::filesystem;

namespace {

// Makes the four folders where missing, parents included: the plug-in's folder held in use while
// the process lives, so that a job that fails takes away the folders it made only when no other
// job is about to fill them.
void crearCarpetasEnUso(const CarpetasImagenesDocumentos& carpetas) {
    try {
        qv4z::archivoAtomico::usarCarpeta(carpetas.enDocumentos);
        for (const auto& c : {carpetas.vistas, carpetas.productos, carpetas.informe})
            qv4z::archivoAtomico::crearCarpetasAnotadas(c);
    } catch (const fs::filesystem_error& e) {
        // The parent is the documents folder itself, since the plug-in's folder is joined directly
        // onto it: /doc/norv gives back /doc. Exceptions of other types pass through unchanged.
        throw ErrorCarpetaDocumentos(e, carpetas.enDocumentos.parent_path());
    }
}

}  // namespace

// Keeps the original error's code and first path, so a handler of plain filesystem_error still
// learns which folder failed and why.
ErrorCarpetaDocumentos::ErrorCarpetaDocumentos(const fs::filesystem_error& e, fs::path documentos)
    : fs::filesystem_error("no se puede crear la carpeta", e.path1(), e.code()),
      documentos_(std::move(documentos)) {}

std::string ErrorCarpetaDocumentos::explicado() const {
    return "no se puede escribir " +
           textoCarpetaDocumentos(documentos_, qv4z::motivos::explicado(*this, documentos_));
}

std::string textoCarpetaDocumentos(const fs::path& documentos, const std::string& porque) {
    return "en la carpeta de documentos " + qv4z::motivos::nombrado(documentos) + ": " + porque +
           "; indique otra con QV4Z_DIRECTORIO_DOC";
}

std::string textoInstalacionDanada(std::string_view articulo, const std::string& detalle) {
    // The detail is cut to length before its final full stop goes, because the sentence continues
    // with a semicolon.
    return std::string(articulo) + " instalación del complemento está dañada: " +
           qv4z::motivos::sinPuntoFinal(
               qv4z::extracto(detalle, qv4z::motivos::kMaximoMotivoConNombres)) +
           "; vuelva a instalar el complemento";
}

InstalacionDanada::InstalacionDanada(const std::string& detalle)
    : std::runtime_error(textoInstalacionDanada("la", detalle)) {}

std::string textoImagenQueFalta(const fs::path& imagen) {
    return "falta la imagen " + qv4z::motivos::nombrado(imagen);
}

std::vector<fs::path> imagenesFijasQueFaltan(const fs::path& directorioComplemento) {
    std::vector<fs::path> faltan;
    for (const auto nombre : imagenesFijasInforme) {
        const fs::path imagen = directorioComplemento / "imagenes" / "informe" / nombre;
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined counts as missing instead
        // of throwing; so does a folder bearing the picture's name.
        if (!fs::is_regular_file(imagen, ec)) faltan.push_back(imagen);
    }
    return faltan;
}

// Expects at least one missing picture; a single one gets the singular wording.
std::string textoImagenesQueFaltan(const std::vector<fs::path>& faltan, const fs::path& carpeta) {
    if (faltan.size() == 1) return textoImagenQueFalta(faltan[0]);
    constexpr std::size_t kNombradas = 3;
    std::string t = "faltan " + std::to_string(faltan.size()) +
                    " imágenes de la carpeta del complemento " + qv4z::motivos::nombrado(carpeta) +
                    ": ";
    const std::size_t nombradas = std::min(faltan.size(), kNombradas);
    for (std::size_t i = 0; i < nombradas; ++i) {
        // " y " goes before the last picture only when all are named: two give "a y b", three "a,
        // b y c", while four give "a, b, c y 1 más".
        if (i > 0) t += i + 1 == faltan.size() ? " y " : ", ";
        // Works on the path's text alone, so the picture need not exist.
        t += qv4z::motivos::nombrado(faltan[i].lexically_relative(carpeta));
    }
    if (faltan.size() > nombradas) t += " y " + std::to_string(faltan.size() - nombradas) + " más";
    return t;
}

CarpetasImagenesDocumentos carpetasImagenesDocumentos(const fs::path& directorioDoc) {
    const fs::path enDocumentos = directorioDoc / nombreCarpeta;
    return {enDocumentos, enDocumentos / "vistas", enDocumentos / "productos",
            enDocumentos / "informe"};
}

TablasPermanentes construirTablas(std::optional<bool> modoDesarrollador,
                                  const FuncionBuscaDirectorios& buscaDirectorios) {
    TablasPermanentes t;
    t.modoDesarrollador = modoDesarrollador.value_or(false);
    t.nombreCarpetaPlugins = t.modoDesarrollador ? "Plugins_Norv" : "Plugins";

    t.Directorio = buscaDirectorios().Directorio;
    t.DirectorioComplemento = t.Directorio / t.nombreCarpetaPlugins / nombreCarpeta;
    t.DirectorioImagenes = t.DirectorioComplemento / "imagenes";
    t.DirectorioFuentes = t.DirectorioComplemento / "pdf";

    t.DirectorioDoc = buscaDirectorios().DirectorioDoc;
    t.DirectorioImagenesDoc = t.DirectorioDoc / fabricante / "imagenes";
    t.rutaBD = t.DirectorioDoc / "bbdd.dat";
    const auto carpetas = carpetasImagenesDocumentos(t.DirectorioDoc);
    t.DirectorioImagenesEnDocumentos = carpetas.enDocumentos;
    t.DirectorioImagenesVistas = carpetas.vistas;
    t.DirectorioImagenesProductos = carpetas.productos;
    t.DirectorioImagenesInforme = carpetas.informe;
    t.DirectorioImagenesLibreriaMateriales = t.Directorio / "Imagenes" / "Fotos_Materiales";

    // Comes after both lookups, so a failed lookup creates no folder.
    crearCarpetasEnUso(carpetas);
    return t;
}

const TablasPermanentes& tablas() {
    // If construirTablas throws, the static stays uninitialised and the next call tries again;
    // once built, later changes of the host's flag or folders are not seen.
    static const TablasPermanentes t = construirTablas(qv4z::directorios::modoDesarrollador(), [] {
        return qv4z::directorios::BuscaDirectorios();
    });
    return t;
}

}  // namespace norv::tablasPermanentes
