// Envelope of a project: its elements by kind and contact, gross and net
// areas, volume, compactness, opening permeability and openings by orientation.
// Every element and opening counts once, with its area as stored (the
// multiplier is not applied here).
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

using Cerramientos = Proyecto::Cerramientos;

// What an element of a listing has besides its project.
modelo::Condiciones condicionesListado(const char* tipo, const char* contacto) {
    modelo::Condiciones c{{"tipo", tipo}};
    // A null contact adds no condition, so the listing takes the kind whatever its contact;
    // comparing against an empty text instead would narrow it.
    if (contacto) c.emplace_back("enContactoCon", contacto);
    return c;
}

// What a listing asks of an element: its kind, and its contact where not null.
struct TipoYContacto {
    const char* tipo;
    const char* contacto;
};

// The one table of what each listing asks for. The single listings reach it through
// condicionesListado and listados reads it directly, so a change here keeps both ways of listing
// in step.
TipoYContacto tipoYContacto(Proyecto::Listado l) {
    using L = Proyecto::Listado;
    switch (l) {
        case L::fachadas:
            return {"Fachada", nullptr};
        case L::cubiertas:
            return {"Cubierta", nullptr};
        case L::suelos:
            return {"Suelo", nullptr};
        case L::particionesHorizontalesInferiores:
            return {"Partición Interior", "horizontal inferior"};
        case L::particionesHorizontalesSuperiores:
            return {"Partición Interior", "horizontal superior"};
        case L::particionesVerticales:
            return {"Partición Interior", "vertical"};
    }
    // A value that matches no case ends here, with an empty kind and no contact condition.
    return {"", nullptr};
}

modelo::Condiciones condicionesListado(Proyecto::Listado l) {
    const auto [tipo, contacto] = tipoYContacto(l);
    return condicionesListado(tipo, contacto);
}

Cerramientos elementos(const Proyecto& p, modelo::Condiciones c) {
    // The conditions are taken by value, so adding the project to them leaves the caller's own
    // list untouched.
    c.insert(c.begin(), {"proyecto", modelo::datoDe(p)});
    return Cerramiento::objects.filter(c);
}

// For pairs of kind and contact that tipoYContacto does not give, such as "Suelo" with "terreno".
Cerramientos elementos(const Proyecto& p, const char* tipo, const char* contacto = nullptr) {
    return elementos(p, condicionesListado(tipo, contacto));
}

double sumaBruta(const Cerramientos& lista) {
    double s = 0.0;
    for (const auto& e : lista) s += e->getFloat("superficie");
    return s;
}

double sumaNeta(const Cerramientos& lista) {
    double s = 0.0;
    // The net area is worked out by each element itself, whereas sumaBruta reads the stored field.
    for (const auto& e : lista) s += e->superficieNeta();
    return s;
}

// Adds the stored, gross area of the project's elements whose contact the predicate accepts. The
// predicate gets the raw datum rather than a text, so it also decides what happens to a contact
// that is not text.
template <class Cond>
double sumaPorContacto(const Proyecto& p, Cond&& cuenta) {
    double s = 0.0;
    for (const auto& e : p.relacionados("cerramientos")) {
        if (cuenta(e->get("enContactoCon"))) s += e->getFloat("superficie");
    }
    return s;
}

bool esTexto(const modelo::Dato& d, const char* t) {
    // The order of the tests matters: the datum is read as a value, and the value as text, only
    // once each is known to be one. Anything else compares as false, so a negated call accepts it.
    return d.esValor() && d.valor().esTexto() && d.valor().comoTexto() == t;
}

}  // namespace

Cerramientos Proyecto::listadoFachadas() const {
    return elementos(*this, condicionesListado(Listado::fachadas));
}
Cerramientos Proyecto::listadoCubiertas() const {
    return elementos(*this, condicionesListado(Listado::cubiertas));
}
Cerramientos Proyecto::listadoSuelos() const {
    return elementos(*this, condicionesListado(Listado::suelos));
}
Cerramientos Proyecto::listadoSuelosTerreno() const {
    return elementos(*this, "Suelo", "terreno");
}
Cerramientos Proyecto::listadoSuelosAire() const {
    return elementos(*this, "Suelo", "aire");
}
Cerramientos Proyecto::listadoParticionesInterioresVerticales() const {
    return elementos(*this, condicionesListado(Listado::particionesVerticales));
}
Cerramientos Proyecto::listadoParticionesInterioresHorizontalesSuperiores() const {
    return elementos(*this, condicionesListado(Listado::particionesHorizontalesSuperiores));
}
Cerramientos Proyecto::listadoParticionesInterioresHorizontalesInferiores() const {
    return elementos(*this, condicionesListado(Listado::particionesHorizontalesInferiores));
}
// Result i belongs to cuales[i]. A listing asked for twice is filled twice, and one that nothing
// matches stays as an empty list in its place.
std::vector<Cerramientos> Proyecto::listados(std::span<const Listado> cuales) const {
    // Every listing asks an element its kind and some its contact: a large building has tens of
    // thousands, so each of the two is read once an element, not once a listing. A field the
    // element lacks matches nothing, as in modelo::cumple.
    const auto campo = [](const Cerramiento& e, const char* n) -> const modelo::Dato* {
        // The element is asked whether it has the name before get is called, and null stands for a
        // missing one. The pointer refers to the element's own datum, so it is used only while the
        // element is at hand.
        return e.esCampo(n) || e.tieneAtributo(n) ? &e.get(n) : nullptr;
    };
    std::vector<std::pair<modelo::Dato, std::optional<modelo::Dato>>> buscados;
    for (auto l : cuales) {
        const auto [tipo, contacto] = tipoYContacto(l);
        buscados.emplace_back(modelo::Dato(tipo),
                              contacto ? std::optional(modelo::Dato(contacto)) : std::nullopt);
    }
    std::vector<Cerramientos> res(cuales.size());
    // The project's elements in the order each listing's own walk gives them.
    for (auto& e : Cerramiento::objects.filter({{"proyecto", modelo::datoDe(*this)}})) {
        const modelo::Dato* tipo = campo(*e, "tipo");
        if (!tipo) continue;
        // Two levels of absence: an empty optional means the contact has not been read yet, a null
        // pointer inside it means the element has none. The contact is thus read at most once, and
        // only if a listing of the right kind asks for it.
        std::optional<const modelo::Dato*> contacto;
        // The loop does not stop at a match, since one element may belong to several listings.
        // With cuales = {fachadas, particionesVerticales}, a vertical "Partición Interior" fails
        // on kind at i = 0, has its contact read at i = 1 and goes into res[1].
        for (std::size_t i = 0; i < buscados.size(); ++i) {
            const auto& [t, c] = buscados[i];
            if (!(*tipo == t)) continue;
            if (c) {
                if (!contacto) contacto = campo(*e, "enContactoCon");
                if (!*contacto || !(**contacto == *c)) continue;
            }
            res[i].push_back(e);
        }
    }
    return res;
}

// Upper partitions come first, then lower ones. An element holds a single contact, so none appears
// in both halves.
Cerramientos Proyecto::listadoParticionesInterioresHorizontales() const {
    auto res = listadoParticionesInterioresHorizontalesSuperiores();
    auto inferiores = listadoParticionesInterioresHorizontalesInferiores();
    res.insert(res.end(), inferiores.begin(), inferiores.end());
    return res;
}

double Proyecto::superficieBrutaFachadas() const {
    return sumaBruta(listadoFachadas());
}
double Proyecto::superficieNetaFachadas() const {
    return sumaNeta(listadoFachadas());
}
double Proyecto::superficieBrutaCubiertas() const {
    return sumaBruta(listadoCubiertas());
}
double Proyecto::superficieNetaCubiertas() const {
    return sumaNeta(listadoCubiertas());
}
double Proyecto::superficieSuelos() const {
    return sumaNeta(listadoSuelos());
}
double Proyecto::superficieSuelosTerreno() const {
    return sumaNeta(listadoSuelosTerreno());
}
double Proyecto::superficieSuelosAire() const {
    return sumaNeta(listadoSuelosAire());
}
double Proyecto::superficieParticionesInterioresVerticales() const {
    return sumaNeta(listadoParticionesInterioresVerticales());
}
double Proyecto::superficieParticionesInterioresHorizontalesSuperiores() const {
    return sumaNeta(listadoParticionesInterioresHorizontalesSuperiores());
}
double Proyecto::superficieParticionesInterioresHorizontalesInferiores() const {
    return sumaNeta(listadoParticionesInterioresHorizontalesInferiores());
}

// Gross area against air or ground; any other contact, or one that is not text, is left out.
double Proyecto::superficieEnvolvente() const {
    return sumaPorContacto(
        *this, [](const modelo::Dato& c) { return esTexto(c, "aire") || esTexto(c, "terreno"); });
}

double Proyecto::superficieEnvolventeEnContactoConAire() const {
    return sumaPorContacto(*this, [](const modelo::Dato& c) { return esTexto(c, "aire"); });
}

// Wider than superficieEnvolvente: only "edificio" is excluded, so partitions and elements whose
// contact is not text count too.
double Proyecto::superficie_envolvente() const {
    return sumaPorContacto(*this, [](const modelo::Dato& c) { return !esTexto(c, "edificio"); });
}

// The result is an area, not a ratio: the gross sum of every element, whatever its contact.
double Proyecto::superficie_envolvente_porcentaje() const {
    return sumaPorContacto(*this, [](const modelo::Dato&) { return true; });
}

double Proyecto::superficieHuecos() const {
    double s = 0.0;
    for (const auto& h : relacionados("huecos")) s += h->getFloat("superficie");
    return s;
}

double Proyecto::permeabilidadMediaHuecos() const {
    double ponderada = 0.0, area = 0.0;
    for (const auto& h : relacionados("huecos")) {
        const auto c = h->getFloatOpt("permeabilidad");
        // An opening without a permeability is left out of both sums, so it does not pull the mean
        // towards zero.
        if (!c) continue;
        const double a = h->getFloat("superficie");
        ponderada += *c * a;
        area += a;
    }
    // Mean weighted by area: openings of 10 and 30 with permeabilities 50 and 10 give (500 + 300)
    // / 40 = 20. With no area to weigh by, the result is 0.
    return area > 0 ? ponderada / area : 0.0;
}

// Tells a mean of 0 that comes from missing values from a real one. A project without openings
// answers true, as it has no value missing.
bool Proyecto::hayPermeabilidadDeHuecos() const {
    const auto huecos = relacionados("huecos");
    return huecos.empty() || std::ranges::any_of(huecos, [](const auto& h) {
               return h->getFloatOpt("permeabilidad").has_value();
           });
}

Proyecto::Huecos Proyecto::listadoHuecosSegunOrientacion(
    const std::vector<std::string>& orientaciones) const {
    Huecos res;
    for (auto& h : Hueco::objects.filter({{"proyecto", modelo::datoDe(*this)}})) {
        const std::string o = h->orientacion();
        for (const auto& buscada : orientaciones) {
            if (o == buscada) {
                res.push_back(h);
                // Stops at the first match, so an orientation repeated in the request does not
                // list the opening twice.
                break;
            }
        }
    }
    return res;
}

double Proyecto::superficieNetaEnvolvente() const {
    // Takes off the area of all the project's openings, without looking at which element holds
    // them.
    return superficieEnvolvente() - superficieHuecos();
}

double Proyecto::superficieNetaEnvolventeAire() const {
    return superficieEnvolventeEnContactoConAire() - superficieHuecos();
}

double Proyecto::volumen() const {
    return getFloat("superficie") * getFloat("alturaMediaLibre");
}

double Proyecto::compacidad() const {
    const double envolvente = superficieEnvolvente();
    // A project with nothing against air or ground has no compactness to speak of.
    if (envolvente == 0.0) return 0.0;
    // Volume per unit of envelope: an area of 1000 with a height of 3 gives 3000, and over an
    // envelope of 1500 the result is 2.
    return volumen() / envolvente;
}

}  // namespace norv::interfazQiv
