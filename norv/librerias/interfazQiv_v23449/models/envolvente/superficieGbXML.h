// The one gbXML Surface writer of the opaque elements: every kind that has a
// surface describes its form with a FormaSuperficieGbXML row and hands itself
// to escribirSuperficieGbXML from its exportarAGbXML hook
// (superficieGbXMLTipos.cpp).
#pragma once

#include <pugixml.hpp>

namespace norv::interfazQiv {

class Cerramiento;

// The surface's Azimuth element.
enum class AzimutSuperficie {
    Ninguno,      // no Azimuth
    Orientacion,  // the element's `orientacion` through diccAzimuth
    Fijo,         // FormaSuperficieGbXML::azimutFijo
};

// The outline's four corners from the origin o and the sides L and H.
enum class ContornoSuperficie {
    // o, o + L·(c, s, 0), that + H up, o + H up; (c, s) from the azimuth, (1, 0) without one.
    Vertical,
    // (x, y), (x + L, y), (x + L, y + H), (x, y + H), all at z.
    HorizontalPrimeroX,
    // (x, y), (x, y + H), (x + L, y + H), (x + L, y), all at z.
    HorizontalPrimeroY,
};

// Where the outline takes its sides from. "As derived": the field, or the
// square root of the area when both sides are missing and the area is given.
enum class LadosContorno {
    LongitudOArea,  // L: the length, else √area; H: the height as derived
    CadaUnoOArea,   // each side: its field, else √area
    Derivados,      // L and H as derived
    AmbosDados,     // as derived, and only when both are non-zero
};

struct FormaSuperficieGbXML {
    const char* surfaceType = "";
    bool expuestaAlSol = false;  // exposedToSun "true"
    AzimutSuperficie azimut = AzimutSuperficie::Ninguno;
    int azimutFijo = 0;  // for AzimutSuperficie::Fijo
    const char* tilt = "";
    ContornoSuperficie contorno = ContornoSuperficie::Vertical;
    LadosContorno lados = LadosContorno::Derivados;
    // Three origin draws on every call, not only while coordinates are placed.
    bool sorteoSiempre = false;
    // The element's openings are laid along it and written inside its surface.
    bool huecos = false;
    // Width and Height taken from the area are written to 2 decimals (the
    // outline keeps the exact root).
    bool ladosDeAreaRedondeados = false;
};

// Appends the element's Surface below `elementoPadre`. Everything is checked
// before anything is written; a fault (an orientation outside the eight, a
// negative area whose root is needed, a negative opening multiplier, a value
// that is no number, a failing opening) throws ErrorGbXML naming the class,
// id and name, and nothing of the element is appended. The record is not
// changed: sides taken from the area are the document's only. A side with no
// value where the outline needs one leaves out the placement point and the
// outline.
void escribirSuperficieGbXML(Cerramiento& c, pugi::xml_node elementoPadre,
                             const FormaSuperficieGbXML& forma);

}  // namespace norv::interfazQiv
