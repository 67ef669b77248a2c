// Host values: what the host's runtime keeps in its arrays and objects.
// Lists, tuples, maps and host objects are shared by reference, like the
// host's own objects; copiaProfunda() gives an independent tree.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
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

    Valor() = default;
    Valor(std::nullptr_t) {}
    Valor(bool b) : tipo_(Tipo::Booleano) { num_.b = b; }
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) Valor(I i) : tipo_(Tipo::Entero) {
        num_.i = static_cast<std::int64_t>(i);
    }
    Valor(double d) : tipo_(Tipo::Real) { num_.d = d; }
    // C++ texts become Unicode texts; use bytes() for the host's 8-bit texts.
    Valor(const char* utf8) : tipo_(Tipo::Texto), datos_(std::string(utf8)) {}
    Valor(std::string utf8) : tipo_(Tipo::Texto), datos_(std::move(utf8)) {}
    Valor(std::string_view utf8) : tipo_(Tipo::Texto), datos_(std::string(utf8)) {}
    Valor(const char8_t* utf8)
        : tipo_(Tipo::Texto), datos_(std::string(reinterpret_cast<const char*>(utf8))) {}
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
    static Valor texto(std::string utf8) { return Valor(std::move(utf8)); }
    static Valor bytes(std::string crudos);              // 8-bit text, bytes as given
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
        return tipo_ == Tipo::EnteroGrande || (tipo_ == Tipo::Entero && largo_);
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

    // --- access (ErrorValor when the kind does not fit)
    bool comoBool() const;            // bool only
    std::int64_t comoEntero() const;  // bool or integer that fits
    double comoFloat() const;         // any number
    std::string comoTexto() const;    // either text kind, as UTF-8 (8-bit text decoded from cp1252)
    const std::string& crudo() const;  // either text kind, the stored bytes; big integer digits
    const Lista& comoLista() const;    // list or tuple
    Lista& comoLista();                // list or tuple (tuples are not meant to be changed)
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

    Valor copiaProfunda() const;
    Valor copiaProfunda(MemoCopia& memo) const;

  private:
    void exigir(Tipo t, const char* que) const;
    [[noreturn]] void errorTipo(const char* que) const;

    Tipo tipo_ = Tipo::Nada;
    bool largo_ = false;
    union {
        bool b;
        std::int64_t i;
        double d;
    } num_{};
    std::variant<std::monostate, std::string, std::shared_ptr<Lista>, std::shared_ptr<Mapa>,
                 std::shared_ptr<ObjetoHost>>
        datos_;
};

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

  private:
    std::ptrdiff_t posicion(const Valor& clave) const;
    void reindexar() const;

    std::vector<Par> pares_;
    // Built only for larger maps; small ones are searched in order.
    mutable std::unordered_multimap<std::size_t, std::size_t> indice_;
    mutable bool indiceValido_ = false;
};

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

}  // namespace qv4z

#include "plataforma/qv4z/valor/objetoHost.h"
