// How norv's subcommands tell the user why a file could not be used: the file named, the
// reason in plain Spanish, and the technical detail after it ("(detalle: ...)").
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// An error's text as the user reads it, the plain reason first and the library's own words as
// detail: a file system error says which path (left out when it is `yaNombrado`, the file the
// message names already) and why, a JSON reader's error what is wrong with the document, a
// busy database that another program is using it, a lack of memory so; any other error as it
// is, cut, without the name of `yaNombrado` the readers put in front.
std::string explicado(const std::exception& e, const std::filesystem::path& yaNombrado = {});

// Empty when the settings (docs/configuracion.md) read and check out, the files their paths
// name among them; else why not, naming the settings file, the key and the fault.
std::string motivoAjustes();

// Empty when `archivo` is a regular file that can be read; else why not.
std::string motivoArchivoIlegible(const std::filesystem::path& archivo);

// A job's output folder: made when missing, with its missing parents, and removed again with
// them when the job ends leaving it empty. A folder that was there before is never removed.
class CarpetaDeSalida {
  public:
    explicit CarpetaDeSalida(const std::filesystem::path& carpeta);
    ~CarpetaDeSalida();
    CarpetaDeSalida(const CarpetaDeSalida&) = delete;
    CarpetaDeSalida& operator=(const CarpetaDeSalida&) = delete;

    // Empty when files can be written into the folder; else why not.
    const std::string& motivo() const { return motivo_; }

  private:
    std::vector<std::filesystem::path> hechas_;  // made here, the deepest first
    std::string motivo_;
};

// Empty when a file can be written at `archivo` (its folder exists and takes files, and it is
// not a folder); else why not.
std::string motivoArchivoNoEscribible(const std::filesystem::path& archivo);

// A library's note without the place in the program that its diagnostic lines carry
// ("(ErrorDrelk, 'cerramientosImportacion.cpp', 292) "): the user reads the reason alone.
std::string sinLugarEnElPrograma(std::string_view texto);

// A text holding a JSON reader's error ("[json.exception.parse_error.101] parse error at line 1,
// column 2: syntax error ...", "[json.exception.out_of_range.406] number overflow ...") with what
// is wrong in Spanish, the place where the reader gives one, and the reader's words as detail;
// any other text as it is.
std::string errorJsonLegible(std::string_view texto);

// Why a host project file could not be opened: it cannot be read, it is not a host project
// file, it is damaged, or its data could not be imported; the reader's text as detail.
std::string motivoProyecto(const std::exception& e, const std::filesystem::path& archivo);

}  // namespace norvApps
