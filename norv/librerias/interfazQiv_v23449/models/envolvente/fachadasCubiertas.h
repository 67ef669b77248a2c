// Walls and roofs in their three definition modes, with the orientation and
// ground-roof mixins.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// A mixin with no record base: its record class is the one that derives from it.
class FachadaExterior {
  public:
    virtual ~FachadaExterior() = default;
    static modelo::Clase& claseModelo();
};

class FachadaExteriorDefecto : public CerramientoDefecto, public FachadaExterior {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class FachadaExteriorEstimada : public FachadaExterior, public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class FachadaExteriorConocida : public CerramientoConocido, public FachadaExterior {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class FachadaTerrenoDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class FachadaTerrenoConocida : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class FachadaTerrenoEstimada : public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CubiertaExteriorDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CubiertaExteriorEstimada : public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CubiertaExteriorConocida : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

// A mixin with no record base: its record class is the one that derives from it.
class CubiertaTerreno {
  public:
    virtual ~CubiertaTerreno() = default;
    static modelo::Clase& claseModelo();
};

class CubiertaTerrenoDefecto : public CubiertaTerreno, public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CubiertaTerrenoConocida : public CubiertaTerreno, public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CubiertaTerrenoEstimada : public CubiertaTerreno, public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

}  // namespace norv::interfazQiv
