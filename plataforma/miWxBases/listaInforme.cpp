#include "plataforma/miWxBases/listaInforme.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>

namespace miWxBases {

namespace {
constexpr int kRelleno = 4;  // pixels above and below a text cell
}

ListaInforme::ListaInforme(wxWindow* parent, wxWindowID id, const wxSize& size, long agwStyle)
    : wxScrolledWindow(parent, id, wxDefaultPosition, size, wxVSCROLL | wxBORDER_THEME),
      estilo_(agwStyle) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    SetScrollRate(0, 10);
    altoTexto_ = GetCharHeight();
    Bind(wxEVT_PAINT, &ListaInforme::OnPaint, this);
}

ListaInforme::~ListaInforme() = default;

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
    std::vector<Celda> nueva(std::max<std::size_t>(columnas_.size(), 1));
    nueva[0].texto = texto;
    filas_.insert(filas_.begin() + fila, std::move(nueva));
    sucio_ = true;
    pedirRecolocar();
    return fila;
}

void ListaInforme::SetStringItem(long fila, int col, const wxString& texto) {
    if (fila < 0 || fila >= GetItemCount() || col < 0 || col >= GetColumnCount()) return;
    filas_[fila][col].texto = texto;
    Refresh();
}

void ListaInforme::SetItemWindow(long fila, int col, wxWindow* ventana, bool expand) {
    if (fila < 0 || fila >= GetItemCount() || col < 0 || col >= GetColumnCount()) return;
    auto& c = filas_[fila][col];
    if (c.ventana && c.ventana != ventana) quitarVentana(c.ventana);
    c.ventana = ventana;
    c.expand = expand;
    sucio_ = true;
    pedirRecolocar();
}

wxWindow* ListaInforme::GetItemWindow(long fila, int col) const {
    auto* c = celda(fila, col);
    return c ? c->ventana : nullptr;
}

wxString ListaInforme::GetItemText(long fila, int col) const {
    auto* c = celda(fila, col);
    return c ? c->texto : wxString();
}

const ListaInforme::Celda* ListaInforme::celda(long fila, int col) const {
    if (fila < 0 || fila >= GetItemCount() || col < 0 ||
        col >= static_cast<int>(filas_[fila].size()))
        return nullptr;
    return &filas_[fila][col];
}

void ListaInforme::quitarVentana(wxWindow* w) {
    // The window may be the one whose handler is running: hide it now,
    // delete it once the handler has returned.
    w->Hide();
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(w);
    else
        w->Destroy();
}

bool ListaInforme::DeleteItem(long fila) {
    if (fila < 0 || fila >= GetItemCount()) return false;
    for (auto& c : filas_[fila])
        if (c.ventana) quitarVentana(c.ventana);
    filas_.erase(filas_.begin() + fila);
    sucio_ = true;
    pedirRecolocar();
    return true;
}

bool ListaInforme::DeleteAllItems() {
    for (auto& f : filas_)
        for (auto& c : f)
            if (c.ventana) quitarVentana(c.ventana);
    filas_.clear();
    sucio_ = true;
    pedirRecolocar();
    return true;
}

void ListaInforme::pedirRecolocar() {
    if (recolocarPendiente_) return;
    recolocarPendiente_ = true;
    CallAfter([this] {
        if (recolocarPendiente_) Layout();
    });
}

void ListaInforme::reconstruir() {
    const int nc = std::max(GetColumnCount(), 1);
    // The old grid lets its windows go (they move to the new one); SetSizer
    // then deletes it.
    if (rejilla_) rejilla_->Clear(false);
    rejilla_ = new wxFlexGridSizer(nc, 0, 0);
    const int altoFila = altoTexto_ + 2 * kRelleno;
    const bool cabecera = !(estilo_ & ULC_NO_HEADER);
    if (cabecera)
        for (int c = 0; c < nc; ++c)
            rejilla_->Add(c < GetColumnCount() ? columnas_[c].ancho : 0, altoFila + 2);
    for (auto& f : filas_)
        for (int c = 0; c < nc; ++c) {
            const int ancho = c < GetColumnCount() ? columnas_[c].ancho : 0;
            Celda* x = c < static_cast<int>(f.size()) ? &f[c] : nullptr;
            if (x && x->ventana) {
                x->ventana->Show();
                wxSize m = x->ventana->GetBestSize();
                if (x->expand) m.x = ancho;
                m.x = std::min(m.x, ancho);
                x->ventana->SetMinSize(m);
                int flags = x->expand ? wxEXPAND
                                      : (wxALIGN_CENTER_VERTICAL |
                                         (c < GetColumnCount() && columnas_[c].alineacion &
                                                                      wxALIGN_CENTRE_HORIZONTAL
                                              ? wxALIGN_CENTER_HORIZONTAL
                                              : 0));
                rejilla_->Add(x->ventana, 0, flags | wxTOP | wxBOTTOM, 2);
                // Keeps the column at its width when the window is narrower.
                rejilla_->GetItem(rejilla_->GetItemCount() - 1)->SetMinSize(ancho, m.y);
            } else {
                rejilla_->Add(ancho, altoFila);
            }
        }
    SetSizer(rejilla_, true);
    sucio_ = false;
}

bool ListaInforme::Layout() {
    // Sizing the scrolled area lays the window out again: once is enough.
    if (enDisposicion_) return wxWindow::Layout();
    enDisposicion_ = true;
    recolocarPendiente_ = false;
    if (sucio_) reconstruir();
    // The scrolled base's own layout calls Layout again: lay out the grid
    // directly and size the scrolled area from it.
    bool r = wxWindow::Layout();
    FitInside();
    enDisposicion_ = false;
    Refresh();
    return r;
}

wxRect ListaInforme::rectanguloCelda(long fila, int col) const {
    if (sucio_ || !rejilla_ || !celda(fila, col)) return {};
    const int nc = std::max(GetColumnCount(), 1);
    const std::size_t i = (fila + (estilo_ & ULC_NO_HEADER ? 0 : 1)) * nc + col;
    if (i >= rejilla_->GetItemCount()) return {};
    wxRect r = rejilla_->GetItem(i)->GetRect();
    // Sizer rectangles are in virtual coordinates.
    wxPoint p = CalcScrolledPosition(r.GetPosition());
    return wxRect(p, r.GetSize());
}

std::pair<long, int> ListaInforme::celdaEn(const wxPoint& cliente) const {
    for (long f = 0; f < GetItemCount(); ++f)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (rectanguloCelda(f, c).Contains(cliente)) return {f, c};
    return {-1, -1};
}

void ListaInforme::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (sucio_ || !rejilla_) return;
    DoPrepareDC(dc);
    const int nc = std::max(GetColumnCount(), 1);
    const bool cabecera = !(estilo_ & ULC_NO_HEADER);
    const wxSize virtualTam = GetVirtualSize();
    const int anchoTotal = std::max(virtualTam.x, GetClientSize().x);
    auto items = rejilla_->GetChildren();
    auto textoEn = [&](const wxString& t, const wxRect& r, int alineacion) {
        if (t.empty()) return;
        dc.DrawLabel(t, r.Deflate(3, 0), alineacion | wxALIGN_CENTER_VERTICAL);
    };
    std::size_t i = 0;
    auto it = items.begin();
    if (cabecera) {
        wxFont negrita = GetFont();
        negrita.MakeBold();
        dc.SetFont(negrita);
        dc.SetTextForeground(wxColour(60, 60, 60));
        int bajo = 0;
        for (int c = 0; c < nc && it != items.end(); ++c, ++it, ++i) {
            wxRect r = (*it)->GetRect();
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(238, 238, 238)));
            dc.DrawRectangle(r);
            if (c < GetColumnCount()) textoEn(columnas_[c].titulo, r, columnas_[c].alineacion);
            bajo = std::max(bajo, r.GetBottom());
        }
        dc.SetPen(wxPen(wxColour(180, 180, 180)));
        dc.DrawLine(0, bajo, anchoTotal, bajo);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    for (long f = 0; f < GetItemCount(); ++f) {
        int bajo = 0;
        for (int c = 0; c < nc && it != items.end(); ++c, ++it) {
            wxRect r = (*it)->GetRect();
            bajo = std::max(bajo, r.GetBottom() + ((*it)->IsWindow() ? 2 : 0));
            const Celda* x = celda(f, c);
            if (x && !x->ventana)
                textoEn(x->texto, r, c < GetColumnCount() ? columnas_[c].alineacion : 0);
        }
        if (estilo_ & ULC_HRULES) {
            dc.SetPen(wxPen(wxColour(220, 220, 220)));
            dc.DrawLine(0, bajo, anchoTotal, bajo);
        }
    }
}

MiEditableListCtrl::MiEditableListCtrl(wxWindow* parent, wxWindowID id, long agwStyle,
                                       const wxSize& size, std::set<int> columnas, wxString texto)
    : ListaInforme(parent, id, size, agwStyle),
      columnaEditable(std::move(columnas)),
      textoEditable(std::move(texto)) {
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
    editor_ = new wxTextCtrl(this, wxID_ANY, x->texto, wxDefaultPosition, wxDefaultSize,
                             wxTE_PROCESS_ENTER);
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
            if (editor_) terminar(true);
        });
    });
    return true;
}

void MiEditableListCtrl::terminar(bool aceptar) {
    if (!editor_) return;
    wxTextCtrl* e = editor_;
    editor_ = nullptr;
    const wxString texto = e->GetValue();
    const long fila = filaEditada_;
    const int col = colEditada_;
    e->Hide();
    if (wxTheApp)
        wxTheApp->ScheduleForDestruction(e);
    else
        e->Destroy();
    if (!aceptar || !celda(fila, col)) return;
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
