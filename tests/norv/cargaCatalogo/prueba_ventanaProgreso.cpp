// The download's progress dialog: made with title and message, each value shown, the message
// kept through the transfer details, closed once.
#include <gtest/gtest.h>
#include <wx/progdlg.h>

#include "comun/ventanas.h"
#include "norv/cargaCatalogo/ventanaProgreso.h"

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

}  // namespace
