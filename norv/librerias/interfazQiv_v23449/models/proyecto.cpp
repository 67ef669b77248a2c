// GCC 12 with the sanitizers takes the moves of the field defaults of this file for
// reads of uninitialised memory; every value is set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"

#include <algorithm>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {

namespace {

// A locality and a project carry the same climate zones, with the same codes.
modelo::Campo campoZonaHE1() {
    // Each call builds a new field, so LocalidadQiv and Proyecto each own theirs, while the list
    // of codes stays in one place. LocalidadQiv::create writes the host's HE1 code into this
    // field, so a code the host uses has to be in the list. The steps are not the same for each
    // letter: A to C run from 1 to 4, D stops at D3 and E has only E1.
    return modelo::ChoiceField("HE1")
        .required(true)
        .verbose_name("Zona HE1")
        .choices(
            opciones({"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                      "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"}));
}

// The codes are Roman numerals held as text, so they have no numeric order: compared as strings,
// "IV" comes before "V" but "IX" would too.
modelo::Campo campoZonaHE4() {
    return modelo::ChoiceField("HE4")
        .required(true)
        .verbose_name("Zona HE4")
        .choices(opciones({"I", "II", "III", "IV", "V"}));
}

// "V" is a letter here and the numeral five in HE4. The same text is valid in both fields with
// different meanings, so a zone code can't be read without knowing which field it came from.
modelo::Campo campoZonaNBE() {
    return modelo::ChoiceField("NBE")
        .required(true)
        .verbose_name("Zona NBE")
        .choices(opciones({"V", "W", "X", "Y", "Z"}));
}

}  // namespace

// The description is built on the first call and the same object is returned from then on. The
// local static makes that first call safe when several threads arrive together, and if building
// throws, the next call tries again.
modelo::Clase& LocalidadQiv::claseModelo() {
    // The reference binds to what registrar() returns, so registrar() has to stay last in the
    // chain: the fields must be in place before it. choicesProvincias() runs once, during this
    // first call.
    static modelo::Clase& c = modelo::Declaracion<LocalidadQiv>("LocalidadQiv")
                                  .campos({
                                      modelo::CharField("nombre").required(true),
                                      campoZonaHE1(),
                                      campoZonaHE4(),
                                      campoZonaNBE(),
                                      modelo::ChoiceField("provincia")
                                          .required(true)
                                          .verbose_name("Provincia")
                                          .choices(choicesProvincias()),
                                  })
                                  .registrar();
    return c;
}

// Fills the localities from the host's general list, one record for each distinct name within a
// province. The province name comes from the outer entry and the zones from the row.
void LocalidadQiv::create() {
    for (const auto& provincia : fuenteHost().listadoGeneral()) {
        // Starts empty for each province, so a name found in two provinces gives two records,
        // while a repeat inside one province gives one. Moving it outside the outer loop would
        // drop the second province's locality.
        std::vector<std::string> tomados;
        for (const auto& fila : provincia.localidades) {
            // The first row of a name wins and later ones are skipped, zones included: rows P, Q,
            // P give two records, and P keeps the zones of its first row. The comparison is exact,
            // so a difference in case, accent or spacing makes another name.
            if (std::find(tomados.begin(), tomados.end(), fila.nombre) != tomados.end()) continue;
            auto registro = modelo::crear<LocalidadQiv>();
            // The fields are set by name, so the texts must match those declared in claseModelo;
            // the order of these calls need not follow the declaration.
            registro->set("provincia", provincia.nombre);
            registro->set("nombre", fila.nombre);
            registro->set("HE1", fila.HE1);
            registro->set("NBE", fila.NBE);
            registro->set("HE4", fila.HE4);
            // Noted only once the record has its values, so the search above sees just the names
            // already turned into records of this province.
            tomados.push_back(fila.nombre);
        }
    }
}

// Gives a label in plain ASCII by dropping the other bytes, not by replacing them. In UTF-8 each
// byte of an accented letter is 0x80 or above, so the whole letter goes: "Coruña" becomes "Corua".
// Different names can give the same label, so it doesn't serve as a key.
std::string LocalidadQiv::repr() const {
    std::string ascii;
    // The cast in the test matters where char is signed: a byte such as 0xC3 would be -61 there,
    // below 0x80, and would be kept.
    for (char c : getText("nombre"))
        if (static_cast<unsigned char>(c) < 0x80) ascii += c;
    // An empty name, or one with no ASCII characters, leaves just the prefix.
    return "Municipio: " + ascii;
}

// A model with no fields of its own, which Proyecto names as its base.
modelo::Clase& InstalacionesAuxiliar::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<InstalacionesAuxiliar>("InstalacionesAuxiliar").registrar();
    return c;
}

modelo::Clase& Proyecto::claseModelo() {
    // Asking for the base's description here registers InstalacionesAuxiliar before Proyecto,
    // whichever of the two is used first. Defaults of choice fields have to be among their own
    // choices: perfilDeUso lists "" because it starts empty, and umbralActivacionProteccionSolar
    // starts at 300.0, one of its three numbers. The validators are attached by field name, so
    // renaming HE1, HE4 or NBE means changing the name in the matching validador call as well.
    // LocalidadQiv has the same three fields with the choices alone.
    static modelo::Clase& c =
        modelo::Declaracion<Proyecto>("Proyecto", {&InstalacionesAuxiliar::claseModelo()})
            .campos({
                modelo::OneToOneField("qiv").model<Qiv>().related_name("proyecto"),
                modelo::CharField("localidad").required(true).verbose_name("Localidad"),
                modelo::ChoiceField("programa")
                    .required(true)
                    .verbose_name(
                        "Tipo de edificio: Residencial, pequeño terciario o gran terciario")
                    .choices(opciones({"Residencial", "Pequeño Terciario", "Gran Terciario"}))
                    .default_("Residencial"),
                modelo::FloatField("numeroVersion")
                    .required(true)
                    .default_(2.3)
                    .verbose_name("Número versión QV4Z"),
                modelo::ChoiceField("tipoEdificio")
                    .required(true)
                    .verbose_name("Tipo de edificio")
                    .choices(opciones({"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual",
                                       "Edificio completo", "Local"})),
                modelo::ChoiceField("perfilDeUso")
                    .required(true)
                    .verbose_name("Perfil de uso")
                    .default_("")
                    .choices(opciones({"Intensidad Baja - 8h", "Intensidad Media - 8h",
                                       "Intensidad Alta - 8h", "Intensidad Baja - 12h",
                                       "Intensidad Media - 12h", "Intensidad Alta - 12h",
                                       "Intensidad Baja - 16h", "Intensidad Media - 16h",
                                       "Intensidad Alta - 16h", "Intensidad Baja - 24h",
                                       "Intensidad Media - 24h", "Intensidad Alta - 24h", ""})),
                modelo::ChoiceField("provincia")
                    .required(true)
                    .verbose_name("Provincia")
                    .choices(choicesProvincias()),
                modelo::FloatField("superficie")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Superficie (m²)"),
                campoZonaHE1(),
                campoZonaHE4(),
                campoZonaNBE(),
                modelo::FloatField("alturaMediaLibre")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Altura media libre (m)"),
                modelo::FloatField("numeroPlantas")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Número de plantas"),
                modelo::FloatField("consumoDiarioACS")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Consumo diario de ACS (l/día)"),
                modelo::FloatField("ventilacion")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Ventilación del inmueble (ren/h)"),
                modelo::ChoiceField("CTE2020_tipoComprobacion")
                    .verbose_name("Definición del tipo de verificación del CTE 20202")
                    .default_("edificioNuevo")
                    .choices(opciones({"edificioNuevo", "ampliacionMas10", "ampliacionMenos10",
                                       "cambioUso", "reformaMas25Envolvente",
                                       "reformaMenos25Envolvente"})),
                modelo::BooleanField("CTE2020_seHanReformadoLasInstalacionesTermicas")
                    .verbose_name("¿Se han reformado las instalaciones térmicas?")
                    .default_(false),
                modelo::BooleanField("CTE2020_cumple").verbose_name("Cumple CTE 2020"),
                modelo::BooleanField("CTE2020_cumpleHE0").verbose_name("Cumple HE0"),
                modelo::BooleanField("CTE2020_cumpleHE1").verbose_name("Cumple HE1"),
                modelo::BooleanField("CTE2020_cumpleHE0_enPrimNoRen")
                    .verbose_name("Cumple HE0 - consumo energía primaria no renovable"),
                modelo::FloatField("CTE2020_HE0_enPrimNoRen"),
                modelo::FloatField("CTE2020_HE0_enPrimNoRenLimite"),
                modelo::BooleanField("CTE2020_cumpleHE0_enPrimTotal")
                    .verbose_name("Cumple HE0 - consumo energía primaria total"),
                modelo::FloatField("CTE2020_HE0_enPrimTotal"),
                modelo::FloatField("CTE2020_HE0_enPrimTotalLimite"),
                modelo::BooleanField("CTE2020_cumpleHE1_ULimite")
                    .verbose_name("Cumple HE1 - U límite"),
                modelo::BooleanField("CTE2020_cumpleHE1_KLimite")
                    .verbose_name("Cumple HE1 - K límite"),
                modelo::FloatField("CTE2020_HE1_K")
                    .verbose_name("Coeficiente global de transmisión de calor"),
                modelo::FloatField("CTE2020_HE1_KLimite")
                    .verbose_name("Coeficiente global de transmisión de calor límite"),
                modelo::BooleanField("CTE2020_cumpleHE1_controlSolar")
                    .verbose_name("Cumple HE1 - control solar"),
                modelo::FloatField("CTE2020_HE1_controlSolar")
                    .verbose_name("Coeficiente control solar"),
                modelo::FloatField("CTE2020_HE1_controlSolarLimite")
                    .verbose_name("Coeficiente control solar límite"),
                modelo::BooleanField("CTE2020_cumpleHE1_permeabilidadAire")
                    .verbose_name("Cumple HE1 - permeabilidad aire límite"),
                modelo::BooleanField("CTE2020_cumpleHE1_relacionCambioAire")
                    .verbose_name("Cumple HE1 - relación cambio aire"),
                modelo::FloatField("CTE2020_HE1_relacionCambioAire")
                    .verbose_name("Relación cambio aire"),
                modelo::FloatField("CTE2020_HE1_relacionCambioAireLimite")
                    .verbose_name("Relación cambio aire límite"),
                modelo::BooleanField("CTE2020_cumpleHS1_condensacionesIntersticiales")
                    .verbose_name("Condensaciones intersticiales"),
                modelo::ChoiceField("umbralActivacionProteccionSolar")
                    .verbose_name("Valor para el proyecto del umbral de radiación incidente sobre "
                                  "el hueco para que se bajen las persinas (W/m²)")
                    .default_(300.0)
                    .choices(opcionesNumeros({200.0, 300.0, 500.0}, true)),
                modelo::ChoiceField("colorPersiana")
                    .verbose_name("Color de las persianas del proyecto")
                    .default_("blanco")
                    .choices(opciones({"blanco", "pastel", "oscuro", "negro"})),
                modelo::FloatField("desnivelSobreCapitalProvincia")
                    .required(false)
                    .default_(0.0)
                    .verbose_name("Desnivel sobre capital de provincia (m)"),
                modelo::FloatField("tasaRenovacionEstimadaMedida")
                    .verbose_name("Tasa de renovación estimada o medida")
                    .required(false),
                modelo::CharField("idReporte")
                    .verbose_name("id reporte datos")
                    .required(false)
                    .default_(nullptr),
            })
            .validador("HE1", &Proyecto::validador_HE1)
            .validador("HE4", &Proyecto::validador_HE4)
            .validador("NBE", &Proyecto::validador_NBE)
            .registrar();
    // Later calls come straight here: neither the field list nor the validators are built again.
    return c;
}

}  // namespace norv::interfazQiv
