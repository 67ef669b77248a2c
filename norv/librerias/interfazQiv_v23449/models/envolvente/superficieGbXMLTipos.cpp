// Each kind's gbXML Surface: its row of the surface writer's forms. The kinds
// not here (known floors and slab, the default and known ground walls and
// ground roofs, party wall, the default lower partition) write no surface.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/superficieGbXML.h"

namespace norv::interfazQiv {

namespace {

using A = AzimutSuperficie;
using C = ContornoSuperficie;
using L = LadosContorno;

// Shared by the default and estimated outside walls and copied for the known one, so a change here
// reaches all three. Of the rows in this table, only this one and its copy set huecos. Members a
// row leaves out keep what the struct declares for them, so a row names only what its kind needs
// to set.
constexpr FormaSuperficieGbXML kFachada{.surfaceType = "ExteriorWall",
                                        .expuestaAlSol = true,
                                        .azimut = A::Orientacion,
                                        .tilt = "90",
                                        .contorno = C::Vertical,
                                        .lados = L::LongitudOArea,
                                        .sorteoSiempre = true,
                                        .huecos = true};
// The known wall: its sides only when both are non-zero.
constexpr FormaSuperficieGbXML kFachadaConocida = [] {
    // The copy is made at compile time and then altered, so the known wall follows kFachada in
    // everything but lados. kFachada has to stay above it.
    FormaSuperficieGbXML f = kFachada;
    f.lados = L::AmbosDados;
    return f;
}();
// A wall against the ground faces no compass point: azimuth 0, so its outline
// runs along x; a side it lacks is the root of its area.
constexpr FormaSuperficieGbXML kFachadaTerreno{.surfaceType = "UndergroundWall",
                                               .azimut = A::Fijo,
                                               .azimutFijo = 0,
                                               .tilt = "90",
                                               .contorno = C::Vertical,
                                               .lados = L::CadaUnoOArea};
// No azimut is named, so the struct's own default holds here, unlike the ground wall's fixed 0.
// The default and estimated roofs use the row as it is, and the known and buried roofs start from
// copies of it, so an edit here reaches all four.
constexpr FormaSuperficieGbXML kCubierta{.surfaceType = "Roof",
                                         .expuestaAlSol = true,
                                         .tilt = "0",
                                         .contorno = C::HorizontalPrimeroX,
                                         .lados = L::CadaUnoOArea};
// The known roof takes its three draws whether or not coordinates are placed.
constexpr FormaSuperficieGbXML kCubiertaConocida = [] {
    FormaSuperficieGbXML f = kCubierta;
    f.sorteoSiempre = true;
    return f;
}();
// Buried: not exposed to the sun.
constexpr FormaSuperficieGbXML kCubiertaTerreno = [] {
    // surfaceType stays "Roof", and the outline and sides rule stay those of a roof in the open
    // air; the sun flag is the one difference.
    FormaSuperficieGbXML f = kCubierta;
    f.expuestaAlSol = false;
    return f;
}();
// In gbXML a tilt of 180 faces down and 0 faces up, so the underside of an outside floor takes
// 180. The floors ask for the outline that takes y first, the roofs for the one that takes x
// first.
constexpr FormaSuperficieGbXML kSueloExterior{.surfaceType = "ExposedFloor",
                                              .tilt = "180",
                                              .contorno = C::HorizontalPrimeroY,
                                              .lados = L::Derivados};
// Differs from kSueloExterior only in surfaceType and tilt. It is written out and not copied, so a
// change to the outline or sides of one floor does not reach the other.
constexpr FormaSuperficieGbXML kSueloTerreno{.surfaceType = "SlabOnGrade",
                                             .tilt = "0",
                                             .contorno = C::HorizontalPrimeroY,
                                             .lados = L::Derivados};
// Has the upright outline and the sides rule of kFachada, but sets no sun exposure, compass
// azimuth, unconditional draws or openings.
constexpr FormaSuperficieGbXML kParticionVertical{.surfaceType = "InteriorWall",
                                                  .tilt = "90",
                                                  .contorno = C::Vertical,
                                                  .lados = L::LongitudOArea};
// The known partition writes the sides taken from its area to 2 decimals.
constexpr FormaSuperficieGbXML kParticionVerticalConocida = [] {
    // The default and estimated partitions use kParticionVertical itself, so this flag does not
    // touch their sides.
    FormaSuperficieGbXML f = kParticionVertical;
    f.ladosDeAreaRedondeados = true;
    return f;
}();
// Serves the known, default and estimated upper partitions alike, so the definition mode does not
// change the form. Against kSueloInterior it differs in surfaceType and in the axis the outline
// takes first.
constexpr FormaSuperficieGbXML kTecho{.surfaceType = "Ceiling",
                                      .azimut = A::Fijo,
                                      .azimutFijo = 90,
                                      .tilt = "90",
                                      .contorno = C::HorizontalPrimeroX,
                                      .lados = L::CadaUnoOArea};
constexpr FormaSuperficieGbXML kSueloInterior{.surfaceType = "InteriorFloor",
                                              .azimut = A::Fijo,
                                              .azimutFijo = 90,
                                              .tilt = "90",
                                              .contorno = C::HorizontalPrimeroY,
                                              .lados = L::CadaUnoOArea};

}  // namespace

// The export methods from here on hand the element and its row to one shared writer. What sets a
// kind apart belongs in its row; only the known outside roof adjusts its row at export time.
void FachadaExteriorDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachada);
}
void FachadaExteriorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachada);
}
void FachadaExteriorConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachadaConocida);
}

void FachadaTerrenoEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachadaTerreno);
}

void CubiertaExteriorDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kCubierta);
}
void CubiertaExteriorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kCubierta);
}
void CubiertaExteriorConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    // The shared row is constexpr, so the roof's own type goes into a local copy and the other
    // members stay those of kCubiertaConocida.
    FormaSuperficieGbXML forma = kCubiertaConocida;
    // Held in a named local because c_str() below points into it: the text has to live until the
    // writer returns.
    const std::string tipo = tipoSurface();
    // Replaces the "Roof" that came with the row by the type this element gives for itself.
    forma.surfaceType = tipo.c_str();
    escribirSuperficieGbXML(*this, elementoPadre, forma);
}
void CubiertaTerrenoEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kCubiertaTerreno);
}

void SueloExteriorDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kSueloExterior);
}
void SueloExteriorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kSueloExterior);
}
void SueloTerrenoDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kSueloTerreno);
}
// The estimated slab takes the same row as the default one, so both get derived sides.
void SueloTerrenoEstimado::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kSueloTerreno);
}

void ParticionInteriorVerticalConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kParticionVerticalConocida);
}
void ParticionInteriorVerticalDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kParticionVertical);
}
void ParticionInteriorVerticalEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kParticionVertical);
}

// The known upper partition shares the row of the other two and so gets no 2-decimal rounding,
// unlike the known vertical partition.
void ParticionHorizontalSuperiorConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kTecho);
}
void ParticionHorizontalSuperiorDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kTecho);
}
void ParticionHorizontalSuperiorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kTecho);
}
void ParticionHorizontalInferiorConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kSueloInterior);
}
void ParticionHorizontalInferiorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kSueloInterior);
}

}  // namespace norv::interfazQiv
