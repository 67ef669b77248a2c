/*
 * Sets up and takes down the two project copies held in the shared state vg(), and reconciles the
 * maker's sets with the host's. An opening gathers the last run's library projects, empties the
 * state and the registries, imports both copies, restores the stored sets and then lets the host's
 * own sets replace restored ones. Gathering comes before emptying in both directions, because the
 * shared state is where the list of projects is read from. Completing the energy prices stands
 * apart and works on whatever record it is given.
 */
#include "norv/preparativos/preparativos.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"

namespace norv::preparativos {

namespace {

using estadoComun::vg;
using ProyectoInterfazQiv = interfazQiv::Proyecto;
using norvModels::Proyecto;

// The library projects of the shared state's copies, each with the improved projects of its
// sets: the projects a run keeps.
std::vector<std::shared_ptr<ProyectoInterfazQiv>> proyectosDeLasCopias() {
    std::vector<std::shared_ptr<ProyectoInterfazQiv>> res;
    // Pointers to the two slots, so that neither shared pointer is copied; an empty slot adds
    // nothing.
    for (const auto* copia : {&vg().proyecto, &vg().proyectoAuxiliar}) {
        if (!*copia) continue;
        const auto& p = (*copia)->proyecto();
        res.push_back(p);
        for (const auto& c : interfazQiv::conjuntosDe(*p))
            if (auto mejorado = c->getRegistro<ProyectoInterfazQiv>("proyectoMejorado"))
                res.push_back(std::move(mejorado));
    }
    return res;
}

// Those still registered discarded with what they own.
void descartar(const std::vector<std::shared_ptr<ProyectoInterfazQiv>>& proyectos) {
    // The check is made at each turn, not once beforehand: discarding a project can take its
    // improved projects, which come later in this same list.
    for (const auto& p : proyectos)
        if (p->registrado()) interfazQiv::descartarProyecto(*p);
}

// Only references are dropped here and nothing is unregistered, so a caller that wants the
// projects discarded must gather them first.
void vaciarEstado() {
    auto& estado = vg();
    estado.proyecto = estado.proyectoAuxiliar = nullptr;
    estado.conjunto = nullptr;
    estado.listadoElementos.clear();
}

}  // namespace

void soltarProyectos() {
    descartar(proyectosDeLasCopias());
    vaciarEstado();
    norvModels::quitarCarpetasConjuntosVacias();
}

void inicializarProyecto() {
    // The reset takes every record of the last run's copies but the projects: they go after
    // it, when discarding them walks registries that are all but empty (before it, two walks of
    // the whole building, seconds on a large one).
    const auto anteriores = proyectosDeLasCopias();
    // The list above holds its own references, so the old projects outlive this emptying and both
    // resets.
    vaciarEstado();
    Proyecto::resetearTodasLasClases();
    ProyectoInterfazQiv::resetTodosObjetos();
    descartar(anteriores);
    vg().proyecto = Proyecto::importarDeInterfazDeQiv(false);
    vg().proyectoAuxiliar = Proyecto::importarDeInterfazDeQiv(true);
    if (auto admin = vg().proyectoAuxiliar->datosAdministrativos())
        admin->set("nombre", "proyecto auxiliar");
    norvModels::crearCarpetaConjuntos(vg().proyecto->rutaArchivosConjuntos);
    (void)getDiccInformacionExtra();
    // Must follow the restore, which sets esNorv on the sets it finds: that flag decides which
    // sets can give way.
    comprobarConjuntos();
    for (const auto& a : vg().proyectoAuxiliar->avisosElementos()) spdlog::warn("{}", a);
}

void inicializarProyectoInfoExtra() {
    Proyecto::resetearTodasLasClases();
    vg().proyecto = Proyecto::importarDeInterfazDeQiv(false);
}

// With a maker's set A and a user set B in the list, and two originals named A, the list ends as
// B, A, A: both originals are appended and the restored A leaves.
void comprobarConjuntos() {
    auto& auxiliar = vg().proyectoAuxiliar;
    if (!auxiliar) return;
    std::vector<std::shared_ptr<norvModels::ConjuntoMedidaMejora>> quitar;
    // Sets appended below are not examined.
    const auto alEmpezar = auxiliar->conjuntos;
    // Runs over the copy because push_back on the real list can move its storage under the loop.
    for (const auto& c : alEmpezar) {
        if (!c->esNorv) continue;
        for (const auto& original : auxiliar->listadoConjuntosOriginales) {
            if (original->nombre() != c->nombre()) continue;
            // A set enters once per matching original, so two originals of its name put it here
            // twice.
            quitar.push_back(c);
            auxiliar->conjuntos.push_back(original);
        }
    }
    // Each listed set leaves once: its first place in the list.
    std::vector<norvModels::ConjuntoMedidaMejora*> hechos;
    for (const auto& c : quitar) {
        if (std::find(hechos.begin(), hechos.end(), c.get()) != hechos.end()) continue;
        hechos.push_back(c.get());
        auto& l = auxiliar->conjuntos;
        if (auto it = std::find(l.begin(), l.end(), c); it != l.end()) l.erase(it);
    }
}

void actualizacionPreciosEnergia(modelo::Model& instancia) {
    auto catalogo = norvModels::PreciosEnergia::getOrCreate();
    auto precios = instancia.relacionado<interfazQiv::PreciosEnergia>("preciosEnergia");
    if (!precios) throw std::runtime_error("el proyecto no tiene precios de la energía");
    interfazQiv::PreciosEnergia::PorDefecto d;
    d.precioGasNaturalPorDefecto = catalogo->get("precioGasNatural");
    d.precioGasoleoPorDefecto = catalogo->get("precioGasoleo");
    d.precioElectricidadPorDefecto = catalogo->get("precioElectricidad");
    d.precioGLPPorDefecto = catalogo->get("precioGLP");
    d.precioCarbonPorDefecto = catalogo->get("precioCarbon");
    d.precioBiocarburantePorDefecto = catalogo->get("precioBiocarburante");
    d.precioBiomasaNoDensificadaPorDefecto = catalogo->get("precioBiomasaNoDensificada");
    d.precioBiomasaDensificadaPorDefecto = catalogo->get("precioBiomasaDensificada");
    d.incrementoPrecioEnergiaPorDefecto = catalogo->get("incrementoPrecio");
    d.tipoInteresPorDefecto = catalogo->get("tipoInteres");
    precios->completarPreciosEnergia(d);
}

}  // namespace norv::preparativos
