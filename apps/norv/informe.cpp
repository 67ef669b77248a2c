#include "apps/norv/informe.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "apps/norv/subcomando.h"
#include "norv/pdf/generaDocumento.h"

namespace norvApps {

namespace {

struct Opciones {
    std::string mapa;
    std::string salida = "informe.pdf";
};

int ejecutar(const Opciones& o) {
    const std::string lead = "norv informe: ";
    nlohmann::json mapa;
    try {
        std::ifstream f(o.mapa, std::ios::binary);
        if (!f) {
            std::cerr << lead << "No se puede leer el mapa del informe " << o.mapa << "\n";
            return 1;
        }
        mapa = nlohmann::json::parse(f);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << lead << "El mapa del informe " << o.mapa << " no es JSON válido: " << e.what()
                  << "\n";
        return 1;
    }
    try {
        // The command line opens no viewer.
        norv::pdf::GeneraInforme g(std::nullopt, mapa, o.salida, {});
        std::cout << "Informe: " << g.rutaInforme.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << lead << "No se ha podido generar el informe " << o.salida << ": " << e.what()
                  << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

CLI::App* registrarInforme(CLI::App& app) {
    auto opciones = std::make_shared<Opciones>();
    auto* c = app.add_subcommand(
        "informe",
        "Writes the improvement-measures report (PDF) of a report input map (JSON); the "
        "measures' pictures are taken from the catalogue's report pictures");
    c->add_option("mapa", opciones->mapa, "Report input map, a JSON file")->required();
    c->add_option("--salida", opciones->salida,
                  "The report's PDF file, replaced only by a complete report (default: "
                  "informe.pdf)")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    alLlamar(*c, [opciones] { return ejecutar(*opciones); });
    return c;
}

}  // namespace norvApps
