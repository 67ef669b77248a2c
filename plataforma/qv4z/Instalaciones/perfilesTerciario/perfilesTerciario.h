// Characteristic demand profiles: how a season's heating or cooling demand
// spreads over ten load bins centred at 0.05, 0.15, ... 0.95.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace qv4z::Instalaciones::perfilesTerciario {

inline constexpr std::size_t kTramos = 10;
// Centre of bin k: 0.05 + 0.1·k.
double centroTramo(std::size_t k);

class ErrorPerfil : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// Item k is proportional to the share of the season's demand in bin k; the
// ten items add up to 1. `uso` is "Residencial" or a use profile (maybe "").
// Throws ErrorPerfil for an HE1 zone without a reference climate.
class PerfilDemanda {
  public:
    double operator[](std::size_t k) const { return valores.at(k); }
    std::size_t size() const { return kTramos; }
    std::array<double, kTramos> valores{};
};

class PerfilDemandaCalefaccion : public PerfilDemanda {
  public:
    PerfilDemandaCalefaccion(const std::string& HE1, const std::string& uso);
};

class PerfilDemandaRefrigeracion : public PerfilDemanda {
  public:
    PerfilDemandaRefrigeracion(const std::string& HE1, const std::string& uso);
};

// Mean outdoor temperature of the months of the heating or cooling season of
// `uso` in the zone's reference climate, °C.
double temperaturaMediaTemporada(const std::string& HE1, const std::string& uso, bool calefaccion);

}  // namespace qv4z::Instalaciones::perfilesTerciario
