#include "norv/miWx/manejadores.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <string>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/miWx/dialogos.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::miWx {

using lenguaExtension::_C;

bool ejecutarProtegido(miWxBases::MiFrame* ventana, const std::function<void()>& f) {
    wxWeakRef<miWxBases::MiFrame> v(ventana);
    std::string que;
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        que = qv4z::motivos::explicadoEnVentana(e);
    } catch (...) {
        que = "error desconocido";
    }
    spdlog::error("ventana {}: {}", v ? v->nombreClase() : std::string("(cerrada)"), que);
    aviso(_C("Se ha producido un error:") + "\n" + que);
    if (v && !v->destruccionPedida()) v->MakeModal(true);
    return false;
}

}  // namespace norv::miWx
