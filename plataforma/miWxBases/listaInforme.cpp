/*
 * Draws a scrolling report list itself: wrapped text cells, cells that hold a child window and
 * cells with a painted check box. A change of structure or size sets sucio_ and queues one Layout,
 * which rebuilds the row and column offsets, carries out a pending EnsureVisible and shows the
 * windows near the view. Painting, hit testing and placement read those same offsets, so they give
 * up or return empty results while sucio_ is set. Mouse and keyboard toggles of a box both end in
 * alternarCasilla, which sends wxEVT_CHECKBOX. MiEditableListCtrl lays a text entry over a cell
 * and reports the accepted text.
 */
#include "plataforma/miWxBases/listaInforme.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace miWxBases {

namespace {
constexpr int kRelleno = 4;      // pixels above and below a text cell
constexpr int kMargenTexto = 3;  // pixels left and right of a text cell

// Undoes the split of partirTexto for DrawLabel, which takes a block of lines as one string. No
// lines give an empty string, which the painter skips.
wxString lineasUnidasLista(const std::vector<wxString>& lineas) {
    wxString r;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        if (i > 0) r += '\n';
        r += lineas[i];
    }
    return r;
}
}  // namespace

// The toolkit's drawing of a check box without label in each state the list shows (ticked or
// not, the pointer over it, the keyboard's ring), in the list's text colour as a check box the
// list held would take it, over the list's background: one picture per state, made once.
class ListaInforme::DibujoCasilla {
  public:
    explicit DibujoCasilla(ListaInforme& lista) {
        // A real check box gives the size, the style path and the theme's sizes; it goes then.
        auto* muestra = new wxCheckBox(&lista, wxID_ANY, wxString());
        muestra->Hide();
        tam_ = muestra->GetBestSize();
        auto* widget = static_cast<GtkWidget*>(muestra->GetHandle());
        // The path belongs to the widget, so it is copied before the widget is destroyed; both
        // style contexts are built from this copy.
        GtkWidgetPath* ruta = gtk_widget_path_copy(gtk_widget_get_path(widget));
        muestra->Destroy();
        const wxColour c = lista.GetForegroundColour();
        css_ = gtk_css_provider_new();
        const std::string regla = "* { color: rgba(" + std::to_string(c.Red()) + "," +
                                  std::to_string(c.Green()) + "," + std::to_string(c.Blue()) + "," +
                                  std::to_string(c.Alpha() / 255.0) + "); }";
        gtk_css_provider_load_from_data(css_, regla.c_str(), -1, nullptr);
        boton_ = contexto(ruta, nullptr);
        GtkWidgetPath* rutaMarca = gtk_widget_path_copy(ruta);
        // Adds a node named "check" below the check box's own path. With boton_ as the parent
        // context, theme rules for an indicator inside a check box match, and inherited values
        // come down from it.
        gtk_widget_path_append_type(rutaMarca, G_TYPE_NONE);
        gtk_widget_path_iter_set_object_name(rutaMarca, -1, "check");
        marca_ = contexto(rutaMarca, boton_);
        gtk_widget_path_unref(rutaMarca);
        gtk_widget_path_unref(ruta);
        // Background and text colour are read once, here, so the list's colours have to be set
        // before its first box is made.
        fondo_ = lista.GetBackgroundColour();
    }
    ~DibujoCasilla() {
        g_object_unref(marca_);
        g_object_unref(boton_);
        g_object_unref(css_);
    }
    // The three raw pointers own one reference apiece, released in the destructor; a copy would
    // release them twice.
    DibujoCasilla(const DibujoCasilla&) = delete;
    DibujoCasilla& operator=(const DibujoCasilla&) = delete;

    const wxSize& tam() const { return tam_; }
    // Bits of the state: 1 ticked, 2 the pointer over it, 4 the keyboard's ring.
    const wxBitmap& imagen(int estado) {
        // A state asked for the first time gets an invalid bitmap from operator[], and IsOk()
        // being false is what triggers the drawing. std::map keeps its nodes in place, so the
        // returned reference stays good when other states are added.
        auto& b = imagenes_[estado];
        if (!b.IsOk()) b = dibujar(estado);
        return b;
    }

  private:
    // The new context's reference passes to the caller. padre is null for the outer context, which
    // has no parent to inherit from.
    GtkStyleContext* contexto(GtkWidgetPath* ruta, GtkStyleContext* padre) {
        GtkStyleContext* sc = gtk_style_context_new();
        gtk_style_context_set_path(sc, ruta);
        if (padre) gtk_style_context_set_parent(sc, padre);
        gtk_style_context_add_provider(sc, GTK_STYLE_PROVIDER(css_),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return sc;
    }
    // Renders one state with the theme into a memory surface, then copies the pixels into a
    // wxImage. State 5, for example, is 1 + 4: checked and focused, without the pointer.
    wxBitmap dibujar(int estado) {
        int estados = GTK_STATE_FLAG_NORMAL | GTK_STATE_FLAG_DIR_LTR;
        if (estado & 1) estados |= GTK_STATE_FLAG_CHECKED;
        if (estado & 2) estados |= GTK_STATE_FLAG_PRELIGHT;
        if (estado & 4) estados |= GTK_STATE_FLAG_FOCUSED;
        const auto flags = static_cast<GtkStateFlags>(estados);
        // The render calls below take the state from the context and not as an argument, so it is
        // set on both contexts first.
        gtk_style_context_set_state(boton_, flags);
        gtk_style_context_set_state(marca_, flags);
        // The indicator's box: its least size within its border and padding.
        int ancho = 0, alto = 0;
        gtk_style_context_get(marca_, flags, "min-width", &ancho, "min-height", &alto, nullptr);
        // Kept before border and padding are added: the background and frame fill the whole
        // indicator, the tick just this inner part.
        const int anchoMarca = ancho, altoMarca = alto;
        GtkBorder bordeMarca{}, rellenoMarca{}, relleno{}, borde{};
        gtk_style_context_get_border(marca_, flags, &bordeMarca);
        gtk_style_context_get_padding(marca_, flags, &rellenoMarca);
        ancho += bordeMarca.left + bordeMarca.right + rellenoMarca.left + rellenoMarca.right;
        alto += bordeMarca.top + bordeMarca.bottom + rellenoMarca.top + rellenoMarca.bottom;
        gtk_style_context_get_padding(boton_, flags, &relleno);
        gtk_style_context_get_border(boton_, flags, &borde);
        // At least one pixel each way, so that the surface and the image can be created even if
        // the best size came out empty.
        const int w = std::max(tam_.x, 1), h = std::max(tam_.y, 1);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, fondo_.Red() / 255.0, fondo_.Green() / 255.0,
                             fondo_.Blue() / 255.0);
        cairo_paint(cr);
        // Where a check box without label places it: within its own padding and border, at
        // the start, the height left shared out above and below.
        const double x = relleno.left + borde.left;
        // With h 24, no padding or border and alto 18, resto is 6 and y becomes 3. An indicator
        // taller than the room left gives a negative resto, which counts as 0, so it starts at the
        // top.
        const int resto = h - (relleno.top + borde.top + relleno.bottom + borde.bottom + alto);
        const double y = relleno.top + borde.top + std::max(resto, 0) / 2;
        gtk_render_background(marca_, cr, x, y, ancho, alto);
        gtk_render_frame(marca_, cr, x, y, ancho, alto);
        // The tick in the box's content, as the toolkit draws its icon.
        gtk_render_check(marca_, cr, x + bordeMarca.left + rellenoMarca.left,
                         y + bordeMarca.top + rellenoMarca.top, anchoMarca, altoMarca);
        if (estado & 4) gtk_render_focus(boton_, cr, x, y, ancho, alto);
        cairo_destroy(cr);
        // Pending drawing has to reach the memory before the pixels are read directly.
        cairo_surface_flush(s);
        wxImage imagen(w, h);
        const unsigned char* datos = cairo_image_surface_get_data(s);
        // A row may take more bytes than 4 * w, so rows are stepped by the stride.
        const int paso = cairo_image_surface_get_stride(s);
        for (int fila = 0; fila < h; ++fila)
            for (int col = 0; col < w; ++col) {
                std::uint32_t px;
                // An RGB24 pixel is a 32-bit word in the machine's byte order with red in bits 16
                // to 23: 0x00336699 gives red 0x33, green 0x66 and blue 0x99. Reading it as a word
                // keeps the shifts right on either byte order.
                std::memcpy(&px, datos + fila * paso + 4 * col, 4);
                imagen.SetRGB(col, fila, (px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff);
            }
        cairo_surface_destroy(s);
        return wxBitmap(imagen);
    }

    wxSize tam_;
    wxColour fondo_;
    GtkCssProvider* css_ = nullptr;
    GtkStyleContext* boton_ = nullptr;
    GtkStyleContext* marca_ = nullptr;
    // Keyed by the state bits, 0 to 7, and filled as the states are first painted.
    std::map<int, wxBitmap> imagenes_;
};

ListaInforme::ListaInforme(wxWindow* parent, wxWindowID id, const wxSize& size, long agwStyle)
    : wxScrolledWindow(parent, id, wxDefaultPosition, size, wxVSCROLL | wxBORDER_THEME),
      estilo_(agwStyle) {
    // wxAutoBufferedPaintDC in OnPaint needs this style: the handler paints the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    // No horizontal scrolling, and vertical steps of 10 pixels; llevarAVista reads this step back
    // to compute its target.
    SetScrollRate(0, 10);
    altoTexto_ = GetCharHeight();
    Bind(wxEVT_PAINT, &ListaInforme::OnPaint, this);
    // A new size alters which rows are in view but no offset, because column widths are fixed
    // numbers. Placing the windows again is enough, without a rebuild.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        mostrarVisibles();
    });
    // Before the toolkit's own handling of the key: Tab and the arrows would move the keyboard
    // out of the list.
    Bind(wxEVT_CHAR_HOOK, &ListaInforme::OnTecla, this);
    for (const auto tipo : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_LEAVE_WINDOW})
        Bind(tipo, &ListaInforme::OnRaton, this);
    const auto cambioFoco = [this](wxFocusEvent& e) {
        e.Skip();
        if (casillas_ == 0) return;
        // Entering the list with no valid current box picks the first one: the search from -1 with
        // step 1 starts at row 0.
        if (e.GetEventType() == wxEVT_SET_FOCUS && columnaCasilla(casillaActual_) < 0)
            casillaActual_ = siguienteCasilla(-1, 1);
        // The keyboard ring is drawn just while the list has the focus, so gaining and losing it
        // both need a repaint.
        Refresh();
    };
    Bind(wxEVT_SET_FOCUS, cambioFoco);
    Bind(wxEVT_KILL_FOCUS, cambioFoco);
}

// Defined here, where DibujoCasilla is a complete type, so that the member owning it can be
// destroyed.
ListaInforme::~ListaInforme() = default;

// The position is clamped, so with 3 columns an index of 9 appends at 3; the result is the place
// taken. Existing rows get an empty cell at the same place, which keeps cells and columns in step.
int ListaInforme::InsertColumn(int col, const wxString& titulo, int ancho, int alineacion) {
    col = std::clamp(col, 0, GetColumnCount());
    columnas_.insert(columnas_.begin() + col, Columna{titulo, ancho, alineacion});
    for (auto& f : filas_) f.insert(f.begin() + col, Celda{});
    sucio_ = true;
    pedirRecolocar();
    return col;
}

void ListaInforme::SetColumnWidth(int col, int ancho) {
    if (col < 0 || col >= GetColumnCount()) return;
    columnas_[col].ancho = ancho;
    sucio_ = true;
    pedirRecolocar();
}

long ListaInforme::InsertStringItem(long fila, const wxString& texto) {
    fila = std::clamp(fila, 0L, GetItemCount());
    // A row has at least one cell, even before the first column exists, so nueva[0] is there to
    // take the text. Rows thus have no fewer cells than there are columns, and the setters rely on
    // this when they check col against the column count alone.
    std::vector<Celda> nueva(std::max<std::size_t>(columnas_.size(), 1));
    nueva[0].texto = texto;
    filas_.insert(filas_.begin() + fila, std::move(nueva));
    sucio_ = true;
    pedirRecolocar();
    return fila;
}

void ListaInforme::SetStringItem(long fila, int col, const wxString& texto) {
    if (fila < 0 || fila >= GetItemCount() || col < 0 || col >= GetColumnCount()) return;
    auto& c = filas_[fila][col];
    c.texto = texto;
    // -1 matches no real width and makes the next reconstruir wrap the new text. If the offsets
    // are current, the wrapping is done at once below.
    c.anchoPartido = -1;
    if (!sucio_) {
        // A text of as many lines as before keeps the rows where they are.
        const std::size_t antes = c.lineas.size();
        c.lineas = partirTexto(texto, anchoTexto(col));
        c.anchoPartido = anchoTexto(col);
        if (c.lineas.size() != antes) {
            sucio_ = true;
            pedirRecolocar();
        }
    }
    Refresh();
}

std::vector<wxString> ListaInforme::lineasTexto(long fila, int col) const {
    auto* c = celda(fila, col);
    // While sucio_ is set the stored lines may belong to an older width or text, so none are
    // returned.
    if (sucio_ || !c || c->ventana || c->casilla >= 0) return {};
    return c->lineas;
}

int ListaInforme::anchoTexto(int col) const {
    // A column of 100 leaves 94 for the text. One of 4 would give -2 and is raised to 1, so the
    // result never collides with the -1 that marks a cell as not yet wrapped.
    return std::max(1, columnas_[col].ancho - 2 * kMargenTexto);
}

// Fills lines greedily, word by word, measuring with the list's current font. Empty text gives no
// lines at all; a paragraph without words still gives one.
std::vector<wxString> ListaInforme::partirTexto(const wxString& texto, int ancho) const {
    std::vector<wxString> r;
    if (texto.empty()) return r;
    // The usual case, one measure.
    if (texto.Find('\n') == wxNOT_FOUND && GetTextExtent(texto).x <= ancho) return {texto};
    const auto cabe = [&](const wxString& t) { return GetTextExtent(t).x <= ancho; };
    // The '\0' turns off wxSplit's escape character, so backslashes in the text stay as they are.
    for (const wxString& parrafo : wxSplit(texto, '\n', '\0')) {
        // The blanks a paragraph starts with start each of its lines, so that they stand
        // under each other.
        std::size_t blancos = 0;
        while (blancos < parrafo.length() && parrafo[blancos] == ' ') ++blancos;
        const wxString sangria = parrafo.Left(blancos);
        wxString linea = sangria;
        // Tells a line that holds a word from one with just its indentation: the first word is
        // joined without a blank, and an indentation alone is not pushed out as a line before it.
        bool empezada = false;
        // Split at single blanks so that the text's own runs of blanks stay.
        for (wxString palabra : wxSplit(parrafo.Mid(blancos), ' ', '\0')) {
            // Blank runs survive because the split leaves empty words: "a", "" and "b" grow into
            // "a " and then into the full text with both its blanks.
            if (empezada && cabe(linea + " " + palabra)) {
                linea += " " + palabra;
                continue;
            }
            if (empezada) {
                r.push_back(linea);
                linea = sangria;
            }
            // A word wider than the column goes on in the next line, cut where it fills one.
            while (!cabe(linea + palabra) && palabra.length() > 1) {
                // Starting at 1 takes a letter per pass even in a column narrower than one letter,
                // so the loop ends. In a column three equal letters wide, "abcdefgh" gives "abc"
                // and "def", and "gh" is left to start the next line.
                std::size_t n = 1;
                while (n + 1 < palabra.length() && cabe(linea + palabra.Left(n + 1))) ++n;
                r.push_back(linea + palabra.Left(n));
                palabra = palabra.Mid(n);
                linea = sangria;
            }
            linea += palabra;
            empezada = true;
        }
        // Also reached when the paragraph had no words, so a blank line in the text keeps its
        // height in the cell.
        r.push_back(linea);
    }
    return r;
}

// Puts a window into a cell in place of a box or of the window there before, which is deleted. A
// null ventana empties the place, and the cell's text shows again.
void ListaInforme::SetItemWindow(long fila, int col, wxWindow* ventana, bool expand) {
    if (fila < 0 || fila >= GetItemCount() || col < 0 || col >= GetColumnCount()) return;
    auto& c = filas_[fila][col];
    if (c.ventana && c.ventana != ventana) quitarVentana(c.ventana);
    // casillas_ has to equal the number of cells with a box: focus, key, mouse and paint code skip
    // their box work when it is 0.
    if (c.casilla >= 0) {
        c.casilla = -1;
        --casillas_;
    }
    c.ventana = ventana;
    c.expand = expand;
    if (ventana) {
        // Hidden until its row is in view.
        ventana->Hide();
        // Row height and placement use the size taken here, not one the window asks for later.
        c.tam = ventana->GetBestSize();
    }
    sucio_ = true;
    pedirRecolocar();
}

wxWindow* ListaInforme::GetItemWindow(long fila, int col) const {
    auto* c = celda(fila, col);
    return c ? c->ventana : nullptr;
}

// A cell keeps its text when a window or a box takes its place, so this can return text that is
// not on screen.
wxString ListaInforme::GetItemText(long fila, int col) const {
    auto* c = celda(fila, col);
    return c ? c->texto : wxString();
}

// Checks col against the row's own cells, since a row made before any column has one cell more
// than the columns. The pointer holds until rows or cells are inserted or removed.
const ListaInforme::Celda* ListaInforme::celda(long fila, int col) const {
    if (fila < 0 || fila >= GetItemCount() || col < 0 ||
        col >= static_cast<int>(filas_[fila].size()))
        return nullptr;
    return &filas_[fila][col];
}

// The window leaves visibles_ before it is deleted, because mostrarVisibles later calls Hide on
// the windows left in that set. Clearing or replacing the cell's own pointer is up to the caller.
void ListaInforme::quitarVentana(wxWindow* w) {
    // The window may be the one whose handler is running: hide it now,
    // delete it once the handler has returned.
    visibles_.erase(w);
    w->Hide();
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(w);
    else
        w->Destroy();
}

bool ListaInforme::DeleteItem(long fila) {
    if (fila < 0 || fila >= GetItemCount()) return false;
    for (auto& c : filas_[fila]) {
        if (c.ventana) quitarVentana(c.ventana);
        if (c.casilla >= 0) --casillas_;
    }
    filas_.erase(filas_.begin() + fila);
    // The remembered rows follow the shift: after deleting row 3, a current row 5 becomes 4, row 2
    // stays, and row 3 itself becomes -1, meaning none.
    for (long* f : {&casillaActual_, &casillaEncima_, &casillaPulsada_})
        if (*f == fila)
            *f = -1;
        else if (*f > fila)
            --*f;
    sucio_ = true;
    pedirRecolocar();
    return true;
}

bool ListaInforme::DeleteAllItems() {
    for (auto& f : filas_)
        for (auto& c : f)
            if (c.ventana) quitarVentana(c.ventana);
    filas_.clear();
    // Set to zero as a whole, as the loop above deals with windows alone. The columns stay.
    casillas_ = 0;
    casillaActual_ = casillaEncima_ = casillaPulsada_ = -1;
    sucio_ = true;
    pedirRecolocar();
    return true;
}

void ListaInforme::SetItemCasilla(long fila, int col, bool marcada) {
    if (fila < 0 || fila >= GetItemCount() || col < 0 || col >= GetColumnCount()) return;
    // The drawings are made with the first box, as they need a temporary child control and the
    // list's colours. From then on the list can take the focus, because painted boxes are no
    // windows that could take it themselves.
    if (!dibujoCasilla_) {
        dibujoCasilla_ = std::make_unique<DibujoCasilla>(*this);
        SetCanFocus(true);
    }
    auto& c = filas_[fila][col];
    if (c.ventana) {
        quitarVentana(c.ventana);
        c.ventana = nullptr;
    }
    // Counted just when the cell had no box, so setting the tick of an existing one leaves
    // casillas_ alone. No event is sent here, unlike in alternarCasilla.
    if (c.casilla < 0) ++casillas_;
    c.casilla = marcada ? 1 : 0;
    // The first box takes the keyboard when the list does.
    if (columnaCasilla(casillaActual_) < 0) casillaActual_ = fila;
    c.tam = dibujoCasilla_->tam();
    sucio_ = true;
    pedirRecolocar();
}

// Three answers: no value for a cell without a box or out of range, otherwise ticked or not.
std::optional<bool> ListaInforme::casilla(long fila, int col) const {
    const Celda* c = celda(fila, col);
    if (!c || c->casilla < 0) return std::nullopt;
    return c->casilla == 1;
}

// Current, hovered and pressed boxes are remembered by row number, and this finds the column
// again: the first box of the row, or -1.
int ListaInforme::columnaCasilla(long fila) const {
    if (fila < 0 || fila >= GetItemCount()) return -1;
    for (int c = 0; c < static_cast<int>(filas_[fila].size()); ++c)
        if (filas_[fila][c].casilla >= 0) return c;
    return -1;
}

// The start row itself is not looked at. With boxes in rows 0 and 3, going down from 0 gives 3,
// and from 3 gives -1. paso must not be 0, or the loop would stay on one row.
long ListaInforme::siguienteCasilla(long fila, int paso) const {
    for (long f = fila + paso; f >= 0 && f < GetItemCount(); f += paso)
        if (columnaCasilla(f) >= 0) return f;
    return -1;
}

void ListaInforme::ponerCasillaActual(long fila) {
    if (fila == casillaActual_) return;
    const long antes = std::exchange(casillaActual_, fila);
    // The old box loses the ring and the new one gains it; -1 and rows without a box are passed
    // over.
    for (long f : {antes, fila})
        if (const int c = columnaCasilla(f); c >= 0) RefreshRect(rectanguloCasilla(f, c));
    if (fila >= 0) EnsureVisible(fila);
}

bool ListaInforme::alternarCasilla(long fila, int col) {
    if (fila < 0 || fila >= GetItemCount() || col < 0 ||
        col >= static_cast<int>(filas_[fila].size()) || filas_[fila][col].casilla < 0)
        return false;
    auto& c = filas_[fila][col];
    c.casilla = 1 - c.casilla;
    ponerCasillaActual(fila);
    // Needed although ponerCasillaActual repaints: that method returns at once when the row is
    // already current.
    RefreshRect(rectanguloCasilla(fila, col));
    wxCommandEvent e(wxEVT_CHECKBOX, GetId());
    e.SetEventObject(this);
    e.SetInt(c.casilla);
    e.SetExtraLong(fila);
    // Sent last, with the new state as its int and the row as its extra long. A handler may delete
    // rows, which would leave c dangling, so nothing after it uses c.
    ProcessWindowEvent(e);
    return true;
}

wxRect ListaInforme::rectanguloCasilla(long fila, int col) const {
    const wxRect r = rectanguloVirtual(fila, col);
    const Celda* x = celda(fila, col);
    if (r.IsEmpty() || !x || x->casilla < 0) return {};
    // Four pixels of the row's height stay free. In a cell 100 wide and 30 high, a 20 by 20 box
    // sits 5 pixels down, and 40 pixels in if the column is centred.
    const wxSize m(std::min(x->tam.x, r.width), std::min(x->tam.y, r.height - 4));
    const bool centrada =
        col < GetColumnCount() && columnas_[col].alineacion & wxALIGN_CENTRE_HORIZONTAL;
    return wxRect(CalcScrolledPosition(wxPoint(r.x + (centrada ? (r.width - m.x) / 2 : 0),
                                               r.y + (r.height - m.y) / 2)),
                  m);
}

// The boxes are painted, so the list itself has to be the stop for the keyboard; without boxes the
// base class decides.
bool ListaInforme::AcceptsFocus() const {
    return casillas_ > 0 || wxScrolledWindow::AcceptsFocus();
}

bool ListaInforme::AcceptsFocusFromKeyboard() const {
    return casillas_ > 0 || wxScrolledWindow::AcceptsFocusFromKeyboard();
}

void ListaInforme::OnTecla(wxKeyEvent& e) {
    if (casillas_ == 0) {
        e.Skip();
        return;
    }
    // The ring is held back until a key is used, so working with the mouse alone does not bring it
    // up.
    focoVisible_ = true;
    const int tecla = e.GetKeyCode();
    const bool atras = tecla == WXK_UP || (tecla == WXK_TAB && e.ShiftDown());
    switch (tecla) {
        case WXK_SPACE:
        case WXK_NUMPAD_SPACE:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (const int c = columnaCasilla(casillaActual_); c >= 0)
                alternarCasilla(casillaActual_, c);
            return;
        case WXK_TAB:
            // Tab goes on to the toolkit when tabulador finds no further box, which lets the
            // keyboard leave the list.
            if (!tabulador(atras)) e.Skip();
            return;
        case WXK_DOWN:
        case WXK_UP:
            if (const long otra = siguienteCasilla(casillaActual_, atras ? -1 : 1); otra >= 0)
                ponerCasillaActual(otra);
            // At the first or last box the current one stays, yet the ring may have just become
            // visible, so the list is repainted in either case.
            Refresh();
            return;
        default:
            e.Skip();
    }
}

bool ListaInforme::tabulador(bool atras) {
    // With the focus in a child, such as a cell's window, Tab is not taken over.
    if (casillas_ == 0 || wxWindow::FindFocus() != this) return false;
    focoVisible_ = true;
    if (const long otra = siguienteCasilla(casillaActual_, atras ? -1 : 1); otra >= 0) {
        ponerCasillaActual(otra);
        Refresh();
        return true;
    }
    // Past the last box or before the first: the window's next or previous control.
    Refresh();
    return false;
}

void ListaInforme::OnRaton(wxMouseEvent& e) {
    e.Skip();
    if (casillas_ == 0) return;
    long sobre = -1;
    if (e.GetEventType() != wxEVT_LEAVE_WINDOW) {
        const auto [f, c] = celdaEn(e.GetPosition());
        // The pointer has to be on the box's own rectangle; the rest of its cell does not count.
        if (f >= 0 && c >= 0 && filas_[f][c].casilla >= 0 &&
            rectanguloCasilla(f, c).Contains(e.GetPosition()))
            sobre = f;
    }
    if (sobre != casillaEncima_) {
        // RefreshRect just marks the areas. Painting comes later and finds the new casillaEncima_
        // set below.
        for (long f : {casillaEncima_, sobre})
            if (const int c = columnaCasilla(f); c >= 0) RefreshRect(rectanguloCasilla(f, c));
        casillaEncima_ = sobre;
    }
    if (e.GetEventType() == wxEVT_LEFT_DOWN) {
        casillaPulsada_ = sobre;
        if (sobre >= 0) {
            SetFocus();
            ponerCasillaActual(sobre);
        }
    } else if (e.GetEventType() == wxEVT_LEFT_UP) {
        // A press and its release on the same box tick it, as a check box's.
        const long pulsada = std::exchange(casillaPulsada_, -1);
        // Pressing on row 2 and releasing on row 3, or away from the boxes, toggles nothing. The
        // press is already forgotten here, so a later release cannot use it.
        if (sobre >= 0 && sobre == pulsada) alternarCasilla(sobre, columnaCasilla(sobre));
    }
}

void ListaInforme::pedirRecolocar() {
    // Filling the list with a thousand rows queues a single Layout. If Layout runs earlier for
    // another reason it clears the flag, and the queued call then does nothing.
    if (recolocarPendiente_) return;
    recolocarPendiente_ = true;
    CallAfter([this] {
        if (recolocarPendiente_) Layout();
    });
}

int ListaInforme::altoCabecera() const {
    return estilo_ & ULC_NO_HEADER ? 0 : altoTexto_ + 2 * kRelleno + 2;
}

void ListaInforme::reconstruir() {
    const int nc = std::max(GetColumnCount(), 1);
    // Offsets are running sums with one entry more than there are columns: widths 80 and 120 give
    // 0, 80, 200. Without columns there is one of width 0, so the readers find two entries.
    inicioColumna_.assign(1, 0);
    for (int c = 0; c < nc; ++c)
        inicioColumna_.push_back(inicioColumna_.back() +
                                 (c < GetColumnCount() ? columnas_[c].ancho : 0));
    // A row is as high as its tallest cell: a text line with its padding, or
    // a window with two pixels above and below.
    const int altoFila = altoTexto_ + 2 * kRelleno;
    // The first row starts below the headings. With a text height of 16 the headings take 26, so a
    // one-line row of 24 runs from 26 to 50; a cell of three lines makes its row 3 * 16 + 8 = 56
    // high.
    inicioFila_.assign(1, altoCabecera());
    for (auto& f : filas_) {
        int alto = altoFila;
        for (int c = 0; c < static_cast<int>(f.size()); ++c) {
            auto& x = f[c];
            if (x.ventana || x.casilla >= 0) {
                alto = std::max(alto, x.tam.y + 4);
                continue;
            }
            // Only a text whose column changed width is measured again.
            const int ancho = c < GetColumnCount() ? anchoTexto(c) : 1;
            if (x.anchoPartido != ancho) {
                x.lineas = partirTexto(x.texto, ancho);
                x.anchoPartido = ancho;
            }
            alto = std::max(alto, static_cast<int>(x.lineas.size()) * altoTexto_ + 2 * kRelleno);
        }
        inicioFila_.push_back(inicioFila_.back() + alto);
    }
    SetVirtualSize(inicioColumna_.back(), inicioFila_.back());
    // Cleared after SetVirtualSize: a size event it sets off still finds sucio_ set, and
    // mostrarVisibles returns at once.
    sucio_ = false;
}

bool ListaInforme::SetFont(const wxFont& fuente) {
    if (!wxScrolledWindow::SetFont(fuente)) return false;
    // Rows and wrapped texts follow the new letters.
    altoTexto_ = GetCharHeight();
    // The column widths are unchanged, so reconstruir would keep the old lines; -1 forces a new
    // measure with the new font.
    for (auto& f : filas_)
        for (auto& c : f) c.anchoPartido = -1;
    sucio_ = true;
    pedirRecolocar();
    return true;
}

void ListaInforme::EnsureVisible(long fila) {
    if (fila < 0 || fila >= GetItemCount()) return;
    // Noted first, because with stale offsets the scroll has to wait for Layout. A later call
    // before then replaces the row.
    filaEnVista_ = fila;
    if (sucio_)
        pedirRecolocar();
    else
        llevarAVista();
}

void ListaInforme::llevarAVista() {
    // Taking the request out here means it is tried once and does not pull the view back on a
    // later Layout.
    const long fila = std::exchange(filaEnVista_, -1);
    if (sucio_ || fila < 0 || fila + 1 >= static_cast<long>(inicioFila_.size())) return;
    int px = 0, py = 0;
    GetScrollPixelsPerUnit(&px, &py);
    if (py <= 0) return;
    const int arriba = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int alto = GetClientSize().y;
    const int desde = inicioFila_[fila], hasta = inicioFila_[fila + 1];
    const int cabecera = altoCabecera();
    // Scrolled in whole steps: down far enough for the row's bottom, up far enough for its top
    // to come out from under the headings.
    int unidad = arriba / py;
    // Rounded up: with a view 200 high at 0 and a row from 300 to 324, (324 - 200 + 9) / 10 gives
    // step 13, so the view ends at 330.
    if (hasta > arriba + alto) unidad = (hasta - alto + py - 1) / py;
    // Tested second, so for a row taller than the view its top wins. With headings of 26 and a row
    // starting at 100, the view goes to step 7: it starts at 70, and the headings end at 96.
    if (desde - cabecera < unidad * py) unidad = std::max(desde - cabecera, 0) / py;
    if (unidad * py != arriba) Scroll(-1, unidad);
}

bool ListaInforme::Layout() {
    // Sizing the scrolled area lays the window out again: once is enough.
    if (enDisposicion_) return true;
    enDisposicion_ = true;
    recolocarPendiente_ = false;
    if (sucio_) reconstruir();
    // After the rebuild, whose offsets it needs, and before the windows are placed, so that they
    // are placed for the final scroll position.
    if (filaEnVista_ >= 0) llevarAVista();
    mostrarVisibles();
    enDisposicion_ = false;
    Refresh();
    return true;
}

// Gives the half-open range of rows that touch [arriba, abajo). With offsets 26, 50, 74, 98, the
// span 55 to 80 gives {1, 3}, rows 1 and 2. Below the last row that row is still returned, so a
// caller looking for a hit must check the rectangle.
std::pair<long, long> ListaInforme::filasEntre(int arriba, int abajo) const {
    if (inicioFila_.size() < 2) return {0, 0};
    // Row i spans [inicioFila_[i], inicioFila_[i + 1]).
    auto primera = std::upper_bound(inicioFila_.begin(), inicioFila_.end() - 1, arriba);
    auto ultima = std::lower_bound(inicioFila_.begin(), inicioFila_.end() - 1, abajo);
    const long p = std::max<long>(0, static_cast<long>(primera - inicioFila_.begin()) - 1);
    const long u = std::min<long>(GetItemCount(), static_cast<long>(ultima - inicioFila_.begin()));
    return {p, std::max(p, u)};
}

// In virtual coordinates, with the headings' height included. An empty rectangle stands for stale
// offsets or a cell that does not exist.
wxRect ListaInforme::rectanguloVirtual(long fila, int col) const {
    if (sucio_ || !celda(fila, col) || fila + 1 >= static_cast<long>(inicioFila_.size()) ||
        col + 1 >= static_cast<int>(inicioColumna_.size()))
        return {};
    return wxRect(inicioColumna_[col], inicioFila_[fila],
                  inicioColumna_[col + 1] - inicioColumna_[col],
                  inicioFila_[fila + 1] - inicioFila_[fila]);
}

wxRect ListaInforme::rectanguloVentana(long fila, int col) const {
    const wxRect r = rectanguloVirtual(fila, col);
    const Celda* x = celda(fila, col);
    if (r.IsEmpty() || !x || !x->ventana) return r;
    // An expanding window fills the column's width; otherwise it keeps its best size, cut down to
    // the cell.
    if (x->expand) return wxRect(r.x, r.y + 2, r.width, r.height - 4);
    wxSize m(std::min(x->tam.x, r.width), std::min(x->tam.y, r.height - 4));
    const bool centrada =
        col < GetColumnCount() && columnas_[col].alineacion & wxALIGN_CENTRE_HORIZONTAL;
    return wxRect(r.x + (centrada ? (r.width - m.x) / 2 : 0), r.y + (r.height - m.y) / 2, m.x, m.y);
}

void ListaInforme::mostrarVisibles() {
    if (sucio_) return;
    const int arriba = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    // A screenful more on either side, so short scrolls find their rows there.
    const int alto = std::max(GetClientSize().y, 1);
    // With the view at 500 and 200 high, rows between 300 and 900 get their windows placed.
    const auto [primera, ultima] = filasEntre(arriba - alto, arriba + 2 * alto);
    const int cabecera = altoCabecera();
    std::set<wxWindow*> ahora;
    for (long f = primera; f < ultima; ++f)
        for (int c = 0; c < static_cast<int>(filas_[f].size()); ++c) {
            wxWindow* w = filas_[f][c].ventana;
            if (!w) continue;
            const wxRect r = rectanguloVentana(f, c);
            // A cell's window under the headings would be drawn over them.
            if (cabecera > 0 && r.GetBottom() >= arriba && r.y < arriba + cabecera) continue;
            if (!visibles_.count(w)) w->Show();
            w->SetSize(wxRect(CalcScrolledPosition(r.GetPosition()), r.GetSize()));
            ahora.insert(w);
        }
    for (wxWindow* w : visibles_)
        if (!ahora.count(w)) w->Hide();
    visibles_ = std::move(ahora);
}

void ListaInforme::ScrollWindow(int dx, int dy, const wxRect*) {
    // The toolkit's own scroll would move every child, the hidden ones too (GTK complains on
    // stderr of each): the shown ones (cells in view, an editor) are moved here, the view is
    // drawn anew, and the rows that come into view are placed once the scroll helper has
    // recorded the new view start, which it does only after this returns.
    for (wxWindow* w : GetChildren())
        if (w->IsShown()) w->Move(w->GetPosition() + wxPoint(dx, dy));
    Refresh();
    // Several scrolls in a row share one queued placement, as with pedirRecolocar.
    if (!colocarPendiente_) {
        colocarPendiente_ = true;
        CallAfter([this] {
            colocarPendiente_ = false;
            mostrarVisibles();
        });
    }
}

wxRect ListaInforme::rectanguloCelda(long fila, int col) const {
    const wxRect r = rectanguloVirtual(fila, col);
    if (r.IsEmpty()) return {};
    return wxRect(CalcScrolledPosition(r.GetPosition()), r.GetSize());
}

// Gives {-1, -1} for the headings, for the space below the last row or right of the last column,
// and while the offsets are stale.
std::pair<long, int> ListaInforme::celdaEn(const wxPoint& cliente) const {
    // The headings cover the rows scrolled under them.
    if (sucio_ || cliente.y < altoCabecera()) return {-1, -1};
    const wxPoint v = CalcUnscrolledPosition(cliente);
    const auto [f, u] = filasEntre(v.y, v.y + 1);
    if (f >= u) return {-1, -1};
    for (int c = 0; c < GetColumnCount(); ++c)
        if (rectanguloVirtual(f, c).Contains(v)) return {f, c};
    return {-1, -1};
}

void ListaInforme::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // The list stays blank until the queued Layout has rebuilt the offsets; Layout ends with a
    // Refresh that brings the rows back.
    if (sucio_) return;
    // Shifts the origin by the scroll position, so that the row offsets can be used for drawing as
    // they are.
    DoPrepareDC(dc);
    const int nc = std::max(GetColumnCount(), 1);
    const int anchoTotal = std::max(inicioColumna_.back(), GetClientSize().x);
    auto textoEn = [&](const wxString& t, const wxRect& r, int alineacion) {
        if (t.empty()) return;
        dc.DrawLabel(t, r.Deflate(kMargenTexto, 0), alineacion | wxALIGN_CENTER_VERTICAL);
    };
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    // Only the rows in view are drawn.
    const int arriba = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const auto [primera, ultima] = filasEntre(arriba, arriba + GetClientSize().y);
    for (long f = primera; f < ultima; ++f) {
        for (int c = 0; c < nc; ++c) {
            const Celda* x = celda(f, c);
            if (x && !x->ventana && x->casilla < 0)
                textoEn(lineasUnidasLista(x->lineas), rectanguloVirtual(f, c),
                        c < GetColumnCount() ? columnas_[c].alineacion : 0);
        }
        if (estilo_ & ULC_HRULES) {
            dc.SetPen(wxPen(wxColour(220, 220, 220)));
            const int bajo = inicioFila_[f + 1] - 1;
            dc.DrawLine(0, bajo, anchoTotal, bajo);
        }
    }
    if (casillas_ > 0) {
        // The boxes in client coordinates, under the headings drawn next.
        dc.SetDeviceOrigin(0, 0);
        const bool conTeclado = HasFocus();
        for (long f = primera; f < ultima; ++f)
            for (int c = 0; c < static_cast<int>(filas_[f].size()); ++c) {
                const Celda& x = filas_[f][c];
                if (x.casilla < 0) continue;
                // The stored tick, 0 or 1, is already the lowest bit: a ticked box under the
                // pointer gives 1 | 2 = 3.
                const int estado = x.casilla | (f == casillaEncima_ ? 2 : 0) |
                                   (conTeclado && focoVisible_ && f == casillaActual_ ? 4 : 0);
                dc.DrawBitmap(dibujoCasilla_->imagen(estado),
                              rectanguloCasilla(f, c).GetPosition());
            }
        // Brings the scrolled origin back, as the headings are drawn at arriba in virtual
        // coordinates.
        DoPrepareDC(dc);
    }
    if (!(estilo_ & ULC_NO_HEADER)) {
        wxFont negrita = GetFont();
        negrita.MakeBold();
        dc.SetFont(negrita);
        dc.SetTextForeground(wxColour(60, 60, 60));
        // Over the rows, at the top of the view: the headings stay in sight as the rows scroll.
        const int bajo = arriba + altoCabecera() - 1;
        for (int c = 0; c < nc; ++c) {
            wxRect r(inicioColumna_[c], arriba, inicioColumna_[c + 1] - inicioColumna_[c],
                     altoCabecera());
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(238, 238, 238)));
            dc.DrawRectangle(r);
            if (c < GetColumnCount()) textoEn(columnas_[c].titulo, r, columnas_[c].alineacion);
        }
        dc.SetPen(wxPen(wxColour(180, 180, 180)));
        dc.DrawLine(0, bajo, anchoTotal, bajo);
    }
}

MiEditableListCtrl::MiEditableListCtrl(wxWindow* parent, wxWindowID id, long agwStyle,
                                       const wxSize& size, std::set<int> columnas, wxString texto)
    : ListaInforme(parent, id, size, agwStyle),
      columnaEditable(std::move(columnas)),
      textoEditable(std::move(texto)) {
    // A double click on a cell that cannot be edited is passed on to other handlers; celdaEn's -1
    // for a miss is refused by editar too.
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        auto [f, c] = celdaEn(e.GetPosition());
        if (!editar(f, c)) e.Skip();
    });
}

bool MiEditableListCtrl::editar(long fila, int col) {
    const Celda* x = celda(fila, col);
    if (!x || x->ventana || !columnaEditable.count(col)) return false;
    if (editor_) terminar(true);
    filaEditada_ = fila;
    colEditada_ = col;
    // Without wxTE_PROCESS_ENTER the entry would not send wxEVT_TEXT_ENTER, which accepts the
    // edit.
    editor_ = new wxTextCtrl(this, wxID_ANY, x->texto, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER);
    // Placed once in client coordinates; when the list scrolls, ScrollWindow moves it along as a
    // shown child.
    editor_->SetSize(rectanguloCelda(fila, col));
    editor_->SelectAll();
    editor_->SetFocus();
    editor_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { terminar(true); });
    editor_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE)
            terminar(false);
        else
            e.Skip();
    });
    editor_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        // Leaving ends the edit once the focus change is over.
        CallAfter([this] {
            // Enter or Escape may have ended the edit before this queued call runs, and hiding the
            // entry itself takes its focus away.
            if (editor_) terminar(true);
        });
    });
    return true;
}

void MiEditableListCtrl::terminar(bool aceptar) {
    if (!editor_) return;
    wxTextCtrl* e = editor_;
    // Cleared before the entry is hidden, so that a second call set off by the lost focus returns
    // at the first test.
    editor_ = nullptr;
    const wxString texto = e->GetValue();
    const long fila = filaEditada_;
    const int col = colEditada_;
    // Hidden, the editor takes the keyboard away with it: it goes back to the row's control,
    // else to the list, before anything the end of the edit shows.
    const bool conTeclado = wxWindow::FindFocus() == e;
    e->Hide();
    // This can run inside one of the entry's own handlers, so its deletion waits until they have
    // returned.
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(e);
    else
        e->Destroy();
    if (conTeclado) {
        wxWindow* destino = this;
        for (int c = 0; c < GetColumnCount(); ++c)
            if (wxWindow* w = GetItemWindow(fila, c); w && w->IsShown() && w->AcceptsFocus()) {
                destino = w;
                break;
            }
        destino->SetFocus();
    }
    // A cancelled edit, or a cell that is gone by now, ends without changing the text or sending
    // an event.
    if (!aceptar || !celda(fila, col)) return;
    // Stored before the event, so a handler that reads the cell finds the new text. The event is
    // also sent when the text is the same as before.
    SetStringItem(fila, col, texto);
    wxListEvent ev(wxEVT_LIST_END_LABEL_EDIT, GetId());
    ev.SetEventObject(this);
    ev.SetIndex(fila);
    ev.SetColumn(col);
    wxListItem item;
    item.SetId(fila);
    item.SetColumn(col);
    item.SetText(texto);
    ev.SetItem(item);
    ProcessWindowEvent(ev);
}

}  // namespace miWxBases
