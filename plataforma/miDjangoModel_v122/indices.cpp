// Indexes of the registry by a field's value, and the queries that read them.
#include <algorithm>
#include <functional>

#include "plataforma/miDjangoModel_v122/interno.h"

namespace modelo {

namespace {

// The hash a value is filed under; none for what can change in place or has no stable hash.
std::optional<std::size_t> claveIndice(const Dato& d) {
    if (d.esNone()) return qv4z::Valor().hash();
    if (d.esRegistro()) return std::hash<const Model*>()(d.registro().get());
    if (auto f = d.fecha())
        return std::hash<int>()(std::chrono::sys_days(*f).time_since_epoch().count());
    using T = qv4z::Valor::Tipo;
    switch (d.valor().tipo()) {
        case T::Nada:
        case T::Booleano:
        case T::Entero:
        case T::EnteroGrande:
        case T::Real:
        case T::Texto:
        case T::Bytes:
            return d.valor().hash();
        default:
            return std::nullopt;
    }
}

// Whether a record answers for the name in a query: a field of its class, or an attribute set.
bool tieneNombreIndice(const Model& r, std::string_view campo) {
    return r.esCampo(campo) || r.tieneAtributo(campo);
}

bool antesEnRegistro(const Indice::Entrada& e, std::uint64_t s) {
    return e.secuencia < s;
}

// The records of `c` that `campo` = `valor`, in registry order, while `seguir` says so;
// `seguir` changes no indexed value.
void recorrerIndice(const Clase& c, std::string_view campo, const Dato& valor,
                    const std::function<bool(Model&)>& seguir) {
    if (campo == "id") {
        for (auto& r : c.registros())
            if (r->get("id") == valor && !seguir(*r)) return;
        return;
    }
    const Indice::Cubo* cubo = detalle::indice(c, campo).cuboSiHay(valor);
    if (!cubo) return;
    // Values that share a hash share a bucket.
    for (const auto& e : cubo->entradas)
        if (e.r && e.r->get(campo) == valor && !seguir(*e.r)) return;
}

}  // namespace

Indice::Cubo& Indice::cubo(const Dato& valor) {
    auto k = claveIndice(valor);
    return k ? cubos[*k] : sinClave;
}

const Indice::Cubo* Indice::cuboSiHay(const Dato& valor) const {
    auto k = claveIndice(valor);
    if (!k) return &sinClave;
    auto it = cubos.find(*k);
    return it == cubos.end() ? nullptr : &it->second;
}

void Indice::poner(Model& r) {
    if (!tieneNombreIndice(r, campo)) return;
    Cubo& c = cubo(r.get(campo));
    auto& v = c.entradas;
    const std::uint64_t s = r.in_->secuencia;
    // Records are mostly filed as they are made, at the end.
    if (v.empty() || v.back().secuencia < s) {
        v.push_back({s, &r});
        return;
    }
    auto it = std::lower_bound(v.begin(), v.end(), s, antesEnRegistro);
    if (it != v.end() && it->secuencia == s && !it->r) {
        // Back where it was (a value changed and changed back).
        it->r = &r;
        --c.vacios;
    } else {
        v.insert(it, {s, &r});
    }
}

void Indice::quitar(const Model& r, const Dato& valor) {
    auto k = claveIndice(valor);
    Cubo* c = &sinClave;
    if (k) {
        auto it = cubos.find(*k);
        if (it == cubos.end()) return;
        c = &it->second;
    }
    auto& v = c->entradas;
    auto it = std::lower_bound(v.begin(), v.end(), r.in_->secuencia, antesEnRegistro);
    if (it == v.end() || it->r != &r) return;
    // A gap rather than an erase: a project's records leave its bucket one by one, from the
    // front.
    it->r = nullptr;
    if (++c->vacios * 2 <= v.size()) return;
    if (k && c->vacios == v.size()) {
        cubos.erase(*k);
        return;
    }
    std::erase_if(v, [](const Entrada& e) { return !e.r; });
    c->vacios = 0;
}

std::vector<std::shared_ptr<Model>> Clase::registrosCon(std::string_view campo,
                                                        const Dato& valor) const {
    std::vector<std::shared_ptr<Model>> res;
    recorrerIndice(*this, campo, valor, [&](Model& r) {
        res.push_back(r.shared_from_this());
        return true;
    });
    return res;
}

std::shared_ptr<Model> Clase::primeroCon(std::string_view campo, const Dato& valor,
                                         const std::function<bool(const Model&)>& acepta) const {
    std::shared_ptr<Model> res;
    recorrerIndice(*this, campo, valor, [&](Model& r) {
        if (acepta && !acepta(r)) return true;
        res = r.shared_from_this();
        return false;
    });
    return res;
}

void PorValor::anadir(std::shared_ptr<Model> r) {
    auto k = claveIndice(r->get(campo_));
    (k ? cubos_[*k] : sinClave_).push_back(std::move(r));
}

const std::vector<std::shared_ptr<Model>>* PorValor::candidatos(const Dato& valor) const {
    auto k = claveIndice(valor);
    if (!k) return &sinClave_;
    auto it = cubos_.find(*k);
    return it == cubos_.end() ? nullptr : &it->second;
}

std::vector<std::shared_ptr<Model>> PorValor::todos(const Dato& valor) const {
    std::vector<std::shared_ptr<Model>> res;
    if (auto* c = candidatos(valor))
        for (const auto& r : *c)
            if (r->get(campo_) == valor) res.push_back(r);
    return res;
}

std::shared_ptr<Model> PorValor::primero(const Dato& valor) const {
    if (auto* c = candidatos(valor))
        for (const auto& r : *c)
            if (r->get(campo_) == valor) return r;
    return nullptr;
}

std::size_t Clase::numeroRegistros() const {
    std::size_t n = 0;
    for (auto* c : estado_->descendientes) n += c->estado_->vivos;
    return n;
}

namespace detalle {

Indice& indice(const Clase& c, std::string_view campo) {
    auto& e = c.estado();
    for (auto& ix : e.indices)
        if (ix->campo == campo) return *ix;
    auto ix = std::make_unique<Indice>();
    ix->campo = std::string(campo);
    for (auto& r : c.registros()) ix->poner(*r);
    for (auto* d : e.descendientes) d->estado().indicesAplicables.push_back(ix.get());
    e.indices.push_back(std::move(ix));
    return *e.indices.back();
}

void indexar(Model& r) {
    for (auto* ix : r.clase().estado().indicesAplicables) ix->poner(r);
}

void antesDeCambiar(Model& r, std::string_view nombre) {
    if (!r.registrado()) return;
    for (auto* ix : r.clase().estado().indicesAplicables)
        if (ix->campo == nombre) ix->quitar(r, r.get(nombre));
}

void despuesDeCambiar(Model& r, std::string_view nombre) {
    if (!r.registrado()) return;
    for (auto* ix : r.clase().estado().indicesAplicables)
        if (ix->campo == nombre) ix->poner(r);
}

void desindexar(Model& r) {
    for (auto* ix : r.clase().estado().indicesAplicables) ix->quitar(r, r.get(ix->campo));
}

void desindexarClase(const Clase& c) {
    auto vaciar = [&c](Indice::Cubo& cubo) {
        std::erase_if(cubo.entradas,
                      [&](const Indice::Entrada& e) { return !e.r || &e.r->clase() == &c; });
        cubo.vacios = 0;
    };
    for (auto* ix : c.estado().indicesAplicables) {
        vaciar(ix->sinClave);
        for (auto it = ix->cubos.begin(); it != ix->cubos.end();) {
            vaciar(it->second);
            it = it->second.entradas.empty() ? ix->cubos.erase(it) : std::next(it);
        }
    }
}

void heredarIndices(Clase& c) {
    for (auto* k : c.mro())
        for (auto& ix : k->estado().indices) c.estado().indicesAplicables.push_back(ix.get());
}

}  // namespace detalle

}  // namespace modelo
