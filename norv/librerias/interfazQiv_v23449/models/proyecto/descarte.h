// What a project owns in the record registries, and letting a project go.
//
// A project owns the records whose `proyecto` it is and every record that
// hangs from one of them through a relation, whatever class declares it: an
// opening's solar protections, a generator's tank, a set's measures, a
// measure's installations and their tanks. A record whose `proyecto` names
// another project never belongs to it. The projects its records hold through
// another relation (a set's improved project) are its own too.
//
//   descartarProyecto(*mejoradoAnterior);  // nothing registered holds it any more
//
// A registered record is held by its registry: one left behind keeps its
// whole project alive, however many times the project is rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Proyecto;

// The records `p` owns, with those hanging from `otrasRaices` too (records an
// import made for `p` that never got linked to it), in no particular order;
// neither `p` nor its snapshot is listed.
std::vector<std::shared_ptr<modelo::Model>> registrosDelProyecto(
    const Proyecto& p, std::span<const std::shared_ptr<modelo::Model>> otrasRaices = {});

// Deletes a project made on the side: its records, the projects they own, its
// snapshot and itself, and the records noted as its own by anotarPropios.
void descartarProyecto(Proyecto& p);

// Notes records made for `p` that no relation ties to it (the layer materials,
// and their groups, that a companion import made for `p`'s construction
// systems): discarding `p` deletes those that no other record then holds. The
// note holds none of them alive.
void anotarPropios(const Proyecto& p, std::span<const std::shared_ptr<modelo::Model>> registros);

// Deletes records that belong to no project with what hangs from them (a
// replaced opening's solar protections, a measure's installations and their
// tanks) and the projects they hold.
void borrarConColgantes(std::span<const std::shared_ptr<modelo::Model>> registros);

// Takes back what an import made for `p` since `marca` (Clase::marcaRegistros):
// the records `p` owns, with those hanging from `hechos`, and the records made
// since `marca` that those refer to (the materials of its construction
// systems). Records made meanwhile for another project, or for no project (a
// catalogue loaded on the way), stay. `p` itself and its snapshot stay.
void deshacerImportacion(Proyecto& p, std::uint64_t marca,
                         std::span<const std::shared_ptr<modelo::Model>> hechos);

}  // namespace norv::interfazQiv
