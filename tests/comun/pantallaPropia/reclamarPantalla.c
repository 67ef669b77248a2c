/* Claims the display it was started on: writes its own token into a property of the root
 * window, waits, and reads it back. Two launches that shared one server would see each
 * other's token; a launch whose server or cookie is not its own cannot connect at all.
 * With a number of reconnections it then leaves and comes back that many times, a pause
 * apart, as a test's second connection does: each time the token must still be there, so
 * the server neither reset nor changed hands, and a server that no longer answers is told
 * by a time limit instead of a hang. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Far beyond a connection's time on a busy machine. */
enum { limiteConexion = 60 };

static const char* testigo;
static int reconexion;

static void sinRespuesta(int senal) {
    (void)senal;
    char linea[256], cual[32] = "";
    if (reconexion > 0) snprintf(cual, sizeof cual, " (reconexión %d)", reconexion);
    int n =
        snprintf(linea, sizeof linea, "reclamarPantalla %s: la pantalla no responde en %d s%s\n",
                 testigo, (int)limiteConexion, cual);
    if (n > 0)
        (void)!write(STDERR_FILENO, linea, (size_t)n < sizeof linea ? (size_t)n : sizeof linea - 1);
    _exit(1);
}

/* The token on the root window, or NULL; the caller frees it with XFree. A server that
 * reset has forgotten the property's name too. */
static char* testigoDe(Display* pantalla) {
    Atom propiedad = XInternAtom(pantalla, "NORV_PANTALLA_PROPIA", True);
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* datos = NULL;
    if (propiedad == None ||
        XGetWindowProperty(pantalla, DefaultRootWindow(pantalla), propiedad, 0, 64, False,
                           XA_STRING, &tipo, &formato, &n, &resto, &datos) != Success)
        return NULL;
    return (char*)datos;
}

/* Opens the display and reads its token, under the time limit. */
static Display* abrir(char** datos) {
    alarm(limiteConexion);
    Display* pantalla = XOpenDisplay(NULL);
    *datos = pantalla ? testigoDe(pantalla) : NULL;
    alarm(0);
    return pantalla;
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        fprintf(stderr, "uso: reclamarPantalla testigo [reconexiones [pausa en ms]]\n");
        return 2;
    }
    testigo = argv[1];
    int reconexiones = argc > 2 ? atoi(argv[2]) : 0;
    long pausa = argc > 3 ? atol(argv[3]) : 200;
    signal(SIGALRM, sinRespuesta);

    char* datos;
    Display* pantalla = abrir(&datos);
    if (!pantalla) {
        fprintf(stderr, "reclamarPantalla %s: no se puede abrir la pantalla\n", testigo);
        return 1;
    }
    /* A property already there means another launch claimed this server first. */
    if (datos) {
        fprintf(stderr, "reclamarPantalla %s: la pantalla ya es de %s\n", testigo, datos);
        XFree(datos);
        return 1;
    }
    Atom propiedad = XInternAtom(pantalla, "NORV_PANTALLA_PROPIA", False);
    XChangeProperty(pantalla, DefaultRootWindow(pantalla), propiedad, XA_STRING, 8, PropModeReplace,
                    (const unsigned char*)testigo, (int)strlen(testigo));
    XSync(pantalla, False);
    sleep(2);
    datos = testigoDe(pantalla);
    int ok = datos && strcmp(datos, testigo) == 0;
    if (!ok)
        fprintf(stderr, "reclamarPantalla %s: otro programa cambió la pantalla (%s)\n", testigo,
                datos ? datos : "sin valor");
    for (reconexion = 1; ok && reconexion <= reconexiones; ++reconexion) {
        if (datos) XFree(datos);
        XCloseDisplay(pantalla);
        struct timespec espera = {pausa / 1000, pausa % 1000 * 1000000};
        nanosleep(&espera, NULL);
        pantalla = abrir(&datos);
        if (!pantalla) {
            fprintf(stderr, "reclamarPantalla %s: no se puede abrir la pantalla (reconexión %d)\n",
                    testigo, reconexion);
            return 1;
        }
        ok = datos && strcmp(datos, testigo) == 0;
        if (!ok)
            fprintf(stderr,
                    "reclamarPantalla %s: la pantalla no guardó su testigo (reconexión %d: %s)\n",
                    testigo, reconexion, datos ? datos : "sin valor");
    }
    if (datos) XFree(datos);
    XCloseDisplay(pantalla);
    return ok ? 0 : 1;
}
