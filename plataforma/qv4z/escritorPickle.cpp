// The writer of host value streams, and of a host project file's records.
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/pickleInterno.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/valor/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>

namespace qv4z {

namespace {

using detallePickle::kObject;
using detallePickle::kReconstructor;

class Escritor {
  public:
    explicit Escritor(std::string& s, std::size_t tope = std::string::npos,
                      std::uint64_t maximo = 0)
        : s_(s), tope_(tope), maximo_(maximo) {}

    // Writes v; returns its nesting as the reader counts it (0 for a scalar).
    std::size_t valor(const Valor& v) {
        if (s_.size() > tope_)
            throw ErrorTamanoPickle("los registros ocupan más de los " + std::to_string(maximo_) +
                                        " bytes que se pueden leer",
                                    maximo_ + (s_.size() - tope_), maximo_);
        switch (v.tipo()) {
            case Valor::Tipo::Nada:
                s_ += 'N';
                break;
            case Valor::Tipo::Booleano:
                s_ += v.comoBool() ? "I01\n" : "I00\n";
                break;
            case Valor::Tipo::Entero:
                s_ += v.esLargo() ? 'L' : 'I';
                numero(v.comoEntero());
                s_ += v.esLargo() ? "L\n" : "\n";
                break;
            case Valor::Tipo::EnteroGrande:
                s_ += 'L';
                s_ += v.crudo();
                s_ += "L\n";
                break;
            case Valor::Tipo::Real:
                s_ += 'F';
                s_ += reprNumero(v.comoFloat());
                s_ += '\n';
                break;
            case Valor::Tipo::Bytes:
                s_ += 'S';
                s_ += Valor(v).repr();
                s_ += '\n';
                break;
            case Valor::Tipo::Texto:
                s_ += 'V';
                textoV(v.crudo());
                s_ += '\n';
                break;
            case Valor::Tipo::Lista:
                return anidado(v, &Escritor::lista);
            case Valor::Tipo::Tupla:
                return anidado(v, &Escritor::tupla);
            case Valor::Tipo::Mapa:
                return anidado(v, &Escritor::mapa);
            case Valor::Tipo::Objeto:
                return anidado(v, &Escritor::objeto);
        }
        return 0;
    }

  private:
    // A container or object: refused past the reader's nesting limit, on the
    // way down (bounded recursion) and by its height (shared items included).
    std::size_t anidado(const Valor& v, std::size_t (Escritor::*escribir)(const Valor&)) {
        if (++profundidad_ > kProfundidadPickle) demasiadoProfundo();
        const std::size_t altura = (this->*escribir)(v);
        --profundidad_;
        if (altura > kProfundidadPickle) demasiadoProfundo();
        alturas_[v.identidad()] = altura;
        return altura;
    }

    [[noreturn]] void demasiadoProfundo() const {
        throw ErrorPickle("un valor anidado en más de " + std::to_string(kProfundidadPickle) +
                              " niveles, más de los que se pueden leer",
                          s_.size());
    }

    // Height of a container already written (reached again through the memo).
    std::size_t alturaEscrita(const void* id) const {
        auto it = alturas_.find(id);
        return it == alturas_.end() ? 1 : it->second;
    }

    // One level above the deepest item.
    std::size_t items(const Lista& l) {
        std::size_t h = 0;
        for (const Valor& x : l) h = std::max(h, valor(x));
        return h + 1;
    }

    void numero(long long n) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        s_.append(buf, r.ptr);
    }

    bool obtener(const void* id) {
        auto it = memo_.find(id);
        if (it == memo_.end()) return false;
        s_ += 'g';
        numero(it->second);
        s_ += '\n';
        return true;
    }

    void poner(const void* id) {
        int n = siguiente_++;
        memo_[id] = n;
        s_ += 'p';
        numero(n);
        s_ += '\n';
    }

    // GET when already written; otherwise writes `apertura` and its PUT.
    bool obtenerOAbrir(const void* id, const char* apertura) {
        auto [it, nuevo] = memo_.try_emplace(id, siguiente_);
        if (!nuevo) {
            s_ += 'g';
            numero(it->second);
            s_ += '\n';
            return true;
        }
        ++siguiente_;
        s_ += apertura;
        s_ += 'p';
        numero(it->second);
        s_ += '\n';
        return false;
    }

    std::size_t lista(const Valor& v) {
        if (obtenerOAbrir(v.identidad(), "(l")) return alturaEscrita(v.identidad());
        std::size_t h = 0;
        for (const Valor& x : v.comoLista()) {
            h = std::max(h, valor(x));
            s_ += 'a';
        }
        return h + 1;
    }

    std::size_t pares(const Mapa& m) {
        std::size_t h = 0;
        for (const auto& [k, x] : m) {
            h = std::max(h, valor(k));
            h = std::max(h, valor(x));
            s_ += 's';
        }
        return h + 1;
    }

    std::size_t mapa(const Valor& v) {
        if (obtenerOAbrir(v.identidad(), "(d")) return alturaEscrita(v.identidad());
        return pares(v.comoMapa());
    }

    std::size_t tupla(const Valor& v) {
        const Lista& l = v.comoLista();
        if (l.empty()) {
            s_ += "(t";
            return 1;
        }
        if (obtener(v.identidad())) return alturaEscrita(v.identidad());
        s_ += '(';
        const std::size_t h = items(l);
        // A tuple reached again through its own items was written inside
        // them: drop this copy and refer to that one.
        if (memo_.count(v.identidad())) {
            s_.append(l.size() + 1, '0');
            obtener(v.identidad());
            return h;
        }
        s_ += 't';
        poner(v.identidad());
        return h;
    }

    void global(const ReferenciaClase& r) {
        std::string clave = r.modulo + "\n" + r.nombre;
        auto it = globales_.find(clave);
        if (it != globales_.end()) {
            s_ += 'g';
            s_ += std::to_string(it->second);
            s_ += '\n';
            return;
        }
        s_ += 'c';
        s_ += clave;
        s_ += '\n';
        int n = siguiente_++;
        globales_[clave] = n;
        s_ += 'p';
        s_ += std::to_string(n);
        s_ += '\n';
    }

    // The state dict; its height.
    std::size_t estado(const ObjetoHost& o) {
        s_ += "(d";
        poner(&o.estado());
        return pares(o.estado());
    }

    std::size_t objeto(const Valor& v) {
        auto o = v.comoObjeto();
        if (obtener(o.get())) return alturaEscrita(o.get());
        o->prepararEstado();
        const ReferenciaClase& c = o->clase();
        if (c.modulo.find('\n') != std::string::npos || c.nombre.find('\n') != std::string::npos)
            throw ErrorPickle("el nombre de la clase " + c.completo() + " lleva un salto de línea",
                              s_.size());
        if (o->forma() == FormaPickle::Inst) {
            s_ += '(';
            std::size_t h = 0;
            for (const Valor& a : o->argumentosInst()) h = std::max(h, valor(a));
            s_ += 'i';
            s_ += c.modulo;
            s_ += '\n';
            s_ += c.nombre;
            s_ += '\n';
            poner(o.get());
            h = std::max(h, estado(*o));
            s_ += 'b';
            return h + 1;
        }
        global(kReconstructor);
        s_ += '(';
        global(c);
        global(o->claseBase());
        std::size_t h = valor(o->estadoBase());
        s_ += 't';
        siguiente_++;  // the argument tuple is never shared: number it like the host, unused
        s_ += 'p';
        s_ += std::to_string(siguiente_ - 1);
        s_ += '\n';
        s_ += 'R';
        poner(o.get());
        if (!o->estado().empty()) {
            h = std::max(h, estado(*o));
            s_ += 'b';
        }
        return h + 1;
    }

    // Raw-unicode-escape with the characters a text line cannot carry escaped.
    void textoV(std::string_view t) {
        std::size_t i = 0;
        char buf[16];
        while (i < t.size()) {
            auto leido = leerCodigoUtf8(t, i, true);
            if (!leido) throw ErrorPickle("un texto Unicode no es UTF-8 válido", s_.size());
            const std::uint32_t cp = *leido;
            if (cp == '\\' || cp == '\n' || cp == '\r' || cp == 0 || cp == 0x1a ||
                (cp >= 0x100 && cp < 0x10000)) {
                std::snprintf(buf, sizeof buf, "\\u%04x", cp);
                s_ += buf;
            } else if (cp >= 0x10000) {
                std::snprintf(buf, sizeof buf, "\\U%08x", cp);
                s_ += buf;
            } else {
                s_ += static_cast<char>(cp);
            }
        }
    }

    std::string& s_;
    const std::size_t tope_;      // what s_ may hold before the writing stops
    const std::uint64_t maximo_;  // the limit tope_ stands for, as the error names it
    std::size_t profundidad_ = 0;
    int siguiente_ = 0;
    std::unordered_map<const void*, int> memo_;
    std::unordered_map<std::string, int> globales_;
    std::unordered_map<const void*, std::size_t> alturas_;
};

}  // namespace

void EscritorPickle::escribir(const Valor& v) {
    escribir(v, std::string::npos, 0);
}

void EscritorPickle::escribir(const Valor& v, std::size_t tope, std::uint64_t maximo) {
    if (salida_.capacity() < salida_.size() + 4096) salida_.reserve(salida_.size() * 2 + 4096);
    Escritor e(salida_, tope, maximo);
    e.valor(v);
    salida_ += '.';
}

std::string escribirPickle(const Valor& v) {
    EscritorPickle e;
    e.escribir(v);
    return e.tomar();
}

void EscritorArchivoHost::escribir(const Valor& v) {
    // Written first: the writer refuses a value nested too deep, so the weighing's recursion
    // is bounded. Too many bytes is said before too heavy a record: it is the likelier.
    // It stops as soon as its LF bytes alone pass what the file may still take: a project far
    // too large is not written whole to be refused.
    const std::size_t antes = escritor_.datos().size();
    const std::uint64_t quedan =
        limites_.bytesMaximos > bytes_ ? limites_.bytesMaximos - bytes_ : 0;
    escritor_.escribir(v, antes + static_cast<std::size_t>(quedan), limites_.bytesMaximos);
    const std::string& datos = escritor_.datos();
    // The record's bytes as they stand in the file, its line ends CRLF.
    const std::uint64_t bytesRegistro =
        datos.size() - antes +
        static_cast<std::uint64_t>(std::count(datos.begin() + antes, datos.end(), '\n'));
    bytes_ += bytesRegistro;
    const LimitesPickle& limites = limites_;
    if (bytes_ > limites.bytesMaximos)
        throw ErrorTamanoPickle("los registros ocupan más de los " +
                                    std::to_string(limites.bytesMaximos) +
                                    " bytes que se pueden leer",
                                bytes_, limites.bytesMaximos);
    detallePickle::comprobarLimitesRegistro(v, limites, bytesRegistro);
}

std::string EscritorArchivoHost::contenido() const {
    return lfACrlf(escritor_.datos());
}

void EscritorArchivoHost::guardar(const std::filesystem::path& ruta) const {
    const std::string c = contenido();
    const std::error_code ec = archivoAtomico::escribirAtomico(
        ruta, [&](const std::filesystem::path& t) { return archivoAtomico::escribirBytes(t, c); });
    if (ec) archivoAtomico::lanzarFallo(ruta, ec);
}

}  // namespace qv4z
