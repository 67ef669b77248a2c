// Locality, installation owner, host snapshot and project records.
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class LocalidadQiv : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LocalidadQiv> objects{};

    // One record per distinct municipality name within each province of the
    // host locality table, in table order; the first row of a name wins.
    static void create();
};

class InstalacionesAuxiliar : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class Qiv : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Qiv> objects{};
};

class Proyecto : public InstalacionesAuxiliar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Proyecto> objects{};
};

}  // namespace norv::interfazQiv
