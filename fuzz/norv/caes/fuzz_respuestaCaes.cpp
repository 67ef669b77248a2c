// Any body a certificate server may send: decoded or refused, then judged complete or not,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "norv/librerias/interfazQiv_v23449/caes/models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    using namespace norv::interfazQiv::caes;
    const std::string cuerpo(reinterpret_cast<const char*>(datos), n);
    Respuesta r;
    r.json = decodificar(cuerpo);
    if (!r.json) r.fallo = "no es JSON";
    const std::string motivo = motivoRespuesta(r);
    if (motivo.empty()) {
        (void)(*r.json)["precioCAEkWh"].get<double>();
        (void)(*r.json)["ahorroEnergetico"].get<double>();
    }
    return 0;
}
