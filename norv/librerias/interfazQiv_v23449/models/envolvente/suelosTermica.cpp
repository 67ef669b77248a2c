// The floors' conversions between definition modes: to known values (a slab
// keeps its perimeter, a default one takes it from its dimensions) and a
// default slab into an estimated one.
#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/conversionElemento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"

namespace norv::interfazQiv {

// Nothing specific to a floor over air has to be filled in, so the shared replacement does the
// whole job; the slabs below pass a callback that also sets the perimeter.
std::shared_ptr<Cerramiento> SueloExteriorDefecto::convertirACerramientoConocido() {
    return reemplazarPorConocido<SueloExteriorConocida>(*this);
}

std::shared_ptr<Cerramiento> SueloExteriorEstimada::convertirACerramientoConocido() {
    return reemplazarPorConocido<SueloExteriorConocida>(*this);
}

std::shared_ptr<Cerramiento> SueloTerrenoDefecto::convertirACerramientoConocido() {
    return reemplazarCerramiento<SueloTerrenoConocido>(*this, [&](SueloTerrenoConocido& n) {
        const auto l = getFloatOpt("longitud"), h = getFloatOpt("altura");
        // A zero side counts as missing: with longitud 0 and altura 5, perimetroSolera receives no
        // length, the height 5 and the area. The area goes in without that zero check.
        n.set("perimetro",
              perimetroSolera(l && *l != 0.0 ? l : std::nullopt, h && *h != 0.0 ? h : std::nullopt,
                              getFloat("superficie")));
        convertirACerramientoConocidoDatosConcretos(n);
    });
}

std::shared_ptr<Cerramiento> SueloTerrenoEstimado::convertirACerramientoConocido() {
    return reemplazarCerramiento<SueloTerrenoConocido>(*this, [&](SueloTerrenoConocido& n) {
        convertirACerramientoConocidoDatosConcretos(n);
        // Taken over as the stored datum, so the slab keeps its own perimeter even where its sides
        // would give another.
        n.set("perimetro", get("perimetro"));
    });
}

std::shared_ptr<Cerramiento> SueloTerrenoDefecto::convertirACerramientoEstimado(
    const DatosSolera& datos) {
    return reemplazarCerramiento<SueloTerrenoEstimado>(*this, [&](SueloTerrenoEstimado& n) {
        convertirACerramientoEstimadoDatosConcretos(n, datos);
    });
}

void SueloTerrenoDefecto::convertirACerramientoEstimadoDatosConcretos(Cerramiento& nuevoCerramiento,
                                                                      const DatosSolera& datos) {
    DatosAislamiento aislamiento;
    aislamiento.tieneAislamiento = datos.tieneAislamiento;
    aislamiento.espesorAislamiento = modelo::Dato(qv4z::Valor(datos.espesorAislamiento));
    aislamiento.resistenciaAislamiento = modelo::Dato(qv4z::Valor(datos.resistenciaAislamiento));
    // The base step receives only the insulation data; the slab's own fields follow by name, so
    // their values stand whatever that step has set.
    Cerramiento::convertirACerramientoEstimadoDatosConcretos(nuevoCerramiento, aislamiento);
    // The caller supplies this perimeter; unlike the conversion to known values, nothing is
    // derived from the sides.
    nuevoCerramiento.set("perimetro", datos.perimetro);
    nuevoCerramiento.set("tipoInstalacionAislamiento", datos.tipoInstalacionAislamiento);
    nuevoCerramiento.set("modoDefinirResistencia", datos.modoDefinirResistencia);
    nuevoCerramiento.set("definidoPorEspesorAislamiento", datos.definidoPorEspesorAislamiento);
    nuevoCerramiento.set("resistenciaForjado", datos.resistenciaForjado);
    // This depth later picks the slab's XML record: above 0.5 it is exported as buried.
    nuevoCerramiento.set("profundidad", datos.profundidadEnterrado);
}

}  // namespace norv::interfazQiv
