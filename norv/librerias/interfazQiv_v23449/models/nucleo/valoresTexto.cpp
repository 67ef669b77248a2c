// Number texts typed on the host's pages and postcodes as text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos) {
    return qv4z::leerNumeroTexto(texto, {.comaDecimal = false, .noFinitos = admitirNoFinitos});
}

void conFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    if (nuevo.esTexto() && leido.esTexto()) {
        if (nuevo == leido) {
            nuevo = leido;
            return;
        }
        const auto a = leerDecimal(nuevo.comoTexto()), b = leerDecimal(leido.comoTexto());
        if (a && b && *a == *b) nuevo = leido;
        return;
    }
    // Tuples are not changed in place; a list read and written again is left as it is.
    if (!nuevo.esLista() || !leido.esSecuencia() || nuevo.mismoObjeto(leido)) return;
    qv4z::Lista& items = nuevo.comoLista();
    const qv4z::Lista& leidos = leido.comoLista();
    for (std::size_t i = 0; i < std::min(items.size(), leidos.size()); ++i)
        conFormaLeida(items[i], leidos[i]);
}

qv4z::Valor procesadoValoresFlotantes(const qv4z::Valor& valor) {
    if (!valor.esTexto())
        throw qv4z::ErrorValor(std::string("a number text was expected, not ") +
                               valor.nombreTipo());
    if (auto x = qv4z::leerNumeroTexto(valor.comoTexto(), {.noFinitos = true}))
        return qv4z::Valor(*x);
    return qv4z::Valor("");
}

qv4z::Valor codigoPostalComoTexto(const qv4z::Valor& codigo) {
    if (codigo.esReal() || codigo.esEntero()) {
        const double x = codigo.comoFloat();
        char buf[64];
        if (std::isfinite(x) && x == std::floor(x) && x >= 0.0 && x < 100000.0)
            std::snprintf(buf, sizeof buf, "%05.0f", x);
        else if (codigo.esReal())
            std::snprintf(buf, sizeof buf, "%.0f", x);
        else
            return qv4z::Valor(codigo.str());
        return qv4z::Valor(std::string(buf));
    }
    return codigo;
}

}  // namespace norv::interfazQiv
