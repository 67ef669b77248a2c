// Host rows shared by the sample projects: texts, opaque elements, openings and
// thermal bridges in the host's array layouts.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/valor/valor.h"

namespace ejemplosHost::filas {

qv4z::Valor t(const char* s);  // Unicode text
qv4z::Valor b(const char* s);  // host 8-bit text
std::string dosDecimales(double x);

struct Opaco {
    const char* nombre;
    const char* tipo;
    const char* orientacion;  // kind slot 5
    double longitud, altura, U, masa;
};
// An element known by its U and mass against outdoor air.
qv4z::Valor fachadaOCubierta(const Opaco& o);
// Slab on the ground: the 17-item form (depth flag and depth before the block).
qv4z::Valor solera(double largo, double ancho);

// The project's data for the host's default-value tables: edition position,
// winter zone, old-code zone.
qv4z::Valor datosDefecto();

// Empty solar-protection list of an opening (25 items).
qv4z::Valor proteccionSolarVacia();

// Shading correctors of an opening: the yearly and winter ones multiply, the
// summer one is the smallest.
struct Correctores {
    double anual = 1.0, invierno = 1.0, verano = 1.0;
    void con(double a, double i, double v) {
        anual *= a;
        invierno *= i;
        verano = std::min(verano, v);
    }
};

// The common attributes of a host opening; `o` has been made of its class.
qv4z::Valor hueco(const std::shared_ptr<qv4z::Envolvente::objetosEnvolvente::HuecoHost>& o,
                  const char* nombre, const char* elemento, const char* tipo,
                  const char* orientacion, double ancho, double alto, const char* porcMarco,
                  double absortividad, bool doble, const Correctores& c,
                  const qv4z::Valor& proteccion);

// A thermal bridge row: ψ and length as number texts, the two fixed items as 8-bit texts.
qv4z::Valor puente(const char* nombre, const char* tipo, double psi, double longitud,
                   const char* elemento);

}  // namespace ejemplosHost::filas
