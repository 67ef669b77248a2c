#include "norv/librerias/interfazQiv_v23449/ISO52016/calendarios.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"
#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"

namespace norv::interfazQiv::ISO52016 {

namespace {

using namespace std::chrono;

// Weekday of 1 January of `anno`: Monday 0 … Sunday 6.
int diaSemanaUnoEnero(int anno) {
    return static_cast<int>(weekday{sys_days{year{anno} / January / 1}}.iso_encoding()) - 1;
}

// Positions [desde, hasta] of `v`, cut to its length.
void anadirTramo(std::vector<double>& r, const std::vector<double>& v, long desde, long hasta) {
    desde = std::max(desde, 0L);
    hasta = std::min(hasta, static_cast<long>(v.size()) - 1);
    if (desde > hasta) return;
    r.insert(r.end(), v.begin() + desde, v.begin() + hasta + 1);
}

}  // namespace

Fecha fecha(int anno, int mes, int dia) {
    return year{anno} / month{static_cast<unsigned>(mes)} / day{static_cast<unsigned>(dia)};
}

PeriodoDiario::PeriodoDiario(Id idCMV_, const nlohmann::json& fields, const PeriodoAnual& owner,
                             long id_)
    : idCMV(idCMV_), periodoAnual(&owner), id(id_) {
    Campos c(fields);
    horaInicial = c.entero("horaInicial");
    minutoInicial = c.entero("minutoInicial");
    horaFinal = c.entero("horaFinal");
    minutoFinal = c.entero("minutoFinal");
    valor = c.numero("valor");
}

std::string PeriodoDiario::str() const {
    return periodoAnual->str() + "_hasta_las_" + std::to_string(horaFinal) + ":" +
           std::to_string(minutoFinal) + " -" + std::to_string(id);
}

PeriodoAnual::PeriodoAnual(Id idCMV_, const nlohmann::json& fields, const Calendario& owner,
                           long id_)
    : idCMV(idCMV_), calendario(&owner), id(id_) {
    Campos c(fields);
    diaDesde = c.entero("diaDesde");
    mesDesde = c.entero("mesDesde");
    diaHasta = c.entero("diaHasta");
    mesHasta = c.entero("mesHasta");
    esElPeriodoPorDefecto = c.bandera("esElPeriodoPorDefecto");
    // Monday to Sunday are weekday numbers 1 … 6 and 0.
    static constexpr std::array<const char*, 7> kDias{"lunes",   "martes", "miercoles", "jueves",
                                                      "viernes", "sabado", "domingo"};
    for (std::size_t i = 0; i < kDias.size(); ++i) diasSemana[(i + 1) % 7] = c.bandera(kDias[i]);
    festivo = c.bandera("festivo");
}

std::array<double, 24> PeriodoAnual::getArrayDiario() const {
    std::array<double, 24> a{};
    for (const auto& p : periodos) {
        if (p->horaInicial > p->horaFinal) continue;  // nothing wraps past midnight
        if (p->horaInicial < 0 || p->horaFinal > 23)
            throw std::out_of_range("periodo diario " + p->str() + ": horas " +
                                    std::to_string(p->horaInicial) + " a " +
                                    std::to_string(p->horaFinal) + " fuera de 0 a 23");
        for (int h = p->horaInicial; h <= p->horaFinal; ++h)
            a[static_cast<std::size_t>(h)] = p->valor;
    }
    return a;
}

std::string PeriodoAnual::str() const {
    return calendario->str() + "_hasta_el_" + std::to_string(diaHasta) + "_del_" +
           std::to_string(mesHasta) + " - " + std::to_string(id);
}

Calendario::Calendario(Id idCMV_, const nlohmann::json& fields, long id_) : idCMV(idCMV_), id(id_) {
    Campos c(fields);
    nombre = c.texto("nombre");
    proyecto = c.valor("proyecto");
    tipoCalendario = c.valor("tipoCalendario");
    soloLectura = c.valor("soloLectura");
}

std::string Calendario::getNombreCalendario() {
    return "copia - " + std::to_string(datosReferencia().calendarios.all().size() + 1);
}

int Calendario::getDiaDelAnno(int dia, int mes, int anno) {
    const Fecha d1 = fecha(anno, mes, dia);
    if (!d1.ok())
        throw ErrorISO52016("fecha no válida: " + std::to_string(dia) + "/" + std::to_string(mes) +
                            "/" + std::to_string(anno));
    return static_cast<int>((sys_days{d1} - sys_days{fecha(anno, 1, 1)}).count());
}

std::vector<double> Calendario::getArrayAnual(int anno) const {
    std::vector<double> a(kHorasAnno, 0.0);
    a.reserve(kHorasAnno + 24);
    const int diaSemana1 = diaSemanaUnoEnero(anno);
    for (const auto& pa : periodos) {
        const int desde = getDiaDelAnno(pa->diaDesde, pa->mesDesde);
        const int hasta = getDiaDelAnno(pa->diaHasta, pa->mesHasta);
        const auto diario = pa->getArrayDiario();
        for (int dia = desde; dia <= hasta; ++dia) {
            if (!pa->diasSemana[static_cast<std::size_t>((dia + diaSemana1 + 1) % 7)]) continue;
            const auto inicio = static_cast<std::size_t>(24 * dia);
            if (inicio + 24 > a.size()) a.resize(inicio + 24);  // 31 December appends
            std::copy(diario.begin(), diario.end(), a.begin() + static_cast<long>(inicio));
        }
    }
    return a;
}

std::vector<double> cortarEntreFechas(const std::vector<double>& completo, Fecha fechaInicio,
                                      Fecha fechaFinal) {
    const int annoInicio = static_cast<int>(fechaInicio.year());
    const int annoFinal = static_cast<int>(fechaFinal.year());
    const long indiceInicio =
        24L *
        Calendario::getDiaDelAnno(static_cast<int>(static_cast<unsigned>(fechaInicio.day())),
                                  static_cast<int>(static_cast<unsigned>(fechaInicio.month())));
    const long indiceFinal =
        24L *
            Calendario::getDiaDelAnno(static_cast<int>(static_cast<unsigned>(fechaFinal.day())),
                                      static_cast<int>(static_cast<unsigned>(fechaFinal.month()))) -
        1;
    std::vector<double> r;
    if (annoInicio == annoFinal) {
        anadirTramo(r, completo, indiceInicio, indiceFinal);
    } else if (annoInicio < annoFinal) {
        // The first year stops at the fixed 8760: 31 December is never part of it.
        anadirTramo(r, completo, indiceInicio, static_cast<long>(kHorasAnno) - 1);
        for (int n = 1; n < annoFinal - annoInicio; ++n)
            r.insert(r.end(), completo.begin(), completo.end());
        anadirTramo(r, completo, 0, indiceFinal);
    }
    return r;
}

std::vector<double> Calendario::getArrayEntreFechas(Fecha fechaInicio, Fecha fechaFinal) const {
    if (fechaInicio.year() > fechaFinal.year()) return {};
    return cortarEntreFechas(getArrayAnual(static_cast<int>(fechaInicio.year())), fechaInicio,
                             fechaFinal);
}

std::vector<double> Calendario::getArrayEntreFechasValoresCuartoHorarios(
    Fecha fechaInicio, Fecha fechaFinal, const std::string& modo) const {
    const auto horas = getArrayEntreFechas(fechaInicio, fechaFinal);
    const bool repetir = modo == "repeticion";
    std::vector<double> r;
    r.reserve(horas.size() * 4);
    for (double x : horas) r.insert(r.end(), 4, repetir ? x : x / 4.0);
    return r;
}

double Calendario::valorMaximo() const {
    double m = -1.0e15;
    for (const auto& pa : periodos)
        for (const auto& pd : pa->periodos) m = std::max(m, pd->valor);
    return m;
}

double Calendario::valorMinimo() const {
    double m = 1.0e15;
    for (const auto& pa : periodos)
        for (const auto& pd : pa->periodos) m = std::min(m, pd->valor);
    return m;
}

double Calendario::valorMedio(const std::vector<double>& lista) {
    if (lista.empty()) return 0.0;
    double s = 0.0;
    for (double x : lista) s += x;
    return s / static_cast<double>(lista.size());
}

std::vector<std::vector<double>> Calendario::getValoresDiarios() const {
    const auto horas = getArrayAnual();
    std::vector<std::vector<double>> r;
    r.reserve(horas.size() / 24);
    for (std::size_t i = 0; i < horas.size(); i += 24)
        r.emplace_back(horas.begin() + static_cast<long>(i),
                       horas.begin() + static_cast<long>(std::min(i + 24, horas.size())));
    return r;
}

std::vector<double> Calendario::getValoresMediosDiarios() const {
    std::vector<double> r;
    for (const auto& d : getValoresDiarios())
        r.push_back(libreriaQV4Z::funcionesCalculoISO52016::media(d));
    return r;
}

std::vector<std::vector<double>> Calendario::getValoresMensuales() const {
    // One array of the year 1 (1 January a Monday), cut month by month as
    // between the 1st of each month and the 1st of the next.
    const auto anual = getArrayAnual(1);
    std::vector<std::vector<double>> r;
    r.reserve(12);
    for (int mes = 1; mes <= 12; ++mes)
        r.push_back(cortarEntreFechas(anual, fecha(1, mes, 1),
                                      mes < 12 ? fecha(1, mes + 1, 1) : fecha(2, 1, 1)));
    return r;
}

std::vector<double> Calendario::getValoresMediosMensuales() const {
    std::vector<double> r;
    for (const auto& m : getValoresMensuales()) r.push_back(valorMedio(m));
    return r;
}

std::vector<double> Calendario::getValoresDistintosEnElCalendario() const {
    std::vector<double> r;
    for (const auto& pa : periodos)
        for (const auto& pd : pa->periodos)
            if (std::find(r.begin(), r.end(), pd->valor) == r.end()) r.push_back(pd->valor);
    return r;
}

std::map<double, std::size_t> Calendario::getNumeroDeHorasDeCadaValor() const {
    const auto distintos = getValoresDistintosEnElCalendario();
    const auto anual = getArrayAnual();
    std::map<double, std::size_t> r;
    for (double k : distintos)
        r[k] = static_cast<std::size_t>(std::count(anual.begin(), anual.end(), k));
    return r;
}

}  // namespace norv::interfazQiv::ISO52016
