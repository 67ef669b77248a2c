// Our outside panels: the set list, the new-set kinds and the solution-type
// information. registrarPanelesExternos() installs their factories at start-up.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>

#include <optional>
#include <string>
#include <vector>

#include "norv/paneles/panelesExternos.h"
#include "plataforma/miWxBases/controles.h"

namespace panelesExternos {

using norv::miWx::BaseAsistente;

// The project's measure sets, one row each with its rating letters before and after. A set is
// opened again (double click, Enter or "Abrir": its results window), reported or deleted (after a
// question); "Nuevo conjunto" starts another.
class PanelPrincipalExterno : public norv::paneles::PanelPrincipal {
  public:
    explicit PanelPrincipalExterno(BaseAsistente& parent);
    void OnButtonCrearConjunto(wxEvent& evt) override;
    void OnCargarListadoConjuntosMM() override;

    // The selected row's set name; empty when none is selected.
    std::string conjuntoSeleccionado() const;
    // The selected row; none when none is selected.
    std::optional<norv::paneles::ResumenConjunto> filaSeleccionada() const;
    void abrirConjunto();
    void informeConjunto();
    void eliminarConjunto();

    BaseAsistente* parent;
    wxListCtrl* listaConjuntos = nullptr;
    wxButton* botonAbrir = nullptr;
    wxButton* botonInforme = nullptr;
    wxButton* botonEliminar = nullptr;
    wxButton* botonNuevoConjunto = nullptr;

  private:
    // The buttons that act on a set follow the selection.
    void actualizarBotones();
    // The keyboard in the table, its chosen row ready for the arrows and Enter; without a row,
    // on "Nuevo conjunto".
    void tecladoALaTabla();
    // After a button's action, while the list still takes input (no window opened over it).
    void trasUnBoton();
    // The rows as last loaded, one for each of the list's rows: its buttons act on its set.
    std::vector<norv::paneles::ResumenConjunto> filas_;
};

class PanelNuevoConjuntoMMExterno : public norv::paneles::PanelNuevoConjuntoMM {
  public:
    explicit PanelNuevoConjuntoMMExterno(BaseAsistente& parent);
    void OnButtonSiguiente(wxEvent& evt) override;
    void OnButtonAtras(wxEvent* evt = nullptr) override;
    // The kind of the first ticked box, in the boxes' order; empty when none.
    std::string tipoMarcado() const;

    BaseAsistente* parent;
};

class InformacionClaseRemedioExterna : public norv::paneles::HojaAsistenteClaseRemedioInformacion {
  public:
    explicit InformacionClaseRemedioExterna(wxWindow& parent);
    void actualizarPanel() override;

    miWxBases::MiStaticText* titulo = nullptr;
    wxStaticBitmap* imagen = nullptr;
    miWxBases::MiStaticText* soluciones = nullptr;
};

// Installs the three factories in norv/paneles.
void registrarPanelesExternos();

}  // namespace panelesExternos
