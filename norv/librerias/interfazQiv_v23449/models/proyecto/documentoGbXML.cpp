// The project's gbXML document: location, building, spaces, storey, surfaces,
// window types, services, constructions, layers, materials, thermal zones and
// the document history. The records write most of it through their hooks;
// the walk, the constructions and layers, and the ids' consistency are here.
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"

namespace norv::interfazQiv {

namespace {

// The root zone of a project without zones: its Space and its Zone share one id.
constexpr const char* kNombreZonaRaiz = "Edificio objeto";
// Both root writers use these ids: the Space refers to the Zone by the second one, and
// comprobarIdsGbXML refuses a reference that names no id.
constexpr const char* kIdEspacioRaiz = "Edificioobjeto";
constexpr const char* kIdZonaRaiz = "Tz__FloorEdificioobjeto";
// Heating set-point of the thermal zones, °C (residential use profile).
constexpr double kTemperaturaConsignaCalefaccion = 20.0;

// For records the document can't do without: a missing one stops the export with an error that
// names the relation, so callers use the result without a null test.
template <class T>
std::shared_ptr<T> registroGbXML(const Proyecto& p, const char* relacion) {
    auto r = p.relacionado<T>(relacion);
    if (!r) throw ErrorGbXML(std::string("El proyecto no tiene ") + relacion);
    return r;
}

// A number of the project's general data that the document needs (`para`: what for), refused
// by the label the user knows it by.
double datoGeneral(const Proyecto& p, const char* campo, const char* para) {
    // The test is for the presence of a number, not its value, so a zero passes. Only when there
    // is none is the stored value looked at again, to tell a field left empty from one holding
    // something that isn't a number.
    if (const auto v = p.getFloatOpt(campo)) return *v;
    const auto& d = p.get(campo);
    const bool vacio = !d.esValor() || d.valor().esNone() ||
                       (d.valor().esTexto() && d.valor().comoTexto().empty());
    throw ErrorGbXML(
        (vacio ? "el proyecto no tiene " + campoNombrado(campo) + " en sus datos generales"
               : campoNombrado(campo) + " de los datos generales del proyecto no es un número") +
        ": el documento la necesita para " + para);
}

// Without a unit no attribute is written at all, rather than an empty one.
void hijoNumero(pugi::xml_node padre, const char* etiqueta, double x,
                const char* unidad = nullptr) {
    auto e = padre.append_child(etiqueta);
    if (unidad) e.append_attribute("unit") = unidad;
    e.text().set(qv4z::textoDecimalLlano(x).c_str());
}

// "L_" and the material's slug; one layer per material, a suffix when two
// materials' names give one slug.
class Capas {
  public:
    // Asking twice for the same material gives the same id. Two different materials whose slug is
    // "lana" get "L_lana" and "L_lana_2"; the loop tests every id in use, so a suffix can't clash
    // with another material's own slug. The returned reference stays valid as more are added,
    // since std::map doesn't move its entries.
    const std::string& idDe(const std::shared_ptr<Material>& m) {
        if (auto it = porMaterial_.find(m.get()); it != porMaterial_.end()) return it->second;
        const std::string base = "L_" + slugify(m->getText("nombre"));
        std::string id = base;
        for (int n = 2; usados_.contains(id); ++n) id = base + "_" + std::to_string(n);
        usados_.insert(id);
        // Keeps the order of first request, which is the order of the Layer elements, and holds
        // the material so that its address, the key of the map, can't be reused.
        orden_.push_back(m);
        return porMaterial_.emplace(m.get(), id).first->second;
    }
    const std::vector<std::shared_ptr<Material>>& materiales() const { return orden_; }

  private:
    std::map<const Material*, std::string> porMaterial_;
    std::set<std::string> usados_;
    std::vector<std::shared_ptr<Material>> orden_;
};

// Writes one of three forms. A known mass other than zero gives a name and a U-value; otherwise a
// construction system gives its name and its layers, with no U-value; otherwise the element's own
// name and a U-value. A mass of zero, or one that isn't a number, counts as unknown.
void escribirConstruccion(pugi::xml_node raiz, Cerramiento& c, Capas& capas) {
    const std::string id = std::to_string(c.id());
    auto e = raiz.append_child("Construction");
    e.append_attribute("id") = (c.nombreClase() + "_" + id).c_str();
    // Called after Name is added in both branches that use it, so Name always comes before
    // U-value.
    auto valorU = [&] {
        hijoNumero(e, "U-value", qv4z::redondear(c.calculoPropiedadesTermicas().first, 2),
                   "WPerSquareMeterK");
    };
    const modelo::Dato& masa = c.get("masaM2Conocida");
    if (masa.esValor() && masa.valor().esNumero() && masa.valor().comoFloat() != 0.0) {
        e.append_child("Name").text().set(("Defined by U and Mass " + id).c_str());
        valorU();
    } else if (auto sistema = c.getRegistro<SistemaConstructivo>("sistemaConstructivo")) {
        e.append_child("Name").text().set(sistema->getText("nombre").c_str());
        // Asking for the id also registers the material, so one used only here still gets its
        // Layer and Material later.
        for (const auto& m : sistema->materiales())
            e.append_child("LayerId").append_attribute("layerIdRef") = capas.idDe(m).c_str();
    } else {
        e.append_child("Name").text().set((tipoFormateado(c.nombreClase()) + " " +
                                           c.getText("nombre") + " construction for QIV " + id)
                                              .c_str());
        valorU();
    }
}

// The root Space or Zone of a project without zones.
void escribirEspacioRaiz(double superficie, double altura, pugi::xml_node edificio) {
    auto s = edificio.append_child("Space");
    s.append_attribute("id") = kIdEspacioRaiz;
    s.append_attribute("zoneIdRef") = kIdZonaRaiz;
    s.append_child("Name").text() = kNombreZonaRaiz;
    hijoNumero(s, "Area", superficie);
    // An area of 100 with a mean height of 2.5 gives a volume of 250.
    hijoNumero(s, "Volume", superficie * altura);
}

void escribirZonaRaiz(pugi::xml_node raiz) {
    auto z = raiz.append_child("Zone");
    z.append_attribute("id") = kIdZonaRaiz;
    z.append_child("Name").text() = (std::string("TZ: ") + kNombreZonaRaiz).c_str();
    hijoNumero(z, "DesignHeatT", kTemperaturaConsignaCalefaccion, "C");
}

// Accepts a letter or underscore followed by letters, digits, hyphens or dots: "Building12"
// passes, "12" and the empty string don't. Bytes from 0x80 up count as letters, so accented UTF-8
// text passes without being decoded.
bool esNombreXML(std::string_view s) {
    auto inicial = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
    };
    auto siguiente = [&](unsigned char c) {
        return inicial(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    };
    // The cast matters: where char is signed, a byte above 0x7F would be negative and fail the
    // 0x80 test.
    if (s.empty() || !inicial(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!siguiente(static_cast<unsigned char>(c))) return false;
    return true;
}

// Picks the attributes whose value must be some element's id: those ending in "IdRef", such as
// zoneIdRef and layerIdRef, and two that lack that ending.
bool esReferencia(const pugi::xml_attribute& a) {
    const std::string_view n = a.name();
    return n.ends_with("IdRef") || n == "personId" || n == "programId";
}

}  // namespace

// Location, building and surfaces go under elementoPadre; the rest goes under raiz. Elements are
// appended as they are written, so the order of the calls is the order of the document. An error
// midway leaves both nodes partly filled.
void exportarAGbXML(const Proyecto& p, pugi::xml_node elementoPadre, pugi::xml_node raiz) {
    const auto admin = registroGbXML<DatosAdministrativos>(p, "datosAdministrativos");
    admin->exportarAGbXML(elementoPadre);

    const std::string tipoEdificio = p.getText("tipoEdificio");
    const std::string* tipo = diccionarioConversionTipoEdificio().buscar(tipoEdificio);
    // Tested before the failed lookup so that a project without a building type gets its own
    // message. Past these two lines tipo is not null.
    if (tipoEdificio.empty()) throw ErrorGbXML("el proyecto no tiene tipo de edificio");
    if (!tipo) throw ErrorGbXML("tipo de edificio sin equivalente gbXML: \"" + tipoEdificio + "\"");
    auto edificio = elementoPadre.append_child("Building");
    edificio.append_attribute("id") = ("Building" + std::to_string(admin->id())).c_str();
    edificio.append_attribute("buildingType") = tipo->c_str();
    edificio.append_child("Name").text().set(admin->getText("nombre").c_str());
    edificio.append_child("StreetAddress").text().set(admin->getText("direccion").c_str());
    const double superficie = datoGeneral(p, "superficie", "el área del edificio");
    hijoNumero(edificio, "Area", superficie);

    // Every space's volume, the root's or a zone's, is its area times this height.
    const double altura = datoGeneral(p, "alturaMediaLibre", "el volumen de cada espacio");
    // Decided once and used again for the thermal zones at the end, so that spaces and zones come
    // from the same source and their references match.
    const bool sinZonas = registrosDeProyecto<Zona>(p, "zonas").empty();
    if (sinZonas)
        escribirEspacioRaiz(superficie, altura, edificio);
    else
        escribirEspaciosGbXML(p, edificio);
    auto planta = edificio.append_child("BuildingStorey");
    planta.append_attribute("id") = "Planta_";
    planta.append_child("Name");
    auto nivel = planta.append_child("Level");
    nivel.append_attribute("unit") = "Meters";
    nivel.text() = "0";

    escribirSuperficiesGbXML(p, elementoPadre);
    escribirTiposVentanaGbXML(p, raiz);
    escribirInstalacionesGbXML(p, raiz);

    // Layers in the order of the project's constructions; an element's own
    // construction outside that list still gets its layers.
    Capas capas;
    // Run for its side effect: asking for each id fixes the order of the layers before any
    // construction is written.
    for (const auto& s : registrosDeProyecto<SistemaConstructivo>(p, "sistemasConstructivos"))
        for (const auto& m : s->materiales()) capas.idDe(m);
    for (const auto& c : registrosDeProyecto<Cerramiento>(p, "cerramientos"))
        escribirConstruccion(raiz, *c, capas);
    // Must follow all the constructions, since they can still add materials. In this loop idDe
    // only finds ids already given, so the list doesn't change while it is being walked.
    for (const auto& m : capas.materiales()) {
        auto capa = raiz.append_child("Layer");
        capa.append_attribute("id") = capas.idDe(m).c_str();
        capa.append_child("Name").text().set(m->getText("nombre").c_str());
        capa.append_child("MaterialId").append_attribute("materialIdRef") =
            ("Material" + std::to_string(m->id())).c_str();
    }
    // Each Layer refers to "Material" plus the record's id, so the material's own hook has to
    // write that same id or the final check refuses the document.
    for (const auto& m : capas.materiales()) m->exportarAGbXML(raiz);

    if (sinZonas)
        escribirZonaRaiz(raiz);
    else
        escribirZonasTermicasGbXML(p, raiz);

    // Dated when written: every document its own creation time.
    registroGbXML<DatosCertificador>(p, "datosCertificador")
        ->exportarAGbXML(raiz.append_child("DocumentHistory"),
                         textoIsoMadrid(std::chrono::system_clock::now()));
}

// One walk gathers the ids and the references; references are only compared once it ends, because
// they may come before their target, as a Space does before its Zone.
void comprobarIdsGbXML(const pugi::xml_document& doc) {
    std::set<std::string, std::less<>> ids;
    std::vector<pugi::xml_attribute> referencias;
    std::vector<pugi::xml_node> pendientes{doc.document_element()};
    while (!pendientes.empty()) {
        const pugi::xml_node n = pendientes.back();
        pendientes.pop_back();
        for (pugi::xml_attribute a : n.attributes()) {
            if (std::string_view(a.name()) == "id") {
                if (!esNombreXML(a.value()))
                    throw ErrorGbXML(std::string("id no válido en <") + n.name() + ">: \"" +
                                     a.value() + "\"");
                // Ids must be unique over the whole document, not just among elements of one kind,
                // since they all share this set.
                if (!ids.insert(a.value()).second)
                    throw ErrorGbXML(std::string("id repetido en el documento gbXML: \"") +
                                     a.value() + "\"");
            } else if (esReferencia(a)) {
                referencias.push_back(a);
            }
        }
        // Children are stacked from last to first so that they are taken in document order, and
        // the first bad id reported is the first in the text.
        for (pugi::xml_node h = n.last_child(); h; h = h.previous_sibling())
            if (h.type() == pugi::node_element) pendientes.push_back(h);
    }
    // An empty reference fails too, because an empty id never gets into the set.
    for (const auto& a : referencias)
        if (!ids.contains(std::string_view(a.value())))
            throw ErrorGbXML(std::string("la referencia ") + a.name() + "=\"" + a.value() +
                             "\" no nombra ningún id del documento gbXML");
}

// Fills the root supplied by the project and returns it only after both checks, so a caller never
// receives a document that failed them.
std::unique_ptr<pugi::xml_document> documentoGbXML(const Proyecto& p) {
    auto doc = p.getRootGbXML();
    auto raiz = doc->document_element();
    auto campus = raiz.append_child("Campus");
    campus.append_attribute("id") = ("Campus" + std::to_string(p.id())).c_str();
    exportarAGbXML(p, campus, raiz);
    std::size_t superficies = 0;
    // Counts the direct Surface children of Campus, where they were written. Zero or four pass;
    // one, two or three are refused.
    for (auto s = campus.child("Surface"); s; s = s.next_sibling("Surface")) ++superficies;
    if (superficies > 0 && superficies < 4)
        throw ErrorGbXML("el proyecto da " + std::to_string(superficies) +
                         " superficies al documento gbXML, y su esquema pide ninguna o al menos "
                         "cuatro");
    // Comes last because a reference may point to any part of the document, so every part must be
    // in place.
    comprobarIdsGbXML(*doc);
    return doc;
}

}  // namespace norv::interfazQiv

namespace norv::interfazQiv {

void escribirDocumentoGbXML(const Proyecto& p, const std::filesystem::path& ruta) {
    // The document is built and checked in full before the save is called, so a project that can't
    // be exported leaves whatever is at the path as it was.
    guardarDocumentoXML(*documentoGbXML(p), ruta);
}

}  // namespace norv::interfazQiv
