/*
 * Estimates the share of solar energy that passes a glazing with a shading device, by one formula
 * for an outside device and another for an inside one. The 45° slat variant corrects transmittance
 * and reflectance, then uses the inside formula.
 */
#include "norv/librerias/interfazQiv_v23449/EN13363/sombreadores.h"

namespace norv::interfazQiv::EN13363 {

namespace {

double inversoUg(double Ug) {
    if (Ug == 0.0) throw ErrorSombreador("la transmitancia del vidrio Ug no puede ser 0");
    return 1.0 / Ug;
}

// Inside device: G2 = 30 W/m²K.
double interior(double Ug, double g, double T, double R) {
    const double alpha = 1.0 - T - R;
    const double G = 1.0 / (inversoUg(Ug) + 1.0 / 30.0);
    return g * (1.0 - g * R - alpha * G / 30.0);
}

}  // namespace

double dispositivoProteccionSolarExterior(double Ug, double g, double T_eB, double R_eB) {
    // G1 = 5 and G2 = 10 W/m²K.
    const double alpha = 1.0 - T_eB - R_eB;
    const double G = 1.0 / (inversoUg(Ug) + 0.2 + 0.1);
    return T_eB * g + alpha * G / 10.0 + T_eB * (1.0 - g) * G / 5.0;
}

double dispositivoProteccionSolarInterior(double Ug, double g, double T_eB, double R_eB) {
    return interior(Ug, g, T_eB, R_eB);
}

double dispositivoProteccionSolarInteriorLamas45(double Ug, double g, double T_eB, double R_eB) {
    // With T_eB 0.2 and R_eB 0.4, T = 0.13 + 0.06 = 0.19 and R = 0.4 * 0.89 = 0.356.
    const double T = 0.65 * T_eB + 0.15 * R_eB;
    const double R = R_eB * (0.7 * T_eB + 0.75);
    return interior(Ug, g, T, R);
}

}  // namespace norv::interfazQiv::EN13363
