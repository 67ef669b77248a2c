// What one record may hold under a reader's limits, and what a value weighs and counts as the
// reader would weigh and count it, so that the writer writes nothing the reader refuses.
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/pickleInterno.h"

#include <algorithm>
#include <unordered_map>

namespace qv4z {

namespace {

using detallePickle::kValoresContenedor;

// One walk of a value as a reader weighs and counts it, each figure saturated at its bound + 1:
// its weight with a shared container counted once (`propio`) and each time it is reached
// (`expandido`), and, where asked, the map entries it sets and the values it holds, or a little
// over (a shared container's items once; each reference to it as a whole container, where the
// reader counts a repeat for less; an object's state among them, the object a few values over
// it). Counting over only makes the writer refuse sooner, never write a file the reader refuses.
// The counts go into no container once one of them has passed its bound.
class PesajePickle {
  public:
    struct Topes {
        std::uint64_t propio, expandido, entradas, valores;
    };
    struct Peso {
        std::uint64_t propio, expandido;
    };

    explicit PesajePickle(const Topes& topes) : tope_(topes) {}

    Peso pesar(const Valor& v, bool contando) {
        const bool contenedor = v.esLista() || v.esTupla() || v.esMapa() || v.esObjeto();
        // A container is written after a mark, which the reader counts as a value.
        if (contando) sumarValores(contenedor ? kValoresContenedor + 1 : 1);
        if (!contenedor) {
            const std::uint64_t w = 1 + (v.esTexto() ? v.size() : 0);
            return {w, w};
        }
        const void* id =
            v.esObjeto() ? static_cast<const void*>(v.comoObjeto().get()) : v.identidad();
        if (id)
            if (const auto it = hechos_.find(id); it != hechos_.end()) return {1, it->second};
        const bool dentro = contando && entradas <= tope_.entradas && valores <= tope_.valores;
        Peso p{1, 1};
        const auto sumar = [&](const Valor& x) {
            const Peso h = pesar(x, dentro);
            p.propio = std::min(p.propio + h.propio, tope_.propio + 1);
            p.expandido = std::min(p.expandido + h.expandido, tope_.expandido + 1);
        };
        const auto sumarMapa = [&](const Mapa& m) {
            if (dentro) entradas = std::min(entradas + m.size(), tope_.entradas + 1);
            for (const auto& [k, x] : m) {
                sumar(k);
                sumar(x);
            }
        };
        if (v.esLista() || v.esTupla()) {
            for (const Valor& x : v.comoLista()) sumar(x);
        } else if (v.esMapa()) {
            sumarMapa(v.comoMapa());
        } else {
            // The classes and the argument tuple the object is rebuilt from, then its state.
            p.propio += 4;
            p.expandido += 4;
            if (dentro) sumarValores(3 * (kValoresContenedor + 1));
            const auto o = v.comoObjeto();
            sumar(o->estadoBase());
            for (const Valor& a : o->argumentosInst()) sumar(a);
            sumarMapa(o->estado());
        }
        if (id) hechos_.emplace(id, p.expandido);
        return p;
    }

    std::uint64_t entradas = 0, valores = 0;

  private:
    void sumarValores(std::uint64_t n) { valores = std::min(valores + n, tope_.valores + 1); }

    const Topes tope_;
    // What each container met expands to.
    std::unordered_map<const void*, std::uint64_t> hechos_;
};

}  // namespace

std::uint64_t pesoMaximoRegistro(const LimitesPickle& limites, std::uint64_t bytes) {
    if (limites.pesoLibre >= limites.pesoMaximo) return limites.pesoMaximo;
    const std::uint64_t margen = limites.pesoMaximo - limites.pesoLibre;
    if (limites.pesoPorByte && bytes > margen / limites.pesoPorByte) return limites.pesoMaximo;
    return limites.pesoLibre + limites.pesoPorByte * bytes;
}

std::uint64_t entradasMaximasRegistro(const LimitesPickle& limites, std::uint64_t bytes) {
    return limites.entradasLibres + (limites.bytesPorEntrada ? bytes / limites.bytesPorEntrada : 0);
}

std::uint64_t valoresMaximosRegistro(const LimitesPickle& limites, std::uint64_t bytes) {
    return limites.valoresLibres + (limites.bytesPorValor ? bytes / limites.bytesPorValor : 0);
}

std::uint64_t expansionMaximaRegistro(const LimitesPickle& limites, std::uint64_t pesoRegistro) {
    return std::max(pesoRegistro, std::min(limites.expansionMaxima, limites.pesoMaximo));
}

std::uint64_t pesoLecturaPickle(const Valor& v, std::uint64_t tope, bool expandido) {
    const PesajePickle::Peso p = PesajePickle({tope, tope, 0, 0}).pesar(v, false);
    return expandido ? p.expandido : p.propio;
}

void detallePickle::comprobarLimitesRegistro(const Valor& v, const LimitesPickle& limites,
                                             std::uint64_t bytesRegistro) {
    // The reader weighs what it puts into containers; a record that is a lone text is not.
    if (!(v.esLista() || v.esTupla() || v.esMapa() || v.esObjeto())) return;
    const std::uint64_t tope = pesoMaximoRegistro(limites, bytesRegistro);
    const std::uint64_t expansion = expansionMaximaRegistro(limites, tope);
    const std::uint64_t entradas = entradasMaximasRegistro(limites, bytesRegistro);
    const std::uint64_t valores = valoresMaximosRegistro(limites, bytesRegistro);
    // One walk for the four bounds.
    PesajePickle n({tope, expansion, entradas, valores});
    const PesajePickle::Peso p = n.pesar(v, true);
    using Limite = ErrorTamanoPickle::Limite;
    const struct {
        std::uint64_t n, maximo;
        const char *que, *cuanto;
        Limite limite;
    } topes[] = {
        {p.expandido, expansion, "las referencias compartidas amplían un registro a más de los ",
         " elementos y bytes de texto", Limite::elementos},
        {p.propio, tope, "un registro tiene más de los ", " elementos y bytes de texto",
         Limite::peso},
        {n.valores, valores, "un registro tiene más de los ", " valores", Limite::valores},
        {n.entradas, entradas, "un registro pone más de las ", " entradas de diccionario",
         Limite::entradas},
    };
    for (const auto& t : topes)
        if (t.n > t.maximo)
            throw ErrorTamanoPickle(
                t.que + std::to_string(t.maximo) + t.cuanto + " que se pueden leer", t.n, t.maximo,
                t.limite);
}

}  // namespace qv4z
