// Solar protection devices of an opening.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Hueco;

// What every device of an opening gives (no record class of its own): its
// entry of the host protection lists, its solar-factor correctors, its record
// in the energy-data document and its reader of the companion documents.
//
// The correctors ask the host's shading functions (huecosTermica.cpp); the
// host protection list and the documents are written by the opening
// (huecosHost.cpp, huecosXML.cpp); the readers are in huecosImportacion.cpp.
class ProteccionSolar : public virtual modelo::Model {
  public:
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    // The opening the device belongs to; ErrorModelo when it has none.
    std::shared_ptr<Hueco> hueco() const;
    // Solar-factor correctors (1: shades nothing): annual, winter, summer. The
    // base has none (the other element has no annual one).
    virtual double correctorFactorSolar() const;
    virtual double correctorFactorSolarInvierno() const;
    virtual double correctorFactorSolarVerano() const;
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
    // "Clase: <opening's name>" in ASCII, other characters dropped.
    std::string repr() const;

    // --- named arguments: `hueco`, then the kind's own names, numbers
    // converted (a value that is no number throws ErrorModelo); a size not
    // given is taken from the opening where the kind says so.
    void aplicarArgumentos(const modelo::Kwargs& args);
    template <class T>
    static std::shared_ptr<T> crearConArgumentos(const modelo::Kwargs& args = {}) {
        auto d = modelo::crear<T>();
        try {
            d->aplicarArgumentos(args);
        } catch (...) {
            d->delete_();
            throw;
        }
        return d;
    }
};

// A device whose winter and summer correctors come as one pair from the host
// (overhang, setback, louvres): both are 1 in a roof.
class ProteccionSolarPar : public ProteccionSolar {
  public:
    virtual std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const = 0;
    double correctorFactorSolarInvierno() const override;
    double correctorFactorSolarVerano() const override;
};

class Toldo : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Toldo> objects{};
    double correctorFactorSolar() const override;
    double correctorFactorSolarInvierno() const override { return 1.0; }
    double correctorFactorSolarVerano() const override { return correctorFactorSolar(); }
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class Voladizo : public ProteccionSolarPar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Voladizo> objects{};
    double correctorFactorSolar() const override;
    std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class Retranqueo : public ProteccionSolarPar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Retranqueo> objects{};
    double correctorFactorSolar() const override;
    std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const override;
};

class OtroElementoCorrectorSolar : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<OtroElementoCorrectorSolar> objects{};
    // Its stored fields of the same names.
    double correctorFactorSolarInvierno() const override;
    double correctorFactorSolarVerano() const override;
};

class LamasHorizontales : public ProteccionSolarPar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LamasHorizontales> objects{};
    double correctorFactorSolar() const override;
    std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class LamasVerticales : public ProteccionSolarPar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LamasVerticales> objects{};
    double correctorFactorSolar() const override;
    std::pair<double, double> calculoCorrectorFactorSolarInviernoYVerano() const override;
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class Lucernario : public ProteccionSolar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Lucernario> objects{};
    double correctorFactorSolar() const override;
    double correctorFactorSolarInvierno() const override { return correctorFactorSolar(); }
    double correctorFactorSolarVerano() const override { return correctorFactorSolar(); }
    // A horizontal opening's angles.
    double anguloOrientacion() const { return 0.0; }
    double anguloInclinacion() const { return 0.0; }
};

}  // namespace norv::interfazQiv
