// The global heat-transfer coefficient K of the thermal envelope, its limit,
// its check and its justification text. K and the text walk the envelope
// through one function, so the text's K is always the computed one.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020Interno.h"

namespace norv::interfazQiv {

using namespace cte2020;

namespace {

// Σ over the listed records; A is the gross area K divides by.
struct SumasK {
    // UA is the sum of UAopacos, UApt and UAhuecos, kept apart because the text prints each part.
    // Bridges add to UA but to no area.
    double A = 0.0, UA = 0.0;
    double UAopacos = 0.0, Aopacos = 0.0, UApt = 0.0, UAhuecos = 0.0, Ahuecos = 0.0;
};

// What the justification text lists; K itself ignores it.
struct VisitaK {
    // The empty bodies make a plain VisitaK a visitor that does nothing, which is what the bare K
    // calculation passes in. A visitor only sees the figures and can't change the sums.
    virtual ~VisitaK() = default;
    virtual void elemento(Cerramiento&, double /*U*/, double /*Aneta*/) {}
    virtual void puente(const modelo::Model&, double /*psi*/, double /*L*/) {}
    virtual void hueco(const Hueco&, double /*U*/, double /*A*/) {}
};

// An element whose field is empty or holds any other text is left out, along with its bridges and
// its openings.
bool cuentaEnK(const modelo::Model& e) {
    const modelo::Dato& c = e.get("enContactoCon");
    return c == modelo::Dato("aire") || c == modelo::Dato("terreno");
}

// Elements against outside air or the ground with their bridges, in list
// order, then the openings of those elements in the project's list order. An
// opening of any other element (a door in a partition) is left out: its area
// is in no gross area that K divides by.
SumasK recorrerK(const Proyecto& p, VisitaK& visita) {
    SumasK s;
    // Filled by the first loop and read by the second, so the elements must all be walked before
    // the openings.
    std::set<const modelo::Model*> contados;
    for (const auto& r : p.relacionados("cerramientos")) {
        auto e = std::dynamic_pointer_cast<Cerramiento>(r);
        if (!e || !cuentaEnK(*e)) continue;
        contados.insert(e.get());
        // The gross area goes into A while U multiplies the net area, because openings bring their
        // own U·A in the second loop. For a 20 m² wall with a 4 m² window, A gets 20, the wall's U
        // applies to 16 and the window's to 4. The text prints Aopacos + Ahuecos = A, which needs
        // net area plus counted openings to give the gross area.
        s.A += e->getFloat("superficie");
        const double U = e->U();
        const double Aneta = e->superficieNeta();
        visita.elemento(*e, U, Aneta);
        s.UA += U * Aneta;
        s.UAopacos += U * Aneta;
        s.Aopacos += Aneta;
        for (const auto& pt : e->relacionados("puentesTermicos")) {
            const double L = pt->getFloat("longitud");
            const double psi = pt->getFloat("transmitanciaTermicaLineal");
            visita.puente(*pt, psi, L);
            s.UApt += L * psi;
            s.UA += L * psi;
        }
    }
    for (const auto& r : p.relacionados("huecos")) {
        auto h = std::dynamic_pointer_cast<Hueco>(r);
        // An opening without an element gives a null pointer, which is never in the set, so it is
        // skipped too.
        if (!h || !contados.count(h->getRegistro("cerramiento").get())) continue;
        const double A = h->getFloat("superficie");
        const double U = h->Uhueco();
        visita.hueco(*h, U, A);
        s.UA += A * U;
        s.UAhuecos += A * U;
        s.Ahuecos += A;
    }
    // Written as a negated comparison so that a NaN area is refused as well as zero or a negative
    // one. Callers divide by A without testing it again.
    if (!(s.A > 0.0))
        throw ErrorCTE2020(
            "CTE2020_HE1_K: la envolvente no tiene superficie en contacto con el aire exterior o "
            "el terreno");
    return s;
}

// W/(m²·K) at compactness ≤ 1 and ≥ 4, by winter letter: DA DB-HE/1 and
// DB-HE 2019 HE1 Tables 3.1.1.b (residential) and 3.1.1.c (other uses).
struct TablasK {
    // Each table must hold all six letters in both maps: the limit reads them with at(), which
    // throws std::out_of_range for a missing key.
    std::map<std::string, double, std::less<>> compacidad1, compacidad4;
};
const TablasK kResidencialNuevo{
    {{"alpha", 0.67}, {"A", 0.60}, {"B", 0.58}, {"C", 0.53}, {"D", 0.48}, {"E", 0.43}},
    {{"alpha", 0.86}, {"A", 0.80}, {"B", 0.77}, {"C", 0.72}, {"D", 0.67}, {"E", 0.62}}};
const TablasK kResidencialReforma{
    {{"alpha", 1.00}, {"A", 0.87}, {"B", 0.83}, {"C", 0.73}, {"D", 0.63}, {"E", 0.54}},
    {{"alpha", 1.07}, {"A", 0.94}, {"B", 0.90}, {"C", 0.81}, {"D", 0.70}, {"E", 0.62}}};
const TablasK kTerciario{
    {{"alpha", 0.96}, {"A", 0.81}, {"B", 0.76}, {"C", 0.65}, {"D", 0.54}, {"E", 0.43}},
    {{"alpha", 1.12}, {"A", 0.98}, {"B", 0.92}, {"C", 0.82}, {"D", 0.70}, {"E", 0.59}}};

// Refuses a result that isn't a number, so that a missing demand can't pass for a low one and
// switch the check off.
double demanda(const Proyecto& p, const char* nombre) {
    const qv4z::Valor& v = p.resultados()->get(nombre);
    if (!v.esNumero())
        throw ErrorCTE2020(std::string("CTE2020_HE1_KLimite: los resultados de la calificación "
                                       "no dan \"") +
                           nombre + "\" como número");
    return v.comoFloat();
}

// --- justification text

std::string f1(double x) {
    return qv4z::formatoFijo(x, 1);
}
std::string f2(double x) {
    return qv4z::formatoFijo(x, 2);
}

const std::string kM2 = "m<super rise=3 size=6>2</super>";
const std::string kSumaUA =
    "<greek>S</greek>UA =<greek>S</greek>UA<sub size=6 rise=3>op</sub> + "
    "<greek>S</greek><greek>Y</greek>L<sub size=6 rise=3>pt</sub> + "
    "<greek>S</greek>UA<sub size=6 rise=3>h</sub>";
const std::string kSumaA =
    "<greek>S</greek>A =<greek>S</greek>A<sub size=6 rise=3>op</sub> + "
    "<greek>S</greek>A<sub size=6 rise=3>H</sub>";

// Gathers the text while the envelope is walked. Each list starts with its heading, so a list of
// size 1 has no items. Each operation string starts with its label and grows by one term per item,
// every term ending in " +" for operacion to cut.
struct TextoK : VisitaK {
    std::vector<std::string> cerramientos{
        kSumaUA + "<br/>\n        " + kSumaA + "<br/>        \n        " +
        "<br/><u>Listado elementos opacos de la envolvente en contacto con el aire exterior o "
        "con el terreno:</u> <br/>"};
    std::vector<std::string> puentes{"<br/><u>Listado puentes térmicos:</u> <br/>"};
    std::vector<std::string> huecos{"<br/><u>Listado huecos:</u> <br/>"};
    std::string opUA = "<greek>S</greek>UA<sub size=6 rise=3>op</sub>=";
    std::string opA = "<greek>S</greek>A<sub size=6 rise=3>op</sub>=";
    std::string opPT = "<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=";
    std::string huecosUA = "<greek>S</greek>UA<sub size=6 rise=3>h</sub>=";
    std::string huecosA = "<greek>S</greek>A<sub size=6 rise=3>h</sub>=";
    bool hayOpacos = false, hayHuecos = false;

    void elemento(Cerramiento& e, double U, double Aneta) override {
        cerramientos.push_back("<b>" + e.nombreParaTabla() + "</b> " + f2(U) + " W/" + kM2 +
                               "K x " + f1(Aneta) + " " + kM2 + "<br/>");
        // Terms are printed rounded, but the totals come from the unrounded sums. U = 0.274 over
        // 100 m² reads 0.27 · 100.0, yet adds 27.4, so the printed terms may not add up exactly to
        // the printed total.
        opUA += f2(U) + " · " + f1(Aneta) + " +";
        opA += f1(Aneta) + " +";
        hayOpacos = true;
    }
    void puente(const modelo::Model& pt, double psi, double L) override {
        puentes.push_back("<b>" + pt.getText("nombre") + "</b> " + f2(psi) + " W/mK x " + f1(L) +
                          " m<br/>");
        opPT += f2(psi) + " · " + f1(L) + " +";
    }
    void hueco(const Hueco& h, double U, double A) override {
        huecos.push_back("<b>" + h.getText("nombre") + "</b> " + f2(U) + " W/" + kM2 + "K x " +
                         f1(A) + " " + kM2 + "<br/>");
        huecosUA += f2(U) + " · " + f1(A) + " +";
        huecosA += f1(A) + " +";
        hayHuecos = true;
    }
};

std::string unir(const std::vector<std::string>& lineas) {
    std::string s;
    for (std::size_t i = 0; i < lineas.size(); ++i) s += (i ? "\n" : "") + lineas[i];
    return s;
}

// The operation without its last " +"; a sum with no item reads 0.0.
std::string operacion(const std::string& texto, bool hayItems) {
    // The two characters cut are the space and the plus sign left by the last term. The flag must
    // be true only if a term was added, or the cut would eat into the label.
    return hayItems ? texto.substr(0, texto.size() - 2) : texto + "0.0";
}

}  // namespace

// The division needs no guard here because recorrerK throws unless A is above zero.
double getCTE2020_HE1_K(const Proyecto& p) {
    VisitaK nada;
    const SumasK s = recorrerK(p, nada);
    return s.UA / s.A;
}

double getCTE2020_HE1_KLimite(const Proyecto& p) {
    const std::string obra = tipoObra(p);
    const TablasK* tablas;
    // Use comes first: a building that isn't residential takes its table whatever the type of
    // work. A residential one needs one of the four listed types, and an empty type throws like
    // any unknown one.
    if (!esResidencial(p))
        tablas = &kTerciario;
    else if (obra == "edificioNuevo" || obra == "ampliacionMas10")
        tablas = &kResidencialNuevo;
    else if (obra == "cambioUso" || obra == "reformaMas25Envolvente")
        tablas = &kResidencialReforma;
    else
        throw ErrorCTE2020(
            "CTE2020_HE1_KLimite: no hay límite para un edificio residencial con el tipo de obra "
            "\"" +
            obra + "\"");
    const std::string letra = letraInvierno(p, "CTE2020_HE1_KLimite");
    const double valorCompacidad1 = tablas->compacidad1.at(letra);
    const double valorCompacidad4 = tablas->compacidad4.at(letra);
    const double C = compacidad(p, "CTE2020_HE1_KLimite");
    if (C <= 1.0) return valorCompacidad1;
    if (C >= 4.0) return valorCompacidad4;
    // Straight line between the two tabulated compactness values, meeting both at the ends. For a
    // new residential building with letter D and C = 2.5: (0.67 − 0.48) · 1.5 / 3 + 0.48 = 0.575.
    return (valorCompacidad4 - valorCompacidad1) * (C - 1.0) / 3.0 + valorCompacidad1;
}

void calculoCumple_CTE2020_HE1_KLimite(Proyecto& p) {
    // Both demands must be under 15, so 14.9 and 15.0 still leave the check on. Compactness is
    // only worked out for other uses, and a value of exactly 5 is still checked.
    const bool noAplica = (demanda(p, "ddaBrutaCal") < 15.0 && demanda(p, "ddaBrutaRef") < 15.0) ||
                          (!esResidencial(p) && compacidad(p, "CTE2020_HE1_KLimite") > 5.0);
    if (noAplica) {
        // A null verdict means the check doesn't apply, as distinct from false, which means it
        // fails. The K field is not written on this path.
        p.set("CTE2020_cumpleHE1_KLimite", nullptr);
        p.set("CTE2020_HE1_KLimite", 0.0);
        return;
    }
    // The limit and K are both worked out before escribirComprobacion stores anything, so an error
    // in either leaves the three fields as they were.
    const double limite = getCTE2020_HE1_KLimite(p);
    escribirComprobacion(p, "CTE2020_HE1_K", getCTE2020_HE1_K(p), "CTE2020_HE1_KLimite", limite,
                         "CTE2020_cumpleHE1_KLimite");
}

// Runs the same walk with a visitor that collects text, then joins lists, operations and totals in
// reading order. It throws as K does when no area counts.
std::string getCTE2020_HE1_K_justificacion(const Proyecto& p) {
    TextoK t;
    const SumasK s = recorrerK(p, t);
    const double K = s.UA / s.A;
    std::string r = unir(t.cerramientos) + "\n";
    r += operacion(t.opUA, t.hayOpacos) + " = " + f1(s.UAopacos) + " W/K<br/>";
    r += operacion(t.opA, t.hayOpacos) + " = " + f1(s.Aopacos) + " " + kM2 + "<br/>";
    r += unir(t.puentes);
    // The heading is always in the list, so more than one entry means at least one bridge, and the
    // operation then has a trailing " +" to cut.
    if (t.puentes.size() > 1)
        r += operacion(t.opPT, true) + " = " + f1(s.UApt) + " W/K <br/>";
    else
        r += "No hay puentes térmicos.<br/>";
    r += unir(t.huecos);
    r += operacion(t.huecosUA, t.hayHuecos) + " = " + f1(s.UAhuecos) + " W/K<br/>";
    r += operacion(t.huecosA, t.hayHuecos) + " = " + f1(s.Ahuecos) + " " + kM2 + "<br/>";
    r += "<br/><br/>" + kSumaUA + " = \n         " + f1(s.UAopacos) + " + " + f1(s.UApt) + " + " +
         f1(s.UAhuecos) + " = " + f1(s.UA) + " W/K<br/>";
    // The right-hand total is the gross area summed by the walk, not the addition of the two
    // printed terms.
    r += kSumaA + " = " + f1(s.Aopacos) + " + " + f1(s.Ahuecos) + " = " + f1(s.A) + " " + kM2 +
         "<br/>";
    r += "<br/>K = <b><greek>S</greek>UA / <greek>S</greek>A  = " + f2(K) + " W/" + kM2 + "K </b>";
    return r;
}

}  // namespace norv::interfazQiv
