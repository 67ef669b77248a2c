// Lighting, primary air and energy contributions in the energy-data document
// and the gbXML document; a record is attached only once it is complete.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesXML.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

namespace norv::interfazQiv {

namespace {

// Both exports of a lighting record take their id from here, because the import pairs the gbXML
// element with its extension record by equal ids. A change in one document alone would break that
// pairing.
std::string idIluminacion(const modelo::Model& r) {
    return "LightingSystem_" + std::to_string(r.id());
}

// A table's value for a key, or an error naming the record and what was looked up.
std::string traducir(const TablaTextos& tabla, const std::string& clave, const modelo::Model& r,
                     const char* que) {
    const std::string* v = tabla.buscar(clave);
    if (!v)
        filas::fallo(r, std::string(que) + " sin equivalente en el documento: \"" + clave + "\"");
    return *v;
}

}  // namespace

// Writes the extension half of a lighting record: mode, name, zone, area, activity and
// illuminance. Lamp and watts go to the gbXML half in exportarAGbXML, and the import needs both
// halves to rebuild the installation.
void Iluminacion::exportarAXML(pugi::xml_node elementoPadre) {
    xml::completo(elementoPadre, [&](pugi::xml_node borrador) {
        pugi::xml_node r = borrador.append_child("LightingSystem");
        // pugixml copies the characters on assignment, so the temporary string may end with the
        // statement.
        r.append_attribute("id") = idIluminacion(*this).c_str();
        r.append_attribute("equipmentType") = diccionarioTipoEquipo().at(tipoInstalacion()).c_str();
        r.append_attribute("calculationType") = xml::textoValor(*this, "modoDefinicion").c_str();
        // The gbXML lighting system has no place for a name: it travels here.
        xml::textoSiHay(r.append_child("Name"), xml::textoValor(*this, "nombre"));
        xml::textoSiHay(xml::hijo(r, "Zone"), xml::nombreZona(*this));
        const auto superficie = filas::numeroCampo(*this, "superficie");
        // An area that is missing, zero or negative is passed on as an empty text, not as a
        // number.
        xml::textoSiHay(xml::hijo(r, "LightingCoverage"),
                        superficie && *superficie > 0.0 ? xml::numero(*superficie) : "");
        // Three states: unset gives an empty text, and must be tested first so that it is not
        // written as a plain "False". The import compares with the exact word "True".
        const modelo::Dato& repr = get("esZonaRepresentacion");
        xml::textoSiHay(xml::hijo(r, "RepresentationZone"), repr.esNone()   ? ""
                                                            : repr.verdad() ? "True"
                                                                            : "False");
        // An empty activity skips the table, where a failed lookup is an error; a filled one
        // without an equivalent stops the whole record.
        const std::string actividad = xml::textoValor(*this, "actividad");
        xml::textoSiHay(xml::hijo(r, "Activity"),
                        actividad.empty() ? ""
                                          : traducir(diccionarioConversionActividadAGbxml(),
                                                     actividad, *this, "actividad"));
        const auto e = xml::noCero(*this, "iluminanciaMediaHorizontal");
        xml::textoSiHay(xml::hijo(r, "HorizontalAverageIlluminance", "lux"),
                        e ? xml::numero(*e) : "");
    });
}

void Iluminacion::exportarAGbXML(pugi::xml_node elementoPadre) {
    xml::completo(elementoPadre, [&](pugi::xml_node borrador) {
        pugi::xml_node r = borrador.append_child("LightingSystem");
        r.append_attribute("id") = idIluminacion(*this).c_str();
        // Only the estimated kind has a lamp to write, and the import reads g:Lamp for that kind
        // alone. A lamp type without an equivalent is an error, an empty one included if the table
        // lacks it.
        if (esInstanciaDe<IluminacionEstimada>())
            xml::texto(r.append_child("Lamp"),
                       traducir(diccionarioConversionTipoLamaparaAGbxml(),
                                xml::textoValor(*this, "tipoLampara"), *this, "tipoLampara"));
        const auto instalada = filas::numeroCampo(*this, "potenciaInstalada");
        // The known kind gives its stored power. If that field is empty, potencia() is called and
        // fails in numero, so no record with invented watts is written. The estimated kind
        // calculates its power here, and the import does not read it back, since it takes
        // g:InputWatts for the known kind only.
        const double w =
            esInstanciaDe<IluminacionConocida>() && instalada ? *instalada : potencia();
        xml::texto(xml::hijo(r, "InputWatts", "Watt"), qv4z::textoDecimalLlano(w));
    });
}

// The import reads Name, Airflow, HasHeatRecoveryUnit and SeasonalPerformance back under these
// same names, so a rename has to be made on both sides.
void AirePrimario::exportarAXML(pugi::xml_node elementoPadre) {
    xml::completo(elementoPadre, [&](pugi::xml_node borrador) {
        pugi::xml_node r = borrador.append_child("AirPrimaryEquipment");
        r.append_attribute("id") = ("AirPrimaryEquipment_" + std::to_string(id())).c_str();
        r.append_attribute("equipmentType") = diccionarioTipoEquipo().at(tipoInstalacion()).c_str();
        xml::textoSiHay(r.append_child("Zone"), xml::nombreZona(*this));
        xml::textoSiHay(r.append_child("Name"), xml::textoValor(*this, "nombre"));
        xml::textoSiHay(r.append_child("Airflow"), xml::textoValor(*this, "caudal"));
        // Always one of two words, with no empty case as RepresentationZone has in the lighting
        // record. The import takes any other text than "True" as no.
        xml::texto(r.append_child("HasHeatRecoveryUnit"),
                   get("tieneRecuperadorDeCalor").verdad() ? "True" : "False");
        // Written whether or not there is a recovery unit; caudalEquivalente ignores it when the
        // flag is off.
        xml::textoSiHay(r.append_child("SeasonalPerformance"),
                        xml::textoValor(*this, "rendEstRecuperador"));
    });
}

}  // namespace norv::interfazQiv
