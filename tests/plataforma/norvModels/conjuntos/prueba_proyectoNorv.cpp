// The plug-in's working project: taken from the running host with or without its sets, its
// sets by name, its elements by wizard kind, and the hand-back of a new set to the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/catalogoPrueba.h"

namespace {

namespace fs = std::filesystem;
namespace iq = norv::interfazQiv;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

std::vector<std::string> nombres(const std::vector<std::shared_ptr<modelo::Model>>& l) {
    std::vector<std::string> r;
    for (const auto& e : l) r.push_back(e->getText("nombre"));
    return r;
}

class ProyectoNorv : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        iq::inicializarModels();
    }
    void SetUp() override { iq::Proyecto::resetTodosObjetos(); }
};

TEST_F(ProyectoNorv, ElementosPorTipoYConjuntosPorNombreExacto) {
    auto o = pruebas::ObraPrueba::crear();
    auto c = o.proyecto->crearOModificarConjunto("Fase 1");
    EXPECT_EQ(o.proyecto->crearOModificarConjunto("Fase 1"), c);
    auto otro = o.proyecto->crearOModificarConjunto("fase 1");
    EXPECT_NE(otro, c);
    EXPECT_EQ(o.proyecto->nombresConjuntos(), (std::vector<std::string>{"Fase 1", "fase 1"}));
    EXPECT_EQ(c->conjunto()->proyecto(), o.libreria);
    EXPECT_THROW(o.proyecto->crearOModificarConjunto(""), std::invalid_argument);

    const std::pair<const char*, std::vector<std::string>> tabla[] = {
        {"fachada", {"Fachada norte", "Fachada sótano"}},
        {"cubierta", {"Cubierta plana"}},
        {"suelo", {"Solera"}},
        {"bajoForjado", {"Forjado sobre garaje"}},
        {"falsoTecho", {"Techo bajo desván"}},
        {"particionVertical", {"Tabique con escalera"}},
        {"Fachada", {}},
        {"", {}},
    };
    for (const auto& [tipo, esperados] : tabla)
        EXPECT_EQ(nombres(c->getListadoElementos(tipo)), esperados) << tipo;
    EXPECT_EQ(o.proyecto->cerramientos().size(), 7u);

    // A set of the library project that the plug-in has not seen yet is taken, not doubled.
    auto propio = modelo::crear<iq::ConjuntoMedidaMejora>(
        {{"nombre", "Del proyecto"}, {"proyecto", modelo::Dato(o.libreria)}});
    EXPECT_EQ(o.proyecto->crearOModificarConjunto("Del proyecto")->conjunto(), propio);
    EXPECT_EQ(iq::conjuntosDe(*o.libreria).size(), 3u);
}

// What a set insulates is what its measures hold as they stand: an element two measures hold
// is listed once, and it is free again once no measure holds it.
TEST_F(ProyectoNorv, LosElementosAisladosSonLosDeSusMedidasYSeReconocenPorRegistroYPorNombre) {
    auto o = pruebas::ObraPrueba::crear();
    auto c = o.proyecto->crearOModificarConjunto("Fase 1");
    const auto& aislados = c->elementosSeleccionadosAislamiento;
    const auto& norte = o.elementos["fachada"][0];
    const auto& cubierta = o.elementos["cubierta"][0];
    EXPECT_TRUE(aislados.elementos().empty());
    auto medida = [&](const char* nombre, std::vector<std::shared_ptr<modelo::Model>> es) {
        auto m = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", nombre}});
        m->set("conjunto", c->conjunto());
        norvModels::asignarElementos(*m, es);
        return m;
    };
    auto sate = medida("SATE", {norte});
    auto cubiertas = medida("Cubiertas", {cubierta, norte});
    EXPECT_EQ(aislados.elementos(), (std::vector<std::shared_ptr<modelo::Model>>{norte, cubierta}));
    EXPECT_TRUE(aislados.contiene(*norte));
    EXPECT_TRUE(aislados.contiene("Fachada norte"));
    EXPECT_FALSE(aislados.contiene(*o.elementos["fachada"][1]));
    EXPECT_FALSE(aislados.contiene("fachada norte"));
    // Edited away from the wall, then deleted.
    norvModels::asignarElementos(*cubiertas, {cubierta});
    sate->set("conjunto", modelo::Dato());
    EXPECT_EQ(aislados.elementos(), (std::vector<std::shared_ptr<modelo::Model>>{cubierta}));
    EXPECT_FALSE(aislados.contiene("Fachada norte"));
}

// Each set's report goes to the project's sets folder, under a name of its own even when two
// names give one file name; a set joining a second project keeps its path unless taken there.
TEST_F(ProyectoNorv, CadaConjuntoTieneSuInformeEnLaCarpetaDeConjuntos) {
    auto o = pruebas::ObraPrueba::crear();
    const fs::path carpeta = "/obras/Bloque_conjuntos";
    o.proyecto->rutaArchivosConjuntos = carpeta;
    auto a = o.proyecto->crearOModificarConjunto("Fase 1");
    auto b = o.proyecto->crearOModificarConjunto("fase  1");
    auto c = o.proyecto->crearOModificarConjunto("Fase-1");
    EXPECT_EQ(a->rutaInforme, carpeta / "informe-fase-1.pdf");
    EXPECT_EQ(b->rutaInforme, carpeta / "informe-fase-1-2.pdf");
    EXPECT_EQ(c->rutaInforme, carpeta / "informe-fase-1-3.pdf");
    EXPECT_EQ(o.proyecto->crearOModificarConjunto("fase  1")->rutaInforme, b->rutaInforme);

    auto otra = pruebas::ObraPrueba::crear();
    otra.proyecto->rutaArchivosConjuntos = carpeta;
    auto propio = otra.proyecto->crearOModificarConjunto("FASE 1");
    otra.proyecto->annadirConjunto(b);  // its path is free there
    otra.proyecto->annadirConjunto(a);  // its path is the other set's there
    EXPECT_EQ(propio->rutaInforme, carpeta / "informe-fase-1.pdf");
    EXPECT_EQ(b->rutaInforme, carpeta / "informe-fase-1-2.pdf");
    EXPECT_EQ(a->rutaInforme, carpeta / "informe-fase-1-3.pdf");
}

TEST_F(ProyectoNorv, DelHostYDeVueltaConUnConjuntoNuevo) {
    auto app = qv4z::application::application();
    app->main->abrirArchivo(kEjemplo);
    const auto antes = app->main->listadoConjuntosMMUsuario.comoLista().size();

    auto auxiliar = norvModels::Proyecto::importarDeInterfazDeQiv(true);
    auto trabajo = norvModels::Proyecto::importarDeInterfazDeQiv(false);
    EXPECT_EQ(auxiliar->conjuntos.size(), antes);
    EXPECT_TRUE(trabajo->conjuntos.empty());
    // Beside the host project file, each set with its report's path there.
    const fs::path carpeta = kEjemplo.parent_path() / (kEjemplo.stem().string() + "_conjuntos");
    EXPECT_EQ(auxiliar->rutaArchivosConjuntos, carpeta);
    for (const auto& c : auxiliar->conjuntos)
        EXPECT_EQ(c->rutaInforme, carpeta / norvModels::nombreArchivoInforme(c->nombre()));

    auto grupos = [&] {
        std::vector<std::string> r;
        for (const auto& g : app->main->listadoConjuntosMMUsuario.comoLista())
            r.push_back(g.comoObjeto()->get("nombre", qv4z::Valor()).str());
        return r;
    };
    const auto delHost = grupos();
    const auto costes = [&] {
        return app->main->panelAnalisisEconomico->cogerDatos()[2].copiaProfunda();
    };
    const qv4z::Valor costesHost = costes();
    ASSERT_FALSE(costesHost.empty());
    auto nuestro = trabajo->crearOModificarConjunto("Conjunto del complemento");
    modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", "SATE norte"},
                                                {"conjunto", nuestro->conjunto()},
                                                {"vidaUtil", 40.0},
                                                {"inversion", 1500.0},
                                                {"costeMantenimiento", 0.0}});
    trabajo->exportarAInterfazQiv();
    trabajo->exportarAInterfazQiv();
    // The host's own groups stay, ours is added once.
    auto esperados = delHost;
    esperados.push_back("Conjunto del complemento");
    EXPECT_EQ(grupos(), esperados);
    // So do the host's cost rows; our measure's row follows them, once.
    const qv4z::Valor despues = costes();
    ASSERT_EQ(despues.size(), costesHost.size() + 1);
    for (std::size_t i = 0; i < costesHost.size(); ++i) EXPECT_EQ(despues[i], costesHost[i]) << i;
    const qv4z::Valor fila = despues[costesHost.size()];
    EXPECT_EQ(fila[0].str(), "SATE norte");
    EXPECT_EQ(fila[1].str(), "Conjunto del complemento");
    EXPECT_EQ(fila[4].str(), "1500.0");
}

// A set made in the plug-in is in the host as soon as it is exported, group and cost rows, once
// however often it is exported and when the plug-in is left; a delete takes both away.
TEST_F(ProyectoNorv, UnConjuntoExportadoEstaEnElHostAlMomentoYUnaVez) {
    auto app = qv4z::application::application();
    app->main->abrirArchivo(kEjemplo);
    auto& vg = norv::estadoComun::vg();
    vg.proyecto = norvModels::Proyecto::importarDeInterfazDeQiv(false);
    vg.proyectoAuxiliar = norvModels::Proyecto::importarDeInterfazDeQiv(true);
    const auto grupos = [&] {
        std::vector<std::string> r;
        for (const auto& g : app->main->listadoConjuntosMMUsuario.comoLista())
            r.push_back(g.comoObjeto()->get("nombre", qv4z::Valor()).str());
        return r;
    };
    const auto filasDe = [&](const std::string& conjunto) {
        const auto filas = app->main->panelAnalisisEconomico->panelCosteMedidas->datos();
        return std::ranges::count_if(filas.comoLista(),
                                     [&](const auto& f) { return f[1].str() == conjunto; });
    };
    const auto delHost = grupos();
    ASSERT_FALSE(delHost.empty());
    const auto filasHost = filasDe(delHost.front());

    auto nuevo = vg.proyecto->crearOModificarConjunto("Nuevo");
    vg.proyectoAuxiliar->annadirConjunto(nuevo);
    for (const char* n : {"SATE", "Trasdosado"})
        modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", n},
                                                    {"conjunto", nuevo->conjunto()},
                                                    {"aislaFachada", true},
                                                    {"nuevaU", modelo::Dato()},
                                                    {"nuevoEspesor", 6.0},
                                                    {"conductividadAislamiento", 0.035},
                                                    {"vidaUtil", 40.0},
                                                    {"inversion", 1500.0},
                                                    {"costeMantenimiento", 0.0}});
    auto esperados = delHost;
    esperados.push_back("Nuevo");
    for (int vez = 0; vez < 2; ++vez) {
        nuevo->exportarAInterfazQiv();
        EXPECT_EQ(grupos(), esperados) << vez;
        EXPECT_EQ(filasDe("Nuevo"), 2) << vez;
        EXPECT_EQ(filasDe(delHost.front()), filasHost) << vez;
        EXPECT_NE(nuevo->conjunto()->resultados(), nullptr);
    }
    vg.proyecto->exportarAInterfazQiv();
    EXPECT_EQ(grupos(), esperados);
    EXPECT_EQ(filasDe("Nuevo"), 2);

    norvModels::eliminarConjunto(*nuevo);
    EXPECT_EQ(grupos(), delHost);
    EXPECT_EQ(filasDe("Nuevo"), 0);
    vg.proyecto = vg.proyectoAuxiliar = nullptr;
}

// A deleted set leaves both copies and the host, and its library set goes with its measures
// and improved project: nothing of it stays registered or alive.
TEST_F(ProyectoNorv, UnConjuntoEliminadoSeVaDeTodoYSeLibera) {
    auto app = qv4z::application::application();
    app->main->abrirArchivo(kEjemplo);
    auto& vg = norv::estadoComun::vg();
    vg.proyecto = norvModels::Proyecto::importarDeInterfazDeQiv(false);
    vg.proyectoAuxiliar = norvModels::Proyecto::importarDeInterfazDeQiv(true);
    ASSERT_FALSE(vg.proyectoAuxiliar->conjuntos.empty());
    std::vector<std::weak_ptr<modelo::Model>> suyos;
    std::string nombre;
    {
        auto c = vg.proyectoAuxiliar->conjuntos.front();
        vg.proyecto->annadirConjunto(c);
        nombre = c->nombre();
        suyos = {c->conjunto(), c->conjunto()->convierteEnCasoBase()};
        for (const auto& m : c->conjunto()->medidas()) suyos.push_back(m);
    }
    const auto elementos = vg.proyectoAuxiliar->cerramientos();

    // Held by the call alone, as the list's row holds it.
    norvModels::eliminarConjunto(*std::shared_ptr(vg.proyectoAuxiliar->conjuntos.front()));
    for (const auto& copia : {vg.proyecto, vg.proyectoAuxiliar})
        EXPECT_TRUE(std::ranges::none_of(copia->nombresConjuntos(),
                                         [&](const auto& n) { return n == nombre; }));
    for (const auto& w : suyos)
        if (auto r = w.lock()) ADD_FAILURE() << r->nombreClase() << " sigue vivo";
    EXPECT_EQ(vg.proyectoAuxiliar->cerramientos(), elementos);
    for (const auto& e : elementos) EXPECT_TRUE(e->registrado());
    vg.proyecto = vg.proyectoAuxiliar = nullptr;
}

}  // namespace
