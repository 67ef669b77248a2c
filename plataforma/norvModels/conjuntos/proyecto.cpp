#include "plataforma/norvModels/conjuntos/proyecto.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norvModels {

namespace lib = norv::interfazQiv;

Proyecto::Proyecto(std::shared_ptr<lib::Proyecto> p) : proyecto_(std::move(p)) {
    if (!proyecto_) throw modelo::ErrorModelo("Proyecto sin registro");
}

std::shared_ptr<Proyecto> Proyecto::importarDeInterfazDeQiv(bool conjuntos) {
    auto p = lib::Proyecto::crear();
    try {
        // The working copy holds no sets, but the start-up's auxiliary copy rates them all:
        // bounded as the start-up, before either copy is made.
        if (conjuntos)
            lib::importarDeAplicacionQiv(*p);
        else
            lib::importarDeAplicacionQivCasoBase(*p, lib::Conjuntos::calificados);
    } catch (...) {
        lib::descartarProyecto(*p);
        throw;
    }
    auto r = std::make_shared<Proyecto>(p);
    if (conjuntos)
        for (const auto& c : lib::conjuntosDe(*p))
            r->conjuntos.push_back(std::make_shared<ConjuntoMedidaMejora>(c));
    r->listadoConjuntosOriginales = r->conjuntos;
    const qv4z::Valor archivo = p->rutaArchivo();
    r->rutaArchivosConjuntos = carpetaArchivosConjuntos(
        archivo.esTexto() ? std::filesystem::path(archivo.comoTexto()) : std::filesystem::path());
    for (const auto& c : r->conjuntos) r->asignarRutaInforme(*c);
    return r;
}

void Proyecto::asignarRutaInforme(ConjuntoMedidaMejora& c) const {
    if (rutaArchivosConjuntos.empty()) return;
    const auto deOtro = [&](const std::filesystem::path& ruta) {
        return std::any_of(conjuntos.begin(), conjuntos.end(),
                           [&](const auto& x) { return x.get() != &c && x->rutaInforme == ruta; });
    };
    if (!c.rutaInforme.empty() && !deOtro(c.rutaInforme)) return;
    c.rutaInforme = rutaArchivosConjuntos /
                    nombreArchivoInformeLibre(c.nombre(), [&](const std::string& archivo) {
                        return deOtro(rutaArchivosConjuntos / archivo);
                    });
}

std::shared_ptr<modelo::Model> Proyecto::datosAdministrativos() const {
    return proyecto_->relacionado("datosAdministrativos");
}

std::vector<std::shared_ptr<modelo::Model>> Proyecto::informacionExtra() const {
    std::vector<std::shared_ptr<modelo::Model>> r;
    for (const auto& x : proyecto_->relacionados("informacionExtra")) r.push_back(x);
    return r;
}

std::shared_ptr<modelo::Model> informacionExtraDe(const lib::Proyecto& p, std::string_view nombre) {
    const qv4z::Valor buscado{std::string(nombre)};
    for (const auto& x : p.relacionados("informacionExtra"))
        if (x->getValor("nombre") == buscado) return x;
    return nullptr;
}

std::shared_ptr<modelo::Model> Proyecto::informacionExtra(std::string_view nombre) const {
    return informacionExtraDe(*proyecto_, nombre);
}

std::shared_ptr<ConjuntoMedidaMejora> Proyecto::crearOModificarConjunto(const std::string& nombre) {
    if (nombre.empty())
        throw std::invalid_argument("un conjunto de medidas de mejora necesita un nombre");
    for (const auto& c : conjuntos)
        if (c->nombre() == nombre) return c;
    std::shared_ptr<lib::ConjuntoMedidaMejora> propio;
    for (const auto& c : lib::conjuntosDe(*proyecto_))
        if (c->getText("nombre") == nombre) {
            propio = c;
            break;
        }
    if (!propio)
        propio = modelo::crear<lib::ConjuntoMedidaMejora>(
            {{"nombre", nombre}, {"proyecto", modelo::Dato(proyecto_)}});
    auto c = std::make_shared<ConjuntoMedidaMejora>(propio);
    conjuntos.push_back(c);
    asignarRutaInforme(*c);
    return c;
}

void Proyecto::annadirConjunto(std::shared_ptr<ConjuntoMedidaMejora> c) {
    if (!c || std::find(conjuntos.begin(), conjuntos.end(), c) != conjuntos.end()) return;
    conjuntos.push_back(c);
    asignarRutaInforme(*c);
}

void Proyecto::quitarConjunto(const ConjuntoMedidaMejora& c) {
    std::erase_if(conjuntos, [&](const auto& x) { return x.get() == &c; });
}

namespace {

std::string nombreGrupo(const qv4z::Valor& g) {
    return g.esObjeto() ? g.comoObjeto()->get("nombre", qv4z::Valor()).str() : std::string();
}

// The "No se puede …" refusal of what a run of the windows would add to `p`'s sets: each of the
// run's measures counted as naming every element of the wizard kind that has the most, since
// the run has not yet chosen its kind or its elements; `borrar(n)`, the way out where `n` sets
// are to go.
std::string motivoRecorrido(const Proyecto& p, std::uint64_t conjuntos, const std::string& quePasa,
                            const std::function<std::string(std::uint64_t)>& borrar) {
    auto carga = lib::cargaProyecto(lib::comoProyectoHost(*p.proyecto()->qiv()));
    // The host's groups the import made no set of go back with the sets.
    carga.conjuntos = p.conjuntos.size() + lib::gruposConservados(*p.proyecto());
    lib::Anadido recorrido{conjuntos, lib::kMedidasPorRecorrido, 0};
    // The kinds' lists in one walk of the project's elements.
    for (const auto& l : listadosElementosDe(*p.proyecto()))
        recorrido.elementos = std::max<std::uint64_t>(recorrido.elementos, l.size());
    const std::uint64_t tendria = carga.conjuntos + conjuntos;
    const std::string motivo = lib::motivoAnadido(
        carga, recorrido, [&](std::uint64_t caben) { return borrar(tendria - caben); });
    return motivo.empty() ? "" : quePasa + motivo;
}

}  // namespace

std::string Proyecto::motivoConjuntoDeMas() const {
    return motivoRecorrido(
        *this, 1, "No se puede crear otro conjunto de medidas: con él, ", [](std::uint64_t n) {
            return (n == 1 ? std::string("borre uno") : "borre " + std::to_string(n)) +
                   " de la lista para crear otro";
        });
}

std::string Proyecto::motivoMedidaDeMas() const {
    return motivoRecorrido(*this, 0, "No se puede añadir otra medida al conjunto: con ella, ",
                           [](std::uint64_t n) {
                               return (n == 1 ? std::string("borre otro conjunto")
                                              : "borre otros " + std::to_string(n) + " conjuntos") +
                                      " de la lista para añadirla";
                           });
}

std::vector<std::string> Proyecto::nombresConjuntos() const {
    std::vector<std::string> r;
    for (const auto& c : conjuntos) r.push_back(c->nombre());
    return r;
}

std::vector<std::string> Proyecto::nombresGrupos() const {
    std::vector<std::string> r;
    const auto qiv = proyecto_->qiv();
    const qv4z::Valor grupos = qiv ? qiv->listadoConjuntosMMUsuario() : qv4z::Valor();
    if (grupos.esSecuencia())
        for (const auto& g : grupos.comoLista())
            if (g.esObjeto()) r.push_back(nombreGrupo(g));
    return r;
}

std::vector<std::shared_ptr<modelo::Model>> Proyecto::cerramientos() const {
    return cerramientosDe(*proyecto_);
}

std::vector<std::string> Proyecto::avisosElementos() const {
    std::vector<std::string> r;
    for (const auto& c : conjuntos) {
        const auto a = c->conjunto()->avisosElementos();
        r.insert(r.end(), a.begin(), a.end());
    }
    return r;
}

namespace {

// The set name of a measure-cost row (item 1).
std::string conjuntoDeFila(const qv4z::Valor& f) {
    return f.esSecuencia() && f.size() > 1 ? f[1].str() : std::string();
}

// The measure name of a measure-cost row.
std::string medidaDeFila(const qv4z::Valor& f) {
    return f.esSecuencia() && f.size() > 0 ? f[0].str() : std::string();
}

// The cost rows of the set `nombre` in `filas` are `nuevas` afterwards. Rows that say the same
// as the ones there, in whatever order, stay as they are, so that a visit that changes nothing
// changes no byte the host saves (a set read back lists its measures kind by kind, where the
// host keeps a row added later at the end). A row there of a measure that is not one of
// `delCatalogo`, the host's own, stays as the host has it: the plug-in changes nothing of such a
// measure, and the user may have typed their own kind on its row; so does any row the new one
// stands for unchanged (lib::filaCosteDelAnfitrion), the rule the library's save keeps too.
// Otherwise the set's rows take the place of its first row (or go at the end), so that the sets
// keep their order: a measure that had a row keeps its place among them, as the host keeps it, and
// a new one follows, as the host adds it; so a road that takes a measure in and out again leaves
// the rows as they were. A new row that comes before a row that stays, where a row that goes came
// before it, takes that row's place: the measure an edit made in place of another, under a new
// name.
void ponerFilasConjunto(qv4z::Lista& filas, const std::string& nombre,
                        const std::vector<qv4z::Valor>& nuevas, const Elecciones& delCatalogo) {
    std::vector<qv4z::Valor> actuales;
    for (const auto& f : filas)
        if (conjuntoDeFila(f) == nombre) actuales.push_back(f);
    const auto mismoSentido = [](const qv4z::Valor& a, const qv4z::Valor& b) {
        return qv4z::application::mismoSentido(a, b);
    };
    if (std::ranges::is_permutation(actuales, nuevas, mismoSentido)) return;
    // Each row there is given the first new row unused of its measure, one it stands for
    // unchanged before any other; it stays as it is where it does (lib::filaCosteDelAnfitrion).
    constexpr std::size_t ninguna = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> dada(actuales.size(), ninguna);
    std::vector<bool> usada(nuevas.size(), false);
    for (const bool igual : {true, false})
        for (std::size_t a = 0; a < actuales.size(); ++a)
            for (std::size_t i = 0; dada[a] == ninguna && i < nuevas.size(); ++i)
                if (!usada[i] && medidaDeFila(nuevas[i]) == medidaDeFila(actuales[a]) &&
                    (!igual || lib::filaCosteDelAnfitrion(nuevas[i], actuales[a]))) {
                    usada[i] = true;
                    dada[a] = i;
                }
    // The place of a row that goes, given to the new row before the row that came after it.
    std::vector<std::size_t> enSuLugar(actuales.size(), ninguna);
    for (std::size_t a = 1; a < actuales.size(); ++a) {
        if (dada[a - 1] != ninguna || dada[a] == ninguna || dada[a] == 0) continue;
        const std::size_t i = dada[a] - 1;
        if (!usada[i]) {
            usada[i] = true;
            enSuLugar[a - 1] = i;
        }
    }
    // A new row put in the place of one there keeps the texts of it that say the same (the
    // costs the user typed, as typed); it is that row whole where it stands for it unchanged.
    const auto enLugarDe = [](const qv4z::Valor& nueva, const qv4z::Valor& actual) {
        qv4z::Valor fila = nueva.esLista() ? qv4z::Valor::lista(nueva.comoLista()) : nueva;
        lib::filaCosteConFormaLeida(fila, actual);
        return fila;
    };
    std::vector<qv4z::Valor> puestas;
    bool iguales = true;
    for (std::size_t a = 0; a < actuales.size(); ++a) {
        if (dada[a] != ninguna) {
            const bool delAnfitrion = !delCatalogo.contains(medidaDeFila(actuales[a]));
            puestas.push_back(delAnfitrion ? actuales[a] : enLugarDe(nuevas[dada[a]], actuales[a]));
        } else if (enSuLugar[a] != ninguna) {
            puestas.push_back(enLugarDe(nuevas[enSuLugar[a]], actuales[a]));
        }
        iguales = iguales && puestas.size() == a + 1 && puestas.back().mismoObjeto(actuales[a]);
    }
    // One row that goes and one that comes are the measure an edit made in place of another
    // wherever it stands: the new row is put as above.
    std::vector<std::size_t> van, vienen;
    for (std::size_t a = 0; a < actuales.size(); ++a)
        if (dada[a] == ninguna && enSuLugar[a] == ninguna) van.push_back(a);
    for (std::size_t i = 0; i < nuevas.size(); ++i)
        if (!usada[i]) vienen.push_back(i);
    const bool edicion = van.size() == 1 && vienen.size() == 1;
    for (const std::size_t i : vienen)
        puestas.push_back(edicion ? enLugarDe(nuevas[i], actuales[van[0]]) : nuevas[i]);
    if (iguales && puestas.size() == actuales.size()) return;
    const auto primera = std::ranges::find_if(
        filas, [&](const qv4z::Valor& f) { return conjuntoDeFila(f) == nombre; });
    const auto sitio = filas.insert(primera, puestas.begin(), puestas.end()) + puestas.size();
    filas.erase(std::remove_if(sitio, filas.end(),
                               [&](const qv4z::Valor& f) { return conjuntoDeFila(f) == nombre; }),
                filas.end());
}

qv4z::Lista costes(const qv4z::Valor& datosAnalisis) {
    if (datosAnalisis.esSecuencia() && datosAnalisis.size() > 2 && datosAnalisis[2].esSecuencia())
        return datosAnalisis[2].comoLista();
    return {};
}

// The stored text of the maker's sets once the host holds `grupos`: every maker set the
// plug-in has in hand (these, then the shared copies'), by name, the first one of a name
// holding, and the sets stored before that the host still has. A group of the host's own
// that holds a catalogue measure is stored too, as the host's, so that its choice is read back;
// one in hand that holds none is not, whatever was stored for it, or the next start-up would make
// the measures the user took away again. The sets stored before keep their place, so that a
// visit that changes nothing writes the text it read; the others follow.
std::string textoConjuntosNorv(const std::vector<std::shared_ptr<ConjuntoMedidaMejora>>& propios,
                               const std::shared_ptr<modelo::Model>& registroAnterior,
                               const qv4z::Lista& grupos) {
    std::set<std::string> enHost, escritos, sinGuardar;
    for (const auto& g : grupos) enHost.insert(nombreGrupo(g));
    std::vector<std::shared_ptr<ConjuntoMedidaMejora>> enMano;
    auto annadir = [&](const std::vector<std::shared_ptr<ConjuntoMedidaMejora>>& lista) {
        for (const auto& c : lista)
            if (c && enHost.contains(c->nombre())) {
                if (c->esNorv || !c->guardado().medidas.empty())
                    enMano.push_back(c);
                else
                    sinGuardar.insert(c->nombre());
            }
    };
    annadir(propios);
    const auto& vg = norv::estadoComun::vg();
    for (const auto& copia : {vg.proyecto, vg.proyectoAuxiliar})
        if (copia) annadir(copia->conjuntos);
    const auto deMano = [&](const std::string& nombre) -> std::shared_ptr<ConjuntoMedidaMejora> {
        for (const auto& c : enMano)
            if (c->nombre() == nombre) return c;
        return nullptr;
    };
    std::vector<ConjuntoGuardado> salida;
    if (registroAnterior) {
        const qv4z::Valor anterior = registroAnterior->getValor("informacion");
        if (anterior.esTexto())
            for (auto& c : leerConjuntosGuardados(anterior.comoTexto()).conjuntos) {
                if (!enHost.contains(c.nombre) || !escritos.insert(c.nombre).second) continue;
                if (const auto propio = deMano(c.nombre))
                    salida.push_back(propio->guardado());
                else if (!sinGuardar.contains(c.nombre))
                    salida.push_back(std::move(c));
            }
    }
    for (const auto& c : enMano)
        if (escritos.insert(c->nombre()).second) salida.push_back(c->guardado());
    return escribirConjuntosGuardados(salida);
}

}  // namespace

void Proyecto::exportarAInterfazQiv() {
    auto qiv = proyecto_->qiv();
    if (!qiv)
        throw modelo::ErrorModelo("el proyecto de trabajo no tiene instantánea del anfitrión");
    // Every group and cost row of ours is made before anything changes, so a failure leaves
    // the host as it was.
    std::vector<qv4z::Valor> nuestros;
    qv4z::Lista filasNuestras;
    for (const auto& c : conjuntos) {
        nuestros.push_back(c->conjunto()->exportarAAplicacionQiv());
        for (const auto& m : c->conjunto()->medidas())
            filasNuestras.push_back(m->exportarAAplicacionQivDatosAnalisisEconomico());
    }
    const qv4z::Valor gruposHost = qiv->listadoConjuntosMMUsuario();
    const qv4z::Lista filasHost = costes(qiv->datosAnalisis());
    // The library project's own sets go out with their cost rows; the working copy may hold
    // none of the host's groups.
    proyecto_->exportarAAplicacionQiv();
    const qv4z::Valor exportados = qiv->listadoConjuntosMMUsuario();
    const qv4z::Lista filasExportadas = costes(qiv->datosAnalisis());

    // The host's own groups stay; each exported group and each of ours replaces the group of
    // its name or is added.
    qv4z::Lista lista = gruposHost.esSecuencia() ? gruposHost.comoLista() : qv4z::Lista{};
    std::set<std::string> nombresExportados, nombresNuevos;
    const auto poner = [&](const qv4z::Valor& g) {
        const std::string nombre = nombreGrupo(g);
        nombresNuevos.insert(nombre);
        auto it = std::find_if(lista.begin(), lista.end(),
                               [&](const qv4z::Valor& x) { return nombreGrupo(x) == nombre; });
        if (it != lista.end())
            *it = g;
        else
            lista.push_back(g);
    };
    if (exportados.esSecuencia())
        for (const auto& g : exportados.comoLista()) {
            nombresExportados.insert(nombreGrupo(g));
            poner(g);
        }
    for (const auto& g : nuestros) poner(g);
    const std::string fabricante(norv::tablasPermanentes::fabricante);
    auto registro = informacionExtra(fabricante);
    // A project without a stored text gets one only when it has a maker's set.
    const std::string texto = textoConjuntosNorv(conjuntos, registro, lista);
    const bool guardar = registro || texto != "{}";
    qiv->set("listadoConjuntosMMUsuario", qv4z::Valor::lista(std::move(lista)));
    if (guardar) {
        if (!registro) {
            registro = modelo::crear<lib::InformacionExtra>();
            registro->set("nombre", fabricante);
            registro->set("proyecto", proyecto_);
        }
        registro->set("informacion", texto);
        lib::exportarAAplicacionQivInformacionExtra(*proyecto_);
    }

    // Cost rows likewise, set by set: the exported ones, then ours of sets the library project
    // did not export, each set's in place of the host's rows of it; a group replaced without
    // rows takes the host's away.
    std::vector<std::pair<std::string, std::vector<qv4z::Valor>>> porConjunto;
    const auto filasDe = [&](const std::string& nombre) -> std::vector<qv4z::Valor>& {
        auto it = std::ranges::find(porConjunto, nombre, [](const auto& p) { return p.first; });
        if (it != porConjunto.end()) return it->second;
        return porConjunto.emplace_back(nombre, std::vector<qv4z::Valor>{}).second;
    };
    for (const auto& f : filasExportadas) filasDe(conjuntoDeFila(f)).push_back(f);
    for (const auto& f : filasNuestras)
        if (!nombresExportados.count(conjuntoDeFila(f))) filasDe(conjuntoDeFila(f)).push_back(f);
    for (const auto& n : nombresNuevos) filasDe(n);
    qv4z::Lista filas = filasHost;
    const Elecciones ninguna;
    const auto eleccionesDe = [&](const std::string& nombre) -> const Elecciones& {
        for (const auto& c : conjuntos)
            if (c->nombre() == nombre) return c->elecciones;
        return ninguna;
    };
    for (const auto& [nombre, nuevas] : porConjunto)
        ponerFilasConjunto(filas, nombre, nuevas, eleccionesDe(nombre));
    qv4z::Valor datosAnalisis = qiv->datosAnalisis();
    if (datosAnalisis.esLista() && datosAnalisis.size() > 2)
        datosAnalisis[2] = qv4z::Valor::lista(std::move(filas));
    lib::actualizarTodosLosPanelesEnAplicacionQiv(*proyecto_);
}

namespace {

// The lists where the running host and the plug-in's copies (and `otro`) hold the sets: the
// snapshots' measure groups and cost rows and the host's own. The snapshots' lists and the
// host's may be one list or several: each comes once, to be changed in place.
struct ListasConjuntos {
    std::vector<qv4z::Valor> grupos, filas;
};

ListasConjuntos listasConjuntos(const lib::Proyecto* otro) {
    ListasConjuntos r;
    const auto annadir = [](std::vector<qv4z::Valor>& listas, const qv4z::Valor& l) {
        if (l.esLista() &&
            std::ranges::none_of(listas, [&](const qv4z::Valor& x) { return x.mismoObjeto(l); }))
            listas.push_back(l);
    };
    const auto deProyecto = [&](const lib::Proyecto* p) {
        const auto q = p ? p->qiv() : nullptr;
        if (!q) return;
        annadir(r.grupos, q->listadoConjuntosMMUsuario());
        const qv4z::Valor d = q->datosAnalisis();
        if (d.esLista() && d.size() > 2) annadir(r.filas, d[2]);
    };
    const auto& vg = norv::estadoComun::vg();
    for (const auto& copia : {vg.proyecto, vg.proyectoAuxiliar})
        if (copia) deProyecto(copia->proyecto().get());
    deProyecto(otro);
    if (auto app = qv4z::application::application(); app && app->main) {
        annadir(r.grupos, app->main->listadoConjuntosMMUsuario);
        annadir(r.filas, app->main->panelAnalisisEconomico->panelCosteMedidas->datos());
    }
    return r;
}

}  // namespace

void ponerConjuntoEnAnfitrion(const qv4z::Valor& grupo,
                              const std::optional<std::vector<qv4z::Valor>>& filas,
                              const Elecciones& delCatalogo, const lib::Proyecto& propio) {
    const std::string nombre = nombreGrupo(grupo);
    auto listas = listasConjuntos(&propio);
    for (qv4z::Valor& l : listas.grupos) {
        auto& grupos = l.comoLista();
        const auto it = std::ranges::find_if(
            grupos, [&](const qv4z::Valor& g) { return nombreGrupo(g) == nombre; });
        if (it == grupos.end())
            grupos.push_back(grupo);
        else if (!it->mismoObjeto(grupo))
            *it = grupo;
    }
    if (!filas) return;
    for (qv4z::Valor& l : listas.filas)
        ponerFilasConjunto(l.comoLista(), nombre, *filas, delCatalogo);
}

namespace {

// The name the host's lists and cost rows give the set's group: a whole-building set's group is
// named after its file («mejorado.qiv» for the set «mejorado»), any other after the set.
std::string grupoDelConjunto(const ConjuntoMedidaMejora& c) {
    if (c.esEdificioCompleto()) return lib::nombreGrupoEdificioCompleto(*c.conjunto()).str();
    return c.nombre();
}

}  // namespace

void eliminarConjunto(const ConjuntoMedidaMejora& conjunto) {
    auto& vg = norv::estadoComun::vg();
    // Held apart: the set may be freed below.
    const std::string grupo = grupoDelConjunto(conjunto);
    const auto esDelGrupo = [&](const ConjuntoMedidaMejora& c) {
        return &c == &conjunto || grupoDelConjunto(c) == grupo;
    };
    std::vector<std::shared_ptr<modelo::Model>> borrados;
    bool estaba = false;
    for (const auto& copia : {vg.proyecto, vg.proyectoAuxiliar}) {
        if (!copia) continue;
        const auto delGrupo = [&](const std::shared_ptr<ConjuntoMedidaMejora>& c) {
            if (!esDelGrupo(*c)) return false;
            if (std::ranges::find(borrados, c->conjunto()) == borrados.end())
                borrados.push_back(c->conjunto());
            return true;
        };
        estaba = std::erase_if(copia->conjuntos, delGrupo) > 0 || estaba;
        estaba = std::erase_if(copia->listadoConjuntosOriginales, delGrupo) > 0 || estaba;
    }
    if (!estaba) return;
    if (vg.conjunto && esDelGrupo(*vg.conjunto)) vg.conjunto = nullptr;
    auto listas = listasConjuntos(nullptr);
    // Deleted, the sets leave their projects' lists, and their measures and
    // improved projects go with them.
    lib::borrarConColgantes(borrados);
    for (qv4z::Valor& l : listas.grupos)
        std::erase_if(l.comoLista(), [&](const qv4z::Valor& g) { return nombreGrupo(g) == grupo; });
    for (qv4z::Valor& l : listas.filas)
        std::erase_if(l.comoLista(),
                      [&](const qv4z::Valor& f) { return conjuntoDeFila(f) == grupo; });
}

}  // namespace norvModels
