// Reset, driver and primary-energy (HE0) checks of the 2020 building code.
#include <map>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020Interno.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDemanda.h"

namespace norv::interfazQiv {

namespace cte2020 {

// `comprobacion` is the name of the check that asks; it opens the error message so the user can
// tell which figure could not be made.
std::string letraInvierno(const Proyecto& p, const char* comprobacion) {
    const auto letra = HE1invierno(p);
    if (!letra)
        throw ErrorCTE2020(std::string(comprobacion) + ": la zona HE1 \"" + p.getText("HE1") +
                           "\" no tiene letra de invierno");
    return *letra;
}

// Written as !(v > 0.0) so that a NaN is refused along with zero and negative volumes. Callers can
// divide by the result.
double volumen(const Proyecto& p, const char* comprobacion) {
    const double v = p.volumen();
    if (!(v > 0.0))
        throw ErrorCTE2020(std::string(comprobacion) +
                           ": el volumen del edificio (superficie por altura media libre) es 0");
    return v;
}

// Volume over envelope area, in metres: 600 m³ within 400 m² gives 1.5. The envelope is tested
// first, so a project lacking both is told about the envelope.
double compacidad(const Proyecto& p, const char* comprobacion) {
    const double envolvente = p.superficieEnvolvente();
    if (!(envolvente > 0.0))
        throw ErrorCTE2020(std::string(comprobacion) +
                           ": la envolvente no tiene superficie en contacto con el aire exterior "
                           "o el terreno");
    return volumen(p, comprobacion) / envolvente;
}

}  // namespace cte2020

using namespace cte2020;

namespace {

// kWh/(m²·year) by winter letter.
using Tabla = std::map<std::string, double, std::less<>>;
// Non-residential: fixed part and factor of the internal load.
using TablaTerciario = std::map<std::string, std::pair<double, double>, std::less<>>;

// One set of limits for one kind of primary energy. The residential tables are chosen by kind of
// works; the non-residential one holds a pair per letter, the limit at zero internal load and the
// increase per unit of load.
struct LimitesHE0 {
    Tabla residencialNuevoOAmpliacion;
    Tabla residencialCambioUsoYReformas;
    TablaTerciario terciario;
    double factorExtrapeninsularResidencial;
    double factorExtrapeninsularTerciario;
};

// DB-HE 2019, HE0 Tables 3.1.a/b (Cep,nren) and 3.2.a/b (Cep,tot).
const LimitesHE0 kNoRenovable{
    {{"alpha", 20.0}, {"A", 25.0}, {"B", 28.0}, {"C", 32.0}, {"D", 38.0}, {"E", 43.0}},
    {{"alpha", 40.0}, {"A", 50.0}, {"B", 55.0}, {"C", 65.0}, {"D", 70.0}, {"E", 80.0}},
    {{"alpha", {70.0, 8.0}},
     {"A", {55.0, 8.0}},
     {"B", {50.0, 8.0}},
     {"C", {35.0, 8.0}},
     {"D", {20.0, 8.0}},
     {"E", {10.0, 8.0}}},
    1.25,
    1.4};
// Same layout as the set above, but the residential factor outside the peninsula is 1.15 here
// against 1.25 there; the non-residential factor is 1.4 in both.
const LimitesHE0 kTotal{
    {{"alpha", 40.0}, {"A", 50.0}, {"B", 56.0}, {"C", 64.0}, {"D", 76.0}, {"E", 86.0}},
    {{"alpha", 55.0}, {"A", 75.0}, {"B", 80.0}, {"C", 90.0}, {"D", 105.0}, {"E", 115.0}},
    {{"alpha", {165.0, 9.0}},
     {"A", {155.0, 9.0}},
     {"B", {150.0, 9.0}},
     {"C", {140.0, 9.0}},
     {"D", {130.0, 9.0}},
     {"E", {120.0, 9.0}}},
    1.15,
    1.4};

// Limit for the project's winter letter, use and location. A new residential building in D has a
// non-renewable limit of 38, and outside the peninsula 38 × 1.25 = 47.5. A letter absent from the
// table makes at() throw std::out_of_range.
double limiteHE0(const Proyecto& p, const LimitesHE0& t, const char* comprobacion) {
    const std::string letra = letraInvierno(p, comprobacion);
    if (esResidencial(p)) {
        const std::string obra = tipoObra(p);
        double limite;
        // These two branches accept the same four kinds of works that calculoCumple_CTE2020_HE0
        // lets through, so the error below can only come from asking for the limit directly. A
        // kind added there needs a table here.
        if (obra == "edificioNuevo" || obra == "ampliacionMas10")
            limite = t.residencialNuevoOAmpliacion.at(letra);
        else if (obra == "cambioUso" || obra == "reformaMas25Envolvente")
            limite = t.residencialCambioUsoYReformas.at(letra);
        else
            throw ErrorCTE2020(std::string(comprobacion) +
                               ": no hay límite para un edificio residencial con el tipo de "
                               "obra \"" +
                               obra + "\"");
        if (p.esExtrapeninsular()) limite *= t.factorExtrapeninsularResidencial;
        return limite;
    }
    // The kind of works plays no part outside residential use. In D with an internal load of 6,
    // the non-renewable limit is 20 + 8 × 6 = 68, and 68 × 1.4 = 95.2 outside the peninsula.
    const auto [fijo, porCarga] = t.terciario.at(letra);
    double limite = fijo + porCarga * p.cargaInterna();
    if (p.esExtrapeninsular()) limite *= t.factorExtrapeninsularTerciario;
    return limite;
}

// Names that tie one energy figure of the demand result to the three project fields it fills, so
// both HE0 checks can share one routine.
struct CamposHE0 {
    const char* atributo;  // of the hourly demand result
    const char* cifra;
    const char* limite;
    const char* veredicto;
};

// Takes the limit already worked out. A result that is not a number throws before anything is
// written, leaving figure, limit and verdict as they were.
void comprobarHE0(Proyecto& p, BarraProgreso* barra, const CamposHE0& c, double limite) {
    const auto resultado = p.calculoISO52016Horario(barra);
    const qv4z::Valor& cifra = resultado->get(c.atributo);
    if (!cifra.esNumero())
        throw ErrorCTE2020(std::string(c.cifra) + ": el modelo de demanda no da \"" + c.atributo +
                           "\" como número");
    escribirComprobacion(p, c.cifra, cifra.comoFloat(), c.limite, limite, c.veredicto);
}

// Gathers the named verdict fields as they stand now, so the checks that fill them must have run
// before. An empty optional means no decision.
std::optional<bool> combinacion(const Proyecto& p, std::initializer_list<const char*> campos) {
    ArgumentosBoolean args;
    for (const char* c : campos) args.emplace_back(c, valor(p, c));
    return comprobacionArgumentosBoolean(args);
}

bool tieneConjuntoMejora(const Proyecto& p) {
    return p.relacionado("conjuntoMejora") != nullptr;
}

}  // namespace

double getCTE2020_HE0_enPrimNoRenLimite(const Proyecto& p) {
    return limiteHE0(p, kNoRenovable, "CTE2020_HE0_enPrimNoRenLimite");
}

double getCTE2020_HE0_enPrimTotalLimite(const Proyecto& p) {
    return limiteHE0(p, kTotal, "CTE2020_HE0_enPrimTotalLimite");
}

void calculoCumple_CTE2020_HE0_enPrimNoRen(Proyecto& p, BarraProgreso* barraProgreso) {
    // The limit first: a project without one does not run the demand model.
    const double limite = getCTE2020_HE0_enPrimNoRenLimite(p);
    comprobarHE0(p, barraProgreso,
                 {"enPrimNoRen", "CTE2020_HE0_enPrimNoRen", "CTE2020_HE0_enPrimNoRenLimite",
                  "CTE2020_cumpleHE0_enPrimNoRen"},
                 limite);
}

void calculoCumple_CTE2020_HE0_enPrimTotal(Proyecto& p, BarraProgreso* barraProgreso) {
    // Computed before the demand model here too, so a project without a limit fails early.
    const double limite = getCTE2020_HE0_enPrimTotalLimite(p);
    comprobarHE0(p, barraProgreso,
                 {"enPrim", "CTE2020_HE0_enPrimTotal", "CTE2020_HE0_enPrimTotalLimite",
                  "CTE2020_cumpleHE0_enPrimTotal"},
                 limite);
}

// Needed before a recalculation: the driver does nothing while CTE2020_cumple is set, and a check
// that does not apply leaves its verdict untouched, so an old one would enter the new combination.
void inicializacionVariables_CTE2020(Proyecto& p) {
    for (const char* v :
         {"CTE2020_cumple", "CTE2020_cumpleHE0", "CTE2020_cumpleHE1",
          "CTE2020_cumpleHE0_enPrimNoRen", "CTE2020_cumpleHE0_enPrimTotal",
          "CTE2020_cumpleHE1_ULimite", "CTE2020_cumpleHE1_KLimite",
          "CTE2020_cumpleHE1_controlSolar", "CTE2020_cumpleHE1_permeabilidadAire",
          "CTE2020_cumpleHE1_relacionCambioAire", "CTE2020_cumpleHS1_condensacionesIntersticiales"})
        p.set(v, nullptr);
    // After a reset 0.0 can mean that the check did not run; the matching verdict, still none,
    // tells the two apart.
    for (const char* n :
         {"CTE2020_HE0_enPrimNoRen", "CTE2020_HE0_enPrimNoRenLimite", "CTE2020_HE0_enPrimTotal",
          "CTE2020_HE0_enPrimTotalLimite", "CTE2020_HE1_K", "CTE2020_HE1_KLimite",
          "CTE2020_HE1_controlSolar", "CTE2020_HE1_controlSolarLimite",
          "CTE2020_HE1_relacionCambioAire", "CTE2020_HE1_relacionCambioAireLimite"})
        p.set(n, 0.0);
}

// New buildings are checked at any size. Extensions over 10 % and changes of use need more than 50
// m², so exactly 50 m² is left out. A large envelope reform counts only when the thermal systems
// were renewed too.
void calculoCumple_CTE2020_HE0(Proyecto& p, BarraProgreso* barraProgreso) {
    const std::string obra = tipoObra(p);
    const bool masDe50 = p.getFloat("superficie") > 50.0;
    const bool aplica = obra == "edificioNuevo" || (obra == "ampliacionMas10" && masDe50) ||
                        (obra == "cambioUso" && masDe50) ||
                        (obra == "reformaMas25Envolvente" &&
                         p.get("CTE2020_seHanReformadoLasInstalacionesTermicas").verdad());
    // Leaves the HE0 fields unwritten; after a reset the overall verdict then receives none for
    // HE0.
    if (!aplica) return;
    calculoCumple_CTE2020_HE0_enPrimNoRen(p, barraProgreso);
    calculoCumple_CTE2020_HE0_enPrimTotal(p, barraProgreso);
    p.set("CTE2020_cumpleHE0",
          dato(combinacion(p, {"CTE2020_cumpleHE0_enPrimNoRen", "CTE2020_cumpleHE0_enPrimTotal"})));
}

// The kind of works decides which checks run. An extension under 10 % skips K, and a reform under
// 25 % skips solar control as well. The air-change rate is for new residential buildings alone.
void calculoCumple_CTE2020_HE1(Proyecto& p) {
    const std::string obra = tipoObra(p);
    if (obra == "edificioNuevo") {
        calculoCumple_CTE2020_HE1_ULimite(p);
        calculoCumple_CTE2020_HE1_KLimite(p);
        calculoCumple_CTE2020_HE1_controlSolarLimite(p);
        calculoCumple_CTE2020_HE1_permeabilidadAire(p);
        if (esResidencial(p)) calculoCumple_CTE2020_HE1_relacionCambioAire(p);
        // An improved project of a measure set is not checked for condensation.
        if (!tieneConjuntoMejora(p)) calculoCumple_CTE2020_HS1_condensacionesIntersticiales(p);
    } else if (obra == "ampliacionMas10" || obra == "cambioUso" ||
               obra == "reformaMas25Envolvente") {
        calculoCumple_CTE2020_HE1_ULimite(p);
        calculoCumple_CTE2020_HE1_KLimite(p);
        calculoCumple_CTE2020_HE1_controlSolarLimite(p);
        calculoCumple_CTE2020_HE1_permeabilidadAire(p);
    } else if (obra == "ampliacionMenos10") {
        calculoCumple_CTE2020_HE1_ULimite(p);
        calculoCumple_CTE2020_HE1_controlSolarLimite(p);
        calculoCumple_CTE2020_HE1_permeabilidadAire(p);
    } else if (obra == "reformaMenos25Envolvente") {
        calculoCumple_CTE2020_HE1_ULimite(p);
        calculoCumple_CTE2020_HE1_permeabilidadAire(p);
    }
    // Reads all six verdicts whatever the kind of works, so those of checks that were not run
    // enter as none after a reset. A kind of works not listed above runs no check but still
    // reaches this line.
    p.set("CTE2020_cumpleHE1",
          dato(combinacion(p,
                           {"CTE2020_cumpleHE1_ULimite", "CTE2020_cumpleHE1_KLimite",
                            "CTE2020_cumpleHE1_controlSolar", "CTE2020_cumpleHE1_permeabilidadAire",
                            "CTE2020_cumpleHE1_relacionCambioAire",
                            "CTE2020_cumpleHS1_condensacionesIntersticiales"})));
}

// HE0 and HE1 must both finish before the final verdict is written. If either throws,
// CTE2020_cumple stays none and a later call runs the whole check again.
void calculoCumple_CTE2020(Proyecto& p, BarraProgreso* barraProgreso) {
    if (!p.get("CTE2020_cumple").esNone()) return;
    calculoCumple_CTE2020_HE0(p, barraProgreso);
    calculoCumple_CTE2020_HE1(p);
    ArgumentosBoolean args{{"cumpleHE0", valor(p, "CTE2020_cumpleHE0")},
                           {"cumpleHE1", valor(p, "CTE2020_cumpleHE1")}};
    p.set("CTE2020_cumple", dato(comprobacionArgumentosBoolean(args)));
}

}  // namespace norv::interfazQiv
