#include "norv/librerias/interfazQiv_v23449/ISO52016/calendarioConsigna.h"

#include "norv/librerias/interfazQiv_v23449/ISO52016/calculoISO52016.h"

namespace norv::interfazQiv::ISO52016 {

std::vector<std::string> CalendarioConsigna::erroresCampos() const {
    struct Rango {
        const char* campo;
        double CalendarioConsigna::*valor;
        double min, max;
    };
    using C = CalendarioConsigna;
    static constexpr Rango kRangos[] = {
        {"temperaturaConsigna", &C::temperaturaConsigna, -100.0, 100.0},
        {"temperaturaReducida", &C::temperaturaReducida, -100.0, 100.0},
        {"numeroHorasDiariosReduccionDuranteLaNoche", &C::numeroHorasDiariosReduccionDuranteLaNoche,
         0.0, 24.0},
        {"numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana",
         &C::numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana, 0.0, 7.0},
        {"numeroHorasDiariosReduccionDuranteElDia", &C::numeroHorasDiariosReduccionDuranteElDia,
         0.0, 24.0},
        {"numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana",
         &C::numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana, 0.0, 7.0},
        {"numeroHorasSemanalesReduccionDuranteElFinDeSemana",
         &C::numeroHorasSemanalesReduccionDuranteElFinDeSemana, 0.0, 48.0},
    };
    std::vector<std::string> errores;
    for (const Rango& r : kRangos) {
        const double v = this->*r.valor;
        // NaN fails both comparisons, so it is refused too.
        if (!(v >= r.min && v <= r.max))
            errores.push_back(std::string(r.campo) + " = " + reprFloat(v) + " está fuera de [" +
                              reprFloat(r.min) + ", " + reprFloat(r.max) + "]");
    }
    return errores;
}

}  // namespace norv::interfazQiv::ISO52016
