// Estimated heat pumps and chillers from the companion application's gbXML
// equipment and its record in the extension document, with their tank.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"

namespace norv::interfazQiv {

namespace {

// The record's age class as the heat pump holds it; nothing for another text.
const char* antiguedadDeTexto(const std::string& t) {
    // The fixed texts must match character for character, accents included. textoAntiguedad maps
    // them back on export, so "Entre 1994 y 2013" is held as "Entre 5 y 10 años" and written out
    // as "Entre 1994 y 2013" again.
    if (t == "Anterior a 1994") return "Más de 10 años";
    if (t == "Entre 1994 y 2013") return "Entre 5 y 10 años";
    if (t == "Posterior a 2013") return "Menos de 5 años";
    return nullptr;
}

// A missing element or an unknown age text leaves the field as it was, so a bad record never
// clears an age already set.
void antiguedad(modelo::Model& b, const NodoDrelk& registro, const char* hijo) {
    if (auto t = registro.hijo(hijo).texto())
        if (const char* a = antiguedadDeTexto(*t)) b.set("antiguedad", a);
}

}  // namespace

void BombaDeCalorEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk elemento(args.elemento);
    const NodoDrelk registro = filas::registroExtension(args, elemento);
    filas::nombreYCombustible(*this, elemento);
    filas::zona(*this, registro);
    filas::servicios(*this, registro);
    filas::modoTipoYCoberturas(*this, registro);
    registro.hijoObligatorio("d:GeneratorType");
    filas::numeroDeHijo(*this, registro, "d:CoolingCoverage", "supRef", Magnitud::superficie);
    // The conditions below read both the type and the covered services, so they must stay after
    // the calls that load them from the record. Without the attribute the label is empty and only
    // the coverage can decide.
    const std::string etiqueta = registro.atributo("equipmentType").value_or("");
    const std::string tipo = getText("tipo");
    if ((etiqueta == "Equipo sólo refrigeración" &&
         tipo.find("Maquina frigorífica") != std::string::npos) ||
        cubre(Servicio::Ref))
        antiguedad(*this, registro, "d:refrigerationMachineAntiquity");
    // Both ages go to the one field "antiguedad". For a pump covering heating and cooling this
    // later one wins when its text is known; otherwise the cooling machine's age stays.
    if ((etiqueta == "Equipo sólo calefacción" &&
         tipo.find("Bomba de Calor") != std::string::npos) ||
        cubre(Servicio::Cal))
        antiguedad(*this, registro, "d:AgeOfHeatPump");
    if (auto t = registro.hijo("d:HeatPumpType").texto()) set("tipoBombaDeCalor", *t);
    // The comparison is exact: "True" gives true, any other text, "true" included, gives false. A
    // missing element leaves the field alone.
    if (auto t = registro.hijo("d:MultipleGeneratorsExistElement").texto())
        set("existenVariosGeneradores", *t == "True");
    // The efficiency calculation uses these two fractions only for heating alone or cooling alone;
    // for other services it takes 1.0 and 0.0 instead.
    filas::numeroDeHijo(*this, registro, "d:FractionPowerSupplied", "fraccionPotenciaAportada");
    filas::numeroDeHijo(*this, registro, "d:FractionPowerInput", "fraccionPotenciaEntra");
    filas::numeroDeHijo(*this, registro, "d:NominalEfficiencyCal", "rendNominalCal");
    filas::numeroDeHijo(*this, registro, "d:NominalEfficiencyACS", "rendNominalACS");
    filas::numeroDeHijo(*this, registro, "d:NominalEfficiencyRef", "rendNominalRef");
    filas::importarDepositoDrelk(*this, args, registro);
}

}  // namespace norv::interfazQiv
