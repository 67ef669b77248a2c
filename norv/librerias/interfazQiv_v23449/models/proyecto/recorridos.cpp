#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"

#include <exception>
#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// The project's records of one family, in record order.
template <class T>
std::vector<std::shared_ptr<T>> deProyecto(const Proyecto& p, const char* relacion) {
    std::vector<std::shared_ptr<T>> res;
    for (const auto& r : p.relacionados(relacion))
        if (auto t = std::dynamic_pointer_cast<T>(r)) res.push_back(t);
    return res;
}

template <class T>
qv4z::Valor arraysDe(Proyecto& p, const char* relacion) {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (const auto& r : deProyecto<T>(p, relacion)) {
        if (r->esCorrecto())
            lista.push(r->exportarAAplicacionQiv());
        else
            p.erroresExportacion.push_back(r);
    }
    return lista;
}

// How the XML walk names a record in its error text.
std::string textoRegistro(const modelo::Model& r) {
    const modelo::Dato& nombre = r.get("nombre");
    return r.nombreClase() + ": " + (nombre.esValor() ? nombre.valor().str() : nombre.repr());
}

// Calls `escribir` on every record of every family, in document order.
template <class F>
void paraCadaRegistro(const Proyecto& p, F&& escribir) {
    for (const auto& r : deProyecto<Zona>(p, "zonas")) escribir(*r);
    for (const auto& r : deProyecto<PatronSombra>(p, "patronesSombra")) escribir(*r);
    for (const auto& r : deProyecto<Cerramiento>(p, "cerramientos")) escribir(*r);
    for (const auto& r : deProyecto<PuenteTermico>(p, "puentesTermicos")) escribir(*r);
    for (const auto& r : deProyecto<Hueco>(p, "huecos")) escribir(*r);
    for (const auto& r : deProyecto<Instalacion>(p, "instalaciones")) escribir(*r);
}

}  // namespace

qv4z::Valor arraysEnvolventeAplicacionQiv(Proyecto& p) {
    qv4z::Valor res = qv4z::Valor::lista();
    // Each list under the name its import keeps unread entries by.
    res.push(conFilasConservadas(p, "cerramientos", arraysDe<Cerramiento>(p, "cerramientos")));
    res.push(conFilasConservadas(p, "huecos", arraysDe<Hueco>(p, "huecos")));
    res.push(
        conFilasConservadas(p, "puentesTermicos", arraysDe<PuenteTermico>(p, "puentesTermicos")));
    res.push(conFilasConservadas(p, "zonas", arraysDe<Zona>(p, "zonas")));
    return res;
}

std::vector<std::string> escribirRegistrosXML(Proyecto& p, pugi::xml_node padre) {
    std::vector<std::string> errores;
    paraCadaRegistro(p, [&](auto& r) {
        // Written into a scratch node and moved over only when complete.
        pugi::xml_document borrador;
        try {
            r.exportarAXML(borrador.append_child("borrador"));
        } catch (const std::exception& e) {
            errores.push_back("Error al exportar " + textoRegistro(r) + ": " + e.what());
            return;
        }
        for (pugi::xml_node hijo : borrador.first_child().children()) padre.append_copy(hijo);
    });
    return errores;
}

void escribirRegistrosGbXML(Proyecto& p, pugi::xml_node campus) {
    paraCadaRegistro(p, [&](auto& r) { r.exportarAGbXML(campus); });
}

}  // namespace norv::interfazQiv
