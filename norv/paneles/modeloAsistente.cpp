/*
 * Holds the one table of operations through which the measure-set windows reach the projects, and
 * the functions that call it. The default operations look at vg() when called, not when built, so
 * they follow whichever project is current. Operations that change something pass through exigir
 * and throw if absent, while the lists of names and notices come back empty.
 */
#include "norv/paneles/modeloAsistente.h"

#include <stdexcept>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"

namespace norv::paneles {

using estadoComun::vg;

ModeloAsistente modeloDelCatalogo() {
    ModeloAsistente m;
    m.crearOModificarConjunto = [](const std::string& nombre) {
        if (!vg().proyecto)
            throw std::runtime_error(
                "no hay un proyecto de trabajo: no se puede crear el conjunto");
        auto c = vg().proyecto->crearOModificarConjunto(nombre);
        // The set also joins the auxiliary project, unless both are the same project, which
        // already has it.
        if (vg().proyectoAuxiliar && vg().proyectoAuxiliar != vg().proyecto)
            vg().proyectoAuxiliar->annadirConjunto(c);
        return c;
    };
    m.marcarEsNorv = [](norvModels::ConjuntoMedidaMejora& c) { c.esNorv = true; };
    m.exportarAInterfazQiv = [] {
        if (vg().proyecto) vg().proyecto->exportarAInterfazQiv();
    };
    m.avisosGuardado = [] {
        return vg().proyecto ? interfazQiv::avisosGuardado(*vg().proyecto->proyecto())
                             : std::vector<std::string>{};
    };
    m.nombresConjuntos = [] {
        return vg().proyectoAuxiliar ? vg().proyectoAuxiliar->nombresConjuntos()
                                     : std::vector<std::string>{};
    };
    // The working copy's: the groups its export writes over.
    m.nombresGrupos = [] {
        return vg().proyecto ? vg().proyecto->nombresGrupos() : std::vector<std::string>{};
    };
    return m;
}

namespace {
// Built on first use, so it does not depend on the order in which static objects are initialised.
ModeloAsistente& modelo() {
    static ModeloAsistente m = modeloDelCatalogo();
    return m;
}

// Returns the reference it was given, so f must outlive the call, as the table's members do.
template <class F>
const F& exigir(const F& f, const char* nombre) {
    if (!f) throw std::logic_error(std::string("el modelo del catálogo no ofrece ") + nombre);
    return f;
}
}  // namespace

// Replaces the whole table: operations left empty in m do not fall back to the defaults.
void fijarModeloAsistente(ModeloAsistente m) {
    modelo() = std::move(m);
}

const ModeloAsistente& modeloAsistente() {
    return modelo();
}

// Never returns null, so callers may dereference the result at once, as the set-name window does
// to mark it.
std::shared_ptr<norvModels::ConjuntoMedidaMejora> crearOModificarConjunto(
    const std::string& nombre) {
    auto c = exigir(modelo().crearOModificarConjunto, "crearOModificarConjunto")(nombre);
    if (!c) throw std::runtime_error("no se ha podido crear el conjunto de medidas de mejora");
    return c;
}

void marcarEsNorv(norvModels::ConjuntoMedidaMejora& conjunto) {
    exigir(modelo().marcarEsNorv, "esNorv")(conjunto);
}

std::vector<std::string> exportarProyectoAInterfazQiv() {
    exigir(modelo().exportarAInterfazQiv, "exportarAInterfazQiv")();
    // Asked only after the export, and not at all if that throws.
    return modelo().avisosGuardado ? modelo().avisosGuardado() : std::vector<std::string>{};
}

std::vector<std::string> nombresConjuntosAuxiliar() {
    return modelo().nombresConjuntos ? modelo().nombresConjuntos() : std::vector<std::string>{};
}

std::vector<std::string> nombresGruposAnfitrion() {
    return modelo().nombresGrupos ? modelo().nombresGrupos() : std::vector<std::string>{};
}

}  // namespace norv::paneles
