#include "apps/norv/catalogo.h"

#include <iostream>
#include <memory>
#include <string>

#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"

namespace norvApps {

namespace {

namespace cc = norv::cargaCatalogo;

// The download's progress as lines.
class ProgresoLineas : public cc::Progreso {
  public:
    void iniciar(const std::string& titulo, const std::string& mensaje) override {
        std::cout << titulo << " " << mensaje << "\n";
    }
    void actualizar(int valor) override { std::cout << "  " << valor << " %\n"; }
    void detalle(const std::string& texto) override { std::cout << "    " << texto << "\n"; }
};

struct Opciones {
    std::string servidor;
    std::string servidorImagenes;
    std::string ca;
};

void imprimirCatalogo(const cc::AjustesCatalogo& a, const cc::ResultadoInicio& r) {
    using V = cc::ResultadoInicio::Via;
    const char* via = r.via == V::descarga      ? "descargado del servidor"
                      : r.via == V::instantanea ? "cargado del catálogo incluido en el complemento"
                                                : "catálogo local";
    std::cout << "Catálogo: versión " << norv::estadoComun::vg().versionActualBD << ", " << via
              << "\n"
              << "  librería: " << cc::GrupoMaterialInterfazQiv::objects.count() << " grupos, "
              << cc::MaterialInterfazQiv::objects.count() << " materiales, "
              << cc::ComponeInterfazQiv::objects.count() << " capas, "
              << cc::CerramientoBDInterfazQiv::objects.count() << " cerramientos\n"
              << "  fabricante: " << cc::TipoSolucion::objects.count() << " tipos de solución, "
              << cc::Producto::objects.count() << " productos, "
              << cc::Caracteristicas::objects.count() << " características, "
              << cc::Solucion::objects.count() << " soluciones\n";
    if (r.imagenesFallidas)
        std::cout << "  imágenes que no se pudieron descargar: " << r.imagenesFallidas << "\n";
    std::cout << "Base de datos del catálogo: " << a.rutaBD.string() << "\n";
}

int ejecutar(const Opciones& o) {
    try {
        auto a = cc::ajustesDeTablas();
        if (!o.servidor.empty()) a.server = o.servidor;
        if (!o.servidorImagenes.empty()) a.serverImagenes = o.servidorImagenes;
        if (!o.ca.empty()) a.certificadosCA = o.ca;
        ProgresoLineas progreso;
        const auto r = cc::getInformacionBD(a, progreso);
        imprimirCatalogo(a, r);
    } catch (const std::exception& e) {
        std::cerr << "norv catalogo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

CLI::App* registrarCatalogo(CLI::App& app) {
    auto o = std::make_shared<Opciones>();
    auto* sub =
        app.add_subcommand("catalogo",
                           "Updates the maker's catalogue from the plug-in server (or the shipped "
                           "snapshot when the server cannot be used) and prints its counts");
    sub->add_option("--servidor", o->servidor, "Catalogue server (default: the settings')");
    sub->add_option("--servidor-imagenes", o->servidorImagenes,
                    "Picture server, ending in / (default: the settings')");
    sub->add_option("--ca", o->ca, "PEM file of the authorities to trust (default: the system's)");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
