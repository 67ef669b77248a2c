// The download's progress in the toolkit's progress dialog: made with the title and the
// message (already while the server is waited for, before any download), each value shown as it
// comes, repainted while a transfer waits, closed at the end or on a failure.
#pragma once

#include <string>

#include "norv/cargaCatalogo/cargaCatalogo.h"

class wxProgressDialog;
class wxWindow;

namespace norv::cargaCatalogo {

class ProgresoVentana : public Progreso {
  public:
    ProgresoVentana() = default;
    ~ProgresoVentana() override;
    ProgresoVentana(const ProgresoVentana&) = delete;
    ProgresoVentana& operator=(const ProgresoVentana&) = delete;

    // A dialog open with the same texts (the wait's) is kept, back at 0.
    void iniciar(const std::string& titulo, const std::string& mensaje) override;
    void actualizar(int valor) override;
    // The message stays as made; the dialog is only given a chance to repaint.
    void detalle(const std::string& texto) override;
    void cerrar() override;
    // The dialog of a download, shown while the server is waited for.
    void esperar(const std::string& titulo, const std::string& mensaje) override;
    void latido() override;

    // The open dialog, or none.
    wxProgressDialog* dialogo() const { return dialogo_; }

  private:
    wxProgressDialog* dialogo_ = nullptr;
    int valor_ = 0;
};

}  // namespace norv::cargaCatalogo
