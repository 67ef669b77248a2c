// A small building in host arrays, for the rating tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace prueba {

using qv4z::Valor;

inline Valor elemento(const std::string& nombre, const std::string& tipo, double area, double U,
                      const std::string& orientacion, const std::string& contacto) {
    return Valor::lista({Valor(nombre), Valor::bytesDesdeUtf8(tipo),
                         Valor(qv4z::formatoFijo(area, 2)), Valor(U), Valor(200.0),
                         Valor(orientacion), Valor(""), Valor("Sin patrón"), Valor("Conocidas"),
                         Valor::lista(), Valor(""), Valor(""), Valor(""), Valor("Edificio Objeto"),
                         Valor::bytesDesdeUtf8(contacto)});
}

inline Valor hueco(const std::string& nombre, const std::string& muro, double area,
                   const std::string& orientacion, double Uv = 2.8, double g = 0.75,
                   double Um = 3.2, double porcMarco = 20) {
    auto o = std::make_shared<qv4z::ObjetoHost>(
        qv4z::ReferenciaClase{"Envolvente.objetosEnvolvente", "HuecoConocidas"});
    o->set("descripcion", Valor(nombre));
    o->set("tipo", Valor("Hueco"));
    o->set("superficie", Valor(qv4z::formatoFijo(area, 2)));
    o->set("Uvidrio", Valor(Uv));
    o->set("Gvidrio", Valor(g));
    o->set("Umarco", Valor(Um));
    o->set("orientacion", Valor(orientacion));
    o->set("porcMarco", Valor(qv4z::textoNumero(porcMarco)));
    o->set("correctorFSInvierno", Valor(1.0));
    o->set("correctorFSVerano", Valor(1.0));
    o->set("cerramientoAsociado", Valor(muro));
    return Valor(o);
}

// Generator row; efficiencies and coverage per service (ACS, Cal, Ref), "" = not covered: its
// installation-type word is the one of the services it covers ("mixto3" for hot water and
// cooling, which no word names, the cooling pair then left blank is refused).
inline Valor generador(const std::string& nombre, const std::string& combustible,
                       const std::string& rACS, const std::string& rCal, const std::string& rRef,
                       double area) {
    auto par = [&](const std::string& r) {
        return r.empty() ? Valor::lista({Valor(""), Valor("")})
                         : Valor::lista({Valor(qv4z::formatoFijo(area, 2)), Valor("100.00")});
    };
    std::string palabra = "mixto3";
    for (const auto& p : qv4z::posiciones::generador::kPalabras)
        if (p.acs == !rACS.empty() && p.cal == !rCal.empty() && p.ref == !rRef.empty())
            palabra = p.palabra;
    Valor fila = Valor::lista(
        {Valor(nombre), Valor(palabra), Valor::lista({Valor(rACS), Valor(rCal), Valor(rRef)}),
         Valor("Caldera Estándar"), Valor(combustible),
         Valor::lista({par(rACS), par(rCal), par(rRef)}), Valor("Conocido (Ensayado/justificado)"),
         Valor::lista(), Valor::lista({Valor(false)}), Valor("Edificio Objeto")});
    return fila;
}

struct Edificio {
    Valor gen, env, inst;
};

// Rating arguments of e: an existing building, no measure groups, no shading;
// the residential programme and scale, or the large tertiary ones.
inline qv4z::datosEdificio::Args argumentos(const Edificio& e, bool terciario = false) {
    namespace ec = qv4z::Escala::escalaCalificacion;
    return {e.gen,
            e.env,
            e.inst,
            Valor::bytes(terciario ? "Gran Terciario" : "Residencial"),
            Valor::lista(),
            Valor::lista(),
            terciario ? Valor(std::make_shared<ec::escalaTerciario>())
                      : Valor(std::make_shared<ec::escalaResidencial>()),
            Valor(true)};
}

// A 10 m × 10 m single-storey dwelling of 100 m² (free height 2.5 m), 4 facades
// of 25 m² (U 0.6) with a 4 m² window on each, a roof (U 0.4) and a ground
// floor (U 0.5). Services left empty.
inline Edificio vivienda(const std::string& provincia = "Madrid", const std::string& zona = "D3",
                         double Ufachada = 0.6) {
    Edificio e;
    e.gen = Valor::lista();
    for (int i = 0; i < 21; ++i) e.gen.push(Valor(""));
    e.gen[0] = Valor("CTE 2006");
    e.gen[1] = Valor("Vivienda unifamiliar");
    e.gen[2] = Valor(provincia);
    e.gen[4] = Valor(zona);
    e.gen[6] = Valor("100.0");
    e.gen[7] = Valor("2.5");
    e.gen[9] = Valor("100");
    e.gen[10] = Valor("Media");
    e.gen[11] = Valor(false);
    Valor elementos = Valor::lista();
    for (auto o : {"Norte", "Este", "Sur", "Oeste"})
        elementos.push(elemento(std::string("Fachada ") + o, "Fachada", 25.0, Ufachada, o, "aire"));
    elementos.push(elemento("Cubierta", "Cubierta", 100.0, 0.4, "Techo", "aire"));
    elementos.push(elemento("Solera", "Suelo", 100.0, 0.5, "", "terreno"));
    elementos.push(elemento("Medianera", "Fachada", 30.0, 0.0, "", "edificio"));
    Valor huecos = Valor::lista();
    for (auto o : {"Norte", "Este", "Sur", "Oeste"})
        huecos.push(hueco(std::string("Ventana ") + o, std::string("Fachada ") + o, 4.0, o));
    Valor puentes = Valor::lista(
        {Valor::lista({Valor("PT frente forjado"), Valor("PT"), Valor("Frente de forjado"),
                       Valor(0.5), Valor(40.0), Valor("usuario_fi"), Valor("usuario"), Valor(""),
                       Valor("Edificio Objeto")})});
    e.env = Valor::lista({elementos, huecos, puentes, Valor::lista()});
    e.inst = Valor::lista();
    for (int i = 0; i < 12; ++i) e.inst.push(Valor::lista());
    return e;
}

}  // namespace prueba
