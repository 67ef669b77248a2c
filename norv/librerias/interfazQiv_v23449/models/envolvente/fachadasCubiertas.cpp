/*
 * Declares the fields, choices and validators of the wall and roof record classes, and answers the
 * exterior-wall surface type from a record's class name. Each `claseModelo` builds and registers
 * its declaration on the first call, inside a function-local static, and returns that same
 * reference afterwards. A class with parents calls their `claseModelo` while building its own
 * declaration, so parents are registered first whatever the order of first use. Fields shared by
 * several classes come from those parents, and validators are tied to a field by its name.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

// Declared without parents, so orientation is the one field it brings. The three exterior wall
// classes list it as a parent to receive that field; the ground walls do not, and so declare no
// orientation.
modelo::Clase& FachadaExterior::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<FachadaExterior>("FachadaExterior")
            .campos({
                modelo::ChoiceField("orientacion")
                    .required(true)
                    .choices(opciones({"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"}))
                    .verbose_name("Orientación"),
            })
            .registrar();
    return c;
}

// Adds no field of its own: everything comes from the two parents, listed in the same order as the
// C++ bases. Keep both lists in step when changing either.
modelo::Clase& FachadaExteriorDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaExteriorDefecto>(
                                  "FachadaExteriorDefecto", {&CerramientoDefecto::claseModelo(),
                                                             &FachadaExterior::claseModelo()})
                                  .registrar();
    return c;
}

// The wall type is always required, while the other three fields are optional at field level
// because whether they are needed depends on the rest of the record. Making one of them required
// here would demand it from walls that never read it; the validators hold that condition instead.
modelo::Clase& FachadaExteriorEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<FachadaExteriorEstimada>(
            "FachadaExteriorEstimada",
            {&FachadaExterior::claseModelo(), &CerramientoEstimado::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoFachada")
                    .required(true)
                    .choices(opciones({"Doble hoja con cámara", "Una hoja", "Fachada ventilada"}))
                    .verbose_name("Tipos de fachada estimada"),
                // Each asked for only by the wall type that reads it.
                modelo::ChoiceField("tipoCamaraAire")
                    .required(false)
                    .choices(opciones({"No ventilada", "Ligeramente ventilada", "Ventilada",
                                       "Rellena de Aislamiento"}))
                    .verbose_name("Tipos de cámara de aire"),
                modelo::ChoiceField("composicionMuro")
                    .required(false)
                    .choices(
                        opciones({"1/2 pie de fábrica de ladrillo", "1 pie de fábrica de ladrillo",
                                  "Fábrica de bloques de hormigón", "Fábrica de bloques de picón",
                                  "Muro de piedra", "Muro de adobe/tapial"}))
                    .verbose_name("Composición del muro de la fachada estimada"),
                modelo::ChoiceField("posicionAislamiento")
                    .required(false)
                    .choices(opciones({"Por el exterior", "Por el interior"}))
                    .verbose_name("Posición del aislamiento"),
            })
            .validador("tipoCamaraAire", &FachadaExteriorEstimada::validador_tipoCamaraAire)
            .validador("composicionMuro", &FachadaExteriorEstimada::validador_composicionMuro)
            .validador("posicionAislamiento",
                       &FachadaExteriorEstimada::validador_posicionAislamiento)
            .registrar();
    return c;
}

// The known mode has no wall type, cavity or composition among its own fields; those belong to the
// estimated wall alone.
modelo::Clase& FachadaExteriorConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaExteriorConocida>(
                                  "FachadaExteriorConocida", {&CerramientoConocido::claseModelo(),
                                                              &FachadaExterior::claseModelo()})
                                  .registrar();
    return c;
}

// Only the default-mode parent is listed. The buried depth is declared in the estimated ground
// wall, which is why converting this wall to that one takes the depth as an argument.
modelo::Clase& FachadaTerrenoDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaTerrenoDefecto>(
                                  "FachadaTerrenoDefecto", {&CerramientoDefecto::claseModelo()})
                                  .registrar();
    return c;
}

modelo::Clase& FachadaTerrenoConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaTerrenoConocida>(
                                  "FachadaTerrenoConocida", {&CerramientoConocido::claseModelo()})
                                  .registrar();
    return c;
}

// The depth is required without condition, with a lower bound of 0, so no validator is needed for
// it. A conversion from the default wall that gives no depth uses 0.5.
modelo::Clase& FachadaTerrenoEstimada::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaTerrenoEstimada>(
                                  "FachadaTerrenoEstimada", {&CerramientoEstimado::claseModelo()})
                                  .campos({
                                      modelo::FloatField("profundidad")
                                          .required(true)
                                          .min(0.0)
                                          .verbose_name("Profundidad de la parte enterrada"),
                                  })
                                  .registrar();
    return c;
}

// Only two roof types are offered here, against five in the estimated roof. Both of these texts
// also appear in that longer list, but its ventilated and planted roofs have no counterpart here.
modelo::Clase& CubiertaExteriorDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CubiertaExteriorDefecto>("CubiertaExteriorDefecto",
                                                     {&CerramientoDefecto::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoCubierta")
                    .required(true)
                    .choices(opciones({"Cubierta plana", "Cubierta inclinada"}))
                    .verbose_name("Tipo de cubierta"),
            })
            .registrar();
    return c;
}

// Roof type and slab type are both required, yet each list alone cannot tell whether a pair fits
// together; the slab validator compares them. The cavity and the insulation type may stay empty.
modelo::Clase& CubiertaExteriorEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CubiertaExteriorEstimada>("CubiertaExteriorEstimada",
                                                      {&CerramientoEstimado::claseModelo()})
            .campos({
                // Empty: a roof without a ventilated cavity.
                modelo::ChoiceField("tipoCamaraAire")
                    .required(false)
                    .choices(opciones({"Ligeramente ventilada", "Ventilada"}))
                    .verbose_name("Tipos de cámara de aire"),
                modelo::ChoiceField("tipoAislamiento")
                    .required(false)
                    .choices(opciones({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}))
                    .verbose_name("Tipo de aislamiento"),
                modelo::ChoiceField("tipoCubierta")
                    .required(true)
                    .choices(opciones({"Cubierta plana", "Cubierta plana ventilada",
                                       "Cubierta ajardinada", "Cubierta inclinada",
                                       "Cubierta inclinada ventilada"}))
                    .verbose_name("Tipo de cubierta"),
                modelo::ChoiceField("tipoForjado")
                    .required(true)
                    .choices(opciones({"Unidireccional", "Reticular", "Casetones recuperables",
                                       "Losa", "Tablero soporte"}))
                    .verbose_name("Tipo de forjado"),
            })
            .validador("tipoForjado", &CubiertaExteriorEstimada::validador_tipoForjado)
            .registrar();
    return c;
}

// No roof or slab type is declared at this level, unlike in the other two exterior roof modes.
modelo::Clase& CubiertaExteriorConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CubiertaExteriorConocida>(
                                  "CubiertaExteriorConocida", {&CerramientoConocido::claseModelo()})
                                  .registrar();
    return c;
}

// Registers a parent with no fields. The soil layer is not declared here because its rule differs
// by mode: absent in the default roof, conditional in the known one and required in the estimated
// one.
modelo::Clase& CubiertaTerreno::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CubiertaTerreno>("CubiertaTerreno").registrar();
    return c;
}

// Has no soil thickness field, so the shared host array carries the empty text in that position
// for this class.
modelo::Clase& CubiertaTerrenoDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CubiertaTerrenoDefecto>(
                                  "CubiertaTerrenoDefecto", {&CubiertaTerreno::claseModelo(),
                                                             &CerramientoDefecto::claseModelo()})
                                  .registrar();
    return c;
}

// The soil thickness is optional at field level because only a roof defined by layers needs it;
// the validator applies that condition. A roof given directly by its U can leave it empty.
modelo::Clase& CubiertaTerrenoConocida::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CubiertaTerrenoConocida>(
            "CubiertaTerrenoConocida",
            {&CubiertaTerreno::claseModelo(), &CerramientoConocido::claseModelo()})
            .campos({
                modelo::FloatField("espesorCapaProteccionTierra")
                    .required(false)
                    .verbose_name("Espesor de la capa de protección de tierra [m]"),
            })
            .validador("espesorCapaProteccionTierra",
                       &CubiertaTerrenoConocida::validador_espesorCapaProteccionTierra)
            .registrar();
    return c;
}

// Uses the same field name as the known ground roof, so code that looks the thickness up by name
// works with both. Here it is needed in every record.
modelo::Clase& CubiertaTerrenoEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CubiertaTerrenoEstimada>(
            "CubiertaTerrenoEstimada",
            {&CubiertaTerreno::claseModelo(), &CerramientoEstimado::claseModelo()})
            .campos({
                modelo::FloatField("espesorCapaProteccionTierra")
                    .required(true)
                    .verbose_name("Espesor de la capa de protección de tierra [m]"),
            })
            .registrar();
    return c;
}

namespace {

// Turns a test on the class name into the surface type; nullopt means that the record has none to
// give.
std::optional<std::string> muroExterior(bool es) {
    if (es) return "ExteriorWall";
    return std::nullopt;
}

}  // namespace

// An exact comparison: a record of a derived class with another name gets nullopt, even if that
// name contains this one.
std::optional<std::string> FachadaExteriorDefecto::tipoFachada() const {
    return muroExterior(nombreClase() == "FachadaExteriorDefecto");
}

// A substring test, looser than the default wall's: a derived class still matches while its name
// keeps "FachadaExterior". The comparison is with npos because a match at the start of the name
// returns 0.
std::optional<std::string> FachadaExteriorEstimada::tipoSurface() const {
    return muroExterior(nombreClase().find("FachadaExterior") != std::string::npos);
}

// Same substring rule as the estimated wall, so renaming the class without "FachadaExterior" in it
// would silently turn the answer into nullopt.
std::optional<std::string> FachadaExteriorConocida::tipoSurface() const {
    return muroExterior(nombreClase().find("FachadaExterior") != std::string::npos);
}

}  // namespace norv::interfazQiv
