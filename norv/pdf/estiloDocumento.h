// The improvement-measures report's style sheet: its fonts, colours, paragraph styles and
// table style commands. The styles name "Arial", "ArialB" and "Verdana", which exist once
// fuentes() has run.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "norv/pdf/busquedaFuentes.h"
#include "norv/pdf/maquetacion/registroFuentes.h"
#include "norv/pdf/maquetacion/table.h"

namespace norv::pdf::estiloDocumento {

using maquetacion::Color;
using maquetacion::ParagraphStyle;
using maquetacion::TableStyle;

// Registers the report's eleven faces: the Arial faces of <DirectorioFuentes>/arialFont (any
// failure: FuenteAusente), the Calibri faces of calibriFont (a failure writes "No funciona la
// fuente" and skips the rest of them), the Verdana faces by bare name, each with an Arial
// face as fallback (both failing: FuenteAusente). Failures are logged as "Exception".
void fuentes();
// The same with the folder, the bare-name search, the registry and the notice output given.
void fuentes(const std::filesystem::path& directorioFuentes, const BusquedaFuentes& busqueda,
             maquetacion::RegistroFuentes& registro, std::ostream& salida);

extern const Color colorTextoGris;
extern const Color colorTextoNegro;

extern const ParagraphStyle textoNormal;
extern const ParagraphStyle tabla1ContenidosConVinietaAnexo;
extern const ParagraphStyle textoPiePagina;
extern const TableStyle tablaPie;
extern const TableStyle tablaDatosEdificio;
extern const TableStyle tablaResultados2;
extern const TableStyle tablaResultados;
extern const ParagraphStyle tituloPequeno;
extern const ParagraphStyle tituloMedidaMejora;
extern const ParagraphStyle tituloEnanoNegrita;
extern const ParagraphStyle textoTablaDatosGenerales;
extern const ParagraphStyle textoTablaDatosGenerales2;
extern const ParagraphStyle textoTituloAnalisisEnergetico;
extern const ParagraphStyle textoTituloAnalisisEnergetico2;
extern const ParagraphStyle textoSubTituloAnalisisEnergetico;
extern const ParagraphStyle textoAnalisisEnergetico;
extern const ParagraphStyle textoTituloPorcentajeReduccion;
extern const ParagraphStyle tituloPortada;
extern const ParagraphStyle textoIndice;

}  // namespace norv::pdf::estiloDocumento
