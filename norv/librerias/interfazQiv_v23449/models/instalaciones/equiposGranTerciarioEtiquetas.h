// The estimate's inputs of fans and pumps and their tags in the energy-data
// and companion documents, shared by the writer and the reader.
#pragma once

#include <utility>

namespace norv::interfazQiv {

// The estimate's inputs, each when the record holds a value (a known record
// may carry them from the companion files).
inline constexpr std::pair<const char*, const char*> kEstimadosXML[] = {
    {"potencia", "kilowatt"},
    {"numeroHorasHayDemanda", "hours"},
    {"funcionaCuandoNoHayDemanda", nullptr},
    {"numeroHorasTemporada", "hours"},
    {"fraccionPotenciaNoHayDemanda", nullptr},
};
inline constexpr const char* kEtiquetasEstimadosXML[] = {"Power", "NumberOfHoursWithDemand",
                                                         "WorksWhenNoDemand", "NumberOfHoursDemand",
                                                         "FractionPowerNoDemand"};

}  // namespace norv::interfazQiv
