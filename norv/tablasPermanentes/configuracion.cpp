/*
 * Turns the JSON settings file into a checked Configuracion and keeps the one in use for the
 * process. The path is chosen from the environment, the bytes are read with a size limit, and the
 * text is parsed over the built-in defaults, so a key left out keeps its default; addresses are
 * checked once everything is read. Refusals travel as ErrorConfiguracion, which tomarConfiguracion
 * turns into a text for its caller. Secrets are kept as the place to read them from, and their
 * value is fetched when asked for. The values in use sit in one static slot that configuracion()
 * fills on demand and tomarConfiguracion() empties and refills.
 */
#include "norv/tablasPermanentes/configuracion.h"

#include "plataforma/qv4z/motivos/motivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::tablasPermanentes {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Placeholder hosts under the reserved ".example" domain: an installation supplies its own.
constexpr const char* kServidor = "https://servidor.norv.example";

// Every value is bounded, so that no setting can make a job slow or large: the file (a real one
// is a few kilobytes), an address or a path (a line), the report's legal text (about four lines
// of the page footer, of which three fit below the page's text).
constexpr std::size_t kMaximoArchivo = std::size_t{1} << 20;
// This limit and the ones below count characters, as comprobarLargo does, while the file's limit
// counts bytes.
constexpr std::size_t kMaximoDireccion = 2048;
constexpr std::size_t kMaximoRuta = 4096;
constexpr std::size_t kMaximoCorreo = 254;
constexpr std::size_t kMaximoNombreVariable = 255;
constexpr std::size_t kMaximoTextoLegal = 400;
// A request's time limit: long enough for a slow line, short enough that a start-up against a
// server that says nothing still ends.
constexpr int kMinimoSegundosPorPeticion = 1;
// Both ends are allowed: 1 and 600 pass, 0 and 601 are refused.
constexpr int kMaximoSegundosPorPeticion = 600;

// Does not return, and the readers count on that: they convert a value right after the check that
// would have called this. An empty origin, as for a text that came from no file, is named just
// "configuración".
[[noreturn]] void fallo(const fs::path& origen, const std::string& texto) {
    std::string donde =
        origen.empty() ? std::string("configuración") : qv4z::motivos::nombrado(origen);
    throw ErrorConfiguracion("Error en el archivo de configuración " + donde + ": " + texto);
}

std::string nombreClave(const std::string& clave) {
    return "«" + clave + "»";
}

// The JSON kind of a value, as a user reads it.
const char* tipoJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "un valor lógico";
        case json::value_t::string:
            return "un texto";
        case json::value_t::array:
            return "una lista";
        case json::value_t::object:
            return "un objeto";
        // The parser keeps signed, unsigned and floating numbers as separate kinds; to a user they
        // are all one.
        default:
            return "un número";
    }
}

// Characters of a UTF-8 text: the bytes that start one.
std::size_t caracteres(std::string_view t) {
    // In "año" the ñ takes two bytes, C3 and B1. B1 masked with C0 gives 80, a continuation byte,
    // so the four bytes count as three characters. The text has to be valid UTF-8, which is
    // checked before parsing.
    return static_cast<std::size_t>(
        std::count_if(t.begin(), t.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// substr stops at the end of a short text, so one shorter than the prefix simply compares unequal.
bool empiezaPor(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
// The length test has to come first: with a text shorter than the ending the subtraction would
// wrap round and substr would throw.
bool acabaEn(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Host part of an http(s) address, without port or user.
std::string anfitrion(std::string_view url) {
    // The text must contain "://". comprobarDireccion tests the scheme first, and its
    // short-circuit keeps other texts from getting here.
    auto p = url.find("://");
    std::string_view resto = url.substr(p + 3);
    // The path is cut off before looking for the user, so an @ in the path is not taken for one:
    // "user@host:8080/a@b" becomes "user@host:8080", then "host:8080", then "host".
    resto = resto.substr(0, resto.find_first_of("/?#"));
    if (auto a = resto.rfind('@'); a != std::string_view::npos) resto = resto.substr(a + 1);
    // An IPv6 host has colons of its own, so it is cut at its bracket: "[::1]:8080" gives "[::1]".
    // Without a closing bracket, npos + 1 wraps to 0 and the result is empty, which
    // comprobarDireccion refuses as an address with no host.
    if (empiezaPor(resto, "[")) return std::string(resto.substr(0, resto.find(']') + 1));
    return std::string(resto.substr(0, resto.find(':')));
}

// The whole host is compared, exactly: a longer name that merely begins with localhost is another
// machine, and so is 127.0.0.2.
bool esLocal(std::string_view url) {
    std::string h = anfitrion(url);
    return h == "127.0.0.1" || h == "localhost" || h == "[::1]";
}

// What one address must satisfy, filled by position: {true, "gestion/", false} asks for https and
// that ending, and says nothing more about a last slash. An empty ending turns that test off.
struct Regla {
    bool soloHttps;          // carries credentials: plain HTTP only to this machine
    std::string_view final;  // required ending
    bool sinBarraFinal;
};

void comprobarDireccion(const fs::path& origen, const std::string& clave, const std::string& url,
                        const Regla& r) {
    // Schemes are matched in lower case.
    bool https = empiezaPor(url, "https://"), http = empiezaPor(url, "http://");
    if ((!https && !http) || anfitrion(url).empty())
        fallo(origen, nombreClave(clave) + " debe ser una dirección http:// o https://");
    // Plain http to localhost passes even for an address that carries credentials, since the
    // request stays on this machine.
    if (r.soloHttps && !https && !esLocal(url))
        fallo(origen, nombreClave(clave) + " debe usar https:// (lleva credenciales)");
    if (!r.final.empty() && !acabaEn(url, r.final))
        fallo(origen, nombreClave(clave) + " debe acabar en \"" + std::string(r.final) + "\"");
    if (r.sinBarraFinal && acabaEn(url, "/"))
        fallo(origen, nombreClave(clave) + " no debe acabar en \"/\"");
}

using Lector = std::function<void(const json&, const std::string& clave)>;

// Applies the keys of one section; "_..." keys are comments.
void leerSeccion(const fs::path& origen, const json& j, const std::string& seccion,
                 const std::map<std::string, Lector>& lectores) {
    // An empty section name stands for the file's root, both in this message and in the key names
    // built below.
    if (!j.is_object())
        fallo(origen, (seccion.empty() ? std::string("el archivo") : nombreClave(seccion)) +
                          " debe ser un objeto JSON ({...}), no " + tipoJson(j));
    // The parsed object keeps its keys sorted, so with several mistakes the one reported is the
    // first by key, not the first in the file.
    for (const auto& [clave, valor] : j.items()) {
        if (empiezaPor(clave, "_")) continue;
        std::string completa = seccion.empty() ? clave : seccion + "." + clave;
        auto it = lectores.find(clave);
        // An unknown key is refused instead of ignored, so a misspelt setting does not silently
        // leave the default in force. The message lists the valid names in the map's order, which
        // is alphabetical.
        if (it == lectores.end()) {
            std::string validas;
            for (const auto& [nombre, lector] : lectores)
                validas += (validas.empty() ? "" : ", ") + nombre;
            fallo(origen, "la clave " + nombreClave(completa) + " no existe (" +
                              (seccion.empty() ? std::string("las claves son")
                                               : "las de " + nombreClave(seccion) + " son") +
                              ": " + validas + ")");
        }
        // The reader gets the full dotted name. For a section of the root that name is the
        // section's own, and it becomes the prefix of the next level: "caes", then "caes.email".
        it->second(valor, completa);
    }
}

// The maximum itself is allowed: a legal text of 400 characters passes, one of 401 is refused.
void comprobarLargo(const fs::path& origen, const std::string& clave, const std::string& texto,
                    std::size_t maximo) {
    if (const std::size_t n = caracteres(texto); n > maximo)
        fallo(origen, nombreClave(clave) + " es demasiado largo: tiene " + std::to_string(n) +
                          " caracteres y admite " + std::to_string(maximo));
}

// An empty text passes here; where a value is required, the caller checks for that.
std::string textoDe(const fs::path& origen, const json& v, const std::string& clave,
                    std::size_t maximo) {
    if (!v.is_string()) fallo(origen, nombreClave(clave) + " debe ser un texto, no " + tipoJson(v));
    std::string t = v.get<std::string>();
    comprobarLargo(origen, clave, t, maximo);
    return t;
}

// The reader returned holds references to the origin and the destination, so both must stay alive
// and in place until the sections have been read. If the value is refused, the destination keeps
// what it had.
Lector lectorTexto(const fs::path& origen, std::string& destino, std::size_t maximo) {
    return [&origen, &destino, maximo](const json& v, const std::string& clave) {
        destino = textoDe(origen, v, clave, maximo);
    };
}

// The minimum must not be negative, because it is converted to unsigned for one of the
// comparisons. 1e2 is accepted as 100; 1e5 is whole but past 600, so it fails on range; 1.5 fails
// as a number with decimals.
Lector lectorSegundos(const fs::path& origen, int& destino, int minimo, int maximo) {
    return [&origen, &destino, minimo, maximo](const json& v, const std::string& clave) {
        // A whole figure written with an exponent ("1e5") is a whole number of seconds too.
        const bool enteroConExponente = v.is_number_float() && std::isfinite(v.get<double>()) &&
                                        std::trunc(v.get<double>()) == v.get<double>();
        if (!v.is_number_integer() && !enteroConExponente)
            fallo(origen, nombreClave(clave) + " debe ser un número entero de segundos, no " +
                              (v.is_number() ? std::string("uno con decimales") : tipoJson(v)));
        // Past any int64, the reader gives an unsigned number.
        const bool dentro =
            enteroConExponente ? v.get<double>() >= minimo && v.get<double>() <= maximo
            : v.is_number_unsigned()
                ? v.get<std::uint64_t>() >= std::uint64_t(minimo) &&
                      v.get<std::uint64_t>() <= std::uint64_t(maximo)
                : v.get<std::int64_t>() >= minimo && v.get<std::int64_t>() <= maximo;
        if (!dentro)
            fallo(origen, nombreClave(clave) + " debe estar entre " + std::to_string(minimo) +
                              " y " + std::to_string(maximo) + " segundos, no " + v.dump());
        // The narrowing loses nothing, since the value has just been found to lie between two
        // ints.
        destino = static_cast<int>(enteroConExponente ? v.get<double>() : v.get<std::int64_t>());
    };
}

// Accepts only the place of a secret, so a value written straight into the settings file is
// refused, and the message does not repeat it.
Lector lectorSecreto(const fs::path& origen, Secreto& destino) {
    return [&origen, &destino](const json& v, const std::string& clave) {
        // Exactly one key is allowed, so naming both places is refused, and so is a "_" comment
        // beside the key, which a section would accept.
        if (!v.is_object() || v.size() != 1 || !(v.contains("entorno") || v.contains("archivo")))
            fallo(origen, nombreClave(clave) +
                              " es un secreto: escriba {\"entorno\": \"VARIABLE\"} o "
                              "{\"archivo\": \"ruta\"}, nunca su valor");
        const auto primero = v.begin();
        const std::string tipo = primero.key();
        const std::string s = textoDe(origen, primero.value(), clave + "." + tipo,
                                      tipo == "entorno" ? kMaximoNombreVariable : kMaximoRuta);
        if (s.empty()) fallo(origen, nombreClave(clave + "." + tipo) + " no puede estar vacío");
        if (tipo == "entorno") {
            // Neither branch looks the secret up: a variable that is not set or a file that is
            // missing shows only when valor() is called.
            destino = Secreto::deEntorno(clave, s);
        } else {
            fs::path p(s);
            // A relative path counts from the settings file's folder. With no such file it is left
            // alone and counts from the process's working folder.
            if (p.is_relative() && !origen.empty()) p = origen.parent_path() / p;
            destino = Secreto::deArchivo(clave, p);
        }
    };
}

}  // namespace

// Each of the two makers fills one source and leaves the other empty. origen() and valor() tell
// them apart by which one is not empty, and a Secreto made by neither has no source at all.
Secreto Secreto::deEntorno(std::string clave, std::string variable) {
    Secreto s;
    s.clave_ = std::move(clave);
    s.variable_ = std::move(variable);
    return s;
}

Secreto Secreto::deArchivo(std::string clave, fs::path archivo) {
    Secreto s;
    s.clave_ = std::move(clave);
    s.archivo_ = std::move(archivo);
    return s;
}

// Names the place a secret comes from, without reading it.
std::string Secreto::origen() const {
    if (!variable_.empty()) return "variable de entorno " + variable_;
    if (!archivo_.empty()) return "archivo " + archivo_.string();
    return "sin origen";
}

// Reads the source afresh at each call and keeps no copy, so a changed variable or file is seen by
// the next call. The result is never empty: an empty source throws, as a missing one does.
std::string Secreto::valor() const {
    const auto falta = [&](const std::string& porque) {
        return ErrorConfiguracion("falta el secreto «" + clave_ + "»: " + porque);
    };
    if (!variable_.empty()) {
        const char* v = std::getenv(variable_.c_str());
        if (v == nullptr) throw falta("la variable de entorno " + variable_ + " no está definida");
        if (*v == '\0') throw falta("la variable de entorno " + variable_ + " está vacía");
        return v;
    }
    if (!archivo_.empty()) {
        std::ifstream f(archivo_, std::ios::binary);
        std::error_code e;
        // On Linux a stream can open on a directory, so the kind of file is checked too. The form
        // with an error code gives false where the other would throw an exception that is not an
        // ErrorConfiguracion.
        if (!f || !fs::is_regular_file(archivo_, e))
            throw falta("no se puede leer el archivo " + qv4z::motivos::nombrado(archivo_));
        std::ostringstream s;
        s << f.rdbuf();
        std::string r = s.str();
        while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
        // Tested after the line ends are removed, so a file holding just a line break counts as
        // empty. Spaces are kept, since they may belong to the secret.
        if (r.empty())
            throw falta("el archivo " + qv4z::motivos::nombrado(archivo_) + " está vacío");
        return r;
    }
    throw ErrorConfiguracion("falta el secreto «" + clave_ +
                             "»: la configuración no dice de dónde leerlo");
}

// A placeholder that says so: an installation puts the maker's own data here.
constexpr const char* kTextoIdentificacionLegal =
    "Norv Aislamientos, S.L. (texto de ejemplo: configure informe.textoIdentificacionLegal) - "
    "Calle del Ejemplo, 1, 28000 Madrid - www.norv.example - NIF B00000000 - Inscrita en el "
    "Registro Mercantil de Madrid, tomo 0, folio 0, hoja M-000000";

// These values go through the same address checks as the file's own, so a changed default must
// keep its ending: `server` has no last slash, while `serverImagenes` needs one.
Configuracion configuracionPorDefecto() {
    Configuracion c;
    c.url_Web = "https://www.norv.example/";
    c.server = std::string(kServidor) + "/norv";
    c.serverImagenes = std::string(kServidor) + "/";
    c.serverRecogidaDatos = std::string(kServidor) + "/recogidaDeDatos";
    c.caes.server = "https://cuentas.caes.example/";
    c.caes.serverCaes = "https://caes.example/gestion/";
    c.caes.email = "consulta@norv.example";
    c.caes.client_id = Secreto::deEntorno("caes.client_id", "NORV_CAES_CLIENT_ID");
    c.caes.client_secret = Secreto::deEntorno("caes.client_secret", "NORV_CAES_CLIENT_SECRET");
    c.caes.tokenIntrospeccion =
        Secreto::deEntorno("caes.tokenIntrospeccion", "NORV_CAES_TOKEN_INTROSPECCION");
    c.caes.passwordConsulta =
        Secreto::deEntorno("caes.passwordConsulta", "NORV_CAES_PASSWORD_CONSULTA");
    c.espacioNombresDatosEnergeticos = "https://qv4z.example/esquemas/DatosEnergeticos";
    c.textoIdentificacionLegal = kTextoIdentificacionLegal;
    return c;
}

// Checks run from the cheapest to the most detailed, each with its own message: size, blank text,
// encoding, JSON, keys, addresses. The origin serves the messages and is also the base for
// relative paths.
Configuracion leerConfiguracionTexto(std::string_view texto, const fs::path& origen) {
    if (texto.size() > kMaximoArchivo)
        fallo(origen, "es demasiado grande: tiene " + std::to_string(texto.size()) +
                          " bytes y admite " + std::to_string(kMaximoArchivo));
    if (texto.find_first_not_of(" \t\r\n") == std::string_view::npos)
        fallo(origen, "está vacío; escriba al menos {}");
    // Done before parsing so that the message can say where the bad byte is, and because counting
    // characters later relies on it.
    if (const auto malo = qv4z::primerByteNoUtf8(texto))
        fallo(origen, "no está escrito en UTF-8: el byte de " + qv4z::lugarEnTexto(texto, *malo) +
                          " no es UTF-8 válido");
    json j;
    try {
        j = json::parse(texto);
    } catch (const json::exception& e) {
        // The library's exception is changed into ErrorConfiguracion, the one type that
        // tomarConfiguracion catches.
        fallo(origen, "no es JSON válido: " + qv4z::motivos::errorJsonDelTexto(texto, e));
    }
    Configuracion c = configuracionPorDefecto();
    c.origen = origen;
    // The readers in these tables write straight into `c`, so it must not be moved or replaced
    // before the root has been read.
    const std::map<std::string, Lector> servidor{
        {"url_Web", lectorTexto(origen, c.url_Web, kMaximoDireccion)},
        {"server", lectorTexto(origen, c.server, kMaximoDireccion)},
        {"serverImagenes", lectorTexto(origen, c.serverImagenes, kMaximoDireccion)},
        {"serverRecogidaDatos", lectorTexto(origen, c.serverRecogidaDatos, kMaximoDireccion)},
        {"certificadosCA", lectorTexto(origen, c.certificadosCA, kMaximoRuta)},
        {"segundosPorPeticion",
         lectorSegundos(origen, c.segundosPorPeticion, kMinimoSegundosPorPeticion,
                        kMaximoSegundosPorPeticion)},
    };
    const std::map<std::string, Lector> caes{
        {"server", lectorTexto(origen, c.caes.server, kMaximoDireccion)},
        {"serverCaes", lectorTexto(origen, c.caes.serverCaes, kMaximoDireccion)},
        {"email", lectorTexto(origen, c.caes.email, kMaximoCorreo)},
        {"client_id", lectorSecreto(origen, c.caes.client_id)},
        {"client_secret", lectorSecreto(origen, c.caes.client_secret)},
        {"tokenIntrospeccion", lectorSecreto(origen, c.caes.tokenIntrospeccion)},
        {"passwordConsulta", lectorSecreto(origen, c.caes.passwordConsulta)},
    };
    const std::map<std::string, Lector> xml{
        {"xmlns", lectorTexto(origen, c.espacioNombresDatosEnergeticos, kMaximoDireccion)},
    };
    const std::map<std::string, Lector> informe{
        {"textoIdentificacionLegal",
         lectorTexto(origen, c.textoIdentificacionLegal, kMaximoTextoLegal)},
    };
    const std::map<std::string, Lector> desdeJson{
        {"rutaCasoEnBlanco", lectorTexto(origen, c.rutaCasoEnBlanco, kMaximoRuta)},
    };
    // These readers refer to the section tables above, which therefore have to be declared first.
    // No section is required: one that is absent leaves its defaults.
    const std::map<std::string, Lector> raiz{
        {"servidorComplemento",
         [&](const json& v, const std::string& k) { leerSeccion(origen, v, k, servidor); }},
        {"caes", [&](const json& v, const std::string& k) { leerSeccion(origen, v, k, caes); }},
        {"datosEnergeticosXML",
         [&](const json& v, const std::string& k) { leerSeccion(origen, v, k, xml); }},
        {"informe",
         [&](const json& v, const std::string& k) { leerSeccion(origen, v, k, informe); }},
        {"proyectoDesdeJson",
         [&](const json& v, const std::string& k) { leerSeccion(origen, v, k, desdeJson); }},
    };
    leerSeccion(origen, j, "", raiz);

    // A relative template is taken from the settings file's folder.
    if (!c.rutaCasoEnBlanco.empty() && fs::path(c.rutaCasoEnBlanco).is_relative())
        c.rutaCasoEnBlanco = (origen.parent_path() / c.rutaCasoEnBlanco).string();
    // A relative authorities file is taken from the settings file's folder.
    if (!c.certificadosCA.empty() && fs::path(c.certificadosCA).is_relative())
        c.certificadosCA = (origen.parent_path() / c.certificadosCA).string();
    // Checked after all the keys are read, so that defaults and given values are judged alike.
    comprobarDireccion(origen, "servidorComplemento.url_Web", c.url_Web, {false, "/", false});
    comprobarDireccion(origen, "servidorComplemento.server", c.server, {false, "", true});
    comprobarDireccion(origen, "servidorComplemento.serverImagenes", c.serverImagenes,
                       {false, "/", false});
    comprobarDireccion(origen, "servidorComplemento.serverRecogidaDatos", c.serverRecogidaDatos,
                       {false, "", false});
    comprobarDireccion(origen, "caes.server", c.caes.server, {true, "/", false});
    comprobarDireccion(origen, "caes.serverCaes", c.caes.serverCaes, {true, "gestion/", false});
    // An empty text gets its own message here; the address check would say only that it must begin
    // with http or https.
    if (c.espacioNombresDatosEnergeticos.empty())
        fallo(origen, nombreClave("datosEnergeticosXML.xmlns") + " no puede estar vacío");
    // Its scheme and host also name the documents' own namespaces.
    comprobarDireccion(origen, "datosEnergeticosXML.xmlns", c.espacioNombresDatosEnergeticos,
                       {false, "", false});
    return c;
}

// The kind, the size and the bytes are all taken through one descriptor, so they belong to the
// same file even if its name is given to another meanwhile.
Configuracion leerConfiguracion(const fs::path& archivo) {
    const auto noSePuede = [&](const std::string& porque) {
        throw ErrorConfiguracion("No se puede leer el archivo de configuración " +
                                 qv4z::motivos::nombrado(archivo) + ": " + porque);
    };
    // Without blocking: a pipe or a device named by mistake does not hang the start.
    const int fd = ::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) noSePuede(qv4z::motivos::motivoDelSistema(errno, "no tiene permiso para leerlo"));
    struct stat st {};
    std::string texto;
    const bool normal = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // One byte past the limit is enough to tell that it is too large.
    if (normal) {
        // A file of 3000 bytes gets a buffer of 3001, and a read of 0 ends the loop. One of 5 MiB
        // gets 1048577 bytes, which fill up and give it away. The buffer also bounds the reading
        // of a file that grows meanwhile.
        texto.resize(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kMaximoArchivo) +
                     1);
        std::size_t leidos = 0;
        // A read may bring fewer bytes than asked for, so it is repeated from where the last one
        // ended.
        for (ssize_t n; leidos < texto.size() &&
                        (n = ::read(fd, texto.data() + leidos, texto.size() - leidos)) > 0;)
            leidos += static_cast<std::size_t>(n);
        texto.resize(leidos);
    }
    ::close(fd);
    // Thrown only once the descriptor is closed, which would otherwise stay open.
    if (!normal) noSePuede(qv4z::motivos::motivoNoArchivoNormal(st.st_mode));
    // The size shown comes from the file's data, because the text read stops one byte past the
    // limit.
    if (texto.size() > kMaximoArchivo)
        fallo(archivo, "es demasiado grande: tiene " + std::to_string(st.st_size) +
                           " bytes y admite " + std::to_string(kMaximoArchivo));
    return leerConfiguracionTexto(texto, archivo);
}

// NORV_CONFIGURACION wins, then XDG_CONFIG_HOME, then .config under HOME; a variable set to
// nothing counts as not set. An empty result means that the built-in defaults apply.
fs::path rutaConfiguracion() {
    // Returned without looking whether it exists: a file named on purpose and missing is an error
    // when read, whereas a missing file in the usual folder just means defaults.
    if (const char* v = std::getenv("NORV_CONFIGURACION"); v != nullptr && *v != '\0')
        return fs::path(v);
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && *x != '\0')
        base = fs::path(x);
    else if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0')
        base = fs::path(h) / ".config";
    if (base.empty()) return {};
    fs::path p = base / "norv" / "norv.json";
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    return fs::exists(p, ec) ? p : fs::path();
}

namespace {

// The values in use: none before the first read, nor after a read that refused the file.
std::optional<Configuracion>& configuracionTomada() {
    // Made at the first call, so it does not depend on the order in which other statics are built.
    static std::optional<Configuracion> c;
    return c;
}

Configuracion leerConfiguracionDelProceso() {
    const fs::path p = rutaConfiguracion();
    return p.empty() ? configuracionPorDefecto() : leerConfiguracion(p);
}

}  // namespace

// Reads the settings at first use and throws ErrorConfiguracion if they are refused; the slot then
// stays empty and the next call tries again. The reference lasts until tomarConfiguracion()
// empties the slot, so it must not be kept across that call.
const Configuracion& configuracion() {
    auto& c = configuracionTomada();
    if (!c) c = leerConfiguracionDelProceso();
    return *c;
}

// Opens the file instead of asking about permissions, so the answer is what a real reading would
// meet. tomarConfiguracion takes an empty answer to mean that there is no objection.
std::string motivoArchivoIlegible(const fs::path& archivo) {
    if (archivo.empty()) return "no se ha indicado ningún archivo";
    // Without blocking, so that a pipe or a device named by mistake does not hang the check.
    const int fd = ::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return qv4z::motivos::motivoDelSistema(errno, "no tiene permiso para leerlo");
    struct stat st {};
    const bool visto = ::fstat(fd, &st) == 0;
    // Kept before closing, which may change errno.
    const int numero = errno;
    ::close(fd);
    if (!visto) return qv4z::motivos::motivoDelSistema(numero, "no tiene permiso para leerlo");
    return qv4z::motivos::motivoNoArchivoNormal(st.st_mode);
}

// Returns an empty text when the settings were taken, and otherwise the reason, with the slot left
// empty.
std::string tomarConfiguracion() {
    auto& tomada = configuracionTomada();
    // Nothing of the values in use until now stays, whatever the file holds now.
    tomada.reset();
    try {
        Configuracion c = leerConfiguracionDelProceso();
        // Both paths are optional, so empty ones are skipped. By now a relative one has been
        // joined to the settings file's folder.
        const std::pair<const char*, const std::string*> rutas[] = {
            {"servidorComplemento.certificadosCA", &c.certificadosCA},
            {"proyectoDesdeJson.rutaCasoEnBlanco", &c.rutaCasoEnBlanco}};
        for (const auto& [clave, ruta] : rutas)
            if (!ruta->empty())
                if (auto porque = motivoArchivoIlegible(*ruta); !porque.empty())
                    return "Error en el archivo de configuración " +
                           qv4z::motivos::nombrado(c.origen) + ": «" + clave + "» nombra " +
                           qv4z::motivos::nombrado(*ruta) + ": " + porque;
        // Stored last, so that settings naming an unreadable file do not come into use through
        // this call.
        tomada = std::move(c);
    } catch (const ErrorConfiguracion& e) {
        return qv4z::extracto(e.what(), 1000);
    }
    return "";
}

}  // namespace norv::tablasPermanentes
