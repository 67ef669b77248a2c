/*
 * Keeps the host entries that got no record in one map attribute of the project, under their
 * list's name. An import step first clears its list, so a repeated step does not keep entries
 * twice, then appends while walking the host list. The export merges them back by position.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"

#include <string>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

constexpr const char* kAtributo = "filasConservadas";

// The project's map list name -> kept entries, made when missing.
qv4z::Valor mapaFilas(Proyecto& p) {
    if (!p.tieneAtributo(kAtributo) || !p.getValor(kAtributo).esMapa())
        p.set(kAtributo, qv4z::Valor::mapa());
    return p.getValor(kAtributo);
}

}  // namespace

void reiniciarFilasConservadas(Proyecto& p, std::string_view lista) {
    qv4z::Valor mapa = mapaFilas(p);
    mapa.comoMapa().borrar(qv4z::Valor(lista));
}

void conservarFila(Proyecto& p, std::string_view lista, std::size_t posicion,
                   const qv4z::Valor& fila) {
    // Nothing is set back on the project, so the append relies on this value sharing its map with
    // the stored attribute.
    qv4z::Valor mapa = mapaFilas(p);
    qv4z::Valor& filas = mapa.comoMapa()[qv4z::Valor(lista)];
    if (!filas.esLista()) filas = qv4z::Valor::lista();
    // Not sorted here: position order comes from callers appending in host order.
    filas.push(qv4z::Valor::lista({static_cast<std::int64_t>(posicion), fila}));
}

qv4z::Valor filasConservadas(const Proyecto& p, std::string_view lista) {
    if (!p.tieneAtributo(kAtributo)) return qv4z::Valor::lista();
    const qv4z::Valor mapa = p.getValor(kAtributo);
    if (!mapa.esMapa()) return qv4z::Valor::lista();
    const qv4z::Valor filas = mapa.get(qv4z::Valor(lista), qv4z::Valor::lista());
    return filas.esLista() ? filas : qv4z::Valor::lista();
}

qv4z::Valor conFilasConservadas(const Proyecto& p, std::string_view lista,
                                const qv4z::Valor& filas) {
    qv4z::Lista res = filas.esSecuencia() ? filas.comoLista() : qv4z::Lista{};
    // Named, so the list outlives the loop over it.
    const qv4z::Valor conservadas = filasConservadas(p, lista);
    // Ascending order matters, as each position counts the entries already put back: records [A]
    // with kept [0, X] and [1, Y] give [X, A], then [X, Y, A].
    for (const qv4z::Valor& par : conservadas.comoLista()) {
        const auto posicion = static_cast<std::size_t>(par[0].comoEntero());
        res.insert(res.begin() + static_cast<std::ptrdiff_t>(std::min(posicion, res.size())),
                   par[1]);
    }
    return qv4z::Valor::lista(std::move(res));
}

}  // namespace norv::interfazQiv
