// Our outside panels: the set list, the new-set kinds and the solution-type
// information. registrarPanelesExternos() installs their factories at start-up.
#pragma once

#include <wx/button.h>
#include <wx/statbmp.h>

#include "norv/paneles/panelesExternos.h"
#include "plataforma/miWxBases/controles.h"
#include "plataforma/miWxBases/listaInforme.h"

namespace panelesExternos {

using norv::miWx::BaseAsistente;

class PanelPrincipalExterno : public norv::paneles::PanelPrincipal {
  public:
    explicit PanelPrincipalExterno(BaseAsistente& parent);
    void OnButtonCrearConjunto(wxEvent& evt) override;
    void OnCargarListadoConjuntosMM() override;

    BaseAsistente* parent;
    miWxBases::ListaInforme* listaConjuntos = nullptr;
    wxButton* botonNuevoConjunto = nullptr;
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
