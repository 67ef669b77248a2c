#include "norv/librerias/interfazQiv_v23449/models/envolvente/condensaciones.h"
#include "tests/comun/entornoPrueba.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <set>

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;

// A host material row: thickness at 1, conductivity at 2, vapour factor μ at 8.
Valor capa(double e, double lambda, Valor mu) {
    return Valor::lista({"capa", e, lambda, 0.0, 0.0, 0.0, 0.0, 0.0, mu});
}

CerramientoCondInterst muro(std::vector<Valor> capas, std::string tipo = "Fachada",
                            std::string localidad = "Burgos", std::string provincia = "Burgos",
                            double desnivel = 0) {
    return CerramientoCondInterst("Muro", std::move(tipo), "E1", "higrometria3",
                                  std::move(localidad), std::move(provincia), desnivel,
                                  Valor::lista({"Muro de prueba"}), std::move(capas));
}

// The worked wall of MuroDeCuatroCapasEnBurgos below, exterior first: render 15 mm, brick
// 115 mm, mineral wool 50 mm, plasterboard 12.5 mm.
std::vector<Valor> capasMuroBurgos() {
    return {capa(0.015, 1.0, 10), capa(0.115, 0.7, 10), capa(0.05, 0.04, 1), capa(0.0125, 0.25, 4)};
}

void esperarPerfil(const Perfil& real, const Perfil& esperado, double tolerancia,
                   const std::string& que) {
    ASSERT_EQ(real.size(), esperado.size()) << que;
    for (std::size_t k = 0; k < real.size(); ++k)
        EXPECT_NEAR(real[k], esperado[k], tolerancia) << que << " posición " << k;
}

TEST(Condensaciones, PresionesDeSaturacionYVapor) {
    EXPECT_EQ(CerramientoCondInterst::presionDeSaturacion(0), 610.5);
    EXPECT_NEAR(CerramientoCondInterst::presionDeSaturacion(-10), 259.33, 0.01);
    EXPECT_NEAR(CerramientoCondInterst::presionDeVapor(20, 0.55), 1285.32, 0.005);
}

TEST(Condensaciones, PerfilesDeDosCapasSegunElTipo) {
    const Valor A = capa(0.1, 0.5, 10), B = capa(0.05, 0.04, 1);
    auto fachada = muro({A, B});
    esperarPerfil(fachada.calculoDistribucionTemperaturas(20, 0), {0.49, 2.96, 20.0}, 0.01,
                  "temperaturas");
    const auto [s, total] = fachada.getDistribucionS(fachada.getListaMaterialesOrdenada());
    esperarPerfil(s, {0, 1.0, 1.05}, 1e-12, "S");
    EXPECT_NEAR(total, 1.05, 1e-12);
    const auto ps = CerramientoCondInterst::calculoDistribucionPresionesSaturacion(
        fachada.calculoDistribucionTemperaturas(20, 0));
    esperarPerfil(ps, {632.79, 755.40, 2336.95}, 0.01, "saturación");
    esperarPerfil(fachada.calculoDistribucionPresionVapor(1285.32, 549.45, ps),
                  {549.45, 755.40, 1285.32}, 0.01, "vapor limitado");

    auto suelo = muro({A, B}, "Suelo");
    esperarPerfil(suelo.calculoDistribucionTemperaturas(20, 0), {0.48, 15.5, 20.0}, 0.05,
                  "temperaturas del suelo");
    esperarPerfil(suelo.getDistribucionS(suelo.getListaMaterialesOrdenada()).first, {0, 0.05, 1.05},
                  1e-12, "S del suelo");
    auto cubierta = muro({A, B}, "Cubierta");
    EXPECT_EQ(cubierta.getListaMaterialesOrdenada().front(), &cubierta.listadoCapas.front());
    EXPECT_NEAR(cubierta.calculoR(0.04, cubierta.Rsi(), cubierta.getListaMaterialesOrdenada()),
                0.04 + 0.2 + 1.25 + 0.10, 1e-12);
}

TEST(Condensaciones, CasosLimiteDeLosPerfiles) {
    auto barrera = muro({capa(0.001, 50, 1e6), capa(0.2, 1, 999999)});
    const auto s = barrera.getDistribucionS(barrera.getListaMaterialesOrdenada());
    EXPECT_EQ(s.first[1], 1e6);
    EXPECT_NEAR(s.second, 1e6 + 0.2 * 999999, 1e-6);

    auto vacio = muro({});
    esperarPerfil(vacio.calculoDistribucionTemperaturas(20, 3), {20.0}, 0, "sin capas");
    esperarPerfil(vacio.getDistribucionS({}).first, {0.0}, 0, "S sin capas");
    esperarPerfil(vacio.calculoDistribucionPresionVapor(1285.32, 549.45, {1000}), {1000}, 0,
                  "vapor sin capas");
    EXPECT_TRUE(vacio.calculoDistribucionPresionVapor(1285.32, 549.45, {}).empty());

    auto abierto = muro({capa(0.1, 0.5, 0), capa(0.1, 0.5, 0)});
    esperarPerfil(abierto.calculoDistribucionPresionVapor(1200, 500, {5000, 5000, 5000}),
                  {1200, 1200, 1200}, 0, "S total 0");
    EXPECT_EQ(CerramientoCondInterst::comparaPresiones({700, 800}, {700, 750, 900}),
              (std::vector<bool>{true, false}));

    // A layer the method cannot use: a clear error naming the element.
    auto sinConductividad = muro({capa(0.1, 0, 10)});
    try {
        sinConductividad.calculoDistribucionTemperaturas(20, 0);
        FAIL();
    } catch (const ErrorCondensacion& e) {
        EXPECT_STREQ(e.what(), "el cerramiento 'Muro': una capa tiene conductividad 0");
    }
    auto espesorTexto = muro({Valor::lista({"x", "0.1", 0.5, 0, 0, 0, 0, 0, 10})});
    EXPECT_THROW(espesorTexto.calculoDistribucionTemperaturas(20, 0), ErrorCondensacion);
}

// Two layers, S 0, 1.0, 2.0: the worked months of the condensed water.
TEST(Condensaciones, AguaCondensadaYEvaporadaMesAMes) {
    auto c = muro({capa(1, 1, 1), capa(1, 1, 1)});
    c.distribucionPresionesVapor = {{600, 700, 1200}, {800, 900, 1000}, {500, 600, 700}};
    c.distribucionPresionesSaturacion = {{800, 700, 2300}, {1000, 1200, 2300}, {900, 900, 2300}};
    const auto r = c.calculoCantidadCondensada();
    const double m1 = qv4z::redondear(2592000 * 2 * 1e-10 * (500.0 - 100.0), 5);
    const double m2 = qv4z::redondear(2592000 * 2 * 1e-10 * (-200.0 - 400.0), 5);
    EXPECT_NEAR(m1, 0.21, 0.005);
    EXPECT_EQ(r, (std::vector<Perfil>{{0, m1}, {0, m2}, {0, 0}}));
    EXPECT_EQ(c.distribucionCondensadoAcumulado, (std::vector<Perfil>{{0, m1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(c.distribucionPresionesVapor[1][1], 1200);  // raised in place: water held
    EXPECT_EQ(c.distribucionPresionesVapor[2][1], 600);   // none held after the limit

    // No vapour resistance at all: 99 at each plane, every month.
    auto abierto = muro({capa(1, 1, 0), capa(1, 1, 0)});
    abierto.distribucionPresionesVapor = {{600, 700, 1200}, {600, 700, 1200}};
    abierto.distribucionPresionesSaturacion = {{800, 700, 2300}, {800, 700, 2300}};
    EXPECT_EQ(abierto.calculoCantidadCondensada(), (std::vector<Perfil>{{0, 99}, {0, 99}}));
    EXPECT_EQ(abierto.distribucionCondensadoAcumulado.back(), (Perfil{0, 198}));

    // A plane at the exterior face with no resistance before the next plane:
    // that side carries no flow and the check goes on.
    auto cara = muro({capa(0, 1, 1), capa(1, 1, 1)});
    cara.distribucionPresionesVapor = {{800, 800, 1200}};
    cara.distribucionPresionesSaturacion = {{800, 800, 2300}};
    const auto q = cara.calculoCantidadCondensada();
    EXPECT_TRUE(std::isfinite(q[0][0]) && std::isfinite(q[0][1]));
}

TEST(Condensaciones, MesDePartidaDelAno) {
    struct Caso {
        std::set<int> conCondensacion;
        bool reordena;
        const char* primero;
    };
    const Caso casos[] = {
        {{10, 11, 0, 1}, true, "Noviembre"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true, "Agosto"},
        {{0, 6}, true, "Enero"},
        {{6}, true, "Julio"},
        {{}, false, "Enero"},
    };
    for (const auto& caso : casos) {
        auto c = muro({});
        for (int m = 0; m < 12; ++m) {
            c.distribucionPresionesSaturacion.push_back({1000, double(m)});
            c.distribucionPresionesVapor.push_back(
                {caso.conCondensacion.count(m) ? 1000.0 : 900.0, -1.0});
        }
        EXPECT_EQ(c.ordenaMeses(), caso.reordena) << caso.primero;
        EXPECT_EQ(c.meses.front(), caso.primero);
        const int primero = int(c.distribucionPresionesSaturacion.front()[1]);
        EXPECT_EQ(c.meses.front(), c.meses[0]);
        EXPECT_EQ(CerramientoCondInterst("", "", "", "", "", "", 0).meses[primero], caso.primero);
    }
}

TEST(Condensaciones, CondicionesExterioresEInteriores) {
    auto toledo = muro({}, "Fachada", "Toledo", "Toledo", 500);
    const auto [T, HR] = toledo.condicionesExteriores();
    EXPECT_EQ(T.front(), 6.1);
    EXPECT_EQ(HR.front(), 0.78);
    auto conBlancos = muro({}, "Fachada", "  Toledo ", "Toledo", 500);
    EXPECT_EQ(conBlancos.condicionesExteriores(), toledo.condicionesExteriores());

    // "Madrid" is no key ("Madrid " is): served through the province.
    const auto madrid = muro({}, "Fachada", "Madrid", "Madrid", 0).condicionesExteriores();
    EXPECT_EQ(madrid.first[6], 24.4);
    EXPECT_NEAR(madrid.second[6], 0.37, 1e-12);
    const auto alto = muro({}, "Fachada", "Tres Cantos", "Madrid", 100).condicionesExteriores();
    EXPECT_NEAR(alto.first[0], 5.2, 1e-12);
    EXPECT_NEAR(
        alto.second[0],
        0.71 * 610.5 * std::exp(17.269 * 6.2 / 243.5) / (610.5 * std::exp(17.269 * 5.2 / 242.5)),
        1e-12);
    EXPECT_NEAR(alto.second[0], 0.761, 0.001);
    const auto burgos = muro({}, "Fachada", "Alto", "Burgos", 250).condicionesExteriores();
    EXPECT_NEAR(burgos.first[0], 0.1, 1e-12);
    EXPECT_EQ(burgos.second[0], 0.999);
    const auto bajo = muro({}, "Fachada", "Bajo", "Burgos", -300).condicionesExteriores();
    EXPECT_EQ(bajo.first[0], 2.6);
    EXPECT_THROW(muro({}, "Fachada", "X", "Atlántida").condicionesExteriores(), ErrorCondensacion);

    for (const auto& [clase, hr] : std::vector<std::pair<std::string, double>>{
             {"higrometria5", 0.70}, {"higrometria4", 0.62}, {"higrometria3", 0.55}, {"", 0.55}}) {
        auto c = muro({});
        c.higrometria = clase;
        EXPECT_EQ(c.condicionesInteriores(), (std::pair<double, double>{20.0, hr})) << clase;
    }
}

TEST(Condensaciones, DatosQueFaltan) {
    auto barrera = muro({});
    barrera.tieneBarreraVapor = true;
    barrera.calculoCumpleCondInterst();
    EXPECT_EQ(barrera.cumpleCondInterst, Valor(true));
    EXPECT_EQ(barrera.nombreListadoCapas, Valor::lista({"Muro de prueba"}));

    auto vacio = muro({});
    vacio.calculoCumpleCondInterst();
    EXPECT_EQ(vacio.cumpleCondInterst, Valor("faltanDatos"));
    EXPECT_EQ(vacio.nombreListadoCapas, Valor("-"));

    for (const Valor& mala : {Valor::lista({"c", 0.1, 1.0, 0, 0, 0, 0, 0}), capa(0.1, 1, ""),
                              capa(0.1, 1, Valor::ninguno()), capa(0.1, 1, "diez")}) {
        auto c = muro({capa(0.1, 1, 10), mala});
        c.calculoCumpleCondInterst();
        EXPECT_EQ(c.cumpleCondInterst, Valor("faltanDatos")) << mala.repr();
        EXPECT_TRUE(c.distribucionPresionesVapor.empty());
        EXPECT_EQ(c.nombreListadoCapas, Valor::lista({"Muro de prueba"}));
    }
    // μ as a number text passes the screen and is used as such, with a decimal comma too.
    for (const char* mu : {" 10 ", "10,0"}) {
        auto texto = muro({capa(0.1, 1, mu)});
        texto.calculoCumpleCondInterst();
        EXPECT_EQ(texto.cumpleCondInterst, Valor(true)) << mu;
    }
}

// Render 15 mm (λ 1.0, μ 10), brick 115 mm (0.7, 10), mineral wool 50 mm (0.04, 1),
// plasterboard 12.5 mm (0.25, 4), exterior first, in Burgos, a dwelling
// (interior 20 °C, 55 %). Worked month by month by the method (EN ISO 13788's
// monthly scheme with δ0 2e-10 kg/(m·s·Pa), months of 30 days): water condenses
// between brick and wool from November to April, dries out by July.
TEST(Condensaciones, MuroDeCuatroCapasEnBurgos) {
    const std::vector<Valor> capas = capasMuroBurgos();
    auto c = muro(capas);
    c.calculoCumpleCondInterst();
    EXPECT_EQ(c.cumpleCondInterst, Valor(true));
    EXPECT_EQ(c.meses.front(), "Noviembre");
    EXPECT_EQ(c.meses.back(), "Octubre");
    // November: temperatures from -> saturation and vapour at each position.
    esperarPerfil(c.distribucionPresionesSaturacion[0], {944.01, 952.47, 1049.64, 2121.95, 2336.95},
                  0.01, "saturación de noviembre");
    esperarPerfil(c.distribucionPresionesVapor[0], {765.07, 820.81, 1049.64, 1266.74, 1285.32},
                  0.01, "vapor de noviembre");
    const std::vector<double> agua{1.10832, 3.01814, 5.09561, 6.78372, 7.88803, 8.33632,
                                   7.3463,  4.53453, 0,       0,       0,       0};
    ASSERT_EQ(c.distribucionCondensadoAcumulado.size(), 12u);
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(c.distribucionCondensadoAcumulado[m][2], agua[m], 1e-9) << c.meses[m];
        EXPECT_EQ(c.distribucionCondensadoAcumulado[m][0], 0);
    }
    EXPECT_NEAR(c.distribucionCondensaciones[8][2], -4.78986, 1e-9);  // July dries it out

    // A metal sheet outside (μ ≥ 10⁶): the wall cannot dry towards the outside
    // and 0.10778 kg/m² is left at the back of the sheet after October.
    auto chapa = muro({capa(0.001, 50, 1e6), capas[1], capas[2], capas[3]});
    chapa.calculoCumpleCondInterst();
    EXPECT_EQ(chapa.cumpleCondInterst, Valor(false));
    EXPECT_NEAR(chapa.distribucionCondensadoAcumulado.back()[1], 0.10778, 1e-9);
}

TEST(Condensaciones, CondensacionSuperficial) {
    double U = 0.8;
    CerramientoCondSuperf c({"Muro", [&U] { return U; }}, "A", "higrometria5");
    EXPECT_TRUE(c.cumpleCondSuperf.esNone());
    c.calculoCumpleCondSuperf();
    EXPECT_EQ(c.cumpleCondSuperf, Valor(false));  // 0.8 is not above 0.8
    struct Caso {
        double U;
        const char* clase;
        const char* zona;
        bool cumple;
    };
    for (const auto& k :
         {Caso{2.0, "higrometria3", "A", false}, Caso{2.0, "higrometria3", "alpha", true},
          Caso{1.6, "higrometria3", "C", true}, Caso{1.6, "higrometria3", "D", false},
          Caso{1.6, "higrometria3", "E", false}, Caso{0.0, "higrometria5", "E", true}}) {
        U = k.U;
        c.higrometria = k.clase;
        c.zonaClimaticaInvierno = k.zona;
        c.calculoCumpleCondSuperf();
        EXPECT_EQ(c.cumpleCondSuperf, Valor(k.cumple)) << k.U << " " << k.clase << " " << k.zona;
    }
    CerramientoCondSuperf sinClase({"Muro", [] { return 1.0; }}, "D");
    EXPECT_THROW(sinClase.calculoCumpleCondSuperf(), ErrorCondensacion);
    EXPECT_TRUE(sinClase.cumpleCondSuperf.esNone());
    EXPECT_EQ(sinClase.f_RSI, 0.0);
}

}  // namespace

namespace {

TEST(Condensaciones, EtiquetasDelEjeDeEspesores) {
    // Layers of 0.02, 0.10 and 0.01 m: 0.02 after 0 and 0.01 after 0.12 go unlabelled.
    const double a = 0.02, b = a + 0.10, c = b + 0.01;
    EXPECT_EQ(CerramientoCondInterst::etiquetasEjeX({-0.03, 0, a, b, c, c + 0.03}),
              (std::vector<std::string>{"ext", "0", "", "0.12", "", "int"}));
    // Exactly 0.025 apart keeps its label (the test is strictly below).
    EXPECT_EQ(CerramientoCondInterst::etiquetasEjeX({-0.03, 0, 0.5, 0.525, 0.555}),
              (std::vector<std::string>{"ext", "0", "0.5", "0.525", "int"}));
}

// A PNG read back pixel by pixel, with the boxes of the chart's panels found by their black
// frames: the rows and columns that are dark over most of the picture's width or height.
class ImagenPng {
  public:
    explicit ImagenPng(const std::filesystem::path& ruta)
        : sup_(cairo_image_surface_create_from_png(ruta.c_str()), cairo_surface_destroy) {
        if (cairo_surface_status(sup_.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("PNG ilegible: " + ruta.string());
        cairo_surface_flush(sup_.get());
        ancho = cairo_image_surface_get_width(sup_.get());
        alto = cairo_image_surface_get_height(sup_.get());
    }
    std::array<int, 3> rgb(int x, int y) const {
        const unsigned char* d = cairo_image_surface_get_data(sup_.get());
        std::uint32_t v = 0;
        std::memcpy(&v, d + std::ptrdiff_t(y) * cairo_image_surface_get_stride(sup_.get()) + 4 * x,
                    4);
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
    bool oscuro(int x, int y) const {
        const auto c = rgb(x, y);
        return c[0] < 100 && c[1] < 100 && c[2] < 100;
    }
    // Centres of the runs of rows (or columns) with more than `minimo` dark pixels.
    std::vector<double> lineas(bool filas, int minimo) const {
        std::vector<double> centros;
        int inicio = -1;
        const int n = filas ? alto : ancho, m = filas ? ancho : alto;
        for (int i = 0; i <= n; ++i) {
            int oscuros = 0;
            for (int k = 0; i < n && k < m; ++k) oscuros += filas ? oscuro(k, i) : oscuro(i, k);
            if (oscuros > minimo && inicio < 0) inicio = i;
            if (oscuros <= minimo && inicio >= 0) {
                centros.push_back((inicio + i - 1) / 2.0);
                inicio = -1;
            }
        }
        return centros;
    }
    // Mean row of the pixels of column x that `color` accepts within [y0, y1]; -1 for none.
    template <class F>
    double filaMedia(int x, double y0, double y1, F&& color) const {
        double suma = 0;
        int n = 0;
        for (int y = int(y0); y <= int(y1); ++y)
            if (color(rgb(x, y))) {
                suma += y;
                ++n;
            }
        return n ? suma / n : -1;
    }
    int ancho = 0, alto = 0;

  private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sup_;
};

bool rojo(const std::array<int, 3>& c) {
    return c[0] > 200 && c[1] < 90 && c[2] < 90;
}
bool azul(const std::array<int, 3>& c) {
    return c[2] > 200 && c[0] < 90 && c[1] < 90;
}
bool cian(const std::array<int, 3>& c) {
    return c[0] < 90 && c[1] > 150 && c[2] > 150;
}

// What the chart draws where the record's figures say: in the panels of two months, the
// vapour line flat at the outer and inner air, the saturation line through the middle of the
// thickest layer, and a star at each point where the vapour reaches saturation.
TEST(Condensaciones, GraficaDibujaLasCurvasDeCadaMesDondeTocan) {
    const pruebas::CarpetaTemporal temporal;
    const auto& carpeta = temporal.ruta();
    auto c = muro(capasMuroBurgos());
    c.calculoCumpleCondInterst();
    const auto ruta = carpeta / "muro.png";
    c.graficaPresionesVapor(ruta.string());
    const ImagenPng img(ruta);

    // Twelve framed panels: four rows of three.
    const auto filas = img.lineas(true, img.ancho / 2);
    const auto columnas = img.lineas(false, img.alto / 2);
    ASSERT_EQ(filas.size(), 8u);
    ASSERT_EQ(columnas.size(), 6u);

    // The scales as the chart takes them: pressures with 100 Pa either side, 3 cm of air.
    double pMax = -HUGE_VAL, pMin = HUGE_VAL;
    for (const auto* l : {&c.distribucionPresionesSaturacion, &c.distribucionPresionesVapor})
        for (const auto& perfil : *l)
            for (double p : perfil) {
                pMax = std::max(pMax, p);
                pMin = std::min(pMin, p);
            }
    pMax += 100;
    pMin = std::max(0.0, pMin - 100);
    const std::vector<double> x{0, 0.015, 0.13, 0.18, 0.1925};
    const double xMin = -0.03, xMax = x.back() + 0.03;

    std::set<std::size_t> conCondensacion;
    for (std::size_t j = 0; j < 12; ++j)
        for (std::size_t k = 0; k < x.size(); ++k)
            if (c.distribucionPresionesVapor[j][k] >= c.distribucionPresionesSaturacion[j][k])
                conCondensacion.insert(j);
    ASSERT_FALSE(conCondensacion.empty());
    ASSERT_LT(conCondensacion.size(), 12u);
    const std::size_t conAgua = *conCondensacion.begin();
    std::size_t sinAgua = 0;
    while (conCondensacion.contains(sinAgua)) ++sinAgua;

    for (const std::size_t j : {conAgua, sinAgua}) {
        const double izq = columnas[2 * (j % 3)], der = columnas[2 * (j % 3) + 1];
        const double arriba = filas[2 * (j / 3)], abajo = filas[2 * (j / 3) + 1];
        const auto X = [&](double m) {
            return int(std::lround(izq + (m - xMin) / (xMax - xMin) * (der - izq)));
        };
        const auto Y = [&](double p) {
            return abajo - (p - pMin) / (pMax - pMin) * (abajo - arriba);
        };
        const auto& ps = c.distribucionPresionesSaturacion[j];
        const auto& pv = c.distribucionPresionesVapor[j];
        const std::string mes = c.meses[j];
        EXPECT_NEAR(img.filaMedia(X(-0.015), arriba, abajo, azul), Y(pv.front()), 2) << mes;
        EXPECT_NEAR(img.filaMedia(X(xMax - 0.015), arriba, abajo, azul), Y(pv.back()), 2) << mes;
        // The brick, 11.5 cm: saturation at its middle is the mean of its faces' (a straight line).
        EXPECT_NEAR(img.filaMedia(X((x[1] + x[2]) / 2), arriba, abajo, rojo),
                    Y((ps[1] + ps[2]) / 2), 2)
            << mes;
        for (std::size_t k = 0; k < x.size(); ++k) {
            const bool estrella = pv[k] >= ps[k];
            EXPECT_EQ(cian(img.rgb(X(x[k]), int(std::lround(Y(ps[k]))))), estrella)
                << mes << " posición " << k;
        }
    }
}

TEST(Condensaciones, GraficaEnPngYSvg) {
    const pruebas::CarpetaTemporal temporal;
    const auto& carpeta = temporal.ruta();
    auto c = muro(capasMuroBurgos());
    c.calculoCumpleCondInterst();
    for (const char* nombre : {"muro.png", "muro.svg"}) {
        const auto ruta = carpeta / nombre;
        c.graficaPresionesVapor(ruta.string(), "Gráfica orientativa");
        ASSERT_TRUE(std::filesystem::exists(ruta)) << nombre;
        EXPECT_GT(std::filesystem::file_size(ruta), 10000u) << nombre;
    }
    std::ifstream png(carpeta / "muro.png", std::ios::binary);
    std::string cabecera(8, '\0');
    png.read(cabecera.data(), 8);
    EXPECT_EQ(cabecera, "\x89PNG\r\n\x1a\n");

    // No monthly data, a logo that cannot be read, an unknown format: nothing written.
    auto vacio = muro({});
    vacio.calculoCumpleCondInterst();
    EXPECT_THROW(vacio.graficaPresionesVapor((carpeta / "vacio.png").string()), ErrorCondensacion);
    EXPECT_THROW(c.graficaPresionesVapor((carpeta / "logo.png").string(), "",
                                         (carpeta / "no-existe.png").string()),
                 ErrorCondensacion);
    EXPECT_THROW(c.graficaPresionesVapor((carpeta / "muro.pdf").string()), ErrorCondensacion);
    for (const char* nombre : {"vacio.png", "logo.png", "muro.pdf"})
        EXPECT_FALSE(std::filesystem::exists(carpeta / nombre)) << nombre;
    if (const char* destino = std::getenv("NORV_CAPTURAS"))
        for (const char* formato : {"png", "svg"})
            std::filesystem::copy_file(
                carpeta / (std::string("muro.") + formato),
                std::filesystem::path(destino) / (std::string("condensaciones.") + formato),
                std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
