/*
 * Builds a PDF report from a JSON map and puts it at its path only once it is complete. The public
 * constructor stores its arguments and runs ejecutar, which prepares fonts and fixed pictures, has
 * generarInforme join the section methods into one story, and lays that story out in a temporary
 * file. While the pages are built, myFirstPage and myLaterPages draw the cover, header and footer
 * from pictures and a paragraph kept in members. paginacion then numbers the temporary file, which
 * replaces the report before the opener is called. crear_portada and the chart methods stand
 * outside this path and can be called on their own.
 */
#include "norv/pdf/generaDocumento.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "norv/pdf/estiloDocumento.h"
#include "norv/pdf/maquetacion/superposicion.h"
#include "norv/pdf/utilesDocumento.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::pdf {

namespace fs = std::filesystem;
namespace ed = estiloDocumento;
using namespace maquetacion;
using json = nlohmann::json;

// The header's extern declaration gives this constant external linkage; without it a
// namespace-level const would be private to this source file and the list bullets of the sections
// could not use it.
const Color color = Color::rgb255(79, 179, 206);

// Gives back a copy, so changing the result leaves the map alone. A missing key and a key that
// holds null look the same to the caller, and a value that is not an object gives null too, since
// find then returns end().
json v(const json& d, std::string_view k) {
    auto it = d.find(k);
    return it == d.end() ? json() : *it;
}

// Leaves salida and numerar at their defaults, so the diagnostic lines go to standard output and
// the pages are numbered by numerarPaginas.
EntornoInforme entornoProceso() {
    const auto& t = tablasPermanentes::tablas();
    EntornoInforme e;
    e.directorioFuentes = t.DirectorioFuentes;
    e.directorioImagenes = t.DirectorioImagenes;
    e.directorioImagenesInforme = t.DirectorioImagenesInforme;
    e.textoIdentificacionLegal = tablasPermanentes::configuracion().textoIdentificacionLegal;
    return e;
}

// The GFile serves only to turn the path into a URI, with its special characters escaped, and can
// be released as soon as the URI string exists. The URI is freed after the launch on both
// outcomes, before the result is looked at.
void abrirConVisor(const fs::path& archivo) {
    GFile* f = g_file_new_for_path(archivo.c_str());
    gchar* uri = g_file_get_uri(f);
    g_object_unref(f);
    GError* error = nullptr;
    gboolean bien = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    g_free(uri);
    if (!bien) {
        // The text is copied out of the GError before the error is freed, because message belongs
        // to it. GLib may leave error null, hence the empty detail.
        const std::string motivo = qv4z::motivos::conDetalle(
            "no hay una aplicación que abra archivos PDF o no ha podido abrirlo",
            error ? error->message : "");
        if (error) g_error_free(error);
        throw InformeSinAbrir(archivo, motivo);
    }
}

namespace {

// Puts the two commonest causes in plain words of their own; any other number goes through the
// system's reason, with the lack of permission as the text handed over beside it. ENOENT and
// ENOTDIR are also the numbers comprobarRuta picks itself when no system call has failed.
std::string textoCarpetaNoEscribible(const fs::path& carpeta, int numero) {
    const std::string nombre = qv4z::motivos::nombrado(carpeta);
    if (numero == ENOENT) return "no existe la carpeta " + nombre;
    if (numero == ENOTDIR) return nombre + " no es una carpeta";
    return "no se puede escribir en la carpeta " + nombre + ": " +
           qv4z::motivos::motivoDelSistemaSinDetalle(numero,
                                                     "no tiene permiso para escribir en ella");
}

}  // namespace

// The base class is built first and needs the finished text, so the text comes from a free
// function and not from the members, which do not exist yet at that point.
CarpetaInformeNoEscribible::CarpetaInformeNoEscribible(const fs::path& carpeta, int numero)
    : std::runtime_error(textoCarpetaNoEscribible(carpeta, numero)),
      carpeta_(carpeta),
      numero_(numero) {}

// ---- picture with text

ImagenConTexto::ImagenConTexto(fs::path imagen_path_, std::string texto_)
    : ImagenConTexto(Imagen::abrir(imagen_path_), std::move(texto_)) {}

// Members are initialised in the order the class declares them: imagen_path, texto, img. The path
// is therefore read before the pointer is moved into img; declaring img first would make this line
// read through an emptied pointer.
ImagenConTexto::ImagenConTexto(std::shared_ptr<const Imagen> imagen, std::string texto_)
    : imagen_path(imagen->archivo()), texto(std::move(texto_)), img(std::move(imagen)) {
    hAlign = Alineacion::Izquierda;
    // One pixel becomes one point, so the offsets in draw are offsets in the picture's own pixels.
    width = img->anchoPixeles();
    height = img->altoPixeles();
}

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those whose top bits are 10. The euro
// sign takes three bytes and counts as one; "1.234" counts as 5.
std::size_t caracteresDocumento(std::string_view t) {
    std::size_t n = 0;
    for (char ch : t)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

// A text of nothing but blanks gives an empty string; the early return keeps npos out of the
// length computed below.
std::string recortar(std::string_view t) {
    const char* blancos = " \t\n\r\f\v";
    auto a = t.find_first_not_of(blancos);
    if (a == std::string_view::npos) return "";
    auto b = t.find_last_not_of(blancos);
    return std::string(t.substr(a, b - a + 1));
}

// The text after the first `marca` and before a second one.
std::string tras(std::string_view texto, std::string_view marca) {
    // The text must hold the mark: find's result is used unchecked, and draw calls this only after
    // finding the same mark. "Ahorro ANUAL 987 €" gives " 987 €", with its leading space.
    auto a = texto.find(marca) + marca.size();
    auto b = texto.find(marca, a);
    return std::string(texto.substr(a, b == std::string_view::npos ? b : b - a));
}

}  // namespace

// The picture goes first, since what is drawn later covers what is below. Positions count from the
// picture's lower left corner, with y growing upwards, so a smaller y is a lower line.
void ImagenConTexto::draw() {
    canv->drawImage(*img, 0, 0, width, height);
    canv->setFont("Arial", 18);
    canv->setFillColor(colors::white);
    // The half height is cut to a whole number: a picture 101 high gives 50.
    const double m = static_cast<double>(static_cast<long>(height) / 2);
    const double interlinea = 1.2 * 18;
    // Picks the start of the amount by its number of characters: 1 to 5 use the first five
    // entries, while 0 and 6 or more use the last. The entries shrink as the count grows, so a
    // longer amount starts further left.
    auto inicio = [](std::size_t n, const double(&x)[6]) {
        return n >= 1 && n <= 5 ? x[n - 1] : x[5];
    };
    // This test comes first, so a text holding both captions is drawn as the savings one.
    if (texto.find("Ahorro ANUAL") != std::string::npos) {
        canv->drawString(20, m + 6, "Ahorro");
        canv->drawString(20, m + 6 - interlinea, "ANUAL");
        std::string ahorro = tras(texto, "Ahorro ANUAL");
        // Only the part before the euro sign is counted, without blanks; with no euro sign find
        // gives npos and the whole rest counts. For " 987 €" the count is 3 and x is 178. The
        // string drawn is still the full one, sign included.
        std::string cantidad = recortar(std::string_view(ahorro).substr(0, ahorro.find("€")));
        static constexpr double kX[6] = {186, 182, 178, 172, 164, 160};
        canv->drawString(inicio(caracteresDocumento(cantidad), kX), m - 6, ahorro);
    } else if (texto.find("Inversión") != std::string::npos) {
        canv->drawString(15, m - 10, "Inversión");
        std::string ahorro = tras(texto, "Inversión");
        std::string cantidad = recortar(std::string_view(ahorro).substr(0, ahorro.find("€")));
        static constexpr double kX[6] = {280, 278, 270, 260, 250, 245};
        canv->drawString(inicio(caracteresDocumento(cantidad), kX), m - 10, ahorro);
    } else {
        canv->drawString(10, m, texto);
    }
}

// The larger of the two ratios is the divisor, so the tighter side fits exactly and the other
// stays within the room. A 600 x 400 picture in 300 x 300 gives ratios 2 and 1.33, hence 300 x
// 200. It enlarges as well: 150 x 100 has factor 0.5 and also ends as 300 x 200. The picture is
// changed in place and the same reference is returned.
Image& ajustaTamannoImagen(Image& im, double anchoDisponible, double altoDisponible) {
    // Written as a negated comparison so that a NaN room is refused along with zero and negative
    // ones.
    if (!(anchoDisponible > 0) || !(altoDisponible > 0) || (im.width <= 0 && im.height <= 0))
        throw std::invalid_argument("ajustaTamannoImagen: tamaño nulo");
    double alto = im.height / altoDisponible, ancho = im.width / anchoDisponible;
    double factor = alto >= ancho ? alto : ancho;
    im.height /= factor;
    im.width /= factor;
    return im;
}

// ---- generator

GeneraInforme::GeneraInforme(std::optional<fs::path> rutaInformeConjunto, const json& dicc_,
                             fs::path ruta, Abridor abrir, EntornoInforme entorno)
    : GeneraInforme(SinEjecutar{}, dicc_,
                    rutaInformeConjunto && !rutaInformeConjunto->empty() ? *rutaInformeConjunto
                                                                         : std::move(ruta),
                    std::move(entorno)) {
    // The delegated constructor has finished by now, so the members are ready for use, and if
    // ejecutar throws the destructor runs and releases what was loaded. The caller then gets the
    // exception and no object.
    ejecutar(abrir);
}

// Only stores: no file is read and the path is not checked until ejecutar, generarInforme or a
// page method is called.
GeneraInforme::GeneraInforme(SinEjecutar, const json& dicc_, fs::path ruta, EntornoInforme entorno)
    : dicc(dicc_), rutaInforme(std::move(ruta)), entorno_(std::move(entorno)) {}

// The stream is borrowed: whoever fills EntornoInforme must keep it alive as long as this object
// writes to it.
std::ostream& GeneraInforme::salida() const {
    return entorno_.salida ? *entorno_.salida : std::cout;
}

std::shared_ptr<const Imagen> GeneraInforme::imagenFija(const char* nombre) const {
    const fs::path ruta = entorno_.directorioImagenes / "informe" / nombre;
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be read ends in the same
    // damaged-installation error as a missing picture.
    if (!fs::is_regular_file(ruta, ec))
        throw tablasPermanentes::InstalacionDanada(tablasPermanentes::textoImagenQueFalta(ruta));
    try {
        return Imagen::abrir(ruta);
    } catch (const ErrorImagen& e) {
        // An error without a reason goes on unchanged, with its type kept; one with a reason is
        // turned into the damaged-installation error, which names the picture.
        if (e.motivo().empty()) throw;
        throw tablasPermanentes::InstalacionDanada(
            "no se puede leer la imagen " + qv4z::motivos::nombrado(ruta) + ": " + e.motivo());
    }
}

void GeneraInforme::leerImagenesFijas() {
    portada_ = imagenFija("portada.png");
    cabecera_ = imagenFija("cabecera.png");
}

// Run by generarInforme before any section, so a path that cannot take the report fails before the
// layout work. It looks at the state of this moment only; the write itself can still fail later
// and reports that separately.
void GeneraInforme::comprobarRuta() const {
    if (rutaInforme.empty()) throw std::invalid_argument("No se ha indicado la ruta del informe");
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link at the path counts as something
    // other than a regular file and is refused, even when it points to one. A path with nothing
    // there passes.
    auto estado = fs::symlink_status(rutaInforme, ec);
    fs::path carpeta =
        rutaInforme.parent_path().empty() ? fs::path(".") : rutaInforme.parent_path();
    if (fs::exists(estado) && !fs::is_regular_file(estado)) {
        spdlog::info("Exception: el informe no puede ocupar {}: hay algo que no es un archivo",
                     rutaInforme.string());
        throw BorradoInformeCertificacion();
    }
    // The folder's fault is said as such: no open document of the same name is to blame.
    if (!fs::is_directory(carpeta, ec))
        throw CarpetaInformeNoEscribible(carpeta, fs::exists(carpeta, ec) ? ENOTDIR : ENOENT);
    // Creating a file in a folder needs both write and search permission on it, hence the two
    // flags.
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0) {
        // errno is saved at once, since building the exception's texts makes calls that may
        // overwrite it.
        const int numero = errno;
        throw CarpetaInformeNoEscribible(carpeta, numero);
    }
}

// The order matters: fonts, text check, pictures and the whole story come before the write, so a
// failure in one of them happens with nothing yet written. The font search is static and so is
// created once for the process, at the first call.
void GeneraInforme::ejecutar(const Abridor& abrir) {
    static const BusquedaFuentesSistema busqueda;
    ed::fuentes(entorno_.directorioFuentes, busqueda, RegistroFuentes::proceso(), salida());
    comprobarTextosUtf8(dicc);
    leerImagenesFijas();
    Story story = generarInforme();
    // The report is laid out and numbered beside the old one and moved over it only when
    // complete: any failure leaves the old report as it was.
    auto ec = qv4z::archivoAtomico::escribirAtomico(rutaInforme, [&](const fs::path& temporal) {
        SimpleDocTemplate doc(temporal);
        doc.leftMargin = 1.8 * cm;
        doc.rightMargin = 1.8 * cm;
        doc.topMargin = 1.0 * cm;
        doc.bottomMargin = 2.2 * cm;
        // Reset for each run, so a generator that is executed again starts from page 1.
        pageNumber = 1;
        doc.build(
            story, [this](Canvas& c, SimpleDocTemplate& d) { myFirstPage(c, d); },
            [this](Canvas& c, SimpleDocTemplate& d) { myLaterPages(c, d); });
        // Numbering works on the temporary file and inside the write callback, so the report takes
        // its place already numbered. Calling it after the move would show an unnumbered report
        // for a while.
        paginacion(temporal);
        return true;
    });
    if (ec) qv4z::archivoAtomico::lanzarFallo(rutaInforme, ec, "no se pudo escribir el informe");
    filename = rutaInforme;
    // The report is already in place here: an opener that throws makes the call fail but leaves
    // the new file at its path. An empty function skips the step.
    if (abrir) abrir(rutaInforme);
}

// Composes the page in memory and only then writes it, so a drawing failure leaves what was at
// path_salida alone. Fonts are prepared here as well because this can be called on a generator
// that never ran ejecutar.
void GeneraInforme::crear_portada(const fs::path& path_salida, const fs::path& imagen_path,
                                  const std::string& texto) const {
    static const BusquedaFuentesSistema busqueda;
    ed::fuentes(entorno_.directorioFuentes, busqueda, RegistroFuentes::proceso(), salida());
    auto imagen = Imagen::abrir(imagen_path);
    const auto [W, H] = A4;
    // The surface writes into this string through the pointer it gets, so the string is declared
    // outside the block and outlives the surface.
    std::string pdf;
    {
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sup(
            superficiePdfEnMemoria(&pdf, W, H), cairo_surface_destroy);
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sup.get()),
                                                              cairo_destroy);
        {
            Canvas c(cr.get(), H);
            c.drawImage(*imagen, 0, 0, W, H);
            c.setFont("ArialB", 36);
            c.setFillColor(colors::white);
            double w = c.stringWidth(texto, "ArialB", 36);
            // Centres by the measured width: on a page 595 wide, a caption 355 wide starts at 120.
            // H / 2 is the height of the baseline, not of the middle of the letters.
            c.drawString((W - w) / 2, H / 2, texto);
        }
        // The canvas's block has ended before the page is shown. The context is then released and
        // the surface finished, which puts out the rest of the PDF; the status is read last
        // because only then does it cover that output too.
        cairo_show_page(cr.get());
        cr.reset();
        cairo_surface_finish(sup.get());
        if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("No se pudo componer la portada");
    }
    pdf = reescribirPdf(pdf);
    auto ec = qv4z::archivoAtomico::escribirAtomico(path_salida, [&](const fs::path& t) {
        return qv4z::archivoAtomico::escribirBytes(t, pdf);
    });
    if (ec) qv4z::archivoAtomico::lanzarFallo(path_salida, ec, "no se pudo escribir la portada");
}

namespace {

std::shared_ptr<Spacer> espacio(double alto) {
    return std::make_shared<Spacer>(0, alto);
}

// Moves the flowable pointers over instead of copying them, which spares the reference counting;
// parte is taken by value and left as a husk.
void anadir(Story& story, Story parte) {
    story.insert(story.end(), std::make_move_iterator(parte.begin()),
                 std::make_move_iterator(parte.end()));
}

}  // namespace

Story GeneraInforme::generarInforme() {
    // First of all, so that a bad path is reported before any picture or map value of the sections
    // is read.
    comprobarRuta();
    // Each part and what separates it from the next: a page break and spacers (cm).
    struct Parte {
        Story (GeneraInforme::*parte)() const;
        bool salto;
        std::vector<double> espacios;
    };
    static const Parte kPartes[] = {
        {&GeneraInforme::textosPortada, true, {4.5}},
        {&GeneraInforme::objetivosRehabilitacion, true, {2.4}},
        {&GeneraInforme::datosInmueble, false, {0.8}},
        {&GeneraInforme::medidasMejoraAplicadas, true, {2.4}},
        {&GeneraInforme::certificacionEnergetica, false, {2}},
        {&GeneraInforme::analisisEnergetico, true, {2.4}},
        {&GeneraInforme::porcentajesReduccion, false, {0.8, 2.4}},
        {&GeneraInforme::datosEconomicos, true, {2.4}},
        {&GeneraInforme::sistemasAplicados, false, {}},
    };
    // The table above gives both the order of the sections and how they share pages: a part with
    // salto false is followed on the same page, as datosInmueble is by medidasMejoraAplicadas. The
    // 2.4 cm after a break keep the text clear of the header: 842 points less margin and spacer
    // leave about 745, below the picture's lower edge at 760.
    Story s;
    for (const auto& p : kPartes) {
        anadir(s, (this->*p.parte)());
        if (p.salto) s.push_back(std::make_shared<PageBreak>());
        for (double e : p.espacios) s.push_back(espacio(e * cm));
    }
    return s;
}

// The index lines are broken by hand: a line with space 0 continues the one above it. The table
// keeps pointers to the styles, so their values are read when the paragraphs are made. A section
// renamed or moved in generarInforme has to be changed here too, as nothing links the two.
Story GeneraInforme::textosPortada() const {
    struct Linea {
        double espacio;  // cm before the line; 0: none
        const char* texto;
        const ParagraphStyle* estilo;
    };
    static const Linea kLineas[] = {
        {4.8, "MEDIDAS DE MEJORA DE EFICIENCIA", &ed::tituloPortada},
        {0.2, "ENERGÉTICA EN REHABILITACIÓN DE", &ed::tituloPortada},
        {0.2, "EDIFICIOS", &ed::tituloPortada},
        {1.2, "1. Objetivos de la rehabilitación energética en edificación.", &ed::textoIndice},
        {0.4, "2. Datos del inmueble.", &ed::textoIndice},
        {0.4, "3. Medidas de mejora aplicadas.", &ed::textoIndice},
        {0.4, "4. Calificación energética antes y después de aplicar las medidas",
         &ed::textoIndice},
        {0, "de mejora.", &ed::textoIndice},
        {0.4, "5. Análisis energético antes y después de aplicar las medidas de", &ed::textoIndice},
        {0, "mejora.", &ed::textoIndice},
        {0.4, "6. Porcentajes de reducción de demanda energética, emisiones", &ed::textoIndice},
        // A subscript, as the sections write CO2.
        {0, "CO<sub>2</sub> y consumo energético.", &ed::textoIndice},
        {0.4, "7. Datos económicos.", &ed::textoIndice},
        {0.4, "8. Sistemas aplicados, ventajas.", &ed::textoIndice},
    };
    Story s;
    for (const auto& l : kLineas) {
        if (l.espacio > 0) s.push_back(espacio(l.espacio * cm));
        s.push_back(std::make_shared<Paragraph>(_C(std::string(l.texto)), *l.estilo));
    }
    return s;
}

// Three rows of five empty cells, one of them with two blanks; what is seen of it comes from the
// style. The widths add up to 600 points and the heights to 56, and both lists must keep the
// length of the grid.
std::shared_ptr<Table> GeneraInforme::pie1() const {
    std::vector<std::vector<Cell>> datos(3, std::vector<Cell>(5, std::string()));
    datos[2][1] = std::string("  ");
    return std::make_shared<Table>(std::move(datos), std::vector<double>{50, 175, 150, 175, 50},
                                   std::vector<double>{1, 20, 35}, ed::tablaPie);
}

std::shared_ptr<Image> GeneraInforme::cabeceraPorPagina() {
    // Already read when ejecutar ran; this covers a page method called on a generator that only
    // stored its arguments. The decoded picture is shared by all pages, while each page gets its
    // own small Image around it.
    if (!cabecera_) cabecera_ = imagenFija("cabecera.png");
    return std::make_shared<Image>(cabecera_, 60, 43);
}

std::shared_ptr<Paragraph> GeneraInforme::textoPieDePaginaPorPagina() const {
    return std::make_shared<Paragraph>(_C(entorno_.textoIdentificacionLegal), ed::textoPiePagina);
}

// 595 x 842 is A4 in whole points, so the cover fills the page. The footer is drawn after it, or
// the picture would hide it.
void GeneraInforme::myFirstPage(Canvas& canvas, SimpleDocTemplate&) {
    if (!portada_) portada_ = imagenFija("portada.png");
    canvas.drawImage(*portada_, 0, 0, 595, 842);
    auto pie = pie1();
    // wrapOn has to come before drawOn: it works out the sizes that drawing uses.
    pie->wrapOn(canvas, 615, 252.15);
    pie->drawOn(canvas, -10, 10);
}

void GeneraInforme::myLaterPages(Canvas& canvas, SimpleDocTemplate&) {
    auto cabecera = cabeceraPorPagina();
    cabecera->wrapOn(canvas, 50, 33);
    cabecera->drawOn(canvas, 500, 760);
    // The paragraph is made once and kept, so a change of textoIdentificacionLegal after the first
    // later page has no effect on this object.
    if (!piePagina_) piePagina_ = textoPieDePaginaPorPagina();
    piePagina_->wrapOn(canvas, 350, 33);
    piePagina_->drawOn(canvas, 60, 10);
}

// The two kinds of failure are split by the try block: reading and numbering happen inside it and
// end in a warning, writing happens after it and throws. Moving the write inside would turn a full
// disk into a mere warning.
void GeneraInforme::paginacion(const fs::path& ruta) {
    std::string numerado;
    try {
        std::error_code ec;
        if (!fs::exists(ruta, ec)) {
            salida() << "No existe archivo" << std::endl;
            return;
        }
        std::ifstream f(ruta, std::ios::binary);
        std::string pdf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A file that could not be opened gives an empty string above without any exception, so
        // the state is checked before those bytes are numbered.
        if (f.bad() || !f.is_open()) throw std::runtime_error("No se puede leer " + ruta.string());
        numerado = entorno_.numerar ? entorno_.numerar(pdf) : numerarPaginas(pdf);
    } catch (const std::exception& e) {
        salida() << e.what() << std::endl;
        // The report is being written beside its file: the user knows that one.
        const bool aparte = ruta.string().starts_with(rutaInforme.string() + ".tmp");
        spdlog::warn("El informe {} queda sin números de página: {}",
                     (aparte ? rutaInforme : ruta).string(), e.what());
        return;
    }
    // A numbered report that cannot be written (a full disk) is a report that cannot be written:
    // one without its numbers is not put in its place.
    const auto e = qv4z::archivoAtomico::escribirAtomico(
        ruta, [&](const fs::path& t) { return qv4z::archivoAtomico::escribirBytes(t, numerado); });
    if (e) qv4z::archivoAtomico::lanzarFallo(ruta, e, "no se pudo escribir el informe numerado");
}

// ---- charts

PixelesRgba GeneraInforme::fig2data(cairo_surface_t* fig) const {
    if (!fig || cairo_surface_get_type(fig) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(fig) != CAIRO_FORMAT_ARGB32)
        throw std::invalid_argument("fig2data: se espera una superficie de imagen ARGB32");
    // cairo may hold back drawing operations; without the flush the bytes read below could lack
    // the last ones.
    cairo_surface_flush(fig);
    PixelesRgba p;
    p.ancho = cairo_image_surface_get_width(fig);
    p.alto = cairo_image_surface_get_height(fig);
    // Rows are found by the stride and not by 4 times the width, since cairo may pad them.
    const int paso = cairo_image_surface_get_stride(fig);
    const unsigned char* datos = cairo_image_surface_get_data(fig);
    p.bytes.reserve(static_cast<std::size_t>(p.ancho) * static_cast<std::size_t>(p.alto) * 4);
    for (int y = 0; y < p.alto; ++y) {
        const auto* fila = reinterpret_cast<const std::uint32_t*>(datos + std::ptrdiff_t(y) * paso);
        for (int x = 0; x < p.ancho; ++x) {
            std::uint32_t px = fila[x];
            std::uint32_t a = px >> 24;
            auto canal = [&](int desplazamiento) {
                std::uint32_t c = (px >> desplazamiento) & 0xFF;
                // Undoes cairo's premultiplied alpha, rounding to nearest by adding half the
                // divisor. With a = 128 and a stored 64: (64 * 255 + 64) / 128 = 128. Alpha 0
                // gives 0 and avoids the division by zero. Premultiplied channels do not exceed
                // alpha, so the result fits a byte.
                return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0);
            };
            // Red, green and blue are taken by shifting the 32-bit value, so the order of the
            // output bytes is the same whatever the machine's byte order.
            p.bytes.push_back(canal(16));
            p.bytes.push_back(canal(8));
            p.bytes.push_back(canal(0));
            p.bytes.push_back(static_cast<std::uint8_t>(a));
        }
    }
    return p;
}

std::shared_ptr<GdkPixbuf> GeneraInforme::fig2img(cairo_surface_t* fig) const {
    PixelesRgba p = fig2data(fig);
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, p.ancho, p.alto);
    if (!pb) throw std::runtime_error("fig2img: sin memoria para la imagen");
    const int paso = gdk_pixbuf_get_rowstride(pb);
    guchar* destino = gdk_pixbuf_get_pixels(pb);
    // Copied row by row because the pixbuf's rows may be padded, while those of PixelesRgba follow
    // each other with no gap.
    for (int y = 0; y < p.alto; ++y)
        std::copy_n(p.bytes.data() + std::ptrdiff_t(y) * p.ancho * 4, p.ancho * 4,
                    destino + std::ptrdiff_t(y) * paso);
    return std::shared_ptr<GdkPixbuf>(pb, g_object_unref);
}

// Goes from surface to RGBA pixbuf, to RGB pixbuf, to JPEG bytes, to a report picture. Dropping
// alpha blends nothing: a fully transparent pixel arrives as zeros and comes out black, so a chart
// needs an opaque background.
std::shared_ptr<Image> GeneraInforme::getGraficaPdf(cairo_surface_t* grafica) const {
    auto rgba = fig2img(grafica);
    // JPEG has no alpha: the colour channels alone.
    const int w = gdk_pixbuf_get_width(rgba.get()), h = gdk_pixbuf_get_height(rgba.get());
    std::shared_ptr<GdkPixbuf> rgb(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h),
                                   g_object_unref);
    if (!rgb) throw std::runtime_error("getGraficaPdf: sin memoria para la imagen");
    for (int y = 0; y < h; ++y) {
        const guchar* a = gdk_pixbuf_read_pixels(rgba.get()) +
                          std::ptrdiff_t(y) * gdk_pixbuf_get_rowstride(rgba.get());
        guchar* b = gdk_pixbuf_get_pixels(rgb.get()) +
                    std::ptrdiff_t(y) * gdk_pixbuf_get_rowstride(rgb.get());
        for (int x = 0; x < w; ++x) std::copy_n(a + 4 * x, 3, b + 3 * x);
    }
    gchar* buffer = nullptr;
    gsize tamano = 0;
    GError* error = nullptr;
    if (!gdk_pixbuf_save_to_buffer(rgb.get(), &buffer, &tamano, "jpeg", &error, nullptr)) {
        const std::string detalle = error ? error->message : "";
        if (error) g_error_free(error);
        throw std::runtime_error(
            qv4z::motivos::conDetalle("no se pudo codificar la gráfica del informe", detalle));
    }
    // The bytes are copied into a string so that GLib's buffer can be freed at once. The size is
    // passed because JPEG data may hold zero bytes.
    std::string jpeg(buffer, tamano);
    g_free(buffer);
    auto imagen = std::make_shared<Image>(Imagen::desdeMemoria(jpeg, "grafica.jpg"));
    ajustaTamannoImagen(*imagen, 300.0, 300.0);
    return imagen;
}

}  // namespace norv::pdf
