// Fans, pumps and cooling towers of large tertiary buildings. One kind policy
// (lists, host row layout, labels) per kind and one mode part per definition
// mode; operations in files by concern beside this one:
// equiposGranTerciarioHost.cpp (keyword values, codes, host rows, checks),
// equiposGranTerciarioConsumo.cpp (annual consumption).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// What tells fans, pumps and towers apart: their host lists and row layout.
struct PoliticaEquipoGT {
    const char* tipoInstalacion;      // "ventiladores", "bombas", "torresRefrigeracion"
    const char* listaTipos;           // host list of the kind's types
    const char* listaServicios;       // nullptr: the kind carries no service
    const char* tipoCaudalConstante;  // its modes are coded in the constant-flow list
    int pasos, zona, tamano;          // positions of the step list and zone; row length
    const char* etiquetaXML;          // record of the energy-data document; nullptr: none
    const char* etiquetaTipoXML;      // its type child
};

class EquipoElectricoGranTerciario : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciario> objects{};

    using Instalacion::consumo;
    virtual const PoliticaEquipoGT& politica() const;
    std::string tipoInstalacion() const { return politica().tipoInstalacion; }
    std::string modoDefinicion() const;
    // kWh per year: the known field, or worked out anew on every read.
    virtual double consumo();

    void aplicarValores(const modelo::Valores& kw) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv) override;
    // Fans and pumps write their record of the energy-data document; towers none.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    // Fans and pumps from their element of the companion extension document.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;

    // Host codes: the position of the first entry with that text in its list.
    std::int64_t exportarAAplicacionQivTipo() const;
    std::int64_t exportarAAplicacionQivModoDefinicion() const;
    std::int64_t exportarAAplicacionQivServicio() const;
    void importarDeQivTipo();
    void importarDeQivServicio();
    // The type, service and mode must have a host code, or no row can be written.
    modelo::Errores validador_tipo();

    // --- the mode part
    virtual void aplicarValoresModo(const modelo::Valores& kw);
    virtual void completarFila(qv4z::Valor& fila);
    virtual void importarDeQivDatosConcretos();
};

class EquipoElectricoGranTerciarioConocido : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioConocido> objects{};
    EquipoElectricoGranTerciarioConocido();
    double consumo() override;
    void aplicarValoresModo(const modelo::Valores& kw) override;
    void importarDeQivDatosConcretos() override;
};

class EquipoElectricoGranTerciarioEstimado : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioEstimado> objects{};
    EquipoElectricoGranTerciarioEstimado();
    // Power × hours, plus the season without demand at the fraction of power.
    double consumo() override;
    void aplicarValoresModo(const modelo::Valores& kw) override;
    void completarFila(qv4z::Valor& fila) override;
    void importarDeQivDatosConcretos() override;
    modelo::Errores validador_numeroHorasTemporada();
    modelo::Errores validador_fraccionPotenciaNoHayDemanda();
};

class EquipoElectricoGranTerciarioEstimadoPorEscalones
    : public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioEstimadoPorEscalones> objects{};
    EquipoElectricoGranTerciarioEstimadoPorEscalones();
    // The ten step fractions as host number texts, the 10 % step first.
    std::vector<qv4z::Valor> arrayFraccionPotenciaEscalones() const;
    double consumo() override;
    void aplicarValoresModo(const modelo::Valores& kw) override;
    void completarFila(qv4z::Valor& fila) override;
    void importarDeQivDatosConcretos() override;
};

class EquipoElectricoGranTerciarioEstimadoPorCurva
    : public virtual EquipoElectricoGranTerciarioEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoElectricoGranTerciarioEstimadoPorCurva> objects{};
    EquipoElectricoGranTerciarioEstimadoPorCurva();
    double consumo() override;
    void aplicarValoresModo(const modelo::Valores& kw) override;
    void completarFila(qv4z::Valor& fila) override;
    void importarDeQivDatosConcretos() override;
};

class Ventilador : public virtual EquipoElectricoGranTerciario {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Ventilador> objects{};
    const PoliticaEquipoGT& politica() const override;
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
    const PoliticaEquipoGT& politica() const override;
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
    const PoliticaEquipoGT& politica() const override;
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
    // A tower must only run while there is demand.
    modelo::Errores validador_funcionaCuandoNoHayDemanda();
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

// The ten step fields, the 10 % step first.
extern const char* const kCamposEscalones[10];
// The check of step `paso` (1 to 9): not below the step before.
modelo::Validador validadorEscalonGranTerciario(int paso);

}  // namespace norv::interfazQiv
