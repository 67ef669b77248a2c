#include "plataforma/miDjangoModel_v122/models.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "plataforma/miDjangoModel_v122/interno.h"

namespace modelo {

namespace {

const Dato& datoNinguno() {
    static const Dato d;
    return d;
}

std::uint64_t& siguienteSecuencia() {
    static std::uint64_t s = 1;
    return s;
}

std::int64_t& siguienteId() {
    static std::int64_t s = 1;
    return s;
}

std::vector<Clase*>& listaClases() {
    static std::vector<Clase*> v;
    return v;
}

std::vector<Clase*> linealizar(Clase* c, const std::vector<Clase*>& bases) {
    // C3: the class, then a merge of its bases' orders and the bases themselves.
    std::vector<std::vector<Clase*>> secuencias;
    for (auto* b : bases) secuencias.push_back(b->mro());
    secuencias.push_back(bases);
    std::vector<Clase*> res{c};
    for (;;) {
        std::erase_if(secuencias, [](const auto& s) { return s.empty(); });
        if (secuencias.empty()) return res;
        Clase* elegido = nullptr;
        for (auto& s : secuencias) {
            Clase* cand = s.front();
            bool enCola = std::any_of(secuencias.begin(), secuencias.end(), [cand](const auto& o) {
                return std::find(o.begin() + 1, o.end(), cand) != o.end();
            });
            if (!enCola) {
                elegido = cand;
                break;
            }
        }
        if (!elegido) {
            throw ErrorModelo("Orden de bases imposible para la clase " + c->nombre());
        }
        res.push_back(elegido);
        for (auto& s : secuencias) {
            if (s.front() == elegido) s.erase(s.begin());
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Dato

bool Dato::esNone() const {
    if (auto* v = std::get_if<qv4z::Valor>(&v_)) return v->esNone();
    if (auto* r = std::get_if<std::shared_ptr<Model>>(&v_)) return !*r;
    return false;
}

const qv4z::Valor& Dato::valor() const {
    static const qv4z::Valor ninguno;
    if (auto* v = std::get_if<qv4z::Valor>(&v_)) return *v;
    return ninguno;
}

std::shared_ptr<Model> Dato::registro() const {
    if (auto* r = std::get_if<std::shared_ptr<Model>>(&v_)) return *r;
    return nullptr;
}

std::optional<Fecha> Dato::fecha() const {
    if (auto* f = std::get_if<Fecha>(&v_)) return *f;
    return std::nullopt;
}

bool Dato::verdad() const {
    if (auto* v = std::get_if<qv4z::Valor>(&v_)) return v->verdad();
    if (auto* r = std::get_if<std::shared_ptr<Model>>(&v_)) return static_cast<bool>(*r);
    return true;
}

bool operator==(const Dato& a, const Dato& b) {
    if (a.esNone() && b.esNone()) return true;
    if (a.v_.index() != b.v_.index()) return false;
    if (auto* v = std::get_if<qv4z::Valor>(&a.v_)) return *v == std::get<qv4z::Valor>(b.v_);
    if (auto* r = std::get_if<std::shared_ptr<Model>>(&a.v_)) {
        return r->get() == std::get<std::shared_ptr<Model>>(b.v_).get();
    }
    return std::get<Fecha>(a.v_) == std::get<Fecha>(b.v_);
}

Dato Dato::copiaProfunda() const {
    if (auto* v = std::get_if<qv4z::Valor>(&v_)) return Dato(v->copiaProfunda());
    return *this;
}

std::string Dato::repr() const {
    if (auto* v = std::get_if<qv4z::Valor>(&v_)) return v->repr();
    if (auto* r = std::get_if<std::shared_ptr<Model>>(&v_)) {
        if (!*r) return "None";
        return "<" + (*r)->nombreClase() + " " + std::to_string((*r)->id()) + ">";
    }
    return detalle::textoFecha(std::get<Fecha>(v_));
}

std::string Dato::reprEnMensaje() const {
    if (auto* v = std::get_if<qv4z::Valor>(&v_)) return v->reprEnMensaje();
    return repr();
}

// ---------------------------------------------------------------------------
// Campo

const char* nombreTipoCampo(TipoCampo t) {
    switch (t) {
        case TipoCampo::FloatField:
            return "FloatField";
        case TipoCampo::CharField:
            return "CharField";
        case TipoCampo::ListField:
            return "ListField";
        case TipoCampo::ChoiceField:
            return "ChoiceField";
        case TipoCampo::BooleanField:
            return "BooleanField";
        case TipoCampo::DateField:
            return "DateField";
        case TipoCampo::ForeignKey:
            return "ForeignKey";
        case TipoCampo::OneToOneField:
            return "OneToOneField";
    }
    return "?";
}

Campo::Campo(std::string nombre, TipoCampo tipo) {
    d_.nombre = std::move(nombre);
    d_.tipo = tipo;
}
Campo& Campo::required(bool v) {
    d_.required = v;
    return *this;
}
Campo& Campo::verbose_name(std::string v) {
    d_.verbose_name = std::move(v);
    return *this;
}
Campo& Campo::default_(Dato v) {
    // A date field's default may be given as a "d/m/y" text.
    if (d_.tipo == TipoCampo::DateField && v.valor().esTexto()) {
        if (auto f = detalle::leerFecha(v.valor().comoTexto())) v = Dato(*f);
    }
    d_.default_ = std::move(v);
    return *this;
}
Campo& Campo::choices(std::vector<qv4z::Valor> v) {
    d_.choices = std::move(v);
    return *this;
}
Campo& Campo::min(double v) {
    d_.min = v;
    return *this;
}
Campo& Campo::max(double v) {
    d_.max = v;
    return *this;
}
Campo& Campo::minNoPuedeSerIgual(double v) {
    d_.minNoPuedeSerIgual = v;
    return *this;
}
Campo& Campo::unico(bool v) {
    d_.unico = v;
    return *this;
}
Campo& Campo::max_length(double v) {
    d_.max_length = v;
    return *this;
}
Campo& Campo::model(Clase& (*claseModelo)()) {
    d_.model = claseModelo;
    return *this;
}
Campo& Campo::related_name(std::string v) {
    d_.related_name = std::move(v);
    return *this;
}
Campo& Campo::columna(std::string nombreColumna) {
    columna_ = std::move(nombreColumna);
    return *this;
}

// ---------------------------------------------------------------------------
// Clase

Clase::Clase() : estado_(std::make_unique<Estado>()) {}
Clase::~Clase() = default;

bool Clase::esSubclaseDe(const Clase& otra) const {
    return std::find(mro_.begin(), mro_.end(), &otra) != mro_.end();
}

bool Clase::esRegistro() const {
    return estado_->esRegistro;
}

const Campo* Clase::campo(std::string_view nombre) const {
    auto it = estado_->indiceCampos.find(nombre);
    return it == estado_->indiceCampos.end() ? nullptr : &campos_[it->second];
}

const Validador* Clase::validador(std::string_view campo) const {
    auto it = estado_->validadores.find(campo);
    return it == estado_->validadores.end() ? nullptr : &it->second;
}

std::shared_ptr<Model> Clase::crearRegistro(const Valores& valores) {
    if (!fabrica_) throw ErrorModelo("La clase " + nombre_ + " no puede crear registros");
    std::shared_ptr<Model> r = fabrica_();
    if (&r->clase() != this) {
        // A record class that does not override clase() would use its base's table.
        throw ErrorModelo("La clase " + nombre_ + " no redefine clase()");
    }
    if (!basesComprobadas_) {
        // Once per class: every class of the declared bases is a C++ base too,
        // or its managers would miss these records.
        for (auto* k : mro_) {
            if (k->esTipo_ && !k->esTipo_(*r)) {
                throw ErrorModelo("La clase " + nombre_ + " declara la base " + k->nombre_ +
                                  " pero no deriva de ella");
            }
        }
        basesComprobadas_ = true;
    }
    auto& in = *r->in_;
    // Defaults for what the class's own constructor left unset; mutable
    // defaults are copied so records never share one list.
    for (const auto& c : campos_) {
        const auto& d = c.descriptor();
        if (d.default_ && !in.valores.contains(d.nombre)) {
            in.valores.emplace(d.nombre, d.default_->copiaProfunda());
        }
    }
    // Relations set by the constructor, before the record had an owner.
    for (const auto& c : campos_) {
        const auto& d = c.descriptor();
        if (!d.esRelacion() || d.related_name.empty()) continue;
        auto it = in.valores.find(d.nombre);
        if (it == in.valores.end()) continue;
        if (auto destino = it->second.registro()) detalle::enlazar(*destino, d.related_name, r);
    }
    in.secuencia = siguienteSecuencia()++;
    in.claseRegistro = this;
    if (r->id_ == 0) r->setId(siguienteId());
    r->registrado_ = true;
    estado_->registros.push_back(r);
    estado_->secuencias.push_back(in.secuencia);
    ++estado_->vivos;
    detalle::indexar(*r);
    for (const auto& [n, v] : valores) r->set(n, v);
    return r;
}

void Clase::Estado::quitar(const Model& r) {
    auto it = std::lower_bound(secuencias.begin(), secuencias.end(), r.in_->secuencia);
    if (it == secuencias.end() || *it != r.in_->secuencia) return;
    auto i = static_cast<std::size_t>(it - secuencias.begin());
    if (!registros[i]) return;
    registros[i].reset();
    --vivos;
    // Compact once most slots are empty, so removals stay cheap.
    if (registros.size() > 64 && vivos * 2 < registros.size()) {
        std::size_t j = 0;
        for (std::size_t k = 0; k < registros.size(); ++k) {
            if (registros[k]) {
                registros[j] = std::move(registros[k]);
                secuencias[j] = secuencias[k];
                ++j;
            }
        }
        registros.resize(j);
        secuencias.resize(j);
    }
}

std::vector<std::shared_ptr<Model>> Clase::registrosPropios() const {
    std::vector<std::shared_ptr<Model>> res;
    res.reserve(estado_->vivos);
    for (auto& r : estado_->registros) {
        if (r) res.push_back(r);
    }
    return res;
}

std::size_t Clase::numeroRegistrosPropios() const {
    return estado_->vivos;
}

std::uint64_t Clase::marcaRegistros() {
    return siguienteSecuencia();
}

std::vector<std::shared_ptr<Model>> Clase::registrosPropiosDesde(std::uint64_t marca) const {
    const auto& s = estado_->secuencias;
    std::vector<std::shared_ptr<Model>> res;
    for (auto i = static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), marca) - s.begin());
         i < s.size(); ++i)
        if (estado_->registros[i]) res.push_back(estado_->registros[i]);
    return res;
}

std::vector<std::shared_ptr<Model>> Clase::registros() const {
    return registros(nullptr);
}

std::vector<std::shared_ptr<Model>> Clase::registros(
    const std::function<bool(const Clase&)>& incluir) const {
    // Each class keeps its slots in creation order: their runs are merged, a stretch of one
    // class at a time (thousands of records made together cost one pass, not a sort).
    struct Recorrido {
        const Estado* e;
        std::size_t i;
    };
    std::vector<Recorrido> activos;
    std::size_t total = 0;
    const Clase* unica = nullptr;
    for (auto* c : estado_->descendientes) {
        if (c->estado_->vivos && (!incluir || incluir(*c))) {
            activos.push_back({c->estado_.get(), 0});
            total += c->estado_->vivos;
            unica = c;
        }
    }
    if (activos.size() == 1) return unica->registrosPropios();
    std::vector<std::shared_ptr<Model>> res;
    res.reserve(total);
    constexpr auto kFin = std::numeric_limits<std::uint64_t>::max();
    auto cabeza = [](Recorrido& r) {
        while (r.i < r.e->registros.size() && !r.e->registros[r.i]) ++r.i;
        return r.i < r.e->registros.size() ? r.e->secuencias[r.i] : kFin;
    };
    for (;;) {
        std::size_t menor = 0;
        std::uint64_t primera = kFin, segunda = kFin;
        for (std::size_t k = 0; k < activos.size(); ++k) {
            const std::uint64_t s = cabeza(activos[k]);
            if (s < primera) {
                segunda = primera;
                primera = s;
                menor = k;
            } else if (s < segunda) {
                segunda = s;
            }
        }
        if (primera == kFin) break;
        Recorrido& r = activos[menor];
        for (; r.i < r.e->registros.size() && r.e->secuencias[r.i] < segunda; ++r.i)
            if (r.e->registros[r.i]) res.push_back(r.e->registros[r.i]);
    }
    return res;
}

void Clase::reset() {
    if (estado_->registros.empty()) return;
    auto vivos = registrosPropios();
    // Reverse lists are cleaned in one pass per list, not once per record.
    std::unordered_set<const Model*> salen;
    for (auto& r : vivos) salen.insert(r.get());
    std::map<std::pair<Model*, std::string>, std::shared_ptr<Model>> listas;
    for (auto& r : vivos) {
        for (const auto& c : r->clase().campos()) {
            const auto& d = c.descriptor();
            if (!d.esRelacion() || d.related_name.empty()) continue;
            if (auto destino = r->get(d.nombre).registro()) {
                listas.emplace(std::make_pair(destino.get(), d.related_name), destino);
            }
        }
    }
    for (auto& [clave, destino] : listas) {
        if (auto* l = destino->in_->inversa(clave.second, false)) {
            l->quitarSi([&](const Enlace& e) { return salen.contains(e.p); });
        }
    }
    detalle::desindexarClase(*this);
    for (auto& r : vivos) r->registrado_ = false;
    estado_->registros.clear();
    estado_->secuencias.clear();
    estado_->vivos = 0;
}

std::vector<Clase*> Clase::todas() {
    return listaClases();
}

Clase* Clase::buscar(std::string_view nombre) {
    for (auto* c : listaClases()) {
        if (c->nombre_ == nombre) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// DeclaracionBase

DeclaracionBase::DeclaracionBase(std::string nombre, std::vector<Clase*> bases) : c_(new Clase()) {
    c_->nombre_ = std::move(nombre);
    c_->bases_ = std::move(bases);
}

DeclaracionBase& DeclaracionBase::campos(std::vector<Campo> campos) {
    for (auto& c : campos) c_->propios_.push_back(std::move(c));
    return *this;
}

DeclaracionBase& DeclaracionBase::validador(std::string campo, Validador v) {
    c_->validadores_.emplace_back(std::move(campo), std::move(v));
    return *this;
}

DeclaracionBase& DeclaracionBase::nombreTabla(std::string nombre) {
    c_->nombreTabla_ = std::move(nombre);
    return *this;
}

DeclaracionBase& DeclaracionBase::columnasSqlite(std::vector<Columna> columnas) {
    c_->columnasDeclaradas_ = std::move(columnas);
    return *this;
}

DeclaracionBase& DeclaracionBase::listaAtributosObligatorios(std::vector<std::string> nombres) {
    c_->obligatorios_ = std::move(nombres);
    return *this;
}

DeclaracionBase& DeclaracionBase::duplicarDescendientes(bool v) {
    c_->duplicarDescendientes_ = v;
    return *this;
}

Clase& DeclaracionBase::registrar() {
    Clase* c = c_.release();
    auto& e = *c->estado_;
    c->mro_ = linealizar(c, c->bases_);
    e.esRegistro =
        (c->nombre_ == "Model" && c->bases_.empty()) ||
        std::any_of(c->bases_.begin(), c->bases_.end(), [](Clase* b) { return b->esRegistro(); });
    // Order: the first base's fields, then the next base's new ones, then the
    // class's own new ones. Definition: the first class along the MRO wins.
    std::vector<std::string> orden;
    std::function<void(Clase*)> recorrer = [&](Clase* k) {
        for (auto* b : k->bases_) recorrer(b);
        for (const auto& campo : k->propios_) {
            if (std::find(orden.begin(), orden.end(), campo.nombre()) == orden.end()) {
                orden.push_back(campo.nombre());
            }
        }
    };
    recorrer(c);
    for (const auto& n : orden) {
        for (auto* k : c->mro_) {
            // Within one body the later binding holds.
            auto it = std::find_if(k->propios_.rbegin(), k->propios_.rend(),
                                   [&](const Campo& f) { return f.nombre() == n; });
            if (it != k->propios_.rend()) {
                e.indiceCampos.emplace(n, c->campos_.size());
                c->campos_.push_back(*it);
                break;
            }
        }
    }
    for (auto it = c->mro_.rbegin(); it != c->mro_.rend(); ++it) {
        for (const auto& [n, v] : (*it)->validadores_) e.validadores[n] = v;
    }
    if (!c->obligatorios_.size()) {
        for (auto* b : c->mro_) {
            if (!b->obligatorios_.empty()) {
                c->obligatorios_ = b->obligatorios_;
                break;
            }
        }
    }
    for (auto* k : c->mro_) k->estado_->descendientes.push_back(c);
    detalle::heredarIndices(*c);
    listaClases().push_back(c);
    return *c;
}

namespace detalle {
void ponerFabrica(Clase& c, std::function<std::shared_ptr<Model>()> f) {
    c.fabrica_ = std::move(f);
}
void ponerComprobacion(Clase& c, std::function<bool(const Model&)> f) {
    c.esTipo_ = std::move(f);
}
}  // namespace detalle

// ---------------------------------------------------------------------------
// Relations

ListaInversa* Model::Interno::inversa(std::string_view nombre, bool crearSiFalta) {
    for (auto& [n, l] : inversas) {
        if (n == nombre) return &l;
    }
    if (!crearSiFalta) return nullptr;
    inversas.emplace_back(std::string(nombre), ListaInversa{});
    return &inversas.back().second;
}

namespace {
// Below this many links a removal walks the list from the end.
constexpr std::size_t kListaLarga = 32;
}  // namespace

// Callers unlink the record from its previous target first, so linking only
// appends; records that died unlisted are swept out each time the list has doubled.
void ListaInversa::anadir(const std::shared_ptr<Model>& r) {
    if (enlaces.size() >= barrido_) {
        quitarSi([](const Enlace& e) { return e.w.expired(); });
        barrido_ = std::max<std::size_t>(8, 2 * enlaces.size());
    }
    if (conPosiciones_) {
        auto [it, nuevo] = posiciones_.try_emplace(r.get(), enlaces.size());
        if (!nuevo) {
            repetidos_ = repetidos_ || enlaces[it->second].p == r.get();
            it->second = enlaces.size();
        }
    }
    enlaces.push_back(Enlace{r.get(), r});
}

void ListaInversa::hacerPosiciones() {
    posiciones_.clear();
    repetidos_ = false;
    for (std::size_t i = 0; i < enlaces.size(); ++i) {
        if (!enlaces[i].p) continue;
        auto [it, nuevo] = posiciones_.try_emplace(enlaces[i].p, i);
        if (!nuevo) {
            repetidos_ = true;
            it->second = i;
        }
    }
    conPosiciones_ = true;
}

void ListaInversa::quitar(const Model& r) {
    if (enlaces.size() < kListaLarga && !vacios_) {
        // From the end: the latest links are the ones most often changed.
        for (auto it = enlaces.rbegin(); it != enlaces.rend(); ++it) {
            if (it->p == &r) {
                enlaces.erase(std::next(it).base());
                conPosiciones_ = false;
                return;
            }
        }
        return;
    }
    if (!conPosiciones_) hacerPosiciones();
    std::size_t i = enlaces.size();
    if (auto it = posiciones_.find(&r); it != posiciones_.end()) {
        i = it->second;
        posiciones_.erase(it);
    } else if (repetidos_) {
        for (std::size_t k = enlaces.size(); k-- > 0;)
            if (enlaces[k].p == &r) {
                i = k;
                break;
            }
    }
    if (i == enlaces.size()) return;
    enlaces[i] = Enlace{};
    if (++vacios_ * 2 > enlaces.size()) quitarSi([](const Enlace&) { return false; });
}

void ListaInversa::quitarSi(const std::function<bool(const Enlace&)>& f) {
    std::erase_if(enlaces, [&](const Enlace& e) { return !e.p || f(e); });
    vacios_ = 0;
    conPosiciones_ = false;
}

namespace detalle {

void enlazar(Model& destino, const std::string& nombre, const std::shared_ptr<Model>& hijo) {
    destino.in_->inversa(nombre, true)->anadir(hijo);
}

void desenlazar(Model& destino, std::string_view nombre, const Model& hijo) {
    if (auto* l = destino.in_->inversa(nombre, false)) l->quitar(hijo);
}

void sacar(Model& r, const Clase* exclusion) {
    if (r.registrado_ && r.in_->claseRegistro) {
        desindexar(r);
        r.in_->claseRegistro->estado().quitar(r);
    }
    r.registrado_ = false;
    for (const auto& c : r.clase().campos()) {
        const auto& d = c.descriptor();
        if (!d.esRelacion() || d.related_name.empty()) continue;
        auto destino = r.get(d.nombre).registro();
        if (!destino) continue;
        if (exclusion && destino->esInstanciaDe(*exclusion)) continue;
        desenlazar(*destino, d.related_name, r);
    }
}

}  // namespace detalle

ListaRelacionada::ListaRelacionada(std::shared_ptr<Model> duenno, std::string nombre)
    : duenno_(std::move(duenno)),
      nombre_(std::move(nombre)),
      objetos_(std::make_shared<Vector>(std::as_const(*duenno_).relacionados(nombre_))) {}

bool ListaRelacionada::contiene(const Model& r) const {
    return indice(r).has_value();
}

std::optional<std::size_t> ListaRelacionada::indice(const Model& r) const {
    for (std::size_t i = 0; i < objetos_->size(); ++i) {
        if ((*objetos_)[i].get() == &r) return i;
    }
    return std::nullopt;
}

bool ListaRelacionada::remove(const Model& r) {
    auto i = indice(r);
    if (!i) return false;
    auto nuevo = std::make_shared<Vector>(*objetos_);
    nuevo->erase(nuevo->begin() + static_cast<std::ptrdiff_t>(*i));
    anteriores_.push_back(std::move(objetos_));
    objetos_ = std::move(nuevo);
    detalle::desenlazar(*duenno_, nombre_, r);
    return true;
}

// ---------------------------------------------------------------------------
// Model

Model::Model() : in_(std::make_unique<Interno>()) {}
Model::~Model() = default;

Clase& Model::claseModelo() {
    static Clase& c = DeclaracionBase("Model", {}).registrar();
    return c;
}

const std::string& Model::nombreClase() const {
    return clase().nombre();
}

bool Model::esInstanciaDe(const Clase& c) const {
    return clase().esSubclaseDe(c);
}

void Model::setId(std::int64_t id) {
    id_ = id;
    in_->id = Dato(id);
    // Numbers given later by the layer stay above every number set by hand.
    if (id >= siguienteId()) siguienteId() = id + 1;
}

const Dato& Model::get(std::string_view nombre) const {
    if (nombre == "id") return in_->id;
    auto it = in_->valores.find(nombre);
    if (it != in_->valores.end()) return it->second;
    if (auto* c = clase().campo(nombre); c && c->descriptor().default_) {
        return *c->descriptor().default_;
    }
    return datoNinguno();
}

void Model::set(std::string_view nombre, Dato valor) {
    if (nombre == "id") {
        if (!valor.esValor() || !valor.valor().esEntero()) {
            throw ErrorModelo("El id de " + nombreClase() + " debe ser un entero, no " +
                              valor.reprEnMensaje());
        }
        setId(valor.valor().comoEntero());
        return;
    }
    const Campo* c = clase().campo(nombre);
    if (c && c->tipo() == TipoCampo::DateField && valor.valor().esTexto()) {
        if (auto f = detalle::leerFecha(valor.valor().comoTexto())) valor = Dato(*f);
    }
    if (valor.esRegistro() && !valor.registro()) valor = Dato();
    if (c && c->descriptor().esRelacion() && !c->descriptor().related_name.empty()) {
        const auto& rn = c->descriptor().related_name;
        if (auto viejo = get(nombre).registro()) detalle::desenlazar(*viejo, rn, *this);
        auto nuevo = valor.registro();
        auto yo = weak_from_this().lock();
        // Without an owner yet (inside a constructor) the link is made on registration.
        if (nuevo && yo) detalle::enlazar(*nuevo, rn, yo);
    }
    detalle::antesDeCambiar(*this, nombre);
    // One descent of the tree, whether the value is new or replaced.
    auto it = in_->valores.lower_bound(nombre);
    if (it != in_->valores.end() && it->first == nombre) {
        it->second = std::move(valor);
    } else {
        in_->valores.emplace_hint(it, std::string(nombre), std::move(valor));
    }
    detalle::despuesDeCambiar(*this, nombre);
}

bool Model::esCampo(std::string_view nombre) const {
    return clase().campo(nombre) != nullptr;
}

bool Model::tieneAtributo(std::string_view nombre) const {
    return !esCampo(nombre) && in_->valores.contains(nombre);
}

bool Model::tiene(std::string_view nombre) const {
    if (nombre == "id" || esCampo(nombre) || in_->valores.contains(nombre)) return true;
    if (auto* l = in_->inversa(nombre, false)) {
        return std::any_of(l->enlaces.begin(), l->enlaces.end(),
                           [](const Enlace& e) { return !e.w.expired(); });
    }
    return false;
}

std::vector<std::string> Model::nombresAtributos() const {
    std::vector<std::string> res;
    for (const auto& [n, v] : in_->valores) {
        if (!esCampo(n)) res.push_back(n);
    }
    return res;
}

namespace {
// The plain reason first; the value as the layer holds it only as detail.
[[noreturn]] void errorTipo(const Model& r, std::string_view nombre, const char* que) {
    const Dato& d = r.get(nombre);
    if (d.esNone())
        throw ErrorModelo("Falta el valor de " + std::string(nombre) + " en " + r.nombreClase() +
                          " (debe ser " + que + ")");
    throw ErrorModelo("El valor de " + std::string(nombre) + " en " + r.nombreClase() + " no es " +
                      que + " (detalle: es " + d.reprEnMensaje() + ")");
}
}  // namespace

const qv4z::Valor& Model::getValor(std::string_view nombre) const {
    return get(nombre).valor();
}

double Model::getFloat(std::string_view nombre) const {
    const auto& d = get(nombre);
    if (!d.esValor() || !d.valor().esNumero()) errorTipo(*this, nombre, "un número");
    return d.valor().comoFloat();
}

std::optional<double> Model::getFloatOpt(std::string_view nombre) const {
    const auto& d = get(nombre);
    if (!d.esValor() || !d.valor().esNumero()) return std::nullopt;
    return d.valor().comoFloat();
}

std::int64_t Model::getInt(std::string_view nombre) const {
    const auto& d = get(nombre);
    if (!d.esValor() || !(d.valor().esEntero() || d.valor().esBool())) {
        errorTipo(*this, nombre, "un entero");
    }
    try {
        return d.valor().comoEntero();
    } catch (const qv4z::ErrorValor&) {
        errorTipo(*this, nombre, "un entero");
    }
}

bool Model::getBool(std::string_view nombre) const {
    return get(nombre).verdad();
}

std::string Model::getText(std::string_view nombre) const {
    const auto& d = get(nombre);
    if (!d.esValor() || !d.valor().esTexto()) errorTipo(*this, nombre, "un texto");
    return d.valor().comoTexto();
}

Valores Model::valoresCampos() const {
    Valores res;
    for (const auto& c : clase().campos()) res.emplace_back(c.nombre(), get(c.nombre()));
    return res;
}

qv4z::Valor Model::getLista(std::string_view nombre) const {
    const auto& d = get(nombre);
    if (!d.esValor() || !d.valor().esSecuencia()) errorTipo(*this, nombre, "una lista");
    return d.valor();
}

std::optional<Fecha> Model::getFecha(std::string_view nombre) const {
    return get(nombre).fecha();
}

std::shared_ptr<Model> Model::getRegistro(std::string_view nombre) const {
    return get(nombre).registro();
}

ListaRelacionada Model::relacionados(std::string_view related_name) {
    return ListaRelacionada(shared_from_this(), std::string(related_name));
}

std::vector<std::shared_ptr<Model>> Model::relacionados(std::string_view related_name) const {
    std::vector<std::shared_ptr<Model>> res;
    if (auto* l = in_->inversa(related_name, false)) {
        res.reserve(l->enlaces.size());
        for (auto& e : l->enlaces) {
            if (auto r = e.w.lock()) res.push_back(std::move(r));
        }
    }
    return res;
}

std::shared_ptr<Model> Model::relacionado(std::string_view related_name) const {
    if (auto* l = in_->inversa(related_name, false)) {
        for (auto it = l->enlaces.rbegin(); it != l->enlaces.rend(); ++it) {
            if (auto r = it->w.lock()) return r;
        }
    }
    return nullptr;
}

void Model::delete_() {
    detalle::sacar(*this, nullptr);
}

void Model::delete_(const Clase& claseExclusionAscendente) {
    detalle::sacar(*this, &claseExclusionAscendente);
}

std::shared_ptr<Model> Model::duplicar(const Valores& cambios) {
    auto copia = clase().crearRegistro();
    // Fields carry the record's data: copied deep. Plain attributes usually
    // point at host objects: the copy shares them.
    for (const auto& [n, v] : in_->valores) {
        copia->set(n, esCampo(n) ? v.copiaProfunda() : v);
    }
    for (const auto& [n, v] : cambios) copia->set(n, v);
    return copia;
}

Valores valoresDesdeMapa(const qv4z::Valor& mapa) {
    Valores res;
    for (const auto& [k, v] : mapa.comoMapa()) res.emplace_back(k.comoTexto(), v);
    return res;
}

Dato datoDe(const Model& r) {
    return Dato(std::const_pointer_cast<Model>(r.shared_from_this()));
}

bool cumple(const Model& r, const Condiciones& c) {
    for (const auto& [n, v] : c) {
        if (n != "id" && !r.esCampo(n) && !r.tieneAtributo(n)) return false;
        if (!(r.get(n) == v)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dates

namespace detalle {

std::optional<Fecha> leerFecha(std::string_view texto) {
    int partes[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= texto.size() || texto[i] != '/') return std::nullopt;
            ++i;
        }
        auto [p, ec] = std::from_chars(texto.data() + i, texto.data() + texto.size(), partes[k]);
        if (ec != std::errc() || p == texto.data() + i) return std::nullopt;
        i = static_cast<std::size_t>(p - texto.data());
    }
    if (i != texto.size()) return std::nullopt;
    Fecha f{std::chrono::year(partes[2]), std::chrono::month(static_cast<unsigned>(partes[1])),
            std::chrono::day(static_cast<unsigned>(partes[0]))};
    if (partes[1] < 1 || partes[0] < 1 || !f.ok()) return std::nullopt;
    return f;
}

std::string textoFecha(const Fecha& f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", static_cast<unsigned>(f.day()),
                  static_cast<unsigned>(f.month()), static_cast<int>(f.year()));
    return buf;
}

}  // namespace detalle

}  // namespace modelo
