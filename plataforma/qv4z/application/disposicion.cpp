#include "plataforma/qv4z/application/disposicion.h"

#include "plataforma/qv4z/LibreriasQV4Z/menuCerramientos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"

namespace qv4z::application {
namespace {

Valor textosVacios(std::size_t n) {
    Lista l(n, Valor::bytes(""));
    return Valor::lista(std::move(l));
}

[[noreturn]] void fallo(const std::string& que) {
    throw ErrorProyectoHost(que);
}

void exigirLista(const Valor& v, const std::string& nombre) {
    if (!v.esLista()) fallo(nombre + " must be a list, not " + v.nombreTipo());
}

void exigirTamano(const Valor& v, std::size_t n, const std::string& nombre) {
    exigirLista(v, nombre);
    if (v.size() != n)
        fallo(nombre + " must have " + std::to_string(n) + " items, it has " +
              std::to_string(v.size()));
}

void exigirSecuencias(const Valor& v, const std::string& nombre, std::size_t minimo) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Valor& x = v[i];
        if (!x.esSecuencia())
            fallo(nombre + " entry " + std::to_string(i) + " must be a list, not " +
                  x.nombreTipo());
        if (x.size() < minimo)
            fallo(nombre + " entry " + std::to_string(i) + " must have at least " +
                  std::to_string(minimo) + " items, it has " + std::to_string(x.size()));
    }
}

}  // namespace

Valor datosAdminVacio() {
    Valor v = textosVacios(datosAdmin::tamano);
    v[datosAdmin::referenciasCatastrales] = Valor::lista();
    return v;
}

Valor datosGenVacio() {
    Valor v = textosVacios(datosGen::tamano);
    v[datosGen::extrapeninsular] = false;
    v[datosGen::ensayoEstanqueidad] = Valor::lista({false, Valor::bytes(""), Valor::bytes("")});
    v[datosGen::fijo] = false;
    return v;
}

Valor datosEnvolventeVacio() {
    return Valor::lista({Valor::lista(), Valor::lista(), Valor::lista(), Valor::lista()});
}

Valor datosInstalacionesVacio() {
    Lista l;
    for (std::size_t i = 0; i < datosInstalaciones::tamano; ++i) l.push_back(Valor::lista());
    return Valor::lista(std::move(l));
}

Valor datosAnalisisVacio() {
    return Valor::lista(
        {Valor::lista(), textosVacios(datosAnalisis::numeroPrecios), Valor::lista()});
}

Valor configuracionInformeVacia() {
    Valor v = textosVacios(5);
    v.push(textosVacios(3));
    v.push(textosVacios(3));
    return v;
}

void comprobarDatosAdmin(const Valor& v) {
    exigirTamano(v, datosAdmin::tamano, "administrative data (datosAdmin)");
    if (!v[datosAdmin::referenciasCatastrales].esSecuencia())
        fallo("administrative data (datosAdmin) item 15, the cadastral references, must be a list");
}

void comprobarDatosGen(const Valor& v) {
    exigirTamano(v, datosGen::tamano, "general data (datosGen)");
    const Valor& e = v[datosGen::ensayoEstanqueidad];
    if (!e.esSecuencia() || e.size() != 3)
        fallo("general data (datosGen) item 13, the air-tightness test, must be a list of 3 items");
}

void comprobarDatosEnvolvente(const Valor& v) {
    exigirTamano(v, datosEnvolvente::tamano, "envelope data (datosEnvolvente)");
    const char* nombres[] = {"envelope elements", "envelope openings", "thermal bridges", "zones"};
    for (int i = 0; i < 4; ++i)
        exigirLista(
            v[i], std::string("envelope data item ") + std::to_string(i) + " (" + nombres[i] + ")");
    exigirSecuencias(v[datosEnvolvente::elementos], "envelope element", 13);
    exigirSecuencias(v[datosEnvolvente::puentesTermicos], "thermal bridge", puenteTermico::tamano);
    const Valor& zonas = v[datosEnvolvente::zonas];
    for (std::size_t i = 0; i < zonas.size(); ++i)
        if (!zonas[i].esObjeto())
            fallo("zone " + std::to_string(i) + " must be a host zone object");
}

void comprobarDatosInstalaciones(const Valor& v) {
    exigirTamano(v, datosInstalaciones::tamano, "installations data (datosInstalaciones)");
    for (std::size_t i = 0; i < v.size(); ++i) {
        exigirLista(v[i], "installations group " + std::to_string(i));
        exigirSecuencias(v[i], "installations group " + std::to_string(i) + " row", 2);
    }
}

void comprobarPrecios(const Valor& v) {
    exigirTamano(v, datosAnalisis::numeroPrecios, "energy prices");
}

void comprobarCostes(const Valor& v) {
    exigirLista(v, "measure costs");
    exigirSecuencias(v, "measure cost", 6);
}

void comprobarDatosAnalisis(const Valor& v) {
    exigirLista(v, "economic analysis data (datosAnalisis)");
    if (v.size() != 3 && v.size() != 4)
        fallo("economic analysis data (datosAnalisis) must have 3 or 4 items, it has " +
              std::to_string(v.size()));
    comprobarPrecios(v[datosAnalisis::precios]);
    comprobarCostes(v[datosAnalisis::costes]);
}

void comprobarConfiguracionInforme(const Valor& v) {
    exigirLista(v, "report configuration (configuracionInforme)");
    if (!v.empty() && v.size() != configuracionInforme::tamano)
        fallo("report configuration (configuracionInforme) must have 7 items, it has " +
              std::to_string(v.size()));
}

void comprobarListaConjuntos(const Valor& v) {
    using namespace MedidasDeMejora::objetoGrupoMejoras;
    exigirLista(v, "measure groups (listadoConjuntosMMUsuario)");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Valor& g = v[i];
        if (!g.esObjeto() || (g.comoObjeto()->clase() != claseGrupoMedidasMejora &&
                              g.comoObjeto()->clase() != claseMejoraEdificioCompleto))
            fallo("measure group " + std::to_string(i) + " is not a host measure group");
        if (!g.comoObjeto()->has("nombre"))
            fallo("measure group " + std::to_string(i) + " has no name");
    }
}

void comprobarListaComposiciones(const Valor& v) {
    exigirLista(v, "wall compositions (listadoComposicionesCerramientos)");
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Valor& c = v[i];
        if (!c.esObjeto() || !c.comoObjeto()->has("nombre"))
            fallo("wall composition " + std::to_string(i) +
                  " is not a host composition with a name");
    }
}

std::string textoDe(const Valor& lista, int i) {
    if (!lista.esSecuencia()) return "";
    const auto n = static_cast<int>(lista.size());
    if (i >= n || i < -n) return "";
    const Valor& v = lista[i];
    if (v.esNone()) return "";
    return v.str();
}

}  // namespace qv4z::application
