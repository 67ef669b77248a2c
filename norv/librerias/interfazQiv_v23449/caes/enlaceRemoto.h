// Client of the two energy-savings certificate servers: the account server (OAuth2 password
// grant, token introspection, user profile) and the certificate-management server (an action
// posted with its report file). Every request holds the caller's thread until the server answers
// or a time limit passes. Failures come back as data (never a dialog): the caller shows them.
// No secret, token or password ever reaches a returned text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/libreriaQV4Z/https.h"

namespace norv::interfazQiv::caes {

// The servers' settings and the limits of every request.
struct AjustesServidores {
    norv::tablasPermanentes::Configuracion::Caes caes;
    libreriaQV4Z::https::Opciones opciones;
    // Largest report file posted.
    std::uintmax_t limiteInforme = std::uintmax_t{50} << 20;
};
// From the process's settings; 15 s to connect, 120 s in all, replies up to 4 MiB.
AjustesServidores ajustesPorDefecto();

// Form fields in the order they are posted; a yes/no value is written "True"/"False".
using Formulario = std::vector<std::pair<std::string, std::string>>;
using Cabeceras = std::vector<std::pair<std::string, std::string>>;
inline std::string textoBandera(bool b) {
    return b ? "True" : "False";
}

// A request's outcome: the decoded reply, or no reply and the failure's text. `sinAcceso` is set
// where a submission got no token to post with: the account server's refusal or failure in the
// user's words, any words of the server's as a detail (the reply is then the failure map).
// `estado` is the HTTP status the reply came with; 0 where no server answered. `cuerpo` is the
// body of a reply that is not JSON, for its words.
struct Respuesta {
    std::optional<nlohmann::json> json;
    std::string fallo;
    std::string sinAcceso{};
    long estado = 0;
    std::string cuerpo{};
    explicit operator bool() const { return json.has_value(); }
};

// An HTTP status that is not a success (2xx); 0, no status, is none.
bool esEstadoDeError(long estado);
// A server's own words in its reply: a JSON reply's reason (https::palabrasDeJson), the text
// of any other body (https::palabrasDeRespuesta: an HTML page's words); empty when none.
std::string palabrasDelServidor(const Respuesta& r);
// An error status after the server's name, its words as a detail: "rechaza <rechazado> con el
// estado HTTP 403 (detalle: ...)" for a 4xx, "ha fallado con el estado HTTP 500 ..." for a 5xx,
// "responde con el estado HTTP 302 ..." for any other; "... y una respuesta vacía" when the
// body came empty.
std::string textoEstadoDeError(const Respuesta& r, const std::string& rechazado);

inline constexpr const char* textoProblemaConexion = "Problema con la conexión con el servidor";
inline constexpr const char* usuarioConsulta = "usuarioConsulta";

// POSTs `dicc` to `direccionUrl` with `headers`: form-encoded, or multipart with the file in
// "upload_file" under its base name when `file` is given and not empty. The reply body is
// parsed as JSON whatever the HTTP status, which comes with it: the caller judges it. The report
// file must be a regular file no larger than the cap. Any failure (file, connection,
// certificate, time limit, a body that is not JSON) gives no reply and its text; a body that is
// not JSON comes with its status, its words as the text's detail.
Respuesta conexion(const Formulario& dicc, const std::string& direccionUrl,
                   const Cabeceras& headers, const std::optional<std::filesystem::path>& file,
                   const AjustesServidores& a);

// The result of a token request: the token, or the reply map (or the connection-failure map)
// with the reason in `fallo` ("Error: <the server's description>" for a refusal) and in
// `motivo` in the user's words, the server's own as a detail. A reply with an error status
// gives no token, whatever it holds: a 4xx with an OAuth error ("error", "error_description")
// is a refusal of the account, any other is said with its status.
struct ResultadoToken {
    std::optional<std::string> token;
    nlohmann::json respuesta;
    std::string fallo;
    std::string motivo;
};
ResultadoToken getToken(const std::string& user, const std::string& password,
                        const AjustesServidores& a);

// The introspection answer or the user's profile; the connection-failure map when no
// connection was made; no reply (with its text) for a body that is not JSON or an error status
// (its status and the server's words).
Respuesta compruebaToken(const std::string& token, const AjustesServidores& a);
Respuesta getUserInfo(const std::string& token, const AjustesServidores& a);

// Reads the secrets a submission without a token needs (the query account's password, the
// client's id and secret): the first one missing throws, naming its variable or file.
void comprobarSecretosConsulta(const AjustesServidores& a);

// Posts one action. Without a token, asks for one for the query account first; when that
// gives no token, nothing more is posted, the reply is {"error": reason} and `sinAcceso` says
// why. `lineas` receives the output lines of the exchange (the token failure's "Error: ..."),
// never a secret.
Respuesta postCreacionActuacionCae(const Formulario& dicc, const std::optional<std::string>& token,
                                   const std::optional<std::filesystem::path>& file,
                                   const AjustesServidores& a, std::vector<std::string>* lineas);

// A base address with an endpoint resolved against it (RFC 3986: the last path segment of a
// base that does not end in "/" is dropped).
std::string resolver(const std::string& base, const std::string& relativa);

// Parses a server reply; nullopt for anything that is not JSON.
std::optional<nlohmann::json> decodificar(const std::string& cuerpo);

}  // namespace norv::interfazQiv::caes
