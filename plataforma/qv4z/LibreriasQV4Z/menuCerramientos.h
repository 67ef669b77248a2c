// The host's wall composition: a named layer build-up with its U-value.
#pragma once

#include "plataforma/qv4z/valor/objetoHost.h"

#include <memory>

namespace qv4z::LibreriasQV4Z::menuCerramientos {

inline const ReferenciaClase claseComposicionCerramiento{"LibreriasQV4Z.menuCerramientos",
                                                         "composicionCerramiento"};

// Layer row of `materiales` (9 items).
namespace capa {
inline constexpr int nombre = 0, espesor = 1, conductividad = 2, densidad = 3, calorEspecifico = 4,
                     imagen = 5, tipo = 6, grupo = 7, mu = 8, tamano = 9;
}

class composicionCerramiento : public ObjetoHost {
  public:
    struct Args {
        Valor nombre = Valor::bytes("");  // 8-bit text
        Valor transmitancia = 0.0;        // U of the layers alone, W/(m2 K)
        Valor peso = 0.0;                 // kg/m2
        Valor materiales = Valor::lista();
    };
    composicionCerramiento();
    explicit composicionCerramiento(Args a);
    static std::shared_ptr<composicionCerramiento> crear(Args a);

    Valor nombre() const { return get("nombre", Valor()); }
    Valor transmitancia() const { return get("transmitancia", Valor()); }
    Valor peso() const { return get("peso", Valor()); }
    Valor materiales() const { return get("materiales", Valor()); }

    std::shared_ptr<ObjetoHost> crearCopia() const override;
};

void registrarClasesHost();

}  // namespace qv4z::LibreriasQV4Z::menuCerramientos
