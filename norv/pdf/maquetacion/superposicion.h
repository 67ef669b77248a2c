// Lays the pages of one PDF over the pages of another, page by page, in memory.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace norv::pdf::maquetacion {

class ErrorPdf : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `base` with page i of `encima` drawn over its page i (as a form XObject scaled into the
// page's trim box); base pages beyond the end of `encima` stay as they are.
// Throws ErrorPdf when either is not a readable PDF.
std::string superponerPaginas(std::string_view base, std::string_view encima);

// The PDF written again by qpdf: cross-reference table rebuilt, unused objects dropped
// (cairo's link annotations leave a reserved object unwritten), pictures' streams taken out
// of their envelopes (Imagen::superficiePdf). Every PDF cairo draws pictures into ends here.
std::string reescribirPdf(std::string_view pdf);

// Pages of a PDF; throws ErrorPdf when it is not a readable PDF.
int contarPaginas(std::string_view pdf);

}  // namespace norv::pdf::maquetacion
