// What the plug-in would build from a host project, known before it builds it: a file within
// the size a reader takes can hold a building whose records, ratings and documents take
// gigabytes, each measure group rating a copy of the whole building.
#pragma once

#include <cstdint>
#include <string>

namespace qv4z::application {
struct ProyectoHost;
}

namespace norv::interfazQiv {

// What a host project holds that the import, the ratings and the documents make records of.
struct CargaProyecto {
    std::uint64_t elementos = 0;      // opaque elements
    std::uint64_t huecos = 0;         // openings
    std::uint64_t puentes = 0;        // thermal bridges
    std::uint64_t zonas = 0;          // zones and sub-zones
    std::uint64_t instalaciones = 0;  // in all the services' lists
    std::uint64_t patrones = 0;       // shading patterns
    std::uint64_t composiciones = 0;  // wall compositions and glazing and frame library entries
    std::uint64_t informacion = 0;    // entries of the extra information map
    std::uint64_t conjuntos = 0;      // measure groups
    std::uint64_t valores = 0;        // the host values of every record, shared ones each time

    // The memory, in bytes, that importing, rating and writing the project takes on the road
    // that takes the most (the plug-in's start-up with its two copies, a measure set's improved
    // copy, the documents), or a little more. Saturates far above the bound.
    std::uint64_t memoria() const;
};

// The most memory a project may need to be taken: with what every road needs whatever the
// project, it keeps each within 2 GB.
inline constexpr std::uint64_t kMemoriaMaximaProyecto = 1'750'000'000;

CargaProyecto cargaProyecto(const qv4z::application::ProyectoHost& p);

// The reason a project of load `c` is not taken, in the user's words, naming the bound and
// what the project holds; empty when it may be.
std::string motivoCargaExcesiva(const CargaProyecto& c);

// ErrorLimiteProyectoHost with that reason when the project would need more than the bound.
void comprobarCargaProyecto(const qv4z::application::ProyectoHost& p);

}  // namespace norv::interfazQiv
