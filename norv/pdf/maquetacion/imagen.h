// Pictures for the report: PNG or JPEG, read and checked when opened, so a bad file fails
// where the story is built. A JPEG goes into the PDF as it is.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace norv::pdf::maquetacion {

class ErrorImagen : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Pictures larger than this are refused before they are decoded.
inline constexpr long long kMaxPixelesImagen = 40'000'000;

class Imagen {
  public:
    // Reads and decodes the file, once per process while the file stays the same. Throws
    // ErrorImagen naming the file when it is missing, not a PNG or JPEG, broken, or over
    // kMaxPixelesImagen.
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
    cairo_surface_t* superficie() const { return superficie_; }

  private:
    Imagen() = default;
    static std::shared_ptr<const Imagen> decodificar(const std::filesystem::path& archivo);
    // Takes the surface over.
    static std::shared_ptr<const Imagen> conSuperficie(const std::filesystem::path& archivo,
                                                       cairo_surface_t* superficie);
    std::filesystem::path archivo_;
    int ancho_ = 0, alto_ = 0;
    cairo_surface_t* superficie_ = nullptr;
};

// One document's pictures: each file is decoded once however often it is drawn.
class CacheImagenes {
  public:
    std::shared_ptr<const Imagen> abrir(const std::filesystem::path& archivo);

  private:
    std::mutex m_;
    std::map<std::filesystem::path, std::shared_ptr<const Imagen>> imagenes_;
};

}  // namespace norv::pdf::maquetacion
