// The plug-in's measure set and the writing of its report.
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <sstream>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "norv/pdf/imagenesQueFaltan.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norvModels {

namespace {

// Spanish accented letters in UTF-8 and the letter they stand on.
struct Acento {
    // Compared byte for byte with the name at the current position, so its length is also how many
    // bytes a match uses up.
    const char* utf8;
    char letra;
};
// Both cases map straight to the lower-case plain letter, since these bytes do not go through
// tolower. The entries are the composed letters: an "ñ" written as n plus a combining tilde keeps
// its n, and the tilde's bytes count as a separator.
constexpr Acento kAcentos[] = {{"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'},
                               {"ü", 'u'}, {"ñ", 'n'}, {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'},
                               {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'}};

}  // namespace

// Walks the name once, copying letters and digits and remembering in `guion` that something else
// was passed. "Fachada Ático (2)" gives "informe-fachada-atico-2.pdf". Different names can give
// one result, which is why nombreArchivoInformeLibre exists.
std::string nombreArchivoInforme(std::string_view nombre) {
    std::string slug;
    bool guion = false;
    for (std::size_t i = 0; i < nombre.size();) {
        char letra = 0;
        // Unsigned, because isalnum and tolower are undefined for a negative char, which a UTF-8
        // byte may be where char is signed.
        const unsigned char b = static_cast<unsigned char>(nombre[i]);
        std::size_t largo = 1;
        // The 0x80 limit keeps this to ASCII whatever the locale says of higher bytes; the
        // accented letters are left to the table.
        if (std::isalnum(b) && b < 0x80) {
            letra = static_cast<char>(std::tolower(b));
        } else {
            for (const auto& a : kAcentos) {
                const std::string_view u = a.utf8;
                if (nombre.substr(i, u.size()) == u) {
                    letra = a.letra;
                    largo = u.size();
                    break;
                }
            }
        }
        // One byte for an ASCII or unknown character, the whole sequence for an accented letter.
        // The bytes of an unknown multibyte character pass one by one, each only marking the same
        // pending hyphen.
        i += largo;
        if (letra) {
            // The hyphen is written only once a further letter comes, and never first, so a run of
            // separators gives one and the slug neither begins nor ends with one.
            if (guion && !slug.empty()) slug += '-';
            slug += letra;
            guion = false;
        } else {
            guion = true;
        }
    }
    return "informe-" + (slug.empty() ? std::string("conjunto") : slug) + ".pdf";
}

// Only works out the path and touches no disk; crearCarpetaConjuntos makes the folder.
std::filesystem::path carpetaArchivosConjuntos(const std::filesystem::path& archivoProyecto) {
    if (archivoProyecto.empty())
        return norv::tablasPermanentes::tablas().DirectorioDoc / "conjuntos";
    // stem() drops only the last extension: "obras/casa.v2.ext" gives "obras/casa.v2_conjuntos".
    return archivoProyecto.parent_path() / (archivoProyecto.stem().string() + "_conjuntos");
}

// Permission advice is added only for the two errors that mean a refusal. For any other number,
// such as a full disk, granting permission would not help, so only saving elsewhere is proposed.
std::string salidaCarpetaConjuntos(int numero, const std::filesystem::path& sinPermiso) {
    const std::string otra = "guarde el proyecto en una carpeta donde pueda escribir";
    if (numero != EACCES && numero != EPERM) return otra;
    return otra + " o dé permiso de escritura a " +
           (sinPermiso.empty() ? std::string("esa carpeta") : qv4z::motivos::nombrado(sinPermiso));
}

namespace {

// What crearCarpetaConjuntos made, the outermost first; the windows' thread alone uses it.
std::vector<std::filesystem::path>& carpetasConjuntosHechas() {
    // Lives as long as the process, so it gathers the folders of every call until
    // quitarCarpetasConjuntosVacias empties it. There is no lock.
    static std::vector<std::filesystem::path> hechas;
    return hechas;
}

}  // namespace

// The list is forgotten after the attempt, whether or not a folder was taken away, so a second
// call has nothing to do and a folder that kept files is not tried again.
void quitarCarpetasConjuntosVacias() {
    qv4z::archivoAtomico::quitarCarpetasVacias(carpetasConjuntosHechas());
    carpetasConjuntosHechas().clear();
}

// On success the new folders join the list for the later clean-up. On failure the filesystem error
// becomes a CarpetaConjuntosNoEscribible whose text names the folder, the reason and a way out.
// Exceptions of other types pass through unchanged.
void crearCarpetaConjuntos(const std::filesystem::path& carpeta) {
    std::error_code ec;
    try {
        // Noted as it is made: a job stopped or failing takes it away, empty.
        const auto hechas = qv4z::archivoAtomico::crearCarpetasAnotadas(carpeta);
        auto& todas = carpetasConjuntosHechas();
        // Appended after those of earlier calls, which keeps a parent ahead of the folders made
        // inside it.
        todas.insert(todas.end(), hechas.begin(), hechas.end());
        return;
    } catch (const std::filesystem::filesystem_error& f) {
        // The code is kept and the message built after the handler, because the search for the
        // refusing folder comes first.
        ec = f.code();
    }
    // The folder where a new one was refused: the innermost that is there.
    std::filesystem::path padre = carpeta.parent_path();
    // A separate code for the probes below: it makes exists() report instead of throw, and leaves
    // the original error in `ec` untouched.
    std::error_code e;
    // Climbs until something exists or only a root or an empty path is left. With
    // "/obras/x/casa_conjuntos" and only "/obras" present, it goes from "/obras/x" to "/obras",
    // the folder whose permission matters.
    while (padre.has_relative_path() && !std::filesystem::exists(padre, e))
        padre = padre.parent_path();
    // A relative folder can climb to an empty path, which stands for the current directory;
    // salidaCarpetaConjuntos would read empty as "esa carpeta".
    if (padre.empty()) padre = ".";
    // A number means a system error only within these two categories. One from any other category
    // is replaced by EIO, so it cannot pass by chance for EACCES and bring up the permission
    // advice.
    const int numero =
        ec.category() == std::generic_category() || ec.category() == std::system_category()
            ? ec.value()
            : EIO;
    throw CarpetaConjuntosNoEscribible("no se puede crear la carpeta de los conjuntos de medidas " +
                                       qv4z::motivos::nombrado(carpeta) + ": " +
                                       qv4z::motivos::motivoDelSistemaSinDetalle(
                                           numero, "no tiene permiso para escribir en su carpeta") +
                                       "; " + salidaCarpetaConjuntos(numero, padre));
}

std::string nombreArchivoInformeLibre(std::string_view nombre,
                                      const std::function<bool(const std::string&)>& ocupado) {
    // The plain name is tried first, then numbers from 2: with "informe-a.pdf" and
    // "informe-a-2.pdf" taken the result is "informe-a-3.pdf". The loop ends only when `ocupado`
    // answers false, and nothing is reserved on disk.
    const std::string base = nombreArchivoInforme(nombre);
    std::string archivo = base;
    const std::string raiz = base.substr(0, base.size() - 4);  // without ".pdf"
    for (int n = 2; ocupado(archivo); ++n) archivo = raiz + "-" + std::to_string(n) + ".pdf";
    return archivo;
}

std::vector<std::string> escribirInformeConjunto(const norv::interfazQiv::ConjuntoMedidaMejora& c,
                                                 const Elecciones& elecciones,
                                                 const std::filesystem::path& ruta,
                                                 norv::pdf::EntornoInforme entorno) {
    // Built before anything is written, so a set that cannot be reported throws here with the file
    // at `ruta` untouched.
    const auto mapa = mapaInformeConjunto(c, elecciones);
    std::vector<std::string> sinImagen;
    // A missing picture refers to its measure by position, looked up in this list; a position
    // beyond it gives an empty name instead of a read past the end.
    const auto medidas = c.medidas();
    using Por = norv::pdf::ImagenQueFalta::Por;
    // The texts are gathered before the report is generated, while `entorno` still holds the
    // pictures' folder: it is moved away in the last call.
    for (const auto& f : norv::pdf::imagenesQueFaltan(mapa, entorno.directorioImagenesInforme)) {
        const std::string medida =
            f.medida < medidas.size() ? medidas[f.medida]->getText("nombre") : std::string();
        std::string t = "sin la imagen " + qv4z::motivos::nombrado(f.nombre) + " de la medida «" +
                        medida + "»: ";
        switch (f.por) {
            case Por::ausente:
                t += "no está en la carpeta de imágenes del informe " +
                     qv4z::motivos::nombrado(entorno.directorioImagenesInforme);
                break;
            case Por::inservible:
                t += "no se puede usar (detalle: " +
                     qv4z::motivos::sinNombreDeArchivo(f.detalle, {}) + ")";
                break;
            case Por::nombreNoSimple:
                t += "el catálogo no la nombra por un nombre de archivo simple";
                break;
        }
        sinImagen.push_back(std::move(t));
    }
    // The report's own notes of what it left out are for developers: the texts above say it.
    std::ostringstream notas;
    // A caller's own stream is respected. The local one is declared in this function's scope
    // because `entorno` keeps its address while GeneraInforme runs.
    if (!entorno.salida) entorno.salida = &notas;
    norv::pdf::GeneraInforme(std::nullopt, mapa, ruta, {}, std::move(entorno));
    return sinImagen;
}

// `conjunto_` is declared last in the class and so initialised last: the insulated-elements member
// copies `c` before it is moved from. Declaring `conjunto_` earlier would hand that member a null
// pointer.
ConjuntoMedidaMejora::ConjuntoMedidaMejora(
    std::shared_ptr<norv::interfazQiv::ConjuntoMedidaMejora> c)
    : elementosSeleccionadosAislamiento(c), conjunto_(std::move(c)) {
    // Past this check the other methods use `conjunto_` without testing it.
    if (!conjunto_) throw modelo::ErrorModelo("Conjunto de medidas sin registro");
}

std::string ConjuntoMedidaMejora::nombre() const {
    return conjunto_->getText("nombre");
}

// Decided by the library record's class, not by a stored flag.
bool ConjuntoMedidaMejora::esEdificioCompleto() const {
    return std::dynamic_pointer_cast<norv::interfazQiv::ConjuntoMedidaMejoraEdificioCompleto>(
               conjunto_) != nullptr;
}

// An empty text means yes, so callers can test it and show it with one call.
std::string ConjuntoMedidaMejora::motivoSinMedidaNueva() const {
    if (!esEdificioCompleto()) return {};
    return "No se puede añadir una medida al conjunto «" + nombre() +
           "»: es un edificio completo, el del proyecto «" +
           norv::interfazQiv::nombreGrupoEdificioCompleto(*conjunto_).str() +
           "», y sus mejoras se hacen en ese proyecto con el anfitrión";
}

// Three stages, each with its own message: write the report, describe the pictures left out, open
// it. The flag is true only when the report is written, complete and, if an opener was given,
// opened.
std::pair<bool, ConjuntoMedidaMejora::Mensaje> ConjuntoMedidaMejora::generarInforme(
    const norv::pdf::Abridor& abrir, norv::pdf::EntornoInforme entorno) {
    const std::filesystem::path ruta =
        rutaInforme.empty() ? carpetaArchivosConjuntos({}) / nombreArchivoInforme(nombre())
                            : rutaInforme;
    // Used by both handlers below, so that every failure to write names the set, the path and the
    // reason alike.
    const auto noGenerado = [&](const std::string& motivo) -> std::pair<bool, Mensaje> {
        return {false,
                {"No se ha podido generar el informe del conjunto «" + nombre() + "» en " +
                     ruta.string() + ": " + motivo,
                 "Error al generar el informe"}};
    };
    std::vector<std::string> sinImagen;
    // The rating is checked first, so an unrated set returns before any folder is made. The
    // handler for a folder that cannot be written comes before the general one, which would
    // otherwise catch it and lose the advice built from its error number.
    try {
        // A set the host did not rate has no report to write: its box says why, naming no file.
        if (const auto porque =
                norv::interfazQiv::motivoSinCalificar(*conjunto_, "No se puede generar el informe"))
            return {false, {*porque, "Error al generar el informe"}};
        // A bare file name has no parent, and there is then no folder to make.
        if (ruta.has_parent_path()) crearCarpetaConjuntos(ruta.parent_path());
        sinImagen = escribirInformeConjunto(*conjunto_, elecciones, ruta, std::move(entorno));
    } catch (const norv::pdf::CarpetaInformeNoEscribible& e) {
        return noGenerado(e.what() + std::string("; ") + salidaCarpetaConjuntos(e.numero()));
    } catch (const std::exception& e) {
        return noGenerado(qv4z::motivos::explicadoEnVentana(e));
    }
    // A picture the local catalogue lacks is said with the report, and how it comes back.
    std::string faltan;
    // The first text opens a new paragraph with "Sale " and the later ones follow after "; ", so
    // two pictures read as one sentence. `faltan` stays empty when nothing is missing, and from
    // here on that emptiness is the test of a complete report.
    for (const auto& t : sinImagen) faltan += (faltan.empty() ? "\n\nSale " : "; ") + t;
    if (!faltan.empty())
        faltan +=
            ". Cierre el complemento y ábralo de nuevo para que la carga del catálogo las "
            "traiga, y genere otra vez el informe";
    const Mensaje hecho{"Informe generado en " + ruta.string() + faltan,
                        "Informe del conjunto de medidas"};
    // A report without a picture is said even when it opens: not said is not the same.
    if (!abrir) return {faltan.empty(), hecho};
    // Written all the same: the user is told where to find it, once.
    const auto sinAbrir = [&](const std::string& motivo) -> std::pair<bool, Mensaje> {
        return {false,
                {"El informe del conjunto «" + nombre() + "» se ha generado en " + ruta.string() +
                     ", pero no se ha podido abrir: " + motivo + faltan,
                 hecho.second}};
    };
    // In a try of its own: the file already exists here, so a failure must be told as one of
    // opening, with the path, and not as one of writing.
    try {
        abrir(ruta);
    } catch (const norv::pdf::InformeSinAbrir& e) {
        return sinAbrir(e.motivo());
    } catch (const std::exception& e) {
        return sinAbrir(qv4z::motivos::explicadoEnVentana(e));
    }
    return {faltan.empty(), hecho};
}

// Works in two passes: it collects what the measures hold, then walks the project's elements and
// keeps those collected. The second pass gives the project's order and drops whatever is not among
// its wizard kinds.
std::vector<std::shared_ptr<modelo::Model>> ElementosAislados::elementos() const {
    const auto p = conjunto_ ? conjunto_->proyecto() : nullptr;
    if (!p) return {};
    // Keyed by address, so an element held by several measures counts once, and a match means the
    // very same record object, not an equal name.
    std::set<const modelo::Model*> aislado;
    for (const auto& m : conjunto_->listado_medidasMejora_aislamiento()) {
        for (const auto& e : m->elementosAislados(*p)) aislado.insert(e.get());
        // A wall no insulation reaches (a party wall) is the measure's once chosen for it.
        if (const auto elegidos = m->elementosElegidos())
            for (const auto& e : *elegidos) aislado.insert(e.get());
    }
    std::vector<std::shared_ptr<modelo::Model>> r;
    for (const auto& e : cerramientosDe(*p))
        if (aislado.contains(e.get())) r.push_back(e);
    return r;
}

// The list is worked out anew at each call, so the answer follows the measures as they are now.
// For many questions in a row, taking elementos() once is cheaper.
bool ElementosAislados::contiene(const modelo::Model& e) const {
    const auto l = elementos();
    return std::any_of(l.begin(), l.end(), [&](const auto& x) { return x.get() == &e; });
}

// Elements sharing a name all answer alike here, unlike in the lookup by record.
bool ElementosAislados::contiene(std::string_view nombre) const {
    const auto l = elementos();
    return std::any_of(l.begin(), l.end(),
                       [&](const auto& x) { return x->getText("nombre") == nombre; });
}

namespace {

// The project's listing of each wizard kind, in kTiposElemento's order.
using ListadoProyecto = norv::interfazQiv::Proyecto::Listado;
// Position is the only link between a wizard kind and its listing: the functions below use an
// index of kTiposElemento here, so a kind added or moved there must be added or moved here too.
constexpr ListadoProyecto kListadosTipo[] = {
    ListadoProyecto::fachadas,
    ListadoProyecto::cubiertas,
    ListadoProyecto::suelos,
    ListadoProyecto::particionesHorizontalesInferiores,
    ListadoProyecto::particionesHorizontalesSuperiores,
    ListadoProyecto::particionesVerticales,
};
// This compares lengths only; two listings swapped in the table above would still compile.
static_assert(std::size(kListadosTipo) == std::size(kTiposElemento));
// A kind's flag stands where its listing does.
static_assert([] {
    // The sizes are compared before the loop, which would otherwise index past the shorter table.
    if (std::size(kBanderasTipo) != std::size(kTiposElemento)) return false;
    for (std::size_t i = 0; i < std::size(kTiposElemento); ++i)
        if (kBanderasTipo[i].first != kTiposElemento[i]) return false;
    return true;
}());

}  // namespace

std::vector<std::shared_ptr<modelo::Model>> elementosDeTipo(const norv::interfazQiv::Proyecto& p,
                                                            std::string_view tipo) {
    for (std::size_t i = 0; i < std::size(kTiposElemento); ++i)
        if (kTiposElemento[i] == tipo) {
            // A span of one entry asks the project for this kind's listing alone, and the answer
            // is then the single list l[0].
            const auto l = p.listados(std::span(&kListadosTipo[i], 1));
            return {l[0].begin(), l[0].end()};
        }
    return {};
}

std::vector<std::shared_ptr<modelo::Model>> ConjuntoMedidaMejora::getListadoElementos(
    std::string_view tipo) const {
    auto p = conjunto_->proyecto();
    return p ? elementosDeTipo(*p, tipo) : std::vector<std::shared_ptr<modelo::Model>>{};
}

// Flattens the listings in the table's order, so all walls come before the first roof; elementos()
// takes its order from here.
std::vector<std::shared_ptr<modelo::Model>> cerramientosDe(const norv::interfazQiv::Proyecto& p) {
    std::vector<std::shared_ptr<modelo::Model>> r;
    for (const auto& e : p.listados(kListadosTipo)) r.insert(r.end(), e.begin(), e.end());
    return r;
}

std::vector<std::shared_ptr<modelo::Model>> ConjuntoMedidaMejora::cerramientos() const {
    auto p = conjunto_->proyecto();
    return p ? cerramientosDe(*p) : std::vector<std::shared_ptr<modelo::Model>>{};
}

std::vector<std::vector<std::shared_ptr<modelo::Model>>> listadosElementosDe(
    const norv::interfazQiv::Proyecto& p) {
    // Sized from the table beforehand, so a kind without elements still has its empty list and
    // positions keep matching kTiposElemento.
    std::vector<std::vector<std::shared_ptr<modelo::Model>>> r(std::size(kListadosTipo));
    const auto l = p.listados(kListadosTipo);
    for (std::size_t i = 0; i < r.size(); ++i) r[i].assign(l[i].begin(), l[i].end());
    return r;
}

std::vector<std::vector<std::shared_ptr<modelo::Model>>> ConjuntoMedidaMejora::listadosElementos()
    const {
    auto p = conjunto_->proyecto();
    // Without a project the outer list keeps its full length, so a caller can index by kind
    // without checking.
    return p ? listadosElementosDe(*p)
             : std::vector<std::vector<std::shared_ptr<modelo::Model>>>(std::size(kListadosTipo));
}

// Replaces the measure's element list whole, but only raises flags: a flag already set is not
// lowered here, even when no element of its kind is in the new list.
void asignarElementos(norv::interfazQiv::MedidaMejoraAislamiento& medida,
                      const std::vector<std::shared_ptr<modelo::Model>>& elementos) {
    auto ids = qv4z::Valor::lista();
    const auto proyecto = medida.proyectoBase();
    for (const auto& e : elementos) {
        ids.push(qv4z::Valor(static_cast<std::int64_t>(e->id())));
        // Its own kind's flag, for an element of the project (a large building has thousands:
        // no list of the project is walked for each).
        const auto* c = dynamic_cast<const norv::interfazQiv::Cerramiento*>(e.get());
        // The id is listed in any case. The flag needs an envelope element whose project is the
        // measure's base project and whose kind has a flag.
        if (c && e->getRegistro("proyecto") == proyecto)
            if (const char* bandera = norv::interfazQiv::banderaAislamiento(*c))
                medida.set(bandera, true);
    }
    // Set even when `elementos` is empty: the measure then has an empty list, which is not the
    // same as having none.
    medida.set("elementos", ids);
}

std::vector<std::shared_ptr<modelo::Model>> elementosDeMedida(
    const norv::interfazQiv::MedidaMejoraAislamiento& medida) {
    // A measure without a list and one with an empty list both give an empty result; a caller that
    // must tell them apart asks elementosElegidos itself.
    return medida.elementosElegidos().value_or(std::vector<std::shared_ptr<modelo::Model>>{});
}

std::shared_ptr<norv::interfazQiv::MedidaMejoraAislamiento> ponerMedidaCatalogo(
    ConjuntoMedidaMejora& c, const std::string& nombre, const std::shared_ptr<Solucion>& solucion,
    const std::string& nombreSolucion, const std::vector<std::shared_ptr<modelo::Model>>& elementos,
    double espesorMetros, std::shared_ptr<norv::interfazQiv::MedidaMejoraAislamiento> medida) {
    namespace iq = norv::interfazQiv;
    auto lib = c.conjunto();
    // The search runs only when no measure was passed in. It does not stop at the first match, so
    // among measures of one name the last is taken.
    if (!medida)
        for (const auto& x : lib->listado_medidasMejora_aislamiento())
            if (x->getText("nombre") == nombre) medida = x;
    // A new measure is tied to the set at once: asignarElementos below compares the elements'
    // project with the one the measure reaches.
    if (!medida) {
        medida = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", nombre}});
        medida->set("conjunto", lib);
    }
    // For a measure passed in this may be a rename. The choice is recorded under this same name,
    // the key by which guardado() finds it.
    medida->set("nombre", nombre);
    c.elecciones[nombre] = {solucion, nullptr, nombreSolucion};
    const auto tipo = solucion ? solucion->tipoSolucion() : nullptr;
    // Without a solution or a type the measure keeps the side it had.
    if (tipo) medida->set("porExterior", tipo->porExterior());
    asignarElementos(*medida, elementos);
    // By layer: no U of its own.
    medida->set("nuevaU", modelo::Dato());
    // Metres to the library's centimetres: 0.06 is set as 6.
    medida->set("nuevoEspesor", espesorMetros * 100.0);
    if (const auto producto = solucion ? solucion->producto() : nullptr)
        medida->set("conductividadAislamiento", producto->conductividad());
    return medida;
}

// Reads the measures as they stand and pairs each with its choice by name; one whose name has no
// entry in `elecciones` is left out.
ConjuntoGuardado ConjuntoMedidaMejora::guardado() const {
    ConjuntoGuardado g{nombre(), esNorv, {}};
    for (const auto& m : conjunto_->listado_medidasMejora_aislamiento()) {
        MedidaGuardada mg;
        mg.nombre = m->getText("nombre");
        // Only the measures that came from the catalogue: the others are the host's own.
        const auto e = elecciones.find(mg.nombre);
        if (e == elecciones.end()) continue;
        // The record's present name wins; the stored one is the fallback that keeps a solution the
        // catalogue lacks from being lost on the next save.
        mg.solucion = e->second.solucion ? e->second.solucion->nombre() : e->second.nombreSolucion;
        for (const auto& x : elementosDeMedida(*m)) mg.elementos.push_back(x->getText("nombre"));
        // Centimetres in the library, metres in the stored text; rounded to the nanometre so
        // that 6.37 cm is stored as 0.0637.
        const qv4z::Valor cm = m->getValor("nuevoEspesor");
        // Division by 100 and rounding in one step: 6.37 times 1e7 is 63700000 after rounding, and
        // over 1e9 gives 0.0637. A thickness that is not a number leaves the field at its default.
        if (cm.esNumero()) mg.espesor = std::round(cm.comoFloat() * 1e7) / 1e9;
        g.medidas.push_back(std::move(mg));
    }
    return g;
}

// Saves the new set's state, then copies from the old one. The returned function holds `nuevo` by
// reference, so it must be called while that object is alive; it does not touch the measures.
std::function<void()> heredarConjunto(ConjuntoMedidaMejora& nuevo,
                                      const ConjuntoMedidaMejora& viejo) {
    static constexpr const char* kTextos[] = {"caracteristicas", "otrosDatos"};
    std::vector<modelo::Dato> textos;
    // Read before anything is overwritten, in kTextos' order, which the undo relies on to pair
    // each text with its field.
    for (const char* t : kTextos) textos.push_back(nuevo.conjunto()->get(t));
    auto deshacer = [&nuevo, textos, elecciones = nuevo.elecciones, ruta = nuevo.rutaInforme,
                     esNorv = nuevo.esNorv] {
        for (std::size_t i = 0; i < std::size(kTextos); ++i)
            nuevo.conjunto()->set(kTextos[i], textos[i]);
        nuevo.elecciones = elecciones;
        nuevo.rutaInforme = ruta;
        nuevo.esNorv = esNorv;
    };
    for (const char* t : kTextos) nuevo.conjunto()->set(t, viejo.conjunto()->get(t));
    // insert() adds only names `nuevo` lacks, so a choice already made on the new set is kept over
    // the old set's choice of the same name.
    nuevo.elecciones.insert(viejo.elecciones.begin(), viejo.elecciones.end());
    nuevo.rutaInforme = viejo.rutaInforme;
    nuevo.esNorv = viejo.esNorv;
    return deshacer;
}

// The checks, the export and the rating come before the host's lists are touched, so an exception
// in any of them leaves those lists as they were.
void ConjuntoMedidaMejora::exportarAInterfazQiv() {
    auto p = conjunto_->proyecto();
    if (!p) throw modelo::ErrorModelo("El conjunto «" + nombre() + "» no tiene proyecto");
    auto qiv = p->qiv();
    if (!qiv)
        throw modelo::ErrorModelo("El proyecto del conjunto «" + nombre() +
                                  "» no tiene instantánea del anfitrión");
    // The group carries each measure's elements (the library's export puts them in).
    const qv4z::Valor grupo = conjunto_->exportarAAplicacionQiv();
    if (!grupo.esObjeto())
        throw modelo::ErrorModelo("El conjunto «" + nombre() + "» no da un grupo del anfitrión");
    // Rates the very group just exported, the same one handed to the host below.
    conjunto_->calificarExportado(grupo);
    // The host holds the set at once, as a delete takes it away at once; a group the set could
    // not read keeps the cost rows it came with, and so does a whole building's, whose measure
    // and costs are the user's alone. Leaving the plug-in replaces both by name.
    std::optional<std::vector<qv4z::Valor>> filas;
    // No value tells ponerConjuntoEnAnfitrion to keep the rows the host has, while an empty list
    // would mean a set with no rows. That is why emplace() comes before the loop and runs even for
    // a set without measures.
    if (!conjunto_->getBool("grupoSinLeer") && !esEdificioCompleto()) {
        filas.emplace();
        for (const auto& m : conjunto_->medidas())
            filas->push_back(m->exportarAAplicacionQivDatosAnalisisEconomico());
    }
    // Put in place before the call below, for a snapshot that holds no list yet; an existing list
    // stays the same object, which the identity test at the end depends on.
    if (!qiv->listadoConjuntosMMUsuario().esLista())
        qiv->set("listadoConjuntosMMUsuario", qv4z::Valor::lista());
    ponerConjuntoEnAnfitrion(grupo, filas, elecciones, *p);
    // The host's sets page is reloaded from the snapshot's list: only where that list is the
    // host's own, or the reload would put the snapshot's list in the host's place.
    const auto app = qv4z::application::application();
    // Compares identity, not content: two lists with equal sets would not pass. Without a running
    // host or its main window there is no page to reload, and the set stays in the lists alone.
    if (app && app->main &&
        app->main->listadoConjuntosMMUsuario.mismoObjeto(qiv->listadoConjuntosMMUsuario()))
        norv::interfazQiv::actualizarPanelMMEnAplicacionQiv(*p);
}

}  // namespace norvModels
