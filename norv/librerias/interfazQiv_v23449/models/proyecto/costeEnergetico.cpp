/*
 * Prices the energy a project uses in a year and lists the fuels behind it. The overloads that
 * take only the project fetch its last rating's results and forward to those that take results, so
 * both follow one path. Each cost builds a map from fuel name to consumption and hands it, with
 * the project's prices and floor area, to the platform's price function.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"

#include <memory>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/AnalisisEconomico/funcionesCalculoAnalisisEconomico.h"
#include "plataforma/qv4z/datosEdificio/datosResultados.h"

namespace norv::interfazQiv {

namespace {

namespace fae = qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico;

// Throws when the project holds no results or holds them in another type, so callers may
// dereference the pointer at once. The temporary they dereference lives until their whole call
// ends.
std::shared_ptr<qv4z::datosEdificio::datosResultados> resultadosHost(const Proyecto& p) {
    auto r = std::dynamic_pointer_cast<qv4z::datosEdificio::datosResultados>(p.resultados());
    if (!r) throw modelo::ErrorModelo("El proyecto no tiene resultados de la calificación");
    return r;
}

double coste(const Proyecto& p, qv4z::Valor consumo) {
    fae::ArgsPrecioCombustible a;
    a.diccConsumoCombustible = std::move(consumo);
    a.diccPreciosCombustibles =
        registroDe<PreciosEnergia>(p, "preciosEnergia").diccPreciosCombustibles();
    a.area = p.getFloat("superficie");
    return fae::calculoPrecioCombustibleConsumido(a);
}

}  // namespace

double costeEnergeticoAnual(const Proyecto& p) {
    return costeEnergeticoAnual(p, *resultadosHost(p));
}

double costeEnergeticoRealAnual(const Proyecto& p) {
    return costeEnergeticoRealAnual(p, *resultadosHost(p));
}

std::vector<std::string> getListadoCombustiblesUtilizados(const Proyecto& p) {
    return getListadoCombustiblesUtilizados(*resultadosHost(p));
}

double costeEnergeticoAnual(const Proyecto& p, const qv4z::datosEdificio::datosResultados& r) {
    return coste(p, r.calculoConsumoEnFinalSegunCombustible());
}

double costeEnergeticoRealAnual(const Proyecto& p, const qv4z::datosEdificio::datosResultados& r) {
    // Left is the key put in the consumption map, right the result attribute read for it. The two
    // spellings differ, as in "Gasóleo-C" and enFinalReal_Gasoil, so a new fuel needs both.
    constexpr std::pair<const char*, const char*> figuras[] = {
        {"Gasóleo-C", "enFinalReal_Gasoil"},
        {"GLP", "enFinalReal_GLP"},
        {"Electricidad", "enFinalReal_Electricidad"},
        {"Biocarburante", "enFinalReal_Biocarburante"},
        {"BiomasaDens", "enFinalReal_BiomasaDens"},
        {"Biomasa/Renovable", "enFinalReal_BiomasaNoDens"},
        {"Carbón", "enFinalReal_Carbon"},
        {"Gas Natural", "enFinalReal_GasNatural"}};
    qv4z::Valor consumo = qv4z::Valor::mapa();
    for (const auto& [combustible, figura] : figuras)
        consumo[qv4z::Valor(combustible)] = r.get(figura);
    return coste(p, consumo);
}

std::vector<std::string> getListadoCombustiblesUtilizados(
    const qv4z::datosEdificio::datosResultados& r) {
    std::vector<std::string> res;
    const qv4z::Valor consumo = r.calculoConsumoEnFinalSegunCombustible();
    // Values that are not numbers are skipped, as are zeros: {"GLP": 0, "Gas Natural": 35.2} lists
    // just "Gas Natural". The order is that of the map.
    for (const auto& [combustible, valor] : consumo.comoMapa())
        if (valor.esNumero() && valor.comoFloat() > 0.0) res.push_back(combustible.comoTexto());
    return res;
}

}  // namespace norv::interfazQiv
