/*
 * Shows windows of the running wxGTK application, measures their layout, captures them as pictures
 * and feeds them synthetic input. Much of it leans on one event pump: a window is pumped several
 * times before it is measured, and a capture runs the layout check first. The check walks the tree
 * of child windows and gathers lines of text, which become non-fatal test failures, so one run
 * reports them all. The application object must be an AppPrueba, because the pump casts to it
 * unchecked.
 */
#include "comun/ventanas.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <set>

#include "plataforma/miWxBases/listaInforme.h"

namespace pruebas {

namespace fs = std::filesystem;

// Each round handles posted events, deletions, GTK events and idle work, and the loop ends at the
// first round that leaves nothing more to do. The cap of 50 rounds bounds a window that keeps
// asking for idle time, so work may still be pending on return.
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
    // Takes the objects whose deletion was asked for during the last round, after that round's own
    // call.
    static_cast<AppPrueba*>(wxTheApp)->borrarPendientes();
}

namespace {

// Gives the class, the first 60 characters of the label and the name, leaving out what is empty: a
// button may read wxButton «Aceptar» (button).
std::string describir(const wxWindow& w) {
    std::string r =
        w.GetClassInfo() ? wxString(w.GetClassInfo()->GetClassName()).utf8_string() : "?";
    const wxString etiqueta = w.GetLabel();
    if (!etiqueta.empty()) r += " «" + etiqueta.Left(60).utf8_string() + "»";
    if (!w.GetName().empty()) r += " (" + w.GetName().utf8_string() + ")";
    return r;
}

std::string rectangulo(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "×" +
           std::to_string(r.height);
}

// Controls whose whole content must show: their best size is what it takes.
bool debeVerseEntero(const wxWindow& w) {
    return dynamic_cast<const wxStaticText*>(&w) || dynamic_cast<const wxCheckBox*>(&w) ||
           dynamic_cast<const wxRadioButton*>(&w) || dynamic_cast<const wxButton*>(&w) ||
           dynamic_cast<const wxStaticBitmap*>(&w);
}

// The list's own texts: its columns within its width, and every text cell shown whole, each of
// its lines within the cell (the list draws 3 pixels in from either side) and all of them
// within the row's height.
void revisarLista(miWxBases::ListaInforme& l, std::vector<std::string>& defectos) {
    int anchoColumnas = 0;
    for (int c = 0; c < l.GetColumnCount(); ++c) anchoColumnas += l.rectanguloCelda(0, c).width;
    if (l.GetItemCount() > 0 && anchoColumnas > l.GetClientSize().x)
        defectos.push_back(describir(l) + ": las columnas miden " + std::to_string(anchoColumnas) +
                           " y la lista " + std::to_string(l.GetClientSize().x));
    // Blanks at a line break may be gone from the drawn lines, so only the other characters are
    // compared: "muro de" and "corcho" join to match "muro de corcho". A difference that remains
    // means text was cut or replaced.
    const auto sinBlancos = [](wxString t) {
        t.Replace(" ", "");
        t.Replace("\n", "");
        return t;
    };
    for (long f = 0; f < l.GetItemCount(); ++f)
        for (int c = 0; c < l.GetColumnCount(); ++c) {
            // A cell that holds a window draws no text of its own; revisar measures that window as
            // a child.
            if (l.GetItemWindow(f, c)) continue;
            const wxString texto = l.GetItemText(f, c);
            const auto lineas = l.lineasTexto(f, c);
            const wxRect celda = l.rectanguloCelda(f, c);
            const std::string donde = describir(l) + " fila " + std::to_string(f) + " columna " +
                                      std::to_string(c) + " «" + texto.utf8_string() + "»";
            wxString unidas;
            int alto = 0;
            for (const auto& linea : lineas) {
                unidas += linea;
                const wxSize t = l.GetTextExtent(linea);
                alto += l.GetCharHeight();
                // In a cell 100 pixels wide a line of 94 passes and one of 95 is reported.
                if (t.x > celda.width - 6)
                    defectos.push_back(donde + ": la línea «" + linea.utf8_string() + "» mide " +
                                       std::to_string(t.x) + " en una celda de " +
                                       std::to_string(celda.width));
            }
            if (sinBlancos(unidas) != sinBlancos(texto))
                defectos.push_back(donde + ": solo se dibuja «" + unidas.utf8_string() + "»");
            if (alto > celda.height)
                defectos.push_back(donde + ": sus líneas miden " + std::to_string(alto) +
                                   " de alto en una celda de " + std::to_string(celda.height));
        }
}

// Checks the direct children against this parent, then recurses into each. Child rectangles are
// relative to their parent's client area, so a level can only be measured against its own parent
// and siblings.
void revisar(wxWindow& padre, std::vector<std::string>& defectos) {
    if (auto* l = dynamic_cast<miWxBases::ListaInforme*>(&padre)) revisarLista(*l, defectos);
    std::vector<wxWindow*> visibles;
    // Dialogs and frames may be children too, but their position is on the screen, not within the
    // parent.
    for (wxWindow* w : padre.GetChildren())
        if (w->IsShown() && !w->IsTopLevel()) visibles.push_back(w);
    const wxSize cliente = padre.GetClientSize();
    const bool desplazable = dynamic_cast<wxScrollHelper*>(&padre) != nullptr;
    for (std::size_t i = 0; i < visibles.size(); ++i) {
        wxWindow& w = *visibles[i];
        const wxRect r = w.GetRect();
        // A control without area covers nothing and can't be judged; its children are skipped with
        // it.
        if (r.width <= 0 || r.height <= 0) continue;
        // GetRight and GetBottom give the last pixel inside the rectangle, hence >=. In a client
        // area 100 wide, a control at x 60 with width 40 ends at 99 and fits; with width 41 it
        // ends at 100 and is reported.
        if (!desplazable &&
            (r.x < 0 || r.y < 0 || r.GetRight() >= cliente.x || r.GetBottom() >= cliente.y))
            defectos.push_back(describir(w) + " en " + rectangulo(r) + " se sale de " +
                               describir(padre) + " (" + std::to_string(cliente.x) + "×" +
                               std::to_string(cliente.y) + ")");
        if (debeVerseEntero(w)) {
            const wxSize mejor = w.GetBestSize();
            if (r.width < mejor.x || r.height < mejor.y)
                defectos.push_back(describir(w) + " mide " + rectangulo(r) + " y necesita " +
                                   std::to_string(mejor.x) + "×" + std::to_string(mejor.y));
        }
        // Starting after i compares each pair once, so an overlap gives one line and not two.
        for (std::size_t j = i + 1; j < visibles.size(); ++j) {
            // A static box holds the controls drawn inside it.
            if (dynamic_cast<wxStaticBox*>(&w) || dynamic_cast<wxStaticBox*>(visibles[j])) continue;
            const wxRect otro = visibles[j]->GetRect();
            if (otro.width > 0 && otro.height > 0 && r.Intersects(otro))
                defectos.push_back(describir(w) + " en " + rectangulo(r) + " tapa " +
                                   describir(*visibles[j]) + " en " + rectangulo(otro));
        }
        revisar(w, defectos);
    }
}

}  // namespace

std::vector<std::string> defectosDisposicion(wxWindow& ventana) {
    std::vector<std::string> defectos;
    if (ventana.IsTopLevel()) {
        const wxSize t = ventana.GetSize();
        if (t.x > 1024 || t.y > 768)
            defectos.push_back("la ventana mide " + std::to_string(t.x) + "×" +
                               std::to_string(t.y) + " y no cabe en una pantalla de 1024×768");
    }
    revisar(ventana, defectos);
    return defectos;
}

namespace {
// Shown, raised and given time to lay out and paint.
void mostrar(wxWindow& ventana) {
    // The window system answers a show or resize in its own time, so one drain could find the
    // queue empty too early. Five drains with 30 ms pauses leave at least 150 ms for the answers
    // to arrive.
    ventana.Show();
    ventana.Raise();
    ventana.Update();
    for (int i = 0; i < 5; ++i) {
        drenar();
        wxMilliSleep(30);
    }
}
}  // namespace

void comprobarDisposicion(wxWindow& ventana, const std::string& nombre) {
    mostrar(ventana);
    for (const auto& d : defectosDisposicion(ventana)) ADD_FAILURE() << nombre << ": " << d;
}

// The path is returned even when the capture fails; the failure is recorded in the test, so a
// caller must not take the path as proof that the file exists.
fs::path capturar(wxWindow& ventana, const std::string& nombre) {
    comprobarDisposicion(ventana, nombre);
    const char* dir = std::getenv("NORV_CAPTURAS");
    // An empty variable counts as unset, and the pictures then go to the system's temporary
    // folder.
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
    // Samples every third pixel in both directions and stops at the third colour, since two
    // already prove the picture isn't blank.
    for (int y = 0; y < gdk_pixbuf_get_height(pb) && colores.size() < 3; y += 3)
        for (int x = 0; x < gdk_pixbuf_get_width(pb) && colores.size() < 3; x += 3) {
            // Rows may be padded, so the row step is the stride and not width × channels.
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

// The layout is checked at both sizes, because each capture runs the check. The own size is read
// after the first capture, once the window has been shown and settled.
void capturarEnDosTamanos(wxWindow& ventana, const std::string& nombre) {
    capturar(ventana, nombre);
    const wxSize propio = ventana.GetSize();
    ventana.SetSize(1024, 768);
    ventana.Layout();
    capturar(ventana, nombre + "-1024x768");
    ventana.SetSize(propio);
    ventana.Layout();
    drenar();
}

// The installed function holds a pointer to this object and reads respuesta at each question, so a
// test can change the answer midway.
RespondedorDialogos::RespondedorDialogos(bool r) : respuesta(r) {
    norv::miWx::fijarRespondedor([this](const norv::miWx::Dialogo& d) {
        vistos.push_back(d);
        return respuesta;
    });
}

// Clears the responder and doesn't bring back an earlier one, so two of these objects must not
// overlap in life.
RespondedorDialogos::~RespondedorDialogos() {
    norv::miWx::fijarRespondedor({});
}

namespace {
// Calls the window's handlers directly, without moving the real pointer. Handlers have run on
// return, but events they post wait for the caller to call drenar.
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

// The editor exists for use only once editar has accepted the cell. Enter is sent as the editor's
// own event, with its id and object set so that handlers bound by either find it, and the drain
// lets queued work finish before the caller looks at the cell.
bool teclearCelda(miWxBases::MiEditableListCtrl& lista, long fila, int columna,
                  const std::string& texto) {
    if (!lista.editar(fila, columna)) return false;
    lista.editor()->SetValue(wxString::FromUTF8(texto));
    wxCommandEvent e(wxEVT_TEXT_ENTER, lista.editor()->GetId());
    e.SetEventObject(lista.editor());
    lista.editor()->ProcessWindowEvent(e);
    drenar();
    return true;
}

}  // namespace pruebas
