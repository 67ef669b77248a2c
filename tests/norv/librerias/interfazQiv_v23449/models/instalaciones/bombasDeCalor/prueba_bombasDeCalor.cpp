// Heat pumps and chillers: kind checks, host rows both ways by kind and
// services, the seasonal efficiencies from the host's calculation, bad rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/curvaBombaDeCalor.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/entornoServicios.h"

namespace {

using namespace norv::interfazQiv;
using prueba::lista;
using prueba::tx;
using qv4z::Valor;

const Valor kParVacio = lista({tx(""), tx("")});

class BombasDeCalor : public prueba::EntornoServicios {
  protected:
    static std::shared_ptr<Proyecto> proyecto(const char* programa = "Residencial") {
        return nuevoProyecto(100.0, "D2", programa, "");
    }
    // A generator row of the word's services, all of the building covered.
    static Valor fila(const char* palabra, const char* tipo, const char* modo, Valor bloque) {
        const std::string w = palabra;
        const bool acs = w == "ACS" || w == "mixto2" || w == "mixto3";
        const bool cal = w != "ACS" && w != "refrigeracion";
        const bool ref = w == "refrigeracion" || w == "climatizacion" || w == "mixto3";
        auto par = [](bool s) { return s ? lista({tx("100.00"), tx("100.00")}) : kParVacio; };
        Valor f =
            lista({tx("BdC"), tx(palabra), lista({tx(""), tx(""), tx("")}), tx(tipo),
                   tx("Electricidad"), lista({par(acs), par(cal), par(ref)}), tx(modo), bloque});
        if (acs) f.push(lista({false}));
        f.push(tx("Edificio Objeto"));
        return f;
    }
};

// --- kind checks ---------------------------------------------------------------------

struct CasoTipo {
    const char* nombre;
    const char* palabra;
    const char* tipo;
    bool correcto;
};

void PrintTo(const CasoTipo& c, std::ostream* os) {
    *os << c.nombre;
}

class TipoDeBomba : public BombasDeCalor, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(TipoDeBomba, SegunSoloFrio) {
    const auto& c = GetParam();
    auto b = crearInstalacion<BombaDeCalorConocida>({{"proyecto", proyecto()}});
    b->getServiciosCubiertosDesdeDatosOriginalQiv(Valor(c.palabra));
    b->set("tipo", c.tipo);
    const auto errores = b->getDiccErrores();
    if (c.correcto) {
        EXPECT_EQ(errores.count("tipo"), 0u);
    } else {
        ASSERT_EQ(errores.count("tipo"), 1u);
        EXPECT_EQ(errores.at("tipo"),
                  modelo::Errores{"El tipo de generador (" + std::string(c.tipo) +
                                  ") no está bien definido."});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TipoDeBomba,
    ::testing::Values(
        CasoTipo{"bombaSoloFrio", "refrigeracion", "Bomba de Calor", false},
        CasoTipo{"maquinaClimatizacion", "climatizacion", "Maquina frigorífica", false},
        CasoTipo{"variableClimatizacion", "climatizacion", "Bomba de Calor - Caudal Ref. Variable",
                 true},
        CasoTipo{"maquinaVariableSoloFrio", "refrigeracion",
                 "Máquina frigorífica - Caudal Ref. Variable", true},
        CasoTipo{"maquinaConAcento", "refrigeracion", "Máquina frigorífica", false},
        CasoTipo{"vacio", "calefaccion", "", false},
        // the known generator's own kind no longer passes
        CasoTipo{"rendimientoConstante", "calefaccion", "Equipo de Rendimiento Constante", false}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(BombasDeCalor, CamposCondicionales) {
    auto p = proyecto("Gran Terciario");
    auto b = crearInstalacion<BombaDeCalorEstimada>(
        {{"proyecto", p}, {"servicioRef", true}, {"fraccionPotenciaEntra", 1.5}});
    EXPECT_EQ(b->getText("tipoBombaDeCalor"), "Aire-Aire");
    EXPECT_EQ(b->getText("modoDefinicion"), "Estimado según Instalación");
    auto errores = b->getDiccErrores();
    EXPECT_EQ(errores.count("fraccionPotenciaEntra"), 0u);  // one generator: not checked
    EXPECT_EQ(errores.count("rendNominalRef"), 1u);         // covered: required
    EXPECT_EQ(errores.count("rendNominalACS"), 0u);
    b->set("existenVariosGeneradores", true);
    b->set("tipoBombaDeCalor", Valor());
    errores = b->getDiccErrores();
    EXPECT_EQ(errores.count("fraccionPotenciaEntra"), 1u);  // over 1.0
    EXPECT_EQ(errores.count("tipoBombaDeCalor"), 1u);       // large tertiary, cooling only
    // Nominal efficiencies of services not covered are not taken.
    auto c = crearInstalacion<BombaDeCalorEstimada>({{"proyecto", p},
                                                     {"servicioCal", true},
                                                     {"rendNominalCal", tx("310")},
                                                     {"rendNominalACS", 250.0}});
    EXPECT_DOUBLE_EQ(c->getFloat("rendNominalCal"), 310.0);
    EXPECT_TRUE(c->get("rendNominalACS").esNone());
    EXPECT_DOUBLE_EQ(crearInstalacion<BombaDeCalorEstimadaPorCurva>({{"potencia", tx("12,5")}})
                         ->getFloat("potencia"),
                     12.5);
    EXPECT_THROW(crearInstalacion<BombaDeCalorEstimadaPorCurva>({{"potencia", tx("doce")}}),
                 qv4z::CifraIlegible);
}

// --- host rows --------------------------------------------------------------------------

struct CasoFila {
    const char* nombre;
    const char* palabra;
    const char* tipo;
    const char* modo;
    Valor bloque;
};

void PrintTo(const CasoFila& c, std::ostream* os) {
    *os << c.nombre;
}

class FilaDeBomba : public BombasDeCalor, public ::testing::WithParamInterface<CasoFila> {};

const Valor kEdad = lista({false, true, false});
const Valor kCurva = lista({tx("1.0"), tx("-0.1"), tx("0.05"), tx("0.0"), tx("1.0"), tx("0.0"),
                            tx("0.0"), tx("0.0"), tx("0.0"), tx("0.0")});

TEST_P(FilaDeBomba, VuelveIgual) {
    const auto& c = GetParam();
    const Valor f = fila(c.palabra, c.tipo, c.modo, c.bloque);
    auto p = proyecto();
    std::shared_ptr<Instalacion> b;
    const std::string modo = c.modo;
    if (modo == "Estimado según Instalación")
        b = leer<BombaDeCalorEstimada>(p, f);
    else if (modo == "Estimado según curva de rendimiento")
        b = leer<BombaDeCalorEstimadaPorCurva>(p, f);
    else
        b = leer<BombaDeCalorConocida>(p, f);
    EXPECT_EQ(b->getText("tipo"), c.tipo);
    EXPECT_EQ(dynamic_cast<EquipoGeneracion&>(*b).getDatosConcretosParaExportarAAplicacionQiv(),
              c.bloque);
    Valor vuelta = b->exportarAAplicacionQiv();
    ASSERT_EQ(vuelta.size(), f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        if (i != 2) {
            EXPECT_EQ(vuelta[i], f[i]) << "item " << i;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, FilaDeBomba,
    ::testing::Values(
        CasoFila{"estimadaClimatizacion", "climatizacion", "Bomba de Calor",
                 "Estimado según Instalación",
                 lista({lista({tx(""), tx("300.0"), tx("280.0")}), kEdad, Valor::lista()})},
        CasoFila{"estimadaSoloACS", "ACS", "Bomba de Calor", "Estimado según Instalación",
                 lista({lista({tx("250.0"), tx(""), tx("")}), kEdad,
                        lista({false, tx("1.0"), tx("0.0")})})},
        CasoFila{"estimadaSoloFrioAguaAire", "refrigeracion", "Maquina frigorífica",
                 "Estimado según Instalación",
                 lista({lista({tx(""), tx(""), tx("280.0")}), kEdad,
                        lista({true, tx("0.6"), tx("0.3")}), Valor(2)})},
        CasoFila{"conocidaCalefaccion", "calefaccion", "Bomba de Calor",
                 "Conocido (Ensayado/justificado)", lista({tx(""), tx("320.0"), tx("")})},
        CasoFila{"curvaCalefaccion", "calefaccion", "Bomba de Calor",
                 "Estimado según curva de rendimiento",
                 lista({tx("12.0"), tx("300.0"), tx("0.2"), tx("1.0"), tx("20.0"), Valor::lista(),
                        kCurva})},
        CasoFila{"curvaSoloFrio", "refrigeracion", "Máquina frigorífica - Caudal Ref. Variable",
                 "Estimado según curva de rendimiento",
                 lista({tx("12.0"), tx("300.0"), tx("0.2"), tx("1.0"), tx("19.0"), Valor::lista(),
                        kCurva, Valor(3)})}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(BombasDeCalor, LecturaFijaLoQueNoEsDeUnServicio) {
    auto p = proyecto();
    // Two services: the block's several-generators list is not read; the kind is cleared.
    auto b = leer<BombaDeCalorEstimada>(
        p, fila("climatizacion", "Bomba de Calor", "Estimado según Instalación",
                lista({lista({tx(""), tx("300.0"), tx("280.0")}), lista({false, false, false}),
                       lista({true, tx("0.5"), tx("0.5")})})));
    EXPECT_FALSE(b->getBool("existenVariosGeneradores"));
    EXPECT_DOUBLE_EQ(b->getFloat("fraccionPotenciaAportada"), 1.0);
    EXPECT_TRUE(b->get("tipoBombaDeCalor").esNone());
    EXPECT_TRUE(b->get("antiguedad").esNone());  // no flag set: unchanged
    // One service without several generators keeps its fractions.
    b = leer<BombaDeCalorEstimada>(
        p, fila("calefaccion", "Bomba de Calor", "Estimado según Instalación",
                lista({lista({tx(""), tx("300.0"), tx("")}), lista({1, false, false}),
                       lista({false, tx("x"), tx("y")})})));
    EXPECT_FALSE(b->getBool("existenVariosGeneradores"));
    EXPECT_TRUE(b->get("fraccionPotenciaAportada").esNone());
    EXPECT_EQ(b->getText("antiguedad"), "Menos de 5 años");
}

TEST_F(BombasDeCalor, FilasMalasDanErroresQueNombranLaBomba) {
    auto p = proyecto();
    const Valor edad = lista({true, false, false});
    for (const Valor& f :
         {fila("calefaccion", "Bomba de Calor", "Estimado según Instalación",
               lista({lista({tx(""), tx("300;0"), tx("")}), edad, lista({false})})),  // no number
          fila("refrigeracion", "Maquina frigorífica", "Estimado según Instalación",
               lista({lista({tx(""), tx(""), tx("280")}), edad, lista({false}), Valor(4)})),
          fila("calefaccion", "Bomba de Calor", "Estimado según Instalación",
               lista({lista({tx(""), tx("300")})}))}) {  // short block
        auto b = modelo::crear<BombaDeCalorEstimada>();
        b->set("proyecto", p);
        try {
            b->importarDeQiv(f);
            ADD_FAILURE() << "no error for " << f.repr();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("BdC"), std::string::npos) << e.what();
        }
    }
    // An unknown age has no flags to write.
    auto b = crearInstalacion<BombaDeCalorEstimada>(
        {{"proyecto", p}, {"nombre", "BdC"}, {"servicioCal", true}, {"antiguedad", "Nueva"}});
    EXPECT_THROW(b->getDatosConcretosParaExportarAAplicacionQiv(), modelo::ErrorModelo);
}

// --- seasonal efficiencies -----------------------------------------------------------------

TEST_F(BombasDeCalor, RendimientosDelAnfitrionRepartidosPorServicio) {
    auto p = proyecto();
    auto b = crearInstalacion<BombaDeCalorEstimada>({{"proyecto", p},
                                                     {"tipo", "Bomba de Calor"},
                                                     {"servicioCal", true},
                                                     {"servicioRef", true},
                                                     {"rendNominalCal", 300.0},
                                                     {"rendNominalRef", 280.0},
                                                     {"antiguedad", "Menos de 5 años"}});
    const Valor cal = b->rendEstCal(), ref = b->rendEstRef();
    ASSERT_TRUE(cal.esReal());
    ASSERT_TRUE(ref.esReal());
    EXPECT_TRUE(b->rendEstACS().esNone());
    EXPECT_GT(cal.comoFloat(), 0.0);
    EXPECT_LE(cal.comoFloat(), 300.0);
    EXPECT_NEAR(*b->copCal(), cal.comoFloat() / 100.0, 1e-12);
    EXPECT_FALSE(b->copACS());

    // Hot water alone: the host's answer is the number itself.
    auto a = crearInstalacion<BombaDeCalorEstimada>({{"proyecto", p},
                                                     {"tipo", "Bomba de Calor"},
                                                     {"servicioACS", true},
                                                     {"rendNominalACS", 250.0}});
    EXPECT_EQ(a->rendEstACS(), Valor(250.0));
    const auto datos = a->getDatosConcretosCalculoPropiedadesTermicas();
    EXPECT_EQ(datos.at("variosGeneradoresCheck"), Valor(false));
    EXPECT_EQ(datos.at("tipoBdC"), tx("Aire-Aire"));

    // Hot water with cooling and no heating: a clear error, no host call.
    a->set("servicioRef", true);
    EXPECT_THROW(a->rendEstACS(), modelo::ErrorModelo);

    // The curve kind gives its one answer to every covered service; tipoBdC only for cooling.
    modelo::Valores kw{{"proyecto", p}, {"servicioCal", true}, {"servicioACS", true}};
    kw.insert(kw.end(), prueba::kCurvaBombaDeCalor.begin(), prueba::kCurvaBombaDeCalor.end());
    auto c = crearInstalacion<BombaDeCalorEstimadaPorCurva>(kw);
    EXPECT_EQ(c->rendEstACS(), c->rendEstCal());
    EXPECT_EQ(c->getDatosConcretosCalculoPropiedadesTermicas().count("tipoBdC"), 0u);
}

TEST_F(BombasDeCalor, FilasDeLaTablaSeImportan) {
    const auto& tabla = tablaTiposInstalacion(qv4z::posiciones::datosInstalaciones::ACS);
    for (const char* modo : {"Conocido (Ensayado/justificado)", "Estimado según Instalación",
                             "Estimado según curva de rendimiento"}) {
        const auto* f = tabla.buscar(fila("ACS", "Bomba de Calor", modo, Valor::lista()));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->importable) << modo;
    }
}

}  // namespace
