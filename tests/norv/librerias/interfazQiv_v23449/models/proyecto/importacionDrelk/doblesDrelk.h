// Stand-in readers for the kinds whose companion reader is not there yet: one
// element record and one installation record that note the class the import
// asked for and read what the tests compare.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "tests/comun/envolventePrueba.h"

namespace pruebas {

using namespace norv::interfazQiv;

// Name, gross area, orientation and zone, as every element reader reads them;
// the class asked for and estaXML as plain attributes.
class CerramientoDoble : public Cerramiento {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<CerramientoDoble>("CerramientoDoble", {&Cerramiento::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }

    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override {
        set("proyecto", args.proyecto);
        set("estaXML", args.estaXML);
        const NodoDrelk s(args.elemento);
        set("nombre", s.hijoObligatorio("g:Name").textoCrudo().value_or(""));
        const NodoDrelk g = s.hijoObligatorio("g:RectangularGeometry");
        set("longitud", g.hijoObligatorio("g:Width").numeroObligatorio());
        set("altura", g.hijoObligatorio("g:Height").numeroObligatorio());
        set("superficie", getFloat("longitud") * getFloat("altura"));
        if (auto a = g.hijo("g:Azimuth").entero())
            set("orientacion", diccOrientacion().at(static_cast<int>(*a)));
        if (const NodoDrelk adyacente = s.hijo("g:AdjacentSpaceId"))
            if (auto z = zonaDeEspacio(args, adyacente.atributoObligatorio("spaceIdRef")))
                set("zona", z);
        // A known-mode reader catches its own failure and tells the driver.
        if (s.atributo("fallaConocido"))
            notificarFalloLectura(args, "la lectura de prueba falla a propósito");
    }

    // An exterior wall's Surface, as the element writers give it, with its
    // openings inside.
    std::pair<double, double> calculoPropiedadesTermicas() override { return {0.5, 0.0}; }
    void exportarAGbXML(pugi::xml_node padre) override {
        auto s = padre.append_child("Surface");
        s.append_attribute("id") = ("Surface_" + std::to_string(id())).c_str();
        s.append_attribute("surfaceType") = "ExteriorWall";
        s.append_attribute("exposedToSun") = "true";
        s.append_attribute("constructionIdRef") =
            (nombreClase() + "_" + std::to_string(id())).c_str();
        s.append_child("Name").text() = getText("nombre").c_str();
        if (auto z = getRegistro<Zona>("zona"))
            s.append_child("AdjacentSpaceId").append_attribute("spaceIdRef") = z->idGbXML().c_str();
        auto g = s.append_child("RectangularGeometry");
        g.append_child("Azimuth").text() = diccAzimuth().at(getText("orientacion"));
        g.append_child("Tilt").text() = "90";
        g.append_child("Width").text() = getFloat("longitud");
        g.append_child("Height").text() = getFloat("altura");
        for (const auto& h : relacionados("huecos"))
            std::dynamic_pointer_cast<Hueco>(h)->exportarAGbXML(s, true, {});
    }
};

// Name and zone name of the element it is read from; the class asked for.
class InstalacionDoble : public Instalacion {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<InstalacionDoble>("InstalacionDoble", {&Instalacion::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }

    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override {
        const NodoDrelk e(args.elemento);
        if (auto t = e.hijo("g:Name").texto()) set("nombre", *t);
        if (auto t = e.hijo("d:Name").texto()) set("nombre", *t);
    }
};

inline bool esDeInstalacion(std::string_view clase) {
    static const std::set<std::string, std::less<>> nombres{
        "EfectoJouleEstimada",  "CalderaElectricaEstimada",
        "CalderaEstimada",      "CalderaConocida",
        "BombaDeCalorEstimada", "IluminacionConocida",
        "IluminacionEstimada",  "AirePrimario",
        "VentiladorConocido",   "VentiladorEstimado",
        "BombaConocida",        "BombaEstimada"};
    return nombres.contains(clase);
}

// Doubles for every element class; for the installations too when `todas`.
inline SustitutoDrelk sustitutoDoble(bool instalaciones = true) {
    return [instalaciones](std::string_view clase) -> std::shared_ptr<modelo::Model> {
        std::shared_ptr<modelo::Model> r;
        if (auto* c = modelo::Clase::buscar(clase);
            c && c->esSubclaseDe(Cerramiento::claseModelo()))
            r = modelo::crear<CerramientoDoble>();
        else if (instalaciones && esDeInstalacion(clase))
            r = modelo::crear<InstalacionDoble>();
        if (r) r->set("claseTabla", std::string(clase));
        return r;
    };
}

}  // namespace pruebas
