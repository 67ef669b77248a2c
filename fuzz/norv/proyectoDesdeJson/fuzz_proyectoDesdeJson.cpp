// A JSON project description from any bytes: either every fault is listed
// and nothing is made, or the records are made without a crash, and what the
// export works out of its windows (their setbacks' shading) works out.
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDesdeJson.h"
#include "plataforma/qv4z/application/application.h"

using namespace norv::interfazQiv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto d = nlohmann::json::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (d.is_discarded()) return 0;
    if (!comprobarDescripcionJson(d).empty()) return 0;
    auto p = Proyecto::crear();
    // A checked description makes its records without an error.
    anadirDescripcionJson(p, d);
    for (const auto& h : p->relacionados("huecos"))
        if (auto r = h->relacionado<Retranqueo>("retranqueo")) (void)r->correctorFactorSolar();
    Proyecto::resetTodosObjetos();
    p->delete_();
    return 0;
}
