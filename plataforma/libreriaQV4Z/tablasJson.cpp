/*
 * Reads a JSON file whole into memory and parses it, turning a failure to open or parse into an
 * ErrorEntrada that starts with the caller's name and the path. Text and parsing are separate
 * steps because the message for a syntax error is made from the text as well as the exception.
 */
#include "plataforma/libreriaQV4Z/tablasJson.h"

#include <fstream>
#include <sstream>

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace libreriaQV4Z {

namespace {

[[noreturn]] void tablaJsonNoValida(std::string_view quien, const std::filesystem::path& ruta,
                                    const std::string& motivo) {
    throw ErrorEntrada(std::string(quien) + ": " + ruta.string() + " no es válido: " + motivo);
}

}  // namespace

void jsonNoValido(std::string_view quien, const std::filesystem::path& ruta,
                  std::string_view detalle) {
    tablaJsonNoValida(quien, ruta, qv4z::motivos::errorJsonLegible(detalle));
}

std::string leerTextoJson(const std::filesystem::path& ruta, std::string_view quien) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw ErrorEntrada(std::string(quien) + ": no se puede abrir " + ruta.string());
    std::ostringstream texto;
    // An empty file inserts nothing and sets failbit on `texto`, which is not looked at: the
    // result is an empty text, and leerJson then refuses it as JSON.
    texto << f.rdbuf();
    return std::move(texto).str();
}

nlohmann::json leerJson(const std::filesystem::path& ruta, std::string_view quien) {
    const std::string texto = leerTextoJson(ruta, quien);
    try {
        return nlohmann::json::parse(texto);
    } catch (const nlohmann::json::exception& e) {
        tablaJsonNoValida(quien, ruta, qv4z::motivos::errorJsonDelTexto(texto, e));
    }
}

nlohmann::json leerJsonDatos(const std::filesystem::path& relativa, std::string_view quien) {
    return leerJson(noPyd::directorioActual() / relativa, quien);
}

}  // namespace libreriaQV4Z
