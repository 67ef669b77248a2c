// A document of pages with one frame: the story flows through the frame, page after page.
// The page callbacks draw first, so the content lies over them.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "norv/pdf/maquetacion/canvas.h"
#include "norv/pdf/maquetacion/flowables.h"
#include "norv/pdf/maquetacion/imagen.h"

namespace norv::pdf::maquetacion {

// An element that does not fit even on an empty page; the message names it.
class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SimpleDocTemplate;
using PageCallback = std::function<void(Canvas&, SimpleDocTemplate&)>;

class SimpleDocTemplate {
  public:
    explicit SimpleDocTemplate(std::filesystem::path filename,
                               std::pair<double, double> pagesize = A4);

    std::filesystem::path filename;
    std::pair<double, double> pagesize;
    double leftMargin = inch, rightMargin = inch, topMargin = inch, bottomMargin = inch;
    std::string title, author;

    // The frame's inside: margins, then 6 points of padding on every side.
    double width() const { return pagesize.first - leftMargin - rightMargin; }
    double height() const { return pagesize.second - topMargin - bottomMargin; }
    // Page being drawn, from 1.
    int page() const { return pagina_; }
    // Pictures of this document: each file decoded once.
    CacheImagenes& imagenes() { return imagenes_; }

    // Lays the story out and writes the file whole or not at all. Throws LayoutError for an
    // element no empty page holds, and passes on the errors of the elements.
    void build(Story story, const PageCallback& onFirstPage = {},
               const PageCallback& onLaterPages = {});

  private:
    int pagina_ = 0;
    CacheImagenes imagenes_;
};

}  // namespace norv::pdf::maquetacion
