// Solar protection devices of an opening.
#pragma once

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// What every device of an opening gives (no record class of its own): its
// entry of the host protection lists, its solar-factor correctors, its record
// in the energy-data document and its reader of the companion documents.
class ProteccionSolar : public virtual modelo::Model {
  public:
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    // Solar-factor corrector of the device for summer and for winter (1: shades nothing).
    virtual double correctorFactorSolarVerano();
    virtual double correctorFactorSolarInvierno();
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

class Toldo : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Toldo> objects{};
};

class Voladizo : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Voladizo> objects{};
};

class Retranqueo : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Retranqueo> objects{};
};

class OtroElementoCorrectorSolar : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<OtroElementoCorrectorSolar> objects{};
};

class LamasHorizontales : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LamasHorizontales> objects{};
};

class LamasVerticales : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LamasVerticales> objects{};
};

class Lucernario : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Lucernario> objects{};
};

}  // namespace norv::interfazQiv
