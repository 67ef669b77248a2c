// Sample host projects built in code, in the host's array layouts.
#pragma once

#include "plataforma/qv4z/application/archivoProyecto.h"

namespace ejemplosHost {

// A four-storey block of 16 dwellings built in 1978 in Medina del Campo
// (Valladolid): uninsulated brick facades, flat roof, slab on the ground,
// single-glazed metal windows and a communal gas boiler for heating and hot water.
qv4z::application::ProyectoHost bloqueViviendasMedinaDelCampo();

// Its floors over outside air, extra slabs, party wall and partitions (every
// kind and mode), as host element arrays with the host's U and mass.
qv4z::Valor suelosMedianeraYParticiones();

// Its facades and roofs other than the four known walls and the known flat roof:
// every kind in every mode (courtyard facade, basement walls, buried roofs), as
// host element arrays with the host's U and mass.
qv4z::Valor fachadasYCubiertas();

// File name of that sample under datos/ejemplos/.
inline constexpr const char* archivoBloqueViviendas = "bloque-viviendas-medina-del-campo.qiv";

// A blank project of a programme ("Residencial", "PequeñoTerciario", "GranTerciario"),
// as a new project of the host: the template that projects built from a description start from.
qv4z::application::ProyectoHost proyectoEnBlanco(const char* programa);
inline constexpr const char* archivoEnBlancoGranTerciario = "casoEnBlancoGT.qiv";

}  // namespace ejemplosHost
