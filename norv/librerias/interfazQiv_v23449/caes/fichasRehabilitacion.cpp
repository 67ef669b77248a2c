// Deep renovation sheets: the building's final energy before and after the action, and the
// justification of the changed equipment, the changed envelope and the final energy by fuel
// and service.
#include <array>

#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norv::interfazQiv::caes {

using qv4z::formatoFijo;
using qv4z::redondear;
using qv4z::Valor;

double numeroResultado(const qv4z::ObjetoHost& r, const std::string& nombre) {
    // A result that is not a number raises an error naming it, instead of entering the sums as 0.
    // The solar and heat pump sheets read their demands through here too.
    const auto x = qv4z::leerNumero(r.get(nombre));
    if (!x) throw ErrorDatosCae("El resultado " + nombre + " de la calificación no es un número");
    return *x;
}

std::shared_ptr<qv4z::ObjetoHost> resultadosMejorado(const ConjuntoMedidaMejora& conjunto) {
    // Callers use the pointer without testing it, so the missing rating is turned here into an
    // error that names the set.
    auto r = conjunto.resultados();
    if (!r)
        throw ErrorDatosCae("El conjunto de medidas «" + texto(conjunto, "nombre") +
                            "» no tiene calificación del edificio mejorado");
    return r;
}

namespace {

// Opens a new line with an indented dash for each detail of a piece of equipment.
const char* const kSangria = "<br/>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;- ";

// A value as the justification writes it: texts as they are (markup escaped), numbers in
// their plain form (12.0, 92.5).
std::string textoValor(const Valor& v) {
    return escaparMarcas(v.str());
}

bool vacio(const Valor& v) {
    // None and the empty text both mean no value. A numeric zero does not, so it is printed.
    return v.esNone() || (v.esTexto() && v.comoTexto().empty());
}

Valor elemento(const Valor& entrada, std::size_t i) {
    // The length is checked on each access, so any position from 0 to 6 can be read afterwards
    // without another test.
    if (!entrada.esSecuencia() || entrada.size() != 7)
        throw ErrorDatosCae("Entrada de equipo cambiado sin sus siete valores");
    return entrada[i];
}

// Of the seven values it prints the name (1), the kind (3), the fuel (2) and then the seasonal
// performances in 4 to 6. Position 0 is not shown.
std::string bloqueEquipo(const Valor& e) {
    std::string t = "<br/>· Nombre: " + textoValor(elemento(e, 1));
    t += std::string(kSangria) + "Tipo: " + textoValor(elemento(e, 3));
    t += std::string(kSangria) + "Combustible: " + textoValor(elemento(e, 2));
    static const std::array<std::pair<std::size_t, const char*>, 3> rendimientos{
        {{4, "ACS"}, {5, "Calefaccion"}, {6, "Refrigeracion"}}};
    for (const auto& [i, servicio] : rendimientos) {
        const Valor r = elemento(e, i);
        // Equipment that does not give a service has no value in its place, and the line is left
        // out instead of showing a bare "%".
        if (!vacio(r))
            t += std::string(kSangria) + "Rendimiento estacional " + servicio + ": " +
                 textoValor(r) + "%";
    }
    return t;
}

Valor campoFila(const Valor& fila, const char* clave) {
    if (!fila.esMapa()) throw ErrorDatosCae("Fila de elemento rehabilitado que no es un mapa");
    // A missing key gives None, the same as a key stored as None; lineaEnvolvente relies on this
    // to tell added elements from removed ones.
    const Valor* v = fila.comoMapa().buscar(Valor(clave));
    return v ? *v : Valor();
}

// One line for a wall or a window of the changed envelope. The two U values decide its wording,
// and esHueco changes the name of a new element and some blanks.
std::string lineaEnvolvente(const Valor& fila, bool esHueco) {
    const std::string inicio = "<br/> " + textoValor(campoFila(fila, "nombre")) + ": " +
                               textoValor(campoFila(fila, "Superficie")) + " m²,";
    const Valor base = campoFila(fila, "U_base"), mejora = campoFila(fila, "U_mejora");
    // No base U means the element is new, and no improved U means it was removed. The base is
    // tested first, so a row lacking both is described as new. With both present the line reads
    // from one U to the other.
    if (base.esNone())
        return inicio + (esHueco ? "&nbsp;  nuevo hueco" : "&nbsp; nuevo cerramiento") +
               " -> U mejora " + textoValor(mejora) + " W/m²K";
    if (mejora.esNone())
        return inicio + "&nbsp;  U base " + textoValor(base) + (esHueco ? " W/m²K" : " W/m²K ") +
               " -> elemento eliminado en el caso mejorado";
    return inicio + (esHueco ? "&nbsp;  U base " : " &nbsp; U base ") + textoValor(base) +
           " W/m²K -> U mejora " + textoValor(mejora) + " W/m²K";
}

std::string desgloseCombustibles(const qv4z::ObjetoHost& r, double superficie) {
    // The first text is the piece of the result's name and the second the label shown. Their order
    // here is the order of the lines under each fuel.
    static const std::array<std::pair<const char*, const char*>, 8> servicios{{
        {"ACS", "ACS"},
        {"Cal", "CALEFACCIÓN"},
        {"Ref", "REFRIGERACIÓN"},
        {"Contrib", "CONTRIBUCIONES ENERGÉTICAS"},
        {"Ilum", "ILUMINACIÓN"},
        {"Ventiladores", "VENTILADORES"},
        {"Bombas", "BOMBEO"},
        {"TorresRef", "TORRES DE REFRIGERACIÓN"},
    }};
    const Valor& nombres = r.get("diccNombresCombustibles");
    if (!nombres.esMapa())
        throw ErrorDatosCae("diccNombresCombustibles de la calificación no es un mapa");
    std::string t;
    for (const auto& [clave, combustible] : nombres.comoMapa()) {
        // The fuel's name is the map's value, not its key, and becomes part of the result's name:
        // "enFinal", "Contrib" and "Electricidad" make enFinalContrib_Electricidad.
        const std::string comb = combustible.str();
        for (const auto& [infijo, etiqueta] : servicios) {
            // Each pair of fuel and service must exist as a number in the rating; a missing one
            // makes numeroResultado throw instead of shortening the list.
            const double v = numeroResultado(r, std::string("enFinal") + infijo + "_" + comb);
            // Zero consumption gets no line, while a negative figure is shown. Results are per
            // square metre: 12.4 over 150 m² is written as 1860 kWh.
            if (v != 0.0)
                t += std::string("<br/>") + etiqueta + ": Consumo de energía final de " +
                     formatoFijo(v * superficie, 0) + " kWh de " + escaparMarcas(comb);
        }
    }
    return t;
}

}  // namespace

modelo::Clase& Ficha_Res080_envolvente_rehabilitacionProfunda::claseModelo() {
    // The two energies are totals in kWh for the whole building, not per square metre.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha_Res080_envolvente_rehabilitacionProfunda>(
            "Ficha_Res080_envolvente_rehabilitacionProfunda", {&Ficha::claseModelo()})
            .campos({
                modelo::FloatField("enFinalAntesActuacion")
                    .verbose_name("enFinalAntesActuacion (kWh)")
                    .default_(0.0),
                modelo::FloatField("enFinalDespuesActuacion")
                    .verbose_name("enFinalDespuesActuacion (kWh)")
                    .default_(0.0),
            })
            .registrar();
    return c;
}

Ficha_Res080_envolvente_rehabilitacionProfunda::Ficha_Res080_envolvente_rehabilitacionProfunda() {
    fijarTipo("RES080", "Rehabilitación profunda de un edificio de viviendas");
}

// Multiplies both ratings' final energy by the base project's area, so that before and after are
// compared on the same surface, and then corrects the second figure for lost contributions.
void Ficha_Res080_envolvente_rehabilitacionProfunda::get_parametros_calculo() {
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    Proyecto& base = conjunto.proyectoExigido();
    const double superficie = base.getFloat("superficie");
    const auto antes = base.resultados();
    set("enFinalAntesActuacion", redondear(numeroResultado(*antes, "enFinal") * superficie, 1));
    const auto despues = resultadosMejorado(conjunto);
    double enFinalDespues = numeroResultado(*despues, "enFinal") * superficie;
    // Electricity the contributions no longer supply is drawn from the grid instead.
    const double diferencia = (numeroResultado(*antes, "enFinalContrib_Electricidad") -
                               numeroResultado(*despues, "enFinalContrib_Electricidad")) *
                              superficie;
    // Applied in one direction. If contributions fall from 10 to 4 per square metre over 100 m²,
    // 600 kWh are added, and 4000 becomes 4600; if they grow, nothing is subtracted here.
    if (diferencia > 0.0) enFinalDespues += diferencia;
    set("enFinalDespuesActuacion", redondear(enFinalDespues, 1));
}

// Composes the text in a fixed order: changed equipment before and after, changed envelope, and
// final energy by fuel and service with its total. It reads the projects and ratings directly and
// not the two stored energies.
std::string Ficha_Res080_envolvente_rehabilitacionProfunda::justificacion() const {
    ConjuntoMedidaMejora& conjunto = conjuntoExigido();
    Proyecto& base = conjunto.proyectoExigido();
    const double superficie = base.getFloat("superficie");
    const auto antes = base.resultados();
    // The first list holds the equipment of the base project and the second that of the improved
    // one. The headings below are written even when a list is empty.
    const auto [equiposBase, equiposMejora] = conjunto.get_cambios_equipos_ACS_Cal();
    // Read after the change lists, which may have just had the host rate the set.
    const auto despues = resultadosMejorado(conjunto);

    const char* const kEquiposPartida =
        "<font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA SITUACION DE "
        "PARTIDA<br/></strong></font>";
    std::string t = std::string("<br/>") + kEquiposPartida;
    for (const auto& e : equiposBase) t += bloqueEquipo(e);
    t += "<br/><br/><font size='12'><strong>EQUIPOS QUE HAN CAMBIADO PRESENTES EN LA "
         "REHABILITACION<br/></strong></font>";
    for (const auto& e : equiposMejora) t += bloqueEquipo(e);

    const auto [cerramientos, huecos] = conjunto.get_datos_envolvente_rehabilitados_res080();
    t += std::string("<br/><br/>") + kEquiposPartida;
    // Unlike the equipment, the walls and the windows have a heading of their own only when there
    // are rows to put under it.
    if (cerramientos.size() > 0) {
        t += "<br/><u>CERRAMIENTOS MODIFICADOS PRESENTES EN LA SITUACIÓN DE PARTIDA Y "
             "MEJORADA</u><br/>";
        for (std::size_t i = 0; i < cerramientos.size(); ++i)
            t += lineaEnvolvente(cerramientos[i], false);
    }
    if (huecos.size() > 0) {
        t += "<br/><br/><u>HUECOS MODIFICADOS PRESENTES EN LA SITUACIÓN DE PARTIDA Y "
             "MEJORADA</u><br/>";
        for (std::size_t i = 0; i < huecos.size(); ++i) t += lineaEnvolvente(huecos[i], true);
    }
    t += "<br/><br/><br/><font size='14'><strong>CONSUMOS DE ENERGÍA FINAL DESGLOSADOS POR "
         "SERVICIO Y COMBUSTIBLE<br/></strong></font><br/>";
    // The total comes from the rating's own enFinal and is not the sum of the lines above it,
    // which are each rounded to whole kWh and so may not add up to it exactly.
    t += kSituacionPartida + desgloseCombustibles(*antes, superficie) +
         "<br/>TOTAL CONSUMOS: " + formatoFijo(numeroResultado(*antes, "enFinal") * superficie, 0) +
         " kWh";
    t += kTrasActuacion + desgloseCombustibles(*despues, superficie) + "<br/>TOTAL CONSUMOS: " +
         formatoFijo(numeroResultado(*despues, "enFinal") * superficie, 0) + " kWh";
    return t;
}

nlohmann::json Ficha_Res080_envolvente_rehabilitacionProfunda::get_dict_datos() const {
    // Made before the dictionary, so an error in the ratings or the change lists comes out before
    // any of it is built.
    const std::string j = justificacion();
    return {{"codigo", texto(*this, "codigo")},
            {"enFinalAntesActuacion", getFloat("enFinalAntesActuacion")},
            {"enFinalDespuesActuacion", getFloat("enFinalDespuesActuacion")},
            {"duracion", getFloat("duracion")},
            {"justificacion", j}};
}

modelo::Clase& Ficha_Ter080_envolvente_rehabilitacionProfunda::claseModelo() {
    // Same fields, calculation and justification as RES080, through its class as parent.
    static modelo::Clase& c = modelo::Declaracion<Ficha_Ter080_envolvente_rehabilitacionProfunda>(
                                  "Ficha_Ter080_envolvente_rehabilitacionProfunda",
                                  {&Ficha_Res080_envolvente_rehabilitacionProfunda::claseModelo()})
                                  .registrar();
    return c;
}

Ficha_Ter080_envolvente_rehabilitacionProfunda::Ficha_Ter080_envolvente_rehabilitacionProfunda() {
    // Replaces the code and title that the RES080 constructor has just set.
    fijarTipo("TER080", "Rehabilitación profunda de un edificio existente del sector terciario.");
}

}  // namespace norv::interfazQiv::caes
