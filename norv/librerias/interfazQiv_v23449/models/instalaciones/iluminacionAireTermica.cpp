// Lighting powers and VEEI, primary air's equivalent airflow and the energy
// a contribution supplies per service.
#include <cmath>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Calculos/funcionIluminacionNatural/funcionIluminacionNatural.h"
#include "plataforma/qv4z/Calculos/funcionesCalculo/funcionesCalculo.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace natural = qv4z::Calculos::funcionIluminacionNatural;

// A replaceable function object, not a plain function: potenciaReal calls whatever it holds at
// that moment. If it is left empty, the call throws std::bad_function_call, which potenciaReal
// turns into an error of the installation.
std::function<Valor(Proyecto&)> huecosParaIluminacion = [](Proyecto& p) {
    return getArrayAplicacionQivHuecos(p);
};

namespace {

// A field that must hold a number; an error naming the installation otherwise.
double numero(const modelo::Model& r, const char* campo) {
    const auto x = filas::numeroCampo(r, campo);
    if (!x) filas::fallo(r, std::string(campo) + " no tiene valor");
    return *x;
}

// Compares with true instead of converting the field, so any value not equal to true reads as no.
bool verdadDe(const modelo::Model& r, const char* campo) {
    return r.get(campo) == modelo::Dato(true);
}

// Floating-point division by zero would give infinity or NaN without any error, so an exact 0
// divisor is reported under the name in `que`. The code counts on filas::fallo not returning.
double cociente(const modelo::Model& r, double a, double b, const char* que) {
    if (b == 0.0) filas::fallo(r, std::string(que) + " es 0");
    return a / b;
}

}  // namespace

// --- lighting ---------------------------------------------------------------------------

double Iluminacion::potencia() const {
    // No return follows, so sinGancho must end the call by throwing; a lighting kind has to give
    // its own power.
    sinGancho(*this, "potencia");
}

double IluminacionConocida::potencia() const {
    return numero(*this, "potenciaInstalada");
}

double IluminacionEstimada::potencia() const {
    // Without a lit area the lamp table gives no power: the host's page's own, which it rates.
    if (!filas::numeroCampo(*this, "superficie"))
        if (const auto x =
                filas::numeroOpt(itemDelAnfitrion(*this, qv4z::posiciones::iluminacion::potencia)))
            return *x;
    // Also reached without a lit area when the host page holds no number; the lamp is then looked
    // up first and the missing area fails in numero below.
    const std::string lampara = getText("tipoLampara");
    const auto& tabla = qv4z::Calculos::funcionesCalculo::diccLuminarias();
    const auto it = tabla.find(lampara);
    if (it == tabla.end()) filas::fallo(*this, "tipo de lámpara desconocido: " + lampara);
    const double flujo = numero(*this, "iluminanciaMediaHorizontal") * numero(*this, "superficie");
    // Lux times m² is luminous flux, divided by the product of the lamp's two table figures. With
    // 500 lux on 20 m² the flux is 10000; a product of 50 gives 200 W.
    return cociente(*this, flujo, it->second.first * it->second.second, "el flujo por vatio");
}

double Iluminacion::veei() const {
    // Power per m² for each 100 lux: 200 W on 20 m² at 500 lux is 10 W/m², then 10 / 500 * 100 =
    // 2. A missing or zero area or illuminance is an error, even where potencia() could answer
    // from the host's page.
    const double porSuperficie =
        cociente(*this, potencia(), numero(*this, "superficie"), "la superficie iluminada");
    return cociente(*this, porSuperficie, numero(*this, "iluminanciaMediaHorizontal"),
                    "la iluminancia") *
           100.0;
}

double Iluminacion::potenciaReal() const {
    // Without a lit area the host rates the whole power, daylight control or not.
    const auto lit = filas::numeroCampo(*this, "superficie");
    if (!lit) return potencia();
    const double superficie = *lit;
    // Nothing lit, nothing drawn.
    if (superficie == 0.0) return 0.0;
    // The owner serves as fallback for the area and gives the openings and the use profile;
    // padre() throws when there is none.
    auto p = padre();
    const auto zona = getRegistro<Zona>("zona");
    const double areaInst = zona ? numero(*zona, "superficie") : numero(*p, "superficie");
    // 1.0 means full consumption; it stays so without daylight control or when the openings give
    // no solar gain.
    double fraccionamiento = 1.0;
    if (verdadDe(*this, "controlDeLaIluminacion")) {
        try {
            const double gVis = natural::calculoRadiacionSolarHuecosParaIluminacion(
                huecosParaIluminacion(*p), areaInst, nombreZona());
            if (gVis != 0.0)
                fraccionamiento = natural::fraccionamientoConsumo(
                    p->getText("perfilDeUso"), numero(*this, "iluminanciaMediaHorizontal"), gVis);
        } catch (const modelo::ErrorModelo&) {
            // Model errors, such as the one from numero, pass unchanged; this handler must stand
            // before the general one, which adds its own prefix.
            throw;
        } catch (const std::exception& e) {
            filas::fallo(*this, "iluminación natural: " + qv4z::motivos::explicado(e));
        }
    }
    // Needed as a number even with control off, when the factor 1.0 makes the split cancel out.
    // With 200 W, 100 m² lit, 40 m² controlled and a factor of 0.5: 200 * (60 + 20) / 100 = 160 W.
    const double controlada = numero(*this, "superficieConControlIluminacion");
    const double sinControl = superficie - controlada;
    return potencia() * (sinControl + controlada * fraccionamiento) / superficie;
}

// --- primary air ---------------------------------------------------------------------------

double AirePrimario::caudalEquivalente() const {
    const double caudal = numero(*this, "caudal");
    if (!verdadDe(*this, "tieneRecuperadorDeCalor")) return caudal;
    // The recovered share counts as air not supplied: a flow of 100 with 80 % recovery leaves 20.
    // The efficiency is read only when there is a recovery unit.
    return caudal * (1.0 - numero(*this, "rendEstRecuperador") / 100.0);
}

// --- energy contributions ------------------------------------------------------------------

double ContribucionEnergetica::consumo(Servicio s) {
    // Indexed by Servicio, so the order must stay ACS, Cal, Ref. These field names do not follow
    // the sufijo pattern and cannot be built from it.
    static const char* const recuperado[] = {"calorRecuperadoACS", "calorRecuperadoCal",
                                             "frioRecuperado"};
    const int i = static_cast<int>(s);
    const double area = numero(*proyectoPadre(), "superficie");
    auto r = resultados();
    if (!r) filas::fallo(*this, "no hay resultados de la calificación");
    // Recovered energy per m² of project plus a percentage of the gross demand: 1000 over 100 m²
    // is 10, and 50 % of a demand of 40 is 20, 30 in total.
    const double demanda = r->get(std::string("ddaBruta") + sufijo(s)).comoFloat();
    return cociente(*this, numero(*this, recuperado[i]), area, "la superficie del proyecto") +
           numero(*this, (std::string("porc") + sufijo(s)).c_str()) * demanda / 100.0;
}

}  // namespace norv::interfazQiv
