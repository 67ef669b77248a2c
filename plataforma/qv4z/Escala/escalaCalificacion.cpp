/*
 * Turns an indicator into a letter by comparing it with six limits scaled from the reference
 * building's value. The base class does the comparison and the two scales supply the limits, with
 * thresholds and zone data from the shared rating tables.
 */
#include "plataforma/qv4z/Escala/escalaCalificacion.h"

#include <algorithm>

#include "plataforma/qv4z/Escala/tablasCalificacion.h"

namespace qv4z::Escala::escalaCalificacion {

namespace {
int indiceZona(const std::string& zonaHE1) {
    int i = tablasCalificacion().indiceInvierno(zonaHE1);
    if (i < 0) throw ErrorTablasCalificacion("zona climática sin escala: " + zonaHE1);
    return i;
}
}  // namespace

std::array<double, 6> escalaResidencial::limites(double referencia,
                                                 const std::string& zonaHE1) const {
    const auto& t = tablasCalificacion();
    const double ir = std::max(0.0, referencia);
    // With a reference of 20 and a ratio of 3, the C1 limits scale with 20 and the C2 limits with
    // 60.
    const double is = ir * cocienteExistente(zonaHE1);
    std::array<double, 6> l{};
    for (std::size_t i = 0; i < 4; ++i) l[i] = t.umbralesC1[i] * ir;
    // E needs C1 above its last threshold and C2 below its first: E is empty
    // when the existing-stock anchor falls under the D limit.
    l[4] = std::max(l[3], t.umbralesC2[0] * is);
    l[5] = std::max(l[4], t.umbralesC2[1] * is);
    return l;
}

std::string escalaCalificacion::letra(double indicador, double referencia,
                                      const std::string& zonaHE1) const {
    // Called before the reference is tested, so an unknown zone throws even when the reference is
    // 0.
    auto l = limites(referencia, zonaHE1);
    if (referencia <= 0) return indicador <= 0 ? kLetras[0] : kLetras[6];
    // An indicator equal to a limit falls in the next class. Two equal limits leave the class
    // between them empty.
    for (std::size_t i = 0; i < l.size(); ++i)
        if (indicador < l[i]) return kLetras[i];
    return kLetras[6];
}

double escalaResidencial::cocienteExistente(const std::string& zonaHE1) const {
    const auto& t = tablasCalificacion();
    auto i = static_cast<std::size_t>(indiceZona(zonaHE1));
    // Both lists share the zone index; loading checks their lengths.
    return t.limiteReformasResidencial[i] / t.limiteNuevosResidencial[i];
}

std::array<double, 6> escalaTerciario::limites(double referencia,
                                               const std::string& zonaHE1) const {
    // Called for its exception alone: these limits do not vary by zone.
    indiceZona(zonaHE1);
    const double ir = std::max(0.0, referencia);
    std::array<double, 6> l = tablasCalificacion().umbralesTerciario;
    for (double& x : l) x *= ir;
    return l;
}

}  // namespace qv4z::Escala::escalaCalificacion
