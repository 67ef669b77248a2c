// Locality, installation owner, host snapshot and project records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/qiv.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class LocalidadQiv : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LocalidadQiv> objects{};

    // One record per distinct municipality name within each province of the
    // host locality table, in table order; the first row of a name wins.
    static void create();
    // "Municipio: <nombre>" with the characters ASCII lacks dropped.
    std::string repr() const;
};

// How an installation class gives its host row (exportarAAplicacionQiv):
// registered once per class; a record uses the first registered along its
// class's resolution order. Implementations: registrarExportarAAplicacionQiv(
//   CalderaConocida::claseModelo(), [](modelo::Model& r) { return ...; });
using ExportadorAplicacionQiv = std::function<qv4z::Valor(modelo::Model&)>;
void registrarExportarAAplicacionQiv(const modelo::Clase& clase, ExportadorAplicacionQiv f);
// The installation's host row; modelo::ErrorModelo when its class has none.
qv4z::Valor exportarAAplicacionQiv(modelo::Model& instalacion);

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

class Proyecto : public InstalacionesAuxiliar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Proyecto> objects{};

    // Records set aside by the last export to the host.
    std::vector<std::shared_ptr<modelo::Model>> erroresExportacion;
};

}  // namespace norv::interfazQiv
