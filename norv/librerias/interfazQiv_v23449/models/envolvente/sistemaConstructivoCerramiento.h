// What a known-mode element asks of its layered construction. The construction
// library gives these operations as members of SistemaConstructivo (U, masaM2,
// importarDeQiv, exportarAAplicacionQiv); until a build has them, each call
// here says the operation is not available, except the reading of the name,
// which a construction always needs to be found by.
#pragma once

#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

namespace detalleSistema {

[[noreturn]] inline void noDisponible(const modelo::Model& s, const char* que) {
    throw modelo::ErrorModelo("El sistema constructivo " + s.get("nombre").valor().str() +
                              " aún no da " + que);
}

template <class S>
double u(S& s) {
    if constexpr (requires { s.U(); })
        return s.U();
    else
        noDisponible(s, "su U");
}

template <class S>
double masaM2(S& s) {
    if constexpr (requires { s.masaM2(); })
        return s.masaM2();
    else
        noDisponible(s, "su masa");
}

template <class S>
void importarDeQiv(S& s) {
    if constexpr (requires { s.importarDeQiv(); }) {
        s.importarDeQiv();
    } else if constexpr (requires { s.importarDeQiv(qv4z::Valor()); }) {
        s.importarDeQiv(qv4z::Valor());
    } else {
        // The name at least, so that later elements find the construction.
        const qv4z::Valor datos = s.getValor("datosOriginalQiv");
        if (datos.esObjeto()) {
            const qv4z::Valor nombre = datos.comoObjeto()->get("nombre", qv4z::Valor());
            if (nombre.esTexto()) s.set("nombre", nombre.comoTexto());
        }
    }
}

template <class S>
void exportarAAplicacionQiv(S& s) {
    if constexpr (requires { s.exportarAAplicacionQiv(); })
        (void)s.exportarAAplicacionQiv();
    else
        noDisponible(s, "su composición al anfitrión");
}

}  // namespace detalleSistema

// The construction's U (W/(m²·K), layers alone) and mass (kg/m²).
inline double uSistemaConstructivo(SistemaConstructivo& s) {
    return detalleSistema::u(s);
}
inline double masaM2SistemaConstructivo(SistemaConstructivo& s) {
    return detalleSistema::masaM2(s);
}
// Name and layers from the host composition held in its datosOriginalQiv.
inline void importarSistemaConstructivoDeQiv(SistemaConstructivo& s) {
    detalleSistema::importarDeQiv(s);
}
// The construction's name and composition into the host's lists, once.
inline void exportarSistemaConstructivoAAplicacionQiv(SistemaConstructivo& s) {
    detalleSistema::exportarAAplicacionQiv(s);
}
// The construction of that name in the project, or nullptr.
inline std::shared_ptr<SistemaConstructivo> sistemaDeProyecto(
    const std::shared_ptr<modelo::Model>& proyecto, const std::string& nombre) {
    if (!proyecto) return nullptr;
    return SistemaConstructivo::objects.get(
        {{"nombre", modelo::Dato(nombre)}, {"proyecto", modelo::Dato(proyecto)}});
}

}  // namespace norv::interfazQiv
