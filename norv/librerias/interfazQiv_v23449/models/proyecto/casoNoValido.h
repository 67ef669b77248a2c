// A project the host cannot rate, said in the same words by every job that meets it: its sets
// have no figures to show or report.
#pragma once

#include <optional>
#include <string>

namespace norv::interfazQiv {

class Proyecto;

// Why the host's rating of the project is not valid: the rating's error, else its notice.
std::string motivoCasoNoValido(const Proyecto& p);

// "No se puede calificar el proyecto: el caso no es válido: <motivo>" where the host's rating of
// the project is not valid; none where it is, or where the host has not rated it (its snapshot
// holds no building data yet).
std::optional<std::string> avisoCasoNoValido(const Proyecto& p);

// "<quien> no se ha calificado porque el caso no es válido: <motivo>", for a set of such a
// project; none where avisoCasoNoValido gives none.
std::optional<std::string> sinCalificarPorElCaso(const std::string& quien, const Proyecto& p);

}  // namespace norv::interfazQiv
