#include "apps/norv/fabricante.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/norv/mensajes.h"
#include "apps/norv/subcomando.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/preparativos/preparativos.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norvApps {

namespace {

namespace fs = std::filesystem;
using norv::estadoComun::vg;

constexpr const char* kNombreConjunto = "Fachadas con producto del catálogo";

struct Opciones {
    std::string proyecto;
    std::string salida = ".";
    bool sinServidor = false;
};

fs::path ejemploPorDefecto() {
    const char* raiz = std::getenv("NORV_RAIZ");
    const fs::path base = raiz && *raiz ? raiz : NORV_RAIZ_FUENTE;
    return base / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
}

// The first solution applied from outside to facades whose product has a size of its own.
struct Eleccion {
    std::shared_ptr<norvModels::Solucion> solucion;
    std::shared_ptr<norvModels::Caracteristicas> caracteristica;
};
Eleccion productoDeFachada() {
    for (const auto& e : norvModels::ElementoAsociado::deTipo("fachada"))
        for (const auto& t : norvModels::TipoSolucion::filtrarPorElementoAsociado(*e)) {
            if (!t->porExterior()) continue;
            for (const auto& s : t->soluciones()) {
                auto p = s->producto();
                if (!p) continue;
                for (const auto& c : p->caracteristicas())
                    if (c->espesor() > 0) return {s, c};
            }
        }
    throw std::runtime_error("el catálogo no tiene ninguna solución por el exterior de fachadas");
}

std::string cifra(double x, int decimales) {
    return qv4z::formatoFijo(x, decimales);
}

// "emisiones a → b kgCO2/m²·año (A → B)" of the set against its project.
std::string calificacion(const norvModels::ConjuntoMedidaMejora& c) {
    auto antes = c.conjunto()->proyecto()->resultados();
    auto despues = c.conjunto()->resultados();
    if (!antes || !despues) return "sin calificar";
    return "emisiones " + cifra(antes->get("emisiones").comoFloat(), 1) + " → " +
           cifra(despues->get("emisiones").comoFloat(), 1) + " kgCO2/m²·año (" +
           antes->get("emisiones_nota").str() + " → " + despues->get("emisiones_nota").str() +
           "), energía primaria no renovable " + cifra(antes->get("enPrimNoRen").comoFloat(), 1) +
           " → " + cifra(despues->get("enPrimNoRen").comoFloat(), 1) + " kWh/m²·año (" +
           antes->get("enPrimNoRen_nota").str() + " → " + despues->get("enPrimNoRen_nota").str() +
           ")";
}

void imprimirConjunto(const norvModels::ConjuntoMedidaMejora& c) {
    for (const auto& m : c.conjunto()->listado_medidasMejora_aislamiento()) {
        const auto e = c.elecciones.find(m->getText("nombre"));
        if (e == c.elecciones.end()) continue;
        std::cout << "  medida «" << m->getText("nombre")
                  << "»: " << cifra(m->getFloat("nuevoEspesor") * 10.0, 0) << " mm, λ "
                  << cifra(m->getFloat("conductividadAislamiento"), 3) << " W/mK, en "
                  << norvModels::elementosDeMedida(*m).size() << " fachadas";
        if (e->second.caracteristica)
            std::cout << " (talla " << e->second.caracteristica->codigo() << ")";
        std::cout << "\n";
    }
    std::cout << "  calificación: " << calificacion(c) << "\n";
}

int ejecutar(const Opciones& o) {
    const std::string lead = "norv fabricante: ";
    const fs::path origen = o.proyecto.empty() ? ejemploPorDefecto() : fs::path(o.proyecto);
    const fs::path carpeta = fs::path(o.salida);
    const fs::path archivo = carpeta / "proyecto-con-conjunto.qiv";
    if (auto porque = motivoArchivoIlegible(origen); !porque.empty()) {
        std::cerr << lead << "No se puede leer el proyecto " << nombrado(origen) << ": " << porque
                  << "\n";
        return kFallo;
    }
    const CarpetaDeSalida salida(carpeta);
    if (const auto& porque = salida.motivo(); !porque.empty()) {
        std::cerr << lead << "No se puede escribir en la carpeta de salida " << nombrado(carpeta)
                  << ": " << porque << "\n";
        return kFallo;
    }
    std::error_code ec;
    fs::copy_file(origen, archivo, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << lead << "No se puede copiar el proyecto " << nombrado(origen) << " en "
                  << nombrado(archivo) << ": " << motivoDelSistema(ec.value()) << "\n";
        return kFallo;
    }
    decltype(qv4z::application::iniciarAplicacion()) app;
    try {
        app = qv4z::application::iniciarAplicacion();
        norv::interfazQiv::inicializarModels();
        // The catalogue first, as the plug-in's start-up has it (the local one when the
        // server cannot be used).
        auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
        ajustes.consultarServidor = !o.sinServidor;
        norv::cargaCatalogo::Progreso sinDialogo;
        ConsolaDesviada consola;
        norv::cargaCatalogo::getInformacionBD(ajustes, sinDialogo);
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede cargar el catálogo: " << explicado(e) << "\n";
        return kFallo;
    }
    try {
        app->main->abrirArchivo(archivo);
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede abrir el proyecto " << nombrado(origen) << ": "
                  << motivoProyecto(e, archivo) << "\n";
        return kFallo;
    }
    try {
        norv::preparativos::inicializarProyecto();

        const auto [solucion, talla] = productoDeFachada();
        auto c = vg().proyecto->crearOModificarConjunto(kNombreConjunto);
        c->esNorv = true;
        vg().proyectoAuxiliar->annadirConjunto(c);
        const std::string nombre = solucion->nombre() + " - CODIGO " + talla->codigo();
        // The walls against the outside air: a party wall or a basement wall takes no
        // insulation system on its outer face.
        auto fachadas = c->getListadoElementos("fachada");
        std::erase_if(fachadas,
                      [](const auto& e) { return e->getText("enContactoCon") != "aire"; });
        norvModels::ponerMedidaCatalogo(*c, nombre, solucion, solucion->nombre(), fachadas,
                                        talla->espesor() / 1000.0);
        c->elecciones[nombre].caracteristica = talla;
        c->exportarAInterfazQiv();
        std::cout << "Conjunto del fabricante «" << c->nombre() << "» con «"
                  << solucion->producto()->nombre() << "»:\n";
        imprimirConjunto(*c);
        vg().proyecto->exportarAInterfazQiv();
        app->main->guardarArchivo(archivo);
        std::cout << "Proyecto guardado con el conjunto: " << archivo.string() << "\n";
        // What the saved file will not hold of the project, record by record.
        for (const auto& l : norv::interfazQiv::avisosGuardado(*vg().proyecto->proyecto()))
            std::cerr << lead << "Aviso: " << qv4z::extracto(l, 400) << "\n";

        // The next start-up of the plug-in on the saved project.
        app = qv4z::application::iniciarAplicacion();
        app->main->abrirArchivo(archivo);
        norv::preparativos::inicializarProyecto();
        std::shared_ptr<norvModels::ConjuntoMedidaMejora> recuperado;
        for (const auto& x : vg().proyectoAuxiliar->conjuntos)
            if (x->nombre() == kNombreConjunto && x->esNorv) recuperado = x;
        if (!recuperado)
            throw std::runtime_error("el conjunto no se ha recuperado al abrir el proyecto");
        std::cout << "Al abrir de nuevo el proyecto, conjunto «" << recuperado->nombre()
                  << "» recuperado:\n";
        imprimirConjunto(*recuperado);
    } catch (const std::exception& e) {
        std::cerr << lead << "No se puede hacer el conjunto del fabricante en el proyecto "
                  << nombrado(origen) << ": " << explicado(e) << "\n";
        return kFallo;
    }
    return 0;
}

}  // namespace

CLI::App* registrarFabricante(CLI::App& app) {
    auto o = std::make_shared<Opciones>();
    auto* sub = app.add_subcommand(
        "fabricante",
        "Hace en un proyecto del anfitrión un conjunto del fabricante con un producto del "
        "catálogo, lo califica, lo guarda en una copia del proyecto y lo recupera como lo hace el "
        "siguiente arranque del complemento");
    opcionRuta(*sub, "--proyecto", o->proyecto,
               "Archivo de proyecto del anfitrión (por defecto, la muestra incluida)");
    opcionRuta(*sub, "--salida", o->salida,
               "Carpeta de la copia guardada proyecto-con-conjunto.qiv (se crea si falta; por "
               "defecto, la carpeta actual)",
               Ruta::carpeta);
    sub->add_flag("--sin-servidor", o->sinServidor,
                  "No pregunta al servidor del catálogo: usa el catálogo local, como lo dejó "
                  "«norv catalogo»");
    alLlamar(*sub, [o] { return ejecutar(*o); });
    return sub;
}

}  // namespace norvApps
