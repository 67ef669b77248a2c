// How norv's subcommands tell the user why a file could not be used: the file named, the
// reason in plain Spanish, and the technical detail after it ("(detalle: ...)").
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace norvApps {

// A file name as the user reads it in a message: quoted, cut, nothing raw.
std::string nombrado(const std::filesystem::path& archivo);

// The text of an error about `archivo`, cut, without the file name the readers put in front.
std::string sinNombreDeArchivo(std::string_view texto, const std::filesystem::path& archivo);

// "<motivo> (detalle: <tecnico>)", the technical text cut and without the file name the
// readers put in front of it; the plain reason alone when there is no detail.
std::string conDetalle(std::string motivo, std::string_view tecnico,
                       const std::filesystem::path& archivo = {});

// A system error number in plain words for a file that is read or a folder written into,
// with the system's own text as detail.
std::string motivoDelSistema(int numero);

// An error's text as the user reads it: a file system error says which path and why in plain
// words, its own text as detail; any other error as it is.
std::string explicado(const std::exception& e);

// Empty when `archivo` is a regular file that can be read; else why not.
std::string motivoArchivoIlegible(const std::filesystem::path& archivo);

// Empty when files can be written into `carpeta`, made first when it is missing; else why not.
std::string motivoCarpetaNoEscribible(const std::filesystem::path& carpeta);

// Empty when a file can be written at `archivo` (its folder exists and takes files, and it is
// not a folder); else why not.
std::string motivoArchivoNoEscribible(const std::filesystem::path& archivo);

// A text holding a JSON reader's parse error ("[json.exception.parse_error.101] parse error
// at line 1, column 2: syntax error ...") with the place in Spanish and the reader's words as
// detail; any other text as it is.
std::string errorJsonLegible(std::string_view texto);

// Why a host project file could not be opened: it cannot be read, it is not a host project
// file, it is damaged, or its data could not be imported; the reader's text as detail.
std::string motivoProyecto(const std::exception& e, const std::filesystem::path& archivo);

}  // namespace norvApps
