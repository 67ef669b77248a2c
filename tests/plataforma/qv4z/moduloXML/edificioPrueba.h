// A small rated building as the host's objects hold it: only the
// attributes the certificate documents read.
#pragma once

#include "plataforma/qv4z/valor/valor.h"

#include <memory>
#include <string>

namespace pruebaCertificado {

using qv4z::ObjetoHost;
using qv4z::Valor;

inline std::shared_ptr<ObjetoHost> resultados(double emisiones, const char* notaEmisiones,
                                              double enPrimNoRen, const char* notaEnPrim) {
    auto r = std::make_shared<ObjetoHost>(qv4z::ReferenciaClase{"datosEdificio", "resultados"});
    r->set("emisiones", emisiones);
    r->set("emisiones_nota", Valor::bytes(notaEmisiones));
    r->set("enPrimNoRen", enPrimNoRen);
    r->set("enPrimNoRen_nota", Valor(notaEnPrim));
    return r;
}

inline Valor edificio(std::shared_ptr<ObjetoHost> res) {
    auto e = std::make_shared<ObjetoHost>(qv4z::ReferenciaClase{"datosEdificio", "datosEdificio"});
    e->set("datosResultados", Valor(res));
    return Valor(e);
}

// Residential building in Madrid rated E/E, with demand, final energy by
// fuel and the class limits of both indicators.
inline Valor edificioCompleto() {
    auto r = resultados(38.47, "E", 160.2, "E");
    r->set("demanda", 95.3);
    r->set("enFinal", 140.0);
    r->set("ddaBrutaCal", 80.1);
    r->set("ddaBrutaRef", 6.2);
    r->set("ddaBrutaACS", 9.0);
    r->set("enFinalTotal_GasNatural", 120.0);
    r->set("enFinalTotal_Electricidad", 20);
    const char* lim[] = {"AB", "BC", "CD", "DE", "EF", "FG"};
    const double limE[] = {6.1, 9.9, 15.3, 23.6, 48.6, 58.4};
    const double limP[] = {28.8, 46.7, 72.3, 111.5, 229.3, 275.6};
    for (int i = 0; i < 6; ++i) {
        r->set(std::string("emisiones_limite") + lim[i], limE[i]);
        r->set(std::string("enPrimNoRen_limite") + lim[i], limP[i]);
    }
    Valor e = edificio(r);
    Valor gen = Valor::lista();
    for (int i = 0; i < 21; ++i) gen.push(Valor::bytes(""));
    gen[4] = Valor::bytes("D3");
    gen[6] = Valor::bytes("92.5");  // host arrays keep the area as a text
    gen[19] = Valor::bytes("1975");
    e.comoObjeto()->set("datosGenerales", gen);
    e.comoObjeto()->set("programa", Valor::bytes("Residencial"));
    e.comoObjeto()->set("mensajeAviso", Valor("Sistema de ACS por defecto."));
    return e;
}

inline Valor datosAdmin() {
    Valor a = Valor::lista();
    for (int i = 0; i < 26; ++i) a.push(Valor::bytes(""));
    a[0] = Valor::bytesDesdeUtf8("Edificio Almendro & Cía <bloque 2>");
    a[1] = Valor::bytesDesdeUtf8("Calle del Olmo, 14, 3º B");
    a[2] = Valor::bytes("Madrid");
    a[3] = Valor::bytes("Madrid");
    a[14] = Valor::bytes("28014");
    a[15] = Valor::lista({Valor::bytes("9872023VK4797A0001WX")});
    return a;
}

inline Valor configuracionInforme() {
    return Valor::lista({"", "", "", "Sin observaciones.", "-", Valor::lista({"16", "12", "2026"}),
                         Valor::lista({"2", "12", "2026"})});
}

// A measure group rated C/C, and one the rating could not rate.
inline Valor conjuntos() {
    auto g = std::make_shared<ObjetoHost>(
        qv4z::ReferenciaClase{"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"});
    g->set("nombre", Valor::bytes("Aislamiento de fachada"));
    g->set("datosNuevoEdificio", edificio(resultados(14.2, "C", 60.0, "C")));
    auto h = std::make_shared<ObjetoHost>(
        qv4z::ReferenciaClase{"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"});
    h->set("nombre", Valor::bytes("Sin calificar"));
    auto vacio = resultados(0.0, "", 0.0, "");
    vacio->set("calculado", false);
    h->set("datosNuevoEdificio", edificio(vacio));
    return Valor::lista({Valor(g), Valor(h)});
}

}  // namespace pruebaCertificado
