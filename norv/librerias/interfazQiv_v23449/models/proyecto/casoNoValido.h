// A project the host cannot rate, said in the same words by every job that meets it: its sets
// have no figures to show or report. A project the host rated with its default systems (valid
// but for the missing installations) is rated like any other: its notice is said, once.
#pragma once

#include <optional>
#include <string>

namespace norv::interfazQiv {

class Proyecto;

// True where the host has rated the project and could not: it gave no results (neither valid
// nor valid but for the missing installations). False before the host has rated it.
bool casoSinCalificar(const Proyecto& p);

// Why the host's rating of the project is not valid: the rating's error, else its notice.
std::string motivoCasoNoValido(const Proyecto& p);

// "No se puede calificar el proyecto: el caso no es válido: <motivo>" where casoSinCalificar;
// none otherwise.
std::optional<std::string> avisoCasoNoValido(const Proyecto& p);

// The host's notice of a project it rated with its default systems ("No se ha definido ningún
// sistema de calefacción: se ha calculado con el sistema por defecto."), in its words; none
// where it has no notice or could not rate the project.
std::optional<std::string> avisoSistemasPorDefecto(const Proyecto& p);

// `mensaje` followed by the sentence `frase`: one full stop between them, whether or not the
// message ends with its own.
std::string seguidoDeFrase(const std::string& mensaje, const std::string& frase);

}  // namespace norv::interfazQiv
