// The two savings-certificate servers on one loopback HTTPS port, with a certificate authority
// made for the run: the account server under /cuentas/ (token, introspection, profile) and the
// certificate-management server under /caes/gestion/. What each answers can be set; every
// request is logged.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/comun/certificadosPrueba.h"

namespace httplib {
class SSLServer;
struct Request;
struct MultipartFormData;
}  // namespace httplib

namespace pruebasNorv {

// One request as the servers read it: its path, bearer, body and type, its form fields (text
// parts of a multipart body among them) and its file part.
struct PeticionCaes {
    std::string ruta, autorizacion, cuerpo, tipo;
    std::map<std::string, std::string> campos;
    std::string archivo, nombreArchivo;  // "upload_file:<file name>"
};

class ServidoresCaes {
  public:
    explicit ServidoresCaes(const std::filesystem::path& carpetaCertificados);
    ~ServidoresCaes();
    ServidoresCaes(const ServidoresCaes&) = delete;
    ServidoresCaes& operator=(const ServidoresCaes&) = delete;

    std::string base() const { return "https://127.0.0.1:" + std::to_string(puerto_); }
    std::string server() const { return base() + "/cuentas/"; }
    std::string serverCaes() const { return base() + "/caes/gestion/"; }
    std::vector<PeticionCaes> peticiones();

    pruebasNorv::CertificadosPrueba cert;
    // Set before the requests they answer. The token request's status and body; the action
    // requests' answers, one each in turn ({"x": 1} once they are used up); how long each of the
    // two steps takes to answer. The profile's status and body.
    int estadoToken = 200;
    std::string respuestaToken;
    std::vector<std::pair<int, std::string>> acciones;
    std::pair<int, std::string> perfil{200, R"({"username": "ana"})"};
    std::chrono::milliseconds demora{0}, demoraToken{0};

  private:
    void anotar(const httplib::Request& q, const std::string& cuerpo,
                const std::vector<httplib::MultipartFormData>& partes);
    std::unique_ptr<httplib::SSLServer> srv_;
    std::thread hilo_;
    int puerto_ = 0;
    std::mutex m_;
    std::vector<PeticionCaes> vistas_;
};

}  // namespace pruebasNorv
