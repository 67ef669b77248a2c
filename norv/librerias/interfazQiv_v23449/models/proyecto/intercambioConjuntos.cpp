/*
 * Turns the measure groups of the project's host snapshot into set records, and writes them back
 * there with the economic data, the report data and the extra information. The import walks the
 * group list: a group of a class it handles goes to a set, found by object identity or newly made,
 * and the rest are kept as rows with their position. The export joins both again and falls back on
 * the snapshot's old cost rows for what no set can rebuild. The group figures can also be checked
 * on their own, and a set without a rating gets its reason in words.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::interfazQiv {

namespace fs = std::filesystem;
using qv4z::Valor;

namespace {

// Host measure groups the import made no set of, kept at their position.
constexpr const char* kGruposConservados = "conjuntos";

// Gives an empty name for a value that is no object, so such an entry matches no known class: the
// import keeps it as a row and the figures check passes over it.
std::string claseHost(const Valor& v) {
    return v.esObjeto() ? v.comoObjeto()->clase().nombre : std::string();
}

// `objeto` must hold an object, so callers test the class or esObjeto() first; an attribute the
// object lacks comes back as an empty Valor.
Valor atributo(const Valor& objeto, const char* nombre) {
    return objeto.comoObjeto()->get(nombre, Valor());
}

// Item 2 of the snapshot's datosAnalisis: the measures' cost rows.
Valor costesMedidas(const Proyecto& p) {
    const Valor d = snapshot(p).datosAnalisis();
    // The size is tested before d[2] is read. The error is a modelo::ErrorModelo, which the cost
    // export catches to carry on without old rows.
    if (!d.esSecuencia() || d.size() < 3 || !d[2].esSecuencia())
        throw modelo::ErrorModelo(
            "datosAnalisis no tiene la lista de costes de las medidas (item 2)");
    return d[2];
}

// Matches by identity, not by name or content, so importing again fills the set already tied to
// this group instead of making a second one. A set tied to the group but of another type than
// `Conjunto` is passed over, and null means the caller has to make one.
template <class Conjunto>
std::shared_ptr<Conjunto> conjuntoConGrupo(const Proyecto& p, const Valor& grupo) {
    for (const auto& c : conjuntosDe(p)) {
        if (c->conjuntoQiv().mismoObjeto(grupo))
            if (auto t = std::dynamic_pointer_cast<Conjunto>(c)) return t;
    }
    return nullptr;
}

// The set's own import; a failure is noted and the set keeps the host group,
// which its export then hands back as it came.
void importarConjunto(Proyecto& p, ConjuntoMedidaMejora& c, const Valor& grupo) {
    std::string razon;
    try {
        // The cost rows are read inside the try, so a snapshot without that list also counts as a
        // failed import of this set, not of the whole project.
        c.importarDeQiv(grupo, costesMedidas(p));
        return;
    } catch (const ErrorConjunto& e) {
        razon = e.razon();
    } catch (const std::exception& e) {
        razon = e.what();
    }
    c.setConjuntoQiv(grupo);
    // The cost export looks at this flag: a set that carries it gets its old rows back instead of
    // rows built from its measures. The reason beside it is what razonSinCalificar may show later.
    c.set("grupoSinLeer", true);
    c.set("motivoSinImportar", razon);
    anotarAviso(p, "conjunto de medidas de mejora «" + c.getValor("nombre").str() +
                       "»: no se ha importado (" + razon + ")");
}

// The folder of the project's host file: the current one for a name without a folder; none
// for a project without a file.
std::optional<fs::path> carpetaDelProyecto(const Valor& rutaProyecto) {
    if (!rutaProyecto.esTexto() || rutaProyecto.comoTexto().empty()) return std::nullopt;
    return qv4z::datosEdificio::carpetaDeArchivo(fs::u8path(rutaProyecto.comoTexto()));
}

// Whether the stored path of a whole-building measure names something, a relative one from the
// project's folder, as the host's rating reads it.
bool existe(const Valor& ruta, const Valor& rutaProyecto) {
    if (!ruta.esTexto() || ruta.comoTexto().empty()) return false;
    fs::path p = fs::u8path(ruta.comoTexto());
    // With a project in /obras/a, a stored "casa.x" is looked for as /obras/a/casa.x; without a
    // project file the current folder serves.
    if (p.is_relative()) p = carpetaDelProyecto(rutaProyecto).value_or(fs::path(".")) / p;
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as not found instead of
    // throwing.
    return fs::exists(p, ec);
}

// Whether the snapshot's project is a dwelling, as its version says; one whose version cannot be
// read is rated as one.
bool esResidencial(const Proyecto& p) {
    try {
        return snapshot(p).getVersion().second == "Residencial";
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

// A fresh list in the order of the relation, with records of another type left out. Whole-building
// sets are in it too, since their type derives from ConjuntoMedidaMejora.
std::vector<std::shared_ptr<ConjuntoMedidaMejora>> conjuntosDe(const Proyecto& p) {
    std::vector<std::shared_ptr<ConjuntoMedidaMejora>> res;
    for (const auto& r : p.relacionados("conjuntos"))
        if (auto c = std::dynamic_pointer_cast<ConjuntoMedidaMejora>(r))
            res.push_back(std::move(c));
    return res;
}

bool tieneConjuntos(const Proyecto& p) {
    return !conjuntosDe(p).empty();
}

// Can be run again on the same project: kept rows start afresh and sets are found by their group.
// A set that fails to import does not stop the ones after it.
void importarDeQivConjuntosMM(Proyecto& p) {
    // Comes before the early return, so rows kept by an earlier import do not outlive a snapshot
    // that has no group list.
    reiniciarFilasConservadas(p, kGruposConservados);
    const Valor grupos = snapshot(p).listadoConjuntosMMUsuario();
    if (!grupos.esSecuencia()) return;
    // `p` must already be owned by a shared_ptr, since each set is given a pointer to its project.
    auto yo = std::dynamic_pointer_cast<Proyecto>(p.shared_from_this());
    std::size_t posicion = 0;
    for (const Valor& g : grupos.comoLista()) {
        // Counts every entry of the host list, whatever becomes of it. In a list of measure group,
        // unknown class, measure group, the middle one is kept under 1, its place in the full
        // list. Taken at the top because a missing file leaves the loop body early.
        const std::size_t i = posicion++;
        const std::string clase = claseHost(g);
        if (clase == "grupoMedidasMejora") {
            auto c = conjuntoConGrupo<ConjuntoMedidaMejora>(p, g);
            if (!c) {
                c = modelo::crear<ConjuntoMedidaMejora>();
                c->set("nombre", atributo(g, "nombre"));
            }
            c->set("proyecto", yo);
            importarConjunto(p, *c, g);
        } else if (clase == "mejoraEdificioCompleto") {
            const Valor ruta = p.rutaArchivo();
            if (!existe(atributo(g, "mejoras"), ruta))
                corrigeRutaDelArchivoDeLaMedidaDeMejora(p, g);
            // Asked again with the attribute read anew, because the correction may just have
            // rewritten "mejoras" in the group itself. Only a file still not found turns the group
            // into a kept row.
            if (!existe(atributo(g, "mejoras"), ruta)) {
                anotarAviso(p, "medida de edificio completo '" + atributo(g, "nombre").str() +
                                   "': no se encuentra su archivo");
                conservarFila(p, kGruposConservados, i, g);
                continue;
            }
            auto c = conjuntoConGrupo<ConjuntoMedidaMejoraEdificioCompleto>(p, g);
            if (!c) {
                c = modelo::crear<ConjuntoMedidaMejoraEdificioCompleto>();
                c->setConjuntoQiv(g);
            }
            const std::string nombre = atributo(g, "nombre").str();
            // The set is named by the part before the first dot, and "ruta" keeps the whole name:
            // "casa.sur.x" gives "casa". With no dot, find returns npos and the whole name stays.
            c->set("nombre", nombre.substr(0, nombre.find('.')));
            c->set("proyecto", yo);
            c->set("ruta", nombre);
            importarConjunto(p, *c, g);
        } else {
            conservarFila(p, kGruposConservados, i, g);
        }
    }
}

// The base is built before `motivos_`, so the lambda joins the reasons while the parameter still
// holds them; only then is it moved. Reasons "A" and "B" give the message "A; B".
GruposRechazados::GruposRechazados(std::vector<std::string> motivos)
    : qv4z::datosEdificio::GrupoRechazado([&] {
          std::string r;
          for (const auto& m : motivos) r += (r.empty() ? "" : "; ") + m;
          return r;
      }()),
      motivos_(std::move(motivos)) {}

// Checks the groups without changing them and throws only after the last one. Only qv4z::ConMotivo
// counts as a refusal; another exception ends the loop at once. Groups of other classes are not
// checked.
void exigirCifrasDeLosGrupos(const Valor& grupos, bool residencial, const Valor& rutaProyecto) {
    if (!grupos.esSecuencia()) return;
    // Every group refused is said, each once: one alone as it was refused.
    std::vector<std::string> motivos;
    // Keeps the first refusal with its own type, so that a lone one can be thrown again exactly as
    // it came; with two or more, only their texts go on, in a GruposRechazados.
    std::exception_ptr primero;
    for (const Valor& g : grupos.comoLista()) {
        const std::string clase = claseHost(g);
        try {
            if (clase == "grupoMedidasMejora") {
                qv4z::datosEdificio::leerCifrasGrupo(*g.comoObjeto(), residencial);
            } else if (clase == "mejoraEdificioCompleto") {
                // Its file is looked for where the import looks for it: none without a project
                // file.
                if (const auto carpeta = carpetaDelProyecto(rutaProyecto))
                    qv4z::datosEdificio::leerCifrasEdificioCompleto(*g.comoObjeto(), *carpeta);
            }
        } catch (const qv4z::ConMotivo& e) {
            if (!primero) primero = std::current_exception();
            motivos.push_back(e.motivo());
        }
    }
    if (motivos.size() == 1) std::rethrow_exception(primero);
    if (!motivos.empty()) throw GruposRechazados(std::move(motivos));
}

void exigirCifrasDeLosGrupos(const Proyecto& p) {
    exigirCifrasDeLosGrupos(snapshot(p).listadoConjuntosMMUsuario(), esResidencial(p),
                            p.rutaArchivo());
}

// Tries the reasons in a fixed order, the widest first: an invalid case answers even for a set
// that has results. After that, results mean no reason at all (nullopt), and a set without them
// always gets some text, at worst the closing one. A set without a project skips the two tests
// that need one.
std::optional<std::string> razonSinCalificar(const ConjuntoMedidaMejora& c) {
    const auto p = c.proyecto();
    if (p && casoSinCalificar(*p)) return "el caso no es válido: " + motivoCasoNoValido(*p);
    if (c.resultados()) return std::nullopt;
    // What the rating refuses of the group's own data, as the opening says it.
    if (p) {
        try {
            // A list of one group can give at most one refusal, which is thrown again unchanged,
            // so the reason is the group's own text without any joining.
            exigirCifrasDeLosGrupos(Valor::lista({c.conjuntoQiv()}), esResidencial(*p),
                                    p->rutaArchivo());
        } catch (const qv4z::ConMotivo& e) {
            return e.motivo();
        }
    }
    // The rating's own reason for an improved building it could not rate.
    const Valor grupo = c.conjuntoQiv();
    if (grupo.esObjeto())
        if (const Valor e = grupo.comoObjeto()->get("datosNuevoEdificio", Valor()); e.esObjeto())
            if (const Valor m = e.comoObjeto()->get("mensajeError", Valor()); m.verdad())
                return m.str();
    // importarConjunto sets this attribute only when it fails, so its presence is tested before it
    // is read.
    if (c.tieneAtributo("motivoSinImportar"))
        if (const Valor m = c.getValor("motivoSinImportar"); m.verdad()) return m.str();
    return "no tiene resultados";
}

// Builds one sentence from the caller's opening words, the set and the reason. For a set without
// results the ending is ": no tiene resultados"; for an invalid case it is " porque el caso no es
// válido: " and the case's reason. Nullopt when the set has no reason to report.
std::optional<std::string> motivoSinCalificar(const ConjuntoMedidaMejora& c,
                                              std::string_view queNoSePuede) {
    const auto razon = razonSinCalificar(c);
    if (!razon) return std::nullopt;
    const auto p = c.proyecto();
    const bool porElCaso = p && casoSinCalificar(*p);
    const std::string porque = porElCaso ? " porque " + *razon : ": " + *razon;
    // The set named once: by the reason where it names it (by the set's name, or a whole-building
    // set's by its group's).
    const auto nombra = [&razon](const Valor& nombre) {
        // The closing quotes are part of the search, so a set called "Norte" is not taken as named
        // by a reason about «Norte 2».
        return nombre.esTexto() && razon->find("«" + nombre.str() + "»") != std::string::npos;
    };
    const Valor grupo = c.conjuntoQiv();
    const bool nombrado =
        nombra(c.getValor("nombre")) || (grupo.esObjeto() && nombra(atributo(grupo, "nombre")));
    return qv4z::motivos::conPuntoFinal(
        std::string(queNoSePuede) +
        (nombrado ? " de un conjunto que no se ha calificado"
                  : " " + c.elConjunto("del conjunto") + ", que no se ha calificado") +
        porque);
}

// Changes the host group itself, although the reference is const: the new path is set on the
// object it holds. The stored path stays as it was when there is no project file, "mejoras" is no
// text, the folder cannot be resolved or no candidate is found.
void corrigeRutaDelArchivoDeLaMedidaDeMejora(const Proyecto& p, const Valor& conjuntoQiv) {
    const auto deProyecto = carpetaDelProyecto(p.rutaArchivo());
    if (!deProyecto) return;
    const Valor mejoras = atributo(conjuntoQiv, "mejoras");
    if (!mejoras.esTexto()) return;
    std::error_code ec;
    const fs::path carpeta = fs::canonical(*deProyecto, ec);
    if (ec) return;
    // The host's rating looks along the same candidates.
    if (const auto c = qv4z::datosEdificio::candidatoArchivoMejorado(mejoras.comoTexto(), carpeta))
        conjuntoQiv.comoObjeto()->set("mejoras", Valor(c->string()));
}

// --- export steps

Valor gruposConjuntosMM(Proyecto& p) {
    Valor lista = Valor::lista();
    for (const auto& c : conjuntosDe(p)) lista.push(c->exportarAAplicacionQiv());
    return conFilasConservadas(p, kGruposConservados, lista);
}

void exportarAAplicacionQivConjuntosMM(Proyecto& p) {
    snapshot(p).set("listadoConjuntosMMUsuario", gruposConjuntosMM(p));
}

// Builds the new cost rows without touching the snapshot. Rows of sets come first, in set order,
// then those of the kept groups, whatever their places were in the host list.
Valor exportarAAplicacionQivCosteConjuntos(Proyecto& p) {
    // A set that could not read its group keeps the cost rows it came with;
    // when the snapshot's rows cannot be read, it is listed with the reason.
    Valor anteriores = Valor::lista();
    std::string porQue;
    // On failure `anteriores` stays an empty list, so nothing is copied and the export goes on;
    // `porQue` then marks each set or group that needed old rows.
    try {
        anteriores = costesMedidas(p);
    } catch (const modelo::ErrorModelo& e) {
        porQue = e.what();
    }
    const auto sinFilas = [&](const std::string& deQue) {
        return deQue + " no conserva sus filas de costes: " + porQue;
    };
    Valor filas = Valor::lista();
    const auto filasDe = [&](const Valor& nombreConjunto) {
        // An old row belongs to a set by name, held in its item 1; rows too short to have one are
        // dropped.
        for (const Valor& f : anteriores.comoLista())
            if (f.esSecuencia() && f.size() > 1 && f[1] == nombreConjunto) filas.push(f);
    };
    for (const auto& c : conjuntosDe(p)) {
        if (c->getBool("grupoSinLeer")) {
            if (!porQue.empty()) anotarFalloExportacion(p, c, sinFilas("el conjunto"));
            filasDe(c->getValor("nombre"));
            continue;
        }
        for (const auto& m : c->medidas())
            filas.push(m->exportarAAplicacionQivDatosAnalisisEconomico());
    }
    // Groups no set was made of keep their rows too (a whole-building group
    // under its file name).
    // Held by name: the loop reads the list inside it.
    const Valor conservadas = filasConservadas(p, kGruposConservados);
    for (const Valor& par : conservadas.comoLista()) {
        // Item 1 of a kept pair is the host entry itself; one that is no object has no name to
        // find rows by.
        if (!par[1].esObjeto()) continue;
        const Valor nombre = atributo(par[1], "nombre");
        if (!porQue.empty())
            anotarFalloExportacion(p, p.shared_from_this(),
                                   sinFilas("el grupo de medidas «" + nombre.str() + "»"));
        filasDe(nombre);
    }
    return filas;
}

std::size_t gruposConservados(const Proyecto& p) {
    return filasConservadas(p, kGruposConservados).size();
}

Valor exportarAAplicacionQivDatosEconomicos(Proyecto& p) {
    const Valor anterior = snapshot(p).datosAnalisis();
    if (!anterior.esSecuencia() || anterior.empty())
        throw modelo::ErrorModelo("datosAnalisis de la instantánea está vacío");
    // The cost rows go at index 2, where costesMedidas looks for them. Item 0 passes through
    // unchanged. The whole list is complete before the caller replaces datosAnalisis, which
    // matters because both item 0 and the old rows are read from it.
    return Valor::lista({anterior[0],
                         registroDe<PreciosEnergia>(p, "preciosEnergia").exportarAAplicacionQiv(),
                         exportarAAplicacionQivCosteConjuntos(p), Valor()});
}

void exportarAAplicacionQivAnalisisEconomico(Proyecto& p) {
    ponerComoSeLeyo(snapshot(p), "datosAnalisis", exportarAAplicacionQivDatosEconomicos(p));
}

Valor datosInformeAplicacionQiv(Proyecto& p) {
    return registroDe<DatosInforme>(p, "datosInforme").exportarAAplicacionQiv();
}

void exportarAAplicacionQivDatosInforme(Proyecto& p) {
    ponerComoSeLeyo(snapshot(p), "configuracionInforme", datosInformeAplicacionQiv(p));
}

// Keyed by name, so of two records with the same name the later one's information stays.
Valor informacionExtraAplicacionQiv(const Proyecto& p) {
    Valor mapa = Valor::mapa();
    for (const auto& r : p.relacionados("informacionExtra"))
        mapa[r->getValor("nombre")] = r->getValor("informacion");
    return mapa;
}

void exportarAAplicacionQivInformacionExtra(Proyecto& p) {
    snapshot(p).set("diccInformacionExtra", informacionExtraAplicacionQiv(p));
}

// Each step writes its own entry of the snapshot. Nothing is undone here: if one throws, the
// entries written before it keep their new values.
void exportarAAplicacionQivConjuntosYDatos(Proyecto& p) {
    exportarAAplicacionQivConjuntosMM(p);
    exportarAAplicacionQivAnalisisEconomico(p);
    exportarAAplicacionQivDatosInforme(p);
    exportarAAplicacionQivInformacionExtra(p);
}

// The path is checked before anything is exported, and the export runs before the save because the
// file is written from the snapshot. A returned list with entries does not mean the file is
// missing: it was saved, with those failures noted.
std::vector<std::shared_ptr<modelo::Model>> saveArchivoQiv(Proyecto& p,
                                                           const fs::path& rutaArchivo) {
    if (rutaArchivo.empty())
        throw modelo::ErrorModelo("No se ha indicado el archivo donde guardar el proyecto");
    p.exportarAAplicacionQiv();
    snapshot(p).saveQiv(rutaArchivo);
    return p.erroresExportacion;
}

// --- housekeeping

void borrarConjunto(Proyecto& p, const std::string& nombreConjunto) {
    for (const auto& c : conjuntosDe(p)) {
        if (c->getValor("nombre") == Valor(nombreConjunto)) {
            // Its measures with their records and its improved project go with
            // it; the project's records its measures point at stay.
            borrarConColgantes(std::vector<std::shared_ptr<modelo::Model>>{c});
            return;
        }
    }
    throw modelo::ErrorModelo("El proyecto no tiene ningún conjunto de medidas llamado '" +
                              nombreConjunto + "'");
}

void actualizarPanelesCasoBaseEnAplicacionQiv(Proyecto& p) {
    snapshot(p).actualizarPanelesCasoBaseAplicacionQiv();
}
void actualizarPanelMMEnAplicacionQiv(Proyecto& p) {
    snapshot(p).actualizarPanelMMEnAplicacionQiv();
}
void actualizarPanelAnalisisEconomicoEnAplicacionQiv(Proyecto& p) {
    snapshot(p).actualizarPanelAnalisisEconomicoEnAplicacionQiv();
}
void actualizarTodosLosPanelesEnAplicacionQiv(Proyecto& p) {
    snapshot(p).actualizarTodosLosPanelesEnAplicacionQiv();
}
void abrirProyectoNuevoEnBlancoEnAplicacionQiv(Proyecto& p) {
    snapshot(p).abrirProyectoNuevoEnBlancoEnAplicacionQiv();
}
void cerrarPanelCalificacionEnAplicacionQiv(Proyecto& p) {
    snapshot(p).cerrarPanelCalificacionEnAplicacionQiv();
}
void cerrarPanelMMEnAplicacionQiv(Proyecto& p) {
    snapshot(p).cerrarPanelMMEnAplicacionQiv();
}
void cerrarPanelAnalisisEconomicoEnAplicacionQiv(Proyecto& p) {
    snapshot(p).cerrarPanelAnalisisEconomicoEnAplicacionQiv();
}
// Closes the three panels one after another through the functions above; if one throws, those
// after it are not reached.
void cerrarTodosLosPanelesEnAplicacionQiv(Proyecto& p) {
    cerrarPanelCalificacionEnAplicacionQiv(p);
    cerrarPanelMMEnAplicacionQiv(p);
    cerrarPanelAnalisisEconomicoEnAplicacionQiv(p);
}
void crearDatosEdificio(Proyecto& p) {
    snapshot(p).creaDatosEdificioQiv();
}

}  // namespace norv::interfazQiv
