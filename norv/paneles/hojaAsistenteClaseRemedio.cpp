/*
 * Builds a column for each offered solution type and keeps the choice made by pressing their radio
 * buttons. Each button carries its type's id as its window name; a press reads it back, finds the
 * type in the catalogue and lets pulsar set the ticks. The main type is kept in tipoSolucion and
 * the lining in tipoSolucion2, and both must agree with the ticks. After each change the parent's
 * information panel is refilled with the lining if one was passed, else with the main type.
 */
#include "norv/paneles/hojaAsistenteClaseRemedio.h"

#include <algorithm>

#include <wx/radiobut.h>

#include <spdlog/spdlog.h>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

namespace {
// The solution-type window's width and the widest a type's picture is shown.
constexpr int kAnchoVentana = 850, kAnchoImagenTipo = 200;
}  // namespace

using lenguaExtension::_C;
using norvModels::TipoSolucion;

namespace {

const wxWindowID wxID_STATICTEXTTITULO = wxWindow::NewControlId();

std::shared_ptr<TipoSolucion> tipoPorId(std::int64_t id) {
    return TipoSolucion::objects.get([&](const TipoSolucion& t) { return t.id() == id; });
}

// None when the catalogue has no lining: then no type is the lining.
std::shared_ptr<TipoSolucion> trasdosado() {
    // Compares the catalogue's own name, not the translated label, so the match does not depend on
    // the language shown.
    return TipoSolucion::objects.get(
        [](const TipoSolucion& t) { return t.nombre() == kTrasdosadoInterior; });
}

// None when the window's name is not a number; such a button never equals a type's id in the
// comparisons below.
std::optional<std::int64_t> idDe(const wxWindow& w) {
    long long id = 0;
    if (!w.GetName().ToLongLong(&id)) return std::nullopt;
    return id;
}

}  // namespace

// The parent's list is taken once and the columns are built from it here, so a later change to it
// adds no column.
HojaAsistenteClaseRemedio::HojaAsistenteClaseRemedio(HojaAsistenteClaseRemedioComun& p)
    : MiPanel(&p), parent(&p), conjunto(p.conjunto), listadoTipoSolucion(p.listadoTipoSolucion) {
    Centre();
    _init_ctrls();
}

void HojaAsistenteClaseRemedio::_init_ctrls() {
    miWxBases::OpcionesTexto t;
    t.id = wxID_STATICTEXTTITULO;
    t.label = wxString::FromUTF8("Selecciona la solución");
    t.name = "staticTextTitulo";
    t.pos = wxPoint(100, 15);
    t.size = wxSize(450, 21);
    staticTextTitulo = new miWxBases::MiStaticText(this, t);
    staticTextTitulo->SetFormatoTextoTitulo();
    _init_sizers();
    sizerPpal->Add(staticTextTitulo, wxGBPosition(1, 1), wxGBSpan(1, 5), wxLEFT, 10);
    cargarTipoSolucion();
    actualizarPanelEspecifico();
    // Sets the same sizer again now that it is filled, so that the window is fitted to the title
    // and columns.
    SetSizerAndFit(sizerPpal);
    // The wrapped names measure their final height only once shown: the least height is asked
    // of the sizer at each layout rather than kept from now.
    SetMinSize(wxDefaultSize);
}

void HojaAsistenteClaseRemedio::_init_sizers() {
    sizerPpal = new wxGridBagSizer(0, 0);
    SetSizerAndFit(sizerPpal);
}

void HojaAsistenteClaseRemedio::cargarTipoSolucion() {
    // Every type's column fits the window side by side: the pictures shrink to the share of
    // the width, the names wrap under them.
    const int n = std::max<int>(1, static_cast<int>(listadoTipoSolucion.size()));
    // With four types each gets 830 / 4 = 207, less 40 for the button and gaps: 167 wide and 125
    // high. With three the share is 236, so the limit of 200 applies. The max above keeps an empty
    // list from dividing by zero.
    const int ancho = std::min(kAnchoImagenTipo, (kAnchoVentana - 20) / n - 40);
    int columna = 1;
    for (const auto& tipo : listadoTipoSolucion) {
        if (!tipo) continue;
        auto* columnaSizer = new wxGridBagSizer(0, 0);
        // wxRB_SINGLE keeps the buttons out of a common group: the toolkit would otherwise release
        // the main type when the lining is ticked. The name given here is what idDe reads later.
        material = new miWxBases::MiRadioButton(
            this, wxID_ANY, wxString(),
            wxString::Format("%lld", static_cast<long long>(tipo->id())), wxSize(23, 23),
            wxRB_SINGLE);
        miWx::enlazar(*material, wxEVT_LEFT_DOWN,
                      dynamic_cast<miWxBases::MiFrame*>(wxGetTopLevelParent(this)),
                      [this](wxMouseEvent& e) { OnRadioButton(e); });
        imagenMaterialArch = miWx::ajustarImagen(
            miWx::cargarImagen(tablasPermanentes::tablas().DirectorioImagenesVistas,
                               tipo->imagen()),
            ancho, ancho * 3 / 4);
        imagenMaterial = new wxStaticBitmap(this, wxID_ANY, wxBitmap(imagenMaterialArch));
        materialText = new miWxBases::MiStaticText(this, wxID_ANY, wxString());
        materialText->SetLabel(wxString::FromUTF8(_C(norvModels::textoMostrado(tipo->nombre()))));
        materialText->SetFormatoTextoGrande();
        materialText->Wrap(ancho);
        columnaSizer->Add(material, wxGBPosition(0, 0), wxGBSpan(1, 1), wxLEFT, 5);
        columnaSizer->Add(imagenMaterial, wxGBPosition(0, 1), wxGBSpan(1, 1), wxLEFT, 0);
        // The name goes in the picture's column, one row down, so it starts under the picture and
        // not under the button.
        columnaSizer->Add(materialText, wxGBPosition(1, 1), wxGBSpan(1, 3), wxLEFT, 0);
        sizerPpal->Add(columnaSizer, wxGBPosition(2, columna), wxGBSpan(1, 1), wxCENTER, 5);
        ++columna;
    }
}

// Children are listed in the order they were created, which is the order of the columns; the
// title, pictures and names fail the cast.
std::vector<miWxBases::MiRadioButton*> HojaAsistenteClaseRemedio::botones() const {
    std::vector<miWxBases::MiRadioButton*> r;
    for (auto* w : GetChildren())
        if (auto* rb = dynamic_cast<miWxBases::MiRadioButton*>(w)) r.push_back(rb);
    return r;
}

void HojaAsistenteClaseRemedio::OnRadioButton(wxMouseEvent& event) {
    // Not skipped: the tick changes only here.
    if (auto* rb = dynamic_cast<miWxBases::MiRadioButton*>(event.GetEventObject())) pulsar(*rb);
}

void HojaAsistenteClaseRemedio::pulsar(miWxBases::MiRadioButton& rb) {
    const auto forro = trasdosado();
    const auto id = idDe(rb);
    const auto pulsado = id ? tipoPorId(*id) : nullptr;
    // An id the catalogue does not know leaves the ticks, the choice and the panel as they were.
    if (!pulsado) {
        spdlog::warn("tipo de solución sin registro en el catálogo: «{}»",
                     rb.GetName().utf8_string());
        return;
    }
    // The lining toggles on its own and leaves tipoSolucion alone. When it is released, the null
    // passed on makes the panel go back to the main type.
    if (pulsado->nombre() == kTrasdosadoInterior) {
        if (rb.GetValue()) {
            rb.SetValue(false);
            tipoSolucion2 = nullptr;
        } else {
            rb.SetValue(true);
            tipoSolucion2 = pulsado;
        }
        actualizarPanelEspecifico(tipoSolucion2);
    } else if (!rb.GetValue()) {
        // A new main type also drops the lining. With A and the lining ticked, pressing B leaves
        // only B; the lining has to be pressed again.
        tipoSolucion2 = nullptr;
        for (auto* b : botones())
            if (idDe(*b) != pulsado->id()) b->SetValue(false);
        rb.SetValue(true);
        tipoSolucion = pulsado;
        actualizarPanelEspecifico();
    } else {
        // Pressing the ticked main type releases it but keeps a ticked lining. With A and the
        // lining ticked, pressing A leaves the lining alone, and the panel then describes it.
        miWxBases::MiRadioButton* botonForro = nullptr;
        for (auto* b : botones()) {
            if (idDe(*b) == pulsado->id()) continue;
            if (forro && b->GetValue() && idDe(*b) == forro->id())
                botonForro = b;
            else
                b->SetValue(false);
        }
        rb.SetValue(false);
        // Taken from the ticks just seen, so the field and the button cannot disagree.
        tipoSolucion2 = botonForro ? forro : nullptr;
        tipoSolucion = nullptr;
        // The panel must not go on describing the type just released.
        actualizarPanelEspecifico(tipoSolucion2);
    }
}

// A null type stands for the main one; if that is null too, as when the window opens, the panel's
// data is cleared.
void HojaAsistenteClaseRemedio::actualizarPanelEspecifico(std::shared_ptr<TipoSolucion> tipo) {
    if (!tipo) tipo = tipoSolucion;
    auto* info = parent->panelEspecifico;
    if (!info) return;
    if (tipo) {
        // The panel receives texts ready to show, not the catalogue's object.
        DatosTipoSolucion d;
        d.nombre = norvModels::textoMostrado(tipo->nombre());
        d.imagen = tipo->imagen();
        for (const auto& s : tipo->soluciones())
            d.soluciones.push_back(norvModels::textoMostrado(s->nombre()));
        info->tipoSolucion = std::move(d);
    } else {
        info->tipoSolucion.reset();
    }
    // The data must be in place before this call, and the panel is shown even with no type.
    info->actualizarPanel();
    info->Show();
}

}  // namespace norv::paneles
