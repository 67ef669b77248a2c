// Floors on the ground from the companion application's files. The other
// floor kinds read through their mode base.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientosImportacion.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"

namespace norv::interfazQiv {

// The common steps with both dimensions required; with the extension record,
// the mass and the slab data the slab method reads.
void SueloTerrenoEstimado::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerComunDrelk(*this, args, {.area = FormaLecturaDrelk::Area::obligatoria});
    if (!args.estaXML) return;
    const NodoDrelk r = leerMasaDrelk(*this, args);
    set("profundidad", r.hijo("d:SlabDepth").numeroCrudo(Magnitud::longitud).value_or(0.0));
    if (auto x = r.hijo("d:Perimeter").numeroCrudo(Magnitud::longitud)) set("perimetro", *x);
    if (const auto t = r.hijoObligatorio("d:InsulationIsPresent").textoCrudo(); t != "\n")
        set("tieneAislamiento", verdadDrelk(t));
    set("tipoInstalacionAislamiento", r.hijo("d:InsulationLocation").texto().value_or("Continuo"));
    set("modoDefinirResistencia",
        r.hijo("d:HowDefineInsulationResistance").texto().value_or("No conocida"));
    if (auto e = r.hijoObligatorio("d:Thickness").numero(Magnitud::longitud)) {
        set("definidoPorEspesorAislamiento", true);
        set("espesorAislamiento", *e);
    }
    if (auto x = r.hijo("d:R-value").numero()) set("resistenciaAislamiento", *x);
    if (auto x = r.hijo("d:R-valueWithoutSurfaceResistances").numero())
        set("resistenciaForjado", *x);
}

}  // namespace norv::interfazQiv
