/*
 * Declares the record classes for façades and roofs, in contact with the air or the ground, to the
 * model layer. Each claseModelo builds its descriptor on the first call and hands back the same
 * one afterwards. A class with bases calls their claseModelo while building its own, so the bases
 * are registered first whatever the order of use. Fields shared by several variants sit in a base
 * such as FachadaExterior; the default, estimated and known variants combine it with the matching
 * enclosure class and add what they alone need.
 */
#include "norv/librerias/interfazQiv_v23449/models/fachadasCubiertas.h"

#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"

namespace norv::interfazQiv {

// Holds the orientation for the three exterior façade variants. The four main directions are
// spelled out and the diagonals abbreviated, so "Norte" and "NE" are choices while "N" and
// "Noreste" are not.
modelo::Clase& FachadaExterior::claseModelo() {
    // The static is a reference bound once, and C++ makes that initialisation happen a single time
    // even with several threads. The other declarations here follow the same pattern.
    static modelo::Clase& c =
        modelo::Declaracion<FachadaExterior>("FachadaExterior")
            .campos({
                modelo::ChoiceField("orientacion")
                    .required(true)
                    .choices({qv4z::Valor("Norte"), qv4z::Valor("Sur"), qv4z::Valor("Este"),
                              qv4z::Valor("Oeste"), qv4z::Valor("SO"), qv4z::Valor("SE"),
                              qv4z::Valor("NO"), qv4z::Valor("NE")})
                    .verbose_name("Orientación"),
            })
            .registrar();
    return c;
}

// Adds no fields: orientacion comes from FachadaExterior and the rest from CerramientoDefecto. The
// base list here is what tells the model layer about the inheritance, so it has to agree with the
// C++ class.
modelo::Clase& FachadaExteriorDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaExteriorDefecto>(
                                  "FachadaExteriorDefecto", {&CerramientoDefecto::claseModelo(),
                                                             &FachadaExterior::claseModelo()})
                                  .registrar();
    return c;
}

// Describes the wall by its make-up. The insulation position alone may be left out; the façade
// type, air chamber and wall composition are required. Choices are whole texts, so accents and
// capitals count, as in "Rellena de Aislamiento", and changing one would leave stored records with
// a value outside the list.
modelo::Clase& FachadaExteriorEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<FachadaExteriorEstimada>(
            "FachadaExteriorEstimada",
            {&FachadaExterior::claseModelo(), &CerramientoEstimado::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoFachada")
                    .required(true)
                    .choices({qv4z::Valor("Doble hoja con cámara"), qv4z::Valor("Una hoja"),
                              qv4z::Valor("Fachada ventilada")})
                    .verbose_name("Tipos de fachada estimada"),
                modelo::ChoiceField("tipoCamaraAire")
                    .required(true)
                    .choices({qv4z::Valor("No ventilada"), qv4z::Valor("Ligeramente ventilada"),
                              qv4z::Valor("Ventilada"), qv4z::Valor("Rellena de Aislamiento")})
                    .verbose_name("Tipos de cámara de aire"),
                modelo::ChoiceField("composicionMuro")
                    .required(true)
                    .choices({qv4z::Valor("1/2 pie de fábrica de ladrillo"),
                              qv4z::Valor("1 pie de fábrica de ladrillo"),
                              qv4z::Valor("Fábrica de bloques de hormigón"),
                              qv4z::Valor("Fábrica de bloques de picón"),
                              qv4z::Valor("Muro de piedra"), qv4z::Valor("Muro de adobe/tapial")})
                    .verbose_name("Composición del muro de la fachada estimada"),
                modelo::ChoiceField("posicionAislamiento")
                    .required(false)
                    .choices({qv4z::Valor("Por el exterior"), qv4z::Valor("Por el interior")})
                    .verbose_name("Posición del aislamiento"),
            })
            .registrar();
    return c;
}

// A façade of known properties needs the orientation on top of the enclosure data, and both arrive
// through the bases.
modelo::Clase& FachadaExteriorConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaExteriorConocida>(
                                  "FachadaExteriorConocida", {&CerramientoConocido::claseModelo(),
                                                              &FachadaExterior::claseModelo()})
                                  .registrar();
    return c;
}

// Walls against the ground do not take FachadaExterior as a base, so this variant and the two
// below have no orientacion field from it.
modelo::Clase& FachadaTerrenoDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaTerrenoDefecto>(
                                  "FachadaTerrenoDefecto", {&CerramientoDefecto::claseModelo()})
                                  .registrar();
    return c;
}

// Registered without fields of its own, so that it is a distinct record class even though its data
// is that of CerramientoConocido.
modelo::Clase& FachadaTerrenoConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<FachadaTerrenoConocida>(
                                  "FachadaTerrenoConocida", {&CerramientoConocido::claseModelo()})
                                  .registrar();
    return c;
}

// The estimate for a buried wall needs its depth. The field is required and has a lower limit of
// 0.0, so -0.5 is out of range.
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

// Offers just flat or pitched. The estimated roof declares its own tipoCubierta with five choices,
// so the two lists are independent and a value valid there, such as "Cubierta ajardinada", is not
// valid here.
modelo::Clase& CubiertaExteriorDefecto::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CubiertaExteriorDefecto>("CubiertaExteriorDefecto",
                                                     {&CerramientoDefecto::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoCubierta")
                    .required(true)
                    .choices({qv4z::Valor("Cubierta plana"), qv4z::Valor("Cubierta inclinada")})
                    .verbose_name("Tipo de cubierta"),
            })
            .registrar();
    return c;
}

// The air chamber has two choices here against four for the estimated façade, though the field
// name is the same. tipoAislamiento is optional, and "Desconocido" is a value in its own right,
// different from leaving the field unset.
modelo::Clase& CubiertaExteriorEstimada::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<CubiertaExteriorEstimada>("CubiertaExteriorEstimada",
                                                      {&CerramientoEstimado::claseModelo()})
            .campos({
                modelo::ChoiceField("tipoCamaraAire")
                    .required(true)
                    .choices({qv4z::Valor("Ligeramente ventilada"), qv4z::Valor("Ventilada")})
                    .verbose_name("Tipos de cámara de aire"),
                modelo::ChoiceField("tipoAislamiento")
                    .required(false)
                    .choices({qv4z::Valor("EPS"), qv4z::Valor("XPS"), qv4z::Valor("MW"),
                              qv4z::Valor("PUR"), qv4z::Valor("Otro"), qv4z::Valor("Desconocido")})
                    .verbose_name("Tipo de aislamiento"),
                modelo::ChoiceField("tipoCubierta")
                    .required(true)
                    .choices({qv4z::Valor("Cubierta plana"),
                              qv4z::Valor("Cubierta plana ventilada"),
                              qv4z::Valor("Cubierta ajardinada"), qv4z::Valor("Cubierta inclinada"),
                              qv4z::Valor("Cubierta inclinada ventilada")})
                    .verbose_name("Tipo de cubierta"),
                modelo::ChoiceField("tipoForjado")
                    .required(true)
                    .choices({qv4z::Valor("Unidireccional"), qv4z::Valor("Reticular"),
                              qv4z::Valor("Casetones recuperables"), qv4z::Valor("Losa"),
                              qv4z::Valor("Tablero soporte")})
                    .verbose_name("Tipo de forjado"),
            })
            .registrar();
    return c;
}

// Takes its data from CerramientoConocido and, unlike the other two exterior roofs, has no roof
// type field.
modelo::Clase& CubiertaExteriorConocida::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CubiertaExteriorConocida>(
                                  "CubiertaExteriorConocida", {&CerramientoConocido::claseModelo()})
                                  .registrar();
    return c;
}

// A base without fields: it gives the three buried roof variants a common record class.
modelo::Clase& CubiertaTerreno::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CubiertaTerreno>("CubiertaTerreno").registrar();
    return c;
}

// Both bases are named so that the record counts as a buried roof as well as a default enclosure;
// it adds no data.
modelo::Clase& CubiertaTerrenoDefecto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<CubiertaTerrenoDefecto>(
                                  "CubiertaTerrenoDefecto", {&CubiertaTerreno::claseModelo(),
                                                             &CerramientoDefecto::claseModelo()})
                                  .registrar();
    return c;
}

// The thickness of the earth layer is optional here, since the enclosure is already known. The
// estimated variant declares the same field as required.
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
            .registrar();
    return c;
}

// Here the earth thickness is required. It is declared in each variant and not in CubiertaTerreno
// because the two differ in that rule and the default variant has no such field.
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

}  // namespace norv::interfazQiv
