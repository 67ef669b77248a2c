// Why something could not be done, as the user reads it: the plain reason in Spanish first, the
// system's or a library's own words after it as "(detalle: ...)". The command line and the
// windows explain an error through these alone.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace qv4z::motivos {

// A path as a message shows it, nothing raw: whole up to `maximo` characters, else cut in its
// middle, its start and its last folders kept and the file's name always whole.
std::string rutaAcotada(const std::filesystem::path& ruta, std::size_t maximo = 200);

// A file name as the user reads it in a message: quoted, bounded as rutaAcotada bounds it.
std::string nombrado(const std::filesystem::path& archivo);

// The bound of a reason that names files, where a message takes one whole from elsewhere: room
// for two paths as messages name them, and its words. A shorter bound would cut the names or
// what the reason says after them.
inline constexpr std::size_t kMaximoMotivoConNombres = 1000;

// The text of an error about `archivo`, bounded as a reason that names files, without the file
// name the readers put in front.
std::string sinNombreDeArchivo(std::string_view texto, const std::filesystem::path& archivo);

// "<motivo> (detalle: <tecnico>)", the technical text cut and without the file name the
// readers put in front of it; the plain reason alone when there is no detail, or when the
// detail says only the reason again.
std::string conDetalle(std::string motivo, std::string_view tecnico,
                       const std::filesystem::path& archivo = {});

// A reason ends its sentence; what follows it in a line goes after a semicolon: its final "."
// goes, a text cut short keeps its "...".
std::string sinPuntoFinal(std::string texto);
// A box's text ends its last sentence: a "." after it, unless it ends with one already (or with
// "?", "!", "...").
std::string conPuntoFinal(std::string texto);

// A system error number in plain words ("no queda espacio en el disco", "no existe", ...),
// with `detalle` after it when given; the system's own text (English) only after the general
// "el sistema lo impide" of a number without words of ours. `sinPermiso` is what a refused
// permission is said as.
std::string motivoDelSistema(int numero,
                             std::string_view sinPermiso = "no tiene permiso para usarlo",
                             std::string_view detalle = {});
// The same for an error code; one that is not a system error number is said as it is.
std::string motivoDelSistema(std::error_code ec,
                             std::string_view sinPermiso = "no tiene permiso para usarlo");
// The plain reason alone: for a window, where the system's own words come in the desktop's
// language (its letters lost to a locale without them) and add nothing to the reason.
std::string motivoDelSistemaSinDetalle(
    int numero, std::string_view sinPermiso = "no tiene permiso para usarlo");

// Why a file of that mode (st_mode) cannot be read whole as one: a folder, a device, a pipe or a
// socket; empty for a regular file.
std::string motivoNoArchivoNormal(unsigned modo);

// A write past the process's file-size limit (ulimit -f) ends the program by a signal, with no
// word said: with the signal ignored the write fails with EFBIG, said as a full disk is. Called
// at the start of a program's main.
void escriturasSinSenalDeTamano();

// An error's text as the user reads it, the plain reason first and the library's own words as
// detail: a file system error says which path (left out when it is `yaNombrado`, the file the
// message names already) and why, the system's words as detail, a JSON reader's error what is
// wrong with the document, a lack of memory so; any other error as it is, cut, without the name
// of `yaNombrado` the readers put in front.
std::string explicado(const std::exception& e, const std::filesystem::path& yaNombrado = {});
// Whether `e` is a host calculation's refusal of one of its data, which `explicado` says as "el
// cálculo no admite uno de sus datos" with the calculation's words, without its function's
// name, as detail: where a build fails on one element, the caller names the element.
bool esRechazoDelCalculo(const std::exception& e);
// An error's text for a message that names already where it happened: a host calculation's
// refusal as `explicado` says it, any other error's text as it is.
std::string textoDelFallo(const std::exception& e);

// The same for a window: any other error's text whole, its lines kept.
std::string explicadoEnVentana(const std::exception& e);

// A text holding a JSON reader's error ("[json.exception.parse_error.101] parse error at line 1,
// column 2: syntax error ...", "[json.exception.out_of_range.406] number overflow ...") with what
// is wrong in Spanish, the place where the reader gives one, and what the reader quotes of the
// input as detail (its English words go); any other text as it is.
std::string errorJsonLegible(std::string_view texto);

// A JSON reader's syntax error in `texto`, given by the byte it names (the one past the fault)
// and its words, said in Spanish: what is wrong, where (the line, and the column as an editor
// counts it) and what was expected where that is clear: "acaba antes de tiempo en la línea 1,
// columna 24 (falta «}»)", "falta una coma antes de «"email"» en la línea 4, columna 5", "sobra
// «x» tras el final del documento, en ...". Words of another form are said as errorJsonLegible
// says them.
std::string errorDeSintaxisJson(std::string_view texto, std::size_t byte, std::string_view mensaje);

// A JSON reader's error on `texto`, the document it read, as the user reads it: a syntax error
// as errorDeSintaxisJson says it, any other (a number too large) as errorJsonLegible says it.
// The one way every reader of a document at hand says it.
std::string errorJsonDelTexto(std::string_view texto, const std::exception& e);

}  // namespace qv4z::motivos
