// The base case's export to the host snapshot list by list, and the read-out
// of the records an export set aside.
//
// The export driver (Proyecto::exportarAAplicacionQiv) builds every list with
// the builders below and stores them all once every one is complete. The steps
// build one list each and store it at once, so that they can be called one by
// one: each appends the records it sets aside to the project's
// erroresExportacion, and one that fails stores nothing and leaves that list
// as it was.
//
//   exportarAAplicacionQivCerramientos(*p);            // datosEnvolvente[0] only
//   for (const auto& e : getErroresExportacion(*p))    // (class, record, errors now)
//       std::cout << textoErrorExportacion(e) << "\n";
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Proyecto;
class Qiv;
class IndiceComposicionesQiv;

// --- builders: the new host value; they store nothing
// The snapshot lists an export writes, built aside; none for a list not built.
struct ListasExportacion {
    qv4z::Valor version, datosAdmin, datosGen, datosSombras, nuevoListadoSombras, datosEnvolvente,
        datosInstalaciones, listadoConjuntosMMUsuario, datosAnalisis, configuracionInforme,
        diccInformacionExtra;
};
// The base case's lists (the project's own check, then steps 2 to 9); the
// records set aside go to erroresExportacion.
void construirCasoBase(Proyecto& p, ListasExportacion& l);
// Each list built (not none) into the snapshot.
void guardarListas(Qiv& q, const ListasExportacion& l);
// `v` as the snapshot's `nombre`, each text that says what the snapshot held there in the form
// it was read in (conFormaLeida): a project saved unchanged writes back what it read.
void ponerComoSeLeyo(Qiv& q, const char* nombre, qv4z::Valor v);
// While alive, the constructions of layered elements go into copies of the
// snapshot's two construction lists, found through an index open on them;
// unless kept, the lists as they were come back when it ends.
class ListasComposicionesAparte {
  public:
    explicit ListasComposicionesAparte(Qiv& q);
    ~ListasComposicionesAparte();
    ListasComposicionesAparte(const ListasComposicionesAparte&) = delete;
    ListasComposicionesAparte& operator=(const ListasComposicionesAparte&) = delete;
    void conservar() { conservadas_ = true; }

  private:
    Qiv& qiv_;
    qv4z::Valor nombres_, composiciones_;
    std::unique_ptr<IndiceComposicionesQiv> indice_;
    bool conservadas_ = false;
};
qv4z::Valor datosAdminAplicacionQiv(Proyecto& p);
// datosSombras and nuevoListadoSombras.
std::pair<qv4z::Valor, qv4z::Valor> patronesSombraAplicacionQiv(Proyecto& p);
// The twelve installation lists, with the rows the import kept back in place.
qv4z::Valor instalacionesAplicacionQiv(Proyecto& p);

// --- steps
// Steps 1 to 9 of the base case in their order: the project itself, then
// each step below.
void exportarAAplicacionQivCasoBase(Proyecto& p);
void exportarAAplicacionDatosAdmin(Proyecto& p);
// version and datosGen.
void exportarAAplicacionQivDatosGenerales(Proyecto& p);
void exportarAAplicacionQivPatronesSombra(Proyecto& p);
// datosEnvolvente position 0; the constructions of layered elements join the
// snapshot's two construction lists.
void exportarAAplicacionQivCerramientos(Proyecto& p);
void exportarAAplicacionQivHuecos(Proyecto& p);           // position 1
void exportarAAplicacionQivPuentesTermicos(Proyecto& p);  // position 2
void exportarAAplicacionQivZonas(Proyecto& p);            // position 3
void exportarAAplicacionQivInstalaciones(Proyecto& p);

// --- read-out
// An export error: the record's class, the record, and its error map taken
// at read-out (field name -> error texts).
struct ErrorExportacion {
    const modelo::Clase* clase = nullptr;
    std::shared_ptr<modelo::Model> registro;
    std::map<std::string, modelo::Errores> errores;
};
// The key under which the error map holds why a record's host writer failed
// (a record that passed its checks and still could not be written).
inline constexpr const char* kErroresEscritura = "__all__";
// The key under which it holds the values of a written record that the host's
// form has no place for: rated as it is, but without them when read again.
inline constexpr const char* kValoresNoGuardados = "__noGuardados__";
// One entry per record of erroresExportacion, in order.
std::vector<ErrorExportacion> getErroresExportacion(Proyecto& p);
// Notes why the export could not write `registro` whole; the record is listed
// once, with every reason.
void anotarFalloExportacion(Proyecto& p, const std::shared_ptr<modelo::Model>& registro,
                            const std::string& motivo);
// Notes a value of a record just written that the host's form has no place
// for (valoresNoGuardadosEnAnfitrion); listed once, with every note.
void anotarValorNoGuardado(Proyecto& p, const std::shared_ptr<modelo::Model>& registro,
                           const std::string& valor);
// False for the records exported even when they fail their checks (the
// project and its administrative, client and certifier data): the others are
// left out of the host data.
bool seDejaFueraDelAnfitrion(const modelo::Model& r);
// Whether the export left the record out of the host data: it failed its
// checks (but for the records exported all the same) or its writer. Not one
// written without some of its values.
bool fueraDelAnfitrion(const ErrorExportacion& e);
// "Fachada (aire, Estimadas) «Fachada ático»: «Tipos de cámara de aire» es
// obligatorio.": the record's kind as the user reads it, the name when the record has one,
// every error; with `maximo`, the errors that keep the line within that many bytes, each
// whole, and how many more there are.
std::string textoErrorExportacion(const ErrorExportacion& e,
                                  std::size_t maximo = std::string::npos);
// The line of each record the last export left out of the host data or could
// not write whole: what the host's rating will not include. The project's and
// its data records' own checks are not repeated (they are exported all the same).
std::vector<std::string> avisosExportacion(Proyecto& p);
// The line of each record the last export wrote without some of its values:
// the host rates it as it is, but a project read again from the host will not
// have them. The user's record keeps them.
std::vector<std::string> avisosGuardado(Proyecto& p);

}  // namespace norv::interfazQiv
