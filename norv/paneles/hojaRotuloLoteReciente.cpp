#include "norv/paneles/hojaRotuloLoteReciente.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <string>

#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/manejadores.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/modeloAsistente.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::paneles {

using lenguaExtension::_C;

namespace {

// Every kind of blank a name can be pasted with, not only the ASCII ones: a
// name of no-break or ideographic spaces shows as nothing in every list.
bool esBlancoNombre(wxUniChar c) {
    const auto u = c.GetValue();
    return (u >= 0x09 && u <= 0x0D) || (u >= 0x1C && u <= 0x20) || u == 0x85 || u == 0xA0 ||
           u == 0x1680 || u == 0x180E || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 ||
           u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000;
}

bool nombreEnBlanco(const wxString& t) {
    return std::all_of(t.begin(), t.end(), esBlancoNombre);
}

// A name is one line: line breaks and tabs a paste brings in become one blank
// each ("\r\n" counts as one break), so the name reads in every list as typed.
wxString enUnaLinea(const wxString& t) {
    wxString r;
    r.reserve(t.length());
    for (auto it = t.begin(); it != t.end(); ++it) {
        const auto u = (*it).GetValue();
        if (u == '\r' && it + 1 != t.end() && *(it + 1) == '\n') continue;
        const bool salto = u == '\n' || u == '\r' || u == '\t' || u == 0x0B || u == 0x0C ||
                           u == 0x85 || u == 0x2028 || u == 0x2029;
        r += salto ? wxUniChar(' ') : *it;
    }
    return r;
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
    // The box wraps long names over its lines, but a name has no line breaks: Enter adds none
    // and goes on as Siguiente does, through the same checks.
    miWx::enlazar(*nombreCuadro, wxEVT_KEY_DOWN, parent, [this](wxKeyEvent& e) {
        const int k = e.GetKeyCode();
        if (k != WXK_RETURN && k != WXK_NUMPAD_ENTER) return e.Skip();
        wxCommandEvent siguiente(wxEVT_BUTTON);
        parent->OnButtonSiguiente(siguiente);
    });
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
    const wxString escrito = enUnaLinea(nombreCuadro->GetValue());
    const std::string nombre = escrito.utf8_string();
    if (nombreEnBlanco(escrito)) {
        miWx::aviso(_C("Introduzca un nombre que no esté vacío"));
        return;
    }
    if (!nombreCuadro->esCorrecto()) return;
    const auto* ventana = dynamic_cast<AsistenteRotuloLoteReciente*>(parent);
    if (ventana && std::ranges::find(ventana->listadoNombresConjuntos, nombre) !=
                       ventana->listadoNombresConjuntos.end()) {
        miWx::aviso(_C("El nombre del conjunto de medidas de mejora ya existe"));
        return;
    }
    // A host group the list does not show (one the plug-in keeps without a set of it, a
    // whole-building group under its file's name): the new set would take its place.
    if (ventana && std::ranges::find(ventana->listadoNombresGrupos, nombre) !=
                       ventana->listadoNombresGrupos.end()) {
        miWx::aviso(
            _C("El nombre del conjunto de medidas de mejora ya existe: es el de un grupo "
               "de medidas de mejora del anfitrión"));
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
        miWx::aviso(qv4z::motivos::explicadoEnVentana(e));
        return;
    }
    auto* lista = dynamic_cast<AsistenteIndiceLotes*>(parent->parent);
    OnCloseWindow();
    if (lista) lista->cargarWizardNuevoConjunto(vg.conjunto);
}

}  // namespace norv::paneles
