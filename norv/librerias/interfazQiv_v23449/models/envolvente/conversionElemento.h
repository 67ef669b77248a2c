// Replacing an element by one of another definition mode: the new record gets
// the old one's data (through `copiar`), its project and its openings; then
// the old record goes.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"

namespace norv::interfazQiv {

template <class Nuevo, class Copiar>
std::shared_ptr<Nuevo> reemplazarCerramiento(Cerramiento& viejo, Copiar&& copiar) {
    auto nuevo = modelo::crear<Nuevo>();
    copiar(*nuevo);
    nuevo->set("proyecto", viejo.get("proyecto"));
    const std::vector<std::shared_ptr<modelo::Model>> huecos =
        std::as_const(viejo).relacionados("huecos");
    for (const auto& h : huecos) h->set("cerramiento", std::shared_ptr<Cerramiento>(nuevo));
    viejo.delete_();
    return nuevo;
}

// The known-mode replacement with the base's copy (U and mass frozen).
template <class Nuevo>
std::shared_ptr<Nuevo> reemplazarPorConocido(Cerramiento& viejo) {
    return reemplazarCerramiento<Nuevo>(
        viejo, [&](Nuevo& n) { viejo.convertirACerramientoConocidoDatosConcretos(n); });
}

}  // namespace norv::interfazQiv
