// The services' checks against their host writers: a record that passes its
// checks writes its host row; the gaps a writer would fail on are caught by a
// check naming the field; and a record whose writer still fails is set aside
// with the reason while the others are written.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/entornoServicios.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/registrosServicios.h"

namespace {

using namespace norv::interfazQiv;

// Checks the sample records of tiposServicio() against their host writers, on projects that each
// hold one zone. The first test writes every record as built, the second breaks one field at a
// time and expects a check to name it, and the third sends a failing and a good record through the
// project's array together. The zone must be called "Planta 1", because that is the zone name the
// sample records carry unless told otherwise.
struct FilasServicios : prueba::EntornoServicios {
    std::shared_ptr<Proyecto> proyecto(const char* programa) {
        auto p = nuevoProyecto(1000.0, "D3", programa, "Intensidad Media - 12h");
        modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta 1"}, {"superficie", 500.0}});
        return p;
    }
};

TEST_F(FilasServicios, CadaTipoQuePasaSusComprobacionesSeEscribe) {
    auto p = proyecto("Gran Terciario");
    for (const auto& t : prueba::tiposServicio()) {
        SCOPED_TRACE(t.nombre);
        auto r = t.crear(p);
        // The streamed front() is evaluated only when the assertion fails, so an empty error list
        // is never read.
        ASSERT_TRUE(r->esCorrecto()) << r->getListaErrores().front();
        EXPECT_NO_THROW(r->exportarAAplicacionQiv());
    }
}

// Each of these once passed its checks and then stopped the writer.
TEST_F(FilasServicios, LoQueElEscritorNoAdmiteLoRechazaUnaComprobacion) {
    struct Caso {
        const char* tipo;
        const char* programa;
        const char* campo;
        modelo::Dato valor;
    };
    // An empty text and an empty Dato() are different gaps, and both appear here. Some values are
    // wrong only beside others: 0.1 for factorCargaParcialMaximo falls below the sample's minimum
    // of 0.2.
    const Caso casos[] = {
        {"IluminacionConocida", "Gran Terciario", "superficie", 0.0},
        {"IluminacionEstimada", "Gran Terciario", "iluminanciaMediaHorizontal", 0.0},
        {"BombaDeCalorEstimadaPorCurva", "Pequeño Terciario", "tipoBombaDeCalor", ""},
        {"MaquinaFrigorificaEstimada", "Pequeño Terciario", "tipoBombaDeCalor", ""},
        {"BombaDeCalorEstimadaPorCurva", "Gran Terciario", "potencia", modelo::Dato()},
        {"BombaDeCalorEstimadaPorCurva", "Gran Terciario", "factorCargaParcialMaximo", 0.1},
        {"CalderaEstimada", "Gran Terciario", "Bcomb", 0.0},
        {"CalderaEstimada", "Gran Terciario", "supCal", modelo::Dato()},
        {"CalderaEstimada", "Gran Terciario", "servicioRef", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.programa + " " + c.campo);
        auto p = proyecto(c.programa);
        std::shared_ptr<Instalacion> r;
        // Only the matching factory runs, so the project holds just the record under test. A
        // misspelt tipo leaves r null and stops at the next assertion.
        for (const auto& t : prueba::tiposServicio())
            if (std::string(t.nombre) == c.tipo) r = t.crear(p);
        ASSERT_TRUE(r);
        // The untouched record has to pass first; otherwise the later failure could not be put
        // down to the changed field.
        ASSERT_TRUE(r->esCorrecto()) << r->getListaErrores().front();
        r->set(c.campo, c.valor);
        const auto errores = r->getDiccErrores();
        EXPECT_FALSE(r->esCorrecto());
        // On failure the message shows which field was blamed instead; the empty() test keeps
        // begin() from being dereferenced on an empty map.
        EXPECT_TRUE(errores.count(c.campo)) << (errores.empty() ? "" : errores.begin()->first);
    }
}

TEST_F(FilasServicios, UnaFilaQueNoSePuedeEscribirNoDetieneLasDemas) {
    auto p = proyecto("Gran Terciario");
    std::shared_ptr<Instalacion> curva, luz;
    for (const auto& t : prueba::tiposServicio()) {
        if (std::string(t.nombre) == "CalderaEstimadaPorCurva") curva = t.crear(p);
        if (std::string(t.nombre) == "IluminacionEstimada") luz = t.crear(p);
    }
    // A curve that gives no positive efficiency passes the field checks.
    curva->set("c1", 0.0);
    // The sample has c1 at 1.0 and c2 to c4 at 0.0, so all four coefficients are now zero.
    ASSERT_TRUE(curva->esCorrecto());

    const qv4z::Valor array = p->getArrayAplicacionQivInstalaciones();
    std::size_t filas = 0;
    // Adds up the rows of all positions, so the test doesn't depend on where the lighting row
    // goes.
    for (std::size_t i = 0; i < array.size(); ++i) filas += array[static_cast<int>(i)].size();
    EXPECT_EQ(filas, 1u);
    ASSERT_EQ(p->erroresExportacion.size(), 1u);
    EXPECT_EQ(p->erroresExportacion[0], curva);
    // Reads what the array call above left in erroresExportacion, so it has to come after it.
    const auto errores = getErroresExportacion(*p);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0].clase, &curva->clase());
    ASSERT_TRUE(errores[0].errores.count(kErroresEscritura));
    const std::string linea = textoErrorExportacion(errores[0]);
    EXPECT_NE(linea.find("«Caldera por curva»"), std::string::npos) << linea;
    EXPECT_NE(linea.find("no se puede escribir en el anfitrión"), std::string::npos) << linea;
}

}  // namespace
