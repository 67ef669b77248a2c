// How norv's subcommands tell the user why a file could not be used: the file named, the
// reason in plain Spanish, and the technical detail after it ("(detalle: ...)").
#pragma once

#include "norv/tablasPermanentes/configuracion.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace norvApps {

// The plain reasons shared with the windows.
using qv4z::motivos::conDetalle;
using qv4z::motivos::errorJsonDelTexto;
using qv4z::motivos::motivoDelSistema;
using qv4z::motivos::nombrado;
using qv4z::motivos::sinNombreDeArchivo;

// An error as qv4z::motivos::explicado says it; a documents folder that cannot take the plug-in's
// files as textoCarpetaDocumentos says it, with the way out.
std::string explicado(const std::exception& e, const std::filesystem::path& yaNombrado = {});

using norv::tablasPermanentes::textoCarpetaDocumentos;

// The settings (docs/configuracion.md) taken, or why they do not check out; why a file cannot
// be read.
using norv::tablasPermanentes::motivoArchivoIlegible;
using norv::tablasPermanentes::tomarConfiguracion;

// Makes a job's output folder when missing, with its missing parents, and holds it in use while
// the job runs (qv4z::archivoAtomico::usarCarpeta): a job that fails takes away again what it
// made, unless another job uses it. Empty when files can be written into the folder; else why not.
std::string usarCarpetaDeSalida(const std::filesystem::path& carpeta);

// Empty when a file can be written at `archivo` (its folder exists and takes files, and it is
// not a folder); else why not.
std::string motivoArchivoNoEscribible(const std::filesystem::path& archivo);

// A library's note without the place in the program that its diagnostic lines carry
// ("(ErrorDrelk, 'cerramientosImportacion.cpp', 292) "): the user reads the reason alone.
std::string sinLugarEnElPrograma(std::string_view texto);

// Why a host project file could not be opened: it cannot be read, it is not a host project
// file, it is damaged, or its data could not be imported; the reader's text as detail.
std::string motivoProyecto(const std::exception& e, const std::filesystem::path& archivo);

}  // namespace norvApps
