// A page to draw on, with the report's drawing conventions: points (cm = 72/2.54), origin at
// the bottom left, y upwards. Text is set in registered fonts only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/pdf/maquetacion/color.h"
#include "norv/pdf/maquetacion/registroFuentes.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace norv::pdf::maquetacion {

inline constexpr double cm = 72.0 / 2.54;
inline constexpr double mm = cm / 10.0;
inline constexpr double inch = 72.0;
inline constexpr std::pair<double, double> A4{595.2755905511812, 841.8897637795277};

class Imagen;

// A path built with moveTo/lineTo, drawn by Canvas::drawPath.
class Path {
  public:
    void moveTo(double x, double y) { puntos_.push_back({x, y, true}); }
    void lineTo(double x, double y) { puntos_.push_back({x, y, false}); }
    void close() { cerrar_ = true; }

  private:
    friend class Canvas;
    struct Punto {
        double x, y;
        bool mover;
    };
    std::vector<Punto> puntos_;
    bool cerrar_ = false;
};

enum class Alineacion { Izquierda, Centro, Derecha };

class Canvas {
  public:
    // Draws on `cr` (one page of height `altoPagina` points) with the fonts of `fuentes`.
    Canvas(cairo_t* cr, double altoPagina, RegistroFuentes& fuentes = RegistroFuentes::proceso());
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void saveState();
    void restoreState();
    void translate(double dx, double dy);
    void scale(double sx, double sy);

    void setFillColor(const Color& c) { relleno_ = c; }
    void setStrokeColor(const Color& c) { trazo_ = c; }
    void setFillColorRGB(double r, double g, double b) { relleno_ = {r, g, b}; }
    void setStrokeColorRGB(double r, double g, double b) { trazo_ = {r, g, b}; }
    void setFillColorCMYK(double c, double m, double y, double k) {
        relleno_ = Color::cmyk(c, m, y, k);
    }
    void setStrokeColorCMYK(double c, double m, double y, double k) {
        trazo_ = Color::cmyk(c, m, y, k);
    }
    void setLineWidth(double w) { anchoLinea_ = w; }
    // Throws ErrorFuente when the name is not registered.
    void setFont(const std::string& nombre, double tamano);

    Path beginPath() const { return {}; }
    void drawPath(const Path& p, bool stroke = true, bool fill = false);
    void rect(double x, double y, double w, double h, bool stroke = true, bool fill = false);
    void line(double x1, double y1, double x2, double y2);

    // One line of text with its baseline at y, left, centred on x or ending at x.
    void drawString(double x, double y, std::string_view texto);
    void drawCentredString(double x, double y, std::string_view texto);
    void drawRightString(double x, double y, std::string_view texto);
    // Width of `texto` in the given registered font.
    double stringWidth(std::string_view texto, const std::string& fuente, double tamano);

    // The picture stretched into the box (x, y) - (x + w, y + h).
    void drawImage(const Imagen& imagen, double x, double y, double w, double h);
    // A link over the box; only http and https addresses (anything else is ignored).
    void linkURL(std::string_view uri, double x, double y, double w, double h);

    cairo_t* cairo() const { return cr_; }
    PangoContext* contextoPango();
    RegistroFuentes& fuentes() const { return fuentes_; }
    Color colorRelleno() const { return relleno_; }

  private:
    PangoLayout* capaTexto(std::string_view t, const std::string& fuente, double tamano);
    void texto(double x, double y, std::string_view t, Alineacion a);
    struct Estado {
        Color relleno, trazo;
        double anchoLinea;
        std::string fuente;
        double tamano;
    };
    cairo_t* cr_;
    RegistroFuentes& fuentes_;
    PangoContext* contexto_ = nullptr;
    Color relleno_{}, trazo_{};
    double anchoLinea_ = 1;
    std::string fuente_;
    double tamano_ = 10;
    std::vector<Estado> pila_;
};

// A pango context over `mapa` with unhinted metrics; the caller unrefs it.
PangoContext* nuevoContextoPango(PangoFontMap* mapa);

// pango_cairo_update_layout, called only when the page's matrix or font options differ from
// those the layout's context already has: pango marks the context changed on every call, and
// every layout made on it would be laid out again.
void actualizarCapa(cairo_t* cr, PangoLayout* capa);

// A cairo PDF surface whose bytes are appended to *destino; the caller destroys it.
cairo_surface_t* superficiePdfEnMemoria(std::string* destino, double ancho, double alto);

// The URI as a cairo tag attribute value: quotes and backslashes escaped.
std::string escaparAtributoCairo(std::string_view uri);

}  // namespace norv::pdf::maquetacion
