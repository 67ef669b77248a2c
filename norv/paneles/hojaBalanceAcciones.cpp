// Results panel: editing and deleting a measure, a new measure for the same
// set, and the set's report.
#include "norv/paneles/hojaBalance.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <memory>
#include <stdexcept>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/pasosLargos.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

std::optional<long> HojaBalance::idDeBoton(const wxCommandEvent& event) {
    auto* boton = dynamic_cast<wxWindow*>(event.GetEventObject());
    long id = 0;
    if (!boton || !boton->GetName().ToLong(&id)) {
        spdlog::error("botón de medida sin identificador de medida");
        return std::nullopt;
    }
    return id;
}

bool HojaBalance::recrearConjuntoSin(long id, const std::string& siFalla) {
    const auto& m = modeloBalance();
    // Every operation is there before the set is touched.
    const auto& medida = operacionBalance(m.medida, "medida");
    const auto& soltar = operacionBalance(m.soltarMedida, "soltarMedida");
    const auto& quitar = operacionBalance(m.quitarConjunto, "remove");
    const auto& crear = operacionBalance(m.crearOModificarConjunto, "crearOModificarConjunto");
    const auto& mover = operacionBalance(m.moverMedidas, "actualizarElementos");
    const auto& nombre = operacionBalance(m.nombre, "nombre");
    const auto& descartar = operacionBalance(m.descartarConjunto, "descartarConjunto");

    const auto viejo = vg().conjunto;
    if (!medida(*viejo, id)) {
        spdlog::warn("el conjunto no tiene la medida {}", id);
        return false;
    }
    const std::string nombreConjunto = nombre(*viejo);
    // Either the new set stands with the other measures, or the old one is
    // back in the projects' lists with all of its own.
    Deshacer deshacer;
    std::shared_ptr<ConjuntoBalance> nuevo;
    try {
        deshacer.poner(soltar(*viejo, id));
        deshacer.poner(quitar(*viejo));
        auto creado = crear(nombreConjunto);
        if (!creado.conjunto)
            throw std::runtime_error("no se ha podido crear el conjunto de medidas de mejora");
        nuevo = creado.conjunto;
        // Freeing a new set frees the measures still in it: it waits for them to be back.
        auto devueltas = std::make_shared<bool>(true);
        deshacer.poner([deshacerCreado = std::move(creado.deshacer), devueltas] {
            if (!*devueltas) {
                spdlog::error("el conjunto nuevo conserva las medidas que no han vuelto");
                return;
            }
            if (deshacerCreado) deshacerCreado();
        });
        auto vuelta = mover(*viejo, *nuevo);
        *devueltas = false;
        deshacer.poner([vuelta = std::move(vuelta), devueltas] {
            if (vuelta) vuelta();
            *devueltas = true;
        });
        vg().conjunto = nuevo;
        deshacer.poner([viejo] { vg().conjunto = viejo; });
    } catch (const std::exception& e) {
        spdlog::error("el conjunto «{}» sin la medida {}: {}", nombreConjunto, id, e.what());
        deshacer.ejecutar();
        miWx::aviso(siFalla + " (detalle: " + e.what() + ")");
        return false;
    }
    // The old set holds none of the measures now, and nothing puts it back.
    if (nuevo != viejo) liberarTrasPaso("el conjunto anterior", [&] { descartar(*viejo); });
    return true;
}

void HojaBalance::eliminar(wxCommandEvent& event) {
    const auto id = idDeBoton(event);
    if (!id || !miWx::pregunta(_C("¿Desea eliminar la medida de mejora seleccionada?"))) return;
    const auto& descartar = operacionBalance(modeloBalance().descartarMedida, "descartarMedida");
    // The edit these results come from ends if its measure goes: read before it does.
    auto* edicion = dynamic_cast<AsistenteArticulo*>(parent->parent);
    const auto quitada =
        edicion && edicion->editaMedida
            ? operacionBalance(modeloBalance().medida, "medida")(*vg().conjunto, *id)
            : std::nullopt;
    // The set is made anew without the measure and rated.
    const auto espera = esperaDe(PasoLargo::calificarConjunto);
    if (!recrearConjuntoSin(
            *id, _C("No se ha podido eliminar la medida de mejora; el conjunto queda como estaba")))
        return;
    if (quitada) edicion->medidaEliminada(quitada->solucion.get(), quitada->caracteristica.get());
    liberarTrasPaso("la medida eliminada", [&] { descartar(*id); });
    std::string fallo;
    try {
        operacionBalance(modeloBalance().exportarAInterfazQiv,
                         "exportarAInterfazQiv")(*vg().conjunto);
    } catch (const std::exception& e) {
        spdlog::error("exportación del conjunto: {}", e.what());
        fallo = qv4z::motivos::explicadoEnVentana(e);
    }
    // The list never shows the deleted measure. The list lets its rows go
    // inside the handler of one of their own buttons.
    cargarMedidasMejora();
    if (!fallo.empty()) {
        miWx::aviso(fallo);
        return;
    }
    actualizarResultados();
}

void HojaBalance::editar(wxCommandEvent& event) {
    const auto id = idDeBoton(event);
    if (!id) return;
    const auto medida = operacionBalance(modeloBalance().medida, "medida")(*vg().conjunto, *id);
    if (!medida) return;
    // The product step needs the measure's catalogue product: without one, nothing changes, and
    // that is said before a question whose Sí could lead nowhere.
    if (!medida->solucion) {
        miWx::aviso(_C("Esta medida no procede del catálogo de productos y no se puede editar"));
        return;
    }
    if (!miWx::pregunta(_C("¿Desea editar la medida de mejora seleccionada?"))) return;
    const auto& reponer = operacionBalance(modeloBalance().reponerMedida, "reponerMedida");
    const auto& descartar = operacionBalance(modeloBalance().descartarMedida, "descartarMedida");
    const auto& lugar = modeloBalance().lugarDeMedida;
    auto colocar = lugar ? lugar(*vg().conjunto, *id) : std::function<void(ConjuntoBalance&)>{};
    if (!recrearConjuntoSin(
            *id, _C("No se ha podido editar la medida de mejora; el conjunto queda como estaba")))
        return;

    // The step marks what the measure insulates by the kinds its elements were chosen under.
    vg().listadoElementos.clear();
    for (const auto& [clave, elementos] : medida->elementosPorTipo)
        vg().listadoElementos[clave] = elementos;
    const auto tipo = medida->solucion->tipoSolucion();
    auto soluciones = std::make_shared<ListadoSolucion>();
    if (tipo)
        *soluciones = norvModels::Solucion::objects.filter(
            [&](const norvModels::Solucion& s) { return s.tipoSolucion() == tipo; });
    else
        soluciones->push_back(medida->solucion);
    // The road that led to these results goes with them: the edit hangs from the set list, and
    // Back gives the results again.
    const auto camino = caminoIndiceLotes(*parent);
    auto* articulo = AsistenteArticulo::crear(
        camino.lista ? camino.lista : parent->parent, vg().conjunto, std::move(soluciones),
        std::make_shared<ListadoElementos>(medida->elementos));
    articulo->volverAResultados = camino.lista != nullptr;
    articulo->editaMedida = true;
    articulo->costesMedidaEditada = medida->costes;
    // Left without Next, the step gives the measure back to the set, in its place.
    articulo->reponerMedidaEditada = [reponer, colocar, id = *id] {
        if (!vg().conjunto) return;
        reponer(*vg().conjunto, id);
        if (colocar) colocar(*vg().conjunto);
    };
    articulo->descartarMedidaEditada = [descartar, id = *id] { descartar(id); };
    if (colocar)
        articulo->colocarMedidaEditada = [colocar] {
            if (vg().conjunto) colocar(*vg().conjunto);
        };
    if (auto* cuerpo = articulo->cuerpo())
        cuerpo->cargarDatos(
            MedidaAEditar{medida->solucion, medida->nuevoEspesor, medida->caracteristica});
    // The results window gives modality up before the product window takes it: the
    // modal state is one, not stacked.
    MakeModal(false);
    abrirPaso(*parent, *articulo);
    if (!camino.lista) parent->Destroy();
    for (auto* v : camino.entre) v->Destroy();
}

void HojaBalance::OnButtonMedida(wxCommandEvent&) {
    // No catalogue measure on a whole building read from another file, nor a measure the
    // project could then not be opened with: told before the run begins, as "Nuevo conjunto"
    // tells it.
    const auto& sinMedida = modeloBalance().motivoSinMedidaNueva;
    std::string motivo = sinMedida && vg().conjunto ? sinMedida(*vg().conjunto) : std::string();
    if (motivo.empty() && vg().proyectoAuxiliar)
        motivo = vg().proyectoAuxiliar->motivoMedidaDeMas();
    if (!motivo.empty()) {
        miWx::aviso(qv4z::motivos::conPuntoFinal(motivo));
        return;
    }
    MakeModal(false);
    // The road that led to these results goes with them: the new one hangs from the set list,
    // and left, it gives the results again.
    if (const auto camino = caminoIndiceLotes(*parent); camino.lista) {
        for (auto* v : camino.entre) v->Destroy();
        auto* nueva = AsistenteLoteReciente::crear(camino.lista, vg().conjunto);
        nueva->volverAResultados = true;
        nueva->Show();
        nueva->MakeModal(true);
        return;
    }
    // Owners 1 to 4, all read before any is destroyed.
    std::array<miWxBases::MiFrame*, 4> duennos{};
    std::array<std::string, 4> nombres;
    miWxBases::MiFrame* v = parent;
    for (int k = 0; k < 4 && v; ++k) {
        duennos[k] = v;
        nombres[k] = v->nombreClase();
        auto* a = dynamic_cast<miWx::BaseAsistente*>(v);
        v = a ? a->parent : nullptr;
    }
    const auto eleccion = propietarioNuevaMedida(nombres);
    if (eleccion.destruirDos && duennos[1]) duennos[1]->Destroy();
    duennos[0]->Destroy();
    auto* nueva = AsistenteLoteReciente::crear(duennos[eleccion.propietario - 1], vg().conjunto);
    nueva->Show();
    nueva->MakeModal(true);
}

void HojaBalance::OnButtonGenerarInforme(wxCommandEvent*) {
    const auto [ok, mensaje] =
        operacionBalance(modeloBalance().generarInforme, "generarInforme")(*vg().conjunto);
    if (!ok) miWx::mensaje(mensaje.first, mensaje.second);
}

}  // namespace norv::paneles
