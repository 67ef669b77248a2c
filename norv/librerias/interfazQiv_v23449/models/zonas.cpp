// GCC 12 with the sanitizers takes the moves of the field defaults of this file for
// reads of uninitialised memory; every value is set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "norv/librerias/interfazQiv_v23449/models/zonas.h"

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {

// The static reference makes the declaration run once, at the first call; later calls, also those
// through clase(), get the same registered class. The related_name is the name under which a
// project lists its zones, so code that looks the list up by text depends on it. unico(false) lets
// two zones share a name.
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

// Naming Zona's class as the base calls its claseModelo first, so Zona is registered before
// Subzona whichever of them is asked for first. Only the link to the root zone is declared here;
// that zone lists its sub-zones under "subzonas".
modelo::Clase& Subzona::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Subzona>("Subzona", {&Zona::claseModelo()})
            .campos({
                modelo::ForeignKey("zonaRaiz").model<Zona>().related_name("subzonas"),
            })
            .registrar();
    return c;
}

// Unlike a zone, a pattern states outright that its project is required. datosOriginalQiv is
// optional, so a pattern without host data still passes.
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

// Four corners, each an azimuth and elevation pair, and all eight figures are required. Azimuths
// run from -180 to 180 and elevations from 0 to 90, so a direction of 190 degrees has to be given
// as -170. Each limit looks at one field alone; no rule here compares corners with each other.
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

}  // namespace norv::interfazQiv
