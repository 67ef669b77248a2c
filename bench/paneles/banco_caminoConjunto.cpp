// The wizard's roads to a measure on the dwelling sample's envelope copied 10, 222 and 1,000
// times, in the host's desktop stand-in with the shipped catalogue, as a user takes them: a new
// set from the set list (its name, the floors, the element window with its boxes as offered or
// with one unticked, X034-040, Next to its results), "+" on a set's results (the roofs, flat from
// inside, P022-080) and the pencil on a set's measure (X034-060); and on a set read back, the
// plug-in opened on a project that stores one made in the windows (BM_Leido…): the start-up, the
// set opened from the list and its report, "+", the pencil, the bin, Atrás and choose again, the
// plug-in left and opened again, and Archivo › Guardar and the file opened again. Each iteration
// times one road, with a counter (seconds) for each of its steps; what sets the road up and
// what undoes it (the set deleted from the list, the saved project opened again) is not timed.
// BM_LeidoReabrirMemoria counts instead what ten rounds of leaving and opening again keep;
// BM_OtroTrasGrande times the start-up on the sample after a large building in the same session.
// The host's frame is kept from one road to the next, as a user's is. Needs a display:
//
//   scripts/pantalla-propia.sh build/bench/paneles/banco_caminoConjunto
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/qv4z/complemento.h"
#include "apps/qv4z/idiomaToolkit.h"
#include "apps/qv4z/marcoQv4z.h"
#include "bench/norv/carpetaBanco.h"
#include "bench/norv/copiasEnvolvente.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/hojaAsistenteClaseRemedio.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"
#include "norv/paneles/hojaBalance.h"
#include "norv/paneles/hojaRotuloLoteReciente.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "plataforma/miWxBases/miFrame.h"
#include "plataforma/panelesExternos/panelesExternos.h"

namespace {

namespace fs = std::filesystem;
using namespace norv::paneles;

class AppBanco : public wxApp {
  public:
    void borrarPendientes() { DeletePendingObjects(); }
};

// The pending events, idle work and delayed deletions, until none is left.
void drenar() {
    for (int i = 0; i < 50; ++i) {
        wxTheApp->ProcessPendingEvents();
        static_cast<AppBanco*>(wxTheApp)->borrarPendientes();
        bool mas = false;
        while (wxTheApp->Pending()) {
            wxTheApp->Dispatch();
            mas = true;
        }
        if (wxTheApp->ProcessIdle()) mas = true;
        if (!mas && !wxTheApp->HasPendingEvents()) break;
    }
    static_cast<AppBanco*>(wxTheApp)->borrarPendientes();
}

template <class V>
V* abierta() {
    V* r = nullptr;
    for (auto* w : wxTopLevelWindows)
        if (auto* v = dynamic_cast<V*>(w); v && !v->destruccionPedida()) r = v;
    return r;
}

template <class V>
V& necesaria(const char* que) {
    auto* v = abierta<V>();
    if (!v) throw std::runtime_error(std::string("no se abre ") + que);
    return *v;
}

void raton(wxWindow& w, wxEventType tipo) {
    wxMouseEvent e(tipo);
    const wxSize s = w.GetClientSize();
    e.SetPosition(wxPoint(s.x / 2, s.y / 2));
    e.SetEventObject(&w);
    e.SetId(w.GetId());
    w.HandleWindowEvent(e);
}

void pulsar(wxWindow& w) {
    raton(w, wxEVT_LEFT_DOWN);
    raton(w, wxEVT_LEFT_UP);
    drenar();
}

const fs::path& carpeta() {
    return bancoNorv::carpetaBanco("banco_caminoConjunto");
}

const fs::path kMuestra =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// The host with a project open and the plug-in's set list over it, kept from one benchmark to
// the next on the same file.
struct Anfitrion {
    fs::path archivo;
    apps::qv4z::MarcoQv4z* marco = nullptr;
    AsistenteIndiceLotes* lista = nullptr;
};

Anfitrion& anfitrionActual() {
    static Anfitrion a;
    return a;
}

// The plug-in's windows closed without leaving it, the host's changes given up: the host's frame
// stays, as a user's does from one project to the next. The plug-in's next start-up lets go of
// what this run held.
void cerrarComplemento() {
    auto& a = anfitrionActual();
    if (auto* modal = miWxBases::ventanaModal()) modal->MakeModal(false);
    for (auto* w : wxTopLevelWindows)
        if (w != a.marco) w->Destroy();
    drenar();
    if (a.marco) {
        a.marco->modificado = false;
        a.marco->Enable(true);
    }
    a.archivo.clear();
    a.lista = nullptr;
}

using Reloj = std::chrono::steady_clock;

// The seconds each step of a road took, added over the iterations.
struct Pasos {
    std::map<std::string, double> segundos;
    Reloj::time_point desde = Reloj::now();
    void paso(const std::string& nombre) {
        const auto ahora = Reloj::now();
        segundos[nombre] += std::chrono::duration<double>(ahora - desde).count();
        desde = ahora;
    }
    void contar(benchmark::State& st) const {
        for (const auto& [n, s] : segundos)
            st.counters[n] = benchmark::Counter(s, benchmark::Counter::kAvgIterations);
    }
};

// `archivo` opened in the host's frame (made at the first call), and the plug-in from its menu,
// Complementos › Norv: its set list. With `pasos`, the host's reading ("abrir") and the
// plug-in's start-up ("complemento").
AsistenteIndiceLotes& abrirEnAnfitrion(const fs::path& archivo, Pasos* pasos = nullptr) {
    cerrarComplemento();
    auto& a = anfitrionActual();
    if (!a.marco) a.marco = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    if (pasos) pasos->desde = Reloj::now();
    if (!a.marco->abrir(archivo))
        throw std::runtime_error("el anfitrión no abre " + archivo.string());
    if (pasos) pasos->paso("abrir");
    a.marco->ejecutarComplemento();
    drenar();
    if (pasos) pasos->paso("complemento");
    a.archivo = archivo;
    a.lista = &necesaria<AsistenteIndiceLotes>("la lista de conjuntos");
    return *a.lista;
}

// The sample's envelope copied `copias` times, with `conjuntos` copies of its measure group.
fs::path copia(int copias, int conjuntos = 1) {
    const fs::path ruta =
        carpeta() / ("copias" + std::to_string(copias) +
                     (conjuntos == 1 ? "" : "-" + std::to_string(conjuntos)) + ".qiv");
    if (!fs::exists(ruta)) {
        std::ofstream f(ruta, std::ios::binary);
        const auto c = bancoNorv::copiasEnvolvente(kMuestra, copias).contenido;
        f << (conjuntos == 1 ? c : bancoNorv::conConjuntos(c, conjuntos));
        if (!f.flush()) throw std::runtime_error("no se puede escribir " + ruta.string());
    }
    return ruta;
}

// The host with the copy of `copias` open and the plug-in's set list over it.
Anfitrion& anfitrion(int copias) {
    auto& a = anfitrionActual();
    const fs::path ruta = copia(copias);
    if (a.archivo != ruta || !a.lista) abrirEnAnfitrion(ruta);
    return a;
}

// From the set list, a new set `nombre`: its kinds' window.
AsistenteLoteReciente& nuevoConjunto(AsistenteIndiceLotes& lista, const std::string& nombre) {
    wxCommandEvent e;
    lista.OnButtonCrearConjunto(e);
    auto& rotulo = necesaria<AsistenteRotuloLoteReciente>("la ventana del nombre");
    dynamic_cast<HojaRotuloLoteReciente*>(rotulo.panelCuerpo)->nombreCuadro->SetValue(nombre);
    rotulo.OnButtonSiguiente(e);
    drenar();
    return necesaria<AsistenteLoteReciente>("la ventana de los tipos de elemento");
}

// From a kinds' window, the kind of that box: its element window.
AsistenteMarcadoPiezas& elementos(AsistenteLoteReciente& tipos,
                                  miWxBases::MiCheckBox* PanelNuevoConjuntoMM::*casilla) {
    (tipos.cuerpoNuevoConjunto()->*casilla)->SetValue(true);
    wxCommandEvent e;
    tipos.OnButtonSiguiente(e);
    drenar();
    return necesaria<AsistenteMarcadoPiezas>("la ventana de los elementos");
}

// The element window's first box unticked, as a click does.
void desmarcarPrimero(AsistenteMarcadoPiezas& marcado) {
    if (!marcado.cuerpoMarcado()->list_ctrl->alternarCasilla(0, 0))
        throw std::runtime_error("la primera fila no tiene casilla");
    drenar();
}

// Next on the element window, and the solution type `tipo` where the wizard asks for one: the
// product window.
AsistenteArticulo& productos(AsistenteMarcadoPiezas& marcado, const std::string& tipo) {
    wxCommandEvent e;
    marcado.OnButtonSiguiente(e);
    drenar();
    if (auto* clase = abierta<AsistenteClaseRemedio>()) {
        auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
        for (auto* b : radios.botones())
            for (const auto& t : radios.listadoTipoSolucion)
                if (t->nombre() == tipo &&
                    b->GetName() == wxString::Format("%lld", static_cast<long long>(t->id())))
                    radios.pulsar(*b);
        clase->OnButtonSiguiente(e);
        drenar();
    }
    return necesaria<AsistenteArticulo>("la ventana de los productos");
}

// The product window's size of that code, then Next: the results.
AsistenteBalances& elegir(AsistenteArticulo& a, const std::string& codigo) {
    auto& hoja = *a.cuerpo()->panelEspecifico;
    for (const auto& [fila, c] : hoja.myRow)
        if (c->codigo() == codigo) hoja.caracteristicaSeleccionada = c->id();
    if (!hoja.caracteristicaSeleccionada) throw std::runtime_error("no hay talla " + codigo);
    wxCommandEvent e;
    a.OnButtonSiguiente(e);
    drenar();
    return necesaria<AsistenteBalances>("la ventana de los resultados");
}

HojaBalance& hojaResultados(AsistenteBalances& r) {
    return *dynamic_cast<HojaBalance*>(r.panelCuerpo);
}

// From the results, Next to the set list, and the set `nombre` deleted there.
void quitarConjunto(AsistenteBalances& resultados, AsistenteIndiceLotes& lista,
                    const std::string& nombre) {
    wxCommandEvent e;
    resultados.OnButtonSiguiente(e);
    drenar();
    auto& panel = *dynamic_cast<panelesExternos::PanelPrincipalExterno*>(lista.panelCuerpo);
    auto& tabla = *panel.listaConjuntos;
    const long fila = tabla.FindItem(-1, wxString::FromUTF8(nombre));
    if (fila < 0) throw std::runtime_error("la lista no tiene el conjunto " + nombre);
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    panel.eliminarConjunto();
    drenar();
}

// A new set "Suelos" on every floor with X034-040: its results.
AsistenteBalances& conjuntoDeSuelos(AsistenteIndiceLotes& lista, bool unoDesmarcado,
                                    Pasos* pasos = nullptr) {
    auto& tipos = nuevoConjunto(lista, "Suelos");
    if (pasos) pasos->paso("nombre");
    auto& marcado = elementos(tipos, &PanelNuevoConjuntoMM::sueloCheck);
    if (pasos) pasos->paso("elementos");
    if (unoDesmarcado) desmarcarPrimero(marcado);
    if (pasos) pasos->paso("desmarcar");
    auto& producto = productos(marcado, "");
    if (pasos) pasos->paso("productos");
    auto& r = elegir(producto, "X034-040");
    if (pasos) pasos->paso("resultados");
    return r;
}

void BM_NuevoConjunto(benchmark::State& st) {
    auto& a = anfitrion(static_cast<int>(st.range(0)));
    Pasos pasos;
    for (auto _ : st) {
        pasos.desde = Reloj::now();
        auto& r = conjuntoDeSuelos(*a.lista, st.range(1) != 0, &pasos);
        st.PauseTiming();
        quitarConjunto(r, *a.lista, "Suelos");
        st.ResumeTiming();
    }
    pasos.contar(st);
}

// "+" on a set's results: the roofs, flat from inside, P022-080; the results.
AsistenteBalances& masCubiertas(AsistenteBalances& desde, Pasos& pasos) {
    pulsar(*hojaResultados(desde).anadirBoton);
    auto& tipos = necesaria<AsistenteLoteReciente>("la ventana de los tipos de elemento");
    pasos.paso("tipos");
    auto& marcado = elementos(tipos, &PanelNuevoConjuntoMM::cubiertaCheck);
    pasos.paso("elementos");
    auto& producto = productos(marcado, "Cubierta plana por el interior");
    pasos.paso("productos");
    auto& r = elegir(producto, "P022-080");
    pasos.paso("resultados");
    return r;
}

// The results window's row button in column `columna` of the measure in row `fila`, pressed.
void botonDeFila(AsistenteBalances& r, long fila, int columna) {
    pulsar(*hojaResultados(r).list_ctrl->GetItemWindow(fila, columna));
}

// `camino` timed from the results of a new floor set, made and deleted untimed; it gives the
// results it ends on.
template <class Camino>
void sobreUnConjunto(benchmark::State& st, Camino camino) {
    auto& a = anfitrion(static_cast<int>(st.range(0)));
    Pasos pasos;
    for (auto _ : st) {
        st.PauseTiming();
        auto& antes = conjuntoDeSuelos(*a.lista, false);
        st.ResumeTiming();
        pasos.desde = Reloj::now();
        AsistenteBalances& r = camino(antes, pasos);
        st.PauseTiming();
        quitarConjunto(r, *a.lista, "Suelos");
        st.ResumeTiming();
    }
    pasos.contar(st);
}

void BM_Mas(benchmark::State& st) {
    sobreUnConjunto(st, masCubiertas);
}

// The pencil of the first measure's row, to X034-060.
void BM_Lapiz(benchmark::State& st) {
    sobreUnConjunto(st, [](AsistenteBalances& antes, Pasos& pasos) -> AsistenteBalances& {
        botonDeFila(antes, 0, 3);
        auto& producto = necesaria<AsistenteArticulo>("la ventana de los productos");
        pasos.paso("productos");
        auto& r = elegir(producto, "X034-060");
        pasos.paso("resultados");
        return r;
    });
}

// --- A set read back: the plug-in opened on a project that stores a set of its own.

const std::string kLeido = "Fachadas";

// The element window's boxes of those elements unticked, as clicks do.
template <class Quitar>
void desmarcar(AsistenteMarcadoPiezas& marcado, Quitar quitar) {
    auto& hoja = *marcado.cuerpoMarcado();
    const auto ofrecidos = hoja.listadoUtilizadoEnMedida;
    for (const auto& e : ofrecidos)
        if (quitar(*e) && !hoja.list_ctrl->alternarCasilla(hoja.filaDeElemento(e->id()), 0))
            throw std::runtime_error("sin casilla: " + e->getText("nombre"));
    drenar();
}

// The copy of `copias` with a set of the windows saved in it, made once a run as a user makes
// it: "Fachadas", the walls against the air insulated from outside (S-EPS, SEPS-060), and with
// "+" every floor (X034-040); then Next, the plug-in left and Archivo › Guardar.
fs::path conConjuntoGuardado(int copias) {
    const fs::path ruta = carpeta() / ("leido" + std::to_string(copias) + ".qiv");
    if (fs::exists(ruta)) return ruta;
    auto& lista = abrirEnAnfitrion(copia(copias));
    auto& tipos = nuevoConjunto(lista, kLeido);
    auto& marcado = elementos(tipos, &PanelNuevoConjuntoMM::fachadaCheck);
    desmarcar(marcado, [](const modelo::Model& f) { return f.getText("enContactoCon") != "aire"; });
    auto& fachadas = elegir(productos(marcado, "Aislamiento por el exterior (SATE)"), "SEPS-060");
    pulsar(*hojaResultados(fachadas).anadirBoton);
    auto& mas = necesaria<AsistenteLoteReciente>("la ventana de los tipos de elemento");
    auto& r = elegir(productos(elementos(mas, &PanelNuevoConjuntoMM::sueloCheck), ""), "X034-040");
    wxCommandEvent e;
    r.OnButtonSiguiente(e);
    drenar();
    lista.OnCloseWindow(e);
    drenar();
    if (!anfitrionActual().marco->guardar(ruta))
        throw std::runtime_error("no se guarda " + ruta.string());
    return ruta;
}

// The set read back opened from the list, as a double click opens it: its results.
AsistenteBalances& abrirLeido(AsistenteIndiceLotes& lista) {
    auto& tabla =
        *dynamic_cast<panelesExternos::PanelPrincipalExterno&>(*lista.panelCuerpo).listaConjuntos;
    const long fila = tabla.FindItem(-1, wxString::FromUTF8(kLeido));
    if (fila < 0) throw std::runtime_error("la lista no tiene el conjunto " + kLeido);
    tabla.SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent doble(wxEVT_LIST_ITEM_ACTIVATED, tabla.GetId());
    doble.SetEventObject(&tabla);
    doble.m_itemIndex = fila;
    tabla.HandleWindowEvent(doble);
    drenar();
    return necesaria<AsistenteBalances>("la ventana de los resultados");
}

// `camino` timed from the set list over the saved project, opened in the host untimed.
template <class Camino>
void sobreLaLista(benchmark::State& st, Camino camino) {
    const fs::path archivo = conConjuntoGuardado(static_cast<int>(st.range(0)));
    Pasos pasos;
    for (auto _ : st) {
        st.PauseTiming();
        auto& lista = abrirEnAnfitrion(archivo);
        st.ResumeTiming();
        pasos.desde = Reloj::now();
        camino(lista, pasos);
    }
    pasos.contar(st);
}

// `camino` timed from the set read back's results, the set opened from the list untimed too.
template <class Camino>
void sobreElLeido(benchmark::State& st, Camino camino) {
    sobreLaLista(st, [&](AsistenteIndiceLotes& lista, Pasos& pasos) {
        st.PauseTiming();
        auto& r = abrirLeido(lista);
        st.ResumeTiming();
        pasos.desde = Reloj::now();
        camino(r, pasos);
    });
}

// The plug-in opened on the saved project, from the host's reading of it to the set list.
void BM_LeidoArranque(benchmark::State& st) {
    const fs::path archivo = conConjuntoGuardado(static_cast<int>(st.range(0)));
    Pasos pasos;
    for (auto _ : st) abrirEnAnfitrion(archivo, &pasos);
    pasos.contar(st);
}

// The set read back opened from the list, its report from the results window's button, and
// from the list's "Informe".
void BM_LeidoAbrir(benchmark::State& st) {
    sobreLaLista(st, [](AsistenteIndiceLotes& lista, Pasos& pasos) {
        auto& r = abrirLeido(lista);
        pasos.paso("resultados");
        pulsar(*hojaResultados(r).informeBoton);
        pasos.paso("informe");
        wxCommandEvent e;
        r.OnButtonSiguiente(e);
        drenar();
        pasos.desde = Reloj::now();
        dynamic_cast<panelesExternos::PanelPrincipalExterno&>(*lista.panelCuerpo).informeConjunto();
        pasos.paso("informeLista");
    });
}

// "+" on the set read back: the roofs, flat from inside, P022-080.
void BM_LeidoMas(benchmark::State& st) {
    sobreElLeido(st, masCubiertas);
}

// The pencil on the set read back's facade measure, to SEPS-080.
void BM_LeidoLapiz(benchmark::State& st) {
    sobreElLeido(st, [](AsistenteBalances& r, Pasos& pasos) {
        botonDeFila(r, 0, 3);
        auto& producto = necesaria<AsistenteArticulo>("la ventana de los productos");
        pasos.paso("productos");
        elegir(producto, "SEPS-080");
        pasos.paso("resultados");
    });
}

// The bin on the set read back's facade measure.
void BM_LeidoPapelera(benchmark::State& st) {
    sobreElLeido(st, [](AsistenteBalances& r, Pasos& pasos) {
        botonDeFila(r, 0, 4);
        pasos.paso("papelera");
        if (hojaResultados(necesaria<AsistenteBalances>("la ventana de los resultados"))
                .list_ctrl->GetItemCount() != 1)
            throw std::runtime_error("la papelera no quita la medida");
    });
}

// Back and choose again on the set read back: the pencil on its facade measure, Atrás to the
// results, the pencil again and SEPS-080; then "+", the floors' element window, Atrás, the
// roofs and P022-080.
void BM_LeidoAtras(benchmark::State& st) {
    sobreElLeido(st, [](AsistenteBalances& r, Pasos& pasos) {
        wxCommandEvent e;
        botonDeFila(r, 0, 3);
        necesaria<AsistenteArticulo>("la ventana de los productos").OnButtonAnterior(e);
        drenar();
        auto& otra = necesaria<AsistenteBalances>("la ventana de los resultados");
        pasos.paso("lapizAtras");
        botonDeFila(otra, 0, 3);
        auto& r2 = elegir(necesaria<AsistenteArticulo>("la ventana de los productos"), "SEPS-080");
        pasos.paso("lapizOtraVez");
        pulsar(*hojaResultados(r2).anadirBoton);
        auto& tipos = necesaria<AsistenteLoteReciente>("la ventana de los tipos de elemento");
        elementos(tipos, &PanelNuevoConjuntoMM::sueloCheck).OnButtonAtras();
        drenar();
        (tipos.cuerpoNuevoConjunto()->sueloCheck)->SetValue(false);
        pasos.paso("masAtras");
        elegir(productos(elementos(tipos, &PanelNuevoConjuntoMM::cubiertaCheck),
                         "Cubierta plana por el interior"),
               "P022-080");
        pasos.paso("masOtraVez");
    });
}

// The plug-in left from the set list and opened again from the host's menu.
void BM_LeidoReabrir(benchmark::State& st) {
    sobreLaLista(st, [](AsistenteIndiceLotes& lista, Pasos& pasos) {
        wxCommandEvent e;
        lista.OnCloseWindow(e);
        drenar();
        pasos.paso("salir");
        anfitrionActual().marco->ejecutarComplemento();
        drenar();
        anfitrionActual().lista = &necesaria<AsistenteIndiceLotes>("la lista de conjuntos");
        pasos.paso("complemento");
    });
}

// Live heap (glibc's bytes in use, its mmapped blocks among them) and resident size, in MB.
double montonVivoMB() {
    const auto m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double residenteMB() {
    std::ifstream f("/proc/self/statm");
    long paginas = 0, residentes = 0;
    f >> paginas >> residentes;
    return static_cast<double>(residentes) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Ten rounds of the plug-in left from the set list and opened again from the host's menu (with
// `proyecto`, the host's file opened again between the two, as a user opens it from
// Archivo): what the live heap, the resident size and the library's projects gained from the
// end of the first round to the end of the last; the live heap and resident size at the end.
void BM_LeidoReabrirMemoria(benchmark::State& st) {
    const fs::path archivo = conConjuntoGuardado(static_cast<int>(st.range(0)));
    const bool reabrirProyecto = st.range(1) != 0;
    for (auto _ : st) {
        st.PauseTiming();
        auto& a = anfitrionActual();
        abrirEnAnfitrion(archivo);
        st.ResumeTiming();
        double monton = 0, residente = 0, proyectos = 0;
        for (int ronda = 0; ronda < 10; ++ronda) {
            wxCommandEvent e;
            a.lista->OnCloseWindow(e);
            drenar();
            if (reabrirProyecto && !a.marco->abrir(archivo))
                throw std::runtime_error("el anfitrión no abre " + archivo.string());
            a.marco->ejecutarComplemento();
            drenar();
            a.lista = &necesaria<AsistenteIndiceLotes>("la lista de conjuntos");
            st.PauseTiming();
            const double m = montonVivoMB(), r = residenteMB();
            const auto p = static_cast<double>(norv::interfazQiv::Proyecto::objects.count());
            if (ronda == 0) monton = m, residente = r, proyectos = p;
            st.counters["montonGanadoMB"] = m - monton;
            st.counters["residenteGanadoMB"] = r - residente;
            st.counters["proyectosGanados"] = p - proyectos;
            st.counters["montonMB"] = m;
            st.counters["residenteMB"] = r;
            st.ResumeTiming();
        }
    }
}

// `archivo` opened in the host with the plug-in over it, and the plug-in left from its set list.
void abiertoYDejado(const fs::path& archivo) {
    auto& lista = abrirEnAnfitrion(archivo);
    wxCommandEvent e;
    lista.OnCloseWindow(e);
    drenar();
}

// After a large building (the copy of `copias` with `conjuntos` copies of the host's measure
// group), left from the set list, the sample opened in the host and the plug-in opened on it:
// the host's reading ("abrir") and the plug-in's start-up ("complemento"), which lets go of the
// large building's records first ("registros").
void BM_OtroTrasGrande(benchmark::State& st) {
    const fs::path grande = copia(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    Pasos pasos;
    for (auto _ : st) {
        st.PauseTiming();
        abiertoYDejado(grande);
        st.counters["registros"] = static_cast<double>(norv::interfazQiv::registrosQueSeVacian());
        st.ResumeTiming();
        abrirEnAnfitrion(copia(1), &pasos);
    }
    pasos.contar(st);
}

// Once the plug-in is left, Archivo › Guardar in the host, and the project opened again with
// the plug-in over it.
void BM_LeidoGuardar(benchmark::State& st) {
    const fs::path archivo = conConjuntoGuardado(static_cast<int>(st.range(0)));
    const fs::path otro = carpeta() / "guardado-otra-vez.qiv";
    Pasos pasos;
    for (auto _ : st) {
        st.PauseTiming();
        abiertoYDejado(archivo);
        st.ResumeTiming();
        pasos.desde = Reloj::now();
        if (!anfitrionActual().marco->guardar(otro)) throw std::runtime_error("no se guarda");
        pasos.paso("guardar");
        abrirEnAnfitrion(otro, &pasos);
    }
    pasos.contar(st);
}

void tamanos(benchmark::internal::Benchmark* b, bool conDesmarcado) {
    for (int copias : {10, 222, 1000})
        for (int d = 0; d <= (conDesmarcado ? 1 : 0); ++d) b->Args({copias, d});
    b->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
}

BENCHMARK(BM_NuevoConjunto)->ArgNames({"copias", "desmarcado"})->Apply([](auto* b) {
    tamanos(b, true);
});
BENCHMARK(BM_Mas)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_Lapiz)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoArranque)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoAbrir)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoMas)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoLapiz)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoPapelera)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoAtras)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoReabrir)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });
BENCHMARK(BM_LeidoReabrirMemoria)
    ->ArgNames({"copias", "proyecto"})
    ->Args({222, 0})
    ->Args({222, 1})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_OtroTrasGrande)
    ->ArgNames({"copias", "conjuntos"})
    ->Args({300, 0})
    ->Args({300, 20})
    ->Args({1000, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_LeidoGuardar)->ArgNames({"copias", "_"})->Apply([](auto* b) { tamanos(b, false); });

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The plug-in's folders and settings in the benchmark's own folder, never the user's.
    const fs::path casa = carpeta() / "casa";
    fs::create_directories(casa);
    setenv("HOME", casa.c_str(), 1);
    // The host's folder holds the build's plug-in folders, as a test's does.
    const fs::path qv4z = carpeta() / "qv4z";
    fs::create_directories(qv4z);
    for (const char* p : {"Plugins", "Plugins_Norv"})
        fs::create_directory_symlink(fs::path(NORV_INSTALACION_QV4Z) / p, qv4z / p);
    setenv("QV4Z_DIRECTORIO", qv4z.c_str(), 1);
    setenv("QV4Z_DIRECTORIO_DOC", (carpeta() / "documentos").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("NORV_CONFIGURACION");
    setenv("LANGUAGE", "es", 0);
    wxApp::SetInstance(new AppBanco());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
    wxInitAllImageHandlers();
    // Every notice seen is a failure of the road; every question (the deletion's) a yes.
    norv::miWx::fijarRespondedor([](const norv::miWx::Dialogo& d) {
        if (d.tipo == norv::miWx::TipoDialogo::Aviso)
            throw std::runtime_error("aviso: " + d.mensaje);
        return true;
    });
    apps::qv4z::idiomaToolkit("es");
    apps::qv4z::fijarRutinaComplemento(apps::qv4z::ejecutarNorv);
    auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
    ajustes.server = "https://127.0.0.1:1/norv";  // refused at once: the shipped snapshot is used
    ajustes.serverImagenes = "https://127.0.0.1:1/";
    ajustes.DirectorioComplemento = fs::path(NORV_RAIZ_FUENTE) / "datos" / "catalogo";
    ajustes.rutaBD = carpeta() / "bbdd.dat";
    norv::cargaCatalogo::Progreso progreso;
    norv::cargaCatalogo::comprobacionBDDescargaServidor(ajustes, progreso);
    panelesExternos::registrarPanelesExternos();
    fijarModeloArticulo(modeloArticuloBiblioteca());
    fijarModeloBalance(modeloBalanceBiblioteca({}));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (auto* modal = miWxBases::ventanaModal()) modal->MakeModal(false);
    for (auto* w : wxTopLevelWindows) {
        if (auto* m = dynamic_cast<apps::qv4z::MarcoQv4z*>(w)) m->modificado = false;
        w->Destroy();
    }
    drenar();
    norv::miWx::fijarRespondedor({});
    wxEntryCleanup();
    return 0;
}
