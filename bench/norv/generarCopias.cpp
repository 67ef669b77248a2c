// generar_copias ORIGEN COPIAS DESTINO: writes the sample ORIGEN with its envelope there COPIAS
// times (medir_copias.py's large buildings) and prints how many opaque elements and openings
// the file holds. generar_copias ORIGEN MAS DESTINO ELEMENTO: the sample with MAS more copies of
// its element ELEMENTO instead. Either with --conjuntos K at the end: the sample's first measure
// group there K times (none for 0).
#include "bench/norv/copiasEnvolvente.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    const bool conjuntos = argc > 5 && std::string(argv[argc - 2]) == "--conjuntos";
    const int conjuntosDados = conjuntos ? std::atoi(argv[argc - 1]) : 1;
    if (conjuntos) argc -= 2;
    if (argc != 4 && argc != 5) {
        std::cerr << "uso: generar_copias ORIGEN COPIAS DESTINO [ELEMENTO] [--conjuntos K]\n";
        return 2;
    }
    try {
        auto c = argc == 5 ? bancoNorv::copiasElemento(argv[1], argv[4], std::atoi(argv[2]))
                           : bancoNorv::copiasEnvolvente(argv[1], std::atoi(argv[2]));
        if (conjuntos) c.contenido = bancoNorv::conConjuntos(c.contenido, conjuntosDados);
        std::ofstream f(argv[3], std::ios::binary);
        f << c.contenido;
        if (!f.flush()) throw std::runtime_error(std::string("no se puede escribir ") + argv[3]);
        std::cout << c.elementos << " " << c.huecos << "\n";
    } catch (const std::exception& e) {
        std::cerr << "generar_copias: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
