// Thermostat set-point calendar of the monthly method: a set-point, a reduced
// temperature and the set-back periods of a typical week.
#pragma once

#include <string>
#include <vector>

namespace norv::interfazQiv::ISO52016 {

struct CalendarioConsigna {
    double temperaturaConsigna = 20.0;                                  // °C, [-100, 100]
    double temperaturaReducida = 27.0;                                  // °C, [-100, 100]
    double numeroHorasDiariosReduccionDuranteLaNoche = 8.0;             // h, [0, 24]
    double numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 7.0;  // [0, 7]
    double numeroHorasDiariosReduccionDuranteElDia = 0.0;               // h, [0, 24]
    double numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana = 0.0;    // [0, 7]
    double numeroHorasSemanalesReduccionDuranteElFinDeSemana = 0.0;     // h, [0, 48]

    // Shares of the 168-hour week; they add up to 1 (nothing is clamped).
    double fraccionTiempoConsigna() const {
        const double numeroHorasConsigna = 168.0 -
                                           numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana *
                                               numeroHorasDiariosReduccionDuranteLaNoche -
                                           numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana *
                                               numeroHorasDiariosReduccionDuranteElDia -
                                           numeroHorasSemanalesReduccionDuranteElFinDeSemana;
        return numeroHorasConsigna / 168.0;
    }
    double fraccionTiempoReduccionNocturna() const {
        return numeroHorasDiariosReduccionDuranteLaNoche *
               numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana / 168.0;
    }
    double fraccionTiempoReduccionDiurna() const {
        return numeroHorasDiariosReduccionDuranteElDia *
               numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana / 168.0;
    }
    double fraccionTiempoReduccionFinDeSemana() const {
        return numeroHorasSemanalesReduccionDuranteElFinDeSemana / 168.0;
    }

    // The fields' range checks (bounds included), one text per value out of its
    // range or not a number: "<campo> = <valor> está fuera de [<min>, <max>]".
    std::vector<std::string> erroresCampos() const;
};

}  // namespace norv::interfazQiv::ISO52016
