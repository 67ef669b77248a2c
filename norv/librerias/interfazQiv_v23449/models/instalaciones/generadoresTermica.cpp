// Seasonal efficiencies of the estimated generators: computed by the host at
// every read, nothing kept.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "plataforma/qv4z/Instalaciones/funcionCalculoRendimientoEstacional/funcionCalculoRendimientoEstacional.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// A service the kind estimates (hot water, heating) asks the host; cooling
// and services not covered give "".
template <class T>
Valor rendEstimado(T& g, Servicio s) {
    // The service only decides whether to ask. The calculation takes no service, so hot water and
    // heating of one generator are worked out from the same inputs, once for each read.
    if (s == Servicio::Ref || !g.cubre(s)) return Valor("");
    return g.calculoPropiedadesTermicas();
}

// The order of the names is the order of the list, which the host reads by position.
Valor lista(const modelo::Model& r, std::initializer_list<const char*> campos) {
    Valor v = Valor::lista();
    for (const char* c : campos) v.push(valorDe(r, c));
    return v;
}

}  // namespace

// Joins the data common to the estimated generators with those of one kind. The climate zone,
// programme and use profile come from the parent of the installation, hence the cast from
// EquipoGeneracion to Instalacion.
Valor calculoRendimientoHost(EquipoGeneracion& g, const qv4z::Kwargs& datosConcretos) {
    auto* instalacion = dynamic_cast<Instalacion*>(&g);
    if (!instalacion) filas::fallo(g, "el generador no es una instalación");
    const auto p = instalacion->padre();
    const auto palabra = g.tipoInstalacion();
    // Without an installation word the host gets none for tipoInstalacion, not an empty text.
    qv4z::Kwargs kw{
        {"zonaHE1", valorDe(*p, "HE1")},
        {"programa", valorDe(*p, "programa")},
        {"tipoEdificio", valorDe(*p, "perfilDeUso")},
        {"tipoInstalacion", palabra ? Valor(*palabra) : Valor()},
        {"modoDefinicion", Valor(g.modoDefinicion())},
        {"tipoEquipo", valorDe(g, "tipo")},
        {"combustible", valorDe(g, "combustible")},
    };
    // Added last by assignment, so a key equal to one above would replace it. The three sets below
    // share no key with the common ones.
    for (const auto& [k, v] : datosConcretos) kw[k] = v;
    return qv4z::Instalaciones::funcionCalculoRendimientoEstacional::
        calculoRendimientoMedioEstacional(kw);
}

Valor CalderaEstimada::rendEst(Servicio s) {
    return rendEstimado(*this, s);
}
// rendEst comes here through rendEstimado once the service has passed its check; a direct call
// skips that check and asks the host anyway.
Valor CalderaEstimada::calculoPropiedadesTermicas() {
    return calculoRendimientoHost(*this, getDatosConcretosCalculoPropiedadesTermicas());
}
// The keys are the host's parameter names, not the field names: Bcomb travels as cargaMediaCaldera
// and estadoCaldera as aislanteCaldera. Values are passed without conversion.
qv4z::Kwargs CalderaEstimada::getDatosConcretosCalculoPropiedadesTermicas() const {
    return {{"aislanteCaldera", valorDe(*this, "estadoCaldera")},
            {"rendCombCaldera", valorDe(*this, "rendCombustion")},
            {"potenciaCaldera", valorDe(*this, "potencia")},
            {"cargaMediaCaldera", valorDe(*this, "Bcomb")}};
}

Valor CalderaEstimadaPorCurva::rendEst(Servicio s) {
    return rendEstimado(*this, s);
}
Valor CalderaEstimadaPorCurva::calculoPropiedadesTermicas() {
    return calculoRendimientoHost(*this, getDatosConcretosCalculoPropiedadesTermicas());
}
// The nominal efficiency goes under rendNominalPG here, while the heater sends the same field as
// rendNominal. The coefficients must stay in the order c1 to c4.
qv4z::Kwargs CalderaEstimadaPorCurva::getDatosConcretosCalculoPropiedadesTermicas() const {
    // The minimum supply temperature twice: the outlet temperature is not passed.
    return {{"curvaRendimiento", lista(*this, {"c1", "c2", "c3", "c4"})},
            {"rendNominalPG", valorDe(*this, "rendNominal")},
            {"factorCargaMinimo", valorDe(*this, "factorCargaParcialMinimo")},
            {"factorCargaMaximo", valorDe(*this, "factorCargaParcialMaximo")},
            {"potNominal", valorDe(*this, "potencia")},
            {"temperaturas",
             lista(*this, {"temperaturaMinimaImpulsionAgua", "temperaturaMaximaImpulsionAgua",
                           "temperaturaMinimaImpulsionAgua"})}};
}

Valor EfectoJouleEstimada::rendEst(Servicio s) {
    return rendEstimado(*this, s);
}
Valor EfectoJouleEstimada::calculoPropiedadesTermicas() {
    return calculoRendimientoHost(*this, getDatosConcretosCalculoPropiedadesTermicas());
}
// The nominal efficiency is all this kind adds to the common data.
qv4z::Kwargs EfectoJouleEstimada::getDatosConcretosCalculoPropiedadesTermicas() const {
    return {{"rendNominal", valorDe(*this, "rendNominal")}};
}

}  // namespace norv::interfazQiv
