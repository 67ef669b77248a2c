// Making a wizard window: the derived window's constructor stores the data
// its body reads, then the base builds header, bar and body, so the panels
// see that data and the handlers reach the derived window's overrides.
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <utility>

#include "norv/miWx/baseAsistente.h"
#include "norv/paneles/hojaAsistenteMandos.h"
#include "norv/paneles/hojaAsistenteTitular.h"

namespace norv::paneles {

// The single-button bar for a window V that offers OnButtonCrearConjunto.
template <class V>
requires std::derived_from<V, miWx::ConCrearConjunto> miWx::FabricaPanel barraCrearConjunto() {
    return [](miWx::BaseAsistente& p) -> wxWindow* {
        return new HojaAsistenteMandos(p, dynamic_cast<V&>(p));
    };
}

// The caption a wizard window shows when its opener gives none (its `title` stays empty): the
// step's name, in the plug-in's language.
wxString tituloVentana(const std::string& nombreClase);

template <class V, class... A>
requires std::derived_from<V, miWx::BaseAsistente> V* crearAsistente(A&&... argumentos) {
    V* v = new V(std::forward<A>(argumentos)...);
    miWx::FabricaPanel botones;
    if constexpr (std::derived_from<V, miWx::ConCrearConjunto>)
        botones = barraCrearConjunto<V>();
    else
        botones = [](miWx::BaseAsistente& p) -> wxWindow* {
            throw std::logic_error("la ventana " + p.nombreClase() +
                                   " no tiene OnButtonCrearConjunto: necesita otra barra");
        };
    try {
        v->construirPaneles(miWx::panel<HojaAsistenteTitular>(), botones);
    } catch (...) {
        v->Destroy();
        throw;
    }
    if (v->GetTitle().empty()) v->SetTitle(tituloVentana(v->nombreClase()));
    return v;
}

}  // namespace norv::paneles
