// Floors over outside air and on the ground, with the ground-slab mixin.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class SueloExteriorDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class SueloExteriorConocida : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class SueloExteriorEstimada : public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

// A mixin with no record base: its record class is the one that derives from it.
class SueloTerreno {
  public:
    virtual ~SueloTerreno() = default;
    static modelo::Clase& claseModelo();
};

class SueloTerrenoConocido : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class SueloTerrenoDefecto : public SueloTerreno, public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class SueloTerrenoEstimado : public SueloTerreno, public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

}  // namespace norv::interfazQiv
