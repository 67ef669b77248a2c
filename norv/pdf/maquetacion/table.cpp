/*
 * Lays out and paints a grid of cells from a list of style commands. calcular() turns the commands
 * into cell styles, merged ranges, column widths and row heights; wrap() and split() both run it,
 * and draw() reads what it left, so one of them must come before draw(). split() cuts between rows
 * and builds two new tables with the commands renumbered. draw() paints backgrounds, then
 * contents, then lines, with y growing upwards from the table's lower edge.
 */
#include "norv/pdf/maquetacion/table.h"

#include <cairo.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace norv::pdf::maquetacion {

TableCommand span(CellIndex a, CellIndex b) {
    return {"SPAN", a, b, 0, {}, ""};
}
TableCommand lineCmd(std::string op, CellIndex a, CellIndex b, double ancho, Color c) {
    return {std::move(op), a, b, ancho, c, ""};
}
TableCommand background(CellIndex a, CellIndex b, Color c) {
    return {"BACKGROUND", a, b, 0, c, ""};
}
TableCommand align(std::string op, CellIndex a, CellIndex b, std::string valor) {
    return {std::move(op), a, b, 0, {}, std::move(valor)};
}
TableCommand padding(std::string op, CellIndex a, CellIndex b, double valor) {
    return {std::move(op), a, b, valor, {}, ""};
}

namespace {

// The names setStyle() lets through. calcular() and draw() compare op with the same literals, so a
// name added here without a branch there would be accepted and do nothing.
const char* kComandos[] = {"SPAN",          "GRID",        "BOX",          "INNERGRID",
                           "LINEABOVE",     "LINEBELOW",   "LINEBEFORE",   "LINEAFTER",
                           "BACKGROUND",    "ALIGN",       "VALIGN",       "TOPPADDING",
                           "BOTTOMPADDING", "LEFTPADDING", "RIGHTPADDING", "FONTNAME",
                           "FONTSIZE",      "LEADING",     "TEXTCOLOR"};

bool esLinea(const std::string& op) {
    return op == "GRID" || op == "BOX" || op == "INNERGRID" || op == "LINEABOVE" ||
           op == "LINEBELOW" || op == "LINEBEFORE" || op == "LINEAFTER";
}

// A final newline adds no line, as std::getline works: "a\nb\n" gives two, "a\n\nb" three. Row
// height and drawing both count lines through this function, so they agree.
std::vector<std::string> lineasTexto(const std::string& t) {
    std::vector<std::string> r;
    std::stringstream ss(t);
    std::string l;
    while (std::getline(ss, l)) r.push_back(l);
    // Empty text still counts as one line: with default leading and padding it asks for 12 + 3 + 3
    // = 18.
    if (r.empty()) r.push_back("");
    return r;
}

}  // namespace

Table::Table(std::vector<std::vector<Cell>> datos, std::vector<double> colWidths,
             std::vector<double> rowHeights, TableStyle estilo)
    : datos_(std::move(datos)),
      anchosPedidos_(std::move(colWidths)),
      altosPedidos_(std::move(rowHeights)) {
    // The first row fixes the column count. calcular() and draw() index cells, widths and heights
    // without testing bounds, relying on the checks below.
    columnas_ = datos_.empty() ? 0 : static_cast<int>(datos_.front().size());
    for (const auto& f : datos_)
        if (static_cast<int>(f.size()) != columnas_)
            throw std::invalid_argument("Tabla con filas de distinto número de celdas");
    if (!anchosPedidos_.empty() && static_cast<int>(anchosPedidos_.size()) != columnas_)
        throw std::invalid_argument("Tabla: anchos de columna y columnas no coinciden");
    if (!altosPedidos_.empty() && altosPedidos_.size() != datos_.size())
        throw std::invalid_argument("Tabla: altos de fila y filas no coinciden");
    setStyle(estilo);
}

// Appends to the commands already held. Call wrap() again afterwards: draw() takes backgrounds and
// lines straight from the commands, but paddings, fonts and spans from the last calcular().
void Table::setStyle(const TableStyle& estilo) {
    for (const auto& c : estilo) {
        if (std::none_of(std::begin(kComandos), std::end(kComandos),
                         [&](const char* n) { return c.op == n; }))
            throw std::invalid_argument("Orden de estilo de tabla desconocida: " + c.op);
        comandos_.push_back(c);
    }
}

std::string Table::descripcion() const {
    return "tabla de " + std::to_string(filas()) + " filas y " + std::to_string(columnas_) +
           " columnas";
}

// Turns a command's corners into an inclusive range inside the table; with 4 columns, -1 becomes
// 3. A range wholly outside comes back empty, which callers must test for: columns 5 to 6 of 4
// give c0 = 5 and c1 = 3.
Table::Rango Table::rango(const TableCommand& c) const {
    auto norm = [](int v, int n) { return v < 0 ? v + n : v; };
    Rango r{norm(c.desde.col, columnas_), norm(c.desde.row, filas()), norm(c.hasta.col, columnas_),
            norm(c.hasta.row, filas())};
    // The swap comes before the clamping; done afterwards it would turn an empty range such as 5
    // to 3 into a real one.
    if (r.c0 > r.c1) std::swap(r.c0, r.c1);
    if (r.r0 > r.r1) std::swap(r.r0, r.r1);
    r.c0 = std::max(r.c0, 0);
    r.r0 = std::max(r.r0, 0);
    r.c1 = std::min(r.c1, columnas_ - 1);
    r.r1 = std::min(r.r1, filas() - 1);
    return r;
}

// Where spans overlap, the first one holding the cell wins. The pointer refers into spans_ and is
// invalid after the next calcular().
const Table::Rango* Table::spanDe(int c, int r) const {
    for (const auto& s : spans_)
        if (c >= s.c0 && c <= s.c1 && r >= s.r0 && r <= s.r1) return &s;
    return nullptr;
}

void Table::calcular(double availWidth) {
    int nf = filas();
    // Styles and spans start afresh, so repeated calls, for instance with another width, don't
    // pile up.
    estilos_.assign(static_cast<std::size_t>(nf),
                    std::vector<EstiloCelda>(static_cast<std::size_t>(columnas_)));
    spans_.clear();
    for (const auto& cmd : comandos_) {
        Rango g = rango(cmd);
        if (g.c0 > g.c1 || g.r0 > g.r1) continue;
        if (cmd.op == "SPAN") {
            spans_.push_back(g);
            continue;
        }
        for (int r = g.r0; r <= g.r1; ++r)
            for (int c = g.c0; c <= g.c1; ++c) {
                EstiloCelda& e = estilos_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (cmd.op == "ALIGN") e.align = cmd.valor == "CENTRE" ? "CENTER" : cmd.valor;
                if (cmd.op == "VALIGN") e.valign = cmd.valor;
                if (cmd.op == "TOPPADDING") e.top = cmd.ancho;
                if (cmd.op == "BOTTOMPADDING") e.bottom = cmd.ancho;
                if (cmd.op == "LEFTPADDING") e.left = cmd.ancho;
                if (cmd.op == "RIGHTPADDING") e.right = cmd.ancho;
                if (cmd.op == "FONTNAME") e.fuente = cmd.valor;
                if (cmd.op == "FONTSIZE") e.tamano = cmd.ancho;
                if (cmd.op == "LEADING") e.leading = cmd.ancho;
                if (cmd.op == "TEXTCOLOR") e.texto = cmd.color;
            }
    }
    if (!anchosPedidos_.empty())
        anchos_ = anchosPedidos_;
    else
        anchos_.assign(static_cast<std::size_t>(columnas_),
                       columnas_ ? availWidth / columnas_ : 0.0);
    altos_.assign(static_cast<std::size_t>(nf), 0.0);
    for (int r = 0; r < nf; ++r) {
        if (!altosPedidos_.empty()) {
            altos_[static_cast<std::size_t>(r)] = altosPedidos_[static_cast<std::size_t>(r)];
            continue;
        }
        double alto = 0;
        for (int c = 0; c < columnas_; ++c) {
            const Rango* s = spanDe(c, r);
            // Cells hidden under a span add nothing to the row, and neither does the owner of a
            // span over several rows, whose height belongs to no single row. A span within one row
            // is measured at its owner, over the summed widths.
            if (s && (s->c0 != c || s->r0 != r || s->r1 != s->r0)) continue;
            double w = 0;
            for (int k = c; k <= (s ? s->c1 : c); ++k) w += anchos_[static_cast<std::size_t>(k)];
            const EstiloCelda& e =
                estilos_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            double util = std::max(0.0, w - e.left - e.right);
            double h = 0;
            const Cell& celda = datos_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (auto t = std::get_if<std::string>(&celda)) {
                h = static_cast<double>(lineasTexto(*t).size()) * e.leading;
            } else if (auto f = std::get_if<FlowablePtr>(&celda)) {
                // The huge height lets the element report its natural height, whatever room the
                // page has. A null element counts as 0, leaving just the padding.
                if (*f) h = (*f)->wrap(util, 1e9).second;
            } else {
                for (const auto& f : std::get<Story>(celda)) h += f->wrap(util, 1e9).second;
            }
            alto = std::max(alto, h + e.top + e.bottom);
        }
        altos_[static_cast<std::size_t>(r)] = alto;
    }
    width = std::accumulate(anchos_.begin(), anchos_.end(), 0.0);
    height = std::accumulate(altos_.begin(), altos_.end(), 0.0);
}

std::pair<double, double> Table::wrap(double availWidth, double) {
    calcular(availWidth);
    return {width, height};
}

// Returns two tables, or nothing when no row fits or all of them do; a row is never cut inside.
Story Table::split(double availWidth, double availHeight) {
    calcular(availWidth);
    int n = 0;
    double acumulado = 0;
    while (n < filas() && acumulado + altos_[static_cast<std::size_t>(n)] <= availHeight + 1e-6)
        acumulado += altos_[static_cast<std::size_t>(n++)];
    // Never between the rows of one span.
    for (bool cambio = true; cambio && n > 0;) {
        // Moving the cut to the start of one span may land it inside another, so the scan repeats
        // until nothing moves. With spans over rows 1 to 3 and 3 to 5 and a cut at 5, it goes to
        // 3, then to 1.
        cambio = false;
        for (const auto& s : spans_)
            if (s.r0 < n && s.r1 >= n) {
                n = s.r0;
                cambio = true;
            }
    }
    if (n <= 0 || n >= filas()) return {};
    auto parte = [&](int desde, int hasta) {
        std::vector<std::vector<Cell>> d(datos_.begin() + desde, datos_.begin() + hasta);
        std::vector<double> altos;
        if (!altosPedidos_.empty())
            altos.assign(altosPedidos_.begin() + desde, altosPedidos_.begin() + hasta);
        TableStyle estilo;
        for (const auto& cmd : comandos_) {
            // Resolved against the whole table before clipping, since -1 would name another row in
            // a piece. Rows 0 to -1 of 10, cut at 4, become 0 to 3 in the first piece and 0 to 5
            // in the second, so a BOX over them closes round both pieces.
            Rango g = rango(cmd);
            int r0 = std::max(g.r0, desde), r1 = std::min(g.r1, hasta - 1);
            if (r0 > r1 || g.c0 > g.c1) continue;
            TableCommand c = cmd;
            c.desde = {g.c0, r0 - desde};
            c.hasta = {g.c1, r1 - desde};
            estilo.push_back(c);
        }
        // Passing on the computed widths keeps the columns of both pieces aligned, even when they
        // were equal shares.
        auto t =
            std::make_shared<Table>(std::move(d), anchos_, std::move(altos), std::move(estilo));
        t->hAlign = hAlign;
        return t;
    };
    return {parte(0, n), parte(n, filas())};
}

void Table::draw() {
    int nf = filas();
    // Column edges run from 0 rightwards, row edges from the table height down to 0, with one more
    // edge than cells. Y(r) is the top of row r and Y(r + 1) its bottom.
    std::vector<double> xs(static_cast<std::size_t>(columnas_) + 1, 0.0),
        ys(static_cast<std::size_t>(nf) + 1, height);
    for (int c = 0; c < columnas_; ++c)
        xs[static_cast<std::size_t>(c) + 1] =
            xs[static_cast<std::size_t>(c)] + anchos_[static_cast<std::size_t>(c)];
    for (int r = 0; r < nf; ++r)
        ys[static_cast<std::size_t>(r) + 1] =
            ys[static_cast<std::size_t>(r)] - altos_[static_cast<std::size_t>(r)];
    auto X = [&](int c) { return xs[static_cast<std::size_t>(c)]; };
    auto Y = [&](int r) { return ys[static_cast<std::size_t>(r)]; };

    for (const auto& cmd : comandos_) {
        if (cmd.op != "BACKGROUND") continue;
        Rango g = rango(cmd);
        if (g.c0 > g.c1 || g.r0 > g.r1) continue;
        canv->setFillColor(cmd.color);
        canv->rect(X(g.c0), Y(g.r1 + 1), X(g.c1 + 1) - X(g.c0), Y(g.r0) - Y(g.r1 + 1), false, true);
    }

    for (int r = 0; r < nf; ++r)
        for (int c = 0; c < columnas_; ++c) {
            const Rango* s = spanDe(c, r);
            // A span is drawn once, from its upper left cell, over the merged rectangle; the
            // contents of the cells it hides are not drawn.
            if (s && (s->c0 != c || s->r0 != r)) continue;
            int c1 = s ? s->c1 : c, r1 = s ? s->r1 : r;
            double x0 = X(c), w = X(c1 + 1) - X(c), y0 = Y(r1 + 1), h = Y(r) - Y(r1 + 1);
            const EstiloCelda& e =
                estilos_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const Cell& celda = datos_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (auto t = std::get_if<std::string>(&celda)) {
                if (t->empty()) continue;
                auto lineas = lineasTexto(*t);
                double n = static_cast<double>(lineas.size());
                // Baseline of the first line: the top of the text block less the font size. With
                // the defaults and a row 18 high, top gives 18 - 3 - 10 = 5, middle (3 + 18 - 3 +
                // 12) / 2 - 10 = 5 and bottom 3 + 12 - 10 = 5; a taller row sets them apart.
                double y = e.valign == "TOP" ? y0 + h - e.top - e.tamano
                           : e.valign == "MIDDLE"
                               ? y0 + (e.bottom + h - e.top + n * e.leading) / 2 - e.tamano
                               : y0 + e.bottom + n * e.leading - e.tamano;
                canv->saveState();
                canv->setFont(e.fuente, e.tamano);
                canv->setFillColor(e.texto);
                for (const auto& l : lineas) {
                    if (e.align == "RIGHT")
                        canv->drawRightString(x0 + w - e.right, y, l);
                    else if (e.align == "CENTER")
                        canv->drawCentredString(x0 + (e.left + w - e.right) / 2, y, l);
                    else
                        canv->drawString(x0 + e.left, y, l);
                    y -= e.leading;
                }
                canv->restoreState();
                continue;
            }
            Story elementos;
            if (auto f = std::get_if<FlowablePtr>(&celda)) {
                if (*f) elementos.push_back(*f);
            } else {
                elementos = std::get<Story>(celda);
            }
            double util = std::max(0.0, w - e.left - e.right);
            std::vector<std::pair<double, double>> tam;
            double total = 0;
            for (auto& f : elementos) {
                // Elements are measured before the first is placed, because middle and bottom need
                // the total height. This wrap also gives a nested Table the layout its draw()
                // reads.
                tam.push_back(f->wrap(util, 1e9));
                total += tam.back().second;
            }
            double y = e.valign == "TOP"      ? y0 + h - e.top
                       : e.valign == "MIDDLE" ? y0 + (e.bottom + h - e.top + total) / 2
                                              : y0 + e.bottom + total;
            for (std::size_t i = 0; i < elementos.size(); ++i) {
                auto [fw, fh] = tam[i];
                y -= fh;
                double x = e.align == "RIGHT"    ? x0 + w - e.right - fw
                           : e.align == "CENTER" ? x0 + (e.left + w - e.right - fw) / 2
                                                 : x0 + e.left;
                elementos[i]->drawOn(*canv, x, y);
            }
        }

    // Lines: each cell edge is one segment; edges inside a span are not drawn.
    auto dentroSpan = [&](int c0, int r0, int c1, int r1) {
        // An edge on the table's border has a cell on one side only, so no span can hide it.
        if (c0 < 0 || r0 < 0 || c1 >= columnas_ || r1 >= nf) return false;
        const Rango* a = spanDe(c0, r0);
        return a && a == spanDe(c1, r1);
    };
    // Square caps run half a line width past both ends, so segments meeting at a corner fill it
    // instead of leaving a notch.
    cairo_set_line_cap(canv->cairo(), CAIRO_LINE_CAP_SQUARE);
    for (const auto& cmd : comandos_) {
        if (!esLinea(cmd.op)) continue;
        Rango g = rango(cmd);
        if (g.c0 > g.c1 || g.r0 > g.r1) continue;
        canv->setStrokeColor(cmd.color);
        canv->setLineWidth(cmd.ancho);
        auto horizontal = [&](int fila, int c) {  // top edge of row `fila` at column c
            if (dentroSpan(c, fila - 1, c, fila)) return;
            canv->line(X(c), Y(fila), X(c + 1), Y(fila));
        };
        auto vertical = [&](int col, int r) {  // left edge of column `col` at row r
            if (dentroSpan(col - 1, r, col, r)) return;
            canv->line(X(col), Y(r), X(col), Y(r + 1));
        };
        bool caja = cmd.op == "GRID" || cmd.op == "BOX";
        bool interior = cmd.op == "GRID" || cmd.op == "INNERGRID";
        for (int c = g.c0; c <= g.c1; ++c) {
            // Edges g.r0 to g.r1 + 1 bound the rows of the range. For rows 0 to 2, BOX takes edges
            // 0 and 3, INNERGRID 1 and 2, GRID all four, LINEABOVE 0 to 2 and LINEBELOW 1 to 3.
            // The vertical loop below follows the same rule for columns.
            for (int f = g.r0; f <= g.r1 + 1; ++f) {
                bool borde = f == g.r0 || f == g.r1 + 1;
                if ((borde && caja) || (!borde && interior) ||
                    (cmd.op == "LINEABOVE" && f <= g.r1) || (cmd.op == "LINEBELOW" && f > g.r0))
                    horizontal(f, c);
            }
        }
        for (int r = g.r0; r <= g.r1; ++r) {
            for (int k = g.c0; k <= g.c1 + 1; ++k) {
                bool borde = k == g.c0 || k == g.c1 + 1;
                if ((borde && caja) || (!borde && interior) ||
                    (cmd.op == "LINEBEFORE" && k <= g.c1) || (cmd.op == "LINEAFTER" && k > g.c0))
                    vertical(k, r);
            }
        }
    }
}

}  // namespace norv::pdf::maquetacion
