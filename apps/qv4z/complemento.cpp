#include "apps/qv4z/complemento.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/miWx/dialogos.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"

namespace apps::qv4z {

void ejecutarNorv(MarcoQv4z& marco) {
    norv::interfazQiv::inicializarModels();
    // The local catalogue (the shipped one on first use) when the server cannot be reached.
    if (norvModels::TipoSolucion::objects.count() == 0)
        norv::cargaCatalogo::comprobacionBDDescargaServidor();
    auto& vg = norv::estadoComun::vg();
    try {
        vg.proyecto = norvModels::Proyecto::importarDeInterfazDeQiv(false);
        vg.proyectoAuxiliar = norvModels::Proyecto::importarDeInterfazDeQiv(true);
    } catch (const std::exception& e) {
        spdlog::error("importación del proyecto del anfitrión: {}", e.what());
        vg.proyecto = vg.proyectoAuxiliar = nullptr;
        norv::miWx::aviso(norv::lenguaExtension::_C("No se ha podido leer el proyecto:") + "\n" +
                          e.what());
        return;
    }
    vg.conjunto = nullptr;
    vg.listadoElementos.clear();
    norv::paneles::abrirComplemento(marco);
}

}  // namespace apps::qv4z
