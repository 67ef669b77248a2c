// Both table modules: one reader of the shipped JSON files.
#include "norv/librerias/interfazQiv_v23449/ISO52016/tablasHorarios.h"

#include "norv/librerias/interfazQiv_v23449/ISO52016/tablasMeteo.h"
#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace norv::interfazQiv::ISO52016 {

namespace {

// The named list of the file's top-level map, moved out of it; a missing one or
// another kind makes the whole file invalid.
nlohmann::json lista(nlohmann::json& j, const char* nombre) {
    auto& l = j.at(nombre);
    if (!l.is_array())
        throw nlohmann::json::type_error::create(302, std::string(nombre) + " no es una lista", &l);
    return std::move(l);
}

}  // namespace

TablasHorarios leerTablasHorarios(const std::filesystem::path& carpeta) {
    return libreriaQV4Z::leerJson(
        carpeta / kArchivoCalendarios, "tablasHorarios", [](nlohmann::json& j) {
            return TablasHorarios{lista(j, "calendarios"), lista(j, "periodosAnuales"),
                                  lista(j, "periodosDiarios")};
        });
}

const TablasHorarios& tablasHorarios() {
    static const TablasHorarios t = leerTablasHorarios(libreriaQV4Z::noPyd::rutaActual());
    return t;
}

TablasMeteo leerTablasMeteo(const std::filesystem::path& carpeta) {
    return libreriaQV4Z::leerJson(carpeta / kArchivoClima, "tablasMeteo", [](nlohmann::json& j) {
        return TablasMeteo{lista(j, "climas"), lista(j, "valoresMensuales")};
    });
}

const TablasMeteo& tablasMeteo() {
    static const TablasMeteo t = leerTablasMeteo(libreriaQV4Z::noPyd::rutaActual());
    return t;
}

}  // namespace norv::interfazQiv::ISO52016
