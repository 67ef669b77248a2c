// The project's import from its host snapshot and the values it reads back from it.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::datosEnvolvente;
namespace pg = qv4z::posiciones::datosGen;

// The note of a blank general-data figure: kDatosGenerales, its label, kQuedaVacio.
constexpr std::string_view kDatosGenerales = "datos generales: ", kQuedaVacio = " queda vacío";

// The one-to-one data records a project owns, by related name.
constexpr const char* kDatosProyecto[] = {"preciosEnergia",       "datosInforme",
                                          "datosCliente",         "datosCertificador",
                                          "datosAdministrativos", "datosGenerales"};

// Item i of a host list as the project's number `que`: a number as it is, a text parsed as the
// host's page reads it (a decimal comma or point), as the windows' road has it. An empty text (a
// field the host project leaves blank, as a new project's are) stays the empty text. No size of a
// building is infinite or not a number ("inf", "nan", or "1e400", too large for a double).
qv4z::Valor numeroDe(const qv4z::Valor& lista, int i, const char* que) {
    const qv4z::Valor& v = lista[i];
    if (v.esTexto() && v.empty()) return v;
    if (const auto x = qv4z::cifraDelAnfitrion(v)) return qv4z::Valor(*x);
    if (qv4z::leerNumero(v, {.noFinitos = true}))
        throw qv4z::ErrorValor("datos generales: " + campoNombrado(que) + ": el valor " +
                               qv4z::extracto(v.strEnMensaje(), 40) + " está fuera de rango");
    // Named as the host's rating names it.
    throw qv4z::CifraIlegible(pg::figura(i), v);
}

// --- building into a project of its own -------------------------------------

// Fields and plain attributes of `de` onto `a` (the relation to the project and
// the snapshot stay). Host values deep-copied with one memo when `copiar`.
void copiarEstado(const modelo::Model& de, modelo::Model& a, bool copiar, qv4z::MemoCopia& memo) {
    auto pasar = [&](const std::string& n) {
        if (n == "proyecto" || n == "qiv" || n == "id") return;
        const modelo::Dato& d = de.get(n);
        a.set(n, copiar && d.esValor() ? modelo::Dato(d.valor().copiaProfunda(memo)) : d);
    };
    for (const auto& [n, v] : de.valoresCampos()) pasar(n);
    for (const auto& n : de.nombresAtributos()) pasar(n);
}

// Every record whose `proyecto` is `t`, in creation order: moved over in that
// order, each of the project's lists keeps the host's order across kinds.
std::vector<std::shared_ptr<modelo::Model>> registrosDe(const Proyecto& t) {
    // Read from the registry's index by project, not from a walk of every record.
    auto res = modelo::Model::claseModelo().registrosCon("proyecto", modelo::datoDe(t));
    std::erase_if(res, [](const auto& r) { return !r->esCampo("proyecto"); });
    return res;
}

bool esDatoProyecto(const Proyecto& t, const modelo::Model& r) {
    for (const char* n : kDatosProyecto)
        if (t.relacionado(n).get() == &r) return true;
    return false;
}

// Runs `importar` on a new project that starts as a copy of `p`, and moves
// the result into `p` only when it completes: a failed import changes nothing.
template <class F>
void importarConReversion(Proyecto& p, std::span<const char* const> listas, F&& importar) {
    exigirProyectoSinRegistros(p, listas);
    auto t = Proyecto::crear();
    try {
        qv4z::MemoCopia memo;
        copiarEstado(p, *t, true, memo);
        copiarEstado(snapshot(p), snapshot(*t), true, memo);
        for (const char* n : kDatosProyecto) {
            if (auto r = p.relacionado(n))
                copiarEstado(*r, registroDe<modelo::Model>(*t, n), true, memo);
        }
        t->set("avisosImportacion", qv4z::Valor::lista());  // those of this import only
        importar(*t);
    } catch (...) {
        descartarProyecto(*t);
        throw;
    }
    // Complete: the records, the snapshot's lists and the project's values move over.
    qv4z::MemoCopia sinCopia;
    for (auto& r : registrosDe(*t)) {
        if (!esDatoProyecto(*t, *r))
            r->set("proyecto", std::dynamic_pointer_cast<Proyecto>(p.shared_from_this()));
    }
    for (const char* n : kDatosProyecto) {
        auto destino = p.relacionado(n);
        auto origen = t->relacionado(n);
        if (destino && origen) copiarEstado(*origen, *destino, false, sinCopia);
    }
    copiarEstado(snapshot(*t), snapshot(p), false, sinCopia);
    copiarEstado(*t, p, false, sinCopia);
    descartarProyecto(*t);
}

// --- per-kind steps: each family's table says what a host entry becomes ---------

// Host entries of a family left out by the last walk, counted by kind.
struct Recuento {
    // (reason, kind) -> entries, in order of first appearance.
    std::vector<std::pair<std::pair<std::string, std::string>, std::size_t>> porTipo;
    void anotar(const std::string& motivo, const std::string& tipo) {
        for (auto& [clave, n] : porTipo)
            if (clave.first == motivo && clave.second == tipo) {
                ++n;
                return;
            }
        porTipo.push_back({{motivo, tipo}, 1});
    }
};

constexpr const char* kNoImportable = "tipo aún no importable";
constexpr const char* kDesconocido = "tipo desconocido";

void anotarRecuento(Proyecto& p, const char* que, const Recuento& r) {
    for (const auto& [clave, n] : r.porTipo)
        anotarAviso(p, std::string(que) + ": " + std::to_string(n) + " sin importar (" +
                           clave.first + (clave.second.empty() ? "" : ": " + clave.second) + ")");
}

// How an entry names its kind in the notes: its key texts, or its host class.
template <class Base>
std::string descripcionTipo(const TablaTipos<Base>& tabla, const qv4z::Valor& entrada) {
    if (auto claves = tabla.claves(entrada)) {
        std::string res;
        for (const auto& c : *claves) res += (res.empty() ? "" : ", ") + c;
        return res;
    }
    return "";
}

// How an error names a host entry: its name where it has one.
std::string nombreEntrada(const qv4z::Valor& entrada) {
    try {
        if (entrada.esSecuencia() && !entrada.empty() && entrada[0].esTexto())
            return entrada[0].comoTexto();
        if (entrada.esObjeto()) {
            const qv4z::Valor n = entrada.comoObjeto()->get("nombre", qv4z::Valor());
            if (n.esTexto()) return n.comoTexto();
        }
    } catch (const std::exception&) {
    }
    return qv4z::extracto(entrada.repr(60), 60);
}

// A failure while one entry is read, naming list, position and entry; a refused figure names
// its entry already, in the words the user reads.
[[noreturn]] void errorEntrada(const char* que, std::size_t posicion, const qv4z::Valor& entrada,
                               const std::exception& e) {
    if (const auto* c = dynamic_cast<const qv4z::CifraIlegible*>(&e)) throw *c;
    throw modelo::ErrorModelo(std::string(que) + ", posición " + std::to_string(posicion) + " (" +
                              nombreEntrada(entrada) + "): " + qv4z::motivos::textoDelFallo(e));
}

// One record per host entry whose row is importable, in host order: made,
// given the project, prepared by `preparar`, then filled by its importarDeQiv.
// The other entries are kept with their position under `lista`.
template <class Base, class Preparar>
std::vector<std::shared_ptr<Base>> importarEntradas(Proyecto& p, const char* que,
                                                    std::string_view lista,
                                                    const TablaTipos<Base>& tabla,
                                                    const qv4z::Valor& entradas, Recuento& recuento,
                                                    Preparar&& preparar) {
    std::vector<std::shared_ptr<Base>> creados;
    reiniciarFilasConservadas(p, lista);
    if (entradas.esNone()) return creados;
    if (!entradas.esSecuencia())
        throw modelo::ErrorModelo(std::string(que) + ": la lista del anfitrión no es una lista: " +
                                  qv4z::extracto(entradas.repr(60), 60));
    auto yo = std::dynamic_pointer_cast<Proyecto>(p.shared_from_this());
    std::size_t posicion = 0;
    for (const qv4z::Valor& entrada : entradas.comoLista()) {
        const std::size_t i = posicion++;
        if (!tabla.claves(entrada))
            errorEntrada(que, i, entrada,
                         modelo::ErrorModelo(std::string("no tiene la forma de su lista (") +
                                             entrada.nombreTipo() + ")"));
        const FilaTipo<Base>* fila = tabla.buscar(entrada);
        if (!fila || !fila->importable) {
            recuento.anotar(fila ? kNoImportable : kDesconocido, descripcionTipo(tabla, entrada));
            conservarFila(p, lista, i, entrada);
            continue;
        }
        try {
            auto r = fila->crear();
            r->set("proyecto", yo);
            if (!preparar(*r, entrada, i)) continue;
            creados.push_back(r);
        } catch (const std::exception& e) {
            errorEntrada(que, i, entrada, e);
        }
    }
    return creados;
}

template <class Base>
std::vector<std::shared_ptr<Base>> importarEntradas(Proyecto& p, const char* que,
                                                    std::string_view lista,
                                                    const TablaTipos<Base>& tabla,
                                                    const qv4z::Valor& entradas) {
    Recuento recuento;
    auto creados = importarEntradas(p, que, lista, tabla, entradas, recuento,
                                    [](Base& r, const qv4z::Valor& entrada, std::size_t) {
                                        r.importarDeQiv(entrada);
                                        return true;
                                    });
    anotarRecuento(p, que, recuento);
    return creados;
}

qv4z::Valor envolvente(const Proyecto& p, int i) {
    const qv4z::Valor e = snapshot(p).datosEnvolvente();
    return e.esSecuencia() && static_cast<std::size_t>(i) < e.size() ? e[i] : qv4z::Valor();
}

// The driver's chains. Each entry point asks exigirProyectoSinRegistros once,
// for every list its chain fills, before anything changes: the chains trust it.
void cadenaCalculo(Proyecto& p) {
    importarDeQivVersion(p);
    importarDeQivDatosGenerales(p);
    importarDeQivZonas(p);
    importarDeQivPatronesSombra(p);
    importarDeQivCerramientos(p);
    // Openings and bridges find their elements in one index of them.
    const IndiceCerramientos elementos = elementosPorNombre(p);
    importarDeQivHuecos(p, elementos);
    importarDeQivPuentesTermicos(p, elementos);
    importarDeQivInstalaciones(p);
}

void cadenaCasoBase(Proyecto& p) {
    importarDeQivCasoBaseDatosAdicionales(p);
    cadenaCalculo(p);
}

// The measure sets find their record by the host group or make it: their own
// step, not a table walk.
void cadenaCompleta(Proyecto& p) {
    cadenaCasoBase(p);
    importarDeQivConjuntosMM(p);
}

// A ticked air-tightness test's results as the host's page holds them (the windows' road reads
// them into numbers, a word into none): one typed that is no number the host's rating refuses,
// and so does the plug-in, by the same name. One left blank is none, as there.
void exigirCifrasDelEnsayo(const qv4z::Valor& leidos) {
    namespace pen = pg::ensayo;
    if (!leidos.esSecuencia() || leidos.size() <= static_cast<std::size_t>(pg::ensayoEstanqueidad))
        return;
    const qv4z::Valor& ensayo = leidos[pg::ensayoEstanqueidad];
    if (!ensayo.esSecuencia() || ensayo.size() <= static_cast<std::size_t>(pen::n50) ||
        !ensayo[pen::realizado].verdad())
        return;
    for (int i : {pen::q50, pen::n50}) (void)qv4z::cifraOpcionalExigida(ensayo[i], pen::figura(i));
}

}  // namespace

std::string campoNombrado(const char* campo) {
    const modelo::Campo* c = Proyecto::claseModelo().campo(campo);
    return "«" + (c ? c->descriptor().etiqueta() : std::string(campo)) + "»";
}

// --- roads ----------------------------------------------------------------------

void importarDeArchivoQiv(Proyecto& p, const std::filesystem::path& rutaArchivo) {
    importarConReversion(p, kListasImportadas, [&](Proyecto& t) {
        snapshot(t).importarDeArchivo(rutaArchivo);
        snapshot(t).calculoCalificacion();
        cadenaCompleta(t);
    });
}

void importarDeArchivoQivCasoBase(Proyecto& p, const std::filesystem::path& rutaArchivo,
                                  Conjuntos conjuntos) {
    importarConReversion(p, kListasCasoBase, [&](Proyecto& t) {
        snapshot(t).importarDeArchivo(rutaArchivo, conjuntos);
        snapshot(t).calculoCalificacion();
        cadenaCasoBase(t);
    });
}

void importarDeAplicacionQiv(Proyecto& p) {
    importarConReversion(p, kListasImportadas, [&](Proyecto& t) {
        snapshot(t).importarDeAplicacion();
        snapshot(t).calculoCalificacion();
        cadenaCompleta(t);
    });
}

void importarDeAplicacionQivCasoBase(Proyecto& p, Conjuntos conjuntos) {
    importarConReversion(p, kListasCasoBase, [&](Proyecto& t) {
        snapshot(t).importarDeAplicacion(conjuntos);
        snapshot(t).calculoCalificacion();
        cadenaCasoBase(t);
    });
}

void importarDeAplicacionQivCasoBaseSoloDatosNecesariosParaElCalculo(Proyecto& p) {
    importarConReversion(p, kListasCalculo, [&](Proyecto& t) {
        snapshot(t).importarDeAplicacion(Conjuntos::sinCalificar);
        snapshot(t).calculoCalificacion();
        cadenaCalculo(t);
        t.calculoCalificacion();
    });
}

void importarDeDatosEdificioQiv(Proyecto& p, qv4z::Valor datosEdificio,
                                qv4z::Valor listadoConjuntosMM, qv4z::Valor datosAnalisisEconomico,
                                qv4z::Valor versionQiv) {
    importarConReversion(p, kListasImportadas, [&](Proyecto& t) {
        snapshot(t).importarDeDatosEdificio(datosEdificio, listadoConjuntosMM,
                                            datosAnalisisEconomico, versionQiv);
        snapshot(t).calculoCalificacion();
        cadenaCompleta(t);
    });
}

void anotarAviso(Proyecto& p, const std::string& aviso) {
    qv4z::Valor avisos = p.tieneAtributo("avisosImportacion") ? p.getValor("avisosImportacion")
                                                              : qv4z::Valor::lista();
    avisos.push(qv4z::Valor(aviso));
    p.set("avisosImportacion", avisos);
}

void importarDeConjuntoMedidaEdificioCompleto(Proyecto& p, qv4z::Valor conjuntoQiv) {
    namespace omm = qv4z::MedidasDeMejora::objetoGrupoMejoras;
    auto base = p.getRegistro<Proyecto>("proyecto");
    if (!base || !base->qiv())
        throw modelo::ErrorModelo(
            "importarDeConjuntoMedidaEdificioCompleto: el proyecto no tiene "
            "proyecto base con instantánea");
    std::shared_ptr<omm::mejoraEdificioCompleto> medida;
    if (conjuntoQiv.esObjeto())
        medida = std::dynamic_pointer_cast<omm::mejoraEdificioCompleto>(conjuntoQiv.comoObjeto());
    if (!medida)
        throw modelo::ErrorModelo(
            "importarDeConjuntoMedidaEdificioCompleto: no es una medida de edificio completo (" +
            qv4z::extracto(conjuntoQiv.repr(60)) + ")");
    const qv4z::Valor analisisBase = snapshot(*base).datosAnalisis();
    if (!analisisBase.esSecuencia() ||
        analisisBase.size() <= qv4z::posiciones::datosAnalisis::precios)
        throw modelo::ErrorModelo(
            "importarDeConjuntoMedidaEdificioCompleto: el proyecto base no tiene precios de "
            "energía");
    // Prices only: the measure sets of the base project do not come along.
    const qv4z::Valor analisis = qv4z::Valor::lista(
        {qv4z::Valor::lista(), analisisBase[qv4z::posiciones::datosAnalisis::precios],
         qv4z::Valor::lista()});
    const qv4z::Valor versionTexto = version(p);
    importarConReversion(p, kListasCasoBase, [&](Proyecto& t) {
        snapshot(t).importarDeDatosEdificio(medida->datosEdificioOriginal, qv4z::Valor::lista(),
                                            analisis, versionTexto);
        snapshot(t).set("datosAdmin", snapshot(*base).datosAdmin());
        snapshot(t).set("listadoComposicionesCerramientos",
                        snapshot(*base).listadoComposicionesCerramientos());
        snapshot(t).calculoCalificacion();
        cadenaCasoBase(t);
    });
}

// --- driver -----------------------------------------------------------------------

void exigirProyectoSinRegistros(const Proyecto& p, std::span<const char* const> listas) {
    std::string hay;
    for (const char* lista : listas)
        if (const auto n = p.relacionados(lista).size())
            hay += (hay.empty() ? "" : ", ") + std::to_string(n) + " " + lista;
    if (hay.empty()) return;
    const auto admin = p.relacionado("datosAdministrativos");
    const modelo::Dato& n = admin ? admin->get("nombre") : modelo::Dato();
    const std::string nombre = n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : "";
    throw modelo::ErrorModelo("El proyecto «" + (nombre.empty() ? "sin nombre" : nombre) +
                              "» ya tiene registros (" + hay +
                              "): se importa solo en un proyecto vacío, para no duplicarlos; no "
                              "se ha cambiado nada");
}

void importarDeQiv(Proyecto& p) {
    exigirProyectoSinRegistros(p, kListasImportadas);
    cadenaCompleta(p);
}

void importarDeQivCasoBase(Proyecto& p) {
    exigirProyectoSinRegistros(p, kListasCasoBase);
    cadenaCasoBase(p);
}

void importarDeQivCasoBaseDatosAdicionales(Proyecto& p) {
    importarDeQivDatosAdmin(p);
    importarDeQivDatosCertificador(p);
    importarDeQivDatosCliente(p);
    importarDeQivInformacionExtra(p);
    importarDeQivPreciosEnergia(p);
    importarDeQivDatosInforme(p);
}

void importarDeQivCasoBaseDatosMinimosParaCalculo(Proyecto& p) {
    exigirProyectoSinRegistros(p, kListasCalculo);
    cadenaCalculo(p);
}

void importarDeQivCasoBaseDatosMinimosGenerarArchivo(Proyecto& p) {
    importarDeQivDatosAdmin(p);
    importarDeQivDatosCertificador(p);
    importarDeQivDatosCliente(p);
}

// --- general and administrative data ------------------------------------------------

void importarDeQivDatosAdmin(Proyecto& p) {
    auto& r = registroDe<DatosAdministrativos>(p, "datosAdministrativos");
    r.set("datosOriginalQiv", snapshot(p).datosAdmin());
    r.importarDeQiv();
}

void importarDeQivDatosCertificador(Proyecto& p) {
    auto& r = registroDe<DatosCertificador>(p, "datosCertificador");
    r.set("datosOriginalQiv", snapshot(p).datosAdmin());
    r.importarDeQiv();
}

void importarDeQivDatosCliente(Proyecto& p) {
    auto& r = registroDe<DatosCliente>(p, "datosCliente");
    r.set("datosOriginalQiv", snapshot(p).datosAdmin());
    r.importarDeQiv();
}

void importarDeQivDatosInforme(Proyecto& p) {
    auto& r = registroDe<DatosInforme>(p, "datosInforme");
    r.set("datosOriginalQiv", snapshot(p).configuracionInforme());
    r.importarDeQiv();
}

void importarDeQivPreciosEnergia(Proyecto& p) {
    auto& r = registroDe<PreciosEnergia>(p, "preciosEnergia");
    const qv4z::Valor analisis = snapshot(p).datosAnalisis();
    r.set("datosOriginalQiv", analisis[qv4z::posiciones::datosAnalisis::precios]);
    r.importarDeQiv();
}

void importarDeQivInformacionExtra(Proyecto& p) {
    const qv4z::Valor dicc = snapshot(p).diccInformacionExtra();
    auto yo = std::dynamic_pointer_cast<Proyecto>(p.shared_from_this());
    for (const auto& [nombre, informacion] : dicc.comoMapa()) {
        auto r = modelo::crear<InformacionExtra>();
        r->set("nombre", nombre);
        r->set("informacion", informacion);
        r->set("proyecto", yo);
    }
}

void importarDeQivVersion(Proyecto& p) {
    const auto [numero, programa] = snapshot(p).getVersion();
    auto x = leerDecimal(numero, true);
    if (!x)
        throw qv4z::ErrorValor("the host version number is no number: " + qv4z::extracto(numero));
    p.set("numeroVersion", *x);
    if (const auto nombre = qv4z::application::nombrePrograma(programa)) p.set("programa", *nombre);
}

void importarDeQivDatosGenerales(Proyecto& p) {
    const qv4z::Valor G = snapshot(p).datosGen();
    if (G.esSecuencia() && G.empty()) return;
    const qv4z::Valor leidos = snapshot(p).datosGenLeidos();
    exigirCifrasDelEnsayo(leidos);
    // The figures as the host's page holds them (the windows' road reads them into numbers, a
    // word into a blank): one typed that is no number is refused as on every other road.
    constexpr std::pair<const char*, int> cifras[] = {{"superficie", pg::superficie},
                                                      {"ventilacion", pg::ventilacion},
                                                      {"alturaMediaLibre", pg::alturaLibre},
                                                      {"numeroPlantas", pg::numeroPlantas},
                                                      {"consumoDiarioACS", pg::consumoACS}};
    if (leidos.esSecuencia() && leidos.size() >= static_cast<std::size_t>(pg::tamano))
        for (const auto& [campo, i] : cifras) (void)numeroDe(leidos, i, campo);
    // A blank number stays blank and is noted: the project imports, what needs it says so.
    const auto numero = [&](const char* campo, int i) {
        const qv4z::Valor v = numeroDe(G, i, campo);
        if (v.esTexto())
            anotarAviso(
                p, std::string(kDatosGenerales) + campoNombrado(campo) + std::string(kQuedaVacio));
        p.set(campo, v);
    };
    numero("superficie", pg::superficie);
    p.set("provincia", G[pg::provincia]);
    p.set("localidad",
          G[pg::localidad] == qv4z::Valor("Otro") ? G[pg::otraLocalidad] : G[pg::localidad]);
    if (p.get("programa") == modelo::Dato("Residencial")) {
        p.set("tipoEdificio", G[pg::tipoEdificio]);
        (void)G[pg::perfilDeUso];
        p.set("perfilDeUso", "");
    } else {
        // The host keeps a tertiary use profile where a dwelling's building type goes.
        p.set("tipoEdificio", G[pg::perfilDeUso]);
        p.set("perfilDeUso", G[pg::tipoEdificio]);
    }
    p.set("HE1", G[pg::HE1]);
    p.set("HE4", G[pg::HE4]);
    p.set("NBE", G[pg::NBE]);
    numero("ventilacion", pg::ventilacion);
    numero("alturaMediaLibre", pg::alturaLibre);
    numero("numeroPlantas", pg::numeroPlantas);
    numero("consumoDiarioACS", pg::consumoACS);
    auto& r = registroDe<DatosGenerales>(p, "datosGenerales");
    r.set("datosOriginalQiv", G);
    r.set("proyecto", std::dynamic_pointer_cast<Proyecto>(p.shared_from_this()));
    r.importarDeQiv();
}

// --- per-kind steps ----------------------------------------------------------------

void importarDeQivZonas(Proyecto& p) {
    Recuento recuento;
    importarEntradas(p, "zonas", "zonas", tablaTiposZona(), envolvente(p, pe::zonas), recuento,
                     [&](Zona& r, const qv4z::Valor& entrada, std::size_t) {
                         // A zone made earlier as a sub-zone's root is not made twice.
                         const qv4z::Valor nombre = entrada.esObjeto()
                                                        ? entrada.comoObjeto()->get("nombre")
                                                        : qv4z::Valor();
                         if (nombre.esTexto() && p.getZona(nombre.comoTexto())) {
                             r.delete_();
                             return false;
                         }
                         r.importarDeQiv(entrada);
                         return true;
                     });
    anotarRecuento(p, "zonas", recuento);
}
void importarDeQivPatronesSombra(Proyecto& p) {
    importarEntradas(p, "patrones de sombra", "patronesSombra", tablaTiposPatronSombra(),
                     snapshot(p).datosSombras());
}
void importarDeQivCerramientos(Proyecto& p) {
    // The layered elements find their construction systems among these.
    importarComposicionesDeQiv(p);
    importarEntradas(p, "cerramientos", "cerramientos", tablaTiposCerramiento(),
                     envolvente(p, pe::elementos));
}
void importarDeQivHuecos(Proyecto& p) {
    importarDeQivHuecos(p, elementosPorNombre(p));
}
void importarDeQivHuecos(Proyecto& p, const IndiceCerramientos& elementos) {
    Recuento recuento;
    importarEntradas(p, "huecos", "huecos", tablaTiposHueco(), envolvente(p, pe::huecos), recuento,
                     [&](Hueco& r, const qv4z::Valor& entrada, std::size_t i) {
                         // An opening whose wall was not imported is kept as it came,
                         // for the wall's kind to come, as bridges are.
                         std::string muro;
                         if (entrada.esObjeto()) {
                             const qv4z::Valor v =
                                 entrada.comoObjeto()->get("cerramientoAsociado", qv4z::Valor());
                             if (v.esTexto()) muro = v.comoTexto();
                         }
                         if (!muro.empty() && !elementos.count(muro)) {
                             r.delete_();
                             recuento.anotar("su cerramiento no se ha importado", "");
                             conservarFila(p, "huecos", i, entrada);
                             return false;
                         }
                         r.importarDeQiv(entrada);
                         return true;
                     });
    anotarRecuento(p, "huecos", recuento);
}
void importarDeQivPuentesTermicos(Proyecto& p) {
    importarDeQivPuentesTermicos(p, elementosPorNombre(p));
}
void importarDeQivPuentesTermicos(Proyecto& p, const IndiceCerramientos& elementos) {
    Recuento recuento;
    importarEntradas(p, "puentes térmicos", "puentesTermicos", tablaTiposPuenteTermico(),
                     envolvente(p, pe::puentesTermicos), recuento,
                     [&](PuenteTermico& r, const qv4z::Valor& entrada, std::size_t i) {
                         try {
                             r.importarDeQiv(entrada, elementos);
                             return true;
                         } catch (const CerramientoNoEncontrado& e) {
                             // Kept as it came, for the element's kind to come.
                             r.delete_();
                             anotarAviso(p, e.what());
                             conservarFila(p, "puentesTermicos", i, entrada);
                             return false;
                         }
                     });
    anotarRecuento(p, "puentes térmicos", recuento);
}
void importarDeQivInstalaciones(Proyecto& p) {
    // The same step serves a services measure with its own array.
    const auto r =
        norv::interfazQiv::importarDeQivInstalaciones(p, snapshot(p).datosInstalaciones());
    Recuento recuento;
    for (std::size_t i = 0; i < r.noImportables; ++i) recuento.anotar(kNoImportable, "");
    for (std::size_t i = 0; i < r.desconocidas; ++i) recuento.anotar(kDesconocido, "");
    anotarRecuento(p, "instalaciones", recuento);
}
void importarDeQivConjuntos(Proyecto& p) {
    importarDeQivConjuntosMM(p);
}

void importarConReversion(Proyecto& p, std::span<const char* const> listas,
                          const std::function<void(Proyecto&)>& importar) {
    importarConReversion(p, listas, [&](Proyecto& t) { importar(t); });
}

bool avisaDatoGeneralVacio(std::string_view aviso) {
    return aviso.starts_with(kDatosGenerales) && aviso.ends_with(kQuedaVacio);
}

void anotarAvisoImportacion(Proyecto& p, const std::string& aviso) {
    anotarAviso(p, aviso);
}

std::vector<std::string> avisosImportacion(const Proyecto& p) {
    std::vector<std::string> res;
    if (!p.tieneAtributo("avisosImportacion")) return res;
    const qv4z::Valor avisos = p.getValor("avisosImportacion");
    for (const auto& a : avisos.comoLista()) res.push_back(a.comoTexto());
    return res;
}

// --- identity values ------------------------------------------------------------------

qv4z::Valor version(const Proyecto& p) {
    const modelo::Dato& programa = p.get("programa");
    const std::string numero = qv4z::textoNumero(p.getFloat("numeroVersion"));
    const char* palabra = nullptr;
    if (programa == modelo::Dato("Residencial"))
        palabra = "Residencial";
    else if (programa == modelo::Dato("Pequeño Terciario"))
        palabra = "PequeñoTerciario";
    else if (programa == modelo::Dato("Gran Terciario"))
        palabra = "GranTerciario";
    if (!palabra) return qv4z::Valor();
    return qv4z::Valor::bytesDesdeUtf8("QIVv" + numero + " " + palabra);
}

std::string rutaInforme(const Proyecto& p, std::string_view fabricante) {
    const qv4z::Valor ruta = p.rutaArchivo();
    if (!ruta.esTexto()) throw modelo::ErrorModelo("El proyecto no tiene archivo del anfitrión");
    const std::string texto = ruta.comoTexto();
    const auto corte = texto.find_last_of("/\\");
    const std::string carpeta = corte == std::string::npos ? "" : texto.substr(0, corte);
    std::string nombre = corte == std::string::npos ? texto : texto.substr(corte + 1);
    // Leading dots are part of the name, not an extension.
    const auto primero = nombre.find_first_not_of('.');
    const auto punto = nombre.find_last_of('.');
    if (primero != std::string::npos && punto != std::string::npos && punto > primero)
        nombre.resize(punto);
    const std::string informe = nombre + "_" + std::string(fabricante) + ".pdf";
    if (corte == std::string::npos) return informe;
    // Joined with the separator the path itself uses.
    return carpeta + texto[corte] + informe;
}

std::optional<std::string> HE1invierno(const Proyecto& p) {
    const modelo::Dato& he1 = p.get("HE1");
    if (!he1.esValor() || !he1.valor().esTexto())
        throw modelo::ErrorModelo("El proyecto no tiene zona HE1");
    const std::string zona = he1.valor().comoTexto();
    for (const char* letra : {"alpha", "A", "B", "C", "D", "E"})
        if (zona.find(letra) != std::string::npos) return std::string(letra);
    return std::nullopt;
}

}  // namespace norv::interfazQiv
