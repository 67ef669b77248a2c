// GCC 12 with the sanitizers takes the moves of the field defaults of this file for
// reads of uninitialised memory; every value is set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "norv/librerias/interfazQiv_v23449/models/conjuntosMedidas.h"

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {

// The static local runs the declaration once, at the first call, and later calls return the same
// Clase. Two fields point to Proyecto, so their related names must differ: "conjuntos" leads from
// a project to its sets of measures, "conjuntoMejora" from an improved project to the one set it
// results from. The second link is optional, so a set can exist before its improved project does.
modelo::Clase& ConjuntoMedidaMejora::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ConjuntoMedidaMejora>("ConjuntoMedidaMejora")
            .campos({
                modelo::ForeignKey("proyecto").model<Proyecto>().related_name("conjuntos"),
                modelo::OneToOneField("proyectoMejorado")
                    .required(false)
                    .model<Proyecto>()
                    .related_name("conjuntoMejora"),
                modelo::CharField("nombre").required(true).unico(false).verbose_name(
                    "Nombre del conjunto de medidas de mejora"),
                modelo::CharField("caracteristicas")
                    .required(false)
                    .verbose_name("Características del conjunto de medidas de mejora"),
                modelo::CharField("otrosDatos")
                    .required(false)
                    .verbose_name("Otros datos del conjunto de medidas de mejora"),
            })
            .registrar();
    return c;
}

// Naming the parent through its claseModelo() makes sure the parent is declared before this class,
// whichever of the two is asked for first. Only `ruta` is declared here.
modelo::Clase& ConjuntoMedidaMejoraEdificioCompleto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ConjuntoMedidaMejoraEdificioCompleto>(
            "ConjuntoMedidaMejoraEdificioCompleto", {&ConjuntoMedidaMejora::claseModelo()})
            .campos({
                modelo::CharField("ruta").required(true).verbose_name("Ruta del archivo cargado"),
            })
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
