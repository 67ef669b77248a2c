/*
 * Answers two yes-or-no questions about a project's location by exact comparison with known names:
 * whether its municipality is listed by the host for its province, and whether a climate zone code
 * is a recognised one.
 */
#include "norv/librerias/interfazQiv_v23449/models/localidadesQiv.h"

#include <algorithm>
#include <array>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {

bool localidadEnListaDeQiv(const Proyecto& p) {
    const modelo::Dato& localidad = p.get("localidad");
    const modelo::Dato& provincia = p.get("provincia");
    // An unset or non-text field counts as not listed instead of raising an error.
    if (!localidad.esValor() || !localidad.valor().esTexto()) return false;
    if (!provincia.esValor() || !provincia.valor().esTexto()) return false;
    const std::string nombre = localidad.valor().comoTexto();
    if (nombre == "Otro") return false;
    const auto& municipios =
        instanciaClaseLocalizacionQiv().getLocalidadesDeProvincia(provincia.valor().comoTexto());
    return std::any_of(municipios.begin(), municipios.end(),
                       [&](const auto& m) { return m.nombre == nombre; });
}

bool esZonaHE1Conocida(std::string_view zona) {
    static constexpr std::array<std::string_view, 20> zonas{
        "alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
        "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"};
    // The match is exact and case-sensitive: "D3" is found, "d3" and "E2" are not.
    return std::find(zonas.begin(), zonas.end(), zona) != zonas.end();
}

}  // namespace norv::interfazQiv
