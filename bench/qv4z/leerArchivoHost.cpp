// Our side of bench/qv4z/comparar_cpython.py, as a whole process:
//   leer_archivo_host escribir <archivo>  writes the large host project file (host form, CRLF)
//   leer_archivo_host leer <archivo>      reads every record the way a project is opened and
//                                         keeps them all until the end
#include "bench/qv4z/proyectoGrande.h"
#include "plataforma/qv4z/montonProceso.h"
#include "plataforma/qv4z/pickle.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "escribir") != 0 && std::strcmp(argv[1], "leer") != 0)) {
        std::cerr << "uso: leer_archivo_host escribir|leer <archivo>\n";
        return 2;
    }
    // As norv does before it opens a project.
    qv4z::prepararMontonProceso();
    try {
        if (std::strcmp(argv[1], "escribir") == 0) {
            const std::string c = bancoQv4z::formaHost(bancoQv4z::proyectoGrande());
            std::ofstream f(argv[2], std::ios::binary);
            f << c;
            return f.flush() ? 0 : 1;
        }
        qv4z::registrarClasesArchivoHost();
        const auto contenido = qv4z::leerBytesAcotados(argv[2], qv4z::LimitesPickle{}.bytesMaximos);
        qv4z::LectorArchivoHost lector(contenido.vista());
        std::vector<qv4z::Valor> registros;
        while (!lector.fin()) registros.push_back(lector.leer());
        std::cout << registros.size() << " registros\n";
    } catch (const std::exception& e) {
        std::cerr << "leer_archivo_host: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
