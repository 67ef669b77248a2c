// The installations mixin of a project and of a services measure.
#pragma once

#include <memory>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// The installations of a project or a services measure, by service and kind,
// and as the host installations array (instalacionesAuxiliar.cpp). Each view
// is worked out anew from the owner's `instalaciones`.
class InstalacionesAuxiliar : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    using Instalaciones = std::vector<std::shared_ptr<modelo::Model>>;
    // Heating / cooling area served by the thermal generators, m².
    double supCal();
    double supRef();
    Instalaciones instalacionesTermicas();
    // The generators covering exactly that combination of services.
    Instalaciones getInstalacionesSgServicio(bool cubreServicioACS = false,
                                             bool cubreServicioCal = false,
                                             bool cubreServicioRef = false);
    Instalaciones instalacionesSoloACS();
    Instalaciones instalacionesSoloCal();
    Instalaciones instalacionesSoloRef();
    Instalaciones instalacionesClima();
    Instalaciones instalacionesMixto2();
    Instalaciones instalacionesMixto3();
    Instalaciones contribucionesEnergeticas();
    Instalaciones instalacionesIluminacion();
    Instalaciones instalacionesAirePrimario();
    Instalaciones ventiladores();
    Instalaciones bombas();
    Instalaciones torresRefrigeracion();
    // Host rows of the installations that pass validation; the others go to
    // the project's erroresExportacion (the records themselves).
    qv4z::Valor getArrayAplicacionQivInstalacionesSegunTipo(
        const Instalaciones& listaInstalacionesInterfazQivSegunTipo = {});
    // The twelve lists of the host installations array. A generator covering
    // hot water with cooling only, or no service, has no place in it and goes
    // to erroresExportacion too.
    qv4z::Valor getArrayAplicacionQivInstalaciones();
    bool tieneInstalaciones();

  private:
    Instalaciones instalacionesPropias();
    std::vector<std::shared_ptr<modelo::Model>>& listaErroresExportacion();
};

}  // namespace norv::interfazQiv
