// The project record. Its operations live in topic files beside this one
// (proyectoRegistro, proyectoEnvolvente, proyectoLocalizacion, ...); new
// project-level operations are free functions in a topic file of their own.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace pugi {
class xml_document;
}

namespace norv::interfazQiv {

class Zona;
class Cerramiento;
class Hueco;
class BarraProgreso;

// Installed power of lighting installations, W, without daylight control.
double sumaPotenciaInstalada(const InstalacionesAuxiliar::Instalaciones& iluminacion);

class Proyecto : public InstalacionesAuxiliar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Proyecto> objects{};

    // --- record (proyectoRegistro.cpp)
    // A complete new project: a new snapshot and its six data records. Make
    // projects with this, not with modelo::crear<Proyecto>().
    static std::shared_ptr<Proyecto> crear();
    // "Proyecto: <building name>" (ASCII only), or
    // "Proyecto sin datosAdministrativos: <id>".
    std::string repr() const;
    // A new project from a deep copy of this one's snapshot, imported again.
    std::shared_ptr<Proyecto> duplicarProyecto();
    // The same through the generic record operation; `cambios` go to the new project.
    std::shared_ptr<modelo::Model> duplicar(const modelo::Valores& cambios = {}) override;
    // Empties the registries of the module's record classes but projects and localities.
    static void resetTodosObjetos();
    // Also lets go of the records the last export set aside: the project may be
    // one of them, and would otherwise keep itself alive.
    using modelo::Model::delete_;
    void delete_() override;
    void annadirConjunto(const qv4z::Valor& objetoQiv);
    // The first zone of that name, or nullptr.
    std::shared_ptr<Zona> getZona(std::string_view nombre = "");
    modelo::Errores validador_HE1();
    modelo::Errores validador_HE4();
    modelo::Errores validador_NBE();
    std::shared_ptr<Qiv> qiv() const;
    // Records set aside by the last export to the host.
    std::vector<std::shared_ptr<modelo::Model>> erroresExportacion;
    // Why the last export could not write a record of erroresExportacion
    // whole, and what of a record it wrote the host's form has no place for,
    // by record (exportacionCasoBase.h reads both).
    struct MotivosExportacion {
        std::vector<std::string> escritura, noGuardados;
    };
    std::map<const modelo::Model*, MotivosExportacion> motivosExportacion;

    // --- envelope (proyectoEnvolvente.cpp); areas m², volume m³
    using Cerramientos = std::vector<std::shared_ptr<Cerramiento>>;
    using Huecos = std::vector<std::shared_ptr<Hueco>>;
    Cerramientos listadoFachadas() const;
    Cerramientos listadoCubiertas() const;
    Cerramientos listadoSuelos() const;
    Cerramientos listadoSuelosTerreno() const;
    Cerramientos listadoSuelosAire() const;
    Cerramientos listadoParticionesInterioresVerticales() const;
    Cerramientos listadoParticionesInterioresHorizontalesSuperiores() const;
    Cerramientos listadoParticionesInterioresHorizontalesInferiores() const;
    Cerramientos listadoParticionesInterioresHorizontales() const;
    // Several of the listings above from one walk of the project's elements, each as its own
    // function gives it: a large building has thousands of elements.
    enum class Listado {
        fachadas,
        cubiertas,
        suelos,
        particionesHorizontalesInferiores,
        particionesHorizontalesSuperiores,
        particionesVerticales,
    };
    std::vector<Cerramientos> listados(std::span<const Listado> cuales) const;
    double superficieBrutaFachadas() const;
    double superficieNetaFachadas() const;
    double superficieBrutaCubiertas() const;
    double superficieNetaCubiertas() const;
    double superficieSuelos() const;
    double superficieSuelosTerreno() const;
    double superficieSuelosAire() const;
    double superficieParticionesInterioresVerticales() const;
    double superficieParticionesInterioresHorizontalesSuperiores() const;
    double superficieParticionesInterioresHorizontalesInferiores() const;
    double superficieEnvolvente() const;
    double superficieEnvolventeEnContactoConAire() const;
    double superficie_envolvente() const;
    double superficie_envolvente_porcentaje() const;
    double superficieHuecos() const;
    // m³/h·m² at 100 Pa, weighted by area, of the openings that have one.
    double permeabilidadMediaHuecos() const;
    // False where there are openings and none has a permeability.
    bool hayPermeabilidadDeHuecos() const;
    Huecos listadoHuecosSegunOrientacion(const std::vector<std::string>& orientaciones = {}) const;
    double superficieNetaEnvolvente() const;
    double superficieNetaEnvolventeAire() const;
    double volumen() const;
    // volumen / superficieEnvolvente; 0.0 without elements against air or ground.
    double compacidad() const;

    // --- location, loads, rating results, files (proyectoLocalizacion.cpp)
    std::string ccaa() const;
    bool estaEnCanarias() const;
    bool esExtrapeninsular() const;
    double potenciaIluminacion() const;
    double potenciaInstaladaIluminacion() const;
    double cargaInterna() const;  // W/m²; 0.0 for dwellings
    // Host values as the host holds them (the same objects). Throws
    // modelo::ErrorModelo before the snapshot has been rated.
    std::shared_ptr<qv4z::ObjetoHost> datosEdificio() const;
    std::shared_ptr<qv4z::ObjetoHost> resultados() const;
    std::shared_ptr<qv4z::ObjetoHost> resultadosEdifRef() const;
    qv4z::Valor mensajeAvisoDatosEdificio() const;
    bool casoValido() const;
    bool casoValidoAFaltaInstalaciones() const;
    qv4z::Valor normativaVigente() const;
    qv4z::Valor rutaArchivo() const;  // none when the snapshot has no file
    std::string rutaInformeCertificacion() const;

    // --- rating and data checks (proyectoCalificacion.cpp)
    using ResultadoComprobacion = std::pair<bool, std::string>;
    void calculoCalificacion();
    void exportarYCalculoCalificacion();
    // Exchange with the host (proyectoIntercambio.cpp): the import runs the
    // import driver; the export rebuilds the snapshot's base-case lists, all or
    // nothing (a failure leaves the snapshot and erroresExportacion as they were).
    void exportarAAplicacionQiv();
    void importarDeQivCasoBaseDatosMinimosParaCalculo();
    ResultadoComprobacion comprobarDatosParaCertificar();
    ResultadoComprobacion comprobarDatosAdministrativos();
    ResultadoComprobacion comprobarDatosTecnicoCertificador();
    ResultadoComprobacion comprobarDatosCliente();
    ResultadoComprobacion comprobarDatosGenerales();
    ResultadoComprobacion comprobarDatosParaInformeCertificacion();

    // --- JSON summary (proyectoJson.cpp)
    nlohmann::ordered_json getDiccParaJson(const std::string& versionComplemento = "",
                                           bool guardarInfoCasoBase = false,
                                           bool guardarInfoEnvolvente = false,
                                           bool guardarInfoInstalaciones = false,
                                           bool guardarResultados = true);
    nlohmann::ordered_json getDiccParaJson_datosGenerales(
        const std::string& versionComplemento = "", bool guardarInfoCasoBase = false);
    nlohmann::ordered_json getDiccParaJson_datosCasoBase(bool guardarInfoEnvolvente = false,
                                                         bool guardarInfoInstalaciones = false,
                                                         bool guardarResultados = true);
    nlohmann::ordered_json getDiccParaJson_conjuntos(bool guardarInfoEnvolvente = false,
                                                     bool guardarInfoInstalaciones = false,
                                                     bool guardarResultados = true);
    nlohmann::ordered_json getDiccParaJson_datosResultados();
    nlohmann::ordered_json getDiccParaJson_datosEnvolvente();
    nlohmann::ordered_json getDiccParaJson_datosInstalaciones();

    // --- document roots (proyectoXML.cpp): a new document holding only the root element
    std::unique_ptr<pugi::xml_document> getRootXML() const;
    std::unique_ptr<pugi::xml_document> getRootGbXML() const;

    // --- demand model and mains water (proyectoDemanda.cpp, proyectoDemanda.h)
    // Throw ModeloDemandaNoDisponible while no demand model is registered.
    std::shared_ptr<qv4z::ObjetoHost> calculoISO52016();
    // Kept per ventilation rate: a later call with another rate runs the model again.
    std::shared_ptr<qv4z::ObjetoHost> calculoISO52016Horario(
        BarraProgreso* barraProgreso = nullptr, std::optional<double> tasaVentilacion = {});
    // The stored hourly result for that rate, or nullptr.
    std::shared_ptr<qv4z::ObjetoHost> resultadoIso52016Horario(
        std::optional<double> tasaVentilacion = {}) const;
    // Twelve monthly mains-water temperatures (°C, January first) of a province
    // capital, corrected by the altitude difference (m, positive when higher).
    static std::vector<double> temperaturasAguaDeRed(std::string_view capital = "Madrid",
                                                     double diferenciaAltura = 0.0);

  private:
    std::map<std::optional<double>, std::shared_ptr<qv4z::ObjetoHost>> resultadosHorarios_;
};

}  // namespace norv::interfazQiv
