// Rating of the host's measure groups: the improved building of a group of
// measures, and the other project file of a whole-building measure.
#pragma once

#include "plataforma/qv4z/valor/falloHost.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
class GrupoRechazado : public ConMotivoPropio<ErrorGrupo> {
  public:
    using ConMotivoPropio::ConMotivoPropio;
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

// Reads the group `grupo`'s own data (its measure list and every figure of its measures, its
// services measure's installations too, on a building of other uses where not `residencial`) as
// calificacionGrupo does, rating nothing and changing nothing, so that a road refuses the project
// at the opening, before any group is rated: a figure the host cannot read is
// qv4z::CifraIlegible, named as the plug-in names it ("el espesor del aislamiento de la medida
// «M» del conjunto «C»"), anything else the rating refuses of it GrupoRechazado in the rating's
// words ("en la medida de instalaciones del conjunto «C», la cobertura de ACS de la instalación
// «B» («75%») no es un número"). A group without any measure is let by, as its rating rates it.
// What depends on the building it is applied to is left to that rating.
void leerCifrasGrupo(const ObjetoHost& grupo, bool residencial = true);

// The group attribute of the notices its last rating left: a list of texts, empty when none.
inline constexpr const char* kAvisosElementos = "avisosElementos";
// What is said of an element a measure of the set is narrowed to and its project lacks
// (renamed or deleted since it was chosen): the set, the measure and the element, and that
// the measure keeps the others. The host's rating and the plug-in's readers of a set say it
// in these words.
std::string avisoElementoQueFalta(std::string_view grupo, std::string_view medida,
                                  std::string_view elemento);

// The folder a project file lies in: the current one for a name without a folder.
std::filesystem::path carpetaDeArchivo(const std::filesystem::path& archivo);

// The files a whole-building measure's stored path `rutaGuardada` may have become beside a
// project in `carpeta`, in the order they are tried: under `carpeta` each tail of the old folder,
// longest first (its first part, a drive or a root folder, never enters), then the file's name in
// `carpeta`, so that a copied folder rates the file at its own place. Separators of either
// platform are read.
std::vector<std::filesystem::path> candidatosArchivoMejorado(const std::string& rutaGuardada,
                                                             const std::filesystem::path& carpeta);

// The first of those candidates that is a regular file inside `carpeta` (itself resolved), links
// resolved; none where none is.
std::optional<std::filesystem::path> candidatoArchivoMejorado(const std::string& rutaGuardada,
                                                              const std::filesystem::path& carpeta);

// The file the host reads as the improved building of the whole-building measure `medida` (its
// `mejoras`) of a project in `carpetaProyecto`, resolved: where the stored path lies outside the
// project's folder, or is missing, the first candidate (candidatosArchivoMejorado) that is a
// regular file inside that folder, so that a copied project's folder rates its own files; else
// the stored path (a relative one against the project's folder), when it is a regular file: a
// folder, a device or a link to one is not read. GrupoRechazado, naming the measure and the file,
// where there is none to read.
std::filesystem::path archivoEdificioMejorado(const ObjetoHost& medida,
                                              const std::filesystem::path& carpetaProyecto);

// A whole-building measure a project saved into another folder would rate from another file:
// that folder's own file of its name, which goes before the stored path.
struct ArchivoQueSeInterpone {
    std::string medida;
    std::filesystem::path archivo, otro;  // the file it rates, the one the other folder gives
};

// The whole-building measures of `grupos` (a listadoConjuntosMMUsuario) of a project read from
// `carpetaOrigen` that is to be saved into `carpetaDestino` (the same one or another): each whose
// file the host finds from the first folder is given that file's whole path (left as it is
// written where it names that file whole already), so that the project saved there rates what it
// rated here, and a copied project no longer names its original's files. A measure whose file it
// does not find is left as it is. Where the second folder would still rate another file, of
// other bytes, of a measure's name beside it, nothing is changed and those are given.
std::vector<ArchivoQueSeInterpone> conArchivosDesdeOtraCarpeta(
    const Valor& grupos, const std::filesystem::path& carpetaOrigen,
    const std::filesystem::path& carpetaDestino);

// Why such a project is not saved into that folder, each measure once: "en esa carpeta, «O»
// ocuparía el lugar de «A» como archivo de la medida de edificio completo «N»; guárdelo en otra
// carpeta, o quite de ella ese archivo".
std::string motivoArchivosQueSeInterponen(const std::vector<ArchivoQueSeInterpone>& otros);

// Reads the whole-building measure's improved project as calificacionMejoraEdificioCompleto
// does, rating nothing: the file (archivoEdificioMejorado), the project it holds and every figure
// its building's rating reads. What the rating refuses of it is GrupoRechazado in the rating's
// words ("en el proyecto «…» de la medida de edificio completo «N», falta la cobertura de ACS
// de la instalación «C»"), so that every road refuses the project at the opening.
void leerCifrasEdificioCompleto(const ObjetoHost& medida,
                                const std::filesystem::path& carpetaProyecto);

// Reads the whole-building measure's other host project file (archivoEdificioMejorado), builds
// that building and rates it: datosNuevoEdificio with the eight inputs and its results; UA_cerr
// and UA_PT in the datosGlobales of both buildings. What it cannot read is GrupoRechazado.
void calificacionMejoraEdificioCompleto(ObjetoHost& medida, const Valor& datosEdificioOriginal,
                                        const std::filesystem::path& carpetaProyecto);

}  // namespace qv4z::datosEdificio
