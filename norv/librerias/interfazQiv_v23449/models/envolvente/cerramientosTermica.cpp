// Thermal properties of the three definition modes, the 2020 code checks of an
// element and the carrying over of common data when an element changes mode.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/tablasValoresElemento.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;

// Throws rather than return null, so callers can use the result unchecked; the shared pointer they
// hold keeps the project alive during the calculation.
std::shared_ptr<Proyecto> proyectoExigido(const Cerramiento& c) {
    auto p = c.proyecto();
    if (!p)
        throw modelo::ErrorModelo("El cerramiento " + c.getText("nombre") + " no tiene proyecto");
    return p;
}

// Heat-flow direction through an element of that type, as the host's Appendix E names it.
const char* direccionFlujo(std::string_view tipo) {
    // Heat is taken as leaving the building, so it rises through a roof and descends through a
    // floor. Every other type, partitions included, counts as vertical.
    if (tipo == "Cubierta") return "HorizontalFlujoAscendente";
    if (tipo == "Suelo") return "HorizontalFlujoDescendente";
    return "Vertical";
}

// The field checked as a required value when `condicion` holds, else nothing.
modelo::Errores requeridoSi(modelo::Model& r, bool condicion, const char* campo) {
    // The empty list means "no errors": a field that does not apply is not checked at all, so
    // whatever it still holds cannot block the element.
    if (!condicion) return {};
    return r.getListaErroresDeDescriptor(campo, true);
}

}  // namespace

// --- plain physics and code tables --------------------------------------------------

double uConResistenciasSuperficiales(double uConstruccion) {
    // 0.17 m²·K/W is the sum of the usual surface resistances for horizontal heat flow, 0.13
    // inside and 0.04 outside. A construction U of 2.0 becomes 1 / (0.5 + 0.17) = 1.49. The same
    // figure is used whatever the element's position, unlike the calculation by layers, which
    // takes the flow direction into account.
    return 1.0 / (1.0 / uConstruccion + 0.17);
}

// Limit U of the 2020 code (CTE DB-HE 2019, Table 3.1.1.a-HE1), W/(m²·K), by
// winter letter alpha, A, B, C, D, E.
std::optional<double> uLimiteCTE2020(std::string_view tipo, std::string_view enContactoCon,
                                     std::string_view letraInvierno) {
    // The order of the letters fixes the columns of the limits below, so the two arrays must be
    // changed together.
    static constexpr std::array<std::string_view, 6> kLetras{"alpha", "A", "B", "C", "D", "E"};
    static constexpr double kLimites[3][6] = {
        {0.80, 0.70, 0.56, 0.49, 0.41, 0.37},  // walls and floors against the air
        {0.55, 0.50, 0.44, 0.40, 0.35, 0.33},  // roofs against the air
        {0.90, 0.80, 0.75, 0.70, 0.65, 0.59},  // ground, party walls, partitions
    };
    // Contact with air is tested first and by type; what is left falls into the third row by
    // contact or for being a partition. A façade against air in zone D gives row 0, column 4:
    // 0.41. A roof against ground in zone C gives row 2, column 3: 0.70. A partition takes row 2
    // whatever it touches.
    int fila = -1;
    if ((tipo == "Fachada" || tipo == "Suelo") && enContactoCon == "aire")
        fila = 0;
    else if (tipo == "Cubierta" && enContactoCon == "aire")
        fila = 1;
    else if (enContactoCon == "terreno" || enContactoCon == "edificio" ||
             tipo == "Partición Interior")
        fila = 2;
    if (fila < 0) return std::nullopt;
    for (std::size_t i = 0; i < kLetras.size(); ++i)
        if (kLetras[i] == letraInvierno) return kLimites[fila][i];
    // An unknown or empty letter ends here, so the caller has to treat "no limit" as a case of its
    // own.
    return std::nullopt;
}

// Mass per square metre assumed when none is known, in kg/m². A façade has the same value whatever
// it touches, while roofs and floors have one only against air or ground. Partitions, and roofs or
// floors against another building, get nothing.
std::optional<double> masaM2PorDefecto(std::string_view tipo, std::string_view enContactoCon) {
    if (tipo == "Fachada") return 200.0;
    if (tipo == "Cubierta" && enContactoCon == "aire") return 344.0;
    if (tipo == "Cubierta" && enContactoCon == "terreno") return 400.0;
    if (tipo == "Suelo" && enContactoCon == "aire") return 333.0;
    if (tipo == "Suelo" && enContactoCon == "terreno") return 750.0;
    return std::nullopt;
}

// --- default mode ---------------------------------------------------------------------

Valor CerramientoDefecto::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    return datosTablasValoresProyecto(*this);
}

// Gathers what the host's default-value tables need from the project, and fails with a message
// naming the cause when the edition or the HE1 zone is not one the host knows.
Valor datosTablasValoresProyecto(const Cerramiento& c) {
    auto p = proyectoExigido(c);
    const std::string edicion =
        registroDe<DatosGenerales>(*p, "datosGenerales").getText("normativaVigente");
    const int posicion = qv4z::Calculos::listadosWeb::posicion(
        qv4z::Calculos::listadosWeb::normativaVigente(), edicion);
    // A negative position means the edition is not in the host's list; it must not go on, because
    // the position is handed over as the table selector.
    if (posicion < 0)
        throw modelo::ErrorModelo("La normativa vigente " + edicion +
                                  " no está en la lista del anfitrión");
    // Said here, where the user can act on it: the host's tables would only say they have no
    // column for the zone.
    const Valor zona = valorDe(*p, "HE1");
    if (!qv4z::Envolvente::tablasValores::zonaConocida(zona))
        throw modelo::ErrorModelo("La zona climática HE1 «" + zona.str() +
                                  "» del proyecto no se conoce; el cerramiento «" +
                                  c.getValor("nombre").str() +
                                  "» toma de ella su U por defecto. Corrija la zona HE1 en los "
                                  "datos generales del proyecto.");
    // The order is fixed: position of the edition, HE1 zone, NBE zone. The NBE zone is passed on
    // as stored, without the check made on HE1.
    return Valor::lista({posicion, zona, valorDe(*p, "NBE")});
}

// The pair is U first and mass second, the same order as in the known mode; the conversion to a
// known element unpacks it that way.
std::pair<double, double> CerramientoDefecto::calculoPropiedadesTermicas() {
    const Valor tipo = valorDe(*this, "tipo");
    const Valor contacto = valorDe(*this, "enContactoCon");
    const Valor datos = getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    const auto r = qv4z::Envolvente::tablasValores::tablasValores(
        tipo, contacto, datos, valorDe(*this, "modoDefinicionU"));
    return {r.UCerramiento, r.densidadCerramiento};
}

// --- estimated mode -----------------------------------------------------------------------

Valor CerramientoEstimado::arrayDatosAislamiento() const {
    // The second entry changes shape with the way the insulation is defined: {flag, {type,
    // thickness, conductivity}} by type, or {flag, {resistance}} by resistance. A reader has to
    // tell them apart by length, three entries or one. The inner list is filled even when the flag
    // says there is no insulation.
    const Valor tiene = valorDe(*this, "tieneAislamiento");
    if (get("definidoPorTipoAislamiento").verdad())
        return Valor::lista({tiene, Valor::lista({valorDe(*this, "tipoAislamiento"),
                                                  valorDe(*this, "espesorAislamiento"),
                                                  valorDe(*this, "conductividadAislamiento")})});
    return Valor::lista({tiene, Valor::lista({valorDe(*this, "resistenciaAislamiento")})});
}

// "Otro" is the type for which the user has to give the conductivity; the validator below relies
// on this exact text.
bool CerramientoEstimado::otroTipoAislamiento() const {
    return get("tipoAislamiento") == modelo::Dato("Otro");
}

// Type and thickness are required together, and only for an insulated element defined by type.
modelo::Errores CerramientoEstimado::validador_tipoAislamiento() {
    return requeridoSi(*this, getBool("tieneAislamiento") && getBool("definidoPorTipoAislamiento"),
                       "tipoAislamiento");
}

modelo::Errores CerramientoEstimado::validador_espesorAislamiento() {
    return requeridoSi(*this, getBool("tieneAislamiento") && getBool("definidoPorTipoAislamiento"),
                       "espesorAislamiento");
}

// Narrower than the two before: the conductivity is required only when the type is "Otro", so an
// unused value left in the field raises no error for other types.
modelo::Errores CerramientoEstimado::validador_conductividadAislamiento() {
    return requeridoSi(*this,
                       getBool("tieneAislamiento") && otroTipoAislamiento() &&
                           getBool("definidoPorTipoAislamiento"),
                       "conductividadAislamiento");
}

// The opposite case of the type and thickness checks: an insulated element needs either those
// fields or this resistance, never both.
modelo::Errores CerramientoEstimado::validador_resistenciaAislamiento() {
    return requeridoSi(*this, getBool("tieneAislamiento") && !getBool("definidoPorTipoAislamiento"),
                       "resistenciaAislamiento");
}

// --- known mode ----------------------------------------------------------------------------

std::shared_ptr<SistemaConstructivo> CerramientoConocido::sistemaConstructivo() const {
    return getRegistro<SistemaConstructivo>("sistemaConstructivo");
}

// Gives U and mass from the layers when the element is defined by them, else from the stored
// values. The stored pair is neither read nor updated in the layers case.
std::pair<double, double> CerramientoConocido::calculoPropiedadesTermicas() {
    if (definidoPorCapas()) {
        auto s = sistemaConstructivo();
        // The mode can say "by layers" while no construction is linked, and the calls below
        // dereference the pointer.
        if (!s)
            throw modelo::ErrorModelo("El cerramiento " + getText("nombre") +
                                      " está definido por capas sin sistema constructivo");
        // The construction's own U comes first and the host then adds the surface resistances,
        // which depend on the flow direction; that is why the element's type matters even with
        // identical layers.
        const double u = qv4z::Envolvente::apendiceE::cerramientosExteriores(
            uSistemaConstructivo(*s), direccionFlujo(getText("tipo")));
        return {u, masaM2SistemaConstructivo(*s)};
    }
    // The default mass is written into the record, not just used for this result, so calculating
    // has a side effect: later reads find the field filled. Changing the type or the contact
    // afterwards does not renew it.
    if (get("masaM2Conocida").esNone()) {
        if (auto m = masaM2PorDefecto(getText("tipo"), getText("enContactoCon")))
            set("masaM2Conocida", *m);
    }
    const auto u = getFloatOpt("uConocida"), m = getFloatOpt("masaM2Conocida");
    // The mass can still be missing here, for instance for a partition, which has no default. U
    // has no default at all.
    if (!u || !m)
        throw modelo::ErrorModelo("El cerramiento " + getText("nombre") +
                                  " no tiene U o masa conocidas");
    return {*u, *m};
}

// U and mass are required exactly when the construction is not, so switching the definition mode
// switches which fields are checked.
modelo::Errores CerramientoConocido::validador_uConocida() {
    return requeridoSi(*this, !definidoPorCapas(), "uConocida");
}

modelo::Errores CerramientoConocido::validador_masaM2Conocida() {
    return requeridoSi(*this, !definidoPorCapas(), "masaM2Conocida");
}

modelo::Errores CerramientoConocido::validador_sistemaConstructivo() {
    return requeridoSi(*this, definidoPorCapas(), "sistemaConstructivo");
}

// --- 2020 code checks ----------------------------------------------------------------------

double Cerramiento::getCTE2020_HE1_ULimite() {
    auto p = proyectoExigido(*this);
    const auto letra = HE1invierno(*p);
    // A project without a winter letter passes an empty text, which matches no column, so it ends
    // in the error below rather than in a made-up limit.
    const auto limite =
        uLimiteCTE2020(getText("tipo"), getText("enContactoCon"), letra.value_or(""));
    if (!limite)
        throw modelo::ErrorModelo("No hay U límite para el cerramiento «" +
                                  get("nombre").valor().strEnMensaje() + "» (" + getText("tipo") +
                                  ", " + getText("enContactoCon") + ", zona " +
                                  letra.value_or("?") + ")");
    return *limite;
}

// Stores the limit and the verdict together. The limit is worked out before the kind of work is
// looked at, so an element with no limit raises an error even in a renovation where it would not
// be checked.
void Cerramiento::calculoCumple_CTE2020_HE1_Ulimite() {
    set("CTE2020_HE1_ULimite", getCTE2020_HE1_ULimite());
    const modelo::Dato obra = proyectoExigido(*this)->get("CTE2020_tipoComprobacion");
    const bool reforma = obra == modelo::Dato("reformaMas25Envolvente") ||
                         obra == modelo::Dato("reformaMenos25Envolvente");
    // In a renovation only the modified elements have to meet the limit; the others get null in
    // both fields, which reads as "not applicable" and not as a failure. In any other kind of work
    // each element is compared, and a U equal to the limit passes.
    if (!reforma || getBool("CTE2020_HE1_modificado")) {
        set("CTE2020_cumpleHE1_ULimite", U() <= getFloat("CTE2020_HE1_ULimite"));
    } else {
        set("CTE2020_HE1_ULimite", nullptr);
        set("CTE2020_cumpleHE1_ULimite", nullptr);
    }
}

namespace {

// The interstitial check of an element against outdoor air: its project's
// climate and hygrometry, the layer rows of its construction when it is known
// by layers (none otherwise: the check then says data are missing).
CerramientoCondInterst comprobacionCondensaciones(const Cerramiento& c) {
    auto p = proyectoExigido(c);
    std::vector<qv4z::Valor> capas;
    qv4z::Valor nombres = qv4z::Valor::lista();
    // Only a known element can have layer rows. The cast gives null for the other modes, and the
    // list then stays empty.
    if (const auto* conocido = dynamic_cast<const CerramientoConocido*>(&c);
        conocido && conocido->definidoPorCapas()) {
        if (auto s = conocido->sistemaConstructivo()) {
            // The rows go in with the order of the construction's materials; the check itself
            // reverses them for a floor.
            for (const auto& m : s->materiales()) capas.push_back(m->getValor("datosOriginalQiv"));
            nombres.push(qv4z::Valor(s->nombre()));
        }
    }
    // A field that holds no text, such as a locality never filled in, becomes an empty string
    // instead of an error; the check then looks for the climate through the province.
    const auto texto = [](const modelo::Model& r, const char* campo) {
        const qv4z::Valor& v = r.getValor(campo);
        return v.esTexto() ? v.comoTexto() : std::string();
    };
    // Without a height difference 0.0 is used, which leaves the capital's temperatures
    // uncorrected.
    const auto desnivel = p->getFloatOpt("desnivelSobreCapitalProvincia");
    // Residential use takes hygrometry class 3 (55 % indoor humidity in the check) and every other
    // use class 4 (62 %). The last argument declares no vapour barrier, so the result is never
    // granted without looking at the layers.
    return CerramientoCondInterst(
        texto(c, "nombre"), texto(c, "tipo"), texto(*p, "HE1"),
        texto(*p, "programa") == "Residencial" ? "higrometria3" : "higrometria4",
        texto(*p, "localidad"), texto(*p, "provincia"), desnivel.value_or(0.0), nombres,
        std::move(capas), false);
}

}  // namespace

// Recalculates only against outdoor air. For other contacts the stored value comes back untouched,
// so it may be null or whatever was set before.
qv4z::Valor Cerramiento::getCTE2020_HS1_condensacionesIntersticiales() {
    if (get("enContactoCon") == modelo::Dato("aire")) {
        auto comprobacion = comprobacionCondensaciones(*this);
        // The result can be a truth value or the text for missing data, so callers must not assume
        // a boolean.
        comprobacion.calculoCumpleCondInterst();
        set("CTE2020_cumpleHS1_condensacionesIntersticiales", comprobacion.cumpleCondInterst);
    }
    return valorDe(*this, "CTE2020_cumpleHS1_condensacionesIntersticiales");
}

void Cerramiento::calculoCumple_CTE2020_HS1_condensacionesIntersticiales() {
    set("CTE2020_cumpleHS1_condensacionesIntersticiales",
        getCTE2020_HS1_condensacionesIntersticiales());
}

void Cerramiento::getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor(
    std::string_view ruta, std::string_view textoDisclaimer, std::string_view imFile) {
    if (get("enContactoCon") != modelo::Dato("aire")) return;
    // A new object is built instead of reusing the one from the verdict, because a run appends its
    // months to the object's lists. The calculation has to come before the graph, as it is what
    // fills those lists.
    auto comprobacion = comprobacionCondensaciones(*this);
    comprobacion.calculoCumpleCondInterst();
    comprobacion.graficaPresionesVapor(std::string(ruta), std::string(textoDisclaimer),
                                       std::string(imFile));
}

// --- mode conversions ----------------------------------------------------------------------

void Cerramiento::copiarDatosComunes(Cerramiento& nuevo) const {
    // Orientation is left out because not every element has that field; the conversions copy it
    // after asking for it. The project is not copied either.
    for (const char* campo :
         {"nombre", "superficie", "patronSombra", "longitud", "altura", "multiplicador", "zona"})
        nuevo.set(campo, get(campo));
}

// Hands this element's thermal bridges over to the new one, leaving this one without them.
void Cerramiento::moverPuentesTermicos(Cerramiento& nuevo) {
    // The new element must already be owned by a shared pointer, or this call throws; the copies
    // need it as their related element.
    auto yo = std::dynamic_pointer_cast<Cerramiento>(nuevo.shared_from_this());
    const modelo::Dato proyectoViejo = get("proyecto");
    // The copy takes the bridge's place; the old one goes, so each bridge exists once.
    for (const auto& pt : relacionados("puentesTermicos")) {
        (void)pt->duplicar({{"cerramiento", yo}, {"proyecto", proyectoViejo}});
        // Deleted only once its copy exists, so a failure while copying does not lose the bridge.
        pt->delete_();
    }
}

// All six insulation fields are written, including those the chosen definition does not use; the
// validators decide later which of them count.
void Cerramiento::convertirACerramientoEstimadoDatosConcretos(Cerramiento& nuevoCerramiento,
                                                              const DatosAislamiento& datos) {
    copiarDatosComunes(nuevoCerramiento);
    nuevoCerramiento.set("tieneAislamiento", datos.tieneAislamiento);
    nuevoCerramiento.set("definidoPorTipoAislamiento", datos.definidoPorTipoAislamiento);
    nuevoCerramiento.set("tipoAislamiento", datos.tipoAislamiento);
    nuevoCerramiento.set("espesorAislamiento", datos.espesorAislamiento);
    nuevoCerramiento.set("conductividadAislamiento", datos.conductividadAislamiento);
    nuevoCerramiento.set("resistenciaAislamiento", datos.resistenciaAislamiento);
    if (tiene("orientacion")) nuevoCerramiento.set("orientacion", get("orientacion"));
    moverPuentesTermicos(nuevoCerramiento);
}

// Freezes what this element gives today as fixed values: the new one no longer follows changes in
// insulation, tables or zone.
void Cerramiento::convertirACerramientoConocidoDatosConcretos(Cerramiento& nuevoCerramiento) {
    copiarDatosComunes(nuevoCerramiento);
    // Worked out on this element, in its own mode. If it throws, the bridges have not been moved
    // yet and still belong here.
    const auto [u, masa] = calculoPropiedadesTermicas();
    // Two decimals are kept, so 0.4567 becomes 0.46 and the converted element can differ slightly
    // from this one in later results.
    nuevoCerramiento.set("uConocida", qv4z::redondear(u, 2));
    nuevoCerramiento.set("masaM2Conocida", qv4z::redondear(masa, 2));
    if (tiene("orientacion")) nuevoCerramiento.set("orientacion", get("orientacion"));
    moverPuentesTermicos(nuevoCerramiento);
}

}  // namespace norv::interfazQiv
