/*
 * Turns the loosely typed values handed over by the host into one DatosCertificado.
 * leerDatosCertificado first refuses a building without a usable rating, then fills the record
 * from three kinds of source: positions in the host's arrays, attributes read by name from the
 * results object, and the list of improvement groups. The small helpers absorb missing or mistyped
 * items as an empty text, a null pointer or an empty optional, so after the opening checks a gap
 * in the data leaves a field blank instead of stopping the read.
 */
#include "plataforma/qv4z/moduloXML/datosCertificado.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "plataforma/qv4z/valor/combustiblesHost.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace qv4z::moduloXML {

namespace {

// Positions in the host arrays.
constexpr int kAdminNombre = 0, kAdminDireccion = 1, kAdminMunicipio = 2, kAdminProvincia = 3,
              kAdminOtroMunicipio = 4, kAdminCodigoPostal = 14, kAdminCatastro = 15;
constexpr int kGenZonaHE1 = 4, kGenSuperficie = 6, kGenAno = 19;
constexpr int kInfComentarios = 3, kInfFecha = 5, kInfVisita = 6;

// Name endings joined to an indicator's name, as in "emisiones_limiteAB". Their order matters:
// indicador compares each limit with the one before it.
constexpr const char* kLimites[] = {"AB", "BC", "CD", "DE", "EF", "FG"};

// Null when the value is no sequence or is too short, which lets callers pass None or a cut-down
// list. Just the upper end is checked, so i must not be negative. The pointer leads into the list
// and must not outlive it.
const Valor* itemSeguro(const Valor& lista, int i) {
    if (!lista.esSecuencia() || i >= static_cast<int>(lista.size())) return nullptr;
    return &lista.item(i);
}

// A null pointer, None and any value that is neither text nor number all give an empty text, so a
// caller cannot tell a missing item from an unusable one.
std::string texto(const Valor* v) {
    if (v == nullptr || v->esNone()) return {};
    if (v->esTexto()) return v->comoTexto();
    if (v->esNumero()) return v->str();
    return {};
}

// A number, or a text holding only a number (host arrays keep areas as texts).
std::optional<double> numero(const Valor& v) {
    // Turned away before the conversion is tried, so that a True does not end up as a figure.
    if (v.esBool()) return std::nullopt;
    return qv4z::cifraDelAnfitrion(v);
}

std::optional<double> atributoNumero(const ObjetoHost& o, const std::string& nombre) {
    if (!o.has(nombre)) return std::nullopt;
    return numero(o.get(nombre));
}

// [d, m, y] -> "d/m/y"; a plain text is kept.
std::string fecha(const Valor* v) {
    if (v == nullptr) return {};
    if (v->esSecuencia()) {
        std::string r;
        for (const Valor& parte : v->comoLista()) {
            const std::string t = texto(&parte);
            // One blank part discards the whole date, since "3//2021" would mislead: "3", "5",
            // "2021" give "3/5/2021", but "3", "", "2021" gives an empty text. It also means r is
            // empty just for the first part, which is what the separator test relies on.
            if (t.empty()) return {};
            r += (r.empty() ? "" : "/") + t;
        }
        return r;
    }
    return texto(v);
}

// Value, letter and limits are read independently, so a bad one does not cost the others. A letter
// such as "b" or "A+" is dropped, and Indicador::completo() is then false.
Indicador indicador(const ObjetoHost& r, const std::string& nombre) {
    Indicador ind;
    ind.valor = atributoNumero(r, nombre);
    if (r.has(nombre + "_nota")) {
        std::string nota = texto(&r.get(nombre + "_nota"));
        if (nota.size() == 1 && nota[0] >= 'A' && nota[0] <= 'G') ind.nota = nota;
    }
    std::array<double, 6> lim{};
    for (int i = 0; i < 6; ++i) {
        auto v = atributoNumero(r, nombre + "_limite" + kLimites[i]);
        // The limits are kept as a full set or not at all: a missing one, or one lower than its
        // predecessor, returns before ind.limites is set. With 5, 9, 8 the third stops the loop;
        // 5, 9, 9 passes, as equal neighbours are accepted.
        if (!v || (i > 0 && *v < lim[i - 1])) return ind;
        lim[i] = *v;
    }
    ind.limites = lim;
    return ind;
}

// Serves both the main building and the improved building of each group. Null covers every way of
// having no results: not an object, no datosResultados, or one that is not an object itself.
std::shared_ptr<ObjetoHost> resultados(const Valor& edificio) {
    if (!edificio.esObjeto()) return nullptr;
    auto o = edificio.comoObjeto();
    if (!o || !o->has("datosResultados")) return nullptr;
    const Valor& r = o->get("datosResultados");
    return r.esObjeto() ? r.comoObjeto() : nullptr;
}

// A results object the rating left empty says so with `calculado` false.
bool calificado(const ObjetoHost& r) {
    return !r.has("calculado") || r.get("calculado").verdad();
}

}  // namespace

// The three refusals go from the outside in, each relying on the previous one: an object, then its
// results, then a rating that succeeded.
DatosCertificado leerDatosCertificado(const Valor& objEdificio, const Valor& datosAdmin,
                                      const Valor& listadoConjuntosMMUsuario,
                                      const Valor& datosConfiguracionInforme) {
    if (!objEdificio.esObjeto())
        throw ErrorCertificacion("no hay edificio calculado (objEdificio es " +
                                 std::string(objEdificio.nombreTipo()) + ")");
    auto res = resultados(objEdificio);
    if (!res)
        throw ErrorCertificacion(
            "el edificio no tiene resultados de la calificación (falta datosResultados)");
    // resultados gave a result just after finding this same object pointer non-null, so the
    // dereference must stay below that check.
    const ObjetoHost& edificio = *objEdificio.comoObjeto();
    if (!calificado(*res)) {
        // The reason is kept on the building, not on its results object; without one the message
        // ends after the general phrase.
        std::string motivo =
            edificio.has("mensajeError") ? texto(&edificio.get("mensajeError")) : "";
        throw ErrorCertificacion("el edificio no se ha podido calificar" +
                                 (motivo.empty() ? std::string() : ": " + motivo));
    }

    DatosCertificado d;
    d.nombreEdificio = texto(itemSeguro(datosAdmin, kAdminNombre));
    d.direccion = texto(itemSeguro(datosAdmin, kAdminDireccion));
    d.municipio = texto(itemSeguro(datosAdmin, kAdminMunicipio));
    // "Otro" is the choice that sends the reader to the free-text town. If that is blank too, the
    // field ends up empty and not as "Otro".
    if (d.municipio.empty() || d.municipio == "Otro")
        d.municipio = texto(itemSeguro(datosAdmin, kAdminOtroMunicipio));
    d.provincia = texto(itemSeguro(datosAdmin, kAdminProvincia));
    d.codigoPostal = texto(itemSeguro(datosAdmin, kAdminCodigoPostal));
    // Accepts a list of references or a single one. Blank entries are dropped, so the vector holds
    // no empty texts.
    if (const Valor* refs = itemSeguro(datosAdmin, kAdminCatastro)) {
        if (refs->esSecuencia()) {
            for (const Valor& r : refs->comoLista())
                if (auto t = texto(&r); !t.empty()) d.referenciasCatastrales.push_back(t);
        } else if (auto t = texto(refs); !t.empty()) {
            d.referenciasCatastrales.push_back(t);
        }
    }

    if (edificio.has("mensajeAviso")) d.aviso = texto(&edificio.get("mensajeAviso"));
    if (edificio.has("programa")) d.programa = texto(&edificio.get("programa"));
    if (edificio.has("datosGenerales")) {
        const Valor& gen = edificio.get("datosGenerales");
        if (const Valor* s = itemSeguro(gen, kGenSuperficie)) d.superficie = numero(*s);
        d.zonaClimatica = texto(itemSeguro(gen, kGenZonaHE1));
        d.anoConstruccion = texto(itemSeguro(gen, kGenAno));
    }
    d.fechaInforme = fecha(itemSeguro(datosConfiguracionInforme, kInfFecha));
    d.fechaVisita = fecha(itemSeguro(datosConfiguracionInforme, kInfVisita));
    d.comentarios = texto(itemSeguro(datosConfiguracionInforme, kInfComentarios));

    d.emisiones = indicador(*res, "emisiones");
    d.enPrimNoRen = indicador(*res, "enPrimNoRen");
    d.demanda = atributoNumero(*res, "demanda");
    d.enFinal = atributoNumero(*res, "enFinal");
    d.ddaBrutaCal = atributoNumero(*res, "ddaBrutaCal");
    d.ddaBrutaRef = atributoNumero(*res, "ddaBrutaRef");
    d.ddaBrutaACS = atributoNumero(*res, "ddaBrutaACS");
    // Each fuel as the rating counts it, the default systems included, so that the fuels add
    // up to enFinal (the real figures leave those systems out).
    for (std::size_t f = 0; f < combustiblesHost.size(); ++f) {
        // The two fuel arrays run in parallel: the same index gives the attribute's ending and the
        // name shown. A fuel whose attribute is missing is skipped, while one with a figure of 0
        // is kept.
        const char* sufijo = sufijosCombustiblesHost[f];
        const char* nombre = combustiblesHost[f];
        if (auto v = atributoNumero(*res, std::string("enFinalTotal_") + sufijo))
            d.consumoPorCombustible.emplace_back(nombre, *v);
    }

    if (listadoConjuntosMMUsuario.esSecuencia()) {
        for (const Valor& g : listadoConjuntosMMUsuario.comoLista()) {
            if (!g.esObjeto()) continue;
            const ObjetoHost& grupo = *g.comoObjeto();
            ResumenConjunto c;
            if (grupo.has("nombre")) c.nombre = texto(&grupo.get("nombre"));
            if (grupo.has("datosNuevoEdificio")) {
                // Unlike the main building, a group without a successful rating raises no error:
                // it is still added to the list, with its name and two empty indicators.
                if (auto r = resultados(grupo.get("datosNuevoEdificio")); r && calificado(*r)) {
                    c.emisiones = indicador(*r, "emisiones");
                    c.enPrimNoRen = indicador(*r, "enPrimNoRen");
                }
            }
            d.conjuntos.push_back(std::move(c));
        }
    }
    return d;
}

}  // namespace qv4z::moduloXML
