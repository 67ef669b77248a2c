#pragma once
// Monthly reference climate of one HE1 zone, read from
// <data folder>/ISO52016/climas/<zone>.json (Canary climates carry a "c" suffix:
// "A3c", "alpha1c").

#include <array>
#include <map>
#include <string>

#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"

namespace libreriaQV4Z {

class ClimaMensual : public funcionesCalculoISO52016::ClimaSolar {
  public:
    std::string zona;
    double latitud = 0.0;
    std::array<double, 12> temperaturaMediaMensual{};
    // kWh/(m²·month) by host orientation: "Norte", "NE", "Este", "SE", "Sur", "SO",
    // "Oeste", "NO", "Techo".
    std::map<std::string, std::array<double, 12>> radiacion;

    // "Cubierta" reads as "Techo"; an unknown orientation is an error.
    std::array<double, 12> radiacionPorOrientacion(const std::string& orientacion) const override;
};

// Throws ErrorEntrada for an unknown zone or a broken file.
const ClimaMensual& cargarClimaZona(const std::string& zona);

}  // namespace libreriaQV4Z
