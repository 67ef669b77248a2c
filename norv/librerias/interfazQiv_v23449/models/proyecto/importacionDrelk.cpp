// The project from the companion application's gbXML and extension documents:
// the steps, their kind tables, and the file-level entry.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacionDrelk.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::interfazQiv {

namespace {

using Tipo = ReferenciasDrelk::Tipo;

// --- record kinds -------------------------------------------------------------------

// A class of a table: its descriptor (for its name) and its constructor.
struct Clase {
    // Called only at the moment a record is made, in Importacion::crear, to get the name under
    // which the caller's substitute is asked for a record.
    modelo::Clase& (*descriptor)();
    std::shared_ptr<modelo::Model> (*crear)();
};

// Gives the constructors of all record classes one signature that returns the base pointer, so
// that a table row can hold them as a plain function pointer.
template <class T>
std::shared_ptr<modelo::Model> hacer() {
    return modelo::crear<T>();
}

// Stores two function addresses and makes no record, so filling the tables creates nothing in the
// model.
template <class T>
constexpr Clase clase() {
    return {&T::claseModelo, &hacer<T>};
}

// --- surfaces: the kind table ---------------------------------------------------------

// What a row asks of `exposedToSun`.
enum class Sol { verdadero, vacio, sinPrueba };

// A row is taken when tilt, type and sun all agree. Rows are tried from top to bottom and the
// first that agrees wins, so a new row must not be placed where an earlier one already takes its
// surfaces.
struct FilaSuperficie {
    std::vector<double> angulos;  // tilts in degrees: "90" and "90.0" are one tilt
    std::string_view tipo;        // "" : surfaceType absent or empty
    Sol sol;
    // Words of the construction id that give the estimated class; none: the
    // row always takes its default class and passes estaXML false.
    std::vector<std::string_view> marcasEstimado;
    // Picked in superficie by the words of the construction id: a word of marcasEstimado gives
    // `estimada`, otherwise "Conocida" gives `conocida`, and `defecto` serves when neither is
    // there or no construction is found.
    Clase estimada, conocida, defecto;
};

// The row with the empty type has to stay ahead of the typed ones, because the search in
// superficie stops at the first typed row when a surface has no surfaceType. The two "Roof" rows
// differ only in the sun: "true" gives the exterior roof, an absent or empty attribute the buried
// one.
const std::vector<FilaSuperficie>& filasSuperficie() {
    // Built once, on the first call, and kept until the program ends, so superficie can hold plain
    // pointers to a row and to its classes.
    static const std::vector<FilaSuperficie> filas{
        {{0.0, 90.0, 180.0, 270.0},
         "",
         Sol::sinPrueba,
         {},
         clase<FachadaExteriorDefecto>(),
         clase<FachadaExteriorDefecto>(),
         clase<FachadaExteriorDefecto>()},
        {{90.0},
         "ExteriorWall",
         Sol::verdadero,
         {"Estimada"},
         clase<FachadaExteriorEstimada>(),
         clase<FachadaExteriorConocida>(),
         clase<FachadaExteriorDefecto>()},
        {{0.0},
         "Roof",
         Sol::verdadero,
         {"Estimada"},
         clase<CubiertaExteriorEstimada>(),
         clase<CubiertaExteriorConocida>(),
         clase<CubiertaExteriorDefecto>()},
        {{0.0},
         "Roof",
         Sol::vacio,
         {"Estimada"},
         clase<CubiertaTerrenoEstimada>(),
         clase<CubiertaTerrenoConocida>(),
         clase<CubiertaTerrenoDefecto>()},
        {{90.0},
         "UndergroundWall",
         Sol::vacio,
         {"Estimada"},
         clase<FachadaTerrenoEstimada>(),
         clase<FachadaTerrenoConocida>(),
         clase<FachadaTerrenoDefecto>()},
        {{180.0},
         "ExposedFloor",
         Sol::vacio,
         {"Estimada"},
         clase<SueloExteriorEstimada>(),
         clase<SueloExteriorConocida>(),
         clase<SueloExteriorDefecto>()},
        {{0.0},
         "SlabOnGrade",
         Sol::vacio,
         {"Estimada", "Estimado"},
         clase<SueloTerrenoEstimado>(),
         clase<SueloTerrenoConocido>(),
         clase<SueloTerrenoDefecto>()},
        {{90.0},
         "InteriorWall",
         Sol::vacio,
         {"Estimada", "Estimado"},
         clase<ParticionInteriorVerticalEstimada>(),
         clase<ParticionInteriorVerticalConocida>(),
         clase<ParticionInteriorVerticalDefecto>()},
        {{90.0},
         "Ceiling",
         Sol::vacio,
         {"Estimada", "Estimado"},
         clase<ParticionHorizontalSuperiorEstimada>(),
         clase<ParticionHorizontalSuperiorConocida>(),
         clase<ParticionHorizontalSuperiorDefecto>()},
        {{90.0},
         "InteriorFloor",
         Sol::vacio,
         {"Estimada", "Estimado"},
         clase<ParticionHorizontalInferiorEstimada>(),
         clase<ParticionHorizontalInferiorConocida>(),
         clase<ParticionHorizontalInferiorDefecto>()},
    };
    return filas;
}

// --- services: the kind tables ----------------------------------------------------------

constexpr std::string_view kEstimadoInstalacion = "Estimado según Instalación";
// Compared letter by letter with calculationType. The lighting table writes its known mode
// differently, without the blank and with a small "e", so this constant cannot replace that text.
constexpr std::string_view kConocidoEnsayado = "Conocido (Ensayado/justificado)";

// Both the mode and the type have to agree. The mode comes from the extension document's twin,
// while the test for electric power looks at the gbXML equipment itself.
struct FilaGenerador {
    std::string_view modo;  // calculationType of the twin
    std::string_view tipo;  // d:GeneratorType
    bool contiene;          // the type contains `tipo` (else equals it)
    Clase clase;
    std::optional<Clase> electrica;  // when g:Power's powerType is "Electricity"
};

// With the mode "Estimado según Instalación", a type "Caldera Estándar" contains "Caldera" and
// gives CalderaEstimada, or CalderaElectricaEstimada when its power is electric. The same type
// with the known mode gives CalderaConocida, whatever the power type. A "Bomba de Calor" with the
// known mode agrees with no row and is left out with a notice.
const std::vector<FilaGenerador>& filasGenerador() {
    static const std::vector<FilaGenerador> filas{
        {kEstimadoInstalacion, "Efecto Joule", false, clase<EfectoJouleEstimada>(), {}},
        {kEstimadoInstalacion, "Caldera", true, clase<CalderaEstimada>(),
         clase<CalderaElectricaEstimada>()},
        {kConocidoEnsayado, "Caldera", true, clase<CalderaConocida>(), {}},
        {kEstimadoInstalacion, "Maquina frigorífica", false, clase<BombaDeCalorEstimada>(), {}},
        {kEstimadoInstalacion, "Bomba de Calor", true, clase<BombaDeCalorEstimada>(), {}},
    };
    return filas;
}

// calculationType -> class, for lighting, fans and pumps.
using FilasModo = std::vector<std::pair<std::string_view, Clase>>;

// The texts are the keys as the extension document writes them; a change of case or blanks makes
// the record fall out of the table.
const FilasModo& filasIluminacion() {
    static const FilasModo f{{"Conocido(ensayado/justificado)", clase<IluminacionConocida>()},
                             {"Estimado", clase<IluminacionEstimada>()}};
    return f;
}
const FilasModo& filasVentilador() {
    static const FilasModo f{{kConocidoEnsayado, clase<VentiladorConocido>()},
                             {"Estimado", clase<VentiladorEstimado>()}};
    return f;
}
const FilasModo& filasBomba() {
    static const FilasModo f{{kConocidoEnsayado, clase<BombaConocida>()},
                             {"Estimado", clase<BombaEstimada>()}};
    return f;
}

// An absent calculationType equals no text of the table and so gives nullptr, like an unknown one;
// callers turn both into a notice. The pointer leads into the static table and stays valid after
// the call.
const Clase* buscarModo(const FilasModo& filas, const std::optional<std::string>& modo) {
    for (const auto& [texto, c] : filas)
        if (modo == texto) return &c;
    return nullptr;
}

// --- diagnostics ---------------------------------------------------------------------

// The line a guarded step is at, for its diagnostic line.
struct Guardia : PasoDrelk {
    // "(<error type>, '<this file>', <line>)" on standard output.
    void diagnostico(const std::exception& e) const { std::cout << posicion(e) << std::endl; }
};

// --- the import under way -------------------------------------------------------------

class Importacion {
  public:
    // The project must already be owned by a shared_ptr, because the records are linked to it
    // through shared_from_this. The substitute is kept by reference and has to live until ejecutar
    // ends. `hechos` may be null when the caller does not want the list of records made.
    Importacion(Proyecto& p, const NodoDrelk& raizGbXML, const NodoDrelk& raizXML,
                const SustitutoDrelk& sustituto,
                std::vector<std::shared_ptr<modelo::Model>>* hechos = nullptr)
        : p_(p),
          proyecto_(std::dynamic_pointer_cast<Proyecto>(p.shared_from_this())),
          gb_(raizGbXML),
          x_(raizXML),
          sustituto_(sustituto),
          hechos_(hechos) {}

    // The caller has checked that the project holds none of the lists it fills.
    void ejecutar() {
        // Two elements of one id would both be read, and every reference to it would name
        // the first.
        gb_.exigirIdsUnicos();
        // The order carries data. Zones go into the reference table before the surface readers
        // run; the construction maps must be full before surfaces choose their class; surfaces
        // must be noted before openings look for their wall; and bridges and shading patterns look
        // up the surfaces and openings made before them. Moving a step ahead of its source turns
        // valid references into omissions.
        unidades();
        datosGenerales();
        zonas();
        construcciones();
        superficies();
        huecos();
        puentesTermicos();
        patronesSombra();
        generadores();
        iluminacion();
        aireFanBombas();
    }

  private:
    void aviso(const std::string& texto) { anotarAvisoImportacion(p_, texto); }

    // Each reader gets both document roots and the same reference table, so a record can look up
    // what earlier steps noted. `estaXML` is true only for a surface whose construction id also
    // stands in the extension document.
    ArgsDrelk args(const NodoDrelk& elemento, bool estaXML = false) {
        return ArgsDrelk{gb_.nodo(),      x_.nodo(), proyecto_,    "",
                         elemento.nodo(), estaXML,   &referencias_};
    }

    // Each record is noted as it is made: one whose reader fails before it is
    // linked to the project is still this import's to take back.
    std::shared_ptr<modelo::Model> crear(const Clase& c) {
        // The substitute is asked first; without one, or when it returns null, the class's own
        // constructor is used. The steps cast the result to the base they need (Zona, Cerramiento,
        // Instalacion and so on) and use it directly, so a substitute has to return a class
        // derived from that base.
        std::shared_ptr<modelo::Model> r;
        if (sustituto_) r = sustituto_(c.descriptor().nombre());
        if (!r) r = c.crear();
        if (hechos_) hechos_->push_back(r);
        return r;
    }

    // Runs a record's reader on `elemento`. Any failure becomes an error naming
    // the element; a kind without a reader says it cannot be read yet.
    template <class F>
    void leer(const modelo::Model& registro, const NodoDrelk& elemento, F&& lectura) {
        // An ErrorDrelk already carries its place in the document and passes unchanged; other
        // standard exceptions are rewritten as a failure of `elemento`. Each of these branches
        // leaves by throwing, so the checks after the block run only when the reader returned
        // normally.
        try {
            lectura();
        } catch (const ErrorDrelk&) {
            throw;
        } catch (const ErrorSinGancho& e) {
            // Tells apart two missing hooks. If the hook is another one, or belongs to another
            // record's class, the exception's own text is kept; only the missing reader of this
            // very record becomes the message that its kind cannot be read yet.
            if (e.gancho() != "importarDesdeDrelkAQiv" ||
                e.claseRegistro() != registro.nombreClase())
                elemento.fallo("", e.what());
            elemento.fallo("", "el tipo " + registro.nombreClase() +
                                   " aún no se puede leer de los documentos");
        } catch (const std::exception& e) {
            elemento.fallo("", qv4z::motivos::textoDelFallo(e));
        }
        // A reader that returned normally may still have left an error or a failure text in the
        // shared reference table. Both are taken here, right after it, so that they count against
        // this element and not against the next one read.
        if (auto error = referencias_.tomarError()) std::rethrow_exception(error);
        if (auto causa = referencias_.tomarFallo()) elemento.fallo("", *causa);
    }

    // A document in other units than the records' is read converted: said so.
    void unidades() {
        // Collects only units that are given and differ: lengthUnit="Feet" with
        // areaUnit="SquareMeters" yields the notice lengthUnit="Feet", and an absent attribute
        // yields nothing. This step changes no number; the units themselves are handed to the
        // document in importarDeTextosDrelk.
        std::string dadas;
        for (const auto& [atributo, si] :
             {std::pair{"lengthUnit", "Meters"}, std::pair{"areaUnit", "SquareMeters"},
              std::pair{"volumeUnit", "CubicMeters"}})
            if (const auto u = gb_.atributo(atributo); u && *u != si)
                dadas += (dadas.empty() ? "" : ", ") + std::string(atributo) + "=\"" + *u + "\"";
        if (!dadas.empty())
            aviso("el documento gbXML da sus medidas en otras unidades (" + dadas +
                  "): se han pasado a m, m² y m³");
    }

    // --- 1. general data
    void datosGenerales() {
        Guardia g;
        try {
            // Each call marks the place reached, so that the line printed on failure names the
            // step that broke. A new step needs its own call before it, or its failure is reported
            // at the previous step's position.
            g.en();
            // Without this element the programme stays as the project had it, unlike the province
            // and town below, which are overwritten in every case.
            if (const NodoDrelk e = x_.primero("d:ProgramType"))
                p_.set("programa", e.textoCrudo().value_or(""));
            g.en();
            for (const auto& [etiqueta, campo] :
                 {std::pair{"sb:State", "provincia"}, std::pair{"sb:City", "localidad"}}) {
                // Three cases: a missing element stores the empty text, an element with text
                // stores that text, and an element that is present but has no text stores an empty
                // Dato.
                const NodoDrelk e = x_.primero(etiqueta);
                const auto t = e ? e.textoCrudo() : std::optional<std::string>("");
                p_.set(campo, t ? modelo::Dato(*t) : modelo::Dato());
            }
            g.en();
            registroDe<DatosAdministrativos>(p_, "datosAdministrativos")
                .importarDesdeDrelkAQiv(gb_, x_);
            g.en();
            registroDe<DatosCliente>(p_, "datosCliente").importarDesdeDrelkAQiv(x_);
            g.en();
            registroDe<DatosCertificador>(p_, "datosCertificador").importarDesdeDrelkAQiv(gb_, x_);
            g.en();
            for (const auto& a :
                 registroDe<DatosGenerales>(p_, "datosGenerales").importarDesdeDrelkAQiv(x_))
                aviso(a);
            g.en();
            textoOPorDefecto("sb:HE1ClimaticZone", "HE1", "D3");
            g.en();
            // The one climate value without a default: when it is missing, HE4 keeps what the
            // project held and no notice is given.
            if (auto t = x_.primero("sb:HE4ClimaticZone").texto()) p_.set("HE4", *t);
            g.en();
            textoOPorDefecto("sb:Tipology", "tipoEdificio", "");
            g.en();
            textoOPorDefecto("sb:UsageProfile", "perfilDeUso", "");
            g.en();
            // A building without children passes an empty node on, so the area takes the same road
            // as a missing one: blank field and notice.
            NodoDrelk edificio = gb_.primero("g:Building");
            numeroOVacio(edificio.tieneHijos() ? edificio.hijo("g:Area") : NodoDrelk(),
                         "g:Building/g:Area", "superficie", Magnitud::superficie);
            g.en();
            numeroOVacio(x_.primero("sb:NominalFloorToCeilingHeight"),
                         "sb:NominalFloorToCeilingHeight", "alturaMediaLibre", Magnitud::longitud);
            g.en();
            // Storeys, air changes and hot water demand are passed without a Magnitud, so they are
            // read as they stand, with no unit conversion.
            numeroOVacio(x_.primero("sb:NumberOfStories"), "sb:NumberOfStories", "numeroPlantas");
            g.en();
            numeroOVacio(x_.primero("sb:AirChangesPerHou"), "sb:AirChangesPerHou", "ventilacion");
            g.en();
            numeroOVacio(x_.primero("sb:DHWDailyDemand"), "sb:DHWDailyDemand", "consumoDiarioACS");
        } catch (const std::exception& e) {
            // Prints the position and throws again: a failure in the general data ends the whole
            // import, whereas a failing thermal bridge is normally just left out.
            g.diagnostico(e);
            throw;
        }
    }

    // Without sb:HE1ClimaticZone, HE1 becomes "D3" and a notice says so. With an empty default the
    // field is still written, so a value the project had before the import does not survive as if
    // the document had given it.
    void textoOPorDefecto(const char* etiqueta, const char* campo, const char* porDefecto) {
        if (auto t = x_.primero(etiqueta).texto()) {
            p_.set(campo, *t);
            return;
        }
        p_.set(campo, porDefecto);
        aviso(std::string("datos generales: sin ") + etiqueta + ", " + campoNombrado(campo) +
              " queda \"" + porDefecto + "\"");
    }

    // Expects an empty node to give no number, which is how a missing element reaches the blank
    // branch. With a Magnitud the number is read through the document's units; without one it is
    // taken as written.
    void numeroOVacio(const NodoDrelk& e, const char* que, const char* campo,
                      std::optional<Magnitud> magnitud = std::nullopt) {
        if (auto x = magnitud ? e.numero(*magnitud) : e.numero()) {
            fijarNumeroDrelk(p_, campo, e, *x);
            return;
        }
        // The field is emptied and not left alone, so that no earlier figure passes for one of
        // this document. The wording of the notice matters: avisaDatoGeneralVacio recognises
        // notices of the form "datos generales: ... queda vacío".
        p_.set(campo, "");
        aviso(std::string("datos generales: sin ") + que + ", " + campoNombrado(campo) +
              " queda vacío");
    }

    // --- 2. zones
    void zonas() {
        for (const NodoDrelk& space : gb_.descendientes("g:Space")) {
            const std::string id = space.atributoObligatorio("id");
            // Blanks are removed only for the comparison: "Edificio objeto" and "Edificioobjeto"
            // are both skipped and make no zone, while the reference table receives the id as
            // written.
            std::string sinBlancos = id;
            std::erase(sinBlancos, ' ');
            if (sinBlancos == "Edificioobjeto") continue;
            auto zona = std::dynamic_pointer_cast<Zona>(crear(clase<Zona>()));
            leer(*zona, space, [&] { zona->importarDesdeDrelkAQiv(args(space)); });
            zona->set("proyecto", proyecto_);
            // Noted under the id once the reader has succeeded, so the table holds no zone that is
            // half read.
            referencias_.anotar(Tipo::espacio, id, zona);
        }
    }

    // --- 3. construction ids of both documents
    void construcciones() {
        // From the extension document only the ids are kept, since superficie merely asks whether
        // a construction is described there too. From the gbXML document the element itself is
        // kept, because its id decides the class.
        for (const NodoDrelk& c : x_.descendientes("d:Construction"))
            if (auto id = c.atributo("id")) idsConstruccionXML_.insert(*id);
        for (const NodoDrelk& c : gb_.descendientes("g:Construction")) {
            if (auto id = c.atributo("id"))
                construccionesGb_.emplace(*id, c);
            else if (!construccionSinId_)
                construccionSinId_ = c;
        }
    }

    // --- 4. surfaces
    void superficies() {
        Guardia g;
        try {
            g.en();
            std::unordered_set<std::string> usadas;
            for (const NodoDrelk& s : gb_.descendientes("g:Surface")) {
                g.en();
                superficie(s);
                // Runs after superficie even when that left the surface out. Its construction
                // therefore counts as used, and the omission is reported once and not a second
                // time as a construction without a surface.
                if (auto ref = s.atributo("constructionIdRef")) usadas.insert(*ref);
            }
            // A construction no surface uses stands for an element the
            // document has no surface for (some kinds have none): said so.
            g.en();
            for (const NodoDrelk& c : gb_.descendientes("g:Construction")) {
                const auto id = c.atributo("id");
                if (id && !usadas.contains(*id))
                    aviso("construcción \"" + *id + "\" («" +
                          c.hijo("g:Name").textoCrudo().value_or("") +
                          "») sin superficie: su cerramiento no está en el documento gbXML y no "
                          "se importa");
            }
        } catch (const std::exception& e) {
            g.diagnostico(e);
            throw;
        }
    }

    // Finds the row, picks the class from the construction id and has the record read. For
    // example, an "ExteriorWall" with tilt "90.0", exposedToSun "true" and a construction id
    // containing "Conocida" gives FachadaExteriorConocida. A surface no row takes is left out with
    // a notice, but a reader that fails ends the import.
    void superficie(const NodoDrelk& s) {
        const std::string id = s.atributoObligatorio("id");
        // The tilt is looked for inside the rectangular geometry when that has content, and
        // directly under the surface otherwise. A missing g:Tilt is a failure, while one whose
        // text is not a number only leads to the surface being left out.
        const NodoDrelk geometria = s.hijo("g:RectangularGeometry");
        const auto angulo =
            (geometria.tieneHijos() ? geometria : s).hijoObligatorio("g:Tilt").textoCrudo();
        // A tilt is a number, whichever way it is written; no number (NaN) equals no row's.
        const double inclinacion =
            numeroDrelk(angulo.value_or("")).value_or(std::numeric_limits<double>::quiet_NaN());
        const auto tipo = s.atributo("surfaceType").value_or("");
        const auto sol = s.atributo("exposedToSun");

        // A reference to an unknown id leaves this node empty, and with it the surface gets the
        // row's default class and `estaXML` false. The construction without an id is a fallback
        // only for surfaces that have no reference at all.
        NodoDrelk construccion;
        if (const auto ref = s.atributo("constructionIdRef")) {
            const auto it = construccionesGb_.find(*ref);
            if (it != construccionesGb_.end()) construccion = it->second;
        } else {
            construccion = construccionSinId_;
        }
        const bool presente = construccion.tieneHijos();

        const FilaSuperficie* fila = nullptr;
        for (const auto& f : filasSuperficie()) {
            // No row from here on could equal an empty type, as the untyped row comes first, so
            // the search ends.
            if (tipo.empty() && !f.tipo.empty()) break;
            // The sun test accepts the literal "true" or an absent or empty attribute. A "Roof"
            // with tilt 0 and exposedToSun "false" fits neither of its rows and is left out; only
            // the untyped row ignores the attribute.
            const bool admite =
                std::find(f.angulos.begin(), f.angulos.end(), inclinacion) != f.angulos.end() &&
                tipo == f.tipo &&
                (f.sol == Sol::sinPrueba || (f.sol == Sol::verdadero && sol == "true") ||
                 (f.sol == Sol::vacio && (!sol || sol->empty())));
            if (admite) {
                fila = &f;
                break;
            }
        }
        if (!fila) {
            aviso("superficie \"" + id + "\" omitida: ningún tipo admite surfaceType \"" + tipo +
                  "\", inclinación " + (angulo ? "\"" + *angulo + "\"" : "sin texto") +
                  ", exposedToSun " + (sol ? "\"" + *sol + "\"" : "ausente"));
            // Remembers which left-out surface held each opening, so that huecos can name it in
            // the notice instead of saying that no surface holds the opening.
            for (const NodoDrelk& o : s.hijos("g:Opening"))
                if (auto idH = o.atributo("id")) superficiesOmitidas_.emplace(*idH, id);
            return;
        }

        const Clase* c = &fila->defecto;
        bool estaXML = false;
        // A row without marks, such as the untyped one, keeps its default class even when a
        // construction is found.
        if (!fila->marcasEstimado.empty() && presente) {
            const std::string idC = construccion.atributoObligatorio("id");
            const auto contiene = [&](std::string_view w) {
                return idC.find(w) != std::string::npos;
            };
            // The words are searched anywhere in the id, with case respected, and the estimated
            // ones are tested first: an id holding both "Estimada" and "Conocida" gives the
            // estimated class.
            if (std::any_of(fila->marcasEstimado.begin(), fila->marcasEstimado.end(), contiene))
                c = &fila->estimada;
            else if (contiene("Conocida"))
                c = &fila->conocida;
            // Tells the reader whether the extension document describes a construction with this
            // same id. It stays false when no construction was found.
            estaXML = idsConstruccionXML_.contains(idC);
        }
        auto elemento = std::dynamic_pointer_cast<Cerramiento>(crear(*c));
        // Set before the reader, which sets it again: a reader that fails at
        // once leaves no element outside the project.
        elemento->set("proyecto", proyecto_);
        leer(*elemento, s, [&] { elemento->importarDesdeDrelkAQiv(args(s, estaXML)); });
        referencias_.anotar(Tipo::superficie, id, elemento);
        // Links each opening id to its wall. huecos refuses an opening without this entry, so it
        // must be written for each surface imported, before that step starts.
        for (const NodoDrelk& o : s.hijos("g:Opening"))
            if (auto idH = o.atributo("id")) referencias_.anotarPortador(*idH, elemento);
    }

    // --- 5. openings and their devices
    void huecos() {
        std::unordered_set<std::string> tiposUsados;
        for (const NodoDrelk& o : gb_.descendientes("g:Opening")) {
            const std::string id = o.atributoObligatorio("id");
            // Taken before the check for a wall, so the window type of an opening left out below
            // still counts as used and is not reported again at the end.
            if (auto t = o.atributo("windowTypeIdRef")) tiposUsados.insert(*t);
            // An opening needs its wall: one whose surface was left out, or
            // that no surface holds, is left out too, and said so.
            if (!referencias_.portador(id)) {
                const auto omitida = superficiesOmitidas_.find(id);
                aviso("hueco \"" + id + "\" («" + o.hijo("g:Name").textoCrudo().value_or("") +
                      "») omitido: " +
                      (omitida != superficiesOmitidas_.end()
                           ? "su superficie \"" + omitida->second + "\" se ha omitido"
                           : std::string("ninguna superficie lo contiene")));
                continue;
            }
            std::vector<std::string> avisos;
            std::shared_ptr<Hueco> h;
            const ArgsDrelk a = args(o);
            // The opening's kind and its devices are the openings' own table.
            leer(*proyecto_, o, [&] { h = importarHuecoDesdeDrelk(a, &avisos); });
            // Passed on only after the opening was read; if reading throws, the error goes out and
            // these notices are dropped.
            for (const auto& texto : avisos) aviso(texto);
            // Needed by patronesSombra, which looks up the openings that a pattern shades by this
            // id.
            referencias_.anotar(Tipo::hueco, id, h);
        }
        // A window type no opening uses stands for an opening the document
        // does not place (one of a roof has none): said so.
        for (const NodoDrelk& t : gb_.descendientes("g:WindowType")) {
            const auto id = t.atributo("id");
            if (id && !tiposUsados.contains(*id))
                aviso("tipo de ventana \"" + *id +
                      "\" sin hueco: su hueco no está en el documento gbXML y no se importa");
        }
    }

    // --- 6. thermal bridges, each on its own
    void puentesTermicos() {
        for (const NodoDrelk& b : x_.descendientes("d:ThermalBridge")) {
            std::shared_ptr<PuenteTermico> puente;
            try {
                const NodoDrelk adyacente = b.hijoObligatorio("d:AdjacentSurfaceId");
                // `*ref` is used below only when `s` has children, which requires that the
                // reference was given. The bridge also needs the record made from that surface: a
                // surface found in the document but left out of the import gives no element, and
                // the notice tells the two cases apart.
                const auto ref = adyacente.atributo("surfaceIdRef");
                const NodoDrelk s = ref ? gb_.descendientePorId("g:Surface", *ref) : NodoDrelk();
                auto elemento =
                    s.tieneHijos() ? referencias_.porId(Tipo::superficie, *ref) : nullptr;
                if (!elemento) {
                    aviso(b.ruta() + ": puente térmico omitido: " +
                          (s.tieneHijos()
                               ? "la superficie \"" + *ref + "\" no dio cerramiento"
                               : "no se encuentra la superficie \"" + ref.value_or("") + "\""));
                    continue;
                }
                puente = std::dynamic_pointer_cast<PuenteTermico>(crear(clase<PuenteTermico>()));
                // Both links are set before reading, so the reader already finds the bridge's
                // project and its element in place.
                puente->set("proyecto", proyecto_);
                puente->set("cerramiento", elemento);
                leer(*puente, b, [&] { puente->importarDesdeDrelkAQiv(args(b)); });
            } catch (const std::exception& e) {
                // The bridge is deleted before anything else, because it may already be linked to
                // the project and to its element. `puente` is still null when the failure came
                // earlier, for instance from a missing d:AdjacentSurfaceId.
                if (puente) puente->delete_();
                // An ErrorRangoDrelk is not treated as local to this bridge: it goes out and ends
                // the import, whereas other exceptions cost just the one bridge and leave a
                // notice.
                if (dynamic_cast<const ErrorRangoDrelk*>(&e)) throw;
                std::cout << "Error no se ha podido asignar el puente termico al cerrmaiento "
                             "correspondiente."
                          << std::endl;
                aviso("puente térmico omitido: " + qv4z::motivos::textoDelFallo(e));
            }
        }
    }

    // --- 7. shading patterns, each on its own
    void patronesSombra() {
        for (const NodoDrelk& t : x_.descendientes("d:ShadowPattern")) {
            std::shared_ptr<PatronSombra> patron;
            // Each record linked, with the pattern it had, to undo a failure.
            std::vector<std::pair<std::shared_ptr<modelo::Model>, modelo::Dato>> enlazados;
            std::vector<std::string> sinDestino;
            try {
                // All references are resolved before the pattern is created, so a malformed one
                // ends the attempt with no record made and no link changed.
                std::vector<std::shared_ptr<modelo::Model>> destinos;
                for (const auto& [etiqueta, atributo, tipo] :
                     {std::tuple{"d:AdjacentSurfaceId", "surfaceIdRef", Tipo::superficie},
                      std::tuple{"d:AdjacentWindowId", "windowIdRef", Tipo::hueco}}) {
                    for (const NodoDrelk& r : t.hijos(etiqueta)) {
                        const std::string ref = r.atributoObligatorio(atributo);
                        // A reference that is not a known id must at least carry a number after
                        // '_', or the whole pattern is left out. One with such a number that still
                        // finds no record goes to `sinDestino`: the pattern is made without it and
                        // a notice names it.
                        if (!referencias_.porId(tipo, ref) && !numeroReferencia(ref))
                            r.fallo(std::string("atributo \"") + atributo + "\"",
                                    "\"" + ref + "\" no es una referencia con número tras '_'");
                        if (auto d = referencias_.buscar(tipo, ref))
                            destinos.push_back(d);
                        else
                            sinDestino.push_back(ref);
                    }
                }
                patron = std::dynamic_pointer_cast<PatronSombra>(crear(clase<PatronSombra>()));
                patron->set("proyecto", proyecto_);
                for (const auto& d : destinos) {
                    // The earlier pattern has to be saved before the next line overwrites it; it
                    // is the value that the undo puts back.
                    enlazados.emplace_back(d, d->get("patronSombra"));
                    d->set("patronSombra", patron);
                }
                leer(*patron, t, [&] { patron->importarDesdeDrelkAQiv(args(t)); });
                // Said only after reading, because the pattern's name, which the notice quotes,
                // comes from its reader.
                for (const auto& ref : sinDestino)
                    aviso(t.ruta() + ": el patrón de sombras «" + patron->getText("nombre") +
                          "» no se aplica a \"" + ref + "\", que no dio ningún registro");
            } catch (const std::exception& e) {
                // Undone from last to first because a record can be referenced twice. If it had
                // pattern A, the list holds (record, A) and then (record, new pattern); going
                // backwards ends at A, while going forwards would leave it linked to the pattern
                // deleted below.
                for (auto it = enlazados.rbegin(); it != enlazados.rend(); ++it)
                    it->first->set("patronSombra", it->second);
                if (patron) {
                    // The polygons are found through the pattern, so they have to be deleted while
                    // it still exists.
                    for (const auto& poligono : patron->relacionados("poligonosSombra"))
                        poligono->delete_();
                    patron->delete_();
                }
                // Tested after the undo, so the links are restored and the pattern is gone even
                // when the error goes on to end the import.
                if (dynamic_cast<const ErrorRangoDrelk*>(&e)) throw;
                std::cout << "Error no se ha podido crear el patron sombra." << std::endl;
                aviso("patrón de sombras omitido: " + qv4z::motivos::textoDelFallo(e));
            }
        }
    }

    // An installation: made, in the project, then read from `elemento`.
    void instalacion(const Clase& c, const NodoDrelk& elemento) {
        // Nothing is caught here, so an installation whose reader fails ends the import, unlike a
        // bridge or a shading pattern. The project is set before reading, and nothing is noted in
        // the reference table.
        auto r = std::dynamic_pointer_cast<Instalacion>(crear(c));
        r->set("proyecto", proyecto_);
        leer(*r, elemento, [&] { r->importarDesdeDrelkAQiv(args(elemento)); });
    }

    // --- 8. generators of the hydronic loops
    void generadores() {
        // Extension equipment by id. The class depends on its calculationType and generator type,
        // so equipment in the gbXML document is of no use without its twin. If an id is repeated,
        // the first element is kept.
        std::unordered_map<std::string, NodoDrelk> gemelos;
        for (const NodoDrelk& e : x_.descendientes("d:HydronicLoopEquipment"))
            if (auto id = e.atributo("id")) gemelos.emplace(*id, e);
        std::unordered_set<std::string> conEquipo;
        for (const NodoDrelk& bucle : gb_.descendientes("g:HydronicLoop")) {
            for (const NodoDrelk& e : bucle.hijos("g:HydronicLoopEquipment")) {
                const auto id = e.atributo("id");
                // Recorded before the twin and the class are settled, so equipment left out inside
                // this loop gets its one notice here and is not listed again by the last loop.
                if (id) conEquipo.insert(*id);
                const auto it = id ? gemelos.find(*id) : gemelos.end();
                if (it == gemelos.end()) {
                    aviso(e.ruta() + ": generador omitido: sin d:HydronicLoopEquipment gemelo");
                    continue;
                }
                const NodoDrelk gemelo = it->second;
                const auto modo = gemelo.atributo("calculationType");
                const NodoDrelk tipoGenerador = gemelo.hijoObligatorio("d:GeneratorType");
                const Clase* c = nullptr;
                for (const auto& f : filasGenerador()) {
                    // Rows of another mode are passed over before the type text is asked for. A
                    // type element without text is therefore a failure only when some row has the
                    // mode; with an unknown mode it ends as a notice.
                    if (modo != f.modo) continue;
                    const auto tipo = tipoGenerador.textoCrudo();
                    if (!tipo) tipoGenerador.fallo("texto", "falta el tipo de generador");
                    if (f.contiene ? tipo->find(f.tipo) == std::string::npos : *tipo != f.tipo)
                        continue;
                    c = &f.clase;
                    // The electric class replaces the row's own only where the row has one; here
                    // that is the estimated boiler. The pointer leads into the static table, so it
                    // outlives the loop.
                    if (f.electrica && tipoPotenciaDrelk(e) == "Electricity") c = &*f.electrica;
                    break;
                }
                if (!c) {
                    aviso(e.ruta() + ": generador omitido: calculationType \"" + modo.value_or("") +
                          "\" y tipo \"" + tipoGenerador.textoCrudo().value_or("") +
                          "\" no son de ningún tipo");
                    continue;
                }
                // The reader receives the gbXML element; the twin served to choose the class.
                instalacion(*c, e);
            }
        }
        // A record with no equipment in the gbXML document (the known and the
        // curve heat pumps have none) is left out: said so, not passed over.
        for (const NodoDrelk& r : x_.descendientes("d:HydronicLoopEquipment")) {
            // Extension equipment without an id cannot be matched to the other document, so it is
            // reported as left out too.
            const auto id = r.atributo("id");
            if (id && conEquipo.contains(*id)) continue;
            const auto hijo = [&](const char* n) { return r.hijo(n).textoCrudo().value_or(""); };
            aviso(r.ruta() + ": generador omitido («" + hijo("d:GeneratorType") + "», " +
                  r.atributo("calculationType").value_or("") + ", zona «" + hijo("d:Zone") +
                  "»): no tiene equipo en el documento gbXML, y solo de él se importa");
        }
    }

    // --- 9. lighting
    void iluminacion() {
        Guardia g;
        try {
            g.en();
            std::unordered_map<std::string, NodoDrelk> gemelos;
            for (const NodoDrelk& e : x_.descendientes("d:LightingSystem"))
                if (auto id = e.atributo("id")) gemelos.emplace(*id, e);
            std::unordered_set<std::string> conSistema;
            for (const NodoDrelk& e : gb_.descendientes("g:LightingSystem")) {
                g.en();
                const auto id = e.atributo("id");
                // As with the generators, noted before the checks, so that a system left out in
                // this loop is not reported again in the closing one.
                if (id) conSistema.insert(*id);
                const auto it = id ? gemelos.find(*id) : gemelos.end();
                // A twin that exists but has no children is treated like a missing one, so no
                // class is chosen for it and the system is left out with a notice.
                if (it == gemelos.end() || !it->second.tieneHijos()) {
                    aviso(e.ruta() +
                          ": iluminación omitida: sin d:LightingSystem gemelo con datos");
                    continue;
                }
                const auto modo = it->second.atributo("calculationType");
                g.en();
                const Clase* c = buscarModo(filasIluminacion(), modo);
                if (!c) {
                    aviso(e.ruta() + ": iluminación omitida: calculationType \"" +
                          modo.value_or("") + "\" no es de ningún tipo");
                    continue;
                }
                g.en();
                // Reads from the gbXML element, and a failure here reaches the catch below, which
                // prints the position before ending the import.
                instalacion(*c, e);
            }
            g.en();
            for (const NodoDrelk& r : x_.descendientes("d:LightingSystem"))
                if (const auto id = r.atributo("id"); !id || !conSistema.contains(*id))
                    aviso(r.ruta() +
                          ": iluminación omitida: no tiene g:LightingSystem en el "
                          "documento gbXML");
        } catch (const std::exception& e) {
            g.diagnostico(e);
            throw;
        }
    }

    // --- 10. primary air, fans and pumps
    void aireFanBombas() {
        // Air equipment, fans and pumps are read from the extension document alone: the element
        // handed to the reader is the extension's own, and no twin is looked for.
        for (const NodoDrelk& e : x_.descendientes("d:AirPrimaryEquipment")) {
            if (e.tieneHijos())
                instalacion(clase<AirePrimario>(), e);
            else
                aviso(e.ruta() + ": aire primario omitido: el registro está vacío");
        }
        // The participle agrees with its noun.
        for (const auto& [etiqueta, filas, que] :
             {std::tuple{"d:VentilationFan", &filasVentilador(), "ventilador omitido"},
              std::tuple{"d:Pump", &filasBomba(), "bomba omitida"}}) {
            for (const NodoDrelk& e : x_.descendientes(etiqueta)) {
                const auto modo = e.atributo("calculationType");
                // Fans and pumps share this loop and differ only in table and wording. An absent
                // or unknown calculationType leaves the element out with a notice.
                const Clase* c = buscarModo(*filas, modo);
                if (!c) {
                    aviso(e.ruta() + ": " + que + ": calculationType \"" + modo.value_or("") +
                          "\" no es de ningún tipo");
                    continue;
                }
                instalacion(*c, e);
            }
        }
    }

    Proyecto& p_;
    // The same project as `p_`, as an owning pointer: the records' "proyecto" links and the
    // readers' arguments need this form.
    std::shared_ptr<Proyecto> proyecto_;
    NodoDrelk gb_, x_;
    const SustitutoDrelk& sustituto_;
    std::vector<std::shared_ptr<modelo::Model>>* hechos_;
    // Filled by zones, surfaces and openings, and read by the later steps through the element ids.
    // It also carries errors left by a reader until `leer` takes them.
    ReferenciasDrelk referencias_;
    std::unordered_set<std::string> idsConstruccionXML_;
    // Opening id -> the id of the left-out surface that holds it.
    std::unordered_map<std::string, std::string> superficiesOmitidas_;
    std::unordered_map<std::string, NodoDrelk> construccionesGb_;
    NodoDrelk construccionSinId_;
};

// --- the file-level entry ---------------------------------------------------------------

// The namespace the root's own name is in.
std::string espacioDeRaiz(const NodoDrelk& raiz) {
    // A root has no parent to inherit from, so the declaration must stand on the root itself. For
    // <g:gbXML> the attribute asked for is "xmlns:g", for <gbXML> it is "xmlns"; without a
    // declaration the result is empty.
    const std::string_view nombre = raiz.nodo().name();
    const auto dos = nombre.find(':');
    const std::string atributo =
        dos == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(nombre.substr(0, dos));
    return raiz.atributo(atributo).value_or("");
}

// "g:gbXML" and "gbXML" both give "gbXML". The result is a view into the name and not a copy, so
// the document must still exist while it is used.
std::string_view nombreLocal(const NodoDrelk& raiz) {
    std::string_view nombre = raiz.nodo().name();
    const auto dos = nombre.find(':');
    return dos == std::string_view::npos ? nombre : nombre.substr(dos + 1);
}

// The layer materials, and their groups, that an import since `marca` made for `p`'s
// construction systems: the systems hold them by attribute only, so `p` notes them as its own
// (a catalogue loaded on the way is nobody's).
void anotarCapasPropias(const Proyecto& p, std::uint64_t marca) {
    // Holds the new materials and groups not yet assigned. Anything made before the mark is
    // missing from it and so can never be noted as the project's own.
    std::unordered_set<const modelo::Model*> nuevos;
    for (modelo::Clase* c : {&Material::claseModelo(), &GrupoMaterial::claseModelo()})
        for (const auto& r : c->registrosPropiosDesde(marca)) nuevos.insert(r.get());
    std::vector<std::shared_ptr<modelo::Model>> propios;
    for (const auto& r : SistemaConstructivo::claseModelo().registrosPropiosDesde(marca)) {
        // The mark counts records of every project, so systems that belong to another one are
        // passed over here.
        if (r->get("proyecto").registro().get() != &p) continue;
        for (const auto& m : std::dynamic_pointer_cast<SistemaConstructivo>(r)->materiales()) {
            // `erase` both tests and removes: it returns 0 for a material that is not new or was
            // already taken. If two systems share material M of group G, the first visit notes M
            // and G, and the second finds neither in the set and adds nothing twice.
            if (!m || !nuevos.erase(m.get())) continue;
            propios.push_back(m);
            if (auto g = m->get("grupo").registro(); g && nuevos.erase(g.get()))
                propios.push_back(std::move(g));
        }
    }
    anotarPropios(p, propios);
}

}  // namespace

// Works on `p` itself without undoing anything: a failure halfway leaves what was made until then,
// and importarDeTextosDrelk is the entry that rolls back. The nodes must come with their prefixes
// and units already set, since neither is done here.
void importarDesdeDrelkAQiv(Proyecto& p, const NodoDrelk& raizGbXML, const NodoDrelk& raizXML,
                            const SustitutoDrelk& sustituto) {
    exigirProyectoSinRegistros(p, kListasCalculo);
    Importacion(p, raizGbXML, raizXML, sustituto).ejecutar();
}

void importarDeTextosDrelk(Proyecto& p, std::string_view gbXML, std::string_view extension,
                           const std::string& nombreGbXML, const std::string& nombreExtension,
                           std::string_view espacioEdificio,
                           const std::filesystem::path& rutaSource,
                           const SustitutoDrelk& sustituto) {
    // "d" is missing on purpose: its namespace is known only once the extension has been parsed.
    // The building's namespace comes from the caller.
    MapaPrefijos prefijos{{"g", std::string(espacioGbXML)}, {"sb", std::string(espacioEdificio)}};
    auto gb = DocumentoDrelk::desdeTexto(gbXML, nombreGbXML, prefijos);
    const NodoDrelk raizGb = gb->raiz();
    // Both the local name and the namespace are checked, so any prefix is accepted for the root as
    // long as it leads to the gbXML namespace.
    if (nombreLocal(raizGb) != "gbXML" || espacioDeRaiz(raizGb) != espacioGbXML)
        throw ErrorDrelk(nombreGbXML, "", "",
                         "la raíz es <" + std::string(raizGb.nodo().name()) + "> en \"" +
                             espacioDeRaiz(raizGb) + "\", no <gbXML> en \"" +
                             std::string(espacioGbXML) + "\"");
    // Every length, area and volume without a unit of its own is in the root's.
    gb->fijarUnidades(unidadesGbXML(raizGb));
    // "d" is whatever namespace the extension root is in: known once it is read.
    auto x = DocumentoDrelk::desdeTexto(extension, nombreExtension, prefijos);
    // Only the local name is checked, because whatever namespace this root declares becomes the
    // meaning of "d".
    if (nombreLocal(x->raiz()) != "Drelkxml")
        throw ErrorDrelk(
            nombreExtension, "", "",
            "la raíz es <" + std::string(x->raiz().nodo().name()) + ">, no <Drelkxml>");
    prefijos.emplace("d", espacioDeRaiz(x->raiz()));
    // Both documents were parsed with a map that lacked "d", so the completed one has to be set on
    // each before the steps search for "d:" elements.
    gb->fijarPrefijos(prefijos);
    x->fijarPrefijos(prefijos);

    // Taken outside the rollback so that it is still at hand once the import is complete, when the
    // layer materials made since then are searched for.
    const auto marcaPropios = modelo::Clase::marcaRegistros();
    importarConReversion(p, kListasCalculo, [&](Proyecto& t) {
        // Set on the working copy and not on `p`, so a failed import does not change the picture
        // folder either.
        t.set("rutaSource", rutaSource.string());
        // A second mark, taken when the working copy already exists: the undo then reaches back to
        // the start of the import proper and not to the records copied from `p`.
        const auto marca = modelo::Clase::marcaRegistros();
        std::vector<std::shared_ptr<modelo::Model>> hechos;
        try {
            Importacion(t, gb->raiz(), x->raiz(), sustituto, &hechos).ejecutar();
        } catch (...) {
            // Only what this import made for its project: records made on the
            // way for another project, or for none, are not its own.
            deshacerImportacion(t, marca, hechos);
            // Thrown again after the undo so that importarConReversion sees the failure and does
            // not move the copy into `p`.
            throw;
        }
    });
    // Reached only after a complete import. It must follow the move, because it selects the
    // construction systems by their project being `p`.
    anotarCapasPropias(p, marcaPropios);
}

void importarDeArchivosDrelk(Proyecto& p, const std::filesystem::path& gbXML,
                             const std::filesystem::path& extension,
                             std::string_view espacioEdificio, const SustitutoDrelk& sustituto) {
    auto leer = [](const std::filesystem::path& ruta) {
        // The safe reader's checks (a regular file under the size cap) on the bytes.
        return DocumentoDrelk::leerArchivo(ruta);
    };
    // Both files are read in full before the project is involved, so an unreadable second file
    // fails without any import having begun.
    const std::string textoGb = leer(gbXML);
    const std::string textoX = leer(extension);
    std::error_code ec;
    // A bare file name lies in the current folder: its pictures too.
    auto carpeta = std::filesystem::absolute(extension, ec).parent_path();
    if (ec) carpeta = extension.has_parent_path() ? extension.parent_path() : ".";
    const auto fuente = carpeta / "source";
    // The subfolder "source" is preferred when it exists as a folder; an error while checking
    // counts as no, and the extension file's own folder is used.
    const auto rutaSource = std::filesystem::is_directory(fuente, ec) ? fuente : carpeta;
    importarDeTextosDrelk(p, textoGb, textoX, gbXML.string(), extension.string(), espacioEdificio,
                          rutaSource, sustituto);
}

}  // namespace norv::interfazQiv
