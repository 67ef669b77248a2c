/*
 * Checks the sample projects under datos/ejemplos from two sides. The first test compares three of
 * them with the projects the generator builds in memory; the second opens the default one in the
 * application and looks for its data in the printed text and in the general data panel. Both find
 * the files through muestra().
 */
#include "apps/generarEjemplo/ejemploResidencial.h"
#include "apps/generarEjemplo/ejemploTerciario.h"
#include "plataforma/qv4z/Calculos/listados/listados.h"
#include "plataforma/qv4z/application/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace qv4z::application;

namespace {

// NORV_RAIZ, when set, takes the place of the built-in source root. An empty value counts as set
// and leaves a path relative to the working directory.
std::filesystem::path muestra(const char* archivo = ejemplosHost::archivoBloqueViviendas) {
    const char* r = std::getenv("NORV_RAIZ");
    return std::filesystem::path(r ? r : NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / archivo;
}

}  // namespace

// The shipped sample is what the generator writes today (regenerate it after changing the
// generator).
TEST(EjemploResidencial, ElArchivoDelRepositorioEsElQueEscribeElGenerador) {
    registrarClasesHost();
    const ProyectoHost p = ejemplosHost::bloqueViviendasMedinaDelCampo();
    EXPECT_NO_THROW(comprobarProyecto(p));
    // The file is read back and compared as a project, not byte by byte.
    EXPECT_TRUE(mismoContenido(p, leerArchivoProyectoHost(muestra())));
    EXPECT_TRUE(mismoContenido(ejemplosHost::oficinasMadrid(),
                               leerArchivoProyectoHost(muestra(ejemplosHost::archivoOficinas))));
    EXPECT_TRUE(mismoContenido(
        ejemplosHost::proyectoEnBlanco("GranTerciario"),
        leerArchivoProyectoHost(muestra(ejemplosHost::archivoEnBlancoGranTerciario))));
}

TEST(EjemploResidencial, AbreEnElHostEImprimeSusDatosGenerales) {
    auto app = iniciarAplicacion();
    app->main->abrirArchivo(muestra());
    std::ostringstream s;
    app->main->imprimirDatosGenerales(s);
    const std::string t = s.str();
    // Each text may stand anywhere in the output, and a missing one does not keep the rest from
    // being checked.
    for (const char* esperado :
         {"Residencial Las Eras", "Medina del Campo", "Valladolid (Castilla y León)",
          "HE1 D2, HE4 II, NBE Y", "1240.00 m²", "Bloque de Viviendas", "Anterior",
          "36 elementos, 9 huecos, 4 puentes", "4 generadores"})
        EXPECT_NE(t.find(esperado), std::string::npos) << esperado << "\n" << t;
    // Its zones are those of the locality table.
    const auto* m =
        qv4z::Calculos::listados::Localizacion().buscarMunicipio("Valladolid", "Medina del Campo");
    // Fatal, because m is dereferenced below.
    ASSERT_NE(m, nullptr);
    const auto& g = app->main->panelDatosGenerales->datos();
    EXPECT_EQ(g[datosGen::HE1].comoTexto(), m->HE1);
    EXPECT_EQ(g[datosGen::HE4].comoTexto(), m->HE4);
    EXPECT_EQ(g[datosGen::NBE].comoTexto(), m->NBE);
    establecerAplicacion(nullptr);
}
