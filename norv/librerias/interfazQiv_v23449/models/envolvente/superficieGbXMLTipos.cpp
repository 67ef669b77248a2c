// Each kind's gbXML Surface: its row of the surface writer's forms. The kinds
// not here (known floors and slab, ground walls and roofs, party wall, the
// default lower partition) write no surface of this writer.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/superficieGbXML.h"

namespace norv::interfazQiv {

namespace {

using A = AzimutSuperficie;
using C = ContornoSuperficie;
using L = LadosContorno;

constexpr FormaSuperficieGbXML kFachada{.surfaceType = "ExteriorWall",
                                        .expuestaAlSol = true,
                                        .azimut = A::Orientacion,
                                        .tilt = "90",
                                        .contorno = C::Vertical,
                                        .lados = L::LongitudOArea,
                                        .sorteoSiempre = true,
                                        .huecos = true};
constexpr FormaSuperficieGbXML kFachadaConocida{.surfaceType = "ExteriorWall",
                                                .expuestaAlSol = true,
                                                .azimut = A::Orientacion,
                                                .tilt = "90",
                                                .contorno = C::Vertical,
                                                .lados = L::AmbosDados,
                                                .sorteoSiempre = true,
                                                .huecos = true};
constexpr FormaSuperficieGbXML kSueloExterior{.surfaceType = "ExposedFloor",
                                              .tilt = "180",
                                              .contorno = C::HorizontalPrimeroY,
                                              .lados = L::Derivados};
constexpr FormaSuperficieGbXML kSueloTerreno{.surfaceType = "SlabOnGrade",
                                             .tilt = "0",
                                             .contorno = C::HorizontalPrimeroY,
                                             .lados = L::Derivados};
constexpr FormaSuperficieGbXML kParticionVertical{.surfaceType = "InteriorWall",
                                                  .tilt = "90",
                                                  .contorno = C::Vertical,
                                                  .lados = L::LongitudOArea};
constexpr FormaSuperficieGbXML kParticionVerticalConocida{.surfaceType = "InteriorWall",
                                                          .tilt = "90",
                                                          .contorno = C::Vertical,
                                                          .lados = L::LongitudOArea,
                                                          .ladosDeAreaRedondeados = true};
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

void FachadaExteriorDefecto::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachada);
}
void FachadaExteriorEstimada::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachada);
}
void FachadaExteriorConocida::exportarAGbXML(pugi::xml_node elementoPadre) {
    escribirSuperficieGbXML(*this, elementoPadre, kFachadaConocida);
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
