/*
 * Puts the radio list of solution types over the information panel that the owner window supplies,
 * and opens the product window for the choice. The constructor takes the owner's set and type list
 * before _init_sizers builds the two panels. OnButtonSiguiente reads both picks from panelComun,
 * gathers the solutions of the first one and hands them over in an ArgumentosArticulo.
 */
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"

#include <stdexcept>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "plataforma/norvModels/catalogo/catalogo.h"

namespace norv::paneles {

using lenguaExtension::_C;

HojaAsistenteClaseRemedioComun::HojaAsistenteClaseRemedioComun(miWx::BaseAsistente& p)
    : MiPanel(&p), parent(&p) {
    auto* v = dynamic_cast<AsistenteClaseRemedio*>(&p);
    if (!v) throw std::logic_error("el cuerpo de tipos de solución necesita su ventana");
    conjunto = v->conjunto;
    Centre();
    listadoTipoSolucion = v->listadoTipoSolucion;
    _init_sizers();
}

void HojaAsistenteClaseRemedioComun::_init_sizers() {
    auto* v = dynamic_cast<AsistenteClaseRemedio*>(parent);
    if (!v->panelParteEspecifica)
        throw std::logic_error("la ventana de tipos de solución no da su panel de información");
    panelEspecifico = v->panelParteEspecifica(*this);
    panelComun = new HojaAsistenteClaseRemedio(*this);
    boxSizer1 = new wxBoxSizer(wxVERTICAL);
    // Sizer order, not creation order, puts panelComun on top. Of 500 px of height, the shares 2
    // and 3 give it 200 and the panel below 300, minimum sizes permitting.
    boxSizer1->Add(panelComun, 2, wxEXPAND, 0);
    boxSizer1->Add(panelEspecifico, 3, wxEXPAND, 0);
    SetSizerAndFit(boxSizer1);
}

void HojaAsistenteClaseRemedioComun::OnButtonSiguiente(wxEvent&) {
    ListaTiposSolucion elegidos;
    // The main type goes in first, so front() below is the lining only when no main type was
    // picked.
    for (const auto& t : {panelComun->tipoSolucion, panelComun->tipoSolucion2})
        if (t) elegidos.push_back(t);
    if (elegidos.empty()) {
        miWx::aviso(_C("Selecciona un elemento"));
        return;
    }
    auto* v = dynamic_cast<AsistenteClaseRemedio*>(parent);
    ArgumentosArticulo a;
    a.parent = v;
    a.conjunto = conjunto;
    a.listadoSolucion = norvModels::Solucion::objects.filter(
        [&](const norvModels::Solucion& s) { return s.tipoSolucion() == elegidos.front(); });
    a.listadoUtilizadoEnMedida = v->listadoUtilizadoEnMedida;
    a.elementosSeleccionados = elegidos;
    auto& articulo = crearAsistenteArticulo(a);
    articulo.Show();
    articulo.MakeModal(true);
    articulo.Raise();
}

}  // namespace norv::paneles
