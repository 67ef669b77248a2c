// Generation equipment changed between the base and the improved project of a
// set, compared by a short key of values (the improved project's records are
// all new, so equal equipment is found by equal values).
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

Valor campo(const modelo::Model& r, std::string_view nombre) {
    const modelo::Dato& d = r.get(nombre);
    return d.esValor() ? d.valor() : Valor(d.repr());
}

Valor claveCorta(const modelo::Model& e) {
    return Valor::tupla({campo(e, "nombre"), campo(e, "combustible"), campo(e, "tipo")});
}

Valor claveLarga(const modelo::Model& e) {
    return Valor::tupla({Valor(e.nombreClase()), campo(e, "nombre"), campo(e, "combustible"),
                         campo(e, "tipo"), campo(e, "rendEstACS"), campo(e, "rendEstCal"),
                         campo(e, "rendEstRef")});
}

template <class Filtro, class Clave>
std::vector<Valor> claves(const Proyecto& p, Filtro&& filtro, Clave&& clave) {
    std::vector<Valor> res;
    for (const auto& e : p.instalacionesTermicas())
        if (filtro(*e)) res.push_back(clave(*e));
    return res;
}

std::vector<Valor> sinIgual(const std::vector<Valor>& de, const std::vector<Valor>& en) {
    std::vector<Valor> res;
    for (const auto& k : de) {
        bool esta = false;
        for (const auto& o : en) esta = esta || k == o;
        if (!esta) res.push_back(k);
    }
    return res;
}

template <class Filtro, class Clave>
ConjuntoMedidaMejora::CambiosEquipos cambios(ConjuntoMedidaMejora& c, Filtro&& filtro,
                                             Clave&& clave) {
    if (!c.proyectoMejorado()) c.convierteEnCasoBase();
    const auto m = claves(c.proyectoMejoradoExigido(), filtro, clave);
    const auto b = claves(c.proyectoExigido(), filtro, clave);
    return {sinIgual(b, m), sinIgual(m, b)};
}

bool cubre(const modelo::Model& e, const char* servicio) {
    return e.get(servicio).verdad();
}

}  // namespace

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS() {
    return cambios(
        *this, [](const modelo::Model& e) { return cubre(e, "servicioACS"); }, claveCorta);
}

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_Cal() {
    return cambios(
        *this, [](const modelo::Model& e) { return cubre(e, "servicioCal"); }, claveCorta);
}

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS_Cal() {
    return cambios(
        *this,
        [](const modelo::Model& e) {
            return cubre(e, "servicioACS") || cubre(e, "servicioCal") || cubre(e, "servicioRef");
        },
        claveLarga);
}

}  // namespace norv::interfazQiv
