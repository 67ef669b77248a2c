// Walls and roofs from the companion application's files. The estimated,
// known and default kinds read through their mode base; the default exterior
// wall has a reading of its own.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientosImportacion.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"

namespace norv::interfazQiv {

// Name, dimensions (required) and area, orientation, zone; the layers or the
// U-value only of a construction that is there and has children; the mass
// when the extension document holds the construction.
void FachadaExteriorDefecto::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerComunDrelk(*this, args,
                   {.area = FormaLecturaDrelk::Area::obligatoria,
                    .u = FormaLecturaDrelk::U::siHayConstruccion,
                    .materialFallidoFuera = true});
    if (args.estaXML) leerMasaDrelk(*this, args);
}

}  // namespace norv::interfazQiv
