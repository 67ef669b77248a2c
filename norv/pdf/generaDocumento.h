// The improvement-measures report of one measure set: an A4 PDF with a cover, eight numbered
// sections and "i / N" on every page, written from the report's input map. Constructing
// GeneraInforme does the whole job; the file at the report's path is replaced only by a
// complete report, so any failure leaves an earlier report as it was.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "norv/pdf/mapaInforme.h"
#include "norv/pdf/maquetacion/docTemplate.h"
#include "norv/pdf/maquetacion/flowables.h"
#include "norv/pdf/maquetacion/table.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _GdkPixbuf GdkPixbuf;

namespace norv::pdf {

// The report's own texts are Spanish only: _C gives its argument back.
template <typename T>
const T& _C(const T& v) {
    return v;
}
// The value under `k` in `d`, or null when there is none.
nlohmann::json v(const nlohmann::json& d, std::string_view k);

// The light blue of the bullets.
extern const maquetacion::Color color;

// What the report reads besides its map: folders, the footer's legal text, where its
// diagnostic lines go and how the pages are numbered.
struct EntornoInforme {
    std::filesystem::path directorioFuentes;          // holds arialFont/ and calibriFont/
    std::filesystem::path directorioImagenes;         // holds informe/{portada,cabecera,...}.png
    std::filesystem::path directorioImagenesInforme;  // the measures' pictures
    std::string textoIdentificacionLegal;
    std::ostream* salida = nullptr;  // diagnostic lines; standard output when null
    // The PDF with its pages numbered; numerarPaginas when empty.
    std::function<std::string(std::string_view)> numerar;
};
// The process's: the plug-in's folders and the settings' legal text.
EntornoInforme entornoProceso();

// Opens the finished report. The default hands it to the desktop's PDF handler (GIO);
// command line and tests pass an empty one.
using Abridor = std::function<void(const std::filesystem::path&)>;
void abrirConVisor(const std::filesystem::path& archivo);
// What abrirConVisor throws: what() names the file and says why; motivo() only why, for a
// message that names the file already.
class InformeSinAbrir : public std::runtime_error {
  public:
    InformeSinAbrir(const std::filesystem::path& archivo, const std::string& motivo)
        : std::runtime_error("No se puede abrir el informe " + archivo.string() + ": " + motivo),
          motivo_(motivo) {}
    const std::string& motivo() const { return motivo_; }

  private:
    std::string motivo_;
};

// The report's folder cannot take it: there is none, or no file can be written in it. what()
// names the folder and says why, in the user's words alone (the windows show it); numero() is
// the system's error number.
class CarpetaInformeNoEscribible : public std::runtime_error {
  public:
    CarpetaInformeNoEscribible(const std::filesystem::path& carpeta, int numero);
    const std::filesystem::path& carpeta() const { return carpeta_; }
    int numero() const { return numero_; }

  private:
    std::filesystem::path carpeta_;
    int numero_;
};

// A picture drawn at its pixel size with a white text over it: "Ahorro" and "ANUAL" on the
// left and the amount after them for a text holding "Ahorro ANUAL"; the caption and the
// amount on one line for one holding "Inversión"; any other text on one line.
class ImagenConTexto : public maquetacion::Flowable {
  public:
    // Reads the picture now: a missing or broken file throws maquetacion::ErrorImagen.
    ImagenConTexto(std::filesystem::path imagen_path, std::string texto);
    ImagenConTexto(std::shared_ptr<const maquetacion::Imagen> imagen, std::string texto);
    void draw() override;
    std::string descripcion() const override { return "imagen con texto «" + texto + "»"; }

    std::filesystem::path imagen_path;
    std::string texto;
    std::shared_ptr<const maquetacion::Imagen> img;
};

// Scales the picture by one factor so that it fits the room exactly on its tighter side.
// Throws std::invalid_argument for a room or a picture without size.
maquetacion::Image& ajustaTamannoImagen(maquetacion::Image& im, double anchoDisponible,
                                        double altoDisponible);

// Pixels of a chart as rows of red, green, blue and alpha bytes, not premultiplied.
struct PixelesRgba {
    int ancho = 0, alto = 0;
    std::vector<std::uint8_t> bytes;
};

class GeneraInforme {
  public:
    // Writes the report of the map `dicc` at the set's report path, or at `ruta` when the set
    // has none, numbers its pages and opens it with `abrir` (nothing when empty).
    // Throws FuenteAusente, BorradoInformeCertificacion (something that is not a file is at
    // the path), CarpetaInformeNoEscribible, ErrorMapaInforme, maquetacion::ErrorImagen (a
    // fixed picture) or the layout's errors, each before the file at the path is touched.
    GeneraInforme(std::optional<std::filesystem::path> rutaInformeConjunto,
                  const nlohmann::json& dicc, std::filesystem::path ruta = {},
                  Abridor abrir = abrirConVisor, EntornoInforme entorno = entornoProceso());

    // A generator that has done nothing yet, for looking at its story and pages.
    struct SinEjecutar {};
    GeneraInforme(SinEjecutar, const nlohmann::json& dicc, std::filesystem::path ruta,
                  EntornoInforme entorno);
    // What the first constructor does after storing its arguments.
    void ejecutar(const Abridor& abrir);

    // A one-page PDF: the picture over the whole page, the caption centred at mid-height.
    void crear_portada(const std::filesystem::path& path_salida,
                       const std::filesystem::path& imagen_path,
                       const std::string& texto = "Ahorro ANUAL 2025") const;

    // The whole story; throws BorradoInformeCertificacion or CarpetaInformeNoEscribible when
    // the path cannot take the report, before any section is built.
    maquetacion::Story generarInforme();
    maquetacion::Story textosPortada() const;
    maquetacion::Story objetivosRehabilitacion() const;
    maquetacion::Story datosInmueble() const;
    maquetacion::Story medidasMejoraAplicadas() const;
    maquetacion::Story certificacionEnergetica() const;
    maquetacion::Story analisisEnergetico() const;
    maquetacion::Story porcentajesReduccion() const;
    maquetacion::Story datosEconomicos() const;
    maquetacion::Story sistemasAplicados() const;
    std::shared_ptr<maquetacion::Image> cabeceraPorPagina();
    std::shared_ptr<maquetacion::Paragraph> textoPieDePaginaPorPagina() const;
    std::shared_ptr<maquetacion::Table> pie1() const;
    void myFirstPage(maquetacion::Canvas& canvas, maquetacion::SimpleDocTemplate& doc);
    void myLaterPages(maquetacion::Canvas& canvas, maquetacion::SimpleDocTemplate& doc);
    // Numbers the pages of the PDF at `ruta` in place. A failure to read or number it writes
    // its text on the diagnostic output, logs a warning and leaves the file unnumbered; a
    // failure to write the numbered file (a full disk) throws, naming `ruta`, and leaves the
    // file as it was.
    void paginacion(const std::filesystem::path& ruta);

    // A chart drawn on a cairo image surface: its pixels, as a picture, and as a report
    // picture (a JPEG in memory) fitted into 300 x 300 points.
    PixelesRgba fig2data(cairo_surface_t* fig) const;
    std::shared_ptr<GdkPixbuf> fig2img(cairo_surface_t* fig) const;
    std::shared_ptr<maquetacion::Image> getGraficaPdf(cairo_surface_t* grafica) const;

    const nlohmann::json dicc;
    std::filesystem::path rutaInforme;
    int pageNumber = 1;
    std::filesystem::path filename;  // set once the numbering pass completes

  private:
    std::ostream& salida() const;
    // A fixed picture of the plug-in's folder, read. One missing or that cannot be read is a
    // damaged installation (tablasPermanentes::InstalacionDanada): only a new one mends it.
    std::shared_ptr<const maquetacion::Imagen> imagenFija(const char* nombre) const;
    NodoMapa raiz() const { return NodoMapa(dicc); }
    // The path can take the report: nothing there but a regular file, in a folder where files
    // can be written.
    void comprobarRuta() const;
    // The fixed pictures, read once before anything is laid out.
    void leerImagenesFijas();

    EntornoInforme entorno_;
    std::shared_ptr<const maquetacion::Imagen> portada_, cabecera_;
    // The same footer on every later page, laid out once.
    std::shared_ptr<maquetacion::Paragraph> piePagina_;
};

}  // namespace norv::pdf
