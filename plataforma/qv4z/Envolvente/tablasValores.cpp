/*
 * Answers the thermal properties of an envelope element from one JSON table. The entry point picks
 * a path by element type and mode: openings first, then partitions, then façades, roofs and
 * floors, which take either the default U of an edition and winter zone or one estimated as the
 * inverse of a sum of layer resistances. Inputs arrive as a positional host list whose layout
 * changes with the path. Short lists and unset texts fall back to defaults, while unknown names
 * end in an error that names the argument.
 */
#include "plataforma/qv4z/Envolvente/tablasValores.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace qv4z::Envolvente::tablasValores {

using libreriaQV4Z::ErrorEntrada;
using libreriaQV4Z::exigirNoNegativo;
using libreriaQV4Z::exigirPositivo;

namespace {

constexpr const char* kF = "tablasValores";

// The file is read on the first call and kept for the life of the process. If the read throws, the
// static stays uninitialised and the next call tries again.
const nlohmann::json& tablaValores() {
    static const nlohmann::json j =
        libreriaQV4Z::leerJsonDatos("plataforma/envolvente/tablas-valores.json", kF);
    return j;
}

// Being noreturn lets callers end a branch with it and need no return value, as fachadaEstimada
// does after its last case.
[[noreturn]] void noValido(const std::string& que, const std::string& valor) {
    throw ErrorEntrada(std::string(kF) + ": " + que + " = \"" + valor +
                       "\" no es un valor admitido");
}

// A value that is not text reads as empty, so the callers treat it as unset and apply their
// default.
std::string texto(const Valor& v) {
    return v.esTexto() ? v.comoTexto() : std::string();
}

// Positions past the end give a shared default Valor, so hosts may send short lists. It is static
// because the function returns a reference that must outlive the call.
const Valor& item(const Lista& l, std::size_t i) {
    static const Valor nada;
    return i < l.size() ? l[i] : nada;
}

// A number or a number text (decimal comma allowed); none when unset.
std::optional<double> numero(const Valor& v, const char* que) {
    // Unset has to be sorted out before the conversion, so that an empty text gives none and only
    // a text with content can fail as a number.
    if (v.esNone() || (v.esTexto() && v.comoTexto().empty())) return std::nullopt;
    if (auto x = qv4z::cifraDelAnfitrion(v)) return x;
    throw ErrorEntrada(std::string(kF) + ": " + que + " = " + v.reprEnMensaje() +
                       " no es un número");
}

// Edition: its position in the list of editions, or its name.
std::string periodo(const Valor& v) {
    // Names are tried before positions, so an edition whose name looks like a number is still
    // found by its name. A text that matches no name goes on to be read as a position.
    const auto& periodos = tablaValores().at("periodos");
    if (v.esNone()) return "Anterior";
    if (v.esTexto()) {
        std::string s = v.comoTexto();
        for (const auto& p : periodos)
            if (p.get<std::string>() == s) return s;
        if (s.empty()) return "Anterior";
    }
    auto i = numero(v, "iNorm");
    // The range is checked before the cast, so the int conversion sees only small values. The last
    // test refuses fractions: 1.5 casts to 1 and differs.
    if (!i || *i < 0 || *i >= static_cast<double>(periodos.size()) || *i != static_cast<int>(*i))
        noValido("iNorm", v.str());
    return periodos.at(static_cast<int>(*i)).get<std::string>();
}

// Column of the winter letter of an HE1 zone ("D3", "alpha1", "A3c"); none for a zone the
// tables have no column for.
std::optional<std::size_t> columnaZonaSiHay(const Valor& v) {
    std::string z = texto(v);
    if (z.empty()) return 3;  // unset: zone C, the middle of the range
    // This must come before the letter search, since "alpha1" begins with an "a" that would
    // otherwise be taken as zone A, column 1.
    if (z.rfind("alpha", 0) == 0 || z.rfind("α", 0) == 0) return 0;
    const std::string letras = "ABCDE";
    // Only the first character counts, in either case: "D3" finds index 3 and gives column 4,
    // "A3c" gives column 1. Column 0 is taken by alpha, hence the added one.
    auto p = letras.find(static_cast<char>(std::toupper(static_cast<unsigned char>(z[0]))));
    if (p == std::string::npos) return std::nullopt;
    return p + 1;
}

std::size_t columnaZona(const Valor& v) {
    const auto c = columnaZonaSiHay(v);
    if (!c) noValido("zonaHE1", texto(v));
    return *c;
}

// A row holds either one U per winter column or a single number valid for every zone; in the
// second case col is ignored.
double uPorDefecto(const std::string& clave, const std::string& per, std::size_t col) {
    const auto& fila = tablaValores().at("porDefecto").at(clave).at(per).at("U");
    return fila.is_array() ? fila.at(col).get<double>() : fila.get<double>();
}

double densidad(const std::string& clave) {
    return tablaValores().at("densidadPorDefecto").at(clave).get<double>();
}

// Insulation resistance of A = [tipo, espesor m, λ] or [R]; 0 without insulation.
double resistenciaAislante(const Valor& tiene, const Valor& a) {
    // The flag wins over the data: with tiene false, a filled A still adds nothing.
    if (!tiene.verdad() || !a.esSecuencia() || a.comoLista().empty()) return 0.0;
    const Lista& l = a.comoLista();
    // A single item is the resistance itself. Longer lists go through thickness over conductivity:
    // ["Otro", 0.05, 0.04] gives 0.05 / 0.04 = 1.25.
    if (l.size() == 1)
        return exigirNoNegativo(kF, "resistenciaAislamiento", numero(l[0], "R").value_or(0.0));
    double e =
        exigirNoNegativo(kF, "espesorAislamiento", numero(item(l, 1), "espesor").value_or(0.0));
    auto lambda = numero(item(l, 2), "conductividad");
    if (!lambda) {
        const auto& porTipo = tablaValores().at("estimado").at("lambdaAislante");
        std::string t = texto(l[0]);
        // Without a conductivity the insulation type supplies it, and an unknown type takes the
        // "Otro" value. "fuente" is a key of the same table but not a type, so it is kept out of
        // the lookup.
        lambda = porTipo.contains(t) && t != "fuente" ? porTipo.at(t).get<double>()
                                                      : porTipo.at("Otro").get<double>();
    }
    return e / exigirPositivo(kF, "conductividadAislamiento", *lambda);
}

// The resistance must be above zero because it is inverted: 0.5 gives a U of 2.0. Solar factor and
// frame U stay 0 for opaque elements.
PropiedadesTermicas estimada(double r, double dens) {
    return {1.0 / exigirPositivo(kF, "resistencia de la construcción", r), dens, 0.0, 0.0};
}

const nlohmann::json& est(const char* n) {
    return tablaValores().at("estimado").at(n);
}

// The check comes first so that a wrong host text is reported with the argument name instead of as
// a JSON key error.
template <typename T>
const nlohmann::json& buscar(const nlohmann::json& j, const std::string& clave, const T& que) {
    if (!j.contains(clave)) noValido(que, clave);
    return j.at(clave);
}

// Against the ground the list is [has insulation, A]; in air it is [type, composition or chamber,
// has insulation, A]. An empty type counts as a ventilated façade.
PropiedadesTermicas fachadaEstimada(const std::string& contacto, const Lista& d) {
    if (contacto == "terreno") {
        const auto& m = est("muroTerreno");
        return estimada(m.at("R").get<double>() + resistenciaAislante(item(d, 0), item(d, 1)),
                        m.at("densidad").get<double>());
    }
    std::string tipo = texto(item(d, 0));
    double rIns = resistenciaAislante(item(d, 2), item(d, 3));
    if (tipo == "Una hoja") {
        std::string comp = texto(item(d, 1));
        if (comp.empty()) comp = "1/2 pie de fábrica de ladrillo";
        const auto& c = buscar(est("fachadaUnaHoja"), comp, "composicionMuro");
        return estimada(c.at("R").get<double>() + rIns, c.at("densidad").get<double>());
    }
    if (tipo == "Doble hoja con cámara") {
        const auto& h = est("fachadaDobleHoja");
        std::string cam = texto(item(d, 1));
        if (cam.empty()) cam = "No ventilada";
        double rCam = buscar(h.at("camara"), cam, "tipoCamaraAire").get<double>();
        return estimada(h.at("hojas").at("R").get<double>() + rCam + rIns,
                        h.at("hojas").at("densidad").get<double>());
    }
    if (tipo == "Fachada ventilada" || tipo.empty()) {
        const auto& v = est("fachadaVentilada");
        return estimada(v.at("R").get<double>() + rIns, v.at("densidad").get<double>());
    }
    noValido("tipoFachada", tipo);
}

// Shared by roofs and floors: extra carries the resistance of whatever goes with the slab (roof
// layers and chamber, or infill pieces), and densExtra its mass.
PropiedadesTermicas forjado(const std::string& tipoForjado, double extra, double rIns,
                            double densExtra) {
    std::string t = tipoForjado.empty() ? "Unidireccional" : tipoForjado;
    const auto& f = buscar(est("forjados"), t, "tipoForjado");
    return estimada(f.at("R").get<double>() + extra + rIns,
                    f.at("densidad").get<double>() + densExtra);
}

PropiedadesTermicas cubiertaEstimada(const std::string& contacto, const Lista& d) {
    if (contacto == "terreno") {
        // [A] or, from the retrofit, [[R]] / a flat [R].
        Valor a = item(d, 0).esSecuencia() ? item(d, 0) : Valor::lista(d);
        // ["SinAislamiento"]: a roof without insulation.
        if (a.esSecuencia() && a.size() == 1 && a[0] == Valor("SinAislamiento")) a = Valor::lista();
        const auto& l = est("losaTerreno");
        return estimada(l.at("R").get<double>() + resistenciaAislante(Valor(true), a),
                        l.at("densidad").get<double>());
    }
    std::string tipo = texto(item(d, 0));
    if (tipo.empty()) tipo = "Cubierta plana";
    const auto& c = buscar(est("cubiertas"), tipo, "tipoCubierta");
    double extra = c.at("R").get<double>();
    // The chamber text is looked at only for roof types marked with one, so for the others its
    // content is neither used nor checked.
    if (c.value("camara", false)) {
        std::string cam = texto(item(d, 2));
        if (cam.empty()) cam = "Ventilada";
        extra += buscar(est("camaraCubierta"), cam, "tipoCamaraAire").get<double>();
    }
    return forjado(texto(item(d, 1)), extra, resistenciaAislante(item(d, 3), item(d, 4)),
                   c.at("densidad").get<double>());
}

PropiedadesTermicas sueloEstimado(const Lista& d) {
    std::string piezas = texto(item(d, 1));
    double extra =
        piezas.empty()
            ? 0.0
            : buscar(est("piezasEntrevigado"), piezas, "piezasDeEntrevigado").get<double>();
    return forjado(texto(item(d, 0)), extra, resistenciaAislante(item(d, 2), item(d, 3)), 0.0);
}

// Here contact carries the partition case. The fourth item changes meaning with it: an insulation
// flag for vertical and under-roof partitions, B' over a crawl space.
PropiedadesTermicas particion(const std::string& caso, const Lista& d, bool estimado) {
    std::string clave = "Particion/" + caso;
    if (!tablaValores().at("porDefecto").contains(clave)) noValido("caso de partición", caso);
    std::string per = periodo(item(d, 0));
    // Worked out before the mode is looked at, because the crawl-space and garage estimates also
    // start from the default U. A bad edition or zone therefore throws in both modes.
    double u = uPorDefecto(clave, per, columnaZona(item(d, 1)));
    double dens = densidad(caso == "Vertical" ? "Particion/Vertical" : "Particion/Horizontal");
    if (!estimado) return {u, dens, 0.0, 0.0};
    // Estimated partitions answer the partition's own Up, with both interior
    // surface resistances (callers multiply it by b or, over a crawl space,
    // take 1/Up as the slab resistance of the crawl-space table).
    double rForjado = est("forjados").at("Unidireccional").at("R").get<double>();
    if (caso == "Vertical" || caso == "HorizontalSuperiorBajoCubierta") {
        double r = caso == "Vertical" ? est("particionVertical").at("R").get<double>() : rForjado;
        if (item(d, 3).verdad()) r += est("aislanteParticion").at("R").get<double>();
        return {1.0 / (r + (caso == "Vertical" ? 0.26 : 0.20)), dens, 0.0, 0.0};
    }
    if (caso == "CamaraSanitaria") {
        // Slab resistance Rf for which the crawl-space table gives the
        // period's default U at this B' (the table decreases strictly in Rf).
        double bp = numero(item(d, 3), "Bprima").value_or(8.0);
        exigirPositivo(kF, "Bprima", bp);
        double lo = 0.0, hi = 20.0;
        // Even a slab with no resistance already meets u, so there is nothing to search. The
        // answer is Rf = 0.01, the same floor as below, which keeps the inverse finite.
        if (apendiceE::camaraSanitaria(bp, lo) <= u) return {1.0 / 0.01, dens, 0.0, 0.0};
        // Bisection on a decreasing function: a U above the target needs more resistance, so lo
        // moves up, otherwise hi moves down. Sixty halvings of 0..20 exhaust double precision. If
        // even 20 is not enough, the result settles at 20, a U of 0.05.
        for (int i = 0; i < 60; ++i) {
            double mid = 0.5 * (lo + hi);
            (apendiceE::camaraSanitaria(bp, mid) > u ? lo : hi) = mid;
        }
        return estimada(std::max(0.5 * (lo + hi), 0.01), dens);
    }
    // Floor over a garage or another unheated space: the bare slab, or the
    // period's default over a typical b of 0.8 when that is lower.
    double upDesnudo = 1.0 / (rForjado + 0.34);
    // With rForjado 0.16 the bare slab gives 1 / 0.50 = 2.0; a default u of 0.8 gives 0.8 / 0.8 =
    // 1.0, so 1.0 is returned.
    return {std::min(upDesnudo, u / 0.8), dens, 0.0, 0.0};
}

PropiedadesTermicas hueco(const Lista& d) {
    const auto& h = tablaValores().at("huecos");
    std::string vidrio = texto(item(d, 0));
    std::string marco = texto(item(d, 1));
    if (marco.empty()) marco = "Metálico sin RPT";
    double uMarco = buscar(h.at("marcos"), marco, "tipoMarco").get<double>();
    // The frame U fills both fields, so weighting glazing and frame by any area share still gives
    // the same U for the door.
    if (vidrio.empty()) return {uMarco, 0.0, 0.0, uMarco};  // a door: no glazing
    const auto& v = buscar(h.at("vidrios"), vidrio, "tipoVidrio");
    return {v.at("U").get<double>(), 0.0, v.at("g").get<double>(), uMarco};
}

}  // namespace

// Uses the same lookup as columnaZona, so a zone accepted here does not throw there. It lets
// callers ask first without catching an error.
bool zonaConocida(const Valor& zonaHE1) {
    return columnaZonaSiHay(zonaHE1).has_value();
}

PropiedadesTermicas tablasValores(const Valor& tipoV, const Valor& contactoV, const Valor& datos,
                                  const Valor& modoV) {
    std::string tipo = texto(tipoV), contacto = texto(contactoV), modo = texto(modoV);
    static const Lista vacia;
    // Data that is not a list is read as an empty one, which leaves every position unset.
    const Lista& d = datos.esSecuencia() ? datos.comoLista() : vacia;
    // Openings leave before the mode check because they carry no mode; partitions leave before the
    // contact check because their contact is a case name.
    if (tipo == "Hueco") return hueco(d);
    if (modo != "Por defecto" && modo != "Estimado") noValido("modo", modo);
    bool estimado = modo == "Estimado";
    if (tipo == "Particion") return particion(contacto, d, estimado);
    if (tipo != "Fachada" && tipo != "Cubierta" && tipo != "Suelo") noValido("tipo", tipo);
    if (contacto.empty()) contacto = "aire";
    if (contacto != "aire" && contacto != "terreno") noValido("enContactoCon", contacto);
    if (estimado) {
        if (tipo == "Fachada") return fachadaEstimada(contacto, d);
        if (tipo == "Cubierta") return cubiertaEstimada(contacto, d);
        if (contacto == "aire") return sueloEstimado(d);
        noValido("Suelo en contacto con", contacto);  // slabs use apendiceE directly
    }
    std::string clave = tipo + "/" + contacto;
    // The density key is copied before the depth suffix is added, since densities of ground floors
    // do not depend on depth.
    std::string claveDens = clave;
    if (tipo == "Suelo" && contacto == "terreno") {
        std::string prof = texto(item(d, 2));
        // Only the exact text "+0.5" picks that row; anything else, unset included, takes "-0.5".
        clave += prof == "+0.5" ? "/+0.5" : "/-0.5";
    }
    PropiedadesTermicas r{uPorDefecto(clave, periodo(item(d, 0)), columnaZona(item(d, 1))),
                          densidad(claveDens), 0.0, 0.0};
    return r;
}

}  // namespace qv4z::Envolvente::tablasValores
