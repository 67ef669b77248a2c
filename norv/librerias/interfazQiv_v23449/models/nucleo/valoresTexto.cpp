// Number texts typed on the host's pages and postcodes as text.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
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

// A step from one of the host's lists down to figures the export writes with fixed decimals:
// an item of a list (each item with kCadaItem) or an attribute of a host object.
struct PasoCifra {
    PasoCifra(int i) : item(i) {}
    PasoCifra(const char* a) : atributo(a) {}
    int item = 0;
    const char* atributo = nullptr;
};
inline constexpr int kCadaItem = -1;
// The figures at the end of `pasos`, and how the export rounds them: to the decimals its fixed
// text shows ("288.00", as "%.2f" does), or, given `decimales`, as a number to those decimals
// (halves away from zero), whatever text it then has (an element's U, 1.4).
inline constexpr int kDecimalesDelTexto = -1;
struct RutaCifra {
    std::vector<PasoCifra> pasos;
    int decimales = kDecimalesDelTexto;
};

// The routes of a host list still followed as conFormaDe walks down it, one bit each; a route
// walked whole names every figure below it.
class CifrasFijas {
  public:
    CifrasFijas() = default;
    explicit CifrasFijas(std::span<const RutaCifra> rutas)
        : rutas_(rutas), vivas_((std::uint32_t{1} << rutas.size()) - 1) {
        assert(rutas.size() < 32);
    }
    // The decimals of the route that ends here (kDecimalesDelTexto for a fixed text's); none
    // where none does.
    std::optional<int> aqui() const {
        for (std::size_t r = 0; r < rutas_.size(); ++r)
            if ((vivas_ >> r & 1) && rutas_[r].pasos.size() <= nivel_) return rutas_[r].decimales;
        return std::nullopt;
    }
    CifrasFijas item(std::size_t i) const {
        return seguir([i](const PasoCifra& p) {
            return !p.atributo && (p.item == kCadaItem || p.item == static_cast<int>(i));
        });
    }
    CifrasFijas atributo(const qv4z::Valor& clave) const {
        return seguir([&clave](const PasoCifra& p) {
            return p.atributo && clave.esTexto() && clave.comoTexto() == p.atributo;
        });
    }

  private:
    template <class F>
    CifrasFijas seguir(F&& sigue) const {
        if (vivas_ == 0) return *this;
        CifrasFijas abajo = *this;
        ++abajo.nivel_;
        for (std::size_t r = 0; r < rutas_.size(); ++r)
            if ((vivas_ >> r & 1) && rutas_[r].pasos.size() > nivel_ &&
                !sigue(rutas_[r].pasos[nivel_]))
                abajo.vivas_ &= ~(std::uint32_t{1} << r);
        return abajo;
    }
    std::span<const RutaCifra> rutas_;
    std::size_t nivel_ = 0;
    std::uint32_t vivas_ = 0;
};

// The host's own figures that the export writes with fixed decimals in a list of the host, by
// the list's name; none for any other list. Each is the host's figure read and written again:
// the plug-in changes none of it in the base case (its measures change their sets' copies). A
// coverage's area is worked out again from its share at two decimals, an element's U and mass
// from what the element holds (the values typed for one given by its values): a host figure
// that says the same at those decimals stays.
std::span<const RutaCifra> cifrasFijasDe(std::string_view lista) {
    namespace pg = qv4z::posiciones::datosGen;
    namespace pe = qv4z::posiciones::datosEnvolvente;
    namespace pel = qv4z::posiciones::elemento;
    namespace pi = qv4z::posiciones::datosInstalaciones;
    namespace pc = qv4z::posiciones::contribucion;
    // The building's figures and the air-tightness test's results, with two decimals.
    static const RutaCifra general[] = {{{pg::superficie}},
                                        {{pg::alturaLibre}},
                                        {{pg::consumoACS}},
                                        {{pg::ventilacion}},
                                        {{pg::ensayoEstanqueidad}}};
    // An element's area and an opening's, with two decimals; an element's U and mass, rounded to
    // two, in its row and in the block of one given by its values: [given, U, mass], a floor
    // over the air's [given, by layers, U, mass], a floor on the ground's after its depth.
    static const RutaCifra envolvente[] = {
        {{pe::elementos, kCadaItem, pel::superficie}},
        {{pe::elementos, kCadaItem, pel::U}, 2},
        {{pe::elementos, kCadaItem, pel::masa}, 2},
        {{pe::elementos, kCadaItem, pel::bloque, 2}, 2},
        {{pe::elementos, kCadaItem, pel::bloque, 3}, 2},
        {{pe::elementos, kCadaItem, qv4z::posiciones::sueloTerreno::bloque, 2}, 2},
        {{pe::huecos, kCadaItem, "superficie"}}};
    namespace gen = qv4z::posiciones::generador;
    // The energies a contribution generates or recovers, with one decimal; a generator's
    // coverage of each service, its area and share, with two.
    static const RutaCifra instalaciones[] = {
        {{pi::contribuciones, kCadaItem, pc::generacion}},
        {{pi::ACS, kCadaItem, gen::cobertura, kCadaItem}},
        {{pi::calefaccion, kCadaItem, gen::cobertura, kCadaItem}},
        {{pi::refrigeracion, kCadaItem, gen::cobertura, kCadaItem}},
        {{pi::climatizacion, kCadaItem, gen::cobertura, kCadaItem}},
        {{pi::mixto2, kCadaItem, gen::cobertura, kCadaItem}},
        {{pi::mixto3, kCadaItem, gen::cobertura, kCadaItem}}};
    if (lista == "datosGen") return general;
    if (lista == "datosEnvolvente") return envolvente;
    if (lista == "datosInstalaciones") return instalaciones;
    return {};
}

// True when `escrita`, written by the export as a route with `decimales` says, is the host's
// value `x` rounded so ("1344.00" of 1344.004; 1.4 of 1.404 at two decimals).
bool esCifraDe(const qv4z::Valor& escrita, double x, int decimales) {
    if (decimales == kDecimalesDelTexto)
        return escrita.esTexto() && esCifraFijaDe(escrita.comoTexto(), x);
    const auto y = escrita.esTexto() ? qv4z::cifraDelAnfitrionTexto(escrita.comoTexto())
                                     : qv4z::cifraDelAnfitrion(escrita);
    return y && *y == qv4z::redondear(x, decimales);
}

// True when the texts say the same: equal, or number texts of one value as the host's page reads
// them (the host's "1344,00" what "1344.00" says); where a route of fixed decimals ends, also the
// export's figure of the host's value at those decimals ("1344.00" of "1344,004").
bool dicenLoMismo(const qv4z::Valor& nuevo, const qv4z::Valor& leido,
                  std::optional<int> decimales) {
    // Most texts come back as they were: read as numbers only those that differ.
    if (nuevo == leido) return true;
    const auto a = qv4z::cifraDelAnfitrionTexto(nuevo.comoTexto());
    if (!a) return false;
    const auto b = qv4z::cifraDelAnfitrionTexto(leido.comoTexto());
    if (!b) return false;
    return *a == *b || (decimales && esCifraDe(nuevo, *b, *decimales));
}

// conFormaLeida, true when `nuevo` then holds what `leido` holds, kinds and all. A list or tuple
// that does becomes `leido` itself, so that what the host held twice (one list at two places)
// is written back once again. Where `cifras` names a figure the export writes with fixed
// decimals, a host text of more decimals says what the export writes of its value ("1344,004"
// what "1344.00" does).
bool conFormaDe(qv4z::Valor& nuevo, const qv4z::Valor& leido, CifrasFijas cifras = {}) {
    if (nuevo.esTexto() && leido.esTexto()) {
        if (!dicenLoMismo(nuevo, leido, cifras.aqui())) return false;
        nuevo = leido;
        return true;
    }
    // A number the export rounds (an element's U, 1.4 where the host holds 1.404).
    if (const auto decimales = cifras.aqui();
        decimales && nuevo.tipo() == leido.tipo() && (nuevo.esReal() || nuevo.esEntero())) {
        if (nuevo != leido && !esCifraDe(nuevo, leido.comoFloat(), *decimales)) return false;
        nuevo = leido;
        return true;
    }
    if (nuevo.mismoObjeto(leido)) return true;
    const auto porClave = [&cifras](qv4z::Mapa& nuevos, const qv4z::Mapa& leidos) {
        for (auto& [clave, valor] : nuevos)
            if (const qv4z::Valor* antes = leidos.buscar(clave))
                conFormaDe(valor, *antes, cifras.atributo(clave));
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
            igual = conFormaDe(items[i], leidos[i], cifras.item(i)) && igual;
    }
    if (igual) nuevo = leido;
    return igual;
}

// True when every item of `v` is an empty text or false: what the export writes for a part of a
// host row the plug-in holds nothing for.
bool parteVacia(const qv4z::Valor& v) {
    if (!v.esSecuencia()) return false;
    return std::ranges::all_of(v.comoLista(), [](const qv4z::Valor& x) {
        return (x.esTexto() && x.empty()) || (x.esBool() && !x.verdad());
    });
}

// Item `i` of a list or tuple; none past its end or of anything else.
const qv4z::Valor* itemDe(const qv4z::Valor& v, std::size_t i) {
    return v.esSecuencia() && i < v.size() ? &v[static_cast<std::int64_t>(i)] : nullptr;
}

// The same installation in the host's list and the export's, by its name (8-bit or Unicode).
bool mismaInstalacion(const qv4z::Valor& fila, const qv4z::Valor& leida) {
    const qv4z::Valor *a = itemDe(fila, 0), *b = itemDe(leida, 0);
    return fila.esLista() && a && b && a->str() == b->str();
}

// What a services list of the host holds that the export works out anew or leaves out, where no
// step changed what it depends on, made the host's again before conFormaDe gives the rest their
// forms. A coverage [area, share]: the plug-in reads the host's area where it holds one, else
// (left blank) works it out from the share, and writes the share anew from the area and the pair
// empty for a service not covered, which it does not read, as it writes that service's
// efficiency. A contribution's part (its shares, what it generates) is written empty with its tick
// off where the plug-in holds nothing for it: its tick off in the host's row, which the plug-in
// then does not read, or figures of nothing.
void instalacionesConFormaDe(qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    namespace pi = qv4z::posiciones::datosInstalaciones;
    namespace gen = qv4z::posiciones::generador;
    namespace pc = qv4z::posiciones::contribucion;
    // The rows of list `lista` of both, item by item, where both name the same installation.
    const auto porFila = [&](int lista, auto&& conLaDelAnfitrion) {
        const qv4z::Valor* antes = itemDe(leido, static_cast<std::size_t>(lista));
        if (!nuevo.esLista() || !antes || static_cast<std::size_t>(lista) >= nuevo.size()) return;
        qv4z::Valor& filas = nuevo[lista];
        if (!filas.esLista()) return;
        for (std::size_t i = 0; i < std::min(filas.size(), antes->size()); ++i) {
            qv4z::Valor& fila = filas.comoLista()[i];
            const qv4z::Valor& leida = (*antes)[static_cast<std::int64_t>(i)];
            if (mismaInstalacion(fila, leida)) conLaDelAnfitrion(fila.comoLista(), leida);
        }
    };
    for (int g = pi::primerGrupoGeneradores; g <= pi::ultimoGrupoGeneradores; ++g)
        porFila(g, [](qv4z::Lista& fila, const qv4z::Valor& leida) {
            // An efficiency the export writes empty, for a service it does not read: the host's.
            const qv4z::Valor* rendimientos = itemDe(leida, gen::rendimientos);
            if (fila.size() > gen::rendimientos && fila[gen::rendimientos].esLista() &&
                rendimientos) {
                qv4z::Lista& escritos = fila[gen::rendimientos].comoLista();
                for (std::size_t s = 0; s < std::min(escritos.size(), rendimientos->size()); ++s)
                    if (escritos[s].esTexto() && escritos[s].empty())
                        escritos[s] = (*rendimientos)[static_cast<std::int64_t>(s)];
            }
            const qv4z::Valor* coberturas = itemDe(leida, gen::cobertura);
            if (fila.size() <= gen::cobertura || !fila[gen::cobertura].esLista() || !coberturas)
                return;
            qv4z::Lista& pares = fila[gen::cobertura].comoLista();
            for (std::size_t s = 0; s < std::min(pares.size(), coberturas->size()); ++s) {
                const qv4z::Valor& antes = (*coberturas)[static_cast<std::int64_t>(s)];
                const qv4z::Valor *area = itemDe(pares[s], gen::coberturaArea),
                                  *porcentaje = itemDe(pares[s], gen::coberturaPorcentaje),
                                  *areaAntes = itemDe(antes, gen::coberturaArea),
                                  *porcentajeAntes = itemDe(antes, gen::coberturaPorcentaje);
                if (!area || !porcentaje || !areaAntes || !porcentajeAntes || !area->esTexto() ||
                    !porcentaje->esTexto() || !areaAntes->esTexto() || !porcentajeAntes->esTexto())
                    continue;
                // The host's pair where the export's share is worked out from the host's area,
                // or its area from the host's share, or where the export's is empty.
                const bool deSuArea = dicenLoMismo(*area, *areaAntes, kDecimalesDelTexto);
                const bool deSuPorcentaje =
                    qv4z::cifraEnBlanco(*areaAntes) &&
                    dicenLoMismo(*porcentaje, *porcentajeAntes, kDecimalesDelTexto);
                if (deSuArea || deSuPorcentaje || parteVacia(pares[s])) pares[s] = antes;
            }
        });
    porFila(pi::contribuciones, [](qv4z::Lista& fila, const qv4z::Valor& leida) {
        const qv4z::Valor* marcasAntes = itemDe(leida, pc::indicadores);
        if (fila.size() <= pc::indicadores || !fila[pc::indicadores].esLista() || !marcasAntes)
            return;
        qv4z::Lista& marcas = fila[pc::indicadores].comoLista();
        // Each part with its tick: the renewable shares, what it generates.
        const std::pair<int, std::size_t> partes[] = {{pc::renovable, 0}, {pc::generacion, 1}};
        for (const auto& [parte, marca] : partes) {
            const qv4z::Valor* antes = itemDe(leida, static_cast<std::size_t>(parte));
            const qv4z::Valor* marcaAntes = itemDe(*marcasAntes, marca);
            if (!antes || !marcaAntes || marca >= marcas.size() || marcas[marca].verdad() ||
                !parteVacia(fila[static_cast<std::size_t>(parte)]))
                continue;
            fila[static_cast<std::size_t>(parte)] = *antes;
            marcas[marca] = *marcaAntes;
        }
    });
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

void listaConFormaLeida(std::string_view lista, qv4z::Valor& nuevo, const qv4z::Valor& leido) {
    if (lista == "datosInstalaciones") instalacionesConFormaDe(nuevo, leido);
    conFormaDe(nuevo, leido, CifrasFijas(cifrasFijasDe(lista)));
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
