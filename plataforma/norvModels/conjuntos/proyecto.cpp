#include "plataforma/norvModels/conjuntos/proyecto.h"

#include <algorithm>
#include <stdexcept>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norvModels {

namespace lib = norv::interfazQiv;

Proyecto::Proyecto(std::shared_ptr<lib::Proyecto> p) : proyecto_(std::move(p)) {
    if (!proyecto_) throw modelo::ErrorModelo("Proyecto sin registro");
}

std::shared_ptr<Proyecto> Proyecto::importarDeInterfazDeQiv(bool conjuntos) {
    auto p = lib::Proyecto::crear();
    try {
        if (conjuntos)
            lib::importarDeAplicacionQiv(*p);
        else
            lib::importarDeAplicacionQivCasoBase(*p);
    } catch (...) {
        lib::descartarProyecto(*p);
        throw;
    }
    auto r = std::make_shared<Proyecto>(p);
    if (conjuntos)
        for (const auto& c : lib::conjuntosDe(*p))
            r->conjuntos.push_back(std::make_shared<ConjuntoMedidaMejora>(c));
    return r;
}

std::shared_ptr<ConjuntoMedidaMejora> Proyecto::crearOModificarConjunto(const std::string& nombre) {
    if (nombre.empty())
        throw std::invalid_argument("un conjunto de medidas de mejora necesita un nombre");
    for (const auto& c : conjuntos)
        if (c->nombre() == nombre) return c;
    std::shared_ptr<lib::ConjuntoMedidaMejora> propio;
    for (const auto& c : lib::conjuntosDe(*proyecto_))
        if (c->getText("nombre") == nombre) {
            propio = c;
            break;
        }
    if (!propio)
        propio = modelo::crear<lib::ConjuntoMedidaMejora>(
            {{"nombre", nombre}, {"proyecto", modelo::Dato(proyecto_)}});
    auto c = std::make_shared<ConjuntoMedidaMejora>(propio);
    conjuntos.push_back(c);
    return c;
}

void Proyecto::annadirConjunto(std::shared_ptr<ConjuntoMedidaMejora> c) {
    if (c && std::find(conjuntos.begin(), conjuntos.end(), c) == conjuntos.end())
        conjuntos.push_back(std::move(c));
}

void Proyecto::quitarConjunto(const ConjuntoMedidaMejora& c) {
    std::erase_if(conjuntos, [&](const auto& x) { return x.get() == &c; });
}

std::vector<std::string> Proyecto::nombresConjuntos() const {
    std::vector<std::string> r;
    for (const auto& c : conjuntos) r.push_back(c->nombre());
    return r;
}

std::vector<std::shared_ptr<modelo::Model>> Proyecto::cerramientos() const {
    std::vector<std::shared_ptr<modelo::Model>> r;
    for (auto tipo : kTiposElemento) {
        auto e = elementosDeTipo(*proyecto_, tipo);
        r.insert(r.end(), e.begin(), e.end());
    }
    return r;
}

namespace {

qv4z::Valor nombreGrupo(const qv4z::Valor& g) {
    return g.esObjeto() ? g.comoObjeto()->get("nombre", qv4z::Valor()) : qv4z::Valor();
}

}  // namespace

void Proyecto::exportarAInterfazQiv() {
    auto qiv = proyecto_->qiv();
    if (!qiv)
        throw modelo::ErrorModelo("el proyecto de trabajo no tiene instantánea del anfitrión");
    // Every group is made before anything changes, so a failure leaves the host as it was.
    std::vector<qv4z::Valor> grupos;
    for (const auto& c : conjuntos) grupos.push_back(c->conjunto()->exportarAAplicacionQiv());
    proyecto_->exportarAAplicacionQiv();
    // The host's own groups stay: a set of ours replaces the group of its name or is added.
    qv4z::Lista lista;
    const qv4z::Valor anteriores = qiv->listadoConjuntosMMUsuario();
    if (anteriores.esSecuencia()) lista = anteriores.comoLista();
    for (const auto& g : grupos) {
        const auto nombre = nombreGrupo(g);
        auto it = std::find_if(lista.begin(), lista.end(), [&](const qv4z::Valor& x) {
            const auto n = nombreGrupo(x);
            return n == nombre || (!n.esNone() && n.str() == nombre.str());
        });
        if (it != lista.end())
            *it = g;
        else
            lista.push_back(g);
    }
    qiv->set("listadoConjuntosMMUsuario", qv4z::Valor::lista(std::move(lista)));
    lib::actualizarTodosLosPanelesEnAplicacionQiv(*proyecto_);
}

}  // namespace norvModels
