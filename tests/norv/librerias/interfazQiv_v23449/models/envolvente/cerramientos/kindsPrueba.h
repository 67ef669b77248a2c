// Element kinds made for the tests of the element base: each fixes its type,
// contact and definition mode as a real kind does, with the mode base's hooks.
#pragma once

#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"

namespace pruebas {

using norv::interfazQiv::Cerramiento;

// A known-mode element of any type and contact.
class ConocidoPrueba : public norv::interfazQiv::CerramientoConocido {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<ConocidoPrueba>(
                "ConocidoPrueba", {&norv::interfazQiv::CerramientoConocido::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    ConocidoPrueba() {
        set("tipo", "Fachada");
        set("enContactoCon", "aire");
        set("modoDefinicionU", "Conocidas");
    }
};

// An estimated-mode element whose thermal calculation gives what it is told.
class EstimadoPrueba : public norv::interfazQiv::CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<EstimadoPrueba>(
                "EstimadoPrueba", {&norv::interfazQiv::CerramientoEstimado::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    EstimadoPrueba() {
        set("tipo", "Fachada");
        set("enContactoCon", "aire");
        set("modoDefinicionU", "Estimadas");
    }
    std::pair<double, double> calculoPropiedadesTermicas() override {
        return {getFloat("uPrueba"), getFloat("masaPrueba")};
    }
};

}  // namespace pruebas
