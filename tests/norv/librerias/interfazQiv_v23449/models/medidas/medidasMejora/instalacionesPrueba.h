// Installation kinds for the measure tests: their host rows carry only what
// the tests change.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "plataforma/qv4z/valor/valor.h"

namespace pruebas {

// An energy contribution whose host row is its name and hot-water and heating shares.
class ContribucionPrueba : public norv::interfazQiv::ContribucionEnergetica {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<ContribucionPrueba>(
                "ContribucionPrueba", {&norv::interfazQiv::ContribucionEnergetica::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    qv4z::Valor exportarAAplicacionQiv() override {
        return qv4z::Valor::lista({getValor("nombre"), getValor("porcACS"), getValor("porcCal")});
    }
};

// Its values: the shares given, nothing generated or recovered.
inline modelo::Valores valoresContribucion(const char* nombre, double acs, double cal) {
    return {{"nombre", nombre},
            {"porcACS", acs},
            {"porcCal", cal},
            {"porcRef", 0.0},
            {"energiaGenerada", 0.0},
            {"calorRecuperadoACS", 0.0},
            {"calorRecuperadoCal", 0.0},
            {"frioRecuperado", 0.0},
            {"energiaConsumida", 0.0}};
}

}  // namespace pruebas
