/*
 * Turns a finished calculation and its letters into the named host attributes of a results object.
 * One traversal, recorrer(), lists every name with its value. plantilla() runs it once on empty
 * data to learn the names and their positions, and rellenar() runs it again for each object to
 * write the values into those positions. The two runs are matched by call order alone, so the
 * traversal must make the same calls in the same order whatever the data. The readers at the end
 * work from the stored attributes, not from the calculation.
 */
#include "plataforma/qv4z/datosEdificio/datosResultados.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qv4z::datosEdificio {

namespace {

constexpr std::array<const char*, 6> kLimites{"limiteAB", "limiteBC", "limiteCD",
                                              "limiteDE", "limiteEF", "limiteFG"};

// An attribute's name in pieces: joined only once, when the names are first made.
struct Nombre {
    // Views only: the text they point to must outlive the object, as literals and the constant
    // name tables do. Unused pieces stay empty and add nothing to the joined name.
    std::array<std::string_view, 4> partes;
    Nombre(std::string_view a, std::string_view b = {}, std::string_view c = {},
           std::string_view d = {})
        : partes{a, b, c, d} {}
    std::string texto() const {
        std::string r;
        for (auto p : partes) r += p;
        return r;
    }
};

// Fuel suffix -> host fuel name; each results object gets its own copy, as the host makes one
// per rating.
const Valor& nombresCombustibles() {
    static const Valor m = [] {
        Valor r = Valor::mapa();
        for (std::size_t f = 0; f < kCombustibles.size(); ++f)
            r[Valor(kSufijosReal[f])] = Valor(kCombustibles[f]);
        return r;
    }();
    return m;
}

// Every attribute of a results object, in the order they are stored. A name given twice keeps
// its first place and the last value.
template <typename Poner>
void recorrer(const Calculo& c, const Letras& l, bool calculado, Poner&& poner) {
    poner(Nombre("calculado"), Valor(calculado));
    poner(Nombre("emisiones"), c.emisiones);
    poner(Nombre("emisiones_nota"), l.emisiones);
    poner(Nombre("enPrimNoRen"), c.enPrimNoRen);
    poner(Nombre("enPrimNoRen_nota"), l.enPrimNoRen);
    poner(Nombre("enPrim"), c.enPrim);
    // The total was summed with both factors, so taking away the non-renewable part leaves the
    // renewable one.
    poner(Nombre("enPrimRen"), c.enPrim - c.enPrimNoRen);
    poner(Nombre("enPrimNoRenCal"), c.enPrimNoRenCal);
    poner(Nombre("enPrimNoRenRef"), c.enPrimNoRenRef);
    poner(Nombre("enPrimNoRenACS"), c.enPrimNoRenACS);
    poner(Nombre("emisionesCal"), c.emisionesCal);
    poner(Nombre("emisionesRef"), c.emisionesRef);
    poner(Nombre("emisionesACS"), c.emisionesACS);
    // Gross heating plus cooling; hot water is not in it.
    poner(Nombre("demanda"), c.ddaCal + c.ddaRef);
    poner(Nombre("enFinal"), c.enFinalTotal());
    poner(Nombre("ddaBrutaCal"), c.ddaCal);
    poner(Nombre("ddaBrutaRef"), c.ddaRef);
    poner(Nombre("ddaBrutaACS"), c.ddaACS);
    poner(Nombre("ddaNetaCal"), c.ddaNetaCal);
    poner(Nombre("ddaNetaRef"), c.ddaNetaRef);
    poner(Nombre("ddaNetaACS"), c.ddaNetaACS);
    poner(Nombre("ddaBrutaCal_nota"), l.ddaBrutaCal);
    poner(Nombre("ddaBrutaRef_nota"), l.ddaBrutaRef);
    for (std::size_t i = 0; i < kLimites.size(); ++i) {
        poner(Nombre("emisiones_", kLimites[i]), l.limitesEmisiones[i]);
        poner(Nombre("enPrimNoRen_", kLimites[i]), l.limitesEnPrimNoRen[i]);
    }
    for (std::size_t f = 0; f < kCombustibles.size(); ++f) {
        poner(Nombre("enFinalReal_", kSufijosReal[f]), c.enFinalReal(f));
        poner(Nombre("enFinalTotal_", kSufijosReal[f]), c.enFinalCombustible(f));
        for (std::size_t u = 0; u < kUsos.size(); ++u)
            poner(Nombre("enFinal", kUsos[u], "_", kCombustibles[f]), c.enFinal[f][u]);
    }
    // A deep copy, so that a change made through one results object cannot reach the shared static
    // map.
    poner(Nombre("diccNombresCombustibles"), nombresCombustibles().copiaProfunda());
    // Can be negative, since the on-site electricity used is subtracted here: with 10 used, 4
    // generated and no electricity consumed by contributions, it holds -4.
    poner(Nombre("enFinalContrib_Electricidad"), c.enFinal[2][3]);
}

// The attributes' names, made once (two results are made per rating): the map every results
// object starts from, and where in it each value recorrer() gives goes.
struct Plantilla {
    Mapa estado;
    std::vector<std::size_t> lugar;
};

const Plantilla& plantilla() {
    static const Plantilla p = [] {
        ObjetoHost o;  // names stored as set() stores them
        Plantilla r;
        recorrer(Calculo{}, Letras{}, false, [&](const Nombre& n, const Valor&) {
            const std::string nombre = n.texto();
            o.set(nombre, Valor());
            const Valor clave = Valor::bytes(nombre);
            const auto& e = o.estado();
            const auto es = [&](const auto& par) { return par.first == clave; };
            // A repeated name finds its earlier position again, so this list can be longer than
            // the map, and the later write wins.
            r.lugar.push_back(
                static_cast<std::size_t>(std::find_if(e.begin(), e.end(), es) - e.begin()));
        });
        r.estado = o.estado();
        return r;
    }();
    return p;
}

}  // namespace

datosResultados::datosResultados() : ObjetoHost(claseDatosResultados) {
    rellenar(Calculo{}, Letras{}, false);
}

datosResultados::datosResultados(const Calculo& c, const Letras& l)
    : ObjetoHost(claseDatosResultados) {
    rellenar(c, l, true);
}

// Copies the ready-made map and overwrites its values by position, so no name is joined or looked
// up for each object.
void datosResultados::rellenar(const Calculo& c, const Letras& l, bool calculado) {
    const Plantilla& p = plantilla();
    estado() = p.estado;
    // Taken after the assignment above, which replaces the contents and would invalidate an
    // earlier iterator.
    const auto pares = estado().begin();
    std::size_t i = 0;
    recorrer(c, l, calculado,
             [&](const Nombre&, Valor v) { pares[p.lugar[i++]].second = std::move(v); });
}

Valor datosResultados::calculoConsumoEnFinalSegunCombustible() const {
    Valor r = Valor::mapa();
    for (std::size_t f = 0; f < kCombustibles.size(); ++f)
        r[Valor(kCombustibles[f])] = numero(std::string("enFinalTotal_") + kSufijosReal[f]);
    return r;
}

// A misspelt name also gives 0.0, so callers cannot tell it from a real zero.
double datosResultados::numero(std::string_view nombre) const {
    Valor v = get(nombre, Valor());
    return v.esNumero() ? v.comoFloat() : 0.0;
}

std::string datosResultados::texto(std::string_view nombre) const {
    Valor v = get(nombre, Valor());
    return v.esTexto() ? v.comoTexto() : "";
}

}  // namespace qv4z::datosEdificio
