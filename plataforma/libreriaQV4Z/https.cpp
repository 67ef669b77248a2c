#include "plataforma/libreriaQV4Z/https.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>
#include <type_traits>

namespace libreriaQV4Z::https {

namespace {

Opciones& opcionesProceso() {
    static Opciones o;
    return o;
}

// libcurl is loaded at the first request, not at every start of a program that may connect:
// most jobs never do, and it brings some twenty libraries (TLS, Kerberos, LDAP, SSH) that
// would be mapped and relocated each time.
struct Curl {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_reset) easy_reset;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_name) mime_name;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_filename) mime_filename;
};

// The library's soname: its ABI has kept major version 4 since 2006.
constexpr const char* kBibliotecaCurl = "libcurl.so.4";

Curl cargarCurl() {
    void* b = ::dlopen(kBibliotecaCurl, RTLD_NOW | RTLD_LOCAL);
    auto falta = [](const std::string& que) {
        return ErrorConexion("no se puede cargar la biblioteca de red " + que);
    };
    if (!b) {
        const char* e = ::dlerror();
        throw falta(std::string(kBibliotecaCurl) + (e ? std::string(": ") + e : ""));
    }
    auto funcion = [&](auto& destino, const char* nombre) {
        destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(::dlsym(b, nombre));
        if (!destino) throw falta(std::string(kBibliotecaCurl) + ": falta " + nombre);
    };
    Curl c{};
    funcion(c.global_init, "curl_global_init");
    funcion(c.easy_init, "curl_easy_init");
    funcion(c.easy_cleanup, "curl_easy_cleanup");
    funcion(c.easy_reset, "curl_easy_reset");
    funcion(c.easy_setopt, "curl_easy_setopt");
    funcion(c.easy_perform, "curl_easy_perform");
    funcion(c.easy_getinfo, "curl_easy_getinfo");
    funcion(c.easy_strerror, "curl_easy_strerror");
    funcion(c.slist_append, "curl_slist_append");
    funcion(c.slist_free_all, "curl_slist_free_all");
    funcion(c.mime_init, "curl_mime_init");
    funcion(c.mime_free, "curl_mime_free");
    funcion(c.mime_addpart, "curl_mime_addpart");
    funcion(c.mime_name, "curl_mime_name");
    funcion(c.mime_data, "curl_mime_data");
    funcion(c.mime_filename, "curl_mime_filename");
    // Kept loaded for the rest of the process, as a linked library would be.
    c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
}

// Loaded and initialised once; a failure is thrown again at the next request.
const Curl& curl() {
    static const Curl c = cargarCurl();
    return c;
}

struct Transferencia {
    const Opciones* o = nullptr;
    std::string cuerpo;
    bool excedido = false;
};

size_t escribir(char* datos, size_t tam, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const size_t bytes = tam * n;
    if (t->cuerpo.size() + bytes > t->o->limiteCuerpo) {
        t->excedido = true;
        return 0;  // libcurl stops the transfer
    }
    t->cuerpo.append(datos, bytes);
    return bytes;
}

int progreso(void* usuario, curl_off_t total, curl_off_t recibidos, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transferencia*>(usuario);
    // Also before anything has come: a caller keeps its window alive while a server is silent.
    if (t->o->progreso)
        t->o->progreso(static_cast<std::uint64_t>(recibidos), static_cast<std::uint64_t>(total));
    return 0;
}

// A failed transfer in plain words.
std::string motivoCurl(CURLcode r) {
    switch (r) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "no se encuentra el servidor";
        case CURLE_COULDNT_CONNECT:
            return "el servidor no acepta la conexión";
        case CURLE_OPERATION_TIMEDOUT:
            return "el servidor no ha respondido a tiempo";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            return "no se ha podido establecer una conexión segura con el servidor";
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return "la conexión con el servidor se ha cortado";
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "la dirección del servidor no es válida";
        default:
            return "no se ha podido comunicar con el servidor";
    }
}

// What the network library's text would add to motivoCurl's words, in ours: nothing where those
// say it all (no such server, refused, silent, cut); for a refused certificate, why, from the
// check's own result (`verificacion`, CURLINFO_SSL_VERIFYRESULT). The library's text only where
// we have no words of it.
std::string detalleCurl(CURLcode r, long verificacion, const char* texto, const Opciones& o) {
    switch (r) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "";
        case CURLE_SSL_CACERT_BADFILE:
            return o.ficheroCA.empty()
                       ? "no se pueden leer las autoridades de certificación del sistema"
                       : "no se puede leer el archivo de autoridades de certificación «" +
                             o.ficheroCA + "»";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
            // OpenSSL's X509_V_ERR_* numbers.
            switch (verificacion) {
                case 2:   // unable to get issuer certificate
                case 18:  // self-signed certificate
                case 19:  // self-signed certificate in chain
                case 20:  // unable to get local issuer certificate
                case 21:  // unable to verify the first certificate
                    return "el certificado del servidor no lo firma ninguna autoridad de "
                           "certificación en que se confía";
                case 9:
                    return "el certificado del servidor aún no es válido";
                case 10:
                    return "el certificado del servidor ha caducado";
                case 23:
                    return "el certificado del servidor está revocado";
                case 62:
                    return "el certificado del servidor es de otro nombre";
                default:
                    break;
            }
            // The chain was good: the library's own check of the name refused it.
            if (std::string_view(texto).find("target host name") != std::string_view::npos)
                return "el certificado del servidor es de otro nombre";
            // What answered was no secure server: plain HTTP on that port, as a rule.
            if (std::string_view(texto).find("wrong version number") != std::string_view::npos ||
                std::string_view(texto).find("packet length too long") != std::string_view::npos)
                return "en esa dirección no responde un servidor seguro (HTTPS); quizá sea "
                       "una dirección http://";
            break;
        default:
            break;
    }
    return texto;
}

// "https://host:port" of an http:// or https:// address.
std::string servidorDe(const std::string& url) {
    return url.substr(0, url.find_first_of("/?#", url.find("://") + 3));
}

Respuesta peticionCompleta(const std::string& url, const std::string* cuerpoPost, const Opciones& o,
                           const Peticion* extra = nullptr) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        throw ErrorConexion(url + ": solo se admiten direcciones http:// o https://");
    if (o.sinRespuesta) o.sinRespuesta->comprobar(url);
    const Curl& cu = curl();
    // One handle per thread, reset before each request: its connection to a host is kept for
    // the next request to the same host (a catalogue download makes dozens).
    thread_local std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(cu.easy_init(),
                                                                       cu.easy_cleanup);
    if (!c) throw ErrorConexion(url + ": no se pudo iniciar la conexión");
    cu.easy_reset(c.get());
    Transferencia t;
    t.o = &o;
    char error[CURL_ERROR_SIZE] = {};
    CURL* h = c.get();
    cu.easy_setopt(h, CURLOPT_URL, url.c_str());
    cu.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    cu.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    cu.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    cu.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    cu.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!o.ficheroCA.empty()) cu.easy_setopt(h, CURLOPT_CAINFO, o.ficheroCA.c_str());
    cu.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, o.segundosConexion);
    cu.easy_setopt(h, CURLOPT_TIMEOUT, o.segundosTotal);
    cu.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.limiteCuerpo));
    cu.easy_setopt(h, CURLOPT_WRITEFUNCTION, &escribir);
    cu.easy_setopt(h, CURLOPT_WRITEDATA, &t);
    cu.easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    if (o.progreso) {
        cu.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        cu.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progreso);
        cu.easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabeceras(nullptr,
                                                                          cu.slist_free_all);
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, cu.mime_free);
    if (extra) {
        for (const auto& [nombre, valor] : extra->cabeceras) {
            const std::string linea = nombre + ": " + valor;
            curl_slist* nueva = cu.slist_append(cabeceras.get(), linea.c_str());
            if (!nueva) throw ErrorConexion(url + ": no se pudo preparar la petición");
            (void)cabeceras.release();
            cabeceras.reset(nueva);
        }
        if (cabeceras) cu.easy_setopt(h, CURLOPT_HTTPHEADER, cabeceras.get());
        if (extra->post && !extra->partes.empty()) {
            mime.reset(cu.mime_init(h));
            for (const auto& parte : extra->partes) {
                curl_mimepart* mp = cu.mime_addpart(mime.get());
                cu.mime_name(mp, parte.nombre.c_str());
                cu.mime_data(mp, parte.valor.data(), parte.valor.size());
                if (!parte.nombreArchivo.empty()) cu.mime_filename(mp, parte.nombreArchivo.c_str());
            }
            cu.easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
        }
    }
    if (cuerpoPost) {
        cu.easy_setopt(h, CURLOPT_POST, 1L);
        cu.easy_setopt(h, CURLOPT_POSTFIELDS, cuerpoPost->c_str());
        cu.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(cuerpoPost->size()));
    }
    const CURLcode r = cu.easy_perform(h);
    if (t.excedido || r == CURLE_FILESIZE_EXCEEDED) {
        throw ErrorConexion(url + ": la respuesta supera el límite de " +
                            std::to_string(o.limiteCuerpo) + " bytes");
    }
    if (r != CURLE_OK) {
        long verificacion = 0;
        cu.easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verificacion);
        ErrorConexion e(url, motivoCurl(r),
                        detalleCurl(r, verificacion, error[0] ? error : cu.easy_strerror(r), o));
        if (r == CURLE_OPERATION_TIMEDOUT && o.sinRespuesta) o.sinRespuesta->anotar(url, e);
        throw e;
    }
    long estado = 0;
    cu.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &estado);
    return {estado, std::move(t.cuerpo)};
}

std::string peticion(const std::string& url, const std::string* cuerpoPost, const Opciones& o) {
    Respuesta r = peticionCompleta(url, cuerpoPost, o);
    if (r.estado < 200 || r.estado > 299) {
        // The server's own words say why, an error page's too.
        const std::string estado =
            "el servidor respondió con el estado HTTP " + std::to_string(r.estado);
        throw ErrorConexion(
            url + ": " +
            conPalabrasDeRespuesta(estado, r.cuerpo, estado + " y una respuesta vacía"));
    }
    return std::move(r.cuerpo);
}

}  // namespace

void ServidoresSinRespuesta::comprobar(const std::string& url) const {
    std::lock_guard l(m_);
    if (const auto e = errores_.find(servidorDe(url)); e != errores_.end()) throw e->second;
}

void ServidoresSinRespuesta::anotar(const std::string& url, const ErrorConexion& e) {
    std::lock_guard l(m_);
    errores_.emplace(servidorDe(url), e);
}

const Opciones& opciones() {
    return opcionesProceso();
}

void fijarOpciones(Opciones o) {
    opcionesProceso() = std::move(o);
}

std::string get(const std::string& url, const Opciones& o) {
    return peticion(url, nullptr, o);
}

std::string postFormulario(const std::string& url, const std::string& cuerpo, const Opciones& o) {
    return peticion(url, &cuerpo, o);
}

void descargarArchivo(const std::string& url, const std::filesystem::path& destino,
                      const std::function<std::string(std::string_view)>& aceptar,
                      const Opciones& o) {
    const std::string cuerpo = peticion(url, nullptr, o);
    if (aceptar) {
        if (auto motivo = aceptar(cuerpo); !motivo.empty())
            throw ErrorContenido(url + ": " + motivo);
    }
    const auto e = qv4z::archivoAtomico::escribirAtomico(destino, [&](const auto& temporal) {
        return qv4z::archivoAtomico::escribirBytes(temporal, cuerpo);
    });
    if (e) qv4z::archivoAtomico::lanzarFallo(destino, e);
}

Respuesta enviar(const Peticion& p, const Opciones& o) {
    const bool formulario = p.post && p.partes.empty();
    return peticionCompleta(p.url, formulario ? &p.cuerpo : nullptr, o, &p);
}

std::string codificar(std::string_view texto, std::string_view seguros) {
    static const char* hex = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : texto) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            seguros.find(static_cast<char>(c)) != std::string_view::npos) {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    return r;
}

}  // namespace libreriaQV4Z::https
