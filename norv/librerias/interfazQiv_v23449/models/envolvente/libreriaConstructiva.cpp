#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

modelo::Clase& GrupoMaterial::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<GrupoMaterial>("GrupoMaterial")
            .campos({
                modelo::CharField("imagen")
                    .required(true)
                    .verbose_name("Imagen del grupo")
                    .default_("defecto.bmp"),
                modelo::CharField("nombre")
                    .required(true)
                    .verbose_name("Grupo material")
                    .default_("Grupo")
                    .unico(false),
                modelo::CharField("tipo").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("grupo")
            .registrar();
    return c;
}

modelo::Clase& GrupoVidrio::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<GrupoVidrio>("GrupoVidrio")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Grupo vidrio")
                    .default_("Grupo")
                    .unico(false),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("grupoVidrio")
            .registrar();
    return c;
}

modelo::Clase& GrupoMarco::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<GrupoMarco>("GrupoMarco")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Grupo marco")
                    .default_("Grupo")
                    .unico(false),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("grupoMarco")
            .registrar();
    return c;
}

modelo::Clase& Compone::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Compone>("Compone")
            .campos({
                modelo::CharField("name_cerr").required(true).verbose_name("Nombre cerramiento"),
                modelo::CharField("name_mat").required(true).verbose_name("Nombre material"),
                modelo::FloatField("orden").required(true).verbose_name("Posición que ocupa"),
                modelo::FloatField("espesor").required(true).verbose_name("Espesor de la capa [m]"),
            })
            .nombreTabla("compone")
            .registrar();
    return c;
}

modelo::Clase& CerramientoBD::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CerramientoBD>("CerramientoBD")
            .campos({
                modelo::CharField("nombre").required(true).verbose_name("Nombre cerramiento"),
                modelo::CharField("transmitanciaTermica")
                    .required(true)
                    .verbose_name("Transitancia térmica"),
                modelo::CharField("peso").required(true).verbose_name("Peso por metro cuadrado"),
            })
            .nombreTabla("cerramiento")
            .registrar();
    return c;
}

modelo::Clase& Vidrio::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Vidrio>("Vidrio")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Material")
                    .unico(false),
                modelo::CharField("GRUPO").verbose_name("GRUPO").unico(false),
                modelo::FloatField("FACTORSOLAR")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Factor solar"),
                modelo::FloatField("UVIDRIO").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "u vidrio"),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("vidrio")
            .registrar();
    return c;
}

modelo::Clase& Marco::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Marco>("Marco")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Material")
                    .unico(false),
                modelo::CharField("GRUPO").verbose_name("GRUPO").unico(false),
                modelo::FloatField("ABSORTIVIDAD")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Absortividad"),
                modelo::FloatField("UMARCO").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "u marco"),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("marco")
            .registrar();
    return c;
}

modelo::Clase& ProductoKivrand::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ProductoKivrand>("ProductoKivrand")
            .campos({
                modelo::CharField("NAME")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Producto")
                    .unico(false),
                modelo::CharField("DESCRIPCION").verbose_name("GRUPO").unico(false),
                modelo::FloatField("DENSIDAD")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Densidad"),
                modelo::FloatField("CONDUCTIVIDAD")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Conductividad"),
                modelo::FloatField("ESPESOR").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "Espesor"),
                modelo::CharField("TYPE").verbose_name("Tipo").default_("C").unico(false),
            })
            .nombreTabla("productosKivrand")
            .registrar();
    return c;
}

modelo::Clase& Material::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Material>("Material")
            .campos({
                modelo::CharField("nombre")
                    .required(true)
                    .verbose_name("Nombre")
                    .default_("Material")
                    .unico(false),
                modelo::ForeignKey("grupo").model<GrupoMaterial>().related_name("materiales"),
                modelo::FloatField("espesor").required(true).minNoPuedeSerIgual(0.0).verbose_name(
                    "Espesor por defecto para la creación del sistema constructivo(m)"),
                modelo::FloatField("conductividad")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Conductividad (W/mK)"),
                modelo::FloatField("densidad")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Densidad kg/m3"),
                modelo::FloatField("calorEspecifico")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Calor específico (J/kgK)"),
                modelo::FloatField("factorDifusionVaporAgua")
                    .required(true)
                    .minNoPuedeSerIgual(0.0)
                    .verbose_name("Factor difusión vapor agua"),
                modelo::CharField("imagen").required(true).verbose_name("ruta Imagen"),
                modelo::CharField("tipo").required(true).verbose_name("Tipo").default_("C"),
            })
            .nombreTabla("material")
            .registrar();
    return c;
}

modelo::Clase& SistemaConstructivo::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<SistemaConstructivo>("SistemaConstructivo")
                                  .campos({
                                      modelo::ForeignKey("proyecto")
                                          .model<Proyecto>()
                                          .related_name("sistemasConstructivos"),
                                      modelo::CharField("nombre")
                                          .required(true)
                                          .verbose_name("Nombre")
                                          .default_("Sistema Construtivo")
                                          .unico(false),
                                      modelo::FloatField("espesorMaterial1")
                                          .required(true)
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 1(m)"),
                                      modelo::FloatField("espesorMaterial2")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 2(m)"),
                                      modelo::FloatField("espesorMaterial3")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 3(m)"),
                                      modelo::FloatField("espesorMaterial4")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 4(m)"),
                                      modelo::FloatField("espesorMaterial5")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 5(m)"),
                                      modelo::FloatField("espesorMaterial6")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 6(m)"),
                                      modelo::FloatField("espesorMaterial7")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 7(m)"),
                                      modelo::FloatField("espesorMaterial8")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 8(m)"),
                                      modelo::FloatField("espesorMaterial9")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 9(m)"),
                                      modelo::FloatField("espesorMaterial10")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 10(m)"),
                                      modelo::FloatField("espesorMaterial11")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 11(m)"),
                                      modelo::FloatField("espesorMaterial12")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 12(m)"),
                                      modelo::FloatField("espesorMaterial13")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 13(m)"),
                                      modelo::FloatField("espesorMaterial14")
                                          .minNoPuedeSerIgual(0.0)
                                          .verbose_name("Espesor Material 14(m)"),
                                  })
                                  .listaAtributosObligatorios({"material1"})
                                  .duplicarDescendientes(false)
                                  .registrar();
    return c;
}

}  // namespace norv::interfazQiv
