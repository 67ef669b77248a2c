#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/application/disposicion.h"

namespace norv::interfazQiv {

namespace {

constexpr const char* kEdificioMenor = "divida el edificio en proyectos más pequeños";

using qv4z::Valor;
namespace pe = qv4z::posiciones::datosEnvolvente;

// Far above the bound: a count or a sum that reaches it stops growing.
constexpr std::uint64_t kSaturacion = std::uint64_t{1} << 50;

std::uint64_t sumar(std::uint64_t a, std::uint64_t b) {
    return std::min(a + std::min(b, kSaturacion), kSaturacion);
}

// What each thing a project holds takes, in bytes, on the road that takes the most (the plug-in's
// start-up as norv fabricante runs it twice, or norv ejemplo), in the building and in each
// measure group's rating on top: measured with bench/norv/banco_memoria on the dwelling sample
// with its envelope copied up to 1,000 times and with up to 40,000 more copies of one of its
// walls, openings or bridges, each with none to 25 measure groups, and with one opening's state
// padded with two million values (docs/rendimiento.md); every figure some 10 % over the largest
// measured. A value is each host value of the records, copied by the reader, the host's pages,
// the ratings and the exports; each kind's records and its part of the documents come on top.
// Zones and installations (norv json's spaces and lighting), patterns, compositions and extra
// information were measured in the building; each group is charged 0.4 of that for them.
struct Coste {
    std::uint64_t edificio;  // in the building, on every road
    std::uint64_t conjunto;  // in each measure group's rating, on a road that rates them
};
constexpr Coste kPorValor{105, 35};
constexpr Coste kPorElemento{10'500, 500};  // a wall: 12.5 and 1.2 KB with its 19 values
constexpr Coste kPorHueco{15'000, 10'000};  // an opening: 31 and 15 KB with its 153 values
constexpr Coste kPorPuente{3'500, 300};
constexpr Coste kPorZona{2'500, 1'000};
constexpr Coste kPorInstalacion{8'000, 3'200};
constexpr Coste kPorPatron{10'000, 4'000};
constexpr Coste kPorComposicion{10'000, 4'000};
constexpr Coste kPorInformacion{1'500, 600};  // a record of its own
// What every road takes whatever the project (the sample alone: 35 to 55 MiB), and a group's
// own records whatever the building.
constexpr std::uint64_t kFijo = 60'000'000;
constexpr std::uint64_t kPorConjunto = 100'000;

// What each thing takes of the energy-data XML document, in bytes, at most: some 30 % over what
// it took on the same projects (a wall 170 bytes, an opening 1,070, a bridge 290, a group of the
// sample's 620; the samples' documents 26 and 13 KB), and what the document holds whatever the
// project.
constexpr std::uint64_t kXMLFijo = 64'000;
constexpr std::uint64_t kXMLPorElemento = 250;
constexpr std::uint64_t kXMLPorHueco = 1'400;
constexpr std::uint64_t kXMLPorPuente = 400;
constexpr std::uint64_t kXMLPorZona = 400;
constexpr std::uint64_t kXMLPorInstalacion = 2'000;
constexpr std::uint64_t kXMLPorConjunto = 1'500;

// What a set or a measure the windows or norv fabricante make holds, in values as the file
// holds them and counts them (a list, map or object one, each item, key and value one): a
// maker's set of one measure on the sample's eight facades adds 64. A set's group (the object,
// its state, its name, texts, measure lists and empty services, its map of each measure's
// elements) is 17, and its stored text in the extra information 2; a measure's record 28, its
// cost row 7, its entry in that map 2, and then one for each element it names. Each is charged
// some 25 % over that.
constexpr std::uint64_t kValoresPorConjuntoNuevo = 24;
constexpr std::uint64_t kValoresPorMedidaNueva = 45;

// Values counted no further than what alone would pass the bound.
constexpr std::uint64_t kTopeValores = kMemoriaMaximaProyecto / kPorValor.edificio + 1;

// The values of `v`, a shared one each time it is reached, up to `tope` + 1.
void contarValores(const Valor& v, std::uint64_t tope, std::uint64_t& n) {
    if (++n > tope) return;
    if (v.esSecuencia()) {
        for (const Valor& x : v.comoLista()) {
            contarValores(x, tope, n);
            if (n > tope) return;
        }
    } else if (v.esMapa()) {
        for (const auto& [k, x] : v.comoMapa()) {
            contarValores(k, tope, n);
            contarValores(x, tope, n);
            if (n > tope) return;
        }
    } else if (v.esObjeto()) {
        const auto o = v.comoObjeto();
        contarValores(o->estadoBase(), tope, n);
        for (const Valor& a : o->argumentosInst()) contarValores(a, tope, n);
        for (const auto& [k, x] : o->estado()) {
            contarValores(k, tope, n);
            contarValores(x, tope, n);
            if (n > tope) return;
        }
    }
}

std::uint64_t tamano(const Valor& v) {
    return v.esSecuencia() || v.esMapa() ? v.size() : 0;
}

std::uint64_t elemento(const Valor& lista, int i) {
    return lista.esSecuencia() && static_cast<std::size_t>(i) < lista.size() ? tamano(lista[i]) : 0;
}

// `unidades` of 10^-decimales GB, with a decimal comma.
std::string gigas(std::uint64_t unidades, int decimales) {
    char t[32];
    std::snprintf(t, sizeof t, "%.*f", decimales,
                  static_cast<double>(unidades) / std::pow(10.0, decimales));
    std::string s = t;
    std::replace(s.begin(), s.end(), '.', ',');
    return s + " GB";
}

std::string gigas(std::uint64_t bytes) {
    return gigas((bytes + 5'000'000) / 10'000'000, 2);
}

// A need past the bound, shown larger than the bound shows: to two decimals, or three where two
// would show the bound itself, rounded up where even three would.
std::string gigasNecesarios(std::uint64_t bytes) {
    for (const int decimales : {2, 3}) {
        const std::uint64_t unidad = decimales == 2 ? 10'000'000 : 1'000'000;
        const std::uint64_t redondeo = (bytes + unidad / 2) / unidad;
        if (redondeo * unidad > kMemoriaMaximaProyecto) return gigas(redondeo, decimales);
    }
    return gigas((bytes + 999'999) / 1'000'000, 3);
}

std::uint64_t por(std::uint64_t n, std::uint64_t cada) {
    return cada && n >= kSaturacion / cada ? kSaturacion : n * cada;
}

// Sum of count times cost over what a project holds, the cost read by `de`.
template <class De>
std::uint64_t suma(const CargaProyecto& c, De de) {
    const std::pair<std::uint64_t, Coste> partes[] = {
        {c.valores, kPorValor},
        {c.elementos, kPorElemento},
        {c.huecos, kPorHueco},
        {c.puentes, kPorPuente},
        {c.zonas, kPorZona},
        {c.instalaciones, kPorInstalacion},
        {c.patrones, kPorPatron},
        {c.composiciones, kPorComposicion},
        {c.informacion, kPorInformacion},
    };
    std::uint64_t total = 0;
    for (const auto& [n, coste] : partes) total = sumar(total, por(n, de(coste)));
    return total;
}

}  // namespace

std::uint64_t CargaProyecto::memoriaEdificio() const {
    return sumar(kFijo, suma(*this, [](const Coste& c) { return c.edificio; }));
}

std::uint64_t CargaProyecto::memoriaPorConjunto() const {
    return sumar(suma(*this, [](const Coste& c) { return c.conjunto; }), kPorConjunto);
}

std::uint64_t CargaProyecto::memoria(Conjuntos c) const {
    const std::uint64_t edificio = memoriaEdificio();
    if (c == Conjuntos::sinCalificar || conjuntos == 0) return edificio;
    return sumar(edificio, por(conjuntos, memoriaPorConjunto()));
}

std::uint64_t CargaProyecto::bytesDocumentoXML() const {
    std::uint64_t total = kXMLFijo;
    for (const auto& [n, cada] :
         {std::pair{elementos, kXMLPorElemento}, std::pair{huecos, kXMLPorHueco},
          std::pair{puentes, kXMLPorPuente}, std::pair{zonas, kXMLPorZona},
          std::pair{instalaciones, kXMLPorInstalacion}, std::pair{conjuntos, kXMLPorConjunto}})
        total = sumar(total, por(n, cada));
    return total;
}

CargaProyecto cargaProyecto(const qv4z::application::ProyectoHost& p) {
    CargaProyecto c;
    c.elementos = elemento(p.datosEnvolvente, pe::elementos);
    c.huecos = elemento(p.datosEnvolvente, pe::huecos);
    c.puentes = elemento(p.datosEnvolvente, pe::puentesTermicos);
    c.zonas = elemento(p.datosEnvolvente, pe::zonas);
    if (p.datosInstalaciones.esSecuencia())
        for (const Valor& servicio : p.datosInstalaciones.comoLista())
            c.instalaciones += tamano(servicio);
    c.patrones = tamano(p.datosSombras);
    c.composiciones = tamano(p.listadoComposicionesCerramientos) + tamano(p.libreriaVidriosMarcos);
    c.informacion = tamano(p.diccInformacionExtra);
    c.conjuntos = tamano(p.listadoConjuntosMMUsuario);
    // A group as a file holds it: a rating's results, which a group the host or the plug-in
    // rated holds (copies of the building), are what the estimate charges each group for.
    const Valor conjuntosGuardados = [&] {
        Valor l = Valor::lista();
        if (p.listadoConjuntosMMUsuario.esSecuencia())
            for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista())
                l.push(qv4z::MedidasDeMejora::objetoGrupoMejoras::paraArchivo(g));
        return l;
    }();
    for (const Valor* v :
         {&p.version, &p.datosAdmin, &p.datosGen, &p.datosEnvolvente, &p.datosInstalaciones,
          &conjuntosGuardados, &p.datosAnalisis, &p.libreriaVidriosMarcos,
          &p.listadoComposicionesCerramientos, &p.datosSombras, &p.nuevoListadoSombras,
          &p.configuracionInforme, &p.diccInformacionExtra, &p.esEdificioExistente})
        if (c.valores <= kTopeValores) contarValores(*v, kTopeValores, c.valores);
    return c;
}

std::uint64_t conjuntosQueCaben(const CargaProyecto& c) {
    const std::uint64_t edificio = c.memoriaEdificio();
    if (edificio >= kMemoriaMaximaProyecto) return 0;
    return (kMemoriaMaximaProyecto - edificio) / c.memoriaPorConjunto();
}

namespace {

std::string conjuntosDeMedidas(std::uint64_t n) {
    return std::to_string(n) + (n == 1 ? " conjunto de medidas" : " conjuntos de medidas");
}

// "con este edificio caben 2 conjuntos de medidas como mucho", "cabe 1 …", "no cabe ningún …".
std::string textoCaben(std::uint64_t n) {
    if (n == 0) return "con este edificio no cabe ningún conjunto de medidas";
    return std::string("con este edificio ") + (n == 1 ? "cabe " : "caben ") +
           conjuntosDeMedidas(n) + " como mucho";
}

// "el proyecto supera el límite …: necesitaría unos … por todo lo que guardan sus …", in what the
// user makes in the host (walls, openings, bridges, zones, systems, patterns, the library's
// entries) and its groups where the road rates them: the values of their records are not said
// apart.
std::string limiteSuperado(const CargaProyecto& c, Conjuntos conjuntos, const char* verbo) {
    const struct {
        std::uint64_t n;
        const char *uno, *varios;
    } partes[] = {
        {c.elementos, "cerramiento", "cerramientos"},
        {c.huecos, "hueco", "huecos"},
        {c.puentes, "puente térmico", "puentes térmicos"},
        {c.zonas, "zona", "zonas"},
        {c.instalaciones, "instalación", "instalaciones"},
        {c.patrones, "patrón de sombras", "patrones de sombras"},
        {c.composiciones, "composición o vidrio de la biblioteca",
         "composiciones y vidrios de la biblioteca"},
    };
    std::vector<std::string> tiene;
    const char* solo = nullptr;  // the one thing it holds, where it holds one
    for (const auto& p : partes)
        if (p.n) {
            tiene.push_back(std::to_string(p.n) + " " + (p.n == 1 ? p.uno : p.varios));
            solo = p.n == 1 ? p.uno : nullptr;
        }
    std::string lista;
    for (std::size_t i = 0; i < tiene.size(); ++i)
        lista += (i == 0 ? "" : i + 1 == tiene.size() ? " y " : ", ") + tiene[i];
    std::string por = tiene.empty() ? std::string("por todo lo que guarda")
                      : tiene.size() == 1 && solo != nullptr
                          ? std::string("por todo lo que guarda su ") + solo
                          : "por todo lo que guardan sus " + lista;
    if (c.conjuntos && conjuntos == Conjuntos::calificados)
        por += ", con " + conjuntosDeMedidas(c.conjuntos) +
               (c.conjuntos == 1 ? ", que se califica sobre su propia copia del edificio"
                                 : ", que se califican cada uno sobre su propia copia del "
                                   "edificio");
    // A road that rates no group opens the building alone.
    const char* para = conjuntos == Conjuntos::calificados ? "calificar" : "abrir";
    return std::string("el proyecto ") + verbo + " el límite de " + gigas(kMemoriaMaximaProyecto) +
           " de memoria con que se puede " + para + ": necesitaría unos " +
           gigasNecesarios(c.memoria(conjuntos)) + " " + por;
}

}  // namespace

std::string motivoCargaExcesiva(const CargaProyecto& c, Conjuntos conjuntos) {
    if (c.memoria(conjuntos) <= kMemoriaMaximaProyecto) return {};
    std::string salida = kEdificioMenor;
    // Too many groups on a building that fits alone: the way out is fewer of them.
    if (conjuntos == Conjuntos::calificados && c.conjuntos &&
        c.memoriaEdificio() <= kMemoriaMaximaProyecto) {
        const std::uint64_t n = conjuntosQueCaben(c);
        salida = textoCaben(n) +
                 (n == 0 ? ": quítelos en el anfitrión"
                         : ": quite " + std::to_string(c.conjuntos - n) + " en el anfitrión");
    }
    return limiteSuperado(c, conjuntos, "supera") + "; " + salida;
}

CargaProyecto conAnadido(CargaProyecto c, const Anadido& a) {
    c.conjuntos = sumar(c.conjuntos, a.conjuntos);
    c.informacion = sumar(c.informacion, a.conjuntos);
    c.valores = sumar(c.valores, por(a.conjuntos, kValoresPorConjuntoNuevo));
    c.valores = sumar(c.valores, por(a.medidas, sumar(kValoresPorMedidaNueva, a.elementos)));
    return c;
}

CargaProyecto sinMedidaDelGrupo(CargaProyecto c, const qv4z::application::ProyectoHost& p,
                                const std::string& grupo, const std::string& medida) {
    // A count stopped at the bound is left so: the project is refused whatever goes.
    if (c.valores > kTopeValores) return c;
    const auto texto = [](const Valor& lista, std::size_t i) {
        return lista.esSecuencia() && i < lista.size() ? lista[i].str() : std::string();
    };
    std::uint64_t van = 0;
    if (p.listadoConjuntosMMUsuario.esSecuencia())
        for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista()) {
            if (!g.esObjeto() || g.comoObjeto()->get("nombre", Valor()).str() != grupo) continue;
            // Its envelope measures first, each named first.
            const Valor mejoras = g.comoObjeto()->get("mejoras", Valor());
            if (mejoras.esSecuencia() && !mejoras.empty() && mejoras[0].esSecuencia())
                for (const Valor& m : mejoras[0].comoLista())
                    if (texto(m, 0) == medida) contarValores(m, kTopeValores, van);
            const Valor elegidos = g.comoObjeto()->get(
                qv4z::MedidasDeMejora::objetoGrupoMejoras::kElementosPorMedida, Valor());
            if (elegidos.esMapa())
                for (const auto& [k, x] : elegidos.comoMapa())
                    if (k.str() == medida) {
                        contarValores(k, kTopeValores, van);
                        contarValores(x, kTopeValores, van);
                    }
        }
    const Valor filas = p.datosAnalisis.esSecuencia() &&
                                p.datosAnalisis.size() > qv4z::posiciones::datosAnalisis::costes
                            ? p.datosAnalisis[qv4z::posiciones::datosAnalisis::costes]
                            : Valor();
    if (filas.esSecuencia())
        for (const Valor& f : filas.comoLista())
            if (texto(f, 0) == medida && texto(f, 1) == grupo) contarValores(f, kTopeValores, van);
    c.valores -= std::min(van, c.valores);
    return c;
}

std::string motivoAnadido(const CargaProyecto& c, const Anadido& a,
                          const std::function<std::string(std::uint64_t caben)>& conMenos) {
    const CargaProyecto con = conAnadido(c, a);
    if (con.memoria() <= kMemoriaMaximaProyecto) return {};
    // The groups the building takes with what is added among its records: fewer than it
    // would then hold.
    const std::uint64_t n = conjuntosQueCaben(con);
    std::string motivo =
        limiteSuperado(con, Conjuntos::calificados, "superaría") + "; " + textoCaben(n);
    if (conMenos) motivo += ": " + (n == 0 ? std::string(kEdificioMenor) : conMenos(n));
    return motivo;
}

std::string detalleMemoria(const CargaProyecto& c, Conjuntos conjuntos) {
    return "necesitaría " + std::to_string(c.memoria(conjuntos)) +
           " bytes de memoria, y el límite es de " + std::to_string(kMemoriaMaximaProyecto);
}

void comprobarCargaProyecto(const qv4z::application::ProyectoHost& p, Conjuntos conjuntos) {
    const CargaProyecto c = cargaProyecto(p);
    if (const std::string motivo = motivoCargaExcesiva(c, conjuntos); !motivo.empty())
        throw qv4z::application::ErrorLimiteProyectoHost(detalleMemoria(c, conjuntos), motivo);
}

}  // namespace norv::interfazQiv
