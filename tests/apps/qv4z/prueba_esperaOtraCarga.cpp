// The plug-in opened in the desktop host while another process loads the catalogue into the same
// documents folder (a child that holds the folder's lock, as `norv catalogo` does): the first
// opening and a later one each show the wait box, saying what they wait for, while the other load
// lasts, and the set list opens once it ends. The documents folder is this process's, from its
// first use: the test is a program of its own.
#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "apps/qv4z/complemento.h"
#include "caminoQv4z.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace fs = std::filesystem;

namespace {

// A child process that holds the lock a catalogue load takes on `carpeta` until soltar, or for
// five seconds at most (an opening that shows no box would else wait for it minutes).
class OtraCargaEnCurso {
  public:
    explicit OtraCargaEnCurso(const fs::path& carpeta) {
        int tubo[2];
        EXPECT_EQ(::pipe(tubo), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only what is safe after a fork: the lock, then a wait for the parent to close.
            ::close(tubo[1]);
            const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            pollfd p{tubo[0], POLLIN, 0};
            ::poll(&p, 1, 5000);
            ::_exit(0);
        }
        ::close(tubo[0]);
        escritura_ = tubo[1];
        // Held once a try of this process's fails.
        const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::flock(fd, LOCK_EX | LOCK_NB) == 0 && std::chrono::steady_clock::now() < hasta) {
            ::flock(fd, LOCK_UN);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    }
    ~OtraCargaEnCurso() { soltar(); }
    void soltar() {
        if (escritura_ < 0) return;
        ::close(escritura_);
        escritura_ = -1;
        int estado = 0;
        ::waitpid(pid_, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    bool enCurso() const { return escritura_ >= 0; }

  private:
    pid_t pid_ = -1;
    int escritura_ = -1;
};

// Looks at the screen every 100 ms, also while the opening waits (the wait box lets the toolkit
// run its timers as its bar moves): once the box is painted, its texts are kept, it is
// captured and the other load ends.
class Vigia : public wxTimer {
  public:
    explicit Vigia(OtraCargaEnCurso& otra) : otra_(otra) {}
    void Notify() override {
        if (!otra_.enCurso()) return;
        for (auto* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxGenericProgressDialog*>(w); d && d->IsShown()) {
                titulo = d->GetTitle().utf8_string();
                mensaje = d->GetMessage().utf8_string();
                pruebas::capturar(*d, "esperaOtraCarga");
                otra_.soltar();
                return;
            }
    }
    std::string titulo, mensaje;

  private:
    OtraCargaEnCurso& otra_;
};

}  // namespace

TEST(EsperaOtraCarga, CadaAperturaMuestraLaCajaMientrasOtraCargaTieneLaCarpeta) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    const fs::path ajustes = dir / "norv.json";
    // Port 1 of this machine refuses at once: the shipped catalogue, no server wait.
    std::ofstream(ajustes) << nlohmann::json{
        {"servidorComplemento",
         {{"server", "https://127.0.0.1:1/norv"}, {"serverImagenes", "https://127.0.0.1:1/"}}}};
    setenv("NORV_CONFIGURACION", ajustes.c_str(), 1);

    auto* m = pruebas::anfitrionConComplemento(pruebas::copiaEjemplo(carpeta, "ejemplo.qiv"));
    ASSERT_NE(m, nullptr);
    const fs::path documentos = norv::tablasPermanentes::tablas().DirectorioDoc;

    // The first opening (the catalogue loaded) and a later one (the pictures healed).
    for (const char* apertura : {"primera", "segunda"}) {
        SCOPED_TRACE(apertura);
        OtraCargaEnCurso otra(documentos);
        Vigia vigia(otra);
        vigia.Start(100);
        pruebas::RespondedorDialogos cajas(true);
        ASSERT_TRUE(pruebas::pulsarMenu(*m, "Complementos", "Norv"));
        vigia.Stop();
        pruebas::drenar();
        EXPECT_FALSE(otra.enCurso());
        EXPECT_EQ(vigia.titulo, "Esperando a otra carga del catálogo...");
        EXPECT_EQ(vigia.mensaje,
                  "Espere mientras termina otra carga del catálogo en esta carpeta de "
                  "documentos...");
        auto* lista = pruebas::abierta<norv::paneles::AsistenteIndiceLotes>();
        ASSERT_NE(lista, nullptr);
        for (const auto& c : cajas.vistos) ADD_FAILURE() << c.mensaje;
        EXPECT_TRUE(lista->IsEnabled());
        wxCommandEvent e;
        lista->OnCloseWindow(e);
        pruebas::drenar();
    }
    pruebas::cerrarCamino();
    apps::qv4z::fijarRutinaComplemento({});
}
