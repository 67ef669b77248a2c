// A measure set with the host stand-in: reading it from a host group, handing
// it back, rating it, the improved project, the savings, and the project's
// import and export steps of its sets. The rated project is the shipped sample,
// whose measure group "Rehabilitación integral" is the small host group used here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/miDjangoModel_v122/encodedDict.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/muestrasQiv.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace fs = std::filesystem;
namespace grupos = qv4z::MedidasDeMejora::objetoGrupoMejoras;

const fs::path kEjemplo = pruebas::muestraQiv();

// The services entry of a group without equipment measures. It goes second in the pair that a
// group keeps as its "mejoras", after the envelope measures.
Valor sinServicios() {
    return Valor::lista({Valor(""), Valor::lista(), Valor(false)});
}

// Each test gets a newly imported sample, so it may alter the snapshot, the sets or the cost rows
// without upsetting the next one.
class Intercambio : public ::testing::Test {
  protected:
    // Runs once for the suite: the host application is started and the model classes are set up
    // before any project is created.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    void SetUp() override {
        Proyecto::resetTodosObjetos();
        p = Proyecto::crear();
        // The import also makes the set of the sample's own group, so p already has one set when a
        // test begins.
        importarDeArchivoQiv(*p, kEjemplo);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a project
        // that was not read properly.
        ASSERT_TRUE(p->casoValido());
    }

    // A set that belongs to p but has neither a host group nor results yet; importing, exporting
    // or converting it is what the tests add.
    std::shared_ptr<ConjuntoMedidaMejora> conjuntoVacio(const std::string& nombre) {
        auto c = modelo::crear<ConjuntoMedidaMejora>();
        c->set("nombre", nombre);
        c->set("proyecto", p);
        return c;
    }
    // A host group with the given envelope rows and no equipment. A caller can pass a malformed
    // row, as the group is built without reading it.
    static std::shared_ptr<grupos::grupoMedidasMejora> grupo(Valor envolvente) {
        auto g = grupos::grupoMedidasMejora::crear(
            {Valor("Grupo"), Valor(), Valor::lista({std::move(envolvente), sinServicios()})});
        g->set("caracteristicas", Valor("Descripción"));
        return g;
    }

    std::shared_ptr<Proyecto> p;
    pruebas::CarpetaTemporal carpeta;
};

// Importing the project is enough to have the set rated: its results are there without any further
// call.
TEST_F(Intercambio, TheSampleGroupBecomesARatedSetWithItsFigures) {
    const auto conjuntos = conjuntosDe(*p);
    ASSERT_EQ(conjuntos.size(), 1u);
    auto c = conjuntos[0];
    EXPECT_EQ(c->getText("nombre"), "Rehabilitación integral");
    EXPECT_TRUE(tieneConjuntos(*p));
    ASSERT_TRUE(c->resultados());
    EXPECT_GT(c->porcReduccionEnPrimNoRen(), 25.0);
    EXPECT_GT(c->porcAhorroDdaBrutaCal(), 0.0);
    // The saving is the difference of two yearly costs, the project's less the set's, so it is
    // positive when the set is cheaper to run.
    EXPECT_DOUBLE_EQ(c->ahorroEconomicoAnual(),
                     costeEnergeticoAnual(*p) - c->costeEnergeticoAnual());
    EXPECT_GT(c->ahorroEnPrimNoRen(), 0.0);
    // The heat pump replaces the gas boiler.
    EXPECT_EQ(c->getListadoCombustiblesUtilizados(), std::vector<std::string>{"Electricidad"});
    // The dictionary for JSON must carry the same rating letter that the set's results hold.
    const auto json = p->getDiccParaJson();
    ASSERT_EQ(json["conjuntos"].size(), 1u);
    EXPECT_EQ(json["conjuntos"][0]["enPrimNoRen_nota"],
              c->resultados()->get("enPrimNoRen_nota").str());
}

// Importing replaces the content of a set: its measures, group, description and results all come
// from the new group.
TEST_F(Intercambio, ASecondImportReplacesWhatTheFirstMade) {
    auto c = conjuntoVacio("S");
    auto vieja = modelo::crear<MedidaMejoraPT>();
    vieja->set("nombre", "Vieja");
    vieja->set("conjunto", c);
    // The group has no envelope row and no equipment, so any measure left afterwards would be a
    // leftover.
    auto g = grupo(Valor::lista());
    c->importarDeQiv(Valor(g));
    EXPECT_TRUE(c->medidas().empty());
    // The old measure is taken out of the register as well, not merely detached from the set.
    EXPECT_FALSE(vieja->registrado());
    // The set keeps the host's group itself and not a copy, so what is exported later goes back to
    // the same object.
    EXPECT_TRUE(c->conjuntoQiv().mismoObjeto(Valor(g)));
    EXPECT_EQ(c->getText("caracteristicas"), "Descripción");
    ASSERT_TRUE(c->resultados());
}

// The group has to be read in full before the old measures are removed; otherwise a failure
// halfway would leave the set empty.
TEST_F(Intercambio, AMalformedGroupIsAnErrorNamingTheSetAndChangesNothing) {
    auto c = conjuntoVacio("S");
    auto m = modelo::crear<MedidaMejoraPT>();
    m->set("nombre", "M");
    m->set("conjunto", c);
    // The row has a single item, where a name, a type and data are required.
    auto g = grupo(Valor::lista({Valor::lista({Valor("Solo nombre")})}));
    try {
        c->importarDeQiv(Valor(g));
        FAIL() << "a malformed group was read";
    } catch (const modelo::ErrorModelo& e) {
        // The message starts with the set's name, so a user with several sets can tell which one
        // failed.
        EXPECT_TRUE(std::string(e.what()).starts_with("Conjunto de medidas de mejora 'S': "))
            << e.what();
    }
    // The old measure is still registered and in the set, and no group was stored: the failed
    // import left no trace.
    EXPECT_TRUE(m->registrado());
    EXPECT_EQ(c->medidas().size(), 1u);
    EXPECT_TRUE(c->conjuntoQiv().esNone());
    EXPECT_THROW(c->importarDeQiv(Valor()), modelo::ErrorModelo);
}

// The first export makes the group and later ones update it, so the host's references to the group
// stay valid.
TEST_F(Intercambio, ExportWritesTheCurrentNameAndAnEmptyServicesEntry) {
    auto c = conjuntoVacio("Antes");
    const Valor g = c->exportarAAplicacionQiv();
    // A set without measures still writes both entries of the pair, an empty envelope list and the
    // services entry.
    EXPECT_TRUE(g.comoObjeto()->get("mejoras") == Valor::lista({Valor::lista(), sinServicios()}));
    EXPECT_EQ(g.comoObjeto()->get("caracteristicas"), Valor(""));
    c->set("nombre", "Después");
    c->set("caracteristicas", "Texto");
    const Valor g2 = c->exportarAAplicacionQiv();
    // Same object as before, now with the new name and description.
    EXPECT_TRUE(g2.mismoObjeto(g));
    EXPECT_EQ(g2.comoObjeto()->get("nombre"), Valor("Después"));
    EXPECT_EQ(g2.comoObjeto()->get("caracteristicas"), Valor("Texto"));
    // Exporting does not rate the set; the results appear only after calculoCalificacion().
    EXPECT_FALSE(c->resultados());
    c->calculoCalificacion();
    EXPECT_TRUE(c->resultados());
}

// The measures join the set as window, insulation, bridge, insulation and are named M0 to M3. The
// export sorts them by kind and keeps the order within a kind, which gives M1, M3, M0, M2.
TEST_F(Intercambio, ExportPutsInsulationThenWindowsThenBridges) {
    auto c = conjuntoVacio("Orden");
    auto h = modelo::crear<MedidaMejoraHueco>();
    auto a1 = modelo::crear<MedidaMejoraAislamiento>();
    auto pt = modelo::crear<MedidaMejoraPT>();
    auto a2 = modelo::crear<MedidaMejoraAislamiento>();
    int i = 0;
    // The names follow the order of joining, so the checks below can read the new order from them.
    for (const std::shared_ptr<MedidaMejora>& m :
         std::vector<std::shared_ptr<MedidaMejora>>{h, a1, pt, a2}) {
        m->set("nombre", "M" + std::to_string(i++));
        m->set("conjunto", c);
    }
    pt->set("tipo", "Contorno de hueco");
    const Valor g = c->exportarAAplicacionQiv();
    const Valor& env = g.comoObjeto()->get("mejoras")[0];
    ASSERT_EQ(env.size(), 4u);
    EXPECT_EQ(env[0][0], Valor("M1"));
    EXPECT_EQ(env[1][0], Valor("M3"));
    EXPECT_EQ(env[2][0], Valor("M0"));
    EXPECT_EQ(env[3][0], Valor("M2"));
}

// Duplicating must give the copy a group of its own. Sharing the source's group would carry the
// new name and the new rating over to the source.
TEST_F(Intercambio, DuplicateImportsTheRenamedCopyAndLeavesTheSourceGroup) {
    auto fuente = conjuntosDe(*p)[0];
    const Valor grupoFuente = fuente->conjuntoQiv();
    // The source's rated building is kept from before the copy is made, to show later that rating
    // the copy did not replace it.
    const Valor edificio = grupoFuente.comoObjeto()->get("datosNuevoEdificio");
    // With a null first argument the copy goes to the source's own project.
    const auto copia = fuente->duplicar(nullptr, "Copia");
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->getText("nombre"), "Copia");
    EXPECT_EQ(copia->proyecto(), p);
    EXPECT_FALSE(copia->conjuntoQiv().mismoObjeto(grupoFuente));
    EXPECT_EQ(copia->conjuntoQiv().comoObjeto()->get("nombre"), Valor("Copia"));
    EXPECT_TRUE(copia->resultados());
    EXPECT_TRUE(grupoFuente.comoObjeto()->get("datosNuevoEdificio").mismoObjeto(edificio));
    EXPECT_EQ(grupoFuente.comoObjeto()->get("nombre"), Valor("Rehabilitación integral"));
    EXPECT_EQ(copia->medidas().size(), fuente->medidas().size());

    // A copy whose measures cannot be read is not left behind.
    auto roto = conjuntoVacio("Roto");
    // Storing a group does not read it, so the bad row is noticed only when the copy is imported.
    roto->setConjuntoQiv(Valor(grupo(Valor::lista({Valor("no es una fila")}))));
    const auto antes = conjuntosDe(*p).size();
    EXPECT_THROW(roto->duplicar(nullptr, "Copia rota"), modelo::ErrorModelo);
    // The count already includes the set "Roto" itself, so an equal count means that the half-made
    // copy was removed.
    EXPECT_EQ(conjuntosDe(*p).size(), antes);
}

// Converting a set makes a full project out of its improved building and links the two both ways:
// the set finds it through proyectoMejorado() and the project finds the set through
// "conjuntoMejora".
TEST_F(Intercambio, ImprovedProjectIsNamedBuiltAndReplaced) {
    auto c = conjuntoVacio("Fachada");
    registroDe<DatosAdministrativos>(*p, "datosAdministrativos").set("nombre", "Vivienda");
    // The capitals show what happens to the file name: the path is put in lower case while the
    // set's name keeps its own, so it ends in "casa-Fachada.qiv".
    snapshot(*p).set("filename", Valor("C:\\Obras\\Casa.QIV"));
    auto primero = c->convierteEnCasoBase();
    EXPECT_EQ(c->proyectoMejorado(), primero);
    EXPECT_EQ(primero->getText("nombre"), "Vivienda -MM: Fachada");
    // The new name is written in the administrative data as well as in the project, so the two
    // cannot disagree.
    EXPECT_EQ(registroDe<>(*primero, "datosAdministrativos").getText("nombre"),
              "Vivienda -MM: Fachada");
    EXPECT_EQ(snapshot(*primero).filename(), Valor("c:\\obras\\casa-Fachada.qiv"));
    EXPECT_EQ(primero->relacionado("conjuntoMejora"), std::static_pointer_cast<modelo::Model>(c));
    EXPECT_TRUE(primero->relacionados("zonas").empty());
    EXPECT_EQ(primero->get("localidad"), p->get("localidad"));
    // The improved openings are copies: the group keeps the host's own objects.
    const Valor huecos = c->conjuntoQiv().comoObjeto()->get("huecosMejorados");
    ASSERT_GT(huecos.size(), 0u);
    // The group still holds the opening as estimated, while the improved project below has it as
    // known. Converting the host's own object would change the group too.
    EXPECT_EQ(huecos[0].comoObjeto()->get("__tipo__"), Valor("HuecoEstimadas"));
    const Valor copias = snapshot(*primero).datosEnvolvente()[1];
    EXPECT_EQ(copias[0].comoObjeto()->get("__tipo__"), Valor("HuecoConocidas"));
    EXPECT_EQ(copias.size(), huecos.size());
    // A second run makes a new project and takes the previous one out of the register, so a set
    // never has two improved projects.
    auto segundo = c->convierteEnCasoBase();
    EXPECT_NE(segundo, primero);
    EXPECT_FALSE(primero->registrado());
    // A run that fails leaves the stored project and nothing of its own.
    const auto antes = Proyecto::objects.all().size();
    // An envelope without its parts makes the conversion fail. The number of projects must then be
    // as before, and the set must still point to the last good one.
    snapshot(*p).set("datosEnvolvente", Valor::lista());
    EXPECT_THROW(c->convierteEnCasoBase(), modelo::ErrorModelo);
    EXPECT_EQ(Proyecto::objects.all().size(), antes);
    EXPECT_EQ(c->proyectoMejorado(), segundo);
}

// One unreadable group must not stop the import of the rest. A set is still made for it, so that
// its group is not lost when the project is exported.
TEST_F(Intercambio, AGroupThatCannotBeReadIsKeptWithANoticeAndGoesBackUnchanged) {
    auto malo = grupo(Valor::lista({Valor::lista({Valor("Solo nombre")})}));
    malo->set("nombre", Valor("Malo"));
    Valor lista = snapshot(*p).listadoConjuntosMMUsuario();
    // Copies of a Valor share the same list, so pushing to this one adds the group to the
    // project's snapshot.
    lista.push(Valor(malo));
    // A set of another project holding the same group is not taken over.
    auto otro = Proyecto::crear();
    auto ajeno = modelo::crear<ConjuntoMedidaMejora>();
    ajeno->set("nombre", "Ajeno");
    ajeno->set("proyecto", otro);
    // A set elsewhere already holds this very group. Looking for the set by its group alone would
    // find this one, so the search has to stay within the project.
    ajeno->setConjuntoQiv(Valor(malo));
    // Only the sets are removed; the host's groups remain in the snapshot, and the import below
    // makes both sets from them.
    for (const auto& c : conjuntosDe(*p)) borrarConjunto(*p, c->getText("nombre"));
    EXPECT_FALSE(tieneConjuntos(*p));
    importarDeQivConjuntosMM(*p);
    const auto conjuntos = conjuntosDe(*p);
    ASSERT_EQ(conjuntos.size(), 2u);
    auto c = conjuntos[1];
    EXPECT_EQ(c->getText("nombre"), "Malo");
    EXPECT_EQ(ajeno->proyecto(), otro);
    // Named once, in the words of the set lists, and the reason alone after it.
    EXPECT_EQ(avisosImportacion(*p).back(),
              "conjunto de medidas de mejora «Malo»: no se ha importado (una medida de envolvente "
              "del conjunto «Malo» no tiene [nombre, tipo, datos])");
    // A set whose measures were not read has none to write. The export must hand back the old
    // content as it is, and not an empty list in its place.
    const Valor mejoras = malo->mejoras();
    EXPECT_TRUE(c->exportarAAplicacionQiv().mismoObjeto(Valor(malo)));
    EXPECT_TRUE(malo->mejoras().mismoObjeto(mejoras));
    // A set is looked up among those of the given project, so the name of another project's set is
    // an error.
    EXPECT_THROW(borrarConjunto(*p, "Ajeno"), modelo::ErrorModelo);
}

// Host groups no set is made of (a whole-building measure whose file is gone,
// an object of another class) go back at their places, with their cost rows,
// when the project is exported.
TEST_F(Intercambio, GroupsNoSetIsMadeOfGoBackInPlaceWithTheirCostRows) {
    // The path points into the temporary folder, but no such file is ever written there.
    auto perdida = grupos::mejoraEdificioCompleto::crear(
        {Valor("perdida.qiv"), Valor(), Valor((carpeta.ruta() / "perdida.qiv").string())});
    const Valor sinArchivo{std::shared_ptr<qv4z::ObjetoHost>(perdida)};
    const Valor ajeno = Valor::lista({Valor("no es un grupo")});
    Valor lista = snapshot(*p).listadoConjuntosMMUsuario();
    // One group goes before the sample's and one after it, so keeping them merely at the end, or
    // at the start, would fail the test.
    lista.insertar(0, sinArchivo);
    lista.push(ajeno);
    // The cost row is tied to its group by the name at index 1.
    const Valor fila =
        Valor::lista({Valor("Todo"), Valor("perdida.qiv"), Valor::bytes("Edificio completo"),
                      Valor("30.0"), Valor("1000.0"), Valor("0.0")});
    snapshot(*p).datosAnalisis()[2].push(fila);
    // A deep copy, because an export that changed the rows in place would also change a plain copy
    // and the comparison would prove nothing.
    const Valor costesAntes = snapshot(*p).datosAnalisis()[2].copiaProfunda();
    importarDeQivConjuntosMM(*p);
    ASSERT_EQ(conjuntosDe(*p).size(), 1u);

    // The second round checks that exporting again neither repeats the kept groups and rows nor
    // moves them.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        p->exportarAAplicacionQiv();
        const Valor grupos = snapshot(*p).listadoConjuntosMMUsuario();
        ASSERT_EQ(grupos.size(), 3u);
        EXPECT_TRUE(grupos[0].mismoObjeto(sinArchivo));
        EXPECT_EQ(grupos[1].comoObjeto()->get("nombre"), Valor("Rehabilitación integral"));
        EXPECT_TRUE(grupos[2].mismoObjeto(ajeno));
        EXPECT_EQ(snapshot(*p).datosAnalisis()[2], costesAntes);
    }
}

// A whole-building group is named after its file, whatever its dots; its set takes the name
// before the first dot, and the export gives its cost row back under the group's name, where the
// host and the next import find it (it went under the set's name followed by ".qiv").
TEST_F(Intercambio, AWholeBuildingCostRowGoesBackUnderItsGroupsName) {
    // Each case reads the project from this copy, next to which the improved building's file is
    // placed.
    fs::copy_file(kEjemplo, carpeta.ruta() / "base.qiv");
    // "fase.2.qiv" shows that the set's name ends at the first dot and not at the extension, and
    // "Obra.QIV" that capitals are kept. The group's name cannot be rebuilt from "fase", so the
    // export has to remember it.
    const struct {
        const char* grupo;
        const char* conjunto;
    } casos[] = {{"mejorado.qiv", "mejorado"},
                 {"fase.2.qiv", "fase"},
                 {"ampliacion", "ampliacion"},
                 {"Obra.QIV", "Obra"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        // Unlike the lost file of the test above, this one exists and is a readable project, so a
        // set is made from the group.
        fs::copy_file(kEjemplo, carpeta.ruta() / c.grupo, fs::copy_options::overwrite_existing);
        auto q = Proyecto::crear();
        importarDeArchivoQiv(*q, carpeta.ruta() / "base.qiv");
        const Valor grupo{std::shared_ptr<qv4z::ObjetoHost>(grupos::mejoraEdificioCompleto::crear(
            {.nombre = Valor(c.grupo), .fileName = Valor((carpeta.ruta() / c.grupo).string())}))};
        snapshot(*q).listadoConjuntosMMUsuario().push(grupo);
        // The row names the group, extension included, and its cost must still reach the set,
        // whose name is shorter.
        snapshot(*q).datosAnalisis()[2].push(
            Valor::lista({Valor("Ampliación"), Valor(c.grupo), Valor::bytes("Edificio completo"),
                          Valor("30"), Valor("150000"), Valor("0")}));
        importarDeQivConjuntosMM(*q);
        const auto conjuntos = conjuntosDe(*q);
        ASSERT_EQ(conjuntos.size(), 2u);
        EXPECT_EQ(conjuntos[1]->getText("nombre"), c.conjunto);
        EXPECT_EQ(conjuntos[1]->inversion(), 150000.0);
        q->exportarAAplicacionQiv();
        std::vector<std::string> suyas;
        // Rows of the sample's own set are filtered out, leaving those of the whole-building group
        // with their name and cost.
        for (const Valor& f : snapshot(*q).datosAnalisis()[2].comoLista())
            if (f[1].str() != "Rehabilitación integral")
                suyas.push_back(f[1].str() + " " + f[4].str());
        // Exactly one row: written neither twice nor under the set's name. The text "150000" went
        // through a number and comes back as "150000.0".
        EXPECT_EQ(suyas, std::vector<std::string>{std::string(c.grupo) + " 150000.0"});
    }
}

// The analysis is a list of four: the first item is passed on as the same object, the second is
// rebuilt with ten entries, the third holds the cost rows and the fourth is none.
TEST_F(Intercambio, EconomicAnalysisLayoutAndAHostFileRoundTrip) {
    const Valor costesAntes = snapshot(*p).datosAnalisis()[2];
    ASSERT_EQ(costesAntes.size(), 4u);
    const Valor pasa = snapshot(*p).datosAnalisis()[0];
    exportarAAplicacionQivConjuntosYDatos(*p);
    const Valor d = snapshot(*p).datosAnalisis();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_TRUE(d[0].mismoObjeto(pasa));
    EXPECT_EQ(d[1].size(), 10u);
    EXPECT_TRUE(d[3].esNone());
    EXPECT_EQ(d[2], costesAntes);
    const fs::path ruta = carpeta.ruta() / "vuelta.qiv";
    // The second half goes through a real file: what was exported is saved and read into a new
    // project, which must find the same group, measures and cost rows.
    snapshot(*p).saveQiv(ruta);
    auto q = Proyecto::crear();
    importarDeArchivoQiv(*q, ruta);
    const auto conjuntos = conjuntosDe(*q);
    ASSERT_EQ(conjuntos.size(), 1u);
    const Valor g = conjuntos[0]->conjuntoQiv();
    EXPECT_EQ(g.comoObjeto()->get("nombre"), Valor("Rehabilitación integral"));
    EXPECT_EQ(g.comoObjeto()->get("mejoras")[0].size(), 3u);
    EXPECT_EQ(snapshot(*q).datosAnalisis()[2], costesAntes);
    // An empty path is refused with an error before anything could be written under no name.
    EXPECT_THROW(saveArchivoQiv(*p, ""), modelo::ErrorModelo);
}

}  // namespace

namespace {

// The whole-building measure's file looked for again under the project's folder.
TEST(CorrigeRuta, TakesARegularFileInsideTheProjectFolderOnly) {
    // This test does not use the fixture above, so it sets up the model classes itself.
    inicializarModels();
    pruebas::CarpetaTemporal carpeta;
    const fs::path base = carpeta.ruta() / "Obras" / "Nueva";
    fs::create_directories(base / "Mejora");
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // search looks for it.
    std::ofstream(base / "Mejora" / "mm.qiv") << "x";
    auto p = Proyecto::crear();
    // A whole-building group keeps the path of its file as its "mejoras", which is the value that
    // the correction rewrites.
    auto medida = [](const std::string& ruta) {
        auto m = grupos::mejoraEdificioCompleto::crear({Valor("mm.qiv"), Valor(), Valor(ruta)});
        return Valor(std::shared_ptr<qv4z::ObjetoHost>(m));
    };
    const Valor sinRuta = medida("D:\\Antiguo\\Obras\\Mejora\\mm.qiv");
    corrigeRutaDelArchivoDeLaMedidaDeMejora(*p, sinRuta);  // no project file: nothing tried
    EXPECT_EQ(sinRuta.comoObjeto()->get("mejoras"), Valor("D:\\Antiguo\\Obras\\Mejora\\mm.qiv"));

    snapshot(*p).set("filename", Valor((base / "casa.qiv").string()));
    // The old path shares only its end with the new place. Its leading folders have to be dropped
    // until "Mejora" and "mm.qiv" remain, which do exist under the project's folder.
    const Valor movida = medida("D:\\Antiguo\\Obras\\Mejora\\mm.qiv");
    corrigeRutaDelArchivoDeLaMedidaDeMejora(*p, movida);
    // The expected path is built from the canonical folder, since the temporary folder may itself
    // be reached through a link.
    EXPECT_EQ(movida.comoObjeto()->get("mejoras"),
              Valor((fs::canonical(base) / "Mejora" / "mm.qiv").string()));

    // A project named without a folder (norv run in its folder) lies in the current one.
    const fs::path antes = fs::current_path();
    // The current folder belongs to the whole process, so it is put back right after the call and
    // before the result is checked.
    fs::current_path(base);
    snapshot(*p).set("filename", Valor("casa.qiv"));
    const Valor aqui = medida("D:\\Antiguo\\Obras\\Mejora\\mm.qiv");
    corrigeRutaDelArchivoDeLaMedidaDeMejora(*p, aqui);
    fs::current_path(antes);
    EXPECT_EQ(aqui.comoObjeto()->get("mejoras"),
              Valor((fs::canonical(base) / "Mejora" / "mm.qiv").string()));
    // The full path is restored, because "casa.qiv" alone would now refer to a different folder.
    snapshot(*p).set("filename", Valor((base / "casa.qiv").string()));

    // A link in the folder that leads outside it is not followed.
    std::ofstream(carpeta.ruta() / "fuera.qiv") << "x";
    // The link has the name being looked for and leads to a regular file, so just its target
    // outside the folder tells it apart.
    fs::create_symlink(carpeta.ruta() / "fuera.qiv", base / "enlace.qiv");
    const Valor enlace = medida("/otra/enlace.qiv");
    corrigeRutaDelArchivoDeLaMedidaDeMejora(*p, enlace);
    // The path stays as it was: when no acceptable file is found the group is left alone.
    EXPECT_EQ(enlace.comoObjeto()->get("mejoras"), Valor("/otra/enlace.qiv"));
}

}  // namespace
