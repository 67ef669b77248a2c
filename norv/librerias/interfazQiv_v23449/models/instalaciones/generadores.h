// Boilers, heat pumps, Joule-effect heaters and electric boilers. Operations
// in files by concern beside this one: generadoresHost.cpp (kind data blocks
// of the host row, keyword values, kind checks), generadoresTermica.cpp
// (seasonal efficiencies by the host's calculation), generadoresXML.cpp (both
// documents), generadoresImportacion.cpp (the companion application's files).
#pragma once

#include <optional>
#include <string>
#include <vector>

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

    // "<class>: <nombre>", ASCII only: letters outside it are dropped.
    std::string repr() const;
    // One of the three boiler kinds, exactly.
    modelo::Errores validador_tipo();
    // The estimated boilers give no seasonal efficiency for cooling.
    modelo::Errores validador_servicioRef();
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

// The heat-pump kinds: the mixin stands first in each chain, so its fuel
// default and its kind check hold for all three. Operations in
// bombasDeCalorHost.cpp (kind checks, keyword values, data blocks) and
// bombasDeCalorTermica.cpp (seasonal efficiencies, COP and EER).
class BombaDeCalor : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalor> objects{};

    // A heat-pump kind, or a chiller kind for a cooling-only generator.
    modelo::Errores validador_tipo();
    // Hot water with cooling but no heating forms no installation type: the
    // documents leave such a generator out, so it is refused here.
    modelo::Errores validador_servicios();
    // Seasonal efficiency / 100 of a covered service; nullopt for one not covered.
    std::optional<double> cop(Servicio s);
    std::optional<double> copACS() { return cop(Servicio::ACS); }
    std::optional<double> copCal() { return cop(Servicio::Cal); }
    std::optional<double> eerRef() { return cop(Servicio::Ref); }

  protected:
    // The host row holds the kind of a cooling-only pump only: the kind of any
    // other, when given, is not kept.
    std::vector<std::string> tipoNoGuardadoEnAnfitrion();
};

// The generator covers `s` and no other service.
bool cubreSolo(const EquipoGeneracion& g, Servicio s);

// "Aire-Aire", "Aire-Agua", "Agua-Aire", "Agua-Agua": the host row carries the
// position in this list.
extern const char* const kTiposBombaDeCalor[4];

class BombaDeCalorEstimada : public BombaDeCalor,
                             public virtual Instalacion,
                             public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalorEstimada> objects{};
    BombaDeCalorEstimada();

    void aplicarValores(const modelo::Valores& kw) override;
    // Each required only while its condition holds (covered service, several
    // generators, cooling-only generator); the share a generator of one service
    // among several brings is then above 0.
    modelo::Errores validadorCondicional(const char* campo);
    qv4z::Valor rendEst(Servicio s) override;
    // [ACS, Cal, Ref] by the covered services; an error without an installation type.
    qv4z::Valor calculoPropiedadesTermicas();
    qv4z::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const;
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    std::vector<std::string> valoresNoGuardadosEnAnfitrion() override {
        return tipoNoGuardadoEnAnfitrion();
    }
    void exportarAXML(pugi::xml_node elementoPadre) override;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class BombaDeCalorConocida : public BombaDeCalor, public EquipoRendimientoConstante {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalorConocida> objects{};

    // The kind from host-row item 3, then the known efficiencies.
    void importarDeQivDatosConcretos() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

class BombaDeCalorEstimadaPorCurva : public BombaDeCalor,
                                     public virtual Instalacion,
                                     public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<BombaDeCalorEstimadaPorCurva> objects{};
    BombaDeCalorEstimadaPorCurva();

    void aplicarValores(const modelo::Valores& kw) override;
    modelo::Errores validador_tipoBombaDeCalor();
    // Checked with the current minimum as its lower bound.
    modelo::Errores validador_factorCargaParcialMaximo();
    qv4z::Valor rendEst(Servicio s) override;
    qv4z::Valor calculoPropiedadesTermicas();
    qv4z::Kwargs getDatosConcretosCalculoPropiedadesTermicas() const;
    // The ten coefficients a0..a3, b0..b5 as number texts.
    qv4z::Valor getArrayCurvaRendimiento() const;
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    std::vector<std::string> valoresNoGuardadosEnAnfitrion() override {
        return tipoNoGuardadoEnAnfitrion();
    }
    void exportarAXML(pugi::xml_node elementoPadre) override;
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

class NodoDrelk;
// The gbXML fuel word (`powerType` of g:Power) of a generator's equipment
// element, or nothing. The system's own document leaves out a g:Power without
// a figure and marks an electric generator by its energy factor alone:
// "Electricity" then.
std::optional<std::string> tipoPotenciaDrelk(const NodoDrelk& equipo);

}  // namespace norv::interfazQiv
