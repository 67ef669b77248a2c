// The project record: construction, text form, zone lookup and zone checks,
// registry reset, envelope areas, location and results, report path, data
// checks, JSON summary, document roots, demand calls and mains water. The host
// is the stand-in; the rating is put on the snapshot by hand where only its
// shape matters.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDemanda.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoJson.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/directorios/directorios.h"
#include "tests/comun/entornoPrueba.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::ObjetoHost;
using qv4z::Valor;

class Entorno : public ::testing::Environment {
  public:
    // Runs once before the first test. The tests below use the model registries, and some need
    // LocalidadQiv::objects to hold records already, which none of them loads.
    void SetUp() override { inicializarModels(); }
};
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

// Builds a bare host object with the given attributes, enough wherever the code under test reads
// attributes by name and does not depend on a particular host class.
std::shared_ptr<ObjetoHost> objeto(std::initializer_list<std::pair<const char*, Valor>> attrs) {
    auto o = std::make_shared<ObjetoHost>(qv4z::ReferenciaClase{"prueba", "Objeto"});
    for (const auto& [n, v] : attrs) o->set(n, v);
    return o;
}

// A rated building as the snapshot keeps it: results, reference and message.
void ponerCalificacion(Proyecto& p, bool casoValido, Valor mensaje) {
    auto resultados = objeto({{"emisiones", 12.5},
                              {"emisiones_nota", "C"},
                              {"enPrimNoRen", 60.0},
                              {"enPrimNoRen_nota", "D"},
                              {"demanda", 40.0},
                              {"enFinal", 55.0}});
    // The reference building is left as an empty object. UA_cerr is the figure that AdaptadorFalso
    // copies into its result, so the demand tests can tell that the snapshot's global data reached
    // the model.
    auto edificio = objeto({{"datosResultados", Valor(resultados)},
                            {"datosResultadosEdifRef", Valor(objeto({}))},
                            {"casoValido", casoValido},
                            {"mensajeAviso", mensaje},
                            {"datosGlobales", Valor::mapa({{"UA_cerr", 100.0}})}});
    // Replaces whatever rating the snapshot had, so a test can call this again on the same project
    // with another validity or message.
    p.qiv()->set("datosEdificio", Valor(edificio));
}

// The link given under "proyecto" is what makes the element appear in that project's lists and
// areas; nothing is added to the project by hand.
std::shared_ptr<Cerramiento> elemento(const std::shared_ptr<Proyecto>& p, const char* tipo,
                                      const char* contacto, double superficie) {
    return modelo::crear<CerramientoConocido>(
        {{"proyecto", p}, {"tipo", tipo}, {"enContactoCon", contacto}, {"superficie", superficie}});
}

// An opening is tied both to its project and to the element it sits in. The areas test needs both
// links: the project sums its openings, and each facade or roof takes its own off its gross area.
std::shared_ptr<Hueco> hueco(const std::shared_ptr<Proyecto>& p,
                             const std::shared_ptr<Cerramiento>& e, double superficie,
                             double permeabilidad = 27.0) {
    return modelo::crear<HuecoConocido>({{"proyecto", p},
                                         {"cerramiento", e},
                                         {"superficie", superficie},
                                         {"permeabilidad", permeabilidad}});
}

// ---------------------------------------------------------------------------
TEST(Proyecto, UnProyectoNuevoTieneSuInstantaneaSusSeisRegistrosYLosValoresPorDefecto) {
    auto p = Proyecto::crear();
    // A second project stands beside the first so that the checks can prove that snapshot, general
    // data and related records are separate for each one.
    auto q = Proyecto::crear();
    ASSERT_TRUE(p->qiv());
    EXPECT_NE(p->qiv(), q->qiv());
    // Compares identity, not content: two new lists may well hold equal values, yet a write to one
    // project must not reach the other.
    EXPECT_FALSE(p->qiv()->datosGen().mismoObjeto(q->qiv()->datosGen()));
    for (const char* nombre : {"preciosEnergia", "datosInforme", "datosCliente",
                               "datosCertificador", "datosAdministrativos", "datosGenerales"}) {
        auto r = p->relacionado(nombre);
        ASSERT_TRUE(r) << nombre;
        EXPECT_EQ(r->getRegistro("proyecto"), p) << nombre;
        EXPECT_NE(r, q->relacionado(nombre)) << nombre;
    }
    EXPECT_TRUE(p->erroresExportacion.empty());
    EXPECT_TRUE(p->relacionados("conjuntos").empty());
    EXPECT_EQ(p->resultadoIso52016Horario(), nullptr);
    EXPECT_EQ(p->getText("programa"), "Residencial");
    EXPECT_DOUBLE_EQ(p->getFloat("numeroVersion"), 2.3);
    EXPECT_EQ(p->getText("perfilDeUso"), "");
    EXPECT_EQ(p->getText("CTE2020_tipoComprobacion"), "edificioNuevo");
    EXPECT_FALSE(p->getBool("CTE2020_seHanReformadoLasInstalacionesTermicas"));
    EXPECT_DOUBLE_EQ(p->getFloat("umbralActivacionProteccionSolar"), 300.0);
    EXPECT_EQ(p->getText("colorPersiana"), "blanco");
    EXPECT_DOUBLE_EQ(p->getFloat("desnivelSobreCapitalProvincia"), 0.0);
    // A report identifier not yet given is None, unlike perfilDeUso above, whose text reads as
    // empty. The JSON summary relies on this to write null.
    EXPECT_TRUE(p->get("idReporte").esNone());
}

TEST(Proyecto, FormaDeTexto) {
    auto p = Proyecto::crear();
    p->relacionado("datosAdministrativos")->set("nombre", "Edificio Ñandú 3º");
    // Characters outside ASCII are dropped, not transliterated: "Ñandú" loses its first and last
    // letters and becomes "and", and "3º" becomes "3".
    EXPECT_EQ(p->repr(), "Proyecto: Edificio and 3");
    p->relacionado("datosAdministrativos")->delete_();
    // Without the administrative record there is no name to show, so the text falls back to the
    // project's id instead of failing.
    EXPECT_EQ(p->repr(), "Proyecto sin datosAdministrativos: " + std::to_string(p->id()));
}

TEST(Proyecto, GetZonaDaLaPrimeraDeEseNombre) {
    auto p = Proyecto::crear();
    auto a = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta 1"}});
    auto b = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta 1"}});
    EXPECT_EQ(p->getZona("Planta 1"), a);
    EXPECT_EQ(p->getZona("planta 1"), nullptr);
    // Called with no argument it looks for the empty name, and no zone has that name yet. Once
    // sinNombre exists below, the same call finds it.
    EXPECT_EQ(p->getZona(), nullptr);
    auto sinNombre = modelo::crear<Zona>({{"proyecto", p}, {"nombre", ""}});
    EXPECT_EQ(p->getZona(), sinNombre);
    (void)b;
}

// Zone checks against the locality record of the project's municipality.
struct CasoZonas {
    // Each row says which zones differ from the locality's and how many errors each validator must
    // give. The flags are turned into values in the test body, because the right zones depend on
    // the locality found there.
    const char* nombre;
    bool municipioConocido;
    bool he1Distinta, he4Distinta, nbeDistinta, nbeNinguna;
    std::size_t erroresHE1, erroresHE4, erroresNBE;
    const char* he1 = nullptr;  // a zone of its own, in place of the locality's or another
};
// GoogleTest finds this by argument lookup and prints the case name in its output in place of the
// raw bytes of the struct.
void PrintTo(const CasoZonas& c, std::ostream* os) {
    *os << c.nombre;
}
class ZonasDeLaLocalidad : public ::testing::TestWithParam<CasoZonas> {};

TEST_P(ZonasDeLaLocalidad, ComparaConLaLocalidad) {
    const auto& c = GetParam();
    // Any locality will do, since the expected values are read from the record itself; the first
    // one in the registry is taken.
    auto loc = LocalidadQiv::objects.first();
    ASSERT_TRUE(loc);
    auto p = Proyecto::crear();
    p->set("provincia", loc->get("provincia"));
    p->set("localidad", c.municipioConocido ? loc->get("nombre") : modelo::Dato("Ningunsitio"));
    // Gives the first option that is not the current zone. With HE1 at "D3" it gives "C1", and
    // with any other zone "D3"; two different options are therefore enough to be sure of a change.
    const auto otra = [](const modelo::Dato& z, std::vector<std::string> opciones) {
        for (auto& o : opciones)
            if (!(z == modelo::Dato(o))) return modelo::Dato(o);
        return z;
    };
    p->set("HE1", c.he1Distinta ? otra(loc->get("HE1"), {"D3", "C1"}) : loc->get("HE1"));
    p->set("HE4", c.he4Distinta ? otra(loc->get("HE4"), {"IV", "III"}) : loc->get("HE4"));
    // None takes precedence over a different zone. A project with no NBE must give no error, even
    // though the locality has a value to compare with.
    p->set("NBE", c.nbeNinguna    ? modelo::Dato()
                  : c.nbeDistinta ? otra(loc->get("NBE"), {"Y", "X"})
                                  : loc->get("NBE"));
    // These two lines come after the general assignment because they override it: first the case's
    // own text, such as "Z9", then None for an unknown municipality.
    if (c.he1) p->set("HE1", c.he1);
    if (!c.municipioConocido) p->set("HE1", nullptr);  // a standard error to see
    // HE1 follows another rule than HE4 and NBE: a real zone that differs from the locality's is
    // accepted, while a value that is no zone, or none at all, gives one error.
    EXPECT_EQ(p->validador_HE1().size(), c.erroresHE1);
    const auto he4 = p->validador_HE4();
    // Stops the test on a wrong count, because the first message is read by index just below.
    ASSERT_EQ(he4.size(), c.erroresHE4);
    if (c.he4Distinta && c.municipioConocido) {
        EXPECT_EQ(he4[0], "La zona HE4 está mal, debería ser " + loc->getText("HE4") +
                              " en vez de " + p->getText("HE4"));
    }
    const auto nbe = p->validador_NBE();
    // With an unknown municipality there is no record to compare with, so the row that changes NBE
    // still expects no error here.
    ASSERT_EQ(nbe.size(), c.erroresNBE);
    if (!nbe.empty()) {
        EXPECT_EQ(nbe[0], "La zona NBE está mal, debería ser " + loc->getText("NBE") +
                              " en vez de " + p->getText("NBE"));
    }
    // The field checks are the model layer's: they reach getListaErrores too.
    EXPECT_EQ(p->getDiccErrores().count("HE4"), c.erroresHE4 ? 1u : 0u);
}

// The last argument turns the case name into the test's suffix, so each name must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ZonasDeLaLocalidad,
    ::testing::Values(CasoZonas{"iguales", true, false, false, false, false, 0, 0, 0},
                      CasoZonas{"HE1DistintaSeAcepta", true, true, false, false, false, 0, 0, 0},
                      CasoZonas{"HE1QueNoEsZona", true, false, false, false, false, 1, 0, 0, "Z9"},
                      CasoZonas{"HE4Distinta", true, false, true, false, false, 0, 1, 0},
                      CasoZonas{"NBEDistinta", true, false, false, true, false, 0, 0, 1},
                      CasoZonas{"NBENingunaSinError", true, false, false, false, true, 0, 0, 0},
                      CasoZonas{"MunicipioDesconocido", false, false, false, true, false, 1, 0, 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST(Proyecto, ElReinicioVaciaLosRegistrosMenosProyectosYLocalidades) {
    auto p = Proyecto::crear();
    modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Z"}});
    elemento(p, "Fachada", "aire", 10.0);
    const auto localidades = LocalidadQiv::objects.count();
    // Without this, an empty locality registry would let the equality after the reset pass while
    // proving nothing.
    ASSERT_GT(localidades, 0u);
    Proyecto::resetTodosObjetos();
    EXPECT_TRUE(p->registrado());
    EXPECT_EQ(LocalidadQiv::objects.count(), localidades);
    EXPECT_EQ(Zona::objects.count(), 0u);
    EXPECT_EQ(Cerramiento::objects.count(), 0u);
    // The project stays registered although the registry of its snapshots is emptied, so after a
    // reset a surviving project cannot be expected to find its old related records.
    EXPECT_EQ(Qiv::objects.count(), 0u);
    EXPECT_EQ(DatosGenerales::objects.count(), 0u);
}

TEST(Proyecto, DuplicarCopiaLaInstantaneaSinCompartirNada) {
    auto p = Proyecto::crear();
    p->qiv()->set("version", Valor::bytes("QIVv2.3 Residencial"));
    auto datosGen = p->qiv()->datosGen();
    // The list is a handle to the snapshot's own data, so these writes are what the copy later
    // imports. The project's own alturaMediaLibre field is not set; the 2.5 checked on the copy
    // comes from here.
    for (int i : {6, 7, 8, 9, 16}) datosGen[i] = Valor(2.5);
    p->relacionado("datosCliente")->set("nombre", "Cliente");
    auto copia = p->duplicarProyecto();
    ASSERT_NE(copia, p);
    ASSERT_NE(copia->qiv(), p->qiv());
    EXPECT_EQ(copia->getText("programa"), "Residencial");
    EXPECT_DOUBLE_EQ(copia->getFloat("numeroVersion"), 2.3);
    // What the import does not read stays as the constructor left it.
    EXPECT_TRUE(copia->relacionado("datosCliente")->get("nombre").esNone() ||
                copia->relacionado("datosCliente")->getText("nombre").empty());
    EXPECT_DOUBLE_EQ(copia->getFloat("alturaMediaLibre"), 2.5);
    auto lista = copia->qiv()->datosGen();
    EXPECT_FALSE(lista.mismoObjeto(datosGen));
    // Changes the copy at two depths, an item of a flat list and a list nested in another, then
    // looks at the original. A copy of the outer list alone would share the nested one and fail
    // the second check.
    lista[7] = Valor("otro");
    copia->qiv()->datosEnvolvente()[0].push(Valor::lista({"Muro"}));
    EXPECT_TRUE(datosGen[7] == Valor(2.5));
    EXPECT_TRUE(p->qiv()->datosEnvolvente()[0].empty());
    EXPECT_EQ(p->getText("programa"), "Residencial");
    // A copy let go leaves no snapshot registered.
    const auto instantaneas = Qiv::objects.count();
    // Duplicates and discards at once: the snapshot count must return to what it was, or each
    // temporary copy would leave a record behind.
    descartarProyecto(*p->duplicarProyecto());
    EXPECT_EQ(Qiv::objects.count(), instantaneas);
}

TEST(Proyecto, AnnadirConjuntoAlargaLaListaDeLaInstantanea) {
    auto p = Proyecto::crear();
    auto grupo = Valor(objeto({{"nombre", "G1"}}));
    p->annadirConjunto(grupo);
    ASSERT_EQ(p->qiv()->listadoConjuntosMMUsuario().size(), 1u);
    // The list keeps the very object passed in and not a copy, so later changes to the group are
    // seen through the snapshot.
    EXPECT_TRUE(p->qiv()->listadoConjuntosMMUsuario()[0].mismoObjeto(grupo));
}

// ---------------------------------------------------------------------------
// Envelope: one project with every kind of element that the areas tell apart.
TEST(Envolvente, AreasSegunTipoYContacto) {
    // The areas are all different enough for a sum to show which elements went into it. The eleven
    // elements add up to 95: facades 39, roof 7, floors 29 and partitions 20.
    auto p = Proyecto::crear();
    p->set("superficie", 100.0);
    p->set("alturaMediaLibre", 2.5);
    auto fachada = elemento(p, "Fachada", "aire", 30.0);
    elemento(p, "Fachada", "edificio", 5.0);  // party wall
    elemento(p, "Fachada", "terreno", 4.0);   // wall on the ground
    auto cubierta = elemento(p, "Cubierta", "terreno", 7.0);
    elemento(p, "Suelo", "terreno", 20.0);
    elemento(p, "Suelo", "aire", 3.0);
    elemento(p, "Suelo", "edificio", 6.0);
    elemento(p, "Partición Interior", "vertical", 8.0);
    elemento(p, "Partición Interior", "horizontal inferior", 9.0);
    elemento(p, "Partición Interior", "horizontal superior", 2.0);
    elemento(p, "Partición Interior", "", 1.0);  // no valid contact
    hueco(p, fachada, 1.0, 27.0);
    hueco(p, fachada, 3.0, 9.0);
    // Its permeability of 0 still counts in the mean because a value is present: the opening adds
    // nothing to the sum but its 8 to the total area.
    hueco(p, cubierta, 8.0, 0.0);  // larger than its roof
    // Another project's elements never count.
    elemento(Proyecto::crear(), "Fachada", "aire", 1000.0);

    // The three kinds of facade contact all count as facades here; the envelope sums further down
    // are the ones that leave out what touches another building.
    EXPECT_EQ(p->listadoFachadas().size(), 3u);
    EXPECT_EQ(p->listadoCubiertas().size(), 1u);
    EXPECT_EQ(p->listadoSuelos().size(), 3u);
    EXPECT_EQ(p->listadoSuelosTerreno().size(), 1u);
    EXPECT_EQ(p->listadoSuelosAire().size(), 1u);
    auto horizontales = p->listadoParticionesInterioresHorizontales();
    // The vertical partition and the one with no valid contact are left out. The upper one was
    // created after the lower one, so the order comes from the method and not from creation.
    ASSERT_EQ(horizontales.size(), 2u);
    EXPECT_DOUBLE_EQ(horizontales[0]->getFloat("superficie"), 2.0);  // upper ones first
    EXPECT_DOUBLE_EQ(p->superficieBrutaFachadas(), 39.0);
    // 39 gross less the two facade openings of 1 and 3 gives 35; the opening in the roof is not
    // taken off here.
    EXPECT_DOUBLE_EQ(p->superficieNetaFachadas(), 35.0);
    EXPECT_DOUBLE_EQ(p->superficieBrutaCubiertas(), 7.0);
    EXPECT_DOUBLE_EQ(p->superficieNetaCubiertas(), -1.0);  // not clamped
    EXPECT_DOUBLE_EQ(p->superficieSuelos(), 29.0);
    EXPECT_DOUBLE_EQ(p->superficieSuelosTerreno(), 20.0);
    EXPECT_DOUBLE_EQ(p->superficieSuelosAire(), 3.0);
    EXPECT_DOUBLE_EQ(p->superficieParticionesInterioresVerticales(), 8.0);
    EXPECT_DOUBLE_EQ(p->superficieParticionesInterioresHorizontalesSuperiores(), 2.0);
    EXPECT_DOUBLE_EQ(p->superficieParticionesInterioresHorizontalesInferiores(), 9.0);
    // What touches air or ground: facades 30 and 4, roof 7, floors 20 and 3, 64 in all. Elements
    // against another building and interior partitions are left out.
    EXPECT_DOUBLE_EQ(p->superficieEnvolvente(), 30.0 + 4.0 + 7.0 + 20.0 + 3.0);
    // Facade 30 plus floor 3. The roof was created against the ground, so it is not in the air
    // area.
    EXPECT_DOUBLE_EQ(p->superficieEnvolventeEnContactoConAire(), 33.0);
    // Not the same as superficieEnvolvente: this sum keeps the partitions, even the one with no
    // valid contact, and drops only the 5 and 6 against another building, which gives 84 and not
    // 64.
    EXPECT_DOUBLE_EQ(p->superficie_envolvente(), 95.0 - 5.0 - 6.0);
    // Equals the sum of all eleven elements, including the two against another building that the
    // line above takes off.
    EXPECT_DOUBLE_EQ(p->superficie_envolvente_porcentaje(), 95.0);
    EXPECT_DOUBLE_EQ(p->superficieHuecos(), 12.0);
    EXPECT_DOUBLE_EQ(p->superficieNetaEnvolvente(), 64.0 - 12.0);
    // All 12 of openings are subtracted, including the 8 in the roof against the ground, although
    // that roof is not part of the 33.
    EXPECT_DOUBLE_EQ(p->superficieNetaEnvolventeAire(), 33.0 - 12.0);
    EXPECT_DOUBLE_EQ(p->volumen(), 250.0);
    EXPECT_DOUBLE_EQ(p->compacidad(), 250.0 / 64.0);
    // The area-weighted mean: 1 × 27, 3 × 9 and 8 × 0 add up to 54, and 54 over a total opening
    // area of 12 is 4.5.
    EXPECT_DOUBLE_EQ(p->permeabilidadMediaHuecos(), (27.0 + 27.0) / 12.0);
}

TEST(Envolvente, SinElementosNadaFallaYLaCompacidadEsCero) {
    auto p = Proyecto::crear();
    p->set("superficie", 80.0);
    p->set("alturaMediaLibre", 2.5);
    for (double a : {p->superficieBrutaFachadas(), p->superficieSuelos(), p->superficieEnvolvente(),
                     p->superficie_envolvente(), p->superficieHuecos(),
                     p->permeabilidadMediaHuecos(), p->superficieNetaEnvolvente()}) {
        // An exact comparison, so a NaN from dividing by a zero area in the mean permeability
        // would fail here too.
        EXPECT_EQ(a, 0.0);
    }
    EXPECT_TRUE(p->listadoParticionesInterioresHorizontales().empty());
    EXPECT_DOUBLE_EQ(p->volumen(), 200.0);
    EXPECT_EQ(p->compacidad(), 0.0);
    // Party walls only: a facade area but no envelope against air or ground.
    elemento(p, "Fachada", "edificio", 12.0);
    EXPECT_DOUBLE_EQ(p->superficieBrutaFachadas(), 12.0);
    // A party wall gives a gross facade area but no envelope, so the divisor is still zero with
    // elements present. The method must test the envelope area and not whether the project has
    // elements.
    EXPECT_EQ(p->compacidad(), 0.0);
}

TEST(Envolvente, PermeabilidadMediaPonderadaPorArea) {
    auto p = Proyecto::crear();
    auto f = elemento(p, "Fachada", "aire", 20.0);
    // Openings with no area make the total weight zero although they have permeabilities, and the
    // mean must then be 0 and not a division by zero.
    hueco(p, f, 0.0, 27.0);
    hueco(p, f, 0.0, 9.0);
    EXPECT_EQ(p->permeabilidadMediaHuecos(), 0.0);
    hueco(p, f, 1.0, 27.0);
    hueco(p, f, 3.0, 9.0);
    // 1 × 27 plus 3 × 9 is 54, and 54 over 4 is 13.5. The two openings without area change neither
    // figure.
    EXPECT_DOUBLE_EQ(p->permeabilidadMediaHuecos(), 13.5);
    EXPECT_TRUE(p->hayPermeabilidadDeHuecos());
    // An opening without a permeability of its own counts in no mean.
    hueco(p, f, 4.0)->set("permeabilidad", nullptr);
    // If this opening's area of 4 entered the divisor, the mean would fall to 54 / 8 = 6.75.
    EXPECT_DOUBLE_EQ(p->permeabilidadMediaHuecos(), 13.5);
    for (const auto& h : p->relacionados("huecos")) h->set("permeabilidad", nullptr);
    EXPECT_EQ(p->permeabilidadMediaHuecos(), 0.0);
    // A mean of 0 is ambiguous: it can come from airtight openings or from having no values. This
    // method tells the two apart, so ask it before reading a mean of 0 as data.
    EXPECT_FALSE(p->hayPermeabilidadDeHuecos());
}

TEST(Envolvente, HuecosSegunOrientacion) {
    auto p = Proyecto::crear();
    auto sur = elemento(p, "Fachada", "aire", 20.0);
    sur->set("orientacion", "Sur");
    auto se = elemento(p, "Fachada", "aire", 20.0);
    se->set("orientacion", "SE");
    auto norte = elemento(p, "Fachada", "aire", 20.0);
    norte->set("orientacion", "Norte");
    // No orientation is set on the roof; its opening is found below under "Techo".
    auto cubierta = elemento(p, "Cubierta", "aire", 50.0);
    auto h1 = hueco(p, sur, 2.0), h2 = hueco(p, se, 2.0), h3 = hueco(p, norte, 2.0);
    auto h4 = hueco(p, cubierta, 1.0);
    // An opening takes the orientation of the element it sits in. The match is on the exact text,
    // so "sur" finds nothing, and an empty list of orientations selects no openings rather than
    // all.
    EXPECT_EQ(p->listadoHuecosSegunOrientacion({"Sur", "SE"}), (Proyecto::Huecos{h1, h2}));
    EXPECT_TRUE(p->listadoHuecosSegunOrientacion({"sur"}).empty());
    EXPECT_EQ(p->listadoHuecosSegunOrientacion({"Techo"}), (Proyecto::Huecos{h4}));
    EXPECT_TRUE(p->listadoHuecosSegunOrientacion().empty());
    (void)h3;
}

// ---------------------------------------------------------------------------
TEST(Localizacion, ProvinciasFueraDeLaPeninsula) {
    auto p = Proyecto::crear();
    // The last two rows fix that the name is compared exactly: another case or a trailing space
    // makes the province count as peninsular.
    for (const auto& [provincia, fuera] :
         std::vector<std::pair<const char*, bool>>{{"Illes Balears", true},
                                                   {"Santa Cruz de Tenerife", true},
                                                   {"Las Palmas", true},
                                                   {"Ceuta", true},
                                                   {"Melilla", true},
                                                   {"Madrid", false},
                                                   {"las palmas", false},
                                                   {"Ceuta ", false}}) {
        p->set("provincia", provincia);
        EXPECT_EQ(p->esExtrapeninsular(), fuera) << provincia;
    }
    p->set("provincia", "Las Palmas");
    EXPECT_TRUE(p->estaEnCanarias());
    p->set("provincia", "Illes Balears");
    // The Balearic Islands are outside the peninsula but are not Canaries, so the two questions
    // cannot stand in for each other.
    EXPECT_FALSE(p->estaEnCanarias());
}

TEST(Localizacion, CargaInterna) {
    auto p = Proyecto::crear();
    p->set("superficie", 200.0);
    // An estimated lighting without its lamp has no power: a dwelling never asks it.
    modelo::crear<IluminacionEstimada>({{"proyecto", p}});
    // A dwelling's load is 0 without looking at its lighting. The next line shows that asking for
    // the lighting power would throw, so the programme has to be tested first.
    EXPECT_EQ(p->cargaInterna(), 0.0);
    EXPECT_THROW(p->potenciaIluminacion(), modelo::ErrorModelo);

    auto t = Proyecto::crear();
    t->set("programa", "Pequeño Terciario");
    t->set("perfilDeUso", "Intensidad Media - 12h");
    t->set("superficie", 200.0);
    EXPECT_EQ(t->potenciaIluminacion(), 0.0);
    // Kept as a base: the profile alone gives a load above zero, and the lighting added afterwards
    // must raise it. Only the direction is checked, so the profile's own figures are not fixed
    // here.
    const double sinLuz = t->cargaInterna();
    EXPECT_GT(sinLuz, 0.0);
    modelo::crear<IluminacionConocida>({{"proyecto", t},
                                        {"potenciaInstalada", 2000.0},
                                        {"superficie", 100.0},
                                        {"controlDeLaIluminacion", false}});
    EXPECT_DOUBLE_EQ(t->potenciaInstaladaIluminacion(), 2000.0);
    // With no lighting control the power equals the installed 2000, although the lighting covers
    // 100 of the project's 200.
    EXPECT_DOUBLE_EQ(t->potenciaIluminacion(), 2000.0);
    EXPECT_GT(t->cargaInterna(), sinLuz);
}

TEST(Resultados, ValidoAFaltaDeInstalaciones) {
    auto p = Proyecto::crear();
    EXPECT_THROW(p->datosEdificio(), std::exception);  // not rated yet
    // The case passes if it is valid, or if its message is anything other than empty. Empty text
    // and empty bytes both count as empty, but None does not, so the last row, invalid and without
    // message, still passes.
    for (const auto& [valido, mensaje, esperado] :
         std::vector<std::tuple<bool, Valor, bool>>{{true, Valor("aviso"), true},
                                                    {true, Valor(""), true},
                                                    {false, Valor(""), false},
                                                    {false, Valor::bytes(""), false},
                                                    {false, Valor("Faltan instalaciones"), true},
                                                    {false, Valor(), true}}) {
        ponerCalificacion(*p, valido, mensaje);
        EXPECT_EQ(p->casoValido(), valido);
        EXPECT_EQ(p->casoValidoAFaltaInstalaciones(), esperado) << mensaje.repr();
    }
    EXPECT_TRUE(p->resultados()->get("emisiones_nota") == Valor("C"));
    // Compares the pointers: the method hands out the object held in the snapshot, not a copy.
    EXPECT_TRUE(p->resultados().get() ==
                p->datosEdificio()->get("datosResultados").comoObjeto().get());
}

TEST(Archivos, RutaDelInformeDeCertificacion) {
    const pruebas::CarpetaTemporal carpeta;
    const auto documentos = carpeta.ruta();
    // The documents folder is a setting of the whole process, so the test sets it back on its last
    // line; otherwise later tests would keep pointing at this temporary folder.
    qv4z::directorios::fijarDirectorios(std::nullopt, documentos);
    const auto enDocumentos = (documentos / "informeCalificacion.pdf").string();
    auto p = Proyecto::crear();
    // Only the last extension is replaced, so "casa.fase2.qv4z" keeps ".fase2". A dot in a folder
    // name such as "obra.1" is not an extension, nor is the dot that starts ".oculto". Both slash
    // styles are understood on any platform.
    for (const auto& [archivo, esperado] : std::vector<std::pair<Valor, std::string>>{
             {Valor("D:\\obras\\casa.fase2.qv4z"), "D:\\obras\\casa.fase2.pdf"},
             {Valor("D:/obras/casa"), "D:/obras/casa.pdf"},
             {Valor("/home/u/obra.1/casa"), "/home/u/obra.1/casa.pdf"},
             {Valor("casa.qv4z"), "casa.pdf"},
             {Valor("C:\\obras\\.oculto"), "C:\\obras\\.oculto.pdf"},
             {Valor(), enDocumentos},
             {Valor(""), enDocumentos},  // no name: not the bare ".pdf"
             {Valor::bytes(""), enDocumentos}}) {
        p->qiv()->set("filename", archivo);
        EXPECT_EQ(p->rutaInformeCertificacion(), esperado) << archivo.repr();
    }
    qv4z::directorios::fijarDirectorios(std::nullopt, std::nullopt);
}

// ---------------------------------------------------------------------------
TEST(Comprobaciones, MensajesPorGrupo) {
    auto p = Proyecto::crear();
    auto [generalesBien, generales] = p->comprobarDatosGenerales();
    EXPECT_FALSE(generalesBien);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the heading.
    EXPECT_EQ(generales.rfind("Revise los siguientes datos del edificio:\n", 0), 0u);
    // Counts occurrences by restarting one character after each match; the loop ends when find
    // gives npos.
    const auto contar = [](const std::string& texto, const std::string& trozo) {
        std::size_t n = 0;
        for (auto i = texto.find(trozo); i != std::string::npos; i = texto.find(trozo, i + 1)) ++n;
        return n;
    };
    EXPECT_EQ(contar(generales, "     - El campo es obligatorio\n"), 2u);  // picture and plan
    auto& dg = *p->relacionado("datosGenerales");
    dg.set("imagen", "aW1hZ2Vu");
    dg.set("plano", "cGxhbm8=");
    // Only the text matters: with picture and plan filled in, the mandatory-field message must be
    // gone, whether or not other data still fail.
    auto [_, conImagen] = p->comprobarDatosGenerales();
    EXPECT_EQ(contar(conImagen, "     - El campo es obligatorio\n"), 0u);

    auto [todoBien, todo] = p->comprobarDatosParaInformeCertificacion();
    EXPECT_FALSE(todoBien);
    const auto proyecto = todo.find("Revise los siguientes datos del proyecto:\n");
    const auto certificador = todo.find("Revise los siguientes datos del técnico certificador:\n");
    EXPECT_EQ(proyecto, 0u);
    ASSERT_NE(certificador, std::string::npos);
    // Fixes the order of the groups. If the administrative heading were missing, find would give
    // npos, the largest value, and this would fail as well.
    EXPECT_GT(certificador, todo.find("Revise los siguientes datos administrativos:\n"));
    // The client's data are not part of the report check, so an empty client record must not
    // appear in the text.
    EXPECT_EQ(todo.find("cliente"), std::string::npos);
}

// ---------------------------------------------------------------------------
std::shared_ptr<Proyecto> proyectoParaJson() {
    // A project with enough data for the summary but no rating; tests that need results add them
    // with ponerCalificacion.
    auto p = Proyecto::crear();
    p->set("provincia", "Madrid");
    p->set("localidad", "Madrid");
    p->set("superficie", 120.0);
    p->set("numeroPlantas", 3.0);
    auto admin = p->relacionado("datosAdministrativos");
    admin->set("nombre", "Casa");
    admin->set("listadoReferenciasCatastrales", Valor::lista({"123", "456"}));
    p->relacionado("datosCertificador")->set("nif", "00000000T");
    return p;
}

TEST(Json, CasoBase) {
    auto p = proyectoParaJson();
    ponerCalificacion(*p, true, Valor(""));
    const auto j = p->getDiccParaJson("1.0", true);
    // The exact number of keys, 36, is fixed, so adding or removing a key in the summary fails
    // here and calls for a change in this sum.
    EXPECT_EQ(j.size(), 18u + 11u + 1u + 6u);
    EXPECT_EQ(j["nuevoORehabilitacion"], "Nuevo");
    EXPECT_EQ(j["esCasoBase"], true);
    EXPECT_EQ(j["letraEmisiones"], "C");
    EXPECT_EQ(j["letraEnPrimNoRen"], "D");
    EXPECT_EQ(j["enFinal"], 55.0);
    EXPECT_EQ(j["referenciaCatastral"], nlohmann::json::array({"123", "456"}));
    EXPECT_EQ(j["nifTecnico"], "00000000T");
    EXPECT_EQ(j["versionComplemento"], "1.0");
    // A missing report identifier is written as null under its key and not left out, so a reader
    // can count on the key being there.
    EXPECT_TRUE(j["idReporte"].is_null());
    EXPECT_FALSE(j.contains("conjuntos"));

    // The last argument leaves the results out. The element lists asked for are present as empty
    // arrays, since the project has none.
    const auto sinResultados = p->getDiccParaJson("", true, true, true, false);
    EXPECT_FALSE(sinResultados.contains("emisiones"));
    EXPECT_EQ(sinResultados["cerramientos"], nlohmann::json::array());
    EXPECT_EQ(sinResultados["instalaciones"], nlohmann::json::array());
}

TEST(Json, ConjuntosDeMedidas) {
    auto p = proyectoParaJson();
    // The project is not rated in this test and the summary must still come out. By default it is
    // not the base case: it says "Rehabilitación" and carries the list of sets, empty or not.
    auto sinConjuntos = p->getDiccParaJson();
    EXPECT_EQ(sinConjuntos["conjuntos"], nlohmann::json::array());
    EXPECT_EQ(sinConjuntos["nuevoORehabilitacion"], "Rehabilitación");
    EXPECT_FALSE(sinConjuntos.contains("esCasoBase"));

    for (const char* nombre : {"Aislar", "Ventanas"}) {
        auto c = modelo::crear<ConjuntoMedidaMejora>({{"proyecto", p}, {"nombre", nombre}});
        auto resultados = objeto({{"emisiones", 5.0},
                                  {"emisiones_nota", "B"},
                                  {"enPrimNoRen", 20.0},
                                  {"enPrimNoRen_nota", "B"}});
        auto edificio = objeto({{"datosResultados", Valor(resultados)}});
        // A set keeps its results one level deeper than the project: under datosNuevoEdificio of
        // its own host object, where the project has datosEdificio on the snapshot.
        c->set("conjuntoQiv", Valor(objeto({{"datosNuevoEdificio", Valor(edificio)}})));
    }
    auto j = p->getDiccParaJson("", false, true, false);
    ASSERT_EQ(j["conjuntos"].size(), 2u);
    const auto& primero = j["conjuntos"][0];
    EXPECT_EQ(primero["nombre"], "Aislar");
    EXPECT_EQ(primero["esCasoBase"], false);
    EXPECT_EQ(primero["emisiones_nota"], "B");
    EXPECT_EQ(primero["cerramientos"], nlohmann::json::array());
    EXPECT_FALSE(primero.contains("instalaciones"));
    // Sets keep the host's key names, such as emisiones_nota, while the base case renames them to
    // letraEmisiones; the two shapes must not be mixed.
    EXPECT_FALSE(primero.contains("letraEmisiones"));
    // Name and base-case mark, then the one element list asked for, then the four figures put on
    // the set above: seven keys.
    EXPECT_EQ(primero.size(), 2u + 1u + 4u);
    j = p->getDiccParaJson("", false, false, false, false);
    // With lists and results all turned off, only the name and the base-case mark are left.
    EXPECT_EQ(j["conjuntos"][1].size(), 2u);

    // A set not rated has no figures to give: why, in their place.
    modelo::crear<ConjuntoMedidaMejora>({{"proyecto", p}, {"nombre", "Sin calificar"}});
    // One unrated set must not make the whole summary fail: its entry gives the reason under
    // sinCalificar, and the other sets are still written.
    j = p->getDiccParaJson();
    EXPECT_EQ(j["conjuntos"][2], (nlohmann::ordered_json{{"nombre", "Sin calificar"},
                                                         {"esCasoBase", false},
                                                         {"sinCalificar", "no tiene resultados"}}));
}

TEST(Json, FechaDeModificacionSinCeros) {
    using namespace std::chrono;
    for (const auto& [instante, texto] : std::vector<std::pair<sys_seconds, std::string>>{
             {sys_days{2027y / 1 / 5} + 7h + 3min + 9s, "2027-1-5 7:3:9"},
             {sys_days{2026y / 12 / 15} + 17h + 20min, "2026-12-15 17:20:0"},
             {sys_days{2026y / 12 / 31} + 23h + 59min + 59s, "2026-12-31 23:59:59"}}) {
        // The extra 999 ms are cut off and not rounded: the last row stays at 23:59:59 instead of
        // passing to the next year. Months, days and times carry no leading zeros.
        EXPECT_EQ(textoModificado(instante + milliseconds(999)), texto);
    }
}

// The summary's time is the wall-clock time of the zone it names.
TEST(Json, FechaDeModificacionEnLaZona) {
    using namespace std::chrono;
    // The conversion needs the system's zone database, so the test is skipped where that is absent
    // rather than failing.
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Madrid"))
        GTEST_SKIP() << "no zone data";
    const sys_seconds invierno = sys_days{2027y / 1 / 5} + 7h + 3min + 9s;
    const sys_seconds verano = sys_days{2027y / 7 / 5} + 23h + 30min;
    // Madrid is one hour ahead of UTC in winter, so 7:03:09 becomes 8:03:09, and two hours ahead
    // in summer, so 23:30 on 5 July becomes 1:30 on the 6th. The summer row checks that the date
    // moves with the hour.
    EXPECT_EQ(textoModificado(horaEnZona(invierno, "Europe/Madrid")), "2027-1-5 8:3:9");
    EXPECT_EQ(textoModificado(horaEnZona(verano, "Europe/Madrid")), "2027-7-6 1:30:0");
    EXPECT_EQ(textoModificado(horaEnZona(invierno, "UTC")), "2027-1-5 7:3:9");
}

TEST(Json, ZonaHoraria) {
    const char* antes = std::getenv("TZ");
    // Copied into a string before setenv is called, because the pointer from getenv may stop being
    // valid once the variable changes.
    const std::string guardado = antes ? antes : "";
    if (std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) {
        // The leading colon is the POSIX form for a zone taken from the system's files; the zone
        // name returned must come without it.
        setenv("TZ", ":America/New_York", 1);
        EXPECT_EQ(zonaHorariaLocal(), "America/New_York");
    }
    // A value that is a path and not a zone name must not be passed on; the method has to fall
    // back to some other name, and that name must not be empty.
    setenv("TZ", "../../etc/passwd", 1);
    EXPECT_NE(zonaHorariaLocal(), "../../etc/passwd");
    EXPECT_FALSE(zonaHorariaLocal().empty());
    // TZ belongs to the whole process. An unset variable is removed again and not set to empty
    // text, since the two mean different things to the time functions.
    if (antes)
        setenv("TZ", guardado.c_str(), 1);
    else
        unsetenv("TZ");
}

// ---------------------------------------------------------------------------
TEST(Xml, RaicesNuevasEnCadaLlamada) {
    auto p = Proyecto::crear();
    auto a = p->getRootGbXML();
    auto b = p->getRootGbXML();
    // Adds a child to the first document and looks for it in the second: with a shared root, one
    // export would leave its nodes in the next.
    a->document_element().append_child("Campus");
    EXPECT_TRUE(b->document_element().first_child().empty());
    const auto contar = [](const pugi::xml_node& n) {
        return std::distance(n.attributes_begin(), n.attributes_end());
    };
    EXPECT_EQ(std::string(b->document_element().name()), "gbXML");
    // The count includes the namespace declarations, which pugixml treats as ordinary attributes.
    EXPECT_EQ(contar(b->document_element()), 13);
    EXPECT_STREQ(b->document_element().attribute("xmlns:other").value(), "other");
    auto x = p->getRootXML();
    EXPECT_EQ(std::string(x->document_element().name()), "Drelkxml");
    EXPECT_EQ(contar(x->document_element()), 11);
    EXPECT_STREQ(x->document_element().attribute("version").value(), "6.01");
    // pugixml returns an empty handle for an attribute that is not there, so this checks its
    // absence and not an empty value.
    EXPECT_TRUE(x->document_element().attribute("SurfaceReferenceLocation").empty());
}

// ---------------------------------------------------------------------------
class AdaptadorFalso : public AdaptadorISO52016 {
  public:
    // The counter is held by reference because the factory hands the adapter over and the test
    // keeps no hold on it; the caller's variable must outlive the adapter.
    AdaptadorFalso(const ArgsProyectoISO52016& a, int& corridas) : a_(a), corridas_(corridas) {}
    void generaResultado() override { ejecutar(); }
    void generaResultadoHorario(BarraProgreso*) override { ejecutar(); }
    std::shared_ptr<ObjetoHost> resultado() const override { return r_; }

  private:
    void ejecutar() {
        ++corridas_;
        // A run without a ventilation rate is marked with -1, so the result shows which arguments
        // the model received.
        const double tasa = a_.tasaVentilacion.value_or(-1.0);
        // A new object is made on every run, so equal pointers in the tests prove that a stored
        // result was returned and no run was made.
        r_ = objeto({{"enPrim", tasa}, {"enPrimNoRen", a_.datosGlobales["UA_cerr"]}});
    }
    ArgsProyectoISO52016 a_;
    int& corridas_;
    std::shared_ptr<ObjetoHost> r_;
};

TEST(Demanda, SinModeloRegistradoLoDice) {
    // The factory is registered for the whole process; null removes any left by another test,
    // whatever the order in which they run.
    registrarFabricaProyectoISO52016(nullptr);
    auto p = Proyecto::crear();
    // The project is rated first so that the missing model is the one reason left for the calls
    // below to throw.
    ponerCalificacion(*p, true, Valor(""));
    EXPECT_FALSE(modeloDemandaDisponible());
    EXPECT_THROW(p->calculoISO52016(), ModeloDemandaNoDisponible);
    EXPECT_THROW(p->calculoISO52016Horario(), ModeloDemandaNoDisponible);
    EXPECT_EQ(p->resultadoIso52016Horario(), nullptr);
}

TEST(Demanda, ElResultadoHorarioSeGuardaPorTasaDeVentilacion) {
    int corridas = 0;
    // The function captures a local counter by reference, so it must be unregistered before the
    // test ends, as its last line does; a later call would otherwise use a dead variable.
    registrarFabricaProyectoISO52016([&](const ArgsProyectoISO52016& a) {
        return std::make_unique<AdaptadorFalso>(a, corridas);
    });
    auto p = Proyecto::crear();
    ponerCalificacion(*p, true, Valor(""));
    auto r1 = p->calculoISO52016Horario();
    // The same pointer and a single run show that the result is kept for calls that give no rate.
    EXPECT_EQ(p->calculoISO52016Horario(), r1);
    EXPECT_EQ(corridas, 1);
    EXPECT_TRUE(r1->get("enPrimNoRen") == Valor(100.0));
    // Another rate is another key: the model runs a second time, and asking again for 0.63 gives
    // that stored result without a third run.
    auto r2 = p->calculoISO52016Horario(nullptr, 0.63);
    EXPECT_NE(r2, r1);
    EXPECT_TRUE(r2->get("enPrim") == Valor(0.63));
    EXPECT_EQ(p->calculoISO52016Horario(nullptr, 0.63), r2);
    EXPECT_EQ(corridas, 2);
    // The monthly run is made every time and leaves the hourly results alone.
    p->calculoISO52016();
    p->calculoISO52016();
    // Two hourly runs plus two monthly ones: nothing is kept from a monthly run.
    EXPECT_EQ(corridas, 4);
    // The getter gives the result of the run without a rate, even though the one for 0.63 was made
    // later.
    EXPECT_EQ(p->resultadoIso52016Horario(), r1);
    registrarFabricaProyectoISO52016(nullptr);
}

TEST(Demanda, TemperaturasDelAguaDeRed) {
    const auto base = Proyecto::temperaturasAguaDeRed();
    // The default call is Madrid with no height difference, which a later line confirms by naming
    // the city. With no correction the table values come back exact.
    EXPECT_EQ(base, (std::vector<double>{8, 8, 10, 12, 14, 17, 20, 19, 17, 13, 10, 8}));
    const auto arriba = Proyecto::temperaturasAguaDeRed("Madrid", 100.0);
    // Water gets colder with height, by 0.0066 per metre in the cold months and half of that in
    // the warm ones. At 100 m January goes from 8 to 7.34 and July from 20 to 19.67.
    EXPECT_NEAR(arriba[0], 7.34, 1e-12);
    EXPECT_NEAR(arriba[6], 19.67, 1e-12);
    EXPECT_NEAR(arriba[11], 7.34, 1e-12);
    // April takes the smaller correction, 12 to 11.67, and October the larger, 13 to 12.34, which
    // marks on which side of the year each falls.
    EXPECT_NEAR(arriba[3], 11.67, 1e-12);
    EXPECT_NEAR(arriba[9], 12.34, 1e-12);
    const auto abajo = Proyecto::temperaturasAguaDeRed("Madrid", -50.0);
    // A place below the capital gets warmer water by the same rule: 50 m add 0.33 in January and
    // 0.165 in July.
    EXPECT_NEAR(abajo[0], 8.33, 1e-12);
    EXPECT_NEAR(abajo[6], 20.165, 1e-12);
    // The second call does not carry the first one's correction.
    EXPECT_EQ(Proyecto::temperaturasAguaDeRed("Madrid"), base);
    // A name not in the table gives 12.8 for all twelve months, and the 300 m do not correct it.
    // The match is exact: "Bilbao" is unknown while "Bilbao/Bilbo" is found.
    for (const char* desconocida : {"Bilbao", "madrid", ""}) {
        EXPECT_EQ(Proyecto::temperaturasAguaDeRed(desconocida, 300.0),
                  std::vector<double>(12, 12.8))
            << desconocida;
    }
    EXPECT_EQ(Proyecto::temperaturasAguaDeRed("Bilbao/Bilbo")[0], 9.0);
    EXPECT_EQ(Proyecto::temperaturasAguaDeRed("Las Palmas de Gran Canaria")[11], 16.0);
}

}  // namespace
