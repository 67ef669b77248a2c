/*
 * Computes the seasonal mean efficiency of a heating, cooling or hot water generator from named
 * arguments. Resistance heaters are answered first, without looking at the services covered; for
 * the rest, tipoInstalacion becomes a set of service flags, and the equipment type and definition
 * mode choose one of four models. Three of the models can weigh a part-load law with a demand
 * profile through mediaEstacional, while the estimated boiler uses a closed formula. Arguments are
 * read through helpers that throw ErrorRendimiento on a missing or unusable value.
 */
#include "plataforma/qv4z/Instalaciones/funcionCalculoRendimientoEstacional/funcionCalculoRendimientoEstacional.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "plataforma/qv4z/Escala/tablasCalificacion.h"
#include "plataforma/qv4z/Instalaciones/perfilesTerciario/perfilesTerciario.h"

namespace qv4z::Instalaciones::funcionCalculoRendimientoEstacional {

namespace {

namespace pt = perfilesTerciario;

// EN 14825, fixed-capacity air units: COP_bin = COP_d · (1 − Cd·(1 − CR)), default Cd.
constexpr double kCoeficienteDegradacion = 0.25;

// Marked noreturn so that functions returning a value can end with a call to it.
[[noreturn]] void error(const std::string& s) {
    throw ErrorRendimiento("calculoRendimientoMedioEstacional: " + s);
}

// Returns null only for a missing key; a None value is found like any other. The pointer refers
// into kw and must not outlive it.
const Valor* buscar(const Kwargs& kw, std::string_view nombre) {
    auto it = kw.find(nombre);
    return it == kw.end() ? nullptr : &it->second;
}

std::string texto(const Kwargs& kw, std::string_view nombre, const std::string& porDefecto = "") {
    const Valor* v = buscar(kw, nombre);
    if (!v || v->esNone()) return porDefecto;
    if (!v->esTexto()) error(std::string(nombre) + " debe ser un texto");
    return v->comoTexto();
}

// Accepts a number or a text holding exactly one, with spaces or tabs around it: " 92.5 " passes,
// but "92,5" fails because parsing stops at the comma. The finite check is needed for texts too,
// since from_chars reads "inf" and "nan". Use x only when the result is true.
bool aNumero(const Valor& v, double& x) {
    if (v.esNumero()) {
        x = v.comoFloat();
        return std::isfinite(x);
    }
    if (!v.esTexto()) return false;
    std::string s = v.comoTexto();
    auto a = s.find_first_not_of(" \t");
    auto b = s.find_last_not_of(" \t");
    if (a == std::string::npos) return false;
    s = s.substr(a, b - a + 1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(x);
}

double numero(const Kwargs& kw, std::string_view nombre) {
    const Valor* v = buscar(kw, nombre);
    if (!v) error("falta " + std::string(nombre));
    double x;
    if (!aNumero(*v, x)) error(std::string(nombre) + " no es un número: " + v->repr());
    return x;
}

// Both ends are allowed unless minimoIncluido is false, which shuts out the minimum itself, as for
// fractions later used as divisors. Some callers drop the result and use this only to validate an
// argument.
double numeroEntre(const Kwargs& kw, std::string_view nombre, double minimo, double maximo,
                   bool minimoIncluido = true) {
    double x = numero(kw, nombre);
    if (x > maximo || x < minimo || (!minimoIncluido && x == minimo))
        error(std::string(nombre) + " fuera de rango: " + std::to_string(x));
    return x;
}

std::vector<double> listaNumeros(const Kwargs& kw, std::string_view nombre, std::size_t n) {
    const Valor* v = buscar(kw, nombre);
    if (!v || !v->esSecuencia() || v->size() != n)
        error(std::string(nombre) + " debe ser una lista de " + std::to_string(n) + " números");
    std::vector<double> r(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!aNumero((*v)[i], r[i]))
            error(std::string(nombre) + " tiene un valor que no es número");
    return r;
}

struct Servicios {
    bool acs = false, cal = false, ref = false;
};

// The flags are in the order acs, cal, ref. "mixto2" is hot water with heating, while
// "climatizacion" is heating with cooling.
Servicios servicios(const std::string& tipoInstalacion) {
    if (tipoInstalacion == "ACS") return {true, false, false};
    if (tipoInstalacion == "calefaccion") return {false, true, false};
    if (tipoInstalacion == "refrigeracion") return {false, false, true};
    if (tipoInstalacion == "mixto2") return {true, true, false};
    if (tipoInstalacion == "climatizacion") return {false, true, true};
    if (tipoInstalacion == "mixto3") return {true, true, true};
    error("tipoInstalacion desconocido: '" + tipoInstalacion + "'");
}

// A residential programme wins over whatever tipoEdificio says.
std::string usoDe(const Kwargs& kw) {
    return texto(kw, "programa") == "Residencial" ? "Residencial" : texto(kw, "tipoEdificio");
}

// Seasonal mean of a part-load efficiency law over the demand profile: the
// energy of each bin divided by its efficiency, summed.
template <class F>
double mediaEstacional(const pt::PerfilDemanda& perfil, F eficiencia) {
    double energia = 0, entrada = 0;
    for (std::size_t k = 0; k < pt::kTramos; ++k) {
        // A bin without demand is skipped before the law is evaluated, so a curve that is invalid
        // at that load causes no error.
        if (perfil[k] <= 0) continue;
        double e = eficiencia(pt::centroTramo(k));
        if (!(e > 0) || !std::isfinite(e))
            error("la curva de rendimiento da un valor no positivo a carga " +
                  std::to_string(pt::centroTramo(k)));
        energia += perfil[k];
        entrada += perfil[k] / e;
    }
    // This is a harmonic mean: equal energy at efficiencies 100 and 50 gives 1 / (0.5/100 +
    // 0.5/50) = 66.7, not 75. At least one bin must hold demand, or the quotient is 0/0.
    return energia / entrada;
}

// Puts the demand in the last load bin; with the others at zero, the mean is simply the efficiency
// at that bin's centre.
pt::PerfilDemanda perfilPlenaCarga() {
    pt::PerfilDemanda p;
    p.valores[pt::kTramos - 1] = 1.0;
    return p;
}

bool esCaldera(const std::string& tipo) {
    // rfind from position 0 tests the prefix, so any boiler variant matches.
    return tipo.rfind("Caldera", 0) == 0;
}

// Accepts the machine's name with and without its accent, and stops the prefix before the next
// accented letter.
bool esBombaDeCalor(const std::string& tipo) {
    return tipo.rfind("Bomba de Calor", 0) == 0 || tipo.rfind("Maquina frigor", 0) == 0 ||
           tipo.rfind("Máquina frigor", 0) == 0;
}

Valor calderaEstimada(const Kwargs& kw) {
    const auto& t = Escala::tablasCalificacion();
    std::string aislante = texto(kw, "aislanteCaldera");
    auto it = t.perdidasCaldera.find(aislante);
    if (it == t.perdidasCaldera.end()) error("aislanteCaldera desconocido: '" + aislante + "'");
    double rendComb = numeroEntre(kw, "rendCombCaldera", 0.0, 120.0, false);
    numeroEntre(kw, "potenciaCaldera", 0.0, 1e6, false);
    // Zero is excluded because β divides below. For a combustion efficiency of 90, β = 0.5 and a
    // loss coefficient of 0.02, the result is 45 / 0.51 = 88.2; at β = 1 the losses vanish.
    double beta = numeroEntre(kw, "cargaMediaCaldera", 0.0, 1.0, false);
    // Part-load method: shell losses C_p·(1 − β) over the burner running time β.
    return rendComb * beta / (beta + it->second * (1.0 - beta));
}

Valor bombaDeCalorEstimada(const Kwargs& kw, const Servicios& s) {
    const std::string zona = texto(kw, "zonaHE1");
    const std::string uso = usoDe(kw);
    bool varios = false;
    if (const Valor* v = buscar(kw, "variosGeneradoresCheck")) varios = v->verdad();
    double fraccion = 1.0;
    // Read only when several generators are declared; otherwise the generator carries the whole
    // load and fraccionPotencia may be missing.
    if (varios) fraccion = numeroEntre(kw, "fraccionPotencia", 0.0, 1.0, false);
    // Part-load ratio seen by this generator: it carries the first `fraccion` of the load.
    auto factor = [&](double x) {
        // With fraccion = 0.5, a building load of 0.25 is half of this unit's capacity, so the
        // factor is 1 − 0.25 · 0.5 = 0.875. From a load of 0.5 upwards it stays at 1.
        double cr = std::min(1.0, x / fraccion);
        return 1.0 - kCoeficienteDegradacion * (1.0 - cr);
    };
    std::vector<double> r;
    // Hot water keeps its nominal efficiency, with no seasonal weighting.
    if (s.acs) r.push_back(numeroEntre(kw, "rendNominalACS", 0.0, 2000.0, false));
    if (s.cal) {
        double nom = numeroEntre(kw, "rendNominalCal", 0.0, 2000.0, false);
        pt::PerfilDemandaCalefaccion p(zona, uso);
        r.push_back(nom * mediaEstacional(p, factor));
    }
    if (s.ref) {
        double nom = numeroEntre(kw, "rendNominalRef", 0.0, 2000.0, false);
        pt::PerfilDemandaRefrigeracion p(zona, uso);
        r.push_back(nom * mediaEstacional(p, factor));
    }
    // Hot water alone gives a plain number; every other combination gives a list ordered hot
    // water, heating, cooling, even when it holds a single value.
    if (s.acs && !s.cal && !s.ref) return r.front();
    Valor lista = Valor::lista();
    for (double x : r) lista.push(x);
    return lista;
}

Valor calderaPorCurva(const Kwargs& kw, const Servicios& s) {
    auto c = listaNumeros(kw, "curvaRendimiento", 4);
    double nom = numeroEntre(kw, "rendNominalPG", 0.0, 120.0, false);
    double fmin = numeroEntre(kw, "factorCargaMinimo", 0.0, 1.0);
    // fmin is the lower limit here because std::clamp needs its bounds in order.
    double fmax = numeroEntre(kw, "factorCargaMaximo", fmin, 1.0);
    numeroEntre(kw, "potNominal", 0.0, 1e6, false);
    listaNumeros(kw, "temperaturas", 3);
    auto eficiencia = [&](double x) {
        // Loads outside the working range use the efficiency at its nearest end: with fmin = 0.3,
        // a load of 0.05 is evaluated at 0.3.
        x = std::clamp(x, fmin, fmax);
        return nom * (c[0] + x * (c[1] + x * (c[2] + x * c[3])));
    };
    // Without heating there is no seasonal profile to weigh, so the boiler is rated at the highest
    // load bin.
    if (!s.cal) return mediaEstacional(perfilPlenaCarga(), eficiencia);
    pt::PerfilDemandaCalefaccion p(texto(kw, "zonaHE1"), usoDe(kw));
    return mediaEstacional(p, eficiencia);
}

Valor bombaDeCalorPorCurva(const Kwargs& kw, const Servicios& s) {
    auto c = listaNumeros(kw, "curvaRendimiento", 10);
    double nom = numeroEntre(kw, "rendNominalPG", 0.0, 2000.0, false);
    double fmin = numeroEntre(kw, "factorCargaMinimo", 0.0, 1.0);
    double fmax = numeroEntre(kw, "factorCargaMaximo", fmin, 1.0);
    numeroEntre(kw, "potNominal", 0.0, 1e6, false);
    double ti = numeroEntre(kw, "temperaturaAmbienteInt", -50.0, 60.0);
    // Cooling counts only when it is the sole service; a unit that also heats is rated on its
    // heating season, and the result is one number for all its services.
    const bool frio = s.ref && !s.cal && !s.acs;
    const std::string zona = texto(kw, "zonaHE1");
    const std::string uso = usoDe(kw);
    double te = pt::temperaturaMediaTemporada(zona, uso, !frio);
    // Part-load cubic (a0..a3) times the biquadratic temperature correction (b0..b5).
    double correccion =
        c[4] + c[5] * ti + c[6] * ti * ti + c[7] * te + c[8] * te * te + c[9] * ti * te;
    auto eficiencia = [&](double x) {
        x = std::clamp(x, fmin, fmax);
        return nom * (c[0] + x * (c[1] + x * (c[2] + x * c[3]))) * correccion;
    };
    if (frio) return mediaEstacional(pt::PerfilDemandaRefrigeracion(zona, uso), eficiencia);
    // Neither cooling alone nor heating: hot water, perhaps with cooling, is rated at the highest
    // load bin.
    if (!s.cal) return mediaEstacional(perfilPlenaCarga(), eficiencia);
    return mediaEstacional(pt::PerfilDemandaCalefaccion(zona, uso), eficiencia);
}

}  // namespace

Valor calculoRendimientoMedioEstacional(const Kwargs& kw) {
    const std::string tipo = texto(kw, "tipoEquipo");
    const std::string modo = texto(kw, "modoDefinicion");
    // An electric boiler is a resistance heater too: it answers as one.
    const bool calderaElectrica =
        esCaldera(tipo) && texto(kw, "combustible") == "Electricidad" && buscar(kw, "rendNominal");
    if (tipo == "Efecto Joule" || calderaElectrica) {
        // Only "Efecto Joule" can get here without rendNominal, because an electric boiler counts
        // as one only when that argument is present; without it, the boiler goes on to the boiler
        // models.
        if (!buscar(kw, "rendNominal")) return 100.0;
        return numeroEntre(kw, "rendNominal", 0.0, 100.0, false);
    }
    const Valor* vi = buscar(kw, "tipoInstalacion");
    // Tested apart from servicios, which would see an empty text and report an unknown
    // installation type.
    if (!vi || vi->esNone()) error("el generador no cubre ningún servicio");
    const Servicios s = servicios(texto(kw, "tipoInstalacion"));
    if (modo == "Estimado según Instalación") {
        if (esCaldera(tipo)) return calderaEstimada(kw);
        if (esBombaDeCalor(tipo)) return bombaDeCalorEstimada(kw, s);
    } else if (modo == "Estimado según curva de rendimiento") {
        if (esCaldera(tipo)) return calderaPorCurva(kw, s);
        if (esBombaDeCalor(tipo)) return bombaDeCalorPorCurva(kw, s);
    }
    // Reached by an unknown mode and also by a known mode whose equipment is neither a boiler nor
    // a heat pump.
    error("no hay modelo para '" + tipo + "' en modo '" + modo + "'");
}

}  // namespace qv4z::Instalaciones::funcionCalculoRendimientoEstacional
