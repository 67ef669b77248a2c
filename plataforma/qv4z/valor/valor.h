// Host values: what the host's runtime keeps in its arrays and objects.
// Lists, tuples, maps and host objects are shared by reference, like the
// host's own objects; copiaProfunda() gives an independent tree.
//
// A value takes 16 bytes: numbers and texts of up to 14 bytes are held in
// it, anything larger in a counted block it shares with its copies (a
// project file holds hundreds of thousands of small values).
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plataforma/qv4z/valor/falloHost.h"

namespace qv4z {

class Valor;
class Mapa;
class ObjetoHost;
using Lista = std::vector<Valor>;

// A value used with the wrong kind (a list read as a number, a missing key...).
class ErrorValor : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// Memo of a deep copy: original object address -> its copy, so shared
// references and cycles are copied once.
struct MemoCopia {
    std::unordered_map<const void*, Valor> copias;
};

// The longest repr of a list, map or object written into a message. Spelt out whole, a list
// holding another many times over (each level twice the one below) could make a message of
// gigabytes, and a list never names what the message is about.
inline constexpr std::size_t kReprEnMensaje = 120;

class Valor {
  public:
    enum class Tipo : std::uint8_t {
        Nada,          // None
        Booleano,      // True / False
        Entero,        // int (or long when esLargo()) that fits in 64 bits
        EnteroGrande,  // long beyond 64 bits, kept as decimal text
        Real,          // float
        Texto,         // Unicode text, UTF-8 inside
        Bytes,         // 8-bit text of the host (cp1252 bytes, kept as they are)
        Lista,
        Tupla,
        Mapa,
        Objeto,  // instance of a host class
    };

    Valor() noexcept = default;
    Valor(std::nullptr_t) noexcept {}
    Valor(bool b) noexcept : tipo_(Tipo::Booleano) { poner(b); }
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) Valor(I i)
    noexcept : tipo_(Tipo::Entero) { poner(static_cast<std::int64_t>(i)); }
    Valor(double d) noexcept : tipo_(Tipo::Real) { poner(d); }
    // C++ texts become Unicode texts; use bytes() for the host's 8-bit texts.
    Valor(const char* utf8) : Valor(std::string_view(utf8)) {}
    Valor(const std::string& utf8) : Valor(std::string_view(utf8)) {}
    Valor(std::string_view utf8) { ponerTexto(Tipo::Texto, utf8); }
    Valor(const char8_t* utf8) : Valor(reinterpret_cast<const char*>(utf8)) {}
    // Any other pointer would silently become a bool.
    template <typename T>
    requires(!std::same_as<std::remove_cv_t<T>, char> &&
             !std::same_as<std::remove_cv_t<T>, char8_t>) Valor(T*)
    = delete;
    Valor(std::shared_ptr<ObjetoHost> objeto);
    // Typed host classes convert in one step (Valor::lista({grupo}) with a shared_ptr<Grupo>).
    // Asked through the pointer: a variant may weigh this with T still incomplete.
    template <typename T>
    requires(!std::is_same_v<T, ObjetoHost> && std::is_convertible_v<T*, ObjetoHost*>)
        Valor(std::shared_ptr<T> objeto)
        : Valor(std::shared_ptr<ObjetoHost>(std::move(objeto))) {}

    // --- named constructors
    static Valor ninguno() { return Valor(); }
    static Valor texto(std::string_view utf8) { return Valor(utf8); }
    static Valor bytes(std::string_view crudos);         // 8-bit text, bytes as given
    static Valor bytesDesdeUtf8(std::string_view utf8);  // 8-bit text encoded to cp1252
    static Valor largo(std::int64_t i);                  // a host long ("5L")
    // Decimal integer text of any size ("-123..."); stays Entero when it fits.
    // Throws ErrorValor when the text is no integer.
    static Valor enteroDesdeTexto(std::string_view digitos, bool largo = false);
    static Valor lista(std::initializer_list<Valor> elementos = {});
    static Valor lista(Lista elementos);
    static Valor tupla(std::initializer_list<Valor> elementos = {});
    static Valor tupla(Lista elementos);
    static Valor mapa();
    static Valor mapa(std::initializer_list<std::pair<Valor, Valor>> pares);
    static Valor objeto(std::shared_ptr<ObjetoHost> objeto) { return Valor(std::move(objeto)); }

    // --- kind
    Tipo tipo() const { return tipo_; }
    const char* nombreTipo() const;  // host type name: "NoneType", "int", "list", ...
    bool esNone() const { return tipo_ == Tipo::Nada; }
    bool esBool() const { return tipo_ == Tipo::Booleano; }
    bool esEntero() const { return tipo_ == Tipo::Entero || tipo_ == Tipo::EnteroGrande; }
    bool esLargo() const {
        return tipo_ == Tipo::EnteroGrande || (tipo_ == Tipo::Entero && aux_ != 0);
    }
    bool esReal() const { return tipo_ == Tipo::Real; }
    bool esNumero() const { return esBool() || esEntero() || esReal(); }
    bool esTexto() const { return tipo_ == Tipo::Texto || tipo_ == Tipo::Bytes; }  // either kind
    bool esUnicode() const { return tipo_ == Tipo::Texto; }
    bool esBytes() const { return tipo_ == Tipo::Bytes; }
    bool esLista() const { return tipo_ == Tipo::Lista; }
    bool esTupla() const { return tipo_ == Tipo::Tupla; }
    bool esSecuencia() const { return esLista() || esTupla(); }
    bool esMapa() const { return tipo_ == Tipo::Mapa; }
    bool esObjeto() const { return tipo_ == Tipo::Objeto; }
    // A list, tuple, map or object: what a message writes cut short.
    bool esContenedor() const { return esSecuencia() || esMapa() || esObjeto(); }

    // --- access (ErrorValor when the kind does not fit)
    bool comoBool() const;            // bool only
    std::int64_t comoEntero() const;  // bool or integer that fits
    double comoFloat() const;         // any number
    std::string comoTexto() const;    // either text kind, as UTF-8 (8-bit text decoded from cp1252)
    // Either text kind, the stored bytes; big integer digits. Valid while the value lives
    // unchanged.
    std::string_view crudo() const;
    const Lista& comoLista() const;  // list or tuple
    Lista& comoLista();              // list or tuple (tuples are not meant to be changed)
    const Mapa& comoMapa() const;
    Mapa& comoMapa();
    std::shared_ptr<ObjetoHost> comoObjeto() const;

    // Python truth value: false for None, False, 0, 0.0, empty text, list, tuple and map.
    bool verdad() const;
    explicit operator bool() const { return verdad(); }

    // --- lists, tuples and maps
    std::size_t size() const;  // items of a list/tuple/map, bytes of a text
    bool empty() const { return size() == 0; }
    // Index from the end when negative, like the host; ErrorValor out of range.
    template <std::integral I>
    requires(!std::same_as<I, bool>) Valor& operator[](I i) {
        return item(static_cast<std::int64_t>(i));
    }
    template <std::integral I>
    requires(!std::same_as<I, bool>) const Valor& operator[](I i) const {
        return item(static_cast<std::int64_t>(i));
    }
    // Maps: item by key, inserted as None when missing. Lists: integer key.
    Valor& operator[](const Valor& clave);
    Valor& operator[](const char* clave) { return (*this)[Valor(clave)]; }
    // Read-only: ErrorValor when missing.
    const Valor& at(const Valor& clave) const;
    const Valor& operator[](const Valor& clave) const { return at(clave); }
    const Valor& operator[](const char* clave) const { return at(Valor(clave)); }
    Valor& item(std::int64_t i);
    const Valor& item(std::int64_t i) const;
    // Maps: the value or `porDefecto`.
    Valor get(const Valor& clave) const;
    Valor get(const Valor& clave, Valor porDefecto) const;
    bool contiene(const Valor& elemento) const;  // Python "in": map key, list/tuple item, substring
    void push(Valor v);                          // append to a list
    void insertar(std::int64_t posicion, Valor v);  // list insert, Python rules for the position

    // --- equality and identity as the host runtime
    // 1 == True == 1.0; an 8-bit text equals a Unicode text when its bytes
    // are ASCII and the same; host objects equal only themselves.
    friend bool operator==(const Valor& a, const Valor& b);
    friend bool operator!=(const Valor& a, const Valor& b) { return !(a == b); }
    // Python 2 ordering (numbers by value, texts by bytes, sequences item by
    // item, other kinds by type name). ErrorValor for maps or objects of different classes.
    friend bool operator<(const Valor& a, const Valor& b);
    bool mismoObjeto(const Valor& otro) const;  // "is" for lists, tuples, maps and objects
    const void* identidad() const;              // address of the shared object, nullptr otherwise
    std::size_t hash() const;                   // consistent with ==; ErrorValor for lists and maps

    // --- text forms as the host prints them
    std::string str() const;   // str(): texts as UTF-8, 27.0 as "27.0"
    std::string repr() const;  // repr(): 'a', u'\xf3', 2.5, [1, 2], {'a': 1}, <modulo.Clase ...>
    // The first `maximo` bytes of repr() and "..." when there was more; the
    // work stops at the cut, so a value with many shared references prints fast.
    std::string repr(std::size_t maximo) const;
    // repr() and str() for a message: a list, map or object cut at kReprEnMensaje, anything
    // else whole.
    std::string reprEnMensaje() const;
    std::string strEnMensaje() const;

    Valor copiaProfunda() const;
    Valor copiaProfunda(MemoCopia& memo) const;

    // --- copies share the block of a long text, a list, a map or an object
    Valor(const Valor& otro) noexcept : aux_(otro.aux_), tipo_(otro.tipo_) {
        std::memcpy(datos_, otro.datos_, sizeof datos_);
        if (conBloque()) retener();
    }
    Valor(Valor&& otro) noexcept : aux_(otro.aux_), tipo_(otro.tipo_) {
        std::memcpy(datos_, otro.datos_, sizeof datos_);
        otro.tipo_ = Tipo::Nada;
    }
    Valor& operator=(const Valor& otro) noexcept {
        Valor copia(otro);
        intercambiar(copia);
        return *this;
    }
    Valor& operator=(Valor&& otro) noexcept {
        Valor tomado(std::move(otro));
        intercambiar(tomado);
        return *this;
    }
    ~Valor() {
        if (conBloque()) soltar();
    }

  private:
    struct Bloque;
    struct BloqueTexto;
    struct BloqueLista;
    struct BloqueMapa;
    struct BloqueObjeto;
    // Texts up to this many bytes live in the value itself.
    static constexpr std::size_t kCorto = 14;
    // aux_ of a text kept in a block.
    static constexpr std::uint8_t kEnBloque = 0xFF;

    void exigir(Tipo t, const char* que) const;
    [[noreturn]] void errorTipo(const char* que) const;

    template <class T>
    void poner(T x) noexcept {
        static_assert(sizeof(T) <= 8);
        std::memcpy(datos_, &x, sizeof x);
    }
    template <class T>
    T leer() const noexcept {
        T x;
        std::memcpy(&x, datos_, sizeof x);
        return x;
    }
    bool esTextoGuardado() const {
        return tipo_ == Tipo::Texto || tipo_ == Tipo::Bytes || tipo_ == Tipo::EnteroGrande;
    }
    bool conBloque() const {
        return tipo_ >= Tipo::Lista || (esTextoGuardado() && aux_ == kEnBloque);
    }
    Bloque* bloque() const { return leer<Bloque*>(); }
    void ponerTexto(Tipo t, std::string_view s);
    void ponerBloque(Tipo t, Bloque* b) noexcept {
        tipo_ = t;
        aux_ = 0;
        poner(b);
    }
    void retener() const noexcept;
    void soltar() noexcept;
    void intercambiar(Valor& otro) noexcept {
        std::swap(datos_, otro.datos_);
        std::swap(aux_, otro.aux_);
        std::swap(tipo_, otro.tipo_);
    }

    // A number, a block pointer or the bytes of a short text.
    alignas(8) char datos_[kCorto] = {};
    std::uint8_t aux_ = 0;  // short text: its length, kEnBloque in a block; integer: long flag
    Tipo tipo_ = Tipo::Nada;
};
static_assert(sizeof(Valor) == 16);

// An open keyword set of a host call: argument name -> value.
using Kwargs = std::map<std::string, Valor, std::less<>>;

struct HashValor {
    std::size_t operator()(const Valor& v) const { return v.hash(); }
};

// A dict of the host: keys are Valor, insertion order kept for determinism.
// Assigning to an existing (equal) key keeps the first key, like the host.
class Mapa {
  public:
    using Par = std::pair<Valor, Valor>;
    using iterator = std::vector<Par>::iterator;
    using const_iterator = std::vector<Par>::const_iterator;

    std::size_t size() const { return pares_.size(); }
    bool empty() const { return pares_.empty(); }
    bool contiene(const Valor& clave) const { return buscar(clave) != nullptr; }
    Valor* buscar(const Valor& clave);
    const Valor* buscar(const Valor& clave) const;
    // buscar(Valor(utf8)) without making the key: what an attribute name looks up.
    Valor* buscarTexto(std::string_view utf8);
    const Valor* buscarTexto(std::string_view utf8) const;
    Valor& operator[](const Valor& clave);      // inserted as None when missing
    const Valor& at(const Valor& clave) const;  // ErrorValor when missing
    void asignar(const Valor& clave, Valor valor);
    bool borrar(const Valor& clave);
    void clear();
    std::vector<Valor> claves() const;

    iterator begin() { return pares_.begin(); }
    iterator end() { return pares_.end(); }
    const_iterator begin() const { return pares_.begin(); }
    const_iterator end() const { return pares_.end(); }

    Mapa() = default;
    Mapa(const Mapa& otro) : pares_(otro.pares_) {}
    Mapa(Mapa&&) noexcept = default;
    Mapa& operator=(const Mapa& otro) {
        if (this != &otro) {
            pares_ = otro.pares_;
            indice_.clear();
        }
        return *this;
    }
    Mapa& operator=(Mapa&&) noexcept = default;
    void reserve(std::size_t n) { pares_.reserve(n); }

  private:
    friend class Valor;
    // This map made a deep copy of `origen`'s pairs (the keys are already distinct: none is
    // looked up, and a large map builds no index for it).
    void copiarProfundoDe(const Mapa& origen, MemoCopia& memo);
    // A slot of the index: a key's hash and its position + 1 (0: free).
    using Ranura = std::pair<std::size_t, std::size_t>;
    std::ptrdiff_t posicion(const Valor& clave) const;
    std::ptrdiff_t posicionTexto(std::string_view utf8) const;
    template <class Igual>
    std::ptrdiff_t posicionIndexada(std::size_t hash, const Igual& igual) const;
    void reindexar() const;
    void indexar(std::size_t hash, std::size_t posicion) const;

    std::vector<Par> pares_;
    // Built only for larger maps, when first searched; small ones are searched in order. Open
    // addressing in one block, at most half full: a map's index is one allocation, not one a key.
    mutable std::vector<Ranura> indice_;
};

// --- the shared blocks, here so that the accessors the reader calls most are inline

// Counted like shared_ptr (atomically): values may be copied from several threads.
struct Valor::Bloque {
    std::atomic<std::size_t> referencias{1};
};

// Immutable bytes follow the header in the same allocation.
struct Valor::BloqueTexto : Valor::Bloque {
    std::size_t n = 0;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
    static BloqueTexto* crear(std::string_view s);
    static void destruir(BloqueTexto* b);
};

struct Valor::BloqueLista : Valor::Bloque {
    Lista items;
};

struct Valor::BloqueMapa : Valor::Bloque {
    Mapa mapa;
};

struct Valor::BloqueObjeto : Valor::Bloque {
    std::shared_ptr<ObjetoHost> objeto;
};

inline std::string_view Valor::crudo() const {
    if (!esTextoGuardado()) errorTipo("a text");
    if (aux_ == kEnBloque) {
        auto* b = static_cast<BloqueTexto*>(bloque());
        return {b->bytes(), b->n};
    }
    return {datos_, aux_};
}

inline const Lista& Valor::comoLista() const {
    if (!esSecuencia()) errorTipo("a list or tuple");
    return static_cast<BloqueLista*>(bloque())->items;
}

inline Lista& Valor::comoLista() {
    if (!esSecuencia()) errorTipo("a list or tuple");
    return static_cast<BloqueLista*>(bloque())->items;
}

inline const Mapa& Valor::comoMapa() const {
    if (tipo_ != Tipo::Mapa) errorTipo("a dict");
    return static_cast<BloqueMapa*>(bloque())->mapa;
}

inline Mapa& Valor::comoMapa() {
    if (tipo_ != Tipo::Mapa) errorTipo("a dict");
    return static_cast<BloqueMapa*>(bloque())->mapa;
}

inline const void* Valor::identidad() const {
    switch (tipo_) {
        case Tipo::Lista:
        case Tipo::Tupla:
            return &static_cast<BloqueLista*>(bloque())->items;
        case Tipo::Mapa:
            return &static_cast<BloqueMapa*>(bloque())->mapa;
        case Tipo::Objeto:
            return static_cast<BloqueObjeto*>(bloque())->objeto.get();
        default:
            return nullptr;
    }
}

inline std::size_t Valor::size() const {
    switch (tipo_) {
        case Tipo::Texto:
        case Tipo::Bytes:
            return aux_ == kEnBloque ? static_cast<BloqueTexto*>(bloque())->n : aux_;
        case Tipo::Lista:
        case Tipo::Tupla:
            return static_cast<BloqueLista*>(bloque())->items.size();
        case Tipo::Mapa:
            return static_cast<BloqueMapa*>(bloque())->mapa.size();
        default:
            errorTipo("a text, list, tuple or dict");
    }
}

// --- numbers and texts as the host writes them
std::string textoNumero(double x);  // str(float): %.12g, ".0" added (27 -> "27.0")
std::string reprNumero(double x);   // repr(float): shortest text that reads back the same
// textoNumero's digits never in exponent form (2e-05 -> "0.00002"), as xsd:decimal
// wants; NaN and infinities have no decimal form and throw std::domain_error.
std::string textoDecimalLlano(double x);
double redondear(double x, int decimales = 0);     // round(): halves away from zero
std::string formatoFijo(double x, int decimales);  // "{:.Nf}": halves to even on the exact value

// cp1252 <-> UTF-8 at the host boundary. Undefined cp1252 bytes (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) are dropped; characters cp1252 lacks become "?".
std::string cp1252AUtf8(std::string_view bytes);
std::string utf8ACp1252(std::string_view utf8);
// The same for a text that must arrive whole (a name the host keys by):
// ErrorValor naming the first character cp1252 lacks, or a broken sequence.
std::string utf8ACp1252Estricto(std::string_view utf8);
bool esAscii(std::string_view bytes);

// Outside input echoed in a message: at most `maximo` characters, then "...";
// control characters and bytes that are not UTF-8 written as escapes, so
// nothing reaches a terminal raw.
std::string extracto(std::string_view texto, std::size_t maximo = 60);
// extracto of v's repr() or str(), written only as far as the extract reaches: a list that
// holds another many times over prints fast.
std::string extractoRepr(const Valor& v, std::size_t maximo = 60);
std::string extractoStr(const Valor& v, std::size_t maximo = 60);

}  // namespace qv4z

#include "plataforma/qv4z/valor/objetoHost.h"
