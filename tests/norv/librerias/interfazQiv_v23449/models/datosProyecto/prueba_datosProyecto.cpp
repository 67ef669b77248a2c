// Data records of a project: their host lists both ways, prices, checks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/miDjangoModel_v122/encodedDict.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// Each test builds its own project, so tests share no records; only the model registration is done
// once for the whole suite.
class DatosProyecto : public ::testing::Test {
  protected:
    // Runs before the first test of the suite, because the tests create models as soon as they
    // start. The plain ValoresTexto tests create none and do without it.
    static void SetUpTestSuite() { inicializarModels(); }

    // A project with its data records linked, located in Medina del Campo.
    std::shared_ptr<Proyecto> proyecto() {
        // Links are made from the record's side: setting "proyecto" on a record is what lets de()
        // find it later through the project. The handles in the loop end here, yet the records
        // stay reachable from p.
        auto p = modelo::crear<Proyecto>();
        for (auto r : std::vector<std::shared_ptr<modelo::Model>>{
                 modelo::crear<DatosAdministrativos>(), modelo::crear<DatosCliente>(),
                 modelo::crear<DatosCertificador>(), modelo::crear<DatosGenerales>()})
            r->set("proyecto", p);
        p->set("provincia", "Valladolid");
        p->set("localidad", "Medina del Campo");
        // A1 and V differ on purpose from D2 and Y, the values exported for Medina del Campo, so a
        // test can tell the project's own zones from those of the locality.
        p->set("HE1", "A1");
        p->set("HE4", "V");
        p->set("NBE", "V");
        p->set("tipoEdificio", "Bloque de Viviendas");
        p->set("superficie", 120);
        p->set("alturaMediaLibre", 2.5);
        p->set("numeroPlantas", 3.0);
        p->set("consumoDiarioACS", 84.0);
        p->set("ventilacion", 0.63);
        return p;
    }
    template <class T>
    std::shared_ptr<T> de(const std::shared_ptr<Proyecto>& p, const char* nombre) {
        // The name picks the relation and T must be the class linked under it, for instance
        // "datosCliente" with DatosCliente.
        return p->relacionado<T>(nombre);
    }
};

// Gives 26 positions with a distinct text in nearly every one, so a value written to the wrong
// place shows up. Position 15 is a nested list. Each call builds a new list, which lets a test
// compare a modified list with a fresh one.
Valor listaAdmin() {
    Valor L = Valor::lista();
    for (int i = 0; i < 26; ++i) L.push(Valor("item" + std::to_string(i)));
    L[15] = Valor::lista({Valor("REF1"), Valor("REF2")});
    return L;
}

// Text goes in and a float comes out, or the empty text when it can't be read. Comma and point
// both mark decimals, and there is no thousands separator: "12,5" gives 12.5 but "1.234,5" gives
// "". Outer blanks are ignored, exponents are read and hexadecimal is not.
TEST(ValoresTexto, NumerosConComaDecimal) {
    struct Caso {
        const char* texto;
        Valor esperado;
    } casos[] = {
        {"12,5", 12.5},  {"12.5", 12.5},      {" 12,5 \t", 12.5},     {"2,5e2", 250.0},
        {"", Valor("")}, {"abc", Valor("")},  {"1.234,5", Valor("")}, {"1,2,3", Valor("")},
        {"-3", -3.0},    {"0x10", Valor("")}, {"1e", Valor("")},      {".5", 0.5},
    };
    for (const auto& c : casos)
        EXPECT_EQ(procesadoValoresFlotantes(Valor(c.texto)), c.esperado) << c.texto;
    // Infinity is accepted as a number instead of becoming the empty text.
    EXPECT_TRUE(procesadoValoresFlotantes(Valor("INF")).comoFloat() > 1e308);
    // Only text is taken: a value that is already a float, or none, throws instead of passing
    // through.
    EXPECT_THROW(procesadoValoresFlotantes(Valor(12.5)), qv4z::ErrorValor);
    EXPECT_THROW(procesadoValoresFlotantes(Valor()), qv4z::ErrorValor);
}

TEST(ValoresTexto, CodigoPostalSiempreTextoConCincoCifras) {
    // A postcode held as a number has lost its leading zero, so it is padded to five digits:
    // 8001.0 becomes "08001". Longer numbers are not cut, and none stays none.
    EXPECT_EQ(codigoPostalComoTexto(Valor(8001.0)), Valor("08001"));
    EXPECT_EQ(codigoPostalComoTexto(Valor(47400)), Valor("47400"));
    EXPECT_EQ(codigoPostalComoTexto(Valor("08001")), Valor("08001"));
    EXPECT_EQ(codigoPostalComoTexto(Valor(123456.0)), Valor("123456"));
    EXPECT_EQ(codigoPostalComoTexto(Valor()), Valor());
}

TEST_F(DatosProyecto, PreciosLeidosCompletadosYExportados) {
    auto pr = modelo::crear<PreciosEnergia>();
    pr->importarDeQiv();  // the default list: all unset
    EXPECT_FALSE(pr->estanTodosPreciosEnergia());
    EXPECT_EQ(pr->exportarAAplicacionQiv(), Valor::lista({"", "", "", "", "", "", "", "", "", ""}));

    // Six items for ten prices: the missing tail, the empty text and none all leave a price unset.
    // Text is normalised on the way, so "0.080" and "0,08" both go back as "0.08", and "1e-1" as
    // "0.1".
    pr->set("datosOriginalQiv", Valor::lista({Valor("0.080"), Valor("0,08"), Valor(" 0.18 "),
                                              Valor(""), Valor("1e-1"), Valor()}));
    pr->importarDeQiv();
    EXPECT_EQ(pr->exportarAAplicacionQiv(),
              Valor::lista({"0.08", "0.08", "0.18", "", "0.1", "", "", "", "", ""}));

    // Twelve items: the two beyond the tenth are ignored, so "x" and "y" do no harm. A price of
    // 0.0 counts as given, which leaves the empty position 8 as the one reported missing.
    pr->set("datosOriginalQiv", Valor::lista({0.0, 5, "0.18", "0.08", "0.15", "0.09", "0.05",
                                              "0.05", "", "1.5", "x", "y"}));
    pr->importarDeQiv();
    EXPECT_EQ(pr->listadoCombustiblesFaltaPrecio(),
              std::vector<std::string>{"Incremento precio energía (tanto por uno)"});
    // Missing prices are listed in a fixed order, not in the order they were cleared: the
    // increment, unset since the import, comes between these two.
    pr->set("precioGLP", modelo::Dato());
    pr->set("tipoInteres", modelo::Dato());
    EXPECT_EQ(
        pr->listadoCombustiblesFaltaPrecio(),
        (std::vector<std::string>{"Precio GLP €/kWh", "Incremento precio energía (tanto por uno)",
                                  "Tipo de interés (tanto por uno)"}));
    // The map has eight entries for ten exported values, and a missing price stays in it as none
    // under its key.
    auto dicc = pr->diccPreciosCombustibles();
    EXPECT_EQ(dicc.size(), 8u);
    EXPECT_TRUE(dicc["GLP"].esNone());
    EXPECT_EQ(dicc["Gasóleo-C"], Valor(5.0));

    // Completing fills only what is unset: 0.0 and 5.0 survive, and the increment becomes 5.0. The
    // defaults for GLP and the interest rate equal the values read earlier, so the rest of the
    // list matches the imported one.
    pr->completarPreciosEnergia();
    EXPECT_TRUE(pr->estanTodosPreciosEnergia());
    EXPECT_EQ(pr->exportarAAplicacionQiv(), Valor::lista({"0.0", "5.0", "0.18", "0.08", "0.15",
                                                          "0.09", "0.05", "0.05", "5.0", "1.5"}));
}

TEST_F(DatosProyecto, ListaAdministrativaIdaYVuelta) {
    auto p = proyecto();
    auto admin = de<DatosAdministrativos>(p, "datosAdministrativos");
    auto cliente = de<DatosCliente>(p, "datosCliente");
    auto cert = de<DatosCertificador>(p, "datosCertificador");
    Valor L = listaAdmin();
    L[14] = Valor(8001.0);  // a postcode the host kept as a number
    L[18] = Valor("08002");
    L[24] = Valor(8003);
    // A real province is needed at 17 and 22, because an unknown one is exported as empty text and
    // would not come back.
    L[17] = Valor("Valladolid");
    L[22] = Valor("Valladolid");
    for (modelo::Model* r :
         {static_cast<modelo::Model*>(admin.get()), static_cast<modelo::Model*>(cliente.get()),
          static_cast<modelo::Model*>(cert.get())}) {
        // All three records hold the same list object, not copies, and each reads its own
        // positions from it.
        r->set("datosOriginalQiv", L);
    }
    admin->importarDeQiv();
    cliente->importarDeQiv();
    cert->importarDeQiv();
    EXPECT_TRUE(admin->get("datosOriginalQiv").valor().mismoObjeto(L));
    EXPECT_EQ(admin->get("codigoPostal").valor(), Valor("08001"));
    EXPECT_EQ(cliente->get("contacto").valor(), Valor("item6"));
    EXPECT_EQ(cert->get("codigoPostal").valor(), Valor("08003"));

    // Without an argument the administrative record builds the whole list of 26; the client and
    // the certifier then write into that same object, so it has to be exported first.
    Valor datos = admin->exportarAAplicacionQiv();
    ASSERT_EQ(datos.size(), 26u);
    Valor mismo = cliente->exportarAAplicacionQiv(datos);
    EXPECT_TRUE(mismo.mismoObjeto(datos));
    cert->exportarAAplicacionQiv(datos);
    // Everything read comes back; the location comes from the project.
    for (int i : {0, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 19, 20, 21, 22, 23, 25})
        EXPECT_EQ(datos[i], L[i]) << i;
    // Postcodes are left out of the loop above because they change type: the number 8001.0 comes
    // back as the text "08001", and 8003 as "08003".
    EXPECT_EQ(datos[14], Valor("08001"));
    EXPECT_EQ(datos[18], Valor("08002"));
    EXPECT_EQ(datos[24], Valor("08003"));
    EXPECT_EQ(datos[15], L[15]);
    // Positions 2 to 4 held "item2" to "item4" in the list read, yet the project's location
    // replaces them.
    EXPECT_EQ(datos[2], Valor("Medina del Campo"));
    EXPECT_EQ(datos[3], Valor("Valladolid"));
    EXPECT_EQ(datos[4], Valor(""));
    EXPECT_EQ(admin->getDireccion(), "item1, 08001, Medina del Campo (Valladolid)");
}

// Position 2 takes a locality from the list or "Otro", 3 the province and 4 the locality as typed.
// "Villa Inventada" gives "Otro", "Valladolid", "Villa Inventada". An unknown province blanks 2
// and 3 but keeps the typed locality in 4, even one that is listed under another province.
TEST_F(DatosProyecto, UbicacionFueraDeLaListaOConProvinciaErronea) {
    struct Caso {
        const char* provincia;
        const char* localidad;
        Valor p2, p3, p4;
    } casos[] = {
        {"Valladolid", "Villa Inventada", "Otro", "Valladolid", "Villa Inventada"},
        {"Valladolid", "Otro", "Otro", "Valladolid", "Otro"},
        {"Valladolid", "", "", "Valladolid", ""},
        {"Provincia Inventada", "Medina del Campo", "", "", "Medina del Campo"},
    };
    for (const auto& c : casos) {
        auto p = proyecto();
        p->set("provincia", c.provincia);
        p->set("localidad", c.localidad);
        Valor datos = de<DatosAdministrativos>(p, "datosAdministrativos")->exportarAAplicacionQiv();
        EXPECT_EQ(datos[2], c.p2) << c.localidad;
        EXPECT_EQ(datos[3], c.p3) << c.localidad;
        EXPECT_EQ(datos[4], c.p4) << c.localidad;
    }
}

TEST_F(DatosProyecto, ExportarCertificadorYClienteSoloTocaSusPosiciones) {
    auto p = proyecto();
    auto cliente = de<DatosCliente>(p, "datosCliente");
    auto cert = de<DatosCertificador>(p, "datosCertificador");
    // An unknown province is exported as empty text but stays in the record, as the JSON check at
    // the end shows.
    cliente->set("provincia", "Provincia Inventada");
    cert->set("provincia", "Provincia Inventada");
    cert->set("codigoPostal", 47400.0);
    Valor datos = listaAdmin();
    cliente->exportarAAplicacionQiv(datos);
    cert->exportarAAplicacionQiv(datos);
    EXPECT_EQ(datos[17], Valor(""));
    EXPECT_EQ(datos[22], Valor(""));
    EXPECT_EQ(datos[24], Valor("47400"));
    for (int i : {0, 1, 2, 3, 4, 14, 15}) EXPECT_EQ(datos[i], listaAdmin()[i]) << i;

    // A list too short for the client's positions throws; it is not extended. Importing into a new
    // client, which has no list set, throws too and leaves its name empty.
    Valor corta = Valor::lista({1, 2, 3});
    EXPECT_THROW(cliente->exportarAAplicacionQiv(corta), qv4z::ErrorValor);
    auto nuevo = modelo::crear<DatosCliente>();
    EXPECT_THROW(nuevo->importarDeQiv(), qv4z::ErrorValor);
    EXPECT_EQ(nuevo->get("nombre").valor(), Valor(""));

    auto json = cert->getDiccParaJson();
    EXPECT_EQ(json.size(), 11u);
    EXPECT_EQ(json["provinciaTecnico"], "Provincia Inventada");
}

// The client's province and locality as our energy-data writer puts them (beside the
// other customer children) and in the building namespace.
TEST_F(DatosProyecto, ClienteDeLaExtensionConProvinciaYLocalidad) {
    const std::string d = "http://ejemplo.es/datosEnergeticosDelEdificio";
    const std::string sb = "http://ejemplo.es/Spain/Building";
    // A child in the default namespace wins over the same one under sb, which serves as a
    // fallback: with Soria and Ávila both present, Soria is taken. Missing children differ by
    // field: the province becomes "", the locality "-".
    struct Caso {
        const char* hijos;
        const char* provincia;
        const char* localidad;
    } casos[] = {
        {"<State>Soria</State><City>Almazán</City>", "Soria", "Almazán"},
        {"<sb:State>Soria</sb:State><sb:City>Almazán</sb:City>", "Soria", "Almazán"},
        {"<State>Soria</State><sb:State>Ávila</sb:State>", "Soria", "-"},
        {"<Name>Cliente</Name>", "", "-"},
    };
    for (const auto& c : casos) {
        const std::string texto = "<Drelkxml xmlns=\"" + d + "\" xmlns:sb=\"" + sb +
                                  "\"><EPC><QIV><CustomerData>" + c.hijos +
                                  "</CustomerData></QIV></EPC></Drelkxml>";
        auto doc = DocumentoDrelk::desdeTexto(texto, "x.xml", {{"d", d}, {"sb", sb}});
        auto cliente = de<DatosCliente>(proyecto(), "datosCliente");
        cliente->importarDesdeDrelkAQiv(doc->raiz());
        EXPECT_EQ(cliente->getText("provincia"), c.provincia) << c.hijos;
        EXPECT_EQ(cliente->getText("localidad"), c.localidad) << c.hijos;
    }
}

TEST_F(DatosProyecto, DatosGeneralesExportadosSinCambiarElProyecto) {
    auto p = proyecto();
    auto gen = de<DatosGenerales>(p, "datosGenerales");
    gen->set("normativaVigente", "Anterior");
    gen->set("anyoConstruccion", 1975);
    gen->set("blowerDoorTestQ50", 4.5);
    gen->set("blowerDoorTestN", 5);
    Valor datos = gen->exportarAAplicacionQiv();
    ASSERT_EQ(datos.size(), 21u);
    // Zones of the host's locality go to the host; the project keeps its own.
    EXPECT_EQ(datos[4], Valor("D2"));
    EXPECT_EQ(datos[5], Valor("II"));
    EXPECT_EQ(datos[15], Valor("Y"));
    EXPECT_EQ(p->get("HE1").valor(), Valor("A1"));
    EXPECT_EQ(p->get("NBE").valor(), Valor("V"));
    EXPECT_EQ(datos[0], Valor("Anterior"));
    EXPECT_EQ(datos[1], Valor("Bloque de Viviendas"));
    // Area and height go out with two decimals and the number of floors with one: 120 gives
    // "120.00" and 3.0 gives "3.0".
    EXPECT_EQ(datos[6], Valor("120.00"));
    EXPECT_EQ(datos[7], Valor("2.50"));
    EXPECT_EQ(datos[8], Valor("3.0"));
    // The float 4.5 goes out as "4.50", while the integer 5 in blowerDoorTestN goes out as empty
    // text; that field's validator also rejects an integer.
    EXPECT_EQ(datos[13], Valor::lista({false, "4.50", ""}));
    EXPECT_EQ(datos[14], Valor(false));
    EXPECT_EQ(datos[19], Valor("1975"));

    // With a locality outside the list there is no zone to look up, so the project's own HE1
    // decides: position 15 becomes the representative city of D3, not the stored NBE.
    p->set("localidad", "Villa Inventada");
    p->set("HE1", "D3");
    p->set("superficie", "");
    datos = gen->exportarAAplicacionQiv();
    EXPECT_EQ(datos[3], Valor("Otro"));
    EXPECT_EQ(datos[12], Valor("Villa Inventada"));
    EXPECT_EQ(datos[15], Valor(instanciaClaseLocalizacionQiv().getCiudadRepresentativa("D3")));
    EXPECT_EQ(datos[6], Valor(""));
    p->set("HE1", "Z9");  // fails its choices: no zone, no city
    datos = gen->exportarAAplicacionQiv();
    EXPECT_EQ(datos[4], Valor(""));
    EXPECT_EQ(datos[15], Valor(""));
}

TEST_F(DatosProyecto, DatosGeneralesImportadosYValidados) {
    auto gen = modelo::crear<DatosGenerales>();
    Valor L = Valor::lista();
    for (int i = 0; i < 21; ++i) L.push(Valor(""));
    L[0] = Valor("Anterior");
    // The first item is false, so the two figures after it are not taken and the Q50 value stays
    // none.
    L[13] = Valor::lista({false, 4.5, 2.0});
    L[19] = Valor("1978");
    gen->set("datosOriginalQiv", L);
    gen->importarDeQiv();
    EXPECT_TRUE(gen->get("blowerDoorTestQ50").esNone());
    EXPECT_EQ(gen->get("anyoConstruccion").valor(), Valor("1978"));

    // Whether an image is compulsory comes from the map passed in: only "required" makes an empty
    // field an error, while another value or no entry lets it pass.
    EXPECT_EQ(gen->validador_imagen({{"imagen", "required"}}),
              modelo::Errores{"El campo es obligatorio"});
    EXPECT_TRUE(gen->validador_imagen({{"imagen", "no"}}).empty());
    EXPECT_TRUE(gen->validador_plano({}).empty());
    gen->set("plano", "iVBORw0KGgo=");
    EXPECT_TRUE(gen->validador_plano({{"plano", "required"}}).empty());

    // The record holds this same list, so changing the item here is enough for the next import to
    // see it. A Q50 of 0.0 counts as a value; the integer 5 is not a float, and that one error
    // makes the whole record incorrect.
    L[13] = Valor::lista({true, 0.0, 5});
    gen->importarDeQiv();
    EXPECT_TRUE(gen->validador_blowerDoorTestQ50({}).empty());
    EXPECT_EQ(gen->validador_blowerDoorTestN({}), modelo::Errores{"El campo debe ser flotante"});
    EXPECT_FALSE(gen->esCorrecto());

    // The item must be a list of three: two items, none at all or plain text make the import
    // throw.
    for (Valor malo : {Valor::lista({true, 1.0}), Valor::lista(), Valor("x")}) {
        L[13] = malo;
        EXPECT_THROW(gen->importarDeQiv(), qv4z::ErrorValor) << malo.repr();
    }
    gen->set("datosOriginalQiv", Valor::lista({1, 2, 3}));
    EXPECT_THROW(gen->importarDeQiv(), qv4z::ErrorValor);
}

TEST_F(DatosProyecto, DatosInformeFechas) {
    auto inf = modelo::crear<DatosInforme>();
    inf->importarDeQiv();  // the blank list: dates "//" are no dates
    Valor vacia = Valor::lista({"", "", ""});
    EXPECT_EQ(inf->exportarAAplicacionQiv(), Valor::lista({"", "", "", "", "", vacia, vacia}));

    // Dates travel as day, month and year texts and come back padded to two, two and four digits:
    // "5", "3", "2019" gives "05", "03", "2019", and the year "987" gives "0987".
    Valor L = Valor::lista({"A", "B", "C", "coment", "doc", Valor::lista({"5", "3", "2019"}),
                            Valor::lista({"1", "2", "987"})});
    inf->set("datosOriginalQiv", L);
    inf->importarDeQiv();
    EXPECT_EQ(inf->exportarAAplicacionQiv(),
              Valor::lista({"A", "B", "C", "coment", "doc", Valor::lista({"05", "03", "2019"}),
                            Valor::lista({"01", "02", "0987"})}));

    // The first date lacks its year and the second is absent. Both become none without an error,
    // and the export still has seven positions.
    L = Valor::lista({"A", "B", "C", "coment", "doc", Valor::lista({"5", "3"})});
    inf->set("datosOriginalQiv", L);
    inf->importarDeQiv();
    EXPECT_TRUE(inf->get("fechaInforme").esNone());
    EXPECT_TRUE(inf->get("fechaVisita").esNone());
    EXPECT_EQ(inf->exportarAAplicacionQiv().size(), 7u);

    // An empty list clears the fields: the comment read before becomes none, it isn't kept.
    inf->set("datosOriginalQiv", Valor::lista());
    inf->importarDeQiv();
    EXPECT_TRUE(inf->get("comentarios").esNone());
    EXPECT_TRUE(L.size() == 6u);  // the host's list is never changed
}

TEST_F(DatosProyecto, InformacionExtraSinArgumentosYConNombre) {
    auto vacia = modelo::crear<InformacionExtra>();
    EXPECT_EQ(vacia->get("nombre").valor(), Valor(""));
    EXPECT_EQ(vacia->get("informacion").valor(), Valor(""));
    auto p = modelo::crear<Proyecto>();
    auto r = InformacionExtra::nueva("norv", "{}");
    // Setting the project is what makes the record appear in the project's "informacionExtra"
    // relation; nueva() gives only the name and the content.
    r->set("proyecto", p);
    EXPECT_EQ(p->relacionados("informacionExtra").size(), 1u);
    EXPECT_EQ(r->get("informacion").valor(), Valor("{}"));
}

}  // namespace
