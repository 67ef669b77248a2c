#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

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
