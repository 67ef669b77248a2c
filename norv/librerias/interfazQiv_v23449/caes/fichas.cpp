// What the sheet families share: their registration, the rebuild of the improved project,
// the K calculation they borrow, and markup escaping.
#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"

namespace norv::interfazQiv::caes {

namespace {

template <class T>
void registrar() {
    registrarFicha(T::claseModelo().nombre(), [] { return modelo::crear<T>(); });
}

Reconstruccion& reconstruccion() {
    static Reconstruccion r;
    return r;
}

CalculoK& calculoInstalado() {
    static CalculoK c;
    return c;
}

[[noreturn]] void sinCalculoK() {
    throw ErrorDatosCae(
        "El coeficiente global de transmisión de calor K del proyecto aún no "
        "se calcula en este sistema");
}

}  // namespace

double coeficienteK(Proyecto& p) {
    if (!calculoInstalado().K) sinCalculoK();
    return calculoInstalado().K(p);
}

std::string justificacionK(Proyecto& p) {
    if (!calculoInstalado().justificacion) sinCalculoK();
    return calculoInstalado().justificacion(p);
}

void registrarFichasEstandar() {
    registrar<Ficha_Res010_envolvente_reformaMas25>();
    registrar<Ficha_Res011_envolvente_reformaMas25>();
    registrar<Ficha_Ter010_envolvente_reformaMas25>();
    registrar<Ficha_Ter011_envolvente_reformaMas25>();
    registrar<Ficha_Res020_envolvente_reformaMenos25>();
    registrar<Ficha_Res021_envolvente_reformaMenos25>();
    registrar<Ficha_Ter020_envolvente_reformaMenos25>();
    registrar<Ficha_Ter021_envolvente_reformaMenos25>();
    registrar<Ficha_Res080_envolvente_rehabilitacionProfunda>();
    registrar<Ficha_Ter080_envolvente_rehabilitacionProfunda>();
    registrar<Ficha_Res030_instalacion_solarTermica>();
    registrar<Ficha_Res060_instalacion_bombaDeCalor>();
    registrar<Ficha_Ter100_instalacion_bombaDeCalor>();
    registrar<Ficha_Res070_envolvente_renovacionHuecos>();
    registrar<Ficha_Res071_envolvente_renovacionHuecos>();
    registrar<Ficha_Ter060_envolvente_renovacionHuecos>();
    registrar<Ficha_Ter061_envolvente_renovacionHuecos>();
    registrar<Ficha_Ter030_instalacion_luminariasLED>();
}

void fijarReconstruccion(Reconstruccion r) {
    reconstruccion() = std::move(r);
}

void reconstruirMejorado(ConjuntoMedidaMejora& conjunto) {
    if (reconstruccion())
        reconstruccion()(conjunto);
    else
        conjunto.convierteEnCasoBase();
}

void fijarCalculoK(CalculoK c) {
    calculoInstalado() = std::move(c);
}

std::string escaparMarcas(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        if (c == '&')
            r += "&amp;";
        else if (c == '<')
            r += "&lt;";
        else if (c == '>')
            r += "&gt;";
        else
            r += c;
    }
    return r;
}

}  // namespace norv::interfazQiv::caes
