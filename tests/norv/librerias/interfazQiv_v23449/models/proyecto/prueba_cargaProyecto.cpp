// What the plug-in would build from a host project, known before it builds it: a real large
// building with the windows' own sets is read and taken, one it could not rate within its
// memory is refused naming the bound, what the project holds and the way out its cause has.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/proyectosGrandes.h"

namespace norv::interfazQiv {
namespace {

namespace fs = std::filesystem;
namespace pos = qv4z::posiciones;
using qv4z::Valor;

// The sample's envelope there 1,000 times, each copy of an element and an opening named apart
// and each opening on its wall's copy, with two more measure groups (as many as the two sets a
// user makes in the windows): a real building, written and read as a file, taken by every road
// and by norv fabricante with its set on top.
TEST(CargaProyecto, ElEdificioDeLaMuestraMilVecesConDosConjuntosMasSeAdmite) {
    const pruebas::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "mil.qiv";
    pruebas::edificioCopiado(archivo, 1000, 2);
    const auto leido = qv4z::application::leerRegistrosProyectoHost(
        qv4z::leerArchivoAcotado(archivo, qv4z::LimitesPickle{}.bytesMaximos));
    const auto c = cargaProyecto(leido);
    EXPECT_EQ(c.elementos, 36000u);
    EXPECT_EQ(c.huecos, 9000u);
    EXPECT_EQ(c.conjuntos, 3u);
    EXPECT_EQ(motivoCargaExcesiva(c), "");
    EXPECT_EQ(motivoAnadido(c, {1, 1, c.elementos}), "");
}

// A group the import rated holds the rating's copies of the building; the project counts as its
// file holds it, so that a second start-up in the host (whose groups the plug-in rated) or the
// windows' count of one more set take what the first took.
TEST(CargaProyecto, UnGrupoCalificadoCuentaComoLoGuardaSuArchivo) {
    qv4z::application::registrarClasesHost();
    const auto archivo =
        cargaProyecto(qv4z::application::leerArchivoProyectoHost(pruebas::muestraQiv()));
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, pruebas::muestraQiv());
    const auto host = comoProyectoHost(*p->qiv());
    ASSERT_TRUE(host.listadoConjuntosMMUsuario[0].comoObjeto()->has("datosNuevoEdificio"));
    const auto calificado = cargaProyecto(host);
    EXPECT_EQ(calificado.valores, archivo.valores);
    EXPECT_EQ(calificado.memoria(), archivo.memoria());
    descartarProyecto(*p);
}

// The line README.md quotes for `archivo`, without its indent; empty when it quotes none.
std::string lineaDelLeame(const std::string& archivo) {
    std::ifstream f(fs::path(NORV_RAIZ_FUENTE) / "README.md");
    for (std::string l; std::getline(f, l);)
        if (l.find("«" + archivo + "»") != std::string::npos)
            return l.substr(l.find_first_not_of(' '));
    return {};
}

// The sample with 540,000 more copies of its north facade (references to one, so the test
// holds them cheaply): refused before anything is built, the bound, the need and what the
// project holds said in the user's words, and, as the building alone does not fit, divided;
// norv ejemplo's line as README.md quotes it, whole. The same building without its measure
// group needs less by the group's rating.
TEST(CargaProyecto, UnEdificioQueNoCabeSeRechazaDiciendoLoQueTiene) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(pruebas::muestraQiv());
    Valor& elementos = host.datosEnvolvente[pos::datosEnvolvente::elementos];
    const Valor muro = elementos[0];
    for (int k = 0; k < 540000; ++k) elementos.push(muro);
    const auto c = cargaProyecto(host);
    EXPECT_EQ(c.elementos, 540036u);
    EXPECT_EQ(c.conjuntos, 1u);
    try {
        comprobarCargaProyecto(host);
        ADD_FAILURE() << "taken";
    } catch (const qv4z::application::ErrorLimiteProyectoHost& e) {
        EXPECT_EQ(std::string(e.what()), "necesitaría " + std::to_string(c.memoria()) +
                                             " bytes de memoria, y el límite es de 1750000000");
        EXPECT_EQ(lineaDelLeame("muros.qiv"),
                  "norv ejemplo: No se puede abrir el proyecto «muros.qiv»: " + e.motivo() +
                      " (detalle: " + e.what() + ")");
        EXPECT_EQ(e.motivo(),
                  "el proyecto supera el límite de 1,75 GB de memoria con que se puede calificar: "
                  "necesitaría unos 7,44 GB por todo lo que guardan sus 540036 cerramientos, 9 "
                  "huecos, 4 puentes térmicos y 5 instalaciones, con 1 conjunto de medidas, que "
                  "se califica sobre su propia copia del edificio; divida el edificio en "
                  "proyectos más pequeños");
    }
    auto sinConjunto = c;
    sinConjunto.conjuntos = 0;
    EXPECT_LT(sinConjunto.memoria(), c.memoria());
    EXPECT_GT(sinConjunto.memoria(), kMemoriaMaximaProyecto);
}

// The need a refusal says is visibly more than the bound, however little more it is: to two
// decimals, three where two would show the bound, rounded up where three would too; one group
// that fits is said in the singular; a road that rates no group is refused what it opens.
TEST(CargaProyecto, LoQueDiceUnRechazoCercaDelLimite) {
    // A load of `valores` values and nothing else: 60 MB and 105 bytes a value.
    const auto deValores = [](std::uint64_t valores, std::uint64_t conjuntos = 0) {
        CargaProyecto c;
        c.valores = valores;
        c.conjuntos = conjuntos;
        return c;
    };
    const std::uint64_t enElLimite = (kMemoriaMaximaProyecto - 60'000'000) / 105;
    ASSERT_EQ(deValores(enElLimite).memoria(), kMemoriaMaximaProyecto - 10);
    EXPECT_EQ(motivoCargaExcesiva(deValores(enElLimite)), "");
    const struct {
        std::uint64_t mas;  // values past those the bound takes
        const char* necesita;
    } casos[] = {
        {1, "unos 1,751 GB"},      // 95 bytes over
        {4'000, "unos 1,751 GB"},  // 0.42 MB over: three decimals show the bound
        {6'000, "unos 1,751 GB"},  // 0.63 MB over
        {60'000, "unos 1,76 GB"},  // 6.3 MB over
        {1'000'000, "unos 1,85 GB"},
    };
    for (const auto& caso : casos) {
        const std::string m = motivoCargaExcesiva(deValores(enElLimite + caso.mas));
        EXPECT_EQ(m, std::string("el proyecto supera el límite de 1,75 GB de memoria con que se "
                                 "puede calificar: necesitaría ") +
                         caso.necesita +
                         " por todo lo que guarda; divida el edificio en "
                         "proyectos más pequeños");
    }
    // What the groups' ratings leave room for: one.
    CargaProyecto uno = deValores(enElLimite - 6'000'000, 2);
    ASSERT_EQ(conjuntosQueCaben(uno), 1u);
    EXPECT_TRUE(motivoCargaExcesiva(uno).ends_with(
        ", con 2 conjuntos de medidas, que se califican cada uno sobre su propia copia del "
        "edificio; con este edificio cabe 1 conjunto de medidas como mucho: quite 1 en el "
        "anfitrión"))
        << motivoCargaExcesiva(uno);
    // norv gbxml opens the building and rates no group.
    CargaProyecto edificio = deValores(enElLimite + 1'000'000, 2);
    edificio.elementos = 1;
    edificio.huecos = 2;
    EXPECT_EQ(motivoCargaExcesiva(edificio, Conjuntos::sinCalificar),
              "el proyecto supera el límite de 1,75 GB de memoria con que se puede abrir: "
              "necesitaría unos 1,86 GB por todo lo que guardan sus 1 cerramiento y 2 huecos; "
              "divida el edificio en proyectos más pequeños");
}

// The envelope copied 1,000 times as the estimate counts it, with as many measure groups as each
// case gives: taken up to the groups its building takes, then refused with how many it takes
// and how many to take out; one more group refused the same way for the windows and norv
// fabricante; a road that rates no group (norv gbxml) takes any number of them; a building
// that fits alone with no group says so.
TEST(CargaProyecto, LaSalidaDeCadaRechazoEsLaDeSuCausa) {
    CargaProyecto mil;
    mil.elementos = 36000;
    mil.huecos = 9000;
    mil.puentes = 4;
    mil.instalaciones = 5;
    mil.valores = 1'783'300;
    const std::uint64_t caben = conjuntosQueCaben(mil);
    ASSERT_GE(caben, 4u);  // the windows' two sets and norv fabricante's on the sample's group
    const auto con = [&](std::uint64_t conjuntos) {
        CargaProyecto c = mil;
        c.conjuntos = conjuntos;
        return c;
    };
    EXPECT_EQ(motivoCargaExcesiva(con(caben)), "");
    const std::string cabenTexto =
        "con este edificio caben " + std::to_string(caben) + " conjuntos de medidas como mucho";
    const std::string demas = motivoCargaExcesiva(con(caben + 2));
    EXPECT_TRUE(demas.starts_with("el proyecto supera el límite de 1,75 GB")) << demas;
    EXPECT_NE(demas.find(", con " + std::to_string(caben + 2) +
                         " conjuntos de medidas, que se "
                         "califican cada uno"),
              std::string::npos)
        << demas;
    EXPECT_TRUE(demas.ends_with("; " + cabenTexto + ": quite 2 en el anfitrión")) << demas;
    EXPECT_EQ(motivoCargaExcesiva(con(caben + 2), Conjuntos::sinCalificar), "");

    EXPECT_EQ(motivoAnadido(con(caben - 1), {1, 0, 0}), "");
    const std::string otro = motivoAnadido(con(caben), {1, 0, 0});
    EXPECT_TRUE(otro.starts_with(
        "el proyecto superaría el límite de 1,75 GB de memoria con que se puede calificar"))
        << otro;
    EXPECT_NE(otro.find(", con " + std::to_string(caben + 1) + " conjuntos de medidas"),
              std::string::npos)
        << otro;
    EXPECT_TRUE(otro.ends_with("; " + cabenTexto)) << otro;

    // So large a building that a group's rating no longer fits beside it.
    CargaProyecto lleno = mil;
    lleno.valores += 1'000'000;
    const std::uint64_t porValor = (lleno.memoriaEdificio() - mil.memoriaEdificio()) / 1'000'000;
    lleno.valores = mil.valores + (kMemoriaMaximaProyecto - mil.memoriaEdificio()) / porValor;
    ASSERT_LE(lleno.memoriaEdificio(), kMemoriaMaximaProyecto);
    lleno.conjuntos = 1;
    EXPECT_TRUE(motivoCargaExcesiva(lleno).ends_with(
        "; con este edificio no cabe ningún conjunto de medidas: quítelos en el anfitrión"))
        << motivoCargaExcesiva(lleno);
}

// What a set or measure about to be made holds counts with it: its group and stored text, and
// each measure's records and the names of its elements, each name charged in the building and
// in every group's rating. Between the most groups that hold nothing the building takes and
// those it takes with the new set's names, one more set is refused, saying how many the building
// takes with it (as many as the project holds) and the caller's way out; a "+" whose measures
// would pass the bound likewise, with one group fewer to spare.
TEST(CargaProyecto, LoQueGuardaLoNuevoCuentaConEllo) {
    CargaProyecto c;
    c.elementos = 36000;
    c.huecos = 9000;
    c.valores = 1'783'300;
    const Anadido conjunto{1, kMedidasPorRecorrido, c.elementos};
    const Anadido medidas{0, kMedidasPorRecorrido, c.elementos};
    EXPECT_EQ(conAnadido(c, conjunto).valores - c.valores, 24u + 2 * (45 + 36000));
    EXPECT_EQ(conAnadido(c, conjunto).informacion, 1u);
    EXPECT_EQ(conAnadido(c, medidas).valores - c.valores, 2u * (45 + 36000));
    EXPECT_EQ(conAnadido(c, medidas).conjuntos, 0u);

    // The values that leave room for three groups that hold nothing, and for the set's names
    // too, or not: the band where a set that counted only its group would be made and then
    // refused.
    const auto con = [&](std::uint64_t mas, std::uint64_t conjuntos) {
        CargaProyecto x = c;
        x.valores += mas;
        x.conjuntos = conjuntos;
        return x;
    };
    std::uint64_t borde = 0;
    while (conjuntosQueCaben(con(borde + 1000, 0)) >= 3) borde += 1000;
    ASSERT_EQ(conjuntosQueCaben(con(borde, 0)), 3u);
    const auto quitar = [](std::uint64_t caben) { return "quite " + std::to_string(3 - caben); };
    const std::string enElBorde = motivoAnadido(con(borde, 2), conjunto, quitar);
    EXPECT_TRUE(
        enElBorde.starts_with("el proyecto superaría el límite de 1,75 GB de memoria con "
                              "que se puede calificar: necesitaría unos 1,7"))
        << enElBorde;
    EXPECT_TRUE(
        enElBorde.ends_with(", con 3 conjuntos de medidas, que se califican cada uno "
                            "sobre su propia copia del edificio; con este edificio caben "
                            "2 conjuntos de medidas como mucho: quite 1"))
        << enElBorde;
    EXPECT_EQ(motivoAnadido(con(borde, 2), {1, 0, 0}), "");
    EXPECT_EQ(motivoAnadido(con(borde, 1), conjunto), "");
    // "+" on the last set the building takes.
    std::uint64_t lleno = borde;
    while (con(lleno + 1000, 3).memoria() <= kMemoriaMaximaProyecto) lleno += 1000;
    EXPECT_EQ(motivoCargaExcesiva(con(lleno, 3)), "");
    EXPECT_TRUE(motivoAnadido(con(lleno, 3), medidas)
                    .ends_with("con 3 conjuntos de medidas, que se califican cada uno sobre su "
                               "propia copia del edificio; con este edificio caben 2 conjuntos "
                               "de medidas como mucho"))
        << motivoAnadido(con(lleno, 3), medidas);
}

}  // namespace
}  // namespace norv::interfazQiv
