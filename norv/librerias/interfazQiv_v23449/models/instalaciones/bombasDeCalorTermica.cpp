// Seasonal efficiencies of heat pumps, worked out by the host at every read,
// and the COP and EER that follow from them.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// Element i of the host's answer; an error naming the record when it has none.
Valor elemento(const modelo::Model& r, const Valor& resultado, int i) {
    if (!resultado.esSecuencia() || static_cast<int>(resultado.size()) <= i)
        filas::fallo(r, "el cálculo del rendimiento estacional no dio el valor " +
                            std::to_string(i) + " (" + resultado.reprEnMensaje() + ")");
    return resultado[i];
}

}  // namespace

std::optional<double> BombaDeCalor::cop(Servicio s) {
    auto* g = dynamic_cast<EquipoGeneracion*>(this);
    if (!g || !g->cubre(s)) return std::nullopt;
    const Valor r = g->rendEst(s);
    if (!r.esNumero())
        filas::fallo(*this, std::string("sin rendimiento estacional de ") + sufijo(s));
    return r.comoFloat() / 100.0;
}

qv4z::Kwargs BombaDeCalorEstimada::getDatosConcretosCalculoPropiedadesTermicas() const {
    // Only a generator of heating alone or cooling alone shares its load.
    const bool propios = cubreSolo(*this, Servicio::Cal) || cubreSolo(*this, Servicio::Ref);
    const Valor tipo = valorDe(*this, "tipoBombaDeCalor");
    return {
        {"rendNominalACS", valorDe(*this, "rendNominalACS")},
        {"rendNominalCal", valorDe(*this, "rendNominalCal")},
        {"rendNominalRef", valorDe(*this, "rendNominalRef")},
        {"variosGeneradoresCheck",
         propios ? valorDe(*this, "existenVariosGeneradores") : Valor(false)},
        {"fraccionPotencia", propios ? valorDe(*this, "fraccionPotenciaAportada") : Valor(1.0)},
        {"fraccionPotenciaEntrada", propios ? valorDe(*this, "fraccionPotenciaEntra") : Valor(0.0)},
        {"tipoBdC", tipo.esNone() ? Valor("") : tipo}};
}

Valor BombaDeCalorEstimada::calculoPropiedadesTermicas() {
    // Hot water with cooling and no heating has no installation type: the host
    // would have nothing to answer for.
    if (!tipoInstalacion())
        filas::fallo(*this, "los servicios cubiertos no forman un tipo de instalación");
    const Valor r = calculoRendimientoHost(*this, getDatosConcretosCalculoPropiedadesTermicas());
    if (cubreSolo(*this, Servicio::ACS)) return Valor::lista({r, Valor(), Valor()});
    // One answer per covered service, in service order.
    Valor triple = Valor::lista({Valor(), Valor(), Valor()});
    int i = 0;
    for (Servicio s : kServicios)
        if (cubre(s)) triple[static_cast<int>(s)] = elemento(*this, r, i++);
    return triple;
}

Valor BombaDeCalorEstimada::rendEst(Servicio s) {
    if (!cubre(s)) return Valor();
    return calculoPropiedadesTermicas()[static_cast<int>(s)];
}

qv4z::Kwargs BombaDeCalorEstimadaPorCurva::getDatosConcretosCalculoPropiedadesTermicas() const {
    qv4z::Kwargs kw{{"curvaRendimiento", getArrayCurvaRendimiento()},
                    {"rendNominalPG", valorDe(*this, "rendNominal")},
                    {"factorCargaMinimo", valorDe(*this, "factorCargaParcialMinimo")},
                    {"factorCargaMaximo", valorDe(*this, "factorCargaParcialMaximo")},
                    {"potNominal", valorDe(*this, "potencia")},
                    {"temperaturaAmbienteInt", valorDe(*this, "temperatura")}};
    if (tipoInstalacion() == "refrigeracion") kw["tipoBdC"] = valorDe(*this, "tipoBombaDeCalor");
    return kw;
}

Valor BombaDeCalorEstimadaPorCurva::calculoPropiedadesTermicas() {
    if (!tipoInstalacion())
        filas::fallo(*this, "los servicios cubiertos no forman un tipo de instalación");
    return calculoRendimientoHost(*this, getDatosConcretosCalculoPropiedadesTermicas());
}

Valor BombaDeCalorEstimadaPorCurva::rendEst(Servicio s) {
    if (!cubre(s)) return Valor();
    return calculoPropiedadesTermicas();
}

}  // namespace norv::interfazQiv
