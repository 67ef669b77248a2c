// Boilers, heat pumps, Joule-effect heaters and electric boilers. Operations
// in files by concern beside this one: generadoresHost.cpp (kind data blocks
// of the host row, keyword values, kind checks), generadoresTermica.cpp
// (seasonal efficiencies by the host's calculation), generadoresXML.cpp (both
// documents), generadoresImportacion.cpp (the companion application's files).
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// The seasonal efficiency (%) that the host computes for a generator: the
// owner project's climate zone, programme and use profile, the generator's
// installation type, mode, kind and fuel, then the kind's own keywords.
qv4z::Valor calculoRendimientoHost(EquipoGeneracion& g, const qv4z::Kwargs& datosConcretos);

class Caldera : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Caldera> objects{};

    // One of the three boiler kinds, exactly.
    modelo::Errores validador_tipo();
};

class CalderaEstimada : public Caldera,
                        public virtual Instalacion,
                        public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaEstimada> objects{};
    CalderaEstimada();

    void aplicarValores(const modelo::Valores& kw) override;
    qv4z::Valor rendEst(Servicio s) override;
    qv4z::Valor calculoPropiedadesTermicas();
    qv4z::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const;
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class CalderaConocida : public Caldera, public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaConocida> objects{};

    // The block by the installation-type word: [ACS], [Cal] or [ACS, Cal];
    // none for another word.
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class CalderaEstimadaPorCurva : public Caldera,
                                public virtual Instalacion,
                                public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaEstimadaPorCurva> objects{};
    CalderaEstimadaPorCurva();

    void aplicarValores(const modelo::Valores& kw) override;
    // Each maximum is checked with the current minimum as its lower bound.
    modelo::Errores validador_factorCargaParcialMaximo();
    modelo::Errores validador_temperaturaMaximaImpulsionAgua();
    qv4z::Valor rendEst(Servicio s) override;
    qv4z::Valor calculoPropiedadesTermicas();
    qv4z::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const;
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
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

    // "Efecto Joule", exactly.
    modelo::Errores validador_tipo();
};

class EfectoJouleEstimada : public EfectoJoule,
                            public virtual Instalacion,
                            public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EfectoJouleEstimada> objects{};
    EfectoJouleEstimada();

    void aplicarValores(const modelo::Valores& kw) override;
    // A heater covers no cooling, and a covered service needs its nominal efficiency.
    modelo::Errores validador_rendNominal();
    qv4z::Valor rendEst(Servicio s) override;
    qv4z::Valor calculoPropiedadesTermicas();
    qv4z::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const;
    // [[ACS, Cal, ""], [F, F, T], [F, "1.0", "0.0"] or []]
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class EfectoJouleConocida : public EfectoJoule, public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EfectoJouleConocida> objects{};
    EfectoJouleConocida();

    void aplicarValores(const modelo::Valores& kw) override;
};

class CalderaElectrica : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaElectrica> objects{};

    // One of the three boiler kinds, exactly.
    modelo::Errores validador_tipo();
};

class CalderaElectricaEstimada : public CalderaElectrica, public EfectoJouleEstimada {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaElectricaEstimada> objects{};

    // The boiler kind from host-row item 3, then the heater's block.
    void importarDeQivDatosConcretos() override;
};

class CalderaElectricaConocida : public CalderaElectrica,
                                 public EfectoJouleConocida,
                                 public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CalderaElectricaConocida> objects{};

    // The boiler kind from host-row item 3, then the known efficiencies.
    void importarDeQivDatosConcretos() override;
};

}  // namespace norv::interfazQiv
