/*
 * Checks an element month by month for water condensing between its layers, and its interior
 * surface against a minimum temperature factor. The first check combines outdoor climate from a
 * table of capitals with indoor air from the hygrometry class, and builds temperature, saturation
 * and vapour pressure profiles, exterior side first. It then starts the year at the first month
 * that condenses and carries water from month to month; the element passes when none is left at
 * the end. The steps pass data through monthly lists they append to, so one object serves one run.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"
#include "plataforma/qv4z/Calculos/listados/listados.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace norv::interfazQiv {

namespace {

// Each check copies these names, because its own list is rotated together with the monthly
// profiles.
const std::vector<std::string> kMeses{"Enero",      "Febrero", "Marzo",     "Abril",
                                      "Mayo",       "Junio",   "Julio",     "Agosto",
                                      "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Months searched for the first condensation: August to December, then January to July.
constexpr std::array<int, 12> kIndiceMeses{7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6};

// The interior side of position n takes no surface resistance beyond Rsi.
constexpr double kMuBarrera = 1e6;

std::string que(const std::string& nombre) {
    return "el cerramiento '" + nombre + "'";
}

// Reads one number from a layer row and turns every way it can fail into an error naming the
// element and the field: a row that is not a sequence, one too short, a value of another type, or
// an infinite or undefined number.
double numeroFila(const qv4z::Valor& fila, std::size_t posicion, const std::string& nombre,
                  const char* campo, bool admiteTexto) {
    if (!fila.esSecuencia() || fila.size() <= posicion)
        throw ErrorCondensacion(que(nombre) + ": una capa no tiene " + campo);
    const qv4z::Valor& v = fila[posicion];
    std::optional<double> x;
    // Text is accepted only where the caller allows it, which is the vapour factor; thickness and
    // conductivity must be stored as numbers.
    if (v.esNumero())
        x = v.comoFloat();
    else if (admiteTexto && v.esTexto())
        x = qv4z::cifraDelAnfitrionTexto(v.comoTexto());
    if (!x || !std::isfinite(*x))
        throw ErrorCondensacion(que(nombre) + ": " + campo +
                                " de una capa no es un número: " + v.repr(40));
    return *x;
}

}  // namespace

namespace condensacion {

// Saturation pressure in Pa for a temperature in °C, with one set of constants over water and
// another over ice. Both branches give 610.5 at 0 °C, so the curve has no jump there; at 20 °C it
// gives about 2337.
double presionDeSaturacion(double t) {
    return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t))
                  : 610.5 * std::exp(21.875 * t / (265.5 + t));
}

// Net water left at a plane in a month: the flow arriving from the interior side less the flow
// leaving to the exterior, each a pressure difference over a vapour resistance. With 400 Pa over 2
// m and 100 Pa over 1 m the slopes are 200 and 100, so water gathers; a negative result means
// drying. The factor 2e-10 is the vapour permeability of air.
double cantidadMensual(double dPSig, double dSSig, double dPAnt, double dSAnt) {
    // ΔS = 0 only where ΔP = 0 too (no vapour resistance between the two
    // points): that side carries no flow.
    const double flujoSig = dSSig != 0 ? dPSig / dSSig : 0.0;
    const double flujoAnt = dSAnt != 0 ? dPAnt / dSAnt : 0.0;
    return qv4z::redondear(segundosMes * 2 * 1e-10 * (flujoSig - flujoAnt), 5);
}

}  // namespace condensacion

const std::vector<std::pair<std::string, ClimaCapital>>& datosClimaticosMensualesCondensaciones() {
    // Loaded on the first call and kept for the life of the program. If loading throws, the table
    // is not considered initialised and the next call tries again.
    static const std::vector<std::pair<std::string, ClimaCapital>> tabla = [] {
        const auto ruta =
            libreriaQV4Z::noPyd::directorioActual() / "condensaciones" / "clima-capitales.json";
        try {
            return libreriaQV4Z::leerJson(ruta, "clima-capitales.json", [](const auto& j) {
                std::vector<std::pair<std::string, ClimaCapital>> r;
                for (const auto& [clave, valor] : j.at("capitales").items()) {
                    ClimaCapital c{};
                    const auto& T = valor.at("T");
                    const auto& HR = valor.at("HR");
                    // The profiles index twelve months without further checks, so a capital with
                    // more or fewer is refused here.
                    if (T.size() != 12 || HR.size() != 12)
                        throw std::runtime_error(clave + ": se esperaban 12 meses");
                    for (std::size_t m = 0; m < 12; ++m) {
                        c.T[m] = T.at(m).template get<double>();
                        // Humidity is stored as a whole percentage; it is divided by 100 when the
                        // outdoor conditions are built.
                        c.HR[m] = HR.at(m).template get<int>();
                    }
                    r.emplace_back(clave, c);
                }
                return r;
            });
        } catch (const std::exception& e) {
            throw ErrorCondensacion(std::string("clima mensual de las capitales: ") + e.what());
        }
    }();
    return tabla;
}

// --- interstitial check -----------------------------------------------------

CerramientoCondInterst::CerramientoCondInterst(std::string nombre_, std::string tipo_,
                                               std::string zona, std::string higrometria_,
                                               std::string localidad_, std::string provincia_,
                                               double desnivel, qv4z::Valor nombreListado,
                                               std::vector<qv4z::Valor> capas, bool barrera)
    : zonaClimaticaInvierno(std::move(zona)),
      higrometria(std::move(higrometria_)),
      localidad(std::move(localidad_)),
      provincia(std::move(provincia_)),
      desnivelSobreCapitalProvincia(desnivel),
      nombre(std::move(nombre_)),
      tipo(std::move(tipo_)),
      nombreListadoCapas(std::move(nombreListado)),
      listadoCapas(std::move(capas)),
      tieneBarreraVapor(barrera),
      meses(kMeses) {}

double CerramientoCondInterst::Rsi() const {
    if (tipo == "Cubierta") return 0.10;
    if (tipo == "Suelo") return 0.17;
    return 0.13;
}

double CerramientoCondInterst::espesor(const qv4z::Valor& capa) const {
    return numeroFila(capa, 1, nombre, "el espesor", false);
}

double CerramientoCondInterst::conductividad(const qv4z::Valor& capa) const {
    double l = numeroFila(capa, 2, nombre, "la conductividad", false);
    // Zero is refused because every resistance divides the thickness by this value.
    if (l == 0) throw ErrorCondensacion(que(nombre) + ": una capa tiene conductividad 0");
    return l;
}

// The same reading as the check's screen, so a factor that passes it is used.
double CerramientoCondInterst::factorMu(const qv4z::Valor& capa) const {
    return numeroFila(capa, 8, nombre, "el factor de resistencia al vapor", true);
}

// Puts the layers in exterior-to-interior order, the one the profiles are built in; a floor's are
// stored the other way round. The pointers refer to the object's own list, so they hold only while
// that list is not changed.
std::vector<const qv4z::Valor*> CerramientoCondInterst::getListaMaterialesOrdenada() const {
    std::vector<const qv4z::Valor*> r;
    for (const auto& c : listadoCapas) r.push_back(&c);
    if (tipo == "Suelo") std::reverse(r.begin(), r.end());
    return r;
}

// Total thermal resistance from air to air. With no layers just the two surface resistances
// remain.
double CerramientoCondInterst::calculoR(double Rse, double Rsi_,
                                        const std::vector<const qv4z::Valor*>& capas) const {
    double r = 0;
    for (const auto* c : capas) r += espesor(*c) / conductividad(*c);
    return r + Rse + Rsi_;
}

// Vapour resistance as metres of equivalent still air, thickness times factor: 0.1 m with a factor
// of 10 counts as 1 m. A layer at or above the barrier factor counts as the full 1e6 however thin
// it is.
double CerramientoCondInterst::calculoS(const std::vector<const qv4z::Valor*>& capas) const {
    double s = 0;
    for (const auto* c : capas) {
        const double mu = factorMu(*c);
        s += mu >= kMuBarrera ? kMuBarrera : espesor(*c) * mu;
    }
    return s;
}

// Accumulated vapour resistance at each boundary, starting from 0 outside. Layers of 2, 10 and 1 m
// give {0, 2, 12, 13} and a total of 13. For n layers there are n + 1 points, and the last is the
// total itself, so its fraction is exactly 1.
std::pair<Perfil, double> CerramientoCondInterst::getDistribucionS(
    const std::vector<const qv4z::Valor*>& capas) const {
    Perfil s{0.0};
    double suma = 0;
    for (std::size_t k = 0; k + 1 < capas.size(); ++k) {
        suma += calculoS({capas[k]});
        s.push_back(suma);
    }
    const double total = calculoS(capas);
    if (capas.empty()) return {s, total};
    s.push_back(total);
    return {s, total};
}

// Temperature falls in proportion to the resistance crossed: with 20 °C inside, 0 °C outside and a
// total of 2.0, the point at 0.5 is at 5 °C. The first point is the exterior surface, already past
// Rse. The last includes Rsi and so takes the indoor air temperature, which keeps the profile at n
// + 1 points, matching the vapour one.
Perfil CerramientoCondInterst::calculoDistribucionTemperaturas(double ti, double te) const {
    const auto capas = getListaMaterialesOrdenada();
    Perfil r{condensacion::Rse};
    double suma = condensacion::Rse;
    for (std::size_t k = 0; k + 1 < capas.size(); ++k) {
        suma += espesor(*capas[k]) / conductividad(*capas[k]);
        r.push_back(suma);
    }
    const double total = calculoR(condensacion::Rse, Rsi(), capas);
    // Without layers the single point is replaced by the total, so it takes the indoor
    // temperature.
    if (capas.empty())
        r.back() = total;
    else
        r.push_back(total);
    for (double& x : r) x = te + (x / total) * (ti - te);
    return r;
}

Perfil CerramientoCondInterst::calculoDistribucionPresionesSaturacion(const Perfil& t) {
    Perfil r;
    r.reserve(t.size());
    for (double x : t) r.push_back(condensacion::presionDeSaturacion(x));
    return r;
}

// A straight line between outdoor and indoor pressure over the vapour resistance, cut off at
// saturation. Halfway between 600 and 1300 Pa the line gives 950, but if saturation there is 800
// the point stays at 800. With no vapour resistance at all, the indoor pressure is taken
// everywhere before the cut.
Perfil CerramientoCondInterst::calculoDistribucionPresionVapor(double pVi, double pVe,
                                                               const Perfil& ps) const {
    const auto [s, total] = getDistribucionS(getListaMaterialesOrdenada());
    Perfil r;
    const std::size_t n = std::min(s.size(), ps.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double p = total != 0 ? pVe + (s[k] / total) * (pVi - pVe) : pVi;
        r.push_back(std::min(p, ps[k]));
    }
    return r;
}

// Equality has to count as condensing: the vapour profile was capped at saturation, so a wet point
// holds exactly the same number and never a larger one.
std::vector<bool> CerramientoCondInterst::comparaPresiones(const Perfil& sat, const Perfil& vap) {
    std::vector<bool> r;
    for (std::size_t k = 0; k < std::min(sat.size(), vap.size()); ++k)
        r.push_back(sat[k] <= vap[k]);
    return r;
}

// Works out the water gained or lost at each boundary, month by month in the order the lists have
// at that moment, so the rotation must be done before. It also changes the vapour profiles in
// place and records the running totals.
std::vector<Perfil> CerramientoCondInterst::calculoCantidadCondensada() {
    const auto capas = getListaMaterialesOrdenada();
    const std::size_t n = capas.size();
    const auto [s, sTotal] = getDistribucionS(capas);
    std::vector<Perfil> resultado;
    Perfil acumulada(n, 0.0);
    const std::size_t meses_ =
        std::min(distribucionPresionesVapor.size(), distribucionPresionesSaturacion.size());
    for (std::size_t m = 0; m < meses_; ++m) {
        Perfil& P = distribucionPresionesVapor[m];
        const Perfil& Ps = distribucionPresionesSaturacion[m];
        if (P.size() != n + 1 || Ps.size() != n + 1)
            throw ErrorCondensacion(que(nombre) + ": perfiles del mes " + std::to_string(m + 1) +
                                    " de longitud distinta del número de capas");
        Perfil mes(n, 0.0);
        // Taken before the next loop, which may raise the first point to saturation; the chain
        // must start from the real outdoor pressure.
        const double pVe = P.front(), pVi = P.back();
        // A boundary still wet from earlier months stays at saturation even if this month alone
        // would not condense there. That is what lets the stored water evaporate.
        for (std::size_t k = 0; k < n; ++k)
            if (acumulada[k] > 0) P[k] = Ps[k];
        std::vector<std::size_t> planos;
        for (std::size_t k = 0; k <= n; ++k)
            if (P[k] >= Ps[k]) planos.push_back(k);
        // Chains: exterior air, the planes, the interior side.
        std::vector<double> a{pVe}, sc{s.front()};
        // Flows run straight between neighbouring wet planes, skipping the dry boundaries between
        // them. With one plane at point 2 of three layers, the chain is outdoor air, point 2,
        // interior side, and the plane sits at index 1.
        for (std::size_t c : planos) {
            a.push_back(P[c]);
            sc.push_back(s[c]);
        }
        a.push_back(pVi);
        sc.push_back(s[n]);
        // Index j in the chain is the plane j - 1 of the list, because the outdoor end takes index
        // 0; the interior end makes j + 1 always valid.
        for (std::size_t j = 1; j <= planos.size(); ++j) {
            const double cantidad =
                sTotal != 0 ? condensacion::cantidadMensual(a[j + 1] - a[j], sc[j + 1] - sc[j],
                                                            a[j] - a[j - 1], sc[j] - sc[j - 1])
                            : 99.0;
            const std::size_t c = planos[j - 1];
            // Position n (the interior side) holds no water entry.
            if (c >= n) continue;
            // The month keeps its signed amount, while the running total cannot go below zero:
            // 0.02 stored and -0.05 this month leave 0.0, since no more can dry than is there.
            mes[c] = cantidad;
            acumulada[c] = std::max(0.0, acumulada[c] + cantidad);
        }
        resultado.push_back(std::move(mes));
        distribucionCondensadoAcumulado.push_back(acumulada);
    }
    return resultado;
}

// Indoor air is the same all year; only the outdoor side changes from month to month. The months
// are appended in calendar order.
void CerramientoCondInterst::calculoPresionesDeVapor() {
    const auto [tExt, hrExt] = condicionesExteriores();
    const auto [tInt, hrInt] = condicionesInteriores();
    const std::size_t n = std::min(tExt.size(), hrExt.size());
    for (std::size_t m = 0; m < n; ++m) {
        const Perfil t = calculoDistribucionTemperaturas(tInt, tExt[m]);
        Perfil ps = calculoDistribucionPresionesSaturacion(t);
        Perfil pv = calculoDistribucionPresionVapor(presionDeVapor(tInt, hrInt),
                                                    presionDeVapor(tExt[m], hrExt[m]), ps);
        distribucionPresionesSaturacion.push_back(std::move(ps));
        distribucionPresionesVapor.push_back(std::move(pv));
    }
}

// Looks for the first condensing month from August on and makes it the start of the year, so
// accumulation begins with a dry element. If November is the first, the order becomes November to
// October. Names and both pressure lists are turned by the same amount, or a month would be read
// with another's data. When nothing condenses, the calendar order stays and the result is false.
bool CerramientoCondInterst::ordenaMeses() {
    for (int m : kIndiceMeses) {
        const auto i = static_cast<std::size_t>(m);
        if (i >= distribucionPresionesSaturacion.size() || i >= distribucionPresionesVapor.size())
            continue;
        const auto marcas =
            comparaPresiones(distribucionPresionesSaturacion[i], distribucionPresionesVapor[i]);
        if (std::find(marcas.begin(), marcas.end(), true) == marcas.end()) continue;
        const auto girar = [i](auto& lista) {
            if (i < lista.size())
                std::rotate(lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(i),
                            lista.end());
        };
        girar(meses);
        girar(distribucionPresionesSaturacion);
        girar(distribucionPresionesVapor);
        return true;
    }
    return false;
}

// The verdict is a truth value or the missing-data text. A vapour barrier passes at once, before
// the layers are looked at.
void CerramientoCondInterst::calculoCumpleCondInterst() {
    if (tieneBarreraVapor) {
        cumpleCondInterst = qv4z::Valor(true);
        return;
    }
    if (listadoCapas.empty()) {
        cumpleCondInterst = qv4z::Valor(faltanDatos);
        nombreListadoCapas = qv4z::Valor("-");
        return;
    }
    for (const auto& fila : listadoCapas) {
        // The vapour factor is at position 8, so a usable row needs at least nine entries.
        if (!fila.esSecuencia() || fila.size() < 9) {
            cumpleCondInterst = qv4z::Valor(faltanDatos);
            return;
        }
        // An unreadable vapour factor counts as missing data, not as an error. Thickness and
        // conductivity are not tried here, so a bad one throws during the calculation.
        try {
            factorMu(fila);
        } catch (const ErrorCondensacion&) {
            cumpleCondInterst = qv4z::Valor(faltanDatos);
            return;
        }
    }
    calculoPresionesDeVapor();
    const bool hayCondensacion = ordenaMeses();
    // Run even when no month condenses, so that the monthly amounts are filled in for an element
    // that passes.
    distribucionCondensaciones = calculoCantidadCondensada();
    if (!hayCondensacion) {
        cumpleCondInterst = qv4z::Valor(true);
        return;
    }
    double suma = 0;
    if (!distribucionCondensadoAcumulado.empty())
        for (double x : distribucionCondensadoAcumulado.back()) suma += x;
    // An exact comparison works because dried boundaries are clamped to exactly 0.0. Water during
    // the year is accepted as long as all of it has gone by the last month.
    cumpleCondInterst = qv4z::Valor(suma == 0);
}

// Monthly outdoor temperature and humidity, the latter as a fraction. A locality that is itself in
// the table uses its data as they are, without height correction; any other takes its province's
// capital and corrects it.
std::pair<std::vector<double>, std::vector<double>> CerramientoCondInterst::condicionesExteriores()
    const {
    const auto& tabla = datosClimaticosMensualesCondensaciones();
    const auto buscar = [&tabla](const std::string& clave) -> const ClimaCapital* {
        for (const auto& [k, c] : tabla)
            if (k == clave) return &c;
        return nullptr;
    };
    std::vector<double> T, HR;
    std::string loc = localidad;
    const auto inicio = loc.find_first_not_of(" \t\r\n\f\v");
    // Surrounding blanks are removed because the search needs an exact match; a text made only of
    // blanks becomes empty.
    loc = inicio == std::string::npos
              ? ""
              : loc.substr(inicio, loc.find_last_not_of(" \t\r\n\f\v") - inicio + 1);
    if (const auto* c = buscar(loc)) {
        for (std::size_t m = 0; m < 12; ++m) {
            T.push_back(c->T[m]);
            HR.push_back(c->HR[m] / 100.0);
        }
        return {T, HR};
    }
    const qv4z::Calculos::listados::Localizacion localizacion;
    const auto it = localizacion.diccionarioCapitalesDeProvincia.find(provincia);
    if (it == localizacion.diccionarioCapitalesDeProvincia.end())
        throw ErrorCondensacion(que(nombre) + ": la provincia '" + provincia +
                                "' no tiene capital conocida");
    const auto* c = buscar(it->second);
    if (!c)
        throw ErrorCondensacion(que(nombre) + ": no hay clima mensual de la capital '" +
                                it->second + "'");
    // One degree less per 100 m above the capital: 350 m takes off 3.5 °C. A place below the
    // capital is not made warmer.
    const double minoracion = std::max(0.0, desnivelSobreCapitalProvincia) / 100.0;
    for (std::size_t m = 0; m < 12; ++m) {
        const double t = c->T[m] - minoracion;
        // The vapour pressure of the capital is kept while the air gets colder, so the relative
        // humidity rises. It is capped at 0.999 to stay under saturation.
        const double pCapital = presionDeVapor(c->T[m], c->HR[m] / 100.0);
        T.push_back(t);
        HR.push_back(std::min(0.999, pCapital / presionDeSaturacion(t)));
    }
    return {T, HR};
}

// Indoor air is at 20 °C in every class and only the humidity changes. A class other than 5 or 4
// falls to 55 %, without an error.
std::pair<double, double> CerramientoCondInterst::condicionesInteriores() const {
    if (higrometria == "higrometria5") return {20.0, 0.70};
    if (higrometria == "higrometria4") return {20.0, 0.62};
    return {20.0, 0.55};
}

// --- surface check ----------------------------------------------------------

CerramientoCondSuperf::CerramientoCondSuperf(Elemento e, std::string zona, std::string h)
    : cerramientoQIV(std::move(e)),
      zonaClimaticaInvierno(std::move(zona)),
      higrometria(std::move(h)),
      nombre(cerramientoQIV.nombre) {}

double CerramientoCondSuperf::fRsiMinimo(const std::string& higrometria, const std::string& zona) {
    // DA DB-HE/2, Table 1: minimum temperature factor of the interior surface.
    static const std::map<std::string, std::map<std::string, double>> tabla{
        {"higrometria5",
         {{"alpha", 0.7}, {"A", 0.8}, {"B", 0.8}, {"C", 0.8}, {"D", 0.9}, {"E", 0.9}}},
        {"higrometria4",
         {{"alpha", 0.56}, {"A", 0.66}, {"B", 0.66}, {"C", 0.69}, {"D", 0.75}, {"E", 0.78}}},
        {"higrometria3",
         {{"alpha", 0.42}, {"A", 0.5}, {"B", 0.52}, {"C", 0.56}, {"D", 0.61}, {"E", 0.64}}},
    };
    // Class and zone are looked up separately, so the error says which of the two is unknown;
    // neither falls back to a default.
    const auto h = tabla.find(higrometria);
    if (h == tabla.end())
        throw ErrorCondensacion("clase de higrometría desconocida: '" + higrometria + "'");
    const auto z = h->second.find(zona);
    if (z == h->second.end())
        throw ErrorCondensacion("zona climática de invierno desconocida: '" + zona + "'");
    return z->second;
}

// The minimum is obtained first, so an unknown class or zone throws before the element's
// transmittance is asked for.
void CerramientoCondSuperf::calculoCumpleCondSuperf() {
    f_RSI_min = fRsiMinimo(higrometria, zonaClimaticaInvierno);
    if (!cerramientoQIV.U) throw ErrorCondensacion(que(nombre) + ": no tiene transmitancia U");
    // 0.25 m²·K/W is the interior surface resistance used for this check. A U of 0.5 gives 1 -
    // 0.125 = 0.875, which passes the 0.61 of class 3 in zone D. The factor must be strictly above
    // the minimum; an equal one fails.
    f_RSI = 1 - cerramientoQIV.U() * 0.25;
    cumpleCondSuperf = qv4z::Valor(f_RSI > f_RSI_min);
}

}  // namespace norv::interfazQiv
