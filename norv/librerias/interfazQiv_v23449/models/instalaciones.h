// Building services base, generator part, storage tanks and the
// constant-efficiency generator.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/zonas.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// Inherits Model virtually, as EquipoGeneracion does, so that a class deriving from both holds a
// single record and not two.
class Instalacion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    // Lets code holding a base reference reach the descriptor of the real class; a subclass
    // without this override would pass for its parent.
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Instalacion> objects{};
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

// Declares no manager, so objects named through this class is the inherited one, typed for
// DepositoAcumulacion. The two variants below do the same.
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

// Joins installation and generator in one record. It needs its own clase(), because two inherited
// overrides would leave no final one, and its own objects, because the name would be ambiguous
// between the bases.
class EquipoRendimientoConstante : public virtual Instalacion, public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoRendimientoConstante> objects{};
};

}  // namespace norv::interfazQiv
