// Product sheet: the chosen product (picture, name, description, web
// button, conductivity) and its thickness table, in which the user ticks
// one thickness or types one into an editable row. One class; its work is
// split by concern: construction and layout (hojaAsistenteArticuloDetalle.cpp),
// the table (…Tabla.cpp), the product shown (…Producto.cpp).
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloReglas.h"
#include "plataforma/miWxBases/controles.h"
#include "plataforma/miWxBases/listaInforme.h"

namespace norvModels {
class Caracteristicas;
}

namespace norv::paneles {

class HojaAsistenteArticuloDetalle : public miWxBases::MiPanel {
  public:
    // The name and description wrap at this width, so the web icon beside them fits the
    // window.
    static constexpr int kAnchoTexto = 500;
    HojaAsistenteArticuloDetalle(HojaAsistenteArticuloComun& parent,
                                 std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto = {});

    HojaAsistenteArticuloComun* parent;
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto;
    std::shared_ptr<norvModels::Solucion> solucion;
    std::optional<long> caracteristicaSeleccionada;

    wxBoxSizer* boxSizerPpal = nullptr;
    wxGridBagSizer* sizerPpal = nullptr;
    wxPanel* staticLine = nullptr;  // only with at most four solutions offered
    wxImage imagenArch;
    wxStaticBitmap* imagenProducto = nullptr;
    std::optional<wxBitmap> bmp;
    miWxBases::MiStaticText* nombreMaterial = nullptr;
    miWxBases::MiStaticText* descripcion = nullptr;
    wxBitmap fichaImage, fichaImageOver;
    wxBitmapButton* iconoWeb = nullptr;
    miWxBases::MiStaticText* conductividadTxt = nullptr;
    miWxBases::MiStaticText* conductividad = nullptr;
    miWxBases::MiEditableListCtrl* list_ctrl = nullptr;
    miWxBases::MiStaticText* editableTxt = nullptr;
    // Table row -> the characteristic it shows; valid until the next fill.
    std::map<long, std::shared_ptr<norvModels::Caracteristicas>> myRow;

    void _init_ctrls();
    void _init_sizers();
    void _init_sizerPpal(wxGridBagSizer* sizer);

    // Rebuilds the table from the shown product; true when a thickness may be typed.
    bool onCargarListado();
    // A row's box: its characteristic is the choice when ticked, none when
    // unticked; the table is refilled once the handler has returned.
    void OnCheckBox(wxCommandEvent& event);
    // The end of an edit of the thickness column.
    void OnUpdate(wxListEvent& event);
    // The box of the chosen size, or nullptr.
    wxWindow* casillaElegida() const;
    // The check before Next, translated; empty when the choice is complete.
    std::string comprobarDatos() const;

    // Shows `solucion`, or asks for a product when there is none.
    void actualizarPanel();
    void cargarImagen(const std::string& imagen = "");
    void OnMenuClickWeb(wxCommandEvent& event);

    // The shown product's characteristics as the table sees them (none without a product):
    // the catalogue's, and the typed thicknesses of this measure (typed here, or its own).
    std::vector<std::shared_ptr<norvModels::Caracteristicas>> caracteristicas() const;
    // A typed thickness the measure being edited has: the table offers it.
    void tallaPropia(long idCaracteristica);

  private:
    bool hayPorCuatroSoluciones() const;
    // The table's box of that name (a size's id), or nullptr.
    wxWindow* casilla(const wxString& nombre) const;
    // Row -> the text its thickness cell shows.
    std::map<long, std::string> textoEspesor_;
    // The typed sizes this measure has: typed in this window, or the edited measure's own.
    std::set<long> tallasPropias_;
};

// What the table reads of a characteristic.
DatosCaracteristica datosDe(const norvModels::Caracteristicas& c);

// The system's browser, asked for a new window; false when it could not be
// handed the address. Tests install their own.
using AbridorWeb = std::function<bool(const std::string& direccion)>;
void fijarAbridorWeb(AbridorWeb a);

}  // namespace norv::paneles
