// The host's desktop stand-in: the sample shown, a broken file refused with
// a notice and the project untouched, save and reopen, the close question, the
// first show under a window manager.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "apps/qv4z/marcoQv4z.h"
#include "comun/carpetaSoloLectura.h"
#include "comun/entornoPrueba.h"
#include "comun/proyectosGrandes.h"
#include "comun/ventanas.h"
#include "plataforma/qv4z/motivos/motivos.h"

// Last: Xlib's macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace fs = std::filesystem;

namespace {

fs::path ejemplo() {
    return fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
           "bloque-viviendas-medina-del-campo.qiv";
}

struct Qv4z : ::testing::Test {
    apps::qv4z::MarcoQv4z* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    void TearDown() override {
        m->modificado = false;
        m->Destroy();
        pruebas::drenar();
    }
};

}  // namespace

TEST_F(Qv4z, MuestraElEjemploYLoCaptura) {
    ASSERT_TRUE(m->abrir(ejemplo()));
    // The project by its name; the file in the title.
    EXPECT_TRUE(m->resumen()->GetLabel().StartsWith("Proyecto: Residencial Las Eras\n"));
    EXPECT_EQ(m->GetTitle(), "QV4Z - bloque-viviendas-medina-del-campo.qiv");
    EXPECT_GT(m->arbol()->GetCount(), 10u);
    pruebas::capturar(*m, "qv4zEjemplo");
}

TEST_F(Qv4z, UnArchivoRotoSeAvisaYElProyectoQuedaIntacto) {
    pruebas::RespondedorDialogos r;
    ASSERT_TRUE(m->abrir(ejemplo()));
    const auto antes = m->ventana().panelEnvolvente->datos().repr();
    for (const char* contenido : {"", "no es un proyecto", "(lp0\nI1\n"}) {
        fs::path roto = dir / "roto.qiv";
        std::ofstream(roto, std::ios::binary) << contenido;
        EXPECT_FALSE(m->abrir(roto));
        EXPECT_EQ(m->ventana().panelEnvolvente->datos().repr(), antes);
        EXPECT_EQ(m->ventana().filename.str(), ejemplo().string());
    }
    ASSERT_EQ(r.vistos.size(), 3u);
    EXPECT_NE(r.vistos[0].mensaje.find("roto.qiv"), std::string::npos);
    // The reader's own words, as the detail, are the user's language too.
    EXPECT_TRUE(r.vistos[2].mensaje.ends_with(
        "roto.qiv: en el registro 1 (version): los datos acaban antes del final del registro (en "
        "el byte 8)"))
        << r.vistos[2].mensaje;
    // Damaged is said once: the detail says where.
    EXPECT_EQ(r.vistos[2].mensaje.find("dañado"), r.vistos[2].mensaje.rfind("dañado"));
    EXPECT_FALSE(m->abrir(dir / "no-existe.qiv"));
}

// A file beyond one of the reader's bounds is said as such, with the bound, not as damaged.
TEST_F(Qv4z, UnArchivoMasAllaDeUnLimiteDiceElLimite) {
    pruebas::RespondedorDialogos r;
    const fs::path archivo = dir / "valores.qiv";
    std::ofstream(archivo, std::ios::binary) << pruebas::listaDeNones();
    EXPECT_FALSE(m->abrir(archivo));
    ASSERT_EQ(r.vistos.size(), 1u);
    const std::string& caja = r.vistos[0].mensaje;
    EXPECT_NE(caja.find("valores.qiv: el archivo de proyecto supera el límite de 1548576 valores "
                        "que se pueden leer en ese registro: 1048576, y uno más por cada 4 de sus "
                        "bytes.\n\nDetalle: "),
              std::string::npos)
        << caja;
    EXPECT_EQ(caja.find("dañado"), std::string::npos) << caja;
}

TEST_F(Qv4z, GuardarYVolverAAbrirDaElMismoProyecto) {
    ASSERT_TRUE(m->abrir(ejemplo()));
    const auto envolvente = m->ventana().panelEnvolvente->datos().repr();
    const auto generales = m->ventana().panelDatosGenerales->datos().repr();
    ASSERT_TRUE(m->guardar(dir / "copia.qiv"));
    m->ventana().OnMenuFileOpenNuevo();
    ASSERT_TRUE(m->abrir(dir / "copia.qiv"));
    EXPECT_EQ(m->ventana().panelEnvolvente->datos().repr(), envolvente);
    EXPECT_EQ(m->ventana().panelDatosGenerales->datos().repr(), generales);
}

// A save that cannot be done says why in the user's words, the host's own after them; the
// project stays as it was and is still to be saved.
TEST_F(Qv4z, UnGuardadoFallidoDiceElMotivo) {
    ASSERT_TRUE(m->abrir(ejemplo()));
    pruebas::RespondedorDialogos r;
    fs::create_directory(dir / "carpeta.qiv");
    m->modificado = true;
    EXPECT_FALSE(m->guardar(dir / "carpeta.qiv"));
    m->ventana().nuevoListadoSombras = ::qv4z::Valor("roto");
    EXPECT_FALSE(m->guardar(dir / "roto.qiv"));
    EXPECT_FALSE(fs::exists(dir / "roto.qiv"));
    EXPECT_TRUE(m->modificado);
    ASSERT_EQ(r.vistos.size(), 2u);
    const std::string& carpeta = r.vistos[0].mensaje;
    EXPECT_TRUE(carpeta.ends_with("carpeta.qiv:\nes una carpeta")) << carpeta;
    EXPECT_TRUE(r.vistos[1].mensaje.ends_with(
        "roto.qiv:\nel proyecto tiene datos que no se pueden guardar en el archivo (detalle: "
        "la lista de patrones de sombras (nuevoListadoSombras) no es una lista)"))
        << r.vistos[1].mensaje;
}

TEST_F(Qv4z, LosDialogosDeArchivoEmpiezanEnLaCarpetaDelProyecto) {
    std::error_code ec;
    EXPECT_EQ(m->carpetaDialogo(), fs::current_path(ec));
    EXPECT_TRUE(m->resumen()->GetLabel().StartsWith("Proyecto: Proyecto nuevo\n"));
    fs::create_directory(dir / "obra");
    fs::copy_file(ejemplo(), dir / "obra" / "p.qiv");
    ASSERT_TRUE(m->abrir(dir / "obra" / "p.qiv"));
    EXPECT_EQ(m->carpetaDialogo(), dir / "obra");
}

// The programme by the name norv ejemplo gives it, the host's own word after it.
TEST_F(Qv4z, ElProgramaSeLeeComoEnNorvEjemplo) {
    m->ventana().programa = ::qv4z::Valor::bytes("GranTerciario");
    m->refrescar();
    EXPECT_TRUE(m->resumen()->GetLabel().StartsWith(
        "Proyecto: Proyecto nuevo\nPrograma: Gran Terciario (QIVv2.3 GranTerciario)\n"))
        << m->resumen()->GetLabel().utf8_string();
}

TEST_F(Qv4z, CerrarConCambiosPregunta) {
    pruebas::RespondedorDialogos r(false);
    EXPECT_TRUE(m->puedeCerrar());
    m->modificado = true;
    EXPECT_FALSE(m->puedeCerrar());
    r.respuesta = true;
    EXPECT_TRUE(m->puedeCerrar());
    EXPECT_EQ(r.vistos.size(), 2u);
}

// Archivo › Abrir over unsaved changes asks first: No keeps the project shown with its changes
// (it opened the other file, and the set made and not saved was lost); with none, it asks
// nothing.
TEST_F(Qv4z, AbrirOtroConCambiosPregunta) {
    fs::create_directory(dir / "obra");
    fs::copy_file(ejemplo(), dir / "obra" / "p.qiv");
    pruebas::RespondedorDialogos r(false);
    m->modificado = true;
    EXPECT_FALSE(m->abrirOtro(dir / "obra" / "p.qiv"));
    EXPECT_TRUE(m->modificado);
    EXPECT_NE(m->ventana().filename.str(), (dir / "obra" / "p.qiv").string());
    ASSERT_EQ(r.vistos.size(), 1u);
    EXPECT_EQ(r.vistos[0].mensaje,
              "El proyecto tiene cambios sin guardar. ¿Desea abrir otro sin guardarlos?");
    r.respuesta = true;
    EXPECT_TRUE(m->abrirOtro(dir / "obra" / "p.qiv"));
    EXPECT_EQ(m->ventana().filename.str(), (dir / "obra" / "p.qiv").string());
    EXPECT_TRUE(m->abrirOtro(dir / "obra" / "p.qiv"));
    EXPECT_EQ(r.vistos.size(), 2u);
}

namespace {

// The part of a window manager that matters for a first show, played on the test's own
// display (which has none): it announces that it tells a window the size of its frame, tells
// it when asked, and places and maps windows only when it handles their requests, as a real
// one does. Its own connection to the display, so that those requests come to it.
class GestorDeVentanas {
  public:
    GestorDeVentanas() : x_(XOpenDisplay(DisplayString(gdk_x11_get_default_xdisplay()))) {
        const Window raiz = DefaultRootWindow(x_);
        XSelectInput(x_, raiz, SubstructureRedirectMask | SubstructureNotifyMask);
        comprobacion_ = XCreateSimpleWindow(x_, raiz, 0, 0, 1, 1, 0, 0, 0);
        for (Window w : {raiz, comprobacion_})
            XChangeProperty(x_, w, atomo("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(&comprobacion_), 1);
        Atom admitidos[] = {atomo("_NET_REQUEST_FRAME_EXTENTS"), atomo("_NET_FRAME_EXTENTS")};
        XChangeProperty(x_, raiz, atomo("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(admitidos), 2);
        XSync(x_, False);
    }
    ~GestorDeVentanas() { XCloseDisplay(x_); }
    GestorDeVentanas(const GestorDeVentanas&) = delete;
    GestorDeVentanas& operator=(const GestorDeVentanas&) = delete;

    // Handles what the windows asked for so far: a title bar of 25 pixels and a border of 1.
    void atender() {
        while (XPending(x_)) {
            XEvent e;
            XNextEvent(x_, &e);
            if (e.type == MapRequest) {
                XMapWindow(x_, e.xmaprequest.window);
            } else if (e.type == ConfigureRequest) {
                const auto& c = e.xconfigurerequest;
                XWindowChanges cambios{c.x,     c.y,     c.width, c.height, c.border_width,
                                       c.above, c.detail};
                XConfigureWindow(x_, c.window, static_cast<unsigned>(c.value_mask), &cambios);
            } else if (e.type == ClientMessage &&
                       e.xclient.message_type == atomo("_NET_REQUEST_FRAME_EXTENTS")) {
                // Fitting a frame, it first tells the window its geometry as it stands, as
                // window managers do; then the frame's size.
                const Window w = e.xclient.window;
                Window raiz;
                int px, py;
                unsigned ancho, alto, borde, profundidad;
                XGetGeometry(x_, w, &raiz, &px, &py, &ancho, &alto, &borde, &profundidad);
                XEvent n{};
                n.xconfigure.type = ConfigureNotify;
                n.xconfigure.event = n.xconfigure.window = w;
                n.xconfigure.x = px;
                n.xconfigure.y = py;
                n.xconfigure.width = static_cast<int>(ancho);
                n.xconfigure.height = static_cast<int>(alto);
                XSendEvent(x_, w, False, StructureNotifyMask, &n);
                long extremos[] = {1, 1, 25, 1};
                XChangeProperty(x_, w, atomo("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                                PropModeReplace, reinterpret_cast<unsigned char*>(extremos), 4);
            }
        }
        XSync(x_, False);
    }

  private:
    Atom atomo(const char* nombre) { return XInternAtom(x_, nombre, False); }
    Display* x_;
    Window comprobacion_ = 0;
};

}  // namespace

namespace {

// What the program says as it starts with `entorno` before it, and whether it ended failing
// (one that starts after all is ended after a minute, so that the test ends).
std::pair<std::string, bool> arrancarQv4z(const std::string& entorno) {
    const std::string orden = entorno + " timeout 60 '" QV4Z_EJECUTABLE "' 2>&1";
    FILE* p = popen(orden.c_str(), "r");
    if (!p) return {"popen", false};
    std::string salida;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) salida.append(buf, n);
    const int estado = pclose(p);
    return {salida, WIFEXITED(estado) && WEXITSTATUS(estado) != 0};
}

}  // namespace

// A host folder without the plug-in (a damaged installation) ends the program with its reason,
// in Spanish, and a failing code, not with the toolkit's "unknown exception".
TEST(Qv4zInstalacion, SinElComplementoDiceElMotivoYTermina) {
    pruebas::CarpetaTemporal carpeta;
    const auto [salida, falla] =
        arrancarQv4z("QV4Z_DIRECTORIO='" + (carpeta.ruta() / "anfitrion").string() + "'");
    EXPECT_TRUE(falla) << salida;
    EXPECT_EQ(salida.rfind("qv4z: Error: No se puede cargar el catálogo de mensajes \"es\" del "
                           "complemento, que es obligatorio: ",
                           0),
              0u)
        << salida;
    EXPECT_EQ(salida.find("unknown exception"), std::string::npos) << salida;
}

// A documents folder the plug-in's folders cannot be made in is said as the command line says
// it, with the way out, not as the file system library's English.
TEST(Qv4zInstalacion, UnaCarpetaDeDocumentosDeSoloLecturaSeDiceConSuSalida) {
    pruebas::CarpetaTemporal carpeta;
    const pruebas::CarpetaSoloLectura soloLectura(carpeta.ruta());
    if (!soloLectura.numero()) GTEST_SKIP() << pruebas::CarpetaSoloLectura::sinSoloLectura();
    const auto [salida, falla] =
        arrancarQv4z("QV4Z_DIRECTORIO_DOC='" + carpeta.ruta().string() + "'");
    EXPECT_TRUE(falla) << salida;
    const std::string inicio =
        "qv4z: Error: No se puede iniciar el programa: no se puede escribir en la carpeta de "
        "documentos " +
        qv4z::motivos::nombrado(carpeta.ruta()) + ": " +
        qv4z::motivos::nombrado(carpeta.ruta() / "norv") + ": ";
    const std::string fin = "; indique otra con QV4Z_DIRECTORIO_DOC\n";
    if (soloLectura.numero() == EROFS) {
        EXPECT_EQ(salida,
                  inicio + "el disco es de solo lectura" + fin);
    }
    EXPECT_TRUE(salida.starts_with(inicio) && salida.ends_with(fin)) << salida;
}

namespace {

// Whether a window of process `pid` is shown on the display (its _NET_WM_PID, as GTK sets it).
bool ventanaDelProceso(Display* x, pid_t pid) {
    const Atom propiedad = XInternAtom(x, "_NET_WM_PID", False);
    Window raiz, padre, *hijas = nullptr;
    unsigned n = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &raiz, &padre, &hijas, &n)) return false;
    bool vista = false;
    for (unsigned i = 0; i < n && !vista; ++i) {
        Atom tipo;
        int formato;
        unsigned long cuantos, quedan;
        unsigned char* valor = nullptr;
        XWindowAttributes atributos;
        if (XGetWindowProperty(x, hijas[i], propiedad, 0, 1, False, XA_CARDINAL, &tipo, &formato,
                               &cuantos, &quedan, &valor) == Success &&
            valor && cuantos == 1)
            vista = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(valor)) == pid &&
                    XGetWindowAttributes(x, hijas[i], &atributos) &&
                    atributos.map_state == IsViewable;
        if (valor) XFree(valor);
    }
    if (hijas) XFree(hijas);
    return vista;
}

}  // namespace

// Settings the plug-in refuses do not keep the host from starting: its window shows, and it goes
// on until it is ended (the plug-in says why when it is opened: prueba_ajustesRotos.cpp).
TEST(Qv4zInstalacion, UnosAjustesQueElComplementoRechazaNoImpidenQueArranque) {
    pruebas::CarpetaTemporal carpeta;
    const fs::path ajustes = carpeta.ruta() / "norv.json";
    std::ofstream(ajustes) << R"({"servidorComplemento": {"segundosPorPeticion": 0}})";
    const fs::path errores = carpeta.ruta() / "errores.txt";
    std::vector<std::string> entorno = {"NORV_CONFIGURACION=" + ajustes.string()};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("NORV_CONFIGURACION=")) entorno.emplace_back(*e);
    std::vector<char*> punteros;
    for (auto& e : entorno) punteros.push_back(e.data());
    punteros.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    char programa[] = QV4Z_EJECUTABLE;
    char* argumentos[] = {programa, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, programa, &acciones, nullptr, argumentos, punteros.data()), 0);
    posix_spawn_file_actions_destroy(&acciones);

    Display* x = XOpenDisplay(DisplayString(gdk_x11_get_default_xdisplay()));
    ASSERT_NE(x, nullptr);
    bool vista = false, terminado = false;
    int estado = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!vista && !terminado && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        terminado = waitpid(pid, &estado, WNOHANG) == pid;
        vista = ventanaDelProceso(x, pid);
    }
    XCloseDisplay(x);
    if (!terminado) {
        kill(pid, SIGTERM);
        waitpid(pid, &estado, 0);
    }
    std::ifstream leido(errores);
    const std::string dicho((std::istreambuf_iterator<char>(leido)), {});
    EXPECT_TRUE(vista) << "código " << estado << ": " << dicho;
    EXPECT_FALSE(terminado) << "código " << estado << ": " << dicho;
    EXPECT_EQ(dicho.find("configuración"), std::string::npos) << dicho;
}

TEST(Qv4zConGestorDeVentanas, ElPrimerArranqueNoHaceQuejarseAlToolkit) {
    GestorDeVentanas gestor;
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    ASSERT_TRUE(m->abrir(ejemplo()));
    m->Show();
    // A complaint of the toolkit while the window comes up fails the test.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!gtk_widget_get_mapped(GTK_WIDGET(m->GetHandle())) &&
           std::chrono::steady_clock::now() < limite) {
        gestor.atender();
        pruebas::drenar();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    gestor.atender();
    pruebas::drenar();
    EXPECT_TRUE(gtk_widget_get_mapped(GTK_WIDGET(m->GetHandle())));
    m->Destroy();
    pruebas::drenar();
}
