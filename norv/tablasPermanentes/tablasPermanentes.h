// The plug-in's fixed settings and folders. The fixed texts and colours are constants and the
// folders come from the host, worked out at first use of tablas(), which also creates the four
// picture folders of the documents side. The server addresses are settings of the installation,
// taken at each opening of the plug-in (configuracion()).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/qv4z/directorios/directorios.h"

namespace norv::tablasPermanentes {

inline constexpr std::string_view fabricante = "norv";
inline constexpr std::string_view nombreComplemento = "Norv";
inline constexpr std::string_view nombreCarpeta = "norv";
inline constexpr std::string_view tipoLetra = "Arial";
inline constexpr std::string_view textoFabricante = "";
inline constexpr std::array<std::string_view, 2> gruposLibreriaQiv = {"NORV",
                                                                      "Materiales auxiliares NORV"};

// A colour as red, green, blue (0-255); the windows turn it into a toolkit colour.
struct Color {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color colorGrisOscuro{115, 115, 115};
inline constexpr Color white{255, 255, 255};
inline constexpr Color azul{35, 47, 97};
inline constexpr Color rojo{234, 71, 64};

struct TablasPermanentes {
    bool modoDesarrollador = false;    // false also when the host gives no flag
    std::string nombreCarpetaPlugins;  // "Plugins" or, in developer mode, "Plugins_Norv"
    std::filesystem::path Directorio;
    std::filesystem::path DirectorioComplemento;
    std::filesystem::path DirectorioImagenes;
    std::filesystem::path DirectorioFuentes;
    std::filesystem::path DirectorioDoc;
    std::filesystem::path DirectorioImagenesDoc;  // not created
    std::filesystem::path rutaBD;
    std::filesystem::path DirectorioImagenesEnDocumentos;
    std::filesystem::path DirectorioImagenesVistas;
    std::filesystem::path DirectorioImagenesProductos;
    std::filesystem::path DirectorioImagenesInforme;
    std::filesystem::path DirectorioImagenesLibreriaMateriales;
};

// The documents folder cannot take the plug-in's picture folders (read-only, full, not
// allowed): the file system's error about the folder that could not be made, with the documents
// folder, which the user can name another.
class ErrorCarpetaDocumentos : public std::filesystem::filesystem_error {
  public:
    ErrorCarpetaDocumentos(const std::filesystem::filesystem_error& e,
                           std::filesystem::path documentos);
    const std::filesystem::path& documentos() const { return documentos_; }
    // As a user reads it: "no se puede escribir " and textoCarpetaDocumentos, the file
    // system's reason in Spanish.
    std::string explicado() const;

  private:
    std::filesystem::path documentos_;
};

// "en la carpeta de documentos «<documentos>»: <porque>; indique otra con QV4Z_DIRECTORIO_DOC":
// every program says so a documents folder it cannot write in.
std::string textoCarpetaDocumentos(const std::filesystem::path& documentos,
                                   const std::string& porque);

// The plug-in's own files (the shipped catalogue, a picture of its folder) cannot be used: "la
// instalación del complemento está dañada: <what is wrong>; vuelva a instalar el complemento".
class InstalacionDanada : public std::runtime_error {
  public:
    explicit InstalacionDanada(const std::string& detalle);
};
// The same words as a line of their own: "La instalación ...".
std::string textoInstalacionDanada(std::string_view articulo, const std::string& detalle);
// "falta la imagen «<imagen>»", a damaged installation's detail.
std::string textoImagenQueFalta(const std::filesystem::path& imagen);
// The pictures `faltan` of the plug-in's folder `carpeta`: one by its path, more by their
// places in the folder, the first three named and the others counted.
std::string textoImagenesQueFaltan(const std::vector<std::filesystem::path>& faltan,
                                   const std::filesystem::path& carpeta);

// The report's own pictures, in imagenes/informe of the plug-in's folder: its cover, the page
// header and the two figures of its sections.
inline constexpr std::array<std::string_view, 4> imagenesFijasInforme = {
    "portada.png", "cabecera.png", "perdidas.png", "ahorroAnual.png"};
// Those the plug-in's folder `directorioComplemento` lacks.
std::vector<std::filesystem::path> imagenesFijasQueFaltan(
    const std::filesystem::path& directorioComplemento);

using FuncionBuscaDirectorios = std::function<qv4z::directorios::BuscaDirectorios()>;

// The plug-in's picture folders on the documents side of a documents folder: those
// construirTablas creates.
struct CarpetasImagenesDocumentos {
    std::filesystem::path enDocumentos, vistas, productos, informe;
    std::vector<std::filesystem::path> todas() const {
        return {enDocumentos, vistas, productos, informe};
    }
};
CarpetasImagenesDocumentos carpetasImagenesDocumentos(const std::filesystem::path& directorioDoc);

// Works the values out from the host's developer flag and its folder lookup (asked twice:
// installation folder, then documents folder), and creates the four picture folders that are
// missing, parents included, held in use by this process while it lives
// (qv4z::archivoAtomico::usarCarpeta). A path that exists, folder or file, is left as it is.
// Failures of the lookup propagate; a folder that cannot be made, as ErrorCarpetaDocumentos.
TablasPermanentes construirTablas(std::optional<bool> modoDesarrollador,
                                  const FuncionBuscaDirectorios& buscaDirectorios);

// The process's values: built at first use from the host, then kept.
const TablasPermanentes& tablas();

}  // namespace norv::tablasPermanentes
