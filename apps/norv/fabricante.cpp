#include "apps/norv/fabricante.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "apps/norv/casoProyecto.h"
#include "apps/norv/mensajes.h"
#include "apps/norv/salidaEstandar.h"
#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/preparativos/preparativos.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norvApps {

namespace {

namespace fs = std::filesystem;
using norv::estadoComun::vg;

constexpr const char* kNombreConjunto = "Fachadas con producto del catálogo";
constexpr const char* kNoSeHace = "No se puede hacer el conjunto del fabricante en el proyecto ";

struct Opciones {
    std::string proyecto;
    std::string salida = ".";
    bool sinServidor = false;
};

fs::path ejemploPorDefecto() {
    const char* raiz = std::getenv("NORV_RAIZ");
    const fs::path base = raiz && *raiz ? raiz : NORV_RAIZ_FUENTE;
    return base / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
}

// Whether the host project holds a measure group named `nombre`.
bool tieneGrupo(const qv4z::application::ProyectoHost& p, const std::string& nombre) {
    const qv4z::Valor& grupos = p.listadoConjuntosMMUsuario;
    return grupos.esLista() && std::ranges::any_of(grupos.comoLista(), [&](const qv4z::Valor& g) {
               return g.esObjeto() && g.comoObjeto()->get("nombre", qv4z::Valor()).str() == nombre;
           });
}

// Whether the host project stores the text of the maker's sets.
bool guardaConjuntosDelFabricante(const qv4z::application::ProyectoHost& p) {
    return p.diccInformacionExtra.esMapa() && p.diccInformacionExtra.comoMapa().buscarTexto(
                                                  norv::tablasPermanentes::fabricante) != nullptr;
}

// The first solution applied from outside to facades whose product has a size of its own.
struct Eleccion {
    std::shared_ptr<norvModels::Solucion> solucion;
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
};
Eleccion productoDeFachada() {
    for (const auto& e : norvModels::ElementoAsociado::deTipo("fachada"))
        for (const auto& t : norvModels::TipoSolucion::filtrarPorElementoAsociado(*e)) {
            if (!t->porExterior()) continue;
            for (const auto& s : t->soluciones()) {
                auto p = s->producto();
                if (!p) continue;
                for (const auto& c : p->caracteristicas())
                    if (c->espesor() > 0) return {s, c};
            }
        }
    throw std::runtime_error("el catálogo no tiene ninguna solución por el exterior de fachadas");
}

std::string cifra(double x, int decimales) {
    return qv4z::formatoFijo(x, decimales);
}

// "emisiones a → b kgCO2/m²·año (A → B)" of the set against its project.
std::string calificacion(const norvModels::ConjuntoMedidaMejora& c) {
    auto antes = c.conjunto()->proyecto()->resultados();
    auto despues = c.conjunto()->resultados();
    if (const auto razon = norv::interfazQiv::razonSinCalificar(*c.conjunto()))
        return "sin calificar: " + *razon;
    if (!antes || !despues) return "sin calificar";
    return "emisiones " + cifra(antes->get("emisiones").comoFloat(), 1) + " → " +
           cifra(despues->get("emisiones").comoFloat(), 1) + " kgCO2/m²·año (" +
           antes->get("emisiones_nota").str() + " → " + despues->get("emisiones_nota").str() +
           "), energía primaria no renovable " + cifra(antes->get("enPrimNoRen").comoFloat(), 1) +
           " → " + cifra(despues->get("enPrimNoRen").comoFloat(), 1) + " kWh/m²·año (" +
           antes->get("enPrimNoRen_nota").str() + " → " + despues->get("enPrimNoRen_nota").str() +
           ")";
}

// The set's measures and rating, made whole before any of it is printed.
std::string textoConjunto(const norvModels::ConjuntoMedidaMejora& c) {
    std::ostringstream o;
    for (const auto& m : c.conjunto()->listado_medidasMejora_aislamiento()) {
        const auto e = c.elecciones.find(m->getText("nombre"));
        if (e == c.elecciones.end()) continue;
        // Catalogue texts are the maker's data, of any length.
        o << "  medida «" << norvModels::textoMostrado(m->getText("nombre"))
          << "»: " << cifra(m->getFloat("nuevoEspesor") * 10.0, 0) << " mm, λ "
          << cifra(m->getFloat("conductividadAislamiento"), 3) << " W/mK, en "
          << norvModels::elementosDeMedida(*m).size() << " fachadas";
        if (e->second.caracteristica)
            o << " (talla " << norvModels::textoMostrado(e->second.caracteristica->codigo()) << ")";
        o << "\n";
    }
    o << "  calificación: " << calificacion(c) << "\n";
    return o.str();
}

// The next start-up of the plug-in on the project saved at `guardado`, as it will be found
// under `archivo`: the maker's set given back, or why not.
std::string recuperarConjunto(const fs::path& guardado, const fs::path& archivo) {
    auto app = qv4z::application::iniciarAplicacion();
    app->main->abrirArchivo(guardado);
    app->main->filename = qv4z::Valor::texto(archivo.string());
    norv::preparativos::inicializarProyecto();
    std::shared_ptr<norvModels::ConjuntoMedidaMejora> recuperado;
    for (const auto& x : vg().proyectoAuxiliar->conjuntos)
        if (x->nombre() == kNombreConjunto && x->esNorv) recuperado = x;
    if (!recuperado)
        throw std::runtime_error("el conjunto no se ha recuperado al abrir el proyecto");
    return "Al abrir de nuevo el proyecto, conjunto «" + recuperado->nombre() + "» recuperado:\n" +
           textoConjunto(*recuperado);
}

// The job; nothing is written under `archivo` unless the set was made, saved and found again
// and what it made reached the standard output.
int hacerConjunto(const Opciones& o, const fs::path& origen, const fs::path& archivo) {
    const std::string lead = "norv fabricante: ";
    decltype(qv4z::application::iniciarAplicacion()) app;
    fs::path rutaBD;
    try {
        app = qv4z::application::iniciarAplicacion();
        norv::interfazQiv::inicializarModels();
        // The catalogue first, as the plug-in's start-up has it (the local one when the
        // server cannot be used).
        auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
        ajustes.consultarServidor = !o.sinServidor;
        rutaBD = ajustes.rutaBD;
        norv::cargaCatalogo::Progreso sinDialogo;
        ConsolaDesviada consola;
        norv::cargaCatalogo::getInformacionBD(ajustes, sinDialogo);
    } catch (const std::exception& e) {
        std::cerr << lead
                  << (rutaBD.empty() ? "No se puede cargar el catálogo: " + explicado(e)
                                     : norv::cargaCatalogo::mensajeFalloCatalogo(rutaBD, e))
                  << "\n";
        return kFallo;
    }
    try {
        app->main->abrirArchivo(origen);
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede abrir el proyecto " << nombrado(origen) << ": "
                  << motivoProyecto(e, origen) << "\n";
        return kFallo;
    }
    Eleccion eleccion;
    try {
        eleccion = productoDeFachada();
    } catch (const std::exception& e) {
        std::cerr << lead << kNoSeHace << nombrado(origen) << ": " << explicado(e, origen) << "\n";
        return kFallo;
    }
    const std::string nombre =
        eleccion.solucion->nombre() + " - CODIGO " + eleccion.caracteristica->codigo();
    // The set made here is rated on a copy of the building too, at the job and at the next
    // start-up: a project that could not then be taken is refused before anything is made.
    const auto host = app->main->proyecto();
    auto carga = norv::interfazQiv::cargaProyecto(host);
    // Its one measure counted as naming every opaque element: the import, which tells the
    // facades against the outside air apart, is the work this is to come before.
    norv::interfazQiv::Anadido conjunto{1, 1, carga.elementos};
    // The maker's set of an earlier run is made again in its place: no group more, and its
    // measure of that name goes for the one that comes, so that what this saved is taken again.
    // A host group of its name becomes the maker's: where no maker's set is stored yet, its text
    // is new, charged as a new set's.
    if (tieneGrupo(host, kNombreConjunto)) {
        carga = norv::interfazQiv::sinMedidaDelGrupo(carga, host, kNombreConjunto, nombre);
        if (guardaConjuntosDelFabricante(host))
            conjunto.conjuntos = 0;
        else
            --carga.conjuntos;
    }
    if (const auto motivo = norv::interfazQiv::motivoAnadido(
            carga, conjunto,
            [&](std::uint64_t caben) {
                return "quite " + std::to_string(carga.conjuntos + conjunto.conjuntos - caben) +
                       " en el anfitrión";
            });
        !motivo.empty()) {
        std::cerr << lead << kNoSeHace << nombrado(origen) << ": con el conjunto del fabricante, "
                  << motivo << " (detalle: "
                  << norv::interfazQiv::detalleMemoria(
                         norv::interfazQiv::conAnadido(carga, conjunto))
                  << ")\n";
        return kFallo;
    }
    // The project is to be saved as the result: the start-up keeps the sets' files beside it.
    // A whole-building set's file is found from there as it is from the project opened.
    namespace de = qv4z::datosEdificio;
    const auto otros = de::conArchivosDesdeOtraCarpeta(app->main->listadoConjuntosMMUsuario,
                                                       de::carpetaDeArchivo(origen),
                                                       de::carpetaDeArchivo(archivo));
    // The project saved there would rate that folder's own file: said before anything is made.
    if (!otros.empty()) {
        std::cerr << lead << "No se puede guardar en " << nombrado(archivo) << " el proyecto "
                  << nombrado(origen) << ": " << de::motivoArchivosQueSeInterponen(otros) << "\n";
        return kFallo;
    }
    app->main->filename = qv4z::Valor::texto(archivo.string());
    std::string fase = kNoSeHace;
    fs::path yaNombrado = origen;
    try {
        // A group whose own data the host's rating refuses is refused before the start-up rates
        // any.
        norv::interfazQiv::exigirCifrasDeLosGrupos(
            app->main->listadoConjuntosMMUsuario,
            app->main->programa == qv4z::Valor::bytes("Residencial"), app->main->filename);
        norv::preparativos::inicializarProyecto();
        auto& proyecto = *vg().proyecto->proyecto();
        // A set is rated against its project's own rating: none here, and a copy saved now
        // would also lose what the host leaves out.
        if (!proyecto.casoValidoAFaltaInstalaciones()) {
            std::ostringstream fuera;
            imprimirExportacion(fuera, proyecto);
            std::cerr << lead << "No se puede calificar el conjunto del fabricante en el proyecto "
                      << nombrado(origen)
                      << ": el caso no es válido: " << motivoCasoNoValido(proyecto)
                      << "; no se guarda nada\n"
                      << fuera.str();
            return kFallo;
        }
        avisarSistemasPorDefecto(lead, proyecto);

        const auto& [solucion, talla] = eleccion;
        auto c = vg().proyecto->crearOModificarConjunto(kNombreConjunto);
        c->esNorv = true;
        vg().proyectoAuxiliar->annadirConjunto(c);
        // The walls against the outside air: a party wall or a basement wall takes no
        // insulation system on its outer face.
        auto fachadas = c->getListadoElementos("fachada");
        std::erase_if(fachadas,
                      [](const auto& e) { return e->getText("enContactoCon") != "aire"; });
        norvModels::ponerMedidaCatalogo(*c, nombre, solucion, solucion->nombre(), fachadas,
                                        talla->espesor() / 1000.0);
        c->elecciones[nombre].caracteristica = talla;
        c->exportarAInterfazQiv();
        const std::string hecho = "Conjunto del fabricante «" + c->nombre() + "» con «" +
                                  norvModels::textoMostrado(solucion->producto()->nombre()) +
                                  "»:\n" + textoConjunto(*c);
        vg().proyecto->exportarAInterfazQiv();
        // What the saved file will not hold of the project, record by record.
        const auto avisos = norv::interfazQiv::avisosGuardado(proyecto);

        // Saved beside the result and found again from there; put in its place only then, so
        // that a failure or a kill leaves an earlier result as it was.
        std::string recuperado;
        const std::string guardar = "No se puede guardar en " + nombrado(archivo) + " el proyecto ";
        fase = guardar;
        yaNombrado = archivo;
        const auto ec =
            qv4z::archivoAtomico::escribirAtomico(archivo, [&](const fs::path& temporal) {
                app->main->guardarArchivo(temporal);
                fase =
                    "No se puede recuperar el conjunto del fabricante del proyecto guardado "
                    "desde ";
                yaNombrado = origen;
                recuperado = recuperarConjunto(temporal, archivo);
                // No project is put in place for a run whose set did not reach its reader.
                std::cout << hecho;
                if (!motivoSalidaPerdida().empty()) throw SalidaPerdida();
                return true;
            });
        if (ec) {
            fase = guardar;
            yaNombrado = archivo;
            throw fs::filesystem_error("cannot write the project file", archivo, ec);
        }
        std::cout << "Proyecto guardado con el conjunto: " << archivo.string() << "\n";
        for (const auto& l : avisos)
            std::cerr << lead << "Aviso: " << qv4z::extracto(l, 400) << "\n";
        std::cout << recuperado;
    } catch (const SalidaPerdida&) {
        // Said once the program ends, as for every subcommand.
        return kFallo;
    } catch (const std::exception& e) {
        std::cerr << lead << fase << nombrado(origen) << ": " << explicado(e, yaNombrado) << "\n";
        return kFallo;
    }
    return 0;
}

int ejecutar(const Opciones& o) {
    const std::string lead = "norv fabricante: ";
    const fs::path origen = o.proyecto.empty() ? ejemploPorDefecto() : fs::path(o.proyecto);
    const fs::path carpeta = fs::path(o.salida);
    const fs::path archivo = carpeta / "proyecto-con-conjunto.qiv";
    if (auto porque = motivoArchivoIlegible(origen); !porque.empty()) {
        std::cerr << lead << "No se puede abrir el proyecto " << nombrado(origen) << ": " << porque
                  << "\n";
        return kFallo;
    }
    if (const auto porque = usarCarpetaDeSalida(carpeta); !porque.empty()) {
        std::cerr << lead << "No se puede escribir en la carpeta de salida " << nombrado(carpeta)
                  << ": " << porque << "\n";
        return kFallo;
    }
    if (auto porque = motivoArchivoNoEscribible(archivo); !porque.empty()) {
        std::cerr << lead << "No se puede escribir el proyecto " << nombrado(archivo) << ": "
                  << porque << "\n";
        return kFallo;
    }
    const int codigo = hacerConjunto(o, origen, archivo);
    // The sets' folder the start-up makes beside the result goes again, as when the job fails,
    // when it ends well with nothing in it, as the windows leave it: one that was there stays.
    norvModels::quitarCarpetasConjuntosVacias();
    return codigo;
}

}  // namespace

CLI::App* registrarFabricante(CLI::App& app) {
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "fabricante",
        "Hace en un proyecto del anfitrión un conjunto del fabricante con un producto del "
        "catálogo, lo califica, lo guarda en una copia del proyecto y lo recupera como lo hace el "
        "siguiente arranque del complemento");
    opcionRuta(*sub, "--proyecto", o->proyecto,
               "Archivo de proyecto del anfitrión (por defecto, la muestra incluida)");
    opcionRuta(*sub, "--salida", o->salida,
               "Carpeta de la copia guardada proyecto-con-conjunto.qiv (se crea si falta; por "
               "defecto, la carpeta actual)",
               Ruta::carpeta);
    sub->add_flag("--sin-servidor", o->sinServidor,
                  "No pregunta al servidor del catálogo: usa el catálogo local, como lo dejó "
                  "«norv catalogo»");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
