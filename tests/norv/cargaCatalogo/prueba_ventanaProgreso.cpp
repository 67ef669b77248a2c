// The download's progress dialog: made with title and message, each value shown, the message
// kept through the transfer details, closed once; shown from the version check on while a
// server says nothing.
#include <gtest/gtest.h>
#include <wx/progdlg.h>

#include "comun/ventanas.h"
#include "norv/cargaCatalogo/ventanaProgreso.h"
#include "tests/norv/cargaCatalogo/entornoCatalogo.h"

namespace {

using norv::cargaCatalogo::ProgresoVentana;

TEST(VentanaProgreso, MuestraLosValoresYSeCierra) {
    const std::string titulo = "Descargando base de datos del servidor...";
    const std::string mensaje = "Espere mientras se descargan los datos...";
    ProgresoVentana p;
    p.actualizar(5);  // nothing open yet: nothing happens
    p.detalle("1 MB recibidos");
    EXPECT_EQ(p.dialogo(), nullptr);

    p.iniciar(titulo, mensaje);
    auto* d = p.dialogo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTitle().utf8_string(), titulo);
    EXPECT_EQ(d->GetMessage().utf8_string(), mensaje);
    EXPECT_EQ(d->GetRange(), 100);
    for (int v : {5, 10, 15, 20, 25, 30, 35, 40, 50, 60}) {
        p.actualizar(v);
        EXPECT_EQ(d->GetValue(), v);
    }
    p.detalle("3 MB recibidos");
    EXPECT_EQ(d->GetValue(), 60);
    EXPECT_EQ(d->GetMessage().utf8_string(), mensaje);
    pruebas::capturar(*d, "ventanaProgresoCatalogo");

    // A second start replaces the first dialog.
    p.iniciar(titulo, mensaje);
    EXPECT_NE(p.dialogo(), nullptr);
    EXPECT_EQ(p.dialogo()->GetValue(), 0);
    p.cerrar();
    EXPECT_EQ(p.dialogo(), nullptr);
    p.cerrar();
    pruebas::drenar();
}

// The dialog as the start-up drives it, looked at while the server keeps the version check
// waiting: at its second beat with no byte come, the wait is let go.
class ProgresoMirado : public ProgresoVentana {
  public:
    explicit ProgresoMirado(pruebasNorv::ServidorCatalogo& s) : s_(s) {}
    void latido() override {
        ProgresoVentana::latido();
        if (!s_.versionRetenida() || ++latidos_ < 2) return;
        if (dialogo() && dialogo()->IsShown()) {
            mensaje = dialogo()->GetMessage().utf8_string();
            pruebas::capturar(*dialogo(), "ventanaProgresoEsperaServidor");
        }
        s_.soltar();
    }
    std::string mensaje;  // the dialog's, when it was shown during the wait

  private:
    pruebasNorv::ServidorCatalogo& s_;
    int latidos_ = 0;
};

using EsperaServidor = pruebasNorv::EntornoCatalogo;

// A server that takes the connection and then says nothing: the download's dialog is up from the
// version check on and repaints while the plug-in waits, so the windows never look dead; it goes
// once the server has answered.
TEST_F(EsperaServidor, ElDialogoSeMuestraMientrasElServidorNoResponde) {
    auto& s = conServidor();
    s.retenerVersion();
    ProgresoMirado p(s);
    const auto r = norv::cargaCatalogo::getInformacionBD(a, p);
    EXPECT_EQ(r.via, norv::cargaCatalogo::ResultadoInicio::Via::instantanea);
    EXPECT_EQ(r.aviso, "");
    EXPECT_EQ(p.mensaje, "Espere mientras se descargan los datos...");
    EXPECT_EQ(p.dialogo(), nullptr);
    pruebas::drenar();
}

}  // namespace
