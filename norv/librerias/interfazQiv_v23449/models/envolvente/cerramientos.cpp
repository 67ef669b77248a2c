#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

modelo::Clase& Cerramiento::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Cerramiento>("Cerramiento")
            .campos({
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("cerramientos"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre"),
                modelo::FloatField("superficie")
                    .required(true)
                    .min(0.0)
                    .verbose_name("Superficie bruta [m²]"),
                modelo::ListField("datosOriginalQiv").required(false),
                modelo::ChoiceField("tipo")
                    .required(true)
                    .choices(opciones({"Fachada", "Cubierta", "Suelo", "Partición Interior"}))
                    .verbose_name("Fachada, cubierta, ..."),
                modelo::ForeignKey("patronSombra")
                    .model<PatronSombra>()
                    .related_name("cerramientos"),
                modelo::ChoiceField("modoDefinicionU")
                    .required(true)
                    .choices(opciones({"Conocidas", "Estimadas", "Por defecto"}))
                    .verbose_name("Modo definición de la U"),
                modelo::FloatField("longitud")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Longitud [m]"),
                modelo::FloatField("altura").required(false).min(0.0).verbose_name("Altura [m]"),
                modelo::FloatField("multiplicador")
                    .required(true)
                    .min(0.0)
                    .default_(1.0)
                    .verbose_name("Superficie"),
                modelo::ForeignKey("zona").model<Zona>().related_name("cerramientos"),
                modelo::ChoiceField("enContactoCon")
                    .required(true)
                    .choices(opciones({"aire", "terreno", "vertical", "horizontal superior",
                                       "horizontal inferior", "edificio"}))
                    .verbose_name("En contacto con"),
                modelo::BooleanField("CTE2020_cumpleHE1_ULimite")
                    .verbose_name("Cumple HE1 - Ulímite"),
                modelo::FloatField("CTE2020_HE1_ULimite").verbose_name("U límite"),
                modelo::BooleanField("CTE2020_HE1_modificado")
                    .verbose_name("¿El cerramiento ha sido modificado en la comprobación de la "
                                  "transmitancia?")
                    .default_(true),
                modelo::BooleanField("CTE2020_cumpleHS1_condensacionesIntersticiales")
                    .verbose_name("Cumple HS1 - Condensaciones Intersticiales"),
            })
            .registrar();
    return c;
}

modelo::Clase& CerramientoDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoDefecto>("CerramientoDefecto", {&Cerramiento::claseModelo()})
            .registrar();
    return c;
}

modelo::Clase& CerramientoEstimado::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CerramientoEstimado>(
                                  "CerramientoEstimado", {&Cerramiento::claseModelo()})
                                  .campos({
                                      modelo::BooleanField("tieneAislamiento")
                                          .required(true)
                                          .verbose_name("¿Tiene aislamiento térmico?")
                                          .default_(false),
                                      modelo::BooleanField("definidoPorTipoAislamiento")
                                          .required(false)
                                          .verbose_name("Aislamiento definido por tipo y espesor")
                                          .default_(true),
                                      modelo::ChoiceField("tipoAislamiento")
                                          .required(false)
                                          .choices(opciones({"EPS", "XPS", "MW", "PUR", "Otro"}))
                                          .verbose_name("Tipo de aislamiento"),
                                      modelo::FloatField("espesorAislamiento")
                                          .required(false)
                                          .verbose_name("Espesor aislamiento [m]"),
                                      modelo::FloatField("conductividadAislamiento")
                                          .required(false)
                                          .verbose_name("Conductividad aislamiento [λ/mK]"),
                                      modelo::FloatField("resistenciaAislamiento")
                                          .required(false)
                                          .verbose_name("Resistencia aislamiento [m²K/W]"),
                                  })
                                  .registrar();
    return c;
}

modelo::Clase& CerramientoConocido::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoConocido>("CerramientoConocido",
                                                 {&Cerramiento::claseModelo()})
            .campos({
                modelo::FloatField("uConocida")
                    .required(false)
                    .min(0.0)
                    .max(6.0)
                    .verbose_name("Transmitancia térmica de la fachada [W/m²K]"),
                modelo::FloatField("masaM2Conocida")
                    .required(false)
                    .min(0.0)
                    .max(10000.0)
                    .verbose_name("Masa por m2 de fachada [kg/m²]"),
                modelo::BooleanField("definidoPorCapas")
                    .required(true)
                    .verbose_name("Cerramiento definido por capas")
                    .default_(false),
                modelo::ForeignKey("sistemaConstructivo")
                    .model<SistemaConstructivo>()
                    .related_name("cerramientos")
                    .required(false),
            })
            .registrar();
    return c;
}

modelo::Clase& PuenteTermico::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PuenteTermico>("PuenteTermico")
            .campos({
                modelo::ForeignKey("proyecto")
                    .required(true)
                    .model<Proyecto>()
                    .related_name("puentesTermicos"),
                modelo::ForeignKey("cerramiento")
                    .required(true)
                    .model<Cerramiento>()
                    .related_name("puentesTermicos"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre"),
                modelo::ChoiceField("tipo").required(true).choices(opciones(
                    {"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                     "Caja de Persiana", "Encuentro de fachada con forjado",
                     "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                     "Encuentro de fachada con suelo en contacto con el aire",
                     "Encuentro de fachada con solera", "Jamba", "Dintel", "Alfeizar",
                     "Esquina hacia el exterior", "Esquina hacia el interior"})),
                modelo::FloatField("transmitanciaTermicaLineal")
                    .required(true)
                    .verbose_name("Transmitancia térmica lineal"),
                modelo::FloatField("longitud").required(true).verbose_name("Longitud").min(0.0),
            })
            .registrar();
    return c;
}

// --- hooks: what the element base gives every kind until the kind gives its own

void Cerramiento::importarDeQiv(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor Cerramiento::exportarAAplicacionQiv() {
    sinGancho(*this, "exportarAAplicacionQiv");
}
qv4z::Valor Cerramiento::getDatosConcretosParaExportarAAplicacionQiv() {
    sinGancho(*this, "getDatosConcretosParaExportarAAplicacionQiv");
}
qv4z::Valor Cerramiento::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    sinGancho(*this, "getDatosCerramientoParaCalculoPropiedadesTermicasQiv");
}
std::pair<double, double> Cerramiento::calculoPropiedadesTermicas() {
    sinGancho(*this, "calculoPropiedadesTermicas");
}
void Cerramiento::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

void PuenteTermico::importarDeQiv(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor PuenteTermico::exportarAAplicacionQiv() {
    sinGancho(*this, "exportarAAplicacionQiv");
}
void PuenteTermico::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

}  // namespace norv::interfazQiv
