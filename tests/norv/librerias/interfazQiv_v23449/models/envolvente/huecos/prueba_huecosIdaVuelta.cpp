// The sample's host openings read into records and written back: every
// attribute the exchange owns, the kind attributes and the 25-item list come
// back equal (number texts that read as the same number count as equal).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "apps/generarEjemplo/ejemploResidencial.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "tests/comun/fuenteHostFalsa.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/envolvente/igualdadHost.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

TEST(IdaVuelta, HuecosDelEjemplo) {
    const auto host = ejemplosHost::bloqueViviendasMedinaDelCampo();
    auto p = modelo::crear<Proyecto>();
    p->set("HE1", "D2");
    for (const Valor& e : host.datosEnvolvente[0].comoLista()) {
        auto c = modelo::crear<Cerramiento>({{"proyecto", p}, {"nombre", e[0].comoTexto()}});
        c->set("tipo", e[1].comoTexto());
        if (e[1].comoTexto() == "Fachada") c->set("orientacion", e[5].comoTexto());
    }
    const char* atributos[] = {"descripcion",
                               "tipo",
                               "superficie",
                               "Uvidrio",
                               "Gvidrio",
                               "Umarco",
                               "orientacion",
                               "porcMarco",
                               "correctorFSCTE",
                               "correctorFSInvierno",
                               "correctorFSVerano",
                               "cerramientoAsociado",
                               "permeabilidadChoice",
                               "permeabilidadValor",
                               "absortividadValor",
                               "tieneProteccionSolar",
                               "elementosProteccionSolar",
                               "patronSombras",
                               "dobleVentana",
                               "longitud",
                               "altura",
                               "multiplicador",
                               "subgrupo"};
    std::set<std::string> clases;
    for (const Valor& original : host.datosEnvolvente[1].comoLista()) {
        const auto* fila = tablaTiposHueco().buscar(original);
        ASSERT_TRUE(fila && fila->importable);
        auto h = fila->crear();
        h->set("proyecto", p);
        h->importarDeQiv(original);
        clases.insert(h->nombreClase());
        ASSERT_TRUE(h->esCorrecto()) << h->repr();
        const auto o = original.comoObjeto();
        const auto e = h->exportarAAplicacionQiv().comoObjeto();
        EXPECT_EQ(e->clase(), o->clase());
        for (const char* a : atributos)
            EXPECT_TRUE(pruebas::igualesHost(o->get(a), e->get(a)))
                << h->repr() << " " << a << ": " << o->get(a).repr() << " / " << e->get(a).repr();
        for (const char* a :
             {"tipoVidrio", "tipoMarco", "UvidrioConocido", "GvidrioConocido", "UmarcoConocido"})
            if (o->has(a)) {
                EXPECT_TRUE(pruebas::igualesHost(o->get(a), e->get(a))) << h->repr() << " " << a;
            }
    }
    EXPECT_EQ(clases, (std::set<std::string>{"PuertaEstimada", "HuecoEstimado", "HuecoConocido"}));

    // The project's walks put every opening in both documents.
    const std::size_t n = host.datosEnvolvente[1].size();
    pugi::xml_document doc;
    auto qiv = doc.append_child("QIV");
    EXPECT_TRUE(escribirRegistrosXML(*p, qiv).empty());
    std::size_t aperturas = 0, blinds = 0;
    for (auto hijo : qiv.children()) {
        aperturas += std::string(hijo.name()) == "Opening";
        blinds += std::string(hijo.name()) == "Blind";
    }
    EXPECT_EQ(aperturas, n);
    EXPECT_EQ(blinds, 4u);  // overhang, two louvres, awning
    pugi::xml_document gb;
    auto campus = gb.append_child("Campus");
    escribirTiposVentanaGbXML(*p, campus);
    std::size_t tipos = 0;
    for (auto hijo : campus.children()) tipos += std::string(hijo.name()) == "WindowType";
    EXPECT_EQ(tipos, n);
}

}  // namespace
