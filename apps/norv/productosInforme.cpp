#include "apps/norv/productosInforme.h"

#include <exception>
#include <iostream>

#include "apps/norv/mensajes.h"
#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/preparativos/preparativos.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace norvApps {

namespace {

// Whether the file stores a measure of a maker's set. Read quietly: the import reads the same
// text again and says what in it cannot be read.
bool guardaMedidasDelFabricante(const std::filesystem::path& archivo) {
    qv4z::Valor texto;
    try {
        namespace app = qv4z::application;
        const auto host = app::leerRegistrosProyectoHost(app::leerContenidoArchivo(archivo));
        if (!host.diccInformacionExtra.esMapa()) return false;
        if (const auto* v = host.diccInformacionExtra.comoMapa().buscarTexto(
                norv::tablasPermanentes::fabricante))
            texto = *v;
    } catch (const std::exception&) {
        return false;
    }
    if (!texto.esTexto()) return false;
    for (const auto& c : norvModels::leerConjuntosGuardados(texto.comoTexto()).conjuntos)
        if (!c.medidas.empty()) return true;
    return false;
}

}  // namespace

void catalogoParaInformes(const std::filesystem::path& archivo, const std::string& lead) {
    if (!guardaMedidasDelFabricante(archivo)) return;
    std::filesystem::path rutaBD;
    try {
        auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
        ajustes.consultarServidor = false;
        rutaBD = ajustes.rutaBD;
        norv::cargaCatalogo::Progreso sinDialogo;
        ConsolaDesviada consola;
        norv::cargaCatalogo::getInformacionBD(ajustes, sinDialogo);
    } catch (const std::exception& e) {
        std::cerr << lead << "Aviso: "
                  << (rutaBD.empty() ? "No se puede cargar el catálogo: " + explicado(e)
                                     : norv::cargaCatalogo::mensajeFalloCatalogo(rutaBD, e))
                  << "; los informes de los conjuntos del fabricante no nombran sus productos\n";
    }
}

norvModels::Elecciones eleccionesDeConjunto(const norv::interfazQiv::Proyecto& p,
                                            const std::string& conjunto) {
    if (norvModels::Solucion::objects.count() == 0) return {};
    for (const auto& guardado : norv::preparativos::conjuntosGuardados(p))
        if (guardado.nombre == conjunto) return norv::preparativos::eleccionesGuardadas(guardado);
    return {};
}

}  // namespace norvApps
