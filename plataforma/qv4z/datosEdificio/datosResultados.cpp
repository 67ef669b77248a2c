#include "plataforma/qv4z/datosEdificio/datosResultados.h"

namespace qv4z::datosEdificio {

namespace {
constexpr std::array<const char*, 6> kLimites{"limiteAB", "limiteBC", "limiteCD",
                                              "limiteDE", "limiteEF", "limiteFG"};
}

datosResultados::datosResultados() : ObjetoHost(claseDatosResultados) {
    rellenar(Calculo{}, Letras{}, false);
}

datosResultados::datosResultados(const Calculo& c, const Letras& l)
    : ObjetoHost(claseDatosResultados) {
    rellenar(c, l, true);
}

void datosResultados::rellenar(const Calculo& c, const Letras& l, bool calculado) {
    set("calculado", calculado);
    set("emisiones", c.emisiones);
    set("emisiones_nota", l.emisiones);
    set("enPrimNoRen", c.enPrimNoRen);
    set("enPrimNoRen_nota", l.enPrimNoRen);
    set("enPrim", c.enPrim);
    set("enPrimRen", c.enPrim - c.enPrimNoRen);
    set("enPrimNoRenCal", c.enPrimNoRenCal);
    set("enPrimNoRenRef", c.enPrimNoRenRef);
    set("enPrimNoRenACS", c.enPrimNoRenACS);
    set("emisionesCal", c.emisionesCal);
    set("emisionesRef", c.emisionesRef);
    set("emisionesACS", c.emisionesACS);
    set("demanda", c.ddaCal + c.ddaRef);
    set("enFinal", c.enFinalTotal());
    set("ddaBrutaCal", c.ddaCal);
    set("ddaBrutaRef", c.ddaRef);
    set("ddaBrutaACS", c.ddaACS);
    set("ddaNetaCal", c.ddaNetaCal);
    set("ddaNetaRef", c.ddaNetaRef);
    set("ddaNetaACS", c.ddaNetaACS);
    set("ddaBrutaCal_nota", l.ddaBrutaCal);
    set("ddaBrutaRef_nota", l.ddaBrutaRef);
    for (std::size_t i = 0; i < kLimites.size(); ++i) {
        set(std::string("emisiones_") + kLimites[i], l.limitesEmisiones[i]);
        set(std::string("enPrimNoRen_") + kLimites[i], l.limitesEnPrimNoRen[i]);
    }
    Valor nombres = Valor::mapa();
    for (std::size_t f = 0; f < kCombustibles.size(); ++f) {
        const std::string F = kCombustibles[f];
        nombres[Valor(kSufijosReal[f])] = Valor(F);
        set(std::string("enFinalReal_") + kSufijosReal[f], c.enFinalReal(f));
        set(std::string("enFinalTotal_") + kSufijosReal[f], c.enFinalCombustible(f));
        for (std::size_t u = 0; u < kUsos.size(); ++u)
            set(std::string("enFinal") + kUsos[u] + "_" + F, c.enFinal[f][u]);
    }
    set("diccNombresCombustibles", nombres);
    set("enFinalContrib_Electricidad", c.enFinal[2][3]);
}

Valor datosResultados::calculoConsumoEnFinalSegunCombustible() const {
    Valor r = Valor::mapa();
    for (std::size_t f = 0; f < kCombustibles.size(); ++f)
        r[Valor(kCombustibles[f])] = numero(std::string("enFinalTotal_") + kSufijosReal[f]);
    return r;
}

double datosResultados::numero(std::string_view nombre) const {
    Valor v = get(nombre, Valor());
    return v.esNumero() ? v.comoFloat() : 0.0;
}

std::string datosResultados::texto(std::string_view nombre) const {
    Valor v = get(nombre, Valor());
    return v.esTexto() ? v.comoTexto() : "";
}

}  // namespace qv4z::datosEdificio
