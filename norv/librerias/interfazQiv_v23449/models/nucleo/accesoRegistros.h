// Checked access to what every project owns (its data records and its host
// snapshot; a missing one is a broken project, reported as a model error) and
// to a record's fields as host values.
#pragma once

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

// The host value of a field (a record or a date would not fit a host list).
inline qv4z::Valor valorDe(const modelo::Model& r, std::string_view campo) {
    const modelo::Dato& d = r.get(campo);
    if (d.esValor()) return d.valor();
    return qv4z::Valor(d.repr());
}

}  // namespace norv::interfazQiv
