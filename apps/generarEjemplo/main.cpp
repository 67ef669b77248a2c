// generarEjemplo [carpeta]: writes the sample host projects into `carpeta`
// (datos/ejemplos/ of the source tree by default).
#include "apps/generarEjemplo/ejemploResidencial.h"
#include "apps/generarEjemplo/ejemploTerciario.h"

#include <filesystem>
#include <iostream>

// Builds the sample projects one after another and writes them into one folder, the first argument
// or else datos/ejemplos of the source tree. A path is printed once its write has returned, so
// stdout lists the files finished before an error. An exception ends the run with code 1, and
// nothing here removes the files already written.
int main(int argc, char** argv) {
    const std::filesystem::path carpeta =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos";
    try {
        // Creates missing parent folders too and accepts a folder that already exists.
        std::filesystem::create_directories(carpeta);
        const auto ruta = carpeta / ejemplosHost::archivoBloqueViviendas;
        qv4z::application::escribirArchivoProyectoHost(
            ruta, ejemplosHost::bloqueViviendasMedinaDelCampo());
        std::cout << ruta.string() << "\n";
        const auto oficinas = carpeta / ejemplosHost::archivoOficinas;
        qv4z::application::escribirArchivoProyectoHost(oficinas, ejemplosHost::oficinasMadrid());
        std::cout << oficinas.string() << "\n";
        const auto blanco = carpeta / ejemplosHost::archivoEnBlancoGranTerciario;
        qv4z::application::escribirArchivoProyectoHost(
            blanco, ejemplosHost::proyectoEnBlanco("GranTerciario"));
        std::cout << blanco.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "generarEjemplo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
