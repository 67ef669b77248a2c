// Improvement measures of a measure set.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Cerramiento;
class ConjuntoMedidaMejora;
class Proyecto;

// A measure's host data that cannot be read (a short list, a value that does
// not convert): the message names set, measure and field.
class ErrorMedidaMejora : public modelo::ErrorModelo {
  public:
    using modelo::ErrorModelo::ErrorModelo;
};

// The kind texts of the host's measure records and cost rows.
inline constexpr const char* kTextoMedidaAislamiento = "Adición de Aislamiento Térmico";
inline constexpr const char* kTextoMedidaHueco = "Sustitución/mejora de Huecos";
inline constexpr const char* kTextoMedidaPT = "Mejora de Puentes Térmicos";

// The window measure's orientation ticks: each field and the orientation it
// names, in the host's order of areas.
inline constexpr std::pair<const char*, const char*> kMarcasOrientacionHueco[] = {
    {"huecosNorteCheck", "Norte"},
    {"huecosNOCheck", "NO"},
    {"huecosNECheck", "NE"},
    {"huecosSurCheck", "Sur"},
    {"huecosSOCheck", "SO"},
    {"huecosSECheck", "SE"},
    {"huecosOesteCheck", "Oeste"},
    {"huecosEsteCheck", "Este"},
    {"huecosLucernariosCheck", "Techo"}};

class MedidaMejora : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejora> objects{};

    // `datosOriginalQiv` (the host data the measure was read from) starts as an empty list.
    MedidaMejora();

    // "{clase}: {nombre}", characters outside ASCII dropped.
    std::string repr() const;
    std::shared_ptr<ConjuntoMedidaMejora> conjunto() const;
    // The base project of the measure's set; ErrorMedidaMejora without set or project.
    std::shared_ptr<Proyecto> proyectoBase() const;
    qv4z::Valor datosOriginalQiv() const { return getValor("datosOriginalQiv"); }

    // --- hooks of every measure kind: callers use them on any measure
    // without looking at its kind.
    // Reads vidaUtil, inversion and costeMantenimiento from the host's
    // measure-cost table; the kinds that read their own entry here too hand
    // the table on to this one. Needs `nombre` and `conjunto`.
    virtual void importarDeQiv(const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista());
    // The measure's host record.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // The measure's row of the host's measure-cost table:
    // [name, set, kind text, life, investment, maintenance], numbers as texts.
    virtual qv4z::Valor exportarAAplicacionQivDatosAnalisisEconomico();
    // Envelope area the measure rehabilitates, m² (insulation and windows).
    virtual double superficie_rehabilitada();

  protected:
    // Items 0 to 2 of the cost row; the kinds without a row fail.
    virtual std::vector<qv4z::Valor> cabeceraFilaCoste() const;
    // "medida de mejora 'X' del conjunto 'Y'" for messages.
    std::string descripcion() const;
};

class MedidaMejoraAislamiento : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraAislamiento> objects{};

    // The cost table first, then the fields from the host record in datosOriginalQiv.
    void importarDeQiv(const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista()) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    // Net area of the base project's elements the measure insulates.
    double superficie_rehabilitada() override;
    // Whether that area is any: a measure on party walls alone insulates nothing the rating
    // counts.
    bool aislaAlgunCerramiento() { return superficie_rehabilitada() > 0.0; }
    // The elements of `p` the measure insulates, in the project's order: those of its ticked
    // kinds (party walls never) and, for a measure narrowed to some elements, only those,
    // matched by name as the host's rating matches them, so that `p` may also be the set's
    // improved project.
    std::vector<std::shared_ptr<Cerramiento>> elementosAislados(const Proyecto& p) const;

    // The elements the measure was narrowed to (its `elementos`, ids of its
    // project's elements), in that order, ids the project lacks left out;
    // nullopt for a measure on every element of its kinds.
    std::optional<std::vector<std::shared_ptr<modelo::Model>>> elementosElegidos() const;
    // Their names in the project's order, as the host group keeps the choice;
    // none for a measure on every element of its kinds.
    qv4z::Valor nombresElementosElegidos() const;
    // Narrows the measure to the project's elements of those names, in the
    // project's order. Returns the names the project lacks, each once, in the
    // list's order: they are dropped, and the caller says so.
    std::vector<std::string> elegirElementosPorNombre(const qv4z::Valor& nombres);

  protected:
    std::vector<qv4z::Valor> cabeceraFilaCoste() const override;
};

// The insulation measure's flag ("aislaFachada", "aislaCubierta", ...) that reaches an element
// of this one's kind, party walls among the facades; none for a kind no insulation reaches.
const char* banderaAislamiento(const Cerramiento& e);

class MedidaMejoraHueco : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraHueco> objects{};

    // `nombre` and the dialog values from the host record in datosOriginalQiv.
    void importarDeQivHueco();
    qv4z::Valor exportarAAplicacionQiv() override;
    // Area of the base project's openings in the ticked orientations.
    double superficie_rehabilitada() override;
    // Writes the checked new values into the project's openings of the ticked
    // orientations. Every value is converted and checked first: on error no
    // opening changes.
    void exportarComoCasoBase(const std::shared_ptr<Proyecto>& proyecto);
    // The orientation names of the ticked flags, in the host's order of areas.
    std::vector<std::string> orientacionesMarcadas() const;

  protected:
    std::vector<qv4z::Valor> cabeceraFilaCoste() const override;
};

class MedidaMejoraPT : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraPT> objects{};

    void importarDeQiv(const qv4z::Valor& datosEconomicosMMQiv = qv4z::Valor::lista()) override;
    qv4z::Valor exportarAAplicacionQiv() override;

  protected:
    std::vector<qv4z::Valor> cabeceraFilaCoste() const override;
};

class MedidaMejoraEdificioCompleto : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraEdificioCompleto> objects{};

    MedidaMejoraEdificioCompleto();
    // The host data it was read from, itself.
    qv4z::Valor exportarAAplicacionQiv() override;

  protected:
    std::vector<qv4z::Valor> cabeceraFilaCoste() const override;
};

class MedidaMejoraInstalaciones : public MedidaMejora, public InstalacionesAuxiliar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraInstalaciones> objects{};
    using Instalaciones = InstalacionesAuxiliar::Instalaciones;
    // (base project's installations without counterpart, as detached copies;
    //  the measure's own installations without counterpart)
    using Cambios = std::pair<Instalaciones, Instalaciones>;

    MedidaMejoraInstalaciones();

    // --- host exchange (medidasMejoraInstalaciones.cpp)
    // ["", the twelve installation groups, True]; host rows of kinds that
    // cannot be read yet go back unchanged in their groups.
    qv4z::Valor exportarAAplicacionQiv() override;
    // The measure's installations from item 1 of datosOriginalQiv. The twelve
    // groups and every row's class are checked before any record is made.
    void importarDeQivInstalaciones();
    // One list of host generator rows covering the given services.
    void importarDeQivInstalacionesSegunServicioCubierto(
        const qv4z::Valor& listadoInstalacionesQiv = qv4z::Valor::lista(), bool servicioACS = false,
        bool servicioCal = false, bool servicioRef = false);
    // Copies of the base project's own installations (tanks included) join the measure.
    void cargarInstalacionesOriginales();
    // The project's installations become those of the measure's host record:
    // the old ones are deleted, the snapshot gets its own copy of the groups.
    void exportarComoCasoBase(const std::shared_ptr<Proyecto>& proyecto);

    // --- changes against the base project (medidasMejoraCambios.cpp)
    Cambios get_cambios_medida_SoloACS_SoloCal_Mixto2();
    Cambios get_cambios_medida_SoloRef();
    Cambios get_cambios_medida_Clima();
    Cambios get_cambios_medida_Mixto3();
    Cambios get_cambios_medida_ventiladores();
    Cambios get_cambios_medida_bombas();
    Cambios get_cambios_medida_torresRefrigeracion();
    Cambios get_cambios_medida_ContribucionesEnergeticas();
    bool hay_cambios_instalaciones_iluminacion();
    bool hay_cambio_caldera_por_BdC();
    bool hay_cambios_instalaciones_soloACS_soloCal_mixto2();
    bool hay_cambios_instalaciones_refrigeracion();
    bool hay_cambios_instalaciones_clima();
    bool hay_cambios_instalaciones_mixto3();
    bool hay_cambios_instalaciones_ventiladores();
    bool hay_cambios_instalaciones_bombas();
    bool hay_cambios_instalaciones_torresRefrigeracion();
    bool hay_cambios_instalacionesTermicas_o_iluminacion();
    bool hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario();
    bool hay_cambios_instalaciones_contribucionesEnergeticas();
    bool hay_cambios_instalaciones_SolarTermicaACS();

  protected:
    std::vector<qv4z::Valor> cabeceraFilaCoste() const override;
};

// The text form of a value in the host's measure records: a text unchanged,
// a number as the host prints it ("5.0", "1e+16"), none as "None".
qv4z::Valor textoValorHost(const qv4z::Valor& v);

// --- shared by the measures and the whole-building set (medidasMejoraCambios.cpp)

// A copy of an installation that belongs to no project, measure or list: same
// class, values and host row (its tank copied too). Neither is registered: the
// pointer returned keeps both alive, and they go when its last holder lets go.
std::shared_ptr<modelo::Model> copiaSueltaInstalacion(const modelo::Model& instalacion);
// The host row of an installation record.
qv4z::Valor filaInstalacion(modelo::Model& instalacion);
// One-to-one greedy matching by equal host rows: the base side's detached
// copies left unmatched, and the other side's records left unmatched.
std::pair<InstalacionesAuxiliar::Instalaciones, InstalacionesAuxiliar::Instalaciones>
emparejarPorFilaHost(const InstalacionesAuxiliar::Instalaciones& base,
                     const InstalacionesAuxiliar::Instalaciones& mejora);
// True when `cb` holds a boiler and `cm` a heat pump, by exact class name.
bool hayCalderaYBombaDeCalor(const std::vector<std::string>& clasesCB,
                             const std::vector<std::string>& clasesCM);
// The contributions of a list that are solar thermal for hot water only.
bool haySolarTermicaACS(const InstalacionesAuxiliar::Instalaciones& contribuciones);

}  // namespace norv::interfazQiv
