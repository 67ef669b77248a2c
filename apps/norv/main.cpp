// norv command line: runs the plug-in's jobs on a host project without windows.
#include "apps/norv/catalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/pickle.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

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
        const auto& nombres = qv4z::nombresRegistrosArchivoHost;
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            if (i >= qv4z::kRegistrosObligatorios && lector.fin()) {
                std::cout << i + 1 << " " << nombres[i] << ": absent, default used\n";
                continue;
            }
            auto v = lector.leer();
            std::cout << i + 1 << " " << nombres[i] << ": " << resumen(v, completo ? 0 : 160)
                      << "\n";
        }
        if (!lector.fin()) std::cout << "(data after the last record ignored)\n";
    } catch (const qv4z::ErrorPickle& e) {
        std::cerr << "norv volcar: " << archivo << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// The shipped sample: under $NORV_RAIZ when set, else under the source tree.
std::filesystem::path ejemploPorDefecto() {
    const char* raiz = std::getenv("NORV_RAIZ");
    const std::filesystem::path base = raiz && *raiz ? raiz : NORV_RAIZ_FUENTE;
    return base / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
}

std::string textoDe(const modelo::Dato& d) {
    return d.esValor() ? d.valor().str() : d.repr();
}

// Imports the host project, rates it, prints the checks and writes the JSON
// summary to <salida>/resumen.json. 1 with a message when the input is broken.
int ejemplo(const std::filesystem::path& archivo, const std::filesystem::path& salida) {
    using namespace norv::interfazQiv;
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, archivo);
        auto admin = p->relacionado("datosAdministrativos");
        std::cout << "Proyecto: " << textoDe(admin->get("nombre")) << "\n"
                  << "Dirección: "
                  << std::dynamic_pointer_cast<DatosAdministrativos>(admin)->getDireccion() << "\n"
                  << "Programa: " << textoDe(p->get("programa")) << ", zonas HE1 "
                  << textoDe(p->get("HE1")) << " / HE4 " << textoDe(p->get("HE4"))
                  << ", superficie " << qv4z::formatoFijo(p->getFloat("superficie"), 2) << " m²\n";
        for (const auto& aviso : avisosImportacion(*p)) std::cout << "Aviso: " << aviso << "\n";

        if (p->casoValido()) {
            auto r = p->resultados();
            std::cout << "Calificación: emisiones "
                      << qv4z::formatoFijo(r->get("emisiones").comoFloat(), 1) << " kgCO2/m²·año ("
                      << r->get("emisiones_nota").str() << "), energía primaria no renovable "
                      << qv4z::formatoFijo(r->get("enPrimNoRen").comoFloat(), 1) << " kWh/m²·año ("
                      << r->get("enPrimNoRen_nota").str() << ")\n";
            std::cout << "Coste energético anual: "
                      << qv4z::formatoFijo(costeEnergeticoAnual(*p), 2) << " €\n";
        } else {
            const auto edificio = p->datosEdificio();
            const auto error = edificio->get("mensajeError", qv4z::Valor(""));
            std::cout << "Calificación: el caso no es válido: "
                      << (error.verdad() ? error : p->mensajeAvisoDatosEdificio()).str() << "\n";
        }

        std::cout << "Comprobaciones antes de certificar:\n";
        const std::pair<const char*, Proyecto::ResultadoComprobacion (Proyecto::*)()> pruebas[] = {
            {"proyecto", &Proyecto::comprobarDatosParaCertificar},
            {"cliente", &Proyecto::comprobarDatosCliente},
            {"datos administrativos", &Proyecto::comprobarDatosAdministrativos},
            {"técnico certificador", &Proyecto::comprobarDatosTecnicoCertificador},
        };
        for (const auto& [que, prueba] : pruebas) {
            const auto [correcto, mensaje] = ((*p).*prueba)();
            if (correcto)
                std::cout << "  " << que << ": correcto\n";
            else
                std::cout << mensaje;
        }

        std::filesystem::create_directories(salida);
        const auto ruta = salida / "resumen.json";
        const auto resumen = p->getDiccParaJson();
        std::ofstream f(ruta);
        f << resumen.dump(2) << "\n";
        f.close();
        if (!f) throw std::runtime_error("cannot write " + ruta.string());
        std::cout << "Resumen JSON: " << ruta.string() << "\n";
    } catch (const std::exception& e) {
        // The errors name the file themselves.
        std::cerr << "norv ejemplo: " << e.what() << "\n";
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
    std::string proyectoEjemplo = ejemploPorDefecto().string();
    ejemplo->add_option("--proyecto", proyectoEjemplo,
                        "Host project file (the shipped sample by default)");
    std::string archivo;
    bool completo = false;
    auto* cmdVolcar = app.add_subcommand("volcar", "Prints the records of a host project file");
    cmdVolcar->add_option("archivo", archivo, "Host project file")->required();
    cmdVolcar->add_flag("--completo", completo, "Print every record whole");
    norvApps::registrarCatalogo(app);
    CLI11_PARSE(app, argc, argv);
    if (cmdVolcar->parsed()) return volcar(archivo, completo);
    if (ejemplo->parsed()) return ::ejemplo(proyectoEjemplo, salida);
    std::cout << "norv: nothing to do yet\n";
    return 0;
}
