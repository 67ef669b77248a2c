/*
 * Lays a story out over pages and writes the resulting PDF. build takes elements from a queue,
 * asks each for its size, and draws it below the previous one, cuts it, or moves it to a new page.
 * Pages are composed in memory, so a layout error leaves the target file untouched. The string
 * holds a complete PDF only once the surface is finished, so rewriting and saving come after the
 * inner block.
 */
#include "norv/pdf/maquetacion/docTemplate.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <deque>
#include <memory>

#include "norv/pdf/maquetacion/superposicion.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::pdf::maquetacion {

namespace fs = std::filesystem;

namespace {
constexpr double kRelleno = 6;  // frame padding

}  // namespace

SimpleDocTemplate::SimpleDocTemplate(fs::path f, std::pair<double, double> tamano)
    : filename(std::move(f)), pagesize(tamano) {}

void SimpleDocTemplate::build(Story story, const PageCallback& onFirstPage,
                              const PageCallback& onLaterPages) {
    // width() and height() take off the margins only, so the padding goes here. On A4 with the
    // default margins the frame is 595.28 - 144 - 12 = 439.28 points wide.
    const double x0 = leftMargin + kRelleno, ancho = width() - 2 * kRelleno;
    const double arriba = pagesize.second - topMargin - kRelleno;
    const double alto = height() - 2 * kRelleno;
    if (ancho <= 0 || alto <= 0) throw LayoutError("Los márgenes no dejan sitio en la página");

    std::string pdf;
    {
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sup(
            superficiePdfEnMemoria(&pdf, pagesize.first, pagesize.second), cairo_surface_destroy);
        if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("No se pudo crear el PDF en memoria");
        if (!title.empty())
            cairo_pdf_surface_set_metadata(sup.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        if (!author.empty())
            cairo_pdf_surface_set_metadata(sup.get(), CAIRO_PDF_METADATA_AUTHOR, author.c_str());
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sup.get()),
                                                              cairo_destroy);
        std::deque<FlowablePtr> pendientes(story.begin(), story.end());
        pagina_ = 0;
        std::unique_ptr<Canvas> canvas;
        double y = 0;
        // True while no story element is on the page; what the callbacks draw does not count.
        bool vacia = true;
        auto nuevaPagina = [&]() {
            if (canvas) {
                canvas.reset();
                cairo_show_page(cr.get());
            }
            // Counted before the callback runs, so page() already gives the new number there.
            ++pagina_;
            canvas = std::make_unique<Canvas>(cr.get(), pagesize.second);
            const PageCallback& cb = pagina_ == 1 ? onFirstPage : onLaterPages;
            if (cb) {
                canvas->saveState();
                cb(*canvas, *this);
                canvas->restoreState();
            }
            y = arriba;
            vacia = true;
        };
        nuevaPagina();
        while (!pendientes.empty()) {
            FlowablePtr f = pendientes.front();
            pendientes.pop_front();
            if (f->esSaltoPagina()) {
                nuevaPagina();
                continue;
            }
            double resto = y - (arriba - alto);
            auto [w, h] = f->wrap(ancho, resto);
            // The tolerance absorbs rounding from the repeated subtractions, so an element that
            // fills the room exactly still fits.
            if (h <= resto + 1e-6) {
                f->drawOn(*canvas, x0, y - h, ancho - w);
                y -= h;
                vacia = false;
                continue;
            }
            Story partes = f->split(ancho, resto);
            bool grupo = dynamic_cast<KeepTogether*>(f.get()) != nullptr;
            // A group's split returns its whole contents, so it is used only on an empty page;
            // elsewhere the group moves on uncut. Other elements are cut wherever they stand.
            if (!partes.empty() && (!grupo || vacia)) {
                // Pushed in reverse, so the first part is the next one taken.
                for (auto it = partes.rbegin(); it != partes.rend(); ++it)
                    pendientes.push_front(*it);
                continue;
            }
            // Another empty page would offer the same room, and the loop would never end.
            if (vacia)
                throw LayoutError("El elemento " + f->descripcion() +
                                  " no cabe en una página vacía (" + std::to_string(h) +
                                  " pt de alto, " + std::to_string(alto) + " pt disponibles)");
            pendientes.push_front(f);
            nuevaPagina();
        }
        canvas.reset();
        cairo_show_page(cr.get());
        cr.reset();
        // Finishing writes the end of the PDF into the string, so the status is read after it.
        cairo_surface_finish(sup.get());
        if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("No se pudo componer el PDF");
    }
    pdf = reescribirPdf(pdf);
    std::error_code ec =
        qv4z::archivoAtomico::escribirAtomico(filename, [&](const fs::path& temporal) {
            return qv4z::archivoAtomico::escribirBytes(temporal, pdf);
        });
    if (ec) qv4z::archivoAtomico::lanzarFallo(filename, ec, "no se pudo escribir el PDF");
}

}  // namespace norv::pdf::maquetacion
