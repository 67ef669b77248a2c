#include "apps/norv/productosInforme.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <vector>

#include "apps/norv/mensajes.h"
#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/preparativos/preparativos.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace norvApps {

namespace {

// The maker's sets the file stores. Read quietly: the import reads the same text again and says
// what in it cannot be read; a file that cannot be read is left to its import to tell.
std::vector<norvModels::ConjuntoGuardado> conjuntosDelArchivo(
    const std::filesystem::path& archivo) {
    qv4z::Valor texto;
    try {
        namespace app = qv4z::application;
        const auto host = app::leerRegistrosProyectoHost(app::leerContenidoArchivo(archivo));
        if (!host.diccInformacionExtra.esMapa()) return {};
        if (const auto* v = host.diccInformacionExtra.comoMapa().buscarTexto(
                norv::tablasPermanentes::fabricante))
            texto = *v;
    } catch (const std::exception&) {
        return {};
    }
    if (!texto.esTexto()) return {};
    return norvModels::leerConjuntosGuardados(texto.comoTexto()).conjuntos;
}

// The local catalogue in memory; `sinCatalogo` says, after a warning that it cannot be, what
// the job then lacks.
void cargarCatalogoLocal(const std::string& lead, const std::string& sinCatalogo) {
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
                  << "; " << sinCatalogo << "\n";
    }
}

}  // namespace

std::shared_ptr<norv::interfazQiv::Proyecto> importarComoElComplemento(
    const std::filesystem::path& archivo, const std::string& lead, bool conInformes,
    const std::function<void(norv::interfazQiv::Proyecto&)>& antesDeLosConjuntos) {
    const auto guardados = conjuntosDelArchivo(archivo);
    const bool conMedidas = std::any_of(guardados.begin(), guardados.end(),
                                        [](const auto& c) { return !c.medidas.empty(); });
    if (conInformes && conMedidas)
        cargarCatalogoLocal(lead,
                            "los informes de los conjuntos del fabricante no nombran sus "
                            "productos");
    else if (norvModels::guardaMedidasDeUnNombre(guardados))
        cargarCatalogoLocal(lead,
                            "los conjuntos del fabricante se leen como los guarda el archivo");
    namespace iq = norv::interfazQiv;
    auto p = iq::Proyecto::crear();
    iq::importarDeArchivoQivCasoBase(*p, archivo, iq::Conjuntos::calificados);
    // What the import made of the building, let go with it when a later step throws.
    try {
        // A group whose own data the host's rating refuses (a figure it cannot read, one left
        // blank or out of range, a malformed measure list) refuses the project before any group
        // is rated, as a figure of the building does.
        iq::exigirCifrasDeLosGrupos(*p);
        if (antesDeLosConjuntos) antesDeLosConjuntos(*p);
        iq::importarDeQivConjuntosMM(*p);
    } catch (...) {
        iq::descartarProyecto(*p);
        throw;
    }
    if (norvModels::Solucion::objects.count() != 0)
        norv::preparativos::leerConjuntosComoAlArrancar(*p);
    return p;
}

norvModels::Elecciones eleccionesDeConjunto(const norv::interfazQiv::Proyecto& p,
                                            const std::string& conjunto) {
    if (norvModels::Solucion::objects.count() == 0) return {};
    for (const auto& guardado : norv::preparativos::conjuntosGuardados(p))
        if (guardado.nombre == conjunto) return norv::preparativos::eleccionesGuardadas(guardado);
    return {};
}

}  // namespace norvApps
