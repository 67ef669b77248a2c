// The import from the companion pair, from bytes in memory to the project: a
// generated pair of 500 surfaces, 300 openings with an overhang each, thermal
// bridges, shading patterns and services. Target: under 50 ms. The
// installation kinds read through the tests' stand-in readers; the elements
// through them too, or through their own readers.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>

#include "bench/interfazQiv/registrosBanco.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk/doblesDrelk.h"

namespace {

using namespace norv::interfazQiv;

// These counts depend on one another. Each opening sits in the surface of its own number and
// bridges name surfaces by number, so kHuecos and kPuentes must not exceed kSuperficies. The
// patterns name windows 1 to kPatrones * 5 (250 here), which must not exceed kHuecos, or they
// would point to windows that are not in the pair.
constexpr int kSuperficies = 500, kHuecos = 300, kPuentes = 200, kPatrones = 50, kZonas = 10;

struct Par {
    std::string gb, x;
};

// The two texts grow side by side because an opening or a generator has part of its data in each,
// and only the shared id joins the parts. An id pattern changed in one text has to change in the
// other and in every reference to it.
Par generar() {
    Par r;
    std::string& g = r.gb;
    std::string& x = r.x;
    g = "<gbXML xmlns=\"http://www.gbxml.org/schema\"><Campus id=\"c\"><Building id=\"b\">"
        "<Name>Bloque</Name><Area>1000</Area>";
    for (int z = 0; z < kZonas; ++z)
        g += "<Space id=\"Sp" + std::to_string(z) + "\"><Name>Zona " + std::to_string(z) +
             "</Name><Area>100</Area></Space>";
    g += "</Building>";
    x = "<Drelkxml xmlns=\"urn:drelk\" xmlns:sb=\"urn:edificio\"><EPC>"
        "<ProgramType>Residencial</ProgramType><QIV>";
    for (int i = 1; i <= kSuperficies; ++i) {
        const std::string n = std::to_string(i);
        // Surfaces count from 1 and spaces from 0, so the remainder spreads the walls evenly:
        // surface 7 goes to Sp7, surface 10 to Sp0, and each space gets 50.
        g += "<Surface id=\"Surface_" + n +
             "\" surfaceType=\"ExteriorWall\" exposedToSun=\"true\" "
             "constructionIdRef=\"FachadaExteriorConocida_" +
             n + "\"><Name>Muro " + n + "</Name><AdjacentSpaceId spaceIdRef=\"Sp" +
             std::to_string(i % kZonas) +
             "\"/><RectangularGeometry><Azimuth>180</Azimuth><Tilt>90</Tilt><Width>4</Width>"
             "<Height>2.5</Height></RectangularGeometry>";
        // An opening is nested in its surface, so it must be written before the closing tag. The
        // first 300 walls get one window each and the last 200 none.
        if (i <= kHuecos)
            g += "<Opening id=\"Window_" + n + "\" windowTypeIdRef=\"EstimatedWindow" + n +
                 "\"><Name>V" + n +
                 "</Name><RectangularGeometry><Width>1.2</Width><Height>1.5</Height>"
                 "</RectangularGeometry></Opening>";
        g += "</Surface>";
    }
    for (int i = 1; i <= kHuecos; ++i) {
        const std::string n = std::to_string(i);
        // The area of 1.8 agrees with the 1.2 by 1.5 given for the same window in the other text.
        // The overhang's measures appear only here; the window reaches them through its
        // WindowType, whose Blind carries the same id.
        x += "<Opening id=\"Window_" + n +
             "\"><Multiplier>1</Multiplier><Area>1.8</Area><FrameRate>20</FrameRate>"
             "<WindowAirPermeability>27</WindowAirPermeability></Opening>"
             "<Blind id=\"Overhang_" +
             n +
             "\"><OverhangDepth>0.8</OverhangDepth><OverhangHeight>0.3</OverhangHeight></Blind>";
    }
    g += "</Campus>";
    // One construction per wall, with the ids that the surfaces' constructionIdRef already used:
    // the references come before what they name, so a reader has to resolve them across the whole
    // document.
    for (int i = 1; i <= kSuperficies; ++i)
        g += "<Construction id=\"FachadaExteriorConocida_" + std::to_string(i) +
             "\"><U-value>0.5</U-value></Construction>";
    for (int i = 1; i <= kHuecos; ++i)
        g += "<WindowType id=\"EstimatedWindow" + std::to_string(i) +
             "\"><Name>t</Name><Blind id=\"Overhang_" + std::to_string(i) + "\"/></WindowType>";
    g += "<HydronicLoop id=\"hl\">";
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        g += "<HydronicLoopEquipment id=\"gen" + n + "\"><Name>G" + n +
             "</Name><Power powerType=\"NaturalGas\">20</Power></HydronicLoopEquipment>";
        // Same id as the loop equipment just added to the other text: that one gives name, fuel
        // and power, this one the calculation type and the kind of generator.
        x += "<HydronicLoopEquipment id=\"gen" + n +
             "\" calculationType=\"Estimado según Instalación\"><GeneratorType>Caldera "
             "Estándar</GeneratorType></HydronicLoopEquipment>";
    }
    g += "</HydronicLoop>";
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        g += "<LightingSystem id=\"il" + n + "\"><Name>L" + n + "</Name></LightingSystem>";
        // The zone is given by name, not by id, so this loop must not run past kZonas: "Zona 0" to
        // "Zona 9" are the names of the spaces above. The fan and the pump have no id and exist
        // only in this text.
        x += "<LightingSystem id=\"il" + n + "\" calculationType=\"Estimado\"><Zone>Zona " + n +
             "</Zone></LightingSystem><VentilationFan calculationType=\"Estimado\"><Name>V</Name>"
             "</VentilationFan><Pump calculationType=\"Estimado\"><Name>B</Name></Pump>";
    }
    g += "</gbXML>";
    for (int i = 1; i <= kPuentes; ++i)
        x += "<ThermalBridge type=\"Jamba\"><Name>PT" + std::to_string(i) +
             "</Name><AdjacentSurfaceId surfaceIdRef=\"Surface_" + std::to_string(i) +
             "\"/><Psi>0.1</Psi><Length>3</Length></ThermalBridge>";
    for (int i = 0; i < kPatrones; ++i) {
        x += "<ShadowPattern><Name>P" + std::to_string(i) + "</Name>";
        for (int k = 1; k <= 5; ++k) {
            // Pattern i takes five consecutive numbers, 1 to 5 for i = 0 and 246 to 250 for i =
            // 49, so no surface or window falls under two patterns.
            const std::string n = std::to_string(i * 5 + k);
            x += "<AdjacentSurfaceId surfaceIdRef=\"Surface_" + n +
                 "\"/><AdjacentWindowId windowIdRef=\"Window_" + n + "\"/>";
        }
        for (int k = 0; k < 2; ++k)
            x += "<ShadowPolygon><Acimut1>-10</Acimut1><Elevacion1>5</Elevacion1><Acimut2>10"
                 "</Acimut2><Elevacion2>5</Elevacion2><Acimut3>10</Acimut3><Elevacion3>20"
                 "</Elevacion3><Acimut4>-10</Acimut4><Elevacion4>20</Elevacion4></ShadowPolygon>";
        x += "</ShadowPattern>";
    }
    // The sb prefix was bound to "urn:edificio" in the root element, and importarPar hands the
    // import that same namespace; the two strings must stay equal.
    x += "</QIV></EPC><sb:Building><sb:State>Valladolid</sb:State></sb:Building></Drelkxml>";
    return r;
}

// Elements through `sustituto` (the stand-ins, or their own readers).
void importarPar(benchmark::State& state, const SustitutoDrelk& sustituto) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    const Par par = generar();
    // Taken after the models are initialised and before the first import, so the clean-up in the
    // loop removes what an import registered and leaves what was there before.
    const auto antes = registrosBanco::registrados();
    for (auto _ : state) {
        auto p = Proyecto::crear();
        importarDeTextosDrelk(*p, par.gb, par.x, "banco.gbxml", "banco.xml", "urn:edificio", {},
                              sustituto);
        state.PauseTiming();
        // The size check and the clean-up run with the timer stopped. An import that lost surfaces
        // or openings would look faster than it is, so it is reported as an error instead of a
        // time.
        if (p->relacionados("cerramientos").size() != kSuperficies ||
            p->relacionados("huecos").size() != kHuecos)
            state.SkipWithError("the pair did not import whole");
        // Each import starts from the same registry.
        registrosBanco::borrarNuevos(antes);
        state.ResumeTiming();
    }
}

void BM_importacionDrelk(benchmark::State& state) {
    importarPar(state, pruebas::sustitutoDoble());
}
BENCHMARK(BM_importacionDrelk)->Unit(benchmark::kMillisecond);

// The known walls read by their own reader; the services still by stand-ins.
void BM_importacionDrelkCerramientosPropios(benchmark::State& state) {
    // A null result leaves the class to its own reader, which is how the walls and openings are
    // read here. The return type is spelled out because the two returns, nullptr and a pointer to
    // InstalacionDoble, would not deduce to one type.
    importarPar(state, [](std::string_view clase) -> std::shared_ptr<modelo::Model> {
        if (!pruebas::esDeInstalacion(clase)) return nullptr;
        return modelo::crear<pruebas::InstalacionDoble>();
    });
}
BENCHMARK(BM_importacionDrelkCerramientosPropios)->Unit(benchmark::kMillisecond);

}  // namespace
