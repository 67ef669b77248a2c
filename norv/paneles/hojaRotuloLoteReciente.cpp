#include "norv/paneles/hojaRotuloLoteReciente.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/manejadores.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/modeloAsistente.h"

namespace norv::paneles {

using lenguaExtension::_C;

namespace {
bool enBlanco(const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

HojaRotuloLoteReciente::HojaRotuloLoteReciente(miWx::BaseAsistente& p)
    : MiPanel(&p),
      parent(&p),
      title(wxString::FromUTF8(_C("\nNuevo conjunto de medidas de mejora:\n"))) {
    Centre();
    _init_ctrls(p);
    miWx::enlazar(*this, wxEVT_CLOSE_WINDOW, parent, [this](wxCloseEvent&) { OnCloseWindow(); });
}

void HojaRotuloLoteReciente::_init_ctrls(miWx::BaseAsistente&) {
    vbox = new wxBoxSizer(wxVERTICAL);
    auto* interior = new wxBoxSizer(wxVERTICAL);
    nombreText = new miWxBases::MiStaticText(this, wxID_ANY, wxString());
    nombreText->SetLabel(title);
    nombreText->SetFormatoTextoTitulo();
    interior->Add(nombreText, 0, wxEXPAND | wxRIGHT, 40);
    miWxBases::OpcionesEntrada o;
    o.id = 0;
    o.size = wxSize(50, 41);
    o.style = wxTE_MULTILINE | wxTE_WORDWRAP | wxTE_NO_VSCROLL;
    o.mensajeError =
        wxString::FromUTF8(_C("Indique un nombre para el conjunto de medidas de mejora"));
    nombreCuadro = new miWxBases::MiTextCtrl(this, o);
    nombreCuadro->SetFormatoTextoTitulo();
    nombreCuadro->SetFocus();
    interior->Add(nombreCuadro, 1, wxEXPAND);
    vbox->Add(interior, 0, wxLEFT | wxRIGHT | wxEXPAND, 50);
    vbox->Add(-1, 250);
    SetSizer(vbox);
}

void HojaRotuloLoteReciente::OnCloseWindow(wxEvent*) {
    parent->MakeModal(false);
    parent->Destroy();
    if (parent->parent) parent->parent->MakeModal(true);
}

void HojaRotuloLoteReciente::OnCrearConjunto(wxEvent&) {
    const std::string nombre = nombreCuadro->GetValue().utf8_string();
    if (enBlanco(nombre)) {
        miWx::aviso(_C("Introduzca un nombre que no esté vacío"));
        return;
    }
    if (!nombreCuadro->esCorrecto()) return;
    const auto* ventana = dynamic_cast<AsistenteRotuloLoteReciente*>(parent);
    if (ventana &&
        std::find(ventana->listadoNombresConjuntos.begin(), ventana->listadoNombresConjuntos.end(),
                  nombre) != ventana->listadoNombresConjuntos.end()) {
        miWx::aviso(_C("El nombre del conjunto de medidas de mejora ya existe"));
        return;
    }
    // The set is made and marked before the window goes: a failure leaves
    // this window open and modal, with the reason shown.
    auto& vg = estadoComun::vg();
    try {
        auto conjunto = crearOModificarConjunto(nombre);
        marcarEsNorv(*conjunto);
        vg.conjunto = std::move(conjunto);
    } catch (const std::exception& e) {
        spdlog::error("creación del conjunto de medidas de mejora «{}»: {}", nombre, e.what());
        miWx::aviso(e.what());
        return;
    }
    auto* lista = dynamic_cast<AsistenteIndiceLotes*>(parent->parent);
    OnCloseWindow();
    if (lista) lista->cargarWizardNuevoConjunto(vg.conjunto);
}

}  // namespace norv::paneles
