// Which window each window and each box of the plug-in stands over, on a display without a
// window manager (what the toolkit tells the display is what a manager would go by): every
// window of a road is transient for the window that opened it, the set list for the host's main
// window; every box stands over the window that asked, and a box of the host over its main
// window.
#include <gtest/gtest.h>

#include <string>

#include "anfitrionConCatalogo.h"
#include "norv/paneles/hojaRotuloLoteReciente.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

using namespace norv::paneles;

namespace {

Window ventanaX(wxWindow& w) {
    GdkWindow* g = w.GetHandle() ? gtk_widget_get_window(w.GetHandle()) : nullptr;
    return g ? GDK_WINDOW_XID(g) : 0;
}

// The window `v` tells the display it is transient for (WM_TRANSIENT_FOR), 0 for none.
Window transitoriaDe(wxWindow& v) {
    pruebas::drenar();
    Window w = 0;
    if (!XGetTransientForHint(gdk_x11_get_default_xdisplay(), ventanaX(v), &w)) return 0;
    return w;
}

struct PadresVentanas : pruebas::AnfitrionConCatalogo {
    pruebas::RespondedorDialogos cajas{false};

    // The window stands over its owner, which is still open.
    static void sobreSuPropietaria(norv::miWx::BaseAsistente& v) {
        ASSERT_NE(v.parent, nullptr) << v.nombreClase();
        ASSERT_FALSE(v.parent->destruccionPedida()) << v.nombreClase();
        EXPECT_EQ(transitoriaDe(v), ventanaX(*v.parent)) << v.nombreClase();
    }

    // The one box shown since the last call: over `v`, saying `texto`.
    void unaCajaSobre(wxWindow& v, const std::string& texto) {
        ASSERT_EQ(cajas.vistos.size(), 1u) << texto;
        EXPECT_EQ(cajas.vistos[0].mensaje, texto);
        EXPECT_EQ(cajas.vistos[0].padre, &v) << texto;
        cajas.vistos.clear();
    }
};

}  // namespace

TEST_F(PadresVentanas, CadaVentanaSobreLaQueLaAbreYCadaCajaSobreLaQuePregunta) {
    m->Show();
    // The host's own box, with no window of the plug-in open.
    EXPECT_FALSE(m->abrir(dir / "no-existe.qiv"));
    ASSERT_EQ(cajas.vistos.size(), 1u);
    EXPECT_EQ(cajas.vistos[0].padre, m);
    cajas.vistos.clear();

    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->parent, m);
    sobreSuPropietaria(*lista);
    wxCommandEvent e;
    lista->OnButtonCrearConjunto(e);
    auto* rotulo = pruebas::abierta<AsistenteRotuloLoteReciente>();
    ASSERT_NE(rotulo, nullptr);
    sobreSuPropietaria(*rotulo);
    rotulo->OnButtonSiguiente(e);
    unaCajaSobre(*rotulo, "Introduzca un nombre que no esté vacío");
    dynamic_cast<HojaRotuloLoteReciente*>(rotulo->panelCuerpo)->nombreCuadro->SetValue("Fachadas");
    rotulo->OnButtonSiguiente(e);
    pruebas::drenar();

    auto* nuevo = pruebas::abierta<AsistenteLoteReciente>();
    ASSERT_NE(nuevo, nullptr);
    sobreSuPropietaria(*nuevo);
    nuevo->cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* marcado = pruebas::abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    sobreSuPropietaria(*marcado);
    pruebas::desmarcarElementos(*marcado, pruebas::noEsFachadaAlAire);
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* clase = pruebas::abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    sobreSuPropietaria(*clase);
    clase->OnButtonSiguiente(e);
    unaCajaSobre(*clase, "Selecciona un elemento");
    auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
    radios.pulsar(*radios.botones().front());
    clase->OnButtonSiguiente(e);
    pruebas::drenar();

    auto* articulo = pruebas::abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    sobreSuPropietaria(*articulo);
    articulo->OnButtonSiguiente(e);
    unaCajaSobre(*articulo, "Seleccione un espesor en la tabla");
    articulo->Close();
    pruebas::drenar();
    unaCajaSobre(*articulo, "¿Desea salir de esta pantalla? Se eliminará la medida seleccionada.");
    ASSERT_EQ(pruebas::abierta<AsistenteArticulo>(), articulo);
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    auto* resultados = pruebas::abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    sobreSuPropietaria(*resultados);
    EXPECT_TRUE(cajas.vistos.empty());

    // Back at the list, the question to leave it stands over it.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    lista->Close();
    pruebas::drenar();
    unaCajaSobre(*lista, "¿Desea salir del complemento?");
}
