// Monthly share of time the blinds of an opening are lowered, by climate zone,
// activation threshold of the solar protection and orientation. The table is
// read once from datos/persianas/horasCortinasCerradas.txt; a record is found by
// comparing its zone, threshold and orientation with the values sought.
#pragma once

#include "plataforma/miDjangoModel_v122/models.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace norv::interfazQiv {

class HorasCortinasCerradas : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<HorasCortinasCerradas> objects{};

    // One record from one split line: zone, threshold, orientation and the
    // twelve months, as texts. The record registers itself.
    static std::shared_ptr<HorasCortinasCerradas> desdeLinea(const std::vector<std::string>& auxL);

    std::string zonaClimatica() const { return getText("zonaClimatica"); }
    double umbralActivacionProteccionSolar() const {
        return getFloat("umbralActivacionProteccionSolar");
    }
    std::string orientacion() const { return getText("orientacion"); }
    // 0 = January ... 11 = December.
    double fraccionMes(int mes) const;
};

inline const char* const mesesCortinas[12] = {"enero",      "febrero", "marzo",     "abril",
                                              "mayo",       "junio",   "julio",     "agosto",
                                              "septiembre", "octubre", "noviembre", "diciembre"};

// A broken table file: names the file and the line.
struct ErrorTablaCortinas : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The table text with leading and trailing white space removed.
const std::string& tablaStr();
// The header line split into its 15 column names.
const std::vector<std::string>& encabezadoOrientaciones();
// Every record of the table, made at the first call and kept for the process
// (a later reset of the record registry does not rebuild it).
const std::vector<std::shared_ptr<HorasCortinasCerradas>>& listadoInstanciasPersianasBajadas();

}  // namespace norv::interfazQiv
