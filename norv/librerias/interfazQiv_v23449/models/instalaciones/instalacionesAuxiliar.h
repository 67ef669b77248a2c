// The installations mixin of a project and of a services measure.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;

// The installations of a project or a services measure, by service and kind,
// and as the host installations array (instalacionesAuxiliar.cpp). Each view
// is worked out anew from the owner's `instalaciones`.
class InstalacionesAuxiliar : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    using Instalaciones = std::vector<std::shared_ptr<modelo::Model>>;
    // Heating / cooling area served by the thermal generators, m².
    double supCal() const;
    double supRef() const;
    Instalaciones instalacionesTermicas() const;
    // The generators covering exactly that combination of services.
    Instalaciones getInstalacionesSgServicio(bool cubreServicioACS = false,
                                             bool cubreServicioCal = false,
                                             bool cubreServicioRef = false) const;
    Instalaciones instalacionesSoloACS() const;
    Instalaciones instalacionesSoloCal() const;
    Instalaciones instalacionesSoloRef() const;
    Instalaciones instalacionesClima() const;
    Instalaciones instalacionesMixto2() const;
    Instalaciones instalacionesMixto3() const;
    Instalaciones contribucionesEnergeticas() const;
    Instalaciones instalacionesIluminacion() const;
    Instalaciones instalacionesAirePrimario() const;
    Instalaciones ventiladores() const;
    Instalaciones bombas() const;
    Instalaciones torresRefrigeracion() const;
    // Host rows of the installations that pass validation; the others go to
    // the project's erroresExportacion (the records themselves), and so does
    // one whose row cannot be written, with the reason: the rest is written.
    qv4z::Valor getArrayAplicacionQivInstalacionesSegunTipo(
        const Instalaciones& listaInstalacionesInterfazQivSegunTipo = {});
    // The twelve lists of the host installations array. A generator covering
    // hot water with cooling only, or no service, has no place in it and goes
    // to erroresExportacion too.
    qv4z::Valor getArrayAplicacionQivInstalaciones();
    bool tieneInstalaciones();
    // Takes out of the owner's list (without deleting them) the generators
    // covering exactly that combination, and those covering one of its
    // services alone; clears, on every generator covering a chosen service,
    // its area for that service. Other installations are never touched.
    void eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS = false,
                                                           bool servicioCal = false,
                                                           bool servicioRef = false);

  private:
    Instalaciones instalacionesPropias() const;
    // The project whose erroresExportacion this owner's export adds to.
    Proyecto& proyectoDeErrores();
};

// The host installations array of an owner (a project, or a services measure)
// turned into its installation records: one record per row whose kind is
// importable, in list and row order, linked to the owner (`proyecto` or
// `medida`), a generator with the services of its list, then filled by its
// importarDeQiv. A row of a kind not importable yet is kept on the owner and
// written back unchanged at its place by getArrayAplicacionQivInstalaciones.
// A generator row matching no kind is an error naming list, row and texts;
// so is an array of fewer than twelve lists. Nothing is caught: a failure
// reaches the caller (the project's import road then leaves the project as it was).
struct RecuentoInstalaciones {
    std::size_t noImportables = 0;  // kept: their kind cannot be read yet
    std::size_t desconocidas = 0;   // kept: no kind of a non-generator list admits them
};
RecuentoInstalaciones importarDeQivInstalaciones(InstalacionesAuxiliar& duenno,
                                                 const qv4z::Valor& datosInstalaciones);

}  // namespace norv::interfazQiv
