/*
 * Registers the record classes of the floors with the model layer: which parents each one has, and
 * which fields it adds to theirs. Each claseModelo() builds its declaration on the first call,
 * keeps it in a local static and returns that same object afterwards. Parents are named through
 * their own claseModelo(), so a parent is registered before the child that refers to it. The
 * floors over outside air extend the default, known and estimated element classes, while two of
 * the ground floors also take the depth from a shared mixin class.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

modelo::Clase& SueloExteriorDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<SueloExteriorDefecto>(
                                  "SueloExteriorDefecto", {&CerramientoDefecto::claseModelo()})
                                  .registrar();
    return c;
}

modelo::Clase& SueloExteriorConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<SueloExteriorConocida>(
                                  "SueloExteriorConocida", {&CerramientoConocido::claseModelo()})
                                  .registrar();
    return c;
}

// Declares just what the base's estimated element lacks. The host code also uses tieneAislamiento,
// definidoPorTipoAislamiento and the insulation numbers on this record, and those must come from
// the parent. The choice "Otro" is compared literally on import to decide whether a conductivity
// is read, so its text must stay the same in both places.
modelo::Clase& SueloExteriorEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<SueloExteriorEstimada>("SueloExteriorEstimada",
                                                   {&CerramientoEstimado::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoForjado")
                    .required(true)
                    .choices(opciones({"Unidireccional", "Reticular", "Losa", "De Madera"}))
                    .verbose_name("Tipos de forjado"),
                modelo::ChoiceField("piezasDeEntrevigado")
                    .required(true)
                    .choices(opciones({"Cerámicas", "De Hormigón", "Recuperables"}))
                    .verbose_name("Piezas que conforman el entrevigado"),
                modelo::ChoiceField("tipoAislamiento")
                    .required(false)
                    .choices(opciones({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}))
                    .verbose_name("Tipo de aislamiento"),
            })
            .registrar();
    return c;
}

// Registered without parents, since it only lends `profundidad` to the classes that list it.
modelo::Clase& SueloTerreno::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<SueloTerreno>("SueloTerreno")
            .campos({
                modelo::FloatField("profundidad").required(true).verbose_name("Profundidad"),
            })
            .registrar();
    return c;
}

// Leaves the depth mixin out: a known slab goes to the host as shallow with an empty depth, so it
// needs no `profundidad`.
modelo::Clase& SueloTerrenoConocido::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<SueloTerrenoConocido>(
                                  "SueloTerrenoConocido", {&CerramientoConocido::claseModelo()})
                                  .registrar();
    return c;
}

// Both parents are listed to match the C++ bases, the mixin giving the depth and the default
// element the rest.
modelo::Clase& SueloTerrenoDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<SueloTerrenoDefecto>(
                                  "SueloTerrenoDefecto", {&SueloTerreno::claseModelo(),
                                                          &CerramientoDefecto::claseModelo()})
                                  .registrar();
    return c;
}

// Derives from the plain element, not from the estimated one, so it declares its own insulation
// fields. "Continuo", "Conocida" and "No conocida" are compared literally by the calculation or
// the import; renaming a choice here would silently send those to another branch. The two
// resistances serve different depths: resistenciaAislamiento for a shallow slab,
// resistenciaForjado for a deep one.
modelo::Clase& SueloTerrenoEstimado::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<SueloTerrenoEstimado>(
            "SueloTerrenoEstimado", {&SueloTerreno::claseModelo(), &Cerramiento::claseModelo()})
            .campos({
                modelo::BooleanField("tieneAislamiento")
                    .required(true)
                    .verbose_name("Indique si tiene aislamiento la solera.")
                    .default_(false),
                modelo::FloatField("perimetro")
                    .required(true)
                    .verbose_name("Perímetro de la solera en contacto con el exterior"),
                modelo::ChoiceField("tipoInstalacionAislamiento")
                    .required(false)
                    .choices(opciones({"Continuo", "Perimetral"}))
                    .verbose_name("Tipo de instalación del aislamiento: continuo o perimetral"),
                modelo::ChoiceField("modoDefinirResistencia")
                    .required(false)
                    .choices(opciones({"Conocida", "No conocida"}))
                    .verbose_name("La resistencia del aislamiento es conocida o no conocida."),
                modelo::FloatField("espesorAislamiento")
                    .required(false)
                    .verbose_name("Espesor del valor de aislamiento [m].")
                    .min(0.0)
                    .max(1.0),
                modelo::FloatField("resistenciaAislamiento")
                    .required(false)
                    .verbose_name("Resistencia del aislamiento [m²K/W].")
                    .min(0.0),
                modelo::BooleanField("definidoPorEspesorAislamiento")
                    .required(false)
                    .verbose_name("La resistencia está definida por espesor.")
                    .default_(false),
                modelo::FloatField("resistenciaForjado")
                    .required(false)
                    .verbose_name("Resistencia del forjado [m²K/W].")
                    .min(0.0),
            })
            .registrar();
    return c;
}

}  // namespace norv::interfazQiv
