// Fans and pumps from their element of the companion application's extension
// document: a child counts when it has a usable text; a number that does not
// read is an error naming the element.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciarioEtiquetas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

void EquipoElectricoGranTerciario::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const auto& k = politica();
    if (!k.etiquetaXML) return sinGancho(*this, "importarDesdeDrelkAQiv");
    const NodoDrelk e(args.elemento);
    if (auto t = e.hijo("d:Name").texto()) set("nombre", *t);
    if (auto t = e.hijo("d:Zone").texto()) {
        if (auto p = getRegistro<Proyecto>("proyecto")) {
            // The later of two zones of one name wins.
            for (const auto& z : p->relacionados("zonas"))
                if (z->get("nombre") == modelo::Dato(*t)) set("zona", z);
        }
    }
    if (auto t = e.hijo(std::string("d:") + k.etiquetaTipoXML).texto()) set("tipo", *t);
    if (auto t = e.hijo("d:Service").texto()) set("servicio", *t);
    // An estimated record works its consumption out.
    if (esInstanciaDe<EquipoElectricoGranTerciarioConocido>()) {
        const NodoDrelk consumo = e.hijo("d:Consumption");
        if (auto x = consumo.numero()) fijarNumeroDrelk(*this, "consumo", consumo, *x);
    }
    for (std::size_t i = 0; i < std::size(kEstimadosXML); ++i) {
        const NodoDrelk h = e.hijo(std::string("d:") + kEtiquetasEstimadosXML[i]);
        if (i == 2) {
            if (auto t = h.texto()) set(kEstimadosXML[i].first, *t == "True");
        } else if (auto x = h.numero()) {
            fijarNumeroDrelk(*this, kEstimadosXML[i].first, h, *x);
        }
    }
}

}  // namespace norv::interfazQiv
