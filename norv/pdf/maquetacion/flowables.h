// Story elements: each is asked for its size (wrap), may split to fit the room left, and
// draws itself at a point of the page (drawOn, which saves the canvas state around draw).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "norv/pdf/maquetacion/canvas.h"
#include "norv/pdf/maquetacion/imagen.h"
#include "norv/pdf/maquetacion/marcado.h"

namespace norv::pdf::maquetacion {

class Flowable;
using FlowablePtr = std::shared_ptr<Flowable>;
using Story = std::vector<FlowablePtr>;

class Flowable {
  public:
    virtual ~Flowable() = default;
    // The size the element takes in the given room; zero unless the element says otherwise.
    virtual std::pair<double, double> wrap(double availWidth, double availHeight);
    // wrap for an element drawn straight on a page (page callbacks), outside the frame.
    std::pair<double, double> wrapOn(Canvas&, double availWidth, double availHeight) {
        return wrap(availWidth, availHeight);
    }
    // The element cut to fit availHeight and its rest; empty when it cannot be cut.
    virtual Story split(double availWidth, double availHeight);
    // Draws with the origin at (x, y), placed by hAlign inside `_sW` points of spare width.
    void drawOn(Canvas& canvas, double x, double y, double _sW = 0);
    // Draws in the element's own coordinates, on `canv`.
    virtual void draw() {}
    // How an error names the element.
    virtual std::string descripcion() const { return "elemento"; }
    virtual bool esSaltoPagina() const { return false; }
    // Spacers stay at a page's top; other elements follow the same rule.
    Alineacion hAlign = Alineacion::Centro;
    double width = 0, height = 0;

  protected:
    Canvas* canv = nullptr;
};

class Spacer : public Flowable {
  public:
    Spacer(double ancho, double alto) {
        width = ancho;
        height = alto;
    }
    std::pair<double, double> wrap(double, double) override { return {width, height}; }
    std::string descripcion() const override;
};

class PageBreak : public Flowable {
  public:
    bool esSaltoPagina() const override { return true; }
    std::string descripcion() const override { return "salto de página"; }
};

// Its elements on one page when they fit there; otherwise they start a new page.
class KeepTogether : public Flowable {
  public:
    explicit KeepTogether(Story contenido) : contenido_(std::move(contenido)) {}
    std::pair<double, double> wrap(double availWidth, double availHeight) override;
    Story split(double availWidth, double availHeight) override;
    void draw() override;
    std::string descripcion() const override { return "grupo de elementos"; }

  private:
    Story contenido_;
    std::vector<std::pair<double, double>> tamanos_;
};

// A picture stretched into width x height points; the picture's pixel size when not given.
class Image : public Flowable {
  public:
    Image(std::shared_ptr<const Imagen> imagen, double ancho = 0, double alto = 0);
    std::pair<double, double> wrap(double, double) override { return {width, height}; }
    void draw() override;
    std::string descripcion() const override;

  private:
    std::shared_ptr<const Imagen> imagen_;
};

enum TextAlign { TA_LEFT, TA_CENTER, TA_RIGHT, TA_JUSTIFY };

struct ParagraphStyle {
    std::string name = "normal";
    std::string fontName = "Arial";
    double fontSize = 10;
    double leading = 12;
    Color textColor = colors::black;
    TextAlign alignment = TA_LEFT;
    double leftIndent = 0, rightIndent = 0, firstLineIndent = 0;
    double bulletIndent = 0, bulletFontSize = 10;
    std::string bulletFontName = "Symbol", bulletAnchor = "start";
};

// Text with inline markup, wrapped to the width: height = lines x leading.
class Paragraph : public Flowable {
  public:
    Paragraph(std::string_view marcado, ParagraphStyle estilo);
    std::pair<double, double> wrap(double availWidth, double availHeight) override;
    Story split(double availWidth, double availHeight) override;
    void draw() override;
    std::string descripcion() const override;
    const std::vector<Tramo>& tramos() const { return tramos_; }
    const ParagraphStyle& style() const { return estilo_; }
    int lineas() const { return lineas_; }
    // Plain text of the paragraph, as it is set.
    std::string texto() const;

  private:
    Paragraph(std::vector<Tramo> tramos, ParagraphStyle estilo, bool continuacion);
    struct Capa;
    // The paragraph laid out at `ancho`: the last layout while the width and the measuring
    // context stay the same (size, split and drawing ask for the same one).
    std::shared_ptr<Capa> disponer(double ancho) const;
    mutable std::shared_ptr<Capa> capa_;
    std::vector<Tramo> tramos_;
    ParagraphStyle estilo_;
    bool continuacion_ = false;
    bool justificarUltima_ = false;  // the first part of a split justified paragraph
    double anchoDispuesto_ = -1;
    int lineas_ = 0;
};

// One list item with a coloured square as its bullet.
class ListItem : public Flowable {
  public:
    ListItem(std::shared_ptr<Paragraph> parrafo, Color colorVinieta, double tamanoVinieta = 5);
    std::pair<double, double> wrap(double availWidth, double availHeight) override;
    void draw() override;
    std::string descripcion() const override { return "elemento de lista"; }

  private:
    std::shared_ptr<Paragraph> parrafo_;
    Color color_;
    double tamano_;
};

}  // namespace norv::pdf::maquetacion
