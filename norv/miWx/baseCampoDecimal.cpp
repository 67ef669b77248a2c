#include "norv/miWx/baseCampoDecimal.h"

#include <algorithm>
#include <cmath>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"

namespace norv::miWx {

ValorCampo convertirEnFloat(const std::optional<std::string>& value) {
    if (!value) return std::monostate{};
    std::string t = *value;
    std::replace(t.begin(), t.end(), ',', '.');
    if (auto v = norv::interfazQiv::leerDecimal(t, true)) return *v;
    return t;
}

ValorCampo valorAceptado(const ValorCampo& convertido, bool conMensajeError,
                         const LimitesDecimal& l) {
    if (!conMensajeError) return convertido;
    const double* n = std::get_if<double>(&convertido);
    // A non-finite number would pass every bound (NaN) or the one-sided
    // ones (infinity): it is no value.
    if (!n || !std::isfinite(*n)) return std::monostate{};
    if (l.mayorQ && *n <= *l.mayorQ) return std::monostate{};
    if (l.menorQ && *n >= *l.menorQ) return std::monostate{};
    if (l.mayorOIgualQ && *n < *l.mayorOIgualQ) return std::monostate{};
    if (l.menorOIgualQ && *n > *l.menorOIgualQ) return std::monostate{};
    return *n;
}

BaseCampoDecimal::BaseCampoDecimal(wxWindow* parent, const miWxBases::OpcionesEntrada& o,
                                   const LimitesDecimal& l)
    : miWxBases::MiTextCtrl(parent, o),
      mensajeError(o.mensajeError),
      mayorQ(l.mayorQ),
      menorQ(l.menorQ),
      mayorOIgualQ(l.mayorOIgualQ),
      menorOIgualQ(l.menorOIgualQ) {
    revisar();
}

ValorCampo BaseCampoDecimal::valorDelTexto() const {
    return valorAceptado(convertirEnFloat(MiTextCtrl::GetValue().utf8_string()),
                         mensajeError.has_value(),
                         LimitesDecimal{mayorQ, menorQ, mayorOIgualQ, menorOIgualQ});
}

bool BaseCampoDecimal::esCorrecto() const {
    return !mensajeError || !std::holds_alternative<std::monostate>(valorDelTexto());
}

}  // namespace norv::miWx
