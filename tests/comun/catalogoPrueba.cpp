/*
 * Builds the small insulation catalogue and the building project that tests work on. The catalogue
 * is made bottom up, as each record refers to ones already made: elements, then solution types
 * that hold the elements' ids, products with their sizes, and last the solutions that join a
 * product to a type. The building side makes a library project first and hangs its enclosures on
 * it, filed under the same kind keys the catalogue's elements use, so a test can pair the two by
 * key.
 */
#include "comun/catalogoPrueba.h"

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace pruebas {

using namespace norvModels;

// Works on the catalogue classes themselves, not on one CatalogoPrueba, so it reaches records made
// for an earlier test too.
void CatalogoPrueba::vaciar() {
    for (auto* c : clasesCatalogo()) c->reset();
}

CatalogoPrueba CatalogoPrueba::crear() {
    // Has to come before the first record is made: later it would reset the classes of the records
    // this catalogue has just created.
    vaciar();
    CatalogoPrueba k;
    const char* claves[][2] = {{"fachada", "Fachada"},
                               {"cubierta", "Cubierta"},
                               {"suelo", "Suelo"},
                               {"bajoForjado", "Forjado sobre espacio no habitable"},
                               {"falsoTecho", "Techo bajo espacio no habitable"},
                               {"particionVertical", "Partición vertical"}};
    // Numbers the elements from 1 in the order of the table, so "fachada" gets 1 and
    // "particionVertical" 6; moving a row changes its number.
    double orden = 1;
    for (const auto& [clave, nombre] : claves)
        k.elementos[clave] = modelo::crear<ElementoAsociado>(
            {{"nombre", nombre}, {"clave", clave}, {"orden", orden++}});
    // Turns kind keys into the list of their elements' ids. A key must be one of the table above,
    // since the id is read from the element without a check.
    auto ids = [&](std::initializer_list<const char*> kinds) {
        qv4z::Lista l;
        for (auto* c : kinds) l.push_back(qv4z::Valor(k.elementos[c]->id()));
        return qv4z::Valor::lista(std::move(l));
    };
    auto tipo = [&](const char* nombre, const char* imagen, bool exterior,
                    std::initializer_list<const char*> kinds) {
        return modelo::crear<TipoSolucion>({{"nombre", nombre},
                                            {"imagen", imagen},
                                            {"porExterior", exterior},
                                            {"elementoAsociado", ids(kinds)}});
    };
    // A type may serve several kinds, as the interior lining does with façades and vertical
    // partitions; no type here lists "falsoTecho", so that element has no solution.
    k.sate = tipo("Aislamiento por el exterior (SATE)", "tipo_sate.png", true, {"fachada"});
    k.trasdosado =
        tipo("Trasdosado interior", "tipo_trasdosado.png", false, {"fachada", "particionVertical"});
    k.cubiertaInvertida =
        tipo("Cubierta invertida", "tipo_cubierta_invertida.png", true, {"cubierta"});
    k.bajoCubierta =
        tipo("Aislamiento bajo cubierta", "tipo_bajo_cubierta.png", false, {"cubierta"});
    k.sueloInterior = tipo("Aislamiento de suelo", "tipo_suelo.png", false, {"suelo"});
    k.bajoForjado =
        tipo("Aislamiento bajo forjado", "tipo_bajo_forjado.png", false, {"bajoForjado"});

    k.panel = modelo::crear<Producto>(
        {{"nombre", "Panel NORV EPS"}, {"conductividad", 0.031}, {"densidad", 20.0}});
    k.rollo = modelo::crear<Producto>(
        {{"nombre", "Rollo NORV MW"}, {"conductividad", 0.037}, {"densidad", 12.0}});
    // Panels 1.2 × 0.6 m, rolls 10 × 1.2 m.
    for (double e : {40.0, 60.0, 80.0})
        modelo::crear<Caracteristicas>({{"producto", modelo::Dato(k.panel)},
                                        {"codigo", "P" + std::to_string(static_cast<int>(e))},
                                        {"espesor", e},
                                        {"ancho", 0.6},
                                        {"largo", 1.2},
                                        {"precio", e / 4}});
    // Code and price both come from the thickness: 50 gives "R50" at 5, 100 gives "R100" at 10.
    // The cast to int keeps decimals out of the code.
    for (double e : {50.0, 100.0})
        modelo::crear<Caracteristicas>({{"producto", modelo::Dato(k.rollo)},
                                        {"codigo", "R" + std::to_string(static_cast<int>(e))},
                                        {"espesor", e},
                                        {"ancho", 1.2},
                                        {"largo", 10.0},
                                        {"precio", e / 10}});
    // Solutions are kept in the order of these calls, which is the order de() returns them in.
    auto solucion = [&](const char* nombre, const std::shared_ptr<Producto>& p,
                        const std::shared_ptr<TipoSolucion>& t) {
        k.soluciones.push_back(modelo::crear<Solucion>({{"nombre", nombre},
                                                        {"producto", modelo::Dato(p)},
                                                        {"tipoSolucion", modelo::Dato(t)}}));
    };
    solucion("SATE con panel", k.panel, k.sate);
    solucion("Trasdosado con panel", k.panel, k.trasdosado);
    solucion("Trasdosado con rollo", k.rollo, k.trasdosado);
    solucion("Invertida con panel", k.panel, k.cubiertaInvertida);
    solucion("Bajo cubierta con rollo", k.rollo, k.bajoCubierta);
    solucion("Suelo con panel", k.panel, k.sueloInterior);
    solucion("Bajo forjado con rollo", k.rollo, k.bajoForjado);
    return k;
}

// Matches the type object itself, not its name, so `t` should come from this same catalogue. For
// `trasdosado` it gives two, panel then roll; with no match the list is empty.
std::vector<std::shared_ptr<Solucion>> CatalogoPrueba::de(
    const std::shared_ptr<TipoSolucion>& t) const {
    std::vector<std::shared_ptr<Solucion>> r;
    for (const auto& s : soluciones)
        if (s->tipoSolucion() == t) r.push_back(s);
    return r;
}

// Looks `tipo` up among the keys below and creates nothing, returning null, when it is not there.
std::shared_ptr<norv::interfazQiv::Cerramiento> ObraPrueba::annadir(const std::string& tipo,
                                                                    const std::string& nombre,
                                                                    const std::string& contacto) {
    using norv::interfazQiv::Cerramiento;
    struct Forma {
        const char* clave;
        const char* tipo;
        // The three partition kinds share one type text and differ only by this contact, which
        // replaces the caller's: "bajoForjado" is always "horizontal inferior".
        const char* contactoParticion;  // nullptr: the contact given
    };
    static const Forma formas[] = {{"fachada", "Fachada", nullptr},
                                   {"cubierta", "Cubierta", nullptr},
                                   {"suelo", "Suelo", nullptr},
                                   {"bajoForjado", "Partición Interior", "horizontal inferior"},
                                   {"falsoTecho", "Partición Interior", "horizontal superior"},
                                   {"particionVertical", "Partición Interior", "vertical"}};
    for (const auto& f : formas) {
        if (tipo != f.clave) continue;
        auto e =
            modelo::crear<Cerramiento>({{"proyecto", modelo::Dato(libreria)}, {"nombre", nombre}});
        e->set("tipo", f.tipo);
        e->set("enContactoCon", f.contactoParticion ? f.contactoParticion : contacto.c_str());
        // Filed under the key, not the type text, which keeps the three partition kinds apart.
        elementos[tipo].push_back(e);
        return e;
    }
    return nullptr;
}

ObraPrueba ObraPrueba::crear() {
    ObraPrueba o;
    // Needed before any annadir(), which links each enclosure to this project.
    o.libreria = norv::interfazQiv::Proyecto::crear();
    o.proyecto = std::make_shared<norvModels::Proyecto>(o.libreria);
    o.annadir("fachada", "Fachada norte");
    o.annadir("fachada", "Fachada sótano", "terreno");
    o.annadir("cubierta", "Cubierta plana");
    o.annadir("suelo", "Solera", "terreno");
    o.annadir("bajoForjado", "Forjado sobre garaje");
    o.annadir("falsoTecho", "Techo bajo desván");
    o.annadir("particionVertical", "Tabique con escalera");
    return o;
}

}  // namespace pruebas
