/*
 * Builds the blank arrays of a project and checks the shape of arrays that come from elsewhere.
 * The checks look at kinds, sizes and a few required names, hardly at the values inside, and
 * report the first mismatch as an ErrorProyectoHost through fallo. In each one the container is
 * checked before its items are indexed, an order that later changes must keep. A blank and its
 * check describe the same layout, so they have to change together.
 */
#include "plataforma/qv4z/application/disposicion.h"

#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/pickle.h"

namespace qv4z::application {
namespace {

// The blanks are 8-bit texts; a strict comparison tells them from empty Unicode ones.
Valor textosVacios(std::size_t n) {
    Lista l(n, Valor::bytes(""));
    return Valor::lista(std::move(l));
}

[[noreturn]] void fallo(const std::string& que) {
    throw ErrorProyectoHost(que);
}

void exigirLista(const Valor& v, const std::string& nombre) {
    if (!v.esLista()) fallo("se esperaba una lista en " + nombre + " y hay " + tipoEnMensaje(v));
}

// Worded without the number of what it names, which may be one thing or many.
[[noreturn]] void falloElementos(const std::string& esperados, const std::string& donde,
                                 std::size_t hay) {
    fallo("se esperaban " + esperados + " elementos en " + donde + " y hay " + std::to_string(hay));
}

void exigirTamano(const Valor& v, std::size_t n, const std::string& nombre) {
    // The kind goes first, so that a value of another kind is reported as such and not as a wrong
    // size.
    exigirLista(v, nombre);
    if (v.size() != n) falloElementos(std::to_string(n), nombre, v.size());
}

// Each entry of `v`, "<nombre> <i><de>" in a message, a list of at least `minimo` items.
void exigirSecuencias(const Valor& v, const std::string& nombre, std::size_t minimo,
                      const std::string& de = "") {
    // v must already be known to be a list. The index in the message counts from 0: with "la fila"
    // and " del grupo de instalaciones 5", the third entry is called "la fila 2 del grupo de
    // instalaciones 5".
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Valor& x = v[i];
        const std::string cual = nombre + " " + std::to_string(i) + de;
        if (!x.esSecuencia())
            fallo("se esperaba una lista en " + cual + " y hay " + tipoEnMensaje(x));
        // Only a minimum: longer entries pass.
        if (x.size() < minimo) falloElementos("al menos " + std::to_string(minimo), cual, x.size());
    }
}

}  // namespace

Valor datosAdminVacio() {
    Valor v = textosVacios(datosAdmin::tamano);
    // This position has to hold a sequence; the blank text put there by textosVacios would be
    // refused by comprobarDatosAdmin.
    v[datosAdmin::referenciasCatastrales] = Valor::lista();
    return v;
}

Valor datosGenVacio() {
    Valor v = textosVacios(datosGen::tamano);
    v[datosGen::extrapeninsular] = false;
    // comprobarDatosGen demands exactly three items here, in a blank project too.
    v[datosGen::ensayoEstanqueidad] = Valor::lista({false, Valor::bytes(""), Valor::bytes("")});
    v[datosGen::fijo] = false;
    return v;
}

Valor datosEnvolventeVacio() {
    return Valor::lista({Valor::lista(), Valor::lista(), Valor::lista(), Valor::lista()});
}

Valor datosInstalacionesVacio() {
    Lista l;
    // A new list on each turn, so no two groups can be the same list object.
    for (std::size_t i = 0; i < datosInstalaciones::tamano; ++i) l.push_back(Valor::lista());
    return Valor::lista(std::move(l));
}

Valor datosAnalisisVacio() {
    return Valor::lista(
        {Valor::lista(), textosVacios(datosAnalisis::numeroPrecios), Valor::lista()});
}

Valor configuracionInformeVacia() {
    // Five texts followed by two lists of three texts, seven items in all; the lists sit at
    // indexes 5 and 6.
    Valor v = textosVacios(5);
    v.push(textosVacios(3));
    v.push(textosVacios(3));
    return v;
}

void comprobarDatosAdmin(const Valor& v) {
    exigirTamano(v, datosAdmin::tamano, "los datos administrativos (datosAdmin)");
    if (!v[datosAdmin::referenciasCatastrales].esSecuencia())
        fallo(
            "las referencias catastrales de los datos administrativos (datosAdmin, elemento 15) "
            "no son una lista");
}

void comprobarDatosGen(const Valor& v) {
    exigirTamano(v, datosGen::tamano, "los datos generales (datosGen)");
    const Valor& e = v[datosGen::ensayoEstanqueidad];
    // The size is asked only of a sequence; both failures share one message.
    if (!e.esSecuencia() || e.size() != 3)
        fallo(
            "el ensayo de estanqueidad de los datos generales (datosGen, elemento 13) no es una "
            "lista de 3 elementos");
}

void comprobarDatosEnvolvente(const Valor& v) {
    exigirTamano(v, datosEnvolvente::tamano, "los datos de la envolvente (datosEnvolvente)");
    const char* nombres[] = {"los cerramientos", "los huecos", "los puentes térmicos", "las zonas"};
    // This loop establishes that all four parts are lists, which the entry checks below rely on.
    // The entries of the openings are not looked at any further.
    for (int i = 0; i < 4; ++i)
        exigirLista(v[i], std::string(nombres[i]) +
                              " de la envolvente (datosEnvolvente, elemento " + std::to_string(i) +
                              ")");
    exigirSecuencias(v[datosEnvolvente::elementos], "el cerramiento", 13);
    exigirSecuencias(v[datosEnvolvente::puentesTermicos], "el puente térmico",
                     puenteTermico::tamano);
    const Valor& zonas = v[datosEnvolvente::zonas];
    // A zone of any class passes, as long as it is an object.
    for (std::size_t i = 0; i < zonas.size(); ++i)
        if (!zonas[i].esObjeto())
            fallo("la zona " + std::to_string(i) + " no es una zona del anfitrión");
}

void comprobarDatosInstalaciones(const Valor& v) {
    exigirTamano(v, datosInstalaciones::tamano,
                 "los datos de las instalaciones (datosInstalaciones)");
    // Each group must be a list before its rows are walked; an empty group passes.
    for (std::size_t i = 0; i < v.size(); ++i) {
        exigirLista(v[i], "el grupo de instalaciones " + std::to_string(i));
        exigirSecuencias(v[i], "la fila", 2, " del grupo de instalaciones " + std::to_string(i));
    }
}

void comprobarPrecios(const Valor& v) {
    exigirTamano(v, datosAnalisis::numeroPrecios, "los precios de la energía");
}

void comprobarCostes(const Valor& v) {
    exigirLista(v, "los costes de las medidas");
    exigirSecuencias(v, "el coste de medida", 6);
}

void comprobarDatosAnalisis(const Valor& v) {
    exigirLista(v, "los datos del análisis económico (datosAnalisis)");
    // Both lengths are accepted, and a fourth item is not examined. The size has to be settled
    // before the prices and costs are indexed.
    if (v.size() != 3 && v.size() != 4)
        falloElementos("3 o 4", "los datos del análisis económico (datosAnalisis)", v.size());
    comprobarPrecios(v[datosAnalisis::precios]);
    comprobarCostes(v[datosAnalisis::costes]);
}

void comprobarConfiguracionInforme(const Valor& v) {
    exigirLista(v, "la configuración del informe (configuracionInforme)");
    // An empty list is accepted as well as a complete one; a partly filled one is refused.
    if (!v.empty() && v.size() != configuracionInforme::tamano)
        falloElementos(std::to_string(configuracionInforme::tamano),
                       "la configuración del informe (configuracionInforme)", v.size());
}

void comprobarListaConjuntos(const Valor& v) {
    using namespace MedidasDeMejora::objetoGrupoMejoras;
    exigirLista(v, "los grupos de medidas (listadoConjuntosMMUsuario)");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Valor& g = v[i];
        // esObjeto comes first because comoObjeto is used right after it. Only the two group
        // classes are let through.
        if (!g.esObjeto() || (g.comoObjeto()->clase() != claseGrupoMedidasMejora &&
                              g.comoObjeto()->clase() != claseMejoraEdificioCompleto))
            fallo("el grupo de medidas " + std::to_string(i) +
                  " no es un grupo de medidas del anfitrión");
        if (!g.comoObjeto()->has("nombre"))
            fallo("el grupo de medidas " + std::to_string(i) + " no tiene nombre");
    }
}

void comprobarListaComposiciones(const Valor& v) {
    exigirLista(v, "las composiciones de cerramientos (listadoComposicionesCerramientos)");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Valor& c = v[i];
        // Unlike the measure groups, a composition may be of any class; it only needs a name.
        if (!c.esObjeto() || !c.comoObjeto()->has("nombre"))
            fallo("la composición de cerramiento " + std::to_string(i) +
                  " no es una composición del anfitrión con nombre");
    }
}

std::string textoDe(const Valor& lista, int i) {
    if (!lista.esSecuencia()) return "";
    // Signed on purpose: against an unsigned size, a negative i would turn into a huge number and
    // be rejected. With 3 items, indexes -3 to 2 are let through, while 3 and -4 give an empty
    // text.
    const auto n = static_cast<int>(lista.size());
    if (i >= n || i < -n) return "";
    const Valor& v = lista[i];
    // None reads as an empty text, just like a missing item, so callers cannot tell the two apart.
    if (v.esNone()) return "";
    return v.str();
}

}  // namespace qv4z::application
