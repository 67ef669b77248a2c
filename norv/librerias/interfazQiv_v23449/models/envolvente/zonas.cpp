#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

modelo::Clase& Zona::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Zona>("Zona")
            .campos({
                modelo::CharField("nombre").required(true).verbose_name("Nombre").unico(false),
                modelo::FloatField("superficie").required(true),
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("zonas"),
            })
            .registrar();
    return c;
}

modelo::Clase& Subzona::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Subzona>("Subzona", {&Zona::claseModelo()})
            .campos({
                modelo::ForeignKey("zonaRaiz").model<Zona>().related_name("subzonas"),
            })
            .registrar();
    return c;
}

modelo::Clase& PatronSombra::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PatronSombra>("PatronSombra")
            .campos({
                modelo::ForeignKey("proyecto")
                    .required(true)
                    .model<Proyecto>()
                    .related_name("patronesSombra"),
                modelo::CharField("nombre").required(true).verbose_name("Nombre").unico(false),
                modelo::ListField("datosOriginalQiv").required(false),
            })
            .registrar();
    return c;
}

modelo::Clase& PoligonoSombra::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<PoligonoSombra>("PoligonoSombra")
            .campos({
                modelo::ForeignKey("patronSombra")
                    .required(true)
                    .model<PatronSombra>()
                    .related_name("poligonosSombra"),
                modelo::ListField("datosOriginalQiv").required(false),
                modelo::FloatField("acimut1").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut1"),
                modelo::FloatField("elevacion1")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion1"),
                modelo::FloatField("acimut2").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut2"),
                modelo::FloatField("elevacion2")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion2"),
                modelo::FloatField("acimut3").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut3"),
                modelo::FloatField("elevacion3")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion3"),
                modelo::FloatField("acimut4").required(true).min(-180.0).max(180.0).verbose_name(
                    "Acimut4"),
                modelo::FloatField("elevacion4")
                    .required(true)
                    .min(0.0)
                    .max(90.0)
                    .verbose_name("Elevacion4"),
            })
            .registrar();
    return c;
}

// --- hooks: what the base gives until a kind gives its own

void Zona::importarDeQiv(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor Zona::exportarAAplicacionQiv() {
    sinGancho(*this, "exportarAAplicacionQiv");
}
void Zona::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

void PatronSombra::importarDeQiv(const qv4z::Valor&) {
    sinGancho(*this, "importarDeQiv");
}
qv4z::Valor PatronSombra::exportarAAplicacionQiv() {
    sinGancho(*this, "exportarAAplicacionQiv");
}
void PatronSombra::importarDesdeDrelkAQiv(const ArgsDrelk&) {
    sinGancho(*this, "importarDesdeDrelkAQiv");
}

}  // namespace norv::interfazQiv
