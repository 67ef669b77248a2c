#include "norv/paneles/pasosLargos.h"

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::paneles {

using lenguaExtension::_C;

namespace {

// Seconds each step took per thousand opaque elements and openings on the envelope copied
// 1,000 times (36,000 and 9,000), in the host's stand-in on a 15-core machine shared with other
// work: the start-up's 6.0 s, a set's rating after a new measure, the bin or the product step
// left over an edit 1.0 to 2.3 s, the plug-in left 2.3 s.
double segundosPorMil(PasoLargo paso) {
    switch (paso) {
        case PasoLargo::abrirComplemento:
            return 0.13;
        case PasoLargo::calificarConjunto:
            return 0.035;
        case PasoLargo::dejarComplemento:
            return 0.05;
    }
    return 0.0;
}

std::uint64_t elementosDeTrabajo() {
    const auto& p = estadoComun::vg().proyecto;
    const auto q = p && p->proyecto() ? p->proyecto()->qiv() : nullptr;
    return q ? elementosEnvolvente(q->datosEnvolvente()) : 0;
}

}  // namespace

std::uint64_t elementosEnvolvente(const qv4z::Valor& d) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    std::uint64_t n = 0;
    if (d.esSecuencia())
        for (const int i : {pe::elementos, pe::huecos})
            if (static_cast<std::size_t>(i) < d.size() && d[i].esSecuencia()) n += d[i].size();
    return n;
}

bool pasoLargo(PasoLargo paso, std::uint64_t elementos) {
    return static_cast<double>(elementos) / 1000.0 * segundosPorMil(paso) > 1.0;
}

miWx::VentanaEspera esperaDe(PasoLargo paso) {
    return esperaDe(paso, elementosDeTrabajo());
}

miWx::VentanaEspera esperaSi(bool hace, PasoLargo paso) {
    return hace ? esperaDe(paso) : miWx::VentanaEspera(false, {}, {});
}

miWx::VentanaEspera esperaDe(PasoLargo paso, std::uint64_t elementos) {
    const bool largo = pasoLargo(paso, elementos);
    switch (paso) {
        case PasoLargo::abrirComplemento:
            return {largo, _C("Abriendo el complemento..."),
                    _C("Espere mientras se leen el proyecto y sus conjuntos de medidas de "
                       "mejora...")};
        case PasoLargo::calificarConjunto:
            return {largo, _C("Calificando el conjunto de medidas..."),
                    _C("Espere mientras se califica el conjunto de medidas de mejora...")};
        case PasoLargo::dejarComplemento:
            return {largo, _C("Cerrando el complemento..."),
                    _C("Espere mientras se lleva el proyecto al anfitrión...")};
    }
    return {false, {}, {}};
}

}  // namespace norv::paneles
