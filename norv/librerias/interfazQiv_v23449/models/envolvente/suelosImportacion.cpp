// Floors on the ground from the companion application's files. The other
// floor kinds read through their mode base.
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientosImportacion.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"

namespace norv::interfazQiv {

// The common steps with both dimensions required; with the extension record,
// the mass and the slab data the slab method reads.
void SueloTerrenoEstimado::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerComunDrelk(*this, args, {.area = FormaLecturaDrelk::Area::obligatoria});
    if (!args.estaXML) return;
    const NodoDrelk r = leerMasaDrelk(*this, args);
    const NodoDrelk profundidad = r.hijo("d:SlabDepth"), perimetro = r.hijo("d:Perimeter");
    fijarNumeroDrelk(*this, "profundidad", profundidad,
                     profundidad.numeroCrudo(Magnitud::longitud).value_or(0.0));
    if (auto x = perimetro.numeroCrudo(Magnitud::longitud))
        fijarNumeroDrelk(*this, "perimetro", perimetro, *x);
    if (const auto t = r.hijoObligatorio("d:InsulationIsPresent").textoCrudo(); t != "\n")
        set("tieneAislamiento", verdadDrelk(t));
    set("tipoInstalacionAislamiento", r.hijo("d:InsulationLocation").texto().value_or("Continuo"));
    set("modoDefinirResistencia",
        r.hijo("d:HowDefineInsulationResistance").texto().value_or("No conocida"));
    const NodoDrelk espesor = r.hijoObligatorio("d:Thickness");
    if (auto e = espesor.numero(Magnitud::longitud)) {
        set("definidoPorEspesorAislamiento", true);
        fijarNumeroDrelk(*this, "espesorAislamiento", espesor, *e);
    }
    for (const auto& [hijo, campo] :
         {std::pair{"d:R-value", "resistenciaAislamiento"},
          std::pair{"d:R-valueWithoutSurfaceResistances", "resistenciaForjado"}}) {
        const NodoDrelk n = r.hijo(hijo);
        if (auto x = n.numero()) fijarNumeroDrelk(*this, campo, n, *x);
    }
}

}  // namespace norv::interfazQiv
