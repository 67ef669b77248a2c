// The steps the plug-in's road tests take on the desktop host: the sample opened from a copy,
// a new measure set named from the sets' list, a product size chosen.
#pragma once

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <filesystem>
#include <string>

#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "apps/qv4z/marcoQv4z.h"
#include "comun/entornoPrueba.h"
#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/asistenteArticuloModelo.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"
#include "norv/paneles/hojaRotuloLoteReciente.h"
#include "norv/paneles/modeloBalance.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "norv/paneles/panelesExternos.h"
#include "norv/paneles/pasoArticulo.h"
#include "plataforma/miWxBases/miFrame.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/panelesExternos/panelesExternos.h"

namespace pruebas {

// The shipped sample copied as `archivo` into `carpeta`, a folder of the test's own: the
// start-up makes the sets' folder beside the project file.
inline std::filesystem::path copiaEjemplo(const CarpetaTemporal& carpeta,
                                          const std::string& archivo) {
    namespace fs = std::filesystem;
    const fs::path copia = carpeta.ruta() / archivo;
    fs::copy_file(
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv",
        copia);
    return copia;
}

// The desktop host started in Spanish as apps/qv4z/main.cpp starts it, the plug-in's windows over
// the building library, with `proyecto` open and shown (null, with a failure, when it does not
// open).
inline apps::qv4z::MarcoQv4z* anfitrionConComplemento(const std::filesystem::path& proyecto) {
    apps::qv4z::idiomaToolkit("es");
    apps::qv4z::fijarRutinaComplemento(apps::qv4z::ejecutarNorv);
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    panelesExternos::registrarPanelesExternos();
    norv::paneles::fijarModeloArticulo(norv::paneles::modeloArticuloBiblioteca());
    norv::paneles::fijarModeloBalance(norv::paneles::modeloBalanceBiblioteca({}));
    if (!m->abrir(proyecto)) {
        ADD_FAILURE() << "el anfitrión no abre " << proyecto;
        return nullptr;
    }
    m->Show();
    drenar();
    return m;
}

// The host's menu item `item` of `menu`, as a click on it, what it posts left to drain; false
// (with a failure) where the host has no such item.
inline bool pulsarMenu(apps::qv4z::MarcoQv4z& m, const char* menu, const char* item) {
    const int id = m.GetMenuBar()->FindMenuItem(menu, item);
    if (id == wxNOT_FOUND) {
        ADD_FAILURE() << "el anfitrión no tiene " << menu << " › " << item;
        return false;
    }
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(&m);
    m.ProcessWindowEvent(e);
    return true;
}

// Every window a road test left open closed without questions (the host's unsaved changes
// dropped), and the plug-in's shared state emptied: its models and product-window opener, the
// panels' hand-overs, the open project and set. The next test starts as the plug-in does.
inline void cerrarCamino() {
    using norv::estadoComun::vg;
    if (auto* modal = miWxBases::ventanaModal()) modal->MakeModal(false);
    for (auto* w : wxTopLevelWindows) {
        if (auto* marco = dynamic_cast<apps::qv4z::MarcoQv4z*>(w)) marco->modificado = false;
        w->Destroy();
    }
    drenar();
    norv::paneles::fijarModeloArticulo({});
    norv::paneles::fijarModeloBalance({});
    norv::paneles::fijarAbridorArticulo({});
    norv::paneles::traspasos() = {};
    vg().proyecto = vg().proyectoAuxiliar = nullptr;
    vg().conjunto = nullptr;
    vg().listadoElementos.clear();
}

// A new set named `nombre` from the sets' list: its naming window, then Next. The new set's
// window, or null (with a failure) where the naming window did not open.
inline norv::paneles::AsistenteLoteReciente* conjuntoNuevo(
    norv::paneles::AsistenteIndiceLotes& lista, const std::string& nombre) {
    using namespace norv::paneles;
    wxCommandEvent e;
    lista.OnButtonCrearConjunto(e);
    auto* ventana = abierta<AsistenteRotuloLoteReciente>();
    if (!ventana) {
        ADD_FAILURE() << "no se abre la ventana del nombre del conjunto";
        return nullptr;
    }
    dynamic_cast<HojaRotuloLoteReciente*>(ventana->panelCuerpo)->nombreCuadro->SetValue(nombre);
    ventana->OnButtonSiguiente(e);
    drenar();
    return abierta<AsistenteLoteReciente>();
}

// The element selection's ticked boxes of the elements for which `quitar` holds unticked, each
// as a click does.
template <class Quitar>
void desmarcarElementos(norv::paneles::AsistenteMarcadoPiezas& marcado, Quitar quitar) {
    auto& hoja = *marcado.cuerpoMarcado();
    // A copy: each click rebuilds the list of chosen elements.
    const auto ofrecidos = hoja.listadoUtilizadoEnMedida;
    for (const auto& f : ofrecidos) {
        if (!quitar(*f)) continue;
        const long fila = hoja.filaDeElemento(f->id());
        ASSERT_EQ(hoja.list_ctrl->casilla(fila, 0), true) << f->getText("nombre");
        ASSERT_TRUE(hoja.list_ctrl->alternarCasilla(fila, 0)) << f->getText("nombre");
    }
}

// The product of that solution pressed in the product window's list.
inline void pulsarProducto(norv::paneles::AsistenteArticulo& a, const std::string& solucion) {
    auto& productos = *a.cuerpo()->panelComun;
    for (auto* b : productos.botones())
        for (const auto& s : *productos.listadoSolucion)
            if (s->nombre() == solucion &&
                b->GetName() == wxString::Format("%ld", static_cast<long>(s->id())))
                pulsar(*b);
    drenar();
    ASSERT_NE(productos.solucion, nullptr);
    ASSERT_EQ(productos.solucion->nombre(), solucion);
}

// `mm` typed into the product window's editable row, as a user types it; false when the table
// has no row to type in.
inline bool teclearTalla(norv::paneles::AsistenteArticulo& a, const std::string& mm) {
    auto& hoja = *a.cuerpo()->panelEspecifico;
    for (const auto& [fila, c] : hoja.myRow)
        if (c->editable() && c->espesor() == 0) return teclearCelda(*hoja.list_ctrl, fila, 1, mm);
    return false;
}

// The product window's size of that code chosen, then Next.
inline void elegirYSeguir(norv::paneles::AsistenteArticulo& a, const std::string& codigo) {
    auto& hoja = *a.cuerpo()->panelEspecifico;
    for (const auto& [fila, c] : hoja.myRow)
        if (c->codigo() == codigo) hoja.caracteristicaSeleccionada = c->id();
    ASSERT_TRUE(hoja.caracteristicaSeleccionada) << codigo;
    wxCommandEvent e;
    a.OnButtonSiguiente(e);
    drenar();
}

}  // namespace pruebas
