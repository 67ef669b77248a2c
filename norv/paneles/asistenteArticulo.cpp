#include "norv/paneles/asistenteArticulo.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/modeloBalance.h"
#include "norv/paneles/panelesExternos.h"
#include "norv/paneles/pasosLargos.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::paneles {

using lenguaExtension::_C;

FabricaDetalle detalleArticulo() {
    return
        [](HojaAsistenteArticuloComun& cuerpo) { return new HojaAsistenteArticuloDetalle(cuerpo); };
}

miWx::FabricaCuerpo cuerpoArticulo() {
    return [](miWx::BaseAsistente& p, const miWx::FabricaPanel*) -> wxWindow* {
        auto& v = dynamic_cast<AsistenteArticulo&>(p);
        return new HojaAsistenteArticuloComun(v, v.panelParteEspecifica);
    };
}

namespace {

template <class T>
std::shared_ptr<T> oVacia(std::shared_ptr<T> l) {
    return l ? std::move(l) : std::make_shared<T>();
}

}  // namespace

AsistenteArticulo::AsistenteArticulo(miWxBases::MiFrame* parent, const wxString& title,
                                     miWx::FabricaCuerpo PanelCuerpo,
                                     miWx::FabricaPanel PanelBotones,
                                     FabricaDetalle panelParteEspecifica_,
                                     std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto_,
                                     std::shared_ptr<ListadoSolucion> listadoSolucion_,
                                     std::shared_ptr<ListadoElementos> listadoUtilizadoEnMedida_,
                                     std::shared_ptr<ListadoTiposSolucion> elementosSeleccionados_)
    : BaseAsistente(parent,
                    [&] {
                        miWx::OpcionesAsistente o;
                        o.PanelCuerpo = std::move(PanelCuerpo);
                        o.PanelBotones = PanelBotones
                                             ? std::move(PanelBotones)
                                             : miWx::panel<HojaAsistenteMandosPrevioProximo>();
                        o.title = title;
                        o.size = wxSize(850, 714);
                        return o;
                    }()),
      // Stored before the panels are built: the body takes them from the window.
      conjunto(std::move(conjunto_)),
      listadoSolucion(oVacia(std::move(listadoSolucion_))),
      listadoUtilizadoEnMedida(oVacia(std::move(listadoUtilizadoEnMedida_))),
      elementosSeleccionados(oVacia(std::move(elementosSeleccionados_))),
      panelParteEspecifica(panelParteEspecifica_ ? std::move(panelParteEspecifica_)
                                                 : detalleArticulo()) {}

AsistenteArticulo* AsistenteArticulo::crear(
    miWxBases::MiFrame* parent, std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjunto,
    std::shared_ptr<ListadoSolucion> listadoSolucion,
    std::shared_ptr<ListadoElementos> listadoUtilizadoEnMedida,
    std::shared_ptr<ListadoTiposSolucion> elementosSeleccionados) {
    return crearAsistente<AsistenteArticulo>(
        parent, wxString(), cuerpoArticulo(), miWx::panel<HojaAsistenteMandosPrevioProximo>(),
        detalleArticulo(), std::move(conjunto), std::move(listadoSolucion),
        std::move(listadoUtilizadoEnMedida), std::move(elementosSeleccionados));
}

HojaAsistenteArticuloComun* AsistenteArticulo::cuerpo() const {
    return dynamic_cast<HojaAsistenteArticuloComun*>(panelCuerpo);
}

void AsistenteArticulo::OnButtonSiguiente(wxEvent& event) {
    if (auto* c = cuerpo()) c->OnButtonSiguiente(event);
}

wxWindow* AsistenteArticulo::mandoInicial() {
    auto* c = cuerpo();
    return c && c->panelEspecifico ? c->panelEspecifico->casillaElegida() : nullptr;
}

namespace {
// Left without Next: the edited measure goes back to the set, and a set the steps before
// re-created with measures (an edit, the first of two product steps) is rated as it stands,
// so that the host and the set list show it so.
void devolverMedida(AsistenteArticulo& v) {
    v.descartarMedidaEditada = nullptr;
    if (auto reponer = std::exchange(v.reponerMedidaEditada, nullptr)) reponer();
    const auto& conjunto = estadoComun::vg().conjunto;
    const auto& medidas = modeloBalance().medidas;
    if (!conjunto || !medidas) return;
    try {
        if (medidas(*conjunto).empty()) return;
    } catch (const std::exception& e) {
        spdlog::error("las medidas del conjunto: {}", e.what());
        return;
    }
    calificarSiNoLoEsta(*conjunto);
}
}  // namespace

bool AsistenteArticulo::retirarMedidaDelPaso() {
    if (!medidaDelPaso) return true;
    const auto conjunto = estadoComun::vg().conjunto;
    Deshacer deshacer;
    std::function<void()> liberar;
    try {
        if (!conjunto)
            throw std::runtime_error(_C("No hay un conjunto de medidas de mejora abierto"));
        auto retirada = operacionArticulo(medidaDelPaso->retirar, "retirar")(*conjunto);
        deshacer.poner(std::move(retirada.reponer));
        liberar = std::move(retirada.liberar);
        // The host's group, its main window and the set list show the set without it at once.
        if (retirada.estaba)
            operacionArticulo(modeloArticulo().exportarConjunto, "exportarAInterfazQiv")(*conjunto);
    } catch (const std::exception& e) {
        spdlog::error("la medida del paso fuera del conjunto: {}", e.what());
        deshacer.ejecutar();
        miWx::aviso(qv4z::motivos::explicadoEnVentana(e));
        return false;
    }
    medidaDelPaso.reset();
    if (liberar) liberarTrasPaso("la medida dejada", liberar);
    return true;
}

void AsistenteArticulo::medidaEliminada(const norvModels::Solucion* solucion,
                                        const norvModels::Caracteristicas* caracteristica) {
    if (!editaMedida || !medidaDelPaso || medidaDelPaso->solucion.get() != solucion ||
        medidaDelPaso->caracteristica.get() != caracteristica)
        return;
    medidaDelPaso.reset();
    edicionSinMedida = true;
}

void AsistenteArticulo::OnButtonAnterior(wxEvent&) {
    // The set without the step's measure, or with the edited one given back, is rated again.
    const auto espera = esperaSi(medidaDelPaso || editaMedida, PasoLargo::calificarConjunto);
    // Back over the step abandons the measure its Next made; an edit's stands: the measure it
    // replaced is gone.
    if (!editaMedida && !retirarMedidaDelPaso()) return;
    devolverMedida(*this);
    if (tipoCedido) elementosSeleccionados->push_back(std::exchange(tipoCedido, nullptr));
    MakeModal(false);
    Destroy();
    if (volverAResultados && parent)
        abrirBalances(*parent, wxString::FromUTF8(_C("Resultados:")));
    else if (parent)
        parent->MakeModal(true);
}

void AsistenteArticulo::OnCloseWindow(wxEvent&) {
    // Closing takes nothing out of the set: only a choice not yet made into a measure is lost.
    const bool enElConjunto = medidaDelPaso || editaMedida;
    if (!enElConjunto &&
        !miWx::pregunta(_C("¿Desea salir de esta pantalla? Se eliminará la medida seleccionada.")))
        return;
    devolverMedida(*this);
    volverAIndiceLotes(*this);
}

CaminoIndiceLotes caminoIndiceLotes(miWx::BaseAsistente& desde) {
    CaminoIndiceLotes c;
    c.entre.push_back(&desde);
    for (auto* v = dynamic_cast<miWx::BaseAsistente*>(desde.parent); v;) {
        if (v->nombreClase() == "AsistenteIndiceLotes") {
            c.lista = v;
            return c;
        }
        c.entre.push_back(v);
        v = dynamic_cast<miWx::BaseAsistente*>(v->parent);
    }
    c.entre.clear();
    return c;
}

void volverAIndiceLotes(miWx::BaseAsistente& desde) {
    const auto [lista, entre] = caminoIndiceLotes(desde);
    desde.MakeModal(false);
    if (!lista) {
        spdlog::warn("{}: no hay ventana de conjuntos por encima; se vuelve a la propietaria",
                     desde.nombreClase());
        desde.Destroy();
        if (desde.parent) desde.parent->MakeModal(true);
        return;
    }
    for (auto* v : entre) v->Destroy();
    // Modal again, the list takes away a set the run left without a measure and shows the sets
    // as they are now.
    lista->MakeModal(true);
}

namespace {
AbrirResultados& resultados() {
    static AbrirResultados a;
    return a;
}
}  // namespace

void fijarAbrirResultados(AbrirResultados a) {
    resultados() = std::move(a);
}

const AbrirResultados& abrirResultados() {
    static const AbrirResultados porDefecto = abrirBalances;
    return resultados() ? resultados() : porDefecto;
}

}  // namespace norv::paneles
