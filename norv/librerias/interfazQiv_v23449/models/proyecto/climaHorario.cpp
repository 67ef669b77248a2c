/*
 * Loads the hourly climate as JSON from a file picked by the project's HE1 zone. The zone text is
 * read from the building's initial data, checked against the known zones and only then made part
 * of the path.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/climaHorario.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/libreriaQV4Z/noPyd.h"

namespace norv::interfazQiv {

nlohmann::json getValoresClimaHorarios(const Proyecto& p) {
    auto iniciales = p.datosEdificio()->get("datosIniciales").comoObjeto();
    const qv4z::Valor z = iniciales->get("zonaHE1PeninsularOExtrapeninsular");
    // A value that is not text is taken in its printed form and must pass the same check.
    const std::string zona = z.esTexto() ? z.comoTexto() : z.str();
    // The zone names a file: only the known zones, in either form, reach the path.
    const bool extrapeninsular = !zona.empty() && zona.back() == 'c';
    // A final 'c' is dropped for the check alone: "D3c" is tested as "D3", while the path keeps
    // the suffix and opens "D3c.json".
    if (!esZonaHE1Conocida(extrapeninsular ? std::string_view(zona).substr(0, zona.size() - 1)
                                           : std::string_view(zona)))
        throw std::invalid_argument("unknown HE1 climate zone: " + z.reprEnMensaje());
    const auto ruta =
        libreriaQV4Z::noPyd::directorioActual() / "ISO52016" / "climas" / (zona + ".json");
    std::ifstream archivo(ruta);
    if (!archivo) throw std::runtime_error("cannot read the climate file " + ruta.string());
    // Malformed JSON leaves here as the JSON library's own parse exception.
    return nlohmann::json::parse(archivo);
}

}  // namespace norv::interfazQiv
