// Number texts typed on the host's pages and postcodes as text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norv::interfazQiv {

std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos) {
    return qv4z::leerNumeroTexto(texto, {.comaDecimal = false, .noFinitos = admitirNoFinitos});
}

namespace {

// conFormaLeida, true when `nuevo` then holds what `leido` holds, kinds and all. A list or tuple
// that does becomes `leido` itself, so that what the host held twice (one list at two places)
// is written back once again.
bool conFormaDe(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    if (nuevo.esTexto() && leido.esTexto()) {
        // Most texts come back as they were: read as numbers only those that differ.
        if (!(nuevo == leido)) {
            const auto a = leerDecimal(nuevo.comoTexto());
            if (!a) return false;
            const auto b = leerDecimal(leido.comoTexto());
            if (!b || *a != *b) return false;
        }
        nuevo = leido;
        return true;
    }
    if (nuevo.mismoObjeto(leido)) return true;
    const auto porClave = [](qv4z::Mapa& nuevos, const qv4z::Mapa& leidos) {
        for (auto& [clave, valor] : nuevos)
            if (const qv4z::Valor* antes = leidos.buscar(clave)) conFormaDe(valor, *antes);
    };
    if (nuevo.esMapa() && leido.esMapa()) {
        porClave(nuevo.comoMapa(), leido.comoMapa());
        return false;
    }
    // A host object the export made (an opening) against the one the host gave.
    if (nuevo.esObjeto() && leido.esObjeto()) {
        porClave(nuevo.comoObjeto()->estado(), leido.comoObjeto()->estado());
        return false;
    }
    if (!leido.esSecuencia() || !nuevo.esSecuencia())
        return nuevo.tipo() == leido.tipo() && nuevo == leido;
    bool igual = nuevo.tipo() == leido.tipo() && nuevo.size() == leido.size();
    // A tuple is not changed in place.
    if (nuevo.esTupla()) {
        igual = igual && qv4z::application::mismoContenido(nuevo, leido);
    } else {
        qv4z::Lista& items = nuevo.comoLista();
        const qv4z::Lista& leidos = leido.comoLista();
        for (std::size_t i = 0; i < std::min(items.size(), leidos.size()); ++i)
            igual = conFormaDe(items[i], leidos[i]) && igual;
    }
    if (igual) nuevo = leido;
    return igual;
}

}  // namespace

void conFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    conFormaDe(nuevo, leido);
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
