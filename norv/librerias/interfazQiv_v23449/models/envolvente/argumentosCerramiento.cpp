/*
 * Applies keyword values to an element in three steps: it copies the listed fields that the
 * constructor already filled, sets the keywords in order, then writes the copies back so that the
 * kind's own values win.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/argumentosCerramiento.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace norv::interfazQiv {

void asignarArgumentosCerramiento(Cerramiento& c, const modelo::Valores& valores) {
    static constexpr const char* kFijados[] = {"tipo", "enContactoCon", "modoDefinicionU",
                                               "orientacion", "definidoPorCapas"};
    std::vector<std::pair<const char*, modelo::Dato>> fijados;
    // A field the constructor left unset is not held, so a keyword may fill it.
    for (const char* n : kFijados)
        if (const modelo::Dato& d = c.get(n); !d.esNone()) fijados.emplace_back(n, d);
    for (const auto& [n, v] : valores) {
        const std::string& nombre = n;
        const bool fijado = std::any_of(fijados.begin(), fijados.end(),
                                        [&nombre](const auto& f) { return nombre == f.first; });
        // A fixed name is let through unchecked because the base constructor sets definidoPorCapas
        // even on kinds that do not declare that field.
        if (!fijado && !c.clase().campo(n))
            throw modelo::ErrorModelo(c.nombreClase() + ": argumento desconocido \"" + n + "\"");
        if ((n == "superficie" || n == "nombre") && v.esNone()) continue;
        c.set(n, v);
    }
    for (const auto& [n, v] : fijados) c.set(n, v);
}

}  // namespace norv::interfazQiv
