// Lighting, primary air and energy contributions.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Iluminacion : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Iluminacion> objects{};
};

class IluminacionConocida : public Iluminacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<IluminacionConocida> objects{};
};

class IluminacionEstimada : public Iluminacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<IluminacionEstimada> objects{};
};

class AirePrimario : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<AirePrimario> objects{};
};

class ContribucionEnergetica : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ContribucionEnergetica> objects{};
};

}  // namespace norv::interfazQiv
