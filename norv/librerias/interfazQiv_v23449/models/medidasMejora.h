// Improvement measures of a measure set.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// Virtual inheritance lets a subclass that also takes another base deriving virtually from Model
// hold a single Model subobject. A Model pointer can't be static_cast down through a virtual base,
// so code that needs the concrete measure uses dynamic_pointer_cast.
class MedidaMejora : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    // Virtual, so a record held as a plain Model still answers with its concrete class; a new
    // subclass has to override it or it passes for its parent.
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejora> objects{};
};

class MedidaMejoraAislamiento : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    // Hides the inherited manager; without it the name would resolve to the one typed for
    // MedidaMejora.
    static inline const modelo::Manager<MedidaMejoraAislamiento> objects{};
};

class MedidaMejoraHueco : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraHueco> objects{};
};

class MedidaMejoraPT : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraPT> objects{};
};

class MedidaMejoraEdificioCompleto : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraEdificioCompleto> objects{};
};

// The one measure with a second base, whose members it gains beside those of MedidaMejora.
class MedidaMejoraInstalaciones : public MedidaMejora, public InstalacionesAuxiliar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraInstalaciones> objects{};
};

}  // namespace norv::interfazQiv
