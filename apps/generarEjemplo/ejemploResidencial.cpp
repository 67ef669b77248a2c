#include "apps/generarEjemplo/ejemploResidencial.h"

#include "apps/generarEjemplo/filasHost.h"

#include "plataforma/qv4z/Calculos/funcionFactorSombra/funcionFactorSombra.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/valor/objetoHost.h"

#include <algorithm>

#include <cstdio>

namespace ejemplosHost {
namespace filas {

using qv4z::Valor;
namespace app = qv4z::application;

Valor t(const char* s) {
    return Valor::texto(s);
}  // Unicode text
Valor b(const char* s) {
    return Valor::bytesDesdeUtf8(s);
}  // host 8-bit text

std::string dosDecimales(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return buf;
}

// The known block: walls hold the "given by values" flag, U and mass; a known
// roof puts its roof type first.
Valor bloqueConocido(const Opaco& o) {
    Valor bloque =
        Valor::lista({true, t(dosDecimales(o.U).c_str()), t(dosDecimales(o.masa).c_str())});
    if (std::string(o.tipo) != "Cubierta") return bloque;
    return Valor::lista({t("Cubierta plana"), bloque[0], bloque[1], bloque[2]});
}

Valor fachadaOCubierta(const Opaco& o) {
    const double area = o.longitud * o.altura;
    return Valor::lista({t(o.nombre), b(o.tipo), t(dosDecimales(area).c_str()), o.U, o.masa,
                         t(o.orientacion), t(""), t("Sin patrón"), t("Conocidas"),
                         bloqueConocido(o), t(qv4z::textoNumero(o.longitud).c_str()),
                         t(qv4z::textoNumero(o.altura).c_str()), t("1.0"), t("Edificio Objeto"),
                         b("aire")});
}

// Slab on the ground: the 17-item form (depth flag and depth before the block).
Valor solera(double largo, double ancho) {
    const double U = 0.80, masa = 350.0;
    return Valor::lista(
        {t("Solera planta baja"), b("Suelo"), t(dosDecimales(largo * ancho).c_str()), U, masa,
         b("Suelo"), t(""), t("Sin patrón"), t("Conocidas"), true, t(""),
         Valor::lista({true, t(dosDecimales(U).c_str()), t(dosDecimales(masa).c_str())}),
         t(qv4z::textoNumero(largo).c_str()), t(qv4z::textoNumero(ancho).c_str()), t("1.0"),
         t("Edificio Objeto"), b("terreno")});
}

// --- floors over outside air, slabs, party wall and partitions ---------------------
// U and mass as the host works them out for this project (edition "Anterior",
// the first of the host's list; zones D2 and Y): the host's value tables and
// Appendix E functions, U rounded to two decimals as the host shows it.

namespace ev = qv4z::Envolvente;

Valor datosDefecto() {
    return Valor::lista({0, t("D2"), t("Y")});
}

double u2(double U) {
    return qv4z::redondear(U, 2);
}

// The element array of a floor over outside air (15 items, "Suelo" at item 5).
Valor sueloAire(const char* nombre, const char* modo, double largo, double ancho, double U,
                double masa, Valor bloque) {
    return Valor::lista({t(nombre), b("Suelo"), t(dosDecimales(largo * ancho).c_str()), u2(U), masa,
                         b("Suelo"), t(""), t("Sin patrón"), t(modo), std::move(bloque),
                         t(qv4z::textoNumero(largo).c_str()), t(qv4z::textoNumero(ancho).c_str()),
                         t("1.0"), t("Edificio Objeto"), b("aire")});
}

// The slab's 17-item array: depth flag and depth before the block.
Valor sueloTerreno(const char* nombre, const char* modo, double largo, double ancho, double U,
                   double masa, Valor profundidad, Valor bloque) {
    const bool somera = profundidad.esNone();
    return Valor::lista({t(nombre), b("Suelo"), t(dosDecimales(largo * ancho).c_str()), u2(U), masa,
                         b("Suelo"), b(""), t("Sin patrón"), t(modo), somera,
                         somera ? t("") : profundidad, std::move(bloque),
                         t(qv4z::textoNumero(largo).c_str()), t(qv4z::textoNumero(ancho).c_str()),
                         t("1.0"), t("Edificio Objeto"), b("terreno")});
}

// Under the porch: a default floor, a known one and an estimated one (one-way
// ceramic slab, no insulation).
void suelosSobreAire(Valor& elementos) {
    const auto defecto =
        ev::tablasValores::tablasValores(t("Suelo"), t("aire"), datosDefecto(), t("Por defecto"));
    elementos.push(sueloAire("Suelo sobre soportal", "Por defecto", 6.0, 3.0, defecto.UCerramiento,
                             defecto.densidadCerramiento, Valor::lista()));
    elementos.push(sueloAire("Suelo sobre pasaje", "Conocidas", 4.0, 3.0, 1.10, 333.0,
                             Valor::lista({true, false, t("1.10"), t("333.00")})));
    const Valor forjado =
        Valor::lista({t("Unidireccional"), t("Cerámicas"), false, Valor::lista({Valor()})});
    const auto estimado =
        ev::tablasValores::tablasValores(t("Suelo"), t("aire"), forjado, t("Estimado"));
    elementos.push(sueloAire(
        "Suelo vuelo terraza", "Estimadas", 5.0, 2.0,
        ev::apendiceE::cerramientosExteriores(estimado.UCerramiento, "HorizontalFlujoDescendente"),
        estimado.densidadCerramiento,
        Valor::lista({t("Unidireccional"), t("Cerámicas"), false, false, true, t(""), t(""), t(""),
                      t("")})));
}

// The ground-floor premises' slab by default, the porch's insulated at its
// edge (shallow) and the boiler room's, 2.5 m down, insulated throughout.
void solerasAdicionales(Valor& elementos) {
    const auto defecto = ev::tablasValores::tablasValores(
        t("Suelo"), t("terreno"), Valor::lista({0, t("D2"), t("-0.5")}), t("Por defecto"));
    elementos.push(sueloTerreno("Solera local comercial", "Por defecto", 8.0, 5.0,
                                defecto.UCerramiento, defecto.densidadCerramiento, Valor(),
                                Valor::lista()));
    // B' = A / (P/2): 24 m² and 20 m of perimeter; edge strip of R 1.0.
    elementos.push(sueloTerreno("Solera portal", "Estimadas", 6.0, 4.0,
                                ev::apendiceE::sueloTerrenoCaso1(0.5, 1.0, 2.4), 750.0, Valor(),
                                Valor::lista({t("20.0"), true, t("Perimetral"), t("Conocida"), true,
                                              t("1.0"), false, t("None")})));
    // 30 m² and 22 m; insulation of unknown resistance: Rf 0.5.
    elementos.push(sueloTerreno("Solera sala de calderas", "Estimadas", 6.0, 5.0,
                                ev::apendiceE::sueloTerrenoCaso2(2.5, 0.5, 30.0 / 11.0), 750.0,
                                t("2.5"),
                                Valor::lista({t("22.0"), true, t("Continuo"), t("No conocida"),
                                              true, t("None"), false, t("None"), t("2.5")})));
}

// The wall shared with the neighbouring block: the host's 13-item form.
Valor medianera() {
    return Valor::lista({t("Medianería edificio colindante"), b("Fachada"), t("39.00"), 0, b("200"),
                         b(""), b(""), t("Sin patrón"), t("13.0"), t("3.0"), t("1.0"),
                         t("Edificio Objeto"), b("edificio")});
}

Valor particionVertical(const char* nombre, const char* modo, double largo, double alto, double U,
                        double masa, Valor bloque) {
    return Valor::lista({t(nombre), t("Partición Interior"), t(dosDecimales(largo * alto).c_str()),
                         u2(U), masa, t(""), b(""), t("Sin patrón"), t(modo), std::move(bloque),
                         t(qv4z::textoNumero(largo).c_str()), t(qv4z::textoNumero(alto).c_str()),
                         b(""), t("Edificio Objeto"), b("vertical")});
}

Valor particionHorizontal(const char* nombre, bool superior, const char* modo,
                          const char* tipoEspacio, double area, double U, double masa,
                          Valor bloque) {
    return Valor::lista({t(nombre), t("Partición Interior"), t(qv4z::textoNumero(area).c_str()),
                         u2(U), masa, t(tipoEspacio), superior ? b("") : t(modo), t("Sin patrón"),
                         t(modo), std::move(bloque), b(""), b(""), b(""), t("Edificio Objeto"),
                         b(superior ? "horizontal superior" : "horizontal inferior")});
}

ev::tablasValores::PropiedadesTermicas tablaParticion(const char* caso, const Valor& datos,
                                                      const char* modo) {
    return ev::tablasValores::tablasValores(t("Particion"), t(caso), datos, t(modo));
}

// Towards the unheated stair, store rooms and attic, and over the garage,
// premises and crawl space: each position in its three modes.
void particiones(Valor& elementos) {
    namespace ae = ev::apendiceE;
    elementos.push(particionVertical("Partición caja de escalera", "Conocidas", 6.0, 3.0, 1.50,
                                     60.0, Valor::lista({t("1.50")})));
    const auto vDefecto = tablaParticion("Vertical", datosDefecto(), "Por defecto");
    elementos.push(particionVertical("Partición cuarto de instalaciones", "Por defecto", 4.0, 3.0,
                                     vDefecto.UCerramiento, vDefecto.densidadCerramiento,
                                     Valor::lista()));
    // 12 m² against a store room of 40 m² of enclosure, slightly ventilated.
    Valor datosEstimada = datosDefecto();
    datosEstimada.push(false);
    const auto vEstimada = tablaParticion("Vertical", datosEstimada, "Estimado");
    elementos.push(particionVertical(
        "Partición trasteros", "Estimadas", 4.0, 3.0,
        ae::particionesInterioresCaso1(12.0, 40.0, "Ninguno", 0) * vEstimada.UCerramiento,
        vEstimada.densidadCerramiento,
        Valor::lista({t("Ligeramente Ventilado"), t("40.0"), false, t("El cerramiento"),
                      t("Por defecto")})));

    elementos.push(particionHorizontal("Techo cuarto de máquinas", true, "Conocidas", "Otro", 20.0,
                                       1.30, 220.0, Valor::lista({t("1.30")})));
    const auto sDefecto =
        tablaParticion("HorizontalSuperiorBajoCubierta", datosDefecto(), "Por defecto");
    elementos.push(particionHorizontal(
        "Techo bajo desván", true, "Por defecto", "Espacio bajo cubierta inclinada", 30.0,
        sDefecto.UCerramiento, sDefecto.densidadCerramiento, Valor::lista()));
    // Known Up 1.8 under a very ventilated attic of 60 m² of enclosure.
    elementos.push(particionHorizontal(
        "Techo bajo trastero de cubierta", true, "Estimadas", "Espacio bajo cubierta inclinada",
        25.0, ae::particionesInterioresCaso1(25.0, 60.0, "Ninguno", 1) * 1.8, 120.0,
        Valor::lista({t("Ventilado"), t("60.0"), false, t("El cerramiento"), t("Conocida"), true,
                      t("1.8"), t("")})));

    elementos.push(particionHorizontal("Suelo sobre garaje", false, "Conocidas",
                                       "Garaje/espacio enterrado", 40.0, 1.20, 50.0,
                                       Valor::lista({t("1.20")})));
    const auto iDefecto = tablaParticion("HorizontalInferior", datosDefecto(), "Por defecto");
    elementos.push(particionHorizontal("Suelo sobre local", false, "Por defecto",
                                       "Local en superficie", 35.0, iDefecto.UCerramiento,
                                       iDefecto.densidadCerramiento, Valor::lista()));
    // Over a crawl space of 48 m² and 28 m of perimeter: B' = 48 / 14.
    const double bPrima = 48.0 / 14.0;
    Valor datosCamara = datosDefecto();
    datosCamara.push(bPrima);
    const double upCamara = tablaParticion("CamaraSanitaria", datosCamara, "Estimado").UCerramiento;
    elementos.push(particionHorizontal(
        "Suelo sobre cámara sanitaria", false, "Estimadas", "Cámara Sanitaria", 48.0,
        ae::camaraSanitaria(bPrima, 1.0 / upCamara), 333.0,
        Valor::lista({t("28.0"), t("Ventilado"), t(""), t(""), t("Por defecto")})));
    // Over a buried store of 50 m² of enclosure and 150 m³, known Up 1.6.
    elementos.push(particionHorizontal(
        "Suelo sobre almacén enterrado", false, "Estimadas", "Garaje/espacio enterrado", 45.0,
        ae::particionesInterioresCaso2(45.0, 1.6, 50.0, 0, 150.0) * 1.6, 50.0,
        Valor::lista({t(""), t("Ligeramente Ventilado"), t("50.0"), t("150.0"), t("Conocida"), true,
                      t("1.6"), t("")})));
}

// Empty solar-protection list of an opening (25 items).
Valor proteccionSolarVacia() {
    Valor p = Valor::lista();
    for (int i = 0; i < 6; ++i) p.push(t(""));
    p.push(Valor::lista({t(""), 0, 0}));
    p.push(Valor::lista({t(""), 0, 0}));
    p.push(t(""));
    p.push(false);
    p.push(false);
    p.push(t(""));
    p.push(false);
    p.push(false);
    for (int i = 0; i < 3; ++i) p.push(t(""));
    for (int i = 0; i < 7; ++i) p.push(false);
    p.push(Valor::lista({t(""), t("")}));
    return p;
}

const qv4z::ReferenciaClase claseHuecoEstimadas{"Envolvente.objetosEnvolvente", "HuecoEstimadas"};

// Single glazing 5.7 / g 0.85 and metal frame without break 5.7 (DA DB-HE/1 Table 11;
// frame from the construction catalogue, datos-referencia/vidrios-marcos.json).
Valor ventana(const char* nombre, const char* fachada, const char* orientacion, double ancho,
              double alto, int cuantas) {
    auto h = std::make_shared<qv4z::ObjetoHost>(claseHuecoEstimadas);
    h->set("__tipo__", t("HuecoEstimadas"));
    h->set("descripcion", t(nombre));
    h->set("tipo", t("Hueco"));
    h->set("superficie", t(dosDecimales(ancho * alto * cuantas).c_str()));
    h->set("Uvidrio", 5.7);
    h->set("Gvidrio", 0.85);
    h->set("Umarco", 5.7);
    h->set("orientacion", t(orientacion));
    h->set("porcMarco", t("25.0"));
    h->set("correctorFSCTE", 1.0);
    h->set("correctorFSInvierno", 1.0);
    h->set("correctorFSVerano", 1.0);
    h->set("cerramientoAsociado", t(fachada));
    h->set("permeabilidadChoice", t("Valor conocido"));
    h->set("permeabilidadValor", t("50.0"));
    h->set("absortividadValor", t("0.6"));
    h->set("tieneProteccionSolar", false);
    h->set("elementosProteccionSolar", proteccionSolarVacia());
    h->set("patronSombras", t("Sin patrón"));
    h->set("dobleVentana", false);
    h->set("longitud", t(qv4z::textoNumero(ancho).c_str()));
    h->set("altura", t(qv4z::textoNumero(alto).c_str()));
    h->set("multiplicador", t(qv4z::textoNumero(cuantas).c_str()));
    h->set("subgrupo", t("Edificio Objeto"));
    h->set("tipoVidrio", t("Simple"));
    h->set("tipoMarco", t("Metálico sin RPT"));
    return Valor(std::shared_ptr<qv4z::ObjetoHost>(h));
}

// --- openings with their kinds and devices, as the host keeps them: glass and
// frame values, correctors and protection flag from the host's own functions.
namespace oe = qv4z::Envolvente::objetosEnvolvente;
namespace fs = qv4z::Calculos::funcionFactorSombra;

// Louvres let through what they transmit and reflect (τ = ρ = 0.1 here).
double lamas(double f) {
    return f + (1 - f) * (0.1 + 0.1);
}

// The common attributes of a host opening; `o` has been made of its class.
Valor hueco(const std::shared_ptr<oe::HuecoHost>& o, const char* nombre, const char* elemento,
            const char* tipo, const char* orientacion, double ancho, double alto,
            const char* porcMarco, double absortividad, bool doble, const Correctores& c,
            const Valor& proteccion) {
    o->set("descripcion", t(nombre));
    o->set("tipo", t(tipo));
    o->set("superficie", t(dosDecimales(ancho * alto).c_str()));
    o->set("orientacion", t(orientacion));
    o->set("porcMarco", t(porcMarco));
    o->set("cerramientoAsociado", t(elemento));
    o->set("permeabilidadChoice", t("Valor conocido"));
    o->set("permeabilidadValor", t("9.0"));
    o->set("absortividadValor", t(qv4z::textoNumero(absortividad).c_str()));
    o->set("correctorFSCTE", c.anual);
    o->set("correctorFSInvierno", c.invierno);
    o->set("correctorFSVerano", c.verano);
    o->set("elementosProteccionSolar", proteccion);
    bool alguno = false;
    for (int i = 17; i <= 23; ++i) alguno = alguno || proteccion[i].verdad();
    o->set("tieneProteccionSolar", alguno);
    o->set("patronSombras", t("Sin patrón"));
    o->set("dobleVentana", doble);
    o->set("longitud", t(qv4z::textoNumero(ancho).c_str()));
    o->set("altura", t(qv4z::textoNumero(alto).c_str()));
    o->set("multiplicador", t("1.0"));
    o->set("subgrupo", t("Edificio Objeto"));
    o->calculoPropiedadesTermicas();
    return Valor(std::shared_ptr<qv4z::ObjetoHost>(o));
}

// Entrance door of solid wood, all frame (our dimensions).
Valor puertaEntrada() {
    auto o = std::make_shared<oe::HuecoEstimadas>();
    o->set("tipoVidrio", t(""));
    o->set("tipoMarco", t("Madera"));
    return hueco(o, "Puerta de entrada", "Fachada Norte", "Hueco", "Norte", 1.2, 2.2, "100", 0.7,
                 false, {}, proteccionSolarVacia());
}

// Staircase window of double low-e glass 1.6 / g 0.67 (DA DB-HE/1 Table 11) in a PVC
// frame of two chambers, U 2.2, absorptance 0.7 (CTE catalogue, datos-referencia/
// vidrios-marcos.json), under an overhang and behind vertical louvres (our sizes).
Valor ventanaEscalera() {
    auto o = std::make_shared<oe::HuecoConocidas>();
    o->set("UvidrioConocido", t("1.6"));
    o->set("GvidrioConocido", t("0.67"));
    o->set("UmarcoConocido", t("2.2"));
    Valor p = proteccionSolarVacia();
    p[0] = t("0.6");
    p[1] = t("0.2");
    p[2] = t("1.5");
    p[17] = true;
    p[7] = Valor::lista({t("30.0"), t("0.1"), t("0.1")});
    p[20] = true;
    Correctores c;
    const auto v = fs::Factor_Sombra_Voladizos_Calculos(0.6, 1.5, 0.2, "Este");
    c.con(fs::Factor_Sombra_Voladizos(0.6, 1.5, 0.2, "Este"), v.first, v.second);
    const auto l = fs::Factor_Sombra_Lamas_Verticales_Calculos(30.0, "Este");
    c.con(fs::Factor_Sombra_Lamas_Verticales(30.0, "Este"), lamas(l.first), lamas(l.second));
    return hueco(o, "Ventana escalera", "Fachada Este", "Hueco", "Este", 1.0, 1.5, "25.0", 0.7,
                 false, c, p);
}

// A second window inside the old one (single glass, metal frame as the others),
// set back 0.25 m behind horizontal louvres (our sizes).
Valor ventanaDoble() {
    auto o = std::make_shared<oe::HuecoEstimadas>();
    o->set("tipoVidrio", t("Simple"));
    o->set("tipoMarco", t("Metálico sin RPT"));
    Valor p = proteccionSolarVacia();
    p[3] = t("1.4");
    p[4] = t("1.8");
    p[5] = t("0.25");
    p[18] = true;
    p[6] = Valor::lista({t("20.0"), t("0.1"), t("0.1")});
    p[19] = true;
    Correctores c;
    const auto r = fs::Factor_Sombra_Retranqueo_Calculos(0.25, 1.4, 1.8, "Sur");
    c.con(fs::Factor_Sombra_Retranqueo(0.25, 1.4, 1.8, "Sur"), r.first, r.second);
    const auto l = fs::Factor_Sombra_Lamas_Horizontales_Calculos(20.0, "Sur");
    c.con(fs::Factor_Sombra_Lamas_Horizontales(20.0, "Sur"), lamas(l.first), lamas(l.second));
    return hueco(o, "Ventana doble portal", "Fachada Sur", "Hueco", "Sur", 1.8, 1.4, "25.0", 0.6,
                 true, c, p);
}

// Skylight of double glass 3.0 / g 0.75 (DA DB-HE/1 Table 11) in a horizontal PVC
// frame, U 2.4 (CTE catalogue), at the foot of a 0.5 m well, with an opaque awning
// of case A and a fixed diffuser entered as correctors 0.9 / 0.7 (our values).
Valor lucernarioCubierta() {
    auto o = std::make_shared<oe::HuecoConocidas>();
    o->set("UvidrioConocido", t("3.0"));
    o->set("GvidrioConocido", t("0.75"));
    o->set("UmarcoConocido", t("2.4"));
    Valor p = proteccionSolarVacia();
    p[8] = t("45.0");
    p[9] = true;
    p[21] = true;
    p[14] = t("1.2");
    p[15] = t("1.0");
    p[16] = t("0.5");
    p[22] = true;
    p[24] = Valor::lista({t("0.9"), t("0.7")});
    p[23] = true;
    Correctores c;
    const double toldo = fs::Factor_Sombra_Toldos_A(fs::Opaco, "Techo", 45.0);
    const double pozo = fs::Factor_Sombra_Lucernarios(1.2, 1.0, 0.5);
    c.con(toldo, 1.0, toldo);
    c.con(pozo, pozo, pozo);
    c.con(1.0, 0.9, 0.7);
    return hueco(o, "Lucernario escalera", "Cubierta plana", "Lucernario", "Techo", 1.0, 1.2,
                 "20.0", 0.7, false, c, p);
}

// Linear transmittances: typical values for uninsulated junctions (our choice).
// The host keeps ψ and length as number texts and its two fixed items as 8-bit texts.
Valor puente(const char* nombre, const char* tipo, double psi, double longitud,
             const char* elemento) {
    return Valor::lista({t(nombre), t("PT"), t(tipo), t(qv4z::textoNumero(psi).c_str()),
                         t(qv4z::textoNumero(longitud).c_str()), Valor::bytes("usuario_fi"),
                         Valor::bytes("usuario"), t(elemento), t("Edificio Objeto")});
}

// --- the improvement measure group "Rehabilitación integral"

// Insulation by layer (λ in W/(m·K), thickness in m) on the element kinds flagged:
// facades, roofs. λ 0.035 of mineral wool and EPS boards and the thicknesses are our choice.
Valor aislamiento(const char* nombre, bool fachada, bool cubierta, const char* espesor) {
    Valor puentes = Valor::lista();
    for (int i = 0; i < 7; ++i) puentes.push(t("0.0"));
    Valor datos = Valor::lista({fachada, cubierta, false, false, true, false, t("None"), t("0.035"),
                                t(espesor), b(""), true, puentes,
                                Valor::lista({false, false, false, false})});
    return Valor::lista({t(nombre), b("Adición de Aislamiento Térmico"), datos});
}

// Solar-protection block with nothing set (25 items), as the window measure sends it.
Valor sinProteccion() {
    return proteccionSolarVacia();
}

// Every orientation ticked: double low-emissivity glass (Ugl 1.6, g 0.67, DA DB-HE/1
// Table 11) in a two-chamber PVC frame (U 2.2, CTE catalogue "VER_PVC dos cámaras").
Valor sustitucionVentanas() {
    Valor orientaciones = Valor::lista();
    for (int i = 0; i < 9; ++i) orientaciones.push(true);
    Valor datos = Valor::lista({orientaciones, true,  true,           t("1.6"), t("0.67"),  b(""),
                                false,         false, b(""),          b(""),    t("100.0"), false,
                                t("20.0"),     true,  true,           t("2.2"), b(""),      false,
                                b(""),         false, sinProteccion()});
    return Valor::lista({t("Sustitución de ventanas"), b("Sustitución/mejora de Huecos"), datos});
}

// The services after the works: the sample's own installation groups with the boiler
// replaced by an air-to-water heat pump of the same shares, on the same tank. Seasonal
// efficiencies (hot water 250 %, heating 300 %) are our choice, of the order of current
// equipment.
Valor serviciosConBombaDeCalor(const Valor& instalaciones) {
    Valor grupos = instalaciones.copiaProfunda();
    Valor& bomba = grupos[app::datosInstalaciones::mixto2][0];
    bomba[0] = t("Bomba de calor aerotérmica comunitaria");
    bomba[2] = Valor::lista({t("250.0"), t("300.0"), t("")});
    bomba[3] = t("Bomba de Calor");
    bomba[4] = t("Electricidad");
    bomba[6] = t("Conocido (Ensayado/justificado)");
    bomba[7] = Valor::lista({t("250.0"), t("300.0"), t("")});
    return Valor::lista({t(""), grupos, true});
}

// Cost rows: [measure, set, kind, life (years), investment (€), maintenance (€/year)].
// Illustrative figures of our own choice for a 1240 m² block, not a price database.
Valor filaCoste(const char* medida, const char* tipo, const char* vida, const char* inversion,
                const char* mantenimiento) {
    return Valor::lista({t(medida), t("Rehabilitación integral"), b(tipo), t(vida), t(inversion),
                         t(mantenimiento)});
}

}  // namespace filas

using namespace filas;

app::ProyectoHost bloqueViviendasMedinaDelCampo() {
    app::ProyectoHost p;
    p.version = t("QIVv2.3 Residencial");

    // Administrative data (names, phones and references are fictitious).
    namespace A = app::datosAdmin;
    Valor& a = p.datosAdmin;
    a[A::nombreEdificio] = t("Residencial Las Eras");
    a[A::direccion] = t("Calle de Simón Ruiz, 12");
    a[A::localidad] = t("Medina del Campo");
    a[A::provincia] = t("Valladolid");
    a[A::clienteNombre] = t("Comunidad de Propietarios Residencial Las Eras");
    a[A::clienteContacto] = t("Ana Martín Herrero");
    a[A::clienteDireccion] = t("Calle de Simón Ruiz, 12");
    a[A::clienteTelefono] = t("983 000 000");
    a[A::clienteEmail] = t("administracion@ejemplo.es");
    a[A::certificadorEmpresa] = t("Estudio Técnico Duero S.L.P.");
    a[A::certificadorNombre] = t("Javier Sanz Gómez");
    a[A::certificadorTelefono] = t("983 000 001");
    a[A::certificadorEmail] = t("jsanz@ejemplo.es");
    a[A::codigoPostal] = t("47400");
    a[A::referenciasCatastrales] = Valor::lista({t("0000001UL0000S0001AA")});
    a[A::clienteLocalidad] = t("Medina del Campo");
    a[A::clienteProvincia] = t("Valladolid");
    a[A::clienteCodigoPostal] = t("47400");
    a[A::certificadorNif] = t("00000000T");
    a[A::certificadorCif] = t("B00000000");
    a[A::certificadorDireccion] = t("Plaza Mayor de la Hispanidad, 1");
    a[A::certificadorProvincia] = t("Valladolid");
    a[A::certificadorLocalidad] = t("Medina del Campo");
    a[A::certificadorCodigoPostal] = t("47400");
    a[A::certificadorTitulacion] = t("Arquitecto Técnico");

    // General data: zones of Medina del Campo from the locality table.
    namespace G = app::datosGen;
    Valor& g = p.datosGen;
    g[G::normativaVigente] = t("Anterior");
    g[G::tipoEdificio] = t("Bloque de Viviendas");
    g[G::provincia] = t("Valladolid");
    g[G::localidad] = t("Medina del Campo");
    g[G::HE1] = t("D2");
    g[G::HE4] = t("II");
    g[G::superficie] = t("1240.00");
    g[G::alturaLibre] = t("2.60");
    g[G::numeroPlantas] = t("4");
    g[G::consumoACS] = t("1344.00");  // 16 dwellings x 3 persons x 28 l/day
    g[G::masaParticiones] = t("Media");
    g[G::NBE] = t("Y");
    g[G::ventilacion] = t("0.63");
    g[G::anyoConstruccion] = t("1978");

    // Envelope: 24 m x 13 m, four storeys of 3 m.
    // U and mass of the 1978 constructions: typical values of uninsulated
    // Spanish construction of the 1960-1979 period (TABULA/EPISCOPE, IWU, CC BY 4.0,
    // via datos-referencia/normativa-historica.json, rounded).
    Valor& elementos = p.datosEnvolvente[app::datosEnvolvente::elementos];
    const Opaco opacos[] = {
        {"Fachada Norte", "Fachada", "Norte", 24.0, 12.0, 1.40, 240.0},
        {"Fachada Sur", "Fachada", "Sur", 24.0, 12.0, 1.40, 240.0},
        {"Fachada Este", "Fachada", "Este", 13.0, 12.0, 1.40, 240.0},
        {"Fachada Oeste", "Fachada", "Oeste", 13.0, 12.0, 1.40, 240.0},
        {"Cubierta plana", "Cubierta", "Techo", 24.0, 13.0, 1.45, 380.0},
    };
    for (const auto& o : opacos) elementos.push(fachadaOCubierta(o));
    elementos.push(solera(24.0, 13.0));
    const Valor otros = suelosMedianeraYParticiones();
    for (const Valor& e : otros.comoLista()) elementos.push(e);
    const Valor mas = fachadasYCubiertas();
    for (const Valor& e : mas.comoLista()) elementos.push(e);

    Valor& huecos = p.datosEnvolvente[app::datosEnvolvente::huecos];
    huecos.push(ventana("Ventanas salón Sur", "Fachada Sur", "Sur", 1.8, 1.4, 16));
    huecos.push(ventana("Ventanas dormitorios Sur", "Fachada Sur", "Sur", 1.2, 1.2, 8));
    huecos.push(ventana("Ventanas cocina Norte", "Fachada Norte", "Norte", 1.0, 1.2, 16));
    huecos.push(ventana("Ventanas Este", "Fachada Este", "Este", 1.2, 1.2, 8));
    huecos.push(ventana("Ventanas Oeste", "Fachada Oeste", "Oeste", 1.2, 1.2, 8));
    huecos.push(puertaEntrada());
    huecos.push(ventanaEscalera());
    huecos.push(ventanaDoble());
    huecos.push(lucernarioCubierta());

    Valor& puentes = p.datosEnvolvente[app::datosEnvolvente::puentesTermicos];
    puentes.push(puente("PT forjados fachada Sur", "Encuentro de fachada con forjado", 0.41, 72.0,
                        "Fachada Sur"));
    puentes.push(puente("PT forjados fachada Norte", "Encuentro de fachada con forjado", 0.41, 72.0,
                        "Fachada Norte"));
    puentes.push(
        puente("PT cubierta", "Encuentro de fachada con cubierta", 0.50, 74.0, "Cubierta plana"));
    puentes.push(puente("PT contorno huecos Sur", "Contorno de hueco", 0.25, 144.0, "Fachada Sur"));

    // Building services; shares of the 1240 m² as area and percentage texts.
    const auto cobertura = [](double porcentaje) {
        return Valor::lista({t(dosDecimales(1240.0 * porcentaje / 100.0).c_str()),
                             t(dosDecimales(porcentaje).c_str())});
    };
    const Valor sinCobertura = Valor::lista({t(""), t("")});

    // One communal standard gas boiler (1978, medium insulation: shell-loss
    // coefficient 0.02 of the host's list) for 90 % of the heating and 75 % of the
    // hot water. Its seasonal efficiency is the host's part-load method on these
    // figures: 88.0 x 0.3 / (0.3 + 0.02 x 0.7) = 84.08 %. Combustion efficiency,
    // mean load and power are our choice for a boiler of that age and size.
    // Its hot water is stored in one 1500 l tank with 5 cm of polyurethane foam
    // (our choice); UA = 0.024 / 0.05 x 7.571 m² = 3.6 W/K by the tank formula.
    Valor caldera = Valor::lista(
        {t("Caldera comunitaria de gas"), t("mixto2"), Valor::lista({84.08, 84.08, t("")}),
         t("Caldera Estándar"), t("Gas Natural"),
         Valor::lista({cobertura(75.0), cobertura(90.0), sinCobertura}),
         t("Estimado según Instalación"),
         Valor::lista({t("Caldera con aislamiento medio"), t("88.0"), t("0.3"), t("150.0"),
                       Valor::lista({true, false, false, false, false, true, false}),
                       Valor::lista({b("1.0"), b("1.0")})}),
         Valor::lista({true, t("1500.0"), t("80.0"), t("60.0"), t("3.6"), t("Estimado"), t("0.05"),
                       t("Espuma de Poliuretano"), t("1.0")}),
         t("Edificio Objeto")});
    p.datosInstalaciones[app::datosInstalaciones::mixto2].push(caldera);

    // Four dwellings heat their hot water (25 %) with an 80 l electric water heater
    // each: a Joule-effect heater, 100 % efficient as every resistance is, with its
    // tank defined by default (UA = 2.1875 x 4 x 1.891 m² = 16.5 W/K).
    Valor termo = Valor::lista(
        {t("Termos eléctricos"), t("ACS"), Valor::lista({100.0, t(""), t("")}), t("Efecto Joule"),
         t("Electricidad"), Valor::lista({cobertura(25.0), sinCobertura, sinCobertura}),
         t("Estimado según Instalación"),
         Valor::lista({Valor::lista({t("100.0"), t(""), t("")}), Valor::lista({false, false, true}),
                       Valor::lista({false, t("1.0"), t("0.0")})}),
         Valor::lista(
             {true, t("80.0"), t("80.0"), t("60.0"), t("16.5"), t("Por defecto"), t("4.0")}),
         t("Edificio Objeto")});
    p.datosInstalaciones[app::datosInstalaciones::ACS].push(termo);

    // Electric panel heaters in the ground-floor premises: 10 % of the heating.
    Valor radiadores = Valor::lista(
        {t("Radiadores eléctricos"), t("calefaccion"), Valor::lista({t(""), 100.0, t("")}),
         t("Efecto Joule"), t("Electricidad"),
         Valor::lista({sinCobertura, cobertura(10.0), sinCobertura}),
         t("Estimado según Instalación"),
         Valor::lista({Valor::lista({t(""), t("100.0"), t("")}), Valor::lista({false, false, true}),
                       Valor::lista({false, t("1.0"), t("0.0")})}),
         t("Edificio Objeto")});
    p.datosInstalaciones[app::datosInstalaciones::calefaccion].push(radiadores);

    // Split air conditioners in the ground-floor premises cool 10 % of the floor area: an
    // air-to-air unit of 5 to 10 years, nominal EER 2.8 (our choice); 266.81 % is the host's
    // seasonal figure for it over the D2 cooling profile.
    p.datosInstalaciones[app::datosInstalaciones::refrigeracion].push(Valor::lista(
        {t("Aire acondicionado locales"), t("refrigeracion"), Valor::lista({t(""), t(""), 266.81}),
         t("Maquina frigorífica"), t("Electricidad"),
         Valor::lista({sinCobertura, sinCobertura, cobertura(10.0)}),
         t("Estimado según Instalación"),
         Valor::lista({Valor::lista({t(""), t(""), t("280.0")}), Valor::lista({false, true, false}),
                       Valor::lista({false, t(""), t("")}), 0}),
         t("Edificio Objeto")}));

    // Solar collectors on the roof cover 30 % of the hot-water demand (our figure).
    p.datosInstalaciones[app::datosInstalaciones::contribuciones].push(Valor::lista(
        {t("Solar térmica ACS"), t("renovable"), Valor::lista({t("30.0"), t(""), t(""), false}),
         Valor::lista({t(""), t(""), t(""), t(""), t(""), t("")}), Valor::lista({true, false}),
         t("Edificio Objeto")}));

    // Energy prices (EUR/kWh), price increase and interest rate (%), as texts.
    Valor& precios = p.datosAnalisis[app::datosAnalisis::precios];
    const char* valores[] = {"0.08", "0.09", "0.18", "0.08", "0.15",
                             "0.09", "0.05", "0.05", "5.0",  "1.5"};
    for (int i = 0; i < 10; ++i) precios[i] = t(valores[i]);

    // One measure group: exterior insulation of the facades and of the roof, new windows in
    // every orientation and a heat pump in place of the boiler.
    namespace grupos = qv4z::MedidasDeMejora::objetoGrupoMejoras;
    const Valor envolvente = Valor::lista({aislamiento("SATE fachadas", true, false, "0.08"),
                                           aislamiento("Aislamiento cubierta", false, true, "0.10"),
                                           sustitucionVentanas()});
    auto grupo = grupos::grupoMedidasMejora::crear(
        {t("Rehabilitación integral"), Valor(),
         Valor::lista({envolvente, serviciosConBombaDeCalor(p.datosInstalaciones)})});
    grupo->set("caracteristicas", t("Envolvente y generación de calor"));
    p.listadoConjuntosMMUsuario.push(Valor(std::shared_ptr<qv4z::ObjetoHost>(grupo)));
    Valor& costes = p.datosAnalisis[app::datosAnalisis::costes];
    costes.push(
        filaCoste("SATE fachadas", "Adición de Aislamiento Térmico", "40.0", "98000.0", "0.0"));
    costes.push(filaCoste("Aislamiento cubierta", "Adición de Aislamiento Térmico", "40.0",
                          "22000.0", "0.0"));
    costes.push(filaCoste("Sustitución de ventanas", "Sustitución/mejora de Huecos", "30.0",
                          "61000.0", "0.0"));
    costes.push(filaCoste("Nuevas Instalaciones", "Instalaciones", "20.0", "45000.0", "600.0"));
    return p;
}

Valor suelosMedianeraYParticiones() {
    Valor elementos = Valor::lista();
    suelosSobreAire(elementos);
    solerasAdicionales(elementos);
    elementos.push(medianera());
    particiones(elementos);
    return elementos;
}

app::ProyectoHost proyectoEnBlanco(const char* programa) {
    app::ProyectoHost p;
    p.version = Valor::texto(std::string("QIVv2.3 ") + programa);
    return p;
}

}  // namespace ejemplosHost
