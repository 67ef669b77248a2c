// How large the project of a JSON description can be, told from the description alone: every
// text and figure an item's host row holds is worked out as the export writes it, so that no
// description the host file cannot hold gets its records made.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDesdeJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "plataforma/qv4z/Calculos/funcionFactorSombra/funcionFactorSombra.h"
#include "plataforma/qv4z/valor/utf8.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

namespace {

using json = nlohmann::json;

// One item's share of the file and of the weight of the record it goes into, past its texts and
// figures and the numbers of its shared values (measured on the export of one item, less
// those), how many values it shares through the writer's memo, how many host values its row
// holds (whatever its texts and figures), and what the plug-in counts it as. Spaces, elements
// and windows go into the envelope record, lighting into the installations record.
struct FijoItem {
    std::uint64_t bytes, peso, memo, valores;
    std::uint64_t CargaProyecto::*cuenta;
};
const std::map<std::string_view, FijoItem>& fijosPorItem() {
    using C = CargaProyecto;
    static const std::map<std::string_view, FijoItem> fijos{
        {"espacios", {104, 47, 2, 8, &C::zonas}},
        {"fachadasExteriores", {119, 53, 2, 19, &C::elementos}},
        {"cubiertasExteriores", {143, 74, 2, 20, &C::elementos}},
        {"suelosExteriores", {130, 57, 2, 20, &C::elementos}},
        {"suelosTerreno", {143, 61, 2, 21, &C::elementos}},
        {"fachadasTerreno", {122, 56, 2, 19, &C::elementos}},
        {"particionesInterioresSuelos", {169, 108, 2, 17, &C::elementos}},
        {"huecos", {1305, 570, 13, 155, &C::huecos}},
        {"iluminacion", {144, 83, 3, 17, &C::instalaciones}},
    };
    return fijos;
}

// Bytes in the file, and weight, of part of a row.
struct Medida {
    std::uint64_t bytes = 0, peso = 0;
    Medida& operator+=(const Medida& m) {
        bytes += m.bytes;
        peso += m.peso;
        return *this;
    }
};

// A text: the writer escapes a backslash, a line end, a NUL, a ^Z and everything past Latin-1;
// it weighs its UTF-8.
Medida medidaTextoHost(std::string_view t) {
    Medida m{0, t.size()};
    for (std::size_t i = 0; i < t.size();) {
        const auto cp = qv4z::leerCodigoUtf8(t, i, true);
        const char32_t c = cp.value_or(0xFFFD);
        m.bytes += c == '\\' || c == '\n' || c == '\r' || c == 0 || c == 0x1a ||
                           (c >= 0x100 && c < 0x10000)
                       ? 6
                   : c >= 0x10000 ? 10
                                  : 1;
    }
    return m;
}

// A figure written as a text (weighed by its bytes) or as a float (one item, in the fixed part).
Medida comoTexto(const std::string& t) {
    return {t.size(), t.size()};
}
Medida comoReal(double x) {
    return {qv4z::reprNumero(x).size(), 0};
}
// Twelve figures, as the host keeps its texts of numbers, read back as a float.
Medida comoRealDeTexto(double x) {
    const std::string t = qv4z::textoNumero(x);
    double y = x;
    std::from_chars(t.data(), t.data() + t.size(), y);
    return comoReal(y);
}

double realDelItem(const json& item, const char* miembro) {
    const json& v = item.at(miembro);
    if (v.is_number()) return v.get<double>();
    return numeroDrelk(v.get_ref<const std::string&>()).value_or(0.0);
}

const std::string& textoDelItem(const json& item, const char* miembro) {
    return item.at(miembro).get_ref<const std::string&>();
}

// What the description's spaces and exterior walls lend the rows that name them.
struct Nombrados {
    std::map<std::string_view, double> superficies;  // a space's area
    std::map<std::string_view, const json*> muros;   // an exterior wall
};

Medida espacio(const json& e) {
    Medida m = medidaTextoHost(textoDelItem(e, "nombre"));
    m += comoTexto(qv4z::textoNumero(realDelItem(e, "superficie")));
    return m;
}

Medida opaco(std::string_view lista, const json& e) {
    const double u = realDelItem(e, "transmitanciaTermica");
    const double masa = realDelItem(e, "masa");
    const double superficie = realDelItem(e, "superficie");
    Medida m = medidaTextoHost(textoDelItem(e, "nombre"));
    m += medidaTextoHost(textoDelItem(e, "espacio"));
    m += comoReal(qv4z::redondear(u, 2));
    m += comoTexto(qv4z::textoNumero(u));
    if (lista == "particionesInterioresSuelos") {
        m += comoTexto(qv4z::textoNumero(superficie));
        // Its mass is the given one, or one of a table for the space below ("333.0").
        m += Medida{std::max<std::uint64_t>(comoReal(qv4z::redondear(masa, 2)).bytes, 5), 0};
        return m;
    }
    m += comoTexto(qv4z::formatoFijo(superficie, 2));
    // A roof's mass is written as given; the others' to the hundredth.
    const double escrita = lista == "cubiertasExteriores" ? masa : qv4z::redondear(masa, 2);
    m += comoReal(escrita);
    m += comoTexto(qv4z::textoNumero(escrita));
    if (lista == "fachadasExteriores") m += medidaTextoHost(textoDelItem(e, "orientacion"));
    return m;
}

// A window: its own figures, its wall's name, space and orientation, and its setback's
// correctors of the solar factor (the setback is its only shading device).
Medida hueco(const json& e, const Nombrados& n) {
    const json& muro = *n.muros.find(textoDelItem(e, "cerramiento"))->second;
    const std::string& orientacion = textoDelItem(muro, "orientacion");
    Medida m = medidaTextoHost(textoDelItem(e, "nombre"));
    m += medidaTextoHost(textoDelItem(e, "cerramiento"));
    m += medidaTextoHost(textoDelItem(muro, "espacio"));
    m += medidaTextoHost(orientacion);
    // The known values as texts and as the floats worked out from them.
    for (const char* miembro :
         {"transmitanciaTermica", "factorSolar", "transmitanciaTermicaMarco"}) {
        const double x = realDelItem(e, miembro);
        m += comoTexto(qv4z::textoNumero(x));
        m += comoRealDeTexto(x);
    }
    const double altura = realDelItem(e, "altura"), anchura = realDelItem(e, "anchura");
    const double profundidad = realDelItem(e, "retranqueo");
    // Height and width in the window and in its setback.
    for (const double x :
         {altura, altura, anchura, anchura, profundidad, realDelItem(e, "porcentajeMarco")})
        m += comoTexto(qv4z::textoNumero(x));
    m += comoTexto(qv4z::formatoFijo(anchura * altura, 2));
    namespace fs = qv4z::Calculos::funcionFactorSombra;
    try {
        const auto [invierno, verano] =
            fs::Factor_Sombra_Retranqueo_Calculos(profundidad, altura, anchura, orientacion);
        m += comoReal(fs::Factor_Sombra_Retranqueo(profundidad, altura, anchura, orientacion));
        m += comoReal(invierno);
        m += comoReal(std::min(verano, 1.0));
    } catch (const std::exception&) {
        m.bytes += 3 * 24;  // the longest a float is written
    }
    return m;
}

// A lighting installation over its space's whole area: its name, its space, the power and
// illuminance worked out as the records do, and the VEEI as the host works it out again.
Medida iluminacion(const json& e, const Nombrados& n) {
    const std::string& espacio = textoDelItem(e, "espacio");
    const double area = n.superficies.find(espacio)->second;
    const double potencia = e.at("potencia").get<double>() * area;
    const double iluminancia =
        e.at("potencia").get<double>() / e.at("veeiObjeto").get<double>() * 100.0;
    Medida m = medidaTextoHost("Iluminacion: " + espacio);
    m += medidaTextoHost(espacio);
    m += comoReal(potencia);
    m += comoTexto(qv4z::textoNumero(potencia));
    m += comoReal(potencia / area / iluminancia * 100.0);
    m += comoTexto(qv4z::textoNumero(iluminancia));
    m += comoTexto(qv4z::textoNumero(area));
    m += comoTexto(qv4z::textoNumero(area));
    return m;
}

// The digits of the numbers 0 to n - 1 the writer gives n shared values.
std::uint64_t cifrasMemo(std::uint64_t n) {
    std::uint64_t cifras = n ? 1 : 0;  // the 0
    for (std::uint64_t desde = 1, k = 1; desde < n; desde *= 10, ++k)
        cifras += (std::min(n, desde * 10) - desde) * k;
    return cifras;
}

}  // namespace

CotaProyectoJson cotaProyectoJson(const json& d, std::uint64_t bytesPlantilla) {
    // The template's records as the export writes them again, with room to spare: their
    // weight is at most two a byte (a Latin-1 letter takes one byte and weighs two), and a
    // shared value takes four bytes at least.
    const std::uint64_t plantilla = 2 * bytesPlantilla + 4096;
    CotaProyectoJson cota{plantilla, 2 * plantilla, 2 * plantilla, {}};
    // Every value of the template takes a byte of it at least.
    cota.carga.valores = bytesPlantilla;
    std::uint64_t memo = plantilla / 4;
    Nombrados nombrados;
    double superficie = 0.0;
    for (const json& e : d.at("espacios")) {
        nombrados.superficies.emplace(textoDelItem(e, "nombre"), realDelItem(e, "superficie"));
        superficie += e.at("superficie").get<double>();
    }
    for (const json& e : d.at("fachadasExteriores"))
        nombrados.muros.emplace(textoDelItem(e, "nombre"), &e);
    for (const auto& [lista, fijo] : fijosPorItem()) {
        for (const json& e : d.at(std::string(lista))) {
            const Medida m = lista == "espacios"      ? espacio(e)
                             : lista == "huecos"      ? hueco(e, nombrados)
                             : lista == "iluminacion" ? iluminacion(e, nombrados)
                                                      : opaco(lista, e);
            cota.bytes += fijo.bytes + m.bytes;
            (lista == "iluminacion" ? cota.pesoInstalaciones : cota.pesoEnvolvente) +=
                fijo.peso + m.peso;
            memo += fijo.memo;
            cota.carga.valores += fijo.valores;
            ++(cota.carga.*fijo.cuenta);
        }
    }
    // The project's area, the spaces' sum; and every shared value's number.
    cota.bytes += qv4z::formatoFijo(superficie, 2).size() + cifrasMemo(memo);
    return cota;
}

}  // namespace norv::interfazQiv
