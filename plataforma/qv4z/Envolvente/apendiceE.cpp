#include "plataforma/qv4z/Envolvente/apendiceE.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace qv4z::Envolvente::apendiceE {

using libreriaQV4Z::ErrorEntrada;
using libreriaQV4Z::exigirFinito;
using libreriaQV4Z::exigirNoNegativo;
using libreriaQV4Z::exigirPositivo;

namespace {

using Vec = std::vector<double>;
using Tabla = std::vector<Vec>;

// Soil conductivity for buried roofs (the support document: 2 W/(m·K)).
constexpr double kLambdaTerreno = 2.0;

struct Tablas {
    nlohmann::json j;
    const nlohmann::json& t(const char* n) const { return j.at("tablas").at(n); }
};

const Tablas& tablas() {
    static const Tablas t{
        libreriaQV4Z::leerJsonDatos("plataforma/envolvente/apendice-e.json", "apendiceE")};
    return t;
}

// Position of x on an ascending axis: index i and weight w with x between
// eje[i] and eje[i+1]; x is clamped to the axis ends (callers check the range).
std::pair<std::size_t, double> situar(const Vec& eje, double x) {
    if (x <= eje.front()) return {0, 0.0};
    if (x >= eje.back()) return {eje.size() - 2, 1.0};
    std::size_t i = std::upper_bound(eje.begin(), eje.end(), x) - eje.begin() - 1;
    return {i, (x - eje[i]) / (eje[i + 1] - eje[i])};
}

double lin(double a, double b, double w) {
    return a + (b - a) * w;
}

// Bilinear interpolation in a table of rows (eje de filas) × columns.
double bilineal(const Vec& filas, const Vec& columnas, const Tabla& t, double x, double y) {
    auto [i, wi] = situar(filas, x);
    auto [j, wj] = situar(columnas, y);
    double a = lin(t[i][j], t[i][j + 1], wj);
    double b = lin(t[i + 1][j], t[i + 1][j + 1], wj);
    return lin(a, b, wi);
}

// Beyond the last resistance column the extra resistance is added in series:
// at high R the tables themselves follow 1/U ≈ 1/U_last + ΔR.
double conSerie(double uUltima, double rExtra) {
    return 1.0 / (1.0 / uUltima + rExtra);
}

Vec vec(const nlohmann::json& j) {
    return j.get<Vec>();
}
Tabla tabla(const nlohmann::json& j) {
    Tabla t;
    for (const auto& fila : j) {
        Vec v;
        for (const auto& c : fila) v.push_back(c.is_null() ? NAN : c.get<double>());
        t.push_back(std::move(v));
    }
    return t;
}

// A table already converted, for the functions that callers walk in loops.
struct Rejilla {
    Vec filas, columnas;
    Tabla u;
};
const Rejilla& rejilla(const char* nombre, const char* filas, const char* columnas,
                       const char* valores = "U") {
    static std::mutex cerrojo;
    static std::map<std::string, Rejilla> cache;
    std::lock_guard<std::mutex> l(cerrojo);
    const std::string clave = std::string(nombre) + "/" + valores;
    auto it = cache.find(clave);
    if (it == cache.end()) {
        const auto& t = tablas().t(nombre);
        it = cache
                 .emplace(clave,
                          Rejilla{vec(t.at(filas)), vec(t.at(columnas)), tabla(t.at(valores))})
                 .first;
    }
    return it->second;
}

// Slab case 1 as four B' × Ra tables over the edge-band width D = 0, 0.5, 1, ≥ 1.5.
struct SolerasCaso1 {
    Vec bs, ejeRa;
    Tabla porD[4];
};
SolerasCaso1 construirCaso1() {
    const auto& t = tablas().t("tabla_3_Us_soleras_caso1");
    SolerasCaso1 s;
    s.bs = vec(t.at("B_prima"));
    Vec raCol = vec(t.at("Ra_columnas"));
    Vec ra0 = vec(t.at("Ra_0"));
    // Ra = 0 as a first column of every D table.
    s.ejeRa = {0.0};
    s.ejeRa.insert(s.ejeRa.end(), raCol.begin(), raCol.end());
    auto conRa0 = [&](Tabla tb) {
        for (std::size_t i = 0; i < tb.size(); ++i) tb[i].insert(tb[i].begin(), ra0[i]);
        return tb;
    };
    Tabla d10 = conRa0(tabla(t.at("D_1_0")));
    Tabla d15 = conRa0(tabla(t.at("D_mayor_igual_1_5")));
    // The empty cell B' = 1 with D ≥ 1.5: a slab of B' = 1 m is fully covered
    // by a 1 m band already, so it equals D = 1.0.
    for (std::size_t j = 0; j < d15[0].size(); ++j)
        if (std::isnan(d15[0][j])) d15[0][j] = d10[0][j];
    // D = 0 (no edge band) is the uninsulated column for every Ra.
    Tabla d0(s.bs.size(), Vec(s.ejeRa.size()));
    for (std::size_t i = 0; i < s.bs.size(); ++i) std::fill(d0[i].begin(), d0[i].end(), ra0[i]);
    s.porD[0] = std::move(d0);
    s.porD[1] = conRa0(tabla(t.at("D_0_5")));
    s.porD[2] = std::move(d10);
    s.porD[3] = std::move(d15);
    return s;
}
const SolerasCaso1& solerasCaso1() {
    static const SolerasCaso1 s = construirCaso1();
    return s;
}

double rsExterior(const char* f, const std::string& dir) {
    if (dir == "Vertical") return 0.13 + 0.04;
    if (dir == "HorizontalFlujoAscendente") return 0.10 + 0.04;
    if (dir == "HorizontalFlujoDescendente") return 0.17 + 0.04;
    throw ErrorEntrada(std::string(f) + ": dir = \"" + dir +
                       "\" no es \"Vertical\", \"HorizontalFlujoAscendente\" ni "
                       "\"HorizontalFlujoDescendente\"");
}

// B' below one metre reads the first row: the tables give the first metre of
// slab as B' = 1; B' above the last row reads the last row ("B' ≥ last").
double bPrima(const char* f, double b) {
    return exigirPositivo(f, "Bprima", b);
}

}  // namespace

double cerramientosExteriores(double U, const std::string& dir) {
    const char* f = "cerramientosExteriores";
    exigirPositivo(f, "U", U);
    return 1.0 / (1.0 / U + rsExterior(f, dir));
}

double fachadaVentilada(double U) {
    exigirPositivo("fachadaVentilada", "U", U);
    return 1.0 / (1.0 / U + 0.13 + 0.13);
}

double murosEnContactoConElTerreno(double Rm, double z) {
    const char* f = "murosEnContactoConElTerreno";
    exigirNoNegativo(f, "Rm", Rm);
    exigirNoNegativo(f, "z", z);  // up to 0.5 m reads the 0.5 m column; beyond 6 m the "≥ 6" one
    static const Rejilla& r = rejilla("tabla_5_UT_muros_enterrados", "Rm", "z");
    const Vec &rm = r.filas, &zs = r.columnas;
    const Tabla& u = r.u;
    if (Rm <= rm.back()) return bilineal(rm, zs, u, Rm, z);
    return conSerie(bilineal(rm, zs, u, rm.back(), z), Rm - rm.back());
}

double cubiertaTerreno(double U, double profundidad) {
    const char* f = "cubiertaTerreno";
    exigirPositivo(f, "U", U);
    exigirNoNegativo(f, "profundidad", profundidad);
    return 1.0 / (1.0 / U + 0.10 + 0.04 + profundidad / kLambdaTerreno);
}

double camaraSanitaria(double B, double R) {
    const char* f = "camaraSanitaria";
    bPrima(f, B);
    exigirNoNegativo(f, "R", R);
    static const Rejilla& r = rejilla("tabla_9_Us_camaras_sanitarias", "B_prima", "Rf_columnas");
    const Vec &bs = r.filas, &rf = r.columnas;
    const Tabla& u = r.u;
    if (R <= rf.back()) return bilineal(bs, rf, u, B, R);
    return conSerie(bilineal(bs, rf, u, B, rf.back()), R - rf.back());
}

double sueloTerrenoCaso1(double D, double Ra, double Bprima) {
    const char* f = "sueloTerrenoCaso1";
    exigirNoNegativo(f, "D", D);
    exigirNoNegativo(f, "Ra", Ra);
    bPrima(f, Bprima);
    const SolerasCaso1& s = solerasCaso1();
    const Vec &bs = s.bs, &ejeRa = s.ejeRa;
    const Vec ejeD{0.0, 0.5, 1.0, 1.5};
    auto valor = [&](double ra) {
        auto [k, w] = situar(ejeD, D);
        return lin(bilineal(bs, ejeRa, s.porD[k], Bprima, ra),
                   bilineal(bs, ejeRa, s.porD[k + 1], Bprima, ra), w);
    };
    if (Ra <= ejeRa.back()) return valor(Ra);
    // Whole-slab insulation beyond the table adds in series; an edge band
    // beyond 2.5 m²·K/W changes the slab loss no further (the table flattens).
    if (D >= 1.5) return conSerie(valor(ejeRa.back()), Ra - ejeRa.back());
    return valor(ejeRa.back());
}

double sueloTerrenoCaso2(double z, double Rf, double Bprima) {
    const char* f = "sueloTerrenoCaso2";
    // A slab 0.5 m down or less is a shallow slab (sueloTerrenoCaso1): the
    // deep-slab table starts at 0.5 m and would answer its 0.5-1 m band.
    if (!(z > 0.5))
        libreriaQV4Z::fueraDeRango(f, "z", z, "(0.5, inf) m; a menos, sueloTerrenoCaso1");
    exigirFinito(f, "z", z);  // up to 1 m reads the 0.5-1 m band; beyond 3 m the "> 3" one
    exigirNoNegativo(f, "Rf", Rf);
    bPrima(f, Bprima);
    const char* banda = z <= 1.0   ? "z_0_5_a_1_0"
                        : z <= 2.0 ? "z_1_0_a_2_0"
                        : z <= 3.0 ? "z_2_0_a_3_0"
                                   : "z_mayor_3_0";
    const auto& r = rejilla("tabla_4_Us_soleras_caso2", "B_prima", "Rf_columnas", banda);
    const Vec &bs = r.filas, &rf = r.columnas;
    const Tabla& u = r.u;
    if (Rf <= rf.back()) return bilineal(bs, rf, u, Bprima, Rf);
    return conSerie(bilineal(bs, rf, u, Bprima, rf.back()), Rf - rf.back());
}

double particionesInterioresCaso1(double Api, double Ae, const std::string& caso, int idxVent) {
    const char* f = "particionesInterioresCaso1";
    exigirNoNegativo(f, "Api", Api);
    exigirPositivo(f, "Ae", Ae);
    if (idxVent != 0 && idxVent != 1) libreriaQV4Z::fueraDeRango(f, "idxVent", idxVent, "{0, 1}");
    // Column of the table by insulation situation. With both sides insulated
    // the ratio of the two U-values is that of both bare: the "Ninguno" column.
    std::string columna;
    if (caso == "Ninguno" || caso == "Ambos")
        columna = "no_aislado_nh_e__no_aislado_h_nh";
    else if (caso == "AisladoParticion")
        columna = "no_aislado_nh_e__aislado_h_nh";
    else if (caso == "AisladoCerramiento")
        columna = "aislado_nh_e__no_aislado_h_nh";
    else
        throw ErrorEntrada(std::string(f) + ": caso = \"" + caso +
                           "\" no es \"Ninguno\", \"AisladoParticion\", \"AisladoCerramiento\" ni "
                           "\"Ambos\"");
    double r = Api / Ae;
    for (const auto& fila : tablas().t("tabla_7_coeficiente_b").at("filas")) {
        // Rows as their labels read: "<0,25" leaves 0.25 out, "0,25 ≤0,50"
        // takes both ends, "≤3,00" keeps 3 from the last row ">3,00".
        const auto& hasta = fila.at("hasta");
        const bool estricto = fila.at("etiqueta_original").get<std::string>().rfind("<", 0) == 0;
        if (hasta.is_null() || r < hasta.get<double>() || (!estricto && r == hasta.get<double>()))
            return fila.at(columna).at(idxVent == 0 ? "caso1" : "caso2").get<double>();
    }
    throw ErrorEntrada(std::string(f) + ": tabla de b incompleta");
}

namespace {
double bEspacioEnterrado(const char* f, double Api, double Up, double Ae, double V, double Ue,
                         double n) {
    exigirNoNegativo(f, "Api", Api);
    exigirNoNegativo(f, "Up", Up);
    exigirPositivo(f, "Ae", Ae);
    exigirNoNegativo(f, "V", V);
    double hue = Ue * Ae + 0.34 * n * V;  // 0.34 Wh/(m³·K) = ρ·c of air
    double hiu = Up * Api;
    return hue / (hiu + hue);
}
}  // namespace

double renovacionesNoHabitable(int nivelEstanqueidad) {
    // Read once: the insulation searches ask for it at every step.
    static const std::map<int, double> porNivel = [] {
        std::map<int, double> m;
        for (const auto& n : tablas().t("tabla_8_renovaciones_no_habitables").at("niveles"))
            m.emplace(n.at("nivel").get<int>(), n.at("renovaciones").get<double>());
        return m;
    }();
    if (auto it = porNivel.find(nivelEstanqueidad); it != porNivel.end()) return it->second;
    libreriaQV4Z::fueraDeRango("renovacionesNoHabitable", "nivelEstanqueidad", nivelEstanqueidad,
                               "{1, 2, 3, 4, 5}");
}

double particionesInterioresCaso2(double Api, double Up, double Ae, int idxVent, double V) {
    const char* f = "particionesInterioresCaso2";
    if (idxVent != 0 && idxVent != 1) libreriaQV4Z::fueraDeRango(f, "idxVent", idxVent, "{0, 1}");
    // The envelope of a buried space is taken as uninsulated construction
    // against the ground: U_e = 0.7 W/(m²·K), between a bare 3 m buried wall
    // (≈ 1.15, support-document Table 5) and a large bare slab (≈ 0.4).
    constexpr double kUe = 0.7;
    // Air changes: slightly ventilated at tightness level 2, very ventilated
    // at level 4 (support-document Table 8).
    return bEspacioEnterrado(f, Api, Up, Ae, V, kUe, renovacionesNoHabitable(idxVent == 0 ? 2 : 4));
}

double particionesInterioresCaso2(double Api, double Up, double Ae, double V,
                                  const EnvolventeNoHabitable& e) {
    const char* f = "particionesInterioresCaso2";
    exigirPositivo(f, "Ue", e.Ue);
    return bEspacioEnterrado(f, Api, Up, Ae, V, e.Ue, renovacionesNoHabitable(e.nivelEstanqueidad));
}

double particionesInterioresResistencias(double U, const std::string& pos) {
    const char* f = "particionesInterioresResistencias";
    exigirPositivo(f, "U", U);
    double rs;
    if (pos == "Vertical")
        rs = 0.13 + 0.13;
    else if (pos == "HorizontalSuperior")
        rs = 0.10 + 0.10;
    else if (pos == "HorizontalInferior")
        rs = 0.17 + 0.17;
    else
        throw ErrorEntrada(
            std::string(f) + ": pos = \"" + pos +
            "\" no es \"Vertical\", \"HorizontalSuperior\" ni \"HorizontalInferior\"");
    return 1.0 / (1.0 / U + rs);
}

}  // namespace qv4z::Envolvente::apendiceE
