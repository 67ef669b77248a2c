// From the version check on, the user sees that the plug-in is waiting for the server
// (Progreso::esperar), however slowly it answers. A server that has not answered a request
// within its limit is asked nothing more in that start-up: its later requests fail at once with
// that time-out, so a start-up ends within about one limit plus what its other transfers take.
#include "norv/cargaCatalogo/esperaServidor.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "norv/lenguaExtension/lenguaExtension.h"

namespace norv::cargaCatalogo {

namespace https = libreriaQV4Z::https;

void mostrarDialogo(Progreso& p,
                    void (Progreso::*mostrar)(const std::string&, const std::string&)) {
    (p.*mostrar)(lenguaExtension::_C("Descargando base de datos del servidor..."),
                 lenguaExtension::_C("Espere mientras se descargan los datos..."));
}

EsperaServidor::EsperaServidor(Progreso& p, const AjustesCatalogo& a)
    : p_(p), anteriores_(https::opciones()) {
    auto o = anteriores_;
    if (!a.certificadosCA.empty()) o.ficheroCA = a.certificadosCA;
    o.segundosTotal = static_cast<long>(a.limitePeticion.count());
    o.segundosConexion = std::min(o.segundosConexion, o.segundosTotal);
    o.sinRespuesta = std::make_shared<https::ServidoresSinRespuesta>();
    o.progreso = [this, ultimo = std::uint64_t{0}](std::uint64_t recibidos, std::uint64_t) mutable {
        latido();
        const std::uint64_t mb = recibidos >> 20;
        if (mb > ultimo) {
            ultimo = mb;
            detalle(std::to_string(mb) + " MB recibidos");
        }
    };
    https::fijarOpciones(std::move(o));
    mostrarDialogo(*this, &Progreso::esperar);
}

EsperaServidor::~EsperaServidor() {
    https::fijarOpciones(anteriores_);
    p_.cerrar();
}

void EsperaServidor::latido() {
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - ultimoLatido_ < std::chrono::milliseconds(50)) return;
    ultimoLatido_ = ahora;
    p_.latido();
}

}  // namespace norv::cargaCatalogo
