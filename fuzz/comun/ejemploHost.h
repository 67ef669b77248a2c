// The shipped sample host project, read once by the fuzzers that vary it.
#pragma once

#include <filesystem>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace fuzzComun {

// The first call fills the static, and the application and models are started before the file is
// read. If that throws, the next call tries again. Everyone gets the same const object, so a
// fuzzer varies a copy.
inline const qv4z::application::ProyectoHost& ejemplo() {
    static const qv4z::application::ProyectoHost p = [] {
        qv4z::application::iniciarAplicacion();
        norv::interfazQiv::inicializarModels();
        return qv4z::application::leerArchivoProyectoHost(std::filesystem::path(NORV_RAIZ_FUENTE) /
                                                          "datos" / "ejemplos" /
                                                          "bloque-viviendas-medina-del-campo.qiv");
    }();
    return p;
}

}  // namespace fuzzComun
