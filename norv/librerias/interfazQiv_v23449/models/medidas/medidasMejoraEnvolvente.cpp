// What the envelope measures do with the base project: the area they
// rehabilitate, the elements an insulation measure was narrowed to and the
// window measure's values written into a project.
#include <algorithm>
#include <iterator>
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

bool textoDeCampoAislado(const modelo::Model& r, const char* campo, const char* texto) {
    const auto& d = r.get(campo);
    return d.esValor() && d.valor().esTexto() && d.valor().comoTexto() == texto;
}

// Whether one of the measure's ticked kinds is the element's. Facades against another
// building are party walls: no insulation reaches them.
bool tipoAislado(const MedidaMejoraAislamiento& m, const Cerramiento& e) {
    const auto contacto = [&](const char* c) { return textoDeCampoAislado(e, "enContactoCon", c); };
    if (textoDeCampoAislado(e, "tipo", "Fachada"))
        return m.getBool("aislaFachada") && !contacto("edificio");
    if (textoDeCampoAislado(e, "tipo", "Cubierta")) return m.getBool("aislaCubierta");
    if (textoDeCampoAislado(e, "tipo", "Suelo")) return m.getBool("aislaSuelo");
    if (!textoDeCampoAislado(e, "tipo", "Partición Interior")) return false;
    return (m.getBool("aislaVertical") && contacto("vertical")) ||
           (m.getBool("aislaHorizontalSuperior") && contacto("horizontal superior")) ||
           (m.getBool("aislaHorizontalInferior") && contacto("horizontal inferior"));
}

constexpr const char* kBanderasAislamiento[] = {
    "aislaFachada",  "aislaCubierta",           "aislaSuelo",
    "aislaVertical", "aislaHorizontalSuperior", "aislaHorizontalInferior"};

}  // namespace

double MedidaMejoraAislamiento::superficie_rehabilitada() {
    // A measure with no kind ticked needs no project.
    if (std::none_of(std::begin(kBanderasAislamiento), std::end(kBanderasAislamiento),
                     [&](const char* b) { return getBool(b); }))
        return 0.0;
    double s = 0.0;
    for (const auto& e : elementosAislados(*proyectoBase())) s += e->superficieNeta();
    return s;
}

std::vector<std::shared_ptr<Cerramiento>> MedidaMejoraAislamiento::elementosAislados(
    const Proyecto& p) const {
    const Valor elegidos = nombresElementosElegidos();
    std::vector<std::shared_ptr<Cerramiento>> res;
    for (const auto& r : p.relacionados("cerramientos")) {
        auto e = std::dynamic_pointer_cast<Cerramiento>(r);
        if (!e || !tipoAislado(*this, *e)) continue;
        if (elegidos.esSecuencia() && !elegidos.contiene(e->getValor("nombre"))) continue;
        res.push_back(std::move(e));
    }
    return res;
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
