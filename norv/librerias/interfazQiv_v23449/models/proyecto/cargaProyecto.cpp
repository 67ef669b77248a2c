#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/application/disposicion.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;
namespace pe = qv4z::posiciones::datosEnvolvente;

// Far above the bound: a count or a sum that reaches it stops growing.
constexpr std::uint64_t kSaturacion = std::uint64_t{1} << 50;

std::uint64_t sumar(std::uint64_t a, std::uint64_t b) {
    return std::min(a + std::min(b, kSaturacion), kSaturacion);
}

// What each thing a project holds takes, in bytes, on the road that takes the most, measured
// with bench/norv/banco_memoria on projects of many copies of one of the samples' walls,
// openings, bridges or measure groups (docs/rendimiento.md), and with norv json's spaces and
// lighting. A value is each host value of the records, copied by the reader, the host's pages,
// the ratings and the exports (an opening's state padded with four million values took 130
// bytes a value); each kind's records and its part of the documents come on top.
constexpr std::uint64_t kPorValor = 130;
constexpr std::uint64_t kPorElemento = 9'500;  // a wall: 12 KB with its 19 values
constexpr std::uint64_t kPorHueco = 33'000;    // an opening: 53 KB with its 155 values
constexpr std::uint64_t kPorPuente = 4'200;
constexpr std::uint64_t kPorZona = 2'500;
constexpr std::uint64_t kPorInstalacion = 8'000;
constexpr std::uint64_t kPorPatron = 10'000;
constexpr std::uint64_t kPorComposicion = 10'000;
constexpr std::uint64_t kPorInformacion = 1'500;  // a record of its own
constexpr std::uint64_t kPorConjunto = 50'000;
// Each measure group is rated on a copy of the building, and its set makes an improved project:
// together some 0.36 of what the building takes on the envelope copied 100 times.
constexpr std::uint64_t kDecimasEdificioPorConjunto = 4;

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

std::string gigas(std::uint64_t bytes) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", static_cast<double>(bytes) / 1e9);
    std::string s = t;
    std::replace(s.begin(), s.end(), '.', ',');
    return s + " GB";
}

}  // namespace

std::uint64_t CargaProyecto::memoria() const {
    const std::pair<std::uint64_t, std::uint64_t> partes[] = {
        {valores, kPorValor},
        {elementos, kPorElemento},
        {huecos, kPorHueco},
        {puentes, kPorPuente},
        {zonas, kPorZona},
        {instalaciones, kPorInstalacion},
        {patrones, kPorPatron},
        {composiciones, kPorComposicion},
        {informacion, kPorInformacion},
    };
    std::uint64_t edificio = 0;
    for (const auto& [n, cada] : partes)
        edificio = sumar(edificio, n >= kSaturacion / cada ? kSaturacion : n * cada);
    const std::uint64_t copias =
        std::min(conjuntos, kSaturacion / kPorConjunto);  // groups' own records apart
    const std::uint64_t porConjuntos = copias == 0 ? 0
                                       : edificio >= kSaturacion / copias
                                           ? kSaturacion
                                           : edificio * copias * kDecimasEdificioPorConjunto / 10;
    return sumar(sumar(edificio, porConjuntos), copias * kPorConjunto);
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
    // Counted no further than what alone would pass the bound.
    const std::uint64_t tope = kMemoriaMaximaProyecto / kPorValor + 1;
    for (const Valor* v :
         {&p.version, &p.datosAdmin, &p.datosGen, &p.datosEnvolvente, &p.datosInstalaciones,
          &p.listadoConjuntosMMUsuario, &p.datosAnalisis, &p.libreriaVidriosMarcos,
          &p.listadoComposicionesCerramientos, &p.datosSombras, &p.nuevoListadoSombras,
          &p.configuracionInforme, &p.diccInformacionExtra, &p.esEdificioExistente})
        if (c.valores <= tope) contarValores(*v, tope, c.valores);
    return c;
}

std::string motivoCargaExcesiva(const CargaProyecto& c) {
    const std::uint64_t memoria = c.memoria();
    if (memoria <= kMemoriaMaximaProyecto) return {};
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
        {c.informacion, "dato guardado del complemento", "datos guardados del complemento"},
        {c.valores, "valor en sus registros", "valores en sus registros"},
    };
    std::vector<std::string> tiene;
    for (const auto& p : partes)
        if (p.n) tiene.push_back(std::to_string(p.n) + " " + (p.n == 1 ? p.uno : p.varios));
    std::string lista;
    for (std::size_t i = 0; i < tiene.size(); ++i)
        lista += (i == 0 ? "" : i + 1 == tiene.size() ? " y " : ", ") + tiene[i];
    if (c.conjuntos)
        lista += c.conjuntos == 1 ? ", con 1 conjunto de medidas, que se califica sobre su propia "
                                    "copia del edificio"
                                  : ", con " + std::to_string(c.conjuntos) +
                                        " conjuntos de medidas, que se califican cada uno sobre "
                                        "su propia copia del edificio";
    return "el proyecto supera el límite de " + gigas(kMemoriaMaximaProyecto) +
           " de memoria con que se puede calificar: necesitaría unos " + gigas(memoria) +
           " por sus " + lista + "; divida el edificio en proyectos más pequeños";
}

void comprobarCargaProyecto(const qv4z::application::ProyectoHost& p) {
    const CargaProyecto c = cargaProyecto(p);
    if (const std::string motivo = motivoCargaExcesiva(c); !motivo.empty())
        throw qv4z::application::ErrorLimiteProyectoHost(
            "the project would need about " + std::to_string(c.memoria()) +
                " bytes of memory to be rated, and at most " +
                std::to_string(kMemoriaMaximaProyecto) + " are taken",
            motivo);
}

}  // namespace norv::interfazQiv
