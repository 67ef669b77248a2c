// A fresh project with one zone, for the element tests whose elements point at
// a zone or find it by name; `normativa`, when given, is the project's
// building code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace pruebas {

inline std::pair<std::shared_ptr<norv::interfazQiv::Proyecto>,
                 std::shared_ptr<norv::interfazQiv::Zona>>
proyectoConZona(const std::string& nombreZona, std::optional<double> superficie = std::nullopt,
                const char* normativa = nullptr) {
    using namespace norv::interfazQiv;
    auto p = Proyecto::crear();
    if (normativa)
        p->relacionado<DatosGenerales>("datosGenerales")->set("normativaVigente", normativa);
    modelo::Valores valores{{"proyecto", p}, {"nombre", nombreZona}};
    if (superficie) valores.push_back({"superficie", *superficie});
    return {p, modelo::crear<Zona>(valores)};
}

}  // namespace pruebas
