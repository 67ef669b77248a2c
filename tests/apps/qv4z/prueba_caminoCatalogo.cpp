// The roads a person takes in the desktop host with the sample and the catalogue shipped with the
// plug-in: a roof set from the catalogue, the plug-in closed and opened again, the set opened
// from the list, a measure changed, its report, and the set deleted; a facade set with two
// measures, outside insulation and a lining, then a roof measure added with "+", a measure
// changed and one deleted, with the host's groups, its main window and its saved file
// following the sets all along. Every window is captured and its layout checked. And each
// element kind of the sample is offered a solution type that fits it.
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "caminoQv4z.h"
#include "comun/herramientasPdf.h"
#include "comun/ventanas.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/hojaAsistenteClaseRemedio.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"
#include "norv/paneles/hojaBalance.h"
#include "norv/paneles/modeloAsistente.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/panelesExternos/panelesExternos.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;

namespace {

// The desktop host with a copy of the sample and the shipped catalogue in a database of its own.
struct CaminoCatalogo : ::testing::Test {
    apps::qv4z::MarcoQv4z* m = nullptr;
    pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    fs::path ejemplo;

    void SetUp() override {
        apps::qv4z::idiomaToolkit("es");
        apps::qv4z::fijarRutinaComplemento(apps::qv4z::ejecutarNorv);
        m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
        ejemplo = pruebas::copiaEjemplo(carpeta, "bloque-viviendas-medina-del-campo.qiv");
        auto a = norv::cargaCatalogo::ajustesDeTablas();
        a.server = "https://127.0.0.1:1/norv";  // refused at once: the shipped snapshot is used
        a.serverImagenes = "https://127.0.0.1:1/";
        a.DirectorioComplemento = fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo";
        a.rutaBD = dir / "bbdd.dat";
        norv::cargaCatalogo::Progreso progreso;
        norv::cargaCatalogo::comprobacionBDDescargaServidor(a, progreso);
        ASSERT_GT(norvModels::TipoSolucion::objects.count(), 0u);
        panelesExternos::registrarPanelesExternos();
        fijarModeloArticulo(modeloArticuloBiblioteca());
        fijarModeloBalance(modeloBalanceBiblioteca({}));
        ASSERT_TRUE(m->abrir(ejemplo));
    }
    void TearDown() override {
        pruebas::cerrarCamino();
        apps::qv4z::fijarRutinaComplemento({});
    }

    // The plug-in started from the host's menu: its set list.
    AsistenteIndiceLotes* abrirComplemento() {
        apps::qv4z::ejecutarNorv(*m);
        pruebas::drenar();
        return abierta<AsistenteIndiceLotes>();
    }
    // The same from the host's menu, Complementos › Norv.
    AsistenteIndiceLotes* complementoDesdeElMenu() {
        const int id = m->GetMenuBar()->FindMenuItem("Complementos", "Norv");
        EXPECT_NE(id, wxNOT_FOUND);
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(m);
        m->ProcessWindowEvent(e);
        pruebas::drenar();
        return abierta<AsistenteIndiceLotes>();
    }
    // The names of the measure groups the host holds, in its order.
    std::vector<std::string> gruposHost() const {
        std::vector<std::string> r;
        for (const auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista())
            r.push_back(g.comoObjeto()->get("nombre", ::qv4z::Valor()).str());
        return r;
    }
    // How many of the host's measure-cost rows belong to the set of that name.
    std::size_t filasCosteHost(const std::string& conjunto) const {
        const auto filas = m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos();
        return static_cast<std::size_t>(
            std::count_if(filas.comoLista().begin(), filas.comoLista().end(),
                          [&](const ::qv4z::Valor& f) { return f[1].str() == conjunto; }));
    }
    // The names of the sets the host's main window shows, in its order.
    std::vector<std::string> conjuntosVentanaPrincipal() const {
        std::vector<std::string> r;
        for (const auto& linea : wxSplit(m->resumen()->GetLabel(), '\n', '\0')) {
            const std::string l = linea.utf8_string();
            if (!l.starts_with("Conjunto «")) continue;
            const auto fin = l.find("»: ");
            r.push_back(
                l.substr(std::string("Conjunto «").size(), fin - std::string("Conjunto «").size()));
        }
        return r;
    }

    // Every window closed and the plug-in's state emptied; the host started again, with the
    // sample open or with its blank project.
    void empezarDeNuevo(bool enBlanco) {
        pruebas::cerrarCamino();
        m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
        fijarModeloArticulo(modeloArticuloBiblioteca());
        fijarModeloBalance(modeloBalanceBiblioteca({}));
        if (!enBlanco) {
            ASSERT_TRUE(m->abrir(ejemplo));
        }
    }
    // From a new-set window, the facades: the element selection with the party wall and the
    // walls against the ground unticked, then the outside insulation ticked, and the lining
    // after it when `conTrasdosado`. The first product window, or null (with a failure).
    static AsistenteArticulo* productosDeFachadas(AsistenteLoteReciente& nuevo,
                                                  bool conTrasdosado) {
        wxCommandEvent e;
        nuevo.cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
        nuevo.OnButtonSiguiente(e);
        auto* marcado = abierta<AsistenteMarcadoPiezas>();
        EXPECT_NE(marcado, nullptr);
        if (!marcado) return nullptr;
        pruebas::desmarcarElementos(*marcado, [](const modelo::Model& f) {
            const std::string contacto = f.getText("enContactoCon");
            return contacto == "terreno" || contacto == "edificio";
        });
        marcado->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* clase = abierta<AsistenteClaseRemedio>();
        EXPECT_NE(clase, nullptr);
        if (!clase) return nullptr;
        auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
        const auto botones = radios.botones();
        for (std::size_t i = 0; i < botones.size() && i < (conTrasdosado ? 2u : 1u); ++i)
            radios.pulsar(*botones[i]);
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        return abierta<AsistenteArticulo>();
    }
    // The plug-in from the host's menu and a new set "Fachadas" in it: the walls against the air
    // insulated from outside, SEPS-080. Its results, or null (with a failure); `lista` is the
    // set list.
    AsistenteBalances* conjuntoDeFachadas(AsistenteIndiceLotes*& lista) {
        lista = complementoDesdeElMenu();
        EXPECT_NE(lista, nullptr);
        if (!lista) return nullptr;
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
        EXPECT_NE(nuevo, nullptr);
        if (!nuevo) return nullptr;
        auto* sate = productosDeFachadas(*nuevo, false);
        EXPECT_NE(sate, nullptr);
        if (!sate) return nullptr;
        pruebas::elegirYSeguir(*sate, "SEPS-080");
        auto* resultados = abierta<AsistenteBalances>();
        EXPECT_NE(resultados, nullptr);
        return resultados;
    }
    // The host's main window's line of the set of that name, without its name; empty when
    // there is none.
    std::string lineaVentanaPrincipal(const std::string& conjunto) const {
        const std::string inicio = "Conjunto «" + conjunto + "»: ";
        for (const auto& linea : wxSplit(m->resumen()->GetLabel(), '\n', '\0'))
            if (const std::string l = linea.utf8_string(); l.starts_with(inicio))
                return l.substr(inicio.size());
        return {};
    }
    // The names of the measure groups a save writes now, in the file's order.
    std::vector<std::string> gruposGuardados() const {
        const fs::path archivo = dir / "guardado-ahora.qiv";
        ::qv4z::application::escribirArchivoProyectoHost(archivo, m->ventana().proyecto());
        std::vector<std::string> r;
        const auto leido = ::qv4z::application::leerArchivoProyectoHost(archivo);
        for (const auto& g : leido.listadoConjuntosMMUsuario.comoLista())
            r.push_back(g.comoObjeto()->get("nombre", ::qv4z::Valor()).str());
        return r;
    }
    // The host's groups, the main window's lines, the plug-in's sets and a file saved now hold
    // `nombres` in that order, each once; the host's group of `conjunto` holds the plug-in's
    // rating of it, which the main window shows. That rating.
    Calificacion comprobarConjuntos(const std::vector<std::string>& nombres,
                                    const std::string& conjunto) {
        pruebas::drenar();
        EXPECT_EQ(gruposHost(), nombres);
        EXPECT_EQ(conjuntosVentanaPrincipal(), nombres);
        EXPECT_EQ(gruposGuardados(), nombres);
        EXPECT_EQ(nombresConjuntosAuxiliar(), nombres);
        std::shared_ptr<norvModels::ConjuntoMedidaMejora> propio;
        for (const auto& c : vg().proyectoAuxiliar->conjuntos)
            if (c->nombre() == conjunto) propio = c;
        EXPECT_NE(propio, nullptr) << conjunto;
        if (!propio) return {};
        Calificacion calificado;
        try {
            calificado = modeloBalance().resultados(*propio).mejorado;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return {};
        }
        for (const auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista()) {
            const auto grupo = g.comoObjeto();
            if (grupo->get("nombre", ::qv4z::Valor()).str() != conjunto) continue;
            const ::qv4z::Valor edificio = grupo->get("datosNuevoEdificio", ::qv4z::Valor());
            const ::qv4z::Valor r = edificio.esObjeto()
                                        ? edificio.comoObjeto()->get("datosResultados", {})
                                        : ::qv4z::Valor();
            EXPECT_TRUE(r.esObjeto()) << "el grupo del anfitrión no está calificado: " << conjunto;
            if (r.esObjeto()) {
                EXPECT_EQ(r.comoObjeto()->get("emisiones", {}).comoFloat(), calificado.emisiones);
            }
        }
        std::string cifra = ::qv4z::formatoFijo(calificado.emisiones, 1);
        std::replace(cifra.begin(), cifra.end(), '.', ',');
        EXPECT_TRUE(lineaVentanaPrincipal(conjunto).starts_with(
            "emisiones " + cifra + " kgCO2/m²·año (" + calificado.nota + ")"))
            << lineaVentanaPrincipal(conjunto);
        return calificado;
    }
};

panelesExternos::PanelPrincipalExterno& panelLista(AsistenteIndiceLotes& l) {
    return *dynamic_cast<panelesExternos::PanelPrincipalExterno*>(l.panelCuerpo);
}

// The set from the set list, as a double click opens it: its results, or null (with a failure).
AsistenteBalances* abrirDeLaLista(AsistenteIndiceLotes& lista, const std::string& nombre) {
    auto& tabla = *panelLista(lista).listaConjuntos;
    const long fila = tabla.FindItem(-1, nombre);
    EXPECT_GE(fila, 0) << nombre;
    if (fila < 0) return nullptr;
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent doble(wxEVT_LIST_ITEM_ACTIVATED, tabla.GetId());
    doble.SetEventObject(&tabla);
    doble.m_itemIndex = fila;
    tabla.HandleWindowEvent(doble);
    pruebas::drenar();
    return abierta<AsistenteBalances>();
}

// The rows of the set list: name → letters.
std::map<std::string, std::string> filas(AsistenteIndiceLotes& l) {
    std::map<std::string, std::string> r;
    auto& lista = *panelLista(l).listaConjuntos;
    for (long f = 0; f < lista.GetItemCount(); ++f)
        r[lista.GetItemText(f, 0).utf8_string()] = lista.GetItemText(f, 1).utf8_string();
    return r;
}

// The solution-type step's radio button of the type of that name pressed.
void pulsarTipo(HojaAsistenteClaseRemedio& radios, const std::string& nombre) {
    for (auto* b : radios.botones())
        for (const auto& t : radios.listadoTipoSolucion)
            if (t->nombre() == nombre &&
                b->GetName() == wxString::Format("%lld", static_cast<long long>(t->id())))
                radios.pulsar(*b);
}

std::vector<std::string> nombresTipos(const ListaTiposSolucion& tipos) {
    std::vector<std::string> r;
    for (const auto& t : tipos) r.push_back(t->nombre());
    return r;
}

}  // namespace

TEST_F(CaminoCatalogo, ConjuntoDeCubiertasCerrarVolverAbrirEditarInformarYEliminar) {
    pruebas::RespondedorDialogos avisos(true);
    pruebas::capturar(*m, "qv4zEjemploCalificado");
    const std::string resumen = m->resumen()->GetLabel().utf8_string();
    EXPECT_NE(resumen.find("(F)"), std::string::npos) << resumen;

    auto* lista = abrirComplemento();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->GetTitle().utf8_string(), "Conjuntos de medidas de mejora");
    pruebas::capturar(*lista, "qv4zListaConjuntos");

    // A set of roofs: every roof of the sample, the buried ones too.
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Cubiertas");
    ASSERT_NE(nuevo, nullptr);
    pruebas::capturar(*nuevo, "qv4zNuevoConjunto");
    wxCommandEvent e;
    nuevo->cuerpoNuevoConjunto()->cubiertaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    ASSERT_GT(marcado->cuerpoMarcado()->listadoID.size(), 3u);
    pruebas::capturar(*marcado, "qv4zMarcadoPiezas");
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();

    // A buried roof is chosen: only the types applied from inside are offered.
    auto* clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
    EXPECT_EQ(
        nombresTipos(radios.listadoTipoSolucion),
        (std::vector<std::string>{"Aislamiento bajo cubierta", "Cubierta plana por el interior"}));
    pulsarTipo(radios, "Cubierta plana por el interior");
    ASSERT_NE(radios.tipoSolucion, nullptr);
    pruebas::capturar(*clase, "qv4zTipoSolucion");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();

    auto* articulo = abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    pruebas::capturar(*articulo, "qv4zProducto");
    pruebas::elegirYSeguir(*articulo, "P022-050");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    pruebas::capturar(*resultados, "qv4zResultados");

    // Back to the list, which shows the set's letters; then the plug-in is left.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), lista);
    const auto antes = filas(*lista);
    ASSERT_TRUE(antes.contains("Cubiertas"));
    EXPECT_NE(antes.at("Cubiertas").find("F \u2192 "), std::string::npos) << antes.at("Cubiertas");
    pruebas::capturar(*lista, "qv4zListaConConjunto");
    lista->OnCloseWindow(e);
    pruebas::drenar();
    m->refrescar();
    EXPECT_NE(m->resumen()->GetLabel().utf8_string().find("«Cubiertas»: emisiones"),
              std::string::npos)
        << m->resumen()->GetLabel().utf8_string();
    pruebas::capturar(*m, "qv4zEjemploConConjunto");
    avisos.vistos.clear();

    // The plug-in again: the set is there, rated, and opens with a double click.
    lista = abrirComplemento();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(filas(*lista).at("Cubiertas"), antes.at("Cubiertas"));
    auto& tabla = *panelLista(*lista).listaConjuntos;
    resultados = abrirDeLaLista(*lista, "Cubiertas");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(resultados->parent, lista);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 1);
    EXPECT_NE(h->list_ctrl->GetItemText(0, 2).Find("P022-050"), wxNOT_FOUND);
    pruebas::capturar(*resultados, "qv4zResultadosReabierto");

    // A thicker size for the measure.
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
    pruebas::drenar();
    avisos.vistos.clear();
    auto* edicion = abierta<AsistenteArticulo>();
    ASSERT_NE(edicion, nullptr);
    pruebas::elegirYSeguir(*edicion, "P022-080");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 1);
    EXPECT_NE(h->list_ctrl->GetItemText(0, 2).Find("P022-080"), wxNOT_FOUND);

    // Its report, beside the project's other sets' files.
    const fs::path informe = vg().proyecto->rutaArchivosConjuntos / "informe-cubiertas.pdf";
    h->OnButtonGenerarInforme();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_TRUE(fs::exists(informe)) << informe;

    // Back in the list: the report again from there, then the set deleted.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    auto& panel = panelLista(*lista);
    fs::remove(informe);
    tabla.SetItemState(tabla.FindItem(-1, "Cubiertas"), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    panel.informeConjunto();
    EXPECT_TRUE(fs::exists(informe));
    avisos.vistos.clear();
    panel.eliminarConjunto();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_FALSE(filas(*lista).contains("Cubiertas"));
    const auto& grupos = m->ventana().listadoConjuntosMMUsuario.comoLista();
    EXPECT_TRUE(std::none_of(grupos.begin(), grupos.end(), [](const auto& g) {
        return g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == "Cubiertas";
    }));
    lista->OnCloseWindow(e);
    pruebas::drenar();
    m->refrescar();
    EXPECT_EQ(m->resumen()->GetLabel().Find("Cubiertas"), wxNOT_FOUND);
}

// A facade set made in one pass with two measures, then a roof measure added with "+", a measure
// changed and one deleted: after each step the host's groups, its main window, the plug-in's
// sets and a save hold the sets the user made, under their names, with the set's rating.
TEST_F(CaminoCatalogo, ConjuntoDeFachadasMasCubiertaEdicionYBorradoConElAnfitrionAlDia) {
    pruebas::RespondedorDialogos avisos(true);
    const std::string resumen = m->resumen()->GetLabel().utf8_string();
    EXPECT_TRUE(resumen.starts_with("Proyecto: Residencial Las Eras\n")) << resumen;
    EXPECT_EQ(m->GetTitle().utf8_string(), "QV4Z - bloque-viviendas-medina-del-campo.qiv");
    const std::vector<std::string> delEjemplo{"Rehabilitación integral"};
    const std::vector<std::string> conFachadas{"Rehabilitación integral", "Fachadas"};
    EXPECT_EQ(conjuntosVentanaPrincipal(), delEjemplo);

    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    wxCommandEvent e;
    nuevo->cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);

    // The party wall and the walls against the ground unticked: the outside insulation is
    // offered beside the lining.
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    pruebas::desmarcarElementos(*marcado, [](const modelo::Model& f) {
        const std::string contacto = f.getText("enContactoCon");
        return contacto == "terreno" || contacto == "edificio";
    });
    EXPECT_GT(marcado->cuerpoMarcado()->listadoID.size(), 3u);
    pruebas::capturarEnDosTamanos(*marcado, "qv4zFachadasElementos");
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();

    // Both types ticked: the outside insulation and, after it, the lining.
    auto* clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
    EXPECT_EQ(
        nombresTipos(radios.listadoTipoSolucion),
        (std::vector<std::string>{"Aislamiento por el exterior (SATE)", kTrasdosadoInterior}));
    for (auto* b : radios.botones()) radios.pulsar(*b);
    ASSERT_NE(radios.tipoSolucion, nullptr);
    ASSERT_NE(radios.tipoSolucion2, nullptr);
    pruebas::capturarEnDosTamanos(*clase, "qv4zFachadasTipoSolucion");
    // A title bar takes some 24 pixels of the window where a window manager draws one: the
    // names' second line stays whole.
    clase->SetSize(850, 690);
    pruebas::comprobarDisposicion(*clase, "qv4zFachadasTipoSolucion-690");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();

    auto* sate = abierta<AsistenteArticulo>();
    ASSERT_NE(sate, nullptr);
    pruebas::capturarEnDosTamanos(*sate, "qv4zFachadasProductoSATE");
    pruebas::elegirYSeguir(*sate, "SEPS-080");
    // Between the two product steps the host still holds the set as it was: none yet.
    EXPECT_EQ(gruposHost(), delEjemplo);
    auto* forro = abierta<AsistenteArticulo>();
    ASSERT_NE(forro, nullptr);
    ASSERT_NE(forro, sate);
    pruebas::capturarEnDosTamanos(*forro, "qv4zFachadasProductoTrasdosado");
    pruebas::elegirYSeguir(*forro, "TEPS-040");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();

    // The results: both measure lines whole, the first longer than its column.
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 2);
    EXPECT_EQ(h->list_ctrl->GetItemText(0, 2).utf8_string(),
              " Aislamiento de Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS - "
              "CODIGO SEPS-080 de 8.0 cm");
    EXPECT_EQ(h->list_ctrl->GetItemText(1, 2).utf8_string(),
              " Aislamiento de Trasdosado interior con Trasdosado NORV T-EPS - CODIGO TEPS-040 de "
              "4.0 cm");
    pruebas::capturarEnDosTamanos(*resultados, "qv4zFachadasResultados");
    EXPECT_GT(h->list_ctrl->lineasTexto(0, 2).size(), 1u);
    // The set is in the host as soon as it is made, and the host's main window lists it with
    // the plug-in still open.
    const auto dosMedidas = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_EQ(filasCosteHost("Fachadas"), 2u);

    // "+": the roofs, every one, insulated from inside; the set keeps its name, and the host
    // its one group of that name, rated with the three measures.
    pruebas::pulsar(*h->anadirBoton);
    pruebas::drenar();
    auto* mas = abierta<AsistenteLoteReciente>();
    ASSERT_NE(mas, nullptr);
    EXPECT_EQ(mas->conjunto, vg().conjunto);
    pruebas::capturarEnDosTamanos(*mas, "qv4zMasNuevoConjunto");
    mas->cuerpoNuevoConjunto()->cubiertaCheck->SetValue(true);
    mas->OnButtonSiguiente(e);
    auto* cubiertas = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(cubiertas, nullptr);
    pruebas::capturarEnDosTamanos(*cubiertas, "qv4zMasCubiertas");
    cubiertas->OnButtonSiguiente(e);
    pruebas::drenar();
    clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& tiposCubierta = *clase->cuerpoClaseRemedio()->panelComun;
    pulsarTipo(tiposCubierta, "Cubierta plana por el interior");
    ASSERT_NE(tiposCubierta.tipoSolucion, nullptr);
    pruebas::capturarEnDosTamanos(*clase, "qv4zMasTipoSolucion");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* pir = abierta<AsistenteArticulo>();
    ASSERT_NE(pir, nullptr);
    pruebas::capturarEnDosTamanos(*pir, "qv4zMasProducto");
    pruebas::elegirYSeguir(*pir, "P022-080");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 3);
    EXPECT_NE(h->list_ctrl->GetItemText(2, 2).Find("P022-080"), wxNOT_FOUND);
    pruebas::capturarEnDosTamanos(*resultados, "qv4zMasResultados");
    const auto tresMedidas = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_LT(tresMedidas.emisiones, dosMedidas.emisiones);
    EXPECT_EQ(filasCosteHost("Fachadas"), 3u);
    EXPECT_EQ(filasCosteHost("Fachadas + RESTABLECIDO"), 0u);

    // An edit: the roofs' measure thinner; the host's group follows.
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(2, 3));
    pruebas::drenar();
    auto* edicion = abierta<AsistenteArticulo>();
    ASSERT_NE(edicion, nullptr);
    pruebas::elegirYSeguir(*edicion, "P022-050");
    for (const auto& d : avisos.vistos)
        if (d.tipo != norv::miWx::TipoDialogo::Pregunta) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 3);
    EXPECT_NE(h->list_ctrl->GetItemText(2, 2).Find("P022-050"), wxNOT_FOUND);
    const auto editado = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_GT(editado.emisiones, tresMedidas.emisiones);
    EXPECT_EQ(filasCosteHost("Fachadas"), 3u);

    // A delete: the lining goes; the host's group follows.
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(1, 4));
    pruebas::drenar();
    avisos.vistos.clear();
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 2);
    const auto borrado = comprobarConjuntos(conFachadas, "Fachadas");
    EXPECT_GT(borrado.emisiones, editado.emisiones);
    EXPECT_EQ(filasCosteHost("Fachadas"), 2u);

    // Back to the list, then the plug-in is left: the project goes back to the host.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), lista);
    EXPECT_EQ(filas(*lista).size(), conFachadas.size());
    EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 " + borrado.nota);
    pruebas::capturarEnDosTamanos(*lista, "qv4zFachadasLista");
    lista->OnCloseWindow(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
    EXPECT_EQ(gruposHost(), conFachadas);
    EXPECT_EQ(conjuntosVentanaPrincipal(), conFachadas);
    EXPECT_EQ(gruposGuardados(), conFachadas);
    EXPECT_EQ(filasCosteHost("Fachadas"), 2u);
    pruebas::capturarEnDosTamanos(*m, "qv4zFachadasVentanaPrincipal");

    // Saved and opened again: the same sets, and the plug-in lists them alone.
    ASSERT_TRUE(m->guardar(ejemplo));
    ASSERT_TRUE(m->abrir(ejemplo));
    EXPECT_EQ(conjuntosVentanaPrincipal(), conFachadas);
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(filas(*lista).size(), conFachadas.size());
    EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 " + borrado.nota);

    // Deleted in the plug-in: its line goes at once, and stays gone when the plug-in is left.
    auto& tabla = *panelLista(*lista).listaConjuntos;
    const long fila = tabla.FindItem(-1, "Fachadas");
    ASSERT_GE(fila, 0);
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    avisos.vistos.clear();
    panelLista(*lista).eliminarConjunto();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    pruebas::drenar();
    EXPECT_EQ(gruposHost(), delEjemplo);
    EXPECT_EQ(conjuntosVentanaPrincipal(), delEjemplo);
    EXPECT_EQ(gruposGuardados(), delEjemplo);
    lista->OnCloseWindow(e);
    pruebas::drenar();
    EXPECT_EQ(conjuntosVentanaPrincipal(), delEjemplo);
}

// For each element kind of the sample and each contact its elements have, the wizard offers a
// solution type made for it: a wall against the ground only the lining from inside, a buried
// roof the flat roof from inside.
TEST_F(CaminoCatalogo, CadaTipoDeElementoDelEjemploTieneUnaSolucionQueLeSirve) {
    auto* lista = abrirComplemento();
    ASSERT_NE(lista, nullptr);
    auto conjunto = crearOModificarConjunto("Prueba");
    vg().conjunto = conjunto;
    struct Caso {
        const char* tipo;
        bool terreno;
        std::vector<std::string> esperados;
    };
    const Caso casos[] = {
        {"fachada", false, {"Aislamiento por el exterior (SATE)", "Trasdosado interior"}},
        {"fachada", true, {"Trasdosado interior"}},
        {"cubierta",
         false,
         {"Cubierta invertida", "Aislamiento bajo cubierta", "Cubierta plana por el interior"}},
        {"cubierta", true, {"Aislamiento bajo cubierta", "Cubierta plana por el interior"}},
        {"suelo", false, {"Aislamiento de suelo"}},
        {"suelo", true, {"Aislamiento de suelo"}},
        {"bajoForjado", false, {"Aislamiento bajo forjado"}},
        {"falsoTecho", false, {"Falso techo aislado"}},
        {"particionVertical", false, {"Trasdosado interior"}},
    };
    std::set<std::pair<std::string, bool>> enEjemplo;
    for (auto tipo : norvModels::kTiposElemento)
        for (const auto& e : conjunto->getListadoElementos(tipo))
            enEjemplo.emplace(std::string(tipo), e->getText("enContactoCon") == "terreno");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.terreno ? " en contacto con el terreno" : ""));
        EXPECT_TRUE(enEjemplo.contains({c.tipo, c.terreno}));
        auto* v = AsistenteMarcadoPiezas::crear(lista, c.tipo, conjunto,
                                                norvModels::ElementoAsociado::deTipo(c.tipo));
        EXPECT_EQ(nombresTipos(v->tiposSolucion(c.terreno)), c.esperados);
        v->Destroy();
    }
    for (const auto& [tipo, terreno] : enEjemplo)
        EXPECT_TRUE(
            std::any_of(std::begin(casos), std::end(casos),
                        [&](const Caso& c) { return c.tipo == tipo && c.terreno == terreno; }))
            << tipo << (terreno ? " en contacto con el terreno" : "");
    pruebas::drenar();
}

// A set named and left before a measure is made in it goes, however the wizard is left: on the
// blank project, where no element can be chosen, and on the sample at the new-set window or at
// the product step. It is in no list, in the host or in a save, before or after the plug-in is
// left. A set that has its measures stays when its "+" is left.
TEST_F(CaminoCatalogo, UnConjuntoDejadoSinMedidasNoQuedaEnNingunaParte) {
    pruebas::RespondedorDialogos avisos(true);
    struct Caso {
        const char* como;
        bool enBlanco;
        // From the new-set window back to the set list.
        std::function<void(AsistenteLoteReciente&)> salir;
    };
    const Caso casos[] = {
        {"el proyecto en blanco, sin elementos que elegir, y la ventana cerrada", true,
         [](AsistenteLoteReciente& nuevo) {
             wxCommandEvent e;
             nuevo.cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
             nuevo.OnButtonSiguiente(e);
             pruebas::drenar();
             nuevo.Close();
         }},
        {"el botón Atrás de la ventana del conjunto nuevo", false,
         [](AsistenteLoteReciente& nuevo) {
             wxCommandEvent e;
             nuevo.OnButtonAnterior(e);
         }},
        {"la ventana de productos cerrada", false,
         [](AsistenteLoteReciente& nuevo) {
             if (auto* articulo = productosDeFachadas(nuevo, false)) articulo->Close();
         }},
        {"Atrás en la ventana de productos, y la del conjunto nuevo cerrada", false,
         [](AsistenteLoteReciente& nuevo) {
             wxCommandEvent e;
             auto* articulo = productosDeFachadas(nuevo, false);
             if (!articulo) return;
             articulo->OnButtonAnterior(e);
             pruebas::drenar();
             if (auto* clase = abierta<AsistenteClaseRemedio>()) clase->Close();
             pruebas::drenar();
             nuevo.Close();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(c.enBlanco));
        const auto antes = gruposHost();
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Prueba vacio");
        ASSERT_NE(nuevo, nullptr);
        c.salir(*nuevo);
        pruebas::drenar();
        ASSERT_EQ(miWxBases::ventanaModal(), lista);
        EXPECT_FALSE(filas(*lista).contains("Prueba vacio"));
        const auto nombres = nombresConjuntosAuxiliar();
        EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Prueba vacio"), 0);
        EXPECT_EQ(vg().conjunto, nullptr);
        wxCommandEvent e;
        lista->OnCloseWindow(e);
        pruebas::drenar();
        EXPECT_EQ(gruposHost(), antes);
        EXPECT_EQ(conjuntosVentanaPrincipal(), antes);
        EXPECT_EQ(gruposGuardados(), antes);
        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        EXPECT_FALSE(filas(*lista).contains("Prueba vacio"));
    }

    // A set with a measure: its "+" left at the new-set window keeps it, rated, everywhere.
    auto* lista = abierta<AsistenteIndiceLotes>();
    ASSERT_NE(lista, nullptr);
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    auto* articulo = productosDeFachadas(*nuevo, false);
    ASSERT_NE(articulo, nullptr);
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->anadirBoton);
    pruebas::drenar();
    auto* mas = abierta<AsistenteLoteReciente>();
    ASSERT_NE(mas, nullptr);
    mas->Close();
    pruebas::drenar();
    // The results it came from again, and from them the list.
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    ASSERT_EQ(miWxBases::ventanaModal(), resultados);
    wxCommandEvent siguiente;
    resultados->OnButtonSiguiente(siguiente);
    pruebas::drenar();
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 D");
    comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
}

// A product step left without Next after the set was re-created (the lining's step of a run
// over two types, a measure's edit closed or left with Back) leaves the set rated as it stands:
// the host, its main window, the plug-in's sets and a save agree on it.
TEST_F(CaminoCatalogo, UnPasoDeProductoDejadoSinSiguienteDejaElConjuntoCalificado) {
    pruebas::RespondedorDialogos avisos(true);
    enum class Salida { segundoPaso, edicionCerrada, edicionAtras };
    const std::pair<Salida, const char*> casos[] = {
        {Salida::segundoPaso, "la ventana del trasdosado cerrada tras la del SATE"},
        {Salida::edicionCerrada, "la edición de una medida cerrada"},
        {Salida::edicionAtras, "Atrás en la edición de una medida"},
    };
    for (const auto& [salida, como] : casos) {
        SCOPED_TRACE(como);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
        ASSERT_NE(nuevo, nullptr);
        wxCommandEvent e;
        auto* sate = productosDeFachadas(*nuevo, true);
        ASSERT_NE(sate, nullptr);
        pruebas::elegirYSeguir(*sate, "SEPS-080");
        auto* forro = abierta<AsistenteArticulo>();
        ASSERT_NE(forro, sate);
        if (salida == Salida::segundoPaso) {
            forro->Close();
        } else {
            pruebas::elegirYSeguir(*forro, "TEPS-040");
            auto* resultados = abierta<AsistenteBalances>();
            ASSERT_NE(resultados, nullptr);
            // The first measure edited: left, it comes back in its place.
            auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
            pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
            pruebas::drenar();
            auto* edicion = abierta<AsistenteArticulo>();
            ASSERT_NE(edicion, nullptr);
            if (salida == Salida::edicionCerrada)
                edicion->Close();
            else
                edicion->OnButtonAnterior(e);
        }
        pruebas::drenar();
        std::vector<std::string> codigos;
        for (const auto& x : modeloBalance().medidas(*vg().proyectoAuxiliar->conjuntos.back()))
            codigos.push_back(x.nombre.substr(x.nombre.rfind(' ') + 1));
        const std::vector<std::string> uno{"SEPS-080"}, dos{"SEPS-080", "TEPS-040"};
        EXPECT_EQ(codigos, salida == Salida::segundoPaso ? uno : dos);
        const auto calificado =
            comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
        if (salida != Salida::edicionAtras) {
            ASSERT_EQ(miWxBases::ventanaModal(), lista);
            EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 " + calificado.nota);
        }
    }
}

namespace {

// The product of that solution pressed in the product window's list.
void pulsarProducto(AsistenteArticulo& a, const std::string& solucion) {
    auto& productos = *a.cuerpo()->panelComun;
    for (auto* b : productos.botones())
        for (const auto& s : *productos.listadoSolucion)
            if (s->nombre() == solucion &&
                b->GetName() == wxString::Format("%ld", static_cast<long>(s->id())))
                pruebas::pulsar(*b);
    pruebas::drenar();
    ASSERT_NE(productos.solucion, nullptr);
    ASSERT_EQ(productos.solucion->nombre(), solucion);
}

// The size codes of the measures of the current set, in its order.
std::vector<std::string> codigosMedidas() {
    std::vector<std::string> r;
    for (const auto& x : vg().conjunto->conjunto()->listado_medidasMejora_aislamiento()) {
        const std::string n = x->getText("nombre");
        r.push_back(n.substr(n.rfind("CODIGO ") + std::string("CODIGO ").size()));
    }
    return r;
}

// The product window's size of that code chosen, then Next: the results, or null.
AsistenteBalances* resultadosTras(AsistenteArticulo& a, const std::string& codigo) {
    pruebas::elegirYSeguir(a, codigo);
    return abierta<AsistenteBalances>();
}

// The results window's Back: the window that opened them takes input again.
AsistenteArticulo* atrasEnResultados(AsistenteBalances& resultados) {
    wxCommandEvent e;
    resultados.OnButtonAnterior(e);
    pruebas::drenar();
    auto* articulo = abierta<AsistenteArticulo>();
    EXPECT_NE(articulo, nullptr);
    EXPECT_EQ(miWxBases::ventanaModal(), articulo);
    return articulo;
}

}  // namespace

// The report of a set made through the windows names the building as the user's project does:
// made, read back when the plug-in is opened again (where it belongs to the auxiliary copy,
// whose administrative name is the plug-in's own), and as norv ejemplo makes it from the saved
// file. Its building data, figures and measures are the same on every road.
TEST_F(CaminoCatalogo, ElInformeDaElEdificioDelProyectoComoNorvEjemplo) {
    pruebas::RespondedorDialogos avisos(true);
    const auto datosInforme = [](const norvModels::ConjuntoMedidaMejora& c) {
        return norvModels::mapaInformeConjunto(*c.conjunto(), c.elecciones);
    };
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = conjuntoDeFachadas(lista);
    ASSERT_NE(resultados, nullptr);
    const auto hecho = datosInforme(*vg().conjunto);
    EXPECT_EQ(hecho["datosEdificio"]["nombre"], "Residencial Las Eras");
    wxCommandEvent e;
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    lista->OnCloseWindow(e);
    pruebas::drenar();
    ASSERT_TRUE(m->guardar(ejemplo));

    // The plug-in again: the set read back from the host, and its report from the set list.
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(vg().proyectoAuxiliar->datosAdministrativos()->getText("nombre"),
              "proyecto auxiliar");
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> leido;
    for (const auto& c : vg().proyectoAuxiliar->conjuntos)
        if (c->nombre() == "Fachadas") leido = c;
    ASSERT_NE(leido, nullptr);
    const auto reabierto = datosInforme(*leido);
    EXPECT_EQ(reabierto["datosEdificio"], hecho["datosEdificio"]);
    EXPECT_EQ(reabierto["resultados"], hecho["resultados"]);
    EXPECT_EQ(reabierto["medidas"], hecho["medidas"]);
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, "Fachadas"), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    avisos.vistos.clear();
    panelLista(*lista).informeConjunto();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const auto paginas = pruebas::pdf::textoPorPagina(leido->rutaInforme);
    std::string texto;
    for (const auto& p : paginas) texto += p;
    EXPECT_NE(texto.find("Residencial Las Eras"), std::string::npos);
    EXPECT_EQ(texto.find("proyecto auxiliar"), std::string::npos);
    lista->OnCloseWindow(e);
    pruebas::drenar();
    ASSERT_TRUE(m->guardar(ejemplo));
    EXPECT_EQ(::qv4z::application::leerContenidoArchivo(ejemplo).find("proyecto auxiliar"),
              std::string::npos);

    // norv ejemplo's road: the saved file read into a project of its own.
    auto p = norv::interfazQiv::Proyecto::crear();
    norv::interfazQiv::importarDeArchivoQiv(*p, ejemplo);
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> delArchivo;
    for (const auto& c : norv::interfazQiv::conjuntosDe(*p))
        if (c->getText("nombre") == "Fachadas") delArchivo = c;
    ASSERT_NE(delArchivo, nullptr);
    const auto delEjemplo = norvModels::mapaInformeConjunto(*delArchivo);
    EXPECT_EQ(delEjemplo["datosEdificio"], hecho["datosEdificio"]);
    EXPECT_EQ(delEjemplo["resultados"], hecho["resultados"]);
    norv::interfazQiv::descartarProyecto(*p);
}

namespace {

// norv with a documents folder of its own; a job that does not end well fails the test.
void lanzarNorv(const fs::path& documentos, const std::vector<std::string>& argumentos) {
    std::vector<std::string> orden = {"QV4Z_DIRECTORIO_DOC=" + documentos.string(),
                                      NORV_EJECUTABLE};
    orden.insert(orden.end(), argumentos.begin(), argumentos.end());
    const auto r = pruebas::pdf::ejecutar("env", orden);
    EXPECT_EQ(r.estado, 0) << argumentos.front() << ": " << r.salida << r.errores;
}

}  // namespace

// The maker's set norv fabricante saves, reported from the windows (the plug-in opened on the
// saved file, "Informe" in its set list) and by norv ejemplo on that file: section 8 names the
// product alike, with the same texts and pictures.
TEST_F(CaminoCatalogo, ElInformeDeUnConjuntoGuardadoPorNorvNombraElProductoComoNorvEjemplo) {
    const fs::path guardado = dir / "f" / "proyecto-con-conjunto.qiv";
    lanzarNorv(dir / "documentos",
               {"fabricante", "--sin-servidor", "--salida", (dir / "f").string()});
    lanzarNorv(dir / "documentos",
               {"ejemplo", "--proyecto", guardado.string(), "--salida", (dir / "e").string()});
    const std::string seccion8 = "8. Sistemas Norv aplicados. Ventajas";
    const auto delEjemplo = pruebas::pdf::desdeEncabezado(
        dir / "e" / "informe-fachadas-con-producto-del-catalogo.pdf", seccion8);

    fs::create_directories(dir / "ventanas");
    const fs::path abierto = dir / "ventanas" / "proyecto.qiv";
    fs::copy_file(guardado, abierto);
    ASSERT_TRUE(m->abrir(abierto));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto& panel = panelLista(*lista);
    auto& tabla = *panel.listaConjuntos;
    const long fila = tabla.FindItem(-1, wxString::FromUTF8("Fachadas con producto del catálogo"));
    ASSERT_GE(fila, 0);
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent informe(wxEVT_BUTTON, panel.botonInforme->GetId());
    panel.botonInforme->HandleWindowEvent(informe);
    pruebas::drenar();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const auto deLaVentana = pruebas::pdf::desdeEncabezado(
        dir / "ventanas" / "proyecto_conjuntos" / "informe-fachadas-con-producto-del-catalogo.pdf",
        seccion8);

    EXPECT_NE(deLaVentana.texto.find(
                  "Producto seleccionado: Sistema SATE NORV S-EPS - 60.0 mm - λ: 0.031 W/mK\n"),
              std::string::npos)
        << deLaVentana.texto;
    EXPECT_EQ(delEjemplo.texto, deLaVentana.texto);
    EXPECT_EQ(delEjemplo.imagenes, deLaVentana.imagenes);
}

namespace {

// What the user and the host see of the set "Fachadas" after one step.
struct Paso {
    std::vector<std::string> medidas;    // the results window's lines, in its order
    std::vector<std::size_t> elementos;  // the elements of each measure, in the set's order
    Calificacion calificado;             // the plug-in's, the host's and its main window's
    bool operator==(const Paso& o) const {
        return medidas == o.medidas && elementos == o.elementos &&
               calificado.emisiones == o.calificado.emisiones &&
               calificado.nota == o.calificado.nota;
    }
};
void PrintTo(const Paso& p, std::ostream* os) {
    *os << p.calificado.emisiones << " " << p.calificado.nota << " [";
    for (std::size_t i = 0; i < p.medidas.size(); ++i)
        *os << p.medidas[i] << " (" << (i < p.elementos.size() ? p.elementos[i] : 0) << ") ";
    *os << "]";
}

// The plug-in's wizard windows open now, oldest first, by class.
std::vector<std::string> ventanasDelComplemento() {
    std::vector<std::string> r;
    for (auto* v : pruebas::abiertas<norv::miWx::BaseAsistente>()) r.push_back(v->nombreClase());
    return r;
}

}  // namespace

namespace {

// The set "Fachadas" (outside insulation on the walls against the air, then a roof measure added
// with "+") edited, cut and added to; with `reabrir`, between its making and those steps the
// plug-in is left and opened again, and the set opened from the list. After each step, what the
// set shows; and last, its figures in a file saved after the plug-in is left, as norv ejemplo
// reads them.
struct CaminoReabierto : CaminoCatalogo {
    // The results window's "+" over the roofs, the flat roof from inside at `codigo`: the
    // results again, or null (with a failure).
    static AsistenteBalances* masCubiertas(HojaBalance& h, const std::string& codigo) {
        wxCommandEvent e;
        pruebas::pulsar(*h.anadirBoton);
        pruebas::drenar();
        auto* mas = abierta<AsistenteLoteReciente>();
        EXPECT_NE(mas, nullptr);
        if (!mas) return nullptr;
        mas->cuerpoNuevoConjunto()->cubiertaCheck->SetValue(true);
        mas->OnButtonSiguiente(e);
        auto* cubiertas = abierta<AsistenteMarcadoPiezas>();
        EXPECT_NE(cubiertas, nullptr);
        if (!cubiertas) return nullptr;
        cubiertas->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* clase = abierta<AsistenteClaseRemedio>();
        EXPECT_NE(clase, nullptr);
        if (!clase) return nullptr;
        pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun, "Cubierta plana por el interior");
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* pir = abierta<AsistenteArticulo>();
        EXPECT_NE(pir, nullptr);
        if (!pir) return nullptr;
        pruebas::elegirYSeguir(*pir, codigo);
        return abierta<AsistenteBalances>();
    }
    // conjuntoDeFachadas, then with "+" every roof, P022-080; with `reabrir` the plug-in is then
    // left (the question answered by `avisos`, which forgets it) and opened again, and the set
    // opened from the list. Its results, or null (with a failure).
    AsistenteBalances* fachadasYCubiertas(bool reabrir, AsistenteIndiceLotes*& lista,
                                          pruebas::RespondedorDialogos& avisos) {
        auto* resultados = conjuntoDeFachadas(lista);
        if (!resultados) return nullptr;
        resultados = masCubiertas(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo), "P022-080");
        EXPECT_NE(resultados, nullptr);
        if (!resultados || !reabrir) return resultados;
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        lista->OnCloseWindow(e);
        pruebas::drenar();
        avisos.vistos.clear();
        lista = complementoDesdeElMenu();
        EXPECT_NE(lista, nullptr);
        if (!lista) return nullptr;
        resultados = abrirDeLaLista(*lista, "Fachadas");
        EXPECT_NE(resultados, nullptr);
        return resultados;
    }
    Paso paso(AsistenteBalances& resultados) {
        Paso p;
        auto* h = dynamic_cast<HojaBalance*>(resultados.panelCuerpo);
        for (long f = 0; f < h->list_ctrl->GetItemCount(); ++f)
            p.medidas.push_back(h->list_ctrl->GetItemText(f, 2).utf8_string());
        for (const auto& x : vg().conjunto->conjunto()->listado_medidasMejora_aislamiento())
            p.elementos.push_back(norvModels::elementosDeMedida(*x).size());
        p.calificado = comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
        return p;
    }

    // The steps; `pasos` gets what each one shows, and the saved file's figures come back.
    nlohmann::json recorrer(bool reabrir, std::vector<Paso>& pasos) {
        pruebas::RespondedorDialogos avisos(true);
        wxCommandEvent e;
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = fachadasYCubiertas(reabrir, lista, avisos);
        if (!resultados) return {};
        pasos.push_back(paso(*resultados));
        for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;

        // The outside insulation thicker: it keeps its place in the list.
        auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
        pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
        pruebas::drenar();
        auto* edicion = abierta<AsistenteArticulo>();
        EXPECT_NE(edicion, nullptr);
        if (!edicion) return {};
        pruebas::elegirYSeguir(*edicion, "SEPS-100");
        resultados = abierta<AsistenteBalances>();
        EXPECT_NE(resultados, nullptr);
        if (!resultados) return {};
        pasos.push_back(paso(*resultados));

        // The roofs' measure deleted, then roofs again with "+", thinner.
        h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
        pruebas::pulsar(*h->list_ctrl->GetItemWindow(1, 4));
        pruebas::drenar();
        pasos.push_back(paso(*resultados));
        resultados = masCubiertas(*h, "P022-050");
        EXPECT_NE(resultados, nullptr);
        if (!resultados) return {};
        pasos.push_back(paso(*resultados));

        // Left and saved: norv ejemplo's road reads the file into a project of its own.
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        lista->OnCloseWindow(e);
        pruebas::drenar();
        EXPECT_TRUE(m->modificado);
        const fs::path guardado = dir / (reabrir ? "reabierto.qiv" : "una-apertura.qiv");
        EXPECT_TRUE(m->guardar(guardado));
        // Opened again and left as it was, with the set read back: nothing to save.
        lista = complementoDesdeElMenu();
        EXPECT_NE(lista, nullptr);
        if (!lista) return {};
        lista->OnCloseWindow(e);
        pruebas::drenar();
        EXPECT_FALSE(m->modificado);
        auto p = norv::interfazQiv::Proyecto::crear();
        norv::interfazQiv::importarDeArchivoQiv(*p, guardado);
        nlohmann::json r;
        for (const auto& c : norv::interfazQiv::conjuntosDe(*p))
            if (c->getText("nombre") == "Fachadas")
                r = norvModels::mapaInformeConjunto(*c)["resultados"];
        norv::interfazQiv::descartarProyecto(*p);
        return r;
    }
};

}  // namespace

// A set read back when the plug-in is opened again keeps each measure's elements through an
// edit, a delete and a "+", as a set made in the same opening does: the same measures on the
// same elements, the same rating in the plug-in, the host's group, its main window and the
// saved file.
TEST_F(CaminoReabierto, UnConjuntoLeidoAlAbrirSeEditaBorraYCreceComoUnoRecienHecho) {
    std::vector<Paso> deUnaVez, reabierto;
    const auto archivoDeUnaVez = recorrer(false, deUnaVez);
    ASSERT_EQ(deUnaVez.size(), 4u);
    ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
    const auto archivoReabierto = recorrer(true, reabierto);
    // Read back, the set is as it was made, and every step gives it what it gives the other.
    EXPECT_EQ(reabierto, deUnaVez);
    ASSERT_FALSE(archivoDeUnaVez.is_null());
    EXPECT_EQ(archivoReabierto, archivoDeUnaVez);

    // Every step insulates something: the edit keeps both measures' elements and their place.
    const auto& editado = deUnaVez[1];
    ASSERT_EQ(editado.medidas.size(), 2u);
    EXPECT_NE(editado.medidas[0].find("SEPS-100"), std::string::npos) << editado.medidas[0];
    EXPECT_NE(editado.medidas[1].find("P022-080"), std::string::npos) << editado.medidas[1];
    EXPECT_GT(editado.elementos[0], 3u);
    EXPECT_GT(editado.elementos[1], 3u);
    EXPECT_LT(editado.calificado.emisiones, deUnaVez[0].calificado.emisiones);
    EXPECT_EQ(deUnaVez[2].elementos, std::vector<std::size_t>{editado.elementos[0]});
    EXPECT_GT(deUnaVez[2].calificado.emisiones, editado.calificado.emisiones);
    EXPECT_LT(deUnaVez[3].calificado.emisiones, deUnaVez[2].calificado.emisiones);
}

namespace {

// The plug-in's wizard windows are `ventanas` (by class, oldest first) and `modal` is the one
// that takes input.
void comprobarVentanas(const std::vector<std::string>& ventanas, miWxBases::MiFrame* modal) {
    EXPECT_EQ(ventanasDelComplemento(), ventanas);
    EXPECT_EQ(miWxBases::ventanaModal(), modal);
    if (modal) {
        EXPECT_TRUE(modal->IsEnabled());
    }
}

}  // namespace

// On a set whose facade measure holds the walls against the air and whose roof measure holds
// every roof, made in this opening or read back in the next: "+" lists the walls the set
// insulates without a box and chooses only the others, and over the roofs says there is nothing
// to choose. Every way out of a "+" road takes its windows away back to the window it came from,
// which takes input at once; the question about the measure is asked only by the product step.
TEST_F(CaminoReabierto, ElMasNoOfreceLoAisladoYCadaSalidaVuelveALaVentanaDeLaQueSalio) {
    for (const bool reabrir : {false, true}) {
        SCOPED_TRACE(reabrir ? "conjunto leído al abrir" : "conjunto de esta apertura");
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos avisos(true);
        wxCommandEvent e;
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = fachadasYCubiertas(reabrir, lista, avisos);
        ASSERT_NE(resultados, nullptr);
        if (reabrir) comprobarVentanas({"AsistenteIndiceLotes", "AsistenteBalances"}, resultados);
        // The windows of the road that made the last measure stay behind its results.
        EXPECT_EQ(miWxBases::ventanaModal(), resultados);
        std::set<std::string> aislados;
        const auto medidas = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
        ASSERT_EQ(medidas.size(), 2u);
        for (const auto& x : norvModels::elementosDeMedida(*medidas[0]))
            aislados.insert(x->getText("nombre"));
        ASSERT_GT(aislados.size(), 3u);
        for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
        avisos.vistos.clear();
        const auto mas = [&] {
            pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->anadirBoton);
            pruebas::drenar();
            return abierta<AsistenteLoteReciente>();
        };
        const auto marcar = [&](AsistenteLoteReciente& v, const std::string& tipo) {
            v.cuerpoNuevoConjunto()->fachadaCheck->SetValue(tipo == "fachada");
            v.cuerpoNuevoConjunto()->cubiertaCheck->SetValue(tipo == "cubierta");
            v.OnButtonSiguiente(e);
            return abierta<AsistenteMarcadoPiezas>();
        };
        const auto deVuelta = [&] {
            pruebas::drenar();
            resultados = abierta<AsistenteBalances>();
            ASSERT_NE(resultados, nullptr);
            comprobarVentanas({"AsistenteIndiceLotes", "AsistenteBalances"}, resultados);
            EXPECT_EQ(
                dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->list_ctrl->GetItemCount(), 2);
        };

        // The facades: the insulated walls by name, without a box; the others chosen.
        auto* lote = mas();
        ASSERT_NE(lote, nullptr);
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);
        auto* marcado = marcar(*lote, "fachada");
        ASSERT_NE(marcado, nullptr);
        auto& hoja = *marcado->cuerpoMarcado();
        std::size_t sinCasilla = 0;
        for (long f = 0; f < hoja.list_ctrl->GetItemCount(); ++f) {
            const std::string nombre = hoja.list_ctrl->GetItemText(f, 1).utf8_string();
            const bool conCasilla = hoja.list_ctrl->GetItemWindow(f, 0) != nullptr;
            EXPECT_EQ(conCasilla, !aislados.contains(nombre)) << nombre;
            sinCasilla += conCasilla ? 0 : 1;
        }
        EXPECT_EQ(sinCasilla, aislados.size());
        ASSERT_FALSE(hoja.listadoUtilizadoEnMedida.empty());
        for (const auto& x : hoja.listadoUtilizadoEnMedida)
            EXPECT_FALSE(aislados.contains(x->getText("nombre"))) << x->getText("nombre");
        if (!reabrir) pruebas::capturarEnDosTamanos(*marcado, "qv4zMasFachadasAisladas");
        // Its close box: back to the kinds, which take input.
        marcado->Close();
        pruebas::drenar();
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);

        // The roofs, all insulated: nothing to choose, said in the list and on Next.
        marcado = marcar(*lote, "cubierta");
        ASSERT_NE(marcado, nullptr);
        EXPECT_TRUE(marcado->cuerpoMarcado()->listadoID.empty());
        EXPECT_TRUE(marcado->cuerpoMarcado()->textoSinElementos->IsShown());
        if (!reabrir) pruebas::capturarEnDosTamanos(*marcado, "qv4zMasCubiertasSinElementos");
        marcado->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].mensaje, "No hay elementos para seleccionar");
        avisos.vistos.clear();
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);
        // The kinds' close box: the results again, the set as it was.
        lote->Close();
        ASSERT_NO_FATAL_FAILURE(deVuelta());
        if (!reabrir) pruebas::capturarEnDosTamanos(*resultados, "qv4zMasDejadoResultados");

        // Back at the kinds, then at the solution types.
        lote = mas();
        ASSERT_NE(lote, nullptr);
        lote->OnButtonAnterior(e);
        ASSERT_NO_FATAL_FAILURE(deVuelta());
        // "+" over the facades the set leaves free: without the walls against the ground both
        // types fit the party walls left.
        const auto tiposDeFachadasLibres = [&]() -> AsistenteClaseRemedio* {
            lote = mas();
            if (!lote) return nullptr;
            auto* v = marcar(*lote, "fachada");
            if (!v) return nullptr;
            pruebas::desmarcarElementos(
                *v, [](const modelo::Model& f) { return f.getText("enContactoCon") == "terreno"; });
            v->OnButtonSiguiente(e);
            pruebas::drenar();
            return abierta<AsistenteClaseRemedio>();
        };
        auto* clase = tiposDeFachadasLibres();
        ASSERT_NE(clase, nullptr);
        comprobarVentanas(
            {"AsistenteIndiceLotes", "AsistenteLoteReciente", "AsistenteClaseRemedio"}, clase);
        clase->Close();
        pruebas::drenar();
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);
        lote->Close();
        ASSERT_NO_FATAL_FAILURE(deVuelta());

        // At the product step: Back to the types; its close box, once confirmed, to the list.
        clase = tiposDeFachadasLibres();
        ASSERT_NE(clase, nullptr);
        pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun, kTrasdosadoInterior);
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* forro = abierta<AsistenteArticulo>();
        ASSERT_NE(forro, nullptr);
        forro->OnButtonAnterior(e);
        pruebas::drenar();
        comprobarVentanas(
            {"AsistenteIndiceLotes", "AsistenteLoteReciente", "AsistenteClaseRemedio"}, clase);
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        forro = abierta<AsistenteArticulo>();
        ASSERT_NE(forro, nullptr);
        EXPECT_TRUE(avisos.vistos.empty());
        forro->Close();
        pruebas::drenar();
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].mensaje,
                  "¿Desea salir de esta pantalla se eliminará la medida seleccionada?");
        comprobarVentanas({"AsistenteIndiceLotes"}, lista);
        EXPECT_EQ(modeloBalance().medidas(*vg().conjunto).size(), 2u);
        EXPECT_EQ(filas(*lista).size(), 2u);
    }
}

// Every way back in the wizard and on again leaves in the set what the run's last choices say:
// the measures this run made give way to the new choice, on the elements then chosen, one
// measure per product step and no element in two; going back far enough frees the elements
// again; a run over the outside insulation and the lining goes through both product steps
// again; the same choice again changes nothing. The plug-in, the host's group, its main window,
// a save and the saved file (as norv ejemplo reads it) agree on it.
TEST_F(CaminoReabierto, CadaVueltaAtrasDejaEnElConjuntoLoUltimoElegido) {
    using Recorrido = std::function<AsistenteBalances*(AsistenteIndiceLotes*&)>;
    const std::string sLm = "Aislamiento por el exterior (SATE) con Sistema SATE NORV S-LM";
    // The set "Fachadas" made, its plug-in left and opened again, the set opened from the list.
    const auto leidoAlAbrir = [this](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
        auto* resultados = conjuntoDeFachadas(lista);
        if (!resultados) return nullptr;
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        lista->OnCloseWindow(e);
        pruebas::drenar();
        lista = complementoDesdeElMenu();
        return lista ? abrirDeLaLista(*lista, "Fachadas") : nullptr;
    };
    // conjuntoDeFachadas, then Back on its results: the product window.
    const auto fachadasYAtras = [this](AsistenteIndiceLotes*& lista) -> AsistenteArticulo* {
        auto* resultados = conjuntoDeFachadas(lista);
        return resultados ? atrasEnResultados(*resultados) : nullptr;
    };
    // The results' "+" over every roof, the flat roof from inside at P022-080, its results'
    // Back and P022-050.
    const auto masCubiertasYAtras = [](AsistenteBalances* resultados) -> AsistenteBalances* {
        resultados = resultados ? masCubiertas(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo),
                                               "P022-080")
                                : nullptr;
        if (!resultados) return nullptr;
        EXPECT_EQ(codigosMedidas(), (std::vector<std::string>{"SEPS-080", "P022-080"}));
        auto* pir = atrasEnResultados(*resultados);
        return pir ? resultadosTras(*pir, "P022-050") : nullptr;
    };
    // The pencil on the set's first measure, SEPS-100, its results' Back and SEPS-060.
    const auto editarYAtras = [](AsistenteBalances* resultados) -> AsistenteBalances* {
        if (!resultados) return nullptr;
        auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
        pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
        pruebas::drenar();
        auto* edicion = abierta<AsistenteArticulo>();
        if (!edicion) return nullptr;
        pruebas::elegirYSeguir(*edicion, "SEPS-100");
        resultados = abierta<AsistenteBalances>();
        if (!resultados) return nullptr;
        EXPECT_EQ(codigosMedidas(), std::vector<std::string>{"SEPS-100"});
        edicion = atrasEnResultados(*resultados);
        if (!edicion) return nullptr;
        return resultadosTras(*edicion, "SEPS-060");
    };
    // From the set list, a new set "Fachadas": the outside insulation and the lining ticked,
    // SEPS-080 on the first product step. The lining's product window.
    const auto sateYTrasdosado = [](AsistenteIndiceLotes& lista) -> AsistenteArticulo* {
        auto* nuevo = pruebas::conjuntoNuevo(lista, "Fachadas");
        if (!nuevo) return nullptr;
        auto* sate = productosDeFachadas(*nuevo, true);
        if (!sate) return nullptr;
        pruebas::elegirYSeguir(*sate, "SEPS-080");
        auto* forro = abierta<AsistenteArticulo>();
        return forro != sate ? forro : nullptr;
    };
    // The product window's Back, then the window that takes input, of class V.
    const auto atras = []<class V>(AsistenteArticulo& a, V*) {
        wxCommandEvent e;
        a.OnButtonAnterior(e);
        pruebas::drenar();
        auto* v = abierta<V>();
        EXPECT_EQ(miWxBases::ventanaModal(), v);
        return v;
    };

    struct Caso {
        const char* como;
        Recorrido recorrer;
        std::vector<std::string> medidas;  // the sizes of the set's measures, in order
    };
    const Caso casos[] = {
        {"Atrás en los resultados y otro espesor",
         [&fachadasYAtras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* sate = fachadasYAtras(lista);
             if (!sate) return nullptr;
             return resultadosTras(*sate, "SEPS-100");
         },
         {"SEPS-100"}},
        {"Atrás en los resultados y otro producto del tipo",
         [&fachadasYAtras, &sLm](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* sate = fachadasYAtras(lista);
             if (!sate) return nullptr;
             pulsarProducto(*sate, sLm);
             return resultadosTras(*sate, "SLM-080");
         },
         {"SLM-080"}},
        {"Atrás en los resultados y la misma elección",
         [this](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* resultados = conjuntoDeFachadas(lista);
             if (!resultados) return nullptr;
             const auto medida = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
             const auto antes =
                 comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
             auto* sate = atrasEnResultados(*resultados);
             if (!sate) return nullptr;
             pruebas::elegirYSeguir(*sate, "SEPS-080");
             // The same measure, on the same elements, rated the same.
             const auto despues = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
             EXPECT_EQ(despues, medida);
             EXPECT_EQ(
                 comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas").emisiones,
                 antes.emisiones);
             return abierta<AsistenteBalances>();
         },
         {"SEPS-080"}},
        {"la medida borrada en los resultados, Atrás y la misma elección",
         [this](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* resultados = conjuntoDeFachadas(lista);
             if (!resultados) return nullptr;
             pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo)
                                  ->list_ctrl->GetItemWindow(0, 4));
             pruebas::drenar();
             EXPECT_TRUE(codigosMedidas().empty());
             auto* sate = atrasEnResultados(*resultados);
             if (!sate) return nullptr;
             return resultadosTras(*sate, "SEPS-080");
         },
         {"SEPS-080"}},
        {"tras el «+»",
         [this, &masCubiertasYAtras](AsistenteIndiceLotes*& lista) {
             return masCubiertasYAtras(conjuntoDeFachadas(lista));
         },
         {"SEPS-080", "P022-050"}},
        {"tras una edición",
         [this, &editarYAtras](AsistenteIndiceLotes*& lista) {
             return editarYAtras(conjuntoDeFachadas(lista));
         },
         {"SEPS-060"}},
        {"tras el «+» en un conjunto leído al abrir",
         [&leidoAlAbrir, &masCubiertasYAtras](AsistenteIndiceLotes*& lista) {
             return masCubiertasYAtras(leidoAlAbrir(lista));
         },
         {"SEPS-080", "P022-050"}},
        {"tras una edición en un conjunto leído al abrir",
         [&leidoAlAbrir, &editarYAtras](AsistenteIndiceLotes*& lista) {
             return editarYAtras(leidoAlAbrir(lista));
         },
         {"SEPS-060"}},
        {"Atrás en la ventana del trasdosado de una tanda de SATE y trasdosado",
         [this, &sateYTrasdosado, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             lista = complementoDesdeElMenu();
             auto* forro = lista ? sateYTrasdosado(*lista) : nullptr;
             if (!forro) return nullptr;
             auto* sate = atras(*forro, static_cast<AsistenteArticulo*>(nullptr));
             if (!sate) return nullptr;
             pruebas::elegirYSeguir(*sate, "SEPS-100");
             // The lining's step again.
             forro = abierta<AsistenteArticulo>();
             EXPECT_NE(forro, sate);
             if (!forro || forro == sate) return nullptr;
             EXPECT_EQ(forro->listadoSolucion->front()->tipoSolucion()->nombre(),
                       kTrasdosadoInterior);
             pruebas::capturarEnDosTamanos(*forro, "qv4zTrasdosadoOtraVez");
             return resultadosTras(*forro, "TEPS-040");
         },
         {"SEPS-100", "TEPS-040"}},
        {"Atrás desde los resultados de SATE y trasdosado hasta el SATE",
         [this, &sateYTrasdosado, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             lista = complementoDesdeElMenu();
             auto* forro = lista ? sateYTrasdosado(*lista) : nullptr;
             if (!forro) return nullptr;
             pruebas::elegirYSeguir(*forro, "TEPS-040");
             auto* resultados = abierta<AsistenteBalances>();
             if (!resultados) return nullptr;
             EXPECT_EQ(codigosMedidas(), (std::vector<std::string>{"SEPS-080", "TEPS-040"}));
             forro = atrasEnResultados(*resultados);
             auto* sate = forro ? atras(*forro, static_cast<AsistenteArticulo*>(nullptr)) : nullptr;
             if (!sate) return nullptr;
             EXPECT_EQ(codigosMedidas(), std::vector<std::string>{"SEPS-080"});
             pruebas::elegirYSeguir(*sate, "SEPS-100");
             forro = abierta<AsistenteArticulo>();
             if (!forro || forro == sate) return nullptr;
             return resultadosTras(*forro, "TEPS-060");
         },
         {"SEPS-100", "TEPS-060"}},
        {"Atrás hasta el paso de tipos y el trasdosado solo",
         [&fachadasYAtras, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* sate = fachadasYAtras(lista);
             auto* clase =
                 sate ? atras(*sate, static_cast<AsistenteClaseRemedio*>(nullptr)) : nullptr;
             if (!clase) return nullptr;
             EXPECT_TRUE(codigosMedidas().empty());
             auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
             pulsarTipo(radios, "Aislamiento por el exterior (SATE)");
             pulsarTipo(radios, kTrasdosadoInterior);
             wxCommandEvent e;
             clase->OnButtonSiguiente(e);
             pruebas::drenar();
             auto* forro = abierta<AsistenteArticulo>();
             if (!forro) return nullptr;
             return resultadosTras(*forro, "TEPS-040");
         },
         {"TEPS-040"}},
        {"Atrás hasta la selección de elementos y una fachada menos",
         [this, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* resultados = conjuntoDeFachadas(lista);
             if (!resultados) return nullptr;
             const auto antes = norvModels::elementosDeMedida(
                 *vg().conjunto->conjunto()->listado_medidasMejora_aislamiento().at(0));
             auto* sate = atrasEnResultados(*resultados);
             auto* clase =
                 sate ? atras(*sate, static_cast<AsistenteClaseRemedio*>(nullptr)) : nullptr;
             if (!clase) return nullptr;
             wxCommandEvent e;
             clase->OnButtonAnterior(e);
             pruebas::drenar();
             auto* nuevo = abierta<AsistenteLoteReciente>();
             if (!nuevo) return nullptr;
             nuevo->cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
             nuevo->OnButtonSiguiente(e);
             auto* marcado = abierta<AsistenteMarcadoPiezas>();
             if (!marcado) return nullptr;
             // Every facade has its box again, ticked.
             auto& hoja = *marcado->cuerpoMarcado();
             for (long f = 0; f < hoja.list_ctrl->GetItemCount(); ++f)
                 EXPECT_NE(hoja.list_ctrl->GetItemWindow(f, 0), nullptr)
                     << hoja.list_ctrl->GetItemText(f, 1).utf8_string();
             EXPECT_FALSE(hoja.textoSinElementos->IsShown());
             pruebas::capturarEnDosTamanos(*marcado, "qv4zFachadasLibresOtraVez");
             const std::string sinUna = antes.front()->getText("nombre");
             pruebas::desmarcarElementos(*marcado, [&](const modelo::Model& f) {
                 const std::string contacto = f.getText("enContactoCon");
                 return contacto == "terreno" || contacto == "edificio" ||
                        f.getText("nombre") == sinUna;
             });
             marcado->OnButtonSiguiente(e);
             pruebas::drenar();
             clase = abierta<AsistenteClaseRemedio>();
             if (!clase) return nullptr;
             pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun,
                        "Aislamiento por el exterior (SATE)");
             clase->OnButtonSiguiente(e);
             pruebas::drenar();
             sate = abierta<AsistenteArticulo>();
             if (!sate) return nullptr;
             pruebas::elegirYSeguir(*sate, "SEPS-100");
             const auto despues = norvModels::elementosDeMedida(
                 *vg().conjunto->conjunto()->listado_medidasMejora_aislamiento().at(0));
             EXPECT_EQ(despues.size() + 1, antes.size());
             for (const auto& el : despues) EXPECT_NE(el->getText("nombre"), sinUna);
             return abierta<AsistenteBalances>();
         },
         {"SEPS-100"}},
    };
    // A case that fails stops there; the next one starts again.
    const auto comprobar = [this](const Caso& c) {
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos avisos(true);
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = c.recorrer(lista);
        ASSERT_NE(resultados, nullptr);
        ASSERT_NE(lista, nullptr);
        for (const auto& d : avisos.vistos)
            if (d.tipo != norv::miWx::TipoDialogo::Pregunta) ADD_FAILURE() << d.mensaje;

        // The results list and the set: one measure per step of the run, no element in two of
        // one solution type (the outside insulation and the lining share their walls).
        EXPECT_EQ(codigosMedidas(), c.medidas);
        auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
        ASSERT_EQ(h->list_ctrl->GetItemCount(), static_cast<long>(c.medidas.size()));
        for (std::size_t i = 0; i < c.medidas.size(); ++i)
            EXPECT_NE(h->list_ctrl->GetItemText(static_cast<long>(i), 2).Find(c.medidas[i]),
                      wxNOT_FOUND);
        std::map<std::string, std::multiset<const modelo::Model*>> porTipo;
        for (const auto& x : vg().conjunto->conjunto()->listado_medidasMejora_aislamiento()) {
            const auto& eleccion = vg().conjunto->elecciones.at(x->getText("nombre"));
            for (const auto& el : norvModels::elementosDeMedida(*x))
                porTipo[eleccion.solucion->tipoSolucion()->nombre()].insert(el.get());
        }
        for (const auto& [tipo, elementos] : porTipo)
            for (const auto* el : elementos)
                EXPECT_EQ(elementos.count(el), 1u) << tipo << ": " << el->getText("nombre");
        // The host's group holds those measures, rated as the plug-in rates the set.
        comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
        EXPECT_EQ(filasCosteHost("Fachadas"), c.medidas.size());

        // Left and saved: the file holds them, as norv ejemplo reads it.
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(miWxBases::ventanaModal(), lista);
        lista->OnCloseWindow(e);
        pruebas::drenar();
        const fs::path guardado = dir / "vuelta-atras.qiv";
        ASSERT_TRUE(m->guardar(guardado));
        auto p = norv::interfazQiv::Proyecto::crear();
        norv::interfazQiv::importarDeArchivoQiv(*p, guardado);
        std::vector<std::string> delArchivo;
        for (const auto& conjunto : norv::interfazQiv::conjuntosDe(*p))
            if (conjunto->getText("nombre") == "Fachadas")
                for (const auto& x : conjunto->medidas()) {
                    const std::string n = x->getText("nombre");
                    delArchivo.push_back(n.substr(n.rfind(' ') + 1));
                }
        norv::interfazQiv::descartarProyecto(*p);
        EXPECT_EQ(delArchivo, c.medidas);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        comprobar(c);
    }
}
