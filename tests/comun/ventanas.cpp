#include "comun/ventanas.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>

#include <cstdlib>
#include <set>

namespace pruebas {

namespace fs = std::filesystem;

void drenar() {
    for (int i = 0; i < 50; ++i) {
        wxTheApp->ProcessPendingEvents();
        static_cast<AppPrueba*>(wxTheApp)->borrarPendientes();
        bool mas = false;
        while (gtk_events_pending()) {
            gtk_main_iteration_do(false);
            mas = true;
        }
        if (wxTheApp->ProcessIdle()) mas = true;
        if (!mas && !wxTheApp->HasPendingEvents()) break;
    }
    static_cast<AppPrueba*>(wxTheApp)->borrarPendientes();
}

fs::path capturar(wxWindow& ventana, const std::string& nombre) {
    ventana.Show();
    ventana.Raise();
    ventana.Update();
    for (int i = 0; i < 5; ++i) {
        drenar();
        wxMilliSleep(30);
    }
    const char* dir = std::getenv("NORV_CAPTURAS");
    fs::path carpeta = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "capturas";
    fs::create_directories(carpeta);
    fs::path archivo = carpeta / (nombre + ".png");

    GtkWidget* w = ventana.GetHandle();
    GdkWindow* g = w ? gtk_widget_get_window(w) : nullptr;
    if (!g) {
        ADD_FAILURE() << "la ventana " << nombre << " no tiene ventana en pantalla";
        return archivo;
    }
    const wxSize t = ventana.GetSize();
    GdkPixbuf* pb = gdk_pixbuf_get_from_window(g, 0, 0, t.x, t.y);
    if (!pb) {
        ADD_FAILURE() << "no se pudo leer la pantalla de " << nombre;
        return archivo;
    }
    // Not blank: more than one colour.
    std::set<std::uint32_t> colores;
    const int canales = gdk_pixbuf_get_n_channels(pb);
    const int fila = gdk_pixbuf_get_rowstride(pb);
    const guchar* px = gdk_pixbuf_read_pixels(pb);
    for (int y = 0; y < gdk_pixbuf_get_height(pb) && colores.size() < 3; y += 3)
        for (int x = 0; x < gdk_pixbuf_get_width(pb) && colores.size() < 3; x += 3) {
            const guchar* p = px + y * fila + x * canales;
            colores.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GT(colores.size(), 1u) << nombre << ": la captura está en blanco";
    GError* error = nullptr;
    if (!gdk_pixbuf_save(pb, archivo.c_str(), "png", &error, nullptr)) {
        ADD_FAILURE() << "no se pudo guardar " << archivo << ": " << (error ? error->message : "");
        if (error) g_error_free(error);
    }
    g_object_unref(pb);
    return archivo;
}

RespondedorDialogos::RespondedorDialogos(bool r) : respuesta(r) {
    norv::miWx::fijarRespondedor([this](const norv::miWx::Dialogo& d) {
        vistos.push_back(d);
        return respuesta;
    });
}

RespondedorDialogos::~RespondedorDialogos() {
    norv::miWx::fijarRespondedor({});
}

namespace {
void raton(wxWindow& w, wxEventType tipo) {
    wxMouseEvent e(tipo);
    const wxSize s = w.GetClientSize();
    e.SetPosition(wxPoint(s.x / 2, s.y / 2));
    e.SetEventObject(&w);
    e.SetId(w.GetId());
    w.HandleWindowEvent(e);
}
}  // namespace

void pulsar(wxWindow& w) {
    raton(w, wxEVT_LEFT_DOWN);
    raton(w, wxEVT_LEFT_UP);
}
void entrar(wxWindow& w) {
    raton(w, wxEVT_ENTER_WINDOW);
}
void salir(wxWindow& w) {
    raton(w, wxEVT_LEAVE_WINDOW);
}

}  // namespace pruebas
