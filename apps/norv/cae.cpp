/*
 * Registers the cae subcommand and carries it out: it imports a host project, finds one set of
 * measures in it, fills that set's sheets through an Actuacion, prints them and, if asked, sends
 * them. The order matters: given files are checked before the import, an unrated project or set is
 * turned away before any sheet is computed, and the sheets are printed before anything is sent.
 * Results go to stdout and messages to stderr, so the two can be separated. The parser fills a
 * shared Opciones that ejecutar reads later.
 */
#include "apps/norv/cae.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/norv/casoProyecto.h"
#include "apps/norv/mensajes.h"
#include "apps/norv/productosInforme.h"
#include "apps/norv/subcomando.h"
#include "norv/librerias/interfazQiv_v23449/caes/models.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/qv4z/application/application.h"

namespace norvApps {

namespace {

namespace caes = norv::interfazQiv::caes;

// The host group a set was read from: a whole-building set's by its file's name, any other's
// by the set's name.
std::string grupoDelConjunto(const norv::interfazQiv::ConjuntoMedidaMejora& c) {
    using norv::interfazQiv::ConjuntoMedidaMejoraEdificioCompleto;
    if (dynamic_cast<const ConjuntoMedidaMejoraEdificioCompleto*>(&c))
        return norv::interfazQiv::nombreGrupoEdificioCompleto(c).str();
    return caes::texto(c, "nombre");
}

// An empty informe or ca means that the option was not given. aceptado matters only together with
// enviar, as it is read only when sending.
struct Opciones {
    std::string proyecto, conjunto, informe, ca;
    bool enviar = false, aceptado = false;
};

// Opening the project and preparing the sheets have separate try blocks, so the message tells
// which stage failed. Returns 0 or kFallo.
int ejecutar(const Opciones& o) {
    using namespace norv::interfazQiv;
    const std::string lead = "norv cae: ";
    // Both optional files are checked even when nothing will be sent, so a mistyped path fails
    // before the project is imported.
    for (const auto& [que, archivo] :
         {std::pair{"el archivo de autoridades ", o.ca}, {"el informe ", o.informe}}) {
        if (archivo.empty()) continue;
        if (auto porque = motivoArchivoIlegible(archivo); !porque.empty()) {
            std::cerr << lead << "No se puede leer " << que << nombrado(archivo) << ": " << porque
                      << "\n";
            return kFallo;
        }
    }
    std::shared_ptr<Proyecto> p;
    try {
        // Start-up sits inside the try as well: a failure in it is reported as a project that
        // cannot be opened.
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        p = norvApps::importarComoElComplemento(o.proyecto, lead);
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede abrir el proyecto " << nombrado(o.proyecto) << ": "
                  << motivoProyecto(e, o.proyecto) << "\n";
        return kFallo;
    }
    // No sheet of a project the host cannot rate: its figures would be zeros.
    if (rechazaSinCalificar(lead, o.proyecto, *p, "no se imprime ni se envía ninguna ficha"))
        return kFallo;
    // Placed after the refusal above, so a project already turned away gets no further warnings
    // from here.
    avisarSistemasPorDefecto(lead, *p);
    try {
        // A set is named as the list shows it, or by its host group where two share that name
        // (a group «mejorado» and the whole-building «mejorado.qiv»): never one for the other.
        std::shared_ptr<ConjuntoMedidaMejora> conjunto;
        // The loop runs to the end even after a match, because the names and groups it gathers
        // feed the error messages below.
        std::vector<std::shared_ptr<ConjuntoMedidaMejora>> delNombre;
        std::string nombres, grupos;
        for (const auto& c : conjuntosDe(*p)) {
            const std::string nombre = caes::texto(*c, "nombre");
            const std::string grupo = grupoDelConjunto(*c);
            // A group match outranks a name match. With groups «mejorado» and «mejorado.qiv» both
            // shown as «mejorado», typing mejorado picks the first and mejorado.qiv the second,
            // and neither is reported as ambiguous.
            if (grupo == o.conjunto) conjunto = c;
            if (nombre == o.conjunto) {
                delNombre.push_back(c);
                grupos += (grupos.empty() ? "«" : " y «") + grupo + "»";
            }
            nombres += (nombres.empty() ? "«" : ", «") + nombre + "»";
        }
        // The shown name decides only when no group matched and a single set bears it.
        if (!conjunto && delNombre.size() == 1) conjunto = delNombre.front();
        // Reached when several sets share the name and none has it as its group, so the message
        // lists the groups to choose from.
        if (!conjunto && delNombre.size() > 1) {
            std::cerr << lead << "El proyecto " << nombrado(o.proyecto) << " tiene "
                      << delNombre.size() << " conjuntos de medidas «" << o.conjunto
                      << "», de los grupos del anfitrión " << grupos
                      << "; indique el conjunto por el nombre de su grupo\n";
            return kFallo;
        }
        if (!conjunto) {
            std::cerr << lead << "El proyecto " << nombrado(o.proyecto)
                      << " no tiene el conjunto de medidas «" << o.conjunto << "»; "
                      << (nombres.empty() ? "no tiene ninguno" : "los que tiene son: " + nombres)
                      << "\n";
            return kFallo;
        }
        // A set the host did not rate has no figures for a sheet: the rating's reason.
        if (const auto razon = razonSinCalificar(*conjunto)) {
            std::cerr << lead << "No se pueden preparar las fichas del conjunto «" << o.conjunto
                      << "», que no se ha calificado: " << *razon
                      << "; no se imprime ni se envía ninguna ficha\n";
            return kFallo;
        }
        // A set the host's group could not be read into gets no sheet: say why.
        if (conjunto->tiene("grupoSinLeer") && conjunto->getBool("grupoSinLeer"))
            for (const auto& aviso : avisosImportacion(*p))
                if (aviso.find(o.conjunto) != std::string::npos)
                    std::cerr << lead << "Aviso: " << aviso << "\n";
        // The action receives its set before calculo runs, and the sheets are taken after it. The
        // same list is read again once the sending is over.
        auto a = modelo::crear<caes::Actuacion>();
        a->set("conjunto", conjunto);
        a->calculo();
        const auto fichas = a->fichas();
        // Each block made whole before it is printed.
        std::ostringstream hojas;
        // Finding no sheet is a normal result when only printing, and the run returns 0; with
        // --enviar it is a failure.
        if (fichas.empty()) hojas << "Ninguna ficha estándar se ajusta al conjunto\n";
        for (const auto& f : fichas) {
            hojas << "Ficha " << caes::texto(*f, "codigo") << ": " << caes::texto(*f, "nombre")
                  << "\n"
                  << caes::textoJson(f->get_dict_datos()) << "\n";
            if (!caes::texto(*f, "avisoProcesado").empty())
                hojas << "  Aviso: " << caes::texto(*f, "avisoProcesado") << "\n";
        }
        // Printed before the sending starts, so the sheets are already on stdout if that step
        // throws.
        std::cout << hojas.str();
        if (!o.enviar) return 0;
        if (fichas.empty()) {
            std::cerr << lead << "No se envía nada: ninguna ficha estándar se ajusta al conjunto «"
                      << o.conjunto << "»\n";
            return kFallo;
        }
        // Reached only when there is something to send. The authorities file given on the command
        // line replaces the configured one; without it the setting stands.
        auto ajustes = caes::ajustesPorDefecto();
        if (!o.ca.empty()) ajustes.opciones.ficheroCA = o.ca;
        // An option left out becomes an absent report, not an empty path.
        std::optional<std::filesystem::path> informe;
        if (!o.informe.empty()) informe = o.informe;
        const auto r = a->conexionServidorCaes(nullptr, std::nullopt, o.aceptado, informe, ajustes);
        // stdout holds what was certified; a sheet that was not is a failure of the job.
        std::ostringstream envio;
        for (const auto& f : fichas) {
            const auto economico = f->ahorroEconomico();
            // Passes over a sheet whose economic saving holds a text in place of a figure, so no
            // price or saving is printed for it.
            if (economico.esValor() && economico.valor().esTexto()) continue;
            envio << "Ficha " << caes::texto(*f, "codigo") << ": precio "
                  << f->getFloat("preciokWh") << " €/kWh, ahorro "
                  << f->getFloat("ahorroEnergetico") << " kWh\n";
        }
        // The action's totals only when they are the whole action's.
        if (r.sinCertificar.empty())
            envio << "Actuación: ahorro energético " << a->ahorroEnergetico()
                  << " kWh, ahorro económico " << a->ahorroEconomico() << " €\n";
        // The text is complete before it is printed, so an error while reading a figure leaves no
        // partial list on stdout.
        std::cout << envio.str();
        for (const auto& f : r.sinCertificar)
            std::cerr << lead << "No se ha certificado la ficha " << f.codigo << ": " << f.motivo
                      << "\n";
        // One uncertified sheet is enough to fail the job. If one of three is refused, stderr
        // names it, the action's totals are left out and the result is kFallo, though the other
        // two remain certified.
        return r.sinCertificar.empty() ? 0 : kFallo;
    } catch (const norv::tablasPermanentes::ErrorConfiguracion& e) {
        // Only the secrets are read here: the settings file was read before the job began.
        std::cerr << lead << "No se envía ninguna ficha del conjunto «" << o.conjunto
                  << "»: " << e.what()
                  << "; docs/configuracion.md dice cómo dar los secretos de los ajustes caes.*\n";
        return kFallo;
    } catch (const std::exception& e) {
        // Must stay below the configuration handler: handlers are tried in order, and this broader
        // one would otherwise take that error and lose the hint about the secrets.
        std::cerr << lead << "No se pueden preparar o enviar las fichas del conjunto «"
                  << o.conjunto << "»: " << explicado(e) << "\n";
        return kFallo;
    }
}

}  // namespace

CLI::App* registrarCae(CLI::App& app) {
    // The parser keeps references to these fields and fills them after this function has returned.
    // The callback's copy of the pointer keeps them alive until then, which a local Opciones could
    // not do.
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "cae",
        "Elige y rellena las fichas de certificados de ahorro energético de un conjunto de "
        "medidas y las imprime; con --enviar las envía a los servidores de certificados");
    opcionRuta(*sub, "proyecto", o->proyecto, "Archivo de proyecto del anfitrión (.qiv)");
    // Accepts either kind of name; ejecutar settles which one was meant.
    sub->add_option("conjunto", o->conjunto,
                    "Nombre del conjunto de medidas (o el de su grupo en el anfitrión)")
        ->required();
    sub->add_flag("--enviar", o->enviar, "Envía las fichas con la cuenta de consulta");
    // Accepted without --enviar too, where it changes nothing.
    sub->add_flag("--aceptado", o->aceptado,
                  "El propietario ha aceptado: se envían propietario y representante");
    opcionRuta(*sub, "--informe", o->informe, "Archivo de informe que se envía con cada ficha");
    opcionAutoridades(*sub, o->ca);
    sub->footer(
        "Ajustes: caes.* en el archivo de ajustes, y los secretos desde sus variables o "
        "archivos; véase docs/configuracion.md.\n");
    // The options are read when the callback runs, not here, where they still hold their defaults.
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
