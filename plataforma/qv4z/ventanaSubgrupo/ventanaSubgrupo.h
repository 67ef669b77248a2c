// The host's zone (sub-group of the building): name, floor area and parent.
#pragma once

#include "plataforma/qv4z/valor/objetoHost.h"

#include <memory>

namespace qv4z::ventanaSubgrupo {

inline const ReferenciaClase claseZonaHost{"ventanaSubgrupo", "claseZona"};
// `raiz` of a zone that hangs directly from the building.
inline constexpr const char* raizEdificio = "Edificio Objeto";

class claseZona : public ObjetoHost {
  public:
    // nombre "", superficie 0.0, raiz "Edificio Objeto"; set the members afterwards.
    claseZona();
    static std::shared_ptr<claseZona> crear(Valor nombre, double superficie,
                                            Valor raiz = Valor::bytes(raizEdificio));

    Valor nombre() const { return get("nombre", Valor()); }
    Valor superficie() const { return get("superficie", Valor()); }
    Valor raiz() const { return get("raiz", Valor()); }

    std::shared_ptr<ObjetoHost> crearCopia() const override;
};

void registrarClasesHost();

}  // namespace qv4z::ventanaSubgrupo
