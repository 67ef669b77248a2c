#pragma once
// A 10 m × 10 m one-storey box used by the tests and the benchmark.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"

namespace pruebaISO52016 {

namespace f = libreriaQV4Z::funcionesCalculoISO52016;

struct Registro : f::RegistroDemanda {
    std::vector<f::Elemento> lista;
    double psiL = 10.0;
    double area = 100.0;
    const std::vector<f::Elemento>& elementos() const override { return lista; }
    double sumaPsiL() const override { return psiL; }
    double superficie() const override { return area; }
};

// Round figures so that the hand calculation stays readable.
struct Clima : f::ClimaSolar {
    std::map<std::string, std::array<double, 12>> r{
        {"Sur", {100, 110, 120, 110, 100, 90, 95, 105, 115, 110, 95, 90}},
        {"Norte", {20, 25, 35, 40, 50, 55, 55, 45, 38, 28, 20, 18}},
        {"Este", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
        {"Oeste", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
        {"Techo", {60, 80, 120, 150, 180, 200, 220, 200, 150, 100, 65, 50}}};
    std::array<double, 12> radiacionPorOrientacion(const std::string& o) const override {
        return r.at(o == "Cubierta" ? "Techo" : o);
    }
};

inline f::Elemento elemento(const std::string& tipo, double area, double U, const std::string& o,
                            bool exterior = true) {
    f::Elemento e;
    e.tipo = tipo;
    e.area = area;
    e.U = U;
    e.orientacion = o;
    e.alExterior = exterior;
    return e;
}

// Facades U 0.5 (27 m² each, south 21 m² net), roof 100 m² U 0.4, ground floor
// 100 m² U 0.5, south window 6 m² U 3.0 g 0.75 frame 25 %, Σψ·L 10 W/K.
inline Registro caja() {
    Registro p;
    p.lista = {elemento(f::kFachada, 27, 0.5, "Norte"),   elemento(f::kFachada, 27, 0.5, "Este"),
               elemento(f::kFachada, 27, 0.5, "Oeste"),   elemento(f::kFachada, 21, 0.5, "Sur"),
               elemento(f::kCubierta, 100, 0.4, "Techo"), elemento(f::kSuelo, 100, 0.5, "", false)};
    auto v = elemento(f::kHueco, 6, 3.0, "Sur");
    v.g = 0.75;
    v.fraccionMarco = 0.25;
    p.lista.push_back(v);
    return p;
}

}  // namespace pruebaISO52016
