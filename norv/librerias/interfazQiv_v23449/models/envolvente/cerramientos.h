// Opaque envelope element base, its three definition modes, and the linear
// thermal bridge.
#pragma once

#include <memory>
#include <utility>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Cerramiento : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Cerramiento> objects{};

    // --- hooks of every element kind (cerramientosHost/Termica/XML/Importacion.cpp
    // beside each kind's family file)
    // Reads the element from its host element array, keeping it in `datosOriginalQiv`.
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // The kind's own items of the host array; the base reads nothing.
    virtual void importarDeQivDatosConcretos(const qv4z::Valor& /*datosOriginalQiv*/) {}
    // The host element array of the element.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // The kind's data block, item 9 of the host element array.
    virtual qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv();
    // The input list of the host's value tables for this kind.
    virtual qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    // U-value in W/(m²·K) and mass per square metre in kg/m², in that order.
    virtual std::pair<double, double> calculoPropiedadesTermicas();
    // The known-mode equivalent that replaces this element, or nullptr when the
    // kind has no conversion (the base's answer).
    virtual std::shared_ptr<Cerramiento> convertirACerramientoConocido() { return nullptr; }
    // The element's construction record below `elementoPadre` of the energy-data
    // document; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    // The element's gbXML Surface below `elementoPadre`; the base writes nothing.
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    // Fills the element from the companion application's documents.
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

class CerramientoDefecto : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CerramientoEstimado : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CerramientoConocido : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class PuenteTermico : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PuenteTermico> objects{};

    // --- hooks (the bridge's host row, its record in each document, its reader)
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

// The class each host element array and each host thermal-bridge row becomes
// (tiposCerramiento.cpp).
const TablaTipos<Cerramiento>& tablaTiposCerramiento();
const TablaTipos<PuenteTermico>& tablaTiposPuenteTermico();

}  // namespace norv::interfazQiv
