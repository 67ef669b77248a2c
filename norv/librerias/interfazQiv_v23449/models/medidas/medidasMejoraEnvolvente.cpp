// What the envelope measures do with the base project: the area they
// rehabilitate, the elements an insulation measure was narrowed to and the
// window measure's values written into a project.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    // The order of the checks matters: the value is read only once the field is known to hold one,
    // and as text only once it is text. Anything else is simply no match.
    return d.esValor() && d.valor().esTexto() && d.valor().comoTexto() == texto;
}

// Whether one of the measure's ticked kinds is the element's. Facades against another
// building are party walls: no insulation reaches them.
bool tipoAislado(const MedidaMejoraAislamiento& m, const Cerramiento& e) {
    const char* bandera = banderaAislamiento(e);
    // The null test has to come first, since an element of no known kind has no flag name to look
    // up.
    if (!bandera || !m.getBool(bandera)) return false;
    // Wrapping in string_view compares the characters; comparing two const char* would compare
    // addresses.
    return std::string_view(bandera) != "aislaFachada" ||
           !textoDeCampoAislado(e, "enContactoCon", "edificio");
}

// These must stay the same names that banderaAislamiento returns: a kind missing here would make
// superficie_rehabilitada give 0 when it is the only one ticked.
constexpr const char* kBanderasAislamiento[] = {
    "aislaFachada",  "aislaCubierta",           "aislaSuelo",
    "aislaVertical", "aislaHorizontalSuperior", "aislaHorizontalInferior"};

}  // namespace

// Returns the name of the measure's field that covers this element, or null when no kind does. The
// caller reads that field on the measure, not on the element.
const char* banderaAislamiento(const Cerramiento& e) {
    const auto contacto = [&](const char* c) { return textoDeCampoAislado(e, "enContactoCon", c); };
    if (textoDeCampoAislado(e, "tipo", "Fachada")) return "aislaFachada";
    if (textoDeCampoAislado(e, "tipo", "Cubierta")) return "aislaCubierta";
    if (textoDeCampoAislado(e, "tipo", "Suelo")) return "aislaSuelo";
    // Past this point the element is an interior partition, and what it touches picks the flag:
    // "vertical" gives aislaVertical, while a contact not listed below gives null, so no measure
    // insulates it.
    if (!textoDeCampoAislado(e, "tipo", "Partición Interior")) return nullptr;
    if (contacto("vertical")) return "aislaVertical";
    if (contacto("horizontal superior")) return "aislaHorizontalSuperior";
    if (contacto("horizontal inferior")) return "aislaHorizontalInferior";
    return nullptr;
}

double MedidaMejoraAislamiento::superficie_rehabilitada() {
    // A measure with no kind ticked needs no project.
    if (std::none_of(std::begin(kBanderasAislamiento), std::end(kBanderasAislamiento),
                     [&](const char* b) { return getBool(b); }))
        return 0.0;
    double s = 0.0;
    // Net areas are summed over the same selection elementosAislados makes, so narrowing the
    // measure to some elements also narrows this figure.
    for (const auto& e : elementosAislados(*proyectoBase())) s += e->superficieNeta();
    return s;
}

namespace {

// Names as the host's rating matches them, for many look-ups: the texts and numbers of a
// list (a list or map among them names no element).
using NombresElementosMedida = std::unordered_set<Valor, qv4z::HashValor>;
// Something that is not a list gives an empty set, which looks the same as an empty list; callers
// that must tell them apart check the original value.
NombresElementosMedida nombresElementosMedidaDe(const Valor& lista) {
    NombresElementosMedida r;
    if (lista.esSecuencia())
        for (const auto& n : lista.comoLista())
            if (!n.esContenedor()) r.insert(n);
    return r;
}

}  // namespace

// An element must pass two filters: its kind is ticked and, if the measure was narrowed, its name
// was chosen. Matching by name lets `p` be a project other than the set's own, and elements that
// share a chosen name are all taken.
std::vector<std::shared_ptr<Cerramiento>> MedidaMejoraAislamiento::elementosAislados(
    const Proyecto& p) const {
    const Valor elegidos = nombresElementosElegidos();
    const NombresElementosMedida nombres = nombresElementosMedidaDe(elegidos);
    std::vector<std::shared_ptr<Cerramiento>> res;
    for (const auto& r : p.relacionados("cerramientos")) {
        auto e = std::dynamic_pointer_cast<Cerramiento>(r);
        if (!e || !tipoAislado(*this, *e)) continue;
        // The test is on the list being present, not on it having names. No list means the measure
        // was never narrowed and every ticked kind counts; an empty list means nothing was chosen
        // and no element passes.
        if (elegidos.esSecuencia() && !nombres.contains(e->getValor("nombre"))) continue;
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

// Turns the stored ids into records of the set's project. No list of ids gives nullopt, while a
// list whose ids find nothing gives an empty vector; nombresElementosElegidos relies on the
// difference.
std::optional<std::vector<std::shared_ptr<modelo::Model>>>
MedidaMejoraAislamiento::elementosElegidos() const {
    const Valor ids = getValor("elementos");
    if (!ids.esSecuencia()) return std::nullopt;
    std::unordered_map<std::int64_t, std::shared_ptr<modelo::Model>> porId;
    // The id is read before the pointer is moved, as std::move is only a cast until emplace takes
    // it. The loop walks a temporary vector, so the project's own list keeps its pointers.
    for (auto& e : elementosDelProyecto(*this)) porId.emplace(e->id(), std::move(e));
    std::vector<std::shared_ptr<modelo::Model>> r;
    for (const auto& id : ids.comoLista()) {
        // Entries that are not whole numbers are skipped, as are ids no longer in the project. The
        // result follows the order of the ids, and a repeated id repeats its element.
        if (!id.esEntero()) continue;
        if (const auto it = porId.find(id.comoEntero()); it != porId.end()) r.push_back(it->second);
    }
    return r;
}

Valor MedidaMejoraAislamiento::nombresElementosElegidos() const {
    const auto elegidos = elementosElegidos();
    // The empty value carries "not narrowed" on to elementosAislados, which tells it from an empty
    // list.
    if (!elegidos) return Valor();
    const std::unordered_set<const modelo::Model*> elegido = [&] {
        std::unordered_set<const modelo::Model*> r;
        for (const auto& e : *elegidos) r.insert(e.get());
        return r;
    }();
    Valor nombres = Valor::lista();
    // Walking the project again gives the names in project order and one per element: stored ids
    // 7, 3, 7 in a project that lists 3 before 7 give the name of 3, then that of 7.
    for (const auto& e : elementosDelProyecto(*this))
        if (elegido.contains(e.get())) nombres.push(e->getValor("nombre"));
    return nombres;
}

// Replaces the stored choice with the ids of the elements bearing these names and returns the
// names that matched none. Unknown names do not stop the rest from being stored. Asking for "A",
// "X", "X" when only A exists stores A's id and returns "X" once.
std::vector<std::string> MedidaMejoraAislamiento::elegirElementosPorNombre(const Valor& nombres) {
    NombresElementosMedida buscados = nombresElementosMedidaDe(nombres);
    Valor ids = Valor::lista();
    NombresElementosMedida hallados;
    for (const auto& e : elementosDelProyecto(*this)) {
        const Valor& nombre = e->getValor("nombre");
        // There is no stop at the first match: each element with a wanted name adds its id, so a
        // shared name selects them all.
        if (!buscados.contains(nombre)) continue;
        ids.push(Valor(static_cast<std::int64_t>(e->id())));
        hallados.insert(nombre);
    }
    set("elementos", ids);
    std::vector<std::string> faltan;
    // Erasing from `buscados` comes last in the condition and succeeds once per name, which keeps
    // a name asked for twice from being reported twice.
    if (nombres.esSecuencia())
        for (const auto& n : nombres.comoLista())
            if (!n.esContenedor() && !hallados.contains(n) && buscados.erase(n))
                faltan.push_back(n.strEnMensaje());
    return faltan;
}

std::vector<std::string> MedidaMejoraHueco::orientacionesMarcadas() const {
    std::vector<std::string> res;
    for (const auto& [flag, nombre] : kMarcasOrientacionHueco)
        if (getValor(flag).verdad()) res.emplace_back(nombre);
    return res;
}

double MedidaMejoraHueco::superficie_rehabilitada() {
    const auto orientaciones = orientacionesMarcadas();
    // With no orientation marked the base project is not touched, so the area is 0 even without
    // one.
    if (orientaciones.empty()) return 0.0;
    double s = 0.0;
    for (const auto& h : proyectoBase()->listadoHuecosSegunOrientacion(orientaciones))
        s += h->getFloat("superficie");
    return s;
}

// Writes the measure's window values into the given project, which need not be the base project.
// All figures are read and checked before the first opening changes, so a bad one throws and
// leaves the project as it was.
void MedidaMejoraHueco::exportarComoCasoBase(const std::shared_ptr<Proyecto>& proyecto) {
    if (!proyecto) throw ErrorMedidaMejora(descripcion() + ": exportarComoCasoBase sin proyecto");
    // A value of a checked property, as a number; an empty text is no value
    // where the dialog allows leaving it blank.
    const auto numero = [&](const char* campo, bool vacioPermitido) -> std::optional<double> {
        const Valor& v = getValor(campo);
        // Where blank is not allowed, an empty text goes on to the number check below like any
        // other value.
        if (vacioPermitido && v.esTexto() && v.empty()) return std::nullopt;
        // As the host rates the measure: "1,6" is 1.6.
        auto x = qv4z::cifraDelAnfitrion(v);
        // Zero is accepted; only unreadable and negative figures are refused.
        if (!x || *x < 0.0)
            throw ErrorMedidaMejora(descripcion() + ": " + campo + ": '" + qv4z::extractoStr(v) +
                                    "' no es un número válido");
        return x;
    };
    // An empty optional means "leave the opening's value alone", whether because the box is
    // unticked or the figure was left blank.
    std::optional<double> uVidrio, gVidrio, uMarco, permeabilidad, porcMarco;
    // Figures under an unticked box are not even read, so a malformed one there raises nothing.
    if (getValor("propiedadesVidrioCheck").verdad()) {
        uVidrio = numero("nuevaUvidrio", false);
        gVidrio = numero("nuevoFS", false);
    }
    if (getValor("propiedadesMarcoCheck").verdad()) uMarco = numero("nuevaUmarco", true);
    if (getValor("permeabilidadCheck").verdad()) permeabilidad = numero("permeabilidadAire", true);
    if (getValor("porcentajeMarcoCheck").verdad()) porcMarco = numero("porcentajeMarco", true);

    const auto orientaciones = orientacionesMarcadas();
    // This comes after the checks on purpose of order: a bad figure under a ticked box throws even
    // when no orientation is marked.
    if (orientaciones.empty()) return;
    for (const auto& h : proyecto->listadoHuecosSegunOrientacion(orientaciones)) {
        // Only the known-values opening keeps glass and frame values of its own.
        const auto poner = [&](const char* campo, const std::optional<double>& x) {
            // Both conditions guard the write: a figure was given and this kind of opening has the
            // field. With only the frame box ticked and nuevaUmarco "1,6", UmarcoConocido becomes
            // 1.6 where it exists and the other four fields stay as they were.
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
