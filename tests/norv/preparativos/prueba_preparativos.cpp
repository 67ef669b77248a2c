// The plug-in's start-up on a copy of the sample open in the host: the two copies of the
// project, the maker's stored sets restored onto the auxiliary copy and handed back, the
// check against the host's own sets, the energy prices, and the stored text's way through a
// saved host project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/preparativos/preparativos.h"
#include "plataforma/miDjangoModel_v122/encodedDict.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "tests/comun/catalogoPrueba.h"
#include "tests/comun/entornoPrueba.h"

namespace {

namespace fs = std::filesystem;
namespace iq = norv::interfazQiv;
namespace pre = norv::preparativos;
using norv::estadoComun::vg;
using norvModels::Caracteristicas;
using norvModels::ConjuntoMedidaMejora;

constexpr const char* kConjunto = "Rehabilitación integral";  // the sample's group
constexpr const char* kSolucion = "SATE PIR NORV";

std::vector<std::string> nombres(const std::vector<std::shared_ptr<modelo::Model>>& l) {
    std::vector<std::string> r;
    for (const auto& e : l) r.push_back(e->getText("nombre"));
    return r;
}

std::shared_ptr<iq::MedidaMejoraAislamiento> medida(const ConjuntoMedidaMejora& c,
                                                    const std::string& nombre) {
    for (const auto& m : c.conjunto()->listado_medidasMejora_aislamiento())
        if (m->getText("nombre") == nombre) return m;
    return nullptr;
}

std::shared_ptr<ConjuntoMedidaMejora> conjunto(const norvModels::Proyecto& p,
                                               const std::string& nombre) {
    for (const auto& c : p.conjuntos)
        if (c->nombre() == nombre) return c;
    return nullptr;
}

// A stored measure object.
std::string medidaJson(const std::string& nombre, const std::string& solucion,
                       const std::string& elementos, const std::string& espesor) {
    return R"({"nombre": ")" + nombre + R"(", "solucion": ")" + solucion +
           R"(", "diccElementos": {)" + elementos + R"(}, "espesor": )" + espesor + "}";
}

class Preparativos : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { iq::inicializarModels(); }

    void SetUp() override {
        archivo = carpeta / "ejemplo.qiv";
        fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
                          "bloque-viviendas-medina-del-campo.qiv",
                      archivo);
        app = qv4z::application::iniciarAplicacion();
        app->main->abrirArchivo(archivo);
        catalogo = pruebas::CatalogoPrueba::crear();
        // A product sold with an editable thickness (code E), a second code holding the first
        // (E12), both without a thickness of their own, and a fixed 60 mm size (E120).
        pir = modelo::crear<norvModels::Producto>(
            {{"nombre", "Panel NORV PIR"}, {"conductividad", 0.022}, {"densidad", 32.0}});
        for (const auto& [codigo, espesor, editable] :
             {std::tuple{"E", 0.0, true}, {"E12", 0.0, true}, {"E120", 60.0, false}})
            modelo::crear<Caracteristicas>({{"producto", modelo::Dato(pir)},
                                            {"codigo", codigo},
                                            {"referencia", std::string("ref-") + codigo},
                                            {"espesor", espesor},
                                            {"ancho", 0.6},
                                            {"largo", 1.2},
                                            {"precio", 9.5},
                                            {"editable", editable}});
        modelo::crear<norvModels::Solucion>({{"nombre", kSolucion},
                                             {"producto", modelo::Dato(pir)},
                                             {"tipoSolucion", modelo::Dato(catalogo.sate)}});
    }

    void TearDown() override {
        vg().proyecto = vg().proyectoAuxiliar = nullptr;
        pruebas::CatalogoPrueba::vaciar();
        norvModels::PreciosEnergia::claseModelo().reset();
    }

    // The host project's stored text of the maker's sets.
    void guardarEnHost(const std::string& texto) {
        app->main->diccInformacionExtra = qv4z::Valor::mapa({{qv4z::Valor("norv"), texto}});
    }

    // The start-up's first steps, then the restore alone: its flag.
    bool restaurar() {
        iq::Proyecto::resetTodosObjetos();
        vg().proyecto = norvModels::Proyecto::importarDeInterfazDeQiv(false);
        vg().proyectoAuxiliar = norvModels::Proyecto::importarDeInterfazDeQiv(true);
        return pre::getDiccInformacionExtra();
    }

    std::vector<std::shared_ptr<Caracteristicas>> tallas() const { return pir->caracteristicas(); }

    pruebas::CarpetaTemporal temporal;
    const fs::path carpeta = temporal.ruta();
    fs::path archivo;
    std::shared_ptr<qv4z::application::Aplicacion> app;
    pruebas::CatalogoPrueba catalogo;
    std::shared_ptr<norvModels::Producto> pir;
};

TEST_F(Preparativos, ArranqueSinConjuntosGuardados) {
    const auto carpetaConjuntos = carpeta / "ejemplo_conjuntos";
    for (int vez = 0; vez < 2; ++vez) {
        const auto antes = vg().proyectoAuxiliar;
        pre::inicializarProyecto();
        ASSERT_NE(vg().proyecto, nullptr);
        ASSERT_NE(vg().proyectoAuxiliar, nullptr);
        EXPECT_NE(vg().proyectoAuxiliar, antes);
        EXPECT_TRUE(vg().proyecto->conjuntos.empty());
        EXPECT_EQ(vg().proyectoAuxiliar->nombresConjuntos(), std::vector<std::string>{kConjunto});
        EXPECT_EQ(vg().proyectoAuxiliar->datosAdministrativos()->getText("nombre"),
                  "proyecto auxiliar");
        EXPECT_NE(vg().proyecto->datosAdministrativos()->getText("nombre"), "proyecto auxiliar");
        EXPECT_EQ(vg().proyecto->rutaArchivosConjuntos, carpetaConjuntos);
        EXPECT_TRUE(fs::is_directory(carpetaConjuntos));
        // An existing folder is left as it is.
        std::ofstream(carpetaConjuntos / "informe.pdf") << "x";
    }
    EXPECT_TRUE(fs::exists(carpetaConjuntos / "informe.pdf"));
    EXPECT_FALSE(conjunto(*vg().proyectoAuxiliar, kConjunto)->esNorv);
}

// The registry reset keeps projects: a run's copies, and the improved project of a set rated
// in it, would each hold the host's project as it was read for as long as the process lasts.
TEST_F(Preparativos, LosProyectosDeUnArranqueSeVanConElSiguienteOAlSoltarlos) {
    const auto proyectos = iq::Proyecto::objects.count();
    // The library projects of the copies and the improved project of the auxiliary's set.
    const auto delArranque = [] {
        auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
        const auto mejorado = c->conjunto()->convierteEnCasoBase();
        return std::vector<std::weak_ptr<iq::Proyecto>>{
            vg().proyecto->proyecto(), vg().proyectoAuxiliar->proyecto(), mejorado};
    };
    const auto vivos = [](const std::vector<std::weak_ptr<iq::Proyecto>>& l) {
        return std::count_if(l.begin(), l.end(), [](const auto& w) { return !w.expired(); });
    };
    pre::inicializarProyecto();
    const auto primero = delArranque();
    EXPECT_EQ(iq::Proyecto::objects.count(), proyectos + 3);

    pre::inicializarProyecto();
    EXPECT_EQ(vivos(primero), 0);
    EXPECT_EQ(iq::Proyecto::objects.count(), proyectos + 2);
    ASSERT_NE(vg().proyectoAuxiliar, nullptr);
    EXPECT_EQ(vg().proyectoAuxiliar->nombresConjuntos(), std::vector<std::string>{kConjunto});

    const auto segundo = delArranque();
    vg().conjunto = conjunto(*vg().proyectoAuxiliar, kConjunto);
    pre::soltarProyectos();
    EXPECT_EQ(vivos(segundo), 0);
    EXPECT_EQ(iq::Proyecto::objects.count(), proyectos);
    EXPECT_EQ(vg().proyecto, nullptr);
    EXPECT_EQ(vg().proyectoAuxiliar, nullptr);
    EXPECT_EQ(vg().conjunto, nullptr);
}

TEST_F(Preparativos, RestauraLasMedidasDelFabricanteYLasLlevaAlAnfitrion) {
    const std::string sate = std::string(kSolucion) + " - CODIGO E";
    guardarEnHost(std::string("{\"") + kConjunto + R"(": {"esNorv": true, "medidas": [)" +
                  medidaJson(sate, kSolucion,
                             R"("Fachada Sur": 1, "No existe": 0, "Fachada Norte": null)",
                             "0.0637") +
                  R"(]}, "Ausente": {"esNorv": true, "medidas": []}, "Roto": {"esNorv": true}})");
    EXPECT_FALSE(restaurar());

    auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->esNorv);
    auto m = medida(*c, sate);
    ASSERT_NE(m, nullptr);
    // The elements in the project's order; a name the project lacks is dropped, and the set
    // says which.
    EXPECT_EQ(nombres(norvModels::elementosDeMedida(*m)),
              (std::vector<std::string>{"Fachada Norte", "Fachada Sur"}));
    EXPECT_EQ(vg().proyectoAuxiliar->avisosElementos(),
              std::vector<std::string>{
                  qv4z::datosEdificio::avisoElementoQueFalta(kConjunto, sate, "No existe")});
    EXPECT_TRUE(m->getBool("aislaFachada"));
    EXPECT_FALSE(m->getBool("aislaCubierta"));
    EXPECT_DOUBLE_EQ(m->getFloat("nuevoEspesor"), 6.37);  // cm
    EXPECT_DOUBLE_EQ(m->getFloat("conductividadAislamiento"), 0.022);
    EXPECT_TRUE(m->getBool("porExterior"));
    // A size of 63.7 mm is made from the editable one; E12 is another code.
    const auto e = c->elecciones.at(sate);
    EXPECT_EQ(e.solucion->nombre(), kSolucion);
    ASSERT_NE(e.caracteristica, nullptr);
    EXPECT_EQ(e.caracteristica->codigo(), "E");
    EXPECT_DOUBLE_EQ(e.caracteristica->espesor(), 63.7);
    EXPECT_EQ(e.caracteristica->referencia(), "ref-E");
    EXPECT_EQ(e.caracteristica->producto(), pir);
    EXPECT_EQ(tallas().size(), 4u);
    EXPECT_EQ(tallas()[0]->espesor(), 0.0);

    // The host's group is the set, rated with the measure, narrowed to its elements.
    const auto grupos = app->main->listadoConjuntosMMUsuario.comoLista();
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_TRUE(grupos[0].mismoObjeto(c->conjunto()->conjuntoQiv()));
    auto g = grupos[0].comoObjeto();
    const auto alcance = g->get("elementosPorMedida");
    EXPECT_EQ(alcance[qv4z::Valor(sate)],
              qv4z::Valor::lista({qv4z::Valor("Fachada Norte"), qv4z::Valor("Fachada Sur")}));
    std::vector<std::string> enGrupo;
    for (const auto& x : g->get("mejoras")[0].comoLista()) enGrupo.push_back(x[0].str());
    EXPECT_NE(std::find(enGrupo.begin(), enGrupo.end(), sate), enGrupo.end());
    EXPECT_NE(c->conjunto()->resultados(), nullptr);

    // A second restore finds every measure present: flag up, nothing doubled.
    const auto cuantas = c->conjunto()->listado_medidasMejora_aislamiento().size();
    EXPECT_TRUE(pre::getDiccInformacionExtra());
    EXPECT_EQ(c->conjunto()->listado_medidasMejora_aislamiento().size(), cuantas);
}

TEST_F(Preparativos, SolucionQueElCatalogoNoTiene) {
    guardarEnHost(std::string("{\"") + kConjunto + R"(": {"esNorv": true, "medidas": [)" +
                  medidaJson("Sin catálogo", "No está", R"("Cubierta plana": 0)", "0.05") + "]}}");
    EXPECT_TRUE(restaurar());
    auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
    // The measure keeps name, elements and thickness only; the stored name stays for the text.
    auto sin = medida(*c, "Sin catálogo");
    ASSERT_NE(sin, nullptr);
    EXPECT_EQ(nombres(norvModels::elementosDeMedida(*sin)),
              std::vector<std::string>{"Cubierta plana"});
    EXPECT_TRUE(sin->getBool("aislaCubierta"));
    EXPECT_DOUBLE_EQ(sin->getFloat("nuevoEspesor"), 5.0);
    EXPECT_EQ(c->elecciones.at("Sin catálogo").solucion, nullptr);
    EXPECT_EQ(c->guardado().medidas.at(0).solucion, "No está");
    // What the windows' start-up tells the user.
    EXPECT_EQ(pre::solucionesQueFaltan(),
              std::vector<std::string>{"El catálogo no tiene la solución «No está» de la medida "
                                       "«Sin catálogo» del conjunto «" +
                                       std::string(kConjunto) +
                                       "»; el informe del conjunto no nombra su producto"});
    // Without a conductivity the host cannot rate it: the group is left out of the host's
    // list changes, the rest of the start-up goes on.
    EXPECT_EQ(app->main->listadoConjuntosMMUsuario.comoLista().size(), 1u);
}

TEST_F(Preparativos, TallaDeLaMedidaSegunCodigoYEspesor) {
    // name's code, stored thickness (m) -> size chosen (code, mm; "" none), sizes afterwards
    const struct {
        const char* codigo;
        const char* espesor;
        const char* elegida;
        double mm;
        std::size_t tallas;
    } tabla[] = {
        {"E", "0.06", "E", 60.0, 4},      // a new size of 60 mm
        {"E", "0", "", 0.0, 3},           // no thickness: nothing made
        {"E120", "0.06", "E120", 60, 3},  // the fixed size, never copied
        {"E12", "0.0637", "E12", 63.7, 4},
        {"X", "0.06", "", 0.0, 3},  // no size of that code
    };
    for (const auto& t : tabla) {
        SCOPED_TRACE(std::string(t.codigo) + " " + t.espesor);
        const std::string nombre = std::string("Fachada - CODIGO ") + t.codigo;
        guardarEnHost(std::string("{\"") + kConjunto + R"(": {"esNorv": true, "medidas": [)" +
                      medidaJson(nombre, kSolucion, R"("Fachada Este": 0)", t.espesor) + "]}}");
        EXPECT_FALSE(restaurar());
        auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
        const auto e = c->elecciones.at(nombre);
        if (*t.elegida) {
            ASSERT_NE(e.caracteristica, nullptr);
            EXPECT_EQ(e.caracteristica->codigo(), t.elegida);
            EXPECT_DOUBLE_EQ(e.caracteristica->espesor(), t.mm);
        } else {
            EXPECT_EQ(e.caracteristica, nullptr);
        }
        EXPECT_EQ(tallas().size(), t.tallas);
        // A later start-up in the same process takes the size made before.
        EXPECT_FALSE(restaurar());
        EXPECT_EQ(tallas().size(), t.tallas);
        for (const auto& x : tallas())
            if (x->espesor() != 0.0 && x->codigo() != "E120") x->delete_();
    }
}

// An earlier version gave two thicknesses typed on one size one name: both come back, each
// with its thickness and walls, the second under the name its size has now; the host's group
// narrows each to its own walls.
TEST_F(Preparativos, DosEspesoresTecleadosConUnNombreVuelvenComoDosMedidas) {
    const std::string viejo = std::string(kSolucion) + " - CODIGO E";
    guardarEnHost(std::string("{\"") + kConjunto + R"(": {"esNorv": true, "medidas": [)" +
                  medidaJson(viejo, kSolucion, R"("Fachada Sur": "")", "0.07") + ", " +
                  medidaJson(viejo, kSolucion, R"("Fachada Norte": "", "Fachada Este": "")",
                             "0.12") +
                  "]}}");
    EXPECT_FALSE(restaurar());
    auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
    const std::string nuevo = viejo + " (120 mm)";
    const struct {
        std::string nombre;
        double cm;
        std::vector<std::string> elementos;
    } esperadas[] = {{viejo, 7.0, {"Fachada Sur"}},
                     {nuevo, 12.0, {"Fachada Norte", "Fachada Este"}}};
    const auto grupo = c->conjunto()->conjuntoQiv().comoObjeto();
    for (const auto& x : esperadas) {
        SCOPED_TRACE(x.nombre);
        auto m = medida(*c, x.nombre);
        ASSERT_NE(m, nullptr);
        EXPECT_DOUBLE_EQ(m->getFloat("nuevoEspesor"), x.cm);
        EXPECT_EQ(c->elecciones.at(x.nombre).caracteristica->espesor(), x.cm * 10);
        auto enProyecto = x.elementos;
        std::sort(enProyecto.begin(), enProyecto.end());
        auto deMedida = nombres(norvModels::elementosDeMedida(*m));
        std::sort(deMedida.begin(), deMedida.end());
        EXPECT_EQ(deMedida, enProyecto);
        EXPECT_EQ(grupo->get("elementosPorMedida")[qv4z::Valor(x.nombre)].size(),
                  x.elementos.size());
    }
    // Stored again, each keeps its own.
    const auto guardado = c->guardado();
    ASSERT_EQ(guardado.medidas.size(), 2u);
    EXPECT_EQ(guardado.medidas[1].nombre, nuevo);
    EXPECT_DOUBLE_EQ(guardado.medidas[1].espesor, 0.12);
}

TEST_F(Preparativos, TextoGuardadoQueNoSeLeeNoCambiaNada) {
    for (const char* texto : {"no es JSON", "[1, 2]", R"({"Rehabilitación integral": 1})"}) {
        guardarEnHost(texto);
        EXPECT_FALSE(restaurar()) << texto;
        auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
        EXPECT_FALSE(c->esNorv) << texto;
        EXPECT_TRUE(c->elecciones.empty()) << texto;
        EXPECT_EQ(c->conjunto()->listado_medidasMejora_aislamiento().size(), 2u) << texto;
    }
}

TEST_F(Preparativos, ComprobarConjuntosPoneLosDelAnfitrionAlFinal) {
    auto o = pruebas::ObraPrueba::crear();
    auto hecho = [&](const std::string& nombre, bool esNorv) {
        auto lib = modelo::crear<iq::ConjuntoMedidaMejora>({{"nombre", nombre}});
        auto c = std::make_shared<ConjuntoMedidaMejora>(lib);
        c->esNorv = esNorv;
        return c;
    };
    auto mA = hecho("A", true), uB = hecho("B", false), mC = hecho("C", true);
    auto hA1 = hecho("A", false), hB = hecho("B", false), hA2 = hecho("A", false);
    // The same record as host set and as restored set keeps its bindings and moves last.
    auto mismo = hecho("D", true);
    o.proyecto->conjuntos = {mA, mismo, uB, mC};
    o.proyecto->listadoConjuntosOriginales = {hA1, hB, mismo, hA2};
    vg().proyectoAuxiliar = o.proyecto;
    pre::comprobarConjuntos();
    EXPECT_EQ(o.proyecto->conjuntos, (std::vector{uB, mC, hA1, hA2, mismo}));
}

TEST_F(Preparativos, PreciosQueFaltanDelCatalogo) {
    auto p = iq::Proyecto::crear();
    auto precios = p->relacionado<iq::PreciosEnergia>("preciosEnergia");
    ASSERT_NE(precios, nullptr);
    precios->set("precioGasNatural", 0.07);
    // The catalogue ships no prices: nothing is completed.
    pre::actualizacionPreciosEnergia(*p);
    EXPECT_TRUE(precios->get("precioElectricidad").esNone());
    auto catalogo = norvModels::PreciosEnergia::getOrCreate();
    EXPECT_EQ(norvModels::PreciosEnergia::getOrCreate(), catalogo);
    catalogo->set("precioElectricidad", 0.2);
    catalogo->set("precioGasNatural", 0.09);
    catalogo->set("incrementoPrecio", 3.0);
    pre::actualizacionPreciosEnergia(*p);
    EXPECT_DOUBLE_EQ(precios->getFloat("precioElectricidad"), 0.2);
    EXPECT_DOUBLE_EQ(precios->getFloat("precioGasNatural"), 0.07);
    EXPECT_DOUBLE_EQ(precios->getFloat("incrementoPrecioEnergia"), 3.0);
    EXPECT_TRUE(precios->get("precioGasoleo").esNone());

    auto sinPrecios = modelo::crear<iq::DatosAdministrativos>();
    EXPECT_THROW(pre::actualizacionPreciosEnergia(*sinPrecios), std::runtime_error);
}

TEST_F(Preparativos, LosConjuntosGuardadosVuelvenConElArchivoDelAnfitrion) {
    const std::string sate = std::string(kSolucion) + " - CODIGO E";
    guardarEnHost(std::string("{\"") + kConjunto + R"(": {"esNorv": true, "medidas": [)" +
                  medidaJson(sate, kSolucion, R"("Fachada Oeste": 0)", "0.0637") +
                  R"(]}, "Ausente": {"esNorv": true, "medidas": []}})");
    pre::inicializarProyecto();
    // A new maker's set made in the working copy joins the stored text on export, after the
    // sets stored before.
    auto nuevo = vg().proyecto->crearOModificarConjunto("Fase NORV");
    nuevo->esNorv = true;
    vg().proyecto->exportarAInterfazQiv();
    const auto guardado = carpeta / "guardado.qiv";
    app->main->guardarArchivo(guardado);

    app = qv4z::application::iniciarAplicacion();
    app->main->abrirArchivo(guardado);
    const auto texto = app->main->diccInformacionExtra[qv4z::Valor("norv")];
    ASSERT_TRUE(texto.esTexto());
    const auto l = norvModels::leerConjuntosGuardados(texto.comoTexto());
    EXPECT_TRUE(l.avisos.empty());
    ASSERT_EQ(l.conjuntos.size(), 2u);  // "Ausente" is not a host group: dropped
    EXPECT_EQ(l.conjuntos[0].nombre, kConjunto);
    EXPECT_EQ(l.conjuntos[1].nombre, "Fase NORV");

    pre::inicializarProyecto();
    auto c = conjunto(*vg().proyectoAuxiliar, kConjunto);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->esNorv);
    EXPECT_TRUE(conjunto(*vg().proyectoAuxiliar, "Fase NORV")->esNorv);
    auto m = medida(*c, sate);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->getFloat("nuevoEspesor"), 6.37);
    EXPECT_EQ(nombres(norvModels::elementosDeMedida(*m)),
              std::vector<std::string>{"Fachada Oeste"});
    EXPECT_DOUBLE_EQ(c->elecciones.at(sate).caracteristica->espesor(), 63.7);
    EXPECT_NE(c->conjunto()->resultados(), nullptr);
}

}  // namespace
