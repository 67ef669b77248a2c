// Boilers and Joule-effect heaters from the companion application's gbXML
// equipment and its record in the extension document (found by id, compared
// in code), with their storage tank.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace filas {

// Name and fuel from the gbXML equipment; a name element without text gives "".
void nombreYCombustible(EquipoGeneracion& g, const NodoDrelk& elemento) {
    g.set("nombre", elemento.nombreGbXML().textoCrudo().value_or(""));
    const auto tipo = tipoPotenciaDrelk(elemento);
    if (!tipo || *tipo == "\n") return;
    const std::string* combustible = diccionarioConversionCombustibleAQiv().buscar(*tipo);
    if (!combustible)
        elemento.hijo("g:Power").fallo("atributo \"powerType\"",
                                       "combustible desconocido: " + qv4z::extracto(*tipo));
    g.set("combustible", *combustible);
}

// Flags set to true by the record's equipmentType; another label changes nothing.
void servicios(EquipoGeneracion& g, const NodoDrelk& registro) {
    const auto etiqueta = registro.atributo("equipmentType");
    if (!etiqueta) return;
    const auto s = filas::serviciosDeEtiqueta(*etiqueta);
    if (!s) return;
    if (s->acs) g.set("servicioACS", true);
    if (s->cal) g.set("servicioCal", true);
    if (s->ref) g.set("servicioRef", true);
}

// The project's zone of that name, the last of several.
void zona(modelo::Model& g, const NodoDrelk& registro) {
    auto p = g.getRegistro<Proyecto>("proyecto");
    const auto nombre = registro.hijo("d:Zone").texto();
    if (!p || !nombre) return;
    for (const auto& z : p->relacionados("zonas"))
        if (z->get("nombre") == modelo::Dato(*nombre)) g.set("zona", z);
}

// The record's mode, kind and covered areas.
void modoTipoYCoberturas(EquipoGeneracion& g, const NodoDrelk& registro) {
    const auto modo = registro.atributo("calculationType");
    g.set("modoDefinicion", modo ? modelo::Dato(*modo) : modelo::Dato());
    if (auto t = registro.hijo("d:GeneratorType").texto()) g.set("tipo", *t);
    if (auto x = registro.hijo("d:HeatingCoverage").numero(Magnitud::superficie))
        g.set("supCal", *x);
    if (auto x = registro.hijo("d:DHWCoverage").numero(Magnitud::superficie)) g.set("supACS", *x);
}

}  // namespace filas

std::optional<std::string> tipoPotenciaDrelk(const NodoDrelk& equipo) {
    if (const NodoDrelk potencia = equipo.hijo("g:Power")) return potencia.atributo("powerType");
    for (const NodoDrelk& e : equipo.hijos("g:Efficiency"))
        if (e.atributo("efficiencyType") == "EnergyFactor") return "Electricity";
    return std::nullopt;
}

namespace {

using filas::modoTipoYCoberturas;
using filas::nombreYCombustible;
using filas::servicios;
using filas::zona;

// A hot-water-only boiler without coverage figures covers its zone.
void superficieACSDeZona(EquipoGeneracion& g) {
    auto z = g.getRegistro<Zona>("zona");
    if (z && g.getFloat("supCal") == 0.0 && g.getFloat("supACS") == 0.0 &&
        g.tipoInstalacion() == "ACS")
        g.set("supACS", z->getFloat("superficie"));
}

// What both boiler readers do, `eficiencias` between the services and the zone.
template <class F>
void importarCaldera(EquipoGeneracion& g, const ArgsDrelk& args, F&& eficiencias) {
    const NodoDrelk elemento(args.elemento);
    const NodoDrelk registro = filas::registroExtension(args, elemento);
    nombreYCombustible(g, elemento);
    if (auto x = elemento.hijo("g:Power").numero(Magnitud::potencia)) g.set("potencia", *x);
    servicios(g, registro);
    eficiencias(elemento);
    zona(g, registro);
    modoTipoYCoberturas(g, registro);
    superficieACSDeZona(g);
    filas::importarDepositoDrelk(g, args, registro);
}

}  // namespace

void CalderaEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    importarCaldera(*this, args, [&](const NodoDrelk&) {
        const NodoDrelk registro = filas::registroExtension(args, NodoDrelk(args.elemento));
        if (auto x = registro.hijo("d:CombustionLoadFactor").numero()) set("Bcomb", *x);
        if (auto x = registro.hijo("d:CombustionEficiency").numero()) set("rendCombustion", *x);
        if (auto t = registro.hijo("d:InsulationBoiler").texto()) set("estadoCaldera", *t);
    });
}

void CalderaConocida::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    importarCaldera(*this, args, [&](const NodoDrelk& elemento) {
        // The equipment's one efficiency, as a fraction, for every covered service.
        const auto e = elemento.hijo("g:Efficiency").numero();
        if (!e) return;
        for (Servicio s : kServicios)
            if (cubre(s)) set(std::string("rend") + sufijo(s) + "Conocido", *e * 100.0);
    });
}

void EfectoJouleEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk elemento(args.elemento);
    const NodoDrelk registro = filas::registroExtension(args, elemento);
    nombreYCombustible(*this, elemento);
    zona(*this, registro);
    servicios(*this, registro);
    if (auto x = registro.hijo("d:NominalEfficiency").numero()) {
        set("rendNominal", *x);
    } else {
        for (const char* s : {"Cal", "ACS", "Ref"})
            if (auto y = registro.hijo(std::string("d:NominalEfficiency") + s).numero())
                set(std::string("rendNominal") + s, *y);
    }
    modoTipoYCoberturas(*this, registro);
    filas::importarDepositoDrelk(*this, args, registro);
}

}  // namespace norv::interfazQiv
