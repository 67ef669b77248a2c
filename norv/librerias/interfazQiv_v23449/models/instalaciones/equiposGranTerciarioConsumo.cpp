// Annual consumption of fans, pumps and cooling towers: the arithmetic as
// functions of plain numbers, then the records that feed them. Nothing is
// cached: every read asks the host profile and model again.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciarioConsumo.h"

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Instalaciones/equipos/equipos.h"
#include "plataforma/qv4z/Instalaciones/perfilesTerciario/perfilesTerciario.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

namespace consumoGranTerciario {

// With power 2, 1000 h with demand, a 3000 h season and fraction 0.25 this gives 2000 + 2000 × 2 ×
// 0.25 = 3000.0. Without `sinDemanda` only the first product counts.
double estimado(double potencia, double horas, std::optional<SinDemanda> sinDemanda) {
    double consumo = potencia * horas;
    if (sinDemanda) {
        const double adicionales = std::max(0.0, sinDemanda->horasTemporada - horas);
        consumo += adicionales * potencia * sinDemanda->fraccion;
    }
    // Rounding comes once, after both parts are summed, so the parts carry no rounding error of
    // their own.
    return qv4z::redondear(consumo, 1);
}

// Energy split evenly between the bins centred at 0.45 and 0.95 weighs 1.111 and 0.526, so the
// time shares are 0.679 and 0.321: low load needs more hours for the same energy.
Reparto repartoTiempo(const Reparto& energia) {
    Reparto a{};
    double suma = 0.0;
    for (std::size_t k = 0; k < kTramos; ++k) {
        a[k] = energia[k] / centroTramo(k);
        suma += a[k];
    }
    // A profile without demand leaves no time in any bin.
    if (suma == 0.0) return Reparto{};
    // The zero case has already returned, so this never divides by zero and the shares add up to
    // 1.
    for (double& x : a) x /= suma;
    return a;
}

// Unlike `estimado`, this takes the hours without demand already as a difference, and the fraction
// goes into `potFCP` as a load instead of multiplying the power.
double cargaParcial(const Reparto& energia, const std::function<double(double)>& potFCP,
                    double horas, std::optional<double> horasAdicionales,
                    double fraccionSinDemanda) {
    const Reparto t = repartoTiempo(energia);
    double media = 0.0;
    // The mean power is weighted by time. A profile of ten zeros makes it 0, and then only the
    // hours without demand can add consumption.
    for (std::size_t k = 0; k < kTramos; ++k) media += potFCP(centroTramo(k)) * t[k];
    double consumo = media * horas;
    if (horasAdicionales) consumo += std::max(0.0, *horasAdicionales) * potFCP(fraccionSinDemanda);
    return qv4z::redondear(consumo, 1);
}

}  // namespace consumoGranTerciario

namespace {

namespace cg = consumoGranTerciario;
namespace eq = qv4z::Instalaciones::equipos;
namespace pt = qv4z::Instalaciones::perfilesTerciario;

// Nothing is returned after `fallo`, so that call must not come back. A missing input therefore
// stops the calculation instead of counting as 0.
double numeroObligado(const modelo::Model& r, const char* campo) {
    if (auto x = filas::numeroCampo(r, campo)) return *x;
    filas::fallo(r, std::string("falta ") + campo + " para calcular el consumo");
}

// A field that holds no value, or a value that is not text, reads as an empty text.
std::string texto(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : std::string();
}

// The demand profile of the service; a tower always takes the cooling one;
// any other service has all its time in the top bin.
cg::Reparto perfil(const EquipoElectricoGranTerciario& r) {
    // A missing service list is the mark of a tower here and in `cargaParcialDe`.
    const bool torre = r.politica().listaServicios == nullptr;
    const std::string servicio = torre ? "Refrigeración" : texto(r, "servicio");
    if (servicio != "Calefacción" && servicio != "Refrigeración") {
        cg::Reparto plena{};
        // The top bin has its centre at 0.95, so the mean power becomes `potFCP(0.95)`, not the
        // power at full load.
        plena[cg::kTramos - 1] = 1.0;
        return plena;
    }
    // Only heating and cooling get this far; they need the parent's programme, use and zone. A
    // residential programme overrides whatever use profile is stored.
    auto p = r.padre();
    const std::string uso =
        texto(*p, "programa") == "Residencial" ? "Residencial" : texto(*p, "perfilDeUso");
    const std::string zona = texto(*p, "HE1");
    // Both branches are cast to one type because a conditional expression needs a common one.
    const pt::PerfilDemanda perfil =
        servicio == "Calefacción"
            ? static_cast<pt::PerfilDemanda>(pt::PerfilDemandaCalefaccion(zona, uso))
            : static_cast<pt::PerfilDemanda>(pt::PerfilDemandaRefrigeracion(zona, uso));
    cg::Reparto e{};
    for (std::size_t k = 0; k < cg::kTramos; ++k) e[k] = perfil[k];
    return e;
}

// `Modelo` only has to offer `potFCP(double)`, so steps and curve share this path.
template <class Modelo>
double cargaParcialDe(EquipoElectricoGranTerciario& r, const Modelo& modelo) {
    const double horas = numeroObligado(r, "numeroHorasHayDemanda");
    const cg::Reparto e = perfil(r);
    const auto potFCP = [&modelo](double x) { return modelo.potFCP(x); };
    // Towers never run without demand.
    const bool torre = r.politica().listaServicios == nullptr;
    // Season and fraction are demanded only below this return, so a record that stops with the
    // demand may lack them.
    if (torre || !r.get("funcionaCuandoNoHayDemanda").verdad())
        return cg::cargaParcial(e, potFCP, horas);
    // The difference may be negative: a 3000 h season with 3500 h of demand passes -500, which
    // `cargaParcial` counts as 0.
    return cg::cargaParcial(e, potFCP, horas, numeroObligado(r, "numeroHorasTemporada") - horas,
                            numeroObligado(r, "fraccionPotenciaNoHayDemanda"));
}

}  // namespace

// The base has no formula; each mode part brings its own override.
double EquipoElectricoGranTerciario::consumo() {
    sinGancho(*this, "consumo");
}

// The stored figure is returned as it is, with no rounding.
double EquipoElectricoGranTerciarioConocido::consumo() {
    return numeroObligado(*this, "consumo");
}

double EquipoElectricoGranTerciarioEstimado::consumo() {
    const double p = numeroObligado(*this, "potencia");
    const double h = numeroObligado(*this, "numeroHorasHayDemanda");
    std::optional<cg::SinDemanda> sinDemanda;
    if (get("funcionaCuandoNoHayDemanda").verdad())
        sinDemanda = cg::SinDemanda{numeroObligado(*this, "numeroHorasTemporada"),
                                    numeroObligado(*this, "fraccionPotenciaNoHayDemanda")};
    return cg::estimado(p, h, sinDemanda);
}

// The fractions pass through the same texts that `completarFila` writes to the host row and are
// parsed back, so estimate and row start from the same figures.
double EquipoElectricoGranTerciarioEstimadoPorEscalones::consumo() {
    eq::EquipoPorEscalones modelo;
    const auto textos = arrayFraccionPotenciaEscalones();
    for (std::size_t k = 0; k < textos.size(); ++k) {
        // The index gives the load of the step: k = 0 is 0.1 and k = 9 is 1.0. This relies on the
        // order of `kCamposEscalones`.
        modelo.fcp.push_back(static_cast<double>(k) / 10.0 + 0.1);
        modelo.escalonesPotencia.push_back(filas::numero(textos[k], *this, kCamposEscalones[k]));
    }
    modelo.potenciaElectricaNominal = numeroObligado(*this, "potencia");
    return cargaParcialDe(*this, modelo);
}

// All four coefficients and the power are obligatory; the first one missing stops the calculation
// under its own name.
double EquipoElectricoGranTerciarioEstimadoPorCurva::consumo() {
    eq::EquipoPorCurva modelo;
    modelo.c1 = numeroObligado(*this, "c1");
    modelo.c2 = numeroObligado(*this, "c2");
    modelo.c3 = numeroObligado(*this, "c3");
    modelo.c4 = numeroObligado(*this, "c4");
    modelo.potenciaElectricaNominal = numeroObligado(*this, "potencia");
    return cargaParcialDe(*this, modelo);
}

}  // namespace norv::interfazQiv
