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
    numeroDeHijo(g, registro, "d:HeatingCoverage", "supCal", Magnitud::superficie);
    numeroDeHijo(g, registro, "d:DHWCoverage", "supACS", Magnitud::superficie);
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
    filas::numeroDeHijo(g, elemento, "g:Power", "potencia", Magnitud::potencia);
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
        filas::numeroDeHijo(*this, registro, "d:CombustionLoadFactor", "Bcomb");
        filas::numeroDeHijo(*this, registro, "d:CombustionEficiency", "rendCombustion");
        if (auto t = registro.hijo("d:InsulationBoiler").texto()) set("estadoCaldera", *t);
    });
}

void CalderaConocida::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    importarCaldera(*this, args, [&](const NodoDrelk& elemento) {
        // The equipment's one efficiency, as a fraction, for every covered service.
        const NodoDrelk eficiencia = elemento.hijo("g:Efficiency");
        const auto e = eficiencia.numero();
        if (!e) return;
        for (Servicio s : kServicios)
            if (cubre(s))
                fijarNumeroDrelk(*this, std::string("rend") + sufijo(s) + "Conocido", eficiencia,
                                 *e * 100.0);
    });
}

void EfectoJouleEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk elemento(args.elemento);
    const NodoDrelk registro = filas::registroExtension(args, elemento);
    nombreYCombustible(*this, elemento);
    zona(*this, registro);
    servicios(*this, registro);
    if (registro.hijo("d:NominalEfficiency").numero()) {
        filas::numeroDeHijo(*this, registro, "d:NominalEfficiency", "rendNominal");
    } else {
        for (const char* s : {"Cal", "ACS", "Ref"})
            filas::numeroDeHijo(*this, registro, (std::string("d:NominalEfficiency") + s).c_str(),
                                (std::string("rendNominal") + s).c_str());
    }
    modoTipoYCoberturas(*this, registro);
    filas::importarDepositoDrelk(*this, args, registro);
}

}  // namespace norv::interfazQiv
