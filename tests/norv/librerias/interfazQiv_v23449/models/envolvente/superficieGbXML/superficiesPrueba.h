// What the tests of the elements' gbXML surfaces share: a fresh record of a
// kind, the names and points read back from a written surface, the placement
// switch, and the row of the form-per-kind tables.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"

namespace pruebas::superficies {

using Fabrica = std::function<std::shared_ptr<norv::interfazQiv::Cerramiento>()>;
template <class T>
Fabrica fabrica() {
    return
        [] { return std::static_pointer_cast<norv::interfazQiv::Cerramiento>(modelo::crear<T>()); };
}

inline std::vector<std::string> nombres(pugi::xml_node n) {
    std::vector<std::string> r;
    for (pugi::xml_node h : n.children()) r.emplace_back(h.name());
    return r;
}

// "x y z" of a CartesianPoint.
inline std::string punto(pugi::xml_node p) {
    std::string r;
    for (pugi::xml_node c : p.children("Coordinate"))
        r += std::string(r.empty() ? "" : " ") + c.text().as_string();
    return r;
}

inline std::vector<std::string> puntos(pugi::xml_node loop) {
    std::vector<std::string> r;
    for (pugi::xml_node p : loop.children("CartesianPoint")) r.push_back(punto(p));
    return r;
}

inline std::string textoHijo(pugi::xml_node n, const char* hijo) {
    return n.child(hijo) ? n.child(hijo).text().as_string() : "-";
}

// Switches the placement of coordinates for one test.
class Colocacion {
  public:
    explicit Colocacion(bool valor) : antes_(norv::interfazQiv::ponCoordenadasAleatorias) {
        norv::interfazQiv::ponCoordenadasAleatorias = valor;
    }
    ~Colocacion() { norv::interfazQiv::ponCoordenadasAleatorias = antes_; }

  private:
    bool antes_;
};

// One kind's whole surface: draws 10, 20, 30 and the sides each table gives.
struct CasoForma {
    const char* clase;
    Fabrica crear;
    const char* surfaceType;
    bool alSol;
    const char* azimut;  // "-": none
    const char* tilt;
    std::vector<std::string> esquinas;
};
inline void PrintTo(const CasoForma& k, std::ostream* os) {
    *os << k.clase;
}

}  // namespace pruebas::superficies
