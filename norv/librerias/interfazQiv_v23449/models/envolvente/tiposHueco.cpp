// The classes that host opening objects become.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"

namespace norv::interfazQiv {

namespace {

// The host object's class word and its frame share: "100" when it reads as
// the number 100 (all frame, a door: "100.0" as the export writes it counts).
// A list or object in their place is written cut: it admits no row's text, and
// whole it may spell out shared items millions of times.
std::optional<std::vector<std::string>> clavesHueco(const qv4z::Valor& objeto) {
    if (!objeto.esObjeto()) return std::nullopt;
    const auto o = objeto.comoObjeto();
    const qv4z::Valor tipo = o->get("__tipo__", qv4z::Valor());
    const qv4z::Valor marco = o->get("porcMarco", qv4z::Valor());
    const auto x = numeroHueco(marco);
    return std::vector<std::string>{tipo.esTexto() ? tipo.comoTexto() : tipo.strEnMensaje(),
                                    x && *x == 100.0 ? "100" : marco.strEnMensaje()};
}

template <class T>
FilaTipo<Hueco> filaHueco(Clave tipo, Clave marco) {
    return {{std::move(tipo), std::move(marco)}, &fabricar<T, Hueco>, true};
}

}  // namespace

const TablaTipos<Hueco>& tablaTiposHueco() {
    static const TablaTipos<Hueco> tabla{
        &clavesHueco,
        {
            filaHueco<PuertaEstimada>("HuecoEstimadas", "100"),
            filaHueco<HuecoEstimado>("HuecoEstimadas", Clave::cualquiera()),
            filaHueco<HuecoConocido>(Clave::cualquiera(), Clave::cualquiera()),
        }};
    return tabla;
}

}  // namespace norv::interfazQiv
