// What norv's jobs say of a project the host cannot rate and of the records its export leaves
// out, in the same words wherever a job meets them.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"

namespace norv::interfazQiv {
class Proyecto;
}

namespace norvApps {

using norv::interfazQiv::motivoCasoNoValido;

// The project's export to the host, as a save or a rating from its records
// makes it: one line per record the host's data, and so its rating, would
// leave out, and why, then one per record the host keeps without some of its
// values; nothing when none. An export that fails says so and changes nothing.
void imprimirExportacion(std::ostream& o, norv::interfazQiv::Proyecto& p);

// True, with the job's line on stderr, where the host could not rate the project read from
// `archivo`: "<lead>No se puede calificar el proyecto «archivo»: el caso no es válido: <motivo>;
// <consecuencia>", the same words on every road. False, and nothing said, otherwise.
bool rechazaSinCalificar(const std::string& lead, const std::filesystem::path& archivo,
                         const norv::interfazQiv::Proyecto& p, const std::string& consecuencia);

// The host's notice that it rated the project with its default systems, once, as the job's
// warning line on stderr; nothing for any other project.
void avisarSistemasPorDefecto(const std::string& lead, const norv::interfazQiv::Proyecto& p);

}  // namespace norvApps
