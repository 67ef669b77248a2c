// A catalogue start-up in a temporary folder: its database, picture folders, the shipped
// snapshot, an optional local HTTPS server and the warnings logged.
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/servidorCatalogo.h"

namespace pruebasNorv {

namespace fs = std::filesystem;

inline const fs::path kInstantanea = fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo";

// The start-up's warning for a downloaded catalogue that lacks one picture, the server out of
// reach.
inline constexpr const char* kAvisoFaltaUnaImagen =
    "warning: Falta 1 imagen del catálogo, o está dañada: se descargarán en la próxima carga del "
    "catálogo que pueda usar el servidor";

// The snapshot's pictures, each with where it goes under `a`.
inline std::vector<std::pair<fs::path, fs::path>> imagenesInstantanea(
    const norv::cargaCatalogo::AjustesCatalogo& a) {
    std::vector<std::pair<fs::path, fs::path>> r;
    for (const auto& [carpeta, destino] : {std::pair{"qiv", a.DirectorioImagenesLibreriaMateriales},
                                           {"vistas", a.DirectorioImagenesVistas},
                                           {"productos", a.DirectorioImagenesProductos},
                                           {"informe", a.DirectorioImagenesInforme}})
        for (const auto& e : fs::directory_iterator(kInstantanea / "imagenes" / carpeta))
            r.emplace_back(e.path(), destino / e.path().filename());
    return r;
}

// Every picture folder without what a load keeps apart until it is taken, and the database
// without its working copy.
inline void esperarSinApartadas(const norv::cargaCatalogo::AjustesCatalogo& a) {
    for (const auto& carpeta : {a.DirectorioImagenesLibreriaMateriales, a.DirectorioImagenesVistas,
                                a.DirectorioImagenesProductos, a.DirectorioImagenesInforme}) {
        std::error_code e;
        for (fs::directory_iterator it(carpeta, e), fin; !e && it != fin; it.increment(e))
            EXPECT_FALSE(it->path().filename().string().starts_with(".norv-")) << it->path();
    }
    EXPECT_FALSE(fs::exists(a.rutaBD.string() + ".nuevo"));
}

class ProgresoAnotado : public norv::cargaCatalogo::Progreso {
  public:
    void iniciar(const std::string& t, const std::string& m) override {
        titulo = t;
        mensaje = m;
    }
    void actualizar(int v) override { valores.push_back(v); }
    void cerrar() override { ++cierres; }
    void esperarOtraCarga(const std::string&, const std::string& m) override {
        otraCarga.push_back(m);
    }
    void finEsperaOtraCarga() override { ++finesOtraCarga; }
    std::string titulo, mensaje;
    std::vector<int> valores;
    int cierres = 0;
    std::vector<std::string> otraCarga;  // each wait for another load, by its message
    int finesOtraCarga = 0;
};

class EntornoCatalogo : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts as a new process would: the shared state as made, no catalogue
        // record and no database behind the classes, whatever the test before left.
        norv::estadoComun::vg() = {};
        const auto clases = norv::cargaCatalogo::clasesCargadas();
        for (auto it = clases.rbegin(); it != clases.rend(); ++it) {
            (*it)->reset();
            (*it)->setRutaBaseDatos(std::nullopt);
        }
        a.fabricante = "norv";
        sinServidor();
        a.DirectorioComplemento = kInstantanea;
        a.rutaBD = dir / "doc" / "bbdd.dat";
        a.DirectorioImagenesLibreriaMateriales = dir / "qiv" / "Imagenes" / "Fotos_Materiales";
        a.DirectorioImagenesVistas = dir / "doc" / "norv" / "vistas";
        a.DirectorioImagenesProductos = dir / "doc" / "norv" / "productos";
        a.DirectorioImagenesInforme = dir / "doc" / "norv" / "informe";
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
        auto logger = std::make_shared<spdlog::logger>("pruebas", sink);
        logger->set_pattern("%l: %v");
        spdlog::set_default_logger(logger);
        libreriaQV4Z::https::fijarOpciones({});
    }
    // The server stops before its certificates' folder goes.
    void TearDown() override { servidor.reset(); }

    ServidorCatalogo& conServidor() {
        servidor = std::make_unique<ServidorCatalogo>(kInstantanea, dir / "certificados");
        a.server = servidor->server();
        a.serverImagenes = servidor->serverImagenes();
        libreriaQV4Z::https::Opciones o;
        o.ficheroCA = servidor->certificados().ca.string();
        libreriaQV4Z::https::fijarOpciones(o);
        return *servidor;
    }

    // Port 1 of this machine refuses connections at once: a server that cannot be reached.
    void sinServidor() {
        a.server = "https://127.0.0.1:1/norv";
        a.serverImagenes = "https://127.0.0.1:1/";
    }

    int avisos() const {
        const std::string s = log.str();
        int n = 0;
        for (auto p = s.find("warning:"); p != std::string::npos; p = s.find("warning:", p + 1))
            ++n;
        return n;
    }

    static std::string bytes(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    static std::size_t filasInstantanea(const char* archivo) {
        std::ifstream f(kInstantanea / archivo);
        return nlohmann::json::parse(f).size();
    }

    pruebas::CarpetaTemporal carpeta_;
    const fs::path dir = carpeta_.ruta();
    norv::cargaCatalogo::AjustesCatalogo a;
    std::ostringstream log;
    std::unique_ptr<ServidorCatalogo> servidor;
};

}  // namespace pruebasNorv
