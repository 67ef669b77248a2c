// Zones, sub-zones, shading patterns and the host opaque-element holder.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Zona : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Zona> objects{};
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
};

class PoligonoSombra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PoligonoSombra> objects{};
};

// A plain object, no record: what it holds comes with its constructor.
class EnvolventeOpacaQiv {};

}  // namespace norv::interfazQiv
