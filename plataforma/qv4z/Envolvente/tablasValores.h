#pragma once
// Default and estimated U-values and masses of envelope elements and the
// glass and frame values of estimated openings. Data with the source of every
// row: datos/plataforma/envolvente/tablas-valores.json.
//
// "Por defecto" answers are element U-values with surface resistances;
// "Estimado" answers are construction U-values without them (callers add them
// through apendiceE), except partitions: their own Up with both interior
// surface resistances (over a crawl space, 1/Up is the slab resistance Rf). Unset inputs (none)
// take a sound default: edition "Anterior", winter zone C, no insulation. Unknown texts and values
// out of range throw libreriaQV4Z::ErrorEntrada naming the argument.

#include <string>

#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::Envolvente::tablasValores {

struct PropiedadesTermicas {
    double UCerramiento = 0.0;         // W/(m²·K); openings: the glazing
    double densidadCerramiento = 0.0;  // kg/m²
    double FSHueco = 0.0;              // openings: g of the glazing
    double UMarco = 0.0;               // openings: U of the frame
};

// tipo "Fachada", "Cubierta", "Suelo", "Particion" or "Hueco"; enContactoCon
// "aire"/"terreno", the partition case, or none (openings); datos the host's
// input list; modo "Por defecto", "Estimado" or none (openings).
// Whether the tables have values for the HE1 zone: the winter letter of a zone ("D3",
// "alpha1"), or an unset zone, which takes the middle of the range.
bool zonaConocida(const Valor& zonaHE1);

PropiedadesTermicas tablasValores(const Valor& tipo, const Valor& enContactoCon, const Valor& datos,
                                  const Valor& modo);

}  // namespace qv4z::Envolvente::tablasValores
