// The maker's catalogue as records: its version, the element kinds a solution serves, the
// report texts, the solution types, the products with their sizes, and the solutions that put a
// product into a type. Each record's id is its row's key in the catalogue.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norvModels {

#define NORV_REGISTRO_CATALOGO(Nombre)      \
  public:                                   \
    static modelo::Clase& claseModelo();    \
    modelo::Clase& clase() const override { \
        return claseModelo();               \
    }                                       \
    static inline const modelo::Manager<Nombre> objects {}

class VersionActual : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(VersionActual);
    std::string version() const { return getText("version"); }
};

// An element kind a solution type can serve: "fachada", "cubierta", "suelo", "bajoForjado",
// "falsoTecho", "particionVertical".
class ElementoAsociado : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(ElementoAsociado);
    std::string nombre() const { return getText("nombre"); }
    std::string clave() const { return getText("clave"); }
    // The records of one element kind (`clave`), by `orden` (ties in registry order).
    static std::vector<std::shared_ptr<ElementoAsociado>> deTipo(std::string_view clave);
};

// What the report says of a solution type: a title, a text and a picture.
class InformacionInforme : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(InformacionInforme);
    std::string titulo() const { return getText("titulo"); }
    std::string texto() const { return getText("texto"); }
    std::string imagen() const { return getText("imagen"); }
};

class Solucion;

class TipoSolucion : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(TipoSolucion);
    std::string nombre() const { return getText("nombre"); }
    std::string imagen() const { return getText("imagen"); }
    bool porExterior() const { return getBool("porExterior"); }
    // The element kinds it serves (field elementoAsociado holds their ids).
    std::vector<std::shared_ptr<ElementoAsociado>> elementosAsociados() const;
    bool sirveA(const ElementoAsociado& e) const;
    std::shared_ptr<InformacionInforme> informacionInforme() const {
        return getRegistro<InformacionInforme>("informacionInforme");
    }
    std::vector<std::shared_ptr<Solucion>> soluciones();
    // filter(elementoAsociado=e): the types that serve e, in registry order.
    static std::vector<std::shared_ptr<TipoSolucion>> filtrarPorElementoAsociado(
        const ElementoAsociado& e);
};

class Caracteristicas;

class Producto : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(Producto);
    std::string nombre() const { return getText("nombre"); }
    std::string descripcion() const { return getText("descripcion"); }
    double conductividad() const { return getFloat("conductividad"); }  // W/(m·K)
    double densidad() const { return getFloat("densidad"); }            // kg/m³
    std::string imagen() const { return getText("imagen"); }
    std::string url() const { return getText("url"); }  // "" when none
    // In catalogue order.
    std::vector<std::shared_ptr<Caracteristicas>> caracteristicas();
};

// One size of a product: thickness in mm, width and length in m, price per m².
class Caracteristicas : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(Caracteristicas);
    std::string codigo() const { return getText("codigo"); }
    std::string referencia() const { return getText("referencia"); }
    double espesor() const { return getFloat("espesor"); }
    double ancho() const { return getFloat("ancho"); }
    double largo() const { return getFloat("largo"); }
    double precio() const { return getFloat("precio"); }
    std::string descripcion() const { return getText("descripcion"); }
    bool editable() const { return getBool("editable"); }
    std::string material() const { return getText("material"); }
    std::shared_ptr<Producto> producto() const { return getRegistro<Producto>("producto"); }
};

class Solucion : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(Solucion);
    std::string nombre() const { return getText("nombre"); }
    std::string descripcion() const { return getText("descripcion"); }
    std::shared_ptr<Producto> producto() const { return getRegistro<Producto>("producto"); }
    std::shared_ptr<TipoSolucion> tipoSolucion() const {
        return getRegistro<TipoSolucion>("tipoSolucion");
    }
};

// The maker's energy prices, which complete a project's missing ones: eight fuel prices in
// €/kWh, the yearly price increase and the interest rate in %. A field without a value (none)
// completes nothing. The catalogue ships no prices, so the record starts empty.
class PreciosEnergia : public virtual modelo::Model {
    NORV_REGISTRO_CATALOGO(PreciosEnergia);
    // The plug-in's single record, made (empty) when there is none yet.
    static std::shared_ptr<PreciosEnergia> getOrCreate();
};

#undef NORV_REGISTRO_CATALOGO

// A thickness typed on an editable size `base` of the product: a size like `base` (its code,
// reference, widths, price, description) of `espesorMm` rounded to the micrometre, made once
// and found again by every step that types it or reads it back. It is one of the product's
// sizes, so that a measure's choice finds it, but not one of the catalogue's: a product's
// table offers it only to the measure that has it (esTallaTecleada).
std::shared_ptr<Caracteristicas> tallaTecleada(const std::shared_ptr<Producto>& producto,
                                               const Caracteristicas& base, double espesorMm);
bool esTallaTecleada(const Caracteristicas& c);

// The seven classes in the order their tables are loaded (version first).
std::vector<modelo::Clase*> clasesCatalogo();

// A catalogue row may hold a text of any length, line breaks and other control characters:
// where one is shown or printed (never where it is kept) it is one line, each control character
// a space and each byte that is not UTF-8 a U+FFFD, cut to this many characters.
inline constexpr std::size_t kMaximoTextoCatalogo = 400;
std::string textoMostrado(std::string_view texto);

}  // namespace norvModels
