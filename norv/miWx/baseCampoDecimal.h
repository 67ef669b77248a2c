// Text entry of a decimal number: comma or point as the decimal mark and,
// when the entry has an error text, up to four optional bounds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "plataforma/miWxBases/controles.h"

namespace norv::miWx {

// No value, a number, or the text that did not read as one.
using ValorCampo = std::variant<std::monostate, double, std::string>;

// Commas turned into points, then the whole text read as a number (blanks
// around it allowed, optional sign and exponent, inf and nan words); the
// text with its commas turned into points when it does not read.
ValorCampo convertirEnFloat(const std::optional<std::string>& value);

struct LimitesDecimal {
    std::optional<double> mayorQ, menorQ, mayorOIgualQ, menorOIgualQ;
};

// GetValue's rule on a converted value: unchanged without an error text;
// with one, no value unless a finite number within every bound given.
ValorCampo valorAceptado(const ValorCampo& convertido, bool conMensajeError,
                         const LimitesDecimal& limites);

class BaseCampoDecimal : public miWxBases::MiTextCtrl {
  public:
    BaseCampoDecimal(wxWindow* parent, const miWxBases::OpcionesEntrada& o = {},
                     const LimitesDecimal& limites = {});

    std::optional<wxString> mensajeError;
    std::optional<double> mayorQ, menorQ, mayorOIgualQ, menorOIgualQ;

    // The entry's value after its tests; any arguments are ignored.
    template <class... A>
    ValorCampo GetValue(A&&...) const {
        return valorDelTexto();
    }
    bool esCorrecto() const override;

  private:
    ValorCampo valorDelTexto() const;
};

}  // namespace norv::miWx
