// The download's progress in the toolkit's progress dialog: made with the title and the
// message (already while the server is waited for, before any download), each value shown as it
// comes, repainted while a transfer waits, closed at the end or on a failure; while another load
// holds a folder this one needs, the plug-in's wait box (miWx::VentanaEspera).
#pragma once

#include <memory>
#include <string>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/miWx/ventanaEspera.h"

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
    // The plug-in's wait box, while another load holds a folder this one needs.
    void esperarOtraCarga(const std::string& titulo, const std::string& mensaje) override;
    void finEsperaOtraCarga() override;

    // The open dialog, or none.
    wxProgressDialog* dialogo() const { return dialogo_; }

  private:
    wxProgressDialog* dialogo_ = nullptr;
    int valor_ = 0;
    std::unique_ptr<miWx::VentanaEspera> otraCarga_;
};

}  // namespace norv::cargaCatalogo
