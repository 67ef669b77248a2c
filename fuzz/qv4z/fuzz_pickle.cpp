// Host project file reader on arbitrary bytes: every input must read or
// fail with ErrorPickle; whatever reads must write and read back the same.
#include "plataforma/qv4z/pickle.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv4z::registrarClaseHost({"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"});
    qv4z::registrarClaseHost({"LibreriasQV4Z.menuCerramientos", "composicionCerramiento"});
    qv4z::registrarClaseHost({"m", "C"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    std::string_view entrada(reinterpret_cast<const char*>(datos), n);
    std::vector<qv4z::Valor> leidos;
    try {
        qv4z::LectorArchivoHost lector(entrada);
        for (int i = 0; i < 16 && !lector.fin(); ++i) leidos.push_back(lector.leer());
    } catch (const qv4z::ErrorPickle&) {
    }
    // What was read must write, and read back to the same text: a failure here is a fault.
    try {
        for (const qv4z::Valor& v : leidos) {
            (void)v.repr();
            std::string escrito = qv4z::escribirPickle(v);
            qv4z::Valor otra = qv4z::leerPickle(escrito);
            if (qv4z::escribirPickle(otra) != escrito) std::abort();
        }
    } catch (const qv4z::ErrorPickle&) {
        std::abort();
    }
    return 0;
}
