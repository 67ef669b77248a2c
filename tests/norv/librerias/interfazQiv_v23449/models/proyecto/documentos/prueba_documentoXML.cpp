// The project's energy-data XML document on the imported sample: element
// order, namespaces, the host's energy data, the general elements and their
// pictures, a failing record writer, and nothing deleted beside the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/proyectosGrandes.h"
#include "tests/comun/registrosPrueba.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
const EspaciosNombresXML kEspacios =
    espaciosNombresXML("https://qv4z.example/esquemas/DatosEnergeticos");

std::vector<std::string> nombresHijos(pugi::xml_node n) {
    std::vector<std::string> res;
    for (auto h : n.children()) res.push_back(h.name());
    return res;
}

std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

using pruebas::PuentePrueba;

// The sample's records of kinds the document has no record for are named,
// not failures: what is left are the writers that failed.
std::vector<std::string> fallos(std::vector<std::string> v) {
    std::erase_if(v, [](const std::string& e) { return e.starts_with("Sin registro"); });
    return v;
}

// The sample, copied into a folder of its own so that pictures and files
// beside it stay in the test's folder.
class DocumentoXML : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override {
        archivo = carpeta.ruta() / "Casa.QIV";
        fs::copy_file(kEjemplo, archivo);
        p = Proyecto::crear();
        importarDeArchivoQiv(*p, archivo);
        generales = p->relacionado<DatosGenerales>("datosGenerales");
    }
    pruebas::CarpetaTemporal carpeta;
    fs::path archivo;
    std::shared_ptr<Proyecto> p;
    std::shared_ptr<DatosGenerales> generales;
};

TEST_F(DocumentoXML, OrdenEspaciosDeNombresYDatosDelAnfitrion) {
    // A file of that name beside the project is not this export's to delete.
    std::ofstream(carpeta.ruta() / "Casa.xml") << "<mio/>";
    pugi::xml_document doc;
    auto padre = doc.append_child("Raiz");
    EXPECT_TRUE(fallos(exportarAXML(*p, padre, kEspacios)).empty());
    EXPECT_EQ(leer(carpeta.ruta() / "Casa.xml"), "<mio/>");

    EXPECT_EQ(nombresHijos(padre), (std::vector<std::string>{"Building", "SRI", "EPC"}));
    auto edificio = padre.child("Building");
    EXPECT_EQ(std::string(edificio.attribute("id").value()), "Building" + std::to_string(p->id()));
    EXPECT_STREQ(edificio.attribute("xmlns").value(), "https://qv4z.example/Spain/Building");
    EXPECT_EQ(nombresHijos(edificio),
              (std::vector<std::string>{
                  "CadastralReference", "City", "State", "ApplicableLegislation",
                  "ConstructionYear", "Tipology", "UsageProfile", "HE1ClimaticZone",
                  "HE4ClimaticZone", "NominalFloorToCeilingHeight", "NumberOfStories",
                  "AirChangesPerHou", "DHWDailyDemand", "InternalPartitionMass", "LocationImage",
                  "BuildingImage", "AirtightnessTest", "BloowerDoorTestQ50", "BloowerDoorTestN"}));
    EXPECT_STREQ(edificio.child_value("City"), "Medina del Campo");
    EXPECT_STREQ(edificio.child_value("NumberOfStories"), "4.0");
    EXPECT_FALSE(padre.child("SRI").first_child());

    auto epc = padre.child("EPC");
    EXPECT_EQ(nombresHijos(epc),
              (std::vector<std::string>{"ProgramType", "PersonInfo", "QIV", "Results"}));
    EXPECT_STREQ(epc.child_value("ProgramType"), "Residencial");
    auto cert = p->relacionado<DatosCertificador>("datosCertificador");
    EXPECT_EQ(std::string(epc.child("PersonInfo").attribute("id").value()),
              std::to_string(cert->id()));
    EXPECT_EQ(nombresHijos(epc.child("PersonInfo")),
              (std::vector<std::string>{"Cif", "Nif", "QualifyingDegree"}));
    auto qiv = epc.child("QIV");
    EXPECT_STREQ(qiv.attribute("order").value(), "0");
    EXPECT_EQ(nombresHijos(qiv.child("CustomerData")),
              (std::vector<std::string>{"Name", "Address", "State", "City", "ZipcodeOrPostalCode",
                                        "PhoneNumber", "e-mail"}));
    auto datos = epc.child("Results").child("DatosEnergeticosDelEdificio");
    EXPECT_STREQ(datos.attribute("xmlns").value(),
                 "https://qv4z.example/datosEnergeticosDelEdificio");
    EXPECT_FALSE(std::string(datos.attribute("version").value()).empty());
    EXPECT_TRUE(datos.first_child());
}

// The final energy by fuel is the rating's own, its default systems included, so that the fuels
// add up to the global figure (each written to the hundredth). The sample's default cooling is
// what the installed systems' real figures leave out.
TEST_F(DocumentoXML, LaEnergiaFinalGlobalEsLaSumaDeSusCombustibles) {
    pugi::xml_document doc;
    auto padre = doc.append_child("Raiz");
    ASSERT_TRUE(fallos(exportarAXML(*p, padre, kEspacios)).empty());
    auto fin = padre.child("EPC")
                   .child("Results")
                   .child("DatosEnergeticosDelEdificio")
                   .child("EnergiaFinal");
    const auto r = p->resultados();
    const double global = fin.child("Global").text().as_double();
    EXPECT_NEAR(global, r->get("enFinal").comoFloat(), 0.005);
    double suma = 0.0, reales = 0.0;
    int combustibles = 0;
    for (auto c : fin.children("Combustible")) {
        suma += c.text().as_double();
        ++combustibles;
    }
    for (const char* f : {"Gasoil", "GLP", "Electricidad", "Biocarburante", "BiomasaDens",
                          "BiomasaNoDens", "Carbon", "GasNatural"})
        reales += r->get(std::string("enFinalReal_") + f).comoFloat();
    EXPECT_EQ(combustibles, 8);
    EXPECT_NEAR(suma, global, 0.005 * (combustibles + 1));
    EXPECT_GT(global - reales, 1.0);
}

TEST_F(DocumentoXML, UnEscritorQueFallaNoDejaNadaYSeDevuelve) {
    modelo::crear<PuentePrueba>({{"proyecto", p}, {"nombre", "PT1"}});
    auto roto = modelo::crear<PuentePrueba>({{"proyecto", p}, {"nombre", "PT2"}});
    roto->set("fallar", true);
    pugi::xml_document doc;
    const auto errores = fallos(exportarAXML(*p, doc.append_child("Raiz"), kEspacios));
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0], "Error al exportar el puente térmico «PT2»: sin longitud");
    auto qiv = doc.first_child().child("EPC").child("QIV");
    // The sample's own bridges are written beside them.
    int pt1 = 0, pt2 = 0;
    for (auto t : qiv.children("ThermalBridge")) {
        pt1 += std::string(t.attribute("name").value()) == "PT1";
        pt2 += std::string(t.attribute("name").value()) == "PT2";
    }
    EXPECT_EQ(pt1, 1);
    EXPECT_EQ(pt2, 0);
}

TEST_F(DocumentoXML, ImagenesJuntoAlProyectoYReferenciaCatastralAusente) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "resto";
    const std::string jpeg = "\xFF\xD8\xFF\xE0jpeg";
    // Base64 of both, a line break inside the first.
    generales->set("plano", "iVBORw0K\nGgpyZXN0bw==");
    generales->set("imagen", "/9j/4GpwZWc=");
    p->relacionado("datosAdministrativos")
        ->set("listadoReferenciasCatastrales", qv4z::Valor::lista());
    pugi::xml_document doc;
    exportarAXML(*p, doc.append_child("Raiz"), kEspacios);
    auto edificio = doc.first_child().child("Building");
    EXPECT_STREQ(edificio.child_value("LocationImage"), "fotoPlanoQiv.png");
    EXPECT_STREQ(edificio.child_value("BuildingImage"), "fotoEdificioQiv.jpeg");
    EXPECT_EQ(leer(carpeta.ruta() / "source" / "fotoPlanoQiv.png"), png);
    EXPECT_EQ(leer(carpeta.ruta() / "source" / "fotoEdificioQiv.jpeg"), jpeg);
    EXPECT_TRUE(edificio.child("CadastralReference"));
    EXPECT_STREQ(edificio.child_value("CadastralReference"), "");

    // Not a picture, or not Base64: an error, and nothing appended.
    for (const char* malo : {"aGVsbG8=", "iVBORw0KGgpyZXN0bw"}) {
        generales->set("plano", malo);
        pugi::xml_document otro;
        auto padre = otro.append_child("Raiz");
        EXPECT_ANY_THROW(exportarAXML(*p, padre, kEspacios)) << malo;
        EXPECT_FALSE(padre.first_child()) << malo;
    }
}

TEST_F(DocumentoXML, LecturaDeVueltaConNombresDeImagenSeguros) {
    // Written, then read back from the folder "source" beside the project.
    generales->set("plano", "iVBORw0K\nGgpyZXN0bw==");
    generales->set("imagen", "");
    pugi::xml_document escrito;
    exportarAXML(*p, escrito.append_child("Raiz"), kEspacios);
    p->set("rutaSource", (carpeta.ruta() / "source").string());
    generales->set("plano", "");
    std::ostringstream texto;
    escrito.save(texto);
    auto doc = DocumentoDrelk::desdeTexto(texto.str(), "ext.xml", {{"sb", kEspacios.edificio}});
    EXPECT_TRUE(generales->importarDesdeDrelkAQiv(doc->raiz()).empty());
    EXPECT_EQ(generales->getText("plano"), "iVBORw0KGgpyZXN0bw==");
    EXPECT_EQ(generales->getText("normativaVigente"), "Anterior");
    EXPECT_EQ(generales->getText("anyoConstruccion"), "1978");

    // Names that leave the folder, missing files and a lone line break.
    std::ofstream(carpeta.ruta() / "fuera.png") << "x";
    struct Caso {
        const char* nombre;
        const char* aviso;  // nullptr: nothing read, nothing said
    };
    for (const Caso& c : {Caso{"../fuera.png", "sin carpeta"}, Caso{"..", "sin carpeta"},
                          Caso{"no-existe.png", "no existe"}, Caso{"\n", nullptr}}) {
        generales->set("plano", "anterior");
        auto d = DocumentoDrelk::desdeTexto(
            std::string("<e xmlns='urn:e'><LocationImage>") + c.nombre +
                "</LocationImage><BuildingImage>fotoPlanoQiv.png</BuildingImage>"
                "<ApplicableLegislation/></e>",
            "ext.xml", {{"sb", "urn:e"}});
        const auto avisos = generales->importarDesdeDrelkAQiv(d->raiz());
        EXPECT_EQ(generales->getText("plano"), "anterior") << c.nombre;
        // The other picture is still read.
        EXPECT_EQ(generales->getText("imagen"), "iVBORw0KGgpyZXN0bw==") << c.nombre;
        // An element without text gives the empty text, not "None".
        EXPECT_EQ(generales->getText("normativaVigente"), "");
        EXPECT_EQ(generales->getText("masaParticiones"), "");
        if (!c.aviso) {
            EXPECT_TRUE(avisos.empty()) << c.nombre;
            continue;
        }
        ASSERT_EQ(avisos.size(), 1u) << c.nombre;
        EXPECT_NE(avisos[0].find(c.aviso), std::string::npos) << avisos[0];
    }
}

TEST_F(DocumentoXML, ElArchivoSeEscribeEntero) {
    const fs::path ruta = carpeta.ruta() / "salida" / "datos.xml";
    fs::create_directories(ruta.parent_path());
    EXPECT_TRUE(fallos(escribirDocumentoXML(*p, ruta, kEspacios)).empty());
    pugi::xml_document leido;
    ASSERT_TRUE(leido.load_file(ruta.c_str()));
    EXPECT_TRUE(leido.document_element().child("EPC").child("Results"));
}

// A document is written as long as the companion reader takes it, to the byte, and not beyond:
// nothing is left where it would have gone.
TEST(GuardarDocumentoXML, HastaLoQueLeeLaImportacionDelPar) {
    pruebas::CarpetaTemporal carpeta;
    const auto documento = [](std::size_t relleno) {
        auto d = std::make_unique<pugi::xml_document>();
        d->append_child("gbXML").text().set(std::string(relleno, 'x').c_str());
        return d;
    };
    const fs::path pequeno = carpeta.ruta() / "pequeno.xml";
    guardarDocumentoXML(*documento(1), pequeno);
    const std::uintmax_t resto = fs::file_size(pequeno) - 1;
    const std::size_t justo = static_cast<std::size_t>(tamanoMaximoDrelk - resto);

    const fs::path cabe = carpeta.ruta() / "cabe.xml", noCabe = carpeta.ruta() / "noCabe.xml";
    guardarDocumentoXML(*documento(justo), cabe);
    EXPECT_EQ(fs::file_size(cabe), tamanoMaximoDrelk);
    EXPECT_EQ(DocumentoDrelk::leerArchivo(cabe).size(), tamanoMaximoDrelk);
    try {
        guardarDocumentoXML(*documento(justo + 1), noCabe);
        ADD_FAILURE() << "written";
    } catch (const ErrorTamanoDocumento& e) {
        EXPECT_NE(std::string(e.what()).find("más de 67108864 bytes"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(fs::exists(noCabe));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 2);
}

// What a road that writes the energy-data document counts of it before it rates anything is no
// less than the document it then writes: the two samples, and the dwelling's envelope copied 50
// times with three measure groups, each written as a file and imported as the roads do.
TEST(GuardarDocumentoXML, LaCotaDelDocumentoNoQuedaPorDebajoDeLoQueMide) {
    qv4z::application::iniciarAplicacion();
    pruebas::CarpetaTemporal carpeta;
    const fs::path copias = carpeta.ruta() / "copias.qiv";
    pruebas::edificioCopiado(copias, 50, 2);
    for (const fs::path& archivo : {kEjemplo, pruebas::muestraQiv("oficinas-madrid.qiv"), copias}) {
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, archivo);
        const auto cota = cargaProyecto(comoProyectoHost(*p->qiv())).bytesDocumentoXML();
        const auto mide = textoDocumentoXML(*documentoXML(*p, kEspacios)).size();
        EXPECT_GE(cota, mide) << archivo;
        EXPECT_LT(cota, 4 * mide + 64'000) << archivo;  // a bound, not a guess far above
        descartarProyecto(*p);
    }
}

TEST(Base64, DecodificacionYFormatos) {
    EXPECT_EQ(decodificarBase64("aGVsbG8="), "hello");
    EXPECT_EQ(decodificarBase64("aGVs\r\nbG8="), "hello");
    EXPECT_EQ(decodificarBase64("aGVsbA=="), "hell");
    EXPECT_EQ(decodificarBase64(""), "");
    for (const char* malo : {"aGVsbG8", "a", "aGVsbA=", "aGVs=bG8="})
        EXPECT_THROW(decodificarBase64(malo), std::invalid_argument) << malo;
    EXPECT_EQ(formatoImagen("GIF89a..."), "gif");
    EXPECT_EQ(formatoImagen(std::string("MM\0*", 4)), "tiff");
    EXPECT_EQ(formatoImagen("BM" + std::string(20, '\0')), "bmp");
    EXPECT_EQ(formatoImagen("<svg/>"), "");
}

TEST(EspaciosNombresXML, DelEspacioDelAnfitrion) {
    const auto e = espaciosNombresXML("http://datos.example:8080/x/y");
    EXPECT_EQ(e.edificio, "http://datos.example:8080/Spain/Building");
    EXPECT_EQ(e.datosEnergeticos, "http://datos.example:8080/datosEnergeticosDelEdificio");
    for (const char* malo : {"urn:datos", "https://", "datos.example/x"})
        EXPECT_THROW(espaciosNombresXML(malo), std::invalid_argument) << malo;
}

}  // namespace
