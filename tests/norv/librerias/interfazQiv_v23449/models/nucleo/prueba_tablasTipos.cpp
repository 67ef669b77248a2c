// The family tables that say what a host entry becomes: exact texts, the rows
// that leave an item untested, and entries no row admits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/fuenteHostFalsa.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// The module is set up once for the whole program, with the fake host.
const auto* const entorno = ::testing::AddGlobalTestEnvironment(new pruebas::EntornoFuenteFalsa);

// The class a row makes, or "" when no row admits the entry.
template <class Base>
std::string claseDe(const TablaTipos<Base>& tabla, const Valor& entrada) {
    const FilaTipo<Base>* fila = tabla.buscar(entrada);
    if (!fila) return "";
    auto r = fila->crear();
    const std::string nombre = r->nombreClase();
    r->delete_();
    return nombre;
}

// A host element array of the standard form (15 items).
Valor elemento(const char* tipo, const char* modo, const char* contacto) {
    Valor a = Valor::lista();
    for (int i = 0; i < 15; ++i) a.push(Valor(""));
    a[qv4z::posiciones::elemento::tipo] = Valor(tipo);
    a[qv4z::posiciones::elemento::modo] = Valor(modo);
    a[qv4z::posiciones::elemento::contacto] = Valor(contacto);
    return a;
}

struct CasoElemento {
    const char *tipo, *modo, *contacto, *clase;
};

TEST(TablasTipos, ElementosPorTipoContactoYModo) {
    const CasoElemento casos[] = {
        {"Fachada", "Estimadas", "aire", "FachadaExteriorEstimada"},
        {"Fachada", "Conocidas", "terreno", "FachadaTerrenoConocida"},
        {"Fachada", "cualquier cosa", "edificio", "Medianera"},
        {"Cubierta", "Por defecto", "terreno", "CubiertaTerrenoDefecto"},
        {"Suelo", "Conocidas", "terreno", "SueloTerrenoConocido"},
        {"Suelo", "otro modo", "terreno", "SueloTerrenoConocido"},
        {"Suelo", "Estimadas", "aire", "SueloExteriorEstimada"},
        {"Partición Interior", "Conocidas", "horizontal inferior",
         "ParticionHorizontalInferiorConocida"},
        // Exact texts: case and accents count; a kind against a contact it
        // never has matches nothing.
        {"fachada", "Estimadas", "aire", ""},
        {"Particion Interior", "Estimadas", "vertical", ""},
        {"Cubierta", "Estimadas", "vertical", ""},
        {"Fachada", "otro modo", "aire", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(claseDe(tablaTiposCerramiento(), elemento(c.tipo, c.modo, c.contacto)), c.clase)
            << c.tipo << " / " << c.contacto << " / " << c.modo;
    // Too short for its items, or no list at all.
    EXPECT_EQ(claseDe(tablaTiposCerramiento(), Valor::lista({Valor("Fachada")})), "");
    EXPECT_EQ(claseDe(tablaTiposCerramiento(), Valor(3)), "");
}

Valor hueco(const char* tipo, Valor porcMarco) {
    auto o = std::make_shared<qv4z::ObjetoHost>(qv4z::ReferenciaClase{"objetosEnvolvente", tipo});
    o->set("__tipo__", Valor(tipo));
    o->set("porcMarco", std::move(porcMarco));
    return Valor(o);
}

TEST(TablasTipos, HuecosPorClaseYMarco) {
    EXPECT_EQ(claseDe(tablaTiposHueco(), hueco("HuecoEstimadas", Valor("100"))), "PuertaEstimada");
    EXPECT_EQ(claseDe(tablaTiposHueco(), hueco("HuecoEstimadas", Valor("25"))), "HuecoEstimado");
    EXPECT_EQ(claseDe(tablaTiposHueco(), hueco("HuecoConocidas", Valor("100"))), "HuecoConocido");
    EXPECT_EQ(claseDe(tablaTiposHueco(), Valor::lista()), "");
}

Valor filaGenerador(const char* tipo, const char* combustible, const char* modo) {
    namespace pg = qv4z::posiciones::generador;
    Valor f = Valor::lista();
    for (std::size_t i = 0; i < pg::tamanoMinimo + 1; ++i) f.push(Valor(""));
    f[pg::tipo] = Valor(tipo);
    f[pg::combustible] = Valor(combustible);
    f[pg::modo] = Valor(modo);
    return f;
}

TEST(TablasTipos, InstalacionesPorLista) {
    namespace pi = qv4z::posiciones::datosInstalaciones;
    const auto& generadores = tablaTiposInstalacion(pi::calefaccion);
    EXPECT_EQ(&generadores, &tablaTiposInstalacion(pi::mixto3));
    EXPECT_EQ(claseDe(generadores, filaGenerador("Caldera Condensación", "Gas Natural",
                                                 "Estimado según Instalación")),
              "CalderaEstimada");
    // An electric boiler is told apart by its fuel alone.
    EXPECT_EQ(claseDe(generadores, filaGenerador("Caldera Estándar", "Electricidad",
                                                 "Estimado según Instalación")),
              "CalderaElectricaEstimada");
    EXPECT_EQ(
        claseDe(generadores, filaGenerador("Máquina frigorífica - Caudal Ref. Variable",
                                           "Electricidad", "Conocido (Ensayado/justificado)")),
        "BombaDeCalorConocida");
    EXPECT_EQ(claseDe(generadores, filaGenerador("Efecto Joule", "Electricidad", "x")),
              "EfectoJouleEstimada");
    EXPECT_EQ(claseDe(generadores, filaGenerador("Caldera", "Gas Natural", "Estimado")), "");

    // Fans, pumps and towers carry host codes: the multi-speed type (1), then
    // "Estimado por curva" in the variable-flow mode list (2).
    Valor ventilador = filaGenerador("", "", "");
    ventilador[qv4z::posiciones::auxiliar::tipo] = Valor(1);
    ventilador[qv4z::posiciones::auxiliar::modo] = Valor(2);
    EXPECT_EQ(claseDe(tablaTiposInstalacion(pi::ventiladores), ventilador),
              "VentiladorEstimadoPorCurva");
    EXPECT_EQ(claseDe(tablaTiposInstalacion(pi::bombas), ventilador), "BombaEstimadaPorCurva");
    // Texts in place of codes, or a code past the list, match no class.
    Valor conTextos = filaGenerador("Ventilador de varias velocidades", "", "Estimado por curva");
    EXPECT_EQ(claseDe(tablaTiposInstalacion(pi::ventiladores), conTextos), "");
    ventilador[qv4z::posiciones::auxiliar::modo] = Valor(3);
    EXPECT_EQ(claseDe(tablaTiposInstalacion(pi::ventiladores), ventilador), "");
    EXPECT_EQ(claseDe(tablaTiposInstalacion(pi::contribuciones), Valor::lista()),
              "ContribucionEnergetica");
    EXPECT_THROW(tablaTiposInstalacion(12), std::out_of_range);
}

// A generator's kind, fuel and mode read one way: of every kind the host's page offers and two
// it does not (a word, a blank), with each of its fuels, each mode and two it does not, the
// plug-in makes a record of those the host's rating takes and of no other, which that rating
// refuses in its words.
TEST(TablasTipos, UnGeneradorQueLaCalificacionTomaEsElQueTieneClase) {
    namespace pg = qv4z::posiciones::generador;
    const auto& generadores = tablaTiposInstalacion(qv4z::posiciones::datosInstalaciones::mixto2);
    std::vector<std::string> tipos(std::begin(pg::kTipos), std::end(pg::kTipos));
    std::vector<std::string> modos(std::begin(pg::kModos), std::end(pg::kModos));
    tipos.insert(tipos.end(), {"Bomba", ""});
    modos.insert(modos.end(), {"Medido", ""});
    int tomadas = 0;
    for (const auto& tipo : tipos)
        for (const char* combustible : qv4z::combustiblesHost)
            for (const auto& modo : modos) {
                Valor f = filaGenerador(tipo.c_str(), combustible, modo.c_str());
                f[pg::nombre] = Valor("G");
                f[pg::servicio] = Valor("mixto2");
                const auto motivo = qv4z::datosEdificio::motivoTipoGenerador(f);
                EXPECT_EQ(claseDe(generadores, f).empty(), motivo.has_value())
                    << tipo << " / " << combustible << " / " << modo;
                tomadas += !motivo;
            }
    // Boilers by seven fuels and three modes, electric by any mode; heat pumps and chillers by
    // eight fuels and three modes; the Joule-effect heater and the constant-efficiency generator
    // by any.
    EXPECT_EQ(tomadas, 3 * (7 * 3 + 5) + 4 * 8 * 3 + 2 * 8 * 5);
    const auto motivo = [](const char* tipo, const char* combustible, const char* modo) {
        Valor f = filaGenerador(tipo, combustible, modo);
        f[pg::nombre] = Valor("G");
        f[pg::servicio] = Valor("climatizacion");
        return qv4z::datosEdificio::motivoTipoGenerador(f).value_or("");
    };
    EXPECT_EQ(motivo("Bomba", "Electricidad", "Medido"),
              "el generador «G» tiene un tipo de generador desconocido: «Bomba»");
    EXPECT_EQ(motivo(" ", "Electricidad", "Medido"),
              "falta el tipo de generador de la instalación «G»");
    EXPECT_EQ(motivo("Bomba de Calor", "", ""), "falta el combustible de la instalación «G»");
    EXPECT_EQ(motivo("Bomba de Calor", "Electricidad", "Medido"),
              "el generador «G» tiene un modo de definición desconocido: «Medido»");
    EXPECT_EQ(motivo("Caldera Estándar", "Electricidad", ""), "");
}

}  // namespace
