// A host project file: 14 records, one host value each, in a fixed order;
// the last two may be missing (older files).
#pragma once

#include "plataforma/qv4z/application/disposicion.h"
#include "plataforma/qv4z/valor/valor.h"

#include <filesystem>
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

// The version text split at its single blank: ("2.3", "Residencial").
// ErrorProyectoHost when it is not "QIVv<version> <programme>".
std::pair<std::string, std::string> partirVersion(const Valor& version);

// Shape of every part; ErrorProyectoHost naming the first part that is wrong.
void comprobarProyecto(const ProyectoHost& p);

// Reads a file's content (CRLF or LF line ends). Records 13 and 14 default to
// an empty map and true when missing or unreadable; data after record 14 is
// ignored. ErrorProyectoHost naming the record for anything else.
ProyectoHost leerProyectoHost(std::string_view contenido);
ProyectoHost leerArchivoProyectoHost(const std::filesystem::path& ruta);

// The file content (CRLF line ends); record 11 holds the pattern names.
std::string escribirProyectoHost(const ProyectoHost& p);
void escribirArchivoProyectoHost(const std::filesystem::path& ruta, const ProyectoHost& p);

// Same content, host objects compared by class and state (not identity).
bool mismoContenido(const Valor& a, const Valor& b);
bool mismoContenido(const ProyectoHost& a, const ProyectoHost& b);

}  // namespace qv4z::application
