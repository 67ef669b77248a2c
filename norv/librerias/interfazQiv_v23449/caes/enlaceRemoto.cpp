#include "norv/librerias/interfazQiv_v23449/caes/enlaceRemoto.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace norv::interfazQiv::caes {

namespace https = libreriaQV4Z::https;

namespace {

std::string formularioCodificado(const Formulario& f) {
    std::string r;
    for (const auto& [k, v] : f) {
        if (!r.empty()) r += '&';
        r += https::codificar(k, "_.-~") + "=" + https::codificar(v, "_.-~");
    }
    return r;
}

nlohmann::json mapaProblemaConexion() {
    return {{"error_description", textoProblemaConexion}};
}

// Reads the report file: a regular file under the cap. Empty optional and the reason otherwise.
std::optional<std::string> leerInforme(const std::filesystem::path& ruta, std::uintmax_t limite,
                                       std::string& motivo) {
    std::error_code e;
    const auto estado = std::filesystem::status(ruta, e);
    if (e || !std::filesystem::is_regular_file(estado)) {
        motivo = "El informe " + ruta.string() + " no es un archivo normal o no existe";
        return std::nullopt;
    }
    const auto tam = std::filesystem::file_size(ruta, e);
    if (e || tam > limite) {
        motivo = "El informe " + ruta.string() + " supera el límite de " + std::to_string(limite) +
                 " bytes";
        return std::nullopt;
    }
    std::ifstream f(ruta, std::ios::binary);
    std::string datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!f && !f.eof()) {
        motivo = "No se puede leer el informe " + ruta.string();
        return std::nullopt;
    }
    return datos;
}

// A reply that is not JSON with nothing but blanks.
bool vinoVacia(const Respuesta& r) {
    return !r && r.cuerpo.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A server's answer decoded; a body that is not JSON is no reply, said with its status and its
// words.
Respuesta respuestaDelServidor(const std::string& url, https::Respuesta r) {
    if (auto j = decodificar(r.cuerpo)) return {std::move(j), "", "", r.estado};
    Respuesta sinJson{std::nullopt, "", "", r.estado, std::move(r.cuerpo)};
    const std::string palabras = palabrasDelServidor(sinJson);
    const std::string estado = "con el estado HTTP " + std::to_string(r.estado);
    sinJson.fallo =
        url + ": la respuesta del servidor, " + estado +
        (vinoVacia(sinJson)
             ? ", está vacía"
             : ", no es JSON válido" + (palabras.empty() ? "" : " (detalle: " + palabras + ")"));
    return sinJson;
}

// A request whose failure to connect gives the connection-failure map; a body that is not
// JSON gives no reply. The status comes with the reply, for the caller to judge.
Respuesta peticionCuenta(https::Peticion p, const AjustesServidores& a) {
    try {
        return respuestaDelServidor(p.url, https::enviar(p, a.opciones));
    } catch (const https::ErrorConexion& e) {
        return {mapaProblemaConexion(), e.what()};
    }
}

// The introspection and profile requests: a reply with an error status is no answer.
Respuesta consultaCuenta(https::Peticion p, const AjustesServidores& a) {
    const std::string url = p.url;
    Respuesta r = peticionCuenta(std::move(p), a);
    if (!esEstadoDeError(r.estado)) return r;
    return {std::nullopt, url + ": el servidor de cuentas " + textoEstadoDeError(r, "la petición"),
            "", r.estado};
}

}  // namespace

AjustesServidores ajustesPorDefecto() {
    AjustesServidores a;
    a.caes = norv::tablasPermanentes::configuracion().caes;
    a.opciones.segundosConexion = 15;
    a.opciones.segundosTotal = 120;
    a.opciones.limiteCuerpo = std::size_t{4} << 20;
    return a;
}

bool esEstadoDeError(long estado) {
    return estado != 0 && (estado < 200 || estado > 299);
}

std::string palabrasDelServidor(const Respuesta& r) {
    return r ? https::palabrasDeJson(*r.json) : https::palabrasDeRespuesta(r.cuerpo);
}

std::string textoEstadoDeError(const Respuesta& r, const std::string& rechazado) {
    std::string texto = "responde con ";
    if (r.estado >= 400 && r.estado <= 499)
        texto = "rechaza " + rechazado + " con ";
    else if (r.estado >= 500 && r.estado <= 599)
        texto = "ha fallado con ";
    texto += "el estado HTTP " + std::to_string(r.estado);
    if (vinoVacia(r)) return texto + " y una respuesta vacía";
    const std::string palabras = palabrasDelServidor(r);
    return palabras.empty() ? texto : texto + " (detalle: " + palabras + ")";
}

std::optional<nlohmann::json> decodificar(const std::string& cuerpo) {
    nlohmann::json j = nlohmann::json::parse(cuerpo, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string resolver(const std::string& base, const std::string& relativa) {
    const auto barra = base.rfind('/');
    const auto autoridad = base.find("://");
    if (barra == std::string::npos || (autoridad != std::string::npos && barra < autoridad + 3))
        return base + "/" + relativa;
    return base.substr(0, barra + 1) + relativa;
}

Respuesta conexion(const Formulario& dicc, const std::string& direccionUrl,
                   const Cabeceras& headers, const std::optional<std::filesystem::path>& file,
                   const AjustesServidores& a) {
    https::Peticion p;
    p.url = direccionUrl;
    p.post = true;
    p.cabeceras = headers;
    if (file && !file->empty()) {
        std::string motivo;
        auto datos = leerInforme(*file, a.limiteInforme, motivo);
        if (!datos) return {std::nullopt, motivo};
        for (const auto& [k, v] : dicc) p.partes.push_back({k, v, ""});
        p.partes.push_back({"upload_file", std::move(*datos), file->filename().string()});
    } else {
        p.cuerpo = formularioCodificado(dicc);
        p.cabeceras.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    try {
        return respuestaDelServidor(direccionUrl, https::enviar(p, a.opciones));
    } catch (const https::ErrorConexion& e) {
        return {std::nullopt, e.what()};
    }
}

ResultadoToken getToken(const std::string& user, const std::string& password,
                        const AjustesServidores& a) {
    ResultadoToken t;
    std::string clientId, clientSecret;
    try {
        clientId = a.caes.client_id.valor();
        clientSecret = a.caes.client_secret.valor();
    } catch (const std::exception& e) {  // names the variable or file, never the value
        t.fallo = t.motivo = e.what();
        return t;
    }
    https::Peticion p;
    p.url = resolver(a.caes.server, "o/token/");
    p.post = true;
    p.cabeceras = {{"content-type", "application/x-www-form-urlencoded"},
                   {"cache-control", "no-cache"}};
    p.cuerpo = formularioCodificado({{"client_id", clientId},
                                     {"client_secret", clientSecret},
                                     {"grant_type", "password"},
                                     {"username", user},
                                     {"password", password}});
    const Respuesta r = peticionCuenta(std::move(p), a);
    const std::string sinToken = "el servidor de cuentas no ha dado token de acceso: ";
    if (r) t.respuesta = *r.json;
    // The server's own words, its description or else its error code, are only a detail.
    auto textoDe = [&](const char* clave) {
        const auto v = t.respuesta.is_object() ? t.respuesta.find(clave) : t.respuesta.end();
        return v != t.respuesta.end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    const std::string descripcion = textoDe("error_description");
    const std::string servidor = descripcion.empty() ? textoDe("error") : descripcion;
    // An error status is no token, whatever the reply holds, JSON or not; one that is not an
    // OAuth refusal of the account is said with its status.
    if (esEstadoDeError(r.estado) && (servidor.empty() || r.estado < 400 || r.estado > 499)) {
        const std::string palabras = palabrasDelServidor(r);
        t.fallo = "Error: estado HTTP " + std::to_string(r.estado) +
                  (palabras.empty() ? "" : ": " + palabras);
        t.motivo = "el servidor de cuentas " + textoEstadoDeError(r, "la petición de token");
        return t;
    }
    if (!r || !r.fallo.empty()) {  // no answer to read, or no connection
        t.fallo = r.fallo;
        t.motivo = sinToken + r.fallo;
        return t;
    }
    if (!esEstadoDeError(r.estado) && t.respuesta.is_object() &&
        t.respuesta.contains("access_token") && t.respuesta["access_token"].is_string() &&
        !t.respuesta["access_token"].get_ref<const std::string&>().empty()) {
        t.token = t.respuesta["access_token"].get<std::string>();
        return t;
    }
    t.fallo =
        "Error: " + (descripcion.empty() ? std::string("respuesta sin access_token") : descripcion);
    t.motivo = servidor.empty()
                   ? sinToken + "su respuesta no trae «access_token»"
                   : "el servidor de cuentas rechaza la cuenta de consulta; revise las "
                     "credenciales de los ajustes caes.* (detalle: " +
                         servidor + ")";
    return t;
}

Respuesta compruebaToken(const std::string& token, const AjustesServidores& a) {
    https::Peticion p;
    p.url = resolver(a.caes.server, "o/introspect/");
    p.post = true;
    try {
        p.cabeceras = {{"Authorization", "Bearer " + a.caes.tokenIntrospeccion.valor()},
                       {"Content-Type", "application/x-www-form-urlencoded"}};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
    p.cuerpo = formularioCodificado({{"token", token}});
    return consultaCuenta(std::move(p), a);
}

Respuesta getUserInfo(const std::string& token, const AjustesServidores& a) {
    https::Peticion p;
    p.url = resolver(a.caes.server, "profile");
    p.cabeceras = {{"Authorization", "Bearer " + token}};
    return consultaCuenta(std::move(p), a);
}

void comprobarSecretosConsulta(const AjustesServidores& a) {
    for (const auto* s : {&a.caes.passwordConsulta, &a.caes.client_id, &a.caes.client_secret})
        (void)s->valor();
}

Respuesta postCreacionActuacionCae(const Formulario& dicc, const std::optional<std::string>& token,
                                   const std::optional<std::filesystem::path>& file,
                                   const AjustesServidores& a, std::vector<std::string>* lineas) {
    std::string usado;
    if (token) {
        usado = *token;
    } else {
        std::string password;
        try {
            password = a.caes.passwordConsulta.valor();
        } catch (const std::exception& e) {
            return {nlohmann::json{{"error", e.what()}}, "", e.what()};
        }
        ResultadoToken t = getToken(usuarioConsulta, password, a);
        if (!t.token) {
            if (lineas) lineas->push_back(t.fallo);
            return {nlohmann::json{{"error", "Sin token de acceso: " + t.fallo}}, "", t.motivo};
        }
        usado = std::move(*t.token);
    }
    return conexion(dicc, a.caes.serverCaes + "creacionActuacionCaeDesdeQiv/",
                    {{"Authorization", "Bearer " + usado}}, file, a);
}

}  // namespace norv::interfazQiv::caes
