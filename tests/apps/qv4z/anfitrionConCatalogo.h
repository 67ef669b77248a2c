// The desktop host with a copy of the sample and the catalogue shipped with the plug-in, in a
// database of the test's own, and the roads a person takes there to make a set: what every road
// test with that catalogue shares.
#pragma once

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <filesystem>
#include <string>

#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "caminoQv4z.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/hojaAsistenteClaseRemedio.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "plataforma/panelesExternos/panelesExternos.h"

namespace pruebas {

struct AnfitrionConCatalogo : ::testing::Test {
    apps::qv4z::MarcoQv4z* m = nullptr;
    CarpetaTemporal carpeta;
    const std::filesystem::path dir = carpeta.ruta();
    std::filesystem::path ejemplo;

    void SetUp() override {
        apps::qv4z::idiomaToolkit("es");
        apps::qv4z::fijarRutinaComplemento(apps::qv4z::ejecutarNorv);
        m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
        ejemplo = copiaEjemplo(carpeta, "bloque-viviendas-medina-del-campo.qiv");
        auto a = norv::cargaCatalogo::ajustesDeTablas();
        a.server = "https://127.0.0.1:1/norv";  // refused at once: the shipped snapshot is used
        a.serverImagenes = "https://127.0.0.1:1/";
        a.DirectorioComplemento = std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo";
        a.rutaBD = dir / "bbdd.dat";
        norv::cargaCatalogo::Progreso progreso;
        norv::cargaCatalogo::comprobacionBDDescargaServidor(a, progreso);
        ASSERT_GT(norvModels::TipoSolucion::objects.count(), 0u);
        panelesExternos::registrarPanelesExternos();
        norv::paneles::fijarModeloArticulo(norv::paneles::modeloArticuloBiblioteca());
        norv::paneles::fijarModeloBalance(norv::paneles::modeloBalanceBiblioteca({}));
        ASSERT_TRUE(m->abrir(ejemplo));
    }
    void TearDown() override {
        cerrarCamino();
        apps::qv4z::fijarRutinaComplemento({});
    }

    // The host's menu item `item` of `menu`, as a click on it.
    void menu(const char* menu, const char* item) {
        pulsarMenu(*m, menu, item);
        drenar();
    }
    // The plug-in from the host's menu, Complementos › Norv: its set list, or null.
    norv::paneles::AsistenteIndiceLotes* complementoDesdeElMenu() {
        menu("Complementos", "Norv");
        return abierta<norv::paneles::AsistenteIndiceLotes>();
    }
};

// In the solution-type window, the type of that name pressed, then Next.
inline void elegirTipoYSeguir(norv::paneles::AsistenteClaseRemedio& clase,
                              const std::string& tipo) {
    auto& radios = *clase.cuerpoClaseRemedio()->panelComun;
    for (auto* b : radios.botones())
        for (const auto& t : radios.listadoTipoSolucion)
            if (t->nombre() == tipo &&
                b->GetName() == wxString::Format("%lld", static_cast<long long>(t->id())))
                radios.pulsar(*b);
    EXPECT_NE(radios.tipoSolucion, nullptr) << tipo;
    wxCommandEvent e;
    clase.OnButtonSiguiente(e);
    drenar();
}

// From a new-set or "+" window up to the product window: the kind's box ticked (`casilla` of
// the new-set window), every element offered chosen but those for which `quitar` holds, and the
// solution type `tipo` where the wizard asks for one. The product window, or null (with a
// failure).
template <class Quitar>
norv::paneles::AsistenteArticulo* productosDesde(
    norv::paneles::AsistenteLoteReciente& nuevo,
    miWxBases::MiCheckBox* norv::paneles::PanelNuevoConjuntoMM::*casilla, Quitar quitar,
    const std::string& tipo) {
    using namespace norv::paneles;
    wxCommandEvent e;
    (nuevo.cuerpoNuevoConjunto()->*casilla)->SetValue(true);
    nuevo.OnButtonSiguiente(e);
    drenar();
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    EXPECT_NE(marcado, nullptr) << tipo;
    if (!marcado) return nullptr;
    desmarcarElementos(*marcado, quitar);
    marcado->OnButtonSiguiente(e);
    drenar();
    if (auto* clase = abierta<AsistenteClaseRemedio>()) elegirTipoYSeguir(*clase, tipo);
    auto* articulo = abierta<AsistenteArticulo>();
    EXPECT_NE(articulo, nullptr) << tipo;
    return articulo;
}

// The same from the set list, for a new set named `nombre`.
template <class Quitar>
norv::paneles::AsistenteArticulo* productosDeConjunto(
    norv::paneles::AsistenteIndiceLotes& lista, const std::string& nombre,
    miWxBases::MiCheckBox* norv::paneles::PanelNuevoConjuntoMM::*casilla, Quitar quitar,
    const std::string& tipo) {
    auto* nuevo = conjuntoNuevo(lista, nombre);
    return nuevo ? productosDesde(*nuevo, casilla, quitar, tipo) : nullptr;
}

// The set of that name opened from the set list, as a double click opens it: its results, or
// null (with a failure).
inline norv::paneles::AsistenteBalances* abrirDeLaLista(norv::paneles::AsistenteIndiceLotes& lista,
                                                        const std::string& nombre) {
    auto& tabla =
        *dynamic_cast<panelesExternos::PanelPrincipalExterno&>(*lista.panelCuerpo).listaConjuntos;
    const long fila = tabla.FindItem(-1, wxString::FromUTF8(nombre));
    EXPECT_GE(fila, 0) << nombre;
    if (fila < 0) return nullptr;
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent doble(wxEVT_LIST_ITEM_ACTIVATED, tabla.GetId());
    doble.SetEventObject(&tabla);
    doble.m_itemIndex = fila;
    tabla.HandleWindowEvent(doble);
    drenar();
    return abierta<norv::paneles::AsistenteBalances>();
}

// The walls the outside insulation does not take: against the ground, or a party wall.
inline bool noEsFachadaAlAire(const modelo::Model& f) {
    const std::string contacto = f.getText("enContactoCon");
    return contacto == "terreno" || contacto == "edificio";
}

}  // namespace pruebas
