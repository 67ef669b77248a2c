// Zones, sub-zones, shading patterns and the host opaque-element holder.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Zona : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Zona> objects{};

    // An empty host zone kept.
    Zona();

    // The gbXML id of the zone within its project (idGbXMLZona).
    std::string idGbXML() const;

    // --- hooks (the host zone object, spaces and thermal zones in the documents)
    // Name and area from the host zone object (an empty or none value: the one held).
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // A new host zone object: name, area as number text, root "Edificio Objeto".
    virtual qv4z::Valor exportarAAplicacionQiv();
    // The energy-data document carries no zone.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    // `interno`: the zone's Space below the Building element; else its thermal
    // Zone below the document's root.
    virtual void exportarAGbXML(pugi::xml_node elementoPadre, bool interno = true);
    // Name and area from a companion gbXML Space; the record's id stays.
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);

    // The area's own errors; else whether the direct sub-zones' areas fit in it.
    modelo::Errores validador_superficie();
};

class Subzona : public Zona {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Subzona> objects{};

    // Also its root zone: the project's zone of the host object's `raiz`, else
    // one made from the snapshot's host zone of that name (its own root
    // resolved the same way). ErrorModelo for a root that cannot be found or
    // for roots in a cycle. `proyecto` is set before the call.
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv) override;
    // As the zone's, with the root zone's name as `raiz`.
    qv4z::Valor exportarAAplicacionQiv() override;

  private:
    void importarConRaices(const qv4z::Valor& datosOriginalQiv, std::set<std::string>& enCamino);
};

class PatronSombra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PatronSombra> objects{};

    // The polygons' host entries, in the pattern's order.
    qv4z::Valor listadoCoordenadasPoligonos() const;
    // The host's shading percentages of the polygons in the project's province.
    qv4z::Valor arrayPorcentajesSombra() const;

    // --- hooks (the host pattern entry, the pattern in the energy-data document)
    // Name and one polygon per entry of item 1 (an empty or none value: the entry held).
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // [nombre, polygons, shading percentages].
    virtual qv4z::Valor exportarAAplicacionQiv();
    // One ShadowPattern: name, the elements and openings it shades, its polygons.
    virtual void exportarAXML(pugi::xml_node elementoPadre);
    // Patterns have no gbXML form.
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
};

class PoligonoSombra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PoligonoSombra> objects{};

    // The eight corner values, azimuth and elevation of corners 1 to 4.
    static const std::array<const char*, 8>& campos();

    PoligonoSombra();
    // The eight numbers of a host polygon entry (an empty or none value: the entry held).
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    qv4z::Valor exportarAAplicacionQiv() const;
    // One ShadowPolygon with its eight values.
    void exportarAXML(pugi::xml_node elementoPadre) const;
};

// The host's marker for "no shading pattern".
inline constexpr const char* kSinPatronSombra = "Sin patrón";

// Whether the export to the host takes the pattern: it and its polygons pass their checks.
bool patronSombraExportable(modelo::Model& patron);
// The name an element or opening gives its pattern in the host's data: the
// pattern's name when the export takes the pattern, else "Sin patrón".
qv4z::Valor nombrePatronSombraAplicacionQiv(const std::shared_ptr<modelo::Model>& patron);

// The gbXML id of a zone, the same for its Space and for every writer that
// refers to it: the name without blanks when that is a valid XML id that no
// other zone of the project gives and that cannot be taken for another id of
// the documents ("Surface_12", "Material7", "Planta_" ...); else one derived
// from it (invalid characters as "_", a letter before a leading non-letter,
// "-2", "-3" ... on a repeat).
std::string idGbXMLZona(const Zona& zona);

// Named items of one host opaque-element array, without a record.
class EnvolventeOpacaQiv {
  public:
    explicit EnvolventeOpacaQiv(const qv4z::Valor& arrayQiv);
    qv4z::Valor nombre, tipo;
    double superficie = 0.0, U = 0.0, masa = 0.0;
    qv4z::Valor orientacion, cerramientoLibreria, patronSombras, propiedades, noSeMuyBien,
        noSeMuyBien2, zona, enContactoCon;
    // Floors only: length and height when given.
    std::optional<double> longitud, altura;
    // Walls and roofs against the ground whose item 11 is a list of at least eight.
    std::optional<qv4z::Valor> perimetro, tieneAislamiento, tipoAislamiento, definirRa,
        espesorAislamiento;
};

// The class each host zone object and shading-pattern entry becomes (tiposZona.cpp).
const TablaTipos<Zona>& tablaTiposZona();
const TablaTipos<PatronSombra>& tablaTiposPatronSombra();

}  // namespace norv::interfazQiv
