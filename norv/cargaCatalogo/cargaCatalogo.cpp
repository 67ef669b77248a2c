// At start-up the local catalogue version (or, on first use, the shipped snapshot's) is checked
// with the plug-in server. Current: the records are built from the database (on first use, the
// snapshot is loaded first). Outdated: the whole catalogue is downloaded. A server that cannot
// be used leaves the local catalogue (on first use, the snapshot) in use, with one warning. A
// picture that cannot be written here (a full disk) fails the start-up.
//
// A local catalogue that cannot be used (a damaged file, a row its record refuses, a missing
// or empty table, the version's too) is put back from the snapshot when it is the snapshot's
// version (or its version cannot be read), and downloaded again when it is a newer one; one that
// can be neither is refused, saying what to do. A first use is one without a database, or with
// one that has no table at all. The heal's line names the damaged file it kept, with the rows
// of its construction library (the user's own) that the catalogue put in its place has not.
#include "norv/cargaCatalogo/cargaCatalogo.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "norv/cargaCatalogo/bloqueoCarpetas.h"
#include "norv/cargaCatalogo/completarImagenes.h"
#include "norv/cargaCatalogo/copiaDeTrabajo.h"
#include "norv/cargaCatalogo/descarga.h"
#include "norv/cargaCatalogo/esperaServidor.h"
#include "norv/cargaCatalogo/imagenesApartadas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/libreriaQV4Z/funcionesBD.h"
#include "plataforma/libreriaQV4Z/https.h"
#include "plataforma/miDjangoModel_v122/conexion.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::cargaCatalogo {

namespace fs = std::filesystem;
namespace bd = libreriaQV4Z::funcionesBD;
namespace https = libreriaQV4Z::https;
using estadoComun::vg;
using nlohmann::json;

AjustesCatalogo ajustesDeTablas() {
    const auto& t = tablasPermanentes::tablas();
    const auto& c = tablasPermanentes::configuracion();
    AjustesCatalogo a{c.server,
                      c.serverImagenes,
                      std::string(tablasPermanentes::fabricante),
                      t.DirectorioComplemento,
                      t.rutaBD,
                      t.DirectorioImagenesLibreriaMateriales,
                      t.DirectorioImagenesVistas,
                      t.DirectorioImagenesProductos,
                      t.DirectorioImagenesInforme,
                      c.certificadosCA};
    a.limitePeticion = std::chrono::seconds(c.segundosPorPeticion);
    return a;
}

namespace {

using qv4z::motivos::sinPuntoFinal;
using tablasPermanentes::textoImagenesQueFaltan;
using tablasPermanentes::textoInstalacionDanada;

bool preguntarServidor(const AjustesCatalogo& a) {
    return bd::OnComprobarVersionBDActual(a.server, "esLaVersionActual", a.fabricante,
                                          vg().versionActualBD);
}

void leerVersionLocal(const AjustesCatalogo& a) {
    VersionActual::claseModelo().setRutaBaseDatos(a.rutaBD.string());
    VersionActual::claseModelo().reset();
    VersionActual::claseModelo().generarInstanciasDesdeLaBaseDeDatos();
    auto ultima = VersionActual::objects.last();
    vg().versionActualBD = ultima ? ultima->version() : "";
}

// cargarJsonBD; with `danado`, over a damaged database, kept as CopiaDeTrabajo keeps it. A wait
// for another load's hold of a picture folder is shown through `progreso`.
void cargarInstantanea(const AjustesCatalogo& a, fs::path* danado, Progreso& progreso) {
    // A snapshot row refused is the plug-in's own file gone wrong: only a new installation
    // mends it.
    try {
        CopiaDeTrabajo copia(a.rutaBD, false, a.DirectorioComplemento.string(), danado);
        copia.trabajar([&] {
            for (const auto& t : tablasInstantanea()) {
                const json lista = bd::extraeInformacionJsonDB(a.DirectorioComplemento, t.archivo);
                bd::escribirElementosBD(t.clase(), lista,
                                        (a.DirectorioComplemento / t.archivo).string());
            }
            bd::escribirElementosBD(
                VersionActual::claseModelo(),
                bd::extraeInformacionJsonDB(a.DirectorioComplemento, kArchivoVersion),
                (a.DirectorioComplemento / kArchivoVersion).string());
        });
        // The pictures in their place before the database: a catalogue in place has them. A
        // load that fails leaves those in use as they were.
        ImagenesApartadas nuevas({a.esperaOtraCarga, progreso});
        copiarImagenesInstantanea(a, true, nuevas);
        copia.confirmar([&] { nuevas.colocar(a.rutaBD, copia.ruta()); });
        nuevas.conservar();
    } catch (const bd::ErrorDatos& e) {
        throw InstalacionDanada(e.what());
    }
}

// A local catalogue that cannot be used as it is: a file SQLite cannot read, a row its record
// refuses, a missing table, an empty one. Not a fault of this machine (a lock, a full disk, no
// permission), which a new catalogue would meet too.
bool esCatalogoDanado(const std::exception& e) {
    if (dynamic_cast<const bd::ErrorDatos*>(&e)) return true;
    const auto* f = dynamic_cast<const modelo::ErrorArchivoBaseDatos*>(&e);
    return f && f->danado();
}

// "Faltan 3 imágenes del catálogo, o están dañadas".
std::string textoImagenesPendientes(int n) {
    return n == 1 ? std::string("Falta 1 imagen del catálogo, o está dañada")
                  : "Faltan " + std::to_string(n) + " imágenes del catálogo, o están dañadas";
}

// What a heal's line says of the damaged database it kept at `copia`: where it is, and the rows
// of its construction library (the user's own among them) that the catalogue put in its place
// at `rutaBD` has not.
std::string textoDanadoGuardado(const fs::path& copia, const fs::path& rutaBD) {
    if (copia.empty()) return {};
    const std::string guardado = "; el dañado se guarda en " + qv4z::motivos::nombrado(copia);
    const std::string libreria = "de la librería (grupos, materiales, capas y cerramientos)";
    std::size_t faltan = 0;
    try {
        for (auto* c :
             {&GrupoMaterialInterfazQiv::claseModelo(), &MaterialInterfazQiv::claseModelo(),
              &ComponeInterfazQiv::claseModelo(), &CerramientoBDInterfazQiv::claseModelo()})
            faltan += modelo::filasQueFaltan(copia, rutaBD, c->nombreTablaSqlite());
    } catch (const std::exception&) {
        // A file SQLite cannot read: what it holds is not known.
        return guardado + ", con las filas propias " + libreria + " que tuviera";
    }
    if (faltan == 0) return guardado + ", sin filas propias " + libreria;
    return guardado + ", con " +
           (faltan == 1 ? std::string("su fila propia ")
                        : "sus " + std::to_string(faltan) + " filas propias ") +
           libreria + ", que el catálogo repuesto no tiene";
}

}  // namespace

bool comprobarVersion(const AjustesCatalogo& a) {
    leerVersionLocal(a);
    return preguntarServidor(a);
}

void rellenarVersionActual(json& lista) {
    auto& c = VersionActual::claseModelo();
    c.crearTablaSqlite();
    for (auto& fila : lista) {
        fila["fields"]["id"] = fila["pk"];
        auto r = c.crearRegistro();
        r->setId(fila["pk"].get<std::int64_t>());
        r->set("version", fila["fields"].value("version", ""));
    }
    c.rellenarTablaSqlite();
}

void cargarJsonBD(const AjustesCatalogo& a) {
    Progreso sinDialogo;
    cargarInstantanea(a, nullptr, sinDialogo);
}

std::string mensajeFalloCatalogo(const fs::path& rutaBD, const std::exception& e) {
    std::string motivo;
    if (dynamic_cast<const CatalogoInutilizable*>(&e) ||
        dynamic_cast<const InstalacionDanada*>(&e)) {
        // Made of parts cut already, the way out last: whole, not cut again.
        std::string_view t = e.what();
        const std::string prefijo = rutaBD.string() + ": ";
        if (t.starts_with(prefijo)) t.remove_prefix(prefijo.size());
        motivo = t;
    } else {
        motivo = qv4z::motivos::explicado(e, rutaBD);
    }
    return "No se puede cargar el catálogo en " + qv4z::motivos::nombrado(rutaBD) + ": " + motivo;
}

ResultadoInicio getInformacionBD(const AjustesCatalogo& a, Progreso& progreso) {
    ResultadoInicio r;
    const BloqueoCarpeta bloqueo = empezarCarga(a, progreso);
    const EsperaBaseDatosOcupada ocupada(a.rutaBD, progreso);
    bdEnMemoria().reset();
    ponerRutas(a.rutaBD);
    // The local catalogue read and checked whole first: one that cannot be used is put back
    // before anything else is asked of it. A first use finds no database, or one without a
    // table (a blank file), which holds nothing to keep; any other lack (a table, a row of the
    // version) is damage, and so is a file of tables none of which is the catalogue's.
    bool primerUso = false;
    std::string danoLocal;
    std::optional<std::string> versionLocal;
    try {
        const auto clases = clasesCargadas();
        const bool sinTablasDelCatalogo =
            std::none_of(clases.begin(), clases.end(),
                         [](const modelo::Clase* c) { return c->existeTablaSqlite(); });
        primerUso = sinTablasDelCatalogo && !modelo::tieneAlgunaTabla(a.rutaBD);
        if (sinTablasDelCatalogo && !primerUso)
            throw bd::ErrorDatos("no es un catálogo: no tiene ninguna de sus tablas");
        if (!primerUso) {
            if (VersionActual::claseModelo().existeTablaSqlite()) {
                leerVersionLocal(a);
                if (VersionActual::objects.last()) versionLocal = vg().versionActualBD;
            }
            reconstruirRegistros(clases, a.rutaBD.string());
        }
    } catch (const std::exception& e) {
        if (!esCatalogoDanado(e)) throw;
        danoLocal = qv4z::extracto(qv4z::motivos::explicado(e, a.rutaBD),
                                   qv4z::motivos::kMaximoMotivoConNombres);
    }
    // The database as every message names it.
    const std::string bd = qv4z::motivos::nombrado(a.rutaBD);
    // Whether the catalogue in use is the shipped one, for the server's warning.
    bool deLaInstantanea = primerUso;
    // The reason in plain words, the network library's text after it.
    const auto sinServidor = [&](const std::exception& e) {
        const auto* c = dynamic_cast<const https::ErrorConexion*>(&e);
        r.aviso = "No se pudo usar el servidor del catálogo " + a.server + ": " +
                  (c ? c->motivo() : sinPuntoFinal(qv4z::motivos::explicado(e))) +
                  (deLaInstantanea ? "; se usa el catálogo incluido en el complemento"
                                   : "; se sigue usando el catálogo local") +
                  (c && !c->detalle().empty() ? " (detalle: " + c->detalle() + ")" : "");
        spdlog::warn("{}", r.aviso);
    };
    if (!danoLocal.empty()) {
        const std::string instantanea = versionInstantanea(a);
        if (!versionLocal || *versionLocal == instantanea) {
            // What the shipped snapshot holds is all it held, but for the user's own rows: put
            // it back, the damaged file kept with them.
            fs::path danado;
            cargarInstantanea(a, &danado, progreso);
            vg().versionActualBD = instantanea;
            r.via = ResultadoInicio::Via::instantanea;
            deLaInstantanea = true;
            // What was done first: a warning too long for its line loses the detail only.
            anotarIncidencia(r, "El catálogo local " + bd +
                                    " estaba dañado y se ha repuesto el incluido en el "
                                    "complemento (versión " +
                                    instantanea + "): " + sinPuntoFinal(danoLocal) +
                                    textoDanadoGuardado(danado, a.rutaBD));
        } else {
            // A downloaded one: only the server has it.
            std::string porque = "no se ha consultado";
            if (a.consultarServidor) {
                try {
                    vg().versionActualBD = *versionLocal;
                    EsperaServidor espera(progreso, a);
                    // Asked first: a server out of reach is said in its own words, without
                    // the download's attempts.
                    (void)preguntarServidor(a);
                    fs::path danado;
                    descargar(a, espera, &danado);
                    r.via = ResultadoInicio::Via::descarga;
                    anotarIncidencia(r, "El catálogo local " + bd +
                                            " estaba dañado y se ha descargado de nuevo del "
                                            "servidor: " +
                                            sinPuntoFinal(danoLocal) +
                                            textoDanadoGuardado(danado, a.rutaBD));
                    vg().seHaActualizadoLaBD = true;
                    bdEnMemoria().emplace(a.rutaBD, identidad(a.rutaBD));
                    return r;
                } catch (const std::exception& e) {
                    if (esFalloLocal(e) || dynamic_cast<const InstalacionDanada*>(&e)) throw;
                    const auto* c = dynamic_cast<const https::ErrorConexion*>(&e);
                    // Bounded as a reason naming files: room for an address and the server's
                    // own words after its status.
                    porque = qv4z::extracto(c ? c->motivo() : qv4z::motivos::explicado(e),
                                            qv4z::motivos::kMaximoMotivoConNombres);
                }
            }
            throw CatalogoInutilizable(
                a.rutaBD.string() + ": " + sinPuntoFinal(danoLocal) + "; es la versión " +
                qv4z::extracto(*versionLocal, 40) +
                ", descargada del servidor, y el servidor del catálogo no se puede usar para "
                "descargarla de nuevo (" +
                porque +
                "): vuelva a intentarlo cuando se pueda usar, o borre el archivo para usar el "
                "catálogo incluido en el complemento (versión " +
                instantanea + ")");
        }
    }
    std::optional<bool> esVersionActual;
    std::optional<EsperaServidor> espera;
    try {
        if (primerUso) vg().versionActualBD = versionInstantanea(a);
        if (a.consultarServidor) {
            espera.emplace(progreso, a);
            esVersionActual = preguntarServidor(a);
        }
    } catch (const https::ErrorConexion& e) {
        sinServidor(e);
    } catch (const bd::ErrorDatos& e) {
        sinServidor(e);
    }
    bool descargado = false;
    if (esVersionActual == false) {
        try {
            descargar(a, *espera, nullptr);
            descargado = true;
            r.via = ResultadoInicio::Via::descarga;
        } catch (const std::exception& e) {
            if (esFalloLocal(e)) throw;  // not the server's fault
            sinServidor(e);
            // A download refused as a whole catalogue got as far as replacing the records in
            // memory: those of the local catalogue, read whole a moment ago, come back.
            if (!primerUso) reconstruirRegistros(clasesCargadas(), a.rutaBD.string());
        }
    }
    // The snapshot's version, empty when its file cannot be read: a catalogue of that version
    // takes its pictures from the plug-in's folder, a downloaded one from the server.
    const std::string instantanea = descargado ? std::string() : versionInstantaneaLegible(a);
    if (!primerUso && !descargado && vg().versionActualBD != instantanea) {
        if (esVersionActual == true) {
            completarImagenesDescargadas(a, r, *espera);
        } else if (a.consultarServidor) {
            // The server could not be used: the pictures the catalogue lacks (deleted, damaged,
            // or left out by a run of an earlier version killed meanwhile) are counted, for the
            // next load that can use it to fetch.
            r.imagenesFallidas = imagenesQueFaltanDelCatalogo(a);
            if (r.imagenesFallidas)
                spdlog::warn("{}", textoImagenesPendientes(r.imagenesFallidas) +
                                       ": se descargarán en la próxima carga del catálogo que "
                                       "pueda usar el servidor");
        }
    }
    espera.reset();
    if (!descargado) {
        if (primerUso) {
            cargarInstantanea(a, nullptr, progreso);
            r.via = ResultadoInicio::Via::instantanea;
        } else if (r.via == ResultadoInicio::Via::local) {
            r.imagenesRepuestas = completarImagenesInstantanea(a, instantanea, progreso);
        }
        if (instantanea == vg().versionActualBD)
            if (const auto faltan = imagenesQueFaltanEnLaInstalacion(a.DirectorioComplemento);
                !faltan.empty())
                anotarIncidencia(
                    r, textoInstalacionDanada(
                           "La", textoImagenesQueFaltan(faltan, a.DirectorioComplemento)));
    }
    vg().seHaActualizadoLaBD = true;
    bdEnMemoria().emplace(a.rutaBD, identidad(a.rutaBD));
    return r;
}

void getInformacionBD() {
    Progreso sinDialogo;
    getInformacionBD(ajustesDeTablas(), sinDialogo);
}

void comprobacionBDDescargaServidor(const AjustesCatalogo& a, Progreso& progreso) {
    try {
        getInformacionBD(a, progreso);
    } catch (const std::exception& e) {
        spdlog::warn("Exception: {}", e.what());
    } catch (...) {
        spdlog::warn("Exception: fallo desconocido");
    }
}

void comprobacionBDDescargaServidor() {
    try {
        Progreso sinDialogo;
        comprobacionBDDescargaServidor(ajustesDeTablas(), sinDialogo);
    } catch (const std::exception& e) {
        spdlog::warn("Exception: {}", e.what());
    }
}

}  // namespace norv::cargaCatalogo
