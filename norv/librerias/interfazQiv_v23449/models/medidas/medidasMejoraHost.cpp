// Host records of the envelope and whole-building measures: read from the
// host's measure group and written back for its rating. Every position is
// read and checked before a field changes, so a malformed record leaves the
// measure as it was.
#include <array>
#include <optional>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// Record positions shared by the three envelope kinds: [name, kind text, values].
namespace registro {
inline constexpr int nombre = 0, tipo = 1, valores = 2;
inline constexpr std::size_t tamano = 3;
}  // namespace registro

// The insulation dialog's values.
namespace aislamiento {
[[maybe_unused]] inline constexpr int fachada = 0, cubierta = 1, suelo = 2, Uradio = 3,
                                      aislanteRadio = 4, libreriaRadio = 5, valorU = 6,
                                      landaAislante = 7, espesorAislante = 8, choice1 = 9,
                                      exteriorRadio = 10, listadoPT = 11, particiones = 12;
inline constexpr std::size_t tamano = 13, puentes = 7;
namespace particion {
[[maybe_unused]] inline constexpr int alguna = 0, vertical = 1, superior = 2, inferior = 3;
inline constexpr std::size_t tamano = 4;
}  // namespace particion
}  // namespace aislamiento

// The window dialog's values; `orientaciones` holds nine flags.
namespace hueco {
[[maybe_unused]] inline constexpr int orientaciones = 0, sinSombras = 20;
[[maybe_unused]] inline constexpr std::size_t tamano = 21, leidos = 20, numeroOrientaciones = 9;
}  // namespace hueco

// Thermal-bridge list: flag 2k and value 2k + 1 per kind, then a fixed pair.
namespace puentes {
[[maybe_unused]] inline constexpr std::size_t tipos = 9, tamano = 20;
}

// A host list read with the measure's name in every message.
class Lector {
  public:
    explicit Lector(std::string medida) : medida_(std::move(medida)) {}

    const Valor& lista(const Valor& v, std::size_t minimo, const std::string& campo) const {
        if (!v.esSecuencia()) fallo(campo, "no es una lista (" + qv4z::extracto(v.repr(60)) + ")");
        if (v.size() < minimo)
            fallo(campo, "tiene " + std::to_string(v.size()) + " elementos y necesita " +
                             std::to_string(minimo));
        return v;
    }
    [[noreturn]] void fallo(const std::string& campo, const std::string& problema) const {
        throw ErrorMedidaMejora(medida_ + ": " + campo + ": " + problema);
    }

  private:
    std::string medida_;
};

// How a refused figure names the measure: "de la medida «SATE» del conjunto «Rehabilitación»".
std::string deLaMedida(const MedidaMejora& m, const Valor& nombre) {
    std::string res = "de la medida «" + qv4z::extractoStr(nombre) + "»";
    if (auto c = m.conjunto())
        res += " del conjunto «" + qv4z::extractoStr(c->getValor("nombre")) + "»";
    return res;
}

}  // namespace

// --- insulation -----------------------------------------------------------------

void MedidaMejoraAislamiento::importarDeQiv(const Valor& datosEconomicosMMQiv) {
    namespace pa = aislamiento;
    const Lector leer(descripcion());
    const Valor R = leer.lista(datosOriginalQiv(), registro::tamano, "registro del anfitrión");
    const Valor& datosMM = leer.lista(R[registro::valores], pa::tamano, "datosMM");
    const Valor& bloque =
        leer.lista(datosMM[pa::particiones], pa::particion::tamano, "datosMM[12] (particiones)");
    const Valor& listadoPT =
        leer.lista(datosMM[pa::listadoPT], pa::puentes, "datosMM[11] (listadoPT)");
    // Centimetres here, metres in the host, read as the host rates it ("0,08" is 8 cm). A
    // measure that gives a U-value does not use it: what came is kept, a text too.
    const Valor& espesor = datosMM[pa::espesorAislante];
    const bool porCapa = datosMM[pa::Uradio] == Valor(false);
    const auto metros = qv4z::cifraDelAnfitrion(espesor);
    if (!metros && porCapa)
        throw qv4z::CifraIlegible(
            "el espesor del aislamiento " + deLaMedida(*this, R[registro::nombre]), espesor);

    MedidaMejora::importarDeQiv(datosEconomicosMMQiv);
    set("nombre", R[registro::nombre]);
    set("nuevoEspesor", metros ? Valor(*metros * 100.0) : espesor);
    set("conductividadAislamiento", datosMM[pa::landaAislante]);
    // Uradio false (or 0): the measure gives a layer, not a U-value.
    set("nuevaU", datosMM[pa::Uradio] == Valor(false) ? Valor() : datosMM[pa::valorU]);
    set("aislaFachada", datosMM[pa::fachada]);
    set("aislaCubierta", datosMM[pa::cubierta]);
    set("aislaSuelo", datosMM[pa::suelo]);
    set("aislaVertical", bloque[pa::particion::vertical]);
    set("aislaHorizontalSuperior", bloque[pa::particion::superior]);
    set("aislaHorizontalInferior", bloque[pa::particion::inferior]);
    set("porExterior", datosMM[pa::exteriorRadio]);
    for (std::size_t i = 0; i < pa::puentes; ++i)
        set("nuevoPT" + std::to_string(i + 1), listadoPT[static_cast<int>(i)]);
}

Valor MedidaMejoraAislamiento::exportarAAplicacionQiv() {
    namespace pa = aislamiento;
    const Valor nuevaU = getValor("nuevaU");
    const bool porU = !nuevaU.esNone();
    Valor conductividad = Valor::bytes(""), espesor = Valor::bytes("");
    if (!porU) {
        conductividad = getValor("conductividadAislamiento");
        const Valor& cm = getValor("nuevoEspesor");
        if (!cm.esNumero())
            Lector(descripcion())
                .fallo("nuevoEspesor", "no es un número (" + qv4z::extracto(cm.repr(40)) + ")");
        espesor = Valor(cm.comoFloat() / 100.0);
    }
    Valor listadoPT = Valor::lista();
    for (std::size_t i = 0; i < pa::puentes; ++i)
        listadoPT.push(textoValorHost(getValor("nuevoPT" + std::to_string(i + 1))));
    // The host's "any partition" flag: the first set flag's value, else the last one's.
    Valor alguna = getValor("aislaHorizontalSuperior");
    for (const char* f : {"aislaVertical", "aislaHorizontalInferior"}) {
        if (getValor(f).verdad()) {
            alguna = getValor(f);
            break;
        }
    }
    Valor bloque =
        Valor::lista({alguna, getValor("aislaVertical"), getValor("aislaHorizontalSuperior"),
                      getValor("aislaHorizontalInferior")});
    Valor datosMM = Valor::lista(
        {getValor("aislaFachada"), getValor("aislaCubierta"), getValor("aislaSuelo"), Valor(porU),
         Valor(!porU), Valor(false), textoValorHost(nuevaU), textoValorHost(conductividad),
         textoValorHost(espesor), Valor::bytes(""), getValor("porExterior"), listadoPT, bloque});
    return Valor::lista(
        {getValor("nombre"), Valor::bytesDesdeUtf8(kTextoMedidaAislamiento), datosMM});
}

// --- windows --------------------------------------------------------------------

namespace {

// The nine orientation flags in the host's order: skylights before west and east.
constexpr std::array<const char*, hueco::numeroOrientaciones> kOrientacionesHost{
    "huecosNorteCheck",       "huecosNOCheck",    "huecosNECheck",
    "huecosSurCheck",         "huecosSOCheck",    "huecosSECheck",
    "huecosLucernariosCheck", "huecosOesteCheck", "huecosEsteCheck"};

// Positions 1 to 19 of the dialog values; `texto` marks the four written as text.
struct CampoHueco {
    int posicion;
    const char* campo;
    bool texto;
};
constexpr std::array<CampoHueco, 19> kCamposHueco{{
    {1, "propiedadesVidrioCheck", false},
    {2, "UvidrioRadio", false},
    {3, "nuevaUvidrio", true},
    {4, "nuevoFS", true},
    {5, "libreriaVidriosChoice", false},
    {6, "permeabilidadCheck", false},
    {7, "claseVentanasRadio", false},
    {8, "claseVentanasChoice", false},
    {9, "permeabilidadChoice", false},
    {10, "permeabilidadAire", false},
    {11, "porcentajeMarcoCheck", false},
    {12, "porcentajeMarco", true},
    {13, "propiedadesMarcoCheck", false},
    {14, "UmarcoRadio", false},
    {15, "nuevaUmarco", true},
    {16, "libreriaMarcosChoice", false},
    {17, "tieneDobleVentanaCheck", false},
    {18, "tipoDobleVentanaChoice", false},
    {19, "dipositivosProteccionCheck", false},
}};

// The solar-protection block with nothing set, sent as it is.
Valor sinSombras() {
    const auto vacio = [] { return Valor::bytes(""); };
    Valor b = Valor::lista();
    for (int i = 0; i < 6; ++i) b.push(vacio());
    b.push(Valor::lista({vacio(), Valor(0), Valor(0)}));
    b.push(Valor::lista({vacio(), Valor(0), Valor(0)}));
    b.push(vacio());
    b.push(Valor(false));
    b.push(Valor(false));
    b.push(vacio());
    b.push(Valor(false));
    b.push(Valor(false));
    for (int i = 0; i < 3; ++i) b.push(vacio());
    for (int i = 0; i < 7; ++i) b.push(Valor(false));
    b.push(Valor::lista({vacio(), vacio()}));
    return b;
}

}  // namespace

void MedidaMejoraHueco::importarDeQivHueco() {
    const Lector leer(descripcion());
    const Valor R = leer.lista(datosOriginalQiv(), registro::tamano, "registro del anfitrión");
    const Valor& V = leer.lista(R[registro::valores], hueco::leidos, "valores del diálogo");
    const Valor& O = leer.lista(V[hueco::orientaciones], hueco::numeroOrientaciones,
                                "valores del diálogo[0] (orientaciones)");
    set("nombre", R[registro::nombre]);
    for (const auto& c : kCamposHueco) set(c.campo, V[c.posicion]);
    for (std::size_t i = 0; i < kOrientacionesHost.size(); ++i)
        set(kOrientacionesHost[i], O[static_cast<int>(i)]);
}

Valor MedidaMejoraHueco::exportarAAplicacionQiv() {
    Valor orientaciones = Valor::lista();
    for (const char* f : kOrientacionesHost) orientaciones.push(getValor(f));
    Valor V = Valor::lista({orientaciones});
    for (const auto& c : kCamposHueco)
        V.push(c.texto ? textoValorHost(getValor(c.campo)) : getValor(c.campo));
    V.push(sinSombras());
    return Valor::lista({getValor("nombre"), Valor::bytesDesdeUtf8(kTextoMedidaHueco), V});
}

// --- thermal bridges ------------------------------------------------------------

namespace {

// The bridge kinds in the host's order.
constexpr std::array<const char*, puentes::tipos> kTiposPuente{
    "transmitanciaPilarEnFachada",     "transmitanciaPilarEnEsquina",
    "transmitanciaContornoDeHueco",    "transmitanciaCajaDePersiana",
    "transmitanciaFachadaConForjado",  "transmitanciaFachadaConVoladizo",
    "transmitanciaFachadaConCubierta", "transmitanciaFachadaConSueloAire",
    "transmitanciaFachadaConSolera"};

}  // namespace

void MedidaMejoraPT::importarDeQiv(const Valor& datosEconomicosMMQiv) {
    const Lector leer(descripcion());
    const Valor R = leer.lista(datosOriginalQiv(), registro::tamano, "registro del anfitrión");
    const Valor& P = leer.lista(R[registro::valores], 0, "lista de puentes térmicos");
    // Only flagged kinds carry a value; it must read as a number.
    std::array<std::optional<double>, puentes::tipos> nuevos;
    for (std::size_t k = 0; k < puentes::tipos; ++k) {
        const std::string campo = "puentes[" + std::to_string(2 * k) + "]";
        if (P.size() <= 2 * k)
            leer.fallo(campo, "falta la marca de " + std::string(kTiposPuente[k]));
        if (!P[static_cast<int>(2 * k)].verdad()) continue;
        if (P.size() <= 2 * k + 1)
            leer.fallo(campo, "falta el valor de " + std::string(kTiposPuente[k]));
        const Valor& v = P[static_cast<int>(2 * k + 1)];
        nuevos[k] = qv4z::cifraDelAnfitrion(v);
        if (!nuevos[k])
            throw qv4z::CifraIlegible("la transmitancia lineal de «" +
                                          clase().campo(kTiposPuente[k])->descriptor().etiqueta() +
                                          "» " + deLaMedida(*this, R[registro::nombre]),
                                      v);
    }
    MedidaMejora::importarDeQiv(datosEconomicosMMQiv);
    set("nombre", R[registro::nombre]);
    set("tipo", R[registro::tipo]);
    for (std::size_t k = 0; k < puentes::tipos; ++k)
        if (nuevos[k]) set(kTiposPuente[k], *nuevos[k]);
}

Valor MedidaMejoraPT::exportarAAplicacionQiv() {
    Valor P = Valor::lista();
    for (const char* campo : kTiposPuente) {
        const Valor& v = getValor(campo);
        // Flagged when the kind has a value, zero included, so 0.0 comes back on import.
        P.push(Valor(!v.esNone()));
        P.push(textoValorHost(v));
    }
    P.push(Valor(false));
    P.push(Valor::bytes(""));
    return Valor::lista({getValor("nombre"), getValor("tipo"), P});
}

// --- whole building -------------------------------------------------------------

Valor MedidaMejoraEdificioCompleto::exportarAAplicacionQiv() {
    return datosOriginalQiv();
}

}  // namespace norv::interfazQiv
