// The plug-in's measure set: a set of the building model library with what the plug-in adds
// to it (the catalogue product behind each measure, the report's path), and its report.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/pdf/generaDocumento.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"

namespace norv::interfazQiv {
class MedidaMejoraAislamiento;
}

namespace norvModels {

// The catalogue product a measure puts in: its solution and the size chosen (none: the
// thickness is the measure's own).
struct EleccionCatalogo {
    std::shared_ptr<Solucion> solucion;
    std::shared_ptr<Caracteristicas> caracteristica;
    // The solution's name as stored, kept when the catalogue lacks it.
    std::string nombreSolucion = {};
};
// By measure name.
using Elecciones = std::map<std::string, EleccionCatalogo>;

// The report's input map of a rated set: the building of the set's project (the user's project
// for a set of the plug-in's auxiliary copy, which has a name of its own), its measures in
// order (a measure with a catalogue choice takes its texts, pictures and figures from the
// catalogue, any other its name, kind and host figures) and the results before and after.
// Every text bound for paragraph markup comes escaped. Throws modelo::ErrorModelo naming the
// set and the figure when the set has no project, has not been rated, has no measure to report
// (sinMedidasQueInformar) or lacks a figure.
nlohmann::json mapaInformeConjunto(const norv::interfazQiv::ConjuntoMedidaMejora& conjunto,
                                   const Elecciones& elecciones = {});

// A set without measures (one whose last measure was deleted, an empty host group) has nothing
// to report: its report would show the base case twice. A host group whose measures could not
// be read is rated all the same, and its report says so.
bool sinMedidasQueInformar(const norv::interfazQiv::ConjuntoMedidaMejora& conjunto);

// Writes the report of the set at `ruta` and opens nothing; an earlier report there stays as
// it was when anything fails. Throws what the map and the generator throw. Gives, one text
// each, the measures' pictures the report left out («sin la imagen «…» de la medida «…»: …»):
// the local catalogue lacks them, and its next load brings them.
std::vector<std::string> escribirInformeConjunto(
    const norv::interfazQiv::ConjuntoMedidaMejora& conjunto, const Elecciones& elecciones,
    const std::filesystem::path& ruta,
    norv::pdf::EntornoInforme entorno = norv::pdf::entornoProceso());

// Folder of a project's set files (their reports): "<name>_conjuntos" beside the host project
// file, or "conjuntos" in the plug-in's documents folder for a project never saved (empty).
std::filesystem::path carpetaArchivosConjuntos(const std::filesystem::path& archivoProyecto);

// A sets folder that cannot be made: what() names it, says why (in the user's words alone: the
// windows show it) and the way out.
class CarpetaConjuntosNoEscribible : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// Makes the sets folder `carpeta` with its missing parents (nothing when it is there);
// CarpetaConjuntosNoEscribible when it cannot be made. What it made is noted for
// quitarCarpetasConjuntosVacias.
void crearCarpetaConjuntos(const std::filesystem::path& carpeta);
// The folders crearCarpetaConjuntos made that are empty now taken away, the innermost first (the
// plug-in left, or its opening failed): nothing stays of a project that kept no set's file.
void quitarCarpetasConjuntosVacias();
// What the user can do about a sets folder where files cannot be made (the system's error
// `numero`): save the project where they can be, or give the folder `sinPermiso` permission
// ("esa carpeta" when empty: the one the message named).
std::string salidaCarpetaConjuntos(int numero, const std::filesystem::path& sinPermiso = {});

// "informe-<slug>.pdf": the set's name in lower case, Spanish accented letters without their
// accent, every other run of characters a single "-"; "conjunto" when nothing is left.
std::string nombreArchivoInforme(std::string_view nombreConjunto);
// The same with "-2", "-3"... before ".pdf" while `ocupado` says the name is taken, so that
// sets whose names give one slug do not write over each other's report.
std::string nombreArchivoInformeLibre(std::string_view nombreConjunto,
                                      const std::function<bool(const std::string&)>& ocupado);

// The envelope elements a set already insulates: those its insulation measures work on or were
// chosen for in the set's project, read from the measures as they stand, so that an element is
// freed as soon as no measure of the set holds it (deleted, or edited away from it). Asked by
// record or by name alike, so that a list built from names and one built from records agree.
class ElementosAislados {
  public:
    explicit ElementosAislados(std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> c)
        : conjunto_(std::move(c)) {}
    bool contiene(const modelo::Model& elemento) const;
    bool contiene(std::string_view nombre) const;
    // Each once, in the project's order; none without a project.
    std::vector<std::shared_ptr<modelo::Model>> elementos() const;

  private:
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> conjunto_;
};

// The element kinds of the wizard, in the order of its check boxes.
inline constexpr std::string_view kTiposElemento[] = {
    "fachada", "cubierta", "suelo", "bajoForjado", "falsoTecho", "particionVertical"};

// The envelope elements of one kind of a project, in the project's order: "fachada" walls
// against air or ground, "cubierta" roofs, "suelo" floors, "bajoForjado" partitions over an
// unheated space, "falsoTecho" partitions under one, "particionVertical" vertical
// partitions. Any other key gives none.
std::vector<std::shared_ptr<modelo::Model>> elementosDeTipo(
    const norv::interfazQiv::Proyecto& proyecto, std::string_view tipoAMostrar);

// The same a list for each kind, in kTiposElemento's order, from one walk of the project's
// elements.
std::vector<std::vector<std::shared_ptr<modelo::Model>>> listadosElementosDe(
    const norv::interfazQiv::Proyecto& proyecto);

// The library insulation measure's flag for each wizard kind.
inline constexpr std::pair<std::string_view, const char*> kBanderasTipo[] = {
    {"fachada", "aislaFachada"},
    {"cubierta", "aislaCubierta"},
    {"suelo", "aislaSuelo"},
    {"bajoForjado", "aislaHorizontalInferior"},
    {"falsoTecho", "aislaHorizontalSuperior"},
    {"particionVertical", "aislaVertical"},
};

// The measure works on these elements (of its set's project) only: their ids in its
// `elementos`, and the flag of each element's kind raised.
void asignarElementos(norv::interfazQiv::MedidaMejoraAislamiento& medida,
                      const std::vector<std::shared_ptr<modelo::Model>>& elementos);
// The elements named by the measure's `elementos`, in that order (ids its project lacks are
// left out); none when the measure has no such list.
std::vector<std::shared_ptr<modelo::Model>> elementosDeMedida(
    const norv::interfazQiv::MedidaMejoraAislamiento& medida);

// The envelope elements of every wizard kind of a project, kind after kind.
std::vector<std::shared_ptr<modelo::Model>> cerramientosDe(const norv::interfazQiv::Proyecto& p);

class ConjuntoMedidaMejora;

// The set's insulation measure `en` (none: the set's measure of that name, made when the set
// has none), named `nombre` and put on a catalogue solution: the choice recorded
// (`nombreSolucion` kept for a solution the catalogue lacks), applied from outside as the
// solution's type says, on these elements, by layer with the thickness in metres (centimetres
// in the library) and the product's conductivity when the solution has a product. Returns the
// measure.
std::shared_ptr<norv::interfazQiv::MedidaMejoraAislamiento> ponerMedidaCatalogo(
    ConjuntoMedidaMejora& conjunto, const std::string& nombre,
    const std::shared_ptr<Solucion>& solucion, const std::string& nombreSolucion,
    const std::vector<std::shared_ptr<modelo::Model>>& elementos, double espesorMetros,
    std::shared_ptr<norv::interfazQiv::MedidaMejoraAislamiento> en = nullptr);

class ConjuntoMedidaMejora {
  public:
    explicit ConjuntoMedidaMejora(std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> c);

    const std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora>& conjunto() const {
        return conjunto_;
    }
    std::string nombre() const;
    // A whole-building set: its improved state is the building of another host project file.
    bool esEdificioCompleto() const;
    // Why no catalogue measure can join the set (a whole-building set), in the windows' words;
    // empty when one can.
    std::string motivoSinMedidaNueva() const;

    bool esNorv = false;  // made by the plug-in
    ElementosAislados elementosSeleccionadosAislamiento;
    Elecciones elecciones;
    // Where the report goes (its project gives each set its own); empty: nombreArchivoInforme
    // in the "conjuntos" folder of the plug-in's documents folder.
    std::filesystem::path rutaInforme;

    // (text, caption) for a message box.
    using Mensaje = std::pair<std::string, std::string>;
    // Writes the set's report, making its folder when missing, and opens it with `abrir`
    // (nothing when empty). Never throws: false with why when the report could not be written,
    // and false with where it is when it was written but could not be opened or left out a
    // measure's picture (which the text names).
    std::pair<bool, Mensaje> generarInforme(
        const norv::pdf::Abridor& abrir = norv::pdf::abrirConVisor,
        norv::pdf::EntornoInforme entorno = norv::pdf::entornoProceso());

    // The elements of one kind of the set's project (elementosDeTipo); none without a project.
    std::vector<std::shared_ptr<modelo::Model>> getListadoElementos(
        std::string_view tipoAMostrar) const;
    // The envelope elements of every wizard kind of the set's project, kind after kind.
    std::vector<std::shared_ptr<modelo::Model>> cerramientos() const;
    // The same a list for each kind, in kTiposElemento's order, from one walk of the project's
    // elements; six empty lists without a project.
    std::vector<std::vector<std::shared_ptr<modelo::Model>>> listadosElementos() const;

    // The set as the host project stores it: each insulation measure with a catalogue choice,
    // with its solution's name, its elements' names and its thickness in metres.
    ConjuntoGuardado guardado() const;

    // Hands the set to the host and has it rated: the group made current, each insulation
    // measure with an element list narrowed to those elements ("elementosPorMedida"), then
    // put with its measures' cost rows (a whole building's rows stay as the host has them)
    // where the running host and the plug-in's copies hold the sets
    // (ponerConjuntoEnAnfitrion), so that the host lists it at once. The results are
    // readable at once. A failure leaves the host's lists as they were (the group made
    // current may have taken the measures).
    void exportarAInterfazQiv();

  private:
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> conjunto_;
};

// A set made anew in the place of `viejo` (an edit, a deletion, a product step) keeps what the
// step does not change, besides the measures that move to it: the texts the user gave the
// host's group (caracteristicas, otrosDatos), whose it is (esNorv: the host's own or the
// plug-in's), the catalogue choices and the report's place. Gives what puts `nuevo` back as it
// was.
std::function<void()> heredarConjunto(ConjuntoMedidaMejora& nuevo,
                                      const ConjuntoMedidaMejora& viejo);

}  // namespace norvModels
