// The results object of a rated building: every figure per m² of floor area
// and year, as host attributes (emisiones, enPrimNoRen, demandas, enFinal...).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::datosEdificio {

inline const ReferenciaClase claseDatosResultados{"datosEdificio", "datosResultados"};

struct Letras {
    std::string emisiones, enPrimNoRen, ddaBrutaCal, ddaBrutaRef;
    std::array<double, 6> limitesEmisiones{}, limitesEnPrimNoRen{};
};

class datosResultados : public ObjetoHost {
  public:
    // Empty results: every figure 0.0, every letter "" and `calculado` false
    // (what a building that could not be rated holds).
    datosResultados();
    datosResultados(const Calculo& c, const Letras& l);

    // Final energy by host fuel name for all uses, default systems included,
    // kWh/(m²·year); the eight host fuels. The enFinalReal_<fuel> figures leave
    // out what the default systems stand for: the energy of the installed systems.
    Valor calculoConsumoEnFinalSegunCombustible() const;

    // Typed reading of a numeric attribute (0.0 when absent or not a number).
    double numero(std::string_view nombre) const;
    std::string texto(std::string_view nombre) const;

    std::shared_ptr<ObjetoHost> crearCopia() const override {
        return std::make_shared<datosResultados>(*this);
    }

  private:
    void rellenar(const Calculo& c, const Letras& l, bool calculado);
};

}  // namespace qv4z::datosEdificio
