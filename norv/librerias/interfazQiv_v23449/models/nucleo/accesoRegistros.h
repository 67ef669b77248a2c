// Checked access to what every project owns (its data records and its host
// snapshot; a missing one is a broken project, reported as a model error) and
// to a record's fields as host values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"

namespace norv::interfazQiv {

template <class T = modelo::Model>
T& registroDe(const Proyecto& p, std::string_view nombre) {
    auto r = p.relacionado<T>(nombre);
    if (!r) throw modelo::ErrorModelo("El proyecto no tiene " + std::string(nombre));
    return *r;
}

inline Qiv& snapshot(const Proyecto& p) {
    auto q = p.qiv();
    if (!q) throw modelo::ErrorModelo("El proyecto no tiene instantánea del anfitrión");
    return *q;
}

// The first record of the project's list `relacion` named `nombre`, as a walk of the list
// finds it, through T's index by name: the list is walked only for a name it lacks or has twice.
// T is the class of the list's records, with their "proyecto" and "nombre" fields.
template <class T>
std::shared_ptr<T> registroPorNombre(const Proyecto& p, std::string_view relacion,
                                     const modelo::Dato& nombre) {
    auto suyos = T::objects.filter({{"nombre", nombre}, {"proyecto", modelo::datoDe(p)}});
    if (suyos.size() == 1) return suyos.front();
    for (const auto& r : p.relacionados(relacion))
        if (r->get("nombre") == nombre) return std::dynamic_pointer_cast<T>(r);
    return nullptr;
}

// The host value of a field (a record or a date would not fit a host list).
inline qv4z::Valor valorDe(const modelo::Model& r, std::string_view campo) {
    const modelo::Dato& d = r.get(campo);
    if (d.esValor()) return d.valor();
    return qv4z::Valor(d.repr());
}

// Item i of the host row a record was read from (its datosOriginalQiv); none where it holds no
// such item.
inline qv4z::Valor itemDelAnfitrion(const modelo::Model& r, int i) {
    const modelo::Dato& d = r.get("datosOriginalQiv");
    if (!d.esValor() || !d.valor().esSecuencia() || i < 0 ||
        d.valor().size() <= static_cast<std::size_t>(i))
        return qv4z::Valor();
    return d.valor()[i];
}

}  // namespace norv::interfazQiv
