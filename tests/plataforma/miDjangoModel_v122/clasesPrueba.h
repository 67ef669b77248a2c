// Small record classes for the model layer's tests.
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

namespace prueba {

using modelo::Clase;
using modelo::Errores;
using modelo::Kwargs;
using modelo::Manager;
using modelo::Model;

class Edificio : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Edificio> objects{};
};

// A mixin with a field but no record base.
class Pintado {
  public:
    virtual ~Pintado() = default;
    static Clase& claseModelo();
};

class Elemento : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Elemento> objects{};
    Elemento() { set("tipo", "Generico"); }
    Errores validador_espesor(const Kwargs& kw);
};

class Muro : public Elemento, public Pintado {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Muro> objects{};
    Muro() { set("tipo", "Muro"); }
};

class Instalado : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

// Two record bases: one Model subobject, fields merged first base first.
class MuroInstalado : public Muro, public Instalado {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

class Placa : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Placa> objects{};
};

// Same mixin and base as Muro, the mixin first: its definitions win.
class MuroPintado : public Pintado, public Elemento {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

// Table with a declared name and column layout.
class Grupo : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Grupo> objects{};
};

class Capa : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    static inline const Manager<Capa> objects{};
};

// Table and column names full of SQL: they must be used as names only.
class Hostil : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

// Declares Muro as a base without deriving from it: refused when made.
class MalDeclarada : public Elemento {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
};

// Abstract record class: declared, cannot be made.
class Abstracto : public virtual Model {
  public:
    static Clase& claseModelo();
    Clase& clase() const override { return claseModelo(); }
    virtual double valor() const = 0;
};

}  // namespace prueba
