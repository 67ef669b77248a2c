// The reader of host value streams, and of a host project file's records where they lie.
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/pickleInterno.h"

#include "plataforma/qv4z/valor/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace qv4z {

ErrorPickle::ErrorPickle(const std::string& mensaje, std::size_t posicion)
    : FalloHost(mensaje + " (en el byte " + std::to_string(posicion) + ")"),
      mensaje_(mensaje),
      posicion_(posicion) {}

std::string tipoEnMensaje(const Valor& v) {
    switch (v.tipo()) {
        case Valor::Tipo::Nada:
            return "nada (None)";
        case Valor::Tipo::Booleano:
            return "un valor sí o no";
        case Valor::Tipo::Entero:
        case Valor::Tipo::EnteroGrande:
            return "un entero";
        case Valor::Tipo::Real:
            return "un número real";
        case Valor::Tipo::Texto:
        case Valor::Tipo::Bytes:
            return "un texto";
        case Valor::Tipo::Lista:
            return "una lista";
        case Valor::Tipo::Tupla:
            return "una tupla";
        case Valor::Tipo::Mapa:
            return "un diccionario";
        case Valor::Tipo::Objeto:
            break;
    }
    return "un objeto";
}

namespace {

using detallePickle::kObject;
using detallePickle::kReconstructor;
using detallePickle::kValoresContenedor;

// A class or function named by GLOBAL: it only lives on the reader's stack.
class ReferenciaGlobal : public ObjetoHost {
  public:
    explicit ReferenciaGlobal(ReferenciaClase r) : ObjetoHost(std::move(r)) {}
};

// What the reader knows of a container it made: its nesting and whether it
// already sits inside another one (then it may not change any more, which
// keeps the result acyclic and its depth known).
struct Info {
    std::uint32_t profundidad = 1;
    std::uint64_t peso = 1;       // items and text bytes inside, a shared container once
    std::uint64_t expandido = 1;  // the same with a shared container counted each time
    bool colocado = false;
    bool conClases = false;   // a tuple of class references: only an argument of REDUCE
    bool compartido = false;  // also in the memo or elsewhere on the stack
    bool pendiente = false;   // a list whose APPENDed items still wait (see Lector::anadir)
};

struct Ranura {
    Valor v;
    Info* info = nullptr;  // containers only
};

struct Memo {
    Valor v;
    Info* info = nullptr;
    bool definido = false;
};

bool esGlobal(const Valor& v) {
    return v.esObjeto() && dynamic_cast<ReferenciaGlobal*>(v.comoObjeto().get()) != nullptr;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What follows each opcode the reader takes, for the scan of memo references.
enum class Argumento : std::uint8_t { desconocido, ninguno, linea, dosLineas, obtener, parar };

const std::array<Argumento, 256>& argumentosOpcodes() {
    static const std::array<Argumento, 256> tabla = [] {
        std::array<Argumento, 256> t{};
        for (unsigned char c : std::string_view("(012N])}ltdaesuRb")) t[c] = Argumento::ninguno;
        for (unsigned char c : std::string_view("ILFSVp")) t[c] = Argumento::linea;
        t['c'] = t['i'] = Argumento::dosLineas;
        t['g'] = Argumento::obtener;
        t['.'] = Argumento::parar;
        return t;
    }();
    return tabla;
}

class Lector {
  public:
    // With `crlf`, a CR before a line's LF is no part of the line (host
    // project files), so the file is read where it lies.
    Lector(std::string_view datos, std::size_t& pos, const LimitesPickle& limites, bool crlf)
        : d_(datos), pos_(pos), lim_(limites), crlf_(crlf) {}

    Valor leer() {
        if (pos_ >= d_.size()) throw ErrorPickle("no quedan datos: falta un registro", pos_);
        const std::size_t bytesRegistro = buscarReferencias() - pos_;
        pesoTope_ = pesoMaximoRegistro(lim_, bytesRegistro);
        entradasTope_ = entradasMaximasRegistro(lim_, bytesRegistro);
        valoresTope_ = valoresMaximosRegistro(lim_, bytesRegistro);
        expansionTope_ = expansionMaximaRegistro(lim_, pesoTope_);
        for (;;) {
            if (pos_ >= d_.size())
                throw ErrorPickle("los datos acaban antes del final del registro", pos_);
            op_ = pos_;
            char c = d_[pos_++];
            // a CRLF where an opcode should be reads as the LF it stands for
            if (crlf_ && c == '\r' && pos_ < d_.size() && d_[pos_] == '\n') {
                op_ = pos_;
                c = d_[pos_++];
            }
            try {
                if (c == '.') return parar();
                paso(c);
            } catch (const ErrorValor&) {
                // What the steps below do not say themselves: the value library's words are
                // not the user's.
                throw ErrorPickle("valor no válido", op_);
            }
        }
    }

  private:
    [[noreturn]] void error(const std::string& m) const { throw ErrorPickle(m, op_); }

    // The memo keys this record's GETs name. The host puts every text and
    // container in the memo, but fetches few again: only those are kept, so
    // the memo holds no copy of the rest. A record this scan cannot follow
    // keeps every entry (the reading proper reports what is wrong). Returns where the
    // record ends: after its STOP, or where the scan lost it.
    std::size_t buscarReferencias() {
        auto finDeLinea = [&](std::size_t& i) {
            const void* p = std::memchr(d_.data() + i, '\n', d_.size() - i);
            if (!p) return false;
            i = static_cast<std::size_t>(static_cast<const char*>(p) - d_.data()) + 1;
            return true;
        };
        const auto& argumentos = argumentosOpcodes();
        std::size_t i = pos_;
        while (i < d_.size()) {
            const char c = d_[i++];
            switch (argumentos[static_cast<unsigned char>(c)]) {
                case Argumento::ninguno:
                    break;
                case Argumento::linea:
                    if (!finDeLinea(i)) return guardarTodo();
                    break;
                case Argumento::dosLineas:
                    if (!finDeLinea(i) || !finDeLinea(i)) return guardarTodo();
                    break;
                case Argumento::parar:
                    return i;
                case Argumento::desconocido:
                    return guardarTodo();
                case Argumento::obtener: {
                    const std::size_t inicio = i;
                    if (!finDeLinea(i)) return guardarTodo();
                    std::int64_t n = 0;
                    const char* a = d_.data() + inicio;
                    const char* b = d_.data() + i - 1;
                    if (crlf_ && b > a && b[-1] == '\r') --b;
                    auto [p, ec] = std::from_chars(a, b, n);
                    if (ec != std::errc() || p != b || n < 0) return guardarTodo();
                    if (static_cast<std::uint64_t>(n) < d_.size()) {
                        const auto k = static_cast<std::size_t>(n);
                        if (k >= usados_.size()) usados_.resize(k + 1);
                        usados_[k] = true;
                    } else {
                        usadosGrandes_.insert(n);
                    }
                    break;
                }
            }
        }
        return guardarTodo();  // no STOP: the reading proper reports it
    }

    std::size_t guardarTodo() {
        todosUsados_ = true;
        return d_.size();
    }

    bool seUsa(std::int64_t n) const {
        if (todosUsados_) return true;
        const auto k = static_cast<std::uint64_t>(n);
        if (k < usados_.size()) return usados_[static_cast<std::size_t>(k)];
        return k >= d_.size() && usadosGrandes_.count(n);
    }

    std::string_view linea() {
        const void* p = std::memchr(d_.data() + pos_, '\n', d_.size() - pos_);
        if (!p) error("una línea sin final");
        std::size_t fin = static_cast<const char*>(p) - d_.data();
        std::string_view l = d_.substr(pos_, fin - pos_);
        if (crlf_ && !l.empty() && l.back() == '\r') l.remove_suffix(1);
        pos_ = fin + 1;
        return l;
    }

    std::size_t marca() {
        if (marcas_.empty()) error("una lista o un diccionario se cierra sin haberse abierto");
        return marcas_.back();
    }

    Ranura sacar() {
        std::size_t base = marcas_.empty() ? 0 : marcas_.back();
        if (pila_.size() <= base) error("falta un valor donde los datos lo esperan");
        Ranura r = std::move(pila_.back());
        pila_.pop_back();
        return r;
    }

    Ranura& cima() {
        std::size_t base = marcas_.empty() ? 0 : marcas_.back();
        if (pila_.size() <= base) error("falta un valor donde los datos lo esperan");
        return pila_.back();
    }

    Info* nuevaInfo() {
        infos_.emplace_back();
        return &infos_.back();
    }

    // APPEND, one item at a time, is how the host fills every list. The
    // items wait here, in a stack of segments (one per list being filled),
    // and go into their list at once when it is complete: each list is
    // allocated once, with its size. A list filled again while a newer
    // one is open first completes the newer ones.
    struct Segmento {
        Info* info;
        Valor lista;
        std::size_t inicio;
    };

    void anadir(Ranura& lista, Valor item) {
        if (!lista.info->pendiente) {
            segmentos_.push_back({lista.info, lista.v, pendientes_.size()});
            lista.info->pendiente = true;
        } else {
            while (segmentos_.back().info != lista.info) cerrarUltimo();
        }
        crecer(pendientes_);
        pendientes_.push_back(std::move(item));
    }

    void cerrarUltimo() {
        Segmento& s = segmentos_.back();
        Lista& l = s.lista.comoLista();
        const auto desde = pendientes_.begin() + static_cast<std::ptrdiff_t>(s.inicio);
        l.reserve(l.size() + static_cast<std::size_t>(pendientes_.end() - desde));
        l.insert(l.end(), std::make_move_iterator(desde),
                 std::make_move_iterator(pendientes_.end()));
        pendientes_.erase(desde, pendientes_.end());
        s.info->pendiente = false;
        segmentos_.pop_back();
    }

    // The list of `info` complete, before anything reads or changes it otherwise.
    void completar(Info* info) {
        if (info && info->pendiente)
            while (info->pendiente) cerrarUltimo();
    }

    // `n` more values (or marks) of the record, against its bound.
    void contarValores(std::uint64_t n) {
        valores_ += n;
        if (valores_ > valoresTope_)
            errorTamano("un registro tiene más de " + std::to_string(valoresTope_) + " valores",
                        valores_, valoresTope_, ErrorTamanoPickle::Limite::valores);
    }

    // Room for one more item in one of the reader's stacks. Past a million items it takes at
    // once room for as many as the record may hold, whose pages become memory only as they are
    // used: doubling would hold the old block and one twice its size at once.
    template <class V>
    void crecer(V& v) const {
        if (v.size() == v.capacity() && v.size() >= (std::size_t{1} << 20))
            v.reserve(static_cast<std::size_t>(valoresTope_) + 1);
    }

    void empujar(Valor v, Info* info = nullptr) {
        contarValores(info ? kValoresContenedor : 1);
        crecer(pila_);
        pila_.push_back({std::move(v), info});
    }

    void empujarContenedor(Valor v) { empujar(std::move(v), nuevaInfo()); }

    [[noreturn]] void errorTamano(const std::string& m, std::uint64_t tamano, std::uint64_t maximo,
                                  ErrorTamanoPickle::Limite limite) const {
        throw ErrorTamanoPickle(m, tamano, maximo, limite, op_);
    }

    // What `r` adds to a container it goes into: a container already stored elsewhere is one
    // more reference to it (its items were counted where it was first stored); a text is a
    // copy each time.
    static std::uint64_t pesoDe(const Ranura& r) {
        if (r.info) return r.info->colocado ? 1 : r.info->peso;
        return 1 + (r.v.esTexto() ? r.v.size() : 0);
    }

    // What a walk of `r` that does not follow sharing goes through.
    static std::uint64_t expandidoDe(const Ranura& r) {
        if (r.info) return r.info->expandido;
        return 1 + (r.v.esTexto() ? r.v.size() : 0);
    }

    // The record's values are bounded twice: what they hold (their memory), and what a walk
    // that does not follow sharing (a comparison, a text made of a value) would go through,
    // which shared references multiply.
    void pesar(Info& receptor, const Ranura& hijo) {
        receptor.expandido = std::min(receptor.expandido + expandidoDe(hijo), expansionTope_ + 1);
        if (receptor.expandido > expansionTope_)
            errorTamano("las referencias compartidas amplían un valor a más de " +
                            std::to_string(expansionTope_) + " elementos y bytes de texto",
                        receptor.expandido, expansionTope_, ErrorTamanoPickle::Limite::elementos);
        receptor.peso = std::min(receptor.peso + pesoDe(hijo), pesoTope_ + 1);
        if (receptor.peso > pesoTope_)
            errorTamano("un registro tiene más de " + std::to_string(pesoTope_) +
                            " elementos y bytes de texto",
                        receptor.peso, pesoTope_, ErrorTamanoPickle::Limite::peso);
    }

    // A map's key is hashed and compared whole, shared references and all: it is held to what
    // the record's own bytes may weigh.
    void comprobarClave(const Ranura& clave) const {
        if (expandidoDe(clave) > pesoTope_)
            errorTamano("las referencias compartidas amplían una clave a más de " +
                            std::to_string(pesoTope_) + " elementos y bytes de texto",
                        expandidoDe(clave), pesoTope_, ErrorTamanoPickle::Limite::peso);
    }

    // One more entry set in a map of the record.
    void contarEntrada() {
        if (++entradas_ > entradasTope_)
            errorTamano("un registro pone más de " + std::to_string(entradasTope_) +
                            " entradas de diccionario",
                        entradas_, entradasTope_, ErrorTamanoPickle::Limite::entradas);
    }

    // Checks that `hijo` may go into the container of `receptor` and notes it.
    void colocar(Ranura& hijo, Info* receptor, const void* idReceptor) {
        if (esGlobal(hijo.v) || (hijo.info && hijo.info->conClases))
            error("una referencia a una clase no se puede guardar como valor");
        if (receptor && receptor->colocado)
            error("un valor cambia después de guardarse en otro (no se admite)");
        if (receptor) pesar(*receptor, hijo);
        if (!hijo.info) return;
        if (hijo.v.identidad() == idReceptor)
            error("un valor se contiene a sí mismo (no se admiten ciclos)");
        if (receptor) {
            receptor->profundidad = std::max(receptor->profundidad, hijo.info->profundidad + 1);
            if (receptor->profundidad > lim_.profundidadMaxima)
                errorTamano("valores anidados en demasiados niveles", receptor->profundidad,
                            lim_.profundidadMaxima, ErrorTamanoPickle::Limite::niveles);
        }
        completar(hijo.info);
        // A stored list never changes again: the room kept for appending goes.
        if (!hijo.info->colocado && hijo.v.esLista()) hijo.v.comoLista().shrink_to_fit();
        hijo.info->colocado = true;
    }

    // Closes the last mark: its items are pila_[m, end), for the caller to take.
    std::size_t hastaMarca() {
        std::size_t m = marca();
        marcas_.pop_back();
        return m;
    }

    // A text pushed again is a copy: their bytes are bounded like a value's weight.
    void copiarTexto(const Valor& v) {
        if (!v.esTexto()) return;
        copiados_ += v.size();
        if (copiados_ > pesoTope_)
            errorTamano("las referencias compartidas copian textos de más de " +
                            std::to_string(pesoTope_) + " bytes",
                        copiados_, pesoTope_, ErrorTamanoPickle::Limite::peso);
    }

    // The items above the mark `m` as a new list or tuple, in their place on the stack.
    void secuencia(std::size_t m, bool tupla) {
        Info* info = nuevaInfo();
        Valor v = tupla ? Valor::tupla() : Valor::lista();
        for (std::size_t k = m; k < pila_.size(); ++k) {
            if (tupla && esGlobal(pila_[k].v)) {
                info->conClases = true;  // the arguments of copy_reg._reconstructor
                continue;
            }
            colocar(pila_[k], info, v.identidad());
        }
        Lista& l = v.comoLista();
        l.reserve(pila_.size() - m);
        for (std::size_t k = m; k < pila_.size(); ++k) l.push_back(std::move(pila_[k].v));
        pila_.resize(m);
        empujar(std::move(v), info);
    }

    // The slot under the items of a closed mark (its receiver).
    Ranura& bajoMarca(std::size_t m) {
        std::size_t base = marcas_.empty() ? 0 : marcas_.back();
        if (m <= base) error("falta un valor donde los datos lo esperan");
        return pila_[m - 1];
    }

    std::int64_t indiceMemo(std::string_view l) {
        std::int64_t n = 0;
        if (!l.empty() && l.size() <= 18) {  // fits: digits only, as from_chars below takes them
            for (char c : l) {
                if (c < '0' || c > '9') error("número de valor guardado no válido");
                n = n * 10 + (c - '0');
            }
            return n;
        }
        auto [p, ec] = std::from_chars(l.data(), l.data() + l.size(), n);
        if (ec != std::errc() || p != l.data() + l.size() || n < 0)
            error("número de valor guardado no válido");
        return n;
    }

    static ReferenciaClase normalizar(ReferenciaClase r) {
        if (r.modulo == "copyreg") r.modulo = "copy_reg";
        if (r.modulo == "builtins") r.modulo = "__builtin__";
        return r;
    }

    ReferenciaClase claseDeLineas() {
        std::string modulo(linea());
        std::string nombre(linea());
        return {std::move(modulo), std::move(nombre)};
    }

    std::shared_ptr<ObjetoHost> crearRegistrado(std::string_view modulo, std::string_view nombre) {
        auto o = crearObjetoHost(modulo, nombre);
        if (!o)
            error("la clase " + std::string(modulo) + "." + std::string(nombre) +
                  " no es una clase conocida del anfitrión");
        return o;
    }

    // The kind of `v` as the messages say it.
    static std::string queEs(const Valor& v) {
        return esGlobal(v) ? "una referencia a una clase" : tipoEnMensaje(v);
    }

    Valor entero(std::string_view l, bool largo) {
        try {
            return Valor::enteroDesdeTexto(l, largo);
        } catch (const ErrorValor&) {
            error("entero «" + extracto(l) + "» no válido");
        }
    }

    // A key set in a map: a list or a map has no hash, in it or as it.
    void asignar(Mapa& m, const Valor& clave, Valor v) {
        try {
            m.asignar(clave, std::move(v));
        } catch (const ErrorValor&) {
            error("una clave de diccionario no puede ser ni llevar una lista o un diccionario");
        }
    }

    void paso(char c) {
        switch (c) {
            case '(':
                contarValores(1);
                crecer(marcas_);
                marcas_.push_back(pila_.size());
                return;
            case '0':
                if (!marcas_.empty() && pila_.size() == marcas_.back()) {
                    marcas_.pop_back();
                } else {
                    sacar();
                }
                return;
            case '1':
                pila_.resize(hastaMarca());
                return;
            case '2': {
                Ranura& r = cima();
                copiarTexto(r.v);
                if (r.info) r.info->compartido = true;
                empujar(Valor(r.v), r.info);
                return;
            }
            case 'N':
                empujar(Valor());
                return;
            case 'I': {
                std::string_view l = linea();
                if (l == "00") return empujar(Valor(false));
                if (l == "01") return empujar(Valor(true));
                return empujar(entero(l, false));
            }
            case 'L': {
                std::string_view l = linea();
                if (!l.empty() && l.back() == 'L') l.remove_suffix(1);
                return empujar(entero(l, true));
            }
            case 'F':
                return empujar(Valor(flotante(linea())));
            case 'S':
                return empujar(Valor::bytes(textoS(linea())));
            case 'V':
                return empujar(Valor::texto(textoV(linea())));
            case ']':
                return empujarContenedor(Valor::lista());
            case ')':
                return empujarContenedor(Valor::tupla());
            case '}':
                return empujarContenedor(Valor::mapa());
            case 'l':
                return secuencia(hastaMarca(), false);
            case 't':
                return secuencia(hastaMarca(), true);
            case 'd': {
                const std::size_t items = hastaMarca();
                if ((pila_.size() - items) % 2)
                    error("un diccionario de un número impar de elementos");
                Valor m = Valor::mapa();
                Info* info = nuevaInfo();
                m.comoMapa().reserve((pila_.size() - items) / 2);
                for (std::size_t k = items; k < pila_.size(); k += 2) {
                    contarEntrada();
                    comprobarClave(pila_[k]);
                    colocar(pila_[k], info, m.identidad());
                    colocar(pila_[k + 1], info, m.identidad());
                    asignar(m.comoMapa(), pila_[k].v, std::move(pila_[k + 1].v));
                }
                pila_.resize(items);
                return empujar(std::move(m), info);
            }
            case 'a': {
                Ranura v = sacar();
                Ranura& l = cima();
                if (!l.v.esLista())
                    error("se añade un elemento a " + queEs(l.v) + ", no a una lista");
                colocar(v, l.info, l.v.identidad());
                return anadir(l, std::move(v.v));
            }
            case 'e': {
                const std::size_t items = hastaMarca();
                Ranura& l = bajoMarca(items);
                if (!l.v.esLista())
                    error("se añaden elementos a " + queEs(l.v) + ", no a una lista");
                for (std::size_t k = items; k < pila_.size(); ++k) {
                    colocar(pila_[k], l.info, l.v.identidad());
                    anadir(l, std::move(pila_[k].v));
                }
                pila_.resize(items);
                return;
            }
            case 's': {
                Ranura v = sacar();
                Ranura k = sacar();
                Ranura& m = cima();
                if (!m.v.esMapa())
                    error("se pone una entrada en " + queEs(m.v) + ", no en un diccionario");
                contarEntrada();
                comprobarClave(k);
                colocar(k, m.info, m.v.identidad());
                colocar(v, m.info, m.v.identidad());
                Mapa& mapa = m.v.comoMapa();
                if (mapa.empty()) mapa.reserve(4);  // fewer regrowths pair by pair
                asignar(mapa, k.v, std::move(v.v));
                return;
            }
            case 'u': {
                const std::size_t items = hastaMarca();
                if ((pila_.size() - items) % 2)
                    error("entradas de diccionario de un número impar de elementos");
                Ranura& m = bajoMarca(items);
                if (!m.v.esMapa())
                    error("se ponen entradas en " + queEs(m.v) + ", no en un diccionario");
                for (std::size_t k = items; k < pila_.size(); k += 2) {
                    contarEntrada();
                    comprobarClave(pila_[k]);
                    colocar(pila_[k], m.info, m.v.identidad());
                    colocar(pila_[k + 1], m.info, m.v.identidad());
                    asignar(m.v.comoMapa(), pila_[k].v, std::move(pila_[k + 1].v));
                }
                pila_.resize(items);
                return;
            }
            case 'p': {
                std::int64_t n = indiceMemo(linea());
                Ranura& r = cima();
                if (!seUsa(n)) return;
                if (r.info) r.info->compartido = true;
                // Keys are dense from 0 in what writers produce; odd ones go to a map.
                auto k = static_cast<std::size_t>(n);
                ++puts_;
                // the dense table never outgrows twice the PUTs seen, whatever the keys
                if (k < 2 * puts_ + 1024) {
                    if (k >= memoDenso_.size()) memoDenso_.resize(k + 1);
                    memoDenso_[k] = {r.v, r.info, true};
                } else {
                    memo_[n] = {r.v, r.info, true};
                }
                return;
            }
            case 'g': {
                std::int64_t n = indiceMemo(linea());
                auto k = static_cast<std::size_t>(n);
                const Memo* m = nullptr;
                if (k < memoDenso_.size() && memoDenso_[k].definido) {
                    m = &memoDenso_[k];
                } else if (auto it = memo_.find(n); it != memo_.end()) {
                    m = &it->second;
                }
                if (!m) error("no hay ningún valor guardado con el número " + std::to_string(n));
                copiarTexto(m->v);
                return empujar(m->v, m->info);
            }
            case 'c': {
                ReferenciaClase r = normalizar(claseDeLineas());
                if (!(r == kReconstructor) && !(r == kObject) && !claseHostRegistrada(r))
                    error("la clase " + r.completo() + " no es una clase conocida del anfitrión");
                return empujar(Valor(std::make_shared<ReferenciaGlobal>(std::move(r))));
            }
            case 'i': {
                const std::string_view modulo = linea();
                const std::string_view nombre = linea();
                const std::size_t args = hastaMarca();
                auto o = crearRegistrado(modulo, nombre);
                o->setForma(FormaPickle::Inst);
                Info* info = nuevaInfo();
                if (args < pila_.size()) {
                    Lista l;
                    for (std::size_t k = args; k < pila_.size(); ++k) {
                        colocar(pila_[k], info, nullptr);
                        l.push_back(std::move(pila_[k].v));
                    }
                    o->setArgumentosInst(std::move(l));
                }
                pila_.resize(args);
                return empujar(Valor(std::move(o)), info);
            }
            case 'R': {
                Ranura args = sacar();
                Ranura f = sacar();
                if (!esGlobal(f.v) || !(f.v.comoObjeto()->clase() == kReconstructor))
                    error("un objeto se construye con otra función que copy_reg._reconstructor");
                if (!args.v.esTupla() || args.v.size() != 3)
                    error("copy_reg._reconstructor necesita tres argumentos");
                const Lista& a = args.v.comoLista();
                if (!esGlobal(a[0]) || !esGlobal(a[1]) || esGlobal(a[2]))
                    error("copy_reg._reconstructor necesita dos clases y un estado");
                ReferenciaClase clase = a[0].comoObjeto()->clase();
                ReferenciaClase base = a[1].comoObjeto()->clase();
                if (clase == kReconstructor || clase == kObject)
                    error("la clase " + clase.completo() +
                          " no es una clase conocida del anfitrión");
                if (!(base == kObject)) error("la clase base " + base.completo() + " no se admite");
                auto o = crearRegistrado(clase.modulo, clase.nombre);
                o->setForma(FormaPickle::Reconstructor);
                o->setClaseBase(base);
                Info* info = nuevaInfo();
                if (args.info) {
                    info->profundidad = args.info->profundidad;
                    info->peso = args.info->peso;
                    info->expandido = args.info->expandido;
                }
                o->setEstadoBase(a[2]);
                return empujar(Valor(std::move(o)), info);
            }
            case 'b': {
                Ranura estado = sacar();
                Ranura& obj = cima();
                if (!obj.v.esObjeto() || esGlobal(obj.v))
                    error("se da estado a " + queEs(obj.v) + ", no a un objeto");
                colocar(estado, obj.info, obj.v.identidad());
                auto o = obj.v.comoObjeto();
                // The host's usual state, a dict nothing else refers to, is taken whole.
                if (estado.v.esMapa() && estado.info && !estado.info->compartido &&
                    o->estado().empty()) {
                    o->estado() = std::move(estado.v.comoMapa());
                    o->estadoCargado();
                    return;
                }
                auto fundir = [&](const Valor& m) {
                    if (m.esNone()) return;
                    if (!m.esMapa()) error("el estado de un objeto no es un diccionario");
                    for (const auto& [k, v] : m.comoMapa()) asignar(o->estado(), k, v);
                };
                if (estado.v.esTupla() && estado.v.size() == 2) {
                    fundir(estado.v[0]);
                    fundir(estado.v[1]);
                } else {
                    fundir(estado.v);
                }
                o->estadoCargado();
                return;
            }
            default: {
                char buf[64];
                std::snprintf(buf, sizeof buf,
                              "código de operación 0x%02x desconocido o no admitido",
                              static_cast<unsigned char>(c));
                error(buf);
            }
        }
    }

    Valor parar() {
        if (pila_.empty()) error("el registro acaba sin ningún valor");
        Ranura r = std::move(pila_.back());
        if (esGlobal(r.v) || (r.info && r.info->conClases))
            error("una referencia a una clase no se puede guardar como valor");
        while (!segmentos_.empty()) cerrarUltimo();
        return r.v;
    }

    double flotante(std::string_view l) {
        if (l.empty() || l.find_first_of("xX") != std::string_view::npos)
            error("número real no válido");
        const char* a = l.data();
        const char* b = a + l.size();
        if (*a == '+') ++a;  // from_chars takes no plus sign
        double d = 0;
        auto [p, ec] = std::from_chars(a, b, d);
        if (ec == std::errc::result_out_of_range) {
            // what the host's runtime makes of 1e999 or 1e-999
            std::string s(l);
            d = std::strtod(s.c_str(), nullptr);
        } else if (ec != std::errc() || p != b) {
            error("número real «" + extracto(l) + "» no válido");
        }
        return d;
    }

    // A quoted 8-bit text with the host's escapes. The bytes stay valid
    // until the next text is read.
    std::string_view textoS(std::string_view l) {
        if (l.size() < 2 || (l[0] != '\'' && l[0] != '"') || l.back() != l[0])
            error("un texto de 8 bits sin comillas");
        l = l.substr(1, l.size() - 2);
        if (l.find('\\') == std::string_view::npos) return l;  // most texts: nothing to undo
        std::string& s = texto_;
        s.clear();
        for (std::size_t i = 0; i < l.size(); ++i) {
            char c = l[i];
            if (c != '\\') {
                s += c;
                continue;
            }
            if (++i >= l.size()) error("un texto de 8 bits acaba en una barra invertida");
            char e = l[i];
            switch (e) {
                case '\\':
                    s += '\\';
                    break;
                case '\'':
                    s += '\'';
                    break;
                case '"':
                    s += '"';
                    break;
                case 'a':
                    s += '\a';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'v':
                    s += '\v';
                    break;
                case 'x': {
                    if (i + 2 >= l.size()) error("secuencia de escape \\x no válida");
                    int h1 = hex(l[i + 1]), h2 = hex(l[i + 2]);
                    if (h1 < 0 || h2 < 0) error("secuencia de escape \\x no válida");
                    s += static_cast<char>(h1 * 16 + h2);
                    i += 2;
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        int v = e - '0';
                        for (int k = 0;
                             k < 2 && i + 1 < l.size() && l[i + 1] >= '0' && l[i + 1] <= '7'; ++k)
                            v = v * 8 + (l[++i] - '0');
                        s += static_cast<char>(v & 0xFF);
                    } else {
                        s += '\\';
                        s += e;
                    }
            }
        }
        return s;
    }

    static bool ascii(std::string_view l) {
        for (char c : l)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    // Raw-unicode-escape: bytes are code points 0-255, \uXXXX and \UXXXXXXXX
    // after an odd run of backslashes. UTF-8 out, valid until the next text is read.
    std::string_view textoV(std::string_view l) {
        if (l.find('\\') == std::string_view::npos && ascii(l)) return l;
        std::string& s = texto_;
        s.clear();
        std::uint32_t altoPendiente = 0;
        auto emitir = [&](std::uint32_t cp) {
            if (altoPendiente) {
                if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    escribirCodigoUtf8(s,
                                       0x10000 + ((altoPendiente - 0xD800) << 10) + (cp - 0xDC00));
                    altoPendiente = 0;
                    return;
                }
                escribirCodigoUtf8(s, altoPendiente);
                altoPendiente = 0;
            }
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                altoPendiente = cp;
                return;
            }
            escribirCodigoUtf8(s, cp);
        };
        std::size_t i = 0;
        while (i < l.size()) {
            auto c = static_cast<unsigned char>(l[i]);
            if (c != '\\') {
                emitir(c);
                ++i;
                continue;
            }
            std::size_t inicio = i;
            while (i < l.size() && l[i] == '\\') ++i;
            std::size_t barras = i - inicio;
            bool escape = (barras % 2 == 1) && i < l.size() && (l[i] == 'u' || l[i] == 'U');
            for (std::size_t k = 0; k < barras - (escape ? 1 : 0); ++k) emitir('\\');
            if (!escape) continue;
            std::size_t n = l[i] == 'u' ? 4 : 8;
            ++i;
            if (i + n > l.size()) error("secuencia de escape \\u incompleta");
            std::uint32_t cp = 0;
            for (std::size_t k = 0; k < n; ++k) {
                int h = hex(l[i + k]);
                if (h < 0) error("secuencia de escape \\u no válida");
                cp = cp * 16 + static_cast<std::uint32_t>(h);
            }
            if (cp > 0x10FFFF) error("secuencia de escape \\U fuera de rango");
            i += n;
            emitir(cp);
        }
        if (altoPendiente) escribirCodigoUtf8(s, altoPendiente);
        return s;
    }

    std::string_view d_;
    std::size_t& pos_;
    const LimitesPickle& lim_;
    std::size_t op_ = 0;
    std::vector<Ranura> pila_;
    std::vector<std::size_t> marcas_;
    std::vector<Memo> memoDenso_;
    std::size_t puts_ = 0;
    std::uint64_t copiados_ = 0;
    std::uint64_t pesoTope_ = 0;       // what this record may weigh
    std::uint64_t expansionTope_ = 0;  // what its values may expand to
    std::uint64_t entradasTope_ = 0;   // the map entries it may set
    std::uint64_t entradas_ = 0;       // those it has set so far
    std::uint64_t valoresTope_ = 0;    // the values it may hold
    std::uint64_t valores_ = 0;        // those pushed so far
    std::vector<bool> usados_;         // memo keys some GET of the record names
    std::unordered_set<std::int64_t> usadosGrandes_;
    bool todosUsados_ = false;
    std::unordered_map<std::int64_t, Memo> memo_;
    std::deque<Info> infos_;
    std::vector<Valor> pendientes_;
    std::vector<Segmento> segmentos_;
    std::string texto_;  // a text being decoded
    bool crlf_;
};

}  // namespace

LectorPickle::LectorPickle(std::string_view datos, LimitesPickle limites)
    : datos_(datos), limites_(limites) {
    if (datos_.size() > limites_.bytesMaximos)
        throw ErrorPickle(
            "los datos tienen más de " + std::to_string(limites_.bytesMaximos) + " bytes", 0);
}

Valor LectorPickle::leer() {
    Lector l(datos_, pos_, limites_, false);
    return l.leer();
}

Valor leerPickle(std::string_view datos, LimitesPickle limites) {
    LectorPickle l(datos, limites);
    return l.leer();
}

LectorArchivoHost::LectorArchivoHost(std::string_view contenido, LimitesPickle limites)
    : datos_(contenido), limites_(limites) {
    if (contenido.size() > limites_.bytesMaximos)
        throw ErrorPickle(
            "el archivo tiene más de " + std::to_string(limites_.bytesMaximos) + " bytes", 0);
}

LectorArchivoHost LectorArchivoHost::desdeArchivo(const std::filesystem::path& ruta,
                                                  LimitesPickle limites) {
    return LectorArchivoHost(
        std::make_shared<const ContenidoArchivo>(leerBytesAcotados(ruta, limites.bytesMaximos)),
        limites);
}

bool esVersionArchivoHost(std::string_view texto) {
    // Programme names may hold blanks ("Pequeño Terciario"): the first one splits.
    const auto blanco = texto.find(' ');
    return texto.starts_with("QIVv") && blanco != std::string_view::npos && blanco != 4 &&
           blanco + 1 != texto.size();
}

bool empiezaComoArchivoHost(std::string_view contenido) {
    try {
        LectorArchivoHost lector(contenido.substr(0, 4096));
        const Valor version = lector.leer();
        return version.esTexto() && esVersionArchivoHost(version.comoTexto());
    } catch (const std::exception&) {
        return false;
    }
}

bool LectorArchivoHost::fin() const {
    return pos_ >= datos_.size();
}

Valor LectorArchivoHost::leer() {
    try {
        Lector lector(datos_, pos_, limites_, true);
        Valor v = lector.leer();
        ++leidos_;
        return v;
    } catch (const ErrorPickle& e) {
        const std::size_t n = std::min(leidos_, kRegistrosArchivoHost - 1);
        const std::string mensaje =
            "registro " + std::to_string(leidos_ + 1) + " (" +
            (leidos_ < kRegistrosArchivoHost ? nombresRegistrosArchivoHost[n] : "tras el último") +
            "): " + e.mensaje();
        if (const auto* t = dynamic_cast<const ErrorTamanoPickle*>(&e))
            throw ErrorTamanoPickle(mensaje, t->tamano(), t->maximo(), t->limite(), e.posicion());
        throw ErrorPickle(mensaje, e.posicion());
    }
}

std::vector<Valor> leerRegistrosArchivoHost(std::string_view contenido, LimitesPickle limites) {
    LectorArchivoHost lector(contenido, limites);
    std::vector<Valor> registros;
    while (registros.size() < kRegistrosArchivoHost) {
        // Older files end after record 12 or 13; a record that is there must be
        // sound, or a damaged one would silently lose what it holds.
        if (registros.size() >= kRegistrosObligatorios && lector.fin()) break;
        registros.push_back(lector.leer());
    }
    return registros;
}

}  // namespace qv4z
