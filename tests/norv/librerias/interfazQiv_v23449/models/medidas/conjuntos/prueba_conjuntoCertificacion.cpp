// The certification outputs of a rated set: its report data with comments and documentation
// blanked, and the host's report and XML of the improved building.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "plataforma/qv4z/valor/valor.h"
#include "tests/comun/conjuntoMuestra.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/herramientasPdf.h"

namespace {

namespace fs = std::filesystem;
namespace iq = norv::interfazQiv;
using qv4z::Valor;

class Certificacion : public pruebas::ConjuntoMuestra {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ConjuntoMuestra::SetUp());
        // The project's report data with a comment and a documentation text of its own.
        auto informe = p->relacionado("datosInforme");
        Valor datos = informe->getValor("datosOriginalQiv").copiaProfunda();
        ASSERT_TRUE(datos.esLista() && datos.size() == 7u);
        datos[3] = Valor("Fachada norte con humedades");
        datos[4] = Valor("Planos de 1978");
        informe->set("datosOriginalQiv", datos);
    }
    Valor datosProyecto() const {
        return p->relacionado("datosInforme")->getValor("datosOriginalQiv");
    }
    std::string emisionesMejoradas() const {
        return qv4z::formatoFijo(c->resultados()->get("emisiones").comoFloat(), 2);
    }

    pruebas::CarpetaTemporal carpeta;
};

TEST_F(Certificacion, DatosDelInformeSinComentariosNiDocumentacion) {
    Valor d = c->datosInforme();
    const Valor proyecto = datosProyecto();
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[3], Valor("-"));
    EXPECT_EQ(d[4], Valor("-"));
    for (std::size_t i : {0u, 1u, 2u, 5u, 6u}) EXPECT_EQ(d[i], proyecto[i]) << i;
    // A copy: changing it leaves the project's array and the next copy alone.
    d[5][0] = Valor("31");
    EXPECT_EQ(datosProyecto()[3], Valor("Fachada norte con humedades"));
    EXPECT_EQ(c->datosInforme()[5], proyecto[5]);
}

TEST_F(Certificacion, ElXMLEsElDelEdificioMejoradoComoExistente) {
    const fs::path ruta = carpeta.ruta() / "mejorado.xml";
    c->generarXMLCertificacion(ruta.string());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(ruta.c_str())) << ruta;
    const auto raiz = doc.child("DatosEnergeticosDelEdificio");
    EXPECT_STREQ(raiz.child("IdentificacionEdificio").child_value("Procedimiento"),
                 "CertificacionExistente");
    const auto emisiones = raiz.child("Calificacion").child("EmisionesCO2");
    EXPECT_EQ(std::string(emisiones.child_value("Valor")), emisionesMejoradas());
    EXPECT_EQ(std::string(emisiones.child_value("Clase")),
              c->resultados()->get("emisiones_nota").str());
    // The improved building is certified alone: no measure sets of its own.
    EXPECT_TRUE(raiz.child("MedidasDeMejora").children().empty());
    EXPECT_NE(emisionesMejoradas(),
              qv4z::formatoFijo(p->resultados()->get("emisiones").comoFloat(), 2));
}

TEST_F(Certificacion, ElInformeEsElDelEdificioMejoradoSinComentarios) {
    const fs::path ruta = carpeta.ruta() / "mejorado.pdf";
    c->generarInformeCertificacion(ruta.string());
    ASSERT_TRUE(fs::exists(ruta));
    std::string texto;
    for (const auto& pagina : pruebas::pdf::textoPorPagina(ruta)) texto += pagina;
    // The host writes its figures with a decimal comma.
    auto cifra = [](const std::shared_ptr<qv4z::ObjetoHost>& r) {
        std::string t = qv4z::formatoFijo(r->get("emisiones").comoFloat(), 2);
        t[t.find('.')] = ',';
        return t;
    };
    EXPECT_NE(texto.find(cifra(c->resultados())), std::string::npos) << texto;
    EXPECT_EQ(texto.find(cifra(p->resultados())), std::string::npos);
    EXPECT_EQ(texto.find("humedades"), std::string::npos);
    EXPECT_EQ(texto.find("Planos de 1978"), std::string::npos);
    // Without a path the host is told so.
    EXPECT_THROW(c->generarInformeCertificacion(), std::invalid_argument);
}

}  // namespace
