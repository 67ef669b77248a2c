// The rating scales handed to the building calculation: they turn an
// indicator (kg CO2 or kWh per m² and year) into a letter "A".."G" against
// the same indicator of the reference building.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::Escala::escalaCalificacion {

inline const ReferenciaClase claseEscalaResidencial{"Escala.escalaCalificacion",
                                                    "escalaResidencial"};
inline const ReferenciaClase claseEscalaTerciario{"Escala.escalaCalificacion", "escalaTerciario"};

inline constexpr std::array<const char*, 7> kLetras{"A", "B", "C", "D", "E", "F", "G"};

class escalaCalificacion : public ObjetoHost {
  public:
    using ObjetoHost::ObjetoHost;

    // Six ascending class limits AB, BC, CD, DE, EF, FG in the indicator's units,
    // for the reference value `referencia` (Ir) in the HE1 zone `zonaHE1`. Each
    // is the upper limit of its class, not included in it.
    // Throws Escala::ErrorTablasCalificacion for an unknown zone.
    virtual std::array<double, 6> limites(double referencia, const std::string& zonaHE1) const = 0;
    // The letter of `indicador` (Io): the first class whose upper limit it is below.
    // A reference of 0 or less gives "A" for an indicator of 0 or less, else "G".
    std::string letra(double indicador, double referencia, const std::string& zonaHE1) const;
};

class escalaResidencial : public escalaCalificacion {
  public:
    escalaResidencial() : escalaCalificacion(claseEscalaResidencial) {}
    // A to D by C1 = Io / Ir; E to G by C2 = Io / Is.
    std::array<double, 6> limites(double referencia, const std::string& zonaHE1) const override;
    // Is / Ir: how far the existing-stock anchor lies above the reference.
    double cocienteExistente(const std::string& zonaHE1) const;
    std::shared_ptr<ObjetoHost> crearCopia() const override {
        return std::make_shared<escalaResidencial>(*this);
    }
};

class escalaTerciario : public escalaCalificacion {
  public:
    escalaTerciario() : escalaCalificacion(claseEscalaTerciario) {}
    // One index C = Io / Ir for every class.
    std::array<double, 6> limites(double referencia, const std::string& zonaHE1) const override;
    std::shared_ptr<ObjetoHost> crearCopia() const override {
        return std::make_shared<escalaTerciario>(*this);
    }
};

}  // namespace qv4z::Escala::escalaCalificacion
