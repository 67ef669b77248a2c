/*
 * Sizes, cuts and draws the elements of a story. A container calls wrap first and then drawOn,
 * which moves the origin to the element's bottom left corner and calls draw; groups, paragraphs
 * and list items draw from sizes that wrap stored. For a paragraph, disponer builds a Pango layout
 * from the runs and caches it, wrap counts its lines, split cuts the runs at a line start, and
 * draw places the lines one by one.
 */
#include "norv/pdf/maquetacion/flowables.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace norv::pdf::maquetacion {

namespace {

std::string numero(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", x);
    return b;
}

std::string resumen(const std::string& t) {
    std::string r;
    for (char c : t) {
        // The limit counts bytes, but the cut waits for the start of a UTF-8 character: a two-byte
        // letter beginning at byte 39 is kept whole, giving 41 bytes before the ellipsis.
        if (r.size() >= 40 && (static_cast<unsigned char>(c) & 0xC0) != 0x80) return r + "…";
        r += c == '\n' ? ' ' : c;
    }
    return r;
}

// A context for measuring text before any page exists, set up like a page's.
PangoContext* contextoMedida() {
    static PangoFontMap* mapa = nullptr;
    static PangoContext* ctx = nullptr;
    PangoFontMap* actual = RegistroFuentes::proceso().mapa();
    // The context is shared by all paragraphs and rebuilt only when the registry's font map is
    // another one.
    if (ctx && mapa == actual) return ctx;
    if (ctx) g_object_unref(ctx);
    mapa = actual;
    ctx = nuevoContextoPango(actual);
    return ctx;
}

}  // namespace

std::pair<double, double> Flowable::wrap(double, double) {
    return {width, height};
}

Story Flowable::split(double, double) {
    return {};
}

void Flowable::drawOn(Canvas& canvas, double x, double y, double _sW) {
    if (_sW > 0) {
        // With 100 points to spare, a centred element moves 50 to the right, a right-aligned one
        // 100, a left-aligned one none.
        if (hAlign == Alineacion::Centro) x += _sW / 2;
        if (hAlign == Alineacion::Derecha) x += _sW;
    }
    canvas.saveState();
    canvas.translate(x, y);
    // canv is valid only while draw runs; it is cleared on both ways out, so no element keeps a
    // pointer to a finished page's canvas.
    canv = &canvas;
    try {
        draw();
    } catch (...) {
        canv = nullptr;
        canvas.restoreState();
        throw;
    }
    canv = nullptr;
    canvas.restoreState();
}

std::string Spacer::descripcion() const {
    return "espacio de " + numero(height) + " pt";
}

// ---- KeepTogether

std::pair<double, double> KeepTogether::wrap(double availWidth, double availHeight) {
    // The sizes are kept for draw, one per element in the same order, so a repeated wrap must
    // start from an empty list. Each element is offered the full height; the caller compares the
    // sum with the room. Sizes 100 x 20 and 80 x 30 give 100 x 50.
    tamanos_.clear();
    double w = 0, h = 0;
    for (auto& f : contenido_) {
        auto t = f->wrap(availWidth, availHeight);
        tamanos_.push_back(t);
        w = std::max(w, t.first);
        h += t.second;
    }
    width = w;
    height = h;
    return {w, h};
}

Story KeepTogether::split(double, double) {
    // The document tries the whole group on a fresh page; there it is laid out piece by piece.
    return contenido_;
}

void KeepTogether::draw() {
    // Goes down from the top edge, because y grows upwards. Needs an earlier wrap, which fills
    // tamanos_. In a group of 100 x 50, elements 20 and 30 high land at y = 30 and y = 0.
    double y = height;
    for (std::size_t i = 0; i < contenido_.size(); ++i) {
        auto [w, h] = tamanos_[i];
        y -= h;
        contenido_[i]->drawOn(*canv, 0, y, std::max(0.0, width - w));
    }
}

// ---- Image

Image::Image(std::shared_ptr<const Imagen> imagen, double ancho, double alto)
    : imagen_(std::move(imagen)) {
    // Each side is chosen separately, one point per pixel when missing, so the proportions are not
    // kept: 800 x 600 pixels with only ancho = 200 become 200 x 600 points.
    width = ancho > 0 ? ancho : imagen_->anchoPixeles();
    height = alto > 0 ? alto : imagen_->altoPixeles();
}

void Image::draw() {
    canv->drawImage(*imagen_, 0, 0, width, height);
}

std::string Image::descripcion() const {
    return "imagen " + imagen_->archivo().filename().string();
}

// ---- Paragraph

struct Paragraph::Capa {
    PangoLayout* capa = nullptr;
    double ancho = 0;
    // Not owned here, only compared; the layout holds its own reference to the context, so the
    // address cannot be reused while this lives.
    PangoContext* contexto = nullptr;
    ~Capa() {
        if (capa) g_object_unref(capa);
    }
};

Paragraph::Paragraph(std::string_view marcado, ParagraphStyle estilo)
    : tramos_(analizarMarcado(marcado)), estilo_(std::move(estilo)) {
    hAlign = Alineacion::Izquierda;
}

Paragraph::Paragraph(std::vector<Tramo> tramos, ParagraphStyle estilo, bool continuacion)
    : tramos_(std::move(tramos)), estilo_(std::move(estilo)), continuacion_(continuacion) {
    hAlign = Alineacion::Izquierda;
}

std::string Paragraph::texto() const {
    std::string t;
    for (const auto& r : tramos_) t += r.texto;
    return t;
}

std::string Paragraph::descripcion() const {
    return "párrafo «" + resumen(texto()) + "»";
}

std::shared_ptr<Paragraph::Capa> Paragraph::disponer(double ancho) const {
    PangoContext* contexto = contextoMedida();
    // The layout does not depend on height, so the width and the context are enough as a key. The
    // runs and style do not change after construction, and split sets justificarUltima_ before the
    // new part is first laid out.
    if (capa_ && capa_->ancho == ancho && capa_->contexto == contexto) return capa_;
    RegistroFuentes& reg = RegistroFuentes::proceso();
    if (!reg.registrada(estilo_.fontName))
        throw ErrorFuente("La fuente " + estilo_.fontName + " no está registrada");
    auto c = std::make_shared<Capa>();
    c->ancho = ancho;
    c->contexto = contexto;
    c->capa = pango_layout_new(contexto);
    std::string texto;
    PangoAttrList* attrs = pango_attr_list_new();
    for (const auto& t : tramos_) {
        // Pango counts attribute ranges in UTF-8 bytes, as size() does: runs "Hola " and "mundo"
        // cover 0 to 5 and 5 to 10.
        auto inicio = static_cast<guint>(texto.size());
        texto += t.texto;
        auto fin = static_cast<guint>(texto.size());
        std::string base = t.fuente.empty() ? estilo_.fontName : t.fuente;
        std::string fuente = reg.variante(base, t.negrita, t.cursiva);
        if (!reg.registrada(fuente))
            throw ErrorFuente("La fuente " + fuente + " no está registrada");
        // At size 10, raised or lowered text is set at 7 points, with its baseline 4 points up or
        // 2 points down.
        double tamano = t.vertical ? estilo_.fontSize * 0.7 : estilo_.fontSize;
        auto poner = [&](PangoAttribute* a) {
            a->start_index = inicio;
            a->end_index = fin;
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(attrs, a);
        };
        poner(pango_attr_family_new(fuente.c_str()));
        poner(pango_attr_size_new_absolute(static_cast<int>(std::lround(tamano * PANGO_SCALE))));
        if (t.vertical)
            poner(pango_attr_rise_new(static_cast<int>(
                std::lround((t.vertical > 0 ? 0.4 : -0.2) * estilo_.fontSize * PANGO_SCALE))));
        Color col = t.color.value_or(estilo_.textColor);
        auto g = [](double v) { return static_cast<guint16>(std::lround(v * 65535)); };
        poner(pango_attr_foreground_new(g(col.r), g(col.g), g(col.b)));
    }
    pango_layout_set_text(c->capa, texto.c_str(), static_cast<int>(texto.size()));
    pango_layout_set_attributes(c->capa, attrs);
    pango_attr_list_unref(attrs);
    // Indents wider than the room would make this negative, and Pango uses -1 for no wrapping at
    // all; one point is the least.
    double util = std::max(1.0, ancho - estilo_.leftIndent - estilo_.rightIndent);
    pango_layout_set_width(c->capa, static_cast<int>(util * PANGO_SCALE));
    pango_layout_set_wrap(c->capa, PANGO_WRAP_WORD);
    // The rest of a split paragraph starts in mid-text, so it gets no first-line indent.
    if (!continuacion_)
        pango_layout_set_indent(c->capa, static_cast<int>(estilo_.firstLineIndent * PANGO_SCALE));
    switch (estilo_.alignment) {
        case TA_CENTER:
            pango_layout_set_alignment(c->capa, PANGO_ALIGN_CENTER);
            break;
        case TA_RIGHT:
            pango_layout_set_alignment(c->capa, PANGO_ALIGN_RIGHT);
            break;
        case TA_JUSTIFY:
            pango_layout_set_justify(c->capa, TRUE);
            pango_layout_set_justify_last_line(c->capa, justificarUltima_);
            break;
        case TA_LEFT:
            break;
    }
    capa_ = c;
    return c;
}

std::pair<double, double> Paragraph::wrap(double availWidth, double) {
    auto c = disponer(availWidth);
    // Pango reports one line even for an empty text; without runs the paragraph must take no
    // height.
    lineas_ = tramos_.empty() ? 0 : pango_layout_get_line_count(c->capa);
    anchoDispuesto_ = availWidth;
    width = availWidth;
    height = lineas_ * estilo_.leading;
    return {width, height};
}

namespace {

// The runs from byte `desde` to byte `hasta` of their joined text.
std::vector<Tramo> cortar(const std::vector<Tramo>& tramos, std::size_t desde, std::size_t hasta) {
    std::vector<Tramo> r;
    std::size_t pos = 0;
    for (const auto& t : tramos) {
        std::size_t a = pos, b = pos + t.texto.size();
        pos = b;
        // The part of the run inside the cut, both as half-open byte ranges. With "Hola " and
        // "mundo cruel" cut from 0 to 11, the second run gives "mundo ", and the trimming below
        // leaves "mundo". The copy keeps the run's format and link.
        std::size_t i = std::max(a, desde), j = std::min(b, hasta);
        if (i >= j) continue;
        Tramo c = t;
        c.texto = t.texto.substr(i - a, j - i);
        r.push_back(std::move(c));
    }
    // Spaces at the cut would show as an indent or a ragged edge. A run left empty is removed, so
    // the trimming goes on into the next one.
    while (!r.empty() && !r.front().texto.empty() && r.front().texto.front() == ' ') {
        r.front().texto.erase(0, 1);
        if (r.front().texto.empty()) r.erase(r.begin());
    }
    while (!r.empty() && !r.back().texto.empty() && r.back().texto.back() == ' ') {
        r.back().texto.pop_back();
        if (r.back().texto.empty()) r.pop_back();
    }
    return r;
}

}  // namespace

Story Paragraph::split(double availWidth, double availHeight) {
    wrap(availWidth, availHeight);
    // Whole lines that fit: 40 points at a leading of 12 hold 3. The tolerance keeps an exact 36
    // from coming out as 2.
    int caben = static_cast<int>(std::floor((availHeight + 1e-6) / estilo_.leading));
    if (caben <= 0 || caben >= lineas_) return {};
    auto c = disponer(availWidth);
    // Lines count from 0, so line number caben is the first that does not fit, and its start is
    // the byte where the rest begins.
    std::size_t corte =
        static_cast<std::size_t>(pango_layout_get_line_readonly(c->capa, caben)->start_index);
    std::size_t total = 0;
    for (const auto& t : tramos_) total += t.texto.size();
    auto primero = std::shared_ptr<Paragraph>(
        new Paragraph(cortar(tramos_, 0, corte), estilo_, continuacion_));
    primero->justificarUltima_ = true;  // its last line goes on in the rest
    auto resto =
        std::shared_ptr<Paragraph>(new Paragraph(cortar(tramos_, corte, total), estilo_, true));
    // Passed on because this paragraph may itself be the first part of an earlier cut.
    resto->justificarUltima_ = justificarUltima_;
    return {primero, resto};
}

void Paragraph::draw() {
    if (tramos_.empty()) return;
    double ancho = anchoDispuesto_ > 0 ? anchoDispuesto_ : width;
    auto c = disponer(ancho);
    cairo_t* cr = canv->cairo();
    actualizarCapa(cr, c->capa);
    PangoLayoutIter* it = pango_layout_get_iter(c->capa);
    int k = 0;
    do {
        PangoLayoutLine* linea = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logico;
        pango_layout_iter_get_line_extents(it, nullptr, &logico);
        double x = estilo_.leftIndent + logico.x / static_cast<double>(PANGO_SCALE);
        // Baselines follow the style's leading, not Pango's own line heights; only the horizontal
        // position comes from Pango. Three lines of size 10 and leading 12 are 36 high, with
        // baselines at 26, 14 and 2.
        double y = height - estilo_.fontSize - k * estilo_.leading;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Pango draws with y downwards and the page has y upwards; the flip about the baseline
        // keeps the letters upright.
        cairo_scale(cr, 1, -1);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout_line(cr, linea);
        cairo_restore(cr);
        // Links of this line.
        std::size_t pos = 0;
        for (const auto& t : tramos_) {
            std::size_t a = pos, b = pos + t.texto.size();
            pos = b;
            if (t.enlace.empty()) continue;
            auto l0 = static_cast<std::size_t>(linea->start_index);
            auto l1 = l0 + static_cast<std::size_t>(linea->length);
            // A link that runs over several lines gets one box on each, covering only its bytes in
            // that line.
            std::size_t i = std::max(a, l0), j = std::min(b, l1);
            if (i >= j) continue;
            int xi = 0, xj = 0;
            pango_layout_line_index_to_x(linea, static_cast<int>(i), FALSE, &xi);
            pango_layout_line_index_to_x(linea, static_cast<int>(j), FALSE, &xj);
            // In right-to-left text the later byte lies further left, so the two ends are put in
            // order.
            double x0 = std::min(xi, xj) / static_cast<double>(PANGO_SCALE);
            double x1 = std::max(xi, xj) / static_cast<double>(PANGO_SCALE);
            // The box reaches from a quarter of the font size below the baseline to 0.95 of it
            // above: at size 10, from y - 2.5 to y + 9.5.
            canv->linkURL(t.enlace, x + x0, y - 0.25 * estilo_.fontSize, x1 - x0,
                          1.2 * estilo_.fontSize);
        }
        ++k;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
}

// ---- ListItem

ListItem::ListItem(std::shared_ptr<Paragraph> parrafo, Color colorVinieta, double tamanoVinieta)
    : parrafo_(std::move(parrafo)), color_(colorVinieta), tamano_(tamanoVinieta) {
    hAlign = Alineacion::Izquierda;
}

std::pair<double, double> ListItem::wrap(double availWidth, double availHeight) {
    auto t = parrafo_->wrap(availWidth, availHeight);
    width = t.first;
    // An empty paragraph has no height, but the bullet still needs a line. There is no split here,
    // so an item that does not fit moves whole to the next page.
    height = std::max(t.second, parrafo_->style().leading);
    return {width, height};
}

void ListItem::draw() {
    const ParagraphStyle& e = parrafo_->style();
    double base = height - e.fontSize;
    canv->setFillColor(color_);
    canv->setStrokeColor(color_);
    // The square is centred 0.35 of the font size above the first baseline: at size 10 with a side
    // of 5 it spans 1 to 6 points above it. The style's leftIndent has to keep the text clear of
    // it.
    canv->rect(e.bulletIndent, base + 0.35 * e.fontSize - tamano_ / 2, tamano_, tamano_, false,
               true);
    // Lines the paragraph's top up with the item's, also when the item is the taller of the two.
    parrafo_->drawOn(*canv, 0, height - parrafo_->height);
}

}  // namespace norv::pdf::maquetacion
