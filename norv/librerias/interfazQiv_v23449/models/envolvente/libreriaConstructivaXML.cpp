// The construction library's records in the two documents: a material's and
// a frame's record of the energy-data document, a material's gbXML record.
// Each record is read whole before anything is appended, so a failure leaves
// no half-written record.
#include <string>
#include <unordered_set>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// Reads a field that must be a number; otherwise the error names the class, the record's id, the
// field and the value found.
double numero(const modelo::Model& r, const char* campo) {
    const auto x = r.getFloatOpt(campo);
    if (!x)
        throw modelo::ErrorModelo(r.nombreClase() + " " + std::to_string(r.id()) + ": " + campo +
                                  " no es un número: " + r.get(campo).reprEnMensaje());
    return *x;
}

// pugixml copies the names and texts it is given, so callers may pass strings that end with the
// statement.
void hijoConTexto(pugi::xml_node padre, const char* nombre, const std::string& texto,
                  std::initializer_list<std::pair<const char*, const char*>> atributos = {}) {
    auto e = padre.append_child(nombre);
    for (const auto& [a, v] : atributos) e.append_attribute(a) = v;
    e.text().set(texto.c_str());
}

}  // namespace

std::string nombreArchivoImagen(std::string_view ruta) {
    // Both separators count on every platform: "C:\img\a.png" and "/img/a.png" both give "a.png".
    // A path that ends in a separator gives an empty name.
    const auto corte = ruta.find_last_of("\\/");
    if (corte != std::string_view::npos) return std::string(ruta.substr(corte + 1));
    // Reached only when there is no separator. A single letter and a colon are then taken as a
    // drive, so "C:a.png" gives "a.png", while "12:a.png" stays whole.
    const bool unidad = ruta.size() >= 2 && ruta[1] == ':' &&
                        ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'));
    return std::string(unidad ? ruta.substr(2) : ruta);
}

void Material::exportarAXML(pugi::xml_node elementoPadre) const {
    const std::string id = "Material" + std::to_string(this->id());
    std::string mu;
    const modelo::Dato& factor = get("factorDifusionVaporAgua");
    // A factor that verdad() takes as false leaves mu empty, and its element is written without
    // text. One that is filled but is no number throws.
    if (factor.verdad()) mu = qv4z::textoNumero(numero(*this, "factorDifusionVaporAgua"));
    // The group is required: a material without one, or whose group has no text as its name, stops
    // the export here, before the first append.
    auto g = grupo();
    if (!g)
        throw modelo::ErrorModelo("Material " + get("nombre").reprEnMensaje() + ": no tiene grupo");
    const modelo::Dato& nombreGrupo = g->get("nombre");
    if (!nombreGrupo.esValor() || !nombreGrupo.valor().esTexto())
        throw modelo::ErrorModelo("Material " + get("nombre").reprEnMensaje() +
                                  ": el grupo no tiene nombre: " + nombreGrupo.reprEnMensaje());
    const modelo::Dato& imagen = get("imagen");
    // The image is optional, unlike the group. Without a text path the Image element is still
    // written, but empty.
    const bool conImagen = imagen.esValor() && imagen.valor().esTexto();
    const std::string archivo = conImagen ? nombreArchivoImagen(imagen.valor().comoTexto()) : "";

    auto m = elementoPadre.append_child("Material");
    m.append_attribute("id") = id.c_str();
    auto d = m.append_child("DifussionResistanceFactor");
    if (!mu.empty()) d.text().set(mu.c_str());
    hijoConTexto(m, "Group", nombreGrupo.valor().comoTexto());
    auto i = m.append_child("Image");
    if (conImagen) i.text().set(archivo.c_str());
    // These three elements are written empty for every material.
    m.append_child("ElasticMaterial");
    m.append_child("DynamicStiffness");
    m.append_child("AirflowResistance");
}

void Material::exportarAGbXML(pugi::xml_node elementoPadre) const {
    const std::string n = std::to_string(id());
    // All four properties must be numbers here, while exportarAXML() reads none of them. One
    // material can therefore pass one export and stop the other.
    const std::string espesor = qv4z::textoDecimalLlano(numero(*this, "espesor"));
    const std::string conductividad = qv4z::textoDecimalLlano(numero(*this, "conductividad"));
    const std::string densidad = qv4z::textoDecimalLlano(numero(*this, "densidad"));
    const std::string calor = qv4z::textoDecimalLlano(numero(*this, "calorEspecifico"));

    auto m = elementoPadre.append_child("Material");
    m.append_attribute("id") = ("Material" + n).c_str();
    // The name is made from the id and not from the field nombre: id 7 gives the id "Material7"
    // and the name "material 7".
    hijoConTexto(m, "Name", "material " + n);
    m.append_child("Roughness").append_attribute("value") = "Smooth";
    hijoConTexto(m, "Thickness", espesor, {{"unit", "Meters"}});
    hijoConTexto(m, "Conductivity", conductividad, {{"unit", "WPerMeterK"}});
    hijoConTexto(m, "Density", densidad, {{"unit", "KgPerCubicM"}});
    hijoConTexto(m, "SpecificHeat", calor, {{"unit", "JPerKgK"}});
    // The four absorptances are the same constant for every material, as is the roughness above;
    // none is read from the record.
    for (const char* tipo : {"ExtSolar", "IntSolar", "ExtVisible", "IntVisible"})
        hijoConTexto(m, "Absorptance", "0.6", {{"unit", "Fraction"}, {"type", tipo}});
}

void Marco::exportarAXML(pugi::xml_node elementoPadre) const {
    // Both numbers are required, and they are read before the Frame element exists.
    const std::string u = qv4z::textoNumero(numero(*this, "UMARCO"));
    const std::string absortividad = qv4z::textoNumero(numero(*this, "ABSORTIVIDAD"));
    auto f = elementoPadre.append_child("Frame");
    f.append_attribute("id") = ("Frame_" + std::to_string(id())).c_str();
    hijoConTexto(f, "U-value", u, {{"unit", "WPerSquareMeterK"}});
    hijoConTexto(f, "Absortance", absortividad, {{"colorType", "SquareMeters"}});
}

void escribirMaterialesXML(const Proyecto& p, pugi::xml_node elementoPadre) {
    // Only materials used in a layer of the project's constructions are written, one record per
    // used slot. If one material throws, the records appended before it stay in the parent.
    for (const auto& s : p.relacionados("sistemasConstructivos")) {
        if (auto sc = std::dynamic_pointer_cast<SistemaConstructivo>(s))
            for (const auto& m : sc->materiales()) m->exportarAXML(elementoPadre);
    }
}

void escribirMaterialesGbXML(const Proyecto& p, pugi::xml_node elementoPadre) {
    // Tells materials apart by the object's address, not by name or id. One used in several layers
    // or constructions is written once, where it first appears.
    std::unordered_set<const Material*> escritos;
    for (const auto& s : p.relacionados("sistemasConstructivos")) {
        auto sc = std::dynamic_pointer_cast<SistemaConstructivo>(s);
        if (!sc) continue;
        for (const auto& m : sc->materiales()) {
            if (!escritos.insert(m.get()).second) continue;
            m->exportarAGbXML(elementoPadre);
        }
    }
}

}  // namespace norv::interfazQiv
