// What the 2020 checks share: verdicts as field values, the project's facts
// each check reads, and the quantities that must not be zero.
#pragma once

#include <optional>
#include <string>

#include "norv/librerias/interfazQiv_v23449/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv::cte2020 {

inline modelo::Dato dato(std::optional<bool> veredicto) {
    return veredicto ? modelo::Dato(*veredicto) : modelo::Dato();
}

inline qv4z::Valor valor(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor() : qv4z::Valor();
}

inline std::string tipoObra(const Proyecto& p) {
    const modelo::Dato& d = p.get("CTE2020_tipoComprobacion");
    return d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : std::string();
}

inline bool esResidencial(const Proyecto& p) {
    return p.get("programa") == modelo::Dato("Residencial");
}

// Writes a check's figure and limit, then its verdict from the two fields as
// stored: the figure within the limit (equal passes).
inline void escribirComprobacion(Proyecto& p, const char* campoCifra, double cifra,
                                 const char* campoLimite, double limite,
                                 const char* campoVeredicto) {
    p.set(campoCifra, cifra);
    p.set(campoLimite, limite);
    p.set(campoVeredicto, p.getFloat(campoCifra) <= p.getFloat(campoLimite));
}

// "alpha", "A" ... "E"; ErrorCTE2020 when the project's HE1 zone has none.
std::string letraInvierno(const Proyecto& p, const char* comprobacion);
// volumen / superficieEnvolvente; ErrorCTE2020 naming the quantity that is zero.
double compacidad(const Proyecto& p, const char* comprobacion);
double volumen(const Proyecto& p, const char* comprobacion);

}  // namespace norv::interfazQiv::cte2020
