/*
 * Declares the project record to the model layer: its fields with their choices, defaults and
 * bounds, its link to the host object, and the checks attached to the three climate zones. The
 * whole declaration is one chained expression, evaluated on the first request for the class and
 * shared afterwards. Zone fields and the province list come from the same builders the locality
 * records use, so a locality's values fit a project. Other code reads the fields by their text
 * names, as localidadEnListaDeQiv does with "localidad" and "provincia", so a renamed field breaks
 * its readers at run time, not at compilation.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

#include <algorithm>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"

namespace norv::interfazQiv {

// Bounds differ on zero: superficie, alturaMediaLibre and numeroPlantas must be above it, while
// consumoDiarioACS and ventilacion accept it, so a building with 0 l/día of hot water is valid but
// one of 0 m² is not. desnivelSobreCapitalProvincia has no bound, so a place below its capital can
// carry a negative figure. localidad is free text, unlike provincia, which is held to a list;
// whether the host knows the municipality is a separate question, answered by
// localidadEnListaDeQiv. A default on a choice field has to be one of its own choices, as 300.0 is
// among 200.0, 300.0 and 500.0.
modelo::Clase& Proyecto::claseModelo() {
    // A function-local static is initialised once, even with several threads calling, so the class
    // is registered a single time. Asking for InstalacionesAuxiliar's class inside the initialiser
    // makes sure that base is declared before this one. Nothing evaluated here may call
    // Proyecto::claseModelo again, because re-entering a static still being initialised is
    // undefined behaviour. Each validator is tied to its field by the text given first, which must
    // match the name used by the zone builder: "HE1" is written here and in campoZonaHE1. The
    // CTE2020 result fields, from CTE2020_cumple on, are given no default, unlike the two CTE2020
    // inputs before them.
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
    // Every caller gets a reference to the same object, which lives until the program ends; it
    // must not be deleted, and a change made through it is seen by all project records.
    return c;
}

}  // namespace norv::interfazQiv
