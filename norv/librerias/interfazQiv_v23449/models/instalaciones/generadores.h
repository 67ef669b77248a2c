// Boilers, heat pumps, Joule-effect heaters and electric boilers.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Caldera : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Caldera> objects{};
};

class CalderaEstimada : public Caldera,
                        public virtual Instalacion,
                        public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaEstimada> objects{};
};

class CalderaConocida : public Caldera, public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaConocida> objects{};
};

class CalderaEstimadaPorCurva : public Caldera,
                                public virtual Instalacion,
                                public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaEstimadaPorCurva> objects{};
};

class BombaDeCalor : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalor> objects{};
};

class BombaDeCalorEstimada : public BombaDeCalor,
                             public virtual Instalacion,
                             public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalorEstimada> objects{};
};

class BombaDeCalorConocida : public BombaDeCalor, public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalorConocida> objects{};
};

class BombaDeCalorEstimadaPorCurva : public BombaDeCalor,
                                     public virtual Instalacion,
                                     public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalorEstimadaPorCurva> objects{};
};

class EfectoJoule : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EfectoJoule> objects{};
};

class EfectoJouleEstimada : public EfectoJoule,
                            public virtual Instalacion,
                            public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EfectoJouleEstimada> objects{};
};

class EfectoJouleConocida : public EfectoJoule, public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EfectoJouleConocida> objects{};
};

class CalderaElectrica : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaElectrica> objects{};
};

class CalderaElectricaEstimada : public CalderaElectrica, public EfectoJouleEstimada {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaElectricaEstimada> objects{};
};

class CalderaElectricaConocida : public CalderaElectrica,
                                 public EfectoJouleConocida,
                                 public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaElectricaConocida> objects{};
};

}  // namespace norv::interfazQiv
