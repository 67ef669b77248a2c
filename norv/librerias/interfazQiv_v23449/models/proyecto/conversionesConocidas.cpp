/*
 * Replaces estimated or default envelope records of a project by their known-value counterparts.
 * One template walks a relation of the project backwards, and the two public conversions pass it
 * the test that picks a record and calls the record's own conversion. Openings are converted
 * before opaque elements, and records are picked by exact class, not by inheritance.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/conversionesConocidas.h"

#include <algorithm>
#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// Position by position from the last: a replacement is bound behind every
// position that existed, and a conversion changes no lower position, so each
// record present at the start is handed over once and no replacement is.
template <class T, class Convertir>
void recorrerAlReves(Proyecto& p, const char* relacion, Convertir&& convertir) {
    // The count is fixed before the first conversion. With 3 records the walk visits 2, 1, 0, so
    // whatever is bound behind them is not reached.
    const std::size_t n = p.relacionados(relacion).size();
    for (std::size_t i = n; i-- > 0;) {
        // Read again at each step because a conversion changes the relation; this local list also
        // keeps the record alive while it is being replaced.
        const auto actual = p.relacionados(relacion);
        if (i >= actual.size()) continue;
        if (auto r = std::dynamic_pointer_cast<T>(actual[i])) convertir(*r);
    }
}

// Compares addresses of class descriptors, so a record of a derived class does not match its base.
bool esClase(const modelo::Model& r, const modelo::Clase& c) {
    return &r.clase() == &c;
}

}  // namespace

const std::vector<const modelo::Clase*>& clasesCerramientosAConvertir() {
    static const std::vector<const modelo::Clase*> clases{
        &FachadaExteriorDefecto::claseModelo(),
        &FachadaExteriorEstimada::claseModelo(),
        &CubiertaExteriorEstimada::claseModelo(),
        &CubiertaExteriorDefecto::claseModelo(),
        &CubiertaTerrenoDefecto::claseModelo(),
        &CubiertaTerrenoEstimada::claseModelo(),
        &SueloExteriorDefecto::claseModelo(),
        &SueloExteriorEstimada::claseModelo(),
        &ParticionInteriorVerticalDefecto::claseModelo(),
        &ParticionInteriorVerticalEstimada::claseModelo(),
        &ParticionHorizontalInferiorDefecto::claseModelo(),
        &ParticionHorizontalInferiorEstimada::claseModelo(),
        &ParticionHorizontalSuperiorDefecto::claseModelo(),
        &ParticionHorizontalSuperiorEstimada::claseModelo(),
        &SueloTerrenoDefecto::claseModelo(),
        &SueloTerrenoEstimado::claseModelo(),
    };
    return clases;
}

void convertirAHuecosConocidos(Proyecto& p) {
    recorrerAlReves<Hueco>(p, "huecos", [](Hueco& h) {
        if (esClase(h, HuecoEstimado::claseModelo()) || esClase(h, PuertaEstimada::claseModelo()))
            (void)h.convertirAHuecoConocido();
    });
}

void convertirACerramientosConocidos(Proyecto& p) {
    convertirACerramientosConocidos(p, clasesCerramientosAConvertir());
}

// `clases` filters the opaque elements alone: with an empty list the openings are still converted.
void convertirACerramientosConocidos(Proyecto& p, const std::vector<const modelo::Clase*>& clases) {
    convertirAHuecosConocidos(p);
    recorrerAlReves<Cerramiento>(p, "cerramientos", [&](Cerramiento& e) {
        if (std::find(clases.begin(), clases.end(), &e.clase()) != clases.end())
            (void)e.convertirACerramientoConocido();
    });
}

}  // namespace norv::interfazQiv
