// The rehabilitated envelope of a set, the mean U-values and their texts.
//
// Each element counts once, whatever number of measures insulates it; a
// measure narrowed to some elements counts those alone, and party walls
// (facades against another building) never count: they are no thermal
// envelope. An empty selection gives 0.0, not a division error.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

namespace pe = qv4z::posiciones::elemento;

// --- element figures: the element's and opening's own where they offer them

// An element's U as the host holds it, item 3 of the array it was read from: the figure the
// file stores and the host rates, the same in both projects for an element no measure touched.
// The element's own calculation when it has no such array.
template <class E>
double transmitancia(E& e) {
    // The size is checked before indexing, and a figure that cannot be read as a number falls
    // through to the element's own calculation instead of failing.
    const modelo::Dato& a = e.get("datosOriginalQiv");
    if (a.esValor() && a.valor().esSecuencia() && a.valor().size() > pe::U)
        if (auto u = qv4z::cifraDelAnfitrion(a.valor()[pe::U])) return *u;
    // Decided at compile time: a type that offers U() uses it, and any other takes the first value
    // of its thermal calculation.
    if constexpr (requires { e.U(); })
        return e.U();
    else
        return e.calculoPropiedadesTermicas().first;
}

// Net area, by the element's own method when its type has one and by the shared function
// otherwise. Which of them applies is fixed when the template is compiled.
template <class E>
double areaNeta(E& e) {
    if constexpr (requires { e.superficieNeta(); }) {
        return e.superficieNeta();
    } else {
        return superficieNetaCerramiento(e);
    }
}

// The host's rated glass and frame values, weighted by the frame share.
template <class H>
double transmitanciaHueco(H& h) {
    // An opening type with its own Uhueco() is asked directly; the branch below is compiled for
    // types without one and depends on the host object the opening was read from.
    if constexpr (requires { h.Uhueco(); }) {
        return h.Uhueco();
    } else {
        const modelo::Dato& d = h.get("datosOriginalQiv");
        if (!d.esValor() || !d.valor().esObjeto())
            throw modelo::ErrorModelo("El hueco " + h.getValor("nombre").strEnMensaje() +
                                      " no tiene datos del anfitrión para su U");
        auto o = d.valor().comoObjeto();
        const auto vidrio = qv4z::cifraDelAnfitrion(o->get("Uvidrio", Valor()));
        const auto marco = qv4z::cifraDelAnfitrion(o->get("Umarco", Valor()));
        // Both figures are needed for the weighting, so a missing one throws: treating it as zero
        // would lower the U and could pass for an improvement.
        if (!vidrio || !marco)
            throw modelo::ErrorModelo("El hueco " + h.getValor("nombre").strEnMensaje() +
                                      " no tiene U de vidrio y marco");
        // A missing frame share is taken as 0 %, which leaves the glass value alone. With glass
        // 2.7, frame 5.7 and 20 %, the result is 2.16 + 1.14 = 3.30.
        const double porc = h.getFloatOpt("porcMarco").value_or(0.0);
        return *vidrio * (1.0 - porc / 100.0) + *marco * porc / 100.0;
    }
}

// The name cut or padded with blanks to 30 characters.
template <class E>
std::string nombreEnTabla(E& e) {
    if constexpr (requires { e.nombreParaTabla(); }) {
        return e.nombreParaTabla();
    } else {
        return rellenarCaracteres(e.getText("nombre"), 30);
    }
}

// Keeps the project's order and leaves out, without an error, records that are not of the
// Cerramiento type.
std::vector<std::shared_ptr<Cerramiento>> cerramientosDe(const Proyecto& p) {
    std::vector<std::shared_ptr<Cerramiento>> res;
    for (const auto& r : p.relacionados("cerramientos"))
        if (auto e = std::dynamic_pointer_cast<Cerramiento>(r)) res.push_back(std::move(e));
    return res;
}

std::vector<std::shared_ptr<Hueco>> huecosDe(const Proyecto& p) {
    std::vector<std::shared_ptr<Hueco>> res;
    for (const auto& r : p.relacionados("huecos"))
        if (auto h = std::dynamic_pointer_cast<Hueco>(r)) res.push_back(std::move(h));
    return res;
}

// Matches the stored text exactly, accent and capitals included. A type that is missing or is no
// text gives false, so such an element is treated as envelope.
bool esParticion(const Cerramiento& e) {
    const auto& d = e.get("tipo");
    return d.esValor() && d.valor().esTexto() && d.valor().comoTexto() == "Partición Interior";
}

// The elements of `p` that the set's insulation measures insulate, each once, in the
// project's order; `particiones` says whether interior partitions are looked at.
std::vector<std::shared_ptr<Cerramiento>> aisladosPor(const ConjuntoMedidaMejora& c,
                                                      const Proyecto& p, bool particiones = true) {
    // Elements are matched by identity, not by name, so the measures must return the same
    // instances that the project's relation holds. The raw pointers are compared and not followed.
    std::set<const Cerramiento*> aislados;
    for (const auto& m : c.listado_medidasMejora_aislamiento())
        for (const auto& e : m->elementosAislados(p)) aislados.insert(e.get());
    std::vector<std::shared_ptr<Cerramiento>> res;
    // Walking the project's own list, not the measures, is what gives the project's order and lets
    // each element in once even when several measures insulate it.
    for (auto& e : cerramientosDe(p))
        if (aislados.contains(e.get()) && (particiones || !esParticion(*e)))
            res.push_back(std::move(e));
    return res;
}

// Since aisladosPor() removes repeats, a 40 m² facade insulated by two measures adds 40, not 80.
double areaOpaca(const ConjuntoMedidaMejora& c, const Proyecto& p, bool particiones) {
    double s = 0.0;
    for (const auto& e : aisladosPor(c, p, particiones)) s += areaNeta(*e);
    return s;
}

// Orientation names of the window measures' ticks, each once.
std::vector<std::string> orientacionesMarcadas(const ConjuntoMedidaMejora& c) {
    std::vector<std::string> res;
    for (const auto& [campo, orientacion] : kMarcasOrientacionHueco) {
        for (const auto& m : c.listado_medidasMejora_Hueco()) {
            if (m->getBool(campo)) {
                res.emplace_back(orientacion);
                // One measure with the tick is enough. The break leaves just the loop over
                // measures, so the next orientation is still examined and none is listed twice.
                break;
            }
        }
    }
    return res;
}

// Share of the project's envelope in percent: 50 m² out of 200 give 25.0. An envelope of zero or
// less gives 0.0 and avoids the division.
double porcentajeDe(double area, const Proyecto& p) {
    const double envolvente = p.superficie_envolvente();
    return envolvente > 0.0 ? area / envolvente * 100.0 : 0.0;
}

// The first record of a list with the name of `r`: each list is looked up once per record of
// the other.
template <class T>
std::shared_ptr<T> homonimo(const T& r, const modelo::PorValor& otros) {
    // Null when there is no namesake, which callers read as removed or new depending on the
    // direction of the search.
    return otros.primero<T>(r.get("nombre"));
}

Valor redondeado(double x) {
    return Valor(qv4z::redondear(x, 2));
}

// A default Valor in one of the U columns marks a missing side: no U_mejora for an element that
// was removed, no U_base for one that is new.
Valor fila(const Valor& nombre, Valor uBase, Valor uMejora, double superficie) {
    Valor f = Valor::mapa();
    f["nombre"] = nombre;
    f["U_base"] = std::move(uBase);
    f["U_mejora"] = std::move(uMejora);
    f["Superficie"] = redondeado(superficie);
    return f;
}

// Rows of one family: changed or removed base items, then items new in the improved project.
template <class T, class FU, class FA, class FN>
Valor filasModificadas(const std::vector<std::shared_ptr<T>>& base,
                       const std::vector<std::shared_ptr<T>>& mejorado, FU&& u, FA&& areaBase,
                       FN&& areaNuevo) {
    Valor filas = Valor::lista();
    // Both directions are indexed by name: the first loop looks base items up among the improved
    // ones, the second looks improved items up among the base ones.
    const modelo::PorValor enBase(base, "nombre"), enMejorado(mejorado, "nombre");
    for (const auto& b : base) {
        auto m = homonimo(*b, enMejorado);
        const double ub = u(*b);
        if (!m) {
            // A removed item is reported whatever its U, with the area it had in the base project.
            filas.push(fila(b->getValor("nombre"), redondeado(ub), Valor(), areaBase(*b)));
        } else if (const double um = u(*m); bajaU(ub, um)) {
            // The fall is judged by bajaU() on the unrounded figures; the row then stores both at
            // two decimals. An element whose U rises gets no row.
            filas.push(fila(b->getValor("nombre"), redondeado(ub), redondeado(um), areaBase(*b)));
        }
    }
    // This second pass adds just the items with no base namesake. The rest were already handled
    // above, so no item is reported by both loops.
    for (const auto& m : mejorado) {
        if (!homonimo(*m, enBase))
            filas.push(fila(m->getValor("nombre"), Valor(), redondeado(u(*m)), areaNuevo(*m)));
    }
    return filas;
}

// Items of the base project whose namesake in the improved one has a lower U, or none.
template <class T, class FU>
void rehabilitados(const std::vector<std::shared_ptr<T>>& base,
                   const std::vector<std::shared_ptr<T>>& mejorado, FU&& u,
                   ConjuntoMedidaMejora::Elementos& res) {
    // Appends to res without clearing it, which lets the caller gather openings and opaque
    // elements into one list with two calls.
    const modelo::PorValor enMejorado(mejorado, "nombre");
    for (const auto& b : base) {
        auto m = homonimo(*b, enMejorado);
        if (!m || bajaU(u(*b), u(*m))) res.push_back(b);
    }
}

const char* const kM2 = " m<super rise=3 size=6>2</super><br/>";

std::string unDecimal(double x) {
    return qv4z::formatoFijo(x, 1);
}
std::string dosDecimales(double x) {
    return qv4z::formatoFijo(x, 2);
}

// "<prefix>a<sep>b<sep>c": the terms joined, nothing cut from the prefix.
std::string cadena(const std::string& prefijo, const std::vector<std::string>& terminos,
                   const std::string& separador) {
    // The separator goes between terms and not after the last: "A=" with 1.0 and 2.0 and " +"
    // gives "A=1.0 +2.0". With no terms the prefix comes back alone.
    std::string s = prefijo;
    for (std::size_t i = 0; i < terminos.size(); ++i) s += (i ? separador : "") + terminos[i];
    return s;
}

// The counted elements of a project for the mean U: each once, in order.
struct Contado {
    // The figures are taken once per element and kept, so the mean and the printed terms of a
    // justification come from the same values.
    std::string nombre;
    double U, A;
};

// Interior partitions are included, since aisladosPor() is called with its default; areaOpaca()
// can be told to leave them out.
std::vector<Contado> contados(const ConjuntoMedidaMejora& c, const Proyecto& p) {
    std::vector<Contado> res;
    for (const auto& e : aisladosPor(c, p))
        res.push_back({nombreEnTabla(*e), transmitancia(*e), areaNeta(*e)});
    return res;
}

// Weighted by net area: 0.5 on 40 m² and 1.0 on 10 m² give 30 / 50 = 0.60. Thermal bridges take no
// part, unlike in the whole-building set's mediaU(). An empty list gives 0.0 for both values.
std::pair<double, double> media(const std::vector<Contado>& cs) {
    double ua = 0.0, a = 0.0;
    for (const auto& e : cs) {
        ua += e.U * e.A;
        a += e.A;
    }
    return {a > 0.0 ? ua / a : 0.0, a};
}

// The flag does not touch the figures, which depend on the list alone; it chooses separators,
// blanks and units, which differ between the base text and the improved one.
std::string justificacionU(const std::vector<Contado>& cs, bool mejorado) {
    std::string texto =
        "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> <br/>\n        "
        "<greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
        "<greek>S</greek>A<sub size=6 rise=3>H</sub><br/>        \n        "
        "<br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>";
    std::vector<std::string> ua, a;
    for (const auto& e : cs) {
        texto += "\n<b>" + e.nombre + "</b> " + dosDecimales(e.U) +
                 " W/m<super rise=3 size=6>2</super>K x " + unDecimal(e.A) + kM2;
        ua.push_back(dosDecimales(e.U) + " \u00b7 " + unDecimal(e.A));
        a.push_back(unDecimal(e.A));
    }
    // The mean comes from media(), the same function behind get_UcasoBase() and
    // get_UcasoMejorado(), so the figure printed at the end agrees with theirs.
    const auto [U, sumaA] = media(cs);
    // Summed again because media() returns the mean and the area but not the ΣUA that the text
    // shows.
    double sumaUA = 0.0;
    for (const auto& e : cs) sumaUA += e.U * e.A;
    texto += "\n";
    texto += cadena("<greek>S</greek>UA<sub size=6 rise=3>op</sub>=", ua, " +");
    texto +=
        mejorado ? " = " + unDecimal(sumaUA) + " <br/>" : " = " + unDecimal(sumaUA) + " W/K <br/>";
    texto += cadena("<greek>S</greek>A<sub size=6 rise=3>op</sub>=", a, mejorado ? " +" : " + ");
    if (!mejorado && !a.empty()) texto += " ";  // the base text's area items end with a blank
    texto += mejorado ? " = " + unDecimal(sumaA) + " <br/>" : " = " + unDecimal(sumaA) + kM2;
    texto += mejorado ? "<greek>S</greek>A = " + unDecimal(sumaA) + " <br/>"
                      : "<greek>S</greek>A = " + unDecimal(sumaA) +
                            "m<super rise=3 size=6>2</super> <br/>";
    texto +=
        "<br/>U<sub size=6 rise=3>media</sub> = <b><greek>S</greek>UA / <greek>S</greek>A  = " +
        dosDecimales(U) + "</b>";
    return texto;
}

}  // namespace

double ConjuntoMedidaMejora::superficie_envolvente_rehabilitada() {
    Proyecto* p = &proyectoExigido();
    // Interior partitions insulated by a measure count here; the opaque-only method below passes
    // false and leaves them out.
    double s = areaOpaca(*this, *p, true);
    const auto orientaciones = orientacionesMarcadas(*this);
    // Openings join by orientation, not one by one: those of a ticked orientation add their whole
    // area. With no tick the project is not asked for openings at all.
    if (!orientaciones.empty())
        for (const auto& h : p->listadoHuecosSegunOrientacion(orientaciones))
            s += h->getFloat("superficie");
    return s;
}

double ConjuntoMedidaMejora::superficie_envolvente_opaca_rehabilitada() const {
    // Opaque elements alone: neither openings nor interior partitions are added, so the result can
    // be lower than the opaque part of the figure above.
    return areaOpaca(*this, proyectoExigido(), false);
}

bool bajaU(double uBase, double uMejora) {
    // Within a rounding's noise of the base figure is no fall: two sums of the same glass and
    // frame can differ in their last bit.
    return uMejora < qv4z::redondear(uBase, 2) - 1e-9;
}

double ConjuntoMedidaMejora::porcentaje_envolvente_rehabilitada() {
    return porcentajeDe(superficie_envolvente_rehabilitada(), proyectoExigido());
}

// Divides by the same envelope as the general percentage, not by its opaque part, so the two
// percentages share a scale.
double ConjuntoMedidaMejora::porcentaje_envolvente_opaca_rehabilitada() const {
    return porcentajeDe(superficie_envolvente_opaca_rehabilitada(), proyectoExigido());
}

// Opaque elements of the base project, touched by a measure or not; openings are not in this list
// although they can appear in the rehabilitated one.
ConjuntoMedidaMejora::Elementos ConjuntoMedidaMejora::get_listado_elementos_envolvente() const {
    Elementos res;
    for (const auto& e : cerramientosDe(proyectoExigido())) res.push_back(e);
    return res;
}

ConjuntoMedidaMejora::Elementos
ConjuntoMedidaMejora::get_listado_elementos_envolvente_rehabilitados() {
    // Compares the two projects instead of reading the measures, so what counts is the U that
    // results: an element a measure names but whose U does not fall is absent, and one that was
    // removed is present.
    Proyecto& base = proyectoExigido();
    Proyecto& mejorado = proyectoMejoradoExigido();
    Elementos res;
    rehabilitados(
        huecosDe(base), huecosDe(mejorado), [](Hueco& h) { return transmitanciaHueco(h); }, res);
    rehabilitados(
        cerramientosDe(base), cerramientosDe(mejorado),
        [](Cerramiento& e) { return transmitancia(e); }, res);
    return res;
}

std::pair<Valor, Valor> ConjuntoMedidaMejora::get_datos_envolvente_rehabilitados_res080() const {
    Proyecto& base = proyectoExigido();
    Proyecto& mejorado = proyectoMejoradoExigido();
    auto uHueco = [](Hueco& h) { return transmitanciaHueco(h); };
    auto areaHueco = [](Hueco& h) { return h.getFloat("superficie"); };
    Valor huecos =
        filasModificadas(huecosDe(base), huecosDe(mejorado), uHueco, areaHueco, areaHueco);
    // The area depends on the side: base elements report their net area, while elements new in the
    // improved project report their full stored surface. Openings use the stored surface in both
    // cases.
    Valor cerramientos = filasModificadas(
        cerramientosDe(base), cerramientosDe(mejorado),
        [](Cerramiento& e) { return transmitancia(e); }, [](Cerramiento& e) { return areaNeta(e); },
        [](Cerramiento& e) { return e.getFloat("superficie"); });
    // Opaque rows go first in the pair although the openings are worked out before them; both have
    // the same type, so swapping them would compile unnoticed.
    return {cerramientos, huecos};
}

// Builds the text in three parts: the fixed explanation, the rehabilitated elements with their
// sum, and the whole opaque list with its sum. The closing line divides the first sum by the
// project's envelope, not by the second sum.
std::string ConjuntoMedidaMejora::get_listado_elementos_envolvente_rehabilitados_justificacion() {
    const std::string sangria(31, ' ');
    std::string t =
        "<br/><br/><br/><b><FONT SIZE=14>CÁLCULO DEL PORCENTAJE DE LA SUPERFICIE "
        "REHABILITADA</FONT></b><br/><br/>\n" +
        sangria +
        "El cálculo de la superficie total de la envolvente para este apartado se calcula según el "
        "Anejo C del DB HE1 del CTE<size=12><br/><br/>  \n" +
        sangria +
        "<i>La rehabilitación debe afectar a más del 25 % de la superficie total de la envolvente "
        "térmica\n" +
        sangria +
        "final del edificio, definida según los criterios establecidos en el Código Técnico de "
        "la\n" +
        sangria +
        "Edificación (CTE). Definición de envolvente según Anejo C \u201cConsideraciones para la "
        "definición de la envolvente térmica\u201d del CTE DBHE</i>\n" +
        sangria + "\n" + sangria +
        "<br/><b> Anejo C Consideraciones para la definición de la envolvente térmica </b>\n" +
        std::string(12, ' ') + "\n" + sangria +
        "<br/><i>La envolvente térmica está compuesta por todos los cerramientos y particiones "
        "interiores,\n" +
        std::string(32, ' ') +
        "incluyendo sus puentes térmicos, que delimitan todos los espacios habitables del "
        "edificio o\n" +
        std::string(32, ' ') + "parte del edificio.</i>";

    t += "<br/><br/><u>Listado elementos de la envolvente modificados:</u> <br/>";
    double aElementos = 0.0;
    std::vector<std::string> terminos;
    for (const auto& r : get_listado_elementos_envolvente_rehabilitados()) {
        double area;
        // Opaque elements count without their openings, which come up in this same list when they
        // are rehabilitated themselves; using the full surface would count that area twice.
        if (auto e = std::dynamic_pointer_cast<Cerramiento>(r))
            area = areaNeta(*e);
        else
            area = r->getFloat("superficie");
        aElementos += area;
        terminos.push_back(unDecimal(area));
        t += "\n<b>" + r->getText("nombre") + "</b>: " + unDecimal(area) + kM2;
    }
    t += "\n\n";
    // The test keeps an empty list from printing a sum with no terms; the other branch writes
    // explicit zeros.
    if (!terminos.empty()) {
        t += cadena("<greek>S</greek>A=", terminos, " +") + " = " + unDecimal(aElementos) + kM2;
    } else {
        t += std::string("<greek>S</greek>A=") + " = " + unDecimal(0.0) + kM2 +
             "\n<greek>S</greek>A = " + unDecimal(0.0) + kM2;
    }
    t += "\n";
    t += "<br/><br/><u>Listado elementos de la envolvente:</u> <br/>";
    double aCerramientos = 0.0;
    // The vector is reused for the second listing; without clearing it, the sum of the whole
    // envelope would begin with the rehabilitated terms.
    terminos.clear();
    for (const auto& r : get_listado_elementos_envolvente()) {
        // Full stored surface, unlike the net area used for the opaque elements above, since
        // openings are not listed separately here.
        const double area = r->getFloat("superficie");
        aCerramientos += area;
        terminos.push_back(unDecimal(area));
        t += "\n<b>" + r->getText("nombre") + "</b>: " + unDecimal(area) + kM2;
    }
    t += cadena("<greek>S</greek>A=", terminos, " +") + " = " + unDecimal(aCerramientos) + kM2;
    t += "\n";
    // The envelope comes from a different project method than the one porcentajeDe() uses, and the
    // area above comes from comparing projects, not from the measures' selection. The percentage
    // printed here therefore need not match porcentaje_envolvente_rehabilitada().
    const double envolvente = proyectoExigido().superficie_envolvente_porcentaje();
    const double porcentaje = envolvente != 0.0 ? aElementos / envolvente * 100.0 : 0.0;
    t += "\n<br/>A<sub size=6 rise=3>rehabilitado</sub> /  A<sub size=6 rise=3>envolvente</sub>= " +
         unDecimal(aElementos) + " / " + unDecimal(envolvente) + "= <b>" + unDecimal(porcentaje) +
         " %</b>";
    return t;
}

double ConjuntoMedidaMejora::get_UcasoBase() {
    return media(contados(*this, proyectoExigido())).first;
}

// Asks the same measures which elements they insulate, this time in the improved project, and
// returns that mean with its net area. The area can differ from the base one if the project's
// elements do.
std::pair<double, double> ConjuntoMedidaMejora::get_UcasoMejorado() {
    return media(contados(*this, proyectoMejoradoExigido()));
}

// The first measure that says yes settles it; a set without insulation measures gives false.
bool ConjuntoMedidaMejora::aislaAlgunCerramiento() {
    const auto medidas = listado_medidasMejora_aislamiento();
    return std::any_of(medidas.begin(), medidas.end(),
                       [](const auto& m) { return m->aislaAlgunCerramiento(); });
}

// Uses the same counted list as get_UcasoBase(), which keeps the text and the number in step.
std::string ConjuntoMedidaMejora::get_UcasoBase_justificacion() {
    return justificacionU(contados(*this, proyectoExigido()), false);
}

std::string ConjuntoMedidaMejora::get_UcasoMejorado_justificacion() {
    return justificacionU(contados(*this, proyectoMejoradoExigido()), true);
}

}  // namespace norv::interfazQiv
