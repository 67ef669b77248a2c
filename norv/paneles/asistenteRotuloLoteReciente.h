// Set-name window: the first step of a new measure set, over the set-list
// window. It carries the names in use; its body checks the typed name.
#pragma once

#include <string>
#include <vector>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/hojaRotuloLoteReciente.h"

namespace norv::paneles {

class AsistenteRotuloLoteReciente : public miWx::BaseAsistente {
  public:
    // `parent` must be the set-list window: the body opens the next step through it.
    AsistenteRotuloLoteReciente(
        miWxBases::MiFrame* parent, const wxString& title = wxString(),
        std::vector<std::string> listadoNombresConjuntos = {},
        std::vector<std::string> listadoNombresGrupos = {},
        miWx::FabricaCuerpo PanelCuerpo = miWx::cuerpo<HojaRotuloLoteReciente>(),
        miWx::FabricaPanel PanelBotones = miWx::panel<HojaAsistenteMandosPrevioProximo>());

    std::vector<std::string> listadoNombresConjuntos;
    // The names of the host's measure groups, the plug-in's sets or not: a new set of one of
    // them would take the place of the user's group.
    std::vector<std::string> listadoNombresGrupos;

    // "Siguiente": the body's OnCrearConjunto.
    void OnButtonSiguiente(wxEvent& event) override;
};

}  // namespace norv::paneles
