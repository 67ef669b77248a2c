#include "plataforma/qv4z/motivos/motivos.h"

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/valor/falloHost.h"
#include "plataforma/qv4z/valor/valor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <new>
#include <optional>

namespace qv4z::motivos {

namespace fs = std::filesystem;

namespace {

// What a system error number we have no words of is said as.
constexpr std::string_view kMotivoGeneral = "el sistema lo impide";

// Characters as extracto counts them (near enough: a code point each).
std::size_t caracteres(std::string_view t) {
    return static_cast<std::size_t>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

}  // namespace

std::string rutaAcotada(const fs::path& ruta, std::size_t maximo) {
    // The longest name a file system takes: a path ending in a longer one names no file, and is
    // cut as any text.
    constexpr std::size_t kNombreMaximo = 255;
    const std::string texto = ruta.string();
    if (caracteres(texto) <= maximo) return extracto(texto, maximo);
    // The end kept: the file's name, and the folders above it that fit in half the bound.
    std::string_view sinBarras = texto;
    while (sinBarras.size() > 1 && sinBarras.ends_with('/')) sinBarras.remove_suffix(1);
    std::size_t corte = sinBarras.rfind('/');
    if (corte == std::string_view::npos || corte == 0)
        return extracto(texto, std::max(maximo, kNombreMaximo));
    for (std::size_t antes = corte; antes > 0;) {
        antes = sinBarras.rfind('/', antes - 1);
        if (antes == std::string_view::npos || antes == 0 ||
            caracteres(sinBarras.substr(antes)) > maximo / 2)
            break;
        corte = antes;
    }
    const std::string_view inicio = std::string_view(texto).substr(0, corte);
    const std::string_view final = std::string_view(texto).substr(corte);
    // The start as far as the bound leaves room ("..." too), a little of it at least.
    const std::size_t n = caracteres(final);
    const std::size_t lugar = maximo > n + 23 ? maximo - n - 3 : 20;
    return extracto(inicio, lugar) + extracto(final, std::max(maximo / 2, kNombreMaximo + 2));
}

std::string nombrado(const fs::path& archivo) {
    return "«" + rutaAcotada(archivo) + "»";
}

std::string sinNombreDeArchivo(std::string_view texto, const fs::path& archivo) {
    if (!archivo.empty()) {
        const std::string prefijo = archivo.string() + ": ";
        if (texto.starts_with(prefijo)) texto.remove_prefix(prefijo.size());
    }
    return extracto(texto, kMaximoMotivoConNombres);
}

std::string conDetalle(std::string motivo, std::string_view tecnico, const fs::path& archivo) {
    if (tecnico.empty() || tecnico == motivo) return motivo;
    return motivo + " (detalle: " + sinNombreDeArchivo(tecnico, archivo) + ")";
}

std::string motivoDelSistemaSinDetalle(int numero, std::string_view sinPermiso) {
    std::string_view motivo;
    switch (numero) {
        case ENOENT:
            motivo = "no existe";
            break;
        case EACCES:
        case EPERM:
            motivo = sinPermiso;
            break;
        case ENOTDIR:
            motivo = "una parte de la ruta no es una carpeta";
            break;
        case EISDIR:
            motivo = "es una carpeta";
            break;
        case ELOOP:
            motivo = "la ruta tiene demasiados enlaces simbólicos";
            break;
        case ENAMETOOLONG:
            motivo = "la ruta es demasiado larga";
            break;
        case EROFS:
            motivo = "el disco es de solo lectura";
            break;
        case ENOSPC:
        case EFBIG:  // the file system's or the process's limit on a file's size
            motivo = "no queda espacio en el disco";
            break;
        case EDQUOT:
            motivo = "se ha agotado la cuota de disco";
            break;
        case EIO:
            motivo = "el disco ha dado un error de lectura o escritura";
            break;
        case EBUSY:
        case ETXTBSY:
            motivo = "otro programa lo está usando";
            break;
        case EMFILE:
        case ENFILE:
            motivo = "hay demasiados archivos abiertos";
            break;
        case ENOMEM:
            motivo = "no hay memoria suficiente";
            break;
        default:
            motivo = kMotivoGeneral;
            break;
    }
    return std::string(motivo);
}

std::string motivoDelSistema(int numero, std::string_view sinPermiso, std::string_view detalle) {
    std::string motivo = motivoDelSistemaSinDetalle(numero, sinPermiso);
    if (!detalle.empty()) return conDetalle(std::move(motivo), detalle);
    // The system's own words, in the language of no user, only where ours say nothing of it.
    if (motivo != kMotivoGeneral) return motivo;
    return conDetalle(std::move(motivo), std::generic_category().message(numero));
}

std::string sinPuntoFinal(std::string texto) {
    if (texto.ends_with('.') && !texto.ends_with("...")) texto.pop_back();
    return texto;
}

std::string conPuntoFinal(std::string texto) {
    if (!texto.empty() && !texto.ends_with('.') && !texto.ends_with('?') && !texto.ends_with('!') &&
        !texto.ends_with("\u2026"))
        texto += '.';
    return texto;
}

std::string motivoNoArchivoNormal(unsigned modo) {
    if (S_ISREG(modo)) return {};
    if (S_ISDIR(modo)) return "es una carpeta, no un archivo";
    return "no es un archivo normal (es un dispositivo, una tubería o un socket)";
}

void escriturasSinSenalDeTamano() {
    std::signal(SIGXFSZ, SIG_IGN);
}

std::string motivoDelSistema(std::error_code ec, std::string_view sinPermiso) {
    // Both categories hold errno values here.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return motivoDelSistema(ec.value(), sinPermiso);
    return conDetalle(std::string(kMotivoGeneral), ec.message());
}

bool esRechazoDelCalculo(const std::exception& e) {
    return dynamic_cast<const libreriaQV4Z::ErrorEntrada*>(&e) ||
           dynamic_cast<const FalloCalculo*>(&e);
}

std::string textoDelFallo(const std::exception& e) {
    return esRechazoDelCalculo(e) ? explicado(e) : e.what();
}

namespace {

// A lack of memory, an error that says its own reason (ConMotivo), a host calculation's refusal
// (the calculation's words as detail, without its function's name), or a file system error with
// which path (left out when it is `yaNombrado`) and why; nothing for another error.
std::optional<std::string> motivoDeErrorConocido(const std::exception& e,
                                                 const fs::path& yaNombrado) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "no hay memoria suficiente";
    if (const auto* m = dynamic_cast<const ConMotivo*>(&e))
        return conDetalle(m->motivo(), e.what(), yaNombrado);
    if (esRechazoDelCalculo(e))
        return conDetalle("el cálculo no admite uno de sus datos",
                          libreriaQV4Z::sinNombreDeFuncion(e.what()));
    const auto* f = dynamic_cast<const fs::filesystem_error*>(&e);
    if (f && (f->code().category() == std::generic_category() ||
              f->code().category() == std::system_category())) {
        // The system's own words as detail: the library's text would name the path again, in
        // English around it.
        const std::string motivo = motivoDelSistema(f->code().value(), "no tiene permiso");
        return f->path1().empty() || f->path1() == yaNombrado
                   ? motivo
                   : nombrado(f->path1()) + ": " + motivo;
    }
    return std::nullopt;
}

}  // namespace

std::string explicado(const std::exception& e, const fs::path& yaNombrado) {
    if (auto m = motivoDeErrorConocido(e, yaNombrado)) return *m;
    return errorJsonLegible(sinNombreDeArchivo(e.what(), yaNombrado));
}

std::string explicadoEnVentana(const std::exception& e) {
    if (auto m = motivoDeErrorConocido(e, {})) return *m;
    return errorJsonLegible(e.what());
}

namespace {

// What a JSON reader's error of kind `tipo` ("parse_error.101", "out_of_range.406", ...) says,
// in plain words.
std::string motivoJson(std::string_view tipo, std::string_view texto) {
    if (tipo.starts_with("parse_error."))
        return texto.find("ill-formed UTF-8") != std::string_view::npos
                   ? "un texto no está escrito en UTF-8"
                   : "error de sintaxis";
    if (tipo == "out_of_range.406" || tipo == "out_of_range.407")
        return "hay un número demasiado grande";
    if (tipo == "type_error.316") return "un texto no está escrito en UTF-8";
    if (tipo.starts_with("type_error.")) return "un valor no es del tipo que se espera";
    if (tipo.starts_with("out_of_range.")) return "falta un dato que se espera";
    return "el documento JSON no se puede usar";
}

}  // namespace

namespace {

// What the reader quotes of the input ('...': a number, a token, a key), each in «» and cut as
// any quoted text is, one after another; its English words around them go. A quote the words
// were cut in the middle of runs to their end.
std::string citasDelLector(std::string_view t) {
    std::string r;
    const auto anadir = [&r](std::string cita) {
        if (!r.empty()) r += ", ";
        r += "«" + cita + "»";
    };
    for (auto a = t.find('\''); a != std::string_view::npos; a = t.find('\'')) {
        const auto b = t.find('\'', a + 1);
        if (b == std::string_view::npos) {
            std::string_view cita = t.substr(a + 1);
            if (cita.ends_with("...")) cita.remove_suffix(3);
            std::string cortada = extracto(cita, 60);
            if (!cortada.ends_with("...")) cortada += "...";
            anadir(std::move(cortada));
            break;
        }
        anadir(extracto(t.substr(a + 1, b - a - 1), 60));
        t.remove_prefix(b + 1);
    }
    return r;
}

}  // namespace

std::string errorJsonLegible(std::string_view texto) {
    constexpr std::string_view kMarca = "[json.exception.";
    const auto inicio = texto.find(kMarca);
    if (inicio == std::string_view::npos) return std::string(texto);
    const auto cierre = texto.find("] ", inicio);
    if (cierre == std::string_view::npos) return std::string(texto);
    const std::string_view tipo =
        texto.substr(inicio + kMarca.size(), cierre - inicio - kMarca.size());
    std::string_view resto = texto.substr(cierre + 2);
    std::string lugar = motivoJson(tipo, resto);
    constexpr std::string_view kEn = "parse error at line ";
    if (resto.starts_with(kEn)) {
        // "parse error at line 1, column 2: ..."
        const auto coma = resto.find(", column ");
        const auto dos = resto.find(": ");
        if (coma != std::string_view::npos && dos != std::string_view::npos && coma < dos) {
            lugar += " en la línea " + std::string(resto.substr(kEn.size(), coma - kEn.size())) +
                     ", columna " + std::string(resto.substr(coma + 9, dos - coma - 9));
            resto.remove_prefix(dos + 2);
        }
    } else if (const auto dos = resto.find(": ");
               tipo.starts_with("parse_error.") && dos != std::string_view::npos) {
        resto.remove_prefix(dos + 2);
    }
    return std::string(texto.substr(0, inicio)) + conDetalle(lugar, citasDelLector(resto));
}

}  // namespace qv4z::motivos
