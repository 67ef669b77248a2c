/*
 * Answers the account, profile and action requests over HTTPS on a loopback port and logs what
 * each one carried. The constructor ties a handler to each path, binds a free port and listens on
 * a thread of its own, which the destructor stops and joins. A handler logs the request through
 * anotar first, then sends a fixed answer or one it reads under m_. The same mutex guards the log,
 * since handlers run on the server's threads while the test reads it from its own.
 */
#include "tests/comun/servidorCaes.h"

#include <httplib.h>

#include <map>
#include <string_view>
#include <tuple>

namespace pruebasNorv {

// cert is declared before srv_ in the class, so it is already built when srv_ takes its paths. The
// constructor returns only once the server is running, so base() already has the real port and a
// request can follow at once.
ServidoresCaes::ServidoresCaes(const std::filesystem::path& carpetaCertificados)
    : cert(CertificadosPrueba::crear(carpetaCertificados)),
      respuestaToken(R"({"access_token": "tokenDeAcceso777"})"),
      srv_(std::make_unique<httplib::SSLServer>(cert.servidor.c_str(), cert.clave.c_str())) {
    srv_->Post("/cuentas/o/token/", [this](const httplib::Request& q, httplib::Response& r) {
        anotar(q, q.body, {});
        std::unique_lock l(m_);
        // The answer and its delay are copied under the lock and the sleep comes after the unlock.
        // Otherwise peticiones() and the other handlers would wait out demoraToken too.
        const auto [estado, cuerpo, espera] = std::tuple{estadoToken, respuestaToken, demoraToken};
        l.unlock();
        std::this_thread::sleep_for(espera);
        r.status = estado;
        r.set_content(cuerpo, "application/json");
    });
    srv_->Post("/cuentas/o/introspect/", [this](const httplib::Request& q, httplib::Response& r) {
        anotar(q, q.body, {});
        r.set_content(R"({"active": true})", "application/json");
    });
    srv_->Get("/cuentas/profile", [this](const httplib::Request& q, httplib::Response& r) {
        anotar(q, q.body, {});
        std::unique_lock l(m_);
        r.status = perfil.first;
        r.set_content(perfil.second, "application/json");
    });
    // Read through a content reader: the library's own parsing refuses a form-encoded body
    // over 8 KiB, and a sheet's form is larger.
    srv_->Post("/caes/gestion/creacionActuacionCaeDesdeQiv/",
               [this](const httplib::Request& q, httplib::Response& r,
                      const httplib::ContentReader& leer) {
                   httplib::MultipartFormDataItems partes;
                   std::string cuerpo;
                   if (q.is_multipart_form_data())
                       leer(
                           [&](const httplib::MultipartFormData& parte) {
                               // The header of a part arrives before its content, so the content
                               // receiver below has a last part to append to. One part's content
                               // may come in several pieces.
                               partes.push_back(parte);
                               return true;
                           },
                           [&](const char* datos, std::size_t n) {
                               partes.back().content.append(datos, n);
                               return true;
                           });
                   else
                       leer([&](const char* datos, std::size_t n) {
                           cuerpo.append(datos, n);
                           return true;
                       });
                   anotar(q, cuerpo, partes);
                   std::unique_lock l(m_);
                   // The front answer is copied before it is erased. With acciones holding a 503
                   // and then a 200, the first request gets the 503, the second the 200, and the
                   // third finds the list empty and gets 200 with {"x": 1}.
                   const auto [estado, respuesta] = acciones.empty()
                                                        ? std::pair{200, std::string(R"({"x": 1})")}
                                                        : acciones.front();
                   if (!acciones.empty()) acciones.erase(acciones.begin());
                   const auto espera = demora;
                   l.unlock();
                   std::this_thread::sleep_for(espera);
                   r.status = estado;
                   r.set_content(respuesta, "application/json");
               });
    srv_->set_keep_alive_max_count(1);  // a stop need not wait for idle connections
    puerto_ = srv_->bind_to_any_port("127.0.0.1");
    hilo_ = std::thread([this] { srv_->listen_after_bind(); });
    while (!srv_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidoresCaes::~ServidoresCaes() {
    srv_->stop();
    hilo_.join();
}

std::vector<PeticionCaes> ServidoresCaes::peticiones() {
    std::lock_guard l(m_);
    return vistas_;
}

namespace {

// A form-encoded body's fields, decoded ("+" a blank, "%XX" its byte).
std::map<std::string, std::string> camposDe(const std::string& cuerpo) {
    auto decodificado = [](std::string_view s) {
        std::string r;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // An escape needs two characters after the percent sign: "%2B" becomes "+", while a
            // "%" or "%4" at the end of the text stays as it is.
            if (s[i] == '+')
                r += ' ';
            else if (s[i] == '%' && i + 2 < s.size()) {
                r += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else
                r += s[i];
        }
        return r;
    };
    std::map<std::string, std::string> campos;
    std::string_view resto = cuerpo;
    while (!resto.empty()) {
        const auto fin = resto.find('&');
        // Fields are split before they are decoded, so an escaped "&" or "=" inside a value does
        // not cut it: "a=1&b=x%26y" gives a as "1" and b as "x&y". With no "&" left, fin is npos
        // and substr takes the whole rest.
        const auto campo = resto.substr(0, fin);
        const auto igual = campo.find('=');
        // A piece without "=" is dropped, and a repeated name keeps its last value.
        if (igual != std::string_view::npos)
            campos[decodificado(campo.substr(0, igual))] = decodificado(campo.substr(igual + 1));
        resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
    }
    return campos;
}

}  // namespace

void ServidoresCaes::anotar(const httplib::Request& q, const std::string& cuerpo,
                            const httplib::MultipartFormDataItems& partes) {
    // The initialisers follow the order of the struct's members: path, bearer, body, type, then
    // the fields and the file, filled in below. For a multipart request the body is empty, as its
    // content went to the parts.
    PeticionCaes p{q.path, q.get_header_value("Authorization"),
                   cuerpo, q.get_header_value("Content-Type"),
                   {},     {},
                   {}};
    if (q.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
        p.campos = camposDe(cuerpo);
    for (const auto& f : partes) {
        if (f.filename.empty())
            p.campos[f.name] = f.content;
        else {
            p.archivo = f.content;
            p.nombreArchivo = f.name + ":" + f.filename;
        }
    }
    // The lock is taken only here, after the parsing, so handlers must call this without holding
    // m_.
    std::lock_guard l(m_);
    vistas_.push_back(std::move(p));
}

}  // namespace pruebasNorv
