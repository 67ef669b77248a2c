// Any body a certificate server may send: decoded or refused, then judged complete or not, and
// said with an error status (an HTML page reduced to its words), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "norv/librerias/interfazQiv_v23449/caes/models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    using namespace norv::interfazQiv::caes;
    const std::string cuerpo(reinterpret_cast<const char*>(datos), n);
    Respuesta r;
    r.json = decodificar(cuerpo);
    if (!r.json) {
        r.fallo = "no es JSON";
        r.cuerpo = cuerpo;
    }
    // At a success, and at an error status, which is said with the server's words.
    r.estado = 200;
    const std::string motivo = motivoRespuesta(r);
    if (motivo.empty()) {
        (void)(*r.json)["precioCAEkWh"].get<double>();
        (void)(*r.json)["ahorroEnergetico"].get<double>();
    }
    r.estado = 503;
    (void)motivoSinCertificar(r);
    return 0;
}
