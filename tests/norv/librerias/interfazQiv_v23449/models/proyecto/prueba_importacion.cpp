// Import of a host project into the model records, and what the project reads
// back from its rated snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/climaHorario.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/tamanosRegistros.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace fs = std::filesystem;

// The expected values in the tests below are tied to the contents of this one sample, so editing
// the sample means revisiting them. The path hangs from NORV_RAIZ_FUENTE and not from the
// directory the tests are run in.
const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// Google Test builds a new fixture object for each test, so each one gets its own carpeta_, while
// the application and the models are started once and shared by the whole suite.
class Importacion : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. The registries then live on from test to
    // test, which is why the tests compare counts taken before and after a step and never expect
    // an absolute number.
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // Only composes the path and creates nothing on disk; the missing-file check further down
    // relies on that.
    fs::path temporal(const std::string& nombre) { return carpeta_.ruta() / nombre; }

  private:
    pruebas::CarpetaTemporal carpeta_;
};

TEST_F(Importacion, ElEjemploLlenaLosRegistrosYSeCalifica) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    EXPECT_EQ(p->get("programa").valor(), Valor("Residencial"));
    EXPECT_DOUBLE_EQ(p->getFloat("numeroVersion"), 2.3);
    EXPECT_DOUBLE_EQ(p->getFloat("superficie"), 1240.0);
    EXPECT_DOUBLE_EQ(p->getFloat("numeroPlantas"), 4.0);
    EXPECT_EQ(p->get("localidad").valor(), Valor("Medina del Campo"));
    EXPECT_EQ(p->get("HE1").valor(), Valor("D2"));
    EXPECT_EQ(p->get("tipoEdificio").valor(), Valor("Bloque de Viviendas"));
    EXPECT_EQ(p->get("perfilDeUso").valor(), Valor(""));

    auto admin = p->relacionado<DatosAdministrativos>("datosAdministrativos");
    auto cliente = p->relacionado<DatosCliente>("datosCliente");
    auto cert = p->relacionado<DatosCertificador>("datosCertificador");
    EXPECT_EQ(admin->get("nombre").valor(), Valor("Residencial Las Eras"));
    EXPECT_EQ(cliente->get("contacto").valor(), Valor("Ana Martín Herrero"));
    EXPECT_EQ(cert->get("titulacion").valor(), Valor("Arquitecto Técnico"));
    // The three records hold the snapshot's own administrative list.
    EXPECT_TRUE(admin->get("datosOriginalQiv").valor().mismoObjeto(p->qiv()->datosAdmin()));
    // Identity is checked, not equality: a copy of the list with the same contents would fail
    // here.
    EXPECT_TRUE(cert->get("datosOriginalQiv").valor().mismoObjeto(p->qiv()->datosAdmin()));
    auto gen = p->relacionado<DatosGenerales>("datosGenerales");
    EXPECT_EQ(gen->get("anyoConstruccion").valor(), Valor("1978"));
    EXPECT_TRUE(p->relacionado<PreciosEnergia>("preciosEnergia")->estanTodosPreciosEnergia());

    // The version comes back as bytes, composed from the number and the program: 2.3 and
    // "Residencial" give "QIVv2.3 Residencial".
    EXPECT_EQ(version(*p), Valor::bytesDesdeUtf8("QIVv2.3 Residencial"));
    // The winter letter is the zone without its closing digit, so "D2" gives "D".
    EXPECT_EQ(HE1invierno(*p), std::optional<std::string>("D"));
    // Every kind of the sample is read: nothing is left for the notes.
    const auto avisos = avisosImportacion(*p);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_GT(costeEnergeticoAnual(*p), 0.0);
    EXPECT_GT(costeEnergeticoRealAnual(*p), 0.0);
    const auto combustibles = getListadoCombustiblesUtilizados(*p);
    EXPECT_NE(std::find(combustibles.begin(), combustibles.end(), "Gas Natural"),
              combustibles.end());
    const auto clima = getValoresClimaHorarios(*p);
    EXPECT_FALSE(clima.empty());

    // A second import would double every record: it is refused naming the
    // project, which keeps what it had.
    const auto elementos = p->relacionados("cerramientos").size();
    const auto conjuntos = p->relacionados("conjuntos").size();
    // The four ways in are tried on the same filled project. The first two read the file again;
    // the last two take no path and work from the snapshot the project already holds. All must be
    // refused with the same error.
    for (const auto& segunda : std::initializer_list<std::function<void()>>{
             [&] { importarDeArchivoQiv(*p, kEjemplo); },
             [&] { importarDeArchivoQivCasoBase(*p, kEjemplo); }, [&] { importarDeQiv(*p); },
             [&] { importarDeQivCasoBaseDatosMinimosParaCalculo(*p); }}) {
        try {
            segunda();
            // Records the failure without leaving the test, so the remaining ways in are still
            // tried.
            ADD_FAILURE() << "importó dos veces";
        } catch (const modelo::ErrorModelo& e) {
            EXPECT_NE(std::string(e.what()).find("El proyecto «Residencial Las Eras» ya tiene "
                                                 "registros"),
                      std::string::npos)
                << e.what();
        }
    }
    // These sizes were taken before the four refused attempts, so a record added by any one of
    // them would show here.
    EXPECT_EQ(p->relacionados("cerramientos").size(), elementos);
    EXPECT_EQ(p->relacionados("conjuntos").size(), conjuntos);
    EXPECT_EQ(avisosImportacion(*p), avisos);

    // The measure-set step run again finds its sets by their host groups and
    // reads them anew: the same sets, with as many measures, and nothing more
    // in any registry.
    const auto antes = conjuntosDe(*p);
    std::vector<std::size_t> medidas;
    for (const auto& c : antes) medidas.push_back(c->medidas().size());
    // Taken after the sets and their measures have been read, so that the comparison at the end
    // covers only what the two reruns do.
    const auto tamanos = pruebas::tamanosRegistros();
    // Run twice on purpose: the first call repeats the step after a full import, the second
    // repeats it after a rerun, and neither may add anything.
    importarDeQivConjuntos(*p);
    importarDeQivConjuntos(*p);
    EXPECT_EQ(conjuntosDe(*p), antes);
    // The measures are asked for again through the sets obtained before the reruns, and each set
    // must report the number it had then.
    for (std::size_t i = 0; i < antes.size(); ++i)
        EXPECT_EQ(antes[i]->medidas().size(), medidas[i]) << i;
    EXPECT_EQ(pruebas::tamanosRegistros(), tamanos);
}

// An import is all or nothing: when it throws, the values set by hand, the snapshot and the
// registries must be as they were before the call.
TEST_F(Importacion, UnaImportacionFallidaDejaElProyectoComoEstaba) {
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    // Text with both a dot and a comma cannot be read as a number, which makes the import fail
    // with ErrorValor.
    host.datosGen[6] = Valor("1.240,50");  // typed with a decimal comma
    // A successful import turns this entry into an additional-information record, so one left
    // behind by the failed import would be caught by the counts below.
    host.diccInformacionExtra[Valor("norv")] = Valor("{}");
    const auto malo = temporal("coma.qiv");
    qv4z::application::escribirArchivoProyectoHost(malo, host);

    // A project with values of its own and no records yet.
    auto p = Proyecto::crear();
    auto admin = p->relacionado<DatosAdministrativos>("datosAdministrativos");
    // Counted once the project exists, so it is included and the failed import must add none.
    const auto proyectosAntes = Proyecto::objects.count();
    const auto extraAntes = InformacionExtra::objects.count();
    admin->set("nombre", "Cambiado a mano");
    p->set("superficie", 1240.0);
    const Valor generalesAntes = p->qiv()->datosGen();

    EXPECT_THROW(importarDeArchivoQiv(*p, malo), qv4z::ErrorValor);
    EXPECT_EQ(admin->get("nombre").valor(), Valor("Cambiado a mano"));
    EXPECT_DOUBLE_EQ(p->getFloat("superficie"), 1240.0);
    EXPECT_EQ(p->relacionados("informacionExtra").size(), 0u);
    EXPECT_EQ(Proyecto::objects.count(), proyectosAntes);
    EXPECT_EQ(InformacionExtra::objects.count(), extraAntes);
    EXPECT_EQ(p->qiv()->datosGen(), generalesAntes);

    // A missing file and an empty path fail too, with no particular exception type required, and
    // the value set by hand survives both.
    EXPECT_ANY_THROW(importarDeArchivoQiv(*p, temporal("no-existe.qiv")));
    EXPECT_ANY_THROW(importarDeArchivoQiv(*p, ""));
    EXPECT_EQ(admin->get("nombre").valor(), Valor("Cambiado a mano"));
}

// Covers the imports that take no file: from the project open in the host, in full or with the
// minimum for the calculation, and from a building object handed over directly.
TEST_F(Importacion, CaminosDesdeElAnfitrionEnMarcha) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.diccInformacionExtra[Valor("norv")] = Valor("{\"conjuntos\": []}");
    // The imports below that receive only the project read what is loaded here, so this has to
    // come first.
    qv4z::application::application()->main->cargarProyecto(host);

    auto completo = Proyecto::crear();
    importarDeAplicacionQiv(*completo);
    EXPECT_EQ(completo->relacionado("datosAdministrativos")->get("nombre").valor(),
              Valor("Residencial Las Eras"));
    EXPECT_DOUBLE_EQ(completo->getFloat("superficie"), 1240.0);
    // Fatal on purpose: the next line indexes the first record, which must not be reached if the
    // list is empty.
    ASSERT_EQ(completo->relacionados("informacionExtra").size(), 1u);
    EXPECT_EQ(completo->relacionados("informacionExtra")[0]->get("nombre").valor(), Valor("norv"));

    // Only what the rating needs: the additional records stay as made.
    auto minimo = Proyecto::crear();
    importarDeAplicacionQivCasoBaseSoloDatosNecesariosParaElCalculo(*minimo);
    EXPECT_DOUBLE_EQ(minimo->getFloat("superficie"), 1240.0);
    // The administrative record exists but its name is still none, although the loaded host
    // project has one.
    EXPECT_EQ(minimo->relacionado("datosAdministrativos")->get("nombre").valor(), Valor());
    EXPECT_EQ(minimo->relacionados("informacionExtra").size(), 0u);
    EXPECT_TRUE(minimo->casoValido());

    // From the host's rated building object, with the prices of the economic data.
    auto desdeEdificio = Proyecto::crear();
    importarDeDatosEdificioQiv(*desdeEdificio, completo->qiv()->datosEdificio(), Valor::lista(),
                               completo->qiv()->datosAnalisis(), Valor("QIVv2.3 Residencial"));
    EXPECT_EQ(desdeEdificio->get("HE1").valor(), Valor("D2"));
    EXPECT_TRUE(
        desdeEdificio->relacionado<PreciosEnergia>("preciosEnergia")->estanTodosPreciosEnergia());
    auto sinAnalisis = Proyecto::crear();
    // With the building alone, and no analysis or version text, the import throws, and the
    // project's zone stays none.
    EXPECT_ANY_THROW(importarDeDatosEdificioQiv(*sinAnalisis, completo->qiv()->datosEdificio()));
    EXPECT_TRUE(sinAnalisis->get("HE1").esNone());
}

TEST_F(Importacion, VersionYProgramaDelTextoDeVersion) {
    // Matching does not need the full name, since "Pequexo" still gives "Pequeño Terciario", but
    // it is case sensitive: "granterciario" is not recognised and falls back to "Residencial", as
    // does the unknown "Res".
    struct Caso {
        const char* version;
        const char* programa;
    } casos[] = {
        {"QIVv2.3 Residencial", "Residencial"},   {"QIVv2.3 PequeñoTerciario", "Pequeño Terciario"},
        {"QIVv2.3 Pequexo", "Pequeño Terciario"}, {"QIVv2.3 GranTerciario", "Gran Terciario"},
        {"QIVv2.3 granterciario", "Residencial"}, {"QIVv2.3 Res", "Residencial"},
    };
    for (const auto& c : casos) {
        auto p = Proyecto::crear();
        p->qiv()->set("version", Valor(c.version));
        importarDeQivVersion(*p);
        EXPECT_EQ(p->get("programa").valor(), Valor(c.programa)) << c.version;
    }
    auto p = Proyecto::crear();
    // Bytes are accepted as well as text. The number is stored as a value, so "QIVv3" is written
    // back as "QIVv3.0", and the program loses its space again.
    p->qiv()->set("version", Valor::bytesDesdeUtf8("QIVv3 PequeñoTerciario"));
    importarDeQivVersion(*p);
    EXPECT_EQ(p->get("programa").valor(), Valor("Pequeño Terciario"));
    EXPECT_EQ(version(*p), Valor::bytesDesdeUtf8("QIVv3.0 PequeñoTerciario"));
    // A version number that cannot be parsed is an error, unlike an unknown program name, which
    // falls back.
    p->qiv()->set("version", Valor("QIVvx.y Residencial"));
    EXPECT_ANY_THROW(importarDeQivVersion(*p));
    // A program outside the known ones gives none instead of an exception.
    p->set("programa", "Otro");
    EXPECT_TRUE(version(*p).esNone());
}

TEST_F(Importacion, RutaDelInformeYLetraDeInvierno) {
    // The last extension is replaced by an underscore, the maker and ".pdf". Only the last one
    // goes, so "casa.copia.qiv" keeps "casa.copia"; a name that is just ".qiv" has no extension to
    // remove; the underscore stays even when the maker is empty.
    struct Caso {
        const char* archivo;
        const char* fabricante;
        const char* informe;
    } casos[] = {
        {"C:\\obras\\casa.qiv", "X", "C:\\obras\\casa_X.pdf"},
        {"C:\\obras\\casa.qiv", "", "C:\\obras\\casa_.pdf"},
        {"C:\\obras\\casa", "X", "C:\\obras\\casa_X.pdf"},
        {"/obras/casa.copia.qiv", "X", "/obras/casa.copia_X.pdf"},
        {"/obras/.qiv", "X", "/obras/.qiv_X.pdf"},
        {"", "X", "_X.pdf"},
    };
    auto p = Proyecto::crear();
    for (const auto& c : casos) {
        p->qiv()->set("filename", Valor(c.archivo));
        EXPECT_EQ(rutaInforme(*p, c.fabricante), c.informe) << c.archivo;
    }
    // "alpha3" shows that the digit is removed from the end: taking the first character would give
    // "a".
    for (auto [zona, letra] :
         std::initializer_list<std::pair<const char*, const char*>>{{"alpha3", "alpha"},
                                                                    {"A1", "A"},
                                                                    {"B4", "B"},
                                                                    {"C2", "C"},
                                                                    {"D3", "D"},
                                                                    {"E1", "E"}}) {
        p->set("HE1", zona);
        EXPECT_EQ(HE1invierno(*p), std::optional<std::string>(letra)) << zona;
    }
    // Without a zone there is no letter, and the result is nullopt, not an empty string.
    p->set("HE1", "");
    EXPECT_EQ(HE1invierno(*p), std::nullopt);
}

TEST_F(Importacion, ClimaSoloDeZonasConocidas) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    auto iniciales = p->datosEdificio()->get("datosIniciales").comoObjeto();
    // The zone must match a known name as written. "D2/../D3" is refused even though, taken as a
    // path, it would lead to D3.
    for (const char* zona : {"../../etc/passwd", "D2/../D3", "Z9", ""}) {
        // Changes the snapshot's own object, so the next climate query on the project sees the new
        // zone.
        iniciales->set("zonaHE1PeninsularOExtrapeninsular", Valor(zona));
        EXPECT_THROW(getValoresClimaHorarios(*p), std::invalid_argument) << zona;
    }
    // After the refusals the same project still answers for a valid zone, here one with a letter
    // after the digit.
    iniciales->set("zonaHE1PeninsularOExtrapeninsular", Valor("D1c"));
    EXPECT_FALSE(getValoresClimaHorarios(*p).empty());
}

}  // namespace
