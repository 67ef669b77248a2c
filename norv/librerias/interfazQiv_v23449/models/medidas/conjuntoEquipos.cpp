// Generation equipment changed between the base and the improved project of a
// set, compared by keys of values.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/medidas/cambiosEquipos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// Reduces the thermal equipment of two projects to tuples of values and reports the tuples one
// project has and the other lacks. The set's getters go through cambios, which sees to the
// improved project first, and then cambiosEquipos, which builds the keys of both projects and
// takes the difference each way. The selector decides both which equipment takes part and how much
// goes into its key.
Valor campo(const modelo::Model& r, std::string_view nombre) {
    const modelo::Dato& d = r.get(nombre);
    // A field that holds no plain value enters the key as its repr text, so it can still be
    // compared.
    return d.esValor() ? d.valor() : Valor(d.repr());
}

// A flag the record has and that counts as true; a record without it does not cover it.
bool cubre(const modelo::Model& g, const char* flag) {
    return g.esCampo(flag) && g.getValor(flag).verdad();
}

bool comparado(const modelo::Model& g, EquiposComparados que) {
    switch (que) {
        case EquiposComparados::ACS:
            return g.get("servicioACS").verdad();
        case EquiposComparados::Cal:
            return g.get("servicioCal").verdad();
        case EquiposComparados::ACS_Cal_Ref:
            return cubre(g, "servicioACS") || cubre(g, "servicioCal") || cubre(g, "servicioRef");
    }
    return false;
}

// The short key leaves performance out, so a change in seasonal performance alone shows only under
// ACS_Cal_Ref. That longer key throws for a covered record that is not an EquipoGeneracion, which
// ends the whole comparison.
Valor clave(modelo::Model& g, EquiposComparados que) {
    if (que != EquiposComparados::ACS_Cal_Ref)
        return Valor::tupla({campo(g, "nombre"), campo(g, "combustible"), campo(g, "tipo")});
    return Valor::tupla({Valor(g.nombreClase()), campo(g, "nombre"), campo(g, "combustible"),
                         campo(g, "tipo"), rendimientoEstacional(g, Servicio::ACS),
                         rendimientoEstacional(g, Servicio::Cal),
                         rendimientoEstacional(g, Servicio::Ref)});
}

std::vector<Valor> claves(const Proyecto& p, EquiposComparados que) {
    std::vector<Valor> res;
    for (const auto& g : p.instalacionesTermicas())
        if (comparado(*g, que)) res.push_back(clave(*g, que));
    return res;
}

// Tests membership, not counts: {A, A, B} against {A} gives {B}, so one unit fewer of identical
// equipment goes unreported. Order and repeats of de are kept.
std::vector<Valor> sinIgual(const std::vector<Valor>& de, const std::vector<Valor>& en) {
    std::vector<Valor> res;
    for (const auto& k : de)
        if (std::find(en.begin(), en.end(), k) == en.end()) res.push_back(k);
    return res;
}

}  // namespace

Valor rendimientoEstacional(modelo::Model& generador, Servicio s) {
    auto* g = dynamic_cast<EquipoGeneracion*>(&generador);
    if (!g)
        throw modelo::ErrorModelo(
            "El equipo " + campo(generador, "nombre").str() + " (" + generador.nombreClase() +
            ") no es un generador: no da su rendimiento estacional " + sufijo(s));
    return g->rendEst(s);
}

std::pair<std::vector<Valor>, std::vector<Valor>> cambiosEquipos(const Proyecto& base,
                                                                 const Proyecto& mejorado,
                                                                 EquiposComparados que) {
    const auto m = claves(mejorado, que);
    const auto b = claves(base, que);
    // First what only the base has, then what only the improved project has; equipment whose fuel
    // changed appears in both, under its old and new key.
    return {sinIgual(b, m), sinIgual(m, b)};
}

namespace {

ConjuntoMedidaMejora::CambiosEquipos cambios(ConjuntoMedidaMejora& c, EquiposComparados que) {
    // Must run before the improved project is read on the next line.
    if (!c.proyectoMejorado()) c.convierteEnCasoBase();
    return cambiosEquipos(c.proyectoExigido(), c.proyectoMejoradoExigido(), que);
}

}  // namespace

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS() {
    return cambios(*this, EquiposComparados::ACS);
}

ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_Cal() {
    return cambios(*this, EquiposComparados::Cal);
}

// Despite its name, this also takes in equipment that covers only servicioRef.
ConjuntoMedidaMejora::CambiosEquipos ConjuntoMedidaMejora::get_cambios_equipos_ACS_Cal() {
    return cambios(*this, EquiposComparados::ACS_Cal_Ref);
}

}  // namespace norv::interfazQiv
