// The project's envelope brought to the known-value definition mode: estimated
// windows and doors, and the default- and estimated-mode opaque elements, are
// replaced by their kinds' known-value records.
#pragma once

#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Proyecto;

// Every estimated window and door (of exactly those classes) through its own
// conversion, walking the openings from the last to the first.
void convertirAHuecosConocidos(Proyecto& p);
// The openings first, then every element whose exact class is one of
// `clases` through its kind's conversion, from the last element to the first.
// Each record present at the start is looked at once; replacements never.
void convertirACerramientosConocidos(Proyecto& p);
void convertirACerramientosConocidos(Proyecto& p, const std::vector<const modelo::Clase*>& clases);
// The default- and estimated-mode classes of facades, roofs, floors and partitions.
const std::vector<const modelo::Clase*>& clasesCerramientosAConvertir();

}  // namespace norv::interfazQiv
