/*
 * Loads the table of monthly closed-curtain fractions from a text file and offers it as raw text,
 * header and records. The first of the three accessors to be called makes tabla() read, trim and
 * split the file; the first line becomes the header and each later one goes through desdeLinea()
 * into a record. The result is kept in a static, so all callers share the same records and later
 * changes to the file go unseen. A line that cannot be converted rejects the whole table.
 */
#include "norv/librerias/interfazQiv_v23449/horasCortinasCerradas.h"

#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

#include <string_view>

namespace norv::interfazQiv {

namespace {

// Three key columns (zone, threshold, orientation) and twelve months.
constexpr std::size_t kColumnas = 15;
constexpr std::size_t kTamanoMaximo = 1 << 20;
constexpr std::string_view kSeparador = "    ";

// Returns a view into the caller's buffer, so that buffer must outlive it. '\r' counts as blank,
// which lets files with Windows line ends read the same.
std::string_view recortar(std::string_view t) {
    const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanco(t.back())) t.remove_suffix(1);
    return t;
}

// Exactly four blanks separate two columns, so single blanks stay inside a value. Eight in a row
// are two separators with an empty piece between them: "a", "", "b". An empty line yields one
// empty piece, not none.
std::vector<std::string> partir(std::string_view linea) {
    std::vector<std::string> piezas;
    for (;;) {
        auto at = linea.find(kSeparador);
        piezas.emplace_back(linea.substr(0, at));
        // Returns before the prefix is removed, since npos plus the separator's length would wrap
        // around.
        if (at == std::string_view::npos) return piezas;
        linea.remove_prefix(at + kSeparador.size());
    }
}

std::filesystem::path rutaTabla() {
    return libreriaQV4Z::noPyd::directorioActual() / "persianas" / "horasCortinasCerradas.txt";
}

struct Tabla {
    std::string texto;
    std::vector<std::string> encabezado;
    std::vector<std::shared_ptr<HorasCortinasCerradas>> registros;
};

const Tabla& tabla() {
    // If the load throws, the static stays uninitialized and the next call tries again.
    static const Tabla t = [] {
        Tabla r;
        const auto ruta = rutaTabla();
        std::string bruto;
        try {
            bruto = qv4z::leerArchivoAcotado(ruta, kTamanoMaximo);
        } catch (const std::exception& e) {
            throw ErrorTablaCortinas(e.what());
        }
        // Trimming the whole text drops the final line break, which would otherwise allow blank
        // lines at the end to reach the column check.
        r.texto = std::string(recortar(bruto));
        std::string_view resto = r.texto;
        std::size_t numero = 0;
        // The second condition lets an empty text through once, so the header gets one empty piece
        // and there are no records. A blank line between records does fail: it has 1 column
        // instead of 15.
        while (!resto.empty() || numero == 0) {
            auto fin = resto.find('\n');
            std::string_view linea = recortar(resto.substr(0, fin));
            resto = fin == std::string_view::npos ? std::string_view{} : resto.substr(fin + 1);
            ++numero;
            auto piezas = partir(linea);
            if (numero == 1) {
                r.encabezado = std::move(piezas);
                continue;
            }
            try {
                r.registros.push_back(HorasCortinasCerradas::desdeLinea(piezas));
            } catch (const std::exception& e) {
                throw ErrorTablaCortinas(ruta.string() + ", línea " + std::to_string(numero) +
                                         ": " + e.what());
            }
        }
        return r;
    }();
    return t;
}

}  // namespace

modelo::Clase& HorasCortinasCerradas::claseModelo() {
    // The explicit return type matters: without it the lambda would return a copy of the Clase,
    // not the registered one.
    static modelo::Clase& c = []() -> modelo::Clase& {
        std::vector<modelo::Campo> campos{
            modelo::ChoiceField("umbralActivacionProteccionSolar")
                .verbose_name("Umbral de radiación incidente sobre el hueco para que se bajen las "
                              "persinas (W/m²)")
                .choices({200.0, 300.0, 500.0})
                .default_(300.0),
            modelo::ChoiceField("orientacion")
                .verbose_name("Orientación")
                .choices({"Techo", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Norte"}),
            modelo::ChoiceField("zonaClimatica")
                .verbose_name("Zona climática")
                .choices({"A3",  "A4",  "B3",  "B4",  "C1",     "C2",     "C3",     "C4",
                          "D1",  "D2",  "D3",  "E1",  "A1c",    "A2c",    "A3c",    "A4c",
                          "B1c", "B2c", "B3c", "B4c", "C1c",    "C2c",    "C3c",    "C4c",
                          "D1c", "D2c", "D3c", "E1c", "alpha1", "alpha2", "alpha3", "alpha4"}),
        };
        for (int m = 0; m < 12; ++m) {
            std::string etiqueta = "Fraccion tiempo persianas bajadas en ";
            // January's label is written out; the other months use their field name as the label.
            etiqueta += m == 0 ? "enero" : mesesCortinas[m];
            campos.push_back(
                modelo::FloatField(mesesCortinas[m]).min(0.0).max(1.0).verbose_name(etiqueta));
        }
        return modelo::Declaracion<HorasCortinasCerradas>("HorasCortinasCerradas")
            .campos(std::move(campos))
            .registrar();
    }();
    return c;
}

std::shared_ptr<HorasCortinasCerradas> HorasCortinasCerradas::desdeLinea(
    const std::vector<std::string>& auxL) {
    // Checked before any indexing, as the reads below rely on positions 0 to 14.
    if (auxL.size() != kColumnas)
        throw std::invalid_argument("se esperaban " + std::to_string(kColumnas) +
                                    " columnas y hay " + std::to_string(auxL.size()));
    // Converts one column with a decimal point, not a comma. The message counts columns from 1, so
    // a bad threshold at index 1 is reported as column 2.
    const auto numero = [&](std::size_t i) {
        auto x = qv4z::leerNumeroTexto(auxL[i], {.comaDecimal = false});
        if (!x)
            throw std::invalid_argument("columna " + std::to_string(i + 1) +
                                        ": no es un número: \"" + qv4z::extracto(auxL[i]) + "\"");
        return *x;
    };
    modelo::Valores v{{"zonaClimatica", auxL[0]},
                      {"umbralActivacionProteccionSolar", numero(1)},
                      {"orientacion", auxL[2]}};
    // Month m sits in column index 3 + m: January at 3, December at 14. The names from
    // mesesCortinas are the same ones claseModelo() declared as fields.
    for (std::size_t m = 0; m < 12; ++m) v.push_back({mesesCortinas[m], numero(3 + m)});
    return modelo::crear<HorasCortinasCerradas>(v);
}

// mes runs from 0 for January to 11 for December and indexes mesesCortinas directly; the caller
// must keep it in that range.
double HorasCortinasCerradas::fraccionMes(int mes) const {
    return getFloat(mesesCortinas[static_cast<std::size_t>(mes)]);
}

const std::string& tablaStr() {
    return tabla().texto;
}
const std::vector<std::string>& encabezadoOrientaciones() {
    return tabla().encabezado;
}
// The list is constant but the records it points to are shared and can be modified, so a change
// made to one is seen by every later caller.
const std::vector<std::shared_ptr<HorasCortinasCerradas>>& listadoInstanciasPersianasBajadas() {
    return tabla().registros;
}

}  // namespace norv::interfazQiv
