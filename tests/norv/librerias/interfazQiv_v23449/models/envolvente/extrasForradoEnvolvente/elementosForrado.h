// One opaque element of each kind and definition mode (lower partitions over
// each type of space), each with the data its U needs, in a project of the
// 2006 code in zone D2; for the insulation tests and benchmark.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace pruebas::forrado {

using norv::interfazQiv::Cerramiento;
using norv::interfazQiv::Proyecto;

// Supplies the fixtures for adding insulation to opaque elements: a configured project, a factory
// that gives elements a common geometry, and a table of cases. A row pairs a function that builds
// one element inside the caller's project with the class name expected after the layer and whether
// the same object is returned. Building is deferred until crear is called, so a caller makes the
// project first, passes it to crear, insulates the result and compares it with the row. The
// regulation name is the caller's choice; the other project values are fixed here.
inline std::shared_ptr<Proyecto> proyectoForrado(const char* normativa) {
    auto p = Proyecto::crear();
    p->relacionado<norv::interfazQiv::DatosGenerales>("datosGenerales")
        ->set("normativaVigente", normativa);
    p->set("HE1", "D2");
    p->set("NBE", "Y");
    p->set("alturaMediaLibre", 2.5);
    return p;
}

// 20 m², 5 × 4 m.
template <class T>
std::shared_ptr<T> nuevo(const std::shared_ptr<Proyecto>& p, const char* nombre) {
    // The area is given alongside the sides, so the three change together: 5.0 × 4.0 = 20.0. The
    // perimeter of 18.0 written in some rows comes from the same sides, 2 × (5 + 4), and has to
    // follow them too.
    return modelo::crear<T>({{"proyecto", p},
                             {"nombre", nombre},
                             {"superficie", 20.0},
                             {"longitud", 5.0},
                             {"altura", 4.0},
                             {"multiplicador", 1.0}});
}

// The last two fields agree in the table: where mismo is true, claseDespues is the class the row
// builds; where it is false, a Defecto or Estimada element is expected to give way to its known
// counterpart. Changing one of them for a row normally means changing the other.
struct CasoElemento {
    const char* nombre;
    // Returns the base pointer so that rows building unrelated classes fit in one vector. Every
    // call makes a new element, so insulating one leaves the row reusable.
    std::function<std::shared_ptr<Cerramiento>(const std::shared_ptr<Proyecto>&)> crear;
    const char* claseDespues;
    bool mismo;  // the element itself comes back
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoElemento; otherwise a failing case would be printed as raw bytes.
inline void PrintTo(const CasoElemento& c, std::ostream* os) {
    *os << c.nombre;
}

inline std::vector<CasoElemento> unElementoDeCadaTipo() {
    using namespace norv::interfazQiv;
    using P = const std::shared_ptr<Proyecto>&;
    // The generic parameter accepts a pointer to whichever class the row creates, and the result
    // is converted to the base once the fields are set. Values are applied in list order after
    // creation, so a field listed twice is set last with its later value.
    auto conValores = [](auto c, std::vector<std::pair<const char*, modelo::Dato>> valores) {
        for (auto& [campo, valor] : valores) c->set(campo, valor);
        return std::shared_ptr<Cerramiento>(c);
    };
    // Common start of the estimated rows for façades, buried walls, roofs and the floor over
    // outside air. The type is spelled out because a bare nested brace list cannot be deduced by
    // auto.
    auto sinAislamiento = std::vector<std::pair<const char*, modelo::Dato>>{
        {"tieneAislamiento", false}, {"definidoPorTipoAislamiento", false}};
    // Takes the first list by value, so the shared sinAislamiento is copied and not extended from
    // row to row. For the estimated façade the copy grows from 2 values to 2 + 3 = 5.
    auto mas = [](std::vector<std::pair<const char*, modelo::Dato>> a,
                  const std::vector<std::pair<const char*, modelo::Dato>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Puts the space type after the row's own values, so it is the last one set. The empty default
    // serves the Defecto rows, which give nothing but the space.
    auto inferior = [=](auto c, const char* espacio,
                        std::vector<std::pair<const char*, modelo::Dato>> valores = {}) {
        valores.emplace_back("tipoEspacioNoHabitable", espacio);
        return conValores(c, valores);
    };
    // The row functions capture by copy because they outlive this call: they are run later, from
    // the returned vector, when the local helpers and sinAislamiento no longer exist. Capturing by
    // reference would leave them dangling.
    return {
        {"FachadaDefecto",
         [=](P p) {
             return conValores(nuevo<FachadaExteriorDefecto>(p, "Fachada norte"),
                               {{"orientacion", "Norte"}});
         },
         "FachadaExteriorConocida", false},
        {"FachadaEstimada",
         [=](P p) {
             return conValores(nuevo<FachadaExteriorEstimada>(p, "Fachada sur"),
                               mas(sinAislamiento, {{"orientacion", "Sur"},
                                                    {"tipoFachada", "Doble hoja con cámara"},
                                                    {"tipoCamaraAire", "No ventilada"}}));
         },
         "FachadaExteriorConocida", false},
        {"FachadaConocida",
         [=](P p) {
             // Known elements state U directly and are expected back as the same object. With 0.06
             // m at 0.035 W/mK, a U of 1.4 becomes 1/(1/1.4 + 1.7143) = 0.412.
             return conValores(
                 nuevo<FachadaExteriorConocida>(p, "Fachada este"),
                 {{"orientacion", "Este"}, {"uConocida", 1.4}, {"masaM2Conocida", 250.0}});
         },
         "FachadaExteriorConocida", true},
        {"MuroTerrenoDefecto",
         [=](P p) {
             // The shared geometry is enough here, so no further fields are set and the conversion
             // to the base pointer is written out.
             return std::shared_ptr<Cerramiento>(nuevo<FachadaTerrenoDefecto>(p, "Muro de sótano"));
         },
         "FachadaTerrenoConocida", false},
        {"MuroTerrenoEstimado",
         [=](P p) {
             // One of the two estimated rows expected to keep their object and class; the
             // estimated slab is the other. Depth matters to U in a buried wall: a bare 0.15 plus
             // a layer of 1.05 m²K/W, at 1 m deep, gives 0.58.
             return conValores(nuevo<FachadaTerrenoEstimada>(p, "Muro de garaje"),
                               mas(sinAislamiento, {{"profundidad", 1.0}}));
         },
         "FachadaTerrenoEstimada", true},
        {"MuroTerrenoConocido",
         [=](P p) {
             return conValores(nuevo<FachadaTerrenoConocida>(p, "Muro de bodega"),
                               {{"uConocida", 0.8}, {"masaM2Conocida", 300.0}});
         },
         "FachadaTerrenoConocida", true},
        {"CubiertaDefecto",
         [=](P p) {
             return conValores(nuevo<CubiertaExteriorDefecto>(p, "Cubierta vieja"),
                               {{"tipoCubierta", "Cubierta plana"}});
         },
         "CubiertaExteriorConocida", false},
        {"CubiertaEstimada",
         [=](P p) {
             return conValores(nuevo<CubiertaExteriorEstimada>(p, "Cubierta plana"),
                               mas(sinAislamiento, {{"tipoCubierta", "Cubierta plana"},
                                                    {"tipoForjado", "Unidireccional"},
                                                    {"tipoCamaraAire", "Ventilada"}}));
         },
         "CubiertaExteriorConocida", false},
        {"CubiertaConocida",
         [=](P p) {
             return conValores(nuevo<CubiertaExteriorConocida>(p, "Cubierta ligera"),
                               {{"uConocida", 0.9}, {"masaM2Conocida", 300.0}});
         },
         "CubiertaExteriorConocida", true},
        {"CubiertaTerrenoDefecto",
         [=](P p) {
             return std::shared_ptr<Cerramiento>(
                 nuevo<CubiertaTerrenoDefecto>(p, "Patio enterrado"));
         },
         "CubiertaTerrenoConocida", false},
        {"CubiertaTerrenoEstimada",
         [=](P p) {
             // Unlike the estimated buried wall, this one is expected to turn into the known
             // class, so being in contact with the ground does not settle the outcome by itself.
             return conValores(nuevo<CubiertaTerrenoEstimada>(p, "Jardín sobre garaje"),
                               mas(sinAislamiento, {{"espesorCapaProteccionTierra", 0.3}}));
         },
         "CubiertaTerrenoConocida", false},
        {"CubiertaTerrenoConocida",
         [=](P p) {
             return conValores(nuevo<CubiertaTerrenoConocida>(p, "Losa enterrada"),
                               {{"uConocida", 0.5}, {"masaM2Conocida", 900.0}});
         },
         "CubiertaTerrenoConocida", true},
        {"SueloAireDefecto",
         [=](P p) {
             return std::shared_ptr<Cerramiento>(nuevo<SueloExteriorDefecto>(p, "Voladizo"));
         },
         "SueloExteriorConocida", false},
        {"SueloAireEstimado",
         [=](P p) {
             return conValores(nuevo<SueloExteriorEstimada>(p, "Porche"),
                               mas(sinAislamiento, {{"tipoForjado", "Unidireccional"}}));
         },
         "SueloExteriorConocida", false},
        {"SueloAireConocido",
         [=](P p) {
             return conValores(nuevo<SueloExteriorConocida>(p, "Pasaje"),
                               {{"uConocida", 1.2}, {"masaM2Conocida", 300.0}});
         },
         "SueloExteriorConocida", true},
        {"SoleraDefecto",
         [=](P p) {
             return conValores(nuevo<SueloTerrenoDefecto>(p, "Solera vieja"),
                               {{"profundidad", 0.0}});
         },
         "SueloTerrenoConocido", false},
        {"SoleraEstimada",
         [=](P p) {
             // Does not reuse sinAislamiento: the slab describes its insulation by thickness and
             // by a resistance mode, so it needs its own flags.
             return conValores(nuevo<SueloTerrenoEstimado>(p, "Solera de sótano"),
                               {{"profundidad", 1.0},
                                {"perimetro", 18.0},
                                {"tieneAislamiento", false},
                                {"modoDefinirResistencia", "No conocida"},
                                {"definidoPorEspesorAislamiento", false}});
         },
         "SueloTerrenoEstimado", true},
        {"SoleraConocida",
         [=](P p) {
             return conValores(nuevo<SueloTerrenoConocido>(p, "Solera"), {{"uConocida", 0.6},
                                                                          {"masaM2Conocida", 750.0},
                                                                          {"profundidad", 0.0},
                                                                          {"perimetro", 18.0}});
         },
         "SueloTerrenoConocido", true},
        {"Medianera",
         [=](P p) {
             // The one row with neither a U nor a definition mode: it gives the wall's mass, and
             // insulating it is expected to return the same party wall.
             return conValores(nuevo<Medianera>(p, "Medianería"), {{"masaDelMuro", 200.0}});
         },
         "Medianera", true},
        {"VerticalDefecto",
         [=](P p) {
             return std::shared_ptr<Cerramiento>(
                 nuevo<ParticionInteriorVerticalDefecto>(p, "Caja de escalera"));
         },
         "ParticionInteriorVerticalConocida", false},
        {"VerticalEstimada",
         [=](P p) {
             // superficieCerramiento is three times the partition's own 20 m², a ratio of 20/60 =
             // 0.33, so this is not the simple case of equal areas.
             return conValores(nuevo<ParticionInteriorVerticalEstimada>(p, "Trastero"),
                               {{"superficieCerramiento", 60.0},
                                {"gradoVentilacion", "Ligeramente Ventilado"},
                                {"modoDefinicionUparticion", "Por defecto"}});
         },
         "ParticionInteriorVerticalConocida", false},
        {"VerticalConocida",
         [=](P p) {
             return conValores(nuevo<ParticionInteriorVerticalConocida>(p, "Cuarto de contadores"),
                               {{"uConocida", 1.0}});
         },
         "ParticionInteriorVerticalConocida", true},
        {"SuperiorDefecto",
         [=](P p) {
             return conValores(nuevo<ParticionHorizontalSuperiorDefecto>(p, "Techo a desván"),
                               {{"tipoEspacioNoHabitable", "Espacio bajo cubierta inclinada"}});
         },
         "ParticionHorizontalSuperiorConocida", false},
        {"SuperiorEstimada",
         [=](P p) {
             return conValores(nuevo<ParticionHorizontalSuperiorEstimada>(p, "Techo a cámara"),
                               {{"superficieCerramiento", 60.0},
                                {"gradoVentilacion", "Ventilado"},
                                {"modoDefinicionUparticion", "Por defecto"}});
         },
         "ParticionHorizontalSuperiorConocida", false},
        {"SuperiorConocida",
         [=](P p) {
             return conValores(
                 nuevo<ParticionHorizontalSuperiorConocida>(p, "Techo a bajocubierta"),
                 {{"uConocida", 1.2}, {"tipoEspacioNoHabitable", "Otro"}});
         },
         "ParticionHorizontalSuperiorConocida", true},
        {"InferiorDefectoCamara",
         [=](P p) {
             return inferior(nuevo<ParticionHorizontalInferiorDefecto>(p, "Sobre cámara"),
                             "Cámara Sanitaria");
         },
         "ParticionHorizontalInferiorConocida", false},
        {"InferiorDefectoGaraje",
         [=](P p) {
             return inferior(nuevo<ParticionHorizontalInferiorDefecto>(p, "Sobre garaje"),
                             "Garaje/espacio enterrado");
         },
         "ParticionHorizontalInferiorConocida", false},
        {"InferiorDefectoLocal",
         [=](P p) {
             return inferior(nuevo<ParticionHorizontalInferiorDefecto>(p, "Sobre local"),
                             "Local en superficie");
         },
         "ParticionHorizontalInferiorConocida", false},
        {"InferiorEstimadaCamara",
         [=](P p) {
             // The perimeter sets the characteristic dimension of a crawl space, the area over
             // half the perimeter: 20/(18/2) = 2.22 m.
             return inferior(
                 nuevo<ParticionHorizontalInferiorEstimada>(p, "Sobre cámara ventilada"),
                 "Cámara Sanitaria",
                 {{"perimetro", 18.0}, {"modoDefinicionUparticion", "Por defecto"}});
         },
         "ParticionHorizontalInferiorConocida", false},
        {"InferiorEstimadaGaraje",
         [=](P p) {
             // Over a garage the volume, the enclosing area and the ventilation take the place of
             // the perimeter. The 50 m³ match 20 m² of floor at the project's free height of 2.5
             // m.
             return inferior(nuevo<ParticionHorizontalInferiorEstimada>(p, "Sobre sótano"),
                             "Garaje/espacio enterrado",
                             {{"superficieCerramiento", 60.0},
                              {"volumenEspacioNoHabitable", 50.0},
                              {"gradoVentilacion", "Ligeramente Ventilado"},
                              {"modoDefinicionUparticion", "Por defecto"}});
         },
         "ParticionHorizontalInferiorConocida", false},
        {"InferiorConocidaCamara",
         [=](P p) {
             // A known U over a crawl space has to be one the formula can reach: the search for
             // the matching floor resistance throws std::domain_error for a U clearly above the
             // one at zero resistance. Keep this in mind when changing the 1.0 or the geometry.
             return inferior(nuevo<ParticionHorizontalInferiorConocida>(p, "Forjado sanitario"),
                             "Cámara Sanitaria", {{"uConocida", 1.0}});
         },
         "ParticionHorizontalInferiorConocida", true},
        {"InferiorConocidaGaraje",
         [=](P p) {
             return inferior(nuevo<ParticionHorizontalInferiorConocida>(p, "Forjado sobre garaje"),
                             "Garaje/espacio enterrado", {{"uConocida", 0.8}});
         },
         "ParticionHorizontalInferiorConocida", true},
        {"InferiorConocidaLocal",
         [=](P p) {
             return inferior(nuevo<ParticionHorizontalInferiorConocida>(p, "Forjado sobre tienda"),
                             "Local en superficie", {{"uConocida", 1.0}});
         },
         "ParticionHorizontalInferiorConocida", true},
    };
}

}  // namespace pruebas::forrado
