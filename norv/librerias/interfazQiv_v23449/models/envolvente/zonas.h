// Zones, sub-zones, shading patterns and the host opaque-element holder.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Zona : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Zona> objects{};

    // --- hooks (the host zone row, spaces and thermal zones in the documents)
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    // Records in the energy-data and gbXML documents; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    // The zone's gbXML Space below `elementoPadre` when `interno`, else its
    // thermal Zone; the Space names the Zone.
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/, bool /*interno*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

class Subzona : public Zona {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Subzona> objects{};
};

class PatronSombra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PatronSombra> objects{};

    // --- hooks (the host pattern row, the pattern in the documents)
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    // Records in the energy-data and gbXML documents; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

class PoligonoSombra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PoligonoSombra> objects{};
};

// A plain object, no record: what it holds comes with its constructor.
class EnvolventeOpacaQiv {};

// The class each host zone object and shading-pattern entry becomes (tiposZona.cpp).
const TablaTipos<Zona>& tablaTiposZona();
const TablaTipos<PatronSombra>& tablaTiposPatronSombra();

}  // namespace norv::interfazQiv
