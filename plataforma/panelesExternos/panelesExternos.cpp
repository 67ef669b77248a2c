#include "plataforma/panelesExternos/panelesExternos.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <array>
#include <utility>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/miWx/imagenes.h"
#include "norv/miWx/manejadores.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace panelesExternos {

using norv::lenguaExtension::_C;
using norv::paneles::traspasos;

namespace {

wxString wx(const std::string& t) {
    return wxString::FromUTF8(t);
}

miWxBases::MiStaticText* texto(wxWindow* padre, const wxString& t) {
    return new miWxBases::MiStaticText(padre, wxID_ANY, t);
}

}  // namespace

PanelPrincipalExterno::PanelPrincipalExterno(BaseAsistente& p) : PanelPrincipal(&p), parent(&p) {
    auto* t = texto(this, wx(_C("Conjuntos de medidas de mejora del proyecto")));
    t->SetFormatoTextoTitulo();
    listaConjuntos = new miWxBases::ListaInforme(this, wxID_ANY, wxSize(600, 380),
                                                 miWxBases::ULC_REPORT | miWxBases::ULC_HRULES);
    listaConjuntos->InsertColumn(0, wx(_C("Nombre")), 580);
    botonNuevoConjunto = new wxButton(this, wxID_ANY, wx(_C("Nuevo conjunto")));
    norv::miWx::enlazar(*botonNuevoConjunto, wxEVT_BUTTON, parent,
                        [this](wxCommandEvent& e) { OnButtonCrearConjunto(e); });
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(t, 0, wxALL, 15);
    caja->Add(listaConjuntos, 1, wxLEFT | wxRIGHT | wxEXPAND, 15);
    caja->Add(botonNuevoConjunto, 0, wxALL | wxALIGN_RIGHT, 15);
    SetSizer(caja);
    OnCargarListadoConjuntosMM();
}

void PanelPrincipalExterno::OnCargarListadoConjuntosMM() {
    listaConjuntos->DeleteAllItems();
    if (traspasos().nombresConjuntos)
        for (const auto& n : traspasos().nombresConjuntos())
            listaConjuntos->InsertStringItem(listaConjuntos->GetItemCount(), wxString::FromUTF8(n));
    listaConjuntos->Layout();
}

void PanelPrincipalExterno::OnButtonCrearConjunto(wxEvent&) {
    if (traspasos().abrirNombreConjunto) traspasos().abrirNombreConjunto(*parent);
}

PanelNuevoConjuntoMMExterno::PanelNuevoConjuntoMMExterno(BaseAsistente& p)
    : PanelNuevoConjuntoMM(&p), parent(&p) {
    auto* t = texto(this, wx(_C("Seleccione los tipos de elemento que quiere mejorar:")));
    t->SetFormatoTextoTitulo();
    auto* rejilla = new wxFlexGridSizer(2, 8, 10);
    const std::array<std::pair<miWxBases::MiCheckBox**, const char*>, 6> casillas{{
        {&fachadaCheck, "fachada"},
        {&cubiertaCheck, "cubierta"},
        {&sueloCheck, "suelo"},
        {&bajoForjadoCheck, "bajoForjado"},
        {&falsoTechosCheck, "falsoTecho"},
        {&particionVerticalCheck, "particionVertical"},
    }};
    const std::array<wxString, 6> etiquetas{
        wx(_C("Fachadas")),
        wx(_C("Cubiertas")),
        wx(_C("Suelos")),
        wx(_C("Forjados sobre espacios no habitables")),
        wx(_C("Techos bajo espacios no habitables")),
        wx(_C("Particiones verticales")),
    };
    for (std::size_t i = 0; i < casillas.size(); ++i) {
        *casillas[i].first = new miWxBases::MiCheckBox(this, casillas[i].second);
        auto* e = texto(this, etiquetas[i]);
        e->SetFormatoTextoNormal();
        rejilla->Add(*casillas[i].first, 0, wxALIGN_CENTER_VERTICAL);
        rejilla->Add(e, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(t, 0, wxALL, 15);
    caja->Add(rejilla, 0, wxLEFT, 25);
    SetSizer(caja);
}

std::string PanelNuevoConjuntoMMExterno::tipoMarcado() const {
    for (auto* c : {fachadaCheck, cubiertaCheck, sueloCheck, bajoForjadoCheck, falsoTechosCheck,
                    particionVerticalCheck})
        if (c->IsChecked()) return c->GetName().utf8_string();
    return {};
}

void PanelNuevoConjuntoMMExterno::OnButtonSiguiente(wxEvent&) {
    const std::string tipo = tipoMarcado();
    if (tipo.empty()) {
        norv::miWx::aviso(_C("Seleccione al menos un tipo de elemento"));
        return;
    }
    if (traspasos().abrirMarcadoPiezas) traspasos().abrirMarcadoPiezas(*parent, tipo);
}

void PanelNuevoConjuntoMMExterno::OnButtonAtras(wxEvent*) {
    parent->funcionCerrarPantalla();
}

InformacionClaseRemedioExterna::InformacionClaseRemedioExterna(wxWindow& p)
    : HojaAsistenteClaseRemedioInformacion(&p) {
    titulo = texto(this, "");
    titulo->SetFormatoTextoTitulo();
    imagen = new wxStaticBitmap(this, wxID_ANY, wxBitmap(norv::miWx::imagenSustituta()));
    soluciones = texto(this, "");
    soluciones->SetFormatoTextoNormal();
    auto* caja = new wxBoxSizer(wxVERTICAL);
    caja->Add(titulo, 0, wxALL, 10);
    caja->Add(imagen, 0, wxLEFT | wxRIGHT, 10);
    caja->Add(soluciones, 1, wxALL | wxEXPAND, 10);
    SetSizer(caja);
    actualizarPanel();
}

void InformacionClaseRemedioExterna::actualizarPanel() {
    if (!tipoSolucion) {
        titulo->SetLabel(wx(_C("Seleccione un tipo de solución para ver su información")));
        imagen->Hide();
        soluciones->SetLabel("");
    } else {
        titulo->SetLabel(wxString::FromUTF8(tipoSolucion->nombre));
        imagen->SetBitmap(norv::miWx::cargarBitmap(
            norv::tablasPermanentes::tablas().DirectorioImagenesVistas, tipoSolucion->imagen));
        imagen->Show();
        std::string lineas;
        for (const auto& s : tipoSolucion->soluciones) lineas += "- " + s + "\n";
        soluciones->SetLabel(wxString::FromUTF8(lineas));
    }
    Layout();
}

void registrarPanelesExternos() {
    norv::paneles::registrarPanelesExternos({
        [](BaseAsistente& p) -> norv::paneles::PanelPrincipal* {
            return new PanelPrincipalExterno(p);
        },
        [](BaseAsistente& p) -> norv::paneles::PanelNuevoConjuntoMM* {
            return new PanelNuevoConjuntoMMExterno(p);
        },
        [](wxWindow& p) -> norv::paneles::HojaAsistenteClaseRemedioInformacion* {
            return new InformacionClaseRemedioExterna(p);
        },
    });
}

}  // namespace panelesExternos
