#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

std::string motivoCasoNoValido(const Proyecto& p) {
    const auto error = p.datosEdificio()->get("mensajeError", qv4z::Valor(""));
    return (error.verdad() ? error : p.mensajeAvisoDatosEdificio()).str();
}

namespace {
// Only a rating the host made and found not valid.
bool noValido(const Proyecto& p) {
    const auto q = p.qiv();
    return q && q->tieneDatosEdificio() && !p.casoValido();
}
}  // namespace

std::optional<std::string> avisoCasoNoValido(const Proyecto& p) {
    if (!noValido(p)) return std::nullopt;
    return "No se puede calificar el proyecto: el caso no es válido: " + motivoCasoNoValido(p);
}

std::optional<std::string> sinCalificarPorElCaso(const std::string& quien, const Proyecto& p) {
    if (!noValido(p)) return std::nullopt;
    return quien + " no se ha calificado porque el caso no es válido: " + motivoCasoNoValido(p);
}

}  // namespace norv::interfazQiv
