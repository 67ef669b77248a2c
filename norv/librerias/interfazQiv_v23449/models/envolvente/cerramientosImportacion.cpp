// Opaque elements and thermal bridges from the companion application's files.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

namespace norv::interfazQiv {

// A d:ThermalBridge: name, junction kind (its `type`), ψ and length. The caller
// sets project and element.
void PuenteTermico::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk puente(args.elemento);
    set("nombre", puente.hijoObligatorio("d:Name").textoCrudo().value_or(""));
    const auto tipo = puente.atributo("type");
    set("tipo", tipo ? modelo::Dato(*tipo) : modelo::Dato());
    set("transmitanciaTermicaLineal", puente.hijoObligatorio("d:Psi").numeroObligatorio());
    set("longitud", puente.hijoObligatorio("d:Length").numeroObligatorio());
}

}  // namespace norv::interfazQiv
