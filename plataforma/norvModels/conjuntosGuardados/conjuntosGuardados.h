// The maker's measure sets as the host project keeps them: one JSON text under the maker
// word in the project's extra information. Top level: set name -> {"esNorv": bool,
// "medidas": [{"nombre", "solucion", "diccElementos": {element name: any}, "espesor": m}]}.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvModels {

struct MedidaGuardada {
    std::string nombre;
    std::string solucion;
    // The element names, in the text's order (the values beside them are not read).
    std::vector<std::string> elementos;
    double espesor = 0.0;  // m
};

struct ConjuntoGuardado {
    std::string nombre;
    bool esNorv = false;
    std::vector<MedidaGuardada> medidas;
};

struct LecturaConjuntos {
    // In the text's order.
    std::vector<ConjuntoGuardado> conjuntos;
    // One line per part left out, naming set and measure.
    std::vector<std::string> avisos;
};

// Reads the stored text. A text that is not a JSON object gives no set and one notice; a set
// or measure that lacks a key, holds another JSON type or a negative thickness is left out
// with a notice naming it, and the rest is read. Never throws for bad input.
LecturaConjuntos leerConjuntosGuardados(std::string_view texto);

// Whether a set holds two measures under one name, as an earlier version stored two thicknesses
// typed on one size (the plug-in's start-up reads them apart).
bool guardaMedidasDeUnNombre(const std::vector<ConjuntoGuardado>& conjuntos);

// The text for these sets, in their order; `diccElementos` maps each element to "".
// Names that are not valid UTF-8 get U+FFFD for each broken sequence.
std::string escribirConjuntosGuardados(const std::vector<ConjuntoGuardado>& conjuntos);

// The name of a measure of a catalogue solution at one size: "{solución} - CODIGO {código}".
// An editable size's code does not say its thickness (every thickness typed on it shares the
// code), so its thickness follows, in millimetres to the micrometre with a decimal comma:
// "… - CODIGO SEPS-MED (63,7 mm)". Two sizes of one product thus never name their measures
// alike.
std::string nombreMedidaCatalogo(std::string_view nombreSolucion, std::string_view codigo,
                                 bool editable, double espesorMm);

// Whether `nombre` (as nombreMedidaCatalogo makes it) carries exactly this characteristic code:
// the whole text after its last " - CODIGO ", but for a thickness after it. A code inside a
// longer one does not count.
bool nombreLlevaCodigo(std::string_view nombreMedida, std::string_view codigo);

}  // namespace norvModels
