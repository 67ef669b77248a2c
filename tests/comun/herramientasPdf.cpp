/*
 * Runs command-line PDF tools as child processes and turns what they print into values a test can
 * compare. ejecutar starts a program and collects both output streams and the exit status; exigir
 * makes a non-zero status an exception, and the parsing helpers work on the text it returns.
 * desdeEncabezado builds on textoPorPagina, which takes its page count from info. Single images
 * are handled in-process: pixel samples a PNG, such as one from renderizar, through cairo, and
 * jpegDeUnColor encodes with gdk-pixbuf.
 */
#include "comun/herramientasPdf.h"

#include <cairo.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>

// Declared outside the namespaces, since inside them it would name another variable; it hands the
// child this process's environment.
extern char** environ;

namespace pruebas::pdf {

namespace fs = std::filesystem;

// A non-zero exit is returned, not thrown, so the caller decides what it means; a child ended by a
// signal gives estado -1.
Salida ejecutar(const std::string& programa, const std::vector<std::string>& argumentos) {
    int tubOut[2], tubErr[2];
    if (pipe(tubOut) != 0 || pipe(tubErr) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubOut[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, tubErr[1], 2);
    posix_spawn_file_actions_addclose(&acciones, tubOut[0]);
    posix_spawn_file_actions_addclose(&acciones, tubErr[0]);
    // The pointers borrow from programa and argumentos, which outlive the spawn call; the list
    // must end in a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int r = posix_spawnp(&pid, programa.c_str(), &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    // The parent has to drop its write ends: while one stays open, read never reports end of file
    // and the loop below would not finish.
    close(tubOut[1]);
    close(tubErr[1]);
    // posix_spawnp returns the error number itself, so strerror gets r and not errno.
    if (r != 0) {
        close(tubOut[0]);
        close(tubErr[0]);
        throw std::runtime_error("No se pudo ejecutar " + programa + ": " + std::strerror(r) +
                                 " (¿falta el paquete? scripts/install-deps.sh)");
    }
    Salida s;
    // Both pipes are drained together. Reading one to its end first could deadlock, with the child
    // blocked on the other once that pipe is full.
    pollfd fds[2] = {{tubOut[0], POLLIN, 0}, {tubErr[0], POLLIN, 0}};
    int abiertos = 2;
    char buf[65536];
    while (abiertos > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed stream has fd -1, which poll ignores. POLLHUP counts as ready because a
            // closed writer may be reported without POLLIN.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                (i == 0 ? s.salida : s.errores).append(buf, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --abiertos;
            }
        }
    }
    int estado = 0;
    // Reaps the child, so no zombie stays behind; a signal that interrupts the wait only repeats
    // it.
    while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
    }
    s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    // posix_spawnp may report a failed exec only as exit status 127, so that status is taken as a
    // program not found.
    if (s.estado == 127) throw std::runtime_error("No se encontró " + programa);
    return s;
}

namespace {

// For tools whose output is useless after a failure; the exception carries what the tool wrote to
// stderr.
Salida exigir(const std::string& programa, const std::vector<std::string>& argumentos) {
    Salida s = ejecutar(programa, argumentos);
    if (s.estado != 0)
        throw std::runtime_error(programa + " falló (" + std::to_string(s.estado) +
                                 "): " + s.errores);
    return s;
}

// &amp; comes last so that its result is not read as another entity: "&amp;lt;" becomes "&lt;",
// not "<".
std::string desescapar(std::string t) {
    const std::pair<const char*, const char*> e[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                     {"&quot;", "\""}, {"&apos;", "'"},
                                                     {"&#39;", "'"},   {"&amp;", "&"}};
    for (auto [a, b] : e)
        for (std::size_t p; (p = t.find(a)) != std::string::npos;) t.replace(p, std::strlen(a), b);
    return t;
}

}  // namespace

std::map<std::string, std::string> info(const fs::path& pdf) {
    Salida s = exigir("pdfinfo", {pdf.string()});
    std::map<std::string, std::string> r;
    std::istringstream in(s.salida);
    for (std::string l; std::getline(in, l);) {
        // Splits at the first colon only, so a value such as a time keeps its own; "Pages:   3" is
        // stored as "Pages" with "3".
        auto p = l.find(':');
        if (p == std::string::npos) continue;
        std::string v = l.substr(p + 1);
        v.erase(0, v.find_first_not_of(' '));
        r[l.substr(0, p)] = v;
    }
    return r;
}

std::vector<std::string> textoPorPagina(const fs::path& pdf) {
    // at() throws if pdfinfo gave no page count. Pages are numbered from 1 for the tool, so page i
    // lands at index i - 1.
    int n = std::stoi(info(pdf).at("Pages"));
    std::vector<std::string> r;
    for (int i = 1; i <= n; ++i)
        r.push_back(exigir("pdftotext", {"-layout", "-f", std::to_string(i), "-l",
                                         std::to_string(i), pdf.string(), "-"})
                        .salida);
    return r;
}

Tramo desdeEncabezado(const fs::path& pdf, const std::string& encabezado) {
    const auto paginas = textoPorPagina(pdf);
    // Index from 0, while pdfimages counts pages from 1. With the heading on page 4, primera is 3,
    // the listing starts at 4, and a picture on page 5 is numbered 5 - 3 = 2.
    std::size_t primera = 0;
    while (primera < paginas.size() && paginas[primera].find(encabezado) == std::string::npos)
        ++primera;
    Tramo r;
    if (primera == paginas.size()) return r;
    for (std::size_t i = primera; i < paginas.size(); ++i) r.texto += paginas[i];
    std::istringstream lista(
        exigir("pdfimages", {"-list", "-f", std::to_string(primera + 1), pdf.string()}).salida);
    std::string l;
    std::getline(lista, l);  // heading
    std::getline(lista, l);  // rule
    while (std::getline(lista, l)) {
        // page num type width height ...
        std::istringstream campos(l);
        std::size_t pagina = 0;
        int num = 0, ancho = 0, alto = 0;
        std::string tipo;
        if (!(campos >> pagina >> num >> tipo >> ancho >> alto)) continue;
        r.imagenes.push_back(std::to_string(pagina - primera) + " " + tipo + " " +
                             std::to_string(ancho) + "x" + std::to_string(alto));
    }
    return r;
}

// Walks the XHTML page by page, so each word goes to the page whose element encloses it.
std::vector<PaginaCajas> cajas(const fs::path& pdf) {
    std::string x = exigir("pdftotext", {"-bbox-layout", pdf.string(), "-"}).salida;
    std::vector<PaginaCajas> r;
    static const std::regex pagina(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const std::regex palabra(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    std::size_t pos = 0;
    while (true) {
        std::smatch m;
        auto inicio = x.cbegin() + static_cast<std::ptrdiff_t>(pos);
        if (!std::regex_search(inicio, x.cend(), m, pagina)) break;
        // The match position is relative to inicio, so pos is added to get an offset into x.
        std::size_t a = pos + static_cast<std::size_t>(m.position(0)) + m.length(0);
        std::size_t b = x.find("</page>", a);
        if (b == std::string::npos) b = x.size();
        PaginaCajas p;
        p.ancho = std::stod(m[1]);
        p.alto = std::stod(m[2]);
        std::string cuerpo = x.substr(a, b - a);
        for (std::sregex_iterator it(cuerpo.begin(), cuerpo.end(), palabra), fin; it != fin; ++it)
            p.palabras.push_back({desescapar((*it)[5]), std::stod((*it)[1]), std::stod((*it)[2]),
                                  std::stod((*it)[3]), std::stod((*it)[4])});
        r.push_back(std::move(p));
        // Resuming at the closing tag keeps the next search past this page's words.
        pos = b;
    }
    return r;
}

std::vector<FuentePdf> fuentes(const fs::path& pdf) {
    std::string t = exigir("pdffonts", {pdf.string()}).salida;
    std::istringstream in(t);
    std::vector<FuentePdf> r;
    std::string l;
    std::getline(in, l);  // heading
    std::getline(in, l);  // rule
    while (std::getline(in, l)) {
        std::istringstream campos(l);
        std::vector<std::string> c;
        for (std::string w; campos >> w;) c.push_back(w);
        if (c.size() < 7) continue;
        // name type [type words] encoding emb sub uni object ID
        std::size_t n = c.size();
        // The type may be several words, so emb is counted from the right. "F CID TrueType
        // Identity-H yes yes yes 8 0" has 9 words and emb is c[4]; tipo keeps just "CID".
        FuentePdf f;
        f.nombre = c[0];
        f.tipo = c[1];
        f.incrustada = c[n - 5] == "yes";
        r.push_back(f);
    }
    return r;
}

std::string comprobar(const fs::path& pdf) {
    // Uses ejecutar, not exigir, because a failed check is an answer here and not an error.
    Salida s = ejecutar("qpdf", {"--check", pdf.string()});
    return s.estado == 0 ? "" : s.salida + s.errores;
}

std::vector<fs::path> renderizar(const fs::path& pdf, const fs::path& carpeta,
                                 const std::string& prefijo, int ppp) {
    fs::create_directories(carpeta);
    exigir("pdftoppm",
           {"-png", "-r", std::to_string(ppp), pdf.string(), (carpeta / prefijo).string()});
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        std::string n = e.path().filename().string();
        if (n.rfind(prefijo + "-", 0) == 0 && e.path().extension() == ".png") r.push_back(e.path());
    }
    // directory_iterator gives no set order. pdftoppm pads page numbers to equal width, so sorting
    // by name is sorting by page.
    std::sort(r.begin(), r.end());
    return r;
}

std::string jpegDeUnColor(int ancho, int alto, unsigned color) {
    // There is no alpha channel, so the lowest byte of color has no effect.
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, ancho, alto);
    if (!pb) throw std::runtime_error("gdk-pixbuf no crea la imagen");
    gdk_pixbuf_fill(pb, color);
    gchar* datos = nullptr;
    gsize n = 0;
    // The first nullptr declines a GError, the second ends the option list. The buffer is GLib's,
    // hence g_free after the copy.
    const bool bien = gdk_pixbuf_save_to_buffer(pb, &datos, &n, "jpeg", nullptr, nullptr);
    g_object_unref(pb);
    if (!bien) throw std::runtime_error("gdk-pixbuf no guarda el JPEG");
    std::string jpeg(datos, n);
    g_free(datos);
    return jpeg;
}

Rgb pixel(const fs::path& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    // On failure cairo returns an error surface rather than null, and it is still destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("PNG ilegible: " + png.string());
    }
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (x < 0 || y < 0 || x >= w || y >= h) {
        cairo_surface_destroy(s);
        throw std::out_of_range("Pixel fuera de la imagen");
    }
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    // Rows are stride bytes apart, which may exceed 4 * width. Each pixel is a native-endian
    // 32-bit word, so shifts work on either byte order: 0xFF336699 gives 51, 102, 153. The value
    // is copied before the surface goes.
    uint32_t v = *reinterpret_cast<const uint32_t*>(
        d + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s) + 4 * x);
    cairo_surface_destroy(s);
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>(v & 0xFF)};
}

// Deletes what an earlier call left under the same name, so tests that keep pictures need
// different names.
fs::path carpetaArtefactos(const std::string& nombre) {
    fs::path p = fs::path(NORV_DIR_ARTEFACTOS) / nombre;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

}  // namespace pruebas::pdf
