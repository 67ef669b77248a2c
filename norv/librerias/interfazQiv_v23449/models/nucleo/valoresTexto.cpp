// Number texts typed on the host's pages and postcodes as text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos) {
    return qv4z::leerNumeroTexto(texto, {.comaDecimal = false, .noFinitos = admitirNoFinitos});
}

namespace {

// A number text as the host's pages take it: a decimal comma or point, blanks around it.
std::optional<double> numeroTecleado(const std::string& texto) {
    return qv4z::leerNumeroTexto(texto, {.comaDecimal = true});
}

// True when `escrito` is a number written with a point and k decimals (none before it but a
// minus), and `x` written so reads as it: the export's fixed-decimal text of `x`.
bool esCifraFijaDe(const std::string& escrito, double x) {
    const std::size_t signo = escrito.starts_with('-') ? 1 : 0;
    const std::size_t punto = escrito.find('.');
    const auto cifras = [&](std::size_t desde, std::size_t hasta) {
        return desde < hasta && std::all_of(escrito.begin() + static_cast<std::ptrdiff_t>(desde),
                                            escrito.begin() + static_cast<std::ptrdiff_t>(hasta),
                                            [](char c) { return c >= '0' && c <= '9'; });
    };
    if (punto == std::string::npos || !cifras(signo, punto) || !cifras(punto + 1, escrito.size()))
        return false;
    return qv4z::formatoFijo(x, static_cast<int>(escrito.size() - punto - 1)) == escrito;
}

// conFormaLeida, true when `nuevo` then holds what `leido` holds, kinds and all. A list or tuple
// that does becomes `leido` itself, so that what the host held twice (one list at two places)
// is written back once again. With `cifrasFijas`, where the export writes a figure with fixed
// decimals, a host text of more decimals says what the export writes of its value ("1344,004"
// what "1344.00" does).
bool conFormaDe(qv4z::Valor& nuevo, const qv4z::Valor& leido, bool cifrasFijas = false) {
    if (nuevo.esTexto() && leido.esTexto()) {
        // Most texts come back as they were: read as numbers only those that differ. The
        // host's is read as its page reads it, so that "1344,00" says what "1344.00" does.
        if (!(nuevo == leido)) {
            const auto a = numeroTecleado(nuevo.comoTexto());
            if (!a) return false;
            const auto b = numeroTecleado(leido.comoTexto());
            if (!b) return false;
            if (*a != *b && !(cifrasFijas && esCifraFijaDe(nuevo.comoTexto(), *b))) return false;
        }
        nuevo = leido;
        return true;
    }
    if (nuevo.mismoObjeto(leido)) return true;
    const auto porClave = [cifrasFijas](qv4z::Mapa& nuevos, const qv4z::Mapa& leidos) {
        for (auto& [clave, valor] : nuevos)
            if (const qv4z::Valor* antes = leidos.buscar(clave))
                conFormaDe(valor, *antes, cifrasFijas);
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
            igual = conFormaDe(items[i], leidos[i], cifrasFijas) && igual;
    }
    if (igual) nuevo = leido;
    return igual;
}

// A list given the forms of the host's item by item, `deItem(i, item, itemLeido)` saying
// whether each then holds the host's; it becomes the host's list where all do. Anything but a
// list against a list or tuple goes to conFormaDe whole.
template <class F>
bool itemsConFormaDe(qv4z::Valor& nuevo, const qv4z::Valor& leido, F&& deItem) {
    if (!nuevo.esLista() || !leido.esSecuencia()) return conFormaDe(nuevo, leido);
    qv4z::Lista& items = nuevo.comoLista();
    bool igual = leido.esLista() && items.size() == leido.size();
    for (std::size_t i = 0; i < std::min(items.size(), leido.size()); ++i)
        igual = deItem(i, items[i], leido[static_cast<std::int64_t>(i)]) && igual;
    if (igual) nuevo = leido;
    return igual;
}

// Positions of a measure's cost row: measure, set, kind, then the three costs.
namespace filaCoste {
inline constexpr std::size_t medida = 0, conjunto = 1, primerCoste = 3, tamano = 6;
}

// One cost as the plug-in reads costs: equal texts, the same number, or none from both (a text
// it could not read, which it writes empty); "nan" for "NaN" too.
bool mismoCoste(const qv4z::Valor& a, const qv4z::Valor& b) {
    if (a == b) return true;
    const auto x = numeroCoste(a), y = numeroCoste(b);
    if (!x || !y) return !x && !y;
    return *x == *y || (std::isnan(*x) && std::isnan(*y));
}

// A cost row's measure and set, 8-bit or Unicode alike; none for a row without them.
std::optional<std::pair<std::string, std::string>> claveFilaCoste(const qv4z::Valor& fila) {
    if (!fila.esSecuencia() || fila.size() <= filaCoste::conjunto) return std::nullopt;
    return std::pair{fila[filaCoste::medida].str(), fila[filaCoste::conjunto].str()};
}

// filaCosteConFormaLeida, true when `nueva` then is `leida`.
bool filaCosteConFormaDe(qv4z::Valor& nueva, const qv4z::Valor& leida) {
    if (filaCosteDelAnfitrion(nueva, leida)) {
        nueva = leida;
        return true;
    }
    return itemsConFormaDe(nueva, leida,
                           [](std::size_t i, qv4z::Valor& celda, const qv4z::Valor& antes) {
                               if (i < filaCoste::primerCoste || i >= filaCoste::tamano ||
                                   !celda.esTexto() || !antes.esTexto())
                                   return conFormaDe(celda, antes);
                               const bool mismo = mismoCoste(celda, antes);
                               if (mismo) celda = antes;
                               return mismo;
                           });
}

bool filasCosteConFormaDe(qv4z::Valor& nuevas, const qv4z::Valor& leidas) {
    if (!nuevas.esLista() || !leidas.esSecuencia()) return conFormaDe(nuevas, leidas);
    const qv4z::Lista& antes = leidas.comoLista();
    std::vector<bool> dada(antes.size(), false);
    bool igual = leidas.esLista() && nuevas.size() == leidas.size();
    std::size_t posicion = 0;
    for (qv4z::Valor& fila : nuevas.comoLista()) {
        const auto clave = claveFilaCoste(fila);
        bool hallada = false;
        for (std::size_t i = 0; !hallada && clave && i < antes.size(); ++i) {
            if (dada[i] || claveFilaCoste(antes[i]) != clave) continue;
            dada[i] = hallada = true;
            const bool esta = filaCosteConFormaDe(fila, antes[i]);
            igual = igual && esta && i == posicion;
        }
        igual = igual && hallada;
        ++posicion;
    }
    if (igual) nuevas = leidas;
    return igual;
}

}  // namespace

void conFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    conFormaDe(nuevo, leido);
}

void datosGeneralesConFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    namespace pg = qv4z::posiciones::datosGen;
    itemsConFormaDe(nuevo, leido, [](std::size_t i, qv4z::Valor& item, const qv4z::Valor& antes) {
        // The figures the export writes with two decimals.
        const bool fijas = i == pg::superficie || i == pg::alturaLibre || i == pg::consumoACS ||
                           i == pg::ventilacion || i == pg::ensayoEstanqueidad;
        return conFormaDe(item, antes, fijas);
    });
}

bool filaCosteDelAnfitrion(const qv4z::Valor& nueva, const qv4z::Valor& leida) {
    if (!nueva.esSecuencia() || !leida.esSecuencia() || nueva.size() < filaCoste::tamano ||
        leida.size() < filaCoste::tamano || claveFilaCoste(nueva) != claveFilaCoste(leida))
        return false;
    for (std::size_t i = filaCoste::primerCoste; i < filaCoste::tamano; ++i) {
        const auto n = static_cast<std::int64_t>(i);
        if (!mismoCoste(nueva[n], leida[n])) return false;
    }
    return true;
}

void filaCosteConFormaLeida(qv4z::Valor& nueva, const qv4z::Valor& leida) {
    filaCosteConFormaDe(nueva, leida);
}

void analisisEconomicoConFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    namespace da = qv4z::posiciones::datosAnalisis;
    itemsConFormaDe(nuevo, leido, [](std::size_t i, qv4z::Valor& item, const qv4z::Valor& antes) {
        return i == da::costes ? filasCosteConFormaDe(item, antes) : conFormaDe(item, antes);
    });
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
