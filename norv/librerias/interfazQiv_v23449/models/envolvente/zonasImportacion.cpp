// Zones and shading patterns from the companion application's files.
#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

namespace norv::interfazQiv {

// A gbXML Space: its name and area. The Space's id is the companion's own and
// may end in anything; the record keeps its own id, so no two zones share one.
void Zona::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk space(args.elemento);
    const NodoDrelk nombre = space.nombreGbXML();
    const auto texto = nombre.texto();
    if (!texto) nombre.fallo("texto", "la zona no tiene nombre");
    const NodoDrelk area = space.hijoObligatorio("g:Area");
    const double superficie = area.numeroObligatorio(Magnitud::superficie);
    set("nombre", *texto);
    fijarNumeroDrelk(*this, "superficie", area, superficie);
}

// A d:ShadowPattern: its name, then one polygon per d:ShadowPolygon, each corner
// value read when its element has a usable text and left unset otherwise.
void PatronSombra::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    static const char* const kEtiquetas[] = {"d:Acimut1",    "d:Elevacion1", "d:Acimut2",
                                             "d:Elevacion2", "d:Acimut3",    "d:Elevacion3",
                                             "d:Acimut4",    "d:Elevacion4"};
    const NodoDrelk patron(args.elemento);
    const NodoDrelk nombre = patron.hijoObligatorio("d:Name");
    const auto texto = nombre.texto();
    if (!texto) nombre.fallo("texto", "el patrón de sombras no tiene nombre");
    set("nombre", *texto);
    auto yo = std::dynamic_pointer_cast<PatronSombra>(shared_from_this());
    for (const NodoDrelk& nodo : patron.hijos("d:ShadowPolygon")) {
        auto poligono = modelo::crear<PoligonoSombra>();
        poligono->set("patronSombra", yo);
        for (std::size_t i = 0; i < PoligonoSombra::campos().size(); ++i) {
            const NodoDrelk n = nodo.hijoObligatorio(kEtiquetas[i]);
            if (auto x = n.numero())
                fijarNumeroDrelk(*poligono, PoligonoSombra::campos()[i], n, *x);
        }
    }
}

}  // namespace norv::interfazQiv
