// The project's measure sets in its exchange with the host: their import (the
// driver's last step), the export steps that follow the base case (measure
// groups, economic analysis, report data, extra information), saving the
// project as a host project file, and the project's own set housekeeping.
//
// A set whose host group cannot be read is kept with its group and a notice
// (avisosImportacion); its export hands the group back as it came, so nothing
// the user had is lost.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/valor/falloHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class ConjuntoMedidaMejora;

// Several of a project's groups the host's rating refuses: their reasons, in their order, joined
// by "; " as its own.
class GruposRechazados : public qv4z::datosEdificio::GrupoRechazado {
  public:
    explicit GruposRechazados(std::vector<std::string> motivos);
    const std::vector<std::string>& motivos() const { return motivos_; }

  private:
    std::vector<std::string> motivos_;
};

// --- import: one set per host group of the snapshot's listadoConjuntosMMUsuario
void importarDeQivConjuntosMM(Proyecto& p);
// What the host's rating refuses of the own data of one of the host's groups `grupos` (a
// listadoConjuntosMMUsuario of a project whose host file is `rutaProyecto`, a dwelling where
// `residencial`), as that rating reads it, rating nothing: a group's measures and the
// installations of its services measure (qv4z::datosEdificio::leerCifrasGrupo), a whole-building
// measure's file and every figure of its project (leerCifrasEdificioCompleto, looked for from the
// project's folder; not without a project file). qv4z::CifraIlegible for a figure it cannot
// read, datosEdificio::GrupoRechazado for anything else, where one group is refused; where more
// are, GruposRechazados naming each once, in their order. The import keeps such a group unread,
// as any it cannot read; the roads refuse the project with it at the opening, and the windows say
// it.
void exigirCifrasDeLosGrupos(const qv4z::Valor& grupos, bool residencial,
                             const qv4z::Valor& rutaProyecto);
// The same for the groups of the project's snapshot.
void exigirCifrasDeLosGrupos(const Proyecto& p);
// Why the set `c` has no rating to show, as a box that cannot do `queNoSePuede` with it ("No se
// pueden ver los resultados") says it, in one sentence: "<queNoSePuede> del conjunto «X», que no
// se ha calificado: <reason>.", the set named once ("… de un conjunto que no se ha calificado:
// en la medida de instalaciones del conjunto «X», …." where the reason names it), "… porque el
// caso no es válido: …" where the host cannot rate the project; none for a set the host rated.
// The reason is razonSinCalificar's.
std::optional<std::string> motivoSinCalificar(const ConjuntoMedidaMejora& c,
                                              std::string_view queNoSePuede);
// That reason alone, in the rating's words, for a line that names the set already: "el caso no
// es válido: …" where the host cannot rate the project (casoSinCalificar), else what
// exigirCifrasDeLosGrupos refuses of its group, else the reason the rating of its improved
// building gave, else why its import could not rate it; none for a set the host rated (its
// results hold a rating). Every road that shows a set says this.
std::optional<std::string> razonSinCalificar(const ConjuntoMedidaMejora& c);

// The windows' refusal of a set the host did not rate: its text is the box's whole
// (motivoSinCalificar), which no wrapping names again.
class ConjuntoSinCalificar : public qv4z::ConMotivoPropio<modelo::ErrorModelo> {
  public:
    using ConMotivoPropio::ConMotivoPropio;
};
// A whole-building measure's missing file looked for again under the project's folder, along
// the candidates the host's rating tries (qv4z::datosEdificio::candidatosArchivoMejorado): only a
// regular file inside that folder (links resolved) is taken. Without a project file path nothing
// is tried.
void corrigeRutaDelArchivoDeLaMedidaDeMejora(const Proyecto& p, const qv4z::Valor& conjuntoQiv);

// --- export steps, run by the base-case export after its own lists. The
// builders give the new host value and store nothing; the export stores them
// only when every step has succeeded.
// One host group per set, in set order, with the host groups the import made
// no set of (a whole-building group without its file, a group of another
// class) back at their positions.
qv4z::Valor gruposConjuntosMM(Proyecto& p);
qv4z::Valor datosInformeAplicacionQiv(Proyecto& p);
qv4z::Valor informacionExtraAplicacionQiv(const Proyecto& p);
void exportarAAplicacionQivConjuntosMM(Proyecto& p);
void exportarAAplicacionQivAnalisisEconomico(Proyecto& p);
// [old item 0, energy-price row, the measures' cost rows, none]; stores nothing.
qv4z::Valor exportarAAplicacionQivDatosEconomicos(Proyecto& p);
// The cost rows of every measure of every set, in set and measure order; a
// group kept unread keeps the rows under its name.
qv4z::Valor exportarAAplicacionQivCosteConjuntos(Proyecto& p);
void exportarAAplicacionQivDatosInforme(Proyecto& p);
void exportarAAplicacionQivInformacionExtra(Proyecto& p);
// The four steps above in their order.
void exportarAAplicacionQivConjuntosYDatos(Proyecto& p);

// --- saving: exports the project and writes the snapshot as a host project
// file, replaced whole or not at all. An empty path is refused before
// anything changes. Gives the records the export set aside.
std::vector<std::shared_ptr<modelo::Model>> saveArchivoQiv(
    Proyecto& p, const std::filesystem::path& rutaArchivo);

// --- housekeeping
// Deletes the set of that name among the project's own sets with what hangs
// from it (its measures and their records, its improved project); the
// project's records it refers to stay, as does the snapshot's host group.
// modelo::ErrorModelo when it has none of that name (nothing changes).
void borrarConjunto(Proyecto& p, const std::string& nombreConjunto);
// Whether the project has at least one set.
bool tieneConjuntos(const Proyecto& p);
// The project's sets, in the order they were bound.
std::vector<std::shared_ptr<ConjuntoMedidaMejora>> conjuntosDe(const Proyecto& p);
// How many of the host's measure groups the import made no set of (they go back with the sets).
std::size_t gruposConservados(const Proyecto& p);

// Host page forwards: each asks the snapshot's host to refresh, open or close pages.
void actualizarPanelesCasoBaseEnAplicacionQiv(Proyecto& p);
void actualizarPanelMMEnAplicacionQiv(Proyecto& p);
void actualizarPanelAnalisisEconomicoEnAplicacionQiv(Proyecto& p);
void actualizarTodosLosPanelesEnAplicacionQiv(Proyecto& p);
void abrirProyectoNuevoEnBlancoEnAplicacionQiv(Proyecto& p);
void cerrarPanelCalificacionEnAplicacionQiv(Proyecto& p);
void cerrarPanelMMEnAplicacionQiv(Proyecto& p);
void cerrarPanelAnalisisEconomicoEnAplicacionQiv(Proyecto& p);
void cerrarTodosLosPanelesEnAplicacionQiv(Proyecto& p);
void crearDatosEdificio(Proyecto& p);

}  // namespace norv::interfazQiv
