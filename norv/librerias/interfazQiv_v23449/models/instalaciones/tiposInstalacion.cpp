/*
 * Maps each list of the host installations array to a table that decides which class a row
 * becomes. A table joins a key reader, which turns a host row into a vector of texts or nullopt,
 * with entries that pair a key pattern with the factory of one class. Generators and lighting read
 * their texts straight from the row, fans, pumps and towers translate integer codes through host
 * lists, and the remaining lists use no key. The tables are function-local statics handed out by
 * reference, so each is built once and stays valid for later callers.
 */
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"

#include <stdexcept>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pi = qv4z::posiciones::datosInstalaciones;
namespace pg = qv4z::posiciones::generador;
namespace pa = qv4z::posiciones::auxiliar;

// Reads the given positions in template order, which must be the order of the patterns in the
// table's entries: for generators type, fuel, mode. One item that yields no text makes the whole
// key nullopt, so a partial key is not returned.
template <int... Items>
std::optional<std::vector<std::string>> items(const qv4z::Valor& fila) {
    std::vector<std::string> res;
    for (int i : {Items...}) {
        auto t = textoDeEntrada(fila, i);
        if (!t) return std::nullopt;
        res.push_back(std::move(*t));
    }
    return res;
}

template <class T>
FilaTipo<Instalacion> fila(std::vector<Clave> claves) {
    return {std::move(claves), &fabricar<T, Instalacion>, false};
}
// A kind whose host row is read and written.
template <class T>
FilaTipo<Instalacion> filaImportable(std::vector<Clave> claves) {
    return {std::move(claves), &fabricar<T, Instalacion>, true};
}

// One key stands for several host type names, so these three boilers share the same entries and
// differ in class only by fuel and mode. The accents and spacing must match the host's text.
const Clave kCalderas{"Caldera Estándar", "Caldera Condensación", "Caldera Baja Temperatura"};
const Clave kBombasDeCalor{"Bomba de Calor", "Bomba de Calor - Caudal Ref. Variable",
                           "Maquina frigorífica", "Máquina frigorífica - Caudal Ref. Variable"};
constexpr const char* kConocido = "Conocido (Ensayado/justificado)";

const TablaTipos<Instalacion>& generadores() {
    const Clave cualquiera = Clave::cualquiera();
    // Some patterns overlap: an electric boiler with the kConocido mode fits both the
    // CalderaElectricaConocida entry and the following one, whose mode is cualquiera, and Efecto
    // Joule has the same pair. The specific entry stands first; keep that order when adding
    // entries. Combustion boilers exclude "Electricidad", so they don't compete with the electric
    // ones.
    static const TablaTipos<Instalacion> tabla{
        &items<pg::tipo, pg::combustible, pg::modo>,
        {
            filaImportable<CalderaConocida>({kCalderas, Clave::salvo("Electricidad"), kConocido}),
            filaImportable<CalderaEstimada>(
                {kCalderas, Clave::salvo("Electricidad"), "Estimado según Instalación"}),
            filaImportable<CalderaEstimadaPorCurva>(
                {kCalderas, Clave::salvo("Electricidad"), "Estimado según curva de rendimiento"}),
            filaImportable<CalderaElectricaConocida>({kCalderas, "Electricidad", kConocido}),
            filaImportable<CalderaElectricaEstimada>({kCalderas, "Electricidad", cualquiera}),
            filaImportable<EfectoJouleConocida>({"Efecto Joule", cualquiera, kConocido}),
            filaImportable<EfectoJouleEstimada>({"Efecto Joule", cualquiera, cualquiera}),
            filaImportable<EquipoRendimientoConstante>(
                {"Equipo de Rendimiento Constante", cualquiera, cualquiera}),
            filaImportable<BombaDeCalorConocida>({kBombasDeCalor, cualquiera, kConocido}),
            filaImportable<BombaDeCalorEstimada>(
                {kBombasDeCalor, cualquiera, "Estimado según Instalación"}),
            filaImportable<BombaDeCalorEstimadaPorCurva>(
                {kBombasDeCalor, cualquiera, "Estimado según curva de rendimiento"}),
        }};
    return tabla;
}

// The text at code item `i` of a host row in a host list; nullopt when the
// item is no code of that list.
std::optional<std::string> textoDeCodigo(const qv4z::Valor& fila, int i, const char* lista) {
    // Covers rows that are no sequence or are too short, so the indexing below stays within the
    // row.
    if (!fila.esSecuencia() || static_cast<std::size_t>(i) >= fila.size()) return std::nullopt;
    const qv4z::Valor& v = fila[i];
    // Booleans are refused explicitly so that a true is not taken for code 1.
    if (!v.esEntero() || v.esBool()) return std::nullopt;
    const auto textos = fuenteHost().listaValores(lista);
    const auto c = v.comoEntero();
    // The code is a zero-based index into the list. With three texts, code 2 gives the last one,
    // while 3 and -1 give nullopt. The sign is tested before the cast, which would turn a negative
    // code into a huge index.
    if (c < 0 || static_cast<std::size_t>(c) >= textos.size()) return std::nullopt;
    return textos[static_cast<std::size_t>(c)];
}

// Fans, pumps and towers carry their type and mode as host codes: the type in
// the kind's list, the mode in the constant-flow list for the constant-flow
// (one-speed) type and in the variable-flow list for any other.
struct ListasAuxiliar {
    const char* tipos;
    const char* unaVelocidad;
};
// Any position other than fans or pumps falls through to the tower lists, so a further kind of
// auxiliary needs its own branch here before the templates are instantiated for it.
template <int Posicion>
constexpr ListasAuxiliar kListasAuxiliar =
    Posicion == pi::ventiladores
        ? ListasAuxiliar{"listadoOpcionesVentiladores", "Ventilador de caudal constante"}
    : Posicion == pi::bombas ? ListasAuxiliar{"listadoOpcionesBombas", "Bomba de caudal constante"}
                             : ListasAuxiliar{"listadoOpcionesTorreDeRefrigeracion",
                                              "Torre de refrigeración: 1 velocidad"};

// The type has to be resolved first because it selects the list in which the mode code is looked
// up. The same mode code can thus mean different texts: for "Bomba de caudal constante" it indexes
// the constant-flow list, for any other pump type the variable-flow one.
template <int Posicion>
std::optional<std::vector<std::string>> codigosAuxiliar(const qv4z::Valor& fila) {
    constexpr ListasAuxiliar listas = kListasAuxiliar<Posicion>;
    auto tipo = textoDeCodigo(fila, pa::tipo, listas.tipos);
    if (!tipo) return std::nullopt;
    auto modo = textoDeCodigo(fila, pa::modo,
                              *tipo == listas.unaVelocidad
                                  ? "listadoOpcionesConsumoBombasOVentiladores"
                                  : "listadoOpcionesConsumoBombasOVentiladoresCaudalVariable");
    if (!modo) return std::nullopt;
    return std::vector<std::string>{std::move(*tipo), std::move(*modo)};
}

// The known class serves both speeds, since its two entries differ only in the type text. The
// plain estimate belongs to the one-speed type, and the estimates by steps or by curve to the
// variable one. The variable argument must equal the host list's text exactly, as codigosAuxiliar
// produces the key from that list.
template <int Posicion, class Conocido, class Estimado, class PorEscalones, class PorCurva>
TablaTipos<Instalacion> auxiliares(const char* variable) {
    const char* unaVelocidad = kListasAuxiliar<Posicion>.unaVelocidad;
    return {&codigosAuxiliar<Posicion>,
            {
                filaImportable<Conocido>({unaVelocidad, kConocido}),
                filaImportable<Estimado>({unaVelocidad, "Estimado"}),
                filaImportable<Conocido>({variable, kConocido}),
                filaImportable<PorEscalones>({variable, "Estimado por escalones"}),
                filaImportable<PorCurva>({variable, "Estimado por curva"}),
            }};
}

}  // namespace

const TablaTipos<Instalacion>& tablaTiposInstalacion(int posicion) {
    // With sinClaves and a single entry with no patterns, the row's content plays no part in the
    // choice: the list alone determines the class. airePrimario works the same way.
    static const TablaTipos<Instalacion> contribuciones{
        &sinClaves, {filaImportable<ContribucionEnergetica>({})}};
    // Lighting spells its known mode with a small e and no space before the bracket, unlike
    // kConocido, so the shared constant would not match here.
    static const TablaTipos<Instalacion> iluminacion{
        &items<qv4z::posiciones::iluminacion::modo>,
        {filaImportable<IluminacionConocida>({"Conocido(ensayado/justificado)"}),
         filaImportable<IluminacionEstimada>({"Estimado"})}};
    static const TablaTipos<Instalacion> airePrimario{&sinClaves,
                                                      {filaImportable<AirePrimario>({})}};
    static const TablaTipos<Instalacion> ventiladores =
        auxiliares<pi::ventiladores, VentiladorConocido, VentiladorEstimado,
                   VentiladorEstimadoPorEscalones, VentiladorEstimadoPorCurva>(
            "Ventilador de varias velocidades");
    static const TablaTipos<Instalacion> bombas =
        auxiliares<pi::bombas, BombaConocida, BombaEstimada, BombaEstimadaPorEscalones,
                   BombaEstimadaPorCurva>("Bomba de varias velocidades");
    static const TablaTipos<Instalacion> torres =
        auxiliares<pi::torres, TorreRefrigeracionConocida, TorreRefrigeracionEstimada,
                   TorreRefrigeracionEstimadaPorEscalones, TorreRefrigeracionEstimadaPorCurva>(
            "Torre de refrigeración: velocidad variable");
    // Both ends are included, and every position between them gets the generator table, so the
    // generator lists must stay contiguous in the host array. The six statics above are already
    // built by the time this is tested, even on a first call for a generator.
    if (posicion >= pi::primerGrupoGeneradores && posicion <= pi::ultimoGrupoGeneradores)
        return generadores();
    switch (posicion) {
        case pi::contribuciones:
            return contribuciones;
        case pi::iluminacion:
            return iluminacion;
        case pi::aireprimario:
            return airePrimario;
        case pi::ventiladores:
            return ventiladores;
        case pi::bombas:
            return bombas;
        case pi::torres:
            return torres;
        default:
            // An unknown position is a caller's error and raises an exception, unlike an
            // unreadable row, for which the key readers return nullopt.
            throw std::out_of_range("no list " + std::to_string(posicion) +
                                    " in the host installations array");
    }
}

}  // namespace norv::interfazQiv
