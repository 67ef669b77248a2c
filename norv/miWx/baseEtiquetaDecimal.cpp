#include "norv/miWx/baseEtiquetaDecimal.h"

#include <stdexcept>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/pdf/utilesDocumento.h"

namespace norv::miWx {

BaseEtiquetaDecimal::BaseEtiquetaDecimal(wxWindow* parent, wxWindowID id, const wxString& label,
                                         const wxPoint& pos, const wxSize& size, long style,
                                         const wxString& name)
    : ConFormatosTexto(parent, id, label, pos, size, style, name) {
    SetFormatoTextoNormal();
}

void BaseEtiquetaDecimal::formateaNumero(int numeroDecimales) {
    const std::string texto = GetLabel().utf8_string();
    auto v = norv::interfazQiv::leerDecimal(texto, true);
    if (!v) throw std::invalid_argument("la etiqueta no tiene un número: \"" + texto + "\"");
    SetLabel(wxString::FromUTF8(norv::pdf::formateaNumero(*v, numeroDecimales)));
}

void BaseEtiquetaDecimal::setUnidades(const wxString& unidad) {
    SetLabel(GetLabel() + " " + unidad);
}

}  // namespace norv::miWx
