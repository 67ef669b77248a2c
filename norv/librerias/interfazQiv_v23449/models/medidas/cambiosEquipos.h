// Generation equipment that differs between a base and an improved project, shared
// by the ordinary and the whole-building measure sets. The improved project's
// records are all new, so equal equipment is found by equal values: each
// generator becomes a tuple key and the two projects' keys are compared.
#pragma once

#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;

// Which generators are compared, and by which key.
enum class EquiposComparados {
    ACS,          // covering hot water; (nombre, combustible, tipo)
    Cal,          // covering heating; the same key
    ACS_Cal_Ref,  // covering any thermal service; class, the three above and
                  // the seasonal efficiencies of hot water, heating, cooling
};

// The generator's seasonal efficiency for the service as its kind works it out
// (a number, or "" or none for a service it gives none for).
qv4z::Valor rendimientoEstacional(modelo::Model& generador, Servicio s);

// (base keys the improved project lacks, improved keys the base lacks), each in
// its project's order; repeated keys are neither merged nor counted.
std::pair<std::vector<qv4z::Valor>, std::vector<qv4z::Valor>> cambiosEquipos(
    const Proyecto& base, const Proyecto& mejorado, EquiposComparados que);

}  // namespace norv::interfazQiv
