/*
 * Prices a building's yearly energy use, fuel by fuel, from two host maps. The helpers turn host
 * values into checked C++ ones, and each throws ErrorCosteEnergetico naming what was wrong, so the
 * sum itself handles just known fuels and finite numbers.
 */
#include "plataforma/qv4z/AnalisisEconomico/funcionesCalculoAnalisisEconomico.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico {

namespace {

std::string nombreCombustible(const Valor& clave) {
    if (!clave.esTexto())
        throw ErrorCosteEnergetico("el combustible " + clave.reprEnMensaje() + " no es un texto");
    std::string nombre = clave.comoTexto();
    if (std::find(combustiblesHost.begin(), combustiblesHost.end(), nombre) ==
        combustiblesHost.end())
        throw ErrorCosteEnergetico("combustible desconocido: \"" + nombre + "\"");
    return nombre;
}

double numero(const Valor& v, const std::string& que) {
    if (!v.esNumero()) throw ErrorCosteEnergetico(que + " no es un número: " + v.reprEnMensaje());
    const double x = v.comoFloat();
    if (!std::isfinite(x)) throw ErrorCosteEnergetico(que + " no es un número finito");
    return x;
}

const Mapa& mapa(const Valor& v, const char* que) {
    if (!v.esMapa()) throw ErrorCosteEnergetico(std::string(que) + " no es un diccionario");
    return v.comoMapa();
}

}  // namespace

// With 50 kWh/m² of one fuel at 0.20 €/kWh over 100 m² the cost is 50 × 0.20 × 100 = 1000 € a
// year.
double calculoPrecioCombustibleConsumido(const ArgsPrecioCombustible& a) {
    const Mapa& consumos = mapa(a.diccConsumoCombustible, "diccConsumoCombustible");
    const Mapa& precios = mapa(a.diccPreciosCombustibles, "diccPreciosCombustibles");
    if (!std::isfinite(a.area)) throw ErrorCosteEnergetico("area no es un número finito");

    double total = 0.0;
    for (const auto& [clave, valor] : consumos) {
        const std::string nombre = nombreCombustible(clave);
        const double consumo = numero(valor, "consumo de " + nombre);
        // Comes after the name and number checks, so an unknown fuel is refused even at zero
        // consumption, but before the price search, so an unused fuel may lack a price.
        if (consumo == 0.0) continue;
        const Valor* precio = nullptr;
        // Compares the keys' texts instead of looking the key up, so the kind of text does not
        // matter. Price entries for other fuels are passed over unchecked.
        for (const auto& [claveP, valorP] : precios)
            if (claveP.esTexto() && claveP.comoTexto() == nombre) precio = &valorP;
        if (precio == nullptr || precio->esNone())
            throw ErrorCosteEnergetico("falta el precio de \"" + nombre + "\"");
        total += consumo * numero(*precio, "precio de " + nombre) * a.area;
    }
    return total;
}

}  // namespace qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico
