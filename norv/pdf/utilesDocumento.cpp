/*
 * Builds the small parts of a PDF report: translated error texts, numbers in Spanish notation,
 * letter scales with coloured bars, one-line texts and page numbers. The error texts fall back to
 * Spanish when translation throws. Both scales share barras(), which paints the seven bars and
 * calls back after each one so that the caller can write over it. Numbering counts the pages of a
 * finished PDF, renders as many pages that carry only numbers, and lays them over the original.
 */
#include "norv/pdf/utilesDocumento.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/pdf/busquedaFuentes.h"
#include "norv/pdf/maquetacion/superposicion.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::pdf {

using maquetacion::cm;
using maquetacion::mm;

namespace {

std::string traducir(const char* texto) {
    try {
        return lenguaExtension::_C(texto);
    } catch (...) {
        return texto;
    }
}

constexpr const char* kTextoFuenteAusente =
    "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el informe de "
    "certificación.";
constexpr const char* kTextoBorrado =
    "No se ha podido generar el informe. Si hay algún documento abierto con el mismo nombre "
    "debe cerrarlo.";

// The translated text kept in the error, so what() can hand out a pointer to it.
const char* textoEn(std::string& cache, const char* espanol) noexcept {
    // what() is noexcept, so a failure to store the text, such as lack of memory, hands out the
    // literal instead. A pointer into the cache holds until the next what() on the same object or
    // the object's end.
    try {
        cache = traducir(espanol);
        return cache.c_str();
    } catch (...) {
        return espanol;
    }
}

}  // namespace

std::string FuenteAusente::texto() const {
    return traducir(kTextoFuenteAusente);
}

const char* FuenteAusente::what() const noexcept {
    return textoEn(cache_, kTextoFuenteAusente);
}

std::string BorradoInformeCertificacion::texto() const {
    return traducir(kTextoBorrado);
}

const char* BorradoInformeCertificacion::what() const noexcept {
    return textoEn(cache_, kTextoBorrado);
}

// Works on the fixed-point text, not on the number: 1234567.891 with 2 decimals becomes
// "1234567.89" and then "1.234.567,89".
std::string formateaNumero(double numero, int numeroDecimales) {
    if (numeroDecimales < 0)
        throw std::invalid_argument("formateaNumero: número de decimales negativo");
    if (!std::isfinite(numero))
        throw std::invalid_argument("formateaNumero: el número no es finito");
    std::string fijo = qv4z::formatoFijo(numero, numeroDecimales);

    bool negativo = !fijo.empty() && fijo.front() == '-';
    std::string digitos = negativo ? fijo.substr(1) : fijo;
    auto punto = digitos.find('.');
    // With 0 decimals there is no point to find; substr() then takes the whole text, and no comma
    // is written below.
    std::string entero = digitos.substr(0, punto);
    std::string decimales = punto == std::string::npos ? "" : digitos.substr(punto + 1);

    // A negative value that rounds to zero keeps no sign.
    if (negativo && digitos.find_first_of("123456789") == std::string::npos) negativo = false;

    std::string resultado = negativo ? "-" : "";
    resultado.reserve(fijo.size() + entero.size() / 3 + 1);
    for (std::size_t i = 0; i < entero.size(); ++i) {
        // A separator goes where a multiple of three digits remains: in 1234567 before the 2 (6
        // left) and before the 5 (3 left), never in front of the first digit.
        if (i > 0 && (entero.size() - i) % 3 == 0) resultado += '.';
        resultado += entero[i];
    }
    if (!decimales.empty()) resultado += ',' + decimales;
    return resultado;
}

std::string formateaNumero(const qv4z::Valor& numero, int numeroDecimales) {
    // A bool is refused by a test of its own, so it isn't formatted as 1 or 0 even if it counts as
    // a number.
    if (!numero.esNumero() || numero.esBool())
        throw std::invalid_argument(std::string("formateaNumero: no es un número (") +
                                    numero.nombreTipo() + ")");
    return formateaNumero(numero.comoFloat(), numeroDecimales);
}

int getPosicion(std::string_view letra) {
    static constexpr std::string_view kLetras[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (int i = 0; i < 7; ++i)
        if (letra == kLetras[i]) return i + 1;
    return 8;
}

int getPosicion(const qv4z::Valor& letra) {
    return letra.esUnicode() ? getPosicion(std::string_view(letra.comoTexto())) : 8;
}

std::string getImagenBool(const qv4z::Valor& valor) {
    return valor.verdad() ? "cumple6.png" : "noCumple6.png";
}

// ---- rating scales

namespace {

struct FilaEscala {
    const char* letra;
    double c, m, y, k;
};
// Ink fractions from 0 to 1. Over full yellow, cyan falls from A to D and magenta then rises to G,
// which runs from green through yellow to red. The index is the bar number and must match the
// order of `rangos` in Etiqueta::draw().
constexpr FilaEscala kEscala[7] = {{"A", 1, 0, 1, 0}, {"B", 0.7, 0, 1, 0}, {"C", 0.3, 0, 1, 0},
                                   {"D", 0, 0, 1, 0}, {"E", 0, 0.3, 1, 0}, {"F", 0, 0.7, 1, 0},
                                   {"G", 0, 1, 1, 0}};

// The value as the arrow shows it: a text as is, an integer's digits, a real as the host
// prints it (23.0, 23.45).
std::string textoValor(const qv4z::Valor& v) {
    if (v.esTexto()) return v.comoTexto();
    // Tested before the integer case, so a bool shows as True or False whatever esEntero() says of
    // it.
    if (v.esBool()) return v.comoBool() ? "True" : "False";
    if (v.esEntero()) return v.str();
    if (v.esReal()) return qv4z::textoNumero(v.comoFloat());
    if (v.esNone()) return "None";
    return v.nombreTipo();
}

std::string limite(double l) {
    // Keeps the decimal point, unlike formateaNumero(): 12.34 gives "12.3" and 12 gives "12.0".
    return qv4z::formatoFijo(qv4z::redondear(l, 1), 1);
}

// Bar n: (1 + 0.3n) cm of body, a point 0.225 cm further right, every 0.45 cm downwards.
void barras(maquetacion::Canvas& c, double scaleX, double scaleY, double translateX,
            double translateY, const std::function<void(int)>& encimaDeBarra) {
    const double u = cm;
    // Translating before scaling keeps the offset itself unscaled. Neither is undone here, so what
    // the caller draws afterwards uses the same coordinates.
    c.translate(translateX, translateY);
    c.scale(scaleX, scaleY);
    c.setLineWidth(1);
    for (int n = 0; n < 7; ++n) {
        const FilaEscala& f = kEscala[n];
        // Set again for each bar, because the callback changes the fill colour.
        c.setFillColorCMYK(f.c, f.m, f.y, f.k);
        c.setStrokeColorCMYK(f.c, f.m, f.y, f.k);
        auto p = c.beginPath();
        // For n = 2 the body is 1.6 cm long, the tip reaches 1.825 cm and the lower edge lies at
        // -0.9 cm. Bars are 0.36 cm high, which leaves 0.09 cm between them.
        p.moveTo(0, -0.45 * u * n);
        p.lineTo(u + 0.3 * u * n, -0.45 * u * n);
        p.lineTo(1.225 * u + 0.3 * u * n, 0.18 * u - 0.45 * u * n);
        p.lineTo(u + 0.3 * u * n, 0.36 * u - 0.45 * u * n);
        p.lineTo(0, 0.36 * u - 0.45 * u * n);
        p.lineTo(0, -0.45 * u * n);
        c.drawPath(p, true, true);
        encimaDeBarra(n);
    }
}

}  // namespace

Etiqueta::Etiqueta(std::string categoria_, qv4z::Valor emisiones_, std::vector<double> Limites)
    : categoria(std::move(categoria_)),
      emisiones(std::move(emisiones_)),
      limites(std::move(Limites)) {
    if (limites.size() < 6)
        throw std::invalid_argument("La escala de calificación necesita seis límites de clase");
}

void Etiqueta::draw() {
    // `limites` is public and may have changed since the constructor checked it; six entries are
    // read below.
    if (limites.size() < 6)
        throw std::invalid_argument("La escala de calificación necesita seis límites de clase");
    const double u = cm;
    std::string t[6];
    for (int k = 0; k < 6; ++k) t[k] = limite(limites[static_cast<std::size_t>(k)]);
    // Six limits bound seven classes: the first and last are open-ended, the others run from one
    // limit to the next.
    const std::string rangos[7] = {"< " + t[0],       t[0] + "-" + t[1], t[1] + "-" + t[2],
                                   t[2] + "-" + t[3], t[3] + "-" + t[4], t[4] + "-" + t[5],
                                   "\u2265 " + t[5]};
    maquetacion::Canvas& c = *canv;
    barras(c, scaleX, scaleY, translateX, translateY, [&](int n) {
        const FilaEscala& f = kEscala[n];
        // The arrow keeps the colours barras() has just set for this bar; a category outside A to
        // G gets no arrow. With the default punto of 15, a is 2.5 cm: the tip, pointing left, lies
        // at 3.2 cm, clear of the G bar's tip at 3.025 cm, and the back at 5.2 cm.
        if (categoria == f.letra) {
            const double a = (0.3 * punto - 2) * u;
            auto p = c.beginPath();
            p.moveTo(a + 2.7 * u, -0.45 * u * n);
            p.lineTo(a + u, -0.45 * u * n);
            p.lineTo(a + 0.7 * u, 0.18 * u - 0.45 * u * n);
            p.lineTo(a + u, 0.36 * u - 0.45 * u * n);
            p.lineTo(a + 2.7 * u, 0.36 * u - 0.45 * u * n);
            p.lineTo(a + 2.7 * u, -0.45 * u * n);
            c.drawPath(p, true, true);
            c.setFont("ArialB", 9);
            c.setFillColor(maquetacion::colors::black);
            // Centred between the arrow's tip at a + 0.7 cm and its back at a + 2.7 cm.
            c.drawCentredString(a + 1.7 * u, 0.15 * u - 0.45 * u * n - 3,
                                " " + textoValor(emisiones) + " " + f.letra);
        }
        c.setFillColor(maquetacion::colors::white);
        c.setFont("ArialB", 10);
        c.drawCentredString(0.95 * u + 0.3 * u * n, 0.17 * u - 0.45 * u * n - 3.5, f.letra);
        c.setFont("ArialB", 6);
        c.drawString(0.1 * u, 0.22 * u - 0.45 * u * n - 3.5, rangos[n]);
    });
}

EtiquetaBasica::EtiquetaBasica(std::string categoria_, qv4z::Valor emisiones_)
    : categoria(std::move(categoria_)), emisiones(std::move(emisiones_)) {}

void EtiquetaBasica::draw() {
    const double u = cm;
    maquetacion::Canvas& c = *canv;
    barras(c, scaleX, scaleY, translateX, translateY, [&](int n) {
        c.setFillColor(maquetacion::colors::white);
        c.setFont("ArialB", 10);
        c.drawCentredString(0.95 * u + 0.3 * u * n, 0.17 * u - 0.45 * u * n - 3.5,
                            kEscala[n].letra);
    });
    c.setFillColor(maquetacion::colors::black);
    c.setFont("ArialB", 6);
    // Plain points in the frame barras() left, not centimetres: the last bar's lower edge is 2.7
    // cm, about 76.5 points, down, so the caption sits under it.
    c.drawCentredString(20, -90, "No Calificable");
}

// ---- one-line texts

namespace {
const maquetacion::Color kGrisTexto = maquetacion::Color::rgb255(130, 139, 136);

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "ñ" takes two bytes but
// counts once, so accents don't bring the smaller size of TextoMedida sooner.
std::size_t caracteres(std::string_view t) {
    std::size_t n = 0;
    for (char ch : t)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void Titulos::draw() {
    canv->setFont("Verdana", 12);
    canv->setFillColor(kGrisTexto);
    canv->drawString(2.2 * cm, 0.1 * cm, texto);
}

double TextoMedida::tamano() const {
    return caracteres(texto) < 68 ? 14 : 11;
}

void TextoMedida::draw() {
    canv->setFont("Verdana", tamano());
    canv->setFillColor(kGrisTexto);
    canv->drawString(1.5 * cm, 0.1 * cm, texto);
}

// ---- page numbers

namespace {

// A4 in millimetres, with the small writer's default margin (28.35 pt) and cell padding.
constexpr double kMargen = 28.35 / 72 * 25.4;
constexpr double kTamanoNumero = 8;

// The page numbers' font, in a map of its own kept for the process: not parsed and set up
// again for every report, and the report's own map is not rebuilt for the extra name.
maquetacion::RegistroFuentes& registroNumeros() {
    static maquetacion::RegistroFuentes r;
    return r;
}

}  // namespace

NumberPDF::NumberPDF(int paginas, std::optional<std::filesystem::path> fuente)
    : numberOfPages(paginas) {
    if (fuente) {
        fuente_ = *fuente;
    } else {
        static const BusquedaFuentesSistema busqueda;
        auto f = busqueda.buscar("LiberationSans-Italic.ttf");
        if (!f) throw maquetacion::ErrorFuente("No se encuentra LiberationSans-Italic.ttf");
        fuente_ = *f;
    }
}

std::string NumberPDF::output() const {
    maquetacion::RegistroFuentes& registro = registroNumeros();
    registro.registrar("NumeroPagina", fuente_);
    const auto [ancho, alto] = maquetacion::A4;
    // Declared before the surface that writes into it, so that it outlives the surface.
    std::string pdf;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sup(
        maquetacion::superficiePdfEnMemoria(&pdf, ancho, alto), cairo_surface_destroy);
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sup.get()),
                                                              cairo_destroy);
        // Right end 1 mm inside the right margin; baseline 5 mm + 0.3 x size below the
        // 10 mm cell that starts 15 mm above the bottom edge.
        const double derecha = ancho - (kMargen + kMargen / 10) * mm;
        const double base = (15 - 5) * mm - 0.3 * kTamanoNumero;
        // One page for each add_page() call, while the total shown comes from the constructor: a
        // total of 3 with two calls gives "1 / 3" and "2 / 3".
        for (int i = 1; i <= paginas_; ++i) {
            {
                maquetacion::Canvas c(cr.get(), alto, registro);
                c.setFont("NumeroPagina", kTamanoNumero);
                c.setFillColor(maquetacion::colors::black);
                c.drawRightString(derecha, base,
                                  std::to_string(i) + " / " + std::to_string(numberOfPages));
            }
            cairo_show_page(cr.get());
        }
    }
    // Finishing writes out the rest of the document, so `pdf` is complete only after this call. A
    // cairo surface keeps its error status, so checking once here also catches earlier write
    // errors.
    cairo_surface_finish(sup.get());
    if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("No se pudieron escribir las páginas numeradas");
    return pdf;
}

void NumberPDF::output(const std::filesystem::path& ruta) const {
    // Rendered in full before the file is touched, so a failure while drawing leaves an existing
    // file alone.
    const std::string pdf = output();
    auto ec = qv4z::archivoAtomico::escribirAtomico(ruta, [&](const std::filesystem::path& t) {
        return qv4z::archivoAtomico::escribirBytes(t, pdf);
    });
    if (ec)
        qv4z::archivoAtomico::lanzarFallo(ruta, ec,
                                          "no se pudieron escribir las páginas numeradas");
}

std::string numerarPaginas(std::string_view pdf) {
    // The overlay needs as many pages as the PDF, since superponerPaginas() pairs them by index
    // and leaves pages past its end as they are. An unreadable PDF throws ErrorPdf, and a font
    // that can't be found ErrorFuente.
    int n = maquetacion::contarPaginas(pdf);
    NumberPDF numeros(n);
    for (int i = 0; i < n; ++i) numeros.add_page();
    return maquetacion::superponerPaginas(pdf, numeros.output());
}

}  // namespace norv::pdf
