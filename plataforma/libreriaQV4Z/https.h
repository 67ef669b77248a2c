// The one HTTPS client of the plug-in, over libcurl: certificate checks always on, time limits
// and a cap on the body, a progress callback for long transfers, downloads written beside their
// target and renamed into place only when complete. Only http:// and https:// addresses, no
// redirects followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace libreriaQV4Z::https {

// A request that did not give a usable answer: no connection, unknown host, time-out, failed
// certificate check, an HTTP status that is not a success, a body over the cap. The message
// names the address and the reason.
class ErrorConexion : public std::runtime_error {
  public:
    explicit ErrorConexion(const std::string& texto) : std::runtime_error(texto), motivo_(texto) {}
    // "<url>: <motivo> (detalle: <tecnico>)": the reason in plain words, and the network
    // library's own text when there is one.
    ErrorConexion(const std::string& url, const std::string& motivo, const std::string& tecnico)
        : std::runtime_error(url + ": " + motivo +
                             (tecnico.empty() ? "" : " (detalle: " + tecnico + ")")),
          motivo_(motivo),
          detalle_(url + (tecnico.empty() ? "" : ": " + tecnico)) {}
    // The reason alone, and the address with the library's text; for an error made from one
    // text, that text and nothing.
    const std::string& motivo() const { return motivo_; }
    const std::string& detalle() const { return detalle_; }

  private:
    std::string motivo_, detalle_;
};

// The servers that have not answered a request in time, by scheme, host and port, over a run of
// requests that share it (one catalogue load): a later request to one of them is not made and
// fails at once with the time-out it gave, so that a silent server costs the run one time limit,
// not one per request.
class ServidoresSinRespuesta {
  public:
    // Throws the time-out the server of `url` gave, if it gave one.
    void comprobar(const std::string& url) const;
    void anotar(const std::string& url, const ErrorConexion& e);

  private:
    mutable std::mutex m_;
    std::map<std::string, ErrorConexion> errores_;
};

struct Opciones {
    // PEM file of the certificate authorities to trust; empty: the system's store.
    std::string ficheroCA;
    long segundosConexion = 10;  // to establish the connection (TLS included)
    long segundosTotal = 120;    // the whole transfer
    // Largest body accepted; a bigger one is a failure and nothing is kept.
    std::size_t limiteCuerpo = std::size_t{64} << 20;
    // Bytes received so far and the total announced (0 when unknown), called during transfers,
    // also while nothing arrives (about once a second then).
    std::function<void(std::uint64_t recibidos, std::uint64_t total)> progreso;
    // Shared by the requests of one run; none: every request is made.
    std::shared_ptr<ServidoresSinRespuesta> sinRespuesta;
};

// The options used when a call gives none: the defaults above until changed.
const Opciones& opciones();
void fijarOpciones(Opciones o);

// The body of a successful GET.
std::string get(const std::string& url, const Opciones& o = opciones());

// POST of a form body (application/x-www-form-urlencoded); the answer's body.
std::string postFormulario(const std::string& url, const std::string& cuerpo,
                           const Opciones& o = opciones());

// GET into a file: `aceptar(bytes)` may refuse the body (a message, empty when accepted), and
// only then it replaces `destino`, through a temporary file beside it. On any failure `destino`
// is left as it was: ErrorConexion (or ErrorContenido) is thrown for the server's part, and
// std::filesystem::filesystem_error naming `destino` for a file that cannot be written here (a
// full disk).
class ErrorContenido : public ErrorConexion {
  public:
    using ErrorConexion::ErrorConexion;
};
void descargarArchivo(const std::string& url, const std::filesystem::path& destino,
                      const std::function<std::string(std::string_view cuerpo)>& aceptar = {},
                      const Opciones& o = opciones());

// A request whose answer is wanted whatever its HTTP status (a JSON error body carries the
// server's reason). Headers are sent as given ("Nombre: valor"). A POST carries either the
// form body or, when `partes` is not empty, a multipart/form-data body of those parts.
struct Parte {
    std::string nombre;
    std::string valor;          // a text part's value, or a file part's bytes
    std::string nombreArchivo;  // not empty: a file part under this file name
};
struct Peticion {
    std::string url;
    bool post = false;
    std::vector<std::pair<std::string, std::string>> cabeceras;
    std::string cuerpo;  // form-encoded body of a POST without parts
    std::vector<Parte> partes;
};
struct Respuesta {
    long estado = 0;
    std::string cuerpo;
};
// Throws ErrorConexion when no answer arrived (connection, certificate, time-out, body cap);
// never for an HTTP status. The message names the address and the reason, never a header.
Respuesta enviar(const Peticion& p, const Opciones& o = opciones());

// What an answer's body says, for a message: its text with blanks folded, an HTML or XML page
// (one that starts with "<") reduced to its words (tags, comments, scripts and styles dropped,
// entities decoded), cut on a word boundary after at most `maximo` characters ("..." then
// follows). Empty for a body without words, and for one that is not text (control bytes); a
// byte that is not UTF-8 becomes U+FFFD. Only the words it gives are read of a large body.
// A JSON body ("{", "[" or a quoted text first, after a byte-order mark or not; one with bytes
// that are not UTF-8 too) is not shown as it is: its words are palabrasDeJson's.
std::string palabrasDeRespuesta(std::string_view cuerpo, std::size_t maximo = 200);
// The words of a JSON answer, as palabrasDeRespuesta gives a text's: a text value's; a list's
// items' one after another ("; " between them); an object's under the first of
// "error_description", "error", "detail", "message" and "msg" that holds any. Empty for any
// other value: a figure, a truth value, an object without such a key.
std::string palabrasDeJson(const nlohmann::json& j, std::size_t maximo = 200);
// What a message says of an answer: `motivo` with its body's words after it as
// " (detalle: ...)", `motivo` alone for a body without words, and `vacia` in its place for a
// body of blanks alone.
std::string conPalabrasDeRespuesta(std::string motivo, std::string_view cuerpo, std::string vacia);

// Percent-encoding: ASCII letters, digits and the characters of `seguros` stay; every other
// byte becomes %XX (upper-case hexadecimal).
std::string codificar(std::string_view texto, std::string_view seguros = "_.-~");

}  // namespace libreriaQV4Z::https
