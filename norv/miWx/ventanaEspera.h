// The plug-in's wait box over a step the user waits for: its progress box (BaseVentanaAvance)
// with the bar moving, over the window in use, painted at once and gone with the object. It
// disables no window: the step reads no input while it runs, and the wizard's windows keep the
// modal state they hand each other meanwhile. A notice or a question closes the box first
// (dialogos), so that a step that stops to say something leaves no box over it.
//
//   const VentanaEspera espera(pasoLargo, titulo, mensaje);  // the box while it lives
#pragma once

#include <functional>
#include <string>

namespace norv::miWx {

class BaseVentanaAvance;

class VentanaEspera {
  public:
    // No box when `mostrar` is false, nor while another stands (the outer one says it).
    VentanaEspera(bool mostrar, const std::string& titulo, const std::string& mensaje);
    ~VentanaEspera();
    VentanaEspera(const VentanaEspera&) = delete;
    VentanaEspera& operator=(const VentanaEspera&) = delete;

    // The box goes now; nothing when none is shown.
    void cerrar();
    // Its bar moves on and what has come is painted: for a wait that hands the processor back
    // (another process's), about every 50 ms.
    void latido();

  private:
    BaseVentanaAvance* caja_ = nullptr;
};

// The wait box that stands, closed (nothing when none does).
void cerrarEspera();

// Told the title and the message of each wait box as it is shown (tests); empty: nobody.
void fijarObservadorEspera(std::function<void(const std::string&, const std::string&)> f);

}  // namespace norv::miWx
