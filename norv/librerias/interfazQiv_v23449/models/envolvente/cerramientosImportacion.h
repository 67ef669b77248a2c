// The steps every opaque element's companion-file reader shares: name,
// dimensions and area, orientation, zone, the gbXML construction (layers or
// U-value) and the extension record's mass. Each kind's reader runs them in
// the form its mode asks for, then reads what is its own.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

namespace norv::interfazQiv {

// How a mode reads the common steps.
struct FormaLecturaDrelk {
    enum class Area {
        ambasNoNulas,   // L×H when both are non-zero, else 0.0 and a note
        ambasConValor,  // L×H when both have a value (0 counts), else 0.0 and a note
        obligatoria,    // width and height must be there: L×H
    };
    enum class U {
        siempre,           // without layers the construction must give g:U-value
        siTieneAtributo,   // only for an element that has `uConocida`
        siHayConstruccion  // the construction may be missing or empty: then nothing is read
    };
    Area area = Area::ambasNoNulas;
    // The estimated mode also says so on standard output.
    bool areaCeroEnSalida = false;
    U u = U::siempre;
    // A layer whose material fails is left out and noted, and the reading goes on.
    bool materialFallidoFuera = false;
};

// Project, name, geometry, dimensions and area, orientation, zone, layers or
// U-value, in that order; fields are written as they are read. The zone comes
// from the import's map when a whole import runs, else from the project's
// zones by name (the last of that name). More than 14 layers is an error
// naming the construction, before anything of it is made.
void leerComunDrelk(Cerramiento& c, const ArgsDrelk& args, const FormaLecturaDrelk& forma);

// The surface's zone, in a project with zones: from the import's map, else
// the project's last zone of that name; without an adjacent space it is kept.
void leerZonaDrelk(Cerramiento& c, const ArgsDrelk& args, const NodoDrelk& superficie);

// The extension record of the surface's construction, which must exist, and
// its mass (`masaM2Conocida`) when "d:Mass" holds anything but a line feed.
NodoDrelk leerMasaDrelk(Cerramiento& c, const ArgsDrelk& args);

// The extension record of the surface's construction; an error when missing.
NodoDrelk registroConstruccionDrelk(const ArgsDrelk& args);

// How a companion flag reads as true: "True", "true" or "1".
bool verdadDrelk(const std::optional<std::string>& texto);

// The report of a reader that fails: `primera` and the error's line on standard
// output and into the import's notes.
void informarFalloDrelk(const ArgsDrelk& args, const std::string& primera,
                        const std::string& segunda);

}  // namespace norv::interfazQiv
