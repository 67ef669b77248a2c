/*
 * Checks the host's project file, a run of 14 serialised records, by writing a ProyectoHost,
 * reading it back and comparing the two. The tests of damaged files bring the written text to LF
 * line ends, find where each record stops, and then cut or replace one record, leaving the ones
 * before it sound. Records 1 to 12 are required; 13 and 14 may be absent and then take defaults.
 * Reading problems have to surface as ErrorProyectoHost, often with the number and name of the
 * record. The remaining tests open and save real files, where a failure must leave the window or
 * the earlier file as it was.
 */
#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"
#include "tests/comun/entornoPrueba.h"

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>

using namespace qv4z;
using namespace qv4z::application;
namespace mm = qv4z::MedidasDeMejora::objetoGrupoMejoras;
namespace mc = qv4z::LibreriasQV4Z::menuCerramientos;

namespace {

// Registration is done once for the suite because the project holds objects of typed host classes,
// and the reader refuses classes it does not know.
struct ArchivoProyecto : ::testing::Test {
    static void SetUpTestSuite() { registrarClasesHost(); }

    // A project touching every record: host objects, 8-bit and Unicode texts, a map.
    static ProyectoHost proyecto() {
        ProyectoHost p;
        p.version = Valor("QIVv2.3 PequeñoTerciario");
        p.datosAdmin[datosAdmin::nombreEdificio] = Valor("Oficinas Duero");
        // The lists of a new ProyectoHost are ready to be pushed to; this one sits inside the
        // administrative data.
        p.datosAdmin[datosAdmin::referenciasCatastrales].push(Valor("0000001UL0000S0001AA"));
        p.datosGen[datosGen::provincia] = Valor("Ávila");
        // A real with an exact binary form, so it can be compared without a tolerance after the
        // round trip.
        p.datosGen[datosGen::superficie] = 410.25;
        p.datosEnvolvente[datosEnvolvente::zonas].push(Valor(std::shared_ptr<ObjetoHost>(
            ventanaSubgrupo::claseZona::crear(Valor::bytes("Planta 1"), 205.0))));
        p.datosInstalaciones[7].push(Valor::lista({Valor("Luminarias"), Valor("iluminacion")}));
        p.listadoConjuntosMMUsuario.push(Valor(std::shared_ptr<ObjetoHost>(
            mm::grupoMedidasMejora::crear({.nombre = Valor::bytes("Conjunto 1")}))));
        p.listadoComposicionesCerramientos.push(
            Valor(std::shared_ptr<ObjetoHost>(mc::composicionCerramiento::crear(
                {.nombre = Valor::bytesDesdeUtf8("Muro de fábrica")}))));
        // Both names are equal on purpose: the file keeps one name for each pattern, so a pair of
        // different names would not come back the same. The entry follows the "Sin patrón" that a
        // new project already has.
        p.nuevoListadoSombras.push(
            Valor::tupla({Valor("Edificio enfrente"), Valor("Edificio enfrente")}));
        p.diccInformacionExtra[Valor("norv")] = Valor("{}");
        // The opposite of the default for record 14, so losing that record would show up in the
        // comparison.
        p.esEdificioExistente = false;
        return p;
    }

    // `nombre` in a folder of the test's own.
    std::filesystem::path temporal(const std::string& nombre) const {
        return carpeta_.ruta() / nombre;
    }
    // googletest builds a new fixture object for each test, so tests do not share a folder and may
    // use the same file names.
    pruebas::CarpetaTemporal carpeta_;
};

// Ends of the serialised records of a file (LF form), to cut files at record boundaries.
std::vector<std::size_t> finesDeRegistros(const std::string& lf) {
    // fines[i] is the offset just after record i + 1. Thus substr(0, fines[11]) keeps records 1 to
    // 12, and record 11 lies between fines[9] and fines[10]. The offsets are valid only for the
    // very text that was measured, which is why the tests convert to LF first and cut that same
    // string.
    std::vector<std::size_t> fines;
    LectorPickle l(lf);
    while (!l.fin()) {
        l.leer();
        fines.push_back(l.posicion());
    }
    return fines;
}

}  // namespace

TEST_F(ArchivoProyecto, EscritoYLeidoDaLoMismo) {
    const ProyectoHost p = proyecto();
    const std::string contenido = escribirProyectoHost(p);
    // Files are written with CRLF line ends, although the reader takes both forms.
    EXPECT_NE(contenido.find("\r\n"), std::string::npos);
    const ProyectoHost l = leerProyectoHost(contenido);
    EXPECT_TRUE(mismoContenido(p, l));
    // The kind is checked as well as the value: a surface must not come back as a text or an
    // integer.
    EXPECT_TRUE(l.datosGen[datosGen::superficie].esReal());
    // Bare LF line ends read the same.
    EXPECT_TRUE(mismoContenido(p, leerProyectoHost(crlfALf(contenido))));
    // A blank project too.
    EXPECT_TRUE(mismoContenido(
        ProyectoHost{.version = Valor("QIVv2.3 Residencial")},
        leerProyectoHost(escribirProyectoHost({.version = Valor("QIVv2.3 Residencial")}))));
}

TEST_F(ArchivoProyecto, ListaDePatronesVuelveConSinPatronDelante) {
    ProyectoHost p = proyecto();
    // Entries whose two names differ come back as the first name twice.
    p.nuevoListadoSombras.push(Valor::lista({Valor("A"), Valor("B")}));
    const ProyectoHost l = leerProyectoHost(escribirProyectoHost(p));
    // Three entries: the "Sin patrón" put in front, the one from proyecto(), and the one added
    // here, whose second name B is lost in the file.
    ASSERT_EQ(l.nuevoListadoSombras.size(), 3u);
    EXPECT_EQ(l.nuevoListadoSombras[0][1], Valor("Sin patrón"));
    EXPECT_EQ(l.nuevoListadoSombras[1][0], Valor("Edificio enfrente"));
    EXPECT_EQ(l.nuevoListadoSombras[2][0], Valor("A"));
    EXPECT_EQ(l.nuevoListadoSombras[2][1], Valor("A"));
}

TEST_F(ArchivoProyecto, ArchivosCortadosYRegistrosOpcionales) {
    const std::string lf = crlfALf(escribirProyectoHost(proyecto()));
    const auto fines = finesDeRegistros(lf);
    // The offsets used below rely on this count; a new record in the format would shift them.
    ASSERT_EQ(fines.size(), 14u);
    // Ends after record 12: both optional records take their defaults.
    ProyectoHost l12 = leerProyectoHost(lf.substr(0, fines[11]));
    // The default of record 13 is an empty map, not a None.
    EXPECT_TRUE(l12.diccInformacionExtra.esMapa() && l12.diccInformacionExtra.empty());
    // proyecto() stores false, so true can only be the default.
    EXPECT_EQ(l12.esEdificioExistente, Valor(true));
    // Ends after record 13: record 13 kept.
    ProyectoHost l13 = leerProyectoHost(lf.substr(0, fines[12]));
    // The one entry that proyecto() put in the map is still there, while record 14 falls back to
    // its default.
    EXPECT_EQ(l13.diccInformacionExtra.size(), 1u);
    EXPECT_EQ(l13.esEdificioExistente, Valor(true));
    // Data after record 14 is ignored.
    EXPECT_TRUE(mismoContenido(proyecto(), leerProyectoHost(lf + "basura\n")));

    struct Caso {
        std::string contenido;
        const char* enElMensaje;
    };
    // In turn: no data at all; a cut five characters into record 5; an end after record 11; record
    // 3 replaced by a list of one item; and a version without the expected prefix. A cut gives the
    // number of the record that could not be read, and a wrong shape gives the expected and the
    // actual count.
    const Caso casos[] = {
        {"", "registro 1 (version)"},
        {lf.substr(0, fines[3] + 5), "registro 5 (datosInstalaciones)"},
        {lf.substr(0, fines[10]), "registro 12 (configuracionInforme)"},
        {lf.substr(0, fines[1]) + escribirPickle(Valor::lista({Valor("corto")})) +
             lf.substr(fines[2]),
         "se esperaban 21 elementos en los datos generales (datosGen) y hay 1"},
        {escribirPickle(Valor("sin version")) + lf.substr(fines[0]),
         "la versión «sin version» no tiene la forma «QIVv<versión> <programa>»"},
    };
    for (const auto& c : casos) {
        // Caught by hand so that the message can be searched; accepting the content counts as a
        // failure.
        try {
            leerProyectoHost(c.contenido);
            ADD_FAILURE() << "accepted: " << c.enElMensaje;
        } catch (const ErrorProyectoHost& e) {
            EXPECT_NE(std::string(e.what()).find(c.enElMensaje), std::string::npos) << e.what();
        }
    }
}

TEST_F(ArchivoProyecto, ClaseDesconocidaSeRechaza) {
    ProyectoHost p = proyecto();
    // A serialised object carries its module and class name, and this pair is not among the
    // registered ones.
    p.libreriaVidriosMarcos.push(
        Valor(std::make_shared<ObjetoHost>(ReferenciaClase{"os", "system"})));
    EXPECT_THROW(leerProyectoHost(escribirProyectoHost(p)), ErrorProyectoHost);
}

TEST_F(ArchivoProyecto, UnaLecturaFallidaNoCambiaLaVentana) {
    VentanaPrincipal v;
    const auto bueno = temporal("bueno.qiv");
    // A good project is opened first, so the window has a state that the failed readings could
    // spoil.
    escribirArchivoProyectoHost(bueno, proyecto());
    v.abrirArchivo(bueno);
    EXPECT_EQ(v.textoVersion(), "QIVv2.3 PequeñoTerciario");
    EXPECT_EQ(v.filename.comoTexto(), bueno.string());
    ASSERT_EQ(v.listadoCerramientos.size(), 1u);
    // The window takes the names of its constructions from the library in the file, so the list
    // follows the project that was opened.
    EXPECT_EQ(v.listadoCerramientos[0].comoTexto(), "Muro de fábrica");

    const auto malo = temporal("malo.qiv");
    {
        // Half of the text stops well before the required records are complete.
        std::string c = crlfALf(escribirProyectoHost(proyecto()));
        std::ofstream(malo, std::ios::binary) << c.substr(0, c.size() / 2);
    }
    // Refers to the page's list itself. The identity check further down then shows that the page
    // was not loaded again, not even with equal data.
    const Valor gen = v.panelDatosGenerales->datos();
    EXPECT_THROW(v.abrirArchivo(malo), ErrorProyectoHost);
    // A file that is not there gives the same error type as a damaged one, so callers have one
    // type to catch.
    EXPECT_THROW(v.abrirArchivo(temporal("no-existe.qiv")), ErrorProyectoHost);
    EXPECT_EQ(v.filename.comoTexto(), bueno.string());
    EXPECT_TRUE(v.panelDatosGenerales->datos().mismoObjeto(gen));
    // The window's parts, put together again as a project, still match the good file after both
    // failures.
    EXPECT_TRUE(mismoContenido(v.proyecto(), proyecto()));

    // Saving writes what was opened.
    const auto copia = temporal("copia.qiv");
    v.guardarArchivo(copia);
    EXPECT_TRUE(mismoContenido(leerArchivoProyectoHost(copia), proyecto()));
}

// Damaged files (bytes changed, files cut short) give ErrorProyectoHost or a
// well-formed project: no other error kind escapes the reader.
TEST_F(ArchivoProyecto, ArchivosDanadosDanSoloErroresClaros) {
    const std::string lf = crlfALf(escribirProyectoHost(proyecto()));
    const char sustitutos[] = {'\n', '(', 'l', 'I', 'V', '.', '0', 'a'};
    std::size_t rechazados = 0, leidos = 0;
    auto probar = [&](const std::string& c) {
        try {
            // Reading without an error is not enough: the project also has to pass the form check,
            // which runs inside the same try.
            const ProyectoHost p = leerProyectoHost(c);
            comprobarProyecto(p);
            ++leidos;
        } catch (const ErrorProyectoHost&) {
            ++rechazados;
        }
    };
    for (std::size_t i = 0; i < lf.size(); i += 2) {
        std::string c = lf;
        c[i] = sustitutos[i % sizeof sustitutos];
        probar(c);
        // Every 16 bytes the text is also cut short; at i = 0 that is an empty file.
        if (i % 16 == 0) probar(lf.substr(0, i));
    }
    // Both outcomes have to occur, or the loop would prove little: a change inside a name can
    // still give a readable project, while one in the structure cannot be read.
    EXPECT_GT(rechazados, 0u);
    EXPECT_GT(leidos, 0u);
}

// A rated group carries its improved building (of a class files do not hold):
// the file keeps the group's own state only, and the group in memory keeps its results.
TEST_F(ArchivoProyecto, ResultadosDeLaCalificacionNoSeGuardan) {
    ProyectoHost p = proyecto();
    // Points to the group inside p, so what is set here is part of the project that gets written.
    auto g = p.listadoConjuntosMMUsuario[0].comoObjeto();
    g->set("conjuntomedidamejora", Valor("None"));
    // The class is not registered, so if this attribute reached the file the reading below would
    // fail.
    g->set(
        "datosNuevoEdificio",
        Valor(std::make_shared<ObjetoHost>(ReferenciaClase{"datosEdificio", "claseSinRegistrar"})));
    g->set("cerramientosMejorados", Valor::lista({Valor::lista()}));
    const ProyectoHost l = leerProyectoHost(escribirProyectoHost(p));
    const auto lg = l.listadoConjuntosMMUsuario[0].comoObjeto();
    // An attribute of the group's own state, set after creation, is written along with the name.
    EXPECT_EQ(lg->get("conjuntomedidamejora"), Valor("None"));
    EXPECT_EQ(lg->get("nombre"), Valor("Conjunto 1"));
    EXPECT_FALSE(lg->has("datosNuevoEdificio"));
    EXPECT_FALSE(lg->has("cerramientosMejorados"));
    // Leaving the results out happens on the way to the file; the group in memory has to keep them
    // because the open window goes on using it.
    EXPECT_TRUE(g->has("datosNuevoEdificio"));
}

// Record 11 keeps every stored name but a leading "Sin patrón", which is put back in front.
TEST_F(ArchivoProyecto, SoloSeQuitaUnSinPatronAlaCabeza) {
    const std::string lf = crlfALf(escribirProyectoHost(proyecto()));
    const auto fines = finesDeRegistros(lf);
    // Replaces record 11 alone: the text up to the end of record 10, the new names, then
    // everything from record 12 on.
    auto conNombres = [&](Valor nombres) {
        return lf.substr(0, fines[9]) + escribirPickle(nombres) + lf.substr(fines[10]);
    };
    struct Caso {
        Valor guardados;
        std::vector<std::string> leidos;  // after the leading "Sin patrón"
    };
    // A leading "Sin patrón" is dropped in either kind of text, so it does not appear twice after
    // reading. A list that starts with another name keeps that name, and an empty list still gives
    // the one entry put in front.
    const Caso casos[] = {
        {Valor::lista({Valor("Sin patrón"), Valor("A"), Valor("B")}), {"A", "B"}},
        {Valor::lista({Valor::bytesDesdeUtf8("Sin patrón"), Valor("A")}), {"A"}},
        {Valor::lista({Valor("A"), Valor("B")}), {"A", "B"}},
        {Valor::lista(), {}},
    };
    for (const auto& c : casos) {
        const ProyectoHost p = leerProyectoHost(conNombres(c.guardados));
        // One more than the expected names, for the entry in front; asserted first because the
        // loop indexes up to that size.
        ASSERT_EQ(p.nuevoListadoSombras.size(), c.leidos.size() + 1) << c.guardados.repr();
        EXPECT_EQ(p.nuevoListadoSombras[0][0], Valor("Sin patrón"));
        for (std::size_t i = 0; i < c.leidos.size(); ++i) {
            EXPECT_EQ(p.nuevoListadoSombras[i + 1][0], Valor(c.leidos[i]));
            EXPECT_EQ(p.nuevoListadoSombras[i + 1][1], Valor(c.leidos[i]));
        }
    }
}

// Records 13 and 14 take their defaults only when the data ends before them.
TEST_F(ArchivoProyecto, RegistrosOpcionalesDanadosSonUnError) {
    const std::string lf = crlfALf(escribirProyectoHost(proyecto()));
    const auto fines = finesDeRegistros(lf);
    struct Caso {
        std::string contenido;
        const char* enElMensaje;
    };
    // Any data after record 12, even junk, means that record 13 is present and has to be readable;
    // the same goes for record 14 after 13. The cases cover an unfinished map, junk, a list in
    // place of the map, an integer without its line end, and a text in place of the boolean. The
    // last two show that record 1 has to be a version text and that a file with nothing else fails
    // at record 2.
    const Caso casos[] = {
        {lf.substr(0, fines[11]) + "(dp0\nS'norv'\np1\n", "registro 13 (diccInformacionExtra)"},
        {lf.substr(0, fines[11]) + "basura", "registro 13 (diccInformacionExtra)"},
        {lf.substr(0, fines[11]) + escribirPickle(Valor::lista()),
         "registro 13 (diccInformacionExtra) no es un diccionario"},
        {lf.substr(0, fines[12]) + "I0", "registro 14 (esEdificioExistente)"},
        {lf.substr(0, fines[12]) + escribirPickle(Valor("no")),
         "registro 14 (esEdificioExistente) no es un valor sí o no"},
        {escribirPickle(Valor::lista()),
         "registro 1 (version) no es un texto de versión (es una lista): no es un "
         "archivo de proyecto del anfitrión"},
        {escribirPickle(Valor("QIVv2.3 Residencial")), "registro 2 (datosAdmin)"},
    };
    for (const auto& c : casos) {
        try {
            // Calls the step that reads the records, so these errors have to be raised there
            // already.
            leerRegistrosProyectoHost(c.contenido);
            ADD_FAILURE() << "accepted: " << c.enElMensaje;
        } catch (const ErrorProyectoHost& e) {
            EXPECT_NE(std::string(e.what()).find(c.enElMensaje), std::string::npos) << e.what();
        }
    }
}

TEST_F(ArchivoProyecto, VersionSeParteEnElPrimerBlanco) {
    using Par = std::pair<std::string, std::string>;
    // The prefix QIVv is removed and the rest is split at the blank.
    EXPECT_EQ(partirVersion(Valor("QIVv2.3 Residencial")), Par("2.3", "Residencial"));
    // Only the first blank splits, so a programme of two words stays whole.
    EXPECT_EQ(partirVersion(Valor("QIVv2.3 Pequeño Terciario")), Par("2.3", "Pequeño Terciario"));
    EXPECT_EQ(partirVersion(Valor::bytesDesdeUtf8("QIVv2.3 Gran Terciario")),
              Par("2.3", "Gran Terciario"));
    // The version part is kept as text and need not be a number.
    EXPECT_EQ(partirVersion(Valor("QIVv2.3v1 Residencial")), Par("2.3v1", "Residencial"));
    // Refused in turn: an empty text, no blank, nothing after the blank, no version after the
    // prefix, and no prefix.
    for (const char* malo : {"", "QIVv2.3", "QIVv2.3 ", "QIVv Residencial", "2.3 Residencial"})
        EXPECT_THROW(partirVersion(Valor(malo)), ErrorProyectoHost) << malo;
}

// The programme as a user reads it, whichever way the host's word is written.
TEST_F(ArchivoProyecto, ElProgramaSeNombraComoLoLeeElUsuario) {
    // The word may come with or without the blank, and with the ñ in UTF-8 or as the single byte
    // F1 of Latin-1. Upper and lower case count, so "granterciario" is unknown and gives no name
    // instead of an error.
    const std::pair<const char*, std::optional<std::string>> casos[] = {
        {"Residencial", "Residencial"},
        {"PequeñoTerciario", "Pequeño Terciario"},
        {"Pequeño Terciario", "Pequeño Terciario"},
        {"Peque\xf1oTerciario", "Pequeño Terciario"},
        {"GranTerciario", "Gran Terciario"},
        {"Gran Terciario", "Gran Terciario"},
        {"granterciario", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [palabra, nombre] : casos)
        EXPECT_EQ(nombrePrograma(palabra), nombre) << palabra;
}

// Read as a user reads the pages, a number text equals one of the same number (a decimal comma
// too, as the host reads it) and a text the other kind of text of the same letters; anything
// else still counts.
TEST_F(ArchivoProyecto, MismoSentidoIgualaLosTextosQueSeLeenIgual) {
    ProyectoHost a, b, c;
    // Against b, each item but the third or second differs only in how it is written: 4 and 4.0,
    // the two kinds of text, a decimal comma and a point. mismoContenido still tells a and b
    // apart.
    a.datosSombras = Valor::lista({Valor("4"), Valor::bytes(""), Valor("Sur"), Valor("0,41")});
    b.datosSombras = Valor::lista({Valor("4.0"), Valor(""), Valor::bytes("Sur"), Valor("0.41")});
    // Only the first number differs in value, 4.5 against 4.
    c.datosSombras = Valor::lista({Valor("4.5"), Valor(""), Valor("Sur"), Valor("0,41")});
    EXPECT_TRUE(mismoSentido(a, b));
    EXPECT_FALSE(mismoContenido(a, b));
    EXPECT_FALSE(mismoSentido(a, c));
    // The numbers agree now and only the capital of "Sur" differs, which is enough to make the
    // projects differ.
    c.datosSombras = Valor::lista({Valor("4"), Valor(""), Valor("sur"), Valor("0,41")});
    EXPECT_FALSE(mismoSentido(a, c));
}

// A save that fails leaves the earlier file whole, and no temporary file behind.
TEST_F(ArchivoProyecto, GuardarNoDejaUnArchivoAMedias) {
    const auto d = temporal("guardado");
    std::filesystem::create_directories(d);
    const auto ruta = d / "proyecto.qiv";
    escribirArchivoProyectoHost(ruta, proyecto());
    // The full bytes of the good file, to show later that the failed save did not touch it.
    const std::string antes = leerContenidoArchivo(ruta);
    ProyectoHost malo = proyecto();
    // An entry without a name cannot be written, so the save fails on its content and not on the
    // disk.
    malo.nuevoListadoSombras.push(Valor::lista());  // an entry without a name
    EXPECT_THROW(escribirArchivoProyectoHost(ruta, malo), ErrorProyectoHost);
    EXPECT_EQ(leerContenidoArchivo(ruta), antes);
    // A folder where the file should go: a file system error, as every other write failure.
    EXPECT_THROW(guardarContenidoArchivo(d, "x"), std::filesystem::filesystem_error);
    // Adding the booleans counts the regular files: proyecto.qiv is the only one, and a temporary
    // file left in the folder would make it two.
    std::size_t archivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(d)) archivos += e.is_regular_file();
    EXPECT_EQ(archivos, 1u);
}
