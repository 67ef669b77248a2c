// Small reference tables built in memory, for the schedule and climate tests.
#pragma once

#include <array>
#include <nlohmann/json.hpp>

#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"

namespace pruebasISO52016 {

using nlohmann::json;
namespace iso = norv::interfazQiv::ISO52016;

// Rows have the shape {pk, fields} and refer to each other by number: periodoAnual's cal is a
// calendar's pk, and periodoDiario's pa is the pk of an annual period. A test has to keep these
// numbers consistent itself.
inline json calendario(int pk, const char* nombre) {
    return {{"pk", pk},
            {"fields",
             {{"nombre", nombre},
              {"proyecto", nullptr},
              {"tipoCalendario", "x"},
              {"soloLectura", true}}}};
}

// Flags Monday to Sunday.
inline json periodoAnual(int pk, int cal, int diaDesde, int mesDesde, int diaHasta, int mesHasta,
                         std::array<bool, 7> dias = {true, true, true, true, true, true, true}) {
    return {{"pk", pk},
            {"fields",
             {{"calendario", cal},
              {"diaDesde", diaDesde},
              {"mesDesde", mesDesde},
              {"diaHasta", diaHasta},
              {"mesHasta", mesHasta},
              {"esElPeriodoPorDefecto", false},
              {"lunes", dias[0]},
              {"martes", dias[1]},
              {"miercoles", dias[2]},
              {"jueves", dias[3]},
              {"viernes", dias[4]},
              {"sabado", dias[5]},
              {"domingo", dias[6]},
              {"festivo", false}}}};
}

// With the default final minute, hours 0 to 23 cover the whole day, from 0:00 to 23:59.
inline json periodoDiario(int pk, int pa, int horaInicial, int horaFinal, double valor,
                          int minutoFinal = 59) {
    return {{"pk", pk},
            {"fields",
             {{"periodoAnual", pa},
              {"horaInicial", horaInicial},
              {"minutoInicial", 0},
              {"horaFinal", horaFinal},
              {"minutoFinal", minutoFinal},
              {"valor", valor}}}};
}

// Twelve values, January first. The parentheses matter: with braces, the JSON library may take the
// array as one element of an outer list.
inline json meses(std::array<double, 12> v) {
    return json(v);
}

// A climate whose series are the given monthly-values pks (null: none).
inline json clima(int pk, const char* zona, const json& series) {
    json f = {{"municipio", "Madrid"}, {"codigoPais", "ES"}, {"zona", zona}};
    // Every attribute gets a key, null when the caller gave no series, so a test lists only the
    // series it needs.
    for (const char* n : iso::listaAtributos) f[n] = series.contains(n) ? series[n] : json(nullptr);
    // These keys only have to be present; no caller can set them.
    for (const char* n :
         {"nombreArchivoEPW", "regionMundo", "estado", "estadoEPW", "origenDatosEPW",
          "codigoEstacionMeteorologicaEPW", "latitud", "longitud", "zonaHoraria", "altitud"})
        f[n] = 0;
    return {{"pk", pk}, {"fields", f}};
}

// Schedule tests pass the first three tables and leave the climate ones empty; climate tests pass
// empty arrays first. The tables are taken by value and moved on, so the caller's copies stay
// intact.
inline iso::DatosReferencia datos(json calendarios, json periodosAnuales, json periodosDiarios,
                                  json climas = json::array(),
                                  json valoresMensuales = json::array()) {
    return iso::construirDatosReferencia(
        iso::TablasHorarios{std::move(calendarios), std::move(periodosAnuales),
                            std::move(periodosDiarios)},
        iso::TablasMeteo{std::move(climas), std::move(valoresMensuales)});
}

}  // namespace pruebasISO52016
