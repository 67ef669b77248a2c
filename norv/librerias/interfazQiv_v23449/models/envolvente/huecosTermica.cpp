// Glass and frame values of the opening kinds, their copies and conversion to
// known values, the solar-factor correctors of the devices and of the opening,
// and the opening's 2020 checks.
#include <cmath>
#include <map>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/funcionFactorSombra/funcionFactorSombra.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

namespace norv::interfazQiv {

namespace fs = qv4z::Calculos::funcionFactorSombra;

namespace {

// Adds the second window only when the opening has one. The glass and frame getters pass through
// here, so the figures stored on the record stay without it.
double conDobleVentana(double U, bool doble) {
    return doble ? uConDobleVentana(U) : U;
}

// Five decimals, so a U of 1.470588 is stored as 1.47059.
double redondear5(double x) {
    return qv4z::redondear(x, 5);
}

// Read each time a glass or frame value is asked for, so changing this field on the record changes
// those values at once.
bool dobleVentana(const Hueco& h) {
    return h.get("tieneDobleVentana").verdad();
}

// With 100 % frame there is no glass left, and the glass getters answer 0 before reading any table
// or stored figure. The frame value is still worked out.
bool todoMarco(const Hueco& h) {
    return h.getFloat("porcMarco") >= 100.0;
}

// One lookup gives glass U, solar factor and frame U together; each getter takes the field it
// needs.
qv4z::Envolvente::tablasValores::PropiedadesTermicas tabla(const Hueco& h,
                                                           const qv4z::Valor& vidrio) {
    // The frame type goes into the query only when it holds a plain value; otherwise an empty
    // Valor takes its place, so the list keeps two entries in the order glass, frame.
    const modelo::Dato& marco = h.get("tipoMarco");
    return qv4z::Envolvente::tablasValores::tablasValores(
        "Hueco", qv4z::Valor(),
        qv4z::Valor::lista({vidrio, marco.esValor() ? marco.valor() : qv4z::Valor()}),
        qv4z::Valor());
}

// A name missing from the arguments leaves the field as it was, so a partial update does not blank
// the rest.
void aplicarTexto(Hueco& h, const modelo::Kwargs& args, const char* nombre) {
    if (auto it = args.find(nombre); it != args.end()) h.set(nombre, it->second);
}

// The kind's values and the place of the copy: the given records or the source's own.
template <class T>
std::shared_ptr<T> nuevaCopia(const Hueco& origen, std::shared_ptr<Proyecto> proyecto,
                              std::shared_ptr<Cerramiento> cerramiento) {
    // Project and enclosure are chosen separately: a null one falls back to the source's, so a
    // copy may change enclosure and keep its project.
    auto nuevo = modelo::crear<T>();
    nuevo->set("proyecto", proyecto ? modelo::Dato(proyecto) : origen.get("proyecto"));
    nuevo->set("cerramiento", cerramiento ? modelo::Dato(cerramiento) : origen.get("cerramiento"));
    return nuevo;
}

}  // namespace

// The second window adds a resistance of 0.18 in series, so resistances are summed and not the U
// values: U = 2 gives 1 / (0.5 + 0.18) = 1.47. Zero comes back as it is, which keeps 1 / U from
// dividing by zero.
double uConDobleVentana(double U) {
    return U == 0.0 ? U : 1.0 / (1.0 / U + 0.18);
}

// The second window lets through 82 % of the solar gain: 0.75 becomes 0.615.
double gConDobleVentana(double g) {
    return g * 0.82;
}

// --- the kinds' named arguments

void PuertaEstimada::aplicarArgumentos(const modelo::Kwargs& args) {
    // The common arguments go first, then the ones this kind adds; the other kinds keep the same
    // order.
    Hueco::aplicarArgumentos(args);
    aplicarTexto(*this, args, "tipoMarco");
}

void HuecoEstimado::aplicarArgumentos(const modelo::Kwargs& args) {
    Hueco::aplicarArgumentos(args);
    aplicarTexto(*this, args, "tipoVidrio");
    aplicarTexto(*this, args, "tipoMarco");
}

void HuecoConocido::aplicarArgumentos(const modelo::Kwargs& args) {
    Hueco::aplicarArgumentos(args);
    // Only the figures that were passed are touched. They are set one by one, so a refused figure
    // leaves the earlier ones already changed on the record.
    for (const char* n : {"UvidrioConocido", "GvidrioConocido", "UmarcoConocido"}) {
        auto it = args.find(n);
        if (it == args.end()) continue;
        // Blank text and none also give no number here, so passing an empty figure is an error,
        // while leaving its name out is not. "2,7" is accepted and stored as the number 2.7.
        auto x = numeroHueco(it->second);
        if (!x)
            falloHueco(*this,
                       std::string(n) + " = " + it->second.reprEnMensaje() + " no es un número");
        set(n, *x);
    }
}

// --- glass and frame values

double HuecoEstimadoBase::Uvidrio() const {
    // Must come before the lookup: an opening that is all frame needs no glass type in the table.
    if (todoMarco(*this)) return 0.0;
    return conDobleVentana(tabla(*this, tipoVidrioTabla()).UCerramiento, dobleVentana(*this));
}
double HuecoEstimadoBase::Gvidrio() const {
    if (todoMarco(*this)) return 0.0;
    const double g = tabla(*this, tipoVidrioTabla()).FSHueco;
    return dobleVentana(*this) ? gConDobleVentana(g) : g;
}
// Unlike the glass values it has no shortcut for 100 % frame, since that is when the frame counts
// for the whole opening.
double HuecoEstimadoBase::Umarco() const {
    return conDobleVentana(tabla(*this, tipoVidrioTabla()).UMarco, dobleVentana(*this));
}

// A field that holds no plain value becomes an empty Valor, and the table is asked with that.
qv4z::Valor HuecoEstimado::tipoVidrioTabla() const {
    const modelo::Dato& v = get("tipoVidrio");
    return v.esValor() ? v.valor() : qv4z::Valor();
}

// The same two rules as for the estimated kinds, applied to the stored figures. They must
// therefore be stored without the double window while tieneDobleVentana is set, or it would count
// twice.
double HuecoConocido::Uvidrio() const {
    if (todoMarco(*this)) return 0.0;
    return conDobleVentana(getFloat("UvidrioConocido"), dobleVentana(*this));
}
double HuecoConocido::Gvidrio() const {
    if (todoMarco(*this)) return 0.0;
    const double g = getFloat("GvidrioConocido");
    return dobleVentana(*this) ? gConDobleVentana(g) : g;
}
double HuecoConocido::Umarco() const {
    return conDobleVentana(getFloat("UmarcoConocido"), dobleVentana(*this));
}

// --- copies and conversion

std::shared_ptr<Hueco> Hueco::duplicarHueco(std::shared_ptr<Proyecto>,
                                            std::shared_ptr<Cerramiento>) {
    // The base kind cannot be copied. The call must end in an error, as there is no record to
    // return after it.
    sinGancho(*this, "duplicar");
}

std::shared_ptr<Hueco> PuertaEstimada::duplicarHueco(std::shared_ptr<Proyecto> proyecto,
                                                     std::shared_ptr<Cerramiento> cerramiento) {
    // The copy of an estimated door is a known opening: it keeps the resulting figures and not the
    // frame type they came from.
    auto nuevo = nuevaCopia<HuecoConocido>(*this, std::move(proyecto), std::move(cerramiento));
    // These getters already include the double window and the 100 % frame rule, so an all-frame
    // door stores 0 for both glass figures.
    nuevo->set("UvidrioConocido", Uvidrio());
    nuevo->set("GvidrioConocido", Gvidrio());
    nuevo->set("UmarcoConocido", Umarco());
    // Runs before the flag is cleared, so whatever it leaves in tieneDobleVentana is overwritten.
    // With the flag still set, a U of 2 already lowered to 1.47 would be read as 1.16.
    duplicar(*nuevo);
    // The values above already hold the double window: the copy must not add it again.
    nuevo->set("tieneDobleVentana", false);
    return nuevo;
}

std::shared_ptr<Hueco> HuecoEstimado::duplicarHueco(std::shared_ptr<Proyecto> proyecto,
                                                    std::shared_ptr<Cerramiento> cerramiento) {
    // The kind is kept, so the types are copied and not their figures; the copy looks up its own
    // values in the table.
    auto nuevo = nuevaCopia<HuecoEstimado>(*this, std::move(proyecto), std::move(cerramiento));
    nuevo->set("tipoVidrio", get("tipoVidrio"));
    nuevo->set("tipoMarco", get("tipoMarco"));
    return duplicar(*nuevo);
}

std::shared_ptr<Hueco> HuecoConocido::duplicarHueco(std::shared_ptr<Proyecto> proyecto,
                                                    std::shared_ptr<Cerramiento> cerramiento) {
    auto nuevo = nuevaCopia<HuecoConocido>(*this, std::move(proyecto), std::move(cerramiento));
    // The raw fields are copied, not the results of Uvidrio() and its siblings, which would write
    // the double window into the stored figures.
    for (const char* n : {"UvidrioConocido", "GvidrioConocido", "UmarcoConocido"})
        nuevo->set(n, get(n));
    return duplicar(*nuevo);
}

// Reads through the getters, so the rounded figures include the double window. A caller that
// passes an opening here must also clear its tieneDobleVentana, as convertirAHuecoConocido does.
void HuecoEstimadoBase::convertirAHuecoConocidoDatosConcretos(Hueco& nuevoHueco) const {
    nuevoHueco.set("nombre", get("nombre"));
    nuevoHueco.set("UvidrioConocido", redondear5(Uvidrio()));
    nuevoHueco.set("GvidrioConocido", redondear5(Gvidrio()));
    nuevoHueco.set("UmarcoConocido", redondear5(Umarco()));
}

// Replaces this opening by a known one with the same data. The record it is called on is deleted
// at the end, so the caller must go on with the returned one.
std::shared_ptr<Hueco> HuecoEstimadoBase::convertirAHuecoConocido() {
    auto nuevo = modelo::crear<HuecoConocido>();
    // The figures are worked out while this record still has its frame, glass and double window
    // fields.
    convertirAHuecoConocidoDatosConcretos(*nuevo);
    for (const char* n :
         {"proyecto", "conjunto", "cerramiento", "superficie", "longitud", "altura",
          "multiplicador", "porcMarco", "permeabilidad", "absortividad", "patronSombra"})
        nuevo->set(n, get(n));
    // The known values already hold the double window.
    nuevo->set("tieneDobleVentana", false);
    // The results of the 2020 checks are carried over as they stand; nothing is recalculated here.
    for (const char* n :
         {"CTE2020_cumpleHE1_ULimite", "CTE2020_HE1_ULimite", "CTE2020_HE1_modificado",
          "CTE2020_HE1_modificadoPermeabilidad", "CTE2020_cumpleHE1_permeabilidadAire",
          "CTE2020_HE1_permeabilidadAireLimite", "CTE2020_cumpleHE1_relacionCambioAire",
          "umbralActivacionProteccionSolar", "colorPersiana"})
        nuevo->set(n, get(n));
    // The devices are moved, not copied: each is pointed at the new opening. This comes before
    // delete_(), so by then they no longer name the old one.
    for (const char* r : {"voladizo", "toldo", "retranqueo", "otroElementoControlSolar",
                          "lamasHorizontales", "lamasVerticales", "lucernario"})
        if (auto d = dispositivo(r)) d->set("hueco", nuevo);
    delete_();
    return nuevo;
}

// --- devices of the opening

std::shared_ptr<ProteccionSolar> Hueco::dispositivo(const char* relacion) const {
    try {
        return relacionado<ProteccionSolar>(relacion);
    } catch (const std::exception&) {
        return nullptr;  // a failing lookup is an absent device
    }
}

// Stops at the first device found. The correctors use it to answer 1.0 early for an opening
// without devices.
bool Hueco::tieneElementosProteccionSolar() const {
    for (const char* r : kDispositivosHueco)
        if (dispositivo(r)) return true;
    return false;
}

bool Hueco::tieneElementosProteccionSolarParaExportacionAAplicacionQIV() const {
    // On a roof only the three devices listed below count. A roof opening with just a voladizo
    // answers false, in line with that device's corrector, which is 1.0 there.
    if (orientacion() != "Techo") return tieneElementosProteccionSolar();
    for (const char* r : {"toldo", "lucernario", "otroElementoControlSolar"})
        if (dispositivo(r)) return true;
    return false;
}

// The devices come in the order of kDispositivosHueco, with absent ones left out; the vector is
// empty when there are none.
std::vector<std::shared_ptr<ProteccionSolar>> Hueco::elementosProteccionSolar() const {
    std::vector<std::shared_ptr<ProteccionSolar>> res;
    for (const char* r : kDispositivosHueco)
        if (auto d = dispositivo(r)) res.push_back(d);
    return res;
}

// The devices act one behind another, so their factors multiply: 0.8 and 0.5 give 0.4. An
// otroElementoControlSolar is not in this list and leaves the result unchanged.
double Hueco::correctorFactorSolar() const {
    if (!tieneElementosProteccionSolar()) return 1.0;
    double c = 1.0;
    for (const char* r :
         {"voladizo", "retranqueo", "lamasHorizontales", "lamasVerticales", "toldo", "lucernario"})
        if (auto d = dispositivo(r)) c *= d->correctorFactorSolar();
    return c;
}

// Also a product, but over another set: the toldo does not count in winter, and
// otroElementoControlSolar does.
double Hueco::correctorFactorSolarInvierno() const {
    if (!tieneElementosProteccionSolar()) return 1.0;
    double c = 1.0;
    for (const char* r : {"voladizo", "retranqueo", "lamasHorizontales", "lamasVerticales",
                          "lucernario", "otroElementoControlSolar"})
        if (auto d = dispositivo(r)) c *= d->correctorFactorSolarInvierno();
    return c;
}

// Summer takes the strongest single device and not the product: 0.8 and 0.5 give 0.5. As the
// search starts at 1.0, no device can raise the result above it.
double Hueco::correctorFactorSolarVerano() const {
    if (!tieneElementosProteccionSolar()) return 1.0;
    double c = 1.0;
    for (const char* r : kDispositivosHueco) {
        const double v = dispositivo(r) ? dispositivo(r)->correctorFactorSolarVerano() : 1.0;
        if (v < c) c = v;
    }
    return c;
}

// --- correctors of the devices

namespace {

// The device must already belong to an opening, since hueco() is used without a check.
bool enTecho(const ProteccionSolar& d) {
    return d.hueco()->orientacion() == "Techo";
}

// Lamellae let through what they transmit and reflect of what they stop.
double conLamas(double f, const ProteccionSolar& d) {
    // With f = 0.4, transmissivity 0.1 and reflectivity 0.2 the result is 0.4 + 0.6 * 0.3 = 0.58.
    // An f of 1 stays 1, as nothing is stopped.
    return f + (1 - f) * (d.getFloat("transmisividad") + d.getFloat("reflectividad"));
}

}  // namespace

// The pair is always winter first, summer second. Each getter runs the whole calculation and keeps
// one half.
double ProteccionSolarPar::correctorFactorSolarInvierno() const {
    return calculoCorrectorFactorSolarInviernoYVerano().first;
}
double ProteccionSolarPar::correctorFactorSolarVerano() const {
    return calculoCorrectorFactorSolarInviernoYVerano().second;
}

double Voladizo::correctorFactorSolar() const {
    // On a roof the device neither shades nor reaches the factor functions, which are given the
    // orientation. Retranqueo and both kinds of lamellae follow the same rule.
    if (enTecho(*this)) return 1.0;
    return fs::Factor_Sombra_Voladizos(getFloat("longitud"), getFloat("altura"),
                                       getFloat("distancia"), hueco()->orientacion());
}
std::pair<double, double> Voladizo::calculoCorrectorFactorSolarInviernoYVerano() const {
    if (enTecho(*this)) return {1.0, 1.0};
    return fs::Factor_Sombra_Voladizos_Calculos(getFloat("longitud"), getFloat("altura"),
                                                getFloat("distancia"), hueco()->orientacion());
}

double Retranqueo::correctorFactorSolar() const {
    if (enTecho(*this)) return 1.0;
    return fs::Factor_Sombra_Retranqueo(getFloat("profundidad"), getFloat("altura"),
                                        getFloat("anchura"), hueco()->orientacion());
}
std::pair<double, double> Retranqueo::calculoCorrectorFactorSolarInviernoYVerano() const {
    if (enTecho(*this)) return {1.0, 1.0};
    return fs::Factor_Sombra_Retranqueo_Calculos(getFloat("profundidad"), getFloat("altura"),
                                                 getFloat("anchura"), hueco()->orientacion());
}

double LamasHorizontales::correctorFactorSolar() const {
    if (enTecho(*this)) return 1.0;
    // The yearly factor depends on angle and orientation alone; transmissivity and reflectivity
    // enter only in the seasonal pair.
    return fs::Factor_Sombra_Lamas_Horizontales(getFloat("angulo"), hueco()->orientacion());
}
std::pair<double, double> LamasHorizontales::calculoCorrectorFactorSolarInviernoYVerano() const {
    if (enTecho(*this)) return {1.0, 1.0};
    auto [fw, fv] =
        fs::Factor_Sombra_Lamas_Horizontales_Calculos(getFloat("angulo"), hueco()->orientacion());
    // Both seasons are corrected with the same transmissivity and reflectivity, each from its own
    // shading factor.
    return {conLamas(fw, *this), conLamas(fv, *this)};
}

double LamasVerticales::correctorFactorSolar() const {
    if (enTecho(*this)) return 1.0;
    return fs::Factor_Sombra_Lamas_Verticales(getFloat("angulo"), hueco()->orientacion());
}
std::pair<double, double> LamasVerticales::calculoCorrectorFactorSolarInviernoYVerano() const {
    if (enTecho(*this)) return {1.0, 1.0};
    auto [fw, fv] =
        fs::Factor_Sombra_Lamas_Verticales_Calculos(getFloat("angulo"), hueco()->orientacion());
    return {conLamas(fw, *this), conLamas(fv, *this)};
}

double Toldo::correctorFactorSolar() const {
    const std::string tejido = getText("tipoTejido");
    // The fabric must match exactly, accent included; any other text leaves the code null.
    const char* codigo = tejido == "opaco"         ? fs::Opaco
                         : tejido == "translúcido" ? fs::Translucido
                                                   : nullptr;
    const std::string caso = getText("tipo");
    // Fabric and case are checked before the factor functions are called, so a null code never
    // reaches them. The error names the opening and quotes both texts.
    if (!codigo || (caso != "A" && caso != "B"))
        throw modelo::ErrorModelo(nombreParaMensaje(*hueco()) + ": toldo de caso \"" + caso +
                                  "\" y tejido \"" + tejido + "\" sin factor de sombra");
    const std::string o = hueco()->orientacion();
    return caso == "A" ? fs::Factor_Sombra_Toldos_A(codigo, o, getFloat("angulo"))
                       : fs::Factor_Sombra_Toldos_B(codigo, o, getFloat("angulo"));
}

double Lucernario::correctorFactorSolar() const {
    // Depends on the skylight's measures only; orientation plays no part.
    return fs::Factor_Sombra_Lucernarios(getFloat("altura"), getFloat("anchura"),
                                         getFloat("profundidad"));
}

double OtroElementoCorrectorSolar::correctorFactorSolarInvierno() const {
    // The factor is entered on the record and used as it is, with no calculation and no roof rule.
    return getFloat("correctorFactorSolarInvierno");
}
double OtroElementoCorrectorSolar::correctorFactorSolarVerano() const {
    return getFloat("correctorFactorSolarVerano");
}

// --- 2020 checks

namespace {

// Under a renovation only what the works modified is checked.
bool aplica(const Hueco& h, const char* bandera) {
    auto p = h.getRegistro<Proyecto>("proyecto");
    if (!p) falloHueco(h, "no tiene proyecto");
    const modelo::Dato& tipo = p->get("CTE2020_tipoComprobacion");
    // A type that is unset or not text counts as "", which is not a renovation, so the check
    // applies.
    const std::string t = tipo.esValor() && tipo.valor().esTexto() ? tipo.valor().comoTexto() : "";
    if (t != "reformaMas25Envolvente" && t != "reformaMenos25Envolvente") return true;
    const modelo::Dato& f = h.get(bandera);
    // Only a stored true counts as modified. An unset or non-boolean flag means the works left
    // this part alone and it is not checked.
    return f.esValor() && f.valor().esBool() && f.valor().comoBool();
}

}  // namespace

void Hueco::calculoCumple_CTE2020_HE1_Ulimite() {
    // Whether the check applies comes first: where it does not, no limit is needed.
    if (!aplica(*this, "CTE2020_HE1_modificado")) {
        set("CTE2020_HE1_ULimite", nullptr);
        set("CTE2020_cumpleHE1_ULimite", nullptr);
        return;
    }
    // The comparison is inclusive: a U equal to the limit complies.
    const double limite = getCTE2020_HE1_ULimite();
    set("CTE2020_HE1_ULimite", limite);
    set("CTE2020_cumpleHE1_ULimite", Uhueco() <= limite);
}

std::optional<double> Hueco::getCTE2020_HE1_permeabilidadAireLimite() const {
    auto p = getRegistro<Proyecto>("proyecto");
    if (!p) falloHueco(*this, "no tiene proyecto");
    // The limit comes from the winter letter of the project: 27 for alpha, A and B, 9 for C, D and
    // E. No letter, or any other one, gives no limit.
    const auto letra = HE1invierno(*p);
    if (!letra) return std::nullopt;
    if (*letra == "alpha" || *letra == "A" || *letra == "B") return 27.0;
    if (*letra == "C" || *letra == "D" || *letra == "E") return 9.0;
    return std::nullopt;
}

void Hueco::calculoCumple_CTE2020_HE1_permeabilidadAire() {
    // The limit is written first and cleared again if the check does not apply, so limit and
    // verdict end up unset together. A permeability of 27 complies in zone B and fails in zone D;
    // with no limit, a known permeability gives false.
    const auto limite = getCTE2020_HE1_permeabilidadAireLimite();
    set("CTE2020_HE1_permeabilidadAireLimite", limite ? modelo::Dato(*limite) : modelo::Dato());
    if (!aplica(*this, "CTE2020_HE1_modificadoPermeabilidad")) {
        set("CTE2020_cumpleHE1_permeabilidadAire", nullptr);
        set("CTE2020_HE1_permeabilidadAireLimite", nullptr);
        return;
    }
    // Without a permeability of its own the opening's verdict is unknown.
    const auto permeabilidad = getFloatOpt("permeabilidad");
    set("CTE2020_cumpleHE1_permeabilidadAire",
        permeabilidad ? modelo::Dato(limite.has_value() && *permeabilidad <= *limite)
                      : modelo::Dato());
}

}  // namespace norv::interfazQiv
