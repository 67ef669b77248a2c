#include "apps/generarEjemplo/ejemploResidencial.h"

#include "plataforma/qv4z/valor/objetoHost.h"

#include <cstdio>

namespace ejemplosHost {
namespace {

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

// U and mass of the 1978 constructions: typical values of uninsulated
// Spanish construction of the 1960-1979 period (TABULA/EPISCOPE, IWU, CC BY 4.0,
// via datos-referencia/normativa-historica.json, rounded).
struct Opaco {
    const char* nombre;
    const char* tipo;
    const char* orientacion;  // kind slot 5
    double longitud, altura, U, masa;
};

Valor fachadaOCubierta(const Opaco& o) {
    const double area = o.longitud * o.altura;
    return Valor::lista(
        {t(o.nombre), b(o.tipo), t(dosDecimales(area).c_str()), o.U, o.masa, t(o.orientacion),
         t(""), t("Sin patrón"), t("Conocidas"),
         Valor::lista({true, t(dosDecimales(o.U).c_str()), t(dosDecimales(o.masa).c_str())}),
         t(qv4z::textoNumero(o.longitud).c_str()), t(qv4z::textoNumero(o.altura).c_str()), t("1.0"),
         t("Edificio Objeto"), b("aire")});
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

// Linear transmittances: typical values for uninsulated junctions (our choice).
// The host keeps ψ and length as number texts and its two fixed items as 8-bit texts.
Valor puente(const char* nombre, const char* tipo, double psi, double longitud,
             const char* elemento) {
    return Valor::lista({t(nombre), t("PT"), t(tipo), t(qv4z::textoNumero(psi).c_str()),
                         t(qv4z::textoNumero(longitud).c_str()), Valor::bytes("usuario_fi"),
                         Valor::bytes("usuario"), t(elemento), t("Edificio Objeto")});
}

}  // namespace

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

    Valor& huecos = p.datosEnvolvente[app::datosEnvolvente::huecos];
    huecos.push(ventana("Ventanas salón Sur", "Fachada Sur", "Sur", 1.8, 1.4, 16));
    huecos.push(ventana("Ventanas dormitorios Sur", "Fachada Sur", "Sur", 1.2, 1.2, 8));
    huecos.push(ventana("Ventanas cocina Norte", "Fachada Norte", "Norte", 1.0, 1.2, 16));
    huecos.push(ventana("Ventanas Este", "Fachada Este", "Este", 1.2, 1.2, 8));
    huecos.push(ventana("Ventanas Oeste", "Fachada Oeste", "Oeste", 1.2, 1.2, 8));

    Valor& puentes = p.datosEnvolvente[app::datosEnvolvente::puentesTermicos];
    puentes.push(puente("PT forjados fachada Sur", "Encuentro de fachada con forjado", 0.41, 72.0,
                        "Fachada Sur"));
    puentes.push(puente("PT forjados fachada Norte", "Encuentro de fachada con forjado", 0.41, 72.0,
                        "Fachada Norte"));
    puentes.push(
        puente("PT cubierta", "Encuentro de fachada con cubierta", 0.50, 74.0, "Cubierta plana"));
    puentes.push(puente("PT contorno huecos Sur", "Contorno de hueco", 0.25, 144.0, "Fachada Sur"));

    // One communal standard gas boiler (1978, mediocre insulation) for heating and hot water, no
    // tank.
    Valor caldera = Valor::lista(
        {t("Caldera comunitaria de gas"), t("mixto2"), Valor::lista({78.5, 80.2, t("")}),
         t("Caldera Estándar"), t("Gas Natural"),
         Valor::lista({Valor::lista({t("1240.00"), t("100.00")}),
                       Valor::lista({t("1240.00"), t("100.00")}), Valor::lista({t(""), t("")})}),
         t("Estimado según Instalación"),
         Valor::lista({t("Caldera con aislamiento medio"), t("88.0"), t("0.3"), t("150.0"),
                       Valor::lista({true, false, false, false, false, true, false}),
                       Valor::lista({b("1.0"), b("1.0")})}),
         Valor::lista({false}), t("Edificio Objeto")});
    p.datosInstalaciones[app::datosInstalaciones::mixto2].push(caldera);

    // Energy prices (EUR/kWh), price increase and interest rate (%), as texts.
    Valor& precios = p.datosAnalisis[app::datosAnalisis::precios];
    const char* valores[] = {"0.08", "0.09", "0.18", "0.08", "0.15",
                             "0.09", "0.05", "0.05", "5.0",  "1.5"};
    for (int i = 0; i < 10; ++i) precios[i] = t(valores[i]);
    return p;
}

app::ProyectoHost proyectoEnBlanco(const char* programa) {
    app::ProyectoHost p;
    p.version = Valor::texto(std::string("QIVv2.3 ") + programa);
    return p;
}

}  // namespace ejemplosHost
