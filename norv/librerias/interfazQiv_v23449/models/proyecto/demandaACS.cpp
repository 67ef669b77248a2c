/*
 * Builds one weight per hour from the daily profile and the month's factor, scales them to add up
 * to 1, and sums them again by month.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/demandaACS.h"

#include <array>

namespace norv::interfazQiv {

namespace {

// Percentage of a day's hot water drawn in each hour, 0 to 23.
constexpr std::array<double, 24> kPerfilDiario{1, 0, 0, 0, 0, 1, 3, 10, 7, 7, 6, 6,
                                               5, 5, 4, 3, 4, 4, 5, 7,  6, 6, 5, 5};
constexpr std::array<int, 12> kDiasMes{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Mains-water factor of each month, k/42.
constexpr std::array<int, 12> kFactorAguaDeRed{42, 41, 39, 38, 35, 32, 29, 30, 32, 36, 39, 42};

}  // namespace

std::pair<std::vector<double>, std::vector<double>> valoresMensualesDemandaACS() {
    std::vector<double> horas;
    horas.reserve(8760);
    for (int mes = 0; mes < 12; ++mes) {
        const double fraccionAguaDeRed = kFactorAguaDeRed[mes] / 42.0;
        for (int dia = 0; dia < kDiasMes[mes]; ++dia)
            for (double pct : kPerfilDiario)
                horas.push_back(pct / 100.0 / 365.0 * fraccionAguaDeRed);
    }
    // The profile adds up to 100, but the monthly factors are mostly below 1, so the raw weights
    // fall short of 1. Dividing by their sum corrects that and cancels the constant 365.
    double factorNormalizacion = 0.0;
    for (double h : horas) factorNormalizacion += h;
    for (double& h : horas) h /= factorNormalizacion;
    std::vector<double> meses(12, 0.0);
    // Runs on across months, in the same order as the hours were added.
    std::size_t hora = 0;
    for (int mes = 0; mes < 12; ++mes)
        for (int i = 0; i < kDiasMes[mes] * 24; ++i) meses[mes] += horas[hora++];
    return {std::move(horas), std::move(meses)};
}

}  // namespace norv::interfazQiv
