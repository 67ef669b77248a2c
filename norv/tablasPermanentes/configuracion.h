// Settings that each installation supplies: server addresses, the savings-certificate servers'
// credentials and the energy-data XML namespace. Read from one JSON file, by each subcommand once
// and by the plug-in at each opening; every key has a documented default (docs/configuracion.md).
// Secrets are never held in the file itself: the file names an environment variable or a file
// that holds each one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norv::tablasPermanentes {

// A settings file that cannot be read or holds a wrong value; the message names the file, the
// key and the fault in plain words, the JSON reader's own words after it as detail.
class ErrorConfiguracion : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where a secret comes from. Its value is read when asked for, never stored in the settings
// and never part of an error message.
class Secreto {
  public:
    Secreto() = default;
    static Secreto deEntorno(std::string clave, std::string variable);
    static Secreto deArchivo(std::string clave, std::filesystem::path archivo);

    // The secret's text (a file's trailing line break removed). Throws ErrorConfiguracion when
    // the variable is unset or empty, or the file cannot be read.
    std::string valor() const;
    // Where it comes from, for messages: "variable de entorno X" or "archivo /ruta".
    std::string origen() const;
    const std::string& variable() const { return variable_; }
    const std::filesystem::path& archivo() const { return archivo_; }

  private:
    std::string clave_;  // settings key, for messages
    std::string variable_;
    std::filesystem::path archivo_;
};

struct Configuracion {
    // Plug-in server and maker's site.
    std::string url_Web;
    std::string server;          // catalogue base, no trailing "/"
    std::string serverImagenes;  // picture base, ends with "/"
    std::string serverRecogidaDatos;
    // PEM file of the certificate authorities the plug-in server's certificate is checked
    // against; empty: the system's store.
    std::string certificadosCA;
    // Time limit of one request to the plug-in server, whole transfer included (seconds).
    int segundosPorPeticion = 120;
    // Savings-certificate servers.
    struct Caes {
        std::string server;      // account server, ends with "/"
        std::string serverCaes;  // certificate-management server, ends with "gestion/"
        std::string email;       // contact e-mail address of the query account
        Secreto client_id;
        Secreto client_secret;
        Secreto tokenIntrospeccion;
        Secreto passwordConsulta;
    } caes;
    // Default namespace of the energy-data XML document.
    std::string espacioNombresDatosEnergeticos;
    // The maker's legal identification in the report's page footer (name, address, web,
    // tax number, registry entry), as paragraph markup.
    std::string textoIdentificacionLegal;
    // Blank host project file that a project from a JSON description starts from; empty:
    // the shipped one (datos/ejemplos/casoEnBlancoGT.qiv).
    std::string rutaCasoEnBlanco;
    // The file the values came from; empty when they are the built-in defaults.
    std::filesystem::path origen;
};

// The built-in defaults (the same values as datos/configuracion/norv.json).
Configuracion configuracionPorDefecto();

// Reads a settings file; keys it leaves out keep their defaults. Throws ErrorConfiguracion
// on a file that is not a regular file, empty, larger than 1 MiB, not UTF-8 or not JSON, an
// unknown key, a wrong type, a text longer than its key admits or an address of the wrong form.
Configuracion leerConfiguracion(const std::filesystem::path& archivo);
// Same, from the text of a settings file named `origen`; relative secret files are taken
// from the folder of `origen`.
Configuracion leerConfiguracionTexto(std::string_view json, const std::filesystem::path& origen);

// The settings file of this process: $NORV_CONFIGURACION when set (it must exist), else
// $XDG_CONFIG_HOME/norv/norv.json or ~/.config/norv/norv.json when it exists; empty when none
// applies (then the defaults hold).
std::filesystem::path rutaConfiguracion();

// The settings in use: those tomarConfiguracion took last, else read at first use and kept. A
// file refused throws at every call (read again each time). The reference holds until the
// settings are taken again.
const Configuracion& configuracion();

// Empty when `archivo` is a regular file that can be read; else why not.
std::string motivoArchivoIlegible(const std::filesystem::path& archivo);

// Reads the process's settings file as it is now, and takes its values for what follows when
// they read and check out, the files their paths name among them: empty then; else why not, in
// one line that names the settings file, the key and the fault, and no values are in use (the
// file is read again at the next use). What every norv subcommand and each opening of the
// plug-in in the host do before anything else: a file mended or changed with the host open
// counts from the next opening.
std::string tomarConfiguracion();

}  // namespace norv::tablasPermanentes
