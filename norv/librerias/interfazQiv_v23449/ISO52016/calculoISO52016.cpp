/*
 * Works out a record's monthly heating and cooling needs by running one balance of losses and
 * gains twice. The first run uses the calendars' constant set-points and yields the gain ratios
 * and time constants that decide how far set-backs lower the heating set-point; the second repeats
 * the balance with the lowered values. Figures travel as monthly lists, January first, cut to the
 * shortest where they meet. The degree sums, day flags and set-point fractions stand apart from
 * that path.
 */
#include "norv/librerias/interfazQiv_v23449/ISO52016/calculoISO52016.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "norv/librerias/interfazQiv_v23449/ISO52016/errores.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv::ISO52016 {

namespace f = libreriaQV4Z::funcionesCalculoISO52016;

namespace {

// Component keys of the monthly split of the total heat-transfer coefficient.
constexpr const char* kHuecos = "Huecos";
constexpr const char* kVentilacion = "Ventilacion";
constexpr const char* kPuentes = "Puentes térmicos";

// Length of the shortest list, so that one index stays inside each of them: 12, 12 and 8 entries
// give 8. With no list at all, SIZE_MAX is left over and becomes 0.
std::size_t comun(std::initializer_list<const ListaMensual*> l) {
    std::size_t n = SIZE_MAX;
    for (auto* x : l) n = std::min(n, x->size());
    return n == SIZE_MAX ? 0 : n;
}

ListaMensual sumar(const ListaMensual& a, const ListaMensual& b) {
    ListaMensual r(comun({&a, &b}));
    for (std::size_t m = 0; m < r.size(); ++m) r[m] = a[m] + b[m];
    return r;
}

double sumaTotal(const ListaMensual& l) {
    double s = 0.0;
    for (double x : l) s += x;
    return s;
}

// January to May and October to December: the first five and the last three entries.
double sumaInvierno(const ListaMensual& l) {
    double s = 0.0;
    for (std::size_t m = 0; m < l.size(); ++m)
        if (m < 5 || m + 3 >= l.size()) s += l[m];
    return s;
}

// July, August and September: no heating season in dwellings.
bool esVeranoResidencial(std::size_t mes) {
    return mes >= 6 && mes <= 8;
}

}  // namespace

// Takes the shortest digits and the exponent from to_chars and lays them out again, since the
// scientific form would show 20 as "2e+01". Infinities and NaN leave first because they have no
// exponent to parse.
std::string reprFloat(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char buf[64];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string s(buf, fin);  // shortest round trip: "-d.ddde±XX"
    // The sign is taken off so that positions count from the first digit; it is put back at the
    // end, also for -0.0.
    const bool negativo = s[0] == '-';
    if (negativo) s.erase(0, 1);
    const auto e = s.find('e');
    const int exp = std::stoi(s.substr(e + 1));
    std::string digitos = s.substr(0, e);
    digitos.erase(std::remove(digitos.begin(), digitos.end(), '.'), digitos.end());
    std::string r;
    // Plain notation covers exponents -4 to 15: 0.00012 stays "0.00012", while 1e16 becomes
    // "1e+16".
    if (exp >= -4 && exp < 16) {
        if (exp < 0) {
            r = "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digitos;
        } else {
            // 1234.5 has digits "12345" and exponent 3, so four digits go before the point and "5"
            // after it. For 1200 the digits "12" are first padded with two zeros.
            const auto enteros = static_cast<std::size_t>(exp + 1);
            if (digitos.size() <= enteros)
                r = digitos + std::string(enteros - digitos.size(), '0') + ".0";
            else
                r = digitos.substr(0, enteros) + "." + digitos.substr(enteros);
        }
    } else {
        r = digitos.substr(0, 1);
        if (digitos.size() > 1) r += "." + digitos.substr(1);
        char e2[16];
        std::snprintf(e2, sizeof e2, "e%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        r += e2;
    }
    return negativo ? "-" + r : r;
}

double consignaConIntermitencia(double temperaturaExterior, double temperaturaConsigna,
                                double aNoche, double aDia, double aFinde) {
    // Each kind of set-back takes its own shortfall from 1; the combined
    // factor stays a share of the set-point's excess over outdoors.
    const double a = std::clamp(1.0 - (1.0 - aNoche) - (1.0 - aDia) - (1.0 - aFinde), 0.0, 1.0);
    // Factors 0.9, 0.95 and 0.85 give a = 0.7, so a set-point of 20 °C with 10 °C outdoors becomes
    // 17 °C. Three factors of 1 leave the set-point as it is, and a = 0 brings it to the outdoor
    // temperature.
    return temperaturaExterior + a * (temperaturaConsigna - temperaturaExterior);
}

std::string reprLista(const std::vector<double>& l) {
    std::string r = "[";
    for (std::size_t i = 0; i < l.size(); ++i) r += (i ? ", " : "") + reprFloat(l[i]);
    return r + "]";
}

std::string CalculoISO52016::nombreEnErrores() const {
    const auto n = getNombre();
    return n.empty() ? std::string("el registro de demanda") : "\"" + n + "\"";
}

// Turns a missing thermostat calendar into an error that names the record and the side, so that
// callers can use the reference without a null check.
const Calendario& CalculoISO52016::termostato(const Calendario* c, const char* cual) const {
    if (!c)
        throw ErrorISO52016(nombreEnErrores() + ": no tiene calendario de termostato de " + cual);
    return *c;
}

void CalculoISO52016::comprobarCalendario(const CalendarioConsigna& c, const char* cual) const {
    const auto errores = c.erroresCampos();
    if (errores.empty()) return;
    std::string motivo;
    for (const auto& e : errores) motivo += (motivo.empty() ? "" : "; ") + e;
    throw ErrorISO52016(nombreEnErrores() + ": el calendario de consigna de " + cual +
                        " no es válido: " + motivo);
}

// Both calendars are checked before a set-point is read, even for a side that is not conditioned,
// because the balance computes both sides in any case.
ResultadoDemandas CalculoISO52016::calculaDemandasISO52016() const {
    comprobarCalendario(calendarioCalefaccion(), "calefacción");
    comprobarCalendario(calendarioRefrigeracion(), "refrigeración");
    // The flags first: an unconditioned side needs no area.
    const bool calefaccion = acondicionadoCalefaccion();
    const bool refrigeracion = acondicionadoRefrigeracion();
    const double superficieNeta = getSuperficieNeta();
    // The negated comparison also refuses an area that is not a number. With neither side
    // conditioned, the area is not used as a divisor, so 0 is accepted.
    if ((calefaccion || refrigeracion) && !(superficieNeta > 0))
        throw ErrorISO52016(nombreEnErrores() + ": la superficie neta debe ser mayor que 0 (es " +
                            reprFloat(superficieNeta) + " m²)");
    const auto continuo = calculoDemandasEnModoContinuo();
    const auto consignaIntermitente = temperaturaConsignaCalefaccionConIntermitencia(
        continuo.gammaHDeCadaMes, continuo.constanteDeTiempo);
    // Just the heating set-points are replaced. Cooling keeps its calendar set-point here, and its
    // intermittency enters below through aCRed.
    const auto intermitente = calculoDemandasEnModoContinuo(consignaIntermitente);
    const double aCRed = coeficienteReductorConsumoFrio();

    ResultadoDemandas r;
    // A side that is not conditioned keeps these twelve zeros; a conditioned one replaces them
    // with its own months.
    r.demandaCalefaccion.assign(12, 0.0);
    r.demandaRefrigeracion.assign(12, 0.0);
    if (calefaccion) {
        r.demandaCalefaccion.clear();
        for (double q : intermitente.demandaCalefaccionContinuo) {
            const double x = f::tokWh(q) / superficieNeta;
            r.demandaCalefaccion.push_back(x > 0 ? x : 0.0);
        }
    }
    if (refrigeracion) {
        r.demandaRefrigeracion.clear();
        for (double q : intermitente.demandaRefrigeracionContinuo) {
            // The balance gives cooling as a positive surplus, and the sign is turned here because
            // the result reports it as 0 or below. A reduced surplus of 50 kWh over 100 m² is
            // stored as -0.5, and a month without surplus as 0.
            const double x = -f::tokWh(q * aCRed) / superficieNeta;
            r.demandaRefrigeracion.push_back(x < 0 ? x : 0.0);
        }
    }
    // The shares come from the continuous balance, not the intermittent one, and are filled in
    // even for a side that is not conditioned.
    r.diccionarioRepartoCalefaccion = continuo.diccionarioRepartoCalefaccion;
    r.diccionarioRepartoRefrigeracion = continuo.diccionarioRepartoRefrigeracion;
    return r;
}

// Balances losses against gains month by month, for heating and cooling in one pass. Negative
// months are left in: calculaDemandasISO52016 cuts them off, and determinaRepartoDemandaAnual
// skips them by their sign.
ResultadoModoContinuo CalculoISO52016::calculoDemandasEnModoContinuo(
    std::optional<ListaMensual> thetaIntSetpointHeating,
    std::optional<ListaMensual> thetaIntSetpointCooling) const {
    const Clima& clima = getClima();
    const ListaMensual te = clima.temperaturasMediasMensuales();
    // The caller builds the text even when verbose is off, so lines that need further formula
    // calls sit in their own verbose blocks below.
    auto decir = [&](const std::string& linea) {
        if (verbose) salidaVerbose() << linea << "\n";
    };
    // kWh per m² of the record's area, for the verbose lines.
    auto porM2 = [&](const ListaMensual& l) {
        ListaMensual r(l.size());
        const double a = getSuperficie();
        // Divides by getSuperficie, not by the net area used for the final results: 360 MJ over
        // 100 m² shows as 1 kWh/m².
        for (std::size_t m = 0; m < l.size(); ++m) r[m] = l[m] / 3.6 / a;
        return r;
    };
    decir("temperaturasExterioresMediasMensuales: " + reprLista(te));
    const ListaMensual tH = thetaIntSetpointHeating
                                ? *thetaIntSetpointHeating
                                : ListaMensual(12, calendarioCalefaccion().temperaturaConsigna);
    const ListaMensual tC = thetaIntSetpointCooling
                                ? *thetaIntSetpointCooling
                                : ListaMensual(12, calendarioRefrigeracion().temperaturaConsigna);
    decir("thetaIntSetpointHeating: " + reprLista(tH));
    decir("thetaIntSetpointCooling: " + reprLista(tC));

    // The coefficients are worked out with the heating set-points and then serve both sides, so tH
    // is an input of the cooling balance as well.
    const auto coef = calculoCoeficientesTransmisionYVentilacionISO52016(tH, te);
    const auto envolventeH = f::getTransferenciaTotalDeCalorPorTransmision(coef.htr, tH, te);
    decir("demandaCalefaccionEnvolvente [kWh/m2]: " + reprLista(porM2(envolventeH)));
    const auto envolventeC = f::getTransferenciaTotalDeCalorPorTransmision(coef.htr, tC, te);
    const auto ventilacionH = f::getTransferenciaTotalDeCalorPorVentilacion(coef.hVe, tH, te);
    if (verbose) {
        decir("demandaCalefaccionVentilacion [kWh/m2]: " + reprLista(porM2(ventilacionH)));
        decir("perdidas ventilacion invierno en kWh/m2");
        decir(qv4z::textoNumero(sumaInvierno(porM2(ventilacionH))));
    }
    const auto ventilacionC = f::getTransferenciaTotalDeCalorPorVentilacion(coef.hVe, tC, te);
    const auto transferenciaH = sumar(envolventeH, ventilacionH);
    const auto transferenciaC = sumar(envolventeC, ventilacionC);

    const auto solaresHuecos =
        f::getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(*this, clima);
    if (verbose) {
        decir("gananciasSolaresHuecos [kWh/m2]: " + reprLista(porM2(solaresHuecos)));
        // Shown only: the openings' transmission at the cooling set-points.
        const auto htrHuecos =
            f::getCoeficientesTransferenciaCalorPorTransmisionHuecos(*this, tH, te);
        decir("transmision huecos [kWh/m2]: " +
              reprLista(porM2(f::getTransferenciaTotalDeCalorPorVentilacion(htrHuecos, tC, te))));
    }
    const auto solaresOpacos =
        f::getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(*this, clima);
    decir("gananciasSolaresOpacos [kWh/m2]: " + reprLista(porM2(solaresOpacos)));
    const auto ocupacion = f::getTransferenciaDeCalorPorOcupacionSensible(
        potenciaMediaMensualCargasSensiblesOcupacion());
    const auto iluminacion =
        f::getTransferenciaDeCalorPorIluminacion(potenciaMediaMensualIluminacion());
    // Equipment goes through the lighting formula because both hooks give the same kind of figure,
    // a mean power in W.
    const auto equipos =
        f::getTransferenciaDeCalorPorIluminacion(potenciaMediaMensualEquiposDefecto());
    decir("ganancias internas [kWh/m2]: " +
          reprLista(porM2(sumar(sumar(ocupacion, iluminacion), equipos))));
    const auto ganancias =
        sumar(sumar(sumar(sumar(solaresHuecos, solaresOpacos), ocupacion), iluminacion), equipos);
    if (verbose) {
        decir("ganancias totales [kWh/m2]: " + reprLista(porM2(ganancias)));
        decir("ganancias invierno en kWh/m2");
        decir(qv4z::textoNumero(sumaInvierno(porM2(ganancias))));
    }

    ResultadoModoContinuo r;
    r.constanteDeTiempo = constanteDeTiempo(coef.htr, coef.hVe);
    const auto alfaH = f::getAlfaH(r.constanteDeTiempo);
    const std::size_t nH = comun({&ganancias, &transferenciaH});
    for (std::size_t m = 0; m < nH; ++m)
        r.gammaHDeCadaMes.push_back(f::getGammaHCalefaccion(ganancias[m], transferenciaH[m]));
    const std::size_t nUH = comun({&r.gammaHDeCadaMes, &alfaH});
    for (std::size_t m = 0; m < nUH; ++m) {
        // eta is the share of the gains that offsets losses: 1000 MJ of losses and 400 MJ of gains
        // at eta 0.9 leave a need of 640 MJ.
        const double eta = f::factorUtilizacionGanaciasCalefaccion(r.gammaHDeCadaMes[m], alfaH[m]);
        r.demandaCalefaccionContinuo.push_back(transferenciaH[m] - ganancias[m] * eta);
    }
    r.diccionarioRepartoCalefaccion =
        determinaRepartoDemandaAnual(coef.listadoDiccionariosReparto, r.demandaCalefaccionContinuo);

    const auto alfaC = f::getAlfaC(r.constanteDeTiempo);
    // Sum over the whole year, the common denominator of the cooling shares; the test below keeps
    // a record without gains from dividing by 0.
    const double gananciasRefrigeracionTotales = sumaTotal(ganancias);
    auto& rr = r.diccionarioRepartoRefrigeracion;
    if (gananciasRefrigeracionTotales != 0.0) {
        const auto porTipo =
            f::getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(*this, clima);
        // 300 MJ through the openings out of 1200 MJ in the year give 0.25. Losses play no part,
        // so these shares split the gains and not the cooling need itself.
        auto cuota = [&](const ListaMensual& l) {
            return sumaTotal(l) / gananciasRefrigeracionTotales;
        };
        rr[kHuecos] = cuota(solaresHuecos);
        for (const char* tipo : {f::kFachada, f::kCubierta, f::kParticion, f::kSuelo})
            rr[tipo] = cuota(porTipo.at(tipo));
        rr["ocupacion"] = cuota(ocupacion);
        rr["iluminacion"] = cuota(iluminacion);
        rr["equipos"] = cuota(equipos);
    } else {
        // The same eight keys with 0, so that a reader of the map finds them whether or not there
        // were gains.
        for (const char* k : {kHuecos, f::kFachada, f::kCubierta, f::kParticion, f::kSuelo,
                              "ocupacion", "iluminacion", "equipos"})
            rr[k] = 0.0;
    }
    const std::size_t nC = comun({&ganancias, &transferenciaC});
    for (std::size_t m = 0; m < nC; ++m)
        r.gammaCDeCadaMes.push_back(f::getGammaCRefrigeracion(ganancias[m], transferenciaC[m]));
    const std::size_t nUC = comun({&r.gammaCDeCadaMes, &alfaC});
    for (std::size_t m = 0; m < nUC; ++m) {
        // Mirror of the heating side: here eta scales the losses, as the part that helps to carry
        // gains away. 900 MJ of gains and 1000 MJ of losses at eta 0.7 leave 200 MJ to remove.
        const double eta =
            f::factorUtilizacionGanaciasRefrigeracion(r.gammaCDeCadaMes[m], alfaC[m]);
        r.demandaRefrigeracionContinuo.push_back(ganancias[m] - transferenciaC[m] * eta);
    }
    return r;
}

// Gathers by month the transmission coefficient htr, the ventilation coefficient hVe and the share
// of each component in their sum. htr leaves ventilation out because the balance computes the two
// flows separately and adds them afterwards.
CalculoISO52016::Coeficientes CalculoISO52016::calculoCoeficientesTransmisionYVentilacionISO52016(
    const ListaMensual& tH, const ListaMensual& te) const {
    const auto huecos = f::getCoeficientesTransferenciaCalorPorTransmisionHuecos(*this, tH, te);
    const auto fachada =
        f::getCoeficientesTransferenciaCalorPorTransmisionCerramientos(*this, f::kFachada, tH, te);
    const auto cubierta =
        f::getCoeficientesTransferenciaCalorPorTransmisionCerramientos(*this, f::kCubierta, tH, te);
    const auto suelo =
        f::getCoeficientesTransferenciaCalorPorTransmisionCerramientos(*this, f::kSuelo, tH, te);
    const auto particion = f::getCoeficientesTransferenciaCalorPorTransmisionCerramientos(
        *this, f::kParticion, tH, te);
    const auto puentes = f::getCoeficientesTransferenciaCalorPorPuentesTermicos(*this);
    Coeficientes c;
    const std::size_t n = comun({&huecos, &fachada, &cubierta, &suelo, &particion, &puentes});
    for (std::size_t m = 0; m < n; ++m)
        c.htr.push_back(fachada[m] + cubierta[m] + suelo[m] + particion[m] + huecos[m] +
                        puentes[m]);
    const double alturaMediaLibre = getAlturaMediaLibre();
    for (double ventilacion : determinaVentilacionMedia()) {
        // 100 m² by 2.5 m at 0.63 changes per hour is 157.5 m³/h, or 0.04375 m³/s.
        const double caudal = getSuperficie() * alturaMediaLibre * ventilacion / 3600.0;  // m³/s
        c.hVe.push_back(f::getHve({caudal}, {1.0}));
    }
    const std::size_t nr = std::min(n, c.hVe.size());
    for (std::size_t m = 0; m < nr; ++m) {
        // Ventilation joins the six transmission parts here, so the seven shares of a month add up
        // to 1, or are all 0 when the sum is 0.
        const std::array<std::pair<const char*, double>, 7> partes{{{f::kFachada, fachada[m]},
                                                                    {f::kCubierta, cubierta[m]},
                                                                    {f::kSuelo, suelo[m]},
                                                                    {f::kParticion, particion[m]},
                                                                    {kHuecos, huecos[m]},
                                                                    {kVentilacion, c.hVe[m]},
                                                                    {kPuentes, puentes[m]}}};
        double hTotal = 0.0;
        for (const auto& [k, h] : partes) hTotal += h;
        Reparto mes;
        for (const auto& [k, h] : partes) mes[k] = hTotal != 0.0 ? h / hTotal : 0.0;
        c.listadoDiccionariosReparto.push_back(std::move(mes));
    }
    return c;
}

ListaMensual CalculoISO52016::constanteDeTiempo(const ListaMensual& htr,
                                                const ListaMensual& hVe) const {
    const double superficie = getSuperficie();
    // The heat capacity is one figure for the record, from its area and construction type; the
    // months enter through htr and hVe.
    const double cm = f::getCapacidadCalorificaInterna(superficie, getTipoConstruccion());
    return f::getConstanteTiempoEdificio(cm, htr, hVe);
}

Reparto CalculoISO52016::determinaRepartoDemandaAnual(const std::vector<Reparto>& listado,
                                                      const ListaMensual& demanda) const {
    // Dwellings leave July to September out of the year, on both sides of the
    // fraction, so that the shares add up to 1.
    const bool residencial = esResidencial();
    auto cuenta = [&](std::size_t mes) { return !residencial || !esVeranoResidencial(mes); };
    double total = 0.0;
    for (std::size_t m = 0; m < demanda.size(); ++m)
        if (cuenta(m) && demanda[m] > 0) total += demanda[m];
    Reparto sumas;
    const std::size_t n = std::min(listado.size(), demanda.size());
    for (std::size_t m = 0; m < n; ++m) {
        // A month at exactly 0 passes and adds 0, so its keys still appear in the result. If no
        // month passes, the map comes back empty.
        if (demanda[m] < 0 || !cuenta(m)) continue;
        // Weighted by need: months of 30 and 10 MJ with shares 0.5 and 0.3 add 15 and 3, which
        // over 40 gives 0.45.
        for (const auto& [k, cuota] : listado[m]) sumas[k] += cuota * demanda[m];
    }
    for (auto& [k, v] : sumas) v = total != 0.0 ? v / total : 0.0;
    return sumas;
}

// Monthly factor for one kind of set-back, 1 meaning no reduction. The steps depend on each other:
// the drops dRed and dFl give the relative time until the reduced temperature is reached, the
// three together give the drop over the set-back period, and factorReductor combines that with the
// hours and repetitions.
ListaMensual CalculoISO52016::coeficienteReductorSaltoTermicoEnFuncionDeLaIntermitencia(
    const ListaMensual& gammaH, double tiempoConsignaReducida, double veces,
    const ListaMensual& tau) const {
    const ListaMensual te = getClima().temperaturasMediasMensuales();
    const auto& c = calendarioCalefaccion();
    // A "reduced" temperature at or above the set-point reduces nothing.
    if (!(c.temperaturaReducida < c.temperaturaConsigna))
        return ListaMensual(comun({&te, &gammaH, &tau}), 1.0);
    const ListaMensual consigna(12, c.temperaturaConsigna);
    const ListaMensual reducida(12, c.temperaturaReducida);
    const auto dRed =
        f::reduccionDelSaltoTermicoAdimensionalConsignaReducida(consigna, reducida, te);
    const auto dFl = f::reduccionDelSaltoTermicoAdimensionalLibreOscilacion(consigna, gammaH, te);
    const auto fHRedLow = f::tiempoRelativoAdimensionalHastaAlcanzarTemperaturaReducida(
        dRed, dFl, tau, tiempoConsignaReducida);
    const auto dPeriodo = f::reduccionDelSaltoTermicoAdimensionalDuranteElPeriodoReducido(
        fHRedLow, dFl, dRed, tiempoConsignaReducida, tau);
    return f::factorReductor(ListaMensual(12, tiempoConsignaReducida), ListaMensual(12, veces),
                             dPeriodo);
}

ListaMensual CalculoISO52016::temperaturaConsignaCalefaccionConIntermitencia(
    const ListaMensual& gammaH, const ListaMensual& tau) const {
    const auto& c = calendarioCalefaccion();
    const auto noche = coeficienteReductorSaltoTermicoEnFuncionDeLaIntermitencia(
        gammaH, c.numeroHorasDiariosReduccionDuranteLaNoche,
        c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana, tau);
    const auto dia = coeficienteReductorSaltoTermicoEnFuncionDeLaIntermitencia(
        gammaH, c.numeroHorasDiariosReduccionDuranteElDia,
        c.numeroDeVecesQueSeRepiteLaReduccionDiurnaALaSemana, tau);
    // Weekend hours are already a weekly figure, so the repetition is 1.0, where night and day
    // pass daily hours and times per week.
    const auto finde = coeficienteReductorSaltoTermicoEnFuncionDeLaIntermitencia(
        gammaH, c.numeroHorasSemanalesReduccionDuranteElFinDeSemana, 1.0, tau);
    const ListaMensual te = getClima().temperaturasMediasMensuales();
    ListaMensual r;
    const std::size_t n = comun({&noche, &dia, &finde, &te});
    for (std::size_t m = 0; m < n; ++m) {
        r.push_back(
            consignaConIntermitencia(te[m], c.temperaturaConsigna, noche[m], dia[m], finde[m]));
    }
    return r;
}

// Cooling has a single factor for the year, built from the weekend hours of its calendar; night
// and day set-backs have no part in it.
double CalculoISO52016::coeficienteReductorConsumoFrio() const {
    return f::coeficienteReductorFrioIntermitencia(
        calendarioRefrigeracion().numeroHorasSemanalesReduccionDuranteElFinDeSemana, 1);
}

// Without a calendar, heating gets 0 and cooling 99, the values that the two degree sums below
// leave out as no set-point.
std::pair<ListaMensual, ListaMensual> CalculoISO52016::temperaturasConsignaEnModoCuasiContinuo(
    const ListaMensual&) const {
    const auto* cal = getCalendarioTermostatoCalefaccion();
    const auto* ref = getCalendarioTermostatoRefrigeracion();
    return {cal ? cal->getValoresMediosMensuales() : ListaMensual(12, 0.0),
            ref ? ref->getValoresMediosMensuales() : ListaMensual(12, 99.0)};
}

// Adds the degrees by which set-points exceed te. With te 10, the set-points 20, 17 and 0 give 10
// + 7 = 17. The test against 0 keeps hours without heating out even when te is below 0.
double CalculoISO52016::gradosHoraCalefaccion(double te, const std::vector<double>& consignas) {
    double s = 0.0;
    for (double c : consignas)
        if (c > 0 && c > te) s += c - te;
    return s;
}

// Measures from te + 10 down to the set-point: with te 20, a set-point of 25 adds 5 and one of 30
// or more adds nothing. 99 is left out by its own test, whatever te is.
double CalculoISO52016::gradosHoraRefrigeracion(double te, const std::vector<double>& consignas) {
    const double umbral = te + 10.0;
    double s = 0.0;
    for (double c : consignas)
        if (c < 99 && c < umbral) s += umbral - c;
    return s;
}

// Gives 1 for a day whose mean set-point is above 0, so one heated hour is enough when the others
// are 0. A missing calendar throws instead of counting as days off.
std::vector<int> CalculoISO52016::determinaDiasIntermitenciaCalefaccion() const {
    std::vector<int> r;
    for (double x :
         termostato(getCalendarioTermostatoCalefaccion(), "calefacción").getValoresMediosDiarios())
        r.push_back(x > 0 ? 1 : 0);
    return r;
}

// The scale is opposite to heating: 99 marks cooling off, so a day counts as 1 once lower hours
// bring its mean below 99.
std::vector<int> CalculoISO52016::determinaDiasIntermitenciaRefrigeracion() const {
    std::vector<int> r;
    for (double x : termostato(getCalendarioTermostatoRefrigeracion(), "refrigeración")
                        .getValoresMediosDiarios())
        r.push_back(x >= 99 ? 0 : 1);
    return r;
}

// Gives 1 when either side is on that day. Both calendars must exist, as the two calls throw
// otherwise, and days beyond the shorter list are dropped.
std::vector<int> CalculoISO52016::determinaDiasIntermitenciaCalefaccionORefrigeracion() const {
    const auto cal = determinaDiasIntermitenciaCalefaccion();
    const auto ref = determinaDiasIntermitenciaRefrigeracion();
    std::vector<int> r;
    for (std::size_t d = 0; d < std::min(cal.size(), ref.size()); ++d)
        r.push_back(cal[d] != 0 ? cal[d] : ref[d]);
    return r;
}

// Availability selects values and does not weight them: 100, 0 and 50 with values 4, 9 and 6
// average just 4 and 6. A month with nothing available still adds an entry, the media of an empty
// list, so later months keep their positions.
ListaMensual CalculoISO52016::filtraValoresLosDiasQueNoHayDisponibilidadYDevuelveMediaMensual(
    const std::vector<std::vector<double>>& disponibilidad,
    const std::vector<std::vector<double>>& valores) {
    ListaMensual r;
    for (std::size_t m = 0; m < std::min(disponibilidad.size(), valores.size()); ++m) {
        ListaMensual filtrados;
        const auto& d = disponibilidad[m];
        const auto& v = valores[m];
        for (std::size_t i = 0; i < std::min(d.size(), v.size()); ++i)
            if (d[i] > 0) filtrados.push_back(v[i]);
        r.push_back(f::media(filtrados));
    }
    return r;
}

// The result has one entry per month that the calendar returns, in the same order; a missing
// calendar throws.
ListaMensual CalculoISO52016::fraccionHorasConsignaCalefaccionEnCadaMes() const {
    ListaMensual r;
    for (const auto& mes :
         termostato(getCalendarioTermostatoCalefaccion(), "calefacción").getValoresMensuales())
        r.push_back(f::determinacionFraccionHorasEnConsignaCalefaccion(mes));
    return r;
}

ListaMensual CalculoISO52016::fraccionDiasConsignaRefrigeracionEnCadaMes() const {
    ListaMensual r;
    for (const auto& mes :
         termostato(getCalendarioTermostatoRefrigeracion(), "refrigeración").getValoresMensuales())
        r.push_back(f::determinacionFraccionDiasEnConsignaRefrigeracion(mes));
    return r;
}

// Mean air changes per hour by month. The calendar holds percentages of the rate, so a month at 50
// with a rate of 0.8 gives 0.4.
ListaMensual CalculoISO52016::determinaVentilacionMedia() const {
    const double tasa = getVentilacion();
    const auto* cal = getCalendarioVentilacion();
    ListaMensual r = cal ? cal->getValoresMediosMensuales() : ListaMensual(12, 100.0);
    for (double& x : r) x = tasa * x / 100.0;
    if (esResidencial()) {
        // In dwellings this replaces June to September (indices 5 to 8), whatever the calendar
        // says: a rate of 0.64 gives (10.24 + 32) / 24 = 1.76.
        const double verano = (tasa * 16 + 32.0) / 24.0;
        for (std::size_t m = 5; m <= 8 && m < r.size(); ++m) r[m] = verano;
    }
    return r;
}

// Sensible heat of the occupants in W, the same for the twelve months. Dwellings use a fixed
// figure per m²; other uses have their intensity and duration read out of the text of
// tipoEdificio.
ListaMensual CalculoISO52016::potenciaMediaMensualCargasSensiblesOcupacion() const {
    const std::string uso = tipoEdificio();
    if (uso == "Vivienda Individual" || uso == "Unifamiliar" || uso == "Bloque de Viviendas")
        return ListaMensual(12, 1.51 * getSuperficie());
    // The first word found decides ("18h" holds "8h").
    static constexpr std::pair<const char*, double> kIntensidad[]{
        {"Baja", 2.0}, {"Media", 6.0}, {"Alta", 10.0}};  // W/m²
    static constexpr std::pair<const char*, double> kDuracion[]{
        {"8h", 0.29}, {"12h", 0.4}, {"16h", 0.52}, {"24h", 0.76}};
    // Returning 0 can mean that no word was found because no table value is 0; the check below
    // relies on this.
    auto primera = [&](const auto& tabla) {
        for (const auto& [palabra, x] : tabla)
            if (uso.find(palabra) != std::string::npos) return x;
        return 0.0;
    };
    const double potencia = primera(kIntensidad);
    const double factor = primera(kDuracion);
    if (potencia == 0.0 || factor == 0.0)
        throw ErrorISO52016(nombreEnErrores() + ": el uso \"" + uso +
                            "\" no es de vivienda ni indica intensidad (Baja, Media, Alta) y "
                            "duración (8h, 12h, 16h, 24h)");
    ListaMensual r;
    // A use with "Media" and "12h" gives 6 * 0.4 = 2.4 W/m², or 240 W for 100 m².
    for (int m = 0; m < 12; ++m) r.push_back(potencia * factor * getSuperficie());
    return r;
}

}  // namespace norv::interfazQiv::ISO52016
