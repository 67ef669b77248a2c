// Rating of the host's measure groups: the improved building of a group of
// measures, and the other project file of a whole-building measure.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::datosEdificio {

// A group whose data cannot give an improved building (no original building,
// a malformed measure list, an unreadable or refused project file).
class ErrorGrupo : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// What the group's rating refuses of the group's own data, whatever building it is applied to: a
// measure's figure left blank or out of range, a malformed measure list. Said in the user's
// words, naming the set: its text is its reason whole, which the roads say at the opening.
class GrupoRechazado : public ErrorGrupo, public ConMotivo {
  public:
    explicit GrupoRechazado(const std::string& motivo) : ErrorGrupo(motivo), motivo_(motivo) {}
    const std::string& motivo() const override { return motivo_; }

  private:
    std::string motivo_;
};

// Builds the improved building of a measure group (its attribute `mejoras`) from
// its original building (a rated or unrated datosEdificio) and its measures, and rates it. Leaves
// on the group: datosNuevoEdificio, datosInstalaciones (12 groups), medidasMejoraEnvolvente,
// cerramientosMejorados, huecosMejorados, puentesTermicosMejorados.
// The original building's arrays are not changed (the improved one works on copies).
// An optional group attribute "elementosPorMedida" (map measure name -> element
// names) narrows an insulation measure to those elements; a name the building lacks is
// said in the group's list kAvisosElementos (avisoElementoQueFalta), and the measure goes
// on with the others.
void calificacionGrupo(ObjetoHost& grupo, const Valor& datosEdificioOriginal);

// Reads the group `grupo`'s own data (its measure list and every figure of its measures) as
// calificacionGrupo does, rating nothing and changing nothing, so that a road refuses the project
// at the opening, before any group is rated: a figure the host cannot read is
// qv4z::CifraIlegible, named as the plug-in names it ("el espesor del aislamiento de la medida
// «M» del conjunto «C»"), anything else the rating refuses of it GrupoRechazado in the rating's
// words. A group without any measure is let by, as its rating rates it. What depends on the
// building it is applied to is left to that rating.
void leerCifrasGrupo(const ObjetoHost& grupo);

// The group attribute of the notices its last rating left: a list of texts, empty when none.
inline constexpr const char* kAvisosElementos = "avisosElementos";
// What is said of an element a measure of the set is narrowed to and its project lacks
// (renamed or deleted since it was chosen): the set, the measure and the element, and that
// the measure keeps the others. The host's rating and the plug-in's readers of a set say it
// in these words.
std::string avisoElementoQueFalta(std::string_view grupo, std::string_view medida,
                                  std::string_view elemento);

// Reads the whole-building measure's other host project file (its `mejoras`),
// which must be a regular file inside `carpetaProyecto` (the folder of the
// project being certified), builds that building and rates it: datosNuevoEdificio
// with the eight inputs and its results; UA_cerr and UA_PT in the datosGlobales of
// both buildings.
void calificacionMejoraEdificioCompleto(ObjetoHost& medida, const Valor& datosEdificioOriginal,
                                        const std::filesystem::path& carpetaProyecto);

}  // namespace qv4z::datosEdificio
