/*
 * Runs the step where the user picks the elements of one kind, then chooses the next window by how
 * many solution types fit. The constructor recovers the elements left unticked earlier from the
 * owning AsistenteLoteReciente, and Next writes them back there, so the choice outlives this
 * window. Next goes straight to the product step for exactly one type and to the type step
 * otherwise.
 */
#include "norv/paneles/asistenteMarcadoPiezas.h"

#include <algorithm>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/panelesExternos.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

using lenguaExtension::_C;

// An owner of another class, or a kind with nothing stored, leaves desmarcadosAntes unassigned.
// The lookup uses the member tipoAMostrar because the parameter tipo has already been moved from.
AsistenteMarcadoPiezas::AsistenteMarcadoPiezas(miWxBases::MiFrame* parent, std::string tipo,
                                               const wxString& title,
                                               miWx::FabricaCuerpo PanelCuerpo,
                                               miWx::FabricaPanel PanelBotones,
                                               std::shared_ptr<norvModels::ConjuntoMedidaMejora> c,
                                               ListaElementosAsociados asociados)
    : BaseAsistente(parent, opcionesPaso(std::move(PanelCuerpo), std::move(PanelBotones), title,
                                         wxSize(600, 714))),
      tipoAMostrar(std::move(tipo)),
      conjunto(std::move(c)),
      elementosAsociados(std::move(asociados)) {
    // Read before the body is built: it ticks the boxes.
    if (const auto* lote = dynamic_cast<AsistenteLoteReciente*>(parent))
        if (const auto it = lote->elementosDesmarcados.find(tipoAMostrar);
            it != lote->elementosDesmarcados.end())
            desmarcadosAntes = it->second;
}

AsistenteMarcadoPiezas* AsistenteMarcadoPiezas::crear(
    miWxBases::MiFrame* parent, std::string tipo,
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> c, ListaElementosAsociados asociados) {
    return crearAsistente<AsistenteMarcadoPiezas>(
        parent, std::move(tipo), tituloPorDefecto(), miWx::cuerpo<HojaAsistenteMarcadoPiezas>(),
        miWx::panel<HojaAsistenteMandosPrevioProximo>(), std::move(c), std::move(asociados));
}

// Translated once, on the first call, and then kept, so a later change of language does not alter
// it.
const wxString& AsistenteMarcadoPiezas::tituloPorDefecto() {
    static const wxString t = wxString::FromUTF8(_C("Selección elementos"));
    return t;
}

HojaAsistenteMarcadoPiezas* AsistenteMarcadoPiezas::cuerpoMarcado() const {
    return dynamic_cast<HojaAsistenteMarcadoPiezas*>(panelCuerpo);
}

// The kind must match a key of the table exactly, capitals included. An unknown kind or a body of
// another class gives nullptr, which callers have to check.
miWxBases::MiCheckBox* casillaDeTipo(wxWindow* cuerpo, const std::string& tipo) {
    auto* c = dynamic_cast<PanelNuevoConjuntoMM*>(cuerpo);
    if (!c) return nullptr;
    const std::pair<const char*, miWxBases::MiCheckBox*> tabla[] = {
        {"fachada", c->fachadaCheck},
        {"cubierta", c->cubiertaCheck},
        {"suelo", c->sueloCheck},
        {"bajoForjado", c->bajoForjadoCheck},
        {"falsoTecho", c->falsoTechosCheck},
        {"particionVertical", c->particionVerticalCheck},
    };
    for (const auto& [clave, casilla] : tabla)
        if (tipo == clave) return casilla;
    return nullptr;
}

// Joins the types of the non-null associated elements in order, repeats included. If two elements
// give 2 and 1 types, r holds 3; with hayTerreno and two of them porExterior, 1 is left and Next
// skips the type window.
ListaTiposSolucion AsistenteMarcadoPiezas::tiposSolucion(bool hayTerreno) const {
    ListaTiposSolucion r;
    for (const auto& e : elementosAsociados) {
        if (!e) continue;
        auto tipos = norvModels::TipoSolucion::filtrarPorElementoAsociado(*e);
        r.insert(r.end(), tipos.begin(), tipos.end());
    }
    if (hayTerreno) std::erase_if(r, [](const auto& t) { return t->porExterior(); });
    return r;
}

void AsistenteMarcadoPiezas::OnButtonSiguiente(wxEvent&) {
    MakeModal(false);
    auto* cuerpo = cuerpoMarcado();
    auto* duenno = dynamic_cast<miWx::BaseAsistente*>(parent);
    // An empty listadoID clears this kind's box in the owner's panel, before it is known whether
    // the run goes on.
    if (cuerpo && cuerpo->listadoID.empty() && duenno)
        if (auto* casilla = casillaDeTipo(duenno->panelCuerpo, tipoAMostrar))
            casilla->SetValue(false);
    // A copy: the body dies with this window, the next steps keep the choice.
    const ListaElementos elegidos = cuerpo ? cuerpo->listadoUtilizadoEnMedida : ListaElementos{};
    // One chosen element in contact with the ground is enough to drop the exterior types for the
    // whole selection.
    const bool hayTerreno = std::any_of(elegidos.begin(), elegidos.end(), [](const auto& e) {
        return e->getText("enContactoCon") == "terreno";
    });
    const auto tipos = tiposSolucion(hayTerreno);
    // Stops only when nothing was chosen and IDUtilizados is empty too, or there is no body. With
    // IDUtilizados filled the run goes on, even with no chosen elements.
    if (elegidos.empty() && (!cuerpo || cuerpo->IDUtilizados.empty())) {
        miWx::aviso(_C("No hay elementos para seleccionar"));
        // The new-set window takes input again.
        if (parent) parent->MakeModal(true);
    } else {
        // The window goes; the run's kinds window keeps what was left unticked for a way back.
        if (auto* lote = dynamic_cast<AsistenteLoteReciente*>(parent); lote && cuerpo)
            lote->elementosDesmarcados[tipoAMostrar] = cuerpo->desmarcados();
        miWxBases::MiFrame* siguiente = nullptr;
        // A single type leaves nothing to choose, so the product step gets the solutions of
        // tipos[0] directly. Zero types take the other branch, just as two or more do.
        if (tipos.size() == 1) {
            ArgumentosArticulo a;
            a.parent = parent;
            a.conjunto = conjunto;
            a.listadoSolucion = norvModels::Solucion::objects.filter(
                [&](const norvModels::Solucion& s) { return s.tipoSolucion() == tipos[0]; });
            a.listadoUtilizadoEnMedida = elegidos;
            siguiente = &crearAsistenteArticulo(a);
        } else {
            siguiente = AsistenteClaseRemedio::crear(parent, conjunto, tipos, elegidos);
        }
        siguiente->Show();
        siguiente->MakeModal(true);
        siguiente->Raise();
    }
    // Reached from both branches and kept last, since members are read up to here. The next window
    // was given parent as its owner, not this window, so it is not destroyed along with it.
    Destroy();
}

// Unlike Next, this stores nothing in the owner: ticks changed here are dropped and the choice
// saved earlier stands.
void AsistenteMarcadoPiezas::OnButtonAtras(wxEvent*) {
    MakeModal(false);
    Destroy();
    if (parent) parent->MakeModal(true);
}

void AsistenteMarcadoPiezas::OnCloseWindow(wxEvent& event) {
    OnButtonAtras(&event);
}

}  // namespace norv::paneles
