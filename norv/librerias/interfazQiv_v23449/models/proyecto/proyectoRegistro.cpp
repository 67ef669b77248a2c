// The project record itself: construction, text form, duplication, registry
// reset, zone lookup and the zone checks against the locality records.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

template <class T>
void crearDatoProyecto(const std::shared_ptr<Proyecto>& p) {
    auto registro = modelo::crear<T>();
    registro->set("proyecto", p);
}

// Text of a value as the host prints it (str()).
std::string texto(const modelo::Dato& d) {
    if (d.esRegistro()) return d.repr();
    return d.valor().strEnMensaje();
}

}  // namespace

std::shared_ptr<Proyecto> Proyecto::crear() {
    auto p = modelo::crear<Proyecto>();
    p->set("qiv", modelo::crear<Qiv>());
    crearDatoProyecto<PreciosEnergia>(p);
    crearDatoProyecto<DatosInforme>(p);
    crearDatoProyecto<DatosCliente>(p);
    crearDatoProyecto<DatosCertificador>(p);
    crearDatoProyecto<DatosAdministrativos>(p);
    crearDatoProyecto<DatosGenerales>(p);
    return p;
}

std::shared_ptr<Qiv> Proyecto::qiv() const {
    return getRegistro<Qiv>("qiv");
}

std::string Proyecto::repr() const {
    auto admin = relacionado("datosAdministrativos");
    if (!admin) return "Proyecto sin datosAdministrativos: " + std::to_string(id());
    return soloAscii("Proyecto: " + texto(admin->get("nombre")));
}

std::shared_ptr<Proyecto> Proyecto::duplicarProyecto() {
    auto nuevo = crear();
    auto original = qiv();
    if (!original) throw modelo::ErrorModelo("El proyecto no tiene instantánea que duplicar");
    // One memo for the whole snapshot: lists shared between its attributes
    // (the rated building keeps the snapshot's own lists) stay shared in the copy.
    qv4z::MemoCopia memo;
    auto copia = modelo::crear<Qiv>();
    for (const auto& nombre : original->nombresAtributos()) {
        const auto& d = original->get(nombre);
        copia->set(nombre,
                   d.esValor() ? modelo::Dato(d.valor().copiaProfunda(memo)) : d.copiaProfunda());
    }
    // The empty snapshot crear() gave the copy goes: nothing else holds it.
    if (auto vacia = nuevo->qiv()) vacia->delete_();
    nuevo->set("qiv", copia);
    nuevo->importarDeQivCasoBaseDatosMinimosParaCalculo();
    return nuevo;
}

std::shared_ptr<modelo::Model> Proyecto::duplicar(const modelo::Valores& cambios) {
    auto nuevo = duplicarProyecto();
    for (const auto& [n, v] : cambios) nuevo->set(n, v);
    return nuevo;
}

void Proyecto::resetTodosObjetos() {
    resetRegistrosModels();
}

void Proyecto::delete_() {
    erroresExportacion.clear();
    motivosExportacion.clear();
    modelo::Model::delete_();
}

void Proyecto::annadirConjunto(const qv4z::Valor& objetoQiv) {
    auto q = qiv();
    if (!q) throw modelo::ErrorModelo("El proyecto no tiene instantánea");
    qv4z::Valor lista = q->getValor("listadoConjuntosMMUsuario");  // shares the host list
    lista.push(objetoQiv);
}

std::shared_ptr<Zona> Proyecto::getZona(std::string_view nombre) {
    return registroPorNombre<Zona>(*this, "zonas", modelo::Dato(std::string(nombre)));
}

namespace {

// The locality record of the project's province and municipality, or nullptr.
std::shared_ptr<LocalidadQiv> localidadDe(const Proyecto& p) {
    return buscarLocalidadQiv(p.get("provincia"), p.get("localidad"));
}

// Whether the locality was found and its zone differs from the project's (set) zone.
bool zonaDistinta(const Proyecto& p, const std::shared_ptr<LocalidadQiv>& loc,
                  std::string_view zona) {
    return loc && !p.get(zona).esNone() && !(loc->get(zona) == p.get(zona));
}

}  // namespace

modelo::Errores Proyecto::validador_HE1() {
    // A zone other than the locality's is accepted (the certifier may know better), but it
    // must be a zone: the field's own checks hold either way.
    return getListaErroresDeDescriptor("HE1");
}

modelo::Errores Proyecto::validador_HE4() {
    auto loc = localidadDe(*this);
    if (zonaDistinta(*this, loc, "HE4")) {
        return {"La zona HE4 está mal, debería ser " + texto(loc->get("HE4")) + " en vez de " +
                texto(get("HE4"))};
    }
    return getListaErroresDeDescriptor("HE4");
}

modelo::Errores Proyecto::validador_NBE() {
    auto loc = localidadDe(*this);
    if (zonaDistinta(*this, loc, "NBE")) {
        return {"La zona NBE está mal, debería ser " + texto(loc->get("NBE")) + " en vez de " +
                texto(get("NBE"))};
    }
    return {};
}

}  // namespace norv::interfazQiv
