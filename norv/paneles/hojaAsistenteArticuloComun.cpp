#include "norv/paneles/hojaAsistenteArticuloComun.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteArticuloModelo.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/pasosLargos.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

HojaAsistenteArticuloComun::HojaAsistenteArticuloComun(AsistenteArticulo& p,
                                                       FabricaDetalle especifica)
    : MiPanel(&p),
      parent(&p),
      conjunto(p.conjunto),
      panelParteEspecifica(std::move(especifica)),
      listadoSolucion(p.listadoSolucion) {
    Centre();
    _init_sizers();
}

void HojaAsistenteArticuloComun::_init_sizers() {
    // The sheet first: the list hands it the first solution while it is built.
    panelEspecifico = panelParteEspecifica(*this);
    panelComun = new HojaAsistenteArticulo(*this);
    boxSizer1 = new wxBoxSizer(wxVERTICAL);
    boxSizer1->Add(panelComun, 2, wxEXPAND);
    boxSizer1->Add(panelEspecifico, 3, wxEXPAND);
    SetSizer(boxSizer1);
}

bool HojaAsistenteArticuloComun::crearMedida(
    const std::shared_ptr<norvModels::Caracteristicas>& caracteristica, bool exportar) {
    const auto& m = modeloArticulo();
    auto& estado = vg();
    const auto actual = estado.conjunto;
    Deshacer deshacer;
    RetirarMedida retirar;
    std::function<void()> liberarPrevia;
    try {
        if (!actual)
            throw std::runtime_error(_C("No hay un conjunto de medidas de mejora abierto"));
        operacionArticulo(m.descartarConjunto, "descartarConjunto");
        const std::string nombre = operacionArticulo(m.nombre, "nombre")(*actual);
        operacionArticulo(m.renombrar, "renombrar")(*actual, nombre + " + RESTABLECIDO");
        deshacer.poner([&m, actual, nombre] { m.renombrar(*actual, nombre); });
        auto nuevo = operacionArticulo(m.crearConjunto, "crearConjuntoInterfazQiv")(nombre);
        if (!nuevo) throw std::runtime_error(_C("No se ha podido crear el conjunto de medidas"));
        // Freeing the new set frees the measures still in it: it waits for them to be back.
        auto medidasDevueltas = std::make_shared<bool>(true);
        deshacer.poner([&m, nuevo, medidasDevueltas] {
            if (!*medidasDevueltas) {
                spdlog::error("el conjunto nuevo conserva las medidas que no han vuelto");
                return;
            }
            operacionArticulo(m.eliminarConjunto, "eliminar")(*nuevo);
        });
        operacionArticulo(m.moverMedidas, "actualizarElementos")(*actual, *nuevo);
        *medidasDevueltas = false;
        deshacer.poner([&m, actual, nuevo, medidasDevueltas] {
            m.moverMedidas(*nuevo, *actual);
            *medidasDevueltas = true;
        });
        operacionArticulo(m.soltarConjunto, "soltar")(*actual);
        deshacer.poner([&m, actual] { operacionArticulo(m.reponerConjunto, "reponer")(*actual); });
        estado.conjunto = nuevo;
        deshacer.poner([actual] { vg().conjunto = actual; });

        auto* hoja = panelEspecifico;
        // Back over the results and on again: this choice in the place of the window's last.
        std::optional<MedidaRetirada> previa;
        if (const auto& delPaso = parent->medidaDelPaso)
            previa = operacionArticulo(delPaso->retirar, "retirar")(*nuevo);
        if (previa && previa->estaba && parent->medidaDelPaso->solucion == hoja->solucion &&
            parent->medidaDelPaso->caracteristica == caracteristica) {
            // The same choice again: its measure stays as it was.
            previa->reponer();
            retirar = parent->medidaDelPaso->retirar;
        } else {
            if (previa) {
                deshacer.poner(std::move(previa->reponer));
                liberarPrevia = std::move(previa->liberar);
            }
            PeticionMedida peticion{
                nombreMedida(hoja->solucion->nombre(), datosDe(*caracteristica)), hoja->solucion,
                caracteristica, *parent->listadoUtilizadoEnMedida, parent->costesMedidaEditada};
            retirar = operacionArticulo(m.ponerMedida, "ponerMedida")(*nuevo, peticion);
            deshacer.poner([retirar, nuevo] {
                auto retirada = retirar(*nuevo);
                if (retirada.liberar) retirada.liberar();
            });
            // An edited measure keeps its place among the set's measures.
            if (parent->colocarMedidaEditada) parent->colocarMedidaEditada();
        }
        if (exportar) operacionArticulo(m.exportarConjunto, "exportarAInterfazQiv")(*nuevo);
    } catch (const std::exception& e) {
        spdlog::error("medida del conjunto: {}", e.what());
        deshacer.ejecutar();
        miWx::aviso(qv4z::motivos::explicadoEnVentana(e));
        return false;
    }
    parent->medidaDelPaso =
        AsistenteArticulo::MedidaDelPaso{panelEspecifico->solucion, caracteristica, retirar};
    // Nothing puts the old set, or the window's earlier measure, back now.
    liberarTrasPaso("el conjunto anterior", [&m, actual] { m.descartarConjunto(*actual); });
    if (liberarPrevia) liberarTrasPaso("la medida anterior del paso", liberarPrevia);
    return true;
}

void HojaAsistenteArticuloComun::OnButtonSiguiente(wxEvent&) {
    auto* hoja = panelEspecifico;
    const std::string errores = hoja->comprobarDatos();
    if (!errores.empty()) {
        miWx::aviso(errores);
        return;
    }
    // Everything the measure needs is checked before the set is touched.
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
    if (hoja->caracteristicaSeleccionada)
        caracteristica = norvModels::Caracteristicas::objects.get(
            [id = *hoja->caracteristicaSeleccionada](const norvModels::Caracteristicas& c) {
                return c.id() == id;
            });
    if (!caracteristica || !hoja->solucion) {
        miWx::aviso(_C(std::string(kSeleccioneEspesor)));
        return;
    }
    auto& tipos = *parent->elementosSeleccionados;
    const bool ultimo = tipos.size() <= 1;
    // The last product step rates the set and opens its results.
    const auto espera = esperaSi(ultimo, PasoLargo::calificarConjunto);
    if (!crearMedida(caracteristica, ultimo)) {
        parent->MakeModal(true);
        return;
    }
    if (ultimo) {
        // The step made the edited measure anew in the set: the one taken out goes.
        parent->reponerMedidaEditada = nullptr;
        if (auto descartar = std::exchange(parent->descartarMedidaEditada, nullptr))
            liberarTrasPaso("la medida editada", descartar);
        abrirResultados()(*parent, wxString::FromUTF8(_C("Resultados:")));
        return;
    }
    // The next type's product window shares the list of types, then the list loses its last entry.
    auto tipo = tipos[1];
    auto soluciones = std::make_shared<ListadoSolucion>(norvModels::Solucion::objects.filter(
        [&](const norvModels::Solucion& s) { return s.tipoSolucion() == tipo; }));
    // The first window of a run holds the list its owner gave it: hand on that same list.
    auto* siguiente =
        AsistenteArticulo::crear(parent, conjunto, std::move(soluciones),
                                 parent->listadoUtilizadoEnMedida, parent->elementosSeleccionados);
    abrirPaso(*parent, *siguiente);
    siguiente->tipoCedido = tipos.back();
    tipos.pop_back();
}

void HojaAsistenteArticuloComun::cargarDatos(const std::optional<MedidaAEditar>& medida) {
    if (!medida || !medida->solucion) return;
    const auto& s = medida->solucion;
    const wxString nombre = wxString::Format("%ld", static_cast<long>(s->id()));
    for (auto* b : panelComun->botones())
        if (b->GetName() == nombre) b->SetValue(true);
    panelComun->solucion = s;
    panelComun->actualizarPanelEspecifico();
    const auto propia =
        medida->caracteristica ? std::optional<long>(medida->caracteristica->id()) : std::nullopt;
    if (propia) panelEspecifico->tallaPropia(*propia);
    std::vector<DatosCaracteristica> datos;
    for (const auto& c : panelEspecifico->caracteristicas()) datos.push_back(datosDe(*c));
    panelEspecifico->caracteristicaSeleccionada =
        caracteristicaDeMedida(medida->nuevoEspesor, propia, datos);
    panelEspecifico->onCargarListado();
}

}  // namespace norv::paneles
