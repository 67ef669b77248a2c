// Improvement measure sets. The record and its lookups live in
// conjuntosMedidas.cpp; the other operations in files by concern beside it:
//   conjuntoIntercambio.cpp    reading the set from its host group, handing it back, rating
//   conjuntoMejorado.cpp       the improved project built from the host's rating
//   conjuntoEconomia.cpp       cost rows, investment, energy cost, savings, NPV, IRR, payback
//   conjuntoEnvolvente.cpp     rehabilitated envelope, mean U-values and their texts
//   conjuntoEquipos.cpp        generation equipment changed between the two projects
//   conjuntoCertificacion.cpp  report data, report, XML and JSON of the improved building
// The operations the whole-building set gives its own way are virtual.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;
class Zona;
class Hueco;
class MedidaMejora;
class MedidaMejoraAislamiento;
class MedidaMejoraHueco;
class MedidaMejoraPT;
class MedidaMejoraInstalaciones;

// A host group that cannot be read, or rated, into its set: its text names the set, `razon` is
// the reason alone, as the notice of a set not imported says it after naming the set.
class ErrorConjunto : public modelo::ErrorModelo {
  public:
    ErrorConjunto(const std::string& texto, std::string razon)
        : modelo::ErrorModelo(texto), razon_(std::move(razon)) {}
    const std::string& razon() const { return razon_; }

  private:
    std::string razon_;
};

class ConjuntoMedidaMejora : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ConjuntoMedidaMejora> objects{};

    // --- record (conjuntosMedidas.cpp)
    ConjuntoMedidaMejora();
    // "<Class>: <nombre>", ASCII only (other characters dropped).
    virtual std::string repr() const;
    // "El conjunto «<nombre>»" (or what `quien` says of it): how a message the user reads
    // names the set.
    std::string elConjunto(std::string_view quien = "El conjunto") const;
    std::shared_ptr<Proyecto> proyecto() const;
    std::shared_ptr<Proyecto> proyectoMejorado() const;
    // The same, modelo::ErrorModelo naming the set when there is none.
    Proyecto& proyectoExigido() const;
    Proyecto& proyectoMejoradoExigido() const;
    // The host group the set was read from or exported to; none until then.
    qv4z::Valor conjuntoQiv() const;
    void setConjuntoQiv(qv4z::Valor grupo);
    // The first zone of the set's project of that name, or nullptr.
    std::shared_ptr<Zona> getZona(std::string_view nombre = "") const;

    // --- lookups by exact kind, in the order of `medidas` (conjuntosMedidas.cpp)
    std::vector<std::shared_ptr<MedidaMejora>> medidas() const;
    bool tiene_medida_aislamiento() const;
    bool tiene_medidaMejora_aislamiento() const;
    bool tiene_medidaMejora_huecos() const;
    bool tiene_medidaMejora_PT() const;
    bool tiene_medidaMejora_instalaciones() const;
    std::shared_ptr<MedidaMejoraInstalaciones> get_medidaMejora_instalaciones() const;
    std::vector<std::shared_ptr<MedidaMejoraAislamiento>> listado_medidasMejora_aislamiento() const;
    std::vector<std::shared_ptr<MedidaMejoraHueco>> listado_medidasMejora_Hueco() const;
    std::vector<std::shared_ptr<MedidaMejoraPT>> listado_medidasMejora_PT() const;
    bool tiene_medidaMejora_aislamiento_fachada() const;
    std::shared_ptr<MedidaMejoraAislamiento> get_medidaMejora_aislamiento_fachada() const;
    bool tiene_medidaMejora_aislamiento_cubierta() const;
    std::shared_ptr<MedidaMejoraAislamiento> get_medidaMejora_aislamiento_cubierta() const;
    bool tiene_medidaMejora_aislamiento_suelo() const;
    std::shared_ptr<MedidaMejoraAislamiento> get_medidaMejora_aislamiento_suelo() const;
    bool tiene_medidaMejora_aislamiento_particionInterior_vertical() const;
    std::shared_ptr<MedidaMejoraAislamiento>
    get_medidaMejora_aislamiento_particionInterior_vertical() const;
    bool tiene_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const;
    std::shared_ptr<MedidaMejoraAislamiento>
    get_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const;
    bool tiene_medidaMejora_aislamiento_particionInterior_horizontalInferior() const;
    std::shared_ptr<MedidaMejoraAislamiento>
    get_medidaMejora_aislamiento_particionInterior_horizontalInferior() const;

    // --- services of the improved state: the services measure's, else the
    // project's (conjuntosMedidas.cpp)
    using Instalaciones = InstalacionesAuxiliar::Instalaciones;
    Instalaciones instalaciones() const;
    Instalaciones instalacionesTermicas() const;
    Instalaciones instalacionesIluminacion() const;
    Instalaciones contribucionesEnergeticas() const;
    double potenciaInstaladaIluminacion() const;  // W, without daylight control

    // --- host exchange (conjuntoIntercambio.cpp)
    // Reads the set from a host group; `datosEconomicosMMQiv` are the host's
    // cost rows, read by each measure. A second import replaces what the first made.
    virtual void importarDeQiv(const qv4z::Valor& conjuntoQiv = {},
                               const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista());
    // The improved openings of the rated host group, bound to the set. Those
    // whose kind cannot be read from the host yet are counted in the plain
    // attribute `huecosSinImportar`.
    std::vector<std::shared_ptr<Hueco>> importarDeQivHuecos();
    // What the set's element choices name and its project lacks (renamed or deleted since),
    // one text per measure and element (avisoElementoQueFalta), as its readers found them: the
    // import of its host group (afresh at each import) and the restore of the maker's stored
    // sets. The rest of each choice stands.
    std::vector<std::string> avisosElementos() const;
    void anadirAvisoElemento(const std::string& medida, const std::string& elemento);
    // The set's host group, made current (name, base building, measures, texts);
    // a group the set could not read (plain attribute `grupoSinLeer`) goes back unchanged.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // Exports the set and has the host rate it.
    virtual void calculoCalificacion();
    // Has the host rate the group exportarAAplicacionQiv has just given (a large building's
    // group is not made twice).
    virtual void calificarExportado(const qv4z::Valor& grupo);
    // The host results of the improved building; none before a rating.
    std::shared_ptr<qv4z::ObjetoHost> resultados() const;
    using modelo::Model::duplicar;
    // A copy of the set under a new name, owned by `instanciaAscendente`
    // (nullptr: this set's project).
    std::shared_ptr<ConjuntoMedidaMejora> duplicar(
        const std::shared_ptr<Proyecto>& instanciaAscendente,
        const std::string& nombreNuevoConjunto = "");

    // --- improved project (conjuntoMejorado.cpp)
    // Rates the set and builds the improved project from the host's result;
    // stores it in proyectoMejorado and gives it back.
    std::shared_ptr<Proyecto> convierteEnCasoBase();
    // Lets the improved project go, as a new one replaces it: a whole copy of the building, which
    // a job that reads it for one figure of each of many sets holds once at a time.
    void descartarProyectoMejorado();

    // --- economics (conjuntoEconomia.cpp); money in €, energy in kWh/m² year
    virtual qv4z::Valor datosAnalisisEconomico();
    virtual qv4z::Valor exportarAAplicacionQivDatosAnalisisEconomico();
    std::optional<double> inversion() const;  // no value when a measure's is not a number
    double costeEnergeticoAnual() const;
    double costeEnergeticoRealAnual() const;
    double ahorroEconomicoAnual() const;
    double ahorroEconomicoRealAnual() const;
    double ahorroEnPrimNoRen() const;
    double porcAhorroDdaBrutaCal() const;
    double porcAhorroDdaBrutaRef() const;
    double porcAhorroDdaNetaCal() const;
    double porcAhorroDdaNetaRef() const;
    double porcReduccionEnPrimNoRen() const;
    double porcReduccionEnPrimNoRenCal() const;
    double porcReduccionEnPrimNoRenRef() const;
    bool sePuedeCalcularAnalisisEconomico() const;
    std::optional<double> tir() const;
    std::optional<double> van() const;
    std::optional<double> payBack() const;
    std::vector<std::string> getListadoCombustiblesUtilizados() const;

    // --- envelope (conjuntoEnvolvente.cpp); areas m², U W/(m²·K)
    using Elementos = std::vector<std::shared_ptr<modelo::Model>>;
    double superficie_envolvente_opaca_rehabilitada() const;
    virtual double superficie_envolvente_rehabilitada();
    double porcentaje_envolvente_opaca_rehabilitada() const;
    double porcentaje_envolvente_rehabilitada();
    // Base-project records: changed openings first, then changed opaque elements.
    virtual Elementos get_listado_elementos_envolvente_rehabilitados();
    // (cerramientos_modificados, huecos_modificados) rows of the deep-renovation sheet.
    std::pair<qv4z::Valor, qv4z::Valor> get_datos_envolvente_rehabilitados_res080() const;
    Elementos get_listado_elementos_envolvente() const;
    std::string get_listado_elementos_envolvente_rehabilitados_justificacion();
    virtual double get_UcasoBase();
    // (mean U, summed net area)
    virtual std::pair<double, double> get_UcasoMejorado();
    // Whether any of its measures insulates an opaque element the rating counts (a set of
    // windows alone, or of insulation on party walls alone, does not).
    virtual bool aislaAlgunCerramiento();
    virtual std::string get_UcasoBase_justificacion();
    virtual std::string get_UcasoMejorado_justificacion();

    // --- equipment changes (conjuntoEquipos.cpp): (base keys not in the
    // improved project, improved keys not in the base project); builds the
    // improved project when it is missing.
    using CambiosEquipos = std::pair<std::vector<qv4z::Valor>, std::vector<qv4z::Valor>>;
    virtual CambiosEquipos get_cambios_equipos_ACS();
    virtual CambiosEquipos get_cambios_equipos_Cal();
    virtual CambiosEquipos get_cambios_equipos_ACS_Cal();

    // --- certification outputs (conjuntoCertificacion.cpp)
    // The base project's report data, copied, with comments and documentation "-".
    qv4z::Valor datosInforme() const;
    void generarInformeCertificacion(const std::string& nombreArchivo = "");
    void generarXMLCertificacion(const std::string& nombreArchivo = "");
    nlohmann::ordered_json getDiccParaJson_datosResultados() const;
    nlohmann::ordered_json getDiccParaJson_datosEnvolvente() const;
    nlohmann::ordered_json getDiccParaJson_datosInstalaciones() const;
};

// (base − improved) × 100 / base rounded to `decimales` (halves away from
// zero); 0.0 when the base is not positive (conjuntoEconomia.cpp).
double porcentajeReduccion(double base, double mejorado, int decimales);

// Whether an element's or opening's U falls from `uBase` to `uMejora`. The host holds a U to
// two decimals: the base U is taken at that precision, so that a figure of the element's own
// calculation against the host's (0.7306 against 0.73) is no change (conjuntoEnvolvente.cpp).
bool bajaU(double uBase, double uMejora);

// --- pieces of the improved project (conjuntoMejorado.cpp)
// A host element array of the improved building (a copy): unchanged when it equals the array
// `original` of the building the host rated the set from (no measure touched it), else a
// known-values element of its kind with the host's U-value; party walls and other types come
// back unchanged.
qv4z::Valor elementoMejorado(const qv4z::Valor& mejorado, const qv4z::Valor& original);
// The base file name in lower case with each ".qiv" turned into "-<set>.qiv".
std::string nombreArchivoMejorado(std::string base, const std::string& conjunto);

// The name of the host's whole-building measure a set holds, as the host holds it: its file's
// name («mejorado.qiv», «fase.2.qiv», «mejorado»), by which the host's lists and cost rows know
// it. The set's name followed by ".qiv" while it holds none.
qv4z::Valor nombreGrupoEdificioCompleto(const ConjuntoMedidaMejora& conjunto);

class ConjuntoMedidaMejoraEdificioCompleto : public ConjuntoMedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ConjuntoMedidaMejoraEdificioCompleto> objects{};

    // Starts without a host measure (`conjuntoQiv` none).
    ConjuntoMedidaMejoraEdificioCompleto();
    // "{clase}: {nombre}", characters outside ASCII dropped.
    std::string repr() const override;

    // --- host exchange (conjuntoEdificioCompleto.cpp)
    // Has the host rate the whole-building measure against the base project's folder.
    void calculoCalificacion() override;
    void calificarExportado(const qv4z::Valor& grupo) override;
    // Keeps the host's whole-building measure, has the host rate it against the
    // base project's building (its file must be a regular file in the base
    // project's folder), replaces the set's whole-building measure and builds
    // the improved project. modelo::ErrorModelo for a missing measure, project,
    // project file or a refused file.
    void importarDeQiv(const qv4z::Valor& conjuntoQiv,
                       const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista()) override;
    // The host measure, built and rated on the first call when the set has none.
    qv4z::Valor exportarAAplicacionQiv() override;
    // The cost rows of the set's whole-building measures.
    qv4z::Valor exportarAAplicacionQivDatosAnalisisEconomico() override;
    qv4z::Valor datosAnalisisEconomico() override {
        return exportarAAplicacionQivDatosAnalisisEconomico();
    }

    // --- base project against improved project (conjuntoEdificioCompletoComparaciones.cpp)
    using Registros = std::vector<std::shared_ptr<modelo::Model>>;
    // Openings and opaque elements whose U falls, or that have no namesake in
    // the improved project: their area (openings gross, opaque elements net), m².
    double superficie_envolvente_rehabilitada() override;
    Registros get_listado_elementos_envolvente_rehabilitados() override;
    // Mean U of the rehabilitated opaque elements with their thermal bridges, W/m²K.
    double get_UcasoBase() override;
    // (mean U of their counterparts, summed net area of the counterparts)
    std::pair<double, double> get_UcasoMejorado() override;
    // Whether the counterparts of its opaque elements have any area (builds the improved
    // project when it is missing).
    bool aislaAlgunCerramiento() override;
    std::string get_UcasoBase_justificacion() override;
    std::string get_UcasoMejorado_justificacion() override;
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
    CambiosEquipos get_cambios_equipos_ACS() override;
    CambiosEquipos get_cambios_equipos_Cal() override;
    CambiosEquipos get_cambios_equipos_ACS_Cal() override;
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
