// Building services base, generator part, storage tanks and the
// constant-efficiency generator. Operations in files by concern beside this
// one: instalacionesHost.cpp (owner, zone, consumption, host rows and tank
// blocks), instalacionesXML.cpp (the tank record), instalacionesImportacion.cpp
// (tanks from the companion application's files).
//
// A kind made with keyword values goes through crearInstalacion<T>(valores):
// the record is made empty and each class of its chain then takes the keys it
// knows, the generator part first, the installation next, the kind last.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace qv4z {
class ObjetoHost;
}

namespace norv::interfazQiv {

class Proyecto;
class DepositoAcumulacion;

// The three services, in the order every per-service field, value and list
// takes: domestic hot water, heating, cooling.
enum class Servicio { ACS = 0, Cal = 1, Ref = 2 };
inline constexpr std::array<Servicio, 3> kServicios{Servicio::ACS, Servicio::Cal, Servicio::Ref};
// "ACS", "Cal", "Ref": the suffix of the service's fields.
const char* sufijo(Servicio s);

class Instalacion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Instalacion> objects{};

    // Keyword values of the kind's constructor: the installation takes
    // proyecto, medida, nombre, zona (a zone NAME, looked up in `proyecto`)
    // and datosOriginalQiv. A kind adds its own after calling its bases'.
    virtual void aplicarValores(const modelo::Valores& kw);

    // The owning project: `proyecto`, else the project of the measure's set.
    // ErrorModelo when neither leads to a project.
    std::shared_ptr<Proyecto> padre() const;
    std::shared_ptr<Proyecto> proyectoPadre() const { return padre(); }
    // The host rating results that apply: the project's, or the measure set's
    // results of the improved building.
    std::shared_ptr<qv4z::ObjetoHost> resultados() const;
    // The zone's name, "Edificio Objeto" without a zone.
    std::string nombreZona() const;
    // Share x net demand / seasonal efficiency of a covered service, 0.0 for
    // one not covered; generation equipment only (energy contributions give
    // their own).
    virtual double consumo(Servicio s);
    double consumoACS() { return consumo(Servicio::ACS); }
    double consumoCal() { return consumo(Servicio::Cal); }
    double consumoRef() { return consumo(Servicio::Ref); }

    // --- hooks of every installation kind
    // Reads the installation from its host row, keeping it in `datosOriginalQiv`
    // (none: the row already kept). Generation equipment reads its generator row.
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // The installation's host row; generation equipment writes its generator row.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // What of the installation its host row has no place for, one sentence per
    // value: the host rates it as it is, but a project read again will lack
    // the value. Nothing for most kinds.
    virtual std::vector<std::string> valoresNoGuardadosEnAnfitrion() { return {}; }
    // Records in the energy-data and gbXML documents; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

// The generator part of every generator of heat or cold; a concrete kind
// derives it together with Instalacion.
class EquipoGeneracion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoGeneracion> objects{};

    // The keys of the generator part: the three service flags, the covered
    // area of each service whose flag is then set, combustible, tipo.
    void aplicarValoresGenerador(const modelo::Valores& kw);

    bool cubre(Servicio s) const;
    // The covered area of a service the generator covers is asked for: its
    // host row gives the area and its share.
    modelo::Errores validadorSuperficie(Servicio s);
    // The six installation-type words; nullopt for no service, or hot water
    // with cooling only.
    std::optional<std::string> tipoInstalacion() const;
    // Sets the three flags from an installation-type word; another text changes nothing.
    void getServiciosCubiertosDesdeDatosOriginalQiv(
        const qv4z::Valor& tipoInstalacion = qv4z::Valor("ACS"));
    // Covered areas from a coverage block [[area, %] x 3]: the area the host holds (a decimal
    // comma or point), else the share rounded to two decimals x reference area / 100, rounded
    // again; 0.0 for a service not covered.
    void getSuperficiesCubiertasDesdeDatosOriginalQiv(const qv4z::Valor& arraySuperficies);

    // m²: the zone's area, else the owning project's.
    double superficieReferencia() const;
    // m²: the building's area.
    double superficieTotal() const;
    // % of the reference area; 0.0 when the area field holds no real number.
    double porcCubierta(Servicio s) const;
    double porcCubiertaACS() const { return porcCubierta(Servicio::ACS); }
    double porcCubiertaCal() const { return porcCubierta(Servicio::Cal); }
    double porcCubiertaRef() const { return porcCubierta(Servicio::Ref); }
    // % of the whole building.
    double porcCubiertaGlobal(Servicio s) const;
    // [[area, %] x 3] as "%0.2f" texts for the services the word includes, else ["", ""].
    qv4z::Valor getArrayCobertura() const;
    // Host-row item 2: the seasonal efficiency of each covered service rounded
    // to two decimals, "" for one not covered.
    virtual qv4z::Valor getArrayRendimientosEstacionales();

    // The generator host row, read (none: the row already kept) and written.
    void importarGeneradorDeQiv(const qv4z::Valor& datosOriginalQiv);
    qv4z::Valor exportarGeneradorAAplicacionQiv();

    // The definition-mode text the kind sets.
    std::string modoDefinicion() const;
    std::shared_ptr<DepositoAcumulacion> depositoAcumulacion() const;

    // --- hooks of every generator kind
    // Seasonal efficiency in %, or "" for a service the kind gives none for.
    virtual qv4z::Valor rendEst(Servicio s);
    qv4z::Valor rendEstACS() { return rendEst(Servicio::ACS); }
    qv4z::Valor rendEstCal() { return rendEst(Servicio::Cal); }
    qv4z::Valor rendEstRef() { return rendEst(Servicio::Ref); }
    // The kind's data block, host-row item 7, read from the kept row and written.
    virtual void importarDeQivDatosConcretos();
    virtual qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv();
};

// A hot-water storage tank, one-to-one with its generator (equipoGeneracion);
// `datosOriginalQiv` is the plain attribute of the block it was last read from.
class DepositoAcumulacion : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DepositoAcumulacion> objects{};
    DepositoAcumulacion();

    std::shared_ptr<EquipoGeneracion> equipoGeneracion() const;
    // "La temperatura alta (ºC) debe ser superior a la temperatura baja (ºC)".
    modelo::Errores validador_temperaturaAlta();

    // W/K, rounded to one decimal.
    virtual double uA() const;
    // The mode's block, or [False] when the tank fails its checks (the tank
    // is then listed in the owner's erroresExportacion, and a tank read from
    // a host block gives that block back unchanged).
    qv4z::Valor exportarAAplicacionQiv();
    // Reads a block (none or empty: the block already kept).
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv = qv4z::Valor());
    // The tank's record of the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre);
    void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    // The tank from its generator's record of the companion extension document.
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);

  protected:
    // The mode's own block items and their reading.
    virtual qv4z::Valor bloque() const;
    virtual void leerBloque(const qv4z::Valor& bloque);
};

class DepositoAcumulacionConocido : public DepositoAcumulacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    double uA() const override;

  protected:
    qv4z::Valor bloque() const override;
    void leerBloque(const qv4z::Valor& bloque) override;
};

class DepositoAcumulacionEstimado : public DepositoAcumulacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    double uA() const override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;

  protected:
    qv4z::Valor bloque() const override;
    void leerBloque(const qv4z::Valor& bloque) override;
};

class DepositoAcumulacionDefecto : public DepositoAcumulacion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    double uA() const override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;

  protected:
    qv4z::Valor bloque() const override;
    void leerBloque(const qv4z::Valor& bloque) override;
};

// Tank surface (m²) of `multiplicador` upright cylinders of 0.5 m radius
// holding `volumen` litres each.
double superficieDeposito(double volumenLitros, double multiplicador);
// λ (W/(m·K)) of an insulant of the tank's list; nullopt for another text.
std::optional<double> conductividadAislamiento(std::string_view tipoAislamiento);

// The generator of known constant seasonal efficiencies, and the base of the
// other kinds' known modes.
class EquipoRendimientoConstante : public virtual Instalacion, public virtual EquipoGeneracion {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<EquipoRendimientoConstante> objects{};
    EquipoRendimientoConstante();

    // Generator part, installation, then the known efficiencies of the covered services.
    void aplicarValores(const modelo::Valores& kw) override;
    modelo::Errores validador_tipo();
    // A covered service's efficiency is checked as a required field.
    modelo::Errores validadorRendConocido(Servicio s);

    qv4z::Valor rendEst(Servicio s) override;
    qv4z::Valor getArrayRendimientosEstacionales() override;
    void importarDeQivDatosConcretos() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;

  private:
    // Its known efficiencies as a list of the row at `posicion` (item 2 or its kind block).
    qv4z::Valor rendimientosEn(int posicion);
};

// A new record of kind T filled from keyword values by its chain.
template <class T>
std::shared_ptr<T> crearInstalacion(const modelo::Valores& kw = {}) {
    auto r = modelo::crear<T>();
    r->aplicarValores(kw);
    return r;
}

}  // namespace norv::interfazQiv
