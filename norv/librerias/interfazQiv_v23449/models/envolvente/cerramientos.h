// Opaque envelope element base, its three definition modes, and the linear
// thermal bridge.
//
// The base's operations live in files by concern beside this one:
// cerramientosHost.cpp (host element array and bridge row), cerramientosTermica.cpp
// (thermal properties, 2020 checks, mode conversions), cerramientosXML.cpp (the
// bridge's record), cerramientosImportacion.cpp (companion files).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;
class Zona;
class PatronSombra;
class SistemaConstructivo;

// The insulation data an element takes when it turns into its estimated form.
struct DatosAislamiento {
    bool tieneAislamiento = false;
    bool definidoPorTipoAislamiento = false;
    modelo::Dato tipoAislamiento;
    modelo::Dato espesorAislamiento;
    modelo::Dato conductividadAislamiento;
    modelo::Dato resistenciaAislamiento;
};

// Whether an opening that points at an element is the element's own: a measure set's
// replacement windows point at the project's elements too, but belong to the set.
bool esHuecoPropio(const modelo::Model& hueco);

// An opaque element's gross area less its own openings, m²; an opening whose
// area cannot be read fails.
double superficieNetaCerramiento(const modelo::Model& cerramiento);

// An element's or an opening's `longitud`, `altura`, `multiplicador` and `superficie` from the
// texts (or numbers) the host's page holds, each read with a decimal comma or point; one that
// does not read leaves its field as it was. The area is the one the host holds, which it rates
// also where it was typed apart from the sides; the sides' product only where it leaves it blank
// (qv4z::cifraEnBlanco). One typed that is no number is refused (qv4z::CifraIlegible naming it as
// `figuraSuperficie`), as the host's rating refuses it.
void dimensionesDelAnfitrion(modelo::Model& r, const qv4z::Valor& longitud,
                             const qv4z::Valor& altura, const qv4z::Valor& multiplicador,
                             const qv4z::Valor& superficie, std::string_view figuraSuperficie);

class Cerramiento : public virtual modelo::Model, public AnadirAislamientoACerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Cerramiento> objects{};

    // An empty host array kept, `definidoPorCapas` false (a field of the known mode only).
    Cerramiento();

    // --- identity
    // "<class>: <nombre>", characters outside ASCII dropped.
    std::string repr() const;
    // `nombre` cut or padded with blanks to exactly 30 characters.
    std::string nombreParaTabla() const;
    // The zone's name, "Edificio Objeto" without a zone.
    std::string nombreZona() const;
    std::shared_ptr<Proyecto> proyecto() const;
    std::shared_ptr<Zona> zona() const;

    // The gross area is required only while a dimension is missing.
    modelo::Errores validador_superficie();
    // The condensation verdict holds true, false, "faltanDatos" or nothing.
    modelo::Errores validador_CTE2020_cumpleHS1_condensacionesIntersticiales();

    // The element's own openings (those `esHuecoPropio` accepts).
    std::vector<std::shared_ptr<modelo::Model>> huecosPropios() const;

    // --- areas and thermal properties, worked out on every read
    // Gross area less each own opening's area (no multiplier); an opening whose
    // area cannot be read fails rather than count as nothing.
    double superficieNeta() const;
    // W/(m²·K) and kg/m² from the kind's calculoPropiedadesTermicas; known-mode
    // elements other than roofs round the mass to 2 decimals.
    virtual double U();
    virtual double masaM2();

    // --- host element array (cerramientosHost.cpp)
    // As dimensionesDelAnfitrion.
    void importarDimensiones(const qv4z::Valor& longitud, const qv4z::Valor& altura,
                             const qv4z::Valor& multiplicador, const qv4z::Valor& superficie);

    // --- hooks of every element kind
    // Reads the element from its host element array (an empty or none array:
    // the one held), keeping it in `datosOriginalQiv`.
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // The kind's own items of the host array; the base reads nothing.
    virtual void importarDeQivDatosConcretos(const qv4z::Valor& /*datosOriginalQiv*/) {}
    // A new host element array in the standard form.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // What of the element the array it was just written to has no place for,
    // one sentence per value: the host rates the element as it is, but a
    // project read again will lack the value. The base finds the length,
    // height and multiplier that the array leaves empty.
    virtual std::vector<std::string> valoresNoGuardadosEnAnfitrion(const qv4z::Valor& array);
    // The kind's data block, item 9 of the host element array; the base's is empty.
    virtual qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv();
    // The input list of the host's value tables for this kind.
    virtual qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    // U-value in W/(m²·K) and mass per square metre in kg/m², in that order.
    virtual std::pair<double, double> calculoPropiedadesTermicas();
    // The known-mode equivalent that replaces this element, or nullptr when the
    // kind has no conversion (the base's answer).
    virtual std::shared_ptr<Cerramiento> convertirACerramientoConocido() { return nullptr; }
    // The element's construction record below `elementoPadre` of the energy-data
    // document; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    // The element's gbXML Surface below `elementoPadre`; the base writes nothing.
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    // Fills the element from the companion application's documents.
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);

    // --- building-code 2020 checks (cerramientosTermica.cpp)
    // The limit U of the element's row at the project's winter letter;
    // ErrorModelo when no row or letter applies.
    double getCTE2020_HE1_ULimite();
    // Stores the limit and the verdict; both none for an unmodified element of a reform.
    void calculoCumple_CTE2020_HE1_Ulimite();
    // The interstitial condensation check of an element against the air (true,
    // false or "faltanDatos", stored in the element); other elements keep what they hold.
    qv4z::Valor getCTE2020_HS1_condensacionesIntersticiales();
    void calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
    // The same check's monthly chart, written to `ruta` (.png or .svg).
    void getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor(
        std::string_view ruta, std::string_view textoDisclaimer = "", std::string_view imFile = "");

    // --- definition-mode conversions (cerramientosTermica.cpp)
    // Common fields, the insulation data, the orientation; the bridges move to
    // the new element (each bridge exists once).
    void convertirACerramientoEstimadoDatosConcretos(Cerramiento& nuevoCerramiento,
                                                     const DatosAislamiento& datos = {});
    // Common fields, this element's U and mass rounded to 2 decimals, the
    // orientation; the bridges move to the new element.
    void convertirACerramientoConocidoDatosConcretos(Cerramiento& nuevoCerramiento);

  protected:
    Cerramiento& elementoAislado() override { return *this; }

  private:
    void copiarDatosComunes(Cerramiento& nuevo) const;
    void moverPuentesTermicos(Cerramiento& nuevo);
};

class CerramientoDefecto : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    // [position of the project's building-code edition in the host's list, HE1, NBE].
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    // The host's value tables, asked afresh on every call.
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // The common steps, then roof type, slab depth and unheated-space type.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class CerramientoEstimado : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    // (tieneAislamiento, (tipo, espesor, conductividad)) or (tieneAislamiento, (resistencia,)).
    qv4z::Valor arrayDatosAislamiento() const;
    bool otroTipoAislamiento() const;
    modelo::Errores validador_tipoAislamiento();
    modelo::Errores validador_espesorAislamiento();
    modelo::Errores validador_conductividadAislamiento();
    modelo::Errores validador_resistenciaAislamiento();
    // The common steps, then the kind's construction data and the insulation.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

class CerramientoConocido : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    bool definidoPorCapas() const { return getBool("definidoPorCapas"); }
    std::shared_ptr<SistemaConstructivo> sistemaConstructivo() const;

    // By layers: the host's Appendix E over the construction's U, and its mass.
    // By values: the known U and mass, a missing mass first set from the
    // default of its type and contact.
    std::pair<double, double> calculoPropiedadesTermicas() override;
    modelo::Errores validador_uConocida();
    modelo::Errores validador_masaM2Conocida();
    modelo::Errores validador_sistemaConstructivo();
    // Block items 0-2 and, by layers, the construction named at item 6 (the
    // project's, else one made from the host composition whose U agrees).
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    // The base's array with the construction's name at item 6 when by layers;
    // the construction is handed to the host's lists.
    qv4z::Valor exportarAAplicacionQiv() override;
    // The common steps and the thermal completion; a failure is reported and
    // told to the import under way, not thrown.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;

  protected:
    // By layers: the construction's name put at item 6 of the host array `a`
    // and the construction handed to the host's lists; an error without one.
    qv4z::Valor conSistemaConstructivo(qv4z::Valor a);
    // The 3-item block the reader above takes: [by values, U, mass], the
    // numbers as plain text so that they come back as they are.
    qv4z::Valor bloqueValoresConocidos();
};

// A project's elements by name, the first of each name, for readers that look
// many of them up (elementosPorNombre).
using IndiceCerramientos = std::unordered_map<std::string, std::shared_ptr<Cerramiento>>;
IndiceCerramientos elementosPorNombre(const Proyecto& p);

// A bridge row whose element is not among the project's elements.
class CerramientoNoEncontrado : public modelo::ErrorModelo {
  public:
    using modelo::ErrorModelo::ErrorModelo;
};

class PuenteTermico : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PuenteTermico> objects{};

    // An empty host row kept.
    PuenteTermico();
    // A bridge along `cerramiento`, in its project.
    static std::shared_ptr<PuenteTermico> crear(const std::shared_ptr<Cerramiento>& cerramiento,
                                                const qv4z::Valor& datosOriginalQiv = {});

    // "PT: <nombre>", characters outside ASCII dropped.
    std::string repr() const;
    std::shared_ptr<Cerramiento> cerramiento() const;

    // --- hooks (the bridge's host row, its record in each document, its reader)
    // CerramientoNoEncontrado "No se ha encontrado el cerramiento asociado al PT <nombre>"
    // when its element is not in the bridge's project.
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // The same with the element looked up in `indice` (the project's elements).
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv, const IndiceCerramientos& indice);
    virtual qv4z::Valor exportarAAplicacionQiv();
    // One ThermalBridge record; nothing is added when the record cannot be complete.
    virtual void exportarAXML(pugi::xml_node elementoPadre);
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

// --- plain physics and code tables (cerramientosTermica.cpp)
// 1/(1/U + 0.17): a construction's U with the surface resistances of a wall, W/(m²·K).
double uConResistenciasSuperficiales(double uConstruccion);
// The 2020 code's limit U (W/(m²·K)) of an element of `tipo` against `enContactoCon`
// at the winter letter ("alpha", "A" ... "E"); nullopt when no row or letter applies.
std::optional<double> uLimiteCTE2020(std::string_view tipo, std::string_view enContactoCon,
                                     std::string_view letraInvierno);
// Default mass per square metre (kg/m²) of a known element given by values.
std::optional<double> masaM2PorDefecto(std::string_view tipo, std::string_view enContactoCon);

// The class each host element array and each host thermal-bridge row becomes
// (tiposCerramiento.cpp).
const TablaTipos<Cerramiento>& tablaTiposCerramiento();
const TablaTipos<PuenteTermico>& tablaTiposPuenteTermico();

}  // namespace norv::interfazQiv
