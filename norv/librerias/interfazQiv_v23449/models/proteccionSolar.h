// Solar protection devices of an opening.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/huecos.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// Seven kinds of solar protection, each tied to the model layer in the same way: claseModelo gives
// the one description of the type, clase hands that same description to code that holds only a
// modelo::Model, and objects is the typed entry point for its records. Model is a virtual base, so
// a class that joins several of these still holds a single Model part.
class Toldo : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    // An inline static is one object for the whole program, however many sources include the
    // header. Manager<Toldo> is instantiated here while Toldo is still incomplete, so its
    // definition must not need the size or members of Toldo.
    static inline const modelo::Manager<Toldo> objects{};
};

class Voladizo : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Voladizo> objects{};
};

class Retranqueo : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Retranqueo> objects{};
};

class OtroElementoCorrectorSolar : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<OtroElementoCorrectorSolar> objects{};
};

class LamasHorizontales : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LamasHorizontales> objects{};
};

class LamasVerticales : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LamasVerticales> objects{};
};

class Lucernario : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Lucernario> objects{};
};

}  // namespace norv::interfazQiv
