// Seasonal efficiency of a generator, in %, from its nominal data and the
// building's climate zone and use.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "plataforma/qv4z/valor/valor.h"

namespace qv4z::Instalaciones::funcionCalculoRendimientoEstacional {

// Keyword arguments by name.
using Kwargs = qv4z::Kwargs;

// Inputs the calculation cannot work with (a missing keyword, a number out of range...).
class ErrorRendimiento : public FalloCalculo {
  public:
    using FalloCalculo::FalloCalculo;
};

// Common keywords: zonaHE1, programa, tipoEdificio (the use profile),
// tipoInstalacion, modoDefinicion, tipoEquipo, combustible; then the kind's own.
//  - "Estimado según Instalación", boilers: aislanteCaldera, rendCombCaldera (%),
//    potenciaCaldera (kW), cargaMediaCaldera (0..1] -> one number.
//  - "Estimado según Instalación", heat pumps and chillers: rendNominalACS/Cal/Ref (%),
//    variosGeneradoresCheck, fraccionPotencia, fraccionPotenciaEntrada, tipoBdC ->
//    a number when only DHW is covered, else a list with one value per covered
//    service in the order DHW, heating, cooling.
//  - "Estimado según curva de rendimiento", boilers: curvaRendimiento [c1..c4],
//    rendNominalPG, factorCargaMinimo, factorCargaMaximo, potNominal, temperaturas.
//  - "Estimado según curva de rendimiento", heat pumps: curvaRendimiento (a0..a3,
//    b0..b5), rendNominalPG, factorCargaMinimo/Maximo, potNominal, temperaturaAmbienteInt.
//  - "Efecto Joule", and a boiler burning "Electricidad" given rendNominal:
//    rendNominal (default 100).
// Throws ErrorRendimiento for anything else.
Valor calculoRendimientoMedioEstacional(const Kwargs& kw);

}  // namespace qv4z::Instalaciones::funcionCalculoRendimientoEstacional
