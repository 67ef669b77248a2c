// A local HTTPS server that speaks the plug-in server's protocol from a catalogue folder (the
// shipped snapshot by default): version check, table functions, pictures. Knobs make it fail
// the way real servers do, and it records every request.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/comun/certificadosPrueba.h"

namespace httplib {
class SSLServer;
}

namespace pruebasNorv {

// What one table function answers.
enum class Respuesta {
    normal,     // [[rows]]
    error500,   // status 500
    pagina503,  // status 503 with a proxy's error page (kPagina503)
    json503,    // status 503 with the reason as a JSON object's "detail"
    json400,    // status 400 with a list of reasons, as a validating server gives them
    html,       // a web page
    texto,      // a text that is not JSON ("En mantenimiento hasta las 14:00")
    enorme,     // a valid start, then megabytes
    lenta,      // answers after `demora`
};

// The error page of a server out of service, and its words as a message gives them.
inline constexpr const char* kPagina503 =
    "<!DOCTYPE html>\n<html><head><title>503 Service Unavailable</title>\n"
    "<style>body { font-family: sans-serif; }</style></head>\n"
    "<body><h1>Servicio no disponible</h1>\n<p>El servidor no puede atender su petici&oacute;n "
    "ahora, por mantenimiento o por exceso de carga.</p>\n<p>Vuelva a intentarlo "
    "<b>m&aacute;s</b> tarde.</p></body></html>\n";
inline constexpr const char* kPalabrasPagina503 =
    "503 Service Unavailable Servicio no disponible El servidor no puede atender su petición "
    "ahora, por mantenimiento o por exceso de carga. Vuelva a intentarlo más tarde.";

// What the picture requests answer.
enum class RespuestaImagenes {
    normal,
    html,       // a web page, as a proxy's or a maintenance page
    pagina503,  // status 503 with kPagina503
    cortada,    // half the picture, then the connection closed (a network hiccup)
    mitad,      // half the picture, with a length that agrees: an answer that looks whole
};

class ServidorCatalogo {
  public:
    // Serves the tables and pictures of `catalogo` (its *.json and imagenes/) with a
    // certificate signed by a fresh authority written under `carpetaCertificados`.
    ServidorCatalogo(const std::filesystem::path& catalogo,
                     const std::filesystem::path& carpetaCertificados);
    ~ServidorCatalogo();

    std::string server() const;          // "https://127.0.0.1:<port>/norv"
    std::string serverImagenes() const;  // "https://127.0.0.1:<port>/"
    const CertificadosPrueba& certificados() const { return cert_; }
    // The settings file's section that sends the plug-in to this server:
    // {"servidorComplemento": {"server", "serverImagenes", "certificadosCA"}}.
    nlohmann::json ajustes() const;

    // The version the server holds (the snapshot's unless changed).
    void fijarVersion(std::string v);
    // Rows a function answers instead of the folder's.
    void fijarFilas(const std::string& funcion, nlohmann::json filas);
    void fijarRespuesta(const std::string& funcion, Respuesta r);
    void fijarDemora(std::chrono::milliseconds d) { demora_ = d; }
    // Runs `antes` (on the server's thread) before a function answers: something that happens
    // to the client's machine meanwhile.
    void alPedir(const std::string& funcion, std::function<void()> antes);
    // Extra bytes appended to every picture (to make a large catalogue).
    void fijarRellenoImagenes(std::size_t bytes) { relleno_ = bytes; }
    void fijarRespuestaImagenes(RespuestaImagenes r) { respuestaImagenes_ = r; }
    // A picture ("informe/x.png") served with these bytes, beside the folder's.
    void fijarImagen(const std::string& ruta, std::string bytes);
    // The version check answers only once `soltar` is called (or after a minute): a server
    // that has taken the connection and says nothing.
    void retenerVersion();
    void soltar();
    // Whether a version check waits to be answered.
    bool versionRetenida() const { return esperandoVersion_; }

    // Request paths in arrival order.
    std::vector<std::string> peticiones() const;
    void olvidarPeticiones();

  private:
    void anotar(const std::string& ruta);
    std::filesystem::path catalogo_;
    CertificadosPrueba cert_;
    std::unique_ptr<httplib::SSLServer> srv_;
    std::thread hilo_;
    int puerto_ = 0;
    mutable std::mutex m_;
    std::string version_;
    std::map<std::string, nlohmann::json> filas_;
    std::map<std::string, Respuesta> respuestas_;
    std::map<std::string, std::function<void()>> antes_;
    std::map<std::string, std::string> imagenes_;
    std::vector<std::string> peticiones_;
    std::chrono::milliseconds demora_{2500};
    std::atomic<std::size_t> relleno_ = 0;
    std::atomic<RespuestaImagenes> respuestaImagenes_ = RespuestaImagenes::normal;
    std::condition_variable cambioRetencion_;
    bool retener_ = false;  // under m_
    std::atomic<bool> esperandoVersion_ = false;
};

// The table functions and the snapshot file each serves.
const std::map<std::string, std::string>& archivosPorFuncion();

}  // namespace pruebasNorv
