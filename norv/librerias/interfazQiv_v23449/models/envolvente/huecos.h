// Openings: the common record and its three kinds.
//
// The record's own operations are in huecos.cpp (arguments, dimensions, copy,
// quantities), huecosTermica.cpp (glass and frame values, the kinds' copies and
// conversion, solar-factor correctors, 2020 checks), huecosHost.cpp (host opening
// objects and their solar protection list), huecosXML.cpp (both documents) and
// huecosImportacion.cpp (companion files).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Cerramiento;
class Proyecto;
class ProteccionSolar;

// The related names of an opening's solar protection devices, in the order
// every operation visits them.
inline constexpr std::array<const char*, 7> kDispositivosHueco{
    "voladizo", "retranqueo", "lamasHorizontales",       "lamasVerticales",
    "toldo",    "lucernario", "otroElementoControlSolar"};

class Hueco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Hueco> objects{};
    using modelo::Model::duplicar;

    // Class attribute: every opening starts without the host object it was read from.
    Hueco() { set("datosOriginalQiv", nullptr); }

    // --- named arguments (a kind made with T::crearConArgumentos)
    // The opening's own names in their fixed order, numbers converted (a value
    // that is no number throws ErrorModelo), then the dimensions completed and
    // the blind threshold cleared. Kinds add their own names after the base's.
    virtual void aplicarArgumentos(const modelo::Kwargs& args);
    template <class T>
    static std::shared_ptr<T> crearConArgumentos(const modelo::Kwargs& args = {}) {
        auto h = modelo::crear<T>();
        try {
            h->aplicarArgumentos(args);
        } catch (...) {
            h->delete_();
            throw;
        }
        return h;
    }

    // Width, height, multiplier and area, each a number, number text, "" or none, as
    // dimensionesDelAnfitrion reads them.
    void importarDimensiones(const qv4z::Valor& longitud = qv4z::Valor(""),
                             const qv4z::Valor& altura = qv4z::Valor(""),
                             const qv4z::Valor& multiplicador = qv4z::Valor(""),
                             const qv4z::Valor& superficie = qv4z::Valor(""));
    // Copies the 21 common values onto `nuevoHueco` and returns it.
    std::shared_ptr<Hueco> duplicar(Hueco& nuevoHueco) const;
    // Errors of the area: required while a dimension is missing.
    modelo::Errores validador_superficie() const;

    // --- the kind's values and conversions (huecosTermica.cpp)
    // "Estimado" or "Conocido" as the kind's constructor set it; the class
    // name for a bare opening.
    std::string tipo() const;
    virtual double Uvidrio() const;
    virtual double Gvidrio() const;
    virtual double Umarco() const;
    // A copy of the kind for `proyecto` and `cerramiento` (the opening's own when null).
    virtual std::shared_ptr<Hueco> duplicarHueco(
        std::shared_ptr<Proyecto> proyecto = nullptr,
        std::shared_ptr<Cerramiento> cerramiento = nullptr);
    // The known-values window that replaces this opening, or nullptr when the
    // kind has no conversion (the base's answer).
    virtual std::shared_ptr<Hueco> convertirAHuecoConocido() { return nullptr; }

    // --- quantities
    double Uhueco() const;
    double factorSolarHuecoVerano() const;
    double getCTE2020_HE1_ULimite() const;
    // "Techo" in a roof, else the element's orientation text.
    std::string orientacion() const;
    double anguloOrientacion() const;
    double anguloInclinacion() const;
    double irradiacionSolarMesJulio() const;
    // "Clase: nombre (id)" in ASCII, other characters dropped.
    std::string repr() const;

    // --- solar protection devices
    std::shared_ptr<ProteccionSolar> dispositivo(const char* relacion) const;
    bool tieneElementosProteccionSolar() const;
    bool tieneElementosProteccionSolarParaExportacionAAplicacionQIV() const;
    std::vector<std::shared_ptr<ProteccionSolar>> elementosProteccionSolar() const;
    double correctorFactorSolar() const;
    double correctorFactorSolarInvierno() const;
    double correctorFactorSolarVerano() const;

    // --- 2020 checks
    void calculoCumple_CTE2020_HE1_Ulimite();
    void calculoCumple_CTE2020_HE1_permeabilidadAire();
    std::optional<double> getCTE2020_HE1_permeabilidadAireLimite() const;

    // --- host opening objects (huecosHost.cpp)
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    void importarDeQivElementosProteccionSolar(const qv4z::Valor& lista);
    qv4z::Valor exportarAAplicacionQivElementosProteccionSolar() const;
    // The permeability's and the frame absorptance's texts for the host: blank where the
    // opening has none, as the host held it.
    qv4z::Valor permeabilidadParaAnfitrion() const;
    qv4z::Valor absortividadParaAnfitrion() const;

    // --- documents (huecosXML.cpp)
    virtual void exportarAXML(pugi::xml_node elementoPadre);
    // The window-type record below the root.
    virtual void exportarAGbXML(pugi::xml_node elementoPadre);
    // The placement record below a wall's surface (`interno` true), else the window type.
    void exportarAGbXML(pugi::xml_node elementoPadre, bool interno,
                        const std::vector<std::array<double, 3>>& coordenadasVertices = {});

    // --- companion files (huecosImportacion.cpp)
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

// What the two estimated kinds share: glass and frame values from the host's
// value table, the conversion to a known window, the host frame kind.
class HuecoEstimadoBase : public Hueco {
  public:
    double Uvidrio() const override;
    double Gvidrio() const override;
    double Umarco() const override;
    std::shared_ptr<Hueco> convertirAHuecoConocido() override;
    void convertirAHuecoConocidoDatosConcretos(Hueco& nuevoHueco) const;
    qv4z::Valor exportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;

  protected:
    HuecoEstimadoBase() { set("tipo", "Estimado"); }
    // The glass kind handed to the host's value table and written to the host ("" for a door).
    virtual qv4z::Valor tipoVidrioTabla() const = 0;
};

class PuertaEstimada : public HuecoEstimadoBase {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    void aplicarArgumentos(const modelo::Kwargs& args) override;
    // A door's copy is a known window with the door's current values.
    std::shared_ptr<Hueco> duplicarHueco(
        std::shared_ptr<Proyecto> proyecto = nullptr,
        std::shared_ptr<Cerramiento> cerramiento = nullptr) override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;

  protected:
    qv4z::Valor tipoVidrioTabla() const override { return qv4z::Valor(""); }
};

class HuecoEstimado : public HuecoEstimadoBase {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    void aplicarArgumentos(const modelo::Kwargs& args) override;
    std::shared_ptr<Hueco> duplicarHueco(
        std::shared_ptr<Proyecto> proyecto = nullptr,
        std::shared_ptr<Cerramiento> cerramiento = nullptr) override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;

  protected:
    qv4z::Valor tipoVidrioTabla() const override;
};

class HuecoConocido : public Hueco {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    HuecoConocido() { set("tipo", "Conocido"); }

    void aplicarArgumentos(const modelo::Kwargs& args) override;
    double Uvidrio() const override;
    double Gvidrio() const override;
    double Umarco() const override;
    std::shared_ptr<Hueco> duplicarHueco(
        std::shared_ptr<Proyecto> proyecto = nullptr,
        std::shared_ptr<Cerramiento> cerramiento = nullptr) override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
};

// The class each host opening object becomes (tiposHueco.cpp).
const TablaTipos<Hueco>& tablaTiposHueco();

// A second window in front of the opening (huecosTermica.cpp): 0.18 m²·K/W more on a glass or
// frame U-value (a U of 0 stays 0: the opening is then all frame, or the value is missing),
// and 0.82 of the glass's solar factor.
double uConDobleVentana(double U);
double gConDobleVentana(double g);

// --- the project's openings and the host (huecosHost.cpp)
// The host opening object of each opening of the project that validates, in
// record order. With `anotarErrores` the others go to erroresExportacion (the
// export does it; other callers only read the list). The export's step that
// stores it is exportarAAplicacionQivHuecos (proyecto/exportacionCasoBase.h).
qv4z::Valor getArrayAplicacionQivHuecos(Proyecto& p, bool anotarErrores = false);

// --- the companion files' openings (huecosImportacion.cpp)
// One gbXML opening of the companion pair made into a record of `args.proyecto`:
// its kind from its window type, filled by its reader, then its blinds. A
// g:Blind without its d:Blind, and a second device of one kind (the first is
// kept), are skipped and noted in `avisos` when given.
std::shared_ptr<Hueco> importarHuecoDesdeDrelk(const ArgsDrelk& args,
                                               std::vector<std::string>* avisos = nullptr);

}  // namespace norv::interfazQiv
