// Harness of the window tests: the toolkit is started once by the test
// program's main (not when only listing the tests), and these helpers drive it.
#pragma once

#include <wx/toplevel.h>
#include <wx/window.h>

#include <filesystem>
#include <string>
#include <vector>

#include "norv/miWx/dialogos.h"
#include "plataforma/miWxBases/listaInforme.h"

#include <wx/app.h>

namespace pruebas {

// The tests' application object: lets the harness delete pending windows.
class AppPrueba : public wxApp {
  public:
    void borrarPendientes() { DeletePendingObjects(); }
};

// Runs the pending events, idle work and delayed deletions until none is left.
void drenar();

// The top-level windows of class V (a miWxBases::MiFrame) not being destroyed, oldest first.
template <class V>
std::vector<V*> abiertas() {
    std::vector<V*> r;
    for (auto* w : wxTopLevelWindows)
        if (auto* v = dynamic_cast<V*>(w); v && !v->destruccionPedida()) r.push_back(v);
    return r;
}

// The newest open window of class V, or nullptr.
template <class V>
V* abierta() {
    auto v = abiertas<V>();
    return v.empty() ? nullptr : v.back();
}

// What is wrong with the layout of a shown window, one line each, empty when nothing is: a
// top-level window larger than a 1024 × 768 screen; a visible control outside its parent's
// client area (a scrolled parent's children excepted: scrolling reaches them); two visible
// siblings that overlap; a label, check box, radio button, button or picture smaller than its
// content, so that part of it is cut; a report list's columns wider than the list, or a text
// of one of its cells not drawn whole within the cell.
std::vector<std::string> defectosDisposicion(wxWindow& ventana);
// The window shown and laid out, then the check above as test failures naming the window.
void comprobarDisposicion(wxWindow& ventana, const std::string& nombre);

// Shows the window, lets it paint, checks its layout, and saves what is on screen of it as
// <build>/capturas/<nombre>.png. Returns the file; the picture is checked
// to be not blank (more than one colour).
std::filesystem::path capturar(wxWindow& ventana, const std::string& nombre);
// capturar at the window's own size, then stretched to 1024 × 768 (the whole of a small screen,
// as a user who maximises it there sees it) as <nombre>-1024x768; the window gets its size back.
void capturarEnDosTamanos(wxWindow& ventana, const std::string& nombre);

// Answers every notice and question in place of the user while it lives,
// recording them; questions get `respuesta`.
class RespondedorDialogos {
  public:
    explicit RespondedorDialogos(bool respuesta = false);
    ~RespondedorDialogos();
    RespondedorDialogos(const RespondedorDialogos&) = delete;
    RespondedorDialogos& operator=(const RespondedorDialogos&) = delete;

    bool respuesta;
    std::vector<norv::miWx::Dialogo> vistos;
};

// A left click (down and up) at the centre of a window, through its handlers.
void pulsar(wxWindow& w);
// The pointer entering or leaving a window.
void entrar(wxWindow& w);
void salir(wxWindow& w);

// The user types `texto` into a cell of an editable list (its editor opened as a double click
// opens it) and presses Enter; false when the cell takes no editing.
bool teclearCelda(miWxBases::MiEditableListCtrl& lista, long fila, int columna,
                  const std::string& texto);

}  // namespace pruebas
