/*
 * Walks a project's records list by list and writes them out in three forms: the host's envelope
 * arrays, an XML document and a gbXML document. Each walk hands the record to its own export
 * method, so what is decided here is the order, the destination node and what a failing record
 * does to the rest. The host and gbXML walks stop at the first exception, while the XML walk
 * collects messages and goes on. The host walk also changes the project, noting in it the records
 * left out and values the host does not keep.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"

#include <exception>
#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesXML.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::datosEnvolvente;

// A record as a message names it, by the project's list it is in ("el hueco «V1»").
std::string registroEnMensaje(const modelo::Model& r, std::string_view relacion) {
    // Keys are the relation names the walks below pass in, and the words carry their article
    // because the messages are in Spanish.
    static const std::pair<std::string_view, const char*> kCual[] = {
        {"cerramientos", "el cerramiento"},
        {"huecos", "el hueco"},
        {"puentesTermicos", "el puente térmico"},
        {"zonas", "la zona"},
        {"instalaciones", "la instalación"},
        {"patronesSombra", "el patrón de sombras"},
        {"materiales", "el material"}};
    // Stays for a relation missing from the table, so a message can still be built.
    const char* cual = "el registro";
    for (const auto& [lista, palabra] : kCual)
        if (lista == relacion) cual = palabra;
    const modelo::Dato& nombre = r.get("nombre");
    return std::string(cual) + " «" +
           (nombre.esValor() ? nombre.valor().strEnMensaje() : nombre.reprEnMensaje()) + "»";
}

// Does a record's part of a document or of the host's lists; a host calculation's refusal of
// one of the record's data fails naming the record, the plain reason after it, so that the
// build's failure says where it stopped and never the calculation's own name.
template <class F>
decltype(auto) enElRegistro(const modelo::Model& r, std::string_view relacion, F&& hacer) {
    // The return type follows the callable, so the same wrapper serves exports that return an
    // array and those that return nothing.
    try {
        return hacer();
    } catch (const std::exception& e) {
        // Any other exception leaves with its own type and text, without the record's name.
        if (!qv4z::motivos::esRechazoDelCalculo(e)) throw;
        throw modelo::ErrorModelo(registroEnMensaje(r, relacion) + ": " +
                                  qv4z::motivos::explicado(e));
    }
}

// Builds one host list from the records of a relation. The result can be shorter than the
// relation: with three records and the second not correct, it holds two arrays and the second
// record goes to erroresExportacion. Positions in the list therefore need not match positions in
// the relation.
template <class T>
qv4z::Valor arraysDe(Proyecto& p, const char* relacion) {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (const auto& r : registrosDeProyecto<T>(p, relacion)) {
        if (!r->esCorrecto()) {
            p.erroresExportacion.push_back(r);
            continue;
        }
        // The array is pushed first because the check after it reads it back as the last item.
        // Record types without valoresNoGuardadosEnAnfitrion skip that check at compile time.
        lista.push(enElRegistro(*r, relacion, [&] { return r->exportarAAplicacionQiv(); }));
        if constexpr (requires { r->valoresNoGuardadosEnAnfitrion(lista[-1]); })
            for (const auto& v : r->valoresNoGuardadosEnAnfitrion(lista[-1]))
                anotarValorNoGuardado(p, r, v);
    }
    return lista;
}

}  // namespace

qv4z::Valor arraysEnvolventeAplicacionQiv(Proyecto& p) {
    qv4z::Valor res = qv4z::Valor::lista();
    // The push order fixes each list's index in the result, and readers such as
    // Qiv::listadoCerramientos() take the elements from index 0.
    for (int posicion : {pe::elementos, pe::huecos, pe::puentesTermicos, pe::zonas})
        res.push(arrayEnvolventeAplicacionQiv(p, posicion));
    return res;
}

// Builds a single envelope list, so one can be refreshed without the other three. Openings have
// their own builder instead of arraysDe; an unknown position throws.
qv4z::Valor arrayEnvolventeAplicacionQiv(Proyecto& p, int posicion) {
    // Each list under the name its import keeps unread entries by.
    switch (posicion) {
        case pe::elementos:
            return conFilasConservadas(p, "cerramientos", arraysDe<Cerramiento>(p, "cerramientos"));
        case pe::huecos:
            return conFilasConservadas(p, "huecos", getArrayAplicacionQivHuecos(p, true));
        case pe::puentesTermicos:
            return conFilasConservadas(p, "puentesTermicos",
                                       arraysDe<PuenteTermico>(p, "puentesTermicos"));
        case pe::zonas:
            return conFilasConservadas(p, "zonas", arraysDe<Zona>(p, "zonas"));
        default:
            throw modelo::ErrorModelo("La envolvente del anfitrión no tiene la lista " +
                                      std::to_string(posicion));
    }
}

// Returns the messages gathered on the way; an empty vector means that no record threw and that
// every installation wrote something.
std::vector<std::string> escribirRegistrosXML(const Proyecto& p, pugi::xml_node padre) {
    std::vector<std::string> errores;
    // Returns whether the record wrote anything.
    auto escribir = [&](auto& r, std::string_view relacion) {
        try {
            return escribirEntero(padre, [&r](pugi::xml_node n) { r.exportarAXML(n); });
        } catch (const std::exception& e) {
            // The failure becomes a message and the walk continues with the next record.
            errores.push_back("Error al exportar " + registroEnMensaje(r, relacion) + ": " +
                              qv4z::motivos::textoDelFallo(e));
            return false;
        }
    };
    for (const auto& r : registrosDeProyecto<Cerramiento>(p, "cerramientos"))
        escribir(*r, "cerramientos");
    for (const auto& r : registrosDeProyecto<Hueco>(p, "huecos")) escribir(*r, "huecos");
    for (const auto& r : registrosDeProyecto<PuenteTermico>(p, "puentesTermicos"))
        escribir(*r, "puentesTermicos");
    for (const auto& r : registrosDeProyecto<PatronSombra>(p, "patronesSombra"))
        escribir(*r, "patronesSombra");
    // Materials are reached through their construction system, so one shared by two systems would
    // be written once for each.
    for (const auto& s : registrosDeProyecto<SistemaConstructivo>(p, "sistemasConstructivos"))
        for (const auto& m : s->materiales()) escribir(*m, "materiales");
    // An installation that writes nothing (a kind without a record in the
    // document, or services that form no installation type) is named: the
    // document's readers never learn of it.
    for (const auto& r : registrosDeProyecto<Instalacion>(p, "instalaciones")) {
        // escribir returns false both for a failure and for a record that wrote nothing, and the
        // count tells them apart. If it goes from 2 to 3, the failure is already reported; if it
        // stays at 2, the silent installation is named here.
        const auto antes = errores.size();
        if (!escribir(*r, "instalaciones") && errores.size() == antes)
            errores.push_back(
                "Sin registro en el documento XML: " + registroEnMensaje(*r, "instalaciones") +
                " (su tipo o sus servicios no tienen registro en él)");
    }
    return errores;
}

// First of two passes over the zones: this one passes true and the building node,
// escribirZonasTermicasGbXML passes false and the root.
void escribirEspaciosGbXML(const Proyecto& p, pugi::xml_node edificio) {
    for (const auto& z : registrosDeProyecto<Zona>(p, "zonas"))
        enElRegistro(*z, "zonas", [&] { z->exportarAGbXML(edificio, true); });
}

void escribirSuperficiesGbXML(const Proyecto& p, pugi::xml_node campus) {
    for (const auto& c : registrosDeProyecto<Cerramiento>(p, "cerramientos"))
        enElRegistro(*c, "cerramientos", [&] { c->exportarAGbXML(campus); });
}

void escribirTiposVentanaGbXML(const Proyecto& p, pugi::xml_node raiz) {
    for (const auto& h : registrosDeProyecto<Hueco>(p, "huecos"))
        enElRegistro(*h, "huecos", [&] { h->exportarAGbXML(raiz, false); });
}

void escribirInstalacionesGbXML(const Proyecto& p, pugi::xml_node raiz) {
    for (const auto& i : registrosDeProyecto<Instalacion>(p, "instalaciones"))
        enElRegistro(*i, "instalaciones", [&] { i->exportarAGbXML(raiz); });
    // Runs once all installations are written, over every loop directly under the root, including
    // those that were there before this call.
    for (pugi::xml_node bucle : raiz.children("HydronicLoop"))
        for (pugi::xml_node equipo : bucle.children("HydronicLoopEquipment"))
            xml::quitarCifrasVacias(equipo);
}

void escribirZonasTermicasGbXML(const Proyecto& p, pugi::xml_node raiz) {
    for (const auto& z : registrosDeProyecto<Zona>(p, "zonas"))
        enElRegistro(*z, "zonas", [&] { z->exportarAGbXML(raiz, false); });
}

}  // namespace norv::interfazQiv
