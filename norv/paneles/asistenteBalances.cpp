/*
 * Opens the results window over an owner and routes the ways out of it. abrirBalances first runs
 * the model's results operation on the shared vg().conjunto, then crear builds the window and
 * abrirPaso puts it over the owner, so the set must be in vg() before the call. Next and the close
 * box share one exit through volverAIndiceLotes. Back normally follows the base class, but an
 * owner flagged edicionSinMedida is closed together with this window.
 */
#include "norv/paneles/asistenteBalances.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/hojaAsistenteMandosPrevioProximo.h"
#include "norv/paneles/hojaBalance.h"
#include "norv/paneles/modeloBalance.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/falloHost.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

miWx::FabricaCuerpo cuerpoBalance() {
    return miWx::cuerpo<HojaBalance>();
}

// The header's default for PanelBotones is an empty factory, which becomes the previous/next bar
// here. An empty PanelCuerpo likewise falls back to HojaBalance.
AsistenteBalances::AsistenteBalances(miWxBases::MiFrame* parent, const wxString& title,
                                     miWx::FabricaCuerpo PanelCuerpo,
                                     miWx::FabricaPanel PanelBotones)
    : BaseAsistente(parent,
                    opcionesPaso(PanelCuerpo ? std::move(PanelCuerpo) : cuerpoBalance(),
                                 PanelBotones ? std::move(PanelBotones)
                                              : miWx::panel<HojaAsistenteMandosPrevioProximo>(),
                                 title, wxSize(850, 714))) {}

AsistenteBalances* AsistenteBalances::crear(miWxBases::MiFrame* parent, const wxString& title,
                                            miWx::FabricaCuerpo PanelCuerpo) {
    auto* v = crearAsistente<AsistenteBalances>(parent, title, std::move(PanelCuerpo),
                                                miWx::panel<HojaAsistenteMandosPrevioProximo>());
    if (auto* barra = dynamic_cast<HojaAsistenteMandosPrevioProximo*>(v->panelBotones)) {
        barra->buttonAtras->Show(true);
        barra->Refresh();
    }
    return v;
}

void AsistenteBalances::OnButtonSiguiente(wxEvent&) {
    // At any depth: the walk the product window's close makes.
    volverAIndiceLotes(*this);
}

void AsistenteBalances::OnCloseWindow(wxEvent& event) {
    OnButtonSiguiente(event);
}

void AsistenteBalances::OnButtonAnterior(wxEvent& event) {
    // A null owner, or one of another class, fails the cast and gets the base's plain Back, as
    // does an edit without the flag.
    auto* edicion = dynamic_cast<AsistenteArticulo*>(parent);
    if (!edicion || !edicion->edicionSinMedida) {
        BaseAsistente::OnButtonAnterior(event);
        return;
    }
    // Its Next would make the binned measure again.
    MakeModal(false);
    // This window goes before the edit that owns it. edicion->parent is still read after
    // edicion->Destroy(), which relies on wxWidgets deleting top-level windows later, not inside
    // Destroy().
    Destroy();
    edicion->Destroy();
    if (edicion->parent) edicion->parent->MakeModal(true);
}

void abrirBalances(miWxBases::MiFrame& propietaria, const wxString& title) {
    try {
        // Thrown inside the try, so a missing set ends in the same notice and modal hand-back as a
        // failed calculation.
        if (!vg().conjunto)
            throw std::runtime_error(_C("No hay un conjunto de medidas de mejora abierto"));
        // Checked before the window is built, so a set without results opens nothing.
        operacionBalance(modeloBalance().resultados, "resultados")(*vg().conjunto);
        auto* v = AsistenteBalances::crear(&propietaria, title);
        abrirPaso(propietaria, *v);
    } catch (const std::exception& e) {
        // What the user's data are (a set the host did not rate) is said in the box, and is no
        // fault of the window's to log as one.
        if (dynamic_cast<const qv4z::ConMotivo*>(&e))
            spdlog::info("ventana de resultados: {}", e.what());
        else
            spdlog::error("ventana de resultados: {}", e.what());
        miWx::aviso(qv4z::motivos::explicadoEnVentana(e));
        // AsistenteLoteReciente::funcionCerrarPantalla calls this after closing its own window,
        // without making the owner modal itself, so on failure the owner has to be given input
        // here.
        propietaria.MakeModal(true);
    }
}

}  // namespace norv::paneles
