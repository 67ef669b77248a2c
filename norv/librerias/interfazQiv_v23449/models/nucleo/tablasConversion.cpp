/*
 * Holds the fixed word pairs used to translate between the host's vocabulary and the documents.
 * Each accessor builds its table as a function-local static on the first call and returns a
 * reference to that one object, so the references stay valid while the program runs normally and
 * the first call may come from several threads. Keys are compared exactly, accents, case and
 * blanks included.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

namespace norv::interfazQiv {

// Not reversible for the last three fuels: "Biocarburante" goes out as "Biogas" and comes back as
// "BiomasaDens".
const TablaTextos& diccionarioConversionCombustibleAGbgxml() {
    static const TablaTextos tabla{
        {"Gas Natural", "NaturalGas"},   {"Gasóleo-C", "Diesel"},
        {"Electricidad", "Electricity"}, {"GLP", "Propane"},
        {"Carbón", "FuelOil1"},          {"Biocarburante", "Biogas"},
        {"Biomasa/Renovable", "Biogas"}, {"BiomasaDens", "Biogas"},
    };
    return tabla;
}

// The order of the "Biogas" rows matters. The table's constructor overwrites the value of a key it
// already has, so moving "BiomasaDens" up would change what is read. A standard map would not keep
// the last value.
const TablaTextos& diccionarioConversionCombustibleAQiv() {
    // "Biogas" is written three times on purpose: the last value stands.
    static const TablaTextos tabla{
        {"NaturalGas", "Gas Natural"},   {"Diesel", "Gasóleo-C"},
        {"Electricity", "Electricidad"}, {"Propane", "GLP"},
        {"FuelOil1", "Carbón"},          {"Biogas", "Biocarburante"},
        {"Biogas", "Biomasa/Renovable"}, {"Biogas", "BiomasaDens"},
    };
    return tabla;
}

// Degrees run clockwise from north in steps of 45. The diagonals are keyed by their abbreviations
// only, so at("Noreste") throws ClaveAusente.
const TablaConversion<std::string, int>& diccAzimuth() {
    static const TablaConversion<std::string, int> tabla{
        {"Norte", 0}, {"NE", 45},  {"Este", 90},   {"SE", 135},
        {"Sur", 180}, {"SO", 225}, {"Oeste", 270}, {"NO", 315},
    };
    return tabla;
}

// Only these eight whole numbers are keys: 44 or 360 finds nothing, so an angle has to be brought
// to one of them before the lookup. A change here belongs in diccAzimuth() too.
const TablaConversion<int, std::string>& diccOrientacion() {
    static const TablaConversion<int, std::string> tabla{
        {0, "Norte"}, {45, "NE"},  {90, "Este"},   {135, "SE"},
        {180, "Sur"}, {225, "SO"}, {270, "Oeste"}, {315, "NO"},
    };
    return tabla;
}

// Two host types share "Unknown", so the host's word cannot be recovered from the result.
const TablaTextos& diccionarioConversionTipoEdificio() {
    static const TablaTextos tabla{
        {"Unifamiliar", "SingleFamily"},
        {"Bloque de Viviendas", "MultiFamily"},
        {"Vivienda Individual", "Unknown"},
        {"Edificio completo", "Office"},
        {"Local", "Unknown"},
    };
    return tabla;
}

// Each of the nine pairs stands the other way round in diccionarioConversionActividadAQiv(); a
// wording changed in one table alone would no longer be read back.
const TablaTextos& diccionarioConversionActividadAGbxml() {
    static const TablaTextos tabla{
        {"Administrativo en general", "General Administration"},
        {"Salas de diagnóstico", "Diagnostic Rooms"},
        {"Pabellones de exposición o ferias", "Exhibition or Fair Pavilions"},
        {"Aulas y laboratorios", "Classrooms and Laboratories"},
        {"Habitaciones de hospital", "Hospital Rooms"},
        {"Zonas comunes", "Common Areas"},
        {"Almacenes, archivos, salas técnicas y cocinas",
         "Warehouses, Archives, Technical Rooms, and Kitchens"},
        {"Espacios deportivos", "Sports Spaces"},
        {"Otros", "Others"},
    };
    return tabla;
}

// The commas are part of the key: the warehouses text is a single entry, not a list to split.
const TablaTextos& diccionarioConversionActividadAQiv() {
    static const TablaTextos tabla{
        {"General Administration", "Administrativo en general"},
        {"Diagnostic Rooms", "Salas de diagnóstico"},
        {"Exhibition or Fair Pavilions", "Pabellones de exposición o ferias"},
        {"Classrooms and Laboratories", "Aulas y laboratorios"},
        {"Hospital Rooms", "Habitaciones de hospital"},
        {"Common Areas", "Zonas comunes"},
        {"Warehouses, Archives, Technical Rooms, and Kitchens",
         "Almacenes, archivos, salas técnicas y cocinas"},
        {"Sports Spaces", "Espacios deportivos"},
        {"Others", "Otros"},
    };
    return tabla;
}

// The mixed capitals, "White Sodium" beside "metal halides", are part of the values, and the
// reading table repeats them; evening them out on one side would break the match.
const TablaTextos& diccionarioConversionTipoLamaparaAGbxml() {
    static const TablaTextos tabla{
        {"Incandescentes halógenas", "Incandescent halogen"},
        {"Fluorescencia lineal de 26 mm", "26mm linear fluorescence"},
        {"Fluorescencia lineal de 16 mm", "16mm linear fluorescence"},
        {"Fluorescencia compacta", "compact fluorescence"},
        {"Sodio Blanco", "White Sodium"},
        {"Vapor de Mercurio", "Mercury Vapor"},
        {"Halogenuros metálicos", "metal halides"},
        {"Inducción", "induction "},  // the trailing blank is what the writer emits
        {"LED", "LED"},
    };
    return tabla;
}

// Keys here have no outer blanks, and the lookup does not trim the text it is given.
const TablaTextos& diccionarioConversionTipoLamaparaAQiv() {
    static const TablaTextos tabla{
        {"Incandescent halogen", "Incandescentes halógenas"},
        {"26mm linear fluorescence", "Fluorescencia lineal de 26 mm"},
        {"16mm linear fluorescence", "Fluorescencia lineal de 16 mm"},
        {"compact fluorescence", "Fluorescencia compacta"},
        {"White Sodium", "Sodio Blanco"},
        {"Mercury Vapor", "Vapor de Mercurio"},
        {"metal halides", "Halogenuros metálicos"},
        {"induction", "Inducción"},
        {"LED", "LED"},
    };
    return tabla;
}

// Codes are matched by case, so "ACS" is found and "acs" is not. "climatizacion" covers heating
// and cooling, "mixto2" heating and ACS, and "mixto3" all three.
const TablaTextos& diccionarioTipoEquipo() {
    static const TablaTextos tabla{
        {"ACS", "Equipo ACS"},
        {"calefaccion", "Equipo sólo calefacción"},
        {"refrigeracion", "Equipo sólo refrigeración"},
        {"mixto2", "Equipo mixto de calefacción y ACS"},
        {"climatizacion", "Equipo de calefacción y refrigeración"},
        {"mixto3", "Equipo mixto de calefacción, refrigeración y ACS"},
        {"iluminacion", "Equipos de iluminación"},
        {"ventilacion", "Equipos de aire primario"},
        {"ventiladores", "Ventiladores"},
        {"bombas", "Equipos de bombeo"},
    };
    return tabla;
}

}  // namespace norv::interfazQiv
