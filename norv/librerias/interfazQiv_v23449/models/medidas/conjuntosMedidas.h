// Improvement measure sets.
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class ConjuntoMedidaMejora : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ConjuntoMedidaMejora> objects{};
};

class ConjuntoMedidaMejoraEdificioCompleto : public ConjuntoMedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ConjuntoMedidaMejoraEdificioCompleto> objects{};
};

}  // namespace norv::interfazQiv
