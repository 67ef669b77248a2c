// norv command line: runs the plug-in's jobs on a host project without windows.
#include "plataforma/qv4z/pickle.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Attribute of the project snapshot each record of a host project file holds.
constexpr const char* kRegistros[] = {
    "version",
    "datosAdmin",
    "datosGen",
    "datosEnvolvente",
    "datosInstalaciones",
    "listadoConjuntosMMUsuario",
    "datosAnalisis",
    "libreriaVidriosMarcos",
    "listadoComposicionesCerramientos",
    "datosSombras",
    "nuevoListadoSombras",
    "configuracionInforme",
    "diccInformacionExtra",
    "esEdificioExistente",
};
constexpr std::size_t kObligatorios = 12;

std::string resumen(const qv4z::Valor& v, std::size_t largo) {
    std::string r = v.repr();
    if (largo && r.size() > largo) {
        r.resize(largo);
        r += "...";
    }
    if (v.esSecuencia() || v.esMapa()) r += "  [" + std::to_string(v.size()) + " items]";
    return r;
}

// Prints each record of a host project file; 1 when the file is broken.
int volcar(const std::string& archivo, bool completo) {
    qv4z::registrarClasesArchivoHost();
    try {
        auto lector = qv4z::LectorArchivoHost::desdeArchivo(archivo);
        for (std::size_t i = 0; i < std::size(kRegistros); ++i) {
            qv4z::Valor v;
            try {
                v = lector.leer();
            } catch (const qv4z::ErrorPickle& e) {
                if (i < kObligatorios) throw;
                std::cout << i + 1 << " " << kRegistros[i] << ": missing or damaged, default used ("
                          << e.what() << ")\n";
                break;
            }
            std::cout << i + 1 << " " << kRegistros[i] << ": " << resumen(v, completo ? 0 : 160)
                      << "\n";
        }
        if (lector.registrosLeidos() == std::size(kRegistros) && !lector.fin())
            std::cout << "(data after the last record ignored)\n";
    } catch (const qv4z::ErrorPickle& e) {
        std::cerr << "norv volcar: " << archivo << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"norv: improvement measure sets of a host building project"};
    app.require_subcommand(1);
    std::string salida = ".";
    auto* ejemplo =
        app.add_subcommand("ejemplo", "Runs the main job on the shipped sample project");
    ejemplo->add_option("--salida", salida, "Folder for the outputs");
    std::string archivo;
    bool completo = false;
    auto* cmdVolcar = app.add_subcommand("volcar", "Prints the records of a host project file");
    cmdVolcar->add_option("archivo", archivo, "Host project file")->required();
    cmdVolcar->add_flag("--completo", completo, "Print every record whole");
    CLI11_PARSE(app, argc, argv);
    if (cmdVolcar->parsed()) return volcar(archivo, completo);
    std::cout << "norv: nothing to do yet\n";
    return 0;
}
