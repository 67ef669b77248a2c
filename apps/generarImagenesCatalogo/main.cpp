// generarImagenesCatalogo <folder of the catalogue snapshot>: draws its pictures into
// <folder>/imagenes.
#include <exception>
#include <iostream>

#include "apps/generarImagenesCatalogo/imagenesCatalogo.h"

// Hands one folder to dibujarImagenes as the source of the tables and its subfolder imagenes as
// the destination. A wrong argument count returns 2 before any work; an exception returns 1 with
// its reason on stderr.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: generarImagenesCatalogo <carpeta del catálogo>\n";
        return 2;
    }
    try {
        const std::filesystem::path carpeta = argv[1];
        const auto hechas = norv::imagenesCatalogo::dibujarImagenes(carpeta, carpeta / "imagenes");
        std::cout << hechas.size() << " imágenes en " << (carpeta / "imagenes").string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "generarImagenesCatalogo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
