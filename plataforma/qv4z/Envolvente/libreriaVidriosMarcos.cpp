/*
 * Looks up glasses and frames by name in a catalogue read from JSON, and exports the whole
 * catalogue as nested host lists. Both searches and the export read the same static Libreria,
 * which is filled on first use and not changed afterwards.
 */
#include "plataforma/qv4z/Envolvente/libreriaVidriosMarcos.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace qv4z::Envolvente::libreriaVidriosMarcos {

namespace {

struct Libreria {
    std::vector<Vidrio> vidrios;
    std::vector<Marco> marcos;
};

const Libreria& libreria() {
    // A load that throws leaves the static unset, so the next call reads the file again.
    static const Libreria l = libreriaQV4Z::leerJson(
        libreriaQV4Z::noPyd::directorioActual() / "plataforma" / "envolvente" /
            "libreria-vidrios-marcos.json",
        "libreriaVidriosMarcos", [](const nlohmann::json& j) {
            Libreria r;
            // The braces fill Vidrio and Marco by position, so the order here must follow the
            // member order in the header; swapping U with g there would still compile and exchange
            // the values.
            for (const auto& v : j.at("vidrios"))
                r.vidrios.push_back({v.at("nombre"), v.at("grupo"), v.at("U"), v.at("g")});
            for (const auto& m : j.at("marcos"))
                r.marcos.push_back(
                    {m.at("nombre"), m.at("grupo"), m.at("U"), m.at("absortividad")});
            return r;
        });
    return l;
}

}  // namespace

std::optional<Vidrio> buscarVidrio(const std::string& nombre) {
    // Linear search with an exact name match; the first of two equal names wins, and the caller
    // gets its own copy.
    for (const auto& v : libreria().vidrios)
        if (v.nombre == nombre) return v;
    return std::nullopt;
}

std::optional<Marco> buscarMarco(const std::string& nombre) {
    for (const auto& m : libreria().marcos)
        if (m.nombre == nombre) return m;
    return std::nullopt;
}

Valor libreriaVidriosMarcos() {
    Lista vidrios, marcos;
    // The order inside each row is part of the result: U is item 2, and item 3 is g for a glass
    // but absortividad for a frame.
    for (const auto& v : libreria().vidrios)
        vidrios.push_back(Valor::lista({Valor::bytesDesdeUtf8(v.nombre),
                                        Valor::bytesDesdeUtf8(v.grupo), Valor(v.U), Valor(v.g)}));
    for (const auto& m : libreria().marcos)
        marcos.push_back(
            Valor::lista({Valor::bytesDesdeUtf8(m.nombre), Valor::bytesDesdeUtf8(m.grupo),
                          Valor(m.U), Valor(m.absortividad)}));
    return Valor::lista({Valor::lista({Valor::bytes("Vidrios"), Valor::lista(std::move(vidrios))}),
                         Valor::lista({Valor::bytes("Marcos"), Valor::lista(std::move(marcos))})});
}

}  // namespace qv4z::Envolvente::libreriaVidriosMarcos
