#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"

#include <algorithm>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {

modelo::Clase& LocalidadQiv::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<LocalidadQiv>("LocalidadQiv")
            .campos({
                modelo::CharField("nombre").required(true),
                modelo::ChoiceField("HE1")
                    .required(true)
                    .verbose_name("Zona HE1")
                    .choices({qv4z::Valor("alpha1"), qv4z::Valor("alpha2"), qv4z::Valor("alpha3"),
                              qv4z::Valor("alpha4"), qv4z::Valor("A1"),     qv4z::Valor("A2"),
                              qv4z::Valor("A3"),     qv4z::Valor("A4"),     qv4z::Valor("B1"),
                              qv4z::Valor("B2"),     qv4z::Valor("B3"),     qv4z::Valor("B4"),
                              qv4z::Valor("C1"),     qv4z::Valor("C2"),     qv4z::Valor("C3"),
                              qv4z::Valor("C4"),     qv4z::Valor("D1"),     qv4z::Valor("D2"),
                              qv4z::Valor("D3"),     qv4z::Valor("E1")}),
                modelo::ChoiceField("HE4")
                    .required(true)
                    .verbose_name("Zona HE4")
                    .choices({qv4z::Valor("I"), qv4z::Valor("II"), qv4z::Valor("III"),
                              qv4z::Valor("IV"), qv4z::Valor("V")}),
                modelo::ChoiceField("NBE")
                    .required(true)
                    .verbose_name("Zona NBE")
                    .choices({qv4z::Valor("V"), qv4z::Valor("W"), qv4z::Valor("X"),
                              qv4z::Valor("Y"), qv4z::Valor("Z")}),
                modelo::ChoiceField("provincia")
                    .required(true)
                    .verbose_name("Provincia")
                    .choices(choicesProvincias()),
            })
            .registrar();
    return c;
}

void LocalidadQiv::create() {
    for (const auto& provincia : fuenteHost().listadoGeneral()) {
        std::vector<std::string> tomados;
        for (const auto& fila : provincia.localidades) {
            if (std::find(tomados.begin(), tomados.end(), fila.nombre) != tomados.end()) continue;
            auto registro = modelo::crear<LocalidadQiv>();
            registro->set("provincia", provincia.nombre);
            registro->set("nombre", fila.nombre);
            registro->set("HE1", fila.HE1);
            registro->set("NBE", fila.NBE);
            registro->set("HE4", fila.HE4);
            tomados.push_back(fila.nombre);
        }
    }
}

modelo::Clase& InstalacionesAuxiliar::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<InstalacionesAuxiliar>("InstalacionesAuxiliar").registrar();
    return c;
}

modelo::Clase& Qiv::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Qiv>("Qiv").registrar();
    return c;
}

modelo::Clase& Proyecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Proyecto>("Proyecto", {&InstalacionesAuxiliar::claseModelo()})
            .campos({
                modelo::OneToOneField("qiv").model<Qiv>().related_name("proyecto"),
                modelo::CharField("localidad").required(true).verbose_name("Localidad"),
                modelo::ChoiceField("programa")
                    .required(true)
                    .verbose_name(
                        "Tipo de edificio: Residencial, pequeño terciario o gran terciario")
                    .choices({qv4z::Valor("Residencial"), qv4z::Valor("Pequeño Terciario"),
                              qv4z::Valor("Gran Terciario")})
                    .default_("Residencial"),
                modelo::FloatField("numeroVersion")
                    .required(true)
                    .default_(2.3)
                    .verbose_name("Número versión QV4Z"),
                modelo::ChoiceField("tipoEdificio")
                    .required(true)
                    .verbose_name("Tipo de edificio")
                    .choices({qv4z::Valor("Unifamiliar"), qv4z::Valor("Bloque de Viviendas"),
                              qv4z::Valor("Vivienda Individual"), qv4z::Valor("Edificio completo"),
                              qv4z::Valor("Local")}),
                modelo::ChoiceField("perfilDeUso")
                    .required(true)
                    .verbose_name("Perfil de uso")
                    .default_("")
                    .choices(
                        {qv4z::Valor("Intensidad Baja - 8h"), qv4z::Valor("Intensidad Media - 8h"),
                         qv4z::Valor("Intensidad Alta - 8h"), qv4z::Valor("Intensidad Baja - 12h"),
                         qv4z::Valor("Intensidad Media - 12h"),
                         qv4z::Valor("Intensidad Alta - 12h"), qv4z::Valor("Intensidad Baja - 16h"),
                         qv4z::Valor("Intensidad Media - 16h"),
                         qv4z::Valor("Intensidad Alta - 16h"), qv4z::Valor("Intensidad Baja - 24h"),
                         qv4z::Valor("Intensidad Media - 24h"),
                         qv4z::Valor("Intensidad Alta - 24h"), qv4z::Valor("")}),
                modelo::ChoiceField("provincia")
                    .required(true)
                    .verbose_name("Provincia")
                    .choices(choicesProvincias()),
                modelo::FloatField("superficie")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Superficie (m²)"),
                modelo::ChoiceField("HE1")
                    .required(true)
                    .verbose_name("Zona HE1")
                    .choices({qv4z::Valor("alpha1"), qv4z::Valor("alpha2"), qv4z::Valor("alpha3"),
                              qv4z::Valor("alpha4"), qv4z::Valor("A1"),     qv4z::Valor("A2"),
                              qv4z::Valor("A3"),     qv4z::Valor("A4"),     qv4z::Valor("B1"),
                              qv4z::Valor("B2"),     qv4z::Valor("B3"),     qv4z::Valor("B4"),
                              qv4z::Valor("C1"),     qv4z::Valor("C2"),     qv4z::Valor("C3"),
                              qv4z::Valor("C4"),     qv4z::Valor("D1"),     qv4z::Valor("D2"),
                              qv4z::Valor("D3"),     qv4z::Valor("E1")}),
                modelo::ChoiceField("HE4")
                    .required(true)
                    .verbose_name("Zona HE4")
                    .choices({qv4z::Valor("I"), qv4z::Valor("II"), qv4z::Valor("III"),
                              qv4z::Valor("IV"), qv4z::Valor("V")}),
                modelo::ChoiceField("NBE")
                    .required(true)
                    .verbose_name("Zona NBE")
                    .choices({qv4z::Valor("V"), qv4z::Valor("W"), qv4z::Valor("X"),
                              qv4z::Valor("Y"), qv4z::Valor("Z")}),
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
                    .choices({qv4z::Valor("edificioNuevo"), qv4z::Valor("ampliacionMas10"),
                              qv4z::Valor("ampliacionMenos10"), qv4z::Valor("cambioUso"),
                              qv4z::Valor("reformaMas25Envolvente"),
                              qv4z::Valor("reformaMenos25Envolvente")}),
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
                    .choices({qv4z::Valor(), qv4z::Valor(200.0), qv4z::Valor(300.0),
                              qv4z::Valor(500.0)}),
                modelo::ChoiceField("colorPersiana")
                    .verbose_name("Color de las persianas del proyecto")
                    .default_("blanco")
                    .choices({qv4z::Valor("blanco"), qv4z::Valor("pastel"), qv4z::Valor("oscuro"),
                              qv4z::Valor("negro")}),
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
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
