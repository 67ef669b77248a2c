// Report list: a scrolled grid of rows under a bold header. Columns have
// fixed widths; a cell holds a text (drawn by the list, wrapped at blanks to
// its column's width so that none of it is hidden) or a window of the
// caller's, placed at its natural size or stretched to the cell (expand). A
// row is as high as its tallest cell; rules separate the rows.
//
// The list places the cells itself and shows only the windows of the rows in
// view (the others stay hidden until scrolled to), so a list of hundreds of
// rows with a control each opens as fast as one screenful. A list of tens of
// thousands of check boxes holds no window for them: it draws each box as the
// toolkit draws a check box, and answers the mouse and keyboard as one.
#pragma once

#include <wx/listbase.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace miWxBases {

// Style flags the windows pass (agwStyle).
enum : long {
    ULC_REPORT = 0x1,
    ULC_HAS_VARIABLE_ROW_HEIGHT = 0x2,
    ULC_ALIGN_LEFT = 0x4,
    ULC_HRULES = 0x8,
    ULC_BORDER_SELECT = 0x10,
    ULC_FORMAT_CENTER = 0x20,
    ULC_NO_HEADER = 0x40,
};

class ListaInforme : public wxScrolledWindow {
  public:
    ListaInforme(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxDefaultSize,
                 long agwStyle = ULC_REPORT | ULC_HRULES);
    ~ListaInforme() override;

    // Columns are set before the first row. `alineacion`: wxALIGN_LEFT or
    // wxALIGN_CENTRE_HORIZONTAL (header and text cells of the column).
    int InsertColumn(int col, const wxString& titulo, int ancho, int alineacion = wxALIGN_LEFT);
    void SetColumnWidth(int col, int ancho);
    int GetColumnCount() const { return static_cast<int>(columnas_.size()); }

    // A new row at `fila` (clamped to the end) with `texto` in column 0; its index.
    long InsertStringItem(long fila, const wxString& texto);
    void SetStringItem(long fila, int col, const wxString& texto);
    // A window created with this list as parent becomes the cell's content;
    // the list owns it from then on.
    void SetItemWindow(long fila, int col, wxWindow* ventana, bool expand = false);
    wxWindow* GetItemWindow(long fila, int col) const;
    wxString GetItemText(long fila, int col = 0) const;
    // The lines a text cell is drawn in, once the list is laid out.
    std::vector<wxString> lineasTexto(long fila, int col) const;
    long GetItemCount() const { return static_cast<long>(filas_.size()); }
    // Removing rows is safe inside a handler of one of their own cells: the
    // windows are hidden at once and deleted after the handler returns.
    bool DeleteItem(long fila);
    bool DeleteAllItems();

    // Scrolls the list, once its rows are laid out, so that the whole row is in view.
    void EnsureVisible(long fila);

    // The cell becomes a check box drawn by the list, ticked or not, in place of its window
    // (there is none) and of its text: as large, placed and drawn as a check box without label
    // in the cell would be. A click on it, or Space or Enter while it has the keyboard, ticks or
    // unticks it and sends wxEVT_CHECKBOX from the list (GetInt: ticked; GetExtraLong: the row).
    // While the list has such boxes it takes the keyboard as the boxes would: the first box has
    // it at first; Tab and Down go to the next box, Shift+Tab and Up to the one before, and Tab
    // past the last or Shift+Tab before the first to the window's next or previous control.
    void SetItemCasilla(long fila, int col, bool marcada);
    // The cell's box ticked or not; none when the cell has no box.
    std::optional<bool> casilla(long fila, int col) const;
    // A click on the cell's box: ticked or unticked, the event sent, and the box given the
    // keyboard. False when the cell has no box.
    bool alternarCasilla(long fila, int col);
    // The row of the box that has the keyboard when the list has it (-1 when none).
    long filaConTeclado() const { return casillaActual_; }
    // The box's rectangle in client coordinates: where a check box's window would stand.
    wxRect rectanguloCasilla(long fila, int col) const;
    bool AcceptsFocus() const override;
    bool AcceptsFocusFromKeyboard() const override;

    bool Layout() override;
    bool SetFont(const wxFont& fuente) override;
    // Row and column under a point of the list's client area, or -1s.
    std::pair<long, int> celdaEn(const wxPoint& cliente) const;
    // The cell's rectangle in client coordinates.
    wxRect rectanguloCelda(long fila, int col) const;

  protected:
    struct Celda {
        wxString texto;
        std::vector<wxString> lineas;  // the text wrapped to its column
        int anchoPartido = -1;         // the width `lineas` were wrapped to
        wxWindow* ventana = nullptr;
        bool expand = false;
        wxSize tam;        // the window's best size, taken once when it is set
        int casilla = -1;  // a drawn check box: 1 ticked, 0 not; -1 none
    };
    struct Columna {
        wxString titulo;
        int ancho;
        int alineacion;
    };
    const Celda* celda(long fila, int col) const;

  private:
    class DibujoCasilla;
    void reconstruir();
    // The box's cell of a row (-1 when the row has none).
    int columnaCasilla(long fila) const;
    // The next row from `fila` in that direction (+1, -1) whose cell has a box; -1 when none.
    long siguienteCasilla(long fila, int paso) const;
    void ponerCasillaActual(long fila);
    // Tab (back with Shift) while the list has the keyboard: the next box in that direction
    // takes it; false when there is none, or the list has not the keyboard (it leaves then).
    bool tabulador(bool atras);
    void OnTecla(wxKeyEvent& e);
    void OnRaton(wxMouseEvent& e);
    // `texto` in lines no wider than `ancho` pixels: broken at blanks, and inside a word
    // only where the word alone is wider.
    std::vector<wxString> partirTexto(const wxString& texto, int ancho) const;
    int anchoTexto(int col) const;
    void pedirRecolocar();
    void quitarVentana(wxWindow* w);
    void OnPaint(wxPaintEvent&);
    // Shows and places the windows of the rows in view, hides the others.
    void mostrarVisibles();
    // The scroll EnsureVisible asked for, done once the rows are laid out.
    void llevarAVista();
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    int altoCabecera() const;
    // Rows [primera, ultima) that meet the virtual band [arriba, abajo).
    std::pair<long, long> filasEntre(int arriba, int abajo) const;
    // The cell's rectangle in virtual coordinates (and the window's within it).
    wxRect rectanguloVirtual(long fila, int col) const;
    wxRect rectanguloVentana(long fila, int col) const;

    long estilo_;
    std::vector<Columna> columnas_;
    std::vector<std::vector<Celda>> filas_;
    std::vector<int> inicioFila_;  // top of each row and, last, the bottom of the list
    std::vector<int> inicioColumna_;
    std::set<wxWindow*> visibles_;
    int altoTexto_ = 0;
    long filaEnVista_ = -1;
    bool recolocarPendiente_ = false;
    bool colocarPendiente_ = false;
    bool sucio_ = true;
    bool enDisposicion_ = false;
    std::unique_ptr<DibujoCasilla> dibujoCasilla_;
    long casillas_ = 0;         // cells with a drawn box
    long casillaActual_ = -1;   // the row whose box has the keyboard
    long casillaEncima_ = -1;   // the row whose box the pointer is over
    long casillaPulsada_ = -1;  // the row whose box a button press began on
    bool focoVisible_ = false;  // a key was used: the box with the keyboard shows it
};

// The report list whose cells in the columns of `columnaEditable` the user
// edits by a double click: Enter or leaving the entry ends the edit with
// EVT_LIST_END_LABEL_EDIT (row, column, text) and keeps the text in the
// cell; Escape cancels.
class MiEditableListCtrl : public ListaInforme {
  public:
    MiEditableListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, long agwStyle = ULC_REPORT,
                       const wxSize& size = wxDefaultSize, std::set<int> columnaEditable = {},
                       wxString textoEditable = "Float");
    std::set<int> columnaEditable;
    wxString textoEditable;

    // Opens the editor on a cell (a double click does this); false when the
    // cell is not editable.
    bool editar(long fila, int col);
    wxTextCtrl* editor() const { return editor_; }

  private:
    void terminar(bool aceptar);
    wxTextCtrl* editor_ = nullptr;
    long filaEditada_ = -1;
    int colEditada_ = -1;
};

}  // namespace miWxBases
