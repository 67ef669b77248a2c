/*
 * Serves a catalogue folder over HTTPS on a loopback port: a version check, table rows as JSON,
 * and pictures. The constructor loads the tables into filas_, registers three routes and starts
 * the listening thread. Each request is logged first, then answered from the state that the
 * setters change, most of it under m_. Table and picture handlers copy what they need under the
 * lock and answer after releasing it, so the setters can be called while requests are in progress.
 */
#include "tests/comun/servidorCatalogo.h"

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pruebasNorv {

namespace fs = std::filesystem;

// The keys are the names requested in the URL and also the keys of filas_, so a new entry here
// needs its file in the catalogue folder.
const std::map<std::string, std::string>& archivosPorFuncion() {
    static const std::map<std::string, std::string> m = {
        {"descargaVersionActual", "versionActual.json"},
        {"descargaGrupo", "grupo.json"},
        {"descargaMaterial", "material.json"},
        {"descargaCompone", "compone.json"},
        {"descargaCerramiento", "cerramiento.json"},
        {"descargaElementoAsociado", "elementos.json"},
        {"descargaInformacionInforme", "informacionInforme.json"},
        {"descargaTipoSolucion", "tipoSolucion.json"},
        {"descargaProducto", "producto.json"},
        {"descargaCaracteristicas", "caracteristicas.json"},
        {"descargaSolucion", "solucion.json"},
    };
    return m;
}

namespace {

// A file that cannot be opened gives an empty string. The constructor's JSON parse throws on that,
// and the picture route turns it into a 404.
std::string leerArchivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

ServidorCatalogo::ServidorCatalogo(const fs::path& catalogo, const fs::path& carpetaCertificados)
    : catalogo_(catalogo), cert_(CertificadosPrueba::crear(carpetaCertificados)) {
    for (const auto& [funcion, archivo] : archivosPorFuncion())
        filas_[funcion] = nlohmann::json::parse(leerArchivo(catalogo / archivo));
    // The last row of the version table is taken as the current one, and the table is then cut
    // down to that single row, so that the version check and the table give the same version.
    version_ = filas_["descargaVersionActual"].back()["fields"]["version"];
    filas_["descargaVersionActual"] =
        nlohmann::json::array({{{"pk", 1}, {"fields", {{"version", version_}}}}});

    srv_ = std::make_unique<httplib::SSLServer>(cert_.servidor.c_str(), cert_.clave.c_str());
    if (!srv_->is_valid()) throw std::runtime_error("el servidor de pruebas no arranca");
    srv_->set_tcp_nodelay(true);
    // One request per connection: an idle one kept open would hold the stop for the 5 s
    // keep-alive timeout.
    srv_->set_keep_alive_max_count(1);
    srv_->Get(R"(/norv/esLaVersionActual/([^/]+)/([^/]+))", [this](const httplib::Request& q,
                                                                   httplib::Response& r) {
        anotar(q.path);
        std::unique_lock l(m_);
        // The wait releases m_, so soltar and the other requests can go on meanwhile. It holds the
        // lock again on waking, so a version set during the wait is the one compared. After a
        // minute without soltar the check is answered anyway.
        if (retener_) {
            esperandoVersion_ = true;
            cambioRetencion_.wait_for(l, std::chrono::minutes(1), [this] { return !retener_; });
            esperandoVersion_ = false;
        }
        r.set_content(nlohmann::json{{"esVersionActual", q.matches[2] == version_}}.dump(),
                      "application/json");
    });
    srv_->Get(
        R"(/norv/([A-Za-z]+)/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) {
            anotar(q.path);
            const std::string funcion = q.matches[1];
            Respuesta modo = Respuesta::normal;
            nlohmann::json filas;
            std::function<void()> antes;
            {
                // Mode, hook and rows are copied together, before the hook runs. Rows or a mode
                // that the hook sets for this same function therefore show only from the next
                // request on.
                std::lock_guard l(m_);
                if (!filas_.count(funcion)) {
                    r.status = 404;
                    return;
                }
                if (respuestas_.count(funcion)) modo = respuestas_[funcion];
                if (antes_.count(funcion)) antes = antes_[funcion];
                filas = filas_[funcion];
            }
            // The hook runs without m_, which is not recursive: a hook that calls a setter such as
            // fijarVersion would otherwise block on the lock its own thread holds.
            if (antes) antes();
            switch (modo) {
                case Respuesta::error500:
                    r.status = 500;
                    r.set_content("Internal Server Error", "text/plain");
                    return;
                case Respuesta::pagina503:
                    r.status = 503;
                    r.set_content(kPagina503, "text/html");
                    return;
                case Respuesta::json503:
                    r.status = 503;
                    r.set_content(R"({"detail": "Servicio en mantenimiento hasta las 14:00"})",
                                  "application/json");
                    return;
                case Respuesta::json400:
                    r.status = 400;
                    r.set_content(R"({"detail": [{"loc": ["query", "version"], "msg": "falta )"
                                  R"(la versión"}, {"msg": "versión no válida"}]})",
                                  "application/json");
                    return;
                case Respuesta::html:
                    r.set_content("<html><body>Mantenimiento</body></html>", "text/html");
                    return;
                case Respuesta::texto:
                    r.set_content("En mantenimiento hasta las 14:00\n", "text/plain");
                    return;
                case Respuesta::enorme:
                    // 2u << 20 is 2,097,152 blanks, so the body has 2,097,156 bytes and is still
                    // valid JSON: an empty list inside a list.
                    r.set_content("[[" + std::string(2u << 20, ' ') + "]]", "application/json");
                    return;
                case Respuesta::lenta:
                    // After the delay the normal answer follows, with the rows as they were when
                    // the request came in.
                    std::this_thread::sleep_for(demora_);
                    break;
                case Respuesta::normal:
                    break;
            }
            // The rows are wrapped in one more list, so two rows go out as [[row, row]]. filas_
            // holds them without that outer list.
            r.set_content(nlohmann::json::array({filas}).dump(), "application/json");
        });
    srv_->Get(R"(/static/media/librerias/([^/]+)/([^/]+)/(.+))", [this](const httplib::Request& q,
                                                                        httplib::Response& r) {
        anotar(q.path);
        const std::string carpeta = q.matches[2];
        const std::string imagen = q.matches[3];
        if (imagen.find("..") != std::string::npos) {
            r.status = 400;
            return;
        }
        std::string bytes;
        {
            std::lock_guard l(m_);
            // A picture set through fijarImagen comes before the folder's file of the same path.
            // Empty bytes count as not found, so setting an empty picture falls back to the
            // folder.
            if (const auto i = imagenes_.find(carpeta + "/" + imagen); i != imagenes_.end())
                bytes = i->second;
        }
        if (bytes.empty()) bytes = leerArchivo(catalogo_ / "imagenes" / carpeta / imagen);
        if (bytes.empty()) {
            r.status = 404;
            return;
        }
        // The padding comes after the 404 check, so a missing picture stays missing. It also
        // counts in the halves below: 100 bytes with 900 of padding are cut at 500, which leaves
        // the picture whole and drops only zeros.
        bytes.append(relleno_, '\0');
        switch (respuestaImagenes_.load()) {
            case RespuestaImagenes::normal:
                r.set_content(bytes, "image/png");
                return;
            case RespuestaImagenes::html:
                r.set_content("<html><body>Mantenimiento</body></html>", "text/html");
                return;
            case RespuestaImagenes::pagina503:
                r.status = 503;
                r.set_content(kPagina503, "text/html");
                return;
            case RespuestaImagenes::mitad:
                // The length sent is that of the half, so the client sees a complete answer.
                r.set_content(bytes.substr(0, bytes.size() / 2), "image/png");
                return;
            case RespuestaImagenes::cortada:
                // The full length is announced but only half is written, so the client can tell
                // that the transfer broke off. The provider runs after this handler has returned,
                // which is why it captures bytes by copy.
                r.set_content_provider(bytes.size(), "image/png",
                                       [bytes](std::size_t, std::size_t, httplib::DataSink& sink) {
                                           sink.write(bytes.data(), bytes.size() / 2);
                                           return false;  // the connection goes
                                       });
                return;
        }
    });
    puerto_ = srv_->bind_to_any_port("127.0.0.1");
    if (puerto_ <= 0) throw std::runtime_error("el servidor de pruebas no abre un puerto");
    hilo_ = std::thread([this] { srv_->listen_after_bind(); });
    while (!srv_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServidorCatalogo::~ServidorCatalogo() {
    // A version check still held would keep its server thread busy, and the join would wait for it
    // up to a minute, so it is let go before the stop.
    soltar();
    srv_->stop();
    if (hilo_.joinable()) hilo_.join();
}

std::string ServidorCatalogo::server() const {
    return "https://127.0.0.1:" + std::to_string(puerto_) + "/norv";
}

std::string ServidorCatalogo::serverImagenes() const {
    return "https://127.0.0.1:" + std::to_string(puerto_) + "/";
}

nlohmann::json ServidorCatalogo::ajustes() const {
    return {{"servidorComplemento",
             {{"server", server()},
              {"serverImagenes", serverImagenes()},
              {"certificadosCA", cert_.ca.string()}}}};
}

void ServidorCatalogo::fijarVersion(std::string v) {
    std::lock_guard l(m_);
    // The version and its table row change under one lock, so no request sees one new and the
    // other old. fijarFilas on the version table changes the row alone.
    version_ = std::move(v);
    filas_["descargaVersionActual"] =
        nlohmann::json::array({{{"pk", 1}, {"fields", {{"version", version_}}}}});
}

void ServidorCatalogo::retenerVersion() {
    std::lock_guard l(m_);
    retener_ = true;
}

void ServidorCatalogo::soltar() {
    {
        std::lock_guard l(m_);
        retener_ = false;
    }
    // Several checks may be waiting, so all are woken, and after the lock is released so that they
    // can take it at once.
    cambioRetencion_.notify_all();
}

void ServidorCatalogo::fijarFilas(const std::string& funcion, nlohmann::json filas) {
    std::lock_guard l(m_);
    filas_[funcion] = std::move(filas);
}

void ServidorCatalogo::fijarImagen(const std::string& ruta, std::string bytes) {
    std::lock_guard l(m_);
    imagenes_[ruta] = std::move(bytes);
}

void ServidorCatalogo::fijarRespuesta(const std::string& funcion, Respuesta r) {
    // The mode stays until it is set again; Respuesta::normal undoes it. A name absent from filas_
    // still gets a 404, whatever its mode.
    std::lock_guard l(m_);
    respuestas_[funcion] = r;
}

void ServidorCatalogo::alPedir(const std::string& funcion, std::function<void()> antes) {
    std::lock_guard l(m_);
    antes_[funcion] = std::move(antes);
}

std::vector<std::string> ServidorCatalogo::peticiones() const {
    std::lock_guard l(m_);
    return peticiones_;
}

void ServidorCatalogo::olvidarPeticiones() {
    std::lock_guard l(m_);
    peticiones_.clear();
}

void ServidorCatalogo::anotar(const std::string& ruta) {
    std::lock_guard l(m_);
    peticiones_.push_back(ruta);
}

}  // namespace pruebasNorv
