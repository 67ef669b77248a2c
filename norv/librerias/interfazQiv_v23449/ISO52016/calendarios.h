// Schedules: a schedule owns yearly periods (days of the year, weekday flags),
// each owning daily periods (hours of the day, one value). Laid out on the
// reference year 2016: hour h of day index d sits at 24·d + h.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/ISO52016/campos.h"

namespace norv::interfazQiv::ISO52016 {

inline constexpr int kAnnoReferencia = 2016;
inline constexpr std::size_t kHorasAnno = 8760;  // 365 days: 31 December lies past it

using Fecha = std::chrono::year_month_day;
Fecha fecha(int anno, int mes, int dia);

class Calendario;
class PeriodoAnual;

class PeriodoDiario {
  public:
    // Reads "horaInicial", "minutoInicial", "horaFinal", "minutoFinal", "valor".
    PeriodoDiario(Id idCMV, const nlohmann::json& fields, const PeriodoAnual& periodoAnual,
                  long id = 0);

    Id idCMV;
    const PeriodoAnual* periodoAnual;  // owner, held by its registry
    int horaInicial, minutoInicial, horaFinal, minutoFinal;
    double valor;
    long id;

    std::string str() const;
};

class PeriodoAnual {
  public:
    // Reads "diaDesde" … "festivo" (the owner is found by the caller).
    PeriodoAnual(Id idCMV, const nlohmann::json& fields, const Calendario& calendario, long id = 0);

    Id idCMV;
    const Calendario* calendario;  // owner, held by its registry
    int diaDesde, mesDesde, diaHasta, mesHasta;
    bool esElPeriodoPorDefecto;
    // Flags by weekday number: 0 Sunday, 1 Monday … 6 Saturday.
    std::array<bool, 7> diasSemana{};
    bool festivo;
    long id;
    std::vector<std::shared_ptr<PeriodoDiario>> periodos;  // in creation order

    // 24 values; an hour no daily period covers is 0, later periods win.
    // std::out_of_range for an hour outside 0–23.
    std::array<double, 24> getArrayDiario() const;
    std::string str() const;
};

class Calendario {
  public:
    // Reads "nombre", "proyecto", "tipoCalendario", "soloLectura".
    Calendario(Id idCMV, const nlohmann::json& fields, long id = 0);

    Id idCMV;
    std::string nombre;
    nlohmann::json proyecto, tipoCalendario, soloLectura;  // stored only
    long id;
    std::vector<std::shared_ptr<PeriodoAnual>> periodos;  // in creation order

    std::string str() const { return nombre; }
    // "copia - N", N the number of loaded schedules plus one.
    static std::string getNombreCalendario();

    // Day index of a date in `anno` (from 0 on 1 January); ErrorISO52016 for an invalid date.
    static int getDiaDelAnno(int dia, int mes, int anno = kAnnoReferencia);
    // 8760 values, 8784 once a period has written 31 December. `anno` sets only
    // the weekday of 1 January.
    std::vector<double> getArrayAnual(int anno = kAnnoReferencia) const;
    // Hours from the start date (included) to the end date (excluded), also across years.
    std::vector<double> getArrayEntreFechas(Fecha fechaInicio = fecha(1, 1, 1),
                                            Fecha fechaFinal = fecha(1, 12, 31)) const;
    // Four values per hour: repeated ("repeticion") or the hour split in four.
    std::vector<double> getArrayEntreFechasValoresCuartoHorarios(
        Fecha fechaInicio = fecha(1, 1, 1), Fecha fechaFinal = fecha(1, 12, 31),
        const std::string& modo = "repeticion") const;

    double valorMaximo() const;  // over the daily periods; −1e15 without any
    double valorMinimo() const;  // 1e15 without any
    static double valorMedio(const std::vector<double>& lista = {});
    std::vector<std::vector<double>> getValoresDiarios() const;
    std::vector<double> getValoresMediosDiarios() const;
    // Twelve lists of the year-1 array: February has 29 days, December stops at 8760.
    std::vector<std::vector<double>> getValoresMensuales() const;
    std::vector<double> getValoresMediosMensuales() const;
    std::vector<double> getValoresDistintosEnElCalendario() const;
    std::map<double, std::size_t> getNumeroDeHorasDeCadaValor() const;
};

// The cut of an annual array (of the year of `fechaInicio`) between two dates.
std::vector<double> cortarEntreFechas(const std::vector<double>& arrayAnnoCompleto,
                                      Fecha fechaInicio, Fecha fechaFinal);

}  // namespace norv::interfazQiv::ISO52016
