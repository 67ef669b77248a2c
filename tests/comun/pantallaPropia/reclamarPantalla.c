/* Claims the display it was started on: writes its own token into a property of the root
 * window, waits, and reads it back. Two launches that shared one server would see each
 * other's token; a launch whose server or cookie is not its own cannot connect at all. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "uso: reclamarPantalla testigo\n");
    return 2;
  }
  const char *testigo = argv[1];
  Display *pantalla = XOpenDisplay(NULL);
  if (!pantalla) {
    fprintf(stderr, "reclamarPantalla %s: no se puede abrir la pantalla\n", testigo);
    return 1;
  }
  Window raiz = DefaultRootWindow(pantalla);
  Atom propiedad = XInternAtom(pantalla, "NORV_PANTALLA_PROPIA", False);
  /* A property already there means another launch claimed this server first. */
  Atom tipo;
  int formato;
  unsigned long n, resto;
  unsigned char *datos = NULL;
  if (XGetWindowProperty(pantalla, raiz, propiedad, 0, 64, False, XA_STRING, &tipo, &formato,
                         &n, &resto, &datos) == Success && datos) {
    fprintf(stderr, "reclamarPantalla %s: la pantalla ya es de %s\n", testigo, (char *)datos);
    XFree(datos);
    return 1;
  }
  XChangeProperty(pantalla, raiz, propiedad, XA_STRING, 8, PropModeReplace,
                  (const unsigned char *)testigo, (int)strlen(testigo));
  XSync(pantalla, False);
  sleep(2);
  datos = NULL;
  int ok = XGetWindowProperty(pantalla, raiz, propiedad, 0, 64, False, XA_STRING, &tipo,
                              &formato, &n, &resto, &datos) == Success &&
           datos && strcmp((char *)datos, testigo) == 0;
  if (!ok)
    fprintf(stderr, "reclamarPantalla %s: otro programa cambió la pantalla (%s)\n", testigo,
            datos ? (char *)datos : "sin valor");
  if (datos)
    XFree(datos);
  XCloseDisplay(pantalla);
  return ok ? 0 : 1;
}
