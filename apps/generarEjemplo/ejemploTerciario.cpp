#include "apps/generarEjemplo/ejemploTerciario.h"

#include "apps/generarEjemplo/filasHost.h"

namespace ejemplosHost {
namespace {

using namespace filas;
using qv4z::Valor;
namespace app = qv4z::application;
namespace oe = qv4z::Envolvente::objetosEnvolvente;

constexpr double kSuperficie = 1800.0;  // 40 m x 15 m, three storeys

// A strip window of double glass 3.0 / g 0.75 (DA DB-HE/1 Table 11) in an aluminium frame
// without thermal break, 5.7 (datos-referencia/vidrios-marcos.json), repeated on each storey.
Valor ventanal(const char* nombre, const char* fachada, const char* orientacion, double ancho) {
    auto o = std::make_shared<oe::HuecoEstimadas>();
    o->set("tipoVidrio", t("Doble"));
    o->set("tipoMarco", t("Metálico sin RPT"));
    Valor h = hueco(o, nombre, fachada, "Hueco", orientacion, ancho, 1.6, "20.0", 0.6, false, {},
                    proteccionSolarVacia());
    o->set("superficie", t(dosDecimales(ancho * 1.6 * 3).c_str()));
    o->set("multiplicador", t("3.0"));
    return h;
}

// Coverage pairs [area, %] of the floor area.
Valor cobertura(double porcentaje) {
    return Valor::lista({t(dosDecimales(kSuperficie * porcentaje / 100.0).c_str()),
                         t(dosDecimales(porcentaje).c_str())});
}
const Valor sinCobertura() {
    return Valor::lista({t(""), t("")});
}

// Fans, pumps and towers: the host's 20-item (14 for towers) rows. Type and mode are
// positions in the host's lists (constant flow 0; known 0, estimated 1), the service a
// position too (heating 1); the step list of ten empty 8-bit texts.
Valor diezVacios() {
    Valor v = Valor::lista();
    for (int i = 0; i < 10; ++i) v.push(b(""));
    return v;
}
Valor auxiliar(const char* nombre, const char* lista, const char* consumo, int modo,
               const char* potencia, const char* horas) {
    return Valor::lista({t(nombre),   t(lista),     t(consumo), 0,
                         t(potencia), b(""),        modo,       t(horas),
                         t(""),       t(""),        t(""),      t(""),
                         1,           b(""),        b(""),      b(""),
                         b(""),       diezVacios(), 1,          t("Edificio Objeto")});
}

}  // namespace

app::ProyectoHost oficinasMadrid() {
    app::ProyectoHost p;
    p.version = t("QIVv2.3 GranTerciario");

    // Administrative data (names, phones and references are fictitious).
    namespace A = app::datosAdmin;
    Valor& a = p.datosAdmin;
    a[A::nombreEdificio] = t("Oficinas Parque Sur");
    a[A::direccion] = t("Calle de la Princesa, 25");
    a[A::localidad] = t("Madrid");
    a[A::provincia] = t("Madrid");
    a[A::clienteNombre] = t("Inmobiliaria Parque Sur S.A.");
    a[A::clienteContacto] = t("Lucía Romero Pardo");
    a[A::clienteDireccion] = t("Calle de la Princesa, 25");
    a[A::clienteTelefono] = t("910 000 000");
    a[A::clienteEmail] = t("mantenimiento@ejemplo.es");
    a[A::certificadorEmpresa] = t("Ingeniería Meseta S.L.P.");
    a[A::certificadorNombre] = t("Pablo Ortega Ruiz");
    a[A::certificadorTelefono] = t("910 000 001");
    a[A::certificadorEmail] = t("portega@ejemplo.es");
    a[A::codigoPostal] = t("28008");
    a[A::referenciasCatastrales] = Valor::lista({t("0000002VK0000S0001BB")});
    a[A::clienteLocalidad] = t("Madrid");
    a[A::clienteProvincia] = t("Madrid");
    a[A::clienteCodigoPostal] = t("28008");
    a[A::certificadorNif] = t("00000001R");
    a[A::certificadorCif] = t("B00000001");
    a[A::certificadorDireccion] = t("Calle de Alcalá, 1");
    a[A::certificadorProvincia] = t("Madrid");
    a[A::certificadorLocalidad] = t("Madrid");
    a[A::certificadorCodigoPostal] = t("28014");
    a[A::certificadorTitulacion] = t("Ingeniero Industrial");

    // General data: zones of Madrid from the locality table. The host keeps a tertiary
    // building's use profile where a dwelling's building type goes, and the other way round.
    namespace G = app::datosGen;
    Valor& g = p.datosGen;
    g[G::normativaVigente] = t("NBE-CT-79");
    g[G::tipoEdificio] = t("Intensidad Media - 12h");
    g[G::perfilDeUso] = t("Edificio completo");
    g[G::provincia] = t("Madrid");
    g[G::localidad] = t("Madrid");
    g[G::HE1] = t("D3");
    g[G::HE4] = t("III");
    g[G::superficie] = t("1800.00");
    g[G::alturaLibre] = t("2.80");
    g[G::numeroPlantas] = t("3");
    g[G::consumoACS] = t("100.00");  // washrooms and an office kitchen: our choice
    g[G::masaParticiones] = t("Media");
    g[G::NBE] = t("Y");
    g[G::ventilacion] = t("1.00");
    g[G::anyoConstruccion] = t("1995");

    // Envelope: 40 m x 15 m, three storeys of 3.5 m. U of the 1980-2006 period
    // (TABULA/EPISCOPE, IWU, CC BY 4.0, via datos-referencia/normativa-historica.json:
    // double brick wall with 3 cm in the cavity 0.72, flat roof with 4 cm 0.61); masses ours.
    Valor& elementos = p.datosEnvolvente[app::datosEnvolvente::elementos];
    const Opaco opacos[] = {
        {"Fachada Norte", "Fachada", "Norte", 40.0, 10.5, 0.72, 220.0},
        {"Fachada Sur", "Fachada", "Sur", 40.0, 10.5, 0.72, 220.0},
        {"Fachada Este", "Fachada", "Este", 15.0, 10.5, 0.72, 220.0},
        {"Fachada Oeste", "Fachada", "Oeste", 15.0, 10.5, 0.72, 220.0},
        {"Cubierta plana", "Cubierta", "Techo", 40.0, 15.0, 0.61, 400.0},
    };
    for (const auto& o : opacos) elementos.push(fachadaOCubierta(o));
    elementos.push(solera(40.0, 15.0));

    Valor& huecos = p.datosEnvolvente[app::datosEnvolvente::huecos];
    huecos.push(ventanal("Ventanal corrido Sur", "Fachada Sur", "Sur", 36.0));
    huecos.push(ventanal("Ventanal corrido Norte", "Fachada Norte", "Norte", 36.0));
    huecos.push(ventanal("Ventanas Este", "Fachada Este", "Este", 9.0));
    huecos.push(ventanal("Ventanas Oeste", "Fachada Oeste", "Oeste", 9.0));

    Valor& puentes = p.datosEnvolvente[app::datosEnvolvente::puentesTermicos];
    puentes.push(puente("PT forjados fachada Sur", "Encuentro de fachada con forjado", 0.41, 120.0,
                        "Fachada Sur"));
    puentes.push(
        puente("PT contorno ventanal Sur", "Contorno de hueco", 0.25, 226.0, "Fachada Sur"));

    namespace I = app::datosInstalaciones;
    // Heating: a standard gas boiler of 1995, medium insulation (shell-loss coefficient 0.02
    // of the host's list). Seasonal efficiency by the host's part-load method on these
    // figures: 90.0 x 0.3 / (0.3 + 0.02 x 0.7) = 85.99 %; combustion efficiency, mean load
    // and power are our choice.
    p.datosInstalaciones[I::calefaccion].push(Valor::lista(
        {t("Caldera de gas"), t("calefaccion"), Valor::lista({t(""), 85.99, t("")}),
         t("Caldera Estándar"), t("Gas Natural"),
         Valor::lista({sinCobertura(), cobertura(100.0), sinCobertura()}),
         t("Estimado según Instalación"),
         Valor::lista({t("Caldera con aislamiento medio"), t("90.0"), t("0.3"), t("200.0"),
                       Valor::lista({true, false, false, false, false, true, false}),
                       Valor::lista({b("1.0"), b("1.0")})}),
         t("Edificio Objeto")}));

    // Cooling: a water-cooled chiller over ten years old, nominal EER 2.5 (our choice);
    // 238.67 % is the host's seasonal figure for it over the D3 cooling profile.
    p.datosInstalaciones[I::refrigeracion].push(Valor::lista(
        {t("Enfriadora"), t("refrigeracion"), Valor::lista({t(""), t(""), 238.67}),
         t("Maquina frigorífica"), t("Electricidad"),
         Valor::lista({sinCobertura(), sinCobertura(), cobertura(100.0)}),
         t("Estimado según Instalación"),
         Valor::lista({Valor::lista({t(""), t(""), t("250.0")}), Valor::lista({false, false, true}),
                       Valor::lista({false, t(""), t("")}), 3}),
         t("Edificio Objeto")}));

    // Hot water: one 100 l electric water heater (Joule effect, 100 %), its tank by default.
    p.datosInstalaciones[I::ACS].push(Valor::lista(
        {t("Termo eléctrico"), t("ACS"), Valor::lista({100.0, t(""), t("")}), t("Efecto Joule"),
         t("Electricidad"), Valor::lista({cobertura(100.0), sinCobertura(), sinCobertura()}),
         t("Estimado según Instalación"),
         Valor::lista({Valor::lista({t("100.0"), t(""), t("")}), Valor::lista({false, false, true}),
                       Valor::lista({false, t("1.0"), t("0.0")})}),
         Valor::lista(
             {true, t("100.0"), t("80.0"), t("60.0"), t("4.3"), t("Por defecto"), t("1.0")}),
         t("Edificio Objeto")}));

    // Lighting: fluorescent panels of 9 W/m² (our choice) for 500 lx, daylight control on
    // the 720 m² next to the facades; VEEI = 16200 / 1800 / 500 x 100 = 1.8.
    p.datosInstalaciones[I::iluminacion].push(Valor::lista(
        {t("Iluminación oficinas"), t("iluminacion"), 16200.0, 16200.0 / 1800.0 / 500.0 * 100.0,
         t(""), t("1800.0"), false, t("Administrativo en general"),
         t("Conocido(ensayado/justificado)"), Valor::lista({t("16200.0"), t("500.0")}),
         Valor::lista({true, t("720.0")}), t("Edificio Objeto")}));

    // Primary air: 90 workers x 12.5 l/s (indoor air class IDA 2) = 4050 m³/h through an
    // air handler with a 60 % heat recovery (our choice).
    p.datosInstalaciones[I::aireprimario].push(
        Valor::lista({t("UTA aire primario"), t("ventilacion"), t("4050.0"), true, t("60.0"),
                      t("Edificio Objeto")}));

    // Auxiliary equipment (our figures): the air handler's fans, 5.5 kW for 2600 h; the
    // primary circuit's pumps, 3200 kWh a year as metered; the chiller's tower, 7.5 kW for
    // 900 h.
    p.datosInstalaciones[I::ventiladores].push(
        auxiliar("Ventiladores UTA", "ventiladores", "14300.0", 1, "5.5", "2600.0"));
    p.datosInstalaciones[I::bombas].push(
        auxiliar("Bombas circuito primario", "bombas", "3200.0", 0, "", ""));
    Valor torre = Valor::lista({t("Torre de refrigeración"), t("torresRefrigeracion"), t("6750.0"),
                                0, t("7.5"), b(""), 1, t("900.0"), t(""), t(""), t(""), t(""),
                                diezVacios(), t("Edificio Objeto")});
    p.datosInstalaciones[I::torres].push(torre);

    // Energy prices (EUR/kWh), price increase and interest rate (%), as texts.
    Valor& precios = p.datosAnalisis[app::datosAnalisis::precios];
    const char* valores[] = {"0.08", "0.09", "0.18", "0.08", "0.15",
                             "0.09", "0.05", "0.05", "5.0",  "1.5"};
    for (int i = 0; i < 10; ++i) precios[i] = t(valores[i]);
    return p;
}

}  // namespace ejemplosHost
