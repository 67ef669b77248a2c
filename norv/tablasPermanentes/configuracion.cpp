#include "norv/tablasPermanentes/configuracion.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace norv::tablasPermanentes {
namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Placeholder hosts under the reserved ".example" domain: an installation supplies its own.
constexpr const char* kServidor = "https://servidor.norv.example";

[[noreturn]] void fallo(const fs::path& origen, const std::string& texto) {
    std::string donde = origen.empty() ? std::string("configuración") : origen.string();
    throw ErrorConfiguracion("Error en el archivo de configuración " + donde + ": " + texto);
}

bool empiezaPor(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}
bool acabaEn(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Host part of an http(s) address, without port or user.
std::string anfitrion(std::string_view url) {
    auto p = url.find("://");
    std::string_view resto = url.substr(p + 3);
    resto = resto.substr(0, resto.find_first_of("/?#"));
    if (auto a = resto.rfind('@'); a != std::string_view::npos) resto = resto.substr(a + 1);
    if (empiezaPor(resto, "[")) return std::string(resto.substr(0, resto.find(']') + 1));
    return std::string(resto.substr(0, resto.find(':')));
}

bool esLocal(std::string_view url) {
    std::string h = anfitrion(url);
    return h == "127.0.0.1" || h == "localhost" || h == "[::1]";
}

struct Regla {
    bool soloHttps;          // carries credentials: plain HTTP only to this machine
    std::string_view final;  // required ending
    bool sinBarraFinal;
};

void comprobarDireccion(const fs::path& origen, const std::string& clave, const std::string& url,
                        const Regla& r) {
    bool https = empiezaPor(url, "https://"), http = empiezaPor(url, "http://");
    if ((!https && !http) || anfitrion(url).empty())
        fallo(origen, "\"" + clave + "\" debe ser una dirección http:// o https://");
    if (r.soloHttps && !https && !esLocal(url))
        fallo(origen, "\"" + clave + "\" debe usar https:// (lleva credenciales)");
    if (!r.final.empty() && !acabaEn(url, r.final))
        fallo(origen, "\"" + clave + "\" debe acabar en \"" + std::string(r.final) + "\"");
    if (r.sinBarraFinal && acabaEn(url, "/"))
        fallo(origen, "\"" + clave + "\" no debe acabar en \"/\"");
}

using Lector = std::function<void(const json&, const std::string& clave)>;

// Applies the keys of one section; "_..." keys are comments.
void leerSeccion(const fs::path& origen, const json& j, const std::string& seccion,
                 const std::map<std::string, Lector>& lectores) {
    if (!j.is_object()) fallo(origen, "\"" + seccion + "\" debe ser un objeto");
    for (const auto& [clave, valor] : j.items()) {
        if (empiezaPor(clave, "_")) continue;
        std::string completa = seccion.empty() ? clave : seccion + "." + clave;
        auto it = lectores.find(clave);
        if (it == lectores.end()) fallo(origen, "clave desconocida \"" + completa + "\"");
        it->second(valor, completa);
    }
}

Lector lectorTexto(const fs::path& origen, std::string& destino) {
    return [&origen, &destino](const json& v, const std::string& clave) {
        if (!v.is_string()) fallo(origen, "\"" + clave + "\" debe ser un texto");
        destino = v.get<std::string>();
    };
}

Lector lectorSecreto(const fs::path& origen, Secreto& destino) {
    return [&origen, &destino](const json& v, const std::string& clave) {
        if (!v.is_object() || v.size() != 1 || !(v.contains("entorno") || v.contains("archivo")))
            fallo(origen, "\"" + clave +
                              "\" es un secreto: escriba {\"entorno\": \"VARIABLE\"} o "
                              "{\"archivo\": \"ruta\"}, nunca su valor");
        const auto primero = v.begin();
        const std::string tipo = primero.key();
        const json& dato = primero.value();
        if (!dato.is_string() || dato.get<std::string>().empty())
            fallo(origen, "\"" + clave + "." + tipo + "\" debe ser un texto no vacío");
        std::string s = dato.get<std::string>();
        if (tipo == "entorno") {
            destino = Secreto::deEntorno(clave, s);
        } else {
            fs::path p(s);
            if (p.is_relative() && !origen.empty()) p = origen.parent_path() / p;
            destino = Secreto::deArchivo(clave, p);
        }
    };
}

}  // namespace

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

std::string Secreto::origen() const {
    if (!variable_.empty()) return "variable de entorno " + variable_;
    if (!archivo_.empty()) return "archivo " + archivo_.string();
    return "sin origen";
}

std::string Secreto::valor() const {
    if (!variable_.empty()) {
        const char* v = std::getenv(variable_.c_str());
        if (v == nullptr || *v == '\0')
            throw ErrorConfiguracion("Falta el secreto \"" + clave_ +
                                     "\": la variable de entorno " + variable_ +
                                     " no está definida");
        return v;
    }
    if (!archivo_.empty()) {
        std::ifstream f(archivo_, std::ios::binary);
        std::ostringstream s;
        if (f) s << f.rdbuf();
        if (!f || s.str().empty())
            throw ErrorConfiguracion("Falta el secreto \"" + clave_ +
                                     "\": no se puede leer el archivo " + archivo_.string());
        std::string r = s.str();
        while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
        return r;
    }
    throw ErrorConfiguracion("Falta el secreto \"" + clave_ +
                             "\": la configuración no dice de dónde leerlo");
}

// A placeholder that says so: an installation puts the maker's own data here.
constexpr const char* kTextoIdentificacionLegal =
    "Norv Aislamientos, S.L. (texto de ejemplo: configure informe.textoIdentificacionLegal) - "
    "Calle del Ejemplo, 1, 28000 Madrid - www.norv.example - NIF B00000000 - Inscrita en el "
    "Registro Mercantil de Madrid, tomo 0, folio 0, hoja M-000000";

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

Configuracion leerConfiguracionTexto(std::string_view texto, const fs::path& origen) {
    json j;
    try {
        j = json::parse(texto);
    } catch (const json::exception& e) {
        fallo(origen, std::string("JSON mal formado (") + e.what() + ")");
    }
    Configuracion c = configuracionPorDefecto();
    c.origen = origen;
    const std::map<std::string, Lector> servidor{
        {"url_Web", lectorTexto(origen, c.url_Web)},
        {"server", lectorTexto(origen, c.server)},
        {"serverImagenes", lectorTexto(origen, c.serverImagenes)},
        {"serverRecogidaDatos", lectorTexto(origen, c.serverRecogidaDatos)},
        {"certificadosCA", lectorTexto(origen, c.certificadosCA)},
    };
    const std::map<std::string, Lector> caes{
        {"server", lectorTexto(origen, c.caes.server)},
        {"serverCaes", lectorTexto(origen, c.caes.serverCaes)},
        {"email", lectorTexto(origen, c.caes.email)},
        {"client_id", lectorSecreto(origen, c.caes.client_id)},
        {"client_secret", lectorSecreto(origen, c.caes.client_secret)},
        {"tokenIntrospeccion", lectorSecreto(origen, c.caes.tokenIntrospeccion)},
        {"passwordConsulta", lectorSecreto(origen, c.caes.passwordConsulta)},
    };
    const std::map<std::string, Lector> xml{
        {"xmlns", lectorTexto(origen, c.espacioNombresDatosEnergeticos)},
    };
    const std::map<std::string, Lector> informe{
        {"textoIdentificacionLegal", lectorTexto(origen, c.textoIdentificacionLegal)},
    };
    const std::map<std::string, Lector> desdeJson{
        {"rutaCasoEnBlanco", lectorTexto(origen, c.rutaCasoEnBlanco)},
    };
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
    comprobarDireccion(origen, "servidorComplemento.url_Web", c.url_Web, {false, "/", false});
    comprobarDireccion(origen, "servidorComplemento.server", c.server, {false, "", true});
    comprobarDireccion(origen, "servidorComplemento.serverImagenes", c.serverImagenes,
                       {false, "/", false});
    comprobarDireccion(origen, "servidorComplemento.serverRecogidaDatos", c.serverRecogidaDatos,
                       {false, "", false});
    comprobarDireccion(origen, "caes.server", c.caes.server, {true, "/", false});
    comprobarDireccion(origen, "caes.serverCaes", c.caes.serverCaes, {true, "gestion/", false});
    if (c.espacioNombresDatosEnergeticos.empty())
        fallo(origen, "\"datosEnergeticosXML.xmlns\" no puede estar vacío");
    return c;
}

Configuracion leerConfiguracion(const fs::path& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    if (!f)
        throw ErrorConfiguracion("No se puede leer el archivo de configuración " +
                                 archivo.string());
    std::ostringstream s;
    s << f.rdbuf();
    return leerConfiguracionTexto(s.str(), archivo);
}

fs::path rutaConfiguracion() {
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
    return fs::exists(p, ec) ? p : fs::path();
}

const Configuracion& configuracion() {
    static const Configuracion c = [] {
        fs::path p = rutaConfiguracion();
        return p.empty() ? configuracionPorDefecto() : leerConfiguracion(p);
    }();
    return c;
}

}  // namespace norv::tablasPermanentes
