#include "apps/qv4z/complemento.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <string>
#include <vector>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/cargaCatalogo/ventanaProgreso.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/pasosLargos.h"
#include "norv/preparativos/preparativos.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/application/disposicion.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/falloHost.h"

namespace apps::qv4z {

namespace {

// What the user is to be told of the catalogue, in one box.
void avisarLineas(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const auto& l : lineas) texto += (texto.empty() ? "" : "\n") + l;
    if (!texto.empty()) norv::miWx::aviso(texto);
}

}  // namespace

wxWindow* ejecutarNorv(MarcoQv4z& marco) {
    // The settings file as it is now (mended or changed since the last opening): one it refuses
    // opens nothing, a box and stderr saying why in the command line's words.
    if (const auto porque = norv::tablasPermanentes::tomarConfiguracion(); !porque.empty()) {
        spdlog::error("{}", porque);
        norv::miWx::aviso(::qv4z::motivos::conPuntoFinal(porque));
        return nullptr;
    }
    norv::interfazQiv::inicializarModels();
    // The local catalogue (the shipped one on first use) when the server cannot be reached;
    // a download shows its progress. The catalogue is in memory before the stored sets are
    // restored. Without it every step would open empty: the plug-in says why, in the words of
    // the command line, and does not open.
    if (norvModels::TipoSolucion::objects.count() == 0) {
        const auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
        try {
            norv::cargaCatalogo::ProgresoVentana progreso;
            avisarLineas(norv::cargaCatalogo::getInformacionBD(ajustes, progreso).incidencias);
        } catch (const std::exception& e) {
            // A refusal: stderr says it in the box's words.
            const std::string mensaje =
                norv::cargaCatalogo::mensajeFalloCatalogo(ajustes.rutaBD, e);
            spdlog::error("{}", mensaje);
            norv::miWx::aviso(mensaje);
            return nullptr;
        }
    } else {
        // Opened again in the same host session, as a report's box advises for a picture it
        // left out: the pictures the catalogue names that are missing or damaged come back, the
        // catalogue in memory kept; what does not come is said in a box, and the plug-in opens.
        norv::cargaCatalogo::ProgresoVentana progreso;
        avisarLineas(
            norv::cargaCatalogo::completarImagenes(norv::cargaCatalogo::ajustesDeTablas(), progreso)
                .incidencias);
    }
    auto& vg = norv::estadoComun::vg();
    // What stops the plug-in on a project that was read: a box, and stderr in its words.
    const auto sinAbrir = [&](const std::string& motivo) -> wxWindow* {
        const std::string mensaje = "No se puede abrir el complemento: " + motivo;
        spdlog::error("{}", mensaje);
        norv::preparativos::soltarProyectos();
        norv::miWx::aviso(::qv4z::motivos::conPuntoFinal(mensaje));
        return nullptr;
    };
    try {
        {
            // On a large building the start-up takes seconds: the wait box stands over the host.
            const auto espera = norv::paneles::esperaDe(
                norv::paneles::PasoLargo::abrirComplemento,
                norv::paneles::elementosEnvolvente(marco.ventana().proyecto().datosEnvolvente));
            norv::preparativos::inicializarProyecto();
        }
        // A stored set's solution the catalogue lacks is a catalogue fault too: said in a box.
        avisarLineas(norv::preparativos::solucionesQueFaltan());
    } catch (const norvModels::CarpetaConjuntosNoEscribible& e) {
        return sinAbrir(e.what());  // where its sets go
    } catch (const ::qv4z::application::ErrorLimiteProyectoHost& e) {
        return sinAbrir(::qv4z::motivos::explicadoEnVentana(e));  // too large to rate
    } catch (const std::exception& e) {
        // stderr says it in the box's words.
        const std::string motivo = ::qv4z::motivos::explicadoEnVentana(e);
        spdlog::error("importación del proyecto del anfitrión: {}", motivo);
        norv::preparativos::soltarProyectos();
        // A figure the host's rating refuses is the user's to correct, where it was typed.
        const bool cifra = dynamic_cast<const ::qv4z::ConMotivo*>(&e) != nullptr;
        norv::miWx::aviso(norv::lenguaExtension::_C("No se puede abrir el proyecto:") + "\n" +
                          ::qv4z::motivos::conPuntoFinal(motivo) +
                          (cifra ? " " + norv::lenguaExtension::_C(
                                             "Corrija ese dato en el anfitrión y vuelva a abrir "
                                             "el complemento.")
                                 : std::string()));
        return nullptr;
    }
    vg.conjunto = nullptr;
    vg.listadoElementos.clear();
    return norv::paneles::abrirComplemento(marco);
}

}  // namespace apps::qv4z
