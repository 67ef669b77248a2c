// A thermal-bridge kind for tests of the walks over records: it writes one
// record to each document, fails half-way through its energy-data record when
// its plain attribute "fallar" is set, and gives a one-item host row.
#pragma once

#include <stdexcept>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"

namespace pruebas {

class PuentePrueba : public norv::interfazQiv::PuenteTermico {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<PuentePrueba>("PuentePrueba",
                                              {&norv::interfazQiv::PuenteTermico::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAXML(pugi::xml_node padre) override {
        padre.append_child("ThermalBridge").append_attribute("name") = getText("nombre").c_str();
        if (tiene("fallar")) throw std::runtime_error("sin longitud");
        padre.append_child("Fin");
    }
    qv4z::Valor exportarAAplicacionQiv() override {
        return qv4z::Valor::lista({qv4z::Valor(getText("nombre"))});
    }
};

}  // namespace pruebas
