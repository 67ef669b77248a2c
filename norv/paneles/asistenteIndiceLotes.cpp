#include "norv/paneles/asistenteIndiceLotes.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/abrirPaso.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/crearAsistente.h"
#include "norv/paneles/modeloAsistente.h"
#include "norv/paneles/modeloBalance.h"
#include "norv/paneles/pasosLargos.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/falloHost.h"

namespace norv::paneles {

using estadoComun::vg;
using lenguaExtension::_C;

namespace {
constexpr const char* kCorregirParaCalificar =
    "Corríjalo en el proyecto para crear y calificar conjuntos de medidas de mejora";
}  // namespace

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
    std::vector<std::string> avisos;
    std::optional<std::string> fallo;
    try {
        const auto espera = esperaDe(PasoLargo::dejarComplemento);
        avisos = exportarProyectoAInterfazQiv();
    } catch (const std::exception& e) {
        spdlog::error("exportación del proyecto al salir del complemento: {}", e.what());
        fallo = qv4z::motivos::explicadoEnVentana(e);
    }
    // Nothing stays of a project that kept no set's file.
    norvModels::quitarCarpetasConjuntosVacias();
    if (fallo) {
        miWx::aviso(_C("No se ha podido llevar el proyecto al anfitrión:") + "\n" + *fallo);
        return;
    }
    // What the host's project file will not keep is said before the user saves it.
    if (avisos.empty()) return;
    std::string texto = textoAvisosGuardado(avisos.size());
    for (const auto& a : avisos) texto += "\n" + a;
    miWx::aviso(texto);
}

void AsistenteIndiceLotes::OnButtonCrearConjunto(wxEvent& event) {
    if (auto* c = dynamic_cast<PanelPrincipal*>(panelCuerpo)) c->OnButtonCrearConjunto(event);
}

void AsistenteIndiceLotes::cargarWizardNuevoConjunto(
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> c) {
    // The set-name window has just made the set.
    if (c) conjuntoDelRecorrido = c->nombre();
    auto* v =
        AsistenteLoteReciente::crear(this, std::move(c), wxString(), cuerpoPanelNuevoConjuntoMM());
    abrirPaso(*this, *v);
}

namespace {

// The auxiliary project's set of that name, or none.
std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjuntoDeNombre(const std::string& nombre) {
    if (vg().proyectoAuxiliar)
        for (const auto& c : vg().proyectoAuxiliar->conjuntos)
            if (c->nombre() == nombre) return c;
    return nullptr;
}

// The row's set while the auxiliary project holds it, or none.
std::shared_ptr<norvModels::ConjuntoMedidaMejora> conjuntoDeFila(const ResumenConjunto& fila) {
    const auto c = fila.conjunto.lock();
    if (c && vg().proyectoAuxiliar &&
        std::ranges::find(vg().proyectoAuxiliar->conjuntos, c) !=
            vg().proyectoAuxiliar->conjuntos.end())
        return c;
    return nullptr;
}

// A set of the list keeps the report path its project gave it, or gets one there.
void ponerRutaInforme(norvModels::ConjuntoMedidaMejora& c) {
    if (vg().proyectoAuxiliar) vg().proyectoAuxiliar->asignarRutaInforme(c);
}

std::vector<ResumenConjunto> resumenConjuntos() {
    std::vector<ResumenConjunto> r;
    if (!vg().proyectoAuxiliar) return r;
    for (const auto& c : vg().proyectoAuxiliar->conjuntos) {
        ResumenConjunto fila{c->nombre(), {}, {}, c};
        try {
            const auto res = operacionBalance(modeloBalance().resultados, "resultados")(*c);
            if (res.casoBase) fila.notaAntes = res.casoBase->nota;
            fila.notaDespues = res.mejorado.nota;
        } catch (const std::exception&) {
            // Not rated yet: the row says so.
        }
        r.push_back(std::move(fila));
    }
    return r;
}

// A host group whose own data the host's rating refuses (a figure it cannot read, one left
// blank or out of range, a malformed measure list): its set is listed unrated, and this says why.
std::optional<std::string> avisoCifraIlegibleDeLosGrupos() {
    if (!vg().proyectoAuxiliar) return std::nullopt;
    try {
        interfazQiv::exigirCifrasDeLosGrupos(*vg().proyectoAuxiliar->proyecto());
    } catch (const interfazQiv::GruposRechazados& e) {
        return _C("No se pueden calificar varios conjuntos de medidas de mejora") + ": " +
               e.motivo();
    } catch (const qv4z::ConMotivo& e) {
        return _C("No se puede calificar un conjunto de medidas de mejora") + ": " + e.motivo();
    }
    return std::nullopt;
}

// Why the host cannot rate the user's project, in the command line's words; none when it can.
std::optional<std::string> avisoSinCalificar() {
    if (!vg().proyecto) return std::nullopt;
    auto aviso = interfazQiv::avisoCasoNoValido(*vg().proyecto->proyecto());
    if (aviso) *aviso = interfazQiv::seguidoDeFrase(*aviso, _C(kCorregirParaCalificar));
    return aviso;
}

constexpr const char* kYaNoEsta = "El conjunto de medidas de mejora ya no está en el proyecto";

void abrirConjunto(miWx::BaseAsistente& lista, const ResumenConjunto& fila) {
    const auto c = conjuntoDeFila(fila);
    if (!c) {
        miWx::aviso(_C(kYaNoEsta));
        return;
    }
    vg().conjunto = c;
    vg().listadoElementos.clear();
    // A run on a set the list has begins no new set.
    if (auto* l = dynamic_cast<AsistenteIndiceLotes*>(&lista)) l->conjuntoDelRecorrido.clear();
    ponerRutaInforme(*c);
    // A set the host has not rated in this session is rated first.
    calificarSiNoLoEsta(*c);
    abrirBalances(lista, wxString::FromUTF8(_C("Resultados:")));
}

void eliminarConjunto(const ResumenConjunto& fila) {
    if (const auto c = conjuntoDeFila(fila)) norvModels::eliminarConjunto(*c);
}

std::pair<bool, std::pair<std::string, std::string>> informeConjunto(const ResumenConjunto& fila) {
    const auto c = conjuntoDeFila(fila);
    if (!c) return {false, {_C(kYaNoEsta), _C("Aviso")}};
    ponerRutaInforme(*c);
    return operacionBalance(modeloBalance().generarInforme, "generarInforme")(*c);
}

}  // namespace

void AsistenteIndiceLotes::alTomarModal() {
    // The run has ended: the new set it left without a measure (given up, or its measures all
    // deleted) is nothing to rate, save or report, and its name is free.
    const std::string nombre = std::exchange(conjuntoDelRecorrido, {});
    const auto c = nombre.empty() ? nullptr : conjuntoDeNombre(nombre);
    try {
        if (c && c->conjunto()->medidas().empty()) norvModels::eliminarConjunto(*c);
    } catch (const std::exception& e) {
        spdlog::error("el conjunto «{}» sin medidas: {}", nombre, e.what());
    }
    if (auto* cuerpo = dynamic_cast<PanelPrincipal*>(panelCuerpo))
        cuerpo->OnCargarListadoConjuntosMM();
}

void instalarTraspasosConjuntos() {
    traspasos().resumenConjuntos = resumenConjuntos;
    traspasos().abrirConjunto = abrirConjunto;
    traspasos().eliminarConjunto = eliminarConjunto;
    traspasos().informeConjunto = informeConjunto;
    traspasos().abrirNombreConjunto = [](miWx::BaseAsistente& lista) {
        // No set of a project the host cannot rate could show a figure: the user is told why
        // before walking through the wizard.
        if (const auto aviso = avisoSinCalificar()) {
            miWx::aviso(qv4z::motivos::conPuntoFinal(*aviso));
            return;
        }
        // Nor one the project could then not be opened with: told before it is named.
        if (const auto motivo =
                vg().proyectoAuxiliar ? vg().proyectoAuxiliar->motivoConjuntoDeMas() : "";
            !motivo.empty()) {
            miWx::aviso(qv4z::motivos::conPuntoFinal(motivo));
            return;
        }
        auto* v = crearAsistente<AsistenteRotuloLoteReciente>(
            &lista, wxString(), nombresConjuntosAuxiliar(), nombresGruposAnfitrion());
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
    if (const auto aviso = avisoSinCalificar()) miWx::aviso(qv4z::motivos::conPuntoFinal(*aviso));
    if (const auto aviso = avisoCifraIlegibleDeLosGrupos())
        miWx::aviso(qv4z::motivos::conPuntoFinal(*aviso));
    // Rated with the host's default systems: said once, in the host's words; the user goes on.
    if (const auto aviso = vg().proyecto
                               ? interfazQiv::avisoSistemasPorDefecto(*vg().proyecto->proyecto())
                               : std::nullopt)
        miWx::aviso(*aviso);
    // The sets' elements the project lacks, said over the list that shows them.
    if (const auto avisos = vg().proyectoAuxiliar ? vg().proyectoAuxiliar->avisosElementos()
                                                  : std::vector<std::string>{};
        !avisos.empty()) {
        std::string texto;
        for (const auto& a : avisos) texto += (texto.empty() ? "" : "\n") + a;
        miWx::aviso(texto);
    }
    return v;
}

}  // namespace norv::paneles
