// Pictures for the report: PNG or JPEG, read and checked when opened, so a bad file fails
// where the story is built; a file and bytes in memory are read alike. A JPEG goes into the PDF
// as it is.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace norv::pdf::maquetacion {

class ErrorImagen : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    // "No se puede leer la imagen <archivo>: <motivo>".
    ErrorImagen(const std::filesystem::path& archivo, std::string motivo);
    // Why the picture's file cannot be read, without its name; empty for another fault.
    const std::string& motivo() const { return motivo_; }

  private:
    std::string motivo_;
};

// Pictures larger than this are refused before they are decoded.
inline constexpr long long kMaxPixelesImagen = 40'000'000;

class Imagen {
  public:
    // Reads and checks the file, once per process while the file stays the same. Throws
    // ErrorImagen naming the file when it is missing, not a PNG or JPEG, damaged (a JPEG the
    // decoder warns about is), or over kMaxPixelesImagen.
    static std::shared_ptr<const Imagen> abrir(const std::filesystem::path& archivo);
    // The same from a PNG or JPEG held in memory; `nombre` names it in errors and elements.
    static std::shared_ptr<const Imagen> desdeMemoria(std::string_view bytes,
                                                      const std::filesystem::path& nombre);
    ~Imagen();
    Imagen(const Imagen&) = delete;
    Imagen& operator=(const Imagen&) = delete;

    int anchoPixeles() const { return ancho_; }
    int altoPixeles() const { return alto_; }
    const std::filesystem::path& archivo() const { return archivo_; }
    // The decoded pixels. A PNG a PDF takes as it is is decoded only when first asked for.
    cairo_surface_t* superficie() const;

    // The surface to draw on a PDF page. Its PDF image stream (a PNG's own compressed rows
    // when a PDF can take them as they are, else the pixels compressed here, once) rides on
    // it in a JPEG-shaped envelope, which cairo copies into the PDF untouched and
    // reescribirPdf opens: a PDF that draws it must be finished by reescribirPdf. A JPEG
    // picture's own surface, which carries the JPEG (a CMYK one carries its converted pixels).
    cairo_surface_t* superficiePdf() const;

  private:
    Imagen() = default;
    static std::shared_ptr<const Imagen> decodificar(const std::filesystem::path& archivo);
    // A PNG from its bytes: not decoded when a PDF takes its rows as they are.
    static std::shared_ptr<const Imagen> desdePng(std::string_view png,
                                                  const std::filesystem::path& nombre);
    std::filesystem::path archivo_;
    int ancho_ = 0, alto_ = 0;
    mutable cairo_surface_t* superficie_ = nullptr;
    mutable cairo_surface_t* superficiePdf_ = nullptr;  // owned when not superficie_
    // An 8-bit, non-interlaced grey or RGB PNG without transparency: the file, and its IDAT
    // data, which already is a PDF Flate stream with PNG predictors. Empty for others.
    std::string png_, filasPng_;
    int componentesPng_ = 0;
    mutable std::once_flag decodificada_, preparadaPdf_;
};

// A picture's PDF image stream, as superficiePdf put it in its envelope.
struct FlujoImagenPdf {
    int ancho = 0, alto = 0, componentes = 0;
    bool prediccionPng = false;  // rows led by PNG filter bytes (Flate predictor 15)
    std::string color;           // Flate stream of the colour samples
    std::string alfa;            // Flate stream of 8-bit opacity; empty when opaque
};

// The stream in an envelope made by superficiePdf; nullopt for any other JPEG.
std::optional<FlujoImagenPdf> abrirSobreImagen(std::string_view jpeg);

// One document's pictures: each file is decoded once however often it is drawn.
class CacheImagenes {
  public:
    std::shared_ptr<const Imagen> abrir(const std::filesystem::path& archivo);

  private:
    std::mutex m_;
    std::map<std::filesystem::path, std::shared_ptr<const Imagen>> imagenes_;
};

}  // namespace norv::pdf::maquetacion
