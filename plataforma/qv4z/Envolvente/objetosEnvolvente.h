#pragma once
// The host's opening objects: estimated (glass and frame kinds) and known
// (glass and frame values as texts). Attribute bags read and written by name;
// calculoPropiedadesTermicas() refreshes Uvidrio, Gvidrio and Umarco.

#include <memory>

#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::Envolvente::objetosEnvolvente {

inline constexpr const char* kModulo = "Envolvente.objetosEnvolvente";

// The host's blank initial lists (26 items; its solar protection list, 25 items).
Valor arrayHuecosVacio();
Valor arrayEltosProteccionSolarVacio();

// A second window in front of an opening: its air gap adds 0.18 m²·K/W to a glass or frame
// U-value (one of 0 stays 0), its glass lets 0.82 of the solar factor through.
double uConSegundaVentana(double U);
double gConSegundaVentana(double g);

// Common base of the two host classes (neither derives from the other). The
// thermal refresh follows the object's current class reference, since an
// estimated object may be turned into a known one.
class HuecoHost : public ObjetoHost {
  public:
    HuecoHost(const char* clase, Valor datosHueco);
    // Estimated: from tipoVidrio / tipoMarco through the envelope tables; known:
    // from the texts UvidrioConocido, GvidrioConocido, UmarcoConocido. A double
    // window (dobleVentana) adds 0.18 m²·K/W to both U-values and takes 0.82 of g.
    // Throws libreriaQV4Z::ErrorEntrada for unreadable values.
    void calculoPropiedadesTermicas();
    std::shared_ptr<ObjetoHost> crearCopia() const override;
};

class HuecoEstimadas : public HuecoHost {
  public:
    explicit HuecoEstimadas(Valor datosHueco = arrayHuecosVacio());
    std::shared_ptr<ObjetoHost> crearCopia() const override;
};

class HuecoConocidas : public HuecoHost {
  public:
    explicit HuecoConocidas(Valor datosHueco = arrayHuecosVacio());
    std::shared_ptr<ObjetoHost> crearCopia() const override;
};

// Registers both classes with the host class registry (for the project file reader).
void registrarClases();

}  // namespace qv4z::Envolvente::objetosEnvolvente

namespace qv4z::Envolvente {
// Init function of the Envelope target: registers its host classes.
inline void registrarClases() { objetosEnvolvente::registrarClases(); }
}  // namespace qv4z::Envolvente
