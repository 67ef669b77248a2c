/*
 * Talks to the server for the plug-in: fetches pictures and JSON data, asks whether the plug-in is
 * up to date, and posts forms. Each call builds its URL and leaves the transfer to https. Failures
 * are told in different ways: descargarImagen returns the reason as text, the version check puts
 * it in its result, conexion returns nothing, and descargaDatosEnJSONDelServidor lets exceptions
 * through.
 */
#include "norv/librerias/conexionServidorZenbrova_v2311/enlaceRemoto.h"

#include <spdlog/spdlog.h>

#include <cctype>

#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/libreriaQV4Z/https.h"

namespace norv::conexionServidorZenbrova {

namespace https = libreriaQV4Z::https;

// Returns the reason for a refusal, or an empty text when the name passes. The empty name is dealt
// with first because front() and back() below need a character.
std::string motivoNombreImagenNoValido(const std::string& imagen) {
    if (imagen.empty()) return "el nombre de la imagen está vacío";
    if (imagen.find('\0') != std::string::npos) return "el nombre de la imagen contiene NUL";
    if (imagen.find('\\') != std::string::npos) return "el nombre de la imagen contiene \\";
    if (imagen.front() == '/') return "el nombre de la imagen es una ruta absoluta";
    if (imagen.size() >= 2 && imagen[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(imagen[0])))
        return "el nombre de la imagen empieza por una unidad";
    // Compared part by part, so "a/../b.png" is refused while "a..b.png" passes. Subfolders such
    // as "a/b.png" are allowed.
    for (const auto& parte : std::filesystem::path(imagen)) {
        if (parte == "..") return "el nombre de la imagen sale de su carpeta (..)";
    }
    if (imagen.back() == '/') return "el nombre de la imagen es una carpeta";
    return {};
}

// Looks only at the opening bytes, so a picture cut short after its signature still passes. Like
// descargarImagen, it answers with an empty text for yes.
std::string motivoNoEsImagen(std::string_view b) {
    if (b.empty()) return "la imagen está vacía";
    // substr stops at the end of b, so content shorter than a signature just compares unequal.
    const auto empieza = [&](std::string_view firma) { return b.substr(0, firma.size()) == firma; };
    // "BM" is only two letters, which a plain text could start with, so a minimum size is asked
    // for too.
    if (empieza("\x89PNG\r\n\x1a\n") || empieza("\xFF\xD8\xFF") || empieza("GIF87a") ||
        empieza("GIF89a") || (b.size() > 26 && empieza("BM")))
        return {};
    return "la respuesta no es una imagen PNG, JPEG, GIF o BMP";
}

std::string descargarImagen(const std::string& imagen, const std::filesystem::path& directorio,
                            const std::string& carpetaUrl, const std::string& fabricante,
                            const std::string& serverImagenes,
                            const std::function<std::string(std::string_view)>& aceptar) {
    if (auto m = motivoNombreImagenNoValido(imagen); !m.empty()) return imagen + ": " + m;
    // Nothing is put between serverImagenes and "static", so it must bring its scheme and end in a
    // slash. The slash among the characters given to codificar goes with names that hold
    // subfolders.
    const std::string url = serverImagenes + "static/media/librerias/" + fabricante + "/" +
                            carpetaUrl + "/" + https::codificar(imagen, "_.-/");
    const auto local = directorio / imagen;
    // A folder or a file that cannot be made here is this machine's fault, not the server's:
    // it reaches the caller.
    std::filesystem::create_directories(local.parent_path());
    try {
        https::descargarArchivo(url, local, aceptar);
    } catch (const std::filesystem::filesystem_error&) {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

VersionComplemento comprobarVersionActualComplemento(const std::string& versionActual,
                                                     const std::string& nombreComplemento,
                                                     const std::string& server) {
    // Here server is a bare host name, as the scheme is added; the functions below expect it
    // already in server.
    const std::string url = "https://" + server + "/controlUsoComplemento/comprobarVersion/" +
                            https::codificar(nombreComplemento) + "/" +
                            https::codificar(versionActual);
    VersionComplemento r;
    try {
        const auto j = libreriaQV4Z::funcionesBD::leerRespuestaJson(https::get(url), url);
        // The order matters: contains comes before each [], because reading a missing key of a
        // const JSON object is undefined.
        if (!j.is_object() || !j.contains("esVersionActual") ||
            !j["esVersionActual"].is_boolean() || !j.contains("urlVersionActual") ||
            !j["urlVersionActual"].is_string())
            throw libreriaQV4Z::funcionesBD::ErrorDatos(
                url + ": la respuesta no trae esVersionActual y urlVersionActual");
        r.esVersionActual = j["esVersionActual"].get<bool>();
        r.urlDescargaNuevaVersion = j["urlVersionActual"].get<std::string>();
    } catch (const std::exception& e) {
        // A failed check counts as up to date, so no update is announced on a guess; only error
        // tells it from a real yes. The whole result is replaced, leaving nothing half filled.
        r = VersionComplemento{true, "", e.what()};
        spdlog::warn("No se pudo comprobar la versión del complemento: {}", r.error);
    }
    return r;
}

nlohmann::json descargaDatosEnJSONDelServidor(const std::string& server,
                                              const std::string& funcionURL) {
    const std::string url = server + "/" + funcionURL;
    return libreriaQV4Z::funcionesBD::leerRespuestaJson(https::get(url), url);
}

std::string codificarFormulario(const std::map<std::string, std::string>& dicc) {
    const auto campo = [](const std::string& s) {
        // The space is in the list passed to codificar so that it is still there for the loop to
        // turn into "+", as forms write it.
        std::string r = https::codificar(s, "_.-~ ");
        for (auto& c : r)
            if (c == ' ') c = '+';
        return r;
    };
    std::string cuerpo;
    // Fields go in the map's key order: a = "1 2" and b = "x" give "a=1+2&b=x". An empty map gives
    // an empty body.
    for (const auto& [k, v] : dicc) {
        if (!cuerpo.empty()) cuerpo += '&';
        cuerpo += campo(k) + "=" + campo(v);
    }
    return cuerpo;
}

std::optional<std::string> conexion(const std::map<std::string, std::string>& dicc,
                                    const std::string& idReporte, const std::string& server,
                                    const std::string& nombreComplemento) {
    try {
        return https::postFormulario(server + "/recogidaDeDatos/" +
                                         https::codificar(nombreComplemento) + "/" +
                                         https::codificar(idReporte),
                                     codificarFormulario(dicc));
    } catch (const std::exception&) {
        // The reason is dropped here. An empty optional means the post failed, which differs from
        // a server that answered with an empty text.
        return std::nullopt;
    }
}

}  // namespace norv::conexionServidorZenbrova
