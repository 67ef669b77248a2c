#pragma once
// The host's glass and frame library (the code's product catalogue):
// datos/plataforma/envolvente/libreria-vidrios-marcos.json.

#include <optional>
#include <string>

#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::Envolvente::libreriaVidriosMarcos {

struct Vidrio {
    std::string nombre, grupo;
    double U = 0.0;  // W/(m²·K)
    double g = 0.0;  // solar factor at normal incidence
};
struct Marco {
    std::string nombre, grupo;
    double U = 0.0;             // W/(m²·K)
    double absortividad = 0.0;  // solar absorptance
};

std::optional<Vidrio> buscarVidrio(const std::string& nombre);
std::optional<Marco> buscarMarco(const std::string& nombre);

// A fresh host value for the application's libreriaVidriosMarcos:
// [["Vidrios", [[nombre, grupo, U, g], …]], ["Marcos", [[nombre, grupo, U, absortividad], …]]],
// names as the host's 8-bit texts.
Valor libreriaVidriosMarcos();

}  // namespace qv4z::Envolvente::libreriaVidriosMarcos
