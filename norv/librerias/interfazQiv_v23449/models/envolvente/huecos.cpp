#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

modelo::Clase& Hueco::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Hueco>("Hueco")
            .campos({
                modelo::ForeignKey("proyecto")
                    .required(true)
                    .model<Proyecto>()
                    .related_name("huecos"),
                modelo::ForeignKey("cerramiento")
                    .required(true)
                    .model<Cerramiento>()
                    .related_name("huecos"),
                modelo::ForeignKey("conjunto")
                    .required(false)
                    .model<ConjuntoMedidaMejora>()
                    .related_name("huecos"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre"),
                modelo::FloatField("superficie")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Superficie [m²]"),
                modelo::FloatField("longitud").required(false).min(0.0).verbose_name("Longitud"),
                modelo::FloatField("altura").required(false).min(0.0).verbose_name("Altura [m]"),
                modelo::FloatField("multiplicador")
                    .required(true)
                    .min(0.0)
                    .default_(1.0)
                    .verbose_name("Multiplicador"),
                modelo::FloatField("porcMarco")
                    .required(true)
                    .min(0.0)
                    .max(100.0)
                    .default_(0.0)
                    .verbose_name("Porcentaje ocupado por el marco[%]"),
                modelo::FloatField("permeabilidad")
                    .required(true)
                    .min(0.0)
                    .default_(27.0)
                    .verbose_name("Valor permeabilidad huecos [m³/h - m²- 100 Pa]"),
                modelo::FloatField("absortividad")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .default_(0.75)
                    .verbose_name("Absortividad solar del marco []"),
                modelo::ForeignKey("patronSombra").model<PatronSombra>().related_name("huecos"),
                modelo::BooleanField("tieneDobleVentana")
                    .required(true)
                    .default_(false)
                    .verbose_name("Indique si hay doble ventana."),
                modelo::BooleanField("CTE2020_cumpleHE1_ULimite")
                    .verbose_name("Cumple HE1 - Ulímite"),
                modelo::FloatField("CTE2020_HE1_ULimite").verbose_name("U límite"),
                modelo::BooleanField("CTE2020_HE1_modificado")
                    .verbose_name(
                        "¿El hueco ha sido modificado en la comprobación de la transmitancia?")
                    .default_(true),
                modelo::BooleanField("CTE2020_HE1_modificadoPermeabilidad")
                    .verbose_name(
                        "¿El hueco ha sido modificado en la comprobación de la permeabilidad?")
                    .default_(true),
                modelo::BooleanField("CTE2020_cumpleHE1_permeabilidadAire")
                    .verbose_name("Cumple permeabilidad aire"),
                modelo::FloatField("CTE2020_HE1_permeabilidadAireLimite")
                    .verbose_name("Permeabilidad aire límite>    Q1"),
                modelo::BooleanField("CTE2020_cumpleHE1_relacionCambioAire")
                    .verbose_name("Cumple relacion al cambio de aire"),
                modelo::ChoiceField("umbralActivacionProteccionSolar")
                    .verbose_name("Umbral de radiación incidente sobre el hueco para que se bajen "
                                  "las persinas (W/m²)")
                    .default_(nullptr)
                    .choices(opcionesNumeros({200.0, 300.0, 500.0}, true)),
                modelo::ChoiceField("colorPersiana")
                    .verbose_name("Color de la persiana del hueco")
                    .default_("blanco")
                    .choices(opciones({"blanco", "pastel", "oscuro", "negro"})),
            })
            .duplicarDescendientes(false)
            .registrar();
    return c;
}

modelo::Clase& PuertaEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PuertaEstimada>("PuertaEstimada", {&Hueco::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoMarco")
                    .required(true)
                    .verbose_name("Tipo de marco")
                    .choices(opciones({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"})),
            })
            .registrar();
    return c;
}

modelo::Clase& HuecoEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<HuecoEstimado>("HuecoEstimado", {&Hueco::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoVidrio")
                    .required(true)
                    .verbose_name("Tipo de vidrio")
                    .choices(opciones({"Simple", "Doble", "Doble bajo emisivo"})),
                modelo::ChoiceField("tipoMarco")
                    .required(true)
                    .verbose_name("Tipo de marco")
                    .choices(opciones({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"})),
            })
            .registrar();
    return c;
}

modelo::Clase& HuecoConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<HuecoConocido>("HuecoConocido", {&Hueco::claseModelo()})
            .campos({
                modelo::FloatField("UvidrioConocido")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Transmitancia térmica del vidrio [W/m²K]"),
                modelo::FloatField("GvidrioConocido")
                    .required(true)
                    .min(0.0)
                    .max(1.0)
                    .verbose_name("Factor solar del vidrio"),
                modelo::FloatField("UmarcoConocido")
                    .required(true)
                    .min(0.0)
                    .default_(5.7)
                    .verbose_name("Transmitancia térmica del marco [W/m²K]"),
            })
            .registrar();
    return c;
}

// --- hooks: what the base gives until a kind gives its own

void Hueco::importarDeQiv(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor Hueco::exportarAAplicacionQiv() {
    sinGancho(*this, "exportarAAplicacionQiv");
}
void Hueco::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

}  // namespace norv::interfazQiv
