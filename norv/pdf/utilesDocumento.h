// Helpers of the improvement-measures report: its two errors, Spanish number text, rating
// lookups, the A to G rating scales, two one-line text elements and the page-number pages.
#pragma once

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "norv/pdf/maquetacion/flowables.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::pdf {

// The report's errors. Their text is the user's message, translated each time it is asked
// for, so it follows the plug-in's language at that moment.
class FuenteAusente : public std::exception {
  public:
    std::string texto() const;
    const char* what() const noexcept override;

  private:
    mutable std::string cache_;
};

class BorradoInformeCertificacion : public std::exception {
  public:
    std::string texto() const;
    const char* what() const noexcept override;

  private:
    mutable std::string cache_;
};

// A number as Spanish text: "." between thousands, "," before the decimals,
// exactly `numeroDecimales` decimals (halves to even on the exact value).
// A result whose digits are all zero has no sign ("-0.04" -> "0,0").
// Throws std::invalid_argument for infinity, NaN or negative decimals.
std::string formateaNumero(double numero, int numeroDecimales = 1);
// The same for a host value: an integer or a real; anything else is std::invalid_argument.
std::string formateaNumero(const qv4z::Valor& numero, int numeroDecimales = 1);

// Row of a rating letter: "A" 1 ... "G" 7, anything else 8 (exact, case-sensitive).
int getPosicion(std::string_view letra);
inline int getPosicion(const char* letra) {
    return getPosicion(std::string_view(letra));
}
inline int getPosicion(const std::string& letra) {
    return getPosicion(std::string_view(letra));
}
int getPosicion(const qv4z::Valor& letra);

// "cumple6.png" for a true value, "noCumple6.png" otherwise (host truth rules).
std::string getImagenBool(const qv4z::Valor& valor);

// The A to G scale with the class ranges and an arrow with the building's value at its class.
// Takes no room in the flow; it reaches 0.36 cm above its point and 2.70 cm below.
class Etiqueta : public maquetacion::Flowable {
  public:
    // Throws std::invalid_argument when `Limites` has fewer than six values.
    Etiqueta(std::string categoria, qv4z::Valor emisiones, std::vector<double> Limites);
    void draw() override;
    std::string descripcion() const override { return "escala de calificación"; }

    std::string categoria;
    qv4z::Valor emisiones;
    std::vector<double> limites;
    double punto = 15.0;
    double scaleX = 1.0, scaleY = 1.0, translateX = 0.0, translateY = 0.0;
};

// The A to G scale alone with "No Calificable" under it; letter and value are kept, not drawn.
class EtiquetaBasica : public maquetacion::Flowable {
  public:
    EtiquetaBasica(std::string categoria, qv4z::Valor emisiones);
    void draw() override;
    std::string descripcion() const override { return "escala sin calificación"; }

    std::string categoria;
    qv4z::Valor emisiones;
    double punto = 15.0;
    double scaleX = 1.0, scaleY = 1.0, translateX = 0.0, translateY = 0.0;
};

// One heading line in Verdana 12, grey, 2.2 cm in and 0.1 cm above its point; no room taken.
class Titulos : public maquetacion::Flowable {
  public:
    explicit Titulos(std::string texto) : texto(std::move(texto)) {}
    void draw() override;
    std::string texto;
};

// One measure line in Verdana 14 (11 from 68 characters on), 1.5 cm in; no room taken.
class TextoMedida : public maquetacion::Flowable {
  public:
    explicit TextoMedida(std::string texto) : texto(std::move(texto)) {}
    void draw() override;
    double tamano() const;
    std::string texto;
};

// Blank A4 pages carrying "{page} / {numberOfPages}" at the bottom right, to be laid over
// the report's pages.
class NumberPDF {
  public:
    // `fuente`: the italic face to use; Liberation Sans Italic when not given.
    explicit NumberPDF(int numberOfPages, std::optional<std::filesystem::path> fuente = {});
    void add_page() { ++paginas_; }
    int page_no() const { return paginas_; }
    // The PDF's bytes.
    std::string output() const;
    // The PDF written whole or not at all; throws std::runtime_error on failure.
    void output(const std::filesystem::path& ruta) const;

    int numberOfPages;

  private:
    int paginas_ = 0;
    std::filesystem::path fuente_;
};

// The report's pages numbered "i / N": page-number pages laid over `pdf`, in memory.
std::string numerarPaginas(std::string_view pdf);

}  // namespace norv::pdf
