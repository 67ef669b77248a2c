/*
 * Turns characteristics, typed text and addresses into row orders, cell texts, choices and
 * verdicts, without touching a window or keeping state. Each function works only from its
 * arguments, so they can be called in any order. The table's rows come from ordenFilas and
 * textosCelda, which both tell rolls from panels through esRollo. Input that cannot be accepted
 * comes back as an empty optional, a message or a DestinoWeb type, not as an exception thrown
 * here.
 */
#include "norv/paneles/hojaAsistenteArticuloReglas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::paneles {

namespace {

// The result is a view into the caller's text and lives no longer than it; the callers here copy
// it into a string at once.
std::string_view recortar(std::string_view t) {
    const auto blanco = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!t.empty() && blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanco(t.back())) t.remove_suffix(1);
    return t;
}

// Drops the decimals instead of rounding, so 12.7 gives "12". A value such as -0.4 truncates to
// minus zero, printed as "-0", hence the last line.
std::string parteEntera(double x) {
    if (!std::isfinite(x)) return qv4z::textoNumero(x);
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", std::trunc(x));
    return std::string(b) == "-0" ? "0" : b;
}

}  // namespace

bool esRollo(std::string_view descripcion) {
    return descripcion.find("(En rollo)") != std::string_view::npos;
}

std::vector<std::size_t> ordenFilas(const std::vector<DatosCaracteristica>& lista) {
    std::map<double, std::vector<std::size_t>> paneles, rollos;
    for (std::size_t i = 0; i < lista.size(); ++i)
        (esRollo(lista[i].descripcion) ? rollos : paneles)[lista[i].espesor].push_back(i);
    std::vector<std::size_t> filas;
    for (const auto& [espesor, indices] : paneles)
        filas.insert(filas.end(), indices.begin(), indices.end());
    // Each roll goes in right below the panels, above the rolls put in before it.
    const auto p = static_cast<std::ptrdiff_t>(filas.size());
    // Inserting at the fixed place p reverses the order, so the thickest rolls go in first. With
    // rolls of 50 at positions 0 and 1 and one of 30 at 2, the steps give 0, then 1 0, then 2 1 0.
    for (auto it = rollos.rbegin(); it != rollos.rend(); ++it)
        for (std::size_t i : it->second) filas.insert(filas.begin() + p, i);
    return filas;
}

std::array<std::string, 5> textosCelda(const DatosCaracteristica& c) {
    const bool rollo = esRollo(c.descripcion);
    const auto medida = [&](double v) {
        // Zero means "no measure" only for a panel: its width reads "N/A" and its thickness cell
        // stays empty, while a roll shows the number.
        return !rollo && v == 0.0 ? std::string("N/A") : qv4z::textoNumero(v);
    };
    return {!rollo && c.espesor == 0.0 ? std::string() : parteEntera(c.espesor),
            norvModels::textoMostrado(c.codigo), rollo ? "Rollo" : "Panel", medida(c.ancho),
            medida(c.largo)};
}

bool hayEditable(const std::vector<DatosCaracteristica>& lista) {
    return std::any_of(lista.begin(), lista.end(),
                       [](const DatosCaracteristica& c) { return c.editable; });
}

std::optional<double> leerEspesorTecleado(std::string_view texto) {
    std::string t(recortar(texto));
    if (t.empty() || std::count(t.begin(), t.end(), ',') > 1) return std::nullopt;
    if (t.find(',') != std::string::npos) {
        // A comma is taken as the decimal mark only when it stands alone: "12,5" becomes "12.5",
        // but "1.234,5" is refused rather than guessed at.
        if (t.find('.') != std::string::npos) return std::nullopt;
        std::replace(t.begin(), t.end(), ',', '.');
    }
    // Digits, one point, an optional sign and exponent: no hexadecimal, inf or nan words.
    if (t.find_first_not_of("0123456789.+-eE") != std::string::npos) return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // refuse a good number.
    errno = 0;
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    // The end pointer must reach the end of the text: "12-3" passes the character filter, but
    // strtod stops after 12.
    if (fin != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v) ||
        v < kEspesorTecleadoMinimo || v > kEspesorTecleadoMaximo)
        return std::nullopt;
    return v;
}

std::optional<long> caracteristicaDeMedida(double nuevoEspesor, std::optional<long> propia,
                                           const std::vector<DatosCaracteristica>& lista) {
    // The measure's own characteristic wins by id alone, whatever its thickness; one no longer
    // listed falls through to the search by thickness.
    if (propia && std::any_of(lista.begin(), lista.end(),
                              [&](const DatosCaracteristica& c) { return c.id == *propia; }))
        return propia;
    std::optional<long> r;
    // Metres become millimetres first: 0.05 is compared as 50. There is no break, so the last
    // match stays.
    for (const auto& c : lista)
        if (std::fabs(nuevoEspesor * 1000 - c.espesor) <= 1e-6) r = c.id;
    return r;
}

std::string textoComprobacion(std::optional<long> elegida,
                              const std::vector<DatosCaracteristica>& lista) {
    if (!elegida) return std::string(kSeleccioneEspesor);
    for (const auto& c : lista)
        if (c.id == *elegida && c.espesor == 0.0) return std::string(kEditeEspesor);
    return {};
}

DestinoWeb destinoWeb(const std::optional<std::string>& url) {
    if (!url) return {DestinoWeb::SinUrl, {}};
    const std::string d(recortar(*url));
    if (d.empty()) return {DestinoWeb::SinUrl, {}};
    // Only this copy is lowered, so the address keeps its case. Without a colon the whole text
    // becomes the scheme.
    std::string esquema = d.substr(0, d.find(':'));
    std::transform(esquema.begin(), esquema.end(), esquema.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    const bool web = (esquema == "http" || esquema == "https") &&
                     d.compare(esquema.size(), 3, "://") == 0 && d.size() > esquema.size() + 3;
    return {web ? DestinoWeb::Abrir : DestinoWeb::Rechazar, web ? d : std::string()};
}

std::string nombreMedida(std::string_view nombreSolucion, const DatosCaracteristica& talla) {
    return norvModels::nombreMedidaCatalogo(nombreSolucion, talla.codigo, talla.editable,
                                            talla.espesor);
}

}  // namespace norv::paneles
