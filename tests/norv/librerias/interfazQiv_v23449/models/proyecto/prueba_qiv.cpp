// The host project snapshot against the host stand-in: blank lists, version
// split, host project file, imports, rating, page operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/muestrasQiv.h"
#include "tests/comun/palabrasInglesas.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace app = qv4z::application;
namespace mm = qv4z::MedidasDeMejora::objetoGrupoMejoras;
namespace mc = qv4z::LibreriasQV4Z::menuCerramientos;

// The snapshot's lists and its file path.
const std::vector<std::string> kAtributos = [] {
    // The array is copied into a vector so that the path can follow the shared names; both the
    // content comparison and the sharing check loop over this one list.
    std::vector<std::string> v(std::begin(pruebas::kListasQiv), std::end(pruebas::kListasQiv));
    v.emplace_back("filename");
    return v;
}();

Valor objeto(std::shared_ptr<qv4z::ObjetoHost> o) {
    return Valor(std::move(o));
}

// The host keeps group names as 8-bit text, so the UTF-8 literal is converted first. Only the name
// is given; the other fields stay at their defaults.
Valor grupo(const char* nombre) {
    return objeto(mm::grupoMedidasMejora::crear({.nombre = Valor::bytesDesdeUtf8(nombre)}));
}

// Class registration and model start-up run once for the suite, while each test gets its own host
// and its own temporary folder, so pages or files left by one test do not reach the next.
struct PruebaQiv : ::testing::Test {
    static void SetUpTestSuite() {
        app::registrarClasesHost();
        inicializarModels();
    }
    // A new host per test is needed because tests open pages, replace its lists and, in one case,
    // leave no application set at all.
    void SetUp() override { host = app::iniciarAplicacion(); }

    // A snapshot touching every record of the file.
    static std::shared_ptr<Qiv> lleno() {
        // The accessors hand back the stored lists, not copies, so the assignments and pushes
        // below change the snapshot itself.
        auto q = modelo::crear<Qiv>();
        // The text after the first space is the programme. This one has a space and an accent, so
        // it also exercises the split and the 8-bit conversion.
        q->set("version", Valor("QIVv2.3 Pequeño Terciario"));
        q->datosAdmin()[0] = Valor("Oficinas Duero");
        q->datosGen()[app::datosGen::superficie] = 410.25;
        // Item 3 of the envelope data is the zone list that listadoZonas returns.
        q->datosEnvolvente()[3].push(
            objeto(qv4z::ventanaSubgrupo::claseZona::crear(Valor::bytes("Planta 1"), 205.0)));
        q->datosInstalaciones()[7].push(Valor::lista({Valor("Luces"), Valor("iluminacion")}));
        q->listadoConjuntosMMUsuario().push(grupo("Conjunto 1"));
        q->listadoComposicionesCerramientos().push(objeto(mc::composicionCerramiento::crear(
            {.nombre = Valor::bytesDesdeUtf8("Muro de fábrica")})));
        // Reading a file adds this "Sin patrón" pair when the list lacks it. Having it here
        // already lets the written and reread lists compare equal.
        q->nuevoListadoSombras().push(Valor::tupla({Valor("Sin patrón"), Valor("Sin patrón")}));
        q->nuevoListadoSombras().push(Valor::tupla({Valor("Enfrente"), Valor("Enfrente")}));
        // A filled dictionary and a false flag differ from the blank values (empty map, true), so
        // a test can tell a record that was read from one that fell back to its default.
        q->diccInformacionExtra()[Valor("norv")] = Valor("{\"conjuntos\": []}");
        q->set("esEdificioExistente", false);
        return q;
    }

    // Only forms the path inside the test's folder; the file does not exist until a test writes
    // it.
    std::filesystem::path temporal(const std::string& nombre) { return carpeta_.ruta() / nombre; }

    static std::filesystem::path muestra() { return pruebas::muestraQiv(); }

    std::shared_ptr<app::Aplicacion> host;
    pruebas::CarpetaTemporal carpeta_;
};

// Same content, attribute by attribute, except those named.
void esperarIguales(const Qiv& a, const Qiv& b, std::vector<std::string> salvo = {}) {
    // Values are compared by content, since the two snapshots hold separate objects. The checks
    // are non-fatal, so one run reports each attribute that differs and not just the first.
    for (const std::string& n : kAtributos) {
        if (std::find(salvo.begin(), salvo.end(), n) != salvo.end()) continue;
        EXPECT_TRUE(app::mismoContenido(a.getValor(n), b.getValor(n)))
            << n << ": " << a.getValor(n).repr() << " vs " << b.getValor(n).repr();
    }
}

TEST_F(PruebaQiv, NuevoTieneLasListasEnBlancoPropias) {
    auto a = modelo::crear<Qiv>();
    auto b = modelo::crear<Qiv>();
    // The blank version is an empty 8-bit text, not a missing attribute.
    EXPECT_TRUE(a->version().esBytes() && a->version().empty());
    ASSERT_EQ(a->datosAdmin().size(), 26u);
    EXPECT_TRUE(a->datosAdmin()[15].esLista() && a->datosAdmin()[15].empty());
    const Valor g = a->datosGen();
    ASSERT_EQ(g.size(), 21u);
    EXPECT_EQ(g[11], Valor(false));
    EXPECT_EQ(g[14], Valor(false));
    EXPECT_TRUE(
        app::mismoContenido(g[13], Valor::lista({false, Valor::bytes(""), Valor::bytes("")})));
    ASSERT_EQ(a->datosInstalaciones().size(), 12u);
    // The twelve inner lists must be separate objects; one list repeated twelve times would have
    // the same size, but a push into one would show in the rest.
    EXPECT_FALSE(a->datosInstalaciones()[0].mismoObjeto(a->datosInstalaciones()[1]));
    EXPECT_EQ(a->datosAnalisis()[1].size(), 10u);
    EXPECT_EQ(a->configuracionInforme().size(), 7u);
    EXPECT_EQ(a->esEdificioExistente(), Valor(true));
    EXPECT_TRUE(a->diccInformacionExtra().esMapa());
    // The building object exists only after a build. Before that the query answers false and both
    // getters throw instead of returning an empty value.
    EXPECT_FALSE(a->tieneDatosEdificio());
    EXPECT_THROW(a->datosEdificio(), ErrorQiv);
    EXPECT_THROW(a->resultados(), ErrorQiv);
    // Two snapshots share nothing.
    for (const std::string& n : kAtributos) {
        // Plain values such as the boolean flag have no identity to compare, so they are passed
        // over.
        if (a->getValor(n).identidad()) {
            EXPECT_FALSE(a->getValor(n).mismoObjeto(b->getValor(n))) << n;
        }
    }
    // Pushing into an inner list checks the sharing one level deeper than the loop above, which
    // compares only the outer objects.
    a->datosEnvolvente()[0].push(Valor::lista());
    EXPECT_TRUE(b->datosEnvolvente()[0].empty());
}

TEST_F(PruebaQiv, IniciarDeNuevoConservaLaCalificacion) {
    auto q = lleno();
    q->creaDatosEdificioQiv();
    const Valor edificio = q->datosEdificio();
    // Starting again blanks the version and the lists but leaves the building object in place, so
    // afterwards that object no longer matches the snapshot's data until it is built again.
    q->iniciar();
    EXPECT_TRUE(q->version().empty());
    EXPECT_TRUE(q->listadoConjuntosMMUsuario().empty());
    EXPECT_TRUE(q->datosEdificio().mismoObjeto(edificio));
}

TEST_F(PruebaQiv, VersionYPrograma) {
    using Par = std::pair<std::string, std::string>;
    auto q = modelo::crear<Qiv>();
    EXPECT_THROW(q->getVersion(), app::ErrorProyectoHost);  // empty version
    struct Caso {
        const char* version;
        Par esperado;
    };
    // The split takes the number after "QIVv" and then everything past the first space: "QIVv2.3
    // Pequeño Terciario" gives "2.3" and "Pequeño Terciario", with the inner space kept.
    for (const Caso& c : {Caso{"QIVv2.3 Residencial", {"2.3", "Residencial"}},
                          Caso{"QIVv2.3 Pequeño Terciario", {"2.3", "Pequeño Terciario"}},
                          Caso{"QIVv2.3 Gran Terciario", {"2.3", "Gran Terciario"}}}) {
        q->set("version", Valor(c.version));
        EXPECT_EQ(q->getVersion(), c.esperado);
    }
    // A number with nothing after the space is refused too; there is no such thing as an empty
    // programme.
    q->set("version", Valor("QIVv2.3 "));
    EXPECT_THROW(q->getVersion(), app::ErrorProyectoHost);
}

// The building object chosen by the programme, exact text; scale of the same kind.
TEST_F(PruebaQiv, ResidencialOTerciarioSegunElPrograma) {
    struct Caso {
        Valor version;
        const char* clase;
        const char* escala;
    };
    // Only the exact text "Residencial" gives the dwelling object, whether held as text or as
    // bytes. Any other programme here falls to the tertiary one, including the lower-case
    // "residencial" in the third case.
    const Caso casos[] = {
        {Valor("QIVv2.3 Residencial"), "datosEdificio", "escalaResidencial"},
        {Valor::bytes("QIVv2.3 Residencial"), "datosEdificio", "escalaResidencial"},
        {Valor("QIVv2.3 residencial"), "datosEdificioTerciario", "escalaTerciario"},
        {Valor("QIVv2.3 Pequeño Terciario"), "datosEdificioTerciario", "escalaTerciario"},
        {Valor("QIVv2.3 Gran Terciario"), "datosEdificioTerciario", "escalaTerciario"},
    };
    for (const auto& c : casos) {
        auto q = lleno();
        q->set("version", c.version);
        q->creaDatosEdificioQiv();
        const auto obj = q->datosEdificio().comoObjeto();
        EXPECT_EQ(obj->clase().nombre, c.clase) << c.version.repr();
        EXPECT_EQ(obj->get("escala").comoObjeto()->clase().nombre, c.escala);
        // Built over the snapshot's own lists; the programme as a cp1252 8-bit text.
        EXPECT_TRUE(obj->get("datosGenerales").mismoObjeto(q->datosGen()));
        // Sharing the list means a later edit through the snapshot is also seen by the building
        // object, without a rebuild.
        EXPECT_TRUE(obj->get("datosEnvolvente").mismoObjeto(q->datosEnvolvente()));
        // The stored programme is 8-bit while getVersion returns UTF-8, so they are compared as
        // text and not byte by byte.
        EXPECT_TRUE(q->programa().esBytes());
        EXPECT_EQ(q->programa().comoTexto(), q->getVersion().second);
    }
    // A new object at every build.
    auto q = lleno();
    q->creaDatosEdificioQiv();
    // The first object is held here so that it outlives the second build and the two can be
    // compared by identity.
    const Valor primero = q->datosEdificio();
    q->creaDatosEdificioQiv();
    EXPECT_FALSE(q->datosEdificio().mismoObjeto(primero));
}

TEST_F(PruebaQiv, ListaDeZonasYSuRespaldo) {
    auto q = lleno();
    const Valor zonasEnvolvente = q->datosEnvolvente()[3];
    const Valor importadas = Valor::lista({Valor("Z")});
    // The attribute gets a list different from the one in the envelope data, so the checks show
    // which of the two sources was used.
    q->set("zonas", importadas);
    EXPECT_TRUE(q->listadoZonas().mismoObjeto(zonasEnvolvente));  // four items: item 3
    // With three items there is no item 3, so the zone list falls back to the "zonas" attribute,
    // and the build below takes that same list as its subgroups.
    q->set("datosEnvolvente", Valor::lista({Valor::lista(), Valor::lista(), Valor::lista()}));
    EXPECT_TRUE(q->listadoZonas().mismoObjeto(importadas));
    q->creaDatosEdificioQiv();
    EXPECT_TRUE(q->datosEdificio().comoObjeto()->get("subgrupos").mismoObjeto(importadas));
    auto sinZonas = lleno();
    // Neither source exists now: the envelope list is too short and "zonas" was not set. The
    // direct query throws, but a build tolerates the gap and uses an empty list.
    sinZonas->set("datosEnvolvente", Valor::lista({Valor::lista()}));
    EXPECT_THROW(sinZonas->listadoZonas(), ErrorQiv);
    sinZonas->creaDatosEdificioQiv();
    const Valor sub = sinZonas->datosEdificio().comoObjeto()->get("subgrupos");
    EXPECT_TRUE(sub.esLista() && sub.empty());
}

// The sample dwelling block is read, rated and answers the queries.
TEST_F(PruebaQiv, MuestraLeidaYCalificada) {
    auto q = modelo::crear<Qiv>();
    // Importing also records the path it read from as the snapshot's file name.
    q->importarDeArchivo(muestra());
    EXPECT_EQ(q->filename().comoTexto(), muestra().string());
    EXPECT_EQ(q->getVersion().second, "Residencial");
    // No explicit build comes first: the rating works straight from the data just read and leaves
    // both the validity answer and the results available.
    q->calculoCalificacion();
    EXPECT_TRUE(q->getCasoValido());
    const auto r = q->resultados().comoObjeto();
    const std::string letra = r->get("emisiones_nota").comoTexto();
    EXPECT_TRUE(letra.size() == 1 && letra[0] >= 'A' && letra[0] <= 'G') << letra;
    // The enclosures are item 0 of the envelope data, handed back as the same object; the
    // regulation and the building type below are items 0 and 1 of the general data.
    EXPECT_TRUE(q->listadoCerramientos().mismoObjeto(q->datosEnvolvente()[0]));
    EXPECT_FALSE(q->listadoCerramientos().empty());
    EXPECT_EQ(q->getNormativaVigente(), q->datosGen()[0]);
    EXPECT_EQ(q->getTipoEdificio(), q->datosGen()[1]);
}

TEST_F(PruebaQiv, ArchivoEscritoYLeidoDaLoMismo) {
    auto q = lleno();
    const auto ruta = temporal("lleno.qiv");
    // Saving also notes the version that was written, in an attribute that stays with this
    // snapshot and is not part of the file, as the check on the reread one shows.
    q->saveQiv(ruta);
    EXPECT_EQ(q->versionArchivoGuardado(), q->version());
    auto l = modelo::crear<Qiv>();
    l->importarDeArchivo(ruta);
    // Two attributes differ by design. The file name is set by the import, and the list of
    // construction names is rebuilt from the stored compositions: empty in the source, one name
    // after reading.
    esperarIguales(*q, *l, {"listadoNombresSistemasConstrutivos", "filename"});
    EXPECT_EQ(l->filename().comoTexto(), ruta.string());
    ASSERT_EQ(l->listadoNombresSistemasConstrutivos().size(), 1u);
    EXPECT_EQ(l->listadoNombresSistemasConstrutivos()[0].comoTexto(), "Muro de fábrica");
    EXPECT_FALSE(l->tieneAtributo("versionArchivoGuardado"));

    // A blank snapshot too, with its empty version; its pattern list gains "Sin patrón".
    auto blanco = modelo::crear<Qiv>();
    // The same pair of operations is run on streams here, with no file and so no path involved.
    std::ostringstream os;
    blanco->cogerDatosQivEnFormatoPickle(os);
    auto b = modelo::crear<Qiv>();
    std::istringstream is(os.str());
    b->importarDeFormatoPickle(is);
    esperarIguales(*blanco, *b, {"nuevoListadoSombras"});
    EXPECT_TRUE(app::mismoContenido(
        b->nuevoListadoSombras(),
        Valor::lista({Valor::tupla({Valor("Sin patrón"), Valor("Sin patrón")})})));

    // Bare LF line ends read the same as the CRLF the file holds.
    EXPECT_NE(os.str().find("\r\n"), std::string::npos);
    // The converted text is compared with the snapshot read from the CRLF form, not with the blank
    // one, because both readings add the same "Sin patrón" pair.
    std::istringstream lf(qv4z::crlfALf(os.str()));
    auto c = modelo::crear<Qiv>();
    c->importarDeFormatoPickle(lf);
    esperarIguales(*b, *c);
}

TEST_F(PruebaQiv, RegistrosOpcionalesAlFinal) {
    std::ostringstream os;
    lleno()->cogerDatosQivEnFormatoPickle(os);
    // The reader works on LF text, so the offsets taken below are valid only for cutting this
    // converted string, not the CRLF original.
    const std::string lf = qv4z::crlfALf(os.str());
    std::vector<std::size_t> fines;
    // After this loop fines[i] is the offset just past record i + 1, so substr(0, fines[11]) holds
    // exactly the first twelve records.
    qv4z::LectorPickle lector(lf);
    while (!lector.fin()) {
        lector.leer();
        fines.push_back(lector.posicion());
    }
    ASSERT_EQ(fines.size(), 14u);
    auto leer = [](const std::string& c) {
        auto q = modelo::crear<Qiv>();
        std::istringstream is(c);
        q->importarDeFormatoPickle(is);
        return q;
    };
    // Twelve records are enough. The two missing at the end take their blank values: an empty
    // dictionary and true, although the source snapshot held one entry and false.
    auto hasta12 = leer(lf.substr(0, fines[11]));
    EXPECT_TRUE(hasta12->diccInformacionExtra().esMapa() &&
                hasta12->diccInformacionExtra().empty());
    EXPECT_EQ(hasta12->esEdificioExistente(), Valor(true));
    // With thirteen records the dictionary is read, and only the flag still falls back to true.
    auto hasta13 = leer(lf.substr(0, fines[12]));
    EXPECT_EQ(hasta13->diccInformacionExtra().size(), 1u);
    EXPECT_EQ(hasta13->esEdificioExistente(), Valor(true));
    // Text after the fourteenth record is ignored, and the flag now comes out false as it was
    // written.
    EXPECT_EQ(leer(lf + "resto")->esEdificioExistente(), Valor(false));
}

// A broken file names the record and leaves the snapshot as it was.
TEST_F(PruebaQiv, ArchivoMaloNoCambiaNada) {
    std::ostringstream os;
    lleno()->cogerDatosQivEnFormatoPickle(os);
    const std::string bueno = os.str();
    const std::string lf = qv4z::crlfALf(bueno);
    std::vector<std::size_t> fines;
    qv4z::LectorPickle lector(lf);
    while (!lector.fin()) {
        lector.leer();
        fines.push_back(lector.posicion());
    }
    struct Caso {
        std::string contenido;
        const char* enElMensaje;
    };
    // Each cut breaks one known record. fines[3] + 5 keeps four whole records and five characters
    // of the fifth, so the fifth is named. fines[10] leaves eleven, and the twelfth is not
    // optional. The last two cases show that an optional record may be absent, but one that is
    // present and malformed is an error, not a reason to use the default.
    const Caso casos[] = {
        {"", "registro 1 (version)"},
        {"Esto no es un proyecto\r\n", "registro 1 (version)"},
        {lf.substr(0, fines[3] + 5), "registro 5 (datosInstalaciones)"},
        {lf.substr(0, fines[10]), "registro 12 (configuracionInforme)"},
        {lf.substr(0, fines[11]) + "(dp0\nS'norv'\np1\n", "registro 13 (diccInformacionExtra)"},
        {lf.substr(0, fines[12]) + "Izz\n.", "registro 14 (esEdificioExistente)"},
    };
    // The snapshot starts with the sample's data so that a partial import would be noticed; a
    // blank one could hide it.
    auto q = modelo::crear<Qiv>();
    q->importarDeArchivo(muestra());
    // These handles keep the objects from before the failed imports. Checking identity afterwards
    // proves that the lists were not even replaced by equal copies.
    const Valor gen = q->datosGen(), nombre = q->filename(), extra = q->diccInformacionExtra();
    for (const auto& c : casos) {
        const auto ruta = temporal("malo.qiv");
        // Binary mode keeps the line ends as given. The stream is a temporary, so it is flushed
        // and closed at the end of this statement, before the import opens the file.
        std::ofstream(ruta, std::ios::binary) << c.contenido;
        try {
            q->importarDeArchivo(ruta);
            ADD_FAILURE() << "accepted: " << c.enElMensaje;
        } catch (const app::ErrorProyectoHost& e) {
            EXPECT_NE(std::string(e.what()).find(c.enElMensaje), std::string::npos) << e.what();
        }
        EXPECT_TRUE(q->datosGen().mismoObjeto(gen));
        EXPECT_TRUE(q->diccInformacionExtra().mismoObjeto(extra));
        EXPECT_EQ(q->filename(), nombre);
    }
    // A file that cannot be opened raises the same error type as a broken one, and the path that
    // failed is not kept as the file name.
    EXPECT_THROW(q->importarDeArchivo(temporal("no-existe.qiv")), app::ErrorProyectoHost);
    EXPECT_EQ(q->filename(), nombre);
}

// A record of the sample whose items are of the wrong shape, well formed as a file: the
// snapshot refuses it in the host window's words, as the host reads it, Spanish to the end, and
// stays as it was.
TEST_F(PruebaQiv, UnRegistroDeFormaEquivocadaSeRechazaComoEnElAnfitrion) {
    namespace pe = app::datosEnvolvente;
    // Each case pairs a name for the trace with a function that spoils a single record of a
    // project already read, so the file stays readable and only the shape check can refuse it.
    const struct {
        const char* nombre;
        std::function<void(app::ProyectoHost&)> romper;
    } casos[] = {
        {"datos administrativos", [](auto& p) { p.datosAdmin = Valor::lista({Valor("x")}); }},
        {"datos generales", [](auto& p) { p.datosGen = Valor::lista({Valor("x")}); }},
        {"cerramiento",
         [](auto& p) { p.datosEnvolvente[pe::elementos][0] = Valor::lista({Valor("x")}); }},
        {"puente térmico",
         [](auto& p) { p.datosEnvolvente[pe::puentesTermicos][0] = Valor::lista({Valor("x")}); }},
        {"zona", [](auto& p) { p.datosEnvolvente[pe::zonas] = Valor::lista({Valor(3)}); }},
        {"fila de instalaciones",
         [](auto& p) { p.datosInstalaciones[0] = Valor::lista({Valor::lista({Valor("x")})}); }},
        {"grupo de medidas",
         [](auto& p) { p.listadoConjuntosMMUsuario = Valor::lista({Valor(3)}); }},
        {"coste de medida",
         [](auto& p) { p.datosAnalisis[2] = Valor::lista({Valor::lista({Valor("x")})}); }},
        {"composición sin nombre",
         [](auto& p) { p.listadoComposicionesCerramientos = Valor::lista({Valor(1)}); }},
        {"configuración del informe",
         [](auto& p) { p.configuracionInforme = Valor::lista({Valor("x")}); }},
    };
    auto q = modelo::crear<Qiv>();
    q->importarDeArchivo(muestra());
    const Valor gen = q->datosGen(), envolvente = q->datosEnvolvente();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The sample is read again for each case; otherwise the damage would pile up and the first
        // spoiled record would hide the others.
        auto p = app::leerArchivoProyectoHost(muestra());
        c.romper(p);
        const std::string contenido = app::escribirRegistrosProyectoHost(p);
        // The host's own reader is run first on the same content, and its message becomes the
        // expected text, so no wording is fixed in this test.
        std::string delAnfitrion;
        try {
            app::leerProyectoHost(contenido);
            ADD_FAILURE() << "the host takes it";
        } catch (const app::ErrorProyectoHost& e) {
            delAnfitrion = e.what();
        }
        const auto ruta = temporal("forma.qiv");
        std::ofstream(ruta, std::ios::binary) << contenido;
        try {
            q->importarDeArchivo(ruta);
            ADD_FAILURE() << "taken";
        } catch (const app::ErrorProyectoHost& e) {
            // The import adds the file's path and a colon in front of the host's message and
            // changes nothing else in it.
            EXPECT_EQ(std::string(e.what()), ruta.string() + ": " + delAnfitrion);
            // The helper returns the English words it finds, so an empty result means the message
            // has none.
            EXPECT_EQ(pruebas::palabrasInglesas(delAnfitrion), "") << delAnfitrion;
        }
        EXPECT_TRUE(q->datosGen().mismoObjeto(gen));
        EXPECT_TRUE(q->datosEnvolvente().mismoObjeto(envolvente));
    }
}

TEST_F(PruebaQiv, DatosGeneralesDelAnfitrionANumeros) {
    auto q = modelo::crear<Qiv>();
    Valor g = app::datosGenVacio();
    // The converted places are items 6 to 9, the last two of item 13, and item 16. Comma and point
    // both count as the decimal mark, so "120,5" gives 120.5 and "2.7" gives 2.7, while "abc" and
    // empty text become empty text.
    g[6] = Valor::bytes("120,5");
    g[7] = Valor::bytes("2.7");
    g[8] = Valor::bytes("3");
    g[9] = Valor::bytes("abc");
    const Valor bandera = Valor::lista();  // any object: kept as the same object
    g[13] = Valor::lista({bandera, Valor::bytes("3,0"), Valor::bytes("")});
    g[16] = Valor::bytes("");
    // Item 2 looks like a number but is not among the converted ones, so it must come back as the
    // same 8-bit text.
    g[2] = Valor::bytes("1,5");
    const Valor r = q->procesarDatosGeneralesQiv(g);
    // The conversion works in place and returns the list it was given, so the caller's own list is
    // changed as well.
    EXPECT_TRUE(r.mismoObjeto(g));
    EXPECT_EQ(r[6], Valor(120.5));
    EXPECT_EQ(r[7], Valor(2.7));
    EXPECT_EQ(r[8], Valor(3.0));
    EXPECT_EQ(r[9], Valor(""));
    EXPECT_TRUE(r[13][0].mismoObjeto(bandera));
    EXPECT_EQ(r[13][1], Valor(3.0));
    EXPECT_EQ(r[13][2], Valor(""));
    EXPECT_EQ(r[16], Valor(""));
    EXPECT_EQ(r[2], Valor::bytes("1,5"));
    // Sixteen items end at index 15, so item 16 is missing and the call throws instead of skipping
    // it.
    Valor corto = Valor::lista();
    for (int i = 0; i < 16; ++i) corto.push(Valor::bytes(""));
    EXPECT_THROW(q->procesarDatosGeneralesQiv(corto), ErrorQiv);
}

// A number the user typed that is no figure (infinite as much as not a number) is refused as
// the project reads it, as out of range, naming its field by its label.
TEST_F(PruebaQiv, DatosGeneralesNoFinitosRechazadosPorSuCampo) {
    // The first of each pair is what was typed, the second how the message shows it: "-Infinity"
    // is printed as "-inf", and "1e999" overflows a double and is printed as "inf".
    for (const auto& [texto, leido] : {std::pair{"nan", "nan"}, std::pair{"inf", "inf"},
                                       std::pair{"-Infinity", "-inf"}, std::pair{"1e999", "inf"}}) {
        auto p = Proyecto::crear();
        Valor g = app::datosGenVacio();
        g[app::datosGen::superficie] = Valor::bytes(texto);
        g[app::datosGen::alturaLibre] = Valor::bytes("2,7");
        // The conversion itself lets these values through as numbers; it is the import into the
        // project, below, that refuses them.
        snapshot(*p).set("datosGen", p->qiv()->procesarDatosGeneralesQiv(g));
        try {
            importarDeQivDatosGenerales(*p);
            ADD_FAILURE() << texto << ": importado";
        } catch (const qv4z::ErrorValor& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("datos generales: «Superficie (m²)»: el valor ") + leido +
                          " está fuera de rango")
                << texto;
        }
    }
}

TEST_F(PruebaQiv, ImportarDelAnfitrionComparteSusListas) {
    auto& m = *host->main;
    m.programa = Valor::bytesDesdeUtf8("Pequeño Terciario");
    m.listadoConjuntosMMUsuario.push(grupo("G"));
    // An empty report configuration is not taken over: the snapshot keeps its own list of seven
    // items. Once the host has a full one, the second import shares it like the other lists.
    m.configuracionInforme = Valor::lista();
    auto q = modelo::crear<Qiv>();
    q->importarDeAplicacion();
    // The version is put together from the fixed prefix and the host's programme, which is
    // converted from 8-bit text.
    EXPECT_EQ(q->version(), Valor("QIVv2.3 Pequeño Terciario"));
    EXPECT_TRUE(q->listadoConjuntosMMUsuario().mismoObjeto(m.listadoConjuntosMMUsuario));
    EXPECT_TRUE(q->diccInformacionExtra().mismoObjeto(m.diccInformacionExtra));
    EXPECT_FALSE(q->configuracionInforme().mismoObjeto(m.configuracionInforme));
    EXPECT_EQ(q->configuracionInforme().size(), 7u);
    m.configuracionInforme = app::configuracionInformeVacia();
    q->importarDeAplicacion();
    EXPECT_TRUE(q->configuracionInforme().mismoObjeto(m.configuracionInforme));
    // No host running.
    app::establecerAplicacion(nullptr);
    EXPECT_THROW(q->importarDeAplicacion(), ErrorQiv);
}

TEST_F(PruebaQiv, ImportarDeUnObjetoDeEdificio) {
    auto origen = lleno();
    origen->creaDatosEdificioQiv();
    const Valor edificio = origen->datosEdificio();
    auto q = modelo::crear<Qiv>();
    // The path is set beforehand to show that importing from a building object leaves it alone, as
    // it does the administrative data.
    q->set("filename", Valor("antes.qiv"));
    const Valor admin = q->datosAdmin();
    q->importarDeDatosEdificio(edificio, Valor::lista(), Valor::lista(), Valor("QIVv2.3 X"));
    EXPECT_TRUE(q->datosGen().mismoObjeto(origen->datosGen()));
    EXPECT_TRUE(q->datosInstalaciones().mismoObjeto(origen->datosInstalaciones()));
    // The building object's subgroups end up as the snapshot's "zonas" attribute, the second
    // source that listadoZonas uses.
    EXPECT_TRUE(q->zonas().mismoObjeto(edificio.comoObjeto()->get("subgrupos")));
    EXPECT_TRUE(q->datosAdmin().mismoObjeto(admin));
    EXPECT_EQ(q->filename(), Valor("antes.qiv"));
    // Without installations the snapshot keeps its own; lists by default are new each call.
    edificio.comoObjeto()->borrar("datosInstalaciones");
    auto a = modelo::crear<Qiv>();
    auto b = modelo::crear<Qiv>();
    const Valor propias = a->datosInstalaciones();
    a->importarDeDatosEdificio(edificio);
    b->importarDeDatosEdificio(edificio);
    EXPECT_TRUE(a->datosInstalaciones().mismoObjeto(propias));
    // Were the default list one shared object, this push would also appear in the second snapshot.
    a->listadoConjuntosMMUsuario().push(grupo("G"));
    EXPECT_TRUE(b->listadoConjuntosMMUsuario().empty());
    // The building object has a default argument too, but calling without one is an error.
    EXPECT_THROW(a->importarDeDatosEdificio(), ErrorQiv);
}

TEST_F(PruebaQiv, GruposDeMedidas) {
    auto q = modelo::crear<Qiv>();
    q->eliminarInstanciasConjuntos();  // nothing to do
    // Two groups share a name on purpose, so the checks can tell "the first match" from "each
    // match".
    const Valor a1 = grupo("A"), b = grupo("B"), a2 = grupo("A");
    for (const Valor& g : {a1, b, a2}) q->listadoConjuntosMMUsuario().push(g);
    // The filter returns all matches in list order and as the same objects, so changing a result
    // changes the stored group. Plain text "A" matches a name stored as bytes.
    const Valor encontrados = q->filterMedidaMejora("nombre", Valor("A"));
    ASSERT_EQ(encontrados.size(), 2u);
    EXPECT_TRUE(encontrados[0].mismoObjeto(a1) && encontrados[1].mismoObjeto(a2));
    // Only the first match goes: from A, B, A the list becomes B, A, and the survivor is the
    // second A. An unknown name throws and removes nothing.
    q->borrarConjunto(Valor("A"));
    ASSERT_EQ(q->listadoConjuntosMMUsuario().size(), 2u);
    EXPECT_TRUE(q->listadoConjuntosMMUsuario()[1].mismoObjeto(a2));
    EXPECT_THROW(q->borrarConjunto(Valor("Z")), ErrorQiv);
    EXPECT_EQ(q->listadoConjuntosMMUsuario().size(), 2u);
    // The link is cleared by storing the text "None", not a null value, so code that tests for it
    // must compare with that text.
    q->eliminarInstanciasConjuntos();
    for (const Valor& g : q->listadoConjuntosMMUsuario().comoLista())
        EXPECT_EQ(g.comoObjeto()->get("conjuntomedidamejora"), Valor("None"));
}

// Closing scans remove every page of their kind, adjacent ones too.
TEST_F(PruebaQiv, CierresQuitanTodasLasPaginasDeSuTipo) {
    auto& m = *host->main;
    auto q = lleno();
    m.abrirPagina(m.panelMedidasMejora);
    m.abrirPagina(m.panelMedidasMejora);
    m.abrirPagina(m.panelAnalisisEconomico);
    // The menu items and the button are disabled first so that the checks can see which closing
    // call enables them again: item 1 and the button go with the measures page, item 2 with the
    // economic one.
    m.menuCalificar->GetMenuItems()[1]->Enable(false);
    m.menuCalificar->GetMenuItems()[2]->Enable(false);
    m.botonMejoras11->Enable(false);
    // The log is emptied before each step, since the checks below compare its whole content or its
    // first entry.
    m.registroLlamadas->clear();
    q->cerrarPanelCalificacionEnAplicacionQiv();  // none open: nothing changes
    EXPECT_TRUE(m.registroLlamadas->empty());
    q->cerrarPanelMMEnAplicacionQiv();
    // Four base pages plus three opened make seven. The measures pages are at 4 and 5; removing 4
    // moves the second one down to 4, so the scan must look at the same index again. That is why
    // the log shows RemovePage(4) twice, and why the economic page ends at 4.
    ASSERT_EQ(m.paneles.size(), 5u);
    EXPECT_EQ(m.notebook1->paginas().size(), 5u);
    EXPECT_TRUE(m.paneles[4] == std::shared_ptr<app::Pagina>(m.panelAnalisisEconomico));
    EXPECT_TRUE(m.menuCalificar->GetMenuItems()[1]->IsEnabled());
    EXPECT_FALSE(m.menuCalificar->GetMenuItems()[2]->IsEnabled());
    EXPECT_TRUE(m.botonMejoras11->IsEnabled());
    EXPECT_EQ(
        *m.registroLlamadas,
        (std::vector<std::string>{"notebook1.RemovePage(4)", "panelMedidasMejora.Show(False)",
                                  "notebook1.RemovePage(4)", "panelMedidasMejora.Show(False)"}));
    m.registroLlamadas->clear();
    q->cerrarPanelAnalisisEconomicoEnAplicacionQiv();
    EXPECT_EQ(m.paneles.size(), 4u);
    EXPECT_TRUE(m.menuCalificar->GetMenuItems()[2]->IsEnabled());
    EXPECT_EQ(m.registroLlamadas->front(), "notebook1.RemovePage(4)");

    // The rating page: removed, nothing enabled or hidden.
    m.abrirPagina(m.panelCalificacion);
    // Two adjacent pages again, so the rating scan is held to the same rule of not stepping past
    // the page that slides into the gap.
    m.abrirPagina(m.panelCalificacion);
    m.registroLlamadas->clear();
    q->cerrarPanelCalificacionEnAplicacionQiv();
    EXPECT_EQ(m.paneles.size(), 4u);
    EXPECT_EQ(*m.registroLlamadas,
              (std::vector<std::string>{"notebook1.RemovePage(4)", "notebook1.RemovePage(4)"}));
}

TEST_F(PruebaQiv, RecargasDePaginas) {
    auto& m = *host->main;
    auto q = lleno();
    q->listadoNombresSistemasConstrutivos().push(Valor::bytes("Muro"));
    // The host's enclosure list receives the construction names, while the page itself receives
    // the envelope data; both are shared objects, not copies.
    q->actualizarPanelEnvolvente();
    EXPECT_TRUE(m.listadoCerramientos.mismoObjeto(q->listadoNombresSistemasConstrutivos()));
    EXPECT_TRUE(m.panelEnvolvente->datos().mismoObjeto(q->datosEnvolvente()));
    // Measures page closed: groups handed over, page not reopened.
    m.registroLlamadas->clear();
    q->actualizarPanelMMEnAplicacionQiv();
    q->recalcularMMYActualizarPanel();
    EXPECT_TRUE(m.listadoConjuntosMMUsuario.mismoObjeto(q->listadoConjuntosMMUsuario()));
    EXPECT_TRUE(m.registroLlamadas->empty());
    // With the page open, the same two calls each reach the host once, in the order they were
    // made.
    m.abrirPagina(m.panelMedidasMejora);
    q->actualizarPanelMMEnAplicacionQiv();
    q->recalcularMMYActualizarPanel();
    EXPECT_EQ(*m.registroLlamadas,
              (std::vector<std::string>{"panelMedidasMejora.abrirPanelMedidasMejora",
                                        "notebook1.recalcularMedidasDeMejora"}));
    // Economic page closed: all four steps run all the same.
    m.registroLlamadas->clear();
    // Unlike the measures refresh above, this one does not depend on its page being open.
    q->actualizarPanelAnalisisEconomicoEnAplicacionQiv();
    EXPECT_EQ(m.registroLlamadas->size(), 4u);

    // A full refresh without a rating, rating page open: fails at the rating
    // step, after the base-case pages and before the later ones.
    m.abrirPagina(m.panelCalificacion);
    // The host gets a fresh dictionary so that the identity check after the failure can show that
    // the handover of this record had not been reached.
    m.diccInformacionExtra = Valor::mapa();
    m.registroLlamadas->clear();
    // The refresh is not all or nothing: when the rating step throws, the general data and
    // installation pages already show the snapshot's data and stay that way.
    EXPECT_THROW(q->actualizarTodosLosPanelesEnAplicacionQiv(), ErrorQiv);
    EXPECT_TRUE(m.panelDatosGenerales->datos().mismoObjeto(q->datosGen()));
    EXPECT_TRUE(m.panelInstalaciones->datos().mismoObjeto(q->datosInstalaciones()));
    EXPECT_FALSE(m.diccInformacionExtra.mismoObjeto(q->diccInformacionExtra()));
    // Building the object is enough for the second refresh to pass the rating step and go on to
    // the dictionary and the report configuration.
    q->creaDatosEdificioQiv();
    q->actualizarTodosLosPanelesEnAplicacionQiv();
    EXPECT_TRUE(m.panelCalificacion->datosEdificio().mismoObjeto(q->datosEdificio()));
    EXPECT_TRUE(m.diccInformacionExtra.mismoObjeto(q->diccInformacionExtra()));
    EXPECT_TRUE(m.configuracionInforme.mismoObjeto(q->configuracionInforme()));

    q->abrirProyectoNuevoEnBlancoEnAplicacionQiv();
    EXPECT_EQ(m.registroLlamadas->back(), "OnMenuFileOpenNuevo");
}

TEST_F(PruebaQiv, TextoDeUnaLocalidad) {
    auto l = LocalidadQiv::objects.get(
        {{"provincia", modelo::Dato("Ávila")}, {"nombre", modelo::Dato("Ávila")}});
    // A fatal check, because the next line dereferences the result.
    ASSERT_TRUE(l);
    // The accented initial is dropped from this text form, so "Ávila" appears as "vila"; the
    // lookup above still needs the full name.
    EXPECT_EQ(l->repr(), "Municipio: vila");
}

}  // namespace
