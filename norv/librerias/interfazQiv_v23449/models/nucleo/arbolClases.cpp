/*
 * Answers which class's definition of an operation holds, by walking the declared tables in C3
 * order. Lookups by name feed the linearisation, which merges the orders of a class's bases
 * recursively; the operation queries then take the first class along that order whose body defines
 * the name. Nothing is cached, so each query computes the order again.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/arbolClases.h"

#include <algorithm>
#include <string>

namespace norv::interfazQiv {
namespace {

using Orden = std::vector<std::string_view>;

Orden linealizar(std::string_view nombre, int profundidad) {
    const ClaseDeclarada* c = claseDeclarada(nombre);
    if (!c) throw modelo::ErrorModelo("clase desconocida en el árbol: " + std::string(nombre));
    // Stops a class that reaches itself through its bases, which would otherwise recurse without
    // end; it also caps real inheritance at 64 levels below the queried class.
    if (profundidad > 64)
        throw modelo::ErrorModelo("árbol de clases cíclico en " + std::string(nombre));
    std::vector<Orden> secuencias;
    for (auto b : c->bases) secuencias.push_back(linealizar(b, profundidad + 1));
    // The bases' own list is merged last so that their declared order is kept too. For D(B, C)
    // with B(A) and C(A), the sequences are [B, A], [C, A] and [B, C], giving D, B, C, A.
    secuencias.emplace_back(c->bases.begin(), c->bases.end());

    // Takes the name from the table, not the argument, so the returned views don't depend on the
    // caller's string.
    Orden res{c->nombre};
    for (;;) {
        std::erase_if(secuencias, [](const Orden& s) { return s.empty(); });
        if (secuencias.empty()) return res;
        std::string_view elegida;
        for (const auto& s : secuencias) {
            const auto cabeza = s.front();
            const bool enCola =
                std::any_of(secuencias.begin(), secuencias.end(), [&](const Orden& o) {
                    // A head still waiting in another sequence's tail must come later: above, A is
                    // held back until C is out. Skipping the first element is valid because empty
                    // sequences were erased.
                    return std::find(o.begin() + 1, o.end(), cabeza) != o.end();
                });
            if (!enCola) {
                elegida = cabeza;
                break;
            }
        }
        if (elegida.empty())
            throw modelo::ErrorModelo("sin orden de resolución coherente para " +
                                      std::string(nombre));
        res.push_back(elegida);
        for (auto& s : secuencias)
            if (!s.empty() && s.front() == elegida) s.erase(s.begin());
    }
}

const OperacionDeclarada* buscarEn(const ClaseDeclarada& c, std::string_view operacion) {
    // A name bound twice in one body: the later binding holds.
    const OperacionDeclarada* hallada = nullptr;
    for (const auto& op : c.operaciones)
        if (op.nombre == operacion) hallada = &op;
    return hallada;
}

}  // namespace

// The tree is searched before the outside bases, so it wins if both hold the name.
const ClaseDeclarada* claseDeclarada(std::string_view nombre) {
    for (const auto& c : arbolClases())
        if (c.nombre == nombre) return &c;
    for (const auto& c : clasesExternas())
        if (c.nombre == nombre) return &c;
    return nullptr;
}

std::vector<std::string_view> ordenResolucion(std::string_view clase) {
    return linealizar(clase, 0);
}

const ClaseDeclarada* claseQueDefine(std::string_view clase, std::string_view operacion) {
    for (auto nombre : ordenResolucion(clase)) {
        // No null check is needed: ordenResolucion has already thrown for any name without a
        // declaration.
        const ClaseDeclarada* c = claseDeclarada(nombre);
        if (buscarEn(*c, operacion)) return c;
    }
    return nullptr;
}

const OperacionDeclarada* operacionEfectiva(std::string_view clase, std::string_view operacion) {
    const ClaseDeclarada* c = claseQueDefine(clase, operacion);
    return c ? buscarEn(*c, operacion) : nullptr;
}

}  // namespace norv::interfazQiv
