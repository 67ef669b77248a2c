// What one record may hold under a reader's limits, and what a value weighs and counts as the
// reader would weigh and count it, so that the writer writes nothing the reader refuses.
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/pickleInterno.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace qv4z {

namespace {

using detallePickle::kValoresContenedor;

// The map entries a value sets and the values it holds, as the reader counts them or a little
// over (a shared container's items once; each reference to it as a whole container, where the
// reader counts a repeat for less; an object's state among them, the object a few values
// over it); each saturated at its `tope` + 1. Counting over only makes the writer refuse
// sooner, never write a file the reader refuses.
struct Recuento {
    std::uint64_t entradas = 0, valores = 0;
};

void contarMemo(const Valor& v, const Recuento& tope, Recuento& n,
                std::unordered_set<const void*>& hechos) {
    // A container is written after a mark, which the reader counts as a value.
    const bool contenedor = v.esLista() || v.esTupla() || v.esMapa() || v.esObjeto();
    n.valores = std::min(n.valores + (contenedor ? kValoresContenedor + 1 : 1), tope.valores + 1);
    if (!contenedor) return;
    const void* id = v.esObjeto() ? static_cast<const void*>(v.comoObjeto().get()) : v.identidad();
    if (id && !hechos.insert(id).second) return;
    if (n.entradas > tope.entradas || n.valores > tope.valores) return;
    const auto sumarMapa = [&](const Mapa& m) {
        n.entradas = std::min(n.entradas + m.size(), tope.entradas + 1);
        for (const auto& [k, x] : m) {
            contarMemo(k, tope, n, hechos);
            contarMemo(x, tope, n, hechos);
        }
    };
    if (v.esLista() || v.esTupla()) {
        for (const Valor& x : v.comoLista()) contarMemo(x, tope, n, hechos);
    } else if (v.esMapa()) {
        sumarMapa(v.comoMapa());
    } else {
        // The class, the argument tuple and the state map the object is rebuilt from.
        n.valores = std::min(n.valores + 3 * (kValoresContenedor + 1), tope.valores + 1);
        const auto o = v.comoObjeto();
        contarMemo(o->estadoBase(), tope, n, hechos);
        for (const Valor& a : o->argumentosInst()) contarMemo(a, tope, n, hechos);
        sumarMapa(o->estado());
    }
}

std::uint64_t pesoLecturaMemo(const Valor& v, std::uint64_t tope, bool expandido,
                              std::unordered_map<const void*, std::uint64_t>& hechos) {
    const bool contenedor = v.esLista() || v.esTupla() || v.esMapa() || v.esObjeto();
    if (!contenedor) return 1 + (v.esTexto() ? v.size() : 0);
    const void* id = v.esObjeto() ? static_cast<const void*>(v.comoObjeto().get()) : v.identidad();
    if (id)
        if (const auto it = hechos.find(id); it != hechos.end()) return expandido ? it->second : 1;
    std::uint64_t peso = 1;
    const auto sumar = [&](const Valor& x) {
        peso = std::min(peso + pesoLecturaMemo(x, tope, expandido, hechos), tope + 1);
    };
    if (v.esLista() || v.esTupla()) {
        for (const Valor& x : v.comoLista()) sumar(x);
    } else if (v.esMapa()) {
        for (const auto& [k, x] : v.comoMapa()) {
            sumar(k);
            sumar(x);
        }
    } else {
        // The classes and the argument tuple the object is rebuilt from, then its state.
        const auto o = v.comoObjeto();
        peso += 4;
        sumar(o->estadoBase());
        for (const Valor& a : o->argumentosInst()) sumar(a);
        for (const auto& [k, x] : o->estado()) {
            sumar(k);
            sumar(x);
        }
    }
    if (id) hechos.emplace(id, peso);
    return peso;
}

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
    std::unordered_map<const void*, std::uint64_t> hechos;
    return pesoLecturaMemo(v, tope, expandido, hechos);
}

void detallePickle::comprobarLimitesRegistro(const Valor& v, const LimitesPickle& limites,
                                             std::uint64_t bytesRegistro) {
    // The reader weighs what it puts into containers; a record that is a lone text is not.
    if (!(v.esLista() || v.esTupla() || v.esMapa() || v.esObjeto())) return;
    const std::uint64_t tope = pesoMaximoRegistro(limites, bytesRegistro);
    const std::uint64_t expansion = expansionMaximaRegistro(limites, tope);
    if (const auto e = pesoLecturaPickle(v, expansion); e > expansion)
        throw ErrorTamanoPickle("shared references expand a record beyond the " +
                                    std::to_string(expansion) +
                                    " items and text bytes a reader takes",
                                e, expansion, ErrorTamanoPickle::Limite::elementos);
    if (const auto peso = pesoLecturaPickle(v, tope, false); peso > tope)
        throw ErrorTamanoPickle("a record weighs more than the " + std::to_string(tope) +
                                    " items and text bytes a reader takes",
                                peso, tope, ErrorTamanoPickle::Limite::peso);
    const Recuento maximos{entradasMaximasRegistro(limites, bytesRegistro),
                           valoresMaximosRegistro(limites, bytesRegistro)};
    Recuento n;
    std::unordered_set<const void*> hechos;
    contarMemo(v, maximos, n, hechos);
    if (n.valores > maximos.valores)
        throw ErrorTamanoPickle("a record holds more than the " + std::to_string(maximos.valores) +
                                    " values a reader takes",
                                n.valores, maximos.valores, ErrorTamanoPickle::Limite::valores);
    if (n.entradas > maximos.entradas)
        throw ErrorTamanoPickle("a record sets more than the " + std::to_string(maximos.entradas) +
                                    " map entries a reader takes",
                                n.entradas, maximos.entradas, ErrorTamanoPickle::Limite::entradas);
}

}  // namespace qv4z
