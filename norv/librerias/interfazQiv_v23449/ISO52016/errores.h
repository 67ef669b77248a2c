// Errors of the demand model: broken reference tables, and records whose data
// cannot give a demand (they name the record or the text at fault).
#pragma once

#include <stdexcept>
#include <string>

namespace norv::interfazQiv::ISO52016 {

class ErrorISO52016 : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A field of a table entry that is missing or of the wrong kind.
class ErrorCampo : public ErrorISO52016 {
  public:
    ErrorCampo(std::string clave, const std::string& detalle)
        : ErrorISO52016("clave \"" + clave + "\": " + detalle), clave(std::move(clave)) {}
    std::string clave;
};

}  // namespace norv::interfazQiv::ISO52016
