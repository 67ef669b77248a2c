/*
 * Reads pieces of an element's host data and words each failure around the element's stored name.
 * itemElemento picks one item out of a host list and numeroElemento turns a value into a figure,
 * so a bad item is reported with both the element and the item. leerSistemaConstructivoPorNombre
 * resolves a construction by name, first among the project's own, then among the host snapshot's
 * compositions, and otherwise writes a warning.
 */
#include "norv/librerias/interfazQiv_v23449/models/envolvente/lecturaElementoHost.h"

#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

namespace {

std::string nombreDe(const modelo::Model& e) {
    const modelo::Dato& n = e.get("nombre");
    return n.esValor() ? n.valor().strEnMensaje() : std::string("sin nombre");
}

// "de la fila", "del bloque": `que` after "de", its article "el" contracted.
std::string deQue(std::string_view que) {
    // "el bloque" gives "del bloque": substr(3) drops the article together with its space.
    if (que.starts_with("el ")) return "del " + std::string(que.substr(3));
    return "de " + std::string(que);
}

}  // namespace

const qv4z::Valor& itemElemento(const modelo::Model& elemento, const qv4z::Valor& lista, int i,
                                const char* que) {
    if (!lista.esSecuencia())
        throw qv4z::ErrorValor("El cerramiento " + nombreDe(elemento) + ": " + que +
                               " no es una lista: " + lista.repr(60));
    // The size is made signed so that it compares correctly with a negative `i`. With n = 3 the
    // indexes -3 to 2 pass, while 3 and -4 throw; an empty list rejects every index.
    const long n = static_cast<long>(lista.size());
    if (i >= n || -i > n)
        throw qv4z::ErrorValor("El cerramiento " + nombreDe(elemento) + ": falta el elemento " +
                               std::to_string(i) + " " + deQue(que));
    return lista[i];
}

std::string figuraDelCerramiento(const modelo::Model& elemento, std::string_view que) {
    const modelo::Dato& n = elemento.get("nombre");
    return std::string(que) + " del cerramiento «" +
           (n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : nombreDe(elemento)) + "»";
}

double numeroElemento(const modelo::Model& elemento, const qv4z::Valor& v, const char* que) {
    return qv4z::cifraExigida(v, figuraDelCerramiento(elemento, que));
}

void leerSistemaConstructivoPorNombre(Cerramiento& c, const qv4z::Valor& nombreHost,
                                      const char* campo) {
    using qv4z::Valor;
    // The name is decoded before any comparison because the composition names below are decoded
    // the same way.
    const Valor nombre = convierteAUnicode(nombreHost);
    const std::string texto = nombre.esTexto() ? nombre.comoTexto() : nombre.strEnMensaje();
    auto p = c.proyecto();
    if (auto s = sistemaDeProyecto(p, texto)) {
        c.set(campo, s);
        return;
    }
    // Without a project there is no snapshot to search and no import notes to write to, so the
    // field is left alone with no warning.
    if (!p) return;
    const Valor composiciones = snapshot(*p).listadoComposicionesCerramientos();
    if (composiciones.esSecuencia()) {
        for (const Valor& comp : composiciones.comoLista()) {
            if (!comp.esObjeto()) continue;
            if (convierteAUnicode(comp.comoObjeto()->get("nombre", Valor())) != nombre) continue;
            // The import call receives only the record, so the project and the composition must be
            // on it beforehand. The element is linked last, so an import that throws leaves
            // `campo` untouched.
            auto s = modelo::crear<SistemaConstructivo>();
            s->set("proyecto", p);
            s->set("datosOriginalQiv", comp);
            importarSistemaConstructivoDeQiv(*s);
            c.set(campo, s);
            return;
        }
    }
    anotarAviso(*p, "El cerramiento " + nombreDe(c) +
                        " nombra un sistema constructivo que no existe: " + texto);
}

}  // namespace norv::interfazQiv
