/*
 * Turns a window's class name into its translated title by an exact, case-sensitive match, with a
 * general title for a name the table lacks.
 */
#include <string_view>
#include <utility>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/paneles/crearAsistente.h"

namespace norv::paneles {

using lenguaExtension::_C;

wxString tituloVentana(const std::string& nombreClase) {
    // Built on every call, so each title goes through _C again rather than keeping the text of the
    // first call.
    const std::pair<std::string_view, std::string> titulos[] = {
        {"AsistenteIndiceLotes", _C("Conjuntos de medidas de mejora")},
        {"AsistenteRotuloLoteReciente", _C("Nuevo conjunto de medidas de mejora")},
        {"AsistenteLoteReciente", _C("Elementos que se quieren mejorar")},
        {"AsistenteMarcadoPiezas", _C("Selección elementos")},
        {"AsistenteClaseRemedio", _C("Tipo de solución")},
        {"AsistenteArticulo", _C("Producto")},
        {"AsistenteBalances", _C("Resultados:")},
    };
    for (const auto& [clase, titulo] : titulos)
        if (clase == nombreClase) return wxString::FromUTF8(titulo);
    return wxString::FromUTF8(_C("Medidas de mejora"));
}

}  // namespace norv::paneles
