#include "apps/norv/subcomando.h"

#include "apps/norv/mensajes.h"
#include "apps/norv/salidaEstandar.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"
#include "plataforma/qv4z/motivos/registroUsuario.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace norvApps {

namespace {

// Warnings and errors of the libraries go to the standard error as "norv <orden>: Aviso: ...",
// so the standard output holds the job's output alone. Notes for developers are not shown.
void registroEnErrorEstandar(const std::string& orden) {
    qv4z::motivos::registroEnErrorEstandar("norv " + orden);
}

// "norv volcar [OPCIONES] archivo".
std::string uso(const CLI::App& sub) {
    const std::string nombre = "norv " + sub.get_name();
    auto f = std::dynamic_pointer_cast<CLI::Formatter>(sub.get_formatter());
    if (!f) return nombre;
    std::string u = f->make_usage(&sub, nombre);
    const std::string etiqueta = f->get_label("Usage") + ": ";
    if (u.starts_with(etiqueta)) u.erase(0, etiqueta.size());
    while (!u.empty() && (u.back() == '\n' || u.back() == ' ')) u.pop_back();
    return u;
}

std::string subcomandos(CLI::App& app) {
    std::string lista;
    for (const auto* s : app.get_subcommands({})) {
        if (s->get_name().empty()) continue;
        lista += (lista.empty() ? "" : ", ") + s->get_name();
    }
    return lista;
}

// The first required option or argument that was not given.
const CLI::Option* faltante(CLI::App& app) {
    for (const auto* o : app.get_options())
        if (o->get_required() && o->count() == 0) return o;
    return nullptr;
}

std::string nombreOpcion(const CLI::Option& o) {
    return o.get_positional() ? "el argumento «" + o.get_name() + "»"
                              : "la opción «" + o.get_name() + "»";
}

// What comes before ": " in CLI11's messages that name an option ("--salida: 1 required ...").
std::string nombreAntesDeDosPuntos(const std::string& m) {
    const auto i = m.find(": ");
    return i == std::string::npos ? std::string() : m.substr(0, i);
}

// One Spanish line for a command line that cannot be understood: what is wrong and what to
// read; CLI11's own text only when it is not one of the known cases.
int errorDeUso(CLI::App& app, const CLI::ParseError& e) {
    const auto elegidos = app.get_subcommands();
    CLI::App* sub = elegidos.empty() ? nullptr : elegidos.front();
    const std::string m = e.what();
    std::string texto;
    if (const auto sobrantes = app.remaining(false); !sobrantes.empty() || !sub) {
        // What the program itself could not place: an unknown option or subcommand.
        const std::string x = sobrantes.empty() ? std::string() : sobrantes.front();
        if (x.starts_with("-")) {
            texto = "la opción «" + x + "» no existe; véase «norv --help»";
        } else {
            texto = (x.empty() ? "falta el subcomando" : "«" + x + "» no es un subcomando") +
                    "; elija uno de: " + subcomandos(app) + " («norv --help» explica cada uno)";
        }
        std::cerr << "norv: " << texto << "\n";
        return kErrorDeUso;
    }
    const std::string orden = "norv " + sub->get_name();
    bool conUso = false;
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const auto s = sub->remaining(false);
        const std::string x = s.empty() ? std::string() : s.front();
        conUso = !x.starts_with("-");
        texto = conUso ? "sobra el argumento «" + x + "»" : "la opción «" + x + "» no existe";
    } else if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (const auto* o = faltante(*sub)) {
            texto = "falta " + nombreOpcion(*o);
            conUso = o->get_positional();
        }
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        if (auto n = nombreAntesDeDosPuntos(m); !n.empty())
            texto = "a la opción «" + n + "» le falta su valor";
    } else if (dynamic_cast<const CLI::ConversionError*>(&e)) {
        // "Could not convert: --completo = x"
        const auto dos = m.find(": "), igual = m.find(" = ");
        if (dos != std::string::npos && igual != std::string::npos && igual > dos)
            texto = "la opción «" + m.substr(dos + 2, igual - dos - 2) + "» no admite el valor «" +
                    m.substr(igual + 3) + "»";
    } else if (dynamic_cast<const CLI::ValidationError*>(&e)) {
        // Our validators' texts are Spanish: "<name>: <why>".
        if (auto n = nombreAntesDeDosPuntos(m); !n.empty())
            texto = "el valor de «" + n + "» " + m.substr(n.size() + 2);
    }
    if (texto.empty()) texto = "la orden no es válida (detalle: " + m + ")";
    if (conUso)
        texto += "; uso: " + uso(*sub) + " (véase «" + orden + " --help»)";
    else
        texto += "; véase «" + orden + " --help»";
    std::cerr << orden << ": " << texto << "\n";
    return kErrorDeUso;
}

// The labels CLI11 prints in help.
void etiquetas(CLI::Formatter& f) {
    const std::pair<const char*, const char*> kEtiquetas[] = {{"Usage", "Uso"},
                                                              {"OPTIONS", "OPCIONES"},
                                                              {"SUBCOMMAND", "SUBCOMANDO"},
                                                              {"SUBCOMMANDS", "SUBCOMANDOS"},
                                                              {"Positionals", "Argumentos"},
                                                              {"REQUIRED", "OBLIGATORIO"},
                                                              {"TEXT", "TEXTO"},
                                                              {"INT", "ENTERO"},
                                                              {"FLOAT", "NÚMERO"},
                                                              {"Env", "Variable"},
                                                              {"Needs", "Necesita"},
                                                              {"Excludes", "Excluye"}};
    for (const auto& [clave, valor] : kEtiquetas) f.label(clave, valor);
}

}  // namespace

void prepararAyuda(CLI::App& app) {
    auto f = std::make_shared<CLI::Formatter>();
    etiquetas(*f);
    f->column_width(28);
    app.formatter(f);
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.option_defaults()->group("Opciones");
    app.get_help_ptr()->group("Opciones");
    // Subcommands take their group from the program when they are added.
    app.group("Subcomandos");
    app.require_subcommand(1);
}

void alLlamar(CLI::App& sub, std::function<int()> ejecutar) {
    sub.callback([&sub, ejecutar = std::move(ejecutar)] {
        registroEnErrorEstandar(sub.get_name());
        qv4z::archivoAtomico::avisoAlInterrumpir("norv " + sub.get_name() + ": ");
        // The settings are read and checked before any work: a fault in them stops the job
        // before it has written anything, and the message blames them, not an output.
        if (const auto porque = tomarConfiguracion(); !porque.empty()) {
            std::cerr << "norv " << sub.get_name() << ": " << porque << "\n";
            throw CLI::RuntimeError(kFallo);
        }
        // A job ended by an exception takes away what it made too.
        int codigo = kFallo;
        try {
            codigo = ejecutar();
        } catch (...) {
            qv4z::archivoAtomico::trabajoTerminado();
            qv4z::archivoAtomico::quitarCarpetasHechasVacias();
            throw;
        }
        // Its output is in place, or its failure said: a stop from here lets it end so.
        qv4z::archivoAtomico::trabajoTerminado();
        // A job whose output did not reach the standard output has failed; the program says
        // why once it ends.
        if (!codigo && !motivoSalidaPerdida().empty()) codigo = kFallo;
        if (codigo) {
            // The folders the job made go again: its output folders, and the plug-in's picture
            // folders its settings made at first use.
            qv4z::archivoAtomico::quitarCarpetasHechasVacias();
            throw CLI::RuntimeError(codigo);
        }
        throw CLI::Success();
    });
}

CLI::Option* opcionRuta(CLI::App& sub, const std::string& nombre, std::string& destino,
                        const std::string& descripcion, Ruta tipo) {
    static const CLI::Validator noVacia(
        [](const std::string& s) { return s.empty() ? std::string("está vacío") : ""; }, "");
    auto* o = sub.add_option(nombre, destino, descripcion)->check(noVacia);
    if (!nombre.starts_with("-")) return o->required();
    return o->type_name(tipo == Ruta::archivo ? "ARCHIVO" : "CARPETA");
}

CLI::Option* opcionAutoridades(CLI::App& sub, std::string& destino) {
    return opcionRuta(sub, "--ca", destino,
                      "Archivo PEM de las autoridades de certificación en que confiar (por "
                      "defecto, las del sistema)");
}

namespace {

int analizarYEjecutar(CLI::App& app, int argc, char** argv) {
    for (auto* sub : app.get_subcommands({}))
        for (auto* o : sub->get_options({})) {
            // A subcommand's help flag is made before it takes the program's option group.
            if (o->get_group() == "Options") o->group("Opciones");
            // An argument is named by its own word in help, with no kind after it.
            if (o->get_positional()) o->type_name("");
        }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::Success&) {
        return 0;
    } catch (const CLI::RuntimeError& e) {
        return e.get_exit_code();
    } catch (const CLI::ParseError& e) {
        return errorDeUso(app, e);
    }
    return 0;
}

}  // namespace

int ejecutarLineaOrdenes(CLI::App& app, int argc, char** argv) {
    const SalidaEstandar salida;
    int codigo = analizarYEjecutar(app, argc, argv);
    // Help and every job's output alike: a run whose output was lost does not end well.
    if (const auto porque = motivoSalidaPerdida(); !porque.empty()) {
        const auto elegidos = app.get_subcommands();
        std::cerr << (elegidos.empty() ? std::string("norv")
                                       : "norv " + elegidos.front()->get_name())
                  << ": no se puede escribir la salida: " << porque << "\n";
        if (codigo == 0) codigo = kFallo;
    }
    return codigo;
}

}  // namespace norvApps
