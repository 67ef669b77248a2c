// What the plug-in would build from a host project, known before it builds it: a file within
// the size a reader takes can hold a building whose records, ratings and documents take
// gigabytes, each measure group rated on a copy of the building.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qv4z::application {
struct ProyectoHost;
}

namespace norv::interfazQiv {

// Whether a road rates the project's measure groups, each on a copy of the building (the
// plug-in's start-up, norv ejemplo, xml, cae and fabricante), or takes the building alone
// (norv gbxml).
enum class Conjuntos { sinCalificar, calificados };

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

    // The memory, in bytes, that a process importing, rating and writing the project takes on
    // the road that takes the most of those that rate its groups or not (`c`), or a little more:
    // what every road takes, the building (the plug-in's start-up with its two copies, norv
    // ejemplo's documents and the improved project it reads one set at a time), and each group's
    // rating. Saturates far above the bound.
    std::uint64_t memoria(Conjuntos c = Conjuntos::calificados) const;
    // Of that, what the process and the building alone take, and each group's rating on top.
    std::uint64_t memoriaEdificio() const;
    std::uint64_t memoriaPorConjunto() const;

    // The most bytes the project's energy-data XML document can take (its every record, each
    // group's measures): what a road that writes it is refused by before it rates anything.
    std::uint64_t bytesDocumentoXML() const;
};

// The most memory a project may need to be taken: with what every road needs whatever the
// project, it keeps each within 2 GB.
inline constexpr std::uint64_t kMemoriaMaximaProyecto = 1'750'000'000;

CargaProyecto cargaProyecto(const qv4z::application::ProyectoHost& p);

// The reason a project of load `c` is not taken by a road that rates its groups or not, in the
// user's words: the bound, what the project holds and the way out that fits (fewer measure
// groups where the building alone fits, else a smaller building); empty when it is taken.
std::string motivoCargaExcesiva(const CargaProyecto& c,
                                Conjuntos conjuntos = Conjuntos::calificados);

// How many measure groups the building of load `c` takes at most on a road that rates them;
// none when it does not fit alone.
std::uint64_t conjuntosQueCaben(const CargaProyecto& c);

// What the windows or norv fabricante are to add to a project, counted as its file will hold
// it: new measure sets (each a group of its own, rated on a copy of the building) and new
// measures, in them or in a set the project holds, each naming up to `elementos` elements.
struct Anadido {
    std::uint64_t conjuntos = 0;
    std::uint64_t medidas = 0;
    std::uint64_t elementos = 0;
};

// The most measures one run of the windows' wizard makes: one for each of the two solution
// types its step takes.
inline constexpr std::uint64_t kMedidasPorRecorrido = 2;

// The load of the project of load `c` once `a` is added: each new set's group, its stored text
// and extra-information entry; each measure's record, cost row and the names of its elements.
CargaProyecto conAnadido(CargaProyecto c, const Anadido& a);

// The load `c` of the host project `p` without its group `grupo`'s measure `medida` (its entry
// in the group, the group's list of its elements, its cost rows): what a road that makes that
// measure again in its place writes over, not to be charged with what it makes. `c` where the
// group holds none.
CargaProyecto sinMedidaDelGrupo(CargaProyecto c, const qv4z::application::ProyectoHost& p,
                                const std::string& grupo, const std::string& medida);

// The reason the project of load `c` with `a` added (a set or a measure the windows or norv
// fabricante are to make) would not be taken ("el proyecto superaría el límite …; con este
// edificio caben 2 conjuntos de medidas como mucho"), for the caller to say whose it is; empty
// when it would be. With `conMenos`, the way out follows: `conMenos(caben)`, what its user can
// do where the building with `a` takes `caben` groups (fewer than it would then hold), or a
// smaller building where it takes none.
std::string motivoAnadido(const CargaProyecto& c, const Anadido& a,
                          const std::function<std::string(std::uint64_t caben)>& conMenos = {});

// What a refusal's detail says of it: "necesitaría 1750349700 bytes de memoria, y el límite es de
// 1750000000".
std::string detalleMemoria(const CargaProyecto& c, Conjuntos conjuntos = Conjuntos::calificados);

// ErrorLimiteProyectoHost with that reason when the project would need more than the bound.
void comprobarCargaProyecto(const qv4z::application::ProyectoHost& p,
                            Conjuntos conjuntos = Conjuntos::calificados);

}  // namespace norv::interfazQiv
