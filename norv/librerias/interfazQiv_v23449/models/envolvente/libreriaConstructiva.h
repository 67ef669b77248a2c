// Construction library: groups, layers, stored constructions, glazing,
// frames, insulation products, materials and layered construction systems.
//
// Operations by concern beside this file: libreriaConstructivaTermica.cpp
// (U and mass of the layers, the slots), libreriaConstructivaHost.cpp (host
// material rows and wall compositions), libreriaConstructivaTablas.cpp
// (catalogue tables: column maps, loaders, save, delete),
// libreriaConstructivaXML.cpp (both documents), libreriaConstructivaImportacion.cpp
// (the companion application's files).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;
class Qiv;

// The layers a construction system holds at most.
inline constexpr int capasMaximasSistemaConstructivo = 14;

// The group whose layers are air: their density is 0, and does not count.
inline constexpr std::string_view grupoCamarasDeAire = "Cámaras de aire";

// --- physics of the layers, on plain numbers -------------------------------------

struct CapaTermica {
    double espesor_m;
    double conductividad_WmK;
    double densidad_kgm3;
};

// A layer that gives no transmittance: `capa` counts from 1 (0: no layer at all).
class ErrorCapaTermica : public std::domain_error {
  public:
    ErrorCapaTermica(int capa, const std::string& motivo)
        : std::domain_error(motivo), capa_(capa) {}
    int capa() const { return capa_; }

  private:
    int capa_;
};

// U of the layers alone, W/(m²·K): 1/Σ(e/λ), no surface resistances. Throws
// ErrorCapaTermica with no layer, a layer of conductivity not above 0, or a
// thickness that is negative or not finite, or when Σ(e/λ) is 0.
double transmitanciaCapas(std::span<const CapaTermica> capas);
// Mass of the layers per square metre, kg/m²: Σ ρ·e (0 with no layer).
double masaCapas(std::span<const CapaTermica> capas);

// --- records ------------------------------------------------------------------

class GrupoMaterial : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<GrupoMaterial> objects{};

    // From a row map (column -> value) or field values: an empty `args` takes
    // `kwargs`; one holding NAME, IMAGE and TYPE takes `kwargs` with nombre,
    // imagen and tipo from it; any other takes `args` itself as field values.
    static std::shared_ptr<GrupoMaterial> crear(const modelo::Valores& args = {},
                                                const modelo::Valores& kwargs = {});
    // --- catalogue table (libreriaConstructivaTablas.cpp)
    modelo::DiccColumnas diccionarioTablaSqlite() const override;
    static void cargaTablaDesdeBBDD();
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
    // The group's name from the extension record `args.elemento` (its d:Group).
    void importarDesdeDrelkAQiv(const ArgsDrelk& args);

    std::string nombre() const { return getText("nombre"); }
};

class GrupoVidrio : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<GrupoVidrio> objects{};
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
};

class GrupoMarco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<GrupoMarco> objects{};
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
};

class Compone : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Compone> objects{};

    // From a `compone` row (NAME_CERR, NAME_MAT, ORDEN, THICKNESS; names kept as
    // cp1252 bytes) with `kwargs` beside it, or from field values when a row
    // key is missing. ErrorValor, and no record, for a name cp1252 cannot hold.
    static std::shared_ptr<Compone> crear(const modelo::Valores& args = {},
                                          const modelo::Valores& kwargs = {});
    modelo::DiccColumnas diccionarioTablaSqlite() const override;
    static void cargaTablaDesdeBBDD();
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
    void borrarInstanciaEnTablaSqlite(const modelo::DiccColumnas& coincidencias = {}) override;
};

class CerramientoBD : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CerramientoBD> objects{};

    // From a `cerramiento` row (NAME, TRANS_TERMICA, PESOM2), as Compone::crear.
    static std::shared_ptr<CerramientoBD> crear(const modelo::Valores& args = {},
                                                const modelo::Valores& kwargs = {});
    modelo::DiccColumnas diccionarioTablaSqlite() const override;
    static void cargaTablaDesdeBBDD();
    void borrarInstanciaEnTablaSqlite(const modelo::DiccColumnas& coincidencias = {}) override;
};

class Vidrio : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Vidrio> objects{};
    static void cargaTablaDesdeBBDD();
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
};

class Marco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Marco> objects{};
    static void cargaTablaDesdeBBDD();
    // --- documents (libreriaConstructivaXML.cpp)
    // The Frame record (U-value, absorptance) below `elementoPadre`.
    void exportarAXML(pugi::xml_node elementoPadre) const;
    // A frame has no gbXML record.
    void exportarAGbXML(pugi::xml_node /*elementoPadre*/) const {}
};

class ProductoKivrand : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ProductoKivrand> objects{};
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
};

class Material : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Material> objects{};

    // From field values: a non-empty `args` replaces `kwargs`. A `grupo` that
    // is no group record is a group name: the registered group of that name,
    // or none (no group is made).
    static std::shared_ptr<Material> crear(const modelo::Valores& args = {},
                                           const modelo::Valores& kwargs = {});
    // The first registered material of that name. A name stored as 8-bit text
    // is read with backslash escapes (\xe1, \u00e1, \n...) and its other bytes
    // as Latin-1; one whose escapes are malformed matches nothing.
    static std::shared_ptr<Material> getPorNombre(std::string_view nombre);
    // Fills the material from a positional row of the material table (group
    // name at 8; "," read as "."). ErrorModelo naming the entry when the row
    // is short or an entry is no number; earlier fields keep their new values.
    void importarDatosBBDD(const qv4z::Lista& datos);

    // --- host exchange (libreriaConstructivaHost.cpp)
    // The host material row: 9 items, names in cp1252, ρ, cp and μ truncated
    // to whole numbers (μ 0 when it is not a number).
    qv4z::Valor exportarAAplicacionQiv() const;
    // Fills the material from a host material row; a non-empty row is kept
    // first in `datosOriginalQiv`, otherwise the kept one is read.
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv = qv4z::Valor::lista());

    // --- catalogue table (libreriaConstructivaTablas.cpp); GRUPO carries the group's name
    modelo::DiccColumnas diccionarioTablaSqlite() const override;
    static void cargaTablaDesdeBBDD();
    void crearOActualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {});
    // Without arguments the row is found by the material's name.
    void actualizarInstanciaEnTablaSqlite(const modelo::ArgsFila& args = {}) override;
    // Deletes every row equal to the column map (or to the pairs given), each
    // pair taking part; a match of empty values alone is refused.
    void borrarInstanciaEnTablaSqlite(const modelo::DiccColumnas& coincidencias = {}) override;

    // --- documents (libreriaConstructivaXML.cpp); both records' id is "Material{id}"
    // Energy-data record: vapour factor, group name, picture file name, and the
    // three empty elastic-material elements. ErrorModelo, and nothing
    // appended, for a material without a group.
    virtual void exportarAXML(pugi::xml_node elementoPadre) const;
    // gbXML record: thickness, conductivity, density and specific heat in plain
    // decimals, fixed roughness and absorptances.
    virtual void exportarAGbXML(pugi::xml_node elementoPadre) const;

    // --- companion files (libreriaConstructivaImportacion.cpp)
    // Fills the material from one g:LayerId (`args.elemento`): its gbXML layer
    // and material and the extension's record of that material. A failure is
    // reported on standard output and in the project's import notes (two
    // lines), then passed on.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args);

    std::string nombre() const { return getText("nombre"); }
    std::shared_ptr<GrupoMaterial> grupo() const { return getRegistro<GrupoMaterial>("grupo"); }
};

class SistemaConstructivo : public virtual modelo::Model {
  public:
    SistemaConstructivo();
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<SistemaConstructivo> objects{};

    // --- slots and layers (libreriaConstructivaTermica.cpp); slots count from 1
    std::shared_ptr<Material> material(int slot) const;
    // The slot's thickness in metres; nothing when unset or not a number.
    std::optional<double> espesor(int slot) const;
    void ponerCapa(int slot, std::shared_ptr<Material> material, modelo::Dato espesor);
    // The materials of the used slots, in slot order; a new list at each read.
    std::vector<std::shared_ptr<Material>> materiales() const;
    // The used slots' numbers, in order.
    std::vector<int> slotsUsados() const;
    // Adds a layer of the material's `espesor` in the lowest empty slot;
    // ErrorModelo naming the construction when all fourteen are used.
    void incorporaMaterial(const std::shared_ptr<Material>& material);
    // Adds a layer before all others, moving each one slot up; ErrorModelo
    // naming the construction when all fourteen are used (nothing changes).
    void incorporaMaterialPorElPrincipio(const std::shared_ptr<Material>& material);
    // Thermal transmittance of the layers, W/(m²·K), no surface resistances.
    // ErrorModelo naming the construction and the layer when a layer lacks a
    // thickness or conductivity, or the layers give no resistance.
    double U() const;
    // Mass of the layers per square metre, kg/m².
    double masaM2() const;
    // "SistemaConstructivo: {nombre}".
    std::string repr() const;

    // --- host exchange (libreriaConstructivaHost.cpp)
    // Fills the construction from a host composition (`proyecto` set first); a
    // given composition is kept in `datosOriginalQiv`. Layers beyond the
    // fourteenth are left out and the project's import notes say so.
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv = qv4z::Valor::lista());
    // The host layer rows, each with its own slot's thickness.
    qv4z::Valor exportarAAplicacionQivMateriales() const;
    // Adds the construction to its project's host snapshot, name and
    // composition together, once per name; nothing is added when it fails.
    void exportarAAplicacionQiv() const;

    // The name from the gbXML g:Construction `args.elemento` (companion files).
    void importarDesdeDrelkAQiv(const ArgsDrelk& args);

    std::string nombre() const { return getText("nombre"); }
    std::shared_ptr<Proyecto> proyecto() const;
};

// --- the project's compositions (libreriaConstructivaHost.cpp) ------------------

// Every composition of the project's host snapshot as a new construction
// system of the project, in snapshot order; run before any envelope element.
void importarComposicionesDeQiv(Proyecto& p);
// The snapshot composition whose name, read from cp1252, is `nombre`; none when absent.
qv4z::Valor composicionDeQiv(const Proyecto& p, std::string_view nombre);
// The project's construction system of that name, else one imported from the
// snapshot composition of that name; nullptr when neither exists.
std::shared_ptr<SistemaConstructivo> sistemaConstructivoDeQiv(Proyecto& p, std::string_view nombre);

// While one is open on a snapshot (on this thread), the compositions exported
// into it find the names already in its two lists through it rather than by
// reading the lists through: a project's export adds hundreds. A list replaced
// or lengthened behind it is read again on the next look; an item changed in
// place is not seen, so open one only where the export alone adds to them.
class IndiceComposicionesQiv {
  public:
    explicit IndiceComposicionesQiv(const Qiv& q);
    ~IndiceComposicionesQiv();
    IndiceComposicionesQiv(const IndiceComposicionesQiv&) = delete;
    IndiceComposicionesQiv& operator=(const IndiceComposicionesQiv&) = delete;

    struct Lista;  // one list's names, as the host compares them

  private:
    const Qiv& qiv_;
    IndiceComposicionesQiv* anterior_;
    std::unique_ptr<Lista> nombres_, composiciones_;
    friend class SistemaConstructivo;
};

// --- documents (libreriaConstructivaXML.cpp) ---------------------------------------

// The file-name part of a picture path: after the last \ or /, else after a
// drive prefix ("C:"); empty for a path ending in a separator.
std::string nombreArchivoImagen(std::string_view ruta);
// The energy-data records of every layer of every construction system of the
// project, in order (a material in several layers is written each time).
void escribirMaterialesXML(const Proyecto& p, pugi::xml_node elementoPadre);
// The gbXML records of each distinct material, in order of first appearance.
void escribirMaterialesGbXML(const Proyecto& p, pugi::xml_node elementoPadre);

// --- companion files (libreriaConstructivaImportacion.cpp) --------------------------

// A new construction system of `args.proyecto` from the g:Construction
// `args.elemento`: its name, then one new material per g:LayerId, in order.
// Layers past the fourteenth are left out and the import notes say so. With
// `alFallarMaterial`, a layer whose material fails is left out (its record
// deleted) and handed to it with the failure; without it the failure goes on.
std::shared_ptr<SistemaConstructivo> importarSistemaConstructivoDrelk(
    const ArgsDrelk& args,
    const std::function<void(const NodoDrelk& capa, const std::exception& e)>& alFallarMaterial =
        {});

}  // namespace norv::interfazQiv
