#include "norv/paneles/pasosLargos.h"

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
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

// Seconds the start-up takes for each thousand records of the last run it lets go of: 0.9 s for
// the 127,500 of the dwelling's envelope copied 300 times with 20 sets of the user's own, 0.8 s
// for the 104,000 of 1,000 copies without sets (about 0.007 s), two to four times that on a
// machine busier still: counted at the slow end.
constexpr double kSegundosPorMilRegistrosSoltados = 0.015;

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

bool pasoLargo(PasoLargo paso, std::uint64_t elementos, std::uint64_t registrosAnteriores) {
    const double segundos =
        static_cast<double>(elementos) / 1000.0 * segundosPorMil(paso) +
        static_cast<double>(registrosAnteriores) / 1000.0 * kSegundosPorMilRegistrosSoltados;
    return segundos > 1.0;
}

miWx::VentanaEspera esperaDe(PasoLargo paso) {
    return esperaDe(paso, elementosDeTrabajo());
}

miWx::VentanaEspera esperaSi(bool hace, PasoLargo paso) {
    return hace ? esperaDe(paso) : miWx::VentanaEspera(false, {}, {});
}

miWx::VentanaEspera esperaDe(PasoLargo paso, std::uint64_t elementos) {
    const bool largo =
        pasoLargo(paso, elementos,
                  paso == PasoLargo::abrirComplemento ? interfazQiv::registrosQueSeVacian() : 0);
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
