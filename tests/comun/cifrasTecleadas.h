// The dwelling sample's envelope and services with figures typed as a user may type them on the
// host's pages, for the tests that check they come back as typed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace pruebas {

// The sample's envelope (datosEnvolvente) and services (datosInstalaciones), changed in place:
// the areas of elements (facades, a floor on the ground, the party wall) and of openings given
// without their sides, with a decimal comma, with more decimals than the plug-in writes (it
// writes two) or with fewer; an element's and an opening's sides with a comma; a roof's area
// typed apart from its sides (312,5 m² on 24 × 13 m), which the host rates as typed; the energies
// a contribution generates and recovers with more decimals than the plug-in writes (one), and a
// generator's coverage share (two), with a point, since the plug-in refuses a comma there,
// saying so; a second contribution whose shares and energies were typed with their ticks off.
// Without `coma`, the same figures with a point.
inline void teclearCifrasEnvolvente(::qv4z::Valor& envolvente, ::qv4z::Valor& instalaciones,
                                    bool coma = true) {
    namespace pe = ::qv4z::posiciones::elemento;
    namespace env = ::qv4z::posiciones::datosEnvolvente;
    namespace pc = ::qv4z::posiciones::contribucion;
    using ::qv4z::Valor;
    const auto t = [coma](std::string texto) {
        if (!coma) std::replace(texto.begin(), texto.end(), ',', '.');
        return Valor(texto);
    };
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
    for (auto& h : huecos)
        if (h.comoObjeto()->get("descripcion").str() == "Puerta de entrada")
            h.comoObjeto()->set("longitud", t("1,2"));
    auto& solar = instalaciones[::qv4z::posiciones::datosInstalaciones::contribuciones][0];
    solar.comoLista()[pc::generacion] =
        Valor::lista({Valor("1500.04"), Valor("0.25"), Valor(""), Valor(""), Valor(""), Valor("")});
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
    termo[gen::cobertura][0].comoLista()[gen::coberturaPorcentaje] = Valor("25.004");
}

}  // namespace pruebas
