// The project's import from its host snapshot: the roads that fill and rate
// the snapshot, the fixed chain of import steps, and the values the project
// gives of itself from the snapshot (version text, report path, winter
// climate letter). Energy costs: costeEnergetico.h; hourly climate: climaHorario.h.
//
//   auto p = Proyecto::crear();
//   importarDeArchivoQiv(*p, ruta);  // file -> snapshot -> rating -> records
//   avisosImportacion(*p);           // host rows of kinds not yet importable
//
// A road that fails leaves the project as it was: the chain runs on a new
// project of its own, and only a complete import is moved over.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// --- roads in (each fills the project's snapshot, has it rated, imports). A base case leaves
// the measure groups out; its memory bound counts their ratings only for a road that rates them
// later (`conjuntos`: importarDeQivConjuntosMM on the base case, or a second, complete import).
void importarDeArchivoQiv(Proyecto& p, const std::filesystem::path& rutaArchivo = "");
void importarDeArchivoQivCasoBase(Proyecto& p, const std::filesystem::path& rutaArchivo = "",
                                  Conjuntos conjuntos = Conjuntos::sinCalificar);
void importarDeAplicacionQiv(Proyecto& p);
void importarDeAplicacionQivCasoBase(Proyecto& p, Conjuntos conjuntos = Conjuntos::sinCalificar);
// Only what the rating needs; the snapshot is rated a second time at the end.
void importarDeAplicacionQivCasoBaseSoloDatosNecesariosParaElCalculo(Proyecto& p);
void importarDeDatosEdificioQiv(Proyecto& p, qv4z::Valor datosEdificio = {},
                                qv4z::Valor listadoConjuntosMM = qv4z::Valor::lista(),
                                qv4z::Valor datosAnalisisEconomico = qv4z::Valor::lista(),
                                qv4z::Valor versionQiv = qv4z::Valor(""));
// The building of a host whole-building measure (its datosEdificioOriginal) as
// the base case of `p`, with the administrative data, wall compositions and
// energy prices of the base project `p` names in its plain attribute "proyecto".
// modelo::ErrorModelo without a base project or measure object.
void importarDeConjuntoMedidaEdificioCompleto(Proyecto& p, qv4z::Valor conjuntoQiv = {});

// --- the driver, on the project itself (no rollback: the roads add it). Each
// refuses a project that holds records in a list it fills, before anything
// changes (exigirProyectoSinRegistros); the steps below do not ask.
void importarDeQiv(Proyecto& p);
void importarDeQivCasoBase(Proyecto& p);
void importarDeQivCasoBaseDatosAdicionales(Proyecto& p);
void importarDeQivCasoBaseDatosMinimosParaCalculo(Proyecto& p);
void importarDeQivCasoBaseDatosMinimosGenerarArchivo(Proyecto& p);

// --- the steps of the general and administrative data
void importarDeQivDatosAdmin(Proyecto& p);
void importarDeQivDatosCertificador(Proyecto& p);
void importarDeQivDatosCliente(Proyecto& p);
void importarDeQivInformacionExtra(Proyecto& p);
void importarDeQivPreciosEnergia(Proyecto& p);
void importarDeQivDatosInforme(Proyecto& p);
void importarDeQivDatosGenerales(Proyecto& p);
// Version number and programme from the snapshot's version text.
void importarDeQivVersion(Proyecto& p);

// --- the per-kind steps: zones, shading patterns, opaque elements, openings,
// thermal bridges, services, measure sets. Each walks its family's table
// (tablaTipos.h): an entry whose kind is importable becomes a record; the others
// are noted in the project's avisosImportacion, by family and reason.
void importarDeQivZonas(Proyecto& p);
void importarDeQivPatronesSombra(Proyecto& p);
void importarDeQivCerramientos(Proyecto& p);
void importarDeQivHuecos(Proyecto& p);
void importarDeQivPuentesTermicos(Proyecto& p);
// The same, with the project's elements by name (elementosPorNombre) already made.
void importarDeQivHuecos(Proyecto& p, const IndiceCerramientos& elementos);
void importarDeQivPuentesTermicos(Proyecto& p, const IndiceCerramientos& elementos);
void importarDeQivInstalaciones(Proyecto& p);
// The measure sets (importarDeQivConjuntosMM). Run again, it finds the sets it
// made by their host groups and reads them anew: a project holding sets is
// not refused.
void importarDeQivConjuntos(Proyecto& p);
// "<what>: <n> host rows not imported yet", one per kind, of the last import.
std::vector<std::string> avisosImportacion(const Proyecto& p);
// Adds a line to the notes of the import under way.
void anotarAvisoImportacion(Proyecto& p, const std::string& aviso);
// Whether a note of avisosImportacion is that of a blank general-data figure ("datos generales:
// «…» queda vacío"), a required field that the project's checks name too.
bool avisaDatoGeneralVacio(std::string_view aviso);

// The project's lists an import fills: those of the data the rating needs
// (and of the companion pair's import), the base case's (with the stored extra
// information), and a full import's (with the measure sets).
inline constexpr const char* kListasCalculo[] = {
    "zonas",  "patronesSombra",  "sistemasConstructivos", "cerramientos",
    "huecos", "puentesTermicos", "instalaciones"};
inline constexpr const char* kListasCasoBase[] = {
    "zonas",  "patronesSombra",  "sistemasConstructivos", "cerramientos",
    "huecos", "puentesTermicos", "instalaciones",         "informacionExtra"};
inline constexpr const char* kListasImportadas[] = {
    "zonas",           "patronesSombra", "sistemasConstructivos", "cerramientos", "huecos",
    "puentesTermicos", "instalaciones",  "informacionExtra",      "conjuntos"};
// An import adds its records to `listas`: into a project that already holds
// some it would double them. modelo::ErrorModelo naming the project and what
// it holds, before anything changes.
void exigirProyectoSinRegistros(const Proyecto& p, std::span<const char* const> listas);

// Adds a line to the project's avisosImportacion.
void anotarAviso(Proyecto& p, const std::string& aviso);
// Runs `importar` on a new project that starts as a copy of `p` (its data
// records and snapshot too, its notes emptied) and moves the result into `p`
// only when it completes: a failed import changes nothing. `listas`, the
// lists the import fills, must be empty in `p` (exigirProyectoSinRegistros).
void importarConReversion(Proyecto& p, std::span<const char* const> listas,
                          const std::function<void(Proyecto&)>& importar);

// --- identity values
// "QIVv2.3 Residencial" (8-bit host text; the programme without blanks), or
// none for a programme outside the three.
qv4z::Valor version(const Proyecto& p);
// <folder of the host project file>/<its name without extension>_<fabricante>.pdf.
// modelo::ErrorModelo when the snapshot has no file path.
// How a message names the project's field `campo`: its label, quoted.
std::string campoNombrado(const char* campo);

std::string rutaInforme(const Proyecto& p, std::string_view fabricante = "");
// "alpha", "A" ... "E" from the project's HE1 zone; nullopt when none fits.
std::optional<std::string> HE1invierno(const Proyecto& p);

}  // namespace norv::interfazQiv
