// The dwelling sample's envelope and services with figures typed as a user may type them on the
// host's pages, for the tests that check they come back as typed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace pruebas {

// The lists of a host project that hold what the user types on the host's pages, by where.
// The measure groups (listadoConjuntosMMUsuario) and the energy prices (item 1 of datosAnalisis).
enum class ListaAnfitrion { generales, envolvente, instalaciones, grupos, precios };

// A figure of the dwelling sample that a user types on one of the host's pages and the host
// rates (or, for an energy price, reads), typed as a user may type it: with a decimal comma, with
// a point, plain (fewer decimals or whole, blanks around it), all three one value; and with a
// comma and more decimals than the plug-in writes, which is another value. `celda` is its cell
// in its list, having made ready what it needs (a contribution's tick on); `alTomar`, what the
// host's page works out from the figure as it takes it, which the host then rates.
struct CifraDelAnfitrion {
    const char* que;
    ListaAnfitrion lista;
    ::qv4z::Valor& (*celda)(::qv4z::Valor& lista);
    const char* coma;
    const char* masDecimales;
    const char* punto;
    const char* llano;
    void (*alTomar)(::qv4z::Valor& lista) = nullptr;
};

// The text with a point where it has a comma.
inline std::string conPunto(std::string texto) {
    std::replace(texto.begin(), texto.end(), ',', '.');
    return texto;
}

namespace cifras {

// The item of `lista` whose first item (or an object's description) is `nombre`.
inline ::qv4z::Valor& porNombre(::qv4z::Valor& lista, const std::string& nombre) {
    for (auto& v : lista.comoLista()) {
        if (v.esObjeto()) {
            const auto o = v.comoObjeto();
            if (o->get(o->has("descripcion") ? "descripcion" : "nombre", ::qv4z::Valor()).str() ==
                nombre)
                return v;
        } else if (v.esSecuencia() && !v.empty() && v[0].str() == nombre) {
            return v;
        }
    }
    throw std::runtime_error("la muestra no tiene " + nombre);
}

// An attribute of the host opening of that description.
inline ::qv4z::Valor& deHueco(::qv4z::Valor& env, const char* nombre, const char* atributo) {
    namespace pe = ::qv4z::posiciones::datosEnvolvente;
    ::qv4z::Valor* v =
        porNombre(env[pe::huecos], nombre).comoObjeto()->estado().buscarTexto(atributo);
    if (!v) throw std::runtime_error(std::string(nombre) + " no tiene " + atributo);
    return *v;
}

// The host's page taking a known value of an element: the element's row holds it as a number
// too, the U or mass the host rates.
inline void filaConocida(::qv4z::Valor& env, const char* nombre, int enFila, int enBloque) {
    namespace pe = ::qv4z::posiciones::elemento;
    ::qv4z::Valor& fila = porNombre(env[::qv4z::posiciones::datosEnvolvente::elementos], nombre);
    if (const auto x = ::qv4z::cifraDelAnfitrion(fila[pe::bloque][enBloque]))
        fila[enFila] = ::qv4z::Valor(*x);
}

// The host's page taking a known value of the window «Ventana escalera»: its glass and frame
// values, which the host rates, follow (its object's own calculation).
inline void huecoConocido(::qv4z::Valor& env) {
    namespace pe = ::qv4z::posiciones::datosEnvolvente;
    const auto o = porNombre(env[pe::huecos], "Ventana escalera").comoObjeto();
    ::qv4z::Envolvente::objetosEnvolvente::HuecoConocidas calculo;
    calculo.estado() = o->estado();
    calculo.calculoPropiedadesTermicas();
    for (const char* valor : {"Uvidrio", "Gvidrio", "Umarco"})
        o->set(valor, calculo.get(valor, ::qv4z::Valor()));
}

}  // namespace cifras

// That figure typed as `texto` in its list, and what the host's page works out from it.
inline void teclear(const CifraDelAnfitrion& c, ::qv4z::Valor& lista, const std::string& texto) {
    c.celda(lista) = ::qv4z::Valor(texto);
    if (c.alTomar) c.alTomar(lista);
}

// Every kind of figure the sample's host pages hold that the plug-in reads: the air-tightness
// test's exponent, a thermal bridge's ψ and length, a party wall's area, an element's known U
// and mass, an opening's frame share and known glass and frame
// values, a generator's combustion efficiency, coverage share and covered area, a contribution's
// renewable share and the energy it generates with its tick on, a host measure's insulation
// thickness, an energy price. More decimals are ones that matter: «240,004» is not «240,00».
inline const std::vector<CifraDelAnfitrion>& cifrasDelAnfitrion() {
    namespace pe = ::qv4z::posiciones::datosEnvolvente;
    namespace pi = ::qv4z::posiciones::datosInstalaciones;
    namespace gen = ::qv4z::posiciones::generador;
    namespace pc = ::qv4z::posiciones::contribucion;
    namespace pel = ::qv4z::posiciones::elemento;
    using ::qv4z::Valor;
    using L = ListaAnfitrion;
    static const std::vector<CifraDelAnfitrion> tabla = {
        {"el exponente del ensayo de estanqueidad", L::generales,
         [](Valor& gen) -> Valor& {
             namespace pg = ::qv4z::posiciones::datosGen;
             // The test ticked, with its flow: the plug-in reads its results then.
             Valor& ensayo = gen[pg::ensayoEstanqueidad];
             ensayo = Valor::lista({Valor(true), Valor("3,2"), Valor("")});
             return ensayo[pg::ensayo::n50];
         },
         "0,65", "0,654", "0.65", " 0,65 "},
        {"la ψ de un puente térmico", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::porNombre(
                 env[pe::puentesTermicos],
                 "PT forjados fachada Sur")[::qv4z::posiciones::puenteTermico::psi];
         },
         "0,41", "0,4104", "0.41", " 0,41 "},
        {"la longitud de un puente térmico", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::porNombre(
                 env[pe::puentesTermicos],
                 "PT forjados fachada Norte")[::qv4z::posiciones::puenteTermico::longitud];
         },
         "72,5", "72,504", "72.5", " 72,5 "},
        {"la U conocida de un cerramiento", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::porNombre(env[pe::elementos],
                                      "Fachada Norte")[::qv4z::posiciones::elemento::bloque][1];
         },
         "1,40", "1,404", "1.40", " 1,4 ",
         [](Valor& env) { cifras::filaConocida(env, "Fachada Norte", pel::U, 1); }},
        {"la superficie de una medianería", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::porNombre(
                 env[pe::elementos],
                 "Medianería edificio colindante")[::qv4z::posiciones::elemento::superficie];
         },
         "39,5", "39,504", "39.5", " 39,5 "},
        {"la masa conocida de un cerramiento", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::porNombre(env[pe::elementos],
                                      "Fachada Sur")[::qv4z::posiciones::elemento::bloque][2];
         },
         "240,00", "240,004", "240.00", " 240 ",
         [](Valor& env) { cifras::filaConocida(env, "Fachada Sur", pel::masa, 2); }},
        {"el porcentaje de marco de un hueco", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::deHueco(env, "Ventanas salón Sur", "porcMarco");
         },
         "25,5", "25,504", "25.5", " 25,5 "},
        {"la U conocida del vidrio de un hueco", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::deHueco(env, "Ventana escalera", "UvidrioConocido");
         },
         "1,6", "1,604", "1.6", " 1,6 ", cifras::huecoConocido},
        {"el factor solar conocido del vidrio de un hueco", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::deHueco(env, "Ventana escalera", "GvidrioConocido");
         },
         "0,67", "0,6704", "0.67", " 0,67 ", cifras::huecoConocido},
        {"la U conocida del marco de un hueco", L::envolvente,
         [](Valor& env) -> Valor& {
             return cifras::deHueco(env, "Ventana escalera", "UmarcoConocido");
         },
         "2,2", "2,204", "2.2", " 2,2 ", cifras::huecoConocido},
        {"el rendimiento de combustión de un generador", L::instalaciones,
         [](Valor& inst) -> Valor& {
             return cifras::porNombre(inst[pi::mixto2],
                                      "Caldera comunitaria de gas")[gen::bloque][1];
         },
         "88,0", "88,004", "88.0", " 88 "},
        {"el porcentaje de cobertura de un generador", L::instalaciones,
         [](Valor& inst) -> Valor& {
             return cifras::porNombre(
                 inst[pi::mixto2], "Caldera comunitaria de gas")[gen::cobertura][gen::servicioACS]
                                                                [gen::coberturaPorcentaje];
         },
         "75,00", "75,004", "75.00", " 75 "},
        {"la superficie que cubre un generador", L::instalaciones,
         [](Valor& inst) -> Valor& {
             return cifras::porNombre(
                 inst[pi::mixto2], "Caldera comunitaria de gas")[gen::cobertura][gen::servicioACS]
                                                                [gen::coberturaArea];
         },
         "929,5", "929,504", "929.5", " 929,5 "},
        {"el porcentaje renovable de una contribución", L::instalaciones,
         [](Valor& inst) -> Valor& {
             return cifras::porNombre(inst[pi::contribuciones],
                                      "Solar térmica ACS")[pc::renovable][0];
         },
         "30,5", "30,504", "30.5", " 30,5 "},
        {"la energía que genera una contribución", L::instalaciones,
         [](Valor& inst) -> Valor& {
             Valor& solar = cifras::porNombre(inst[pi::contribuciones], "Solar térmica ACS");
             solar[pc::indicadores][1] = Valor(true);
             return solar[pc::generacion][0];
         },
         "1500,5", "1500,504", "1500.5", " 1500,5 "},
        {"el espesor de una medida de aislamiento del anfitrión", L::grupos,
         [](Valor& grupos) -> Valor& {
             Valor mejoras = cifras::porNombre(grupos, "Rehabilitación integral")
                                 .comoObjeto()
                                 ->get("mejoras", Valor());
             return cifras::porNombre(mejoras[0], "SATE fachadas")[2][8];
         },
         "0,08", "0,0804", "0.08", " 0,08 "},
        {"un precio de la energía", L::precios, [](Valor& precios) -> Valor& { return precios[0]; },
         "0,08", "0,0804", "0.08", " 0,08 "},
    };
    return tabla;
}

// How the visit tests type every figure of cifrasDelAnfitrion: with more decimals than the
// plug-in writes (its form masDecimales), or plain (llano).
enum class Tecleo { masDecimales, llano };

// Figure `c` typed so; without `coma`, with a point in place of the comma.
inline std::string tecleado(const CifraDelAnfitrion& c, Tecleo tecleo, bool coma) {
    const std::string texto = tecleo == Tecleo::masDecimales ? c.masDecimales : c.llano;
    return coma ? texto : conPunto(texto);
}

// The sample's envelope (datosEnvolvente) and services (datosInstalaciones), changed in place:
// every figure of cifrasDelAnfitrion in them typed as `tecleo` says; the areas of elements
// (facades, a floor on the ground, the party wall) and of openings given without their sides,
// with a decimal comma, with more decimals than the plug-in writes (it writes two) or with fewer;
// an opening's permeability left blank;
// an element's and an opening's sides with a comma; a roof's area typed apart from its sides
// (312,5 m² on 24 × 13 m), which the host rates as typed; the energies a contribution generates
// and recovers with more decimals than the plug-in writes (one), and a generator's coverage share
// (two); a second contribution whose shares and energies were typed with their ticks off.
// Without `coma`, the same figures with a point.
inline void teclearCifrasEnvolvente(::qv4z::Valor& envolvente, ::qv4z::Valor& instalaciones,
                                    bool coma = true, Tecleo tecleo = Tecleo::masDecimales) {
    namespace pe = ::qv4z::posiciones::elemento;
    namespace env = ::qv4z::posiciones::datosEnvolvente;
    namespace pc = ::qv4z::posiciones::contribucion;
    using ::qv4z::Valor;
    const auto t = [coma](std::string texto) { return Valor(coma ? texto : conPunto(texto)); };
    for (const auto& c : cifrasDelAnfitrion()) {
        if (c.lista == ListaAnfitrion::envolvente)
            teclear(c, envolvente, tecleado(c, tecleo, coma));
        if (c.lista == ListaAnfitrion::instalaciones)
            teclear(c, instalaciones, tecleado(c, tecleo, coma));
    }
    auto& elementos = envolvente[env::elementos].comoLista();
    // The element of that name with that area and sides (length and height, "" for none).
    const auto elemento = [&](const std::string& nombre, const char* area, const char* longitud,
                              const char* altura) {
        const auto f = std::ranges::find_if(
            elementos, [&](const Valor& e) { return e[pe::nombre].str() == nombre; });
        ASSERT_NE(f, elementos.end()) << nombre;
        auto& fila = f->comoLista();
        fila[pe::superficie] = t(area);
        fila[fila.size() + pe::longitud] = t(longitud);
        fila[fila.size() + pe::altura] = t(altura);
    };
    elemento("Fachada Norte", "288,004", "", "");
    elemento("Fachada Sur", "288,00", "24,0", "12,0");
    elemento("Fachada Este", "156.004", "", "");
    elemento("Solera planta baja", "312,5", "", "");
    elemento("Medianería edificio colindante", "39,004", "", "");
    elemento("Cubierta plana", "312,5", "24,0", "13,0");
    auto& huecos = envolvente[env::huecos].comoLista();
    // The opening of that name with that area and no sides.
    const auto hueco = [&](const std::string& nombre, const char* area) {
        const auto h = std::ranges::find_if(huecos, [&](const Valor& o) {
            return o.comoObjeto()->get("descripcion").str() == nombre;
        });
        ASSERT_NE(h, huecos.end()) << nombre;
        const auto o = h->comoObjeto();
        o->set("superficie", t(area));
        o->set("longitud", t(""));
        o->set("altura", t(""));
        o->set("multiplicador", t("1,0"));
    };
    hueco("Ventanas salón Sur", "40,324");
    hueco("Ventanas dormitorios Sur", "11.524");
    // An opening's permeability left blank: optional, the host rates the opening without it.
    cifras::deHueco(envolvente, "Ventanas Este", "permeabilidadValor") = Valor("");
    for (auto& h : huecos)
        if (h.comoObjeto()->get("descripcion").str() == "Puerta de entrada")
            h.comoObjeto()->set("longitud", t("1,2"));
    auto& solar = instalaciones[::qv4z::posiciones::datosInstalaciones::contribuciones][0];
    solar.comoLista()[pc::generacion] =
        Valor::lista({t("1500,04"), t("0,25"), Valor(""), Valor(""), Valor(""), Valor("")});
    solar.comoLista()[pc::indicadores] = Valor::lista({Valor(true), Valor(true)});
    auto recuperacion = solar.copiaProfunda();
    recuperacion[pc::nombre] = Valor("Recuperación de calor");
    recuperacion[pc::renovable] = Valor::lista({t("12,5"), Valor(""), Valor(""), Valor(false)});
    recuperacion[pc::generacion] =
        Valor::lista({t("800,25"), t("1,5"), Valor(""), Valor(""), Valor(""), Valor("")});
    recuperacion[pc::indicadores] = Valor::lista({Valor(false), Valor(false)});
    instalaciones[::qv4z::posiciones::datosInstalaciones::contribuciones].comoLista().push_back(
        recuperacion);
    // A generator's coverage share with more decimals than the plug-in writes (two).
    namespace gen = ::qv4z::posiciones::generador;
    auto& termo = instalaciones[::qv4z::posiciones::datosInstalaciones::ACS][0].comoLista();
    ASSERT_EQ(termo[gen::cobertura][0][gen::coberturaPorcentaje].str(), "25.00");
    termo[gen::cobertura][0].comoLista()[gen::coberturaPorcentaje] = t("25,004");
    // The hot-water heater («ACS») holding a heating share and efficiency, typed for a service
    // its word does not cover: neither side rates them.
    termo[gen::cobertura][gen::servicioCal] = Valor::lista({t("124,00"), t("10,00")});
    termo[gen::rendimientos].comoLista()[gen::servicioCal] = t("95,0");
}

// The figures of cifrasDelAnfitrion in the sample's measure groups and energy prices, typed as
// `tecleo` says (without `coma`, with a point).
inline void teclearCifrasGruposYPrecios(::qv4z::Valor& grupos, ::qv4z::Valor& precios,
                                        bool coma = true, Tecleo tecleo = Tecleo::masDecimales) {
    for (const auto& c : cifrasDelAnfitrion()) {
        if (c.lista == ListaAnfitrion::grupos) teclear(c, grupos, tecleado(c, tecleo, coma));
        if (c.lista == ListaAnfitrion::precios) teclear(c, precios, tecleado(c, tecleo, coma));
    }
}

}  // namespace pruebas
