/*
 * Turns the host's rating of a project into at most one of two notices: a refusal when the rating
 * has no results, or the host's own warning when it has. Both depend on casoSinCalificar, and a
 * project without building data gets neither.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

namespace {
// The host has rated the project's snapshot.
bool calificadoPorElAnfitrion(const Proyecto& p) {
    const auto q = p.qiv();
    return q && q->tieneDatosEdificio();
}
}  // namespace

bool casoSinCalificar(const Proyecto& p) {
    // Rated with the default systems is rated: only a rating with no results is refused.
    return calificadoPorElAnfitrion(p) && !p.casoValidoAFaltaInstalaciones();
}

// Needs a project with building data, since datosEdificio() is dereferenced unchecked;
// avisoCasoNoValido calls it only after casoSinCalificar holds.
std::string motivoCasoNoValido(const Proyecto& p) {
    const auto error = p.datosEdificio()->get("mensajeError", qv4z::Valor(""));
    // An absent or empty mensajeError gives way to the general warning.
    return (error.verdad() ? error : p.mensajeAvisoDatosEdificio()).str();
}

std::optional<std::string> avisoCasoNoValido(const Proyecto& p) {
    if (!casoSinCalificar(p)) return std::nullopt;
    return "No se puede calificar el proyecto: el caso no es válido: " + motivoCasoNoValido(p);
}

std::optional<std::string> avisoSistemasPorDefecto(const Proyecto& p) {
    if (!calificadoPorElAnfitrion(p) || casoSinCalificar(p)) return std::nullopt;
    const auto aviso = p.mensajeAvisoDatosEdificio();
    if (!aviso.esTexto() || aviso.crudo().empty()) return std::nullopt;
    return aviso.comoTexto();
}

// "A" and "A." both give "A. B" with frase "B"; an empty mensaje gives ". B".
std::string seguidoDeFrase(const std::string& mensaje, const std::string& frase) {
    const bool conPunto = !mensaje.empty() && mensaje.back() == '.';
    return mensaje + (conPunto ? " " : ". ") + frase;
}

}  // namespace norv::interfazQiv
