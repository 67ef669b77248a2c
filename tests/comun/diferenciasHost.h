// Where two host values differ, for tests that expect a project written back as it was read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace pruebas {

// Each place, through lists, tuples, maps and host objects, where `despues` does not hold what
// `antes` held, as "where: before -> after" (a text of the other kind, 8-bit or Unicode, and a
// number for a number text count as other values), appended to `r` under `donde`.
inline void diferenciasHost(const qv4z::Valor& antes, const qv4z::Valor& despues,
                            const std::string& donde, std::vector<std::string>& r) {
    const auto otro = [&](const std::string& que) {
        r.push_back(donde + ": " + que + antes.repr(60) + " -> " + despues.repr(60));
    };
    if (antes.tipo() != despues.tipo()) return otro("");
    if (antes.esSecuencia()) {
        if (antes.size() != despues.size()) otro("otro tamaño, ");
        for (std::size_t i = 0; i < std::min(antes.size(), despues.size()); ++i)
            diferenciasHost(antes.comoLista()[i], despues.comoLista()[i],
                            donde + "[" + std::to_string(i) + "]", r);
        return;
    }
    const auto mapas = [&](const qv4z::Mapa& a, const qv4z::Mapa& d) {
        for (const auto& [clave, valor] : a) {
            const qv4z::Valor* v = d.buscar(clave);
            if (!v)
                r.push_back(donde + ": falta " + clave.repr(40));
            else
                diferenciasHost(valor, *v, donde + "[" + clave.repr(40) + "]", r);
        }
        for (const auto& [clave, valor] : d)
            if (!a.buscar(clave)) r.push_back(donde + ": sobra " + clave.repr(40));
    };
    if (antes.esMapa()) return mapas(antes.comoMapa(), despues.comoMapa());
    if (antes.esObjeto()) {
        const auto &a = *antes.comoObjeto(), &d = *despues.comoObjeto();
        if (!(a.clase() == d.clase())) return otro("otra clase, ");
        return mapas(a.estado(), d.estado());
    }
    if (!(antes == despues)) otro("");
}

}  // namespace pruebas
