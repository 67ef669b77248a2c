// Zones, sub-zones, shading patterns and their polygons in the host's data:
// the host zone object and the pattern and polygon entries.
#include <memory>
#include <set>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/Calculos/calculoPerdidasSombras/calculoPerdidasSombras.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;
namespace vs = qv4z::ventanaSubgrupo;

// What an import reads: the value given unless it is empty or none, else the one held.
Valor entradaDeImportacion(modelo::Model& r, const Valor& dada) {
    // Empty means none or a sequence without items; a blank import keeps what was stored earlier.
    // Passing [] therefore leaves datosOriginalQiv untouched, and the earlier value is read again.
    const bool vacia = dada.esNone() || (dada.esSecuencia() && dada.empty());
    if (!vacia) r.set("datosOriginalQiv", dada);
    // The result comes from the record, not from the argument, so its type is still unchecked; the
    // importers below test for an object or a sequence before reading it.
    return r.getValor("datosOriginalQiv");
}

// An attribute of a host zone object; ErrorValor when the value is no host object.
Valor atributoZona(const Valor& zona, const char* atributo) {
    // The test comes before comoObjeto so that a wrong value ends in an error quoting its first
    // characters.
    if (!zona.esObjeto())
        throw qv4z::ErrorValor("la zona del anfitrión no es un objeto de zona: " + zona.repr(60));
    return zona.comoObjeto()->get(atributo);
}

double numeroDe(const Valor& v, const std::string& que) {
    return qv4z::cifraExigida(v, que);
}

// Shared by both exports: they differ just in raiz, which is the building marker for a zone and
// the parent's name for a sub-zone. The area goes out as text, not as a number.
Valor objetoZona(const Zona& z, Valor raiz) {
    auto o = std::make_shared<vs::claseZona>();
    o->set("nombre", z.getValor("nombre"));
    o->set("superficie", Valor(qv4z::textoNumero(z.getFloat("superficie"))));
    o->set("raiz", std::move(raiz));
    return Valor(std::shared_ptr<qv4z::ObjetoHost>(o));
}

}  // namespace

// --- zones -----------------------------------------------------------------------------

void Zona::importarDeQiv(const Valor& datosOriginalQiv) {
    const Valor z = entradaDeImportacion(*this, datosOriginalQiv);
    const Valor nombre = atributoZona(z, "nombre");
    set("superficie", numeroDe(atributoZona(z, "superficie"),
                               "la superficie de la zona «" + nombre.strEnMensaje() + "»"));
    set("nombre", nombre);
}

// A zone hangs straight from the building, so its root is the building marker, handed over as a
// byte string.
Valor Zona::exportarAAplicacionQiv() {
    return objetoZona(*this, Valor::bytes(vs::raizEdificio));
}

// Each outer import starts with an empty path; the recursion below shares that one set, which is
// what lets it notice a cycle.
void Subzona::importarDeQiv(const Valor& datosOriginalQiv) {
    std::set<std::string> enCamino;
    importarConRaices(datosOriginalQiv, enCamino);
}

// The root is resolved before the sub-zone's own fields are set, so the host may list a sub-zone
// ahead of its parent. With C under B and B under A, importing C while the project holds neither
// creates B, which creates A; then B and finally C are filled in.
void Subzona::importarConRaices(const Valor& datosOriginalQiv, std::set<std::string>& enCamino) {
    const Valor z = entradaDeImportacion(*this, datosOriginalQiv);
    const Valor nombre = atributoZona(z, "nombre");
    const Valor raiz = atributoZona(z, "raiz");
    auto p = getRegistro<Proyecto>("proyecto");
    if (!p) throw modelo::ErrorModelo("La subzona " + nombre.strEnMensaje() + " no tiene proyecto");
    if (!raiz.esTexto())
        throw qv4z::ErrorValor("La raíz de la subzona " + nombre.strEnMensaje() +
                               " no es un texto");
    // The name joins the path before the root is looked up, so a sub-zone naming itself as root is
    // caught as well when the project doesn't already hold it.
    enCamino.insert(nombre.strEnMensaje());
    // A root already in the project is reused as it is, without reading the host again or
    // descending further.
    std::shared_ptr<Zona> zonaRaiz = p->getZona(raiz.comoTexto());
    if (!zonaRaiz) {
        // If A has root B and B has root A, and the project finds neither, importing A recurses
        // into B with {A} as path. B adds itself, finds A in the path and throws, where the
        // recursion would otherwise never end.
        if (enCamino.contains(raiz.strEnMensaje()))
            throw modelo::ErrorModelo("Las zonas del anfitrión forman un ciclo en " +
                                      raiz.strEnMensaje());
        Valor hostRaiz;
        const Valor zonas = snapshot(*p).listadoZonas();
        if (zonas.esSecuencia()) {
            // The first object with the wanted name wins. Entries that are not objects are
            // skipped, and an object without a name yields none, which can't equal the text in
            // raiz.
            for (const Valor& candidata : zonas.comoLista())
                if (candidata.esObjeto() &&
                    candidata.comoObjeto()->get("nombre", Valor()) == raiz) {
                    hostRaiz = candidata;
                    break;
                }
        }
        if (hostRaiz.esNone())
            throw modelo::ErrorModelo("No se ha encontrado la zona raíz " + raiz.strEnMensaje() +
                                      " de la subzona " + nombre.strEnMensaje());
        // The host entry's own root decides the type: one under the building becomes a Zona,
        // another one a Subzona that may need its own parent first.
        if (atributoZona(hostRaiz, "raiz") == Valor(vs::raizEdificio)) {
            zonaRaiz = modelo::crear<Zona>();
            zonaRaiz->set("proyecto", p);
            zonaRaiz->importarDeQiv(hostRaiz);
        } else {
            auto sub = modelo::crear<Subzona>();
            // The project has to be set before the import, because importarConRaices throws
            // without it.
            sub->set("proyecto", p);
            sub->importarConRaices(hostRaiz, enCamino);
            zonaRaiz = sub;
        }
    }
    set("superficie", numeroDe(atributoZona(z, "superficie"),
                               "la superficie de la zona «" + nombre.strEnMensaje() + "»"));
    set("nombre", nombre);
    set("zonaRaiz", zonaRaiz);
}

// Writes the parent's name, not its id, since the import finds the root by name.
Valor Subzona::exportarAAplicacionQiv() {
    auto raiz = getRegistro<Zona>("zonaRaiz");
    if (!raiz) throw modelo::ErrorModelo("La subzona " + getText("nombre") + " no tiene zona raíz");
    return objetoZona(*this, raiz->getValor("nombre"));
}

// --- shading patterns ----------------------------------------------------------------------

void PatronSombra::importarDeQiv(const Valor& datosOriginalQiv) {
    // The entry holds the name at 0 and the polygons at 1. The percentages that the export puts at
    // 2 are not read, because they are calculated afresh from the polygons.
    const Valor e = entradaDeImportacion(*this, datosOriginalQiv);
    if (!e.esSecuencia())
        throw qv4z::ErrorValor("el patrón de sombras del anfitrión no es una lista: " + e.repr(60));
    set("nombre", e[0]);
    const Valor& poligonos = e[1];
    if (!poligonos.esSecuencia())
        throw qv4z::ErrorValor("los polígonos del patrón " + e[0].strEnMensaje() +
                               " no son una lista");
    // The polygons need an owning pointer to this pattern, so the pattern must already be held by
    // a shared_ptr when the import runs.
    auto yo = std::dynamic_pointer_cast<PatronSombra>(shared_from_this());
    for (const Valor& entrada : poligonos.comoLista()) {
        auto poligono = modelo::crear<PoligonoSombra>();
        // Linked before its import, so that an error in a corner value can name the pattern.
        poligono->set("patronSombra", yo);
        poligono->importarDeQiv(entrada);
    }
}

Valor PatronSombra::listadoCoordenadasPoligonos() const {
    Valor res = Valor::lista();
    for (const auto& p : relacionados("poligonosSombra"))
        res.push(std::dynamic_pointer_cast<PoligonoSombra>(p)->exportarAAplicacionQiv());
    return res;
}

// Calculated on every call from the current polygons and the project's province, so nothing here
// has to be kept up to date. Without a project the province is passed as none.
Valor PatronSombra::arrayPorcentajesSombra() const {
    auto p = getRegistro<Proyecto>("proyecto");
    const Valor provincia = p ? valorDe(*p, "provincia") : Valor();
    return qv4z::Calculos::calculoPerdidasSombras::calculoPorcentajesSombras(
        listadoCoordenadasPoligonos(), provincia);
}

// Position matters: name, polygons, percentages, the first two as importarDeQiv reads them.
Valor PatronSombra::exportarAAplicacionQiv() {
    return Valor::lista(
        {getValor("nombre"), listadoCoordenadasPoligonos(), arrayPorcentajesSombra()});
}

void PoligonoSombra::importarDeQiv(const Valor& datosOriginalQiv) {
    const Valor e = entradaDeImportacion(*this, datosOriginalQiv);
    if (!e.esSecuencia())
        throw qv4z::ErrorValor("el polígono de sombras no es una lista: " + e.repr(60));
    // The pattern serves the error text alone; a polygon without one is still imported, with an
    // empty name in the message.
    const auto patron = getRegistro("patronSombra");
    const std::string dePatron = " de un polígono del patrón de sombras «" +
                                 (patron ? qv4z::extractoStr(patron->getValor("nombre")) : "") +
                                 "»";
    // Position i of the entry belongs to field i of campos(), so the order of campos() is part of
    // the host's format. A value that is not a number stops the import, and the fields before it
    // stay set.
    for (std::size_t i = 0; i < campos().size(); ++i)
        set(campos()[i],
            numeroDe(e[static_cast<int>(i)], std::string("el dato ") + campos()[i] + dePatron));
}

// Writes the values in campos() order, the same order the import expects.
Valor PoligonoSombra::exportarAAplicacionQiv() const {
    Valor res = Valor::lista();
    for (const char* c : campos()) res.push(valorDe(*this, c));
    return res;
}

}  // namespace norv::interfazQiv
