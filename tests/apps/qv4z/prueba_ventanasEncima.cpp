// Under a window manager, the plug-in's windows stay in front of the host's main window, which
// is disabled while the plug-in is open: after the product step's refusal box, after its
// close-box question answered No, through Next and Back to the end of a road. Each time the
// window that asked is above the main window and is the active one; a click on the main window
// raises it under the plug-in's window, which keeps the keyboard; no window the user has gone
// past stays on screen. Keys pressed as a person presses them reach the window that takes input:
// the set list's table, also after a box its buttons show, the set-name entry and the kinds'
// boxes. Built once per screen size; the screen is captured after each step.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "anfitrionConCatalogo.h"
#include "norv/paneles/hojaBalance.h"
#include "norv/pdf/generaDocumento.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace norv::paneles;

namespace {

constexpr const char* kSate = "Aislamiento por el exterior (SATE)";

Display* pantalla() {
    return gdk_x11_get_default_xdisplay();
}

Atom atomo(const char* nombre) {
    return XInternAtom(pantalla(), nombre, False);
}

// The windows a property of the root window lists (XA_WINDOW, 32 bits each).
std::vector<Window> ventanasDeLaRaiz(const char* propiedad) {
    Atom tipo = 0;
    int formato = 0;
    unsigned long n = 0, resto = 0;
    unsigned char* datos = nullptr;
    std::vector<Window> r;
    if (XGetWindowProperty(pantalla(), DefaultRootWindow(pantalla()), atomo(propiedad), 0, 4096,
                           False, XA_WINDOW, &tipo, &formato, &n, &resto, &datos) == Success &&
        datos && formato == 32) {
        const auto* w = reinterpret_cast<const unsigned long*>(datos);
        r.assign(w, w + n);
    }
    if (datos) XFree(datos);
    return r;
}

Window ventanaX(GtkWidget* w) {
    GdkWindow* g = w ? gtk_widget_get_window(w) : nullptr;
    return g ? GDK_WINDOW_XID(g) : 0;
}
Window ventanaX(wxWindow& w) {
    return ventanaX(w.GetHandle());
}

Window activa() {
    const auto a = ventanasDeLaRaiz("_NET_ACTIVE_WINDOW");
    return a.empty() ? 0 : a.front();
}

// Openbox on the test's display, started by the test and ended with it: the launcher's
// process group takes it away too should the test be killed.
class Openbox {
  public:
    // Empty when it runs and has taken the display; else why not.
    std::string iniciar() {
        // Its shipped settings, not a developer's own.
        std::vector<const char*> argumentos = {"openbox", "--sm-disable"};
        const char* sistema = "/etc/xdg/openbox/rc.xml";
        if (fs::exists(sistema)) argumentos.insert(argumentos.end(), {"--config-file", sistema});
        argumentos.push_back(nullptr);
        if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, const_cast<char**>(argumentos.data()),
                         environ) != 0) {
            pid_ = 0;
            return "no está instalado openbox (paquete openbox de Debian)";
        }
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite) {
            if (!ventanasDeLaRaiz("_NET_SUPPORTING_WM_CHECK").empty()) return {};
            int estado = 0;
            if (waitpid(pid_, &estado, WNOHANG) == pid_) {
                pid_ = 0;
                return "openbox terminó al arrancar";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "openbox no tomó la pantalla en 20 s";
    }
    ~Openbox() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_ = 0;
};

// What the display holds of the windows, as the window manager left it.
struct Estado {
    std::vector<Window> pila;  // bottom to top
    Window activa = 0;
    bool operator==(const Estado&) const = default;
};
Estado estado() {
    return {ventanasDeLaRaiz("_NET_CLIENT_LIST_STACKING"), activa()};
}

// Events run until the window manager has settled: the stacking and the active window the
// same for 0.4 s (at most 5 s).
void esperarAlGestor() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Estado antes = estado();
    auto desde = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < limite) {
        pruebas::drenar();
        XSync(pantalla(), False);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const Estado ahora = estado();
        if (ahora != antes) {
            antes = ahora;
            desde = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - desde > std::chrono::milliseconds(400)) {
            return;
        }
    }
}

// The whole screen as <capturas>/<nombre>.png.
void capturarPantalla(const std::string& nombre) {
    const char* dir = std::getenv("NORV_CAPTURAS");
    const fs::path carpeta = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "capturas";
    fs::create_directories(carpeta);
    GdkWindow* raiz = gdk_get_default_root_window();
    GdkPixbuf* pb = gdk_pixbuf_get_from_window(raiz, 0, 0, gdk_window_get_width(raiz),
                                               gdk_window_get_height(raiz));
    ASSERT_NE(pb, nullptr) << nombre;
    gdk_pixbuf_save(pb, (carpeta / (nombre + ".png")).c_str(), "png", nullptr, nullptr);
    g_object_unref(pb);
}

// A box the toolkit shows, closed as the user does once the window manager has it in front:
// its button `respuesta` pressed. What the box was.
struct Caja {
    std::string texto;
    std::string boton;
    GtkWindow* sobre = nullptr;  // the window it is transient for
    bool vista = false;
    // On the screen, with the window manager's frame: the box and the window it is over.
    GdkRectangle marco{}, marcoSobre{};
};

GdkRectangle marcoEnPantalla(GtkWidget* w) {
    GdkRectangle r{};
    if (GdkWindow* g = w ? gtk_widget_get_window(w) : nullptr) gdk_window_get_frame_extents(g, &r);
    return r;
}

class CerrarCaja {
  public:
    CerrarCaja(GtkResponseType respuesta, std::string captura)
        : respuesta_(respuesta), captura_(std::move(captura)) {
        fuente_ = g_timeout_add(20, &CerrarCaja::mirar, this);
    }
    ~CerrarCaja() {
        if (fuente_) g_source_remove(fuente_);
    }
    CerrarCaja(const CerrarCaja&) = delete;
    CerrarCaja& operator=(const CerrarCaja&) = delete;
    Caja caja;

  private:
    static gboolean mirar(gpointer yo) {
        auto& c = *static_cast<CerrarCaja*>(yo);
        GList* todas = gtk_window_list_toplevels();
        GtkWidget* dialogo = nullptr;
        for (GList* l = todas; l; l = l->next)
            if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
                dialogo = GTK_WIDGET(l->data);
        g_list_free(todas);
        if (!dialogo) return G_SOURCE_CONTINUE;
        // In front and active, or after a second: the manager may not give it the focus; then
        // drawn before it is captured.
        if (activa() != ventanaX(dialogo) && ++c.esperas_ < 50) return G_SOURCE_CONTINUE;
        if (++c.pintada_ < 10) return G_SOURCE_CONTINUE;
        c.caja.vista = true;
        c.caja.sobre = gtk_window_get_transient_for(GTK_WINDOW(dialogo));
        c.caja.marco = marcoEnPantalla(dialogo);
        c.caja.marcoSobre = marcoEnPantalla(GTK_WIDGET(c.caja.sobre));
        gchar* texto = nullptr;
        g_object_get(dialogo, "text", &texto, nullptr);
        c.caja.texto = texto ? texto : "";
        g_free(texto);
        capturarPantalla(c.captura_);
        GtkWidget* b = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialogo), c.respuesta_);
        if (b && GTK_IS_BUTTON(b)) {
            const gchar* etiqueta = gtk_button_get_label(GTK_BUTTON(b));
            c.caja.boton = etiqueta ? etiqueta : "";
            gtk_button_clicked(GTK_BUTTON(b));
        } else {
            gtk_dialog_response(GTK_DIALOG(dialogo), c.respuesta_);
        }
        c.fuente_ = 0;
        return G_SOURCE_REMOVE;
    }
    GtkResponseType respuesta_;
    std::string captura_;
    guint fuente_ = 0;
    int esperas_ = 0;
    int pintada_ = 0;
};

// The button's text as the user reads it, without the mnemonic's mark.
std::string sinMarca(std::string s) {
    std::erase(s, '_');
    return s;
}

std::string tamanoPantalla() {
    return std::to_string(DisplayWidth(pantalla(), DefaultScreen(pantalla()))) + "x" +
           std::to_string(DisplayHeight(pantalla(), DefaultScreen(pantalla())));
}

struct VentanasEncima : pruebas::AnfitrionConCatalogo {
    Openbox openbox;
    void SetUp() override {
        if (const std::string porque = openbox.iniciar(); !porque.empty()) GTEST_SKIP() << porque;
        pruebas::AnfitrionConCatalogo::SetUp();
        // The host as a user keeps it: filling the screen.
        m->Show();
        m->Maximize();
        esperarAlGestor();
    }

    // `v` above the host's main window and, with `activa`, the active window; the screen
    // captured.
    void comprobarEncima(wxWindow& v, const std::string& paso, bool debeSerActiva = true) {
        SCOPED_TRACE(paso);
        esperarAlGestor();
        const Estado e = estado();
        capturarPantalla("ventanasEncima-" + paso + "-" + tamanoPantalla());
        // What the picture shows is what is checked.
        ASSERT_EQ(estado(), e) << "la pila cambia todavía";
        const auto sitio = [&](Window w) { return std::ranges::find(e.pila, w) - e.pila.begin(); };
        const auto ventana = sitio(ventanaX(v)), principal = sitio(ventanaX(*m));
        ASSERT_LT(ventana, static_cast<long>(e.pila.size())) << "la ventana no está en la pila";
        ASSERT_LT(principal, static_cast<long>(e.pila.size())) << "la principal no está";
        EXPECT_GT(ventana, principal) << "la ventana principal tapa la del complemento";
        if (debeSerActiva) {
            EXPECT_EQ(e.activa, ventanaX(v)) << "la ventana activa no es la del complemento";
        }
    }
    // A request of the user's to the window manager about `v`, as a click on it makes: through
    // a pager, so that the manager does as asked.
    static void pedirAlGestor(wxWindow& v, const char* mensaje) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = ventanaX(v);
        e.xclient.message_type = atomo(mensaje);
        e.xclient.format = 32;
        const bool cerrar = std::string(mensaje) == "_NET_CLOSE_WINDOW";
        e.xclient.data.l[cerrar ? 1 : 0] = 2;  // from the user, through a pager
        e.xclient.data.l[cerrar ? 0 : 1] = CurrentTime;
        XSendEvent(pantalla(), DefaultRootWindow(pantalla()), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(pantalla());
    }
    // A click on what shows of a window: the window manager makes it the active one.
    static void pulsar(wxWindow& v) { pedirAlGestor(v, "_NET_ACTIVE_WINDOW"); }
    void pulsarPrincipal() { pulsar(*m); }
    // A click on the close box of the host's main window: it comes up, and is asked to close.
    void cerrarPrincipal() {
        pulsarPrincipal();
        esperarAlGestor();
        pedirAlGestor(*m, "_NET_CLOSE_WINDOW");
    }

    // `v` has the keyboard and is the only window of the plug-in on screen: every other
    // top-level window but the host's main window is not viewable.
    void soloEsta(wxWindow& v, const std::string& paso) {
        SCOPED_TRACE(paso);
        esperarAlGestor();
        capturarPantalla("ventanasEncima-" + paso + "-" + tamanoPantalla());
        EXPECT_EQ(activa(), ventanaX(v)) << "la ventana activa no es la que toma la entrada";
        for (wxWindow* w : wxTopLevelWindows) {
            if (w == &v || w == m || !ventanaX(*w)) continue;
            XWindowAttributes a{};
            ASSERT_TRUE(XGetWindowAttributes(pantalla(), ventanaX(*w), &a));
            EXPECT_NE(a.map_state, IsViewable) << "se ve todavía " << w->GetLabel().utf8_string()
                                               << " bajo " << v.GetLabel().utf8_string();
        }
    }
};

// The box's centre over the middle of the window it is over, not where the window manager
// puts a window of its own.
void centradaSobre(const Caja& caja, const std::string& paso) {
    SCOPED_TRACE(paso);
    ASSERT_TRUE(caja.vista);
    const auto centro = [](const GdkRectangle& r) {
        return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    const auto [x, y] = centro(caja.marco);
    const auto [xs, ys] = centro(caja.marcoSobre);
    EXPECT_LE(std::abs(x - xs), 30)
        << "la caja está en x = " << caja.marco.x << ", la ventana en " << caja.marcoSobre.x;
    EXPECT_LE(std::abs(y - ys), 30)
        << "la caja está en y = " << caja.marco.y << ", la ventana en " << caja.marcoSobre.y;
}

// The product window's row of that size code.
long fila(AsistenteArticulo& a, const std::string& codigo) {
    for (const auto& [f, c] : a.cuerpo()->panelEspecifico->myRow)
        if (c->codigo() == codigo) return f;
    return -1;
}

// The typed size refused: a double click on the editable cell, 1000,5 and Enter; the box that
// says so closed with Aceptar.
void rechazarEspesor(AsistenteArticulo& articulo, const std::string& captura) {
    auto* tabla = articulo.cuerpo()->panelEspecifico->list_ctrl;
    const long editable = fila(articulo, "SEPS-MED");
    ASSERT_GE(editable, 0);
    ASSERT_TRUE(tabla->editar(editable, 1));
    tabla->editor()->SetValue("1000,5");
    CerrarCaja cerrar(GTK_RESPONSE_OK, captura);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, tabla->editor()->GetId());
    enter.SetEventObject(tabla->editor());
    tabla->editor()->ProcessWindowEvent(enter);
    pruebas::drenar();
    ASSERT_TRUE(cerrar.caja.vista);
    EXPECT_EQ(cerrar.caja.texto,
              "El espesor debe ser un número mayor o igual que 0,001 y menor o igual que 1000, en "
              "milímetros");
    EXPECT_EQ(sinMarca(cerrar.caja.boton), "Aceptar");
    EXPECT_EQ(cerrar.caja.sobre, GTK_WINDOW(articulo.GetHandle()))
        << "la caja no está sobre la ventana que la muestra";
}

// Keys pressed and the mouse moved as a person does it, through the X server: xdotool's
// arguments (`key Down Return`, `type Fachadas`, `mousemove 10 20 click 1`). Empty when it ran;
// else why not.
std::string xdotool(std::vector<const char*> argumentos) {
    argumentos.insert(argumentos.begin(), "xdotool");
    argumentos.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argumentos.data()),
                     environ) != 0)
        return "no está instalado xdotool (paquete xdotool de Debian)";
    int estado = 0;
    waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "xdotool terminó con un error";
    return {};
}

// Keys, as xdotool presses them (`key Down Return`), a little apart.
std::string teclear(std::vector<const char*> argumentos) {
    argumentos.insert(argumentos.begin() + 1, {"--delay", "60"});
    return xdotool(std::move(argumentos));
}

}  // namespace

TEST_F(VentanasEncima, TrasCadaCajaYCadaPasoLaVentanaDelComplementoQuedaDelante) {
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    comprobarEncima(*lista, "lista");
    auto* articulo = pruebas::productosDeConjunto(
        *lista, "Fachadas", &PanelNuevoConjuntoMM::fachadaCheck, pruebas::noEsFachadaAlAire, kSate);
    ASSERT_NE(articulo, nullptr);
    comprobarEncima(*articulo, "producto");

    rechazarEspesor(*articulo, "ventanasEncima-caja-rechazo-" + tamanoPantalla());
    comprobarEncima(*articulo, "tras-rechazo");

    // The close box, and No to its question.
    {
        CerrarCaja cerrar(GTK_RESPONSE_NO, "ventanasEncima-caja-cerrar-" + tamanoPantalla());
        articulo->Close();
        pruebas::drenar();
        ASSERT_TRUE(cerrar.caja.vista);
        EXPECT_EQ(cerrar.caja.texto,
                  "¿Desea salir de esta pantalla? Se eliminará la medida seleccionada.");
        EXPECT_EQ(sinMarca(cerrar.caja.boton), "No");
        EXPECT_EQ(cerrar.caja.sobre, GTK_WINDOW(articulo->GetHandle()));
    }
    ASSERT_EQ(pruebas::abierta<AsistenteArticulo>(), articulo);
    comprobarEncima(*articulo, "tras-no-cerrar");

    // Next, Back, Next again, and Next of the results: the road ends at the set list.
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    auto* resultados = pruebas::abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    comprobarEncima(*resultados, "resultados");
    wxCommandEvent e;
    resultados->OnButtonAnterior(e);
    pruebas::drenar();
    articulo = pruebas::abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    comprobarEncima(*articulo, "atras");
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    resultados = pruebas::abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(pruebas::abierta<AsistenteIndiceLotes>(), lista);
    ASSERT_EQ(pruebas::abierta<AsistenteBalances>(), nullptr);
    comprobarEncima(*lista, "fin-del-camino");

    // The set opened again from the list, its measure's pencil, Sí, and the refusal again.
    resultados = pruebas::abrirDeLaLista(*lista, "Fachadas");
    ASSERT_NE(resultados, nullptr);
    comprobarEncima(*resultados, "resultados-del-conjunto");
    {
        CerrarCaja cerrar(GTK_RESPONSE_YES, "ventanasEncima-caja-editar-" + tamanoPantalla());
        // The results window gives way to the product window once the question is answered.
        GtkWindow* preguntaDesde = GTK_WINDOW(resultados->GetHandle());
        auto* medidas = dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->list_ctrl;
        pruebas::pulsar(*medidas->GetItemWindow(0, 3));
        pruebas::drenar();
        ASSERT_TRUE(cerrar.caja.vista);
        EXPECT_EQ(cerrar.caja.texto, "¿Desea editar la medida de mejora seleccionada?");
        EXPECT_EQ(cerrar.caja.sobre, preguntaDesde);
    }
    articulo = pruebas::abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    comprobarEncima(*articulo, "edicion");
    rechazarEspesor(*articulo, "ventanasEncima-caja-rechazo-edicion-" + tamanoPantalla());
    comprobarEncima(*articulo, "tras-rechazo-edicion");

    // The main window clicked: it comes up, but under the plug-in's window, which keeps the
    // keyboard.
    pulsarPrincipal();
    comprobarEncima(*articulo, "principal-pulsada");
}

// Whatever the user clicked on the host's main window while the plug-in is open, the window that
// takes input is the active one and the only one of the plug-in on screen: after a click on the
// main window, after its close box, as a window closes and its owner takes input again, and on
// the edit road, where the windows gone past would otherwise stay under the current one.
TEST_F(VentanasEncima, LaVentanaQueTomaLaEntradaTieneElTecladoYEsLaUnicaALaVista) {
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    soloEsta(*lista, "solo-lista");

    // A set opened from the list, the main window clicked beside it, the results clicked again,
    // and their close box: the list has the keyboard.
    auto* resultados = pruebas::abrirDeLaLista(*lista, "Rehabilitación integral");
    ASSERT_NE(resultados, nullptr);
    soloEsta(*resultados, "solo-resultados");
    pulsarPrincipal();
    soloEsta(*resultados, "solo-resultados-tras-la-principal");
    pulsar(*resultados);
    esperarAlGestor();
    resultados->Close();
    pruebas::drenar();
    ASSERT_EQ(pruebas::abierta<AsistenteBalances>(), nullptr);
    soloEsta(*lista, "solo-lista-tras-cerrar-resultados");

    // The same, and Back.
    resultados = pruebas::abrirDeLaLista(*lista, "Rehabilitación integral");
    ASSERT_NE(resultados, nullptr);
    pulsarPrincipal();
    esperarAlGestor();
    pulsar(*resultados);
    esperarAlGestor();
    wxCommandEvent e;
    resultados->OnButtonAnterior(e);
    pruebas::drenar();
    ASSERT_EQ(pruebas::abierta<AsistenteBalances>(), nullptr);
    soloEsta(*lista, "solo-lista-tras-atras");

    // A "+" road up to the product window, the main window's close box clicked there: the
    // host stays, the product window keeps the keyboard.
    auto* articulo = pruebas::productosDeConjunto(
        *lista, "Fachadas", &PanelNuevoConjuntoMM::fachadaCheck, pruebas::noEsFachadaAlAire, kSate);
    ASSERT_NE(articulo, nullptr);
    soloEsta(*articulo, "solo-producto");
    cerrarPrincipal();
    soloEsta(*articulo, "solo-producto-tras-cerrar-la-principal");
    ASSERT_FALSE(m->destruccionPedida());

    // Through to the results, Back to the product window and on again: the list.
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    resultados = pruebas::abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    soloEsta(*resultados, "solo-resultados-del-camino");
    resultados->OnButtonAnterior(e);
    pruebas::drenar();
    ASSERT_EQ(pruebas::abierta<AsistenteArticulo>(), articulo);
    soloEsta(*articulo, "solo-producto-tras-atras");
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    resultados = pruebas::abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    soloEsta(*lista, "solo-lista-fin-del-camino");

    // The edit road: the pencil on the measure read back, Sí, another size and Next.
    resultados = pruebas::abrirDeLaLista(*lista, "Fachadas");
    ASSERT_NE(resultados, nullptr);
    {
        CerrarCaja cerrar(GTK_RESPONSE_YES, "ventanasEncima-caja-solo-editar-" + tamanoPantalla());
        auto* medidas = dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->list_ctrl;
        pruebas::pulsar(*medidas->GetItemWindow(0, 3));
        pruebas::drenar();
        ASSERT_TRUE(cerrar.caja.vista);
    }
    articulo = pruebas::abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    soloEsta(*articulo, "solo-edicion");
    pruebas::elegirYSeguir(*articulo, "SEPS-100");
    resultados = pruebas::abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    soloEsta(*resultados, "solo-resultados-de-la-edicion");
    pulsarPrincipal();
    soloEsta(*resultados, "solo-resultados-de-la-edicion-tras-la-principal");
    resultados->Close();
    pruebas::drenar();
    soloEsta(*lista, "solo-lista-tras-la-edicion");
}

// On a project the host cannot rate, the box that says so as the plug-in opens, and again at
// «Nuevo conjunto», stands over the middle of the set list: at the first opening, and at one
// after the plug-in was left, when the list is placed once the window manager has framed it.
TEST_F(VentanasEncima, LaCajaDeUnProyectoSinCalificarSeAbreSobreLaLista) {
    auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
    host.datosGen.comoLista()[::qv4z::posiciones::datosGen::alturaLibre] = ::qv4z::Valor("");
    const fs::path sinAltura = dir / "sin-altura.qiv";
    ::qv4z::application::escribirArchivoProyectoHost(sinAltura, host);
    ASSERT_TRUE(m->abrir(sinAltura));
    esperarAlGestor();
    for (const std::string vez : {"primera", "segunda"}) {
        SCOPED_TRACE(vez);
        AsistenteIndiceLotes* lista = nullptr;
        {
            CerrarCaja cerrar(GTK_RESPONSE_OK,
                              "ventanasEncima-caja-sin-calificar-" + vez + "-" + tamanoPantalla());
            lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            ASSERT_EQ(cerrar.caja.sobre, GTK_WINDOW(lista->GetHandle()));
            centradaSobre(cerrar.caja, "al abrir");
        }
        esperarAlGestor();
        {
            CerrarCaja cerrar(GTK_RESPONSE_OK, "ventanasEncima-caja-sin-calificar-nuevo-" + vez +
                                                   "-" + tamanoPantalla());
            wxCommandEvent e;
            lista->OnButtonCrearConjunto(e);
            pruebas::drenar();
            centradaSobre(cerrar.caja, "al crear un conjunto");
        }
        pruebas::RespondedorDialogos si(true);
        wxCommandEvent e;
        lista->OnCloseWindow(e);
        pruebas::drenar();
        ASSERT_EQ(pruebas::abierta<AsistenteIndiceLotes>(), nullptr);
        esperarAlGestor();
    }
}

// The set list answers the keyboard as it comes up, with no Tab or click first: after a road,
// at an opening of the plug-in and after every way back to it, Down and Enter open the second
// set.
TEST_F(VentanasEncima, LaListaTomaElTecladoAlVolverDeCadaCamino) {
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    // Down and Enter pressed on the list: the results of the set `nombre` open over it.
    const auto abrirConTeclas = [&](const std::string& nombre, const std::string& paso) {
        SCOPED_TRACE(paso);
        esperarAlGestor();
        capturarPantalla("ventanasEncima-teclado-" + paso + "-" + tamanoPantalla());
        ASSERT_EQ(pruebas::abierta<AsistenteBalances>(), nullptr);
        ASSERT_EQ(teclear({"key", "Down", "Return"}), "");
        esperarAlGestor();
        auto* resultados = pruebas::abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr) << "las teclas no abren ningún conjunto";
        ASSERT_NE(norv::estadoComun::vg().conjunto, nullptr);
        EXPECT_EQ(norv::estadoComun::vg().conjunto->nombre(), nombre);
        soloEsta(*resultados, "teclado-resultados-" + paso);
    };
    wxCommandEvent e;
    const auto siguienteResultados = [&] {
        pruebas::abierta<AsistenteBalances>()->OnButtonSiguiente(e);
        pruebas::drenar();
    };

    // A road that makes a second set ends at the list, its first row chosen.
    auto* articulo = pruebas::productosDeConjunto(
        *lista, "Fachadas", &PanelNuevoConjuntoMM::fachadaCheck, pruebas::noEsFachadaAlAire, kSate);
    ASSERT_NE(articulo, nullptr);
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    ASSERT_NE(pruebas::abierta<AsistenteBalances>(), nullptr);
    siguienteResultados();
    abrirConTeclas("Fachadas", "tras-un-camino");
    if (HasFatalFailure()) return;

    // The plug-in left and opened again from the menu.
    siguienteResultados();
    {
        pruebas::RespondedorDialogos si(true);
        lista->OnCloseWindow(e);
        pruebas::drenar();
    }
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    abrirConTeclas("Fachadas", "al-abrir");
    if (HasFatalFailure()) return;

    // The results the keys opened left for the list, and the name window opened there.
    const auto nombreAbierto = [&] {
        siguienteResultados();
        lista->OnButtonCrearConjunto(e);
        esperarAlGestor();
        return pruebas::abierta<AsistenteRotuloLoteReciente>();
    };
    // Each way back from the window the keys opened, or from the name window.
    const std::vector<std::pair<std::string, std::function<void()>>> vueltas = {
        {"cierre-resultados",
         [&] { pedirAlGestor(*pruebas::abierta<AsistenteBalances>(), "_NET_CLOSE_WINDOW"); }},
        {"atras-resultados", [&] { pruebas::abierta<AsistenteBalances>()->OnButtonAnterior(e); }},
        {"siguiente-resultados", siguienteResultados},
        {"atras-nombre", [&] { nombreAbierto()->OnButtonAnterior(e); }},
        {"cierre-nombre", [&] { pedirAlGestor(*nombreAbierto(), "_NET_CLOSE_WINDOW"); }},
        // A new set given up at its product window: the close box, and Sí to its question.
        {"caja-producto",
         [&] {
             siguienteResultados();
             auto* producto =
                 pruebas::productosDeConjunto(*lista, "Dejado", &PanelNuevoConjuntoMM::fachadaCheck,
                                              pruebas::noEsFachadaAlAire, kSate);
             ASSERT_NE(producto, nullptr);
             esperarAlGestor();
             CerrarCaja si(GTK_RESPONSE_YES,
                           "ventanasEncima-caja-teclado-producto-" + tamanoPantalla());
             pedirAlGestor(*producto, "_NET_CLOSE_WINDOW");
             esperarAlGestor();
             ASSERT_TRUE(si.caja.vista);
         }},
    };
    for (const auto& [paso, volver] : vueltas) {
        volver();
        if (HasFatalFailure()) return;
        esperarAlGestor();
        ASSERT_EQ(pruebas::abierta<AsistenteRotuloLoteReciente>(), nullptr) << paso;
        abrirConTeclas("Fachadas", paso);
        if (HasFatalFailure()) return;
    }
}

// On the sample's list of one set, a click on the empty area under the row, then Enter or
// Space: the set's results open, as the keys open them before the click.
TEST_F(VentanasEncima, TrasUnClicBajoLaFilaEnterYEspacioAbrenElConjunto) {
    for (const char* tecla : {"Return", "space"}) {
        SCOPED_TRACE(tecla);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        esperarAlGestor();
        auto& cuerpo = dynamic_cast<panelesExternos::PanelPrincipalExterno&>(*lista->panelCuerpo);
        ASSERT_EQ(cuerpo.listaConjuntos->GetItemCount(), 1);
        const wxRect tabla = cuerpo.listaConjuntos->GetScreenRect();
        const std::string x = std::to_string(tabla.x + tabla.width / 2),
                          y = std::to_string(tabla.GetBottom() - 20);
        ASSERT_EQ(xdotool({"mousemove", x.c_str(), y.c_str(), "click", "1"}), "");
        esperarAlGestor();
        capturarPantalla(std::string("ventanasEncima-clic-bajo-la-fila-") + tecla + "-" +
                         tamanoPantalla());
        ASSERT_EQ(teclear({"key", tecla}), "");
        esperarAlGestor();
        auto* resultados = pruebas::abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr) << "la tecla no abre el conjunto";
        EXPECT_EQ(norv::estadoComun::vg().conjunto->nombre(), "Rehabilitación integral");
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        pruebas::RespondedorDialogos si(true);
        lista->OnCloseWindow(e);
        pruebas::drenar();
        ASSERT_EQ(pruebas::abierta<AsistenteIndiceLotes>(), nullptr);
    }
}

// A button of the set list clicked, its box closed and the main window clicked: the keyboard is
// in the table, on the row the button acted on, not on the button, which Enter would press
// again; Down moves the row at once and Enter opens its set. The report no viewer opens,
// Eliminar answered No, and «Nuevo conjunto» refused on a project the host cannot rate, where
// opening a set says why, naming it.
TEST_F(VentanasEncima, TrasLaCajaDeUnBotonDeLaListaElTecladoVuelveALaTabla) {
    fijarModeloBalance(modeloBalanceBiblioteca([](const fs::path& informe) {
        throw norv::pdf::InformeSinAbrir(informe, "no hay ningún visor de PDF");
    }));
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    wxCommandEvent e;
    auto* articulo = pruebas::productosDeConjunto(
        *lista, "Fachadas", &PanelNuevoConjuntoMM::fachadaCheck, pruebas::noEsFachadaAlAire, kSate);
    ASSERT_NE(articulo, nullptr);
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    ASSERT_NE(pruebas::abierta<AsistenteBalances>(), nullptr);
    pruebas::abierta<AsistenteBalances>()->OnButtonSiguiente(e);
    pruebas::drenar();
    using panelesExternos::PanelPrincipalExterno;
    struct Caso {
        const char* paso;
        bool sinCalificar;  // the sample with its two sets and its floor height taken away
        wxButton* PanelPrincipalExterno::*boton;
        GtkResponseType respuesta;
        const char* caja;  // how its box begins
    };
    const Caso casos[] = {
        {"informe", false, &PanelPrincipalExterno::botonInforme, GTK_RESPONSE_OK,
         "El informe del conjunto «Rehabilitación integral» se ha generado en "},
        {"eliminar-no", false, &PanelPrincipalExterno::botonEliminar, GTK_RESPONSE_NO,
         "¿Desea eliminar el conjunto de medidas de mejora «Rehabilitación integral»?"},
        {"nuevo-rechazado", true, &PanelPrincipalExterno::botonNuevoConjunto, GTK_RESPONSE_OK,
         "No se puede calificar el proyecto: el caso no es válido: falta la altura libre"},
    };
    bool sinCalificar = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paso);
        if (c.sinCalificar && !sinCalificar) {
            {
                pruebas::RespondedorDialogos si(true);
                lista->OnCloseWindow(e);
                pruebas::drenar();
            }
            const fs::path dos = dir / "dos-conjuntos.qiv", sinAltura = dir / "sin-altura.qiv";
            ASSERT_TRUE(m->guardar(dos));
            auto host = ::qv4z::application::leerArchivoProyectoHost(dos);
            host.datosGen.comoLista()[::qv4z::posiciones::datosGen::alturaLibre] =
                ::qv4z::Valor("");
            ::qv4z::application::escribirArchivoProyectoHost(sinAltura, host);
            ASSERT_TRUE(m->abrir(sinAltura));
            esperarAlGestor();
            CerrarCaja motivo(GTK_RESPONSE_OK,
                              "ventanasEncima-caja-teclado-sin-calificar-" + tamanoPantalla());
            lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            ASSERT_TRUE(motivo.caja.vista);
            sinCalificar = true;
        }
        auto& cuerpo = dynamic_cast<PanelPrincipalExterno&>(*lista->panelCuerpo);
        auto* tabla = cuerpo.listaConjuntos;
        const auto elegida = [&] {
            return tabla->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        };
        ASSERT_EQ(tabla->GetItemCount(), 2);
        ASSERT_EQ(tabla->GetItemText(1).utf8_string(), "Fachadas");
        ASSERT_EQ(elegida(), 0);
        esperarAlGestor();
        {
            CerrarCaja cerrar(c.respuesta, std::string("ventanasEncima-caja-boton-") + c.paso +
                                               "-" + tamanoPantalla());
            const wxRect r = (cuerpo.*c.boton)->GetScreenRect();
            const std::string x = std::to_string(r.x + r.width / 2),
                              y = std::to_string(r.y + r.height / 2);
            ASSERT_EQ(xdotool({"mousemove", x.c_str(), y.c_str(), "click", "1"}), "");
            esperarAlGestor();
            ASSERT_TRUE(cerrar.caja.vista) << "el botón no muestra su caja";
            EXPECT_EQ(cerrar.caja.texto.find(c.caja), 0u) << cerrar.caja.texto;
        }
        pulsarPrincipal();
        soloEsta(*lista, std::string("lista-tras-la-caja-") + c.paso);
        wxWindow* foco = wxWindow::FindFocus();
        EXPECT_TRUE(foco && (foco == tabla || foco->GetParent() == tabla))
            << "el teclado está en "
            << (foco ? miWxBases::nombreClaseDinamica(typeid(*foco)) : std::string("nada"));
        EXPECT_EQ(elegida(), 0);
        // A box Enter brings up is closed, and told.
        CerrarCaja otra(GTK_RESPONSE_NO, std::string("ventanasEncima-caja-enter-") + c.paso + "-" +
                                             tamanoPantalla());
        ASSERT_EQ(teclear({"key", "Down", "Return"}), "");
        esperarAlGestor();
        if (c.sinCalificar) {
            ASSERT_TRUE(otra.caja.vista) << "Enter no abre el conjunto";
            EXPECT_NE(otra.caja.texto.find("«Fachadas»"), std::string::npos) << otra.caja.texto;
            continue;
        }
        EXPECT_FALSE(otra.caja.vista) << "caja: " << otra.caja.texto;
        auto* resultados = pruebas::abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr) << "Enter no abre el conjunto";
        EXPECT_EQ(norv::estadoComun::vg().conjunto->nombre(), "Fachadas");
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(pruebas::abierta<AsistenteIndiceLotes>(), lista);
    }
}

// With no set left in the list, Enter starts a new one: the only set deleted (Eliminar, Sí to
// its box), Enter opens the name window.
TEST_F(VentanasEncima, EnLaListaVaciaEnterEmpiezaUnConjunto) {
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    esperarAlGestor();
    auto& cuerpo = dynamic_cast<panelesExternos::PanelPrincipalExterno&>(*lista->panelCuerpo);
    {
        CerrarCaja si(GTK_RESPONSE_YES, "ventanasEncima-caja-teclado-eliminar-" + tamanoPantalla());
        wxCommandEvent clic(wxEVT_BUTTON, cuerpo.botonEliminar->GetId());
        clic.SetEventObject(cuerpo.botonEliminar);
        cuerpo.botonEliminar->ProcessWindowEvent(clic);
        pruebas::drenar();
        ASSERT_TRUE(si.caja.vista);
    }
    ASSERT_EQ(cuerpo.listaConjuntos->GetItemCount(), 0);
    esperarAlGestor();
    capturarPantalla("ventanasEncima-teclado-lista-vacia-" + tamanoPantalla());
    ASSERT_EQ(teclear({"key", "Return"}), "");
    esperarAlGestor();
    auto* nombre = pruebas::abierta<AsistenteRotuloLoteReciente>();
    ASSERT_NE(nombre, nullptr) << "Enter no empieza un conjunto";
    soloEsta(*nombre, "nombre-desde-la-lista-vacia");
}

// Enter after the name goes on as Siguiente does: a blank name and one in use are refused with
// the same box, the window keeping the keyboard; a new name opens the new-set window for it.
// There too Enter goes on as Siguiente does, ticking nothing: with no kind ticked it is refused
// with Siguiente's box; after Space has ticked «Fachadas», it opens the facades' elements.
TEST_F(VentanasEncima, EnterEnLaVentanaDelNombreYEnLaDeLosTiposSigueComoSiguiente) {
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    wxCommandEvent e;
    lista->OnButtonCrearConjunto(e);
    auto* ventana = pruebas::abierta<AsistenteRotuloLoteReciente>();
    ASSERT_NE(ventana, nullptr);
    auto* cuadro = dynamic_cast<HojaRotuloLoteReciente&>(*ventana->panelCuerpo).nombreCuadro;
    struct Rechazo {
        const char* paso;
        const char* escrito;
        const char* aviso;
    };
    for (const Rechazo& r : {
             Rechazo{"en-uso", "Rehabilitación integral",
                     "El nombre del conjunto de medidas de mejora ya existe"},
             Rechazo{"en-blanco", "  ", "Introduzca un nombre que no esté vacío"},
         }) {
        SCOPED_TRACE(r.paso);
        cuadro->SetValue(wxString::FromUTF8(r.escrito));
        cuadro->SetInsertionPointEnd();
        esperarAlGestor();
        CerrarCaja cerrar(GTK_RESPONSE_OK, std::string("ventanasEncima-caja-nombre-") + r.paso +
                                               "-" + tamanoPantalla());
        ASSERT_EQ(teclear({"key", "Return"}), "");
        esperarAlGestor();
        ASSERT_TRUE(cerrar.caja.vista) << "Enter no comprueba el nombre";
        EXPECT_EQ(cerrar.caja.texto, r.aviso);
        ASSERT_EQ(pruebas::abierta<AsistenteRotuloLoteReciente>(), ventana);
        EXPECT_EQ(pruebas::abierta<AsistenteLoteReciente>(), nullptr);
        EXPECT_EQ(cuadro->GetValue().utf8_string(), r.escrito) << "Enter cambia lo escrito";
        soloEsta(*ventana, std::string("nombre-tras-") + r.paso);
    }
    // Typed after the boxes: the entry has the keyboard again.
    cuadro->SetValue("");
    esperarAlGestor();
    ASSERT_EQ(teclear({"type", "Fachadas"}), "");
    ASSERT_EQ(teclear({"key", "Return"}), "");
    esperarAlGestor();
    auto* nuevo = pruebas::abierta<AsistenteLoteReciente>();
    ASSERT_NE(nuevo, nullptr) << "Enter no sigue";
    EXPECT_EQ(pruebas::abierta<AsistenteRotuloLoteReciente>(), nullptr);
    ASSERT_NE(norv::estadoComun::vg().conjunto, nullptr);
    EXPECT_EQ(norv::estadoComun::vg().conjunto->nombre(), "Fachadas");
    soloEsta(*nuevo, "nuevo-tras-enter");

    auto& tipos = *nuevo->cuerpoNuevoConjunto();
    {
        CerrarCaja cerrar(GTK_RESPONSE_OK,
                          "ventanasEncima-caja-tipos-sin-marcar-" + tamanoPantalla());
        ASSERT_EQ(teclear({"key", "Return"}), "");
        esperarAlGestor();
        ASSERT_TRUE(cerrar.caja.vista) << "Enter no comprueba los tipos";
        EXPECT_EQ(cerrar.caja.texto, "Seleccione al menos un tipo de elemento");
    }
    EXPECT_FALSE(tipos.fachadaCheck->GetValue()) << "Enter marca «Fachadas»";
    ASSERT_EQ(pruebas::abierta<AsistenteLoteReciente>(), nuevo);
    EXPECT_EQ(pruebas::abierta<AsistenteMarcadoPiezas>(), nullptr);
    soloEsta(*nuevo, "nuevo-tras-enter-sin-tipo");
    ASSERT_EQ(teclear({"key", "space", "Return"}), "");
    esperarAlGestor();
    auto* elementos = pruebas::abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(elementos, nullptr) << "Enter no sigue";
    EXPECT_EQ(elementos->tipoAMostrar, "fachada");
    EXPECT_TRUE(tipos.fachadaCheck->GetValue()) << "Enter desmarca «Fachadas»";
    soloEsta(*elementos, "elementos-tras-enter");
}

// Each window of a new set's road has the keyboard on a control as it comes up, at its first
// showing and on the way back to it, so that a key acts at once: on the control the user had
// last in it, else on its first field, never on its banner; the product window of an edit, on
// the size the measure has. The product window's size table keeps it when a tick refills the
// table and when a typed thickness is ended with Enter. (The results window has no control the
// keyboard reaches: its buttons are pictures.)
TEST_F(VentanasEncima, CadaVentanaDelCaminoTomaElTecladoEnUnMando) {
    // No box is expected; one a stray key brings up is recorded, not left waiting.
    pruebas::RespondedorDialogos cajas;
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    auto& tipos = *nuevo->cuerpoNuevoConjunto();
    wxCommandEvent e;
    AsistenteMarcadoPiezas* marcado = nullptr;
    AsistenteArticulo* articulo = nullptr;
    const auto abrirMarcado = [&] {
        nuevo->OnButtonSiguiente(e);
        pruebas::drenar();
        marcado = pruebas::abierta<AsistenteMarcadoPiezas>();
        ASSERT_NE(marcado, nullptr);
    };
    const auto primeraCasilla = [&] { return marcado->cuerpoMarcado()->list_ctrl->casilla(0, 0); };
    // The product window's size of that code, and the one chosen (0: none).
    const auto talla = [&](const std::string& codigo) {
        return static_cast<long>(
            articulo->cuerpo()->panelEspecifico->myRow.at(fila(*articulo, codigo))->id());
    };
    const auto elegida = [&] {
        return articulo->cuerpo()->panelEspecifico->caracteristicaSeleccionada.value_or(0);
    };
    struct Paso {
        std::string paso;
        std::function<void()> llegar;  // to the window that takes input
        std::vector<const char*> teclas;
        std::function<void()> comprobar;
    };
    const std::vector<Paso> pasos = {
        // Space ticks the first kind; Tab goes on to the second.
        {"nuevo-al-abrir",
         [] {},
         {"key", "space", "Tab"},
         [&] {
             EXPECT_TRUE(tipos.fachadaCheck->GetValue());
             EXPECT_FALSE(tipos.cubiertaCheck->GetValue());
         }},
        // The first box has the keyboard; Down goes on to the second, as between check boxes.
        {"elementos-al-abrir",
         abrirMarcado,
         {"key", "space", "Down", "space", "Down", "Return"},
         [&] {
             const auto& lista = *marcado->cuerpoMarcado()->list_ctrl;
             ASSERT_TRUE(primeraCasilla().has_value());
             EXPECT_FALSE(*primeraCasilla());
             EXPECT_EQ(lista.casilla(1, 0), false);
             EXPECT_EQ(lista.casilla(2, 0), false);
             EXPECT_EQ(lista.filaConTeclado(), 2);
             EXPECT_EQ(marcado->cuerpoMarcado()->listadoID.size(),
                       marcado->cuerpoMarcado()->listadoElementos.size() - 3);
         }},
        // Back: the keyboard is on the second kind, where the user left it.
        {"nuevo-tras-atras",
         [&] {
             marcado->OnButtonAtras(nullptr);
             pruebas::drenar();
         },
         {"key", "space"},
         [&] {
             EXPECT_TRUE(tipos.cubiertaCheck->GetValue());
             EXPECT_TRUE(tipos.fachadaCheck->GetValue());
             tipos.cubiertaCheck->SetValue(false);
         }},
        // The solution types are pressed with the mouse only: the keyboard is on the first.
        {"tipo-al-abrir",
         [&] {
             abrirMarcado();
             pruebas::desmarcarElementos(*marcado, pruebas::noEsFachadaAlAire);
             marcado->OnButtonSiguiente(e);
             pruebas::drenar();
         },
         {},
         [&] {
             auto* clase = pruebas::abierta<AsistenteClaseRemedio>();
             ASSERT_NE(clase, nullptr);
             const auto botones = clase->cuerpoClaseRemedio()->panelComun->botones();
             ASSERT_FALSE(botones.empty());
             EXPECT_EQ(wxWindow::FindFocus(), botones.front());
         }},
        {"producto-al-abrir",
         [&] {
             pruebas::elegirTipoYSeguir(*pruebas::abierta<AsistenteClaseRemedio>(), kSate);
             articulo = pruebas::abierta<AsistenteArticulo>();
             ASSERT_NE(articulo, nullptr);
         },
         {"key", "space"},
         [&] { EXPECT_EQ(elegida(), talla("SEPS-MED")); }},
        // The tick refilled the table: the keyboard is on the new box of the same row.
        {"producto-tras-marcar",
         [] {},
         {"key", "Tab", "Tab", "space"},
         [&] { ASSERT_EQ(elegida(), talla("SEPS-080")); }},
        // Back from the results: on the size the user ticked, which Space unticks.
        {"producto-tras-atras",
         [&] {
             articulo->OnButtonSiguiente(e);
             pruebas::drenar();
             auto* resultados = pruebas::abierta<AsistenteBalances>();
             ASSERT_NE(resultados, nullptr);
             resultados->OnButtonAnterior(e);
             pruebas::drenar();
             ASSERT_EQ(pruebas::abierta<AsistenteArticulo>(), articulo);
         },
         {"key", "space"},
         [&] { EXPECT_EQ(elegida(), 0); }},
        // A thickness typed on the editable row and Enter: its box, ticked, has the keyboard.
        {"producto-tras-teclear-espesor",
         [&] {
             ASSERT_TRUE(articulo->cuerpo()->panelEspecifico->list_ctrl->editar(
                 fila(*articulo, "SEPS-MED"), 1));
             esperarAlGestor();
             ASSERT_EQ(teclear({"type", "75"}), "");
             ASSERT_EQ(teclear({"key", "Return"}), "");
             esperarAlGestor();
             ASSERT_NE(elegida(), 0);
         },
         {"key", "space"},
         [&] { EXPECT_EQ(elegida(), 0); }},
        // The set's measure edited from its results (the pencil, Sí): on the size it has.
        {"producto-al-editar",
         [&] {
             pruebas::elegirYSeguir(*articulo, "SEPS-080");
             pruebas::abierta<AsistenteBalances>()->OnButtonSiguiente(e);
             pruebas::drenar();
             auto* resultados = pruebas::abrirDeLaLista(*lista, "Fachadas");
             ASSERT_NE(resultados, nullptr);
             cajas.respuesta = true;
             pruebas::pulsar(*dynamic_cast<HojaBalance&>(*resultados->panelCuerpo)
                                  .list_ctrl->GetItemWindow(0, 3));
             pruebas::drenar();
             cajas.respuesta = false;
             ASSERT_EQ(cajas.vistos.size(), 1u);
             EXPECT_EQ(cajas.vistos[0].mensaje, "¿Desea editar la medida de mejora seleccionada?");
             cajas.vistos.clear();
             articulo = pruebas::abierta<AsistenteArticulo>();
             ASSERT_NE(articulo, nullptr);
             ASSERT_EQ(elegida(), talla("SEPS-080"));
         },
         {"key", "space"},
         [&] { EXPECT_EQ(elegida(), 0); }},
    };
    for (const auto& [paso, llegar, teclas, comprobar] : pasos) {
        SCOPED_TRACE(paso);
        llegar();
        if (HasFatalFailure()) return;
        esperarAlGestor();
        capturarPantalla("ventanasEncima-mando-" + paso + "-" + tamanoPantalla());
        auto* ventana = miWxBases::ventanaModal();
        ASSERT_NE(ventana, nullptr);
        EXPECT_EQ(activa(), ventanaX(*ventana));
        wxWindow* foco = wxWindow::FindFocus();
        ASSERT_NE(foco, nullptr) << "nada tiene el teclado en " << ventana->nombreClase();
        EXPECT_EQ(wxGetTopLevelParent(foco), ventana);
        // A control, or the list that draws the element window's check boxes.
        auto* lista = dynamic_cast<miWxBases::ListaInforme*>(foco);
        EXPECT_TRUE(dynamic_cast<wxControl*>(foco) || (lista && lista->filaConTeclado() >= 0))
            << "el teclado está en " << miWxBases::nombreClaseDinamica(typeid(*foco));
        if (!teclas.empty()) {
            ASSERT_EQ(teclear(teclas), "");
            esperarAlGestor();
        }
        comprobar();
        for (const auto& c : cajas.vistos) ADD_FAILURE() << "caja: " << c.mensaje;
        if (HasFatalFailure() || !cajas.vistos.empty()) return;
    }
}
