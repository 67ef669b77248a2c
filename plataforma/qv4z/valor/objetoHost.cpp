#include "plataforma/qv4z/valor/objetoHost.h"

#include <map>
#include <mutex>

namespace qv4z {

namespace {

std::shared_ptr<const ReferenciaClase> referencia(ReferenciaClase r) {
    return std::make_shared<const ReferenciaClase>(std::move(r));
}

const std::shared_ptr<const ReferenciaClase>& sinClase() {
    static const auto r = referencia({});
    return r;
}

const std::shared_ptr<const ReferenciaClase>& claseObject() {
    static const auto r = referencia({"__builtin__", "object"});
    return r;
}

}  // namespace

ObjetoHost::ObjetoHost() : clase_(sinClase()), claseBase_(claseObject()) {}

ObjetoHost::ObjetoHost(ReferenciaClase clase, FormaPickle forma)
    : clase_(referencia(std::move(clase))), forma_(forma), claseBase_(claseObject()) {}

void ObjetoHost::setClase(ReferenciaClase clase) {
    clase_ = referencia(std::move(clase));
}

void ObjetoHost::setClaseBase(ReferenciaClase base) {
    claseBase_ = *claseObject() == base ? claseObject() : referencia(std::move(base));
}

namespace {
// Names are stored as 8-bit texts, which equal a text name only when ASCII:
// a non-ASCII name ("enFinalCal_Gasóleo-C") is looked up as bytes as well.
template <class Estado>
auto buscarNombre(Estado& estado, std::string_view nombre) {
    auto* v = estado.buscarTexto(nombre);
    // An ASCII name equals its 8-bit text: the first look-up has found it if it is there.
    return v || esAscii(nombre) ? v : estado.buscar(Valor::bytes(nombre));
}
}  // namespace

bool ObjetoHost::has(std::string_view nombre) const {
    return buscarNombre(estado_, nombre) != nullptr;
}

const Valor& ObjetoHost::get(std::string_view nombre) const {
    if (const Valor* v = buscarNombre(estado_, nombre)) return *v;
    throw ErrorValor(clase_->completo() + " instance has no attribute '" + std::string(nombre) +
                     "'");
}

Valor ObjetoHost::get(std::string_view nombre, Valor porDefecto) const {
    const Valor* v = buscarNombre(estado_, nombre);
    return v ? *v : porDefecto;
}

void ObjetoHost::set(std::string_view nombre, Valor valor) {
    // An existing name keeps its key, text or 8-bit; a new one is stored as 8-bit text.
    if (Valor* v = buscarNombre(estado_, nombre)) {
        *v = std::move(valor);
        return;
    }
    estado_.asignar(Valor::bytes(nombre), std::move(valor));
}

bool ObjetoHost::borrar(std::string_view nombre) {
    return estado_.borrar(Valor(nombre)) || estado_.borrar(Valor::bytes(std::string(nombre)));
}

std::shared_ptr<ObjetoHost> ObjetoHost::copiaProfunda() const {
    // shared_from_this needs an owner; a stack object is copied through a temporary holder
    std::shared_ptr<const ObjetoHost> yo;
    try {
        yo = shared_from_this();
    } catch (const std::bad_weak_ptr&) {
    }
    if (yo) return Valor(std::const_pointer_cast<ObjetoHost>(yo)).copiaProfunda().comoObjeto();
    auto copia = crearCopia();
    return Valor(copia).copiaProfunda().comoObjeto();
}

namespace {

// Registered classes by module and class name; looked up by views as well.
struct OrdenClases {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, std::string_view>(a.modulo, a.nombre) <
               std::pair<std::string_view, std::string_view>(b.modulo, b.nombre);
    }
};

struct Nombres {
    std::string_view modulo, nombre;
};

struct Clase {
    std::shared_ptr<const ReferenciaClase> referencia;  // shared by every instance
    FabricaObjetoHost fabrica;
};

struct Registro {
    std::mutex mutex;
    std::map<ReferenciaClase, Clase, OrdenClases> clases;
};

// Built on first use, so registration order across targets does not matter.
Registro& registro() {
    static Registro r;
    return r;
}

}  // namespace

void registrarClaseHost(const ReferenciaClase& clase, FabricaObjetoHost fabrica) {
    Registro& r = registro();
    std::lock_guard bloqueo(r.mutex);
    r.clases[clase] = {referencia(clase), std::move(fabrica)};
}

bool claseHostRegistrada(const ReferenciaClase& clase) {
    Registro& r = registro();
    std::lock_guard bloqueo(r.mutex);
    return r.clases.count(clase) > 0;
}

std::shared_ptr<ObjetoHost> crearObjetoHost(const ReferenciaClase& clase) {
    return crearObjetoHost(clase.modulo, clase.nombre);
}

std::shared_ptr<ObjetoHost> crearObjetoHost(std::string_view modulo, std::string_view nombre) {
    Clase clase;
    {
        Registro& r = registro();
        std::lock_guard bloqueo(r.mutex);
        auto it = r.clases.find(Nombres{modulo, nombre});
        if (it == r.clases.end()) return nullptr;
        clase = it->second;
    }
    auto objeto = clase.fabrica ? clase.fabrica() : std::make_shared<ObjetoHost>();
    if (!objeto) return nullptr;
    objeto->clase_ = std::move(clase.referencia);
    return objeto;
}

std::vector<ReferenciaClase> clasesHostRegistradas() {
    Registro& r = registro();
    std::lock_guard bloqueo(r.mutex);
    std::vector<ReferenciaClase> lista;
    for (const auto& [clave, clase] : r.clases) lista.push_back(clave);
    return lista;
}

}  // namespace qv4z
