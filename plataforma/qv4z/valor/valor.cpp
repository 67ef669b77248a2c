/*
 * Gives a dynamically typed value the behaviour of Python 2 data: construction, access,
 * comparison, hashing, printing and deep copying, plus the insertion-ordered map it uses as a
 * dict. Short texts sit inside the value, while longer texts and containers live in
 * reference-counted blocks released by kind. Equality, hashing and map lookup form one contract:
 * values that compare equal must hash alike, or an indexed map would miss its keys. Recursive
 * walks share a per-thread depth counter, and cycles are also caught by identity where a walk can
 * do so. Error messages go through the bounded printers, so a huge value still gives a short text.
 */
#include "plataforma/qv4z/valor/valor.h"
#include "plataforma/qv4z/valor/utf8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace qv4z {

namespace {

// How much of a value an error message shows.
constexpr std::size_t kEco = 80;

// Comparing or printing a cyclic tree must not recurse for ever.
constexpr int kProfundidadMaxima = 2000;
// One counter per thread for the guarded walks (printing, comparing, hashing tuples, copying), so
// a walk started inside another adds to the same depth instead of starting again from zero.
thread_local int profundidad = 0;

// Held for the length of one recursive step. Levels 1 to 2000 pass and level 2001 throws, which
// turns a stack overflow into an ordinary error.
struct GuardaProfundidad {
    GuardaProfundidad() {
        if (++profundidad > kProfundidadMaxima) {
            // A constructor that throws never gets its destructor run, so the increment is undone
            // here. Otherwise each failure would leave the thread's counter one too high for good.
            --profundidad;
            throw ErrorValor("host value nested too deep (a cycle?)");
        }
    }
    ~GuardaProfundidad() { --profundidad; }
};

// An integral double that fits in int64, or nothing.
bool dobleEntero(double d, std::int64_t& salida) {
    if (!std::isfinite(d) || d != std::floor(d)) return false;
    // The upper bound is excluded because 2^63 itself does not fit in int64 and converting it
    // would be undefined behaviour; -2^63 does fit and is let through.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    salida = static_cast<std::int64_t>(d);
    return true;
}

// Digits of an integral double beyond int64 ("-1e30" -> "-1000000000000000019884624838656").
std::string digitosDoble(double d) {
    // The largest double has 309 integral digits, so with a sign and the terminator the text stays
    // well below 400 bytes.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
}

// The quote of a text's repr: single, unless the text holds a single one and no double.
char comillaRepr(std::string_view t) {
    // For example, it's is quoted with double quotes and needs no escape; a text holding both
    // kinds of quote goes in single quotes, and escapeComun escapes the single ones inside.
    const bool hayComilla = t.find('\'') != std::string_view::npos;
    const bool hayDoble = t.find('"') != std::string_view::npos;
    return (hayComilla && !hayDoble) ? '"' : '\'';
}

// The escapes bytes and text share: the quote `q`, the backslash, tab, newline and carriage
// return. False, writing nothing, for any other code.
bool escapeComun(std::string& s, std::uint32_t c, char q) {
    if (c == static_cast<unsigned char>(q) || c == '\\') {
        s += '\\';
        s += static_cast<char>(c);
    } else if (c == '\t') {
        s += "\\t";
    } else if (c == '\n') {
        s += "\\n";
    } else if (c == '\r') {
        s += "\\r";
    } else {
        return false;
    }
    return true;
}

void escaparBytes(std::string& s, std::string_view b) {
    const char q = comillaRepr(b);
    s += q;
    // Taken as unsigned char so that bytes from 0x80 up compare as large values and print as two
    // hex digits: 0xe9 becomes \xe9, not a sign-extended number.
    for (unsigned char c : b) {
        if (escapeComun(s, c, q)) continue;
        if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        } else {
            s += static_cast<char>(c);
        }
    }
    s += q;
}

// Next code point of UTF-8 text; a broken sequence gives its first byte.
std::uint32_t siguienteCodigo(std::string_view t, std::size_t& i) {
    // Moves i forward in both cases, at least one byte, so loops over a text end even on broken
    // input. The caller must make sure that i is inside the text.
    if (auto cp = leerCodigoUtf8(t, i, true)) return *cp;
    return static_cast<unsigned char>(t[i++]);
}

void escaparUnicode(std::string& s, std::string_view t) {
    const char q = comillaRepr(t);
    s += 'u';
    s += q;
    std::size_t i = 0;
    while (i < t.size()) {
        std::uint32_t cp = siguienteCodigo(t, i);
        if (escapeComun(s, cp, q)) continue;
        char buf[16];
        if (cp < 0x20 || (cp >= 0x7f && cp < 0x100)) {
            std::snprintf(buf, sizeof buf, "\\x%02x", cp);
            s += buf;
        } else if (cp >= 0x10000) {
            std::snprintf(buf, sizeof buf, "\\U%08x", cp);
            s += buf;
        } else if (cp >= 0x100) {
            std::snprintf(buf, sizeof buf, "\\u%04x", cp);
            s += buf;
        } else {
            s += static_cast<char>(cp);
        }
    }
    s += q;
}

// Thrown inside Impresora once the text passes its budget.
struct Cortado {};

// Writes the repr of a value tree into one string. enCurso holds the containers open on the path
// from the root, not those already printed, so a list that appears twice side by side is written
// in full both times and just a real cycle is shortened.
struct Impresora {
    std::unordered_set<const void*> enCurso;
    std::size_t maximo = std::string::npos;

    void escribir(std::string& s, const Valor& v) {
        // Checked on entry to each value, so the text can pass the budget by one piece, such as a
        // single long string, before the next value stops the walk. The caller trims the excess.
        // With the default maximum the test never succeeds.
        if (s.size() > maximo) throw Cortado{};
        GuardaProfundidad guarda;
        switch (v.tipo()) {
            case Valor::Tipo::Nada:
                s += "None";
                return;
            case Valor::Tipo::Booleano:
                s += v.comoBool() ? "True" : "False";
                return;
            case Valor::Tipo::Entero:
                s += std::to_string(v.comoEntero());
                if (v.esLargo()) s += 'L';
                return;
            case Valor::Tipo::EnteroGrande:
                s += v.crudo();
                s += 'L';
                return;
            case Valor::Tipo::Real:
                s += reprNumero(v.comoFloat());
                return;
            case Valor::Tipo::Bytes:
                escaparBytes(s, v.crudo());
                return;
            case Valor::Tipo::Texto:
                escaparUnicode(s, v.crudo());
                return;
            default:
                break;
        }
        // Only kinds that can contain other values get this far; the rest returned from the switch
        // above.
        const void* id = v.identidad();
        if (enCurso.count(id)) {
            s += v.esLista() ? "[...]" : v.esMapa() ? "{...}" : v.esTupla() ? "(...)" : "<...>";
            return;
        }
        enCurso.insert(id);
        if (v.esSecuencia()) {
            s += v.esLista() ? '[' : '(';
            const Lista& l = v.comoLista();
            for (std::size_t k = 0; k < l.size(); ++k) {
                if (k) s += ", ";
                escribir(s, l[k]);
            }
            // The comma tells a one-element tuple from a parenthesised value: (1,) and not (1).
            if (v.esTupla() && l.size() == 1) s += ',';
            s += v.esLista() ? ']' : ')';
        } else if (v.esMapa()) {
            escribirMapa(s, v.comoMapa());
        } else {
            // An object prints as its full class name followed by its state as a dict in
            // parentheses, the state going through the same cycle and budget checks.
            auto o = v.comoObjeto();
            s += o->clase().completo();
            s += '(';
            escribirMapa(s, o->estado());
            s += ')';
        }
        // Leaves the path, so a later sibling that refers to the same container is printed and not
        // taken for a cycle.
        enCurso.erase(id);
    }

    void escribirMapa(std::string& s, const Mapa& m) {
        s += '{';
        bool primero = true;
        for (const auto& [k, val] : m) {
            if (s.size() > maximo) throw Cortado{};
            if (!primero) s += ", ";
            primero = false;
            escribir(s, k);
            s += ": ";
            escribir(s, val);
        }
        s += '}';
    }
};

// Tuple hashes known during one top-level hash() call.
using HashesEnCurso = std::unordered_map<const void*, std::size_t>;
// Points at the map owned by the outermost tuple hash on this thread's stack, and is null when
// none is running. Entries are keyed by address, so they must not outlive that call.
thread_local HashesEnCurso* hashesEnCurso = nullptr;

// Python 2 ranks unlike kinds by their type names; numbers come first.
std::string rangoTipo(const Valor& v) {
    // The returned strings are compared as text, and this gives the order: the empty string sorts
    // before the space, and the space before any letter. So None < numbers < dict < instance <
    // list < str < tuple.
    if (v.esNone()) return "";
    if (v.esNumero()) return " ";
    if (v.esTexto()) return "str";  // str and unicode compare as texts
    if (v.esObjeto()) return "instance";
    return v.nombreTipo();
}

}  // namespace

// ---------------------------------------------------------------- blocks

Valor::BloqueTexto* Valor::BloqueTexto::crear(std::string_view s) {
    // Header and characters share one allocation. No terminating zero is stored, so code that
    // needs a C string must copy the characters first.
    void* memoria = ::operator new(sizeof(BloqueTexto) + s.size());
    auto* b = new (memoria) BloqueTexto;
    b->n = s.size();
    if (!s.empty()) std::memcpy(b->bytes(), s.data(), s.size());
    return b;
}

// Undoes crear: the block was built by placement new in raw memory larger than its type, so it
// takes an explicit destructor call and a raw release, not a plain delete.
void Valor::BloqueTexto::destruir(BloqueTexto* b) {
    b->~BloqueTexto();
    ::operator delete(b);
}

void Valor::retener() const noexcept {
    // Relaxed order is enough because whoever adds a holder already has one, so the block cannot
    // vanish meanwhile.
    bloque()->referencias.fetch_add(1, std::memory_order_relaxed);
}

void Valor::soltar() noexcept {
    Bloque* b = bloque();
    // fetch_sub returns the count before the decrement, so exactly one holder sees 1 and destroys
    // the block. Acquire-release order makes the other threads' earlier writes to the block
    // visible to the one that deletes it.
    if (b->referencias.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // The block is deleted through its concrete type, which the value's tag determines, so tag and
    // block must always match. Lists and tuples share a block type; the default branch takes
    // texts, bytes and large integers stored in a block.
    switch (tipo_) {
        case Tipo::Lista:
        case Tipo::Tupla:
            delete static_cast<BloqueLista*>(b);
            break;
        case Tipo::Mapa:
            delete static_cast<BloqueMapa*>(b);
            break;
        case Tipo::Objeto:
            delete static_cast<BloqueObjeto*>(b);
            break;
        default:
            BloqueTexto::destruir(static_cast<BloqueTexto*>(b));
    }
}

// Stores characters in place up to kCorto bytes, with the length in aux_; longer ones go to a
// block and aux_ becomes the marker kEnBloque. The callers here use it on a newly built value that
// holds nothing yet.
void Valor::ponerTexto(Tipo t, std::string_view s) {
    if (s.size() <= kCorto) {
        if (!s.empty()) std::memcpy(datos_, s.data(), s.size());
        aux_ = static_cast<std::uint8_t>(s.size());
    } else {
        poner(static_cast<Bloque*>(BloqueTexto::crear(s)));
        aux_ = kEnBloque;
    }
    tipo_ = t;
}

// ---------------------------------------------------------------- construction

Valor::Valor(std::shared_ptr<ObjetoHost> objeto) {
    if (!objeto) return;  // a null object is None
    auto* b = new BloqueObjeto;
    b->objeto = std::move(objeto);
    ponerBloque(Tipo::Objeto, b);
}

// The bytes are kept as given, with no check of their encoding; comoTexto later reads them as
// Windows-1252.
Valor Valor::bytes(std::string_view crudos) {
    Valor v;
    v.ponerTexto(Tipo::Bytes, crudos);
    return v;
}

Valor Valor::bytesDesdeUtf8(std::string_view utf8) {
    return bytes(utf8ACp1252(utf8));
}

Valor Valor::largo(std::int64_t i) {
    Valor v(i);
    // For integers aux_ is the long mark. It changes the type name and adds the L in repr, but
    // equality and hash ignore it, so 5 and 5L are the same map key.
    v.aux_ = 1;
    return v;
}

// Reads an optional sign and decimal digits, and chooses the storage by size: int64 when the
// number fits, digit text otherwise. Leading zeros and a plus sign are dropped, so "+007" gives 7.
Valor Valor::enteroDesdeTexto(std::string_view t, bool largo) {
    std::size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    std::size_t inicio = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    // Refuses a text with no digits, such as "" or "-", and one with anything after them, spaces
    // included.
    if (i == inicio || i != t.size()) throw ErrorValor("not an integer: '" + extracto(t) + "'");
    while (inicio + 1 < t.size() && t[inicio] == '0') ++inicio;
    std::string_view digitos = t.substr(inicio);
    // Up to 18 digits always fit; 19 may.
    if (digitos.size() <= 19) {
        unsigned long long u = 0;
        bool cabe = true;
        for (char c : digitos) {
            unsigned long long d = static_cast<unsigned long long>(c - '0');
            if (u > (18446744073709551615ULL - d) / 10) {
                cabe = false;
                break;
            }
            u = u * 10 + d;
        }
        // The negative side reaches one further than the positive: -9223372036854775808 is
        // accepted as int64, while 9223372036854775808 becomes a large integer.
        if (cabe && (u <= 9223372036854775807ULL || (negativo && u == 9223372036854775808ULL))) {
            // The negation is done unsigned, where it wraps by definition. For u = 2^63, 0 - u is
            // 2^63 again, which the cast turns into the lowest int64; negating a signed value
            // would overflow there.
            std::int64_t valor =
                negativo ? static_cast<std::int64_t>(0ULL - u) : static_cast<std::int64_t>(u);
            Valor v(valor);
            v.aux_ = largo ? 1 : 0;
            return v;
        }
    }
    // A large integer is kept in one canonical form, with no plus sign and no leading zeros, and
    // never for a number that fits in int64. Equality and hash depend on this, since they compare
    // the digits as text. It counts as long whatever `largo` says.
    Valor v;
    std::string s = negativo && digitos != "0" ? "-" : "";
    s += digitos;
    v.ponerTexto(Tipo::EnteroGrande, s);
    return v;
}

Valor Valor::lista(std::initializer_list<Valor> elementos) {
    return lista(Lista(elementos));
}

Valor Valor::lista(Lista elementos) {
    auto* b = new BloqueLista;
    b->items = std::move(elementos);
    Valor v;
    v.ponerBloque(Tipo::Lista, b);
    return v;
}

Valor Valor::tupla(std::initializer_list<Valor> elementos) {
    return tupla(Lista(elementos));
}

Valor Valor::tupla(Lista elementos) {
    Valor v = lista(std::move(elementos));
    // Lists and tuples use the same block, so changing the tag is the whole conversion.
    v.tipo_ = Tipo::Tupla;
    return v;
}

Valor Valor::mapa() {
    Valor v;
    v.ponerBloque(Tipo::Mapa, new BloqueMapa);
    return v;
}

Valor Valor::mapa(std::initializer_list<std::pair<Valor, Valor>> pares) {
    Valor v = mapa();
    // Goes through asignar, so a repeated key keeps its first position and takes the last value.
    for (const auto& [k, val] : pares) v.comoMapa().asignar(k, val);
    return v;
}

// ---------------------------------------------------------------- kind and access

const char* Valor::nombreTipo() const {
    switch (tipo_) {
        case Tipo::Nada:
            return "NoneType";
        case Tipo::Booleano:
            return "bool";
        case Tipo::Entero:
            return aux_ ? "long" : "int";
        case Tipo::EnteroGrande:
            return "long";
        case Tipo::Real:
            return "float";
        case Tipo::Texto:
            return "unicode";
        case Tipo::Bytes:
            return "str";
        case Tipo::Lista:
            return "list";
        case Tipo::Tupla:
            return "tuple";
        case Tipo::Mapa:
            return "dict";
        case Tipo::Objeto:
            return "instance";
    }
    return "?";
}

void Valor::errorTipo(const char* que) const {
    // The value is cut twice: repr stops near 80 bytes so a huge container is not printed whole,
    // then extracto escapes control characters and cuts at 80 characters. A long ASCII repr
    // arrives as 83 characters and leaves as 80 plus "...".
    throw ErrorValor(std::string("expected ") + que + ", got " + nombreTipo() + " " +
                     extracto(repr(kEco), kEco));
}

void Valor::exigir(Tipo t, const char* que) const {
    if (tipo_ != t) errorTipo(que);
}

bool Valor::comoBool() const {
    exigir(Tipo::Booleano, "bool");
    return leer<bool>();
}

// A bool counts as 1 or 0, as in Python, but a float is refused even when integral. A large
// integer has its own error because its kind is right and its size is not.
std::int64_t Valor::comoEntero() const {
    if (tipo_ == Tipo::Booleano) return leer<bool>() ? 1 : 0;
    if (tipo_ == Tipo::EnteroGrande) throw ErrorValor("integer too large: " + std::string(crudo()));
    exigir(Tipo::Entero, "an integer");
    return leer<std::int64_t>();
}

double Valor::comoFloat() const {
    switch (tipo_) {
        case Tipo::Booleano:
            return leer<bool>() ? 1.0 : 0.0;
        case Tipo::Entero:
            return static_cast<double>(leer<std::int64_t>());
        case Tipo::EnteroGrande:
            // strtod needs a terminated string, which the stored digits are not, hence the copy. A
            // number beyond the range of double comes back as infinity.
            return std::strtod(std::string(crudo()).c_str(), nullptr);
        case Tipo::Real:
            return leer<double>();
        default:
            errorTipo("a number");
    }
}

// The result is UTF-8 for both text kinds; 8-bit text is converted from Windows-1252 on the way
// out.
std::string Valor::comoTexto() const {
    if (tipo_ == Tipo::Texto) return std::string(crudo());
    if (tipo_ == Tipo::Bytes) return cp1252AUtf8(crudo());
    errorTipo("a text");
}

std::shared_ptr<ObjetoHost> Valor::comoObjeto() const {
    exigir(Tipo::Objeto, "a host object");
    return static_cast<BloqueObjeto*>(bloque())->objeto;
}

bool Valor::verdad() const {
    switch (tipo_) {
        case Tipo::Nada:
            return false;
        case Tipo::Booleano:
            return leer<bool>();
        case Tipo::Entero:
            return leer<std::int64_t>() != 0;
        case Tipo::EnteroGrande:
            return true;  // never zero: zero fits in 64 bits
        case Tipo::Real:
            return leer<double>() != 0.0;
        case Tipo::Texto:
        case Tipo::Bytes:
            return !crudo().empty();
        case Tipo::Lista:
        case Tipo::Tupla:
            return !comoLista().empty();
        case Tipo::Mapa:
            return !comoMapa().empty();
        case Tipo::Objeto:
            return true;
    }
    return false;
}

Valor& Valor::item(std::int64_t i) {
    Lista& l = comoLista();
    std::int64_t n = static_cast<std::int64_t>(l.size());
    // Negative indexes count from the end. With size 3, -1 becomes 2 and -3 becomes 0, while -4
    // becomes -1 and is refused, with the index as the caller gave it in the message.
    std::int64_t k = i < 0 ? i + n : i;
    if (k < 0 || k >= n)
        throw ErrorValor("index " + std::to_string(i) + " out of range (size " + std::to_string(n) +
                         ")");
    return l[static_cast<std::size_t>(k)];
}

const Valor& Valor::item(std::int64_t i) const {
    return const_cast<Valor*>(this)->item(i);
}

// On a sequence the key is an index and must exist. On a map a missing key is inserted with None,
// so use at or get to look without changing the map.
Valor& Valor::operator[](const Valor& clave) {
    if (esSecuencia()) return item(clave.comoEntero());
    return comoMapa()[clave];
}

const Valor& Valor::at(const Valor& clave) const {
    if (esSecuencia()) return item(clave.comoEntero());
    return comoMapa().at(clave);
}

Valor Valor::get(const Valor& clave) const {
    return get(clave, Valor());
}

Valor Valor::get(const Valor& clave, Valor porDefecto) const {
    const Valor* v = comoMapa().buscar(clave);
    // The default stands in for a missing key; a key stored with None gives None.
    return v ? *v : porDefecto;
}

// Follows Python's `in`: keys for a map, equal elements for a sequence and substring search for
// texts, where an empty text is found in any text.
bool Valor::contiene(const Valor& elemento) const {
    if (esMapa()) return comoMapa().contiene(elemento);
    if (esSecuencia()) {
        for (const Valor& v : comoLista())
            if (v == elemento) return true;
        return false;
    }
    if (esTexto() && elemento.esTexto()) {
        if (esBytes() != elemento.esBytes()) {
            // mixed kinds meet as Unicode text
            return comoTexto().find(elemento.comoTexto()) != std::string::npos;
        }
        return crudo().find(elemento.crudo()) != std::string_view::npos;
    }
    errorTipo("a container");
}

void Valor::push(Valor v) {
    // The check is needed because comoLista also accepts tuples, which must not grow.
    exigir(Tipo::Lista, "a list");
    comoLista().push_back(std::move(v));
}

void Valor::insertar(std::int64_t posicion, Valor v) {
    exigir(Tipo::Lista, "a list");
    Lista& l = comoLista();
    std::int64_t n = static_cast<std::int64_t>(l.size());
    // Positions out of range are clamped, not refused. In a list of 3, -1 inserts before the last
    // element, -10 at the start and 99 at the end.
    if (posicion < 0) posicion = std::max<std::int64_t>(0, posicion + n);
    if (posicion > n) posicion = n;
    l.insert(l.begin() + posicion, std::move(v));
}

// ---------------------------------------------------------------- equality

bool operator==(const Valor& a, const Valor& b) {
    using T = Valor::Tipo;
    // Numbers are equal by value across kinds, so 1, 1L, True and 1.0 all match. Any change here
    // needs the same change in hash.
    if (a.esNumero() && b.esNumero()) {
        if (a.tipo_ == T::Real || b.tipo_ == T::Real) {
            if (a.tipo_ == T::Real && b.tipo_ == T::Real)
                return a.leer<double>() == b.leer<double>();
            const Valor& r = a.tipo_ == T::Real ? a : b;
            const Valor& e = a.tipo_ == T::Real ? b : a;
            const double d = r.leer<double>();
            if (e.tipo_ == T::EnteroGrande) {
                if (!std::isfinite(d) || d != std::floor(d)) return false;
                // Compares the exact digits of the double. 1e30 is really
                // 1000000000000000019884624838656, so it equals that integer and not a one
                // followed by thirty zeros.
                return digitosDoble(d) == e.crudo();
            }
            // The double is turned into an integer, not the reverse, because a large int64 would
            // be rounded: 9007199254740993 must not equal 9007199254740992.0.
            std::int64_t i;
            return dobleEntero(d, i) && i == e.comoEntero();
        }
        // A large integer lies outside int64, so it can equal just another large one, and the
        // canonical digits make text comparison enough.
        if (a.tipo_ == T::EnteroGrande || b.tipo_ == T::EnteroGrande)
            return a.tipo_ == b.tipo_ && a.crudo() == b.crudo();
        return a.comoEntero() == b.comoEntero();
    }
    if (a.esTexto() && b.esTexto()) {
        const std::string_view x = a.crudo();
        const std::string_view y = b.crudo();
        if (a.tipo_ == b.tipo_) return x == y;
        // An 8-bit and a Unicode text are equal when their bytes match and are all ASCII. Beyond
        // ASCII the same bytes mean different characters in the two encodings.
        return x == y && esAscii(x);
    }
    if (a.tipo_ != b.tipo_) return false;
    switch (a.tipo_) {
        case T::Nada:
            return true;
        case T::Lista:
        case T::Tupla: {
            // Saves the walk when both share a block and lets a cyclic list equal itself. It also
            // means that a list holding NaN equals itself, although NaN does not equal NaN.
            if (a.mismoObjeto(b)) return true;
            GuardaProfundidad guarda;
            const Lista& x = a.comoLista();
            const Lista& y = b.comoLista();
            if (x.size() != y.size()) return false;
            for (std::size_t k = 0; k < x.size(); ++k)
                if (!(x[k] == y[k])) return false;
            return true;
        }
        case T::Mapa: {
            if (a.mismoObjeto(b)) return true;
            GuardaProfundidad guarda;
            const Mapa& x = a.comoMapa();
            const Mapa& y = b.comoMapa();
            if (x.size() != y.size()) return false;
            // Order does not matter: with equal sizes and distinct keys, finding each pair of one
            // map in the other proves that they match.
            for (const auto& [k, v] : x) {
                const Valor* otro = y.buscar(k);
                if (!otro || !(*otro == v)) return false;
            }
            return true;
        }
        case T::Objeto:
            return a.mismoObjeto(b);
        default:
            return false;
    }
}

bool operator<(const Valor& a, const Valor& b) {
    if (a.esNumero() && b.esNumero()) {
        if (a.esEntero() && b.esEntero() &&
            (a.tipo() == Valor::Tipo::EnteroGrande || b.tipo() == Valor::Tipo::EnteroGrande)) {
            return a.comoFloat() < b.comoFloat();
        }
        if (a.esReal() || b.esReal()) return a.comoFloat() < b.comoFloat();
        return a.comoEntero() < b.comoEntero();
    }
    if (a.esTexto() && b.esTexto()) {
        if (a.tipo() == b.tipo()) return a.crudo() < b.crudo();
        return a.comoTexto() < b.comoTexto();
    }
    if (a.tipo() == b.tipo() && a.esSecuencia()) {
        GuardaProfundidad guarda;
        const Lista& x = a.comoLista();
        const Lista& y = b.comoLista();
        // The first unequal pair decides, so (1, 2) < (1, 3); when one is a prefix of the other,
        // the shorter comes first.
        for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
            if (!(x[k] == y[k])) return x[k] < y[k];
        }
        return x.size() < y.size();
    }
    if (a.tipo() == b.tipo() && a.esNone()) return false;
    // Unlike kinds are ordered by rank. Equal ranks that reach this point, such as two dicts or
    // two objects, have no order and throw.
    std::string ra = rangoTipo(a), rb = rangoTipo(b);
    if (ra != rb) return ra < rb;
    throw ErrorValor(std::string("cannot order ") + a.nombreTipo() + " and " + b.nombreTipo());
}

bool Valor::mismoObjeto(const Valor& otro) const {
    const void* a = identidad();
    // Values with no identity give null, so two of them are never the same object, even when
    // equal.
    return a != nullptr && a == otro.identidad();
}

// Must give equal values equal hashes: a bool and an integral double hash as the integer they
// equal, and both text kinds hash their bytes. Lists and maps can change while used as keys, so
// they throw.
std::size_t Valor::hash() const {
    switch (tipo_) {
        case Tipo::Nada:
            return 0x9e3779b97f4a7c15ULL;
        case Tipo::Booleano:
        case Tipo::Entero:
            return std::hash<std::int64_t>()(comoEntero());
        case Tipo::EnteroGrande:
            return std::hash<std::string_view>()(crudo());
        case Tipo::Real: {
            const double d = leer<double>();
            std::int64_t i;
            if (dobleEntero(d, i)) return std::hash<std::int64_t>()(i);
            // Beyond int64 the double hashes its digits, matching the large integer it equals;
            // std::hash gives the same result for a string and a string_view with the same
            // characters.
            if (std::isfinite(d) && d == std::floor(d))
                return std::hash<std::string>()(digitosDoble(d));
            return std::hash<double>()(d);
        }
        case Tipo::Texto:
        case Tipo::Bytes:
            return std::hash<std::string_view>()(crudo());
        case Tipo::Tupla: {
            // A tuple reached again through shared references is hashed once
            // per call: nested sharing would otherwise cost 2^depth.
            const Lista& l = comoLista();
            std::size_t h = 0x345678;
            // A tuple with no tuples directly inside needs no record of visited ones, so the
            // common key avoids building a map. Mixing with a multiplication at each step makes
            // order count: (1, 2) and (2, 1) are combined differently.
            if (std::none_of(l.begin(), l.end(), [](const Valor& v) { return v.esTupla(); })) {
                for (const Valor& v : l) h = (h ^ v.hash()) * 1000003ULL;
                return h;
            }
            HashesEnCurso* previos = hashesEnCurso;
            HashesEnCurso propios;
            // The outermost call installs its own map and nested calls reuse it. The guard below
            // is declared after that map and so destroyed before it, which resets the pointer in
            // time, also when an unhashable element throws.
            if (!previos) hashesEnCurso = &propios;
            struct Restaurar {
                HashesEnCurso* p;
                ~Restaurar() { hashesEnCurso = p; }
            } restaurar{previos};
            // The entry starts as 0 before the elements are visited, so a tuple that reaches
            // itself reads 0 and the recursion ends.
            auto [it, nuevo] = hashesEnCurso->try_emplace(identidad(), 0);
            if (!nuevo) return it->second;
            GuardaProfundidad guarda;
            // Nested tuples insert into the same map and may rehash it, which invalidates `it`;
            // the result is therefore stored through a new lookup by identity.
            for (const Valor& v : l) h = (h ^ v.hash()) * 1000003ULL;
            (*hashesEnCurso)[identidad()] = h;
            return h;
        }
        case Tipo::Objeto:
            return std::hash<const void*>()(identidad());
        default:
            throw ErrorValor(std::string("unhashable type: '") + nombreTipo() + "'");
    }
}

// ---------------------------------------------------------------- text forms

std::string Valor::str() const {
    switch (tipo_) {
        case Tipo::Entero:
            return std::to_string(leer<std::int64_t>());
        case Tipo::EnteroGrande:
            return std::string(crudo());
        case Tipo::Real:
            return textoNumero(leer<double>());
        case Tipo::Texto:
        case Tipo::Bytes:
            return comoTexto();
        default:
            return repr();
    }
}

std::string Valor::repr() const {
    std::string s;
    Impresora imp;
    imp.escribir(s, *this);
    return s;
}

std::string Valor::repr(std::size_t maximo) const {
    std::string s;
    Impresora imp;
    imp.maximo = maximo;
    try {
        // When the budget runs out, s keeps what was written so far, which is then longer than
        // maximo, so the cut below applies whether the walk stopped early or ended with one long
        // text.
        imp.escribir(s, *this);
    } catch (const Cortado&) {
    }
    if (s.size() <= maximo) return s;
    s.resize(maximo);
    return s + "...";
}

std::string Valor::reprEnMensaje() const {
    return esContenedor() ? repr(kReprEnMensaje) : repr();
}

std::string Valor::strEnMensaje() const {
    return esContenedor() ? repr(kReprEnMensaje) : str();
}

// ---------------------------------------------------------------- deep copy

Valor Valor::copiaProfunda() const {
    // One memo serves the whole copy, so two references to the same list in the original become
    // two references to the same new list.
    MemoCopia memo;
    return copiaProfunda(memo);
}

void Mapa::copiarProfundoDe(const Mapa& origen, MemoCopia& memo) {
    // Emptied first: what it held (an object's copy starts with the original's pairs) would
    // count as a second holder of each value, and send every one through the memo.
    clear();
    // The pairs are appended without a lookup because the source's keys are already distinct. The
    // index stays empty until a lookup needs it, as copied objects have new addresses and
    // therefore new hashes.
    pares_.reserve(origen.size());
    for (const auto& [k, v] : origen)
        pares_.emplace_back(k.copiaProfunda(memo), v.copiaProfunda(memo));
}

Valor Valor::copiaProfunda(MemoCopia& memo) const {
    const void* id = identidad();
    if (!id) return *this;  // immutable scalars and texts
    // A container this value alone holds is met once in the tree (a cycle or a second path to it
    // would hold it too): only shared ones go through the memo.
    const bool compartido =
        bloque()->referencias.load(std::memory_order_relaxed) > 1 ||
        (tipo_ == Tipo::Objeto && static_cast<BloqueObjeto*>(bloque())->objeto.use_count() > 1);
    // From here a null id means "not shared", and both the memo lookup and anotar skip it.
    if (!compartido) id = nullptr;
    if (id)
        if (auto it = memo.copias.find(id); it != memo.copias.end()) return it->second;
    const auto anotar = [&](const Valor& copia) {
        if (id) memo.copias.emplace(id, copia);
    };
    GuardaProfundidad guarda;
    switch (tipo_) {
        case Tipo::Lista:
        case Tipo::Tupla: {
            Valor copia = esLista() ? lista() : tupla();
            // Recorded while still empty, before the children are copied: a cycle leading back
            // here finds this copy and links to it instead of recursing. The memo's entry shares
            // the block, so it sees the elements added afterwards.
            anotar(copia);
            const Lista& origen = comoLista();
            Lista& destino = copia.comoLista();
            destino.reserve(origen.size());
            for (const Valor& v : origen) destino.push_back(v.copiaProfunda(memo));
            return copia;
        }
        case Tipo::Mapa: {
            Valor copia = mapa();
            anotar(copia);
            copia.comoMapa().copiarProfundoDe(comoMapa(), memo);
            return copia;
        }
        case Tipo::Objeto: {
            auto original = comoObjeto();
            auto copia = original->crearCopia();
            Valor v(copia);
            // As with containers, the new object is recorded before its state is copied, since
            // that state may refer back to the object.
            anotar(v);
            copia->estado().copiarProfundoDe(original->estado(), memo);
            copia->setEstadoBase(original->estadoBase().copiaProfunda(memo));
            Lista args;
            for (const Valor& a : original->argumentosInst()) args.push_back(a.copiaProfunda(memo));
            copia->setArgumentosInst(std::move(args));
            // Runs last, with state, base state and arguments already in place, and receives the
            // same memo so that references shared with them can be kept.
            copia->copiarProfundo(memo);
            return v;
        }
        default:
            return *this;
    }
}

// ---------------------------------------------------------------- Mapa

namespace {
// Up to this many pairs a lookup compares keys one by one and needs no index.
constexpr std::size_t kUmbralIndice = 8;

// The first slot a hash probes, of a power of two of at least 16. Integers hash to themselves
// and objects to their address, so their low bits alone would crowd regular keys together:
// Fibonacci hashing takes the high bits of the product instead.
std::size_t primeraRanura(std::size_t hash, std::size_t ranuras) {
    const auto bits = static_cast<unsigned>(std::countr_zero(ranuras));
    // Keeps as many high bits as the table needs. With 16 slots bits is 4 and the shift is 60, so
    // hash 1 goes to slot 9 and hash 2 to slot 3, in place of neighbouring slots.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - bits));
}
}  // namespace

// Takes the next free slot after the hash's first one, wrapping with the mask. Positions are
// stored plus one because 0 marks a free slot; the loop ends because the table is kept at most
// half full.
void Mapa::indexar(std::size_t hash, std::size_t posicion) const {
    const std::size_t mascara = indice_.size() - 1;
    std::size_t i = primeraRanura(hash, indice_.size());
    while (indice_[i].second != 0) i = (i + 1) & mascara;
    indice_[i] = {hash, posicion + 1};
}

// Sizes the table to at least twice the pairs, so 9 pairs get 32 slots, and hashes every key
// again.
void Mapa::reindexar() const {
    std::size_t ranuras = 16;
    while (ranuras < 2 * pares_.size()) ranuras *= 2;
    indice_.assign(ranuras, Ranura{0, 0});
    for (std::size_t k = 0; k < pares_.size(); ++k) indexar(pares_[k].first.hash(), k);
}

template <class Igual>
std::ptrdiff_t Mapa::posicionIndexada(std::size_t hash, const Igual& igual) const {
    // The index is built at the first lookup that needs it, and again after a deletion or a clear
    // emptied it.
    if (indice_.empty()) reindexar();
    const std::size_t mascara = indice_.size() - 1;
    // A free slot ends the search, which is valid because entries are never removed one by one;
    // borrar drops the whole index instead. The stored hash is compared first to avoid costly key
    // comparisons.
    for (std::size_t i = primeraRanura(hash, indice_.size()); indice_[i].second != 0;
         i = (i + 1) & mascara) {
        const std::size_t k = indice_[i].second - 1;
        if (indice_[i].first == hash && igual(pares_[k].first))
            return static_cast<std::ptrdiff_t>(k);
    }
    return -1;
}

std::ptrdiff_t Mapa::posicion(const Valor& clave) const {
    if (pares_.size() <= kUmbralIndice) {
        for (std::size_t k = 0; k < pares_.size(); ++k)
            if (pares_[k].first == clave) return static_cast<std::ptrdiff_t>(k);
        if (clave.esLista() || clave.esMapa()) clave.hash();  // unhashable: same error as the host
        return -1;
    }
    return posicionIndexada(clave.hash(), [&](const Valor& k) { return k == clave; });
}

// Finds a text key without building a value for it. The hash and the equality used here must stay
// in step with Valor::hash and operator==, or this lookup and posicion would disagree.
std::ptrdiff_t Mapa::posicionTexto(std::string_view utf8) const {
    // The keys Valor(utf8) equals: Unicode texts of these bytes, 8-bit ones when they are ASCII.
    const auto igual = [&](const Valor& k) {
        return k.esTexto() && k.crudo() == utf8 && (k.esUnicode() || esAscii(utf8));
    };
    if (pares_.size() <= kUmbralIndice) {
        for (std::size_t k = 0; k < pares_.size(); ++k)
            if (igual(pares_[k].first)) return static_cast<std::ptrdiff_t>(k);
        return -1;
    }
    // A text's hash is the hash of its bytes, whichever its kind.
    return posicionIndexada(std::hash<std::string_view>()(utf8), igual);
}

Valor* Mapa::buscarTexto(std::string_view utf8) {
    auto p = posicionTexto(utf8);
    return p < 0 ? nullptr : &pares_[static_cast<std::size_t>(p)].second;
}

const Valor* Mapa::buscarTexto(std::string_view utf8) const {
    auto p = posicionTexto(utf8);
    return p < 0 ? nullptr : &pares_[static_cast<std::size_t>(p)].second;
}

// The pointer leads into the pair storage, so adding or deleting a pair may invalidate it.
Valor* Mapa::buscar(const Valor& clave) {
    auto p = posicion(clave);
    return p < 0 ? nullptr : &pares_[static_cast<std::size_t>(p)].second;
}

const Valor* Mapa::buscar(const Valor& clave) const {
    auto p = posicion(clave);
    return p < 0 ? nullptr : &pares_[static_cast<std::size_t>(p)].second;
}

Valor& Mapa::operator[](const Valor& clave) {
    if (Valor* v = buscar(clave)) return *v;
    asignar(clave, Valor());
    // asignar appends a new key at the end, so the last pair is the one just added.
    return pares_.back().second;
}

const Valor& Mapa::at(const Valor& clave) const {
    if (const Valor* v = buscar(clave)) return *v;
    throw ErrorValor("key not found: " + extracto(clave.repr(kEco), kEco));
}

// Replacing a value keeps the pair's position and its original key: assigning to True in a map
// that holds 1 leaves the key 1.
void Mapa::asignar(const Valor& clave, Valor valor) {
    if (Valor* v = buscar(clave)) {
        *v = std::move(valor);
        return;
    }
    const std::size_t h = clave.hash();  // refuses unhashable keys before storing them
    pares_.emplace_back(clave, std::move(valor));
    if (indice_.empty()) return;
    // Grows before the table is more than half full. With 32 slots the 16th pair is still added in
    // place, and the 17th triggers a rebuild with 64.
    if (2 * pares_.size() > indice_.size())
        reindexar();
    else
        indexar(h, pares_.size() - 1);
}

bool Mapa::borrar(const Valor& clave) {
    auto p = posicion(clave);
    if (p < 0) return false;
    pares_.erase(pares_.begin() + p);
    // Erasing moves the later pairs down by one, so the positions in the index no longer match.
    // The remaining pairs keep their order.
    indice_.clear();
    return true;
}

void Mapa::clear() {
    pares_.clear();
    indice_.clear();
}

// Returns copies in insertion order, so the caller can change the map while going through them.
std::vector<Valor> Mapa::claves() const {
    std::vector<Valor> r;
    r.reserve(pares_.size());
    for (const auto& p : pares_) r.push_back(p.first);
    return r;
}

// ---------------------------------------------------------------- messages

std::string extracto(std::string_view texto, std::size_t maximo) {
    std::string s;
    std::size_t i = 0, caracteres = 0;
    while (i < texto.size()) {
        // Tested before reading another character, so a text of exactly maximo characters gets no
        // dots: with 3, "abc" stays whole and "abcd" gives "abc...".
        if (caracteres == maximo) return s + "...";
        const std::size_t inicio = i;
        const std::uint32_t cp = siguienteCodigo(texto, i);
        char buf[16];
        // a lone first byte: not UTF-8
        const bool roto = i == inicio + 1 && static_cast<unsigned char>(texto[inicio]) >= 0x80;
        if (roto || cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0) ||
            (cp >= 0xd800 && cp < 0xe000)) {
            std::snprintf(buf, sizeof buf, roto ? "\\x%02x" : "\\u%04x", cp);
            s += buf;
        } else {
            s.append(texto, inicio, i - inicio);
        }
        ++caracteres;
    }
    return s;
}

std::string extractoRepr(const Valor& v, std::size_t maximo) {
    // A character takes at most four bytes (a host class's name need not be ASCII): the
    // extract's characters, and one more to tell whether there is more.
    return extracto(v.repr(4 * maximo + 4), maximo);
}

// Containers take the bounded repr so that a big one is not printed whole first; other values are
// converted in full and then cut, with texts unquoted.
std::string extractoStr(const Valor& v, std::size_t maximo) {
    if (v.esContenedor()) return extractoRepr(v, maximo);
    return extracto(v.str(), maximo);
}

}  // namespace qv4z
