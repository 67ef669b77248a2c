#include "norv/librerias/interfazQiv_v23449/ISO52016/clima.h"

#include <map>

#include "plataforma/qv4z/registro/registro.h"

namespace norv::interfazQiv::ISO52016 {

namespace {

constexpr std::array<const char*, 12> kMeses{"enero",      "febrero", "marzo",     "abril",
                                             "mayo",       "junio",   "julio",     "agosto",
                                             "septiembre", "octubre", "noviembre", "diciembre"};

constexpr std::array<const char*, 10> kOtros{"nombreArchivoEPW", "regionMundo",
                                             "estado",           "estadoEPW",
                                             "origenDatosEPW",   "codigoEstacionMeteorologicaEPW",
                                             "latitud",          "longitud",
                                             "zonaHoraria",      "altitud"};

std::size_t indiceSerie(std::string_view nombre) {
    for (std::size_t i = 0; i < listaAtributos.size(); ++i)
        if (nombre == listaAtributos[i]) return i;
    return listaAtributos.size();
}

std::string textoDe(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

ValoresMensuales::ValoresMensuales(Id idCMV_, const nlohmann::json& fields) : idCMV(idCMV_) {
    if (fields.is_object()) {
        Campos c(fields);
        for (std::size_t m = 0; m < 12; ++m) valores[m] = c.numero(kMeses[m]);
    } else if (fields.is_array()) {
        for (std::size_t m = 0; m < 12; ++m) {
            if (m >= fields.size())
                throw ErrorCampo(kMeses[m], "falta (la lista tiene menos de 12 valores)");
            if (!fields[m].is_number())
                throw ErrorCampo(kMeses[m], "no es un número: " + fields[m].dump());
            valores[m] = fields[m].get<double>();
        }
    } else {
        throw ErrorCampo("fields", "no es un mapa de meses ni una lista de 12 valores");
    }
}

Clima::Clima(Id id_, const nlohmann::json& fields) : id(id_) {
    Campos c(fields);
    municipio = c.valor("municipio");
    codigoPais = c.valor("codigoPais");
    zona = c.valor("zona");
    for (std::size_t i = 0; i < listaAtributos.size(); ++i) {
        const auto& v = c.valor(listaAtributos[i]);
        if (!v.is_null()) ids_[i] = leerId(v, listaAtributos[i]);
    }
    for (std::size_t i = 0; i < kOtros.size(); ++i) otros[i] = c.valor(kOtros[i]);
}

const ValoresMensuales* Clima::serie(std::string_view nombre) const {
    const auto i = indiceSerie(nombre);
    return i < series_.size() ? series_[i].get() : nullptr;
}

std::vector<double> Clima::temperaturasMediasMensuales() const {
    const auto* t = serie("monthlyAverageTemperature");
    if (!t) throw ErrorISO52016(str() + ": no tiene temperaturas medias mensuales");
    return t->array();
}

std::array<double, 12> Clima::radiacionPorOrientacion(const std::string& o) const {
    static const std::map<std::string, const char*> kAtributos{
        {"Sur", "southSolarRadiation"},        {"SO", "southWestSolarRadiation"},
        {"SE", "southEastSolarRadiation"},     {"Este", "eastSolarRadiation"},
        {"Oeste", "westSolarRadiation"},       {"Norte", "northSolarRadiation"},
        {"NE", "northEastSolarRadiation"},     {"NO", "northWestSolarRadiation"},
        {"Techo", "horizontalSolarRadiation"}, {"Cubierta", "horizontalSolarRadiation"}};
    auto it = kAtributos.find(o);
    if (it == kAtributos.end())
        throw ErrorISO52016(str() + ": orientación desconocida \"" + o + "\"");
    auto falta = [&](const char* serieAusente) -> ErrorISO52016 {
        return ErrorISO52016(str() + ": no hay radiación para la orientación \"" + o + "\" (" +
                             serieAusente + " vacía)");
    };
    if (const auto* v = serie(it->second)) return v->valores;
    // Substitutes: east mirrors west; north-east and north-west lie between north and west.
    const auto* oeste = serie("westSolarRadiation");
    if (o == "Este") {
        if (!oeste) throw falta("westSolarRadiation");
        return oeste->valores;
    }
    if (o == "NE" || o == "NO") {
        const auto* norte = serie("northSolarRadiation");
        if (!norte) throw falta("northSolarRadiation");
        if (!oeste) throw falta("westSolarRadiation");
        std::array<double, 12> r{};
        for (std::size_t m = 0; m < 12; ++m) r[m] = (norte->valores[m] + oeste->valores[m]) / 2;
        return r;
    }
    throw falta(it->second);
}

std::string Clima::zonaTexto() const {
    return textoDe(zona);
}

std::string Clima::str() const {
    return qv4z::registro::_("Clima:") + std::to_string(id) + " - " + textoDe(codigoPais) + " - " +
           textoDe(municipio);
}

}  // namespace norv::interfazQiv::ISO52016
