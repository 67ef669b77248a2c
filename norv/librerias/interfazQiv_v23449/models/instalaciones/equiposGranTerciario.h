// Fans, pumps and cooling towers of large tertiary buildings.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class EquipoElectricoGranTerciario : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciario> objects{};
};

class EquipoElectricoGranTerciarioConocido : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioConocido> objects{};
};

class EquipoElectricoGranTerciarioEstimado : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioEstimado> objects{};
};

class EquipoElectricoGranTerciarioEstimadoPorEscalones
    : public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioEstimadoPorEscalones> objects{};
};

class EquipoElectricoGranTerciarioEstimadoPorCurva
    : public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioEstimadoPorCurva> objects{};
};

class Ventilador : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Ventilador> objects{};
};

class VentiladorConocido : public Ventilador, public EquipoElectricoGranTerciarioConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<VentiladorConocido> objects{};
};

class VentiladorEstimado : public Ventilador, public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<VentiladorEstimado> objects{};
};

class VentiladorEstimadoPorEscalones : public VentiladorEstimado,
                                       public EquipoElectricoGranTerciarioEstimadoPorEscalones {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<VentiladorEstimadoPorEscalones> objects{};
};

class VentiladorEstimadoPorCurva : public VentiladorEstimado,
                                   public EquipoElectricoGranTerciarioEstimadoPorCurva {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<VentiladorEstimadoPorCurva> objects{};
};

class Bomba : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Bomba> objects{};
};

class BombaConocida : public Bomba, public EquipoElectricoGranTerciarioConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaConocida> objects{};
};

class BombaEstimada : public Bomba, public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaEstimada> objects{};
};

class BombaEstimadaPorEscalones : public BombaEstimada,
                                  public EquipoElectricoGranTerciarioEstimadoPorEscalones {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaEstimadaPorEscalones> objects{};
};

class BombaEstimadaPorCurva : public BombaEstimada,
                              public EquipoElectricoGranTerciarioEstimadoPorCurva {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaEstimadaPorCurva> objects{};
};

class TorreRefrigeracion : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<TorreRefrigeracion> objects{};
};

class TorreRefrigeracionConocida : public TorreRefrigeracion,
                                   public EquipoElectricoGranTerciarioConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<TorreRefrigeracionConocida> objects{};
};

class TorreRefrigeracionEstimada : public TorreRefrigeracion,
                                   public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<TorreRefrigeracionEstimada> objects{};
};

class TorreRefrigeracionEstimadaPorEscalones
    : public TorreRefrigeracionEstimada,
      public EquipoElectricoGranTerciarioEstimadoPorEscalones {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<TorreRefrigeracionEstimadaPorEscalones> objects{};
};

class TorreRefrigeracionEstimadaPorCurva : public TorreRefrigeracionEstimada,
                                           public EquipoElectricoGranTerciarioEstimadoPorCurva {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<TorreRefrigeracionEstimadaPorCurva> objects{};
};

}  // namespace norv::interfazQiv
