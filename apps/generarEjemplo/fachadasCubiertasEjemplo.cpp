// The dwelling block's facades and roofs beyond its four known walls and known
// flat roof: every kind in every mode, in the host's array forms, each with the
// U and mass the host works out for this project (edition "Anterior", zones D2
// and Y) through its value tables and Appendix E; U rounded to two decimals as
// the host shows it.
#include "apps/generarEjemplo/ejemploResidencial.h"
#include "apps/generarEjemplo/filasHost.h"

#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

#include <utility>

namespace ejemplosHost {
namespace filas {

namespace {

namespace ev = qv4z::Envolvente;
using qv4z::Valor;

struct Medidas {
    const char* nombre;
    double largo, alto;
};

// The 15-item element array; `orientacion` is item 5.
Valor elemento(const Medidas& m, const char* tipo, const char* contacto, const char* orientacion,
               const char* modo, double U, double masa, Valor bloque) {
    return Valor::lista({t(m.nombre), b(tipo), t(dosDecimales(m.largo * m.alto).c_str()),
                         qv4z::redondear(U, 2), masa, t(orientacion), t(""), t("Sin patrón"),
                         t(modo), std::move(bloque), t(qv4z::textoNumero(m.largo).c_str()),
                         t(qv4z::textoNumero(m.alto).c_str()), t("1.0"), t("Edificio Objeto"),
                         b(contacto)});
}

// A roof against the ground: the soil layer's thickness goes in after the block.
Valor cubiertaTerreno(const Medidas& m, const char* modo, double U, double masa, Valor bloque,
                      const char* espesorTierra) {
    Valor base = elemento(m, "Cubierta", "terreno", "Techo", modo, U, masa, std::move(bloque));
    Valor a = Valor::lista();
    for (int i = 0; i < 10; ++i) a.push(base[i]);
    a.push(t(espesorTierra));
    for (int i = 10; i < 15; ++i) a.push(base[i]);
    return a;
}

ev::tablasValores::PropiedadesTermicas tabla(const char* tipo, const char* contacto,
                                             const Valor& datos, const char* modo) {
    return ev::tablasValores::tablasValores(t(tipo), t(contacto), datos, t(modo));
}

// The insulation the tables take: by type [type, thickness, conductivity], else [resistance].
Valor porTipo(const char* tipo, double espesor) {
    return Valor::lista({t(tipo), espesor, Valor()});
}
Valor porResistencia(double resistencia) {
    return Valor::lista({resistencia});
}

}  // namespace

// Courtyard, attic, ventilated and lift-shaft walls: one by default, three estimated
// (insulated by type, by resistance and not at all). A wall holds only the choice its
// type reads: the cavity of the double leaf, the composition of the single leaf.
void fachadasExteriores(Valor& elementos) {
    const Medidas patio{"Fachada patio de luces", 3.0, 12.0};
    const auto camara = tabla(
        "Fachada", "aire",
        Valor::lista({t("Doble hoja con cámara"), t("No ventilada"), true, porTipo("MW", 0.04)}),
        "Estimado");
    elementos.push(
        elemento(patio, "Fachada", "aire", "Este", "Estimadas",
                 ev::apendiceE::cerramientosExteriores(camara.UCerramiento, "Vertical"),
                 camara.densidadCerramiento,
                 Valor::lista({t("Doble hoja con cámara"), t("No ventilada"), true, true, t("MW"),
                               t("0.04"), t(""), t(""), t(""), t("Por el exterior")})));

    const Medidas atico{"Fachada ático", 8.0, 3.0};
    const auto hoja = tabla(
        "Fachada", "aire",
        Valor::lista({t("Una hoja"), t("1 pie de fábrica de ladrillo"), true, porResistencia(1.2)}),
        "Estimado");
    elementos.push(
        elemento(atico, "Fachada", "aire", "Sur", "Estimadas",
                 ev::apendiceE::cerramientosExteriores(hoja.UCerramiento, "Vertical"),
                 hoja.densidadCerramiento,
                 Valor::lista({t("Una hoja"), t(""), true, false, t(""), t(""), t("1.2"), t(""),
                               t("1 pie de fábrica de ladrillo"), t("Por el interior")})));

    const Medidas ventilada{"Fachada ventilada local", 6.0, 3.0};
    const auto aplacado = tabla("Fachada", "aire",
                                Valor::lista({t("Fachada ventilada"), t(""), false,
                                              Valor::lista({t(""), Valor(), Valor()})}),
                                "Estimado");
    elementos.push(elemento(ventilada, "Fachada", "aire", "Norte", "Estimadas",
                            ev::apendiceE::fachadaVentilada(aplacado.UCerramiento),
                            aplacado.densidadCerramiento,
                            Valor::lista({t("Fachada ventilada"), t(""), false, true, t(""), t(""),
                                          t(""), t(""), t(""), t("Por el exterior")})));

    const auto defecto = tabla("Fachada", "aire", datosDefecto(), "Por defecto");
    elementos.push(elemento({"Fachada caja de ascensor", 2.5, 3.0}, "Fachada", "aire", "Oeste",
                            "Por defecto", defecto.UCerramiento, defecto.densidadCerramiento,
                            Valor::lista()));
}

// The basement's walls in the three modes; the boiler room's is 2.5 m down, as its slab.
void murosSotano(Valor& elementos) {
    const auto defecto = tabla("Fachada", "terreno", datosDefecto(), "Por defecto");
    elementos.push(elemento({"Muro sótano Norte", 12.0, 2.5}, "Fachada", "terreno", "",
                            "Por defecto", defecto.UCerramiento, defecto.densidadCerramiento,
                            Valor::lista()));
    elementos.push(elemento({"Muro sótano Sur", 12.0, 2.5}, "Fachada", "terreno", "", "Conocidas",
                            0.90, 450.0, Valor::lista({true, t("0.90"), t("450.00")})));
    const auto xps =
        tabla("Fachada", "terreno", Valor::lista({true, porTipo("XPS", 0.04)}), "Estimado");
    elementos.push(
        elemento({"Muro sala de calderas", 6.0, 2.5}, "Fachada", "terreno", "", "Estimadas",
                 ev::apendiceE::murosEnContactoConElTerreno(1.0 / xps.UCerramiento, 2.5),
                 xps.densidadCerramiento,
                 Valor::lista({true, t("2.50"), true, t("XPS"), t("0.04"), t(""), t("")})));
}

// The lift shaft's roof by default; the attic's and the terrace's estimated, by
// insulation type and by resistance, neither of a type with a ventilated cavity.
void cubiertasExteriores(Valor& elementos) {
    Valor datos = datosDefecto();
    datos.push(t("Cubierta plana"));
    const auto defecto = tabla("Cubierta", "aire", datos, "Por defecto");
    elementos.push(elemento({"Cubierta casetón ascensor", 2.5, 2.5}, "Cubierta", "aire", "Techo",
                            "Por defecto", defecto.UCerramiento, defecto.densidadCerramiento,
                            Valor::lista({t("Cubierta plana")})));

    const auto inclinada = tabla("Cubierta", "aire",
                                 Valor::lista({t("Cubierta inclinada"), t("Unidireccional"), t(""),
                                               true, porTipo("XPS", 0.06)}),
                                 "Estimado");
    elementos.push(elemento(
        {"Cubierta ático", 8.0, 4.0}, "Cubierta", "aire", "Techo", "Estimadas",
        ev::apendiceE::cerramientosExteriores(inclinada.UCerramiento, "HorizontalFlujoAscendente"),
        inclinada.densidadCerramiento,
        Valor::lista({t("Cubierta inclinada"), t("Unidireccional"), t(""), true, true, t("XPS"),
                      t("0.06"), t(""), t("")})));

    const auto terraza =
        tabla("Cubierta", "aire",
              Valor::lista({t("Cubierta plana"), t("Reticular"), t(""), true, porResistencia(1.5)}),
              "Estimado");
    elementos.push(elemento(
        {"Cubierta terraza", 6.0, 4.0}, "Cubierta", "aire", "Techo", "Estimadas",
        ev::apendiceE::cerramientosExteriores(terraza.UCerramiento, "HorizontalFlujoAscendente"),
        terraza.densidadCerramiento,
        Valor::lista({t("Cubierta plana"), t("Reticular"), t(""), true, false, t(""), t(""),
                      t("1.5"), t("")})));
}

// Roofs under the garden: the water tank's by default, the buried store's known,
// and the boiler room's estimated under 0.5 m of soil.
void cubiertasEnterradas(Valor& elementos) {
    const auto defecto = tabla("Cubierta", "terreno", datosDefecto(), "Por defecto");
    elementos.push(cubiertaTerreno({"Cubierta aljibe", 3.0, 3.0}, "Por defecto",
                                   defecto.UCerramiento, defecto.densidadCerramiento,
                                   Valor::lista(), ""));
    elementos.push(cubiertaTerreno({"Cubierta trastero enterrado", 4.0, 3.0}, "Conocidas", 0.45,
                                   900.0, Valor::lista({true, t("0.45"), t("900.0")}), ""));
    const double tierra = 0.5;
    const auto xps = tabla("Cubierta", "terreno",
                           Valor::lista({Valor::lista({t("XPS"), 0.05, t("")})}), "Estimado");
    elementos.push(cubiertaTerreno(
        {"Cubierta sala de calderas", 6.0, 5.0}, "Estimadas",
        qv4z::redondear(ev::apendiceE::cubiertaTerreno(xps.UCerramiento, tierra), 2),
        xps.densidadCerramiento + 1800.0 * tierra,
        Valor::lista({true, t("XPS"), t("0.05"), t(""), t(""), true}), "0.5"));
}

}  // namespace filas

qv4z::Valor fachadasYCubiertas() {
    qv4z::Valor elementos = qv4z::Valor::lista();
    filas::fachadasExteriores(elementos);
    filas::murosSotano(elementos);
    filas::cubiertasExteriores(elementos);
    filas::cubiertasEnterradas(elementos);
    return elementos;
}

}  // namespace ejemplosHost
