// Improvement measure sets.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;

class ConjuntoMedidaMejora : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ConjuntoMedidaMejora> objects{};

    // The improved project: built from the rated host data, stored in
    // `proyectoMejorado` and returned (the set's improved-project module).
    std::shared_ptr<Proyecto> convierteEnCasoBase();
};

class ConjuntoMedidaMejoraEdificioCompleto : public ConjuntoMedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ConjuntoMedidaMejoraEdificioCompleto> objects{};

    // Starts without a host measure (`conjuntoQiv` none).
    ConjuntoMedidaMejoraEdificioCompleto();
    // "{clase}: {nombre}", characters outside ASCII dropped.
    std::string repr() const;

    // --- host exchange (conjuntoEdificioCompleto.cpp)
    // Keeps the host's whole-building measure, has the host rate it against the
    // base project's building (its file must be a regular file in the base
    // project's folder), replaces the set's whole-building measure and builds
    // the improved project. modelo::ErrorModelo for a missing measure, project,
    // project file or a refused file.
    void importarDeQiv(const qv4z::Valor& conjuntoQiv,
                       const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista());
    // The host measure, built and rated on the first call when the set has none.
    qv4z::Valor exportarAAplicacionQiv();
    // The cost rows of the set's whole-building measures.
    qv4z::Valor exportarAAplicacionQivDatosAnalisisEconomico();
    qv4z::Valor datosAnalisisEconomico() { return exportarAAplicacionQivDatosAnalisisEconomico(); }

    // --- base project against improved project (conjuntoEdificioCompletoComparaciones.cpp)
    using Registros = std::vector<std::shared_ptr<modelo::Model>>;
    // Openings and opaque elements whose U falls, or that have no namesake in
    // the improved project: their area (openings gross, opaque elements net), m².
    double superficie_envolvente_rehabilitada();
    Registros get_listado_elementos_envolvente_rehabilitados();
    // Mean U of the rehabilitated opaque elements with their thermal bridges, W/m²K.
    double get_UcasoBase();
    // (mean U of their counterparts, summed net area of the counterparts)
    std::pair<double, double> get_UcasoMejorado();
    std::string get_UcasoBase_justificacion();
    std::string get_UcasoMejorado_justificacion();
    // The host's global UA of the opaque envelope, else of the bridges, falls.
    bool esMejoraAislamiento();
    // A same-named opening's U falls in the improved project.
    bool esMejoraHuecos();
    bool esMejoraInstalaciones();
    bool esMejoraInstalacionesTermicas() { return esMejoraInstalaciones(); }
    bool esMejoraDeIluminacion();
    bool hay_cambios_instalaciones_iluminacion() { return esMejoraDeIluminacion(); }
    // (items of the base project the improved one lacks, items of the improved one the base lacks)
    using CambiosEquipos = std::pair<std::vector<qv4z::Valor>, std::vector<qv4z::Valor>>;
    CambiosEquipos get_cambios_equipos_ACS();
    CambiosEquipos get_cambios_equipos_Cal();
    CambiosEquipos get_cambios_equipos_ACS_Cal();
    bool hay_cambio_caldera_por_BdC();
    std::pair<Registros, Registros> get_cambios_medida_ContribucionesEnergeticas();
    bool hay_cambios_instalaciones_contribucionesEnergeticas();
    bool hay_cambios_instalaciones_SolarTermicaACS();

  private:
    std::shared_ptr<Proyecto> proyectoBase() const;
    std::shared_ptr<Proyecto> proyectoMejorado() const;
    std::pair<double, double> mediaU(bool mejorado);
    std::string justificacionU(bool mejorado);
};

}  // namespace norv::interfazQiv
