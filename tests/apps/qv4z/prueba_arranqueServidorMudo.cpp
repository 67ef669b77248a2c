// The plug-in started from the desktop host, on first use, against a catalogue server that
// offers a newer catalogue and a picture server that takes the connection and says nothing, with
// the request limit of the settings file shortened: the wait's box shows, then the sets' list
// opens on the shipped catalogue within about that limit, the silent server asked once. The
// settings are this process's, read once: the test is a program of its own.
#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/qv4z/complemento.h"
#include "caminoQv4z.h"
#include "tests/comun/servidorCatalogo.h"
#include "tests/comun/servidorMudo.h"

namespace fs = std::filesystem;

namespace {

// Looks at the screen every 100 ms, also while the start-up waits on the server (the wait's
// box lets the toolkit run its timers as it repaints): the box the first time it shows.
class Vigia : public wxTimer {
  public:
    void Notify() override {
        if (visto) return;
        for (auto* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxGenericProgressDialog*>(w); d && d->IsShown()) {
                visto = true;
                mensaje = d->GetMessage().utf8_string();
                pruebas::capturar(*d, "arranqueServidorMudoEspera");
            }
    }
    bool visto = false;
    std::string mensaje;
};

}  // namespace

TEST(ArranqueServidorMudo, LaCajaDeEsperaYLuegoLaListaDentroDelLimite) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    pruebasNorv::ServidorCatalogo catalogo(fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo",
                                           dir / "certificados");
    catalogo.fijarVersion("2027.1");
    pruebasNorv::ServidorMudo imagenes;
    constexpr int kLimite = 2;
    const fs::path ajustes = dir / "norv.json";
    auto j = catalogo.ajustes();
    j["servidorComplemento"]["serverImagenes"] = imagenes.direccion();
    j["servidorComplemento"]["segundosPorPeticion"] = kLimite;
    std::ofstream(ajustes) << j;
    // Before anything reads the settings; the documents folder is the launcher's, empty.
    setenv("NORV_CONFIGURACION", ajustes.c_str(), 1);

    auto* m = pruebas::anfitrionConComplemento(pruebas::copiaEjemplo(carpeta, "ejemplo.qiv"));
    ASSERT_NE(m, nullptr);

    Vigia vigia;
    vigia.Start(100);
    pruebas::RespondedorDialogos cajas(true);
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(pruebas::pulsarMenu(*m, "Complementos", "Norv"));
    const auto tardado = std::chrono::steady_clock::now() - inicio;
    vigia.Stop();
    pruebas::drenar();

    EXPECT_TRUE(vigia.visto);
    EXPECT_EQ(vigia.mensaje, "Espere mientras se descargan los datos...");
    auto* lista = pruebas::abierta<norv::paneles::AsistenteIndiceLotes>();
    ASSERT_NE(lista, nullptr);
    pruebas::capturar(*lista, "arranqueServidorMudoLista");
    EXPECT_TRUE(cajas.vistos.empty());
    EXPECT_EQ(norv::estadoComun::vg().versionActualBD, "2026.1");
    EXPECT_EQ(imagenes.conexiones(), 1);
    // Waited for once, not once per picture and again in the reduced sequence (two minutes
    // at this limit); the rest is the healthy server's tables, twice.
    EXPECT_LT(tardado, std::chrono::seconds(kLimite + 20));
    pruebas::cerrarCamino();
    apps::qv4z::fijarRutinaComplemento({});
}
