#include "norv/paneles/asistenteIndiceLotes.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/modeloAsistente.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

using lenguaExtension::_C;

AsistenteIndiceLotes::AsistenteIndiceLotes(miWxBases::MiFrame* parent, const wxString& title,
                                           miWx::FabricaCuerpo PanelCuerpo)
    : BaseAsistente(parent, [&] {
          miWx::OpcionesAsistente o;
          o.PanelCuerpo = std::move(PanelCuerpo);
          o.title = title;
          return o;
      }()) {}

AsistenteIndiceLotes* AsistenteIndiceLotes::crear(miWxBases::MiFrame* parent, const wxString& title,
                                                  miWx::FabricaCuerpo PanelCuerpo) {
    auto* v = crearAsistente<AsistenteIndiceLotes>(parent, title, std::move(PanelCuerpo));
    if (auto* barra = dynamic_cast<HojaAsistenteMandos*>(v->panelBotones)) {
        barra->buttonCrearConjunto->Hide();
        barra->buttonCrearConjunto->Disable();
    }
    v->SetSize(750, 600);
    return v;
}

void AsistenteIndiceLotes::OnCloseWindow(wxEvent&) {
    if (!miWx::pregunta(_C("¿Desea salir del complemento?"))) return;
    MakeModal(false);
    Destroy();
    if (parent) parent->MakeModal(true);
    try {
        exportarProyectoAInterfazQiv();
    } catch (const std::exception& e) {
        spdlog::error("exportación del proyecto al salir del complemento: {}", e.what());
        miWx::aviso(e.what());
    }
}

void AsistenteIndiceLotes::OnButtonCrearConjunto(wxEvent& event) {
    if (auto* c = dynamic_cast<PanelPrincipal*>(panelCuerpo)) c->OnButtonCrearConjunto(event);
}

void AsistenteIndiceLotes::cargarWizardNuevoConjunto(
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> c) {
    auto* v =
        AsistenteLoteReciente::crear(this, std::move(c), wxString(), cuerpoPanelNuevoConjuntoMM());
    abrirPaso(*this, *v);
}

void instalarTraspasosConjuntos() {
    traspasos().nombresConjuntos = nombresConjuntosAuxiliar;
    traspasos().abrirNombreConjunto = [](miWx::BaseAsistente& lista) {
        auto* v = crearAsistente<AsistenteRotuloLoteReciente>(&lista, wxString(),
                                                              nombresConjuntosAuxiliar());
        abrirPaso(lista, *v);
    };
    traspasos().abrirMarcadoPiezas = [](miWx::BaseAsistente& nuevo, const std::string& tipo) {
        auto* lote = dynamic_cast<AsistenteLoteReciente*>(&nuevo);
        auto* v = AsistenteMarcadoPiezas::crear(&nuevo, tipo, lote ? lote->conjunto : nullptr,
                                                norvModels::ElementoAsociado::deTipo(tipo));
        abrirPaso(nuevo, *v);
    };
}

AsistenteIndiceLotes* abrirComplemento(miWxBases::MiFrame& ventanaHost) {
    instalarTraspasosConjuntos();
    auto* v = AsistenteIndiceLotes::crear(&ventanaHost);
    abrirPaso(ventanaHost, *v);
    return v;
}

}  // namespace norv::paneles
