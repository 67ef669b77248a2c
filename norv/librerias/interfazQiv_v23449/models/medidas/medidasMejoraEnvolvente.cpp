// What the envelope measures do with the base project: the area they
// rehabilitate, the elements an insulation measure was narrowed to and the
// window measure's values written into a project.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// Facades against another building are party walls: no insulation reaches them.
double superficieNetaFachadasExteriores(const Proyecto& p) {
    double s = 0.0;
    for (const auto& e : p.listadoFachadas())
        if (!(e->get("enContactoCon") == modelo::Dato("edificio")))
            s += superficieNetaCerramiento(*e);
    return s;
}

}  // namespace

double MedidaMejoraAislamiento::superficie_rehabilitada() {
    using Area = double (*)(const Proyecto&);
    const std::pair<const char*, Area> pares[] = {
        {"aislaFachada", &superficieNetaFachadasExteriores},
        {"aislaCubierta", [](const Proyecto& p) { return p.superficieNetaCubiertas(); }},
        {"aislaSuelo", [](const Proyecto& p) { return p.superficieSuelos(); }},
        {"aislaVertical",
         [](const Proyecto& p) { return p.superficieParticionesInterioresVerticales(); }},
        {"aislaHorizontalSuperior",
         [](const Proyecto& p) {
             return p.superficieParticionesInterioresHorizontalesSuperiores();
         }},
        {"aislaHorizontalInferior",
         [](const Proyecto& p) {
             return p.superficieParticionesInterioresHorizontalesInferiores();
         }},
    };
    double s = 0.0;
    for (const auto& [flag, area] : pares)
        if (getValor(flag).verdad()) s += area(*proyectoBase());
    return s;
}

namespace {

// The project's elements, or none when the measure has no set or project.
std::vector<std::shared_ptr<modelo::Model>> elementosDelProyecto(const MedidaMejora& m) {
    const auto c = m.conjunto();
    const auto p = c ? c->getRegistro<Proyecto>("proyecto") : nullptr;
    if (!p) return {};
    const auto r = p->relacionados("cerramientos");
    return {r.begin(), r.end()};
}

}  // namespace

std::optional<std::vector<std::shared_ptr<modelo::Model>>>
MedidaMejoraAislamiento::elementosElegidos() const {
    const Valor ids = getValor("elementos");
    if (!ids.esSecuencia()) return std::nullopt;
    const auto todos = elementosDelProyecto(*this);
    std::vector<std::shared_ptr<modelo::Model>> r;
    for (const auto& id : ids.comoLista()) {
        if (!id.esEntero()) continue;
        const auto it = std::find_if(todos.begin(), todos.end(),
                                     [&](const auto& e) { return e->id() == id.comoEntero(); });
        if (it != todos.end()) r.push_back(*it);
    }
    return r;
}

Valor MedidaMejoraAislamiento::nombresElementosElegidos() const {
    const auto elegidos = elementosElegidos();
    if (!elegidos) return Valor();
    Valor nombres = Valor::lista();
    for (const auto& e : elementosDelProyecto(*this))
        if (std::find(elegidos->begin(), elegidos->end(), e) != elegidos->end())
            nombres.push(e->getValor("nombre"));
    return nombres;
}

void MedidaMejoraAislamiento::elegirElementosPorNombre(const Valor& nombres) {
    Valor ids = Valor::lista();
    for (const auto& e : elementosDelProyecto(*this))
        if (nombres.esSecuencia() && nombres.contiene(e->getValor("nombre")))
            ids.push(Valor(static_cast<std::int64_t>(e->id())));
    set("elementos", ids);
}

std::vector<std::string> MedidaMejoraHueco::orientacionesMarcadas() const {
    std::vector<std::string> res;
    for (const auto& [flag, nombre] : kMarcasOrientacionHueco)
        if (getValor(flag).verdad()) res.emplace_back(nombre);
    return res;
}

double MedidaMejoraHueco::superficie_rehabilitada() {
    const auto orientaciones = orientacionesMarcadas();
    if (orientaciones.empty()) return 0.0;
    double s = 0.0;
    for (const auto& h : proyectoBase()->listadoHuecosSegunOrientacion(orientaciones))
        s += h->getFloat("superficie");
    return s;
}

void MedidaMejoraHueco::exportarComoCasoBase(const std::shared_ptr<Proyecto>& proyecto) {
    if (!proyecto) throw ErrorMedidaMejora(descripcion() + ": exportarComoCasoBase sin proyecto");
    // A value of a checked property, as a number; an empty text is no value
    // where the dialog allows leaving it blank.
    const auto numero = [&](const char* campo, bool vacioPermitido) -> std::optional<double> {
        const Valor& v = getValor(campo);
        if (vacioPermitido && v.esTexto() && v.empty()) return std::nullopt;
        auto x = qv4z::leerNumero(v, {.comaDecimal = false, .noFinitos = false});
        if (!x || *x < 0.0)
            throw ErrorMedidaMejora(descripcion() + ": " + campo + ": '" + qv4z::extractoStr(v) +
                                    "' no es un número válido");
        return x;
    };
    std::optional<double> uVidrio, gVidrio, uMarco, permeabilidad, porcMarco;
    if (getValor("propiedadesVidrioCheck").verdad()) {
        uVidrio = numero("nuevaUvidrio", false);
        gVidrio = numero("nuevoFS", false);
    }
    if (getValor("propiedadesMarcoCheck").verdad()) uMarco = numero("nuevaUmarco", true);
    if (getValor("permeabilidadCheck").verdad()) permeabilidad = numero("permeabilidadAire", true);
    if (getValor("porcentajeMarcoCheck").verdad()) porcMarco = numero("porcentajeMarco", true);

    const auto orientaciones = orientacionesMarcadas();
    if (orientaciones.empty()) return;
    for (const auto& h : proyecto->listadoHuecosSegunOrientacion(orientaciones)) {
        // Only the known-values opening keeps glass and frame values of its own.
        const auto poner = [&](const char* campo, const std::optional<double>& x) {
            if (x && h->esCampo(campo)) h->set(campo, *x);
        };
        poner("UvidrioConocido", uVidrio);
        poner("GvidrioConocido", gVidrio);
        poner("UmarcoConocido", uMarco);
        poner("permeabilidad", permeabilidad);
        poner("porcMarco", porcMarco);
    }
}

}  // namespace norv::interfazQiv
