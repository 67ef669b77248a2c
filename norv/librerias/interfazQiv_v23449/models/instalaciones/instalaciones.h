// Building services base, generator part, storage tanks and the
// constant-efficiency generator.
#pragma once

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Instalacion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Instalacion> objects{};

    // --- hooks of every installation kind
    // Reads the installation from its host row, keeping it in `datosOriginalQiv`.
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // The installation's host row.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // Records in the energy-data and gbXML documents; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

class EquipoGeneracion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoGeneracion> objects{};
};

class DepositoAcumulacion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DepositoAcumulacion> objects{};
};

class DepositoAcumulacionConocido : public DepositoAcumulacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class DepositoAcumulacionEstimado : public DepositoAcumulacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class DepositoAcumulacionDefecto : public DepositoAcumulacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class EquipoRendimientoConstante : public virtual Instalacion, public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoRendimientoConstante> objects{};
};

}  // namespace norv::interfazQiv
