/*
 * Declares the model classes for party walls and interior partitions. Each claseModelo() builds
 * its declaration on the first call, registers it with parents, fields and validators, and returns
 * the same class object afterwards. Parents are named by calling their own claseModelo(), so a
 * parent is registered before its child whichever is asked for first. Vertical partitions have one
 * parent, which sets how the transmittance is defined: known, default or estimated. Horizontal
 * ones join ParticionInteriorHorizontal with such a parent and add the type of unheated space,
 * except the lower estimated one, which builds on Cerramiento and declares its own fields.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// The type of the unheated space above, the same in the three modes.
modelo::Campo campoEspacioSuperior() {
    // Each call makes a new field, so the three upper classes do not share one object. The field
    // is required but has a default, and that default must be spelled exactly like one of the
    // choices.
    return modelo::ChoiceField("tipoEspacioNoHabitable")
        .required(true)
        .verbose_name("Tipo de espacio no habitable")
        .choices(opciones({"Otro", "Espacio bajo cubierta inclinada"}))
        .default_("Otro");
}

// The type of the unheated space below in the known and default modes (the
// estimated mode has no "Local en superficie").
modelo::Campo campoEspacioInferior() {
    // Shared by two of the lower classes only. The same key as in campoEspacioSuperior() is used
    // with other choices and another default, so code that reads tipoEspacioNoHabitable must know
    // which class it has in hand.
    return modelo::ChoiceField("tipoEspacioNoHabitable")
        .required(true)
        .verbose_name("Tipo de espacio no habitable")
        .choices(opciones({"Cámara Sanitaria", "Garaje/espacio enterrado", "Local en superficie"}))
        .default_("Garaje/espacio enterrado");
}

}  // namespace

modelo::Clase& Medianera::claseModelo() {
    // The static reference is set once, even with several threads, so the class is registered a
    // single time; all the functions below rely on this. The parents' claseModelo() runs during
    // that first call, so the parent links must never form a circle: entering a static again while
    // it is being set is undefined behaviour.
    static modelo::Clase& c =
        modelo::Declaracion<Medianera>("Medianera", {&Cerramiento::claseModelo()})
            .campos({
                modelo::FloatField("masaDelMuro").required(true).verbose_name("Masa del muro"),
            })
            .registrar();
    return c;
}

modelo::Clase& ParticionInteriorConocida::claseModelo() {
    // Both values may be left empty; the limits, 0 to 6 for the transmittance and 0 to 10000 for
    // the mass, concern a value that is given.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionInteriorConocida>("ParticionInteriorConocida",
                                                       {&Cerramiento::claseModelo()})
            .campos({
                modelo::FloatField("uConocida")
                    .required(false)
                    .min(0.0)
                    .max(6.0)
                    .verbose_name("Transmitancia térmica de la partición [W/m²K]"),
                modelo::FloatField("masaM2Conocida")
                    .required(false)
                    .min(0.0)
                    .max(10000.0)
                    .verbose_name("Masa por m2 de la partición [kg/m²]"),
            })
            .registrar();
    return c;
}

modelo::Clase& ParticionInteriorEstimada::claseModelo() {
    // The ventilation, the closing surface, the partition's U and its construction may all be
    // empty, while the flags are required and start as false. UParticionConocida has a lower limit
    // only, unlike uConocida in ParticionInteriorConocida, which also stops at 6. The validators
    // are tied to their fields by name, so a renamed field must be changed in both places.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionInteriorEstimada>("ParticionInteriorEstimada",
                                                       {&Cerramiento::claseModelo()})
            .campos({
                modelo::ChoiceField("gradoVentilacion")
                    .required(false)
                    .choices(opciones({"Ligeramente Ventilado", "Ventilado"}))
                    .verbose_name("Grado ventilación espacio no habitable"),
                modelo::BooleanField("tieneAislamiento")
                    .required(true)
                    .verbose_name("¿Tiene aislamiento térmico?")
                    .default_(false),
                modelo::BooleanField("tieneAislamientoElCerramiento")
                    .required(true)
                    .verbose_name("¿Tiene aislamiento térmico el cerramiento?")
                    .default_(false),
                modelo::BooleanField("tieneAislamientoLaParticion")
                    .required(true)
                    .verbose_name("¿Tiene aislamiento térmico la partición?")
                    .default_(false),
                modelo::FloatField("superficieCerramiento")
                    .required(false)
                    .verbose_name("Superficie de cerramiento (m2)"),
                modelo::BooleanField("UparticionConocidaDefinidaPorTransmitanciaTermica")
                    .required(true)
                    .verbose_name("UparticionDefinidaPorTransmitaciaTermica")
                    .default_(false),
                modelo::ChoiceField("modoDefinicionUparticion")
                    .required(false)
                    .choices(opciones({"Conocida", "Por defecto"}))
                    .verbose_name("Modo definición Uparticion"),
                modelo::FloatField("UParticionConocida")
                    .required(false)
                    .min(0.0)
                    .verbose_name("U de la partición (W/m2K)"),
                modelo::ForeignKey("sistemaConstructivoParticion")
                    .required(false)
                    .model<SistemaConstructivo>()
                    .related_name("particionInteriorVertical"),
            })
            .validador("superficieCerramiento",
                       &ParticionInteriorEstimada::validador_superficieCerramiento)
            .validador("tieneAislamiento", &ParticionInteriorEstimada::validador_tieneAislamiento)
            .registrar();
    return c;
}

modelo::Clase& ParticionInteriorHorizontal::claseModelo() {
    // Has no parents and no fields of its own. It gives the six horizontal classes below a common
    // ancestor, by which they can be told from the vertical ones.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionInteriorHorizontal>("ParticionInteriorHorizontal").registrar();
    return c;
}

modelo::Clase& ParticionInteriorVerticalConocida::claseModelo() {
    // Adds no field to its parent. The separate class is what marks the partition as vertical,
    // since no field holds that.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionInteriorVerticalConocida>(
            "ParticionInteriorVerticalConocida", {&ParticionInteriorConocida::claseModelo()})
            .registrar();
    return c;
}

modelo::Clase& ParticionInteriorVerticalDefecto::claseModelo() {
    // The default mode builds on CerramientoDefecto, not on a partition class, so a field added to
    // ParticionInteriorConocida or ParticionInteriorEstimada does not reach it.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionInteriorVerticalDefecto>("ParticionInteriorVerticalDefecto",
                                                              {&CerramientoDefecto::claseModelo()})
            .registrar();
    return c;
}

modelo::Clase& ParticionInteriorVerticalEstimada::claseModelo() {
    // Takes the whole set of estimated fields from its parent, so a change there reaches this
    // class and ParticionHorizontalSuperiorEstimada alike.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionInteriorVerticalEstimada>(
            "ParticionInteriorVerticalEstimada", {&ParticionInteriorEstimada::claseModelo()})
            .registrar();
    return c;
}

modelo::Clase& ParticionHorizontalSuperiorConocida::claseModelo() {
    // ParticionInteriorHorizontal comes first in the parent list, as in the other five horizontal
    // classes, and the second parent gives the fields of the mode. Only the type of space is
    // declared here.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionHorizontalSuperiorConocida>(
            "ParticionHorizontalSuperiorConocida", {&ParticionInteriorHorizontal::claseModelo(),
                                                    &ParticionInteriorConocida::claseModelo()})
            .campos({campoEspacioSuperior()})
            .registrar();
    return c;
}

modelo::Clase& ParticionHorizontalSuperiorDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ParticionHorizontalSuperiorDefecto>(
            "ParticionHorizontalSuperiorDefecto",
            {&ParticionInteriorHorizontal::claseModelo(), &CerramientoDefecto::claseModelo()})
            .campos({campoEspacioSuperior()})
            .registrar();
    return c;
}

modelo::Clase& ParticionHorizontalSuperiorEstimada::claseModelo() {
    // The upper estimated partition reuses ParticionInteriorEstimada, which the lower one does
    // not.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionHorizontalSuperiorEstimada>(
            "ParticionHorizontalSuperiorEstimada", {&ParticionInteriorHorizontal::claseModelo(),
                                                    &ParticionInteriorEstimada::claseModelo()})
            .campos({campoEspacioSuperior()})
            .registrar();
    return c;
}

modelo::Clase& ParticionHorizontalInferiorConocida::claseModelo() {
    // Differs from the upper known partition only in the field for the space, which here offers
    // the types found below.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionHorizontalInferiorConocida>(
            "ParticionHorizontalInferiorConocida", {&ParticionInteriorHorizontal::claseModelo(),
                                                    &ParticionInteriorConocida::claseModelo()})
            .campos({campoEspacioInferior()})
            .registrar();
    return c;
}

modelo::Clase& ParticionHorizontalInferiorDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<ParticionHorizontalInferiorDefecto>(
            "ParticionHorizontalInferiorDefecto",
            {&ParticionInteriorHorizontal::claseModelo(), &CerramientoDefecto::claseModelo()})
            .campos({campoEspacioInferior()})
            .registrar();
    return c;
}

modelo::Clase& ParticionHorizontalInferiorEstimada::claseModelo() {
    // Does not come from ParticionInteriorEstimada, so the fields both have are written out again
    // and a change to one must be weighed for the other. They already differ: here the ventilation
    // has a default, there are no insulation flags, and the perimeter and the volume of the
    // unheated space are added. The space type is declared in place because campoEspacioInferior()
    // offers one choice more.
    static modelo::Clase& c =
        modelo::Declaracion<ParticionHorizontalInferiorEstimada>(
            "ParticionHorizontalInferiorEstimada",
            {&ParticionInteriorHorizontal::claseModelo(), &Cerramiento::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoEspacioNoHabitable")
                    .required(true)
                    .choices(opciones({"Cámara Sanitaria", "Garaje/espacio enterrado"}))
                    .verbose_name("Tipo de espacio no habitable")
                    .default_("Garaje/espacio enterrado"),
                modelo::FloatField("perimetro").required(false).verbose_name("Perimetro (m)"),
                modelo::ChoiceField("gradoVentilacion")
                    .required(false)
                    .choices(opciones({"Ligeramente Ventilado", "Ventilado"}))
                    .verbose_name("Grado ventilación espacio no habitable")
                    .default_("Ligeramente Ventilado"),
                modelo::FloatField("superficieCerramiento")
                    .required(false)
                    .verbose_name("Superficie de cerramiento (m2)"),
                modelo::FloatField("volumenEspacioNoHabitable")
                    .required(false)
                    .verbose_name("Volumen del espacio no habitable (m3)"),
                modelo::ChoiceField("modoDefinicionUparticion")
                    .required(false)
                    .choices(opciones({"Conocida", "Por defecto"}))
                    .verbose_name("Modo definición Uparticion"),
                modelo::BooleanField("UparticionConocidaDefinidaPorTransmitanciaTermica")
                    .required(true)
                    .verbose_name("UparticionDefinidaPorTransmitaciaTermica")
                    .default_(false),
                modelo::FloatField("UParticionConocida")
                    .required(false)
                    .min(0.0)
                    .verbose_name("U de la partición (W/m2K)"),
                modelo::ForeignKey("sistemaConstructivoParticion")
                    .required(false)
                    .model<SistemaConstructivo>()
                    .related_name("particionInteriorVertical"),
            })
            .validador("superficieCerramiento",
                       &ParticionHorizontalInferiorEstimada::validador_superficieCerramiento)
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
