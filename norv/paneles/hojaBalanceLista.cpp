// Results panel: the list of the set's measures, each with its picture, its
// description and its edit and delete buttons.
#include "norv/paneles/hojaBalance.h"

#include <wx/tooltip.h>

#include <filesystem>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

// Creates the list with its columns and no rows; cargarMedidasMejora fills it and needs this to
// have run. The widths add up to 10 + 50 + 660 + 40 + 40 = 800, within the list's 813 pixels.
void HojaBalance::_init_coll_gridBagSizer3_Items(wxGridBagSizer* p) {
    list_ctrl =
        new miWxBases::ListaInforme(this, wxID_ANY, wxSize(813, 175),
                                    miWxBases::ULC_REPORT | miWxBases::ULC_HAS_VARIABLE_ROW_HEIGHT |
                                        miWxBases::ULC_HRULES | miWxBases::ULC_BORDER_SELECT);
    list_ctrl->SetForegroundColour(wxTheColourDatabase->Find("GREY"));
    // The order here fixes the column numbers cargarMedidasMejora writes to: 0 blank margin, 1
    // picture, 2 description, 3 edit, 4 delete. Move a column and those numbers must follow.
    const struct {
        const char* titulo;
        int ancho;
    } columnas[] = {{" ", 10},
                    {" ", 50},
                    {"Medidas de mejora definidas en el conjunto", 660},
                    {" ", 40},
                    {" ", 40}};
    int col = 0;
    for (const auto& c : columnas) {
        list_ctrl->InsertColumn(col, wxString::FromUTF8(_C(c.titulo)), c.ancho);
        list_ctrl->SetColumnWidth(col, c.ancho);
        ++col;
    }
    list_ctrl->SetFont(miWxBases::fuente(10, false));
    list_ctrl->Layout();
    list_ctrl->Update();
    list_ctrl->Refresh();
    p->Add(list_ctrl, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND | wxLEFT, 5);
}

namespace {

// A row button named by the measure's id, sized as its pointer-over picture.
miWx::BasePulsadorImagen* botonFila(miWxBases::ListaInforme& lista, const wxBitmap& b,
                                    const wxBitmap& over, long id, const std::string& ayuda) {
    miWx::OpcionesPulsador o;
    o.bitmap = b;
    o.bitmapOver = over;
    o.size = over.GetSize();
    auto* boton = new miWx::BasePulsadorImagen(&lista, o);
    // The name is the only link from a button to its measure. For measure 12 it is "12", which
    // idDeBoton turns back into 12 when the button is clicked, so nothing else may rename the
    // button.
    boton->SetName(wxString::Format("%ld", id));
    boton->SetToolTip(new wxToolTip(wxString::FromUTF8(_C(ayuda))));
    return boton;
}

}  // namespace

// Rebuilds the whole list from the current set instead of removing single rows. eliminar calls it
// once vg().conjunto is the new set, so the rows and the ids in their buttons match that one.
void HojaBalance::cargarMedidasMejora() {
    list_ctrl->DeleteAllItems();
    const wxBitmap modificar = miWx::bitmapDeImagenes("modificar.png");
    const wxBitmap modificarOver = miWx::bitmapDeImagenes("modificarOver.png");
    const wxBitmap borrar = miWx::bitmapDeImagenes("eliminar.png");
    const wxBitmap borrarOver = miWx::bitmapDeImagenes("eliminarOver.png");
    const auto medidas = operacionBalance(modeloBalance().medidas, "medidas")(*vg().conjunto);
    // Frozen only once the measures have been read: if the model throws there, the list is not
    // left frozen. The new rows are then painted together at Thaw.
    list_ctrl->Freeze();
    long i = 0;
    for (const auto& m : medidas) {
        const long fila = list_ctrl->InsertStringItem(i++, wxString());
        list_ctrl->SetStringItem(fila, 0, wxString());
        // Split because cargarImagen takes folder and file name apart: "fotos/a.png" gives "fotos"
        // and "a.png".
        const std::filesystem::path ruta(m.rutaImagen);
        // The product's thumbnail within its 50-pixel column.
        const wxBitmap imagen(miWx::ajustarImagen(
            miWx::cargarImagen(ruta.parent_path(), ruta.filename().string()), 46, 46));
        // The picture and both buttons are children of the list, not of the panel, because they
        // sit in its cells.
        list_ctrl->SetItemWindow(fila, 1, new wxStaticBitmap(list_ctrl, wxID_ANY, imagen), true);
        list_ctrl->SetStringItem(fila, 2,
                                 wxString::FromUTF8(descripcionMedida(m)));

        auto* editarBoton = botonFila(*list_ctrl, modificar, modificarOver, m.id, "Editar");
        // The handler captures only the panel: m is gone when the loop ends, and editar gets the
        // id from the button that sent the event. The delete button carries the same name, so only
        // its handler tells the two apart.
        miWx::enlazar(*editarBoton, wxEVT_BUTTON, parent, [this](wxCommandEvent& e) { editar(e); });
        list_ctrl->SetItemWindow(fila, 3, editarBoton);
        auto* eliminarBoton = botonFila(*list_ctrl, borrar, borrarOver, m.id, "Eliminar");
        miWx::enlazar(*eliminarBoton, wxEVT_BUTTON, parent,
                      [this](wxCommandEvent& e) { eliminar(e); });
        list_ctrl->SetItemWindow(fila, 4, eliminarBoton);
    }
    list_ctrl->Thaw();
}

}  // namespace norv::paneles
