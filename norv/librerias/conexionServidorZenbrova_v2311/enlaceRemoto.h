// The plug-in's client of the maker's server. Every request goes through the one HTTPS layer
// (certificates checked, time limits, a body cap); nothing here keeps state between calls.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace norv::conexionServidorZenbrova {

// Picture name as a catalogue record stores it: why it cannot be used as a file name under the
// pictures folder (empty, absolute, a drive letter, "..", "\", NUL), or empty when it can.
std::string motivoNombreImagenNoValido(const std::string& imagen);

// Why `bytes` are not a picture (PNG, JPEG, GIF or BMP signature, not empty), or empty.
std::string motivoNoEsImagen(std::string_view bytes);

// Fetches "{serverImagenes}static/media/librerias/{fabricante}/{carpetaUrl}/{imagen}" (the name
// percent-encoded, "/" kept) into directorio/imagen. The folder is created when missing. The
// local copy is replaced only by a complete download that `aceptar` takes (its reason to refuse
// one, empty when taken: by default a picture's signature); on any failure it stays as it was.
// Returns the reason of the server's failure (naming the address), empty on success; a folder or
// file that cannot be written here (a full disk) throws std::filesystem::filesystem_error.
std::string descargarImagen(
    const std::string& imagen, const std::filesystem::path& directorio,
    const std::string& carpetaUrl, const std::string& fabricante, const std::string& serverImagenes,
    const std::function<std::string(std::string_view bytes)>& aceptar = &motivoNoEsImagen);

struct VersionComplemento {
    bool esVersionActual = true;
    std::string urlDescargaNuevaVersion;
    std::string error;  // why the server could not answer; the plug-in then counts as current
};

// Asks "https://{server}/controlUsoComplemento/comprobarVersion/{nombreComplemento}/{version}"
// whether the installed plug-in is current. A failure logs one warning and is given back in
// `error`.
VersionComplemento comprobarVersionActualComplemento(const std::string& versionActual,
                                                     const std::string& nombreComplemento,
                                                     const std::string& server);

// The JSON document of "{server}/{funcionURL}". Throws https::ErrorConexion when the request
// fails and funcionesBD::ErrorDatos when the answer is not JSON.
nlohmann::json descargaDatosEnJSONDelServidor(const std::string& server,
                                              const std::string& funcionURL);

// Posts the form to "{server}/recogidaDeDatos/{nombreComplemento}/{idReporte}"; the answer's
// body, or nothing when the request fails.
std::optional<std::string> conexion(const std::map<std::string, std::string>& dicc,
                                    const std::string& idReporte, const std::string& server,
                                    const std::string& nombreComplemento);

// application/x-www-form-urlencoded body of a form ("+" for a blank).
std::string codificarFormulario(const std::map<std::string, std::string>& dicc);

}  // namespace norv::conexionServidorZenbrova
