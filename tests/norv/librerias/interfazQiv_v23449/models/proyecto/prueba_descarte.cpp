// Letting a project go: a discarded project, whatever kinds of record it
// holds and however they hang from it, leaves nothing registered that keeps
// it alive; rebuilding a set's improved project, comparing a services measure
// with its base project or deleting a set, again and again, leaves the
// registries as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/caes/models.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "tests/comun/conjuntoMuestra.h"
#include "tests/comun/muestrasQiv.h"
#include "tests/comun/tamanosRegistros.h"

namespace {

using namespace norv::interfazQiv;
using Descarte = pruebas::ConjuntoMuestra;

// The sample imported beside the fixture's project, its set rated with its
// improved project built, and savings-certificate records on both: every kind
// of record a project holds, tanks of generators and of a measure's
// installations among them. Everything made for it must go with it; only the
// construction library's materials and groups, which every project finds and
// shares, stay.
TEST_F(Descarte, UnProyectoConTodosLosTiposSeLiberaEntero) {
    const auto marca = modelo::Clase::marcaRegistros();
    auto q = Proyecto::crear();
    importarDeArchivoQiv(*q, pruebas::muestraQiv());
    auto conjunto = conjuntosDe(*q).at(0);
    auto mejorado = conjunto->convierteEnCasoBase();
    auto propietario = modelo::crear<caes::PropietarioAhorro>({{"proyecto", q}});
    modelo::crear<caes::RepresentanteAhorro>({{"propietarioAhorro", propietario}});
    auto actuacion = modelo::crear<caes::Actuacion>({{"conjunto", conjunto}});
    auto ficha = modelo::crear<caes::Ficha>({{"actuacion", actuacion}});
    ficha->getDocumentacion();

    std::vector<std::weak_ptr<modelo::Model>> hechos;
    std::size_t depositos = 0;
    for (modelo::Clase* c : modelo::Clase::todas()) {
        if (!c->esRegistro() || c->esSubclaseDe(Material::claseModelo()) ||
            c->esSubclaseDe(GrupoMaterial::claseModelo()))
            continue;
        for (const auto& r : c->registrosPropiosDesde(marca)) {
            hechos.push_back(r);
            if (r->esInstanciaDe<DepositoAcumulacion>()) ++depositos;
        }
    }
    EXPECT_GE(depositos, 4u);  // the sample's, and the improved project's
    const std::size_t deLaMuestra = registrosDelProyecto(*p).size();

    std::weak_ptr<Proyecto> debil = q, debilMejorado = mejorado;
    mejorado.reset();
    conjunto.reset();
    propietario.reset();
    actuacion.reset();
    ficha.reset();
    descartarProyecto(*q);
    q.reset();
    EXPECT_TRUE(debil.expired());
    EXPECT_TRUE(debilMejorado.expired());
    std::size_t vivos = 0;
    for (const auto& w : hechos)
        if (auto r = w.lock()) {
            ++vivos;
            ADD_FAILURE() << r->nombreClase() << " " << r->id() << " sigue vivo";
        }
    EXPECT_EQ(vivos, 0u);
    // The other project keeps all it had.
    EXPECT_EQ(registrosDelProyecto(*p).size(), deLaMuestra);
    EXPECT_TRUE(c->registrado());
}

// A record of another project that points into the discarded one is not the
// discarded project's to delete.
TEST_F(Descarte, UnRegistroDeOtroProyectoNoSeBorra) {
    auto q = Proyecto::crear();
    auto raiz = modelo::crear<Zona>({{"proyecto", q}, {"nombre", "Raíz"}});
    auto ajena = modelo::crear<Subzona>({{"proyecto", p}, {"nombre", "Ajena"}, {"zonaRaiz", raiz}});
    auto propia =
        modelo::crear<Subzona>({{"proyecto", q}, {"nombre", "Propia"}, {"zonaRaiz", raiz}});
    descartarProyecto(*q);
    EXPECT_FALSE(raiz->registrado());
    EXPECT_FALSE(propia->registrado());
    EXPECT_TRUE(ajena->registrado());
    EXPECT_EQ(ajena->getRegistro<Proyecto>("proyecto"), p);
}

// Every rating of a set rebuilds its improved project: a hundred of them
// leave every registry as the first left it, and each previous project freed.
TEST_F(Descarte, CienCalificacionesDeUnConjuntoDejanLosRegistrosIguales) {
    std::weak_ptr<Proyecto> anterior = c->convierteEnCasoBase();
    const auto tamanos = pruebas::tamanosRegistros();
    for (int i = 0; i < 100; ++i) {
        std::weak_ptr<Proyecto> nuevo = c->convierteEnCasoBase();
        ASSERT_TRUE(anterior.expired()) << "calificación " << i;
        anterior = nuevo;
    }
    EXPECT_EQ(pruebas::tamanosRegistros(), tamanos);
    EXPECT_EQ(c->proyectoMejorado(), anterior.lock());
    EXPECT_EQ(c->proyecto(), p);
}

// The improved project let go (as norv ejemplo does once it has read a set's figure of it)
// leaves every registry as it was before it was made; the set makes it again when asked.
TEST_F(Descarte, ElProyectoMejoradoSoltadoDejaLosRegistrosComoAntes) {
    const auto antes = pruebas::tamanosRegistros();
    std::weak_ptr<Proyecto> mejorado = c->convierteEnCasoBase();
    c->descartarProyectoMejorado();
    EXPECT_TRUE(mejorado.expired());
    EXPECT_EQ(c->proyectoMejorado(), nullptr);
    EXPECT_EQ(pruebas::tamanosRegistros(), antes);
    EXPECT_NE(c->convierteEnCasoBase(), nullptr);
}

std::shared_ptr<MedidaMejoraInstalaciones> medidaInstalacionesDe(const ConjuntoMedidaMejora& c) {
    for (const auto& m : c.medidas())
        if (auto i = std::dynamic_pointer_cast<MedidaMejoraInstalaciones>(m)) return i;
    return nullptr;
}

// The savings-certificate sheet choice compares the services measure with its
// base project, copying the base generators left over with their tanks: a
// hundred comparisons leave every registry as the first left it.
TEST_F(Descarte, CienPruebasDeCambiosDejanLosRegistrosIguales) {
    const auto medida = medidaInstalacionesDe(*c);
    ASSERT_NE(medida, nullptr);
    const auto preguntas = [&] {
        return std::vector<bool>{medida->hay_cambios_instalacionesTermicas_o_iluminacion(),
                                 medida->hay_cambio_caldera_por_BdC(),
                                 medida->hay_cambios_instalaciones_SolarTermicaACS(),
                                 medida->hay_cambios_instalaciones_iluminacion()};
    };
    const auto respuestas = preguntas();
    {
        // The comparison does copy a base generator with its tank.
        const auto sobrantes = medida->get_cambios_medida_SoloACS_SoloCal_Mixto2().first;
        ASSERT_TRUE(std::ranges::any_of(sobrantes, [](const auto& r) {
            return r->relacionado("depositoAcumulacion") != nullptr;
        }));
    }
    const auto tamanos = pruebas::tamanosRegistros();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(preguntas(), respuestas) << "prueba " << i;
    EXPECT_EQ(pruebas::tamanosRegistros(), tamanos);
}

// A deleted set takes with it its measures, their installations and tanks,
// its savings-certificate records and its improved project; the project's
// own records and the construction library stay.
TEST_F(Descarte, UnConjuntoBorradoSeLiberaConLoQueCuelgaDeEl) {
    std::weak_ptr<modelo::Model> mejorado = c->convierteEnCasoBase();
    auto actuacion = modelo::crear<caes::Actuacion>({{"conjunto", c}});
    modelo::crear<caes::Ficha>({{"actuacion", actuacion}})->getDocumentacion();
    std::vector<std::weak_ptr<modelo::Model>> suyos{c, actuacion, mejorado};
    for (const auto& m : c->medidas()) suyos.push_back(m);
    for (const auto& i : medidaInstalacionesDe(*c)->relacionados("instalaciones")) {
        suyos.push_back(i);
        if (auto d = i->relacionado("depositoAcumulacion")) suyos.push_back(d);
    }
    std::vector<std::shared_ptr<modelo::Model>> delProyecto;
    for (const auto& r : registrosDelProyecto(*p))
        if (r->getRegistro("proyecto") == p && r != c) delProyecto.push_back(r);
    const auto materiales = Material::objects.count();
    const std::string nombre = c->getText("nombre");
    c.reset();
    actuacion.reset();

    borrarConjunto(*p, nombre);
    for (const auto& w : suyos)
        if (auto r = w.lock()) ADD_FAILURE() << r->nombreClase() << " " << r->id() << " sigue vivo";
    for (const auto& r : delProyecto) EXPECT_TRUE(r->registrado()) << r->nombreClase();
    EXPECT_EQ(Material::objects.count(), materiales);
    EXPECT_TRUE(p->casoValido());
}

}  // namespace
