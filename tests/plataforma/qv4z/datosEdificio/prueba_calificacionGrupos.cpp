// Improved buildings of the host measure groups, and the whole-building
// measure's other project file; the shipped sample project rated end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/plataforma/qv4z/datosEdificio/edificioPrueba.h"

namespace {

namespace fs = std::filesystem;
using namespace qv4z::datosEdificio;
using qv4z::Valor;
using qv4z::MedidasDeMejora::objetoGrupoMejoras::grupoMedidasMejora;
using qv4z::MedidasDeMejora::objetoGrupoMejoras::mejoraEdificioCompleto;

std::shared_ptr<datosEdificio> original(const prueba::Edificio& e) {
    auto d = std::make_shared<datosEdificio>(prueba::argumentos(e));
    d->calificacion();
    return d;
}

prueba::Edificio conCaldera() {
    auto e = prueba::vivienda();
    e.inst[4].push(prueba::generador("Caldera", "Gas Natural", "80", "80", "", 100.0));
    return e;
}

// Insulation by layer: 8 cm of λ 0.04 on the facades.
Valor aislamientoFachadas(const std::string& nombre = "SATE") {
    Valor datos = Valor::lista(
        {Valor(true), Valor(false), Valor(false), Valor(false), Valor(true), Valor(false),
         Valor("None"), Valor("0.04"), Valor("0.08"), Valor(""), Valor(true),
         Valor::lista({Valor("0.0"), Valor("0.0"), Valor("0.0"), Valor("0.0"), Valor("0.0"),
                       Valor("0.0"), Valor("0.0")}),
         Valor::lista({Valor(false), Valor(false), Valor(false), Valor(false)})});
    return Valor::lista({Valor(nombre), Valor("Adición de Aislamiento Térmico"), datos});
}

Valor ventanasAlSur() {
    Valor datos = Valor::lista();
    for (int i = 0; i < 21; ++i) datos.push(Valor(false));
    Valor flags = Valor::lista();
    for (int i = 0; i < 9; ++i) flags.push(Valor(i == 3));  // Sur
    datos[0] = flags;
    datos[1] = Valor(true);
    datos[3] = Valor("1.1");
    datos[4] = Valor("0.5");
    datos[13] = Valor(true);
    datos[15] = Valor("1.3");
    return Valor::lista({Valor("Ventanas"), Valor("Sustitución/mejora de Huecos"), datos});
}

Valor puentes() {
    Valor datos = Valor::lista();
    for (int k = 0; k < 9; ++k) {
        datos.push(Valor(k == 4));  // fachada con forjado
        datos.push(Valor(k == 4 ? "0.1" : ""));
    }
    datos.push(Valor(false));
    datos.push(Valor::bytes(""));
    return Valor::lista({Valor("PT"), Valor("Mejora de Puentes Térmicos"), datos});
}

std::shared_ptr<grupoMedidasMejora> grupo(std::shared_ptr<datosEdificio> d, Valor envolvente,
                                          Valor servicios = Valor::lista({Valor(""), Valor::lista(),
                                                                          Valor(false)})) {
    return grupoMedidasMejora::crear(
        {Valor::bytes("Conjunto 1"), Valor(d), Valor::lista({envolvente, servicios})});
}

double U(const Valor& elemento) {
    return elemento[3].comoFloat();
}

TEST(calificacionGrupo, aislarFachadasMejoraElEdificioSinTocarElOriginal) {
    auto e = conCaldera();
    auto d = original(e);
    auto g = grupo(d, Valor::lista({aislamientoFachadas()}));
    g->calificacion();  // the group's own method
    auto nuevo =
        std::dynamic_pointer_cast<datosEdificio>(g->get("datosNuevoEdificio").comoObjeto());
    ASSERT_TRUE(nuevo);
    ASSERT_TRUE(nuevo->casoValido()) << nuevo->mensajeError();
    // Every element of the improved building in its order; only the four
    // facades changed, not the roof, the floor or the party wall.
    const Valor& mejorados = g->get("cerramientosMejorados");
    ASSERT_EQ(mejorados.size(), 7u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(U(mejorados[i]), 1.0 / (1.0 / 0.6 + 0.08 / 0.04), 1e-12);
    EXPECT_EQ(U(mejorados[4]), 0.4);
    EXPECT_EQ(U(mejorados[5]), 0.5);
    EXPECT_EQ(mejorados[6][0].comoTexto(), "Medianera");
    EXPECT_EQ(U(mejorados[6]), 0.0);
    EXPECT_EQ(U(e.env[0][0]), 0.6);  // original arrays unchanged
    EXPECT_LT(nuevo->resultados()->numero("ddaBrutaCal"), d->resultados()->numero("ddaBrutaCal"));
    EXPECT_LE(nuevo->resultados()->texto("enPrimNoRen_nota"),
              d->resultados()->texto("enPrimNoRen_nota"));
    EXPECT_EQ(g->get("datosInstalaciones").size(), 12u);
    EXPECT_EQ(g->get("medidasMejoraEnvolvente").size(), 1u);
}

TEST(calificacionGrupo, ventanasPuentesEInstalaciones) {
    auto d = original(conCaldera());
    Valor nuevas = Valor::lista();
    for (int i = 0; i < 12; ++i) nuevas.push(Valor::lista());
    nuevas[4].push(prueba::generador("Caldera condensación", "Gas Natural", "98", "98", "", 100.0));
    auto g = grupo(d, Valor::lista({ventanasAlSur(), puentes()}),
                   Valor::lista({Valor(""), nuevas, Valor(true)}));
    calificacionGrupo(*g, g->datosEdificioOriginal);
    const Valor& huecos = g->get("huecosMejorados");
    ASSERT_EQ(huecos.size(), 4u);  // every opening, the south one changed
    EXPECT_EQ(huecos[0].comoObjeto()->get("Uvidrio").comoFloat(), 2.8);
    auto h = huecos[2].comoObjeto();
    EXPECT_EQ(h->get("orientacion").comoTexto(), "Sur");
    EXPECT_EQ(h->get("Uvidrio").comoFloat(), 1.1);
    EXPECT_EQ(h->get("Gvidrio").comoFloat(), 0.5);
    EXPECT_EQ(h->get("Umarco").comoFloat(), 1.3);
    ASSERT_EQ(g->get("puentesTermicosMejorados").size(), 1u);  // another kind: unchanged
    EXPECT_EQ(g->get("puentesTermicosMejorados")[0][3].comoFloat(), 0.5);
    auto nuevo =
        std::dynamic_pointer_cast<datosEdificio>(g->get("datosNuevoEdificio").comoObjeto());
    auto r = nuevo->resultados();
    EXPECT_NEAR(r->numero("enFinalCal_Gas Natural"), r->numero("ddaBrutaCal") / 0.98, 1e-9);
    // The original's window kept its values.
    EXPECT_EQ(d->get("datosEnvolvente")[1][2].comoObjeto()->get("Uvidrio").comoFloat(), 2.8);
}

TEST(calificacionGrupo, puenteDelTipoMarcadoYAlcancePorElemento) {
    auto e = conCaldera();
    e.env[2][0][2] = Valor("Encuentro de fachada con forjado");
    auto d = original(e);
    auto g = grupo(d, Valor::lista({aislamientoFachadas("SATE norte"), puentes()}));
    Valor alcance = Valor::mapa();
    // A name renamed since in the building, twice: said once, and the rest of the choice holds.
    alcance[Valor("SATE norte")] = Valor::lista(
        {Valor("Fachada Norte"), Valor("Fachada Oeste antigua"), Valor("Fachada Oeste antigua")});
    g->set("elementosPorMedida", alcance);
    calificacionGrupo(*g, g->datosEdificioOriginal);
    const Valor& mejorados = g->get("cerramientosMejorados");
    ASSERT_EQ(mejorados.size(), 7u);
    EXPECT_LT(U(mejorados[0]), 0.6);  // Fachada Norte, the only one in scope
    EXPECT_EQ(U(mejorados[1]), 0.6);
    const Valor& avisos = g->get(kAvisosElementos);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].str(),
              "Conjunto de medidas «Conjunto 1», medida «SATE norte»: el elemento «Fachada Oeste "
              "antigua» no está en el proyecto (¿se ha renombrado o borrado?); la medida se aplica "
              "a los demás elementos elegidos");
    ASSERT_EQ(g->get("puentesTermicosMejorados").size(), 1u);
    EXPECT_EQ(g->get("puentesTermicosMejorados")[0][3].comoFloat(), 0.1);
    auto nuevo =
        std::dynamic_pointer_cast<datosEdificio>(g->get("datosNuevoEdificio").comoObjeto());
    EXPECT_NEAR(nuevo->get("datosGlobales").comoObjeto()->get("UA_PT").comoFloat(), 0.1 * 40,
                1e-12);
}

TEST(calificacionGrupo, gruposMalFormadosDanUnErrorClaro) {
    auto d = original(conCaldera());
    auto sinOriginal = grupoMedidasMejora::crear({Valor::bytes("x"), Valor(), Valor::lista()});
    EXPECT_THROW(calificacionGrupo(*sinOriginal, sinOriginal->datosEdificioOriginal), ErrorGrupo);
    auto g =
        grupo(d, Valor::lista({Valor::lista({Valor("x"), Valor("Medida rara"), Valor::lista()})}));
    EXPECT_THROW(calificacionGrupo(*g, g->datosEdificioOriginal), ErrorGrupo);
    Valor corta = aislamientoFachadas();
    corta[2] = Valor::lista({Valor(true)});
    auto gc = grupo(d, Valor::lista({corta}));
    EXPECT_THROW(calificacionGrupo(*gc, gc->datosEdificioOriginal), ErrorGrupo);
    Valor sinEspesor = aislamientoFachadas();
    sinEspesor[2][8] = Valor("");
    auto ge = grupo(d, Valor::lista({sinEspesor}));
    EXPECT_THROW(calificacionGrupo(*ge, ge->datosEdificioOriginal), ErrorGrupo);
    auto serviciosRotos =
        grupo(d, Valor::lista(), Valor::lista({Valor(""), Valor::lista(), Valor(true)}));
    EXPECT_THROW(calificacionGrupo(*serviciosRotos, serviciosRotos->datosEdificioOriginal),
                 ErrorGrupo);
}

// A figure of a measure said in the plug-in's words, whole: the figure, the measure and the set,
// the value as typed. One the host cannot read is qv4z::CifraIlegible; one blank or out of range,
// and a group malformed in itself, the group's GrupoRechazado, which names the set too.
// leerCifrasGrupo refuses each in the same words, rating nothing (the roads refuse the project
// with it at the opening); a group without any measure is rated, and let by.
TEST(calificacionGrupo, unaCifraDeUnaMedidaSeDiceConSusPalabras) {
    auto d = original(conCaldera());
    const Valor sinServicios = Valor::lista({Valor(""), Valor::lista(), Valor(false)});
    const auto tecleada = [&](const Valor& medida, int posicion, const char* tecleado) {
        Valor m = medida.copiaProfunda();
        m[2][posicion] = Valor(tecleado);
        return Valor::lista({Valor::lista({m}), sinServicios});
    };
    Valor sinDatos = aislamientoFachadas();
    sinDatos.comoLista().pop_back();
    Valor rara = aislamientoFachadas();
    rara[1] = Valor("Medida rara");
    Valor corta = aislamientoFachadas();
    corta[2] = Valor::lista({Valor(true)});
    Valor doceNo = Valor::lista({Valor(""), Valor::lista({Valor::lista()}), Valor(true)});
    enum Rechazo { ninguno, ilegible, rechazado };
    struct Caso {
        Valor mejoras;
        Rechazo rechazo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {tecleada(aislamientoFachadas(), 8, "veinte"), ilegible,
         "el espesor del aislamiento de la medida «SATE» del conjunto «Conjunto 1» («veinte») no "
         "es un número"},
        {tecleada(aislamientoFachadas(), 7, ""), rechazado,
         "falta la conductividad del aislamiento de la medida «SATE» del conjunto «Conjunto 1»"},
        {tecleada(aislamientoFachadas(), 8, ""), rechazado,
         "falta el espesor del aislamiento de la medida «SATE» del conjunto «Conjunto 1»"},
        {tecleada(aislamientoFachadas(), 8, "0"), rechazado,
         "el espesor del aislamiento de la medida «SATE» del conjunto «Conjunto 1» («0») no es un "
         "número positivo"},
        {tecleada(ventanasAlSur(), 15, "baja"), ilegible,
         "la U del marco de la medida «Ventanas» del conjunto «Conjunto 1» («baja») no es un "
         "número"},
        {tecleada(ventanasAlSur(), 4, "1,5"), rechazado,
         "el factor solar de la medida «Ventanas» del conjunto «Conjunto 1» está fuera de [0, 1]"},
        {tecleada(puentes(), 9, "0,1 W"), ilegible,
         "la transmitancia lineal de «Encuentro de fachada con forjado» de la medida «PT» del "
         "conjunto «Conjunto 1» («0,1 W») no es un número"},
        {tecleada(puentes(), 9, "-0,1"), rechazado,
         "la transmitancia lineal de «Encuentro de fachada con forjado» de la medida «PT» del "
         "conjunto «Conjunto 1» es negativa"},
        {Valor::lista({Valor::lista({sinDatos}), sinServicios}), rechazado,
         "una medida de envolvente del conjunto «Conjunto 1» no tiene [nombre, tipo, datos]"},
        {Valor::lista({Valor::lista({rara}), sinServicios}), rechazado,
         "la medida «SATE» del conjunto «Conjunto 1» es de un tipo que no se conoce («Medida "
         "rara»)"},
        {Valor::lista({Valor::lista({corta}), sinServicios}), rechazado,
         "la medida «SATE» del conjunto «Conjunto 1» no tiene la forma de una medida de "
         "aislamiento"},
        // The host's own group as it is made, before it is given any list.
        {Valor::lista(), rechazado,
         "el conjunto «Conjunto 1» no tiene la lista de medidas [envolvente, instalaciones]"},
        {Valor::lista({Valor("SATE"), sinServicios}), rechazado,
         "las medidas de envolvente del conjunto «Conjunto 1» no son una lista"},
        {Valor::lista({Valor::lista(), doceNo}), rechazado,
         "la medida de instalaciones del conjunto «Conjunto 1» no trae los 12 grupos de "
         "instalaciones"},
        // No measure: the original building, rated again.
        {Valor::lista({Valor::lista(), sinServicios}), ninguno, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const auto conMejoras = [&] {
            return grupoMedidasMejora::crear(
                {Valor::bytes("Conjunto 1"), Valor(d), c.mejoras.copiaProfunda()});
        };
        auto g = conMejoras();
        const auto motivo = [&](const std::function<void()>& f) -> std::string {
            try {
                f();
            } catch (const qv4z::CifraIlegible& e) {
                EXPECT_EQ(c.rechazo, ilegible);
                EXPECT_EQ(std::string(e.what()), e.motivo());
                return e.motivo();
            } catch (const GrupoRechazado& e) {
                EXPECT_EQ(c.rechazo, rechazado);
                EXPECT_EQ(std::string(e.what()), e.motivo());
                return e.motivo();
            }
            return "";
        };
        EXPECT_EQ(motivo([&] { calificacionGrupo(*g, g->datosEdificioOriginal); }), c.mensaje);
        EXPECT_EQ(g->has("datosNuevoEdificio"), c.rechazo == ninguno);
        auto leido = conMejoras();
        EXPECT_EQ(motivo([&] { leerCifrasGrupo(*leido); }), c.mensaje);
        EXPECT_FALSE(leido->has("datosNuevoEdificio"));
    }
}

// The services a measure puts in place of the building's are the group's own data too: what the
// rating refuses of their figures (a share typed that is no number, one left blank with its area,
// one out of its range, a lighting's power on a building of other uses, a generator's kind, fuel or
// mode unknown or blank) leerCifrasGrupo refuses at
// the opening in the rating's words, naming the set, and the rating leaves the improved building
// unrated with those words. What depends on the building (an area beyond its own) is the rating's.
TEST(calificacionGrupo, unaCifraDeLaMedidaDeInstalacionesSeDiceConSusPalabras) {
    namespace gen = qv4z::posiciones::generador;
    namespace pi = qv4z::posiciones::datosInstalaciones;
    const auto conBomba = [](const char* porcentaje, const char* area) {
        Valor inst = conCaldera().inst.copiaProfunda();
        inst[pi::mixto2] =
            Valor::lista({prueba::generador("Bomba", "Electricidad", "300", "300", "", 100.0)});
        inst[pi::mixto2][0][gen::cobertura].comoLista()[gen::servicioACS] =
            Valor::lista({Valor(area), Valor(porcentaje)});
        return Valor::lista({Valor(""), inst, Valor(true)});
    };
    // The heat pump, of its kind, with its item `i` (its kind, fuel or mode) typed `texto`.
    const auto bombaCon = [&](int i, const char* texto) {
        Valor servicios = conBomba("100.00", "");
        servicios[1][pi::mixto2][0][gen::tipo] = Valor("Bomba de Calor");
        servicios[1][pi::mixto2][0][i] = Valor(texto);
        return servicios;
    };
    const auto conLuz = [](const char* potencia) {
        Valor inst = conCaldera().inst.copiaProfunda();
        inst[pi::iluminacion].push(Valor::lista(
            {Valor("Luz"), Valor("iluminacion"), Valor(potencia), Valor(""), Valor(""), Valor(""),
             Valor(""), Valor(""), Valor(""), Valor::lista({Valor(""), Valor("")}),
             Valor::lista({Valor(false), Valor("")}), Valor("Edificio Objeto")}));
        return Valor::lista({Valor(""), inst, Valor(true)});
    };
    const std::string enLaMedida = "en la medida de instalaciones del conjunto «Conjunto 1», ";
    struct Caso {
        Valor servicios;
        bool residencial;
        std::string rechazo;  // the rating's reason after `enLaMedida`; none where let by
        bool calificado;
    };
    const Caso casos[] = {
        {conBomba("75%", ""), true,
         "la cobertura de ACS de la instalación «Bomba» («75%») no es un número", false},
        {conBomba("", ""), true, "falta la cobertura de ACS de la instalación «Bomba»", false},
        // What the plug-in makes its record by.
        {bombaCon(gen::servicio, "bomba"), true,
         "el generador «Bomba» tiene un tipo de instalación desconocido: «bomba»", false},
        {bombaCon(gen::tipo, "Bomba"), true,
         "el generador «Bomba» tiene un tipo de generador desconocido: «Bomba»", false},
        {bombaCon(gen::tipo, ""), true, "falta el tipo de generador de la instalación «Bomba»",
         false},
        {bombaCon(gen::modo, "Medido"), true,
         "el generador «Bomba» tiene un modo de definición desconocido: «Medido»", false},
        {bombaCon(gen::combustible, ""), true, "falta el combustible de la instalación «Bomba»",
         false},
        {conBomba("120", ""), true,
         "la cobertura de ACS de la instalación «Bomba»: el porcentaje 120.0 no está entre 0 y 100",
         false},
        {conBomba("", "100.00"), true, "", true},
        {conBomba("", "5000"), true, "", false},
        {conLuz("mucha"), false,
         "el dato «Potencia instalada [W]» de la instalación «Luz» («mucha») no es un número",
         false},
        {conLuz("mucha"), true, "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rechazo);
        auto g = grupo(original(conCaldera()), Valor::lista(), c.servicios);
        std::string motivo;
        try {
            leerCifrasGrupo(*g, c.residencial);
        } catch (const GrupoRechazado& e) {
            motivo = e.motivo();
        }
        EXPECT_EQ(motivo, c.rechazo.empty() ? "" : enLaMedida + c.rechazo);
        EXPECT_FALSE(g->has("datosNuevoEdificio"));
        if (!c.residencial) continue;
        calificacionGrupo(*g, g->datosEdificioOriginal);
        auto nuevo =
            std::dynamic_pointer_cast<datosEdificio>(g->get("datosNuevoEdificio").comoObjeto());
        ASSERT_TRUE(nuevo);
        EXPECT_EQ(nuevo->mensajeError().empty(), c.calificado) << nuevo->mensajeError();
        if (!c.rechazo.empty()) {
            EXPECT_EQ(nuevo->mensajeError(), c.rechazo);
        }
    }
}

class MejoraEdificioCompleto : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(raiz / "proyecto");
        fs::create_directories(raiz / "fuera");
        mejorado = conCaldera();
        mejorado.env[0][0][3] = Valor(0.25);
        escribir(raiz / "proyecto" / "mejorado.qiv", mejorado);
        auto ajeno = conCaldera();
        ajeno.env[0][0][3] = Valor(0.3);
        escribir(raiz / "fuera" / "ajeno.qiv", ajeno);
    }

    static void escribir(const fs::path& ruta, const prueba::Edificio& e) {
        qv4z::EscritorArchivoHost w;
        w.escribir(Valor::bytes("QIVv2.3 Residencial"));
        w.escribir(Valor::lista());
        w.escribir(e.gen);
        w.escribir(e.env);
        w.escribir(e.inst);
        for (int i = 5; i < 13; ++i) w.escribir(i == 12 ? Valor::mapa() : Valor::lista());
        w.escribir(Valor(true));
        w.guardar(ruta);
    }

    std::shared_ptr<mejoraEdificioCompleto> medida(const std::string& ruta) {
        return mejoraEdificioCompleto::crear(
            {Valor::bytesDesdeUtf8("Rehabilitación"), Valor(original(conCaldera())),
             Valor::bytesDesdeUtf8(ruta), Valor::bytes(""), Valor::bytes("")});
    }

    pruebas::CarpetaTemporal carpeta;
    const fs::path raiz = carpeta.ruta();
    prueba::Edificio mejorado;
};

TEST_F(MejoraEdificioCompleto, leeYCalificaElOtroArchivo) {
    for (const std::string& ruta :
         {std::string("mejorado.qiv"), (raiz / "proyecto" / "mejorado.qiv").string()}) {
        auto m = medida(ruta);
        m->calificacion(raiz / "proyecto");
        auto nuevo =
            std::dynamic_pointer_cast<datosEdificio>(m->get("datosNuevoEdificio").comoObjeto());
        ASSERT_TRUE(nuevo) << ruta;
        ASSERT_TRUE(nuevo->casoValido()) << nuevo->mensajeError();
        auto orig = std::dynamic_pointer_cast<datosEdificio>(m->datosEdificioOriginal.comoObjeto());
        const double uaNuevo = nuevo->get("datosGlobales").comoObjeto()->get("UA_cerr").comoFloat();
        const double uaOrig = orig->get("datosGlobales").comoObjeto()->get("UA_cerr").comoFloat();
        EXPECT_NEAR(uaOrig - uaNuevo, 21 * (0.6 - 0.25), 1e-9);
        EXPECT_TRUE(nuevo->get("datosGlobales").comoObjeto()->has("UA_PT"));
    }
}

// The file read is the one the stored path names, relative ones from the project's folder, or
// where it lies outside that folder (or is gone) a file of its name beside the project: a copied
// project's folder rates its own file, a project saved elsewhere the file it names. Only a
// regular file is read: what is not one, or is not there, is refused naming the measure and the
// file, as every road says it at the opening (leerCifrasEdificioCompleto, in the same words).
TEST_F(MejoraEdificioCompleto, leeElArchivoQueNombraOElDeSuNombreJuntoAlProyecto) {
    const fs::path proyecto = raiz / "proyecto", fuera = raiz / "fuera";
    fs::create_symlink(fuera / "ajeno.qiv", proyecto / "enlace.qiv");
    fs::create_symlink(fuera, proyecto / "enlace-carpeta.qiv");
    fs::create_directories(proyecto / "carpeta.qiv");
    fs::create_directories(proyecto / "Mejora");
    fs::copy_file(fuera / "ajeno.qiv", proyecto / "Mejora" / "movido.qiv");
    // The original folder of a copied project, with its own improved file.
    fs::copy_file(fuera / "ajeno.qiv", fuera / "mejorado.qiv");
    {
        std::ofstream roto(proyecto / "roto.qiv");
        roto << "esto no es un proyecto\n";
    }
    const double uaMejorado = 21 * 0.25, uaAjeno = 21 * 0.3;
    const std::string deLaMedida = " de la medida de edificio completo «Rehabilitación»";
    struct Caso {
        std::string ruta;
        double ua;  // of the file read; 0 where refused
        std::string rechazo;
    };
    const Caso casos[] = {
        {"mejorado.qiv", uaMejorado, ""},
        {(proyecto / "mejorado.qiv").string(), uaMejorado, ""},
        {"../fuera/ajeno.qiv", uaAjeno, ""},
        {(fuera / "ajeno.qiv").string(), uaAjeno, ""},
        {"enlace.qiv", uaAjeno, ""},
        // Outside the folder, with a file of its name beside the project: that one.
        {(fuera / "mejorado.qiv").string(), uaMejorado, ""},
        // Gone, found along the tail of its old folder.
        {"/otra/maquina/Mejora/movido.qiv", uaAjeno, ""},
        {"no-existe.qiv", 0, "no se encuentra el archivo «no-existe.qiv»" + deLaMedida},
        // Named as the project holds it, a link by its own name.
        {"carpeta.qiv", 0,
         "no se puede leer el archivo «carpeta.qiv»" + deLaMedida +
             ": es una carpeta, no un archivo"},
        {"enlace-carpeta.qiv", 0,
         "no se puede leer el archivo «enlace-carpeta.qiv»" + deLaMedida +
             ": es una carpeta, no un archivo"},
        {"/dev/zero", 0,
         "no se puede leer el archivo «/dev/zero»" + deLaMedida +
             ": no es un archivo normal (es un dispositivo, una tubería o un socket)"},
        // Another kind of file is not a damaged project.
        {"roto.qiv", 0,
         "el archivo «" + (proyecto / "roto.qiv").string() + "»" + deLaMedida +
             " no es un archivo de proyecto del anfitrión"},
        {"", 0, "la medida de edificio completo «Rehabilitación» no tiene archivo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        auto m = medida(c.ruta);
        if (c.ua == 0) {
            for (const auto& leer : std::initializer_list<std::function<void()>>{
                     [&] {
                         calificacionMejoraEdificioCompleto(*m, m->datosEdificioOriginal, proyecto);
                     },
                     [&] { leerCifrasEdificioCompleto(*m, proyecto); }}) {
                try {
                    leer();
                    ADD_FAILURE() << "leído";
                } catch (const GrupoRechazado& e) {
                    EXPECT_EQ(std::string(e.motivo()).substr(0, c.rechazo.size()), c.rechazo);
                }
            }
            EXPECT_FALSE(m->has("datosNuevoEdificio"));
            continue;
        }
        EXPECT_NO_THROW(leerCifrasEdificioCompleto(*m, proyecto));
        m->calificacion(proyecto);
        auto nuevo =
            std::dynamic_pointer_cast<datosEdificio>(m->get("datosNuevoEdificio").comoObjeto());
        ASSERT_TRUE(nuevo);
        const double ua = nuevo->get("datosGlobales").comoObjeto()->get("UA_cerr").comoFloat();
        auto orig = std::dynamic_pointer_cast<datosEdificio>(m->datosEdificioOriginal.comoObjeto());
        const double uaOrig = orig->get("datosGlobales").comoObjeto()->get("UA_cerr").comoFloat();
        EXPECT_NEAR(uaOrig - ua, 21 * 0.6 - c.ua, 1e-9);
    }
}

// What the rating of the improved project refuses of its figures is refused at the opening in
// the rating's words, naming the file and the measure.
TEST_F(MejoraEdificioCompleto, unaCifraDelProyectoMejoradoSeDiceConSusPalabras) {
    auto malo = conCaldera();
    malo.inst[4][0][5][0] = Valor::lista({Valor(""), Valor("75%")});
    escribir(raiz / "proyecto" / "malo.qiv", malo);
    auto m = medida("malo.qiv");
    try {
        leerCifrasEdificioCompleto(*m, raiz / "proyecto");
        ADD_FAILURE() << "leído";
    } catch (const GrupoRechazado& e) {
        EXPECT_EQ(e.motivo(), "en el proyecto «" + (raiz / "proyecto" / "malo.qiv").string() +
                                  "» de la medida de edificio completo «Rehabilitación», la "
                                  "cobertura de ACS de la instalación «Caldera» («75%») no es un "
                                  "número");
    }
    m->calificacion(raiz / "proyecto");
    auto nuevo =
        std::dynamic_pointer_cast<datosEdificio>(m->get("datosNuevoEdificio").comoObjeto());
    ASSERT_TRUE(nuevo);
    EXPECT_FALSE(nuevo->casoValido());
    EXPECT_EQ(nuevo->mensajeError(),
              "la cobertura de ACS de la instalación «Caldera» («75%») no es un número");
}

TEST(proyectoDeEjemplo, elBloqueDeViviendasSeCalificaDePrincipioAFin) {
    qv4z::MedidasDeMejora::objetoGrupoMejoras::registrarClasesHost();
    qv4z::registrarClasesArchivoHost();
    auto lector =
        qv4z::LectorArchivoHost::desdeArchivo(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                                              "bloque-viviendas-medina-del-campo.qiv");
    std::vector<Valor> r;
    while (!lector.fin() && r.size() < 14) r.push_back(lector.leer());
    ASSERT_GE(r.size(), 10u);
    Args a{r[2],
           r[3],
           r[4],
           Valor::bytes("Residencial"),
           Valor::lista(),
           r[9],
           Valor(std::make_shared<qv4z::Escala::escalaCalificacion::escalaResidencial>()),
           Valor(true)};
    datosEdificio d(a);
    d.calificacion();
    ASSERT_TRUE(d.casoValido()) << d.mensajeError() << d.mensajeAviso();
    auto res = d.resultados();
    EXPECT_GT(res->numero("ddaBrutaCal"), 0.0);
    EXPECT_GT(res->numero("ddaBrutaACS"), 0.0);
    EXPECT_GT(res->numero("enFinalReal_GasNatural"), 0.0);
    EXPECT_EQ(res->texto("emisiones_nota").size(), 1u);
    // Insulating the block's facades can only help.
    auto g = grupoMedidasMejora::crear(
        {Valor::bytes("SATE"), Valor(std::make_shared<datosEdificio>(d)),
         Valor::lista({Valor::lista({aislamientoFachadas()}),
                       Valor::lista({Valor(""), Valor::lista(), Valor(false)})})});
    calificacionGrupo(*g, g->datosEdificioOriginal);
    auto nuevo =
        std::dynamic_pointer_cast<datosEdificio>(g->get("datosNuevoEdificio").comoObjeto());
    EXPECT_LT(nuevo->resultados()->numero("ddaBrutaCal"), res->numero("ddaBrutaCal"));
    EXPECT_LE(nuevo->resultados()->texto("emisiones_nota"), res->texto("emisiones_nota"));
}

}  // namespace
