// Record kinds for tests of the walks over records and of the documents.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace pruebas {

// A bridge that writes one energy-data record, fails half-way through it when
// its plain attribute "fallar" is set, and gives a one-item host row.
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

// A material that writes one record to each document.
class MaterialPrueba : public norv::interfazQiv::Material {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<MaterialPrueba>("MaterialPrueba",
                                                {&norv::interfazQiv::Material::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAXML(pugi::xml_node padre) const override {
        padre.append_child("Material").append_attribute("name") = getText("nombre").c_str();
    }
    void exportarAGbXML(pugi::xml_node padre) const override {
        auto m = padre.append_child("Material");
        m.append_attribute("id") = ("Material" + std::to_string(id())).c_str();
        m.append_child("Name").text() = getText("nombre").c_str();
    }
};

// A project with what its gbXML document needs besides its records: a building
// type, area, free height and the administrative data (named `nombreEdificio`).
inline std::shared_ptr<norv::interfazQiv::Proyecto> proyectoGbXML(
    const std::string& nombreEdificio = "Oficinas") {
    auto p = norv::interfazQiv::Proyecto::crear();
    p->set("tipoEdificio", "Local");
    p->set("superficie", 120.0);
    p->set("alturaMediaLibre", 2.5);
    auto admin = p->relacionado<norv::interfazQiv::DatosAdministrativos>("datosAdministrativos");
    admin->set("nombre", nombreEdificio);
    admin->set("direccion", "Calle Mayor 1");
    admin->set("codigoPostal", "01001");
    return p;
}
// An opaque element whose U is its known value (field "uConocida"): for figures over the
// envelope that are not about the thermal calculation of the real kinds.
class CerramientoUConocida : public norv::interfazQiv::CerramientoConocido {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<CerramientoUConocida>(
                "CerramientoUConocida", {&norv::interfazQiv::CerramientoConocido::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    std::pair<double, double> calculoPropiedadesTermicas() override {
        return {getFloat("uConocida"), 0.0};
    }
};

}  // namespace pruebas
