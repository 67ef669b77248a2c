// Registers the faces the layout tests use, from the Debian font packages.
#pragma once

#include "norv/pdf/maquetacion/registroFuentes.h"

namespace pruebas::pdf {

inline void registrarFuentesPrueba() {
    auto& r = norv::pdf::maquetacion::RegistroFuentes::proceso();
    const char* liberation = "/usr/share/fonts/truetype/liberation/";
    r.registrar("Arial", std::string(liberation) + "LiberationSans-Regular.ttf");
    r.registrar("ArialB", std::string(liberation) + "LiberationSans-Bold.ttf");
    r.registrar("ArialI", std::string(liberation) + "LiberationSans-Italic.ttf");
    r.registrar("Verdana", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    r.registrarFamilia("Arial", "ArialB", "ArialI", "ArialB");
}

}  // namespace pruebas::pdf
