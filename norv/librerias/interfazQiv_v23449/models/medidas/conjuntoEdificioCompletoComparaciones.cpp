// What a whole-building set changes: its base project against its improved
// project, element by element (paired by name) and installation by installation.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/cambiosEquipos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"

namespace norv::interfazQiv {

using qv4z::Valor;
using Registros = ConjuntoMedidaMejoraEdificioCompleto::Registros;

namespace {

// Prefix for this file's error messages: each exception that uses it names the set, which is what
// tells a user with several sets which one lacks a project or a rating.
std::string nombreConjunto(const modelo::Model& c) {
    return "Conjunto de edificio completo '" + qv4z::extractoStr(c.getValor("nombre")) + "'";
}

Registros lista(const Proyecto& p, const char* relacion) {
    return p.relacionados(relacion);
}

// Works on the generic record because pares() walks untyped lists. A record of another kind throws
// instead of giving a number, since a made-up U would pass unnoticed into the comparisons and the
// mean. The parameter is non-const to fit the function pointer that pares() takes.
double U(modelo::Model& e) {
    auto* c = dynamic_cast<Cerramiento*>(&e);
    if (!c) throw modelo::ErrorModelo(e.nombreClase() + " no es un cerramiento");
    return c->calculoPropiedadesTermicas().first;
}

// The opening's U: its kind's own, else glass and frame weighted by the frame share.
double Uhueco(const modelo::Model& h) {
    // Three sources are tried in order of preference, and the first that applies ends the search:
    // the record's own value, then the calculation of a Hueco, then the known glass and frame
    // values.
    if (h.tiene("Uhueco")) return h.getFloat("Uhueco");
    if (const auto* hueco = dynamic_cast<const Hueco*>(&h)) return hueco->Uhueco();
    if (h.esCampo("UvidrioConocido") && h.esCampo("UmarcoConocido")) {
        // The frame share is stored as a percentage. With 20 % of frame, glass at 3.0 and frame at
        // 5.0, fm is 0.2 and the result is 3.0 · 0.8 + 5.0 · 0.2 = 3.4.
        const double fm = h.getFloat("porcMarco") / 100.0;
        return h.getFloat("UvidrioConocido") * (1.0 - fm) + h.getFloat("UmarcoConocido") * fm;
    }
    // Returning 0.0 here would make an opening of the improved project look like a fall against a
    // base opening with a positive U, so a kind without any of the three sources stops the
    // comparison.
    throw modelo::ErrorModelo("El hueco " + h.getValor("nombre").strEnMensaje() + " (" +
                              h.nombreClase() + ") no da su transmitancia");
}

// Ψ·L of the element's thermal bridges, in their order.
template <class F>
void porPuente(const modelo::Model& e, F&& f) {
    // The one walk over an element's bridges for both mediaU() and justificacionU(), so the mean
    // and its printed terms cover the same bridges in the same order.
    for (const auto& pt : e.relacionados("puentesTermicos")) f(*pt);
}

// Heat loss of one bridge in W/K: 10 m at 0.5 W/mK give 5. justificacionU() forms the same product
// itself because it also prints the two factors, so a change to the formula has to be made in both
// places.
double psiL(const modelo::Model& pt) {
    return pt.getFloat("longitud") * pt.getFloat("transmitanciaTermicaLineal");
}

// A rehabilitated pair: a base element whose U falls in the improved project
// (the counterpart is null when the element has no namesake there).
struct Par {
    // mejorado can be null just in lists asked for with sinContraparte set; code that dereferences
    // it must ask for pares() with false.
    std::shared_ptr<modelo::Model> base, mejorado;
};

// Goes through the base list in its order, so an element that exists just in the improved project
// gives no pair. The fall is strict and unrounded: 1.20 against 0.35 is a pair, while 0.35 against
// 0.35 or against 0.50 is not. u must accept the records of both lists, as it is called on either
// side.
std::vector<Par> pares(const Registros& base, const Registros& mejorados,
                       double (*u)(modelo::Model&), bool sinContraparte) {
    std::vector<Par> res;
    // The first improved record with exactly that name, found without walking the list.
    const modelo::PorValor porNombre(mejorados, "nombre");
    // Base elements that share a name are each compared with the same first improved namesake;
    // repeated names are not matched one to one.
    for (const auto& b : base) {
        auto m = porNombre.primero(b->get("nombre"));
        if (!m) {
            // The element is gone from the improved project. Whether that counts as rehabilitated
            // is the caller's choice: the listing of elements says yes, while the mean U says no
            // because it needs a counterpart to read.
            if (sinContraparte) res.push_back({b, nullptr});
        } else if (u(*b) > u(*m)) {
            res.push_back({b, m});
        }
    }
    return res;
}

// pares() takes a pointer to a function of a non-const record, and a pointer to Uhueco, whose
// parameter is const, does not convert to that type. This wrapper bridges the two signatures.
double UhuecoMod(modelo::Model& h) {
    return Uhueco(h);
}

// The element's name cut or padded with blanks to 30 characters.
std::string nombreParaTabla(const modelo::Model& e) {
    return rellenarCaracteres(e.getValor("nombre").str(), 30);
}

// f1 prints areas, lengths and W/K totals, f2 prints U and Ψ values. Both serve the text alone;
// the sums are kept in full precision.
std::string f1(double x) {
    return qv4z::formatoFijo(x, 1);
}
std::string f2(double x) {
    return qv4z::formatoFijo(x, 2);
}

// Texts appended item by item: the last " +" goes before the total.
std::string sinUltimoMas(const std::string& s, bool hayElementos) {
    // Each item ends in " +", two characters: "A=12.0 +" becomes "A=12.0". Without items there is
    // no plus sign, and cutting would eat the end of the prefix, hence the flag.
    return hayElementos ? s.substr(0, s.size() - 2) : s;
}

}  // namespace

// Throws instead of returning null, so the methods below dereference the result without a check of
// their own.
std::shared_ptr<Proyecto> ConjuntoMedidaMejoraEdificioCompleto::proyectoBase() const {
    auto p = getRegistro<Proyecto>("proyecto");
    if (!p) throw modelo::ErrorModelo(nombreConjunto(*this) + ": no tiene proyecto base");
    return p;
}

// Throws while the set has no improved project, with a message of its own that sets this state
// apart from a missing base project. The methods below rely on a non-null result.
std::shared_ptr<Proyecto> ConjuntoMedidaMejoraEdificioCompleto::proyectoMejorado() const {
    auto p = getRegistro<Proyecto>("proyectoMejorado");
    if (!p) throw modelo::ErrorModelo(nombreConjunto(*this) + ": aún no tiene proyecto mejorado");
    return p;
}

// --- envelope -------------------------------------------------------------------------

Registros ConjuntoMedidaMejoraEdificioCompleto::get_listado_elementos_envolvente_rehabilitados() {
    // Openings come first, then opaque elements, and the records returned belong to the base
    // project. Elements with no namesake in the improved project are included, as both calls pass
    // true.
    const auto base = proyectoBase(), mejorado = proyectoMejorado();
    Registros res;
    for (const auto& p :
         pares(lista(*base, "huecos"), lista(*mejorado, "huecos"), &UhuecoMod, true))
        res.push_back(p.base);
    for (const auto& p :
         pares(lista(*base, "cerramientos"), lista(*mejorado, "cerramientos"), &U, true))
        res.push_back(p.base);
    return res;
}

// Opaque elements count with their net area: the rehabilitated openings in
// them count on their own.
double ConjuntoMedidaMejoraEdificioCompleto::superficie_envolvente_rehabilitada() {
    // The areas are those of the base project, because the listing returns base records; a removed
    // element adds its base area too.
    double s = 0.0;
    for (const auto& r : get_listado_elementos_envolvente_rehabilitados())
        s += r->esInstanciaDe<Cerramiento>() ? superficieNetaCerramiento(*r)
                                             : r->getFloat("superficie");
    return s;
}

// (mean U, net area) of the rehabilitated opaque elements, taken from the base
// project or from their counterparts, thermal bridges included.
std::pair<double, double> ConjuntoMedidaMejoraEdificioCompleto::mediaU(bool mejorado) {
    // Mean U as (ΣUA + ΣΨL) / ΣA: bridges add heat loss but no area. Elements of 0.5 on 100 m² and
    // 1.0 on 50 m² with one bridge of 5 W/K give (50 + 50 + 5) / 150 = 0.70.
    double ua = 0.0, a = 0.0;
    // The false keeps elements without a counterpart out, which is what allows p.mejorado to be
    // dereferenced below.
    for (const auto& p : pares(lista(*proyectoBase(), "cerramientos"),
                               lista(*proyectoMejorado(), "cerramientos"), &U, false)) {
        // The pairs are chosen the same way for both values of the flag, so the base mean and the
        // improved mean describe the same elements and can be compared. Just the side they are
        // read from changes.
        modelo::Model& e = mejorado ? *p.mejorado : *p.base;
        ua += U(e) * superficieNetaCerramiento(e);
        a += superficieNetaCerramiento(e);
        porPuente(e, [&](const modelo::Model& pt) { ua += psiL(pt); });
    }
    // With no rehabilitated element the area is 0.0 and the mean is given as 0.0 instead of
    // dividing by zero.
    return {a != 0.0 ? ua / a : 0.0, a};
}

double ConjuntoMedidaMejoraEdificioCompleto::get_UcasoBase() {
    return mediaU(false).first;
}

// Gives the mean together with the net area of the improved counterparts, whereas get_UcasoBase()
// gives the mean alone.
std::pair<double, double> ConjuntoMedidaMejoraEdificioCompleto::get_UcasoMejorado() {
    return mediaU(true);
}

bool ConjuntoMedidaMejoraEdificioCompleto::aislaAlgunCerramiento() {
    if (!proyectoMejorado()) convierteEnCasoBase();
    return get_UcasoMejorado().second > 0.0;
}

std::string ConjuntoMedidaMejoraEdificioCompleto::get_UcasoBase_justificacion() {
    return justificacionU(false);
}
std::string ConjuntoMedidaMejoraEdificioCompleto::get_UcasoMejorado_justificacion() {
    return justificacionU(true);
}

// Writes out the calculation of mediaU() as marked-up text. It repeats the same pairs and sums
// instead of calling it, because each term is printed on the way; any change to the mean has to be
// made in both methods or the text will show another figure.
std::string ConjuntoMedidaMejoraEdificioCompleto::justificacionU(bool mejorado) {
    const std::string sumaUA =
        "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub>";
    const std::string ocho(8, ' ');
    // The first entry is the heading and each element appends one line; unir() later joins them
    // with line breaks.
    std::vector<std::string> cerramientos{
        sumaUA + "<br/>\n" + ocho +
        "<greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek>A<sub size=6 rise=3>H</sub><br/>" +
        ocho + "\n" + ocho +
        "<br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>"};
    // Starts with its heading, so a size of 1 means that no bridge was found; the test near the
    // end depends on this.
    std::vector<std::string> puentes{
        "<br/><u>Listado puentes térmicos en elementos de fachada modifiados:</u> <br/>"};
    const std::string punto = " \u00b7 ";
    std::string opsUA = "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=";
    std::string opsA = "<greek>S</greek>A<sub size=6 rise=3>op</sub>=";
    std::string opsPT = "<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=";
    // ua gathers opaque elements and bridges together, while uaOpacos and uaPT keep the two parts
    // apart for the closing line that adds them up.
    double ua = 0.0, a = 0.0, uaOpacos = 0.0, aOpacos = 0.0, uaPT = 0.0;
    const auto listados = pares(lista(*proyectoBase(), "cerramientos"),
                                lista(*proyectoMejorado(), "cerramientos"), &U, false);
    for (const auto& p : listados) {
        modelo::Model& e = mejorado ? *p.mejorado : *p.base;
        const double u = U(e), neta = superficieNetaCerramiento(e);
        ua += u * neta;
        a += neta;
        uaOpacos += u * neta;
        aOpacos += neta;
        cerramientos.push_back("<b>" + nombreParaTabla(e) + "</b> " + f2(u) +
                               " W/m<super rise=3 size=6>2</super>K x " + f1(neta) +
                               " m<super rise=3 size=6>2</super><br/>");
        // Terms are printed rounded but summed unrounded, so a reader's own sum can differ
        // slightly: 0.444 on 100.0 m² prints as 0.44 · 100.0 and adds 44.4, not 44.0.
        opsUA += f2(u) + punto + f1(neta) + " +";
        opsA += f1(neta) + " +";
        porPuente(e, [&](const modelo::Model& pt) {
            const double psi = pt.getFloat("transmitanciaTermicaLineal"),
                         l = pt.getFloat("longitud");
            // The bridge goes into the total and into uaPT but into neither area, as in mediaU().
            ua += l * psi;
            puentes.push_back("<b>" + pt.getValor("nombre").str() + "</b> " + f2(psi) + " W/mK x " +
                              f1(l) + " m<br/>");
            opsPT += f2(psi) + punto + f1(l) + " +";
            uaPT += l * psi;
        });
    }
    const double media = a != 0.0 ? ua / a : 0.0;
    const auto unir = [](const std::vector<std::string>& lineas) {
        std::string s;
        for (std::size_t i = 0; i < lineas.size(); ++i) s += (i ? "\n" : "") + lineas[i];
        return s;
    };
    std::string t = unir(cerramientos) + "\n";
    // The number is the same in both branches; they differ just in the blanks around the unit.
    t += sinUltimoMas(opsUA, !listados.empty()) +
         (mejorado ? " = " + f1(uaOpacos) + " W/K <br/>" : " = " + f1(uaOpacos) + "W/K<br/>");
    t += sinUltimoMas(opsA, !listados.empty()) + " = " + f1(aOpacos) +
         "m<super rise=3 size=6>2</super><br/>";
    t += unir(puentes);
    // More than the heading means at least one bridge wrote its term, so the trailing plus can be
    // cut without a further check.
    if (puentes.size() > 1)
        t += sinUltimoMas(opsPT, true) + " = " + f1(uaPT) + " <br/>";
    else
        t += "No hay puentes térmicos.<br/>";
    t += "<br/><br/>" + sumaUA + "  = \n" + std::string(9, ' ') + f1(uaOpacos) + " + " + f1(uaPT) +
         " = " + f1(ua) + "<br/>";
    t += "<greek>S</greek>A = " + f1(aOpacos) + " <br/>";
    t += "<br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = " +
         f2(media) + "</b>";
    return t;
}

// Unlike the other comparisons here, this one reads the host's global figures for both buildings,
// not the set's two projects. It therefore needs a host measure that has been rated, and throws
// when either is lacking.
bool ConjuntoMedidaMejoraEdificioCompleto::esMejoraAislamiento() {
    const Valor v = getValor("conjuntoQiv");
    std::shared_ptr<qv4z::MedidasDeMejora::objetoGrupoMejoras::mejoraEdificioCompleto> H;
    if (v.esObjeto())
        H = std::dynamic_pointer_cast<
            qv4z::MedidasDeMejora::objetoGrupoMejoras::mejoraEdificioCompleto>(v.comoObjeto());
    if (!H) throw modelo::ErrorModelo(nombreConjunto(*this) + ": no tiene medida del anfitrión");
    const auto global = [&](const Valor& edificio, const char* que) {
        if (!edificio.esObjeto())
            throw modelo::ErrorModelo(nombreConjunto(*this) + ": la medida aún no está calificada");
        const Valor g = edificio.comoObjeto()->get("datosGlobales", Valor());
        if (!g.esObjeto())
            throw modelo::ErrorModelo(nombreConjunto(*this) + ": la medida aún no está calificada");
        // Rounded to four decimals so that noise in the last digits is no improvement: 120.00001
        // and 120.00002 both become 120.0.
        return qv4z::redondear(g.comoObjeto()->get(que, Valor()).comoFloat(), 4);
    };
    const Valor nuevo = H->get("datosNuevoEdificio", Valor());
    const double uaProyecto = global(H->datosEdificioOriginal, "UA_cerr");
    const double uaConjunto = global(nuevo, "UA_cerr");
    const double ptProyecto = global(H->datosEdificioOriginal, "UA_PT");
    const double ptConjunto = global(nuevo, "UA_PT");
    // A fall in either figure is enough, even when the other one rises.
    return uaProyecto > uaConjunto || ptProyecto > ptConjunto;
}

// Read from the set's own two projects; only a fall in U is an improvement.
bool ConjuntoMedidaMejoraEdificioCompleto::esMejoraHuecos() {
    // Each base opening is compared with all its namesakes, not just the first as in pares(), and
    // the first fall ends the search. An opening missing from the improved project does not count
    // here, though it does in the rehabilitated listing.
    const modelo::PorValor mejorados(lista(*proyectoMejorado(), "huecos"), "nombre");
    for (const auto& h : lista(*proyectoBase(), "huecos"))
        for (const auto& n : mejorados.todos(h->get("nombre")))
            if (Uhueco(*h) > Uhueco(*n)) return true;
    return false;
}

// --- installations -----------------------------------------------------------------------

namespace {

// The generator's seasonal efficiency for a service, rounded to two decimals when a number.
Valor rendimiento(modelo::Model& g, Servicio s) {
    // Rounding keeps tiny differences from reading as a change of equipment: 0.9204 and 0.9196
    // both become 0.92. Values that are no number, and booleans, pass through untouched so they
    // still take part in the comparison.
    const Valor v = rendimientoEstacional(g, s);
    return v.esNumero() && !v.esBool() ? Valor(qv4z::redondear(v.comoFloat(), 2)) : v;
}

struct ServicioFirmado {
    const char* flag;
    const char* superficie;
    Servicio servicio;
};
// Each row ties a service to the flag that says a generator covers it and to the field with its
// area. esMejoraInstalaciones() loops over this table, so a row added here is compared as well.
constexpr ServicioFirmado kServiciosFirmados[] = {{"servicioACS", "supACS", Servicio::ACS},
                                                  {"servicioCal", "supCal", Servicio::Cal},
                                                  {"servicioRef", "supRef", Servicio::Ref}};

// Per generator covering the service: name, area, fuel, kind and efficiency; sorted.
std::vector<Valor> firmas(const Proyecto& p, const ServicioFirmado& s) {
    // A generator that covers two services appears in the list of each, with that service's area
    // and efficiency.
    std::vector<Valor> res;
    for (const auto& g : p.instalacionesTermicas())
        if (g->getValor(s.flag).verdad())
            res.push_back(Valor::lista({g->getValor("nombre"), g->getValor(s.superficie),
                                        g->getValor("combustible"), g->getValor("tipo"),
                                        rendimiento(*g, s.servicio)}));
    // The lists are compared whole, position by position; sorting keeps a mere reordering of the
    // generators from counting as a change.
    std::sort(res.begin(), res.end());
    return res;
}

}  // namespace

bool ConjuntoMedidaMejoraEdificioCompleto::esMejoraInstalaciones() {
    const auto base = proyectoBase(), mejorado = proyectoMejorado();
    bool cambio = false;
    // The signatures stand to the left of the ||, so all the services are compared even after a
    // change is found. Any difference counts, a worse efficiency or a renamed generator included.
    for (const auto& s : kServiciosFirmados)
        cambio = (firmas(*mejorado, s) != firmas(*base, s)) || cambio;
    return cambio || esMejoraDeIluminacion();
}

bool ConjuntoMedidaMejoraEdificioCompleto::esMejoraDeIluminacion() {
    // Any difference in installed power counts, a rise as well as a fall.
    return proyectoMejorado()->potenciaInstaladaIluminacion() !=
           proyectoBase()->potenciaInstaladaIluminacion();
}

// Never builds the improved project: the set's import has.
ConjuntoMedidaMejoraEdificioCompleto::CambiosEquipos
ConjuntoMedidaMejoraEdificioCompleto::get_cambios_equipos_ACS() {
    return cambiosEquipos(*proyectoBase(), *proyectoMejorado(), EquiposComparados::ACS);
}

ConjuntoMedidaMejoraEdificioCompleto::CambiosEquipos
ConjuntoMedidaMejoraEdificioCompleto::get_cambios_equipos_Cal() {
    return cambiosEquipos(*proyectoBase(), *proyectoMejorado(), EquiposComparados::Cal);
}

ConjuntoMedidaMejoraEdificioCompleto::CambiosEquipos
ConjuntoMedidaMejoraEdificioCompleto::get_cambios_equipos_ACS_Cal() {
    // The comparison requested also takes in Ref, which the method's name leaves out.
    return cambiosEquipos(*proyectoBase(), *proyectoMejorado(), EquiposComparados::ACS_Cal_Ref);
}

bool ConjuntoMedidaMejoraEdificioCompleto::hay_cambio_caldera_por_BdC() {
    const auto [cb, cm] = get_cambios_equipos_ACS_Cal();
    const auto clases = [](const std::vector<Valor>& l) {
        std::vector<std::string> res;
        // Item 0 of each row is read as the class text, so this depends on the row layout that
        // cambiosEquipos() produces.
        for (const auto& v : l) res.push_back(v[0].comoTexto());
        return res;
    };
    return hayCalderaYBombaDeCalor(clases(cb), clases(cm));
}

std::pair<Registros, Registros>
ConjuntoMedidaMejoraEdificioCompleto::get_cambios_medida_ContribucionesEnergeticas() {
    return emparejarPorFilaHost(proyectoBase()->contribucionesEnergeticas(),
                                proyectoMejorado()->contribucionesEnergeticas());
}

bool ConjuntoMedidaMejoraEdificioCompleto::hay_cambios_instalaciones_contribucionesEnergeticas() {
    // Just the second list of the pairing decides; an entry present in the first alone does not
    // make this true.
    return !get_cambios_medida_ContribucionesEnergeticas().second.empty();
}

bool ConjuntoMedidaMejoraEdificioCompleto::hay_cambios_instalaciones_SolarTermicaACS() {
    return haySolarTermicaACS(get_cambios_medida_ContribucionesEnergeticas().second);
}

}  // namespace norv::interfazQiv
