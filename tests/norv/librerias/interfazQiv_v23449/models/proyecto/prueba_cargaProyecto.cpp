// What the plug-in would build from a host project, known before it builds it: a real large
// building is read and taken, one it could not rate within its memory is refused naming the
// bound and what the project holds, each measure group counting as a copy of the building.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/entornoPrueba.h"

namespace norv::interfazQiv {
namespace {

namespace fs = std::filesystem;
namespace pos = qv4z::posiciones;
using qv4z::Valor;

qv4z::application::ProyectoHost muestra() {
    qv4z::application::registrarClasesHost();
    return qv4z::application::leerArchivoProyectoHost(fs::path(NORV_RAIZ_FUENTE) / "datos" /
                                                      "ejemplos" /
                                                      "bloque-viviendas-medina-del-campo.qiv");
}

// The sample's envelope there 1,000 times, each copy of an element and an opening named apart
// and each opening on its wall's copy: a real building, written and read as a file.
TEST(CargaProyecto, ElEdificioDeLaMuestraMilVecesSeLeeYSeAdmite) {
    auto host = muestra();
    Valor& elementos = host.datosEnvolvente[pos::datosEnvolvente::elementos];
    Valor& huecos = host.datosEnvolvente[pos::datosEnvolvente::huecos];
    const qv4z::Lista unos = elementos.comoLista(), otros = huecos.comoLista();
    for (int k = 2; k <= 1000; ++k) {
        const std::string sufijo = " #" + std::to_string(k);
        for (const Valor& e : unos) {
            Valor copia = e.copiaProfunda();
            copia[pos::elemento::nombre] = Valor(e[pos::elemento::nombre].comoTexto() + sufijo);
            elementos.push(std::move(copia));
        }
        for (const Valor& h : otros) {
            auto copia = h.comoObjeto()->copiaProfunda();
            copia->set("descripcion", Valor(copia->get("descripcion").comoTexto() + sufijo));
            copia->set("cerramientoAsociado",
                       Valor(copia->get("cerramientoAsociado").comoTexto() + sufijo));
            huecos.push(Valor(copia));
        }
    }
    const pruebas::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / "mil.qiv";
    qv4z::application::escribirArchivoProyectoHost(archivo, host);
    const auto leido = qv4z::application::leerRegistrosProyectoHost(
        qv4z::leerArchivoAcotado(archivo, qv4z::LimitesPickle{}.bytesMaximos));
    auto c = cargaProyecto(leido);
    EXPECT_EQ(c.elementos, 36000u);
    EXPECT_EQ(c.huecos, 9000u);
    EXPECT_EQ(motivoCargaExcesiva(c), "");
    // With the maker's set on top.
    ++c.conjuntos;
    EXPECT_EQ(motivoCargaExcesiva(c), "");
}

// The sample with 540,000 more copies of its north facade (references to one, so the test
// holds them cheaply): refused before anything is built, the bound and the counts said; the
// same building without its measure group needs less by the group's copy.
TEST(CargaProyecto, UnEdificioQueNoCabeSeRechazaDiciendoLoQueTiene) {
    auto host = muestra();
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
        const std::string m = e.motivo();
        EXPECT_TRUE(
            m.starts_with("el proyecto supera el límite de 1,75 GB de memoria con que se "
                          "puede calificar: necesitaría unos "))
            << m;
        EXPECT_NE(m.find(" GB por sus 540036 cerramientos, 9 huecos, 4 puentes térmicos, 5 "
                         "instalaciones y "),
                  std::string::npos)
            << m;
        EXPECT_TRUE(
            m.ends_with(" valores en sus registros, con 1 conjunto de medidas, que se "
                        "califica sobre su propia copia del edificio; divida el edificio "
                        "en proyectos más pequeños"))
            << m;
    }
    auto sinConjunto = c;
    sinConjunto.conjuntos = 0;
    EXPECT_LT(sinConjunto.memoria(), c.memoria());
    EXPECT_GT(sinConjunto.memoria(), kMemoriaMaximaProyecto);
}

}  // namespace
}  // namespace norv::interfazQiv
