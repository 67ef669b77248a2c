// Lighting, primary air and energy contributions. Operations in files by
// concern beside this one: iluminacionAireHost.cpp (keyword values, checks and
// the host rows), iluminacionAireTermica.cpp (powers, VEEI, airflow, energy
// supplied per service).
#pragma once

#include <functional>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Iluminacion : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Iluminacion> objects{};

    void aplicarValores(const modelo::Valores& kw) override;
    // "iluminacion".
    std::string tipoInstalacion() const { return "iluminacion"; }
    modelo::Errores validador_controlDeLaIluminacion();
    modelo::Errores validador_superficieConControlIluminacion();
    modelo::Errores validador_actividad();

    // W of the kind: installed, or from the lamp table.
    virtual double potencia() const;
    // W/m² per 100 lx.
    double veei() const;
    // W after daylight control of the controlled area. 0.0 for a lit area of
    // 0; any other failure reaches the caller naming the installation.
    double potenciaReal() const;

    // The 12-item host row.
    qv4z::Valor exportarAAplicacionQiv() override;
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv) override;
    // Item 9: the mode's own pair.
    virtual qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() const;
    virtual void importarDeQivDatosConcretos();
    // One LightingSystem in each document, both with the same id.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

// The owning project's opening rows for the daylight analysis: by default the
// openings' host rows; tests may put others in its place.
extern std::function<qv4z::Valor(Proyecto&)> huecosParaIluminacion;

class IluminacionConocida : public Iluminacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<IluminacionConocida> objects{};
    IluminacionConocida();

    void aplicarValores(const modelo::Valores& kw) override;
    double potencia() const override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() const override;
    void importarDeQivDatosConcretos() override;
};

class IluminacionEstimada : public Iluminacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<IluminacionEstimada> objects{};
    IluminacionEstimada();

    void aplicarValores(const modelo::Valores& kw) override;
    // E·S / (a·b) with the lamp's pair from the lamp table.
    double potencia() const override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() const override;
    void importarDeQivDatosConcretos() override;
};

class AirePrimario : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<AirePrimario> objects{};

    void aplicarValores(const modelo::Valores& kw) override;
    // "ventilacion".
    std::string tipoInstalacion() const { return "ventilacion"; }
    modelo::Errores validador_rendEstRecuperador();
    // m³/h left once heat recovery is accounted for.
    double caudalEquivalente() const;
    // The 6-item host row.
    qv4z::Valor exportarAAplicacionQiv() override;
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv) override;
    // An AirPrimaryEquipment record in the energy-data document only; read
    // back from that record alone.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class ContribucionEnergetica : public virtual Instalacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ContribucionEnergetica> objects{};

    void aplicarValores(const modelo::Valores& kw) override;
    // "renovable".
    std::string tipoInstalacion() const { return "renovable"; }
    modelo::Errores validador_combustible();
    bool checkRenovable() const;
    bool checkGeneracionElectricidad() const;
    bool esSolarTermicaACS() const;
    // kWh/m² supplied: recovered energy over the project's area plus the
    // renewable share of the gross demand.
    double consumo(Servicio s) override;
    // The 6-item host row.
    qv4z::Valor exportarAAplicacionQiv() override;
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv) override;
};

}  // namespace norv::interfazQiv
