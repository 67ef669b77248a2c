// What the sheet families share: their registration, the rebuild of the improved project,
// the K calculation they borrow, and markup escaping.
#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cte2020.h"

namespace norv::interfazQiv::caes {

namespace {

// The registry key is the name in T's own model declaration, so changing the string inside a
// claseModelo() changes the name the action must choose. The lambda captures nothing: T alone
// fixes which kind the factory creates.
template <class T>
void registrar() {
    registrarFicha(T::claseModelo().nombre(), [] { return modelo::crear<T>(); });
}

// A local static is built on first use, so a hook can be installed during start-up without
// depending on the initialisation order of other source files. The returned reference lets
// fijarReconstruccion and reconstruirMejorado work on the same object.
Reconstruccion& reconstruccion() {
    static Reconstruccion r;
    return r;
}

CalculoK& calculoInstalado() {
    static CalculoK c;
    return c;
}

}  // namespace

// K and its justification fall back separately: with only K installed, justificacionK still
// returns the building code's text.
double coeficienteK(Proyecto& p) {
    const auto& k = calculoInstalado().K;
    return k ? k(p) : getCTE2020_HE1_K(p);
}

std::string justificacionK(Proyecto& p) {
    const auto& j = calculoInstalado().justificacion;
    return j ? j(p) : getCTE2020_HE1_K_justificacion(p);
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

// The emptiness test is needed because calling an empty std::function throws
// std::bad_function_call.
void reconstruirMejorado(ConjuntoMedidaMejora& conjunto) {
    if (reconstruccion())
        reconstruccion()(conjunto);
    else
        conjunto.convierteEnCasoBase();
}

// Replaces both members together, so a value with only K set also drops a justification installed
// earlier; a default CalculoK brings back both building-code calculations.
void fijarCalculoK(CalculoK c) {
    calculoInstalado() = std::move(c);
}

// A single pass over the input keeps the ampersand of an entity just written from being escaped
// again. Bytes of multi-byte UTF-8 characters never equal the three tested ones, so accented names
// pass unchanged. Escape a text once only: a second call would escape the entities' own
// ampersands.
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
