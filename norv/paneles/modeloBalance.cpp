/*
 * Holds the one table of operations on measure sets and builds the short texts shown for them.
 * Installing a model replaces the whole table in place, so a reference obtained earlier sees the
 * new operations. Rating a set goes through that table. The text and owner rules work from their
 * arguments alone, apart from the templates fetched with _C.
 */
#include "norv/paneles/modeloBalance.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "norv/lenguaExtension/lenguaExtension.h"
#include "norv/paneles/pasosLargos.h"
#include "norv/pdf/utilesDocumento.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::paneles {

using lenguaExtension::_C;
using lenguaExtension::sustituir;

namespace {
ModeloBalance& modeloDelBalance() {
    // Built on the first call, so a model can be installed whatever the order in which other
    // statics are initialised.
    static ModeloBalance m;
    return m;
}
}  // namespace

void fijarModeloBalance(ModeloBalance m) {
    modeloDelBalance() = std::move(m);
}

const ModeloBalance& modeloBalance() {
    return modeloDelBalance();
}

void calificarSiNoLoEsta(ConjuntoBalance& c) {
    try {
        // The figures are discarded; only whether the read throws matters. A missing operation
        // also throws, and so leads to the export below.
        operacionBalance(modeloBalance().resultados, "resultados")(c);
        return;
    } catch (const std::exception&) {
        // Not rated as it stands: rated below.
    }
    try {
        // A named local, so it lives until the export has returned or thrown.
        const auto espera = esperaDe(PasoLargo::calificarConjunto);
        operacionBalance(modeloBalance().exportarAInterfazQiv, "exportarAInterfazQiv")(c);
    } catch (const std::exception& e) {
        // The name operation may be unset, and calling an empty std::function would throw out of
        // this handler.
        const auto& nombre = modeloBalance().nombre;
        spdlog::error("calificación del conjunto «{}»: {}", nombre ? nombre(c) : std::string(),
                      e.what());
    }
}

int getContadorFila(std::string_view nota) {
    constexpr std::string_view letras[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i)
        if (nota == letras[i]) return i + 1;
    // The match is exact, so "a", "" and "G" all land here.
    return 7;
}

std::string textoLimite(const std::array<double, 6>& limites, int fila) {
    // Checked before indexing: row 0 would read index -1 and row 8 index 7, both outside the six
    // limits.
    if (fila < 1 || fila > 7) throw std::out_of_range("fila de la escala fuera de 1 a 7");
    // Seven rows share six limits: row 1 reads index 0, while rows 6 and 7 both read index 5, one
    // as "below" and the other as "at or above".
    const double limite = limites[fila == 7 ? 5 : fila - 1];
    return std::string(fila == 7 ? " \u2265 " : " < ") + pdf::formateaNumero(limite, 1);
}

std::string textoAhorro(std::string_view rotulo, std::optional<double> valor) {
    // Zero is a known saving and is printed as a figure; -0.1 gives the dash.
    if (!valor || *valor < 0) return " " + std::string(rotulo) + " - ";
    return " " + std::string(rotulo) + " " + pdf::formateaNumero(*valor, 1) + "%";
}

std::string textoFueraDeLaCalificacion(std::size_t registros) {
    // Only exactly 1 takes the singular template; 0 goes through the plural one.
    if (registros == 1)
        return _C("La calificación no incluye 1 registro que no se ha podido exportar:");
    std::string texto =
        _C("La calificación no incluye {0} registros que no se han podido exportar:");
    sustituir(texto, "{0}", std::to_string(registros));
    return texto;
}

std::string textoAvisosGuardado(std::size_t registros) {
    if (registros == 1) return _C("El anfitrión no guardará entero 1 registro del proyecto:");
    std::string texto = _C("El anfitrión no guardará enteros {0} registros del proyecto:");
    sustituir(texto, "{0}", std::to_string(registros));
    return texto;
}

std::string descripcionMedida(const std::string& nombre, double nuevoEspesor) {
    // The template is what the catalogue knows; the filled text never is.
    std::string texto = _C(" Aislamiento de {0} de {1} cm");
    // The number first: a name holding "{1}" is shown as it is. The name may hold a typed
    // size with a comma ("(45,5 mm)"): one decimal mark in one line.
    std::string cifra = qv4z::textoNumero(nuevoEspesor * 100);
    std::replace(cifra.begin(), cifra.end(), '.', ',');
    sustituir(texto, "{1}", cifra);
    sustituir(texto, "{0}", nombre);
    return texto;
}

std::string descripcionMedida(const MedidaBalance& m) {
    std::string texto = descripcionMedida(m.nombre, m.nuevoEspesor);
    // Appended once the placeholders are filled, so the substitutions never touch this suffix.
    if (!m.aislaAlgunCerramiento) texto += " (" + _C("no aísla ningún cerramiento") + ")";
    return texto;
}

// Index i holds owner i + 1, and the first match wins: a results window at index 0 outranks any
// match further up, and owner 3 outranks owner 4. The name at index 1 is not consulted. {"", "",
// "AsistenteLoteReciente", ""} gives {3, true}.
PropietarioNuevaMedida propietarioNuevaMedida(const std::array<std::string, 4>& nombres) {
    if (nombres[0] == "AsistenteBalances") return {2, false};
    if (nombres[2] == "AsistenteLoteReciente") return {3, true};
    if (nombres[3] == "AsistenteLoteReciente") return {4, true};
    return {2, false};
}

}  // namespace norv::paneles
