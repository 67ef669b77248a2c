/*
 * Turns what the project models report about a case into Spanish text for a job. The records an
 * export leaves out go to the stream the caller passes, while a refusal or a default-systems
 * notice goes to stderr behind the job's lead. The functions keep no state of their own, and
 * imprimirExportacion alone takes the project as mutable, since it runs the export itself.
 */
#include "apps/norv/casoProyecto.h"

#include <iostream>
#include <new>
#include <stdexcept>

#include "apps/norv/mensajes.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norvApps {

void imprimirExportacion(std::ostream& o, norv::interfazQiv::Proyecto& p) {
    try {
        p.exportarAAplicacionQiv();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that running out of memory reaches
        // the caller instead of being printed as an export that cannot be done.
        throw;
    } catch (const std::exception& e) {
        o << "Exportación al anfitrión: no se puede hacer: " << explicado(e) << "\n";
        return;
    }
    // Asked for only once the export has succeeded; a failed one has already returned after its
    // single line.
    const auto lineas = norv::interfazQiv::avisosExportacion(p);
    if (!lineas.empty()) {
        o << "Exportación al anfitrión: "
          << (lineas.size() == 1
                  ? std::string("1 registro queda fuera (la calificación del anfitrión no "
                                "lo incluye):")
                  : std::to_string(lineas.size()) +
                        " registros quedan fuera (la calificación del anfitrión no los "
                        "incluye):")
          << "\n";
        for (const auto& l : lineas) o << "  " << qv4z::extracto(l, 400) << "\n";
    }
    // Written and rated, but a project saved and read again would lack these values.
    const auto guardado = norv::interfazQiv::avisosGuardado(p);
    // Independent of the first list: a project may print either block, both or neither.
    if (guardado.empty()) return;
    o << "Exportación al anfitrión: "
      << (guardado.size() == 1
              ? std::string("1 registro no se guarda entero:")
              : std::to_string(guardado.size()) + " registros no se guardan enteros:")
      << "\n";
    for (const auto& l : guardado) o << "  " << qv4z::extracto(l, 400) << "\n";
}

bool rechazaSinCalificar(const std::string& lead, const std::filesystem::path& archivo,
                         const norv::interfazQiv::Proyecto& p, const std::string& consecuencia) {
    if (!norv::interfazQiv::casoSinCalificar(p)) return false;
    std::cerr << lead << "No se puede calificar el proyecto " << nombrado(archivo)
              << ": el caso no es válido: " << motivoCasoNoValido(p) << "; " << consecuencia
              << "\n";
    return true;
}

void avisarSistemasPorDefecto(const std::string& lead, const norv::interfazQiv::Proyecto& p) {
    if (const auto aviso = norv::interfazQiv::avisoSistemasPorDefecto(p))
        std::cerr << lead << "Aviso: " << *aviso << "\n";
}

}  // namespace norvApps
