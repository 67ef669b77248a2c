#include "plataforma/qv4z/moduloXML/escribirXML.h"

#include "plataforma/qv4z/moduloXML/edificioPrueba.h"

#include "comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
namespace ex = qv4z::moduloXML::escribirXML;
using qv4z::Valor;
using qv4z::moduloXML::ErrorCertificacion;

namespace {

using pruebas::CarpetaTemporal;

ex::ArgsEscribirXML argumentos(Valor filename) {
    return {.filename = std::move(filename),
            .objEdificio = pruebaCertificado::edificioCompleto(),
            .datosAdmin = pruebaCertificado::datosAdmin(),
            .listadoConjuntosMMUsuario = pruebaCertificado::conjuntos(),
            .datosConfiguracionInforme = pruebaCertificado::configuracionInforme()};
}

}  // namespace

TEST(rutaArchivoXML, reglaDelNombre) {
    const struct {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"/obras/casa.xml", "/obras/casa.xml"},
        {"/obras/casa.XML", "/obras/casa.XML"},
        {"/obras/Casa.qiv", "/obras/Casa.xml"},
        {"C:\\obras\\Casa.QIV", "C:\\obras\\Casa.xml"},
        {"/obras/Casa.QiV", "/obras/Casa.xml"},
        {"C:\\obras\\casa.dat", "C:\\obras\\casa.dat.xml"},
        {"/obras/casa", "/obras/casa.xml"},
        {"/obras/casa.qiv.bak", "/obras/casa.qiv.bak.xml"},
        {".qiv", ".xml"},
        {"qiv", "qiv.xml"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ex::rutaArchivoXML(c.entrada).string(), c.esperado) << c.entrada;
}

TEST(escribirXML, documentoBienFormadoConLosDatosEsperados) {
    CarpetaTemporal tmp;
    auto r = ex::escribirXML(argumentos(Valor::bytes((tmp.ruta() / "Casa.QIV").string())));
    EXPECT_EQ(r->archivo, tmp.ruta() / "Casa.xml");
    EXPECT_EQ(r->versionDatosEnergeticosXML, ex::versionDatosEnergeticos);
    ASSERT_TRUE(r->xml);
    EXPECT_EQ(r->xml, r->documento.document_element());

    // Read back the file: well formed, same content as the element in memory.
    pugi::xml_document leido;
    const auto ok = leido.load_file(r->archivo.c_str());
    ASSERT_TRUE(ok) << ok.description();
    auto raiz = leido.document_element();
    EXPECT_STREQ(raiz.name(), "DatosEnergeticosDelEdificio");
    EXPECT_STREQ(raiz.attribute("xmlns").value(), ex::espacioNombresPorDefecto.data());
    EXPECT_STREQ(raiz.attribute("version").value(), "1.0");

    // Texts with markup characters and accents survive (8-bit host texts decoded).
    EXPECT_STREQ(raiz.child("IdentificacionEdificio").child_value("NombreDelEdificio"),
                 "Edificio Almendro & Cía <bloque 2>");
    EXPECT_STREQ(raiz.child("IdentificacionEdificio").child_value("Direccion"),
                 "Calle del Olmo, 14, 3º B");
    EXPECT_STREQ(raiz.child("IdentificacionEdificio").child_value("Procedimiento"),
                 "CertificacionExistente");
    EXPECT_STREQ(raiz.child("IdentificacionEdificio").child_value("FechaInforme"), "16/12/2026");
    EXPECT_STREQ(raiz.child("IdentificacionEdificio").child_value("Aviso"),
                 "Sistema de ACS por defecto.");
    EXPECT_STREQ(raiz.child("IdentificacionEdificio")
                     .child("ReferenciasCatastrales")
                     .child_value("ReferenciaCatastral"),
                 "9872023VK4797A0001WX");
    EXPECT_STREQ(raiz.child("DatosGenerales").child_value("SuperficieUtil"), "92.50");

    auto emis = raiz.child("Calificacion").child("EmisionesCO2");
    EXPECT_STREQ(emis.child_value("Valor"), "38.47");
    EXPECT_STREQ(emis.child_value("Clase"), "E");
    EXPECT_STREQ(emis.child("LimitesDeClase").attribute("FG").value(), "58.40");
    auto prim = raiz.child("Calificacion").child("EnergiaPrimariaNoRenovable");
    EXPECT_STREQ(prim.child_value("Valor"), "160.20");
    EXPECT_STREQ(prim.attribute("clase").value(), "E");

    auto comb =
        raiz.child("EnergiaFinal").find_child_by_attribute("Combustible", "nombre", "Electricidad");
    EXPECT_STREQ(comb.child_value(), "20.00");
    EXPECT_TRUE(
        raiz.child("EnergiaFinal").find_child_by_attribute("Combustible", "nombre", "Gas Natural"));
    // Rated group with its letters; unrated group listed by name only.
    auto mm = raiz.child("MedidasDeMejora");
    auto g1 = mm.find_child_by_attribute("Conjunto", "nombre", "Aislamiento de fachada");
    EXPECT_STREQ(g1.child("EmisionesCO2").child_value("Clase"), "C");
    auto g2 = mm.find_child_by_attribute("Conjunto", "nombre", "Sin calificar");
    ASSERT_TRUE(g2);
    EXPECT_FALSE(g2.first_child());
}

TEST(escribirXML, nombreVacioNoEscribeYOtroEspacioDeNombres) {
    auto a = argumentos(Valor(""));
    a.espacioNombres = "https://otro.example/datosEnergeticosDelEdificio";
    a.listadoConjuntosMMUsuario = Valor::lista();
    auto r = ex::escribirXML(a);
    EXPECT_TRUE(r->archivo.empty());
    EXPECT_STREQ(r->xml.attribute("xmlns").value(),
                 "https://otro.example/datosEnergeticosDelEdificio");
    EXPECT_FALSE(r->xml.child("MedidasDeMejora").first_child());
}

TEST(escribirXML, datosQueFaltanDanErrorClaro) {
    using pruebaCertificado::edificio;
    using pruebaCertificado::resultados;
    auto sinNota = resultados(10.0, "", 50.0, "B");
    auto notaRara = resultados(10.0, "Z", 50.0, "B");
    auto sinEnPrim = resultados(10.0, "A", 50.0, "B");
    sinEnPrim->borrar("enPrimNoRen");
    auto textoEnLugarDeNumero = resultados(10.0, "A", 50.0, "B");
    textoEnLugarDeNumero->set("emisiones", Valor("diez"));
    auto sinResultados = std::make_shared<qv4z::ObjetoHost>();
    // What the rating leaves when it cannot rate: empty results, the reason on the building.
    auto noCalculado = resultados(0.0, "", 0.0, "");
    noCalculado->set("calculado", false);
    Valor edificioNoCalculado = edificio(noCalculado);
    edificioNoCalculado.comoObjeto()->set("mensajeError", "falta la zona climática");
    const struct {
        const char* como;
        Valor edificio;
        const char* mensaje;
    } casos[] = {
        {"sin edificio", Valor(), "objEdificio"},
        {"edificio sin resultados", Valor(sinResultados), "datosResultados"},
        {"sin letra de emisiones", edificio(sinNota), "letra"},
        {"letra fuera de A-G", edificio(notaRara), "letra"},
        {"sin energía primaria", edificio(sinEnPrim), "enPrimNoRen"},
        {"emisiones en texto", edificio(textoEnLugarDeNumero), "emisiones"},
        {"no calificado", edificioNoCalculado, "falta la zona climática"},
    };
    for (const auto& c : casos) {
        auto a = argumentos(Valor(""));
        a.objEdificio = c.edificio;
        try {
            ex::escribirXML(a);
            ADD_FAILURE() << c.como << ": no error";
        } catch (const ErrorCertificacion& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos)
                << c.como << ": " << e.what();
        }
    }
    // Missing administrative and report data are no error: empty fields.
    auto a = argumentos(Valor(""));
    a.datosAdmin = Valor();
    a.datosConfiguracionInforme = Valor::lista({"x"});
    auto r = ex::escribirXML(a);
    EXPECT_STREQ(r->xml.child("IdentificacionEdificio").child_value("NombreDelEdificio"), "");
}

TEST(escribirXML, archivoQueNoSePuedeEscribir) {
    CarpetaTemporal tmp;
    // A folder where the XML should go: the write fails and the folder stays.
    fs::create_directories(tmp.ruta() / "casa.xml" / "dentro");
    EXPECT_THROW(ex::escribirXML(argumentos(Valor((tmp.ruta() / "casa.qiv").string()))),
                 std::runtime_error);
    EXPECT_TRUE(fs::exists(tmp.ruta() / "casa.xml" / "dentro"));
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.ruta()), fs::directory_iterator()), 1);
    EXPECT_THROW(ex::escribirXML(argumentos(Valor((tmp.ruta() / "no-existe" / "casa.qiv").string()))),
                 std::runtime_error);
}
