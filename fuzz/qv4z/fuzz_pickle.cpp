// Host project file reader on arbitrary bytes: every input must read or
// fail with ErrorPickle; whatever reads must write and read back the same.
// The file's record rules (records 12 to 14) and the host classes are
// reached too. Run with -dict=fuzz/qv4z/pickle.dict: its memo references
// let the fuzzer build values that share their parts (expansion bombs).
#include "plataforma/qv4z/pickle.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv4z::registrarClasesArchivoHost();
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
    try {
        const auto registros = qv4z::leerRegistrosArchivoHost(entrada);
        if (registros.size() < qv4z::kRegistrosObligatorios ||
            registros.size() > qv4z::kRegistrosArchivoHost)
            std::abort();
    } catch (const qv4z::ErrorPickle&) {
    }
    // What was read must write, and read back to the same text: a failure here is a fault.
    try {
        for (const qv4z::Valor& v : leidos) {
            (void)v.repr(1 << 16);
            if (!v.esSecuencia() && !v.esMapa()) (void)v.hash();
            std::string escrito = qv4z::escribirPickle(v);
            qv4z::Valor otra = qv4z::leerPickle(escrito);
            if (qv4z::escribirPickle(otra) != escrito) std::abort();
        }
    } catch (const qv4z::ErrorPickle&) {
        std::abort();
    }
    return 0;
}
