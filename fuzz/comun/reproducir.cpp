// The ordinary build's main of a fuzz target: feeds it every file of the folders (or the files)
// named on the command line, in name order, so that every seed and every input a fuzzing run
// found is replayed at each test run. A crash aborts the program; an input that takes longer than
// the limit (a second, or NORV_FUZZ_LIMITE_S seconds) is named and fails the run, as a fuzzing
// run reports it as a finding.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> entradas(const fs::path& ruta) {
    std::vector<fs::path> r;
    if (fs::is_directory(ruta)) {
        for (const auto& e : fs::directory_iterator(ruta))
            if (e.is_regular_file()) r.push_back(e.path());
        std::sort(r.begin(), r.end());
    } else if (fs::is_regular_file(ruta)) {
        r.push_back(ruta);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s carpeta-o-archivo...\n", argv[0]);
        return 2;
    }
    const char* limiteEntorno = std::getenv("NORV_FUZZ_LIMITE_S");
    const std::chrono::duration<double> limite(limiteEntorno ? std::atof(limiteEntorno) : 1.0);
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::size_t total = 0, lentas = 0;
    for (int i = 1; i < argc; ++i) {
        const auto lista = entradas(argv[i]);
        if (lista.empty()) {
            std::fprintf(stderr, "%s: no hay entradas que reproducir\n", argv[i]);
            return 2;
        }
        for (const auto& archivo : lista) {
            std::ifstream f(archivo, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
            if (!f.good() && !f.eof()) {
                std::fprintf(stderr, "%s: no se puede leer\n", archivo.c_str());
                return 2;
            }
            const auto inicio = std::chrono::steady_clock::now();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            const auto tiempo = std::chrono::steady_clock::now() - inicio;
            // The first input also pays for what the target loads once.
            if (tiempo > limite && total > 0) {
                ++lentas;
                std::fprintf(stderr, "%s: %.2f s, más que el límite de %.2f s\n", archivo.c_str(),
                             std::chrono::duration<double>(tiempo).count(), limite.count());
            }
            ++total;
        }
    }
    std::printf("%zu entradas reproducidas\n", total);
    return lentas == 0 ? 0 : 1;
}
