// A host project file: 14 records, one host value each, in a fixed order;
// the last two may be missing (older files).
#pragma once

#include "plataforma/qv4z/application/disposicion.h"
#include "plataforma/qv4z/valor/valor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv4z::application {

// One project as the host keeps it.
struct ProyectoHost {
    Valor version = Valor::bytes("");  // "QIVv{version} {programme}"
    Valor datosAdmin = datosAdminVacio();
    Valor datosGen = datosGenVacio();
    Valor datosEnvolvente = datosEnvolventeVacio();
    Valor datosInstalaciones = datosInstalacionesVacio();
    Valor listadoConjuntosMMUsuario = Valor::lista();
    Valor datosAnalisis = datosAnalisisVacio();
    Valor libreriaVidriosMarcos = Valor::lista();
    Valor listadoComposicionesCerramientos = Valor::lista();
    Valor datosSombras = Valor::lista();
    // In memory: pairs (name, name), the first ("Sin patrón", "Sin patrón").
    Valor nuevoListadoSombras =
        Valor::lista({Valor::tupla({Valor("Sin patrón"), Valor("Sin patrón")})});
    Valor configuracionInforme = configuracionInformeVacia();
    Valor diccInformacionExtra = Valor::mapa();
    Valor esEdificioExistente = true;
};

// The version text without its "QIVv" prefix, split at its first blank:
// ("2.3", "Residencial"), ("2.3", "Pequeño Terciario"). ErrorProyectoHost
// when it is not "QIVv<version> <programme>" with both parts non-empty.
std::pair<std::string, std::string> partirVersion(const Valor& version);
// The programme of a version's word as a user reads it: "Residencial", "Pequeño Terciario",
// "Gran Terciario" ("GranTerciario", and a word in any encoding starting "Peque", give the
// name with its blank); none for another word.
std::optional<std::string> nombrePrograma(std::string_view palabra);

// A reader's refusal of a file beyond one of its limits (LimitesPickle), in the user's words:
// "el archivo de proyecto supera el límite de ..." with the bound's rule.
std::string motivoLimiteLectura(const ErrorTamanoPickle& e);

// Shape of every part; ErrorProyectoHost naming the first part that is wrong.
void comprobarProyecto(const ProyectoHost& p);

// The records of a file's content (CRLF or LF line ends), each checked only
// for its kind (a text, a list, a map...), not for the layout of the host
// arrays. Records 13 and 14 default to an empty map and true only when the
// data ends before them; a damaged record 13 or 14 is an error like any
// other. Data after record 14 is ignored. Of the stored pattern names, a first
// "Sin patrón" is dropped (it is put back in front). ErrorProyectoHost names
// the record for anything wrong.
ProyectoHost leerRegistrosProyectoHost(std::string_view contenido);
// The same, and then every array checked as the host window takes it.
ProyectoHost leerProyectoHost(std::string_view contenido);
ProyectoHost leerArchivoProyectoHost(const std::filesystem::path& ruta);
// The whole content of a file; ErrorProyectoHost when it cannot be read.
std::string leerContenidoArchivo(const std::filesystem::path& ruta);

// The file content (CRLF line ends); record 11 holds the pattern names, record
// 6 what paraArchivo() keeps of each group. Only what writing needs is
// checked (every pattern entry has a name), so a blank snapshot writes too. Records a reader
// would refuse for their size are an ErrorTamanoPickle, before anything is written.
std::string escribirRegistrosProyectoHost(const ProyectoHost& p);
// The same after the checks of the host window.
std::string escribirProyectoHost(const ProyectoHost& p);
void escribirArchivoProyectoHost(const std::filesystem::path& ruta, const ProyectoHost& p);
// Writes a temporary file beside `ruta` and renames it over `ruta` once it is
// complete, so a failure never leaves a half-written project behind. A write that
// fails throws std::filesystem::filesystem_error naming `ruta` and its cause.
void guardarContenidoArchivo(const std::filesystem::path& ruta, std::string_view contenido);

// Same content, host objects compared by class and state (not identity).
bool mismoContenido(const Valor& a, const Valor& b);
bool mismoContenido(const ProyectoHost& a, const ProyectoHost& b);
// The same as a user reads the host's pages: a text also equals the other kind of text of the
// same letters, and a number text one that reads as the same number ("4", "4.0" and "4,0").
bool mismoSentido(const ProyectoHost& a, const ProyectoHost& b);
bool mismoSentido(const Valor& a, const Valor& b);

}  // namespace qv4z::application
