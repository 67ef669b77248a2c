/*
 * Loads the rating tables from two JSON files into one constant object and answers lookups on it.
 * Loading fills the fields group by group, then checks what the lookups rely on: month numbers,
 * list lengths and the solar table's columns. Failures to read or interpret the files surface as
 * ErrorTablasCalificacion, whatever library raised them. The lookups only read the finished
 * object, obtained through tablasCalificacion().
 */
#include "plataforma/qv4z/Escala/tablasCalificacion.h"

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/libreriaQV4Z/tablasJson.h"

namespace qv4z::Escala {
namespace {

using nlohmann::json;

// Translates the reader's input error, so that a missing or unreadable table is reported as a
// table failure and not as a wrong user input.
json leer(const std::filesystem::path& ruta) {
    try {
        return libreriaQV4Z::leerJson(ruta, "tablasCalificacion");
    } catch (const libreriaQV4Z::ErrorEntrada& e) {
        throw ErrorTablasCalificacion(e.what());
    }
}

// The exact size is required because the callers index these arrays by month, zone or class; a
// shorter or longer list would shift or drop values.
template <std::size_t N>
std::array<double, N> arreglo(const json& j) {
    if (!j.is_array() || j.size() != N) throw ErrorTablasCalificacion("lista de tamaño inesperado");
    std::array<double, N> r{};
    for (std::size_t i = 0; i < N; ++i) r[i] = j.at(i).get<double>();
    return r;
}

// A missing key throws a JSON exception here, which cargar catches and translates.
SistemaPorDefecto sistema(const json& v) {
    return {v.at("combustible").get<std::string>(), v.at("rendimiento").get<double>()};
}

TablasCalificacion cargar() {
    auto carpeta = libreriaQV4Z::noPyd::directorioActual() / "plataforma";
    // Both files are read outside the try block because leer already translates its errors; the
    // block is for missing keys and wrong types.
    json d = leer(carpeta / "calificacion" / "calificacion.json");
    json web = leer(carpeta / "listadosWeb.json");
    TablasCalificacion t;
    try {
        const auto& fp = d.at("factoresPaso");
        t.combustibleAVector = fp.at("combustibles").get<std::map<std::string, std::string>>();
        for (auto& [k, v] : fp.at("vectores").items())
            t.vectores[k] = {v.at("fp_nren").get<double>(), v.at("fp_ren").get<double>(),
                             v.at("co2").get<double>()};
        for (auto& [k, v] : d.at("provincias").at("tabla").items()) {
            DatosProvincia p;
            p.sistemaElectrico = v.at("sistemaElectrico").get<std::string>();
            p.climaCanario = v.at("climaCanario").get<bool>();
            p.aguaRed = arreglo<12>(v.at("aguaRed"));
            t.provincias[k] = p;
        }
        t.temperaturaACS = d.at("acs").at("temperaturaReferencia").get<double>();
        t.calorEspecificoAgua = d.at("acs").at("calorEspecifico_kWh_lK").get<double>();
        const auto& res = d.at("perfiles").at("residencial");
        t.residencial.mesesCalefaccion = res.at("mesesCalefaccion").get<std::vector<int>>();
        t.residencial.mesesRefrigeracion = res.at("mesesRefrigeracion").get<std::vector<int>>();
        t.residencial.consignaCalefaccion = res.at("consignaCalefaccion").get<double>();
        t.residencial.consignaRefrigeracion = res.at("consignaRefrigeracion").get<double>();
        t.residencial.cargaInternaMedia = res.at("cargaInternaMedia").get<double>();
        t.residencial.renovacionesHora = res.at("renovacionesHora").get<double>();
        t.residencial.fraccionHorasRefrigeracion =
            res.at("fraccionHorasRefrigeracion").get<double>();
        const auto& noche = res.at("ventilacionNocturna");
        t.residencial.mesesVentilacionNocturna = noche.at("meses").get<std::vector<int>>();
        t.residencial.horasVentilacionNocturna = noche.at("horasDia").get<double>();
        t.residencial.renovacionesVentilacionNocturna = noche.at("renovacionesHora").get<double>();
        const auto& ter = d.at("perfiles").at("terciario");
        for (auto& [k, v] : ter.at("duraciones").items())
            t.duraciones[k] = {v.at("fraccionHorasUso").get<double>(),
                               v.at("fraccionInfiltracion").get<double>(),
                               v.at("fraccionDiasUso").get<double>(),
                               v.at("horasUsoAnuales").get<double>(),
                               v.at("consignaCalefaccion").get<double>(),
                               v.at("consignaRefrigeracion").get<double>()};
        t.cargaSensiblePorIntensidad =
            ter.at("cargaSensiblePorIntensidad").get<std::map<std::string, double>>();
        t.renovacionesTerciario = ter.at("renovacionesHora").get<double>();
        const auto& er = d.at("edificioReferencia");
        t.zonasInvierno = er.at("zonasInvierno").get<std::vector<std::string>>();
        t.Umuros = er.at("Umuros").get<std::vector<double>>();
        t.UcubiertasSuelos = er.at("UcubiertasSuelos").get<std::vector<double>>();
        t.Uhuecos = er.at("Uhuecos").get<std::vector<double>>();
        t.Uparticiones = er.at("Uparticiones").get<std::vector<double>>();
        // The same three keys go into both maps, so a service can be looked up in either one with
        // the same text.
        for (const char* s : {"ACS", "Cal", "Ref"}) {
            t.sistemasPorDefecto[s] = sistema(d.at("sistemasPorDefecto").at(s));
            t.sistemasReferenciaTerciario[s] = sistema(d.at("sistemasReferenciaTerciario").at(s));
        }
        const auto& solar = d.at("sistemasReferenciaTerciario").at("contribucionSolarMinimaACS");
        // The comparison includes order, since percentages are later picked by column position. At
        // least one row is needed for the at(0) below and for the back() in
        // contribucionSolarMinimaACS.
        if (solar.at("zonas") != json{"I", "II", "III", "IV", "V"} || solar.at("filas").empty())
            throw ErrorTablasCalificacion("contribución solar mínima: tabla incompleta");
        t.litrosMinimosContribucionSolar = solar.at("filas").at(0).at("desde_l_dia").get<double>();
        for (const auto& f : solar.at("filas")) {
            const auto& h = f.at("hasta_l_dia_incl");
            // A null upper bound means no limit, and infinity lets the plain comparison in the
            // lookup match any demand. Rows keep the file's order, and the lookup takes the first
            // that fits, so they have to be listed from low to high demand.
            t.contribucionSolarMinima.push_back(
                {h.is_null() ? std::numeric_limits<double>::infinity() : h.get<double>(),
                 arreglo<5>(f.at("porcentaje"))});
        }
        const auto& pd = d.at("valoresPorDefectoExistentes");
        auto& e = t.porDefectoExistentes;
        e.exponenteInfiltracion = pd.at("exponenteInfiltracion").get<double>();
        e.C100OpacosExistente = pd.at("C100Opacos").at("existente").get<double>();
        e.C100OpacosNuevo = pd.at("C100Opacos").at("nuevoOIntervenido").get<double>();
        e.C100Ventanas = pd.at("C100Ventanas").get<std::map<std::string, double>>();
        e.C100Puertas = pd.at("C100Puertas").get<double>();
        e.Upuertas = pd.at("Upuertas").get<double>();
        e.fraccionMarco = pd.at("fraccionMarco").get<double>();
        e.ventilacionNocturnaVerano = pd.at("ventilacionNocturnaVerano").get<double>();
        const auto& in = d.at("inercia");
        t.inercia.calorEspecifico = in.at("calorEspecifico_J_kgK").get<double>();
        t.inercia.masaEficazMaxima = in.at("masaEficazMaxima_kg_m2").get<double>();
        // Mass times specific heat gives capacity per floor area: 10 kg/m² at 1000 J/(kg·K) makes
        // 10000 J/(K·m²).
        auto mobiliario = [&](const char* uso) {
            const auto& m = in.at("mobiliario").at(uso);
            return m.at("masa_kg_m2").get<double>() * m.at("cp_J_kgK").get<double>();
        };
        t.inercia.mobiliarioResidencial = mobiliario("residencial");
        t.inercia.mobiliarioTerciario = mobiliario("terciario");
        const auto& es = d.at("escala");
        t.umbralesC1 = arreglo<4>(es.at("umbralesC1"));
        t.umbralesC2 = arreglo<2>(es.at("umbralesC2"));
        t.umbralesTerciario = arreglo<6>(es.at("umbralesTerciario"));
        // These two lists are divided by each other, zone by zone, to place the existing-stock
        // anchor of the residential scale.
        t.limiteNuevosResidencial = es.at("limiteNuevosResidencial").get<std::vector<double>>();
        t.limiteReformasResidencial = es.at("limiteReformasResidencial").get<std::vector<double>>();
        // Each row is a pair of name and loss. If a name is repeated, the later row replaces the
        // earlier one.
        for (const auto& fila : web.at("listas").at("listadoOpcionesAislamientoCaldera"))
            t.perdidasCaldera[fila.at(0).get<std::string>()] = fila.at(1).get<double>();
    } catch (const json::exception& e) {
        // Both paths are named because the exception does not tell which of the two documents
        // lacked the key.
        throw ErrorTablasCalificacion("tablas de calificación incompletas (" +
                                      (carpeta / "calificacion" / "calificacion.json").string() +
                                      " o " + (carpeta / "listadosWeb.json").string() +
                                      "): " + e.what());
    }
    // An empty month list passes; only months outside 1..12 are refused.
    for (const auto* meses : {&t.residencial.mesesCalefaccion, &t.residencial.mesesRefrigeracion,
                              &t.residencial.mesesVentilacionNocturna})
        for (int mes : *meses)
            if (mes < 1 || mes > 12)
                throw ErrorTablasCalificacion(
                    "tablas de calificación: mes fuera de 1..12 en " +
                    (carpeta / "calificacion" / "calificacion.json").string());
    // Every per-zone list must match zonasInvierno in length, so that any index from
    // indiceInvierno other than -1 is valid in all of them.
    const std::size_t n = t.zonasInvierno.size();
    for (const auto* v : {&t.Umuros, &t.UcubiertasSuelos, &t.Uhuecos, &t.Uparticiones,
                          &t.limiteNuevosResidencial, &t.limiteReformasResidencial})
        if (v->size() != n)
            throw ErrorTablasCalificacion("tablas de calificación: una lista por zona no cuadra");
    return t;
}

}  // namespace

int TablasCalificacion::indiceInvierno(const std::string& zonaHE1) const {
    std::string letra = zonaHE1;
    // Removes trailing digits and "c" in any mix, since zones can end in a summer number and a
    // suffix: "A3c" becomes "A" and "alpha1" becomes "alpha". What remains must match a listed
    // name exactly, including case.
    while (!letra.empty() &&
           (std::isdigit(static_cast<unsigned char>(letra.back())) || letra.back() == 'c'))
        letra.pop_back();
    for (std::size_t i = 0; i < zonasInvierno.size(); ++i)
        if (zonasInvierno[i] == letra) return static_cast<int>(i);
    return -1;
}

// Uses find so that an unknown key throws instead of adding an entry. The reference points into
// the map and lives as long as the tables do.
const FactoresVector& TablasCalificacion::factores(const std::string& vector) const {
    auto it = vectores.find(vector);
    if (it == vectores.end())
        throw ErrorTablasCalificacion("vector energético desconocido: " + vector);
    return it->second;
}

double TablasCalificacion::contribucionSolarMinimaACS(double litrosDia,
                                                      const std::string& zonaHE4) const {
    // A demand equal to the minimum goes on to the table; only smaller ones need no share.
    if (litrosDia < litrosMinimosContribucionSolar) return 0.0;
    constexpr std::array<const char*, 5> kZonas{"I", "II", "III", "IV", "V"};
    // Starts at zone I, so a text that matches none of the names keeps that column.
    std::size_t z = 0;
    for (std::size_t i = 0; i < kZonas.size(); ++i)
        if (zonaHE4 == kZonas[i]) z = i;
    // With rows up to 100 and 200, a demand of 100 takes the first row and 150 the second.
    for (const auto& f : contribucionSolarMinima)
        if (litrosDia <= f.hastaLitrosDia) return f.porcentaje[z];
    // Reached when no row covers the demand, as when the last one has a finite bound; the last row
    // then applies.
    return contribucionSolarMinima.back().porcentaje[z];
}

// Loaded once, on the first call, even with several threads. If loading throws, nothing is kept
// and the next call reads the files again. After a success, later changes to the files have no
// effect.
const TablasCalificacion& tablasCalificacion() {
    static const TablasCalificacion t = cargar();
    return t;
}

}  // namespace qv4z::Escala
