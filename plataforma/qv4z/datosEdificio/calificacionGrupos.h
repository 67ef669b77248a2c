// Rating of the host's measure groups: the improved building of a group of
// measures, and the other project file of a whole-building measure.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <filesystem>
#include <stdexcept>

#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::datosEdificio {

// A group whose data cannot give an improved building (no original building,
// a malformed measure list, an unreadable or refused project file).
class ErrorGrupo : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// Builds the improved building of a measure group (its attribute `mejoras`) from
// its original building (a rated or unrated datosEdificio) and its measures, and rates it. Leaves
// on the group: datosNuevoEdificio, datosInstalaciones (12 groups), medidasMejoraEnvolvente,
// cerramientosMejorados, huecosMejorados, puentesTermicosMejorados.
// The original building's arrays are not changed (the improved one works on copies).
// An optional group attribute "elementosPorMedida" (map measure name -> element
// names) narrows an insulation measure to those elements.
void calificacionGrupo(ObjetoHost& grupo, const Valor& datosEdificioOriginal);

// Reads the whole-building measure's other host project file (its `mejoras`),
// which must be a regular file inside `carpetaProyecto` (the folder of the
// project being certified), builds that building and rates it: datosNuevoEdificio
// with the eight inputs and its results; UA_cerr and UA_PT in the datosGlobales of
// both buildings.
void calificacionMejoraEdificioCompleto(ObjetoHost& medida, const Valor& datosEdificioOriginal,
                                        const std::filesystem::path& carpetaProyecto);

}  // namespace qv4z::datosEdificio
