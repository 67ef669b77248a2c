#include "apps/norv/cae.h"

#include <iostream>
#include <memory>
#include <string>

#include "apps/norv/subcomando.h"
#include "norv/librerias/interfazQiv_v23449/caes/models.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"

namespace norvApps {

namespace {

namespace caes = norv::interfazQiv::caes;

struct Opciones {
    std::string proyecto, conjunto, informe, ca;
    bool enviar = false, aceptado = false;
};

int ejecutar(const Opciones& o) {
    using namespace norv::interfazQiv;
    try {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, o.proyecto);
        std::shared_ptr<ConjuntoMedidaMejora> conjunto;
        for (const auto& c : conjuntosDe(*p))
            if (caes::texto(*c, "nombre") == o.conjunto) conjunto = c;
        if (!conjunto) {
            std::cerr << "norv cae: el proyecto no tiene el conjunto de medidas «" << o.conjunto
                      << "»\n";
            return 1;
        }
        // A set the host's group could not be read into gets no sheet: say why.
        if (conjunto->tiene("grupoSinLeer") && conjunto->getBool("grupoSinLeer"))
            for (const auto& aviso : avisosImportacion(*p))
                if (aviso.find(o.conjunto) != std::string::npos)
                    std::cerr << "norv cae: aviso: " << aviso << "\n";
        auto a = modelo::crear<caes::Actuacion>();
        a->set("conjunto", conjunto);
        a->calculo();
        const auto fichas = a->fichas();
        if (fichas.empty()) std::cout << "Ninguna ficha estándar se ajusta al conjunto\n";
        for (const auto& f : fichas) {
            std::cout << "Ficha " << caes::texto(*f, "codigo") << ": " << caes::texto(*f, "nombre")
                      << "\n"
                      << caes::textoJson(f->get_dict_datos()) << "\n";
            if (!caes::texto(*f, "avisoProcesado").empty())
                std::cout << "  Aviso: " << caes::texto(*f, "avisoProcesado") << "\n";
        }
        if (!o.enviar) return 0;
        auto ajustes = caes::ajustesPorDefecto();
        if (!o.ca.empty()) ajustes.opciones.ficheroCA = o.ca;
        std::optional<std::filesystem::path> informe;
        if (!o.informe.empty()) informe = o.informe;
        const auto r = a->conexionServidorCaes(nullptr, std::nullopt, o.aceptado, informe, ajustes);
        for (const auto& l : r.lineas) std::cout << l << "\n";
        if (fichas.empty() && r.respuesta) std::cout << r.respuesta->dump() << "\n";
        for (const auto& f : fichas) {
            const auto economico = f->ahorroEconomico();
            std::cout << "Ficha " << caes::texto(*f, "codigo") << ": ";
            if (economico.esValor() && economico.valor().esTexto())
                std::cout << "no certificada\n";
            else
                std::cout << "precio " << f->getFloat("preciokWh") << " €/kWh, ahorro "
                          << f->getFloat("ahorroEnergetico") << " kWh\n";
        }
        std::cout << "Actuación: ahorro energético " << a->ahorroEnergetico()
                  << " kWh, ahorro económico " << a->ahorroEconomico() << " €\n";
    } catch (const std::exception& e) {
        std::cerr << "norv cae: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

CLI::App* registrarCae(CLI::App& app) {
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "cae",
        "Chooses and fills the energy-savings certificate sheets of a measure set and "
        "prints them; with --enviar submits them to the certificate servers");
    sub->add_option("proyecto", o->proyecto, "Host project file")->required();
    sub->add_option("conjunto", o->conjunto, "Name of the measure set")->required();
    sub->add_flag("--enviar", o->enviar, "Submit the sheets with the query account");
    sub->add_flag("--aceptado", o->aceptado,
                  "The owner has accepted: send owner and representative");
    sub->add_option("--informe", o->informe, "Report file posted with every sheet");
    sub->add_option("--ca", o->ca, "PEM file of the authorities to trust (default: the system's)");
    sub->footer(
        "Settings: caes.* in the settings file, secrets from their variables or files; "
        "see docs/configuracion.md.\n");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
