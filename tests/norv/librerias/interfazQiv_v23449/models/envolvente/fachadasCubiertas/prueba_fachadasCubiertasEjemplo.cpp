// The shipped sample holds every facade and roof kind; imported, each writes its
// gbXML Surface and its energy-data construction record where its kind has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/muestrasQiv.h"

namespace {

using namespace norv::interfazQiv;

// The sample's records of kinds the document has no record for are named,
// not failures: what is left are the writers that failed.
std::vector<std::string> fallos(std::vector<std::string> v) {
    std::erase_if(v, [](const std::string& e) { return e.starts_with("Sin registro"); });
    return v;
}
namespace fs = std::filesystem;

const fs::path kEjemplo = pruebas::muestraQiv();

// The "id" of every element of that name below `n`.
std::set<std::string> ids(pugi::xml_node n, const char* nombre) {
    std::set<std::string> r;
    for (pugi::xml_node h : n.children()) {
        if (std::string(h.name()) == nombre) r.insert(h.attribute("id").value());
        r.merge(ids(h, nombre));
    }
    return r;
}

TEST(FachadasCubiertasEjemplo, CadaClaseEstaYEscribeSusRegistros) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    pruebas::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "Bloque.QIV";
    fs::copy_file(kEjemplo, archivo);
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, archivo);

    const auto gbxml = documentoGbXML(*p);
    const std::set<std::string> superficies = ids(gbxml->document_element(), "Surface");
    pugi::xml_document xml;
    ASSERT_TRUE(
        fallos(exportarAXML(*p, xml.append_child("Raiz"),
                            espaciosNombresXML("https://qv4z.example/esquemas/DatosEnergeticos")))
            .empty());
    const std::set<std::string> construcciones = ids(xml, "Construction");

    // Kind: whether it writes a Surface, whether a construction record.
    const std::map<std::string, std::pair<bool, bool>> kRegistros{
        {"FachadaExteriorDefecto", {true, false}},   {"FachadaExteriorEstimada", {true, true}},
        {"FachadaExteriorConocida", {true, true}},   {"FachadaTerrenoDefecto", {false, false}},
        {"FachadaTerrenoConocida", {false, false}},  {"FachadaTerrenoEstimada", {true, true}},
        {"CubiertaExteriorDefecto", {true, false}},  {"CubiertaExteriorEstimada", {true, true}},
        {"CubiertaExteriorConocida", {true, true}},  {"CubiertaTerrenoDefecto", {false, false}},
        {"CubiertaTerrenoConocida", {false, false}}, {"CubiertaTerrenoEstimada", {true, true}}};
    std::set<std::string> clases;
    for (const auto& c : p->relacionados("cerramientos")) {
        const auto it = kRegistros.find(c->nombreClase());
        if (it == kRegistros.end()) continue;
        clases.insert(it->first);
        const std::string id = std::to_string(c->id());
        const std::string quien = it->first + " " + c->getText("nombre");
        EXPECT_EQ(superficies.contains("Surface_" + id), it->second.first) << quien;
        EXPECT_EQ(construcciones.contains(it->first + "_" + id), it->second.second) << quien;
    }
    EXPECT_EQ(clases.size(), kRegistros.size());
}

}  // namespace
