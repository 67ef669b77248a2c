// Tables: cells hold text, a paragraph, an element or a list of elements. Style commands
// apply in order, later over earlier; negative cell indexes count from the end.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "norv/pdf/maquetacion/flowables.h"

namespace norv::pdf::maquetacion {

using Cell = std::variant<std::string, FlowablePtr, Story>;

struct CellIndex {
    int col, row;
};

// One style command: SPAN, GRID, BOX, LINEABOVE, LINEBELOW, LINEBEFORE, LINEAFTER,
// BACKGROUND, ALIGN, VALIGN, TOPPADDING, BOTTOMPADDING, LEFTPADDING, RIGHTPADDING,
// FONTNAME, FONTSIZE, LEADING, TEXTCOLOR.
struct TableCommand {
    std::string op;
    CellIndex desde, hasta;
    double ancho = 0;   // line width, padding, font size or leading
    Color color{};      // line, background or text colour
    std::string valor;  // ALIGN / VALIGN value or font name
};

TableCommand span(CellIndex a, CellIndex b);
TableCommand lineCmd(std::string op, CellIndex a, CellIndex b, double ancho, Color c);
TableCommand background(CellIndex a, CellIndex b, Color c);
TableCommand align(std::string op, CellIndex a, CellIndex b, std::string valor);
TableCommand padding(std::string op, CellIndex a, CellIndex b, double valor);

using TableStyle = std::vector<TableCommand>;

class Table : public Flowable {
  public:
    // No column widths: equal shares of the width; no row heights: the tallest cell.
    // Throws std::invalid_argument for ragged rows or a command of unknown name.
    Table(std::vector<std::vector<Cell>> datos, std::vector<double> colWidths = {},
          std::vector<double> rowHeights = {}, TableStyle estilo = {});
    void setStyle(const TableStyle& estilo);
    std::pair<double, double> wrap(double availWidth, double availHeight) override;
    Story split(double availWidth, double availHeight) override;
    void draw() override;
    std::string descripcion() const override;
    int filas() const { return static_cast<int>(datos_.size()); }
    int columnas() const { return columnas_; }

  private:
    struct EstiloCelda {
        std::string align = "LEFT", valign = "BOTTOM";
        double top = 3, bottom = 3, left = 6, right = 6;
        std::string fuente = "Arial";
        double tamano = 10, leading = 12;
        Color texto = colors::black;
    };
    struct Linea {
        double x0, y0, x1, y1, ancho;
        Color color;
    };
    struct Rango {
        int c0, r0, c1, r1;
    };
    Rango rango(const TableCommand& c) const;
    const Rango* spanDe(int c, int r) const;
    void calcular(double availWidth);
    std::vector<std::vector<Cell>> datos_;
    std::vector<double> anchosPedidos_, altosPedidos_;
    TableStyle comandos_;
    int columnas_ = 0;
    std::vector<std::vector<EstiloCelda>> estilos_;
    std::vector<Rango> spans_;
    std::vector<double> anchos_, altos_;
};

}  // namespace norv::pdf::maquetacion
