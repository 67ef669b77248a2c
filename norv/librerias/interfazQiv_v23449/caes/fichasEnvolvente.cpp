// Envelope renovation sheets: over 25 % of the envelope (K of the building code before and
// after) and up to 25 % (mean U of the renovated opaque elements before and after).
#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv::caes {

using qv4z::redondear;

// --- over 25 %

modelo::Clase& Ficha_Res010_envolvente_reformaMas25::claseModelo() {
    // The static reference makes the declaration run once, on the first call, and asking for
    // Ficha::claseModelo() inside it makes sure the base is declared first. The numbers start at
    // 0.0, so a sheet that has not been calculated shows zeros. The two justification texts that
    // get_parametros_calculo stores are not declared in this list.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res010_envolvente_reformaMas25>(
            "Ficha_Res010_envolvente_reformaMas25", {&Ficha::claseModelo()})
            .campos({
                modelo::FloatField("K_casoBase").verbose_name("K_casoBase").default_(0.0),
                modelo::FloatField("K_cM").verbose_name("K_cM: caso mejorado").default_(0.0),
                modelo::FloatField("superficieEnvolvente")
                    .verbose_name("Superficie envolvente")
                    .default_(0.0),
            })
            .registrar();
    return c;
}

// Base constructors run first, so in a derived kind this call happens before the derived one,
// whose code and title then replace these.
Ficha_Res010_envolvente_reformaMas25::Ficha_Res010_envolvente_reformaMas25() {
    fijarTipo("RES010",
              "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie "
              "afectada mayor del 25%");
}

// The rebuild must come first: the improved project, and the list of renovated elements quoted in
// its justification, are read from the set afterwards. Both K values are rounded to three decimals
// before they are stored, for example 0.4567 to 0.457, so every later reader sees the same figure.
void Ficha_Res010_envolvente_reformaMas25::get_parametros_calculo() {
    reconstruirMejorado(conjuntoExigido());
    Proyecto& base = conjuntoExigido().proyectoExigido();
    set("K_casoBase", redondear(coeficienteK(base), 3));
    set("K_casoBase_justificacion", justificacionK(base));
    // With no improved project only the base half is written. K_cM, its text and the envelope area
    // keep what they held, which is 0.0 for the numbers of a new sheet.
    auto mejorado = conjuntoExigido().proyectoMejorado();
    if (!mejorado) return;
    set("K_cM", redondear(coeficienteK(*mejorado), 3));
    set("K_cM_justificacion",
        justificacionK(*mejorado) + "\n" +
            conjuntoExigido().get_listado_elementos_envolvente_rehabilitados_justificacion());
    set("superficieEnvolvente", base.superficieEnvolvente());
}

// Only reads stored values and calculates nothing, so get_parametros_calculo has to run before it
// for the figures to mean anything. The headings are plain character pointers; each joins a
// std::string, which is what makes the chain of + valid.
nlohmann::json Ficha_Res010_envolvente_reformaMas25::get_dict_datos() const {
    const std::string j = kSituacionPartida + justificacionGuardada("K_casoBase_justificacion") +
                          kTrasActuacion + justificacionGuardada("K_cM_justificacion");
    // Each inner pair starts with a string, so nlohmann::json builds an object from this list and
    // not an array. The numbers leave as stored: K was already rounded, and the area is not
    // rounded here, unlike in the sheet for up to 25 %.
    return {{"codigo", texto(*this, "codigo")},
            {"duracion", getFloat("duracion")},
            {"K_casoBase", getFloat("K_casoBase")},
            {"K_cM", getFloat("K_cM")},
            {"superficieEnvolvente", getFloat("superficieEnvolvente")},
            {"justificacion", j}};
}

// Adds no fields: the K values and the area come from the RES010 declaration named as base, and
// the calculation and output are the inherited C++ methods. A field added to RES010 therefore
// reaches this kind too.
modelo::Clase& Ficha_Res011_envolvente_reformaMas25::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Res011_envolvente_reformaMas25>(
                                  "Ficha_Res011_envolvente_reformaMas25",
                                  {&Ficha_Res010_envolvente_reformaMas25::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Res011_envolvente_reformaMas25::Ficha_Res011_envolvente_reformaMas25() {
    fijarTipo("RES011",
              "Rehabilitación de la envolvente térmica de edificios de viviendas con superficie "
              "afectada mayor del 25% (Canarias)");
}

// The tertiary sheet hangs from the residential one because it shares its whole calculation; only
// the code and title differ.
modelo::Clase& Ficha_Ter010_envolvente_reformaMas25::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter010_envolvente_reformaMas25>(
                                  "Ficha_Ter010_envolvente_reformaMas25",
                                  {&Ficha_Res010_envolvente_reformaMas25::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Ter010_envolvente_reformaMas25::Ficha_Ter010_envolvente_reformaMas25() {
    fijarTipo("TER010",
              "Rehabilitación de la envolvente térmica de edificios terciarios existentes con "
              "superficie afectada mayor del 25 %");
}

// The base named here has to match the C++ base given in the header. The chain is TER011, TER010,
// RES010, Ficha, so the fields arrive through two levels.
modelo::Clase& Ficha_Ter011_envolvente_reformaMas25::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter011_envolvente_reformaMas25>(
                                  "Ficha_Ter011_envolvente_reformaMas25",
                                  {&Ficha_Ter010_envolvente_reformaMas25::claseModelo()})
                                  .registrar();
    return c;
}

// Building this kind runs fijarTipo three times, with RES010, TER010 and then TER011; the last
// call is the one that stays.
Ficha_Ter011_envolvente_reformaMas25::Ficha_Ter011_envolvente_reformaMas25() {
    fijarTipo("TER011",
              "Rehabilitación de la envolvente térmica de edificios terciarios existentes con "
              "superficie afectada mayor del 25 % (Canarias)");
}

// --- up to 25 %

modelo::Clase& Ficha_Res020_envolvente_reformaMenos25::claseModelo() {
    // Same pattern as the K sheet, with mean U values in W/m²K in place of K. These field names
    // are also the keys that get_parametros_calculo writes and get_dict_datos reads, so a rename
    // has to be made in all three places.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res020_envolvente_reformaMenos25>(
            "Ficha_Res020_envolvente_reformaMenos25", {&Ficha::claseModelo()})
            .campos({
                modelo::FloatField("u_casoBase").verbose_name("U antes [W/m²K]").default_(0.0),
                modelo::FloatField("u_cM").verbose_name("U después [W/m²K]").default_(0.0),
                modelo::FloatField("superficieEnvolvente")
                    .verbose_name("Superficie envolvente")
                    .default_(0.0),
            })
            .registrar();
    return c;
}

Ficha_Res020_envolvente_reformaMenos25::Ficha_Res020_envolvente_reformaMenos25() {
    fijarTipo("RES020",
              "Rehabilitación de la parte opaca de la envolvente térmica de edificios de "
              "viviendas con superficie afectada inferior o igual al 25% de la envolvente "
              "térmica final");
}

// Here the set itself supplies the figures, before and after, so no project is fetched and there
// is no early exit as in the K sheet. The rebuild still goes first, so that the improved values
// are asked for once it is done.
void Ficha_Res020_envolvente_reformaMenos25::get_parametros_calculo() {
    reconstruirMejorado(conjuntoExigido());
    set("u_casoBase", redondear(conjuntoExigido().get_UcasoBase(), 3));
    set("u_casoBase_justificacion", conjuntoExigido().get_UcasoBase_justificacion());
    // U and area come from one call, so both describe the same improved case. U is rounded to
    // three decimals when stored; the area is kept in full and rounded only on output.
    const auto [u, area] = conjuntoExigido().get_UcasoMejorado();
    set("u_cM", redondear(u, 3));
    set("superficieEnvolvente", area);
    set("u_cM_justificacion", conjuntoExigido().get_UcasoMejorado_justificacion());
}

// Joins the before and after texts under the same two headings as the K sheet, again from stored
// values only.
nlohmann::json Ficha_Res020_envolvente_reformaMenos25::get_dict_datos() const {
    const std::string j = kSituacionPartida + justificacionGuardada("u_casoBase_justificacion") +
                          kTrasActuacion + justificacionGuardada("u_cM_justificacion");
    // The area is cut to one decimal here, so a stored 123.46 is given as 123.5 while the field
    // keeps its full value.
    return {{"codigo", texto(*this, "codigo")},
            {"duracion", getFloat("duracion")},
            {"u_casoBase", getFloat("u_casoBase")},
            {"u_cM", getFloat("u_cM")},
            {"superficieEnvolvente", redondear(getFloat("superficieEnvolvente"), 1)},
            {"justificacion", j}};
}

// No fields of its own: u_casoBase, u_cM and the area are inherited from the RES020 declaration.
modelo::Clase& Ficha_Res021_envolvente_reformaMenos25::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Res021_envolvente_reformaMenos25>(
                                  "Ficha_Res021_envolvente_reformaMenos25",
                                  {&Ficha_Res020_envolvente_reformaMenos25::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Res021_envolvente_reformaMenos25::Ficha_Res021_envolvente_reformaMenos25() {
    fijarTipo("RES021",
              "Rehabilitación de la parte opaca de la envolvente térmica de edificios de "
              "viviendas con superficie afectada inferior o igual al 25% de la envolvente "
              "térmica final (Canarias)");
}

// Takes the residential sheet as base to reuse its mean U calculation, as TER010 does with RES010.
modelo::Clase& Ficha_Ter020_envolvente_reformaMenos25::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter020_envolvente_reformaMenos25>(
                                  "Ficha_Ter020_envolvente_reformaMenos25",
                                  {&Ficha_Res020_envolvente_reformaMenos25::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Ter020_envolvente_reformaMenos25::Ficha_Ter020_envolvente_reformaMenos25() {
    fijarTipo("TER020",
              "Rehabilitación de la parte opaca de la envolvente térmica de edificios "
              "terciarios con superficie afectada inferior o igual del 25 % de la envolvente "
              "térmica final");
}

// Derives from TER020 and not directly from RES020, so a change made to the tertiary sheet also
// applies to this one.
modelo::Clase& Ficha_Ter021_envolvente_reformaMenos25::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter021_envolvente_reformaMenos25>(
                                  "Ficha_Ter021_envolvente_reformaMenos25",
                                  {&Ficha_Ter020_envolvente_reformaMenos25::claseModelo()})
                                  .registrar();
    return c;
}

// Runs after the RES020 and TER020 constructors, so the code and title set here are the final
// ones.
Ficha_Ter021_envolvente_reformaMenos25::Ficha_Ter021_envolvente_reformaMenos25() {
    fijarTipo("TER021",
              "Rehabilitación de la parte opaca de la envolvente térmica de edificios "
              "terciarios con superficie afectada inferior o igual del 25 % de la envolvente "
              "térmica final (Canarias)");
}

}  // namespace norv::interfazQiv::caes
