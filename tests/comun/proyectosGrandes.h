// Host project files beyond a bound, small on disk: a record of more values than its bytes
// allow, and a building whose measure groups, each rated on a copy of it, would need more
// memory than a project may; and real large buildings, the dwelling sample's envelope copied.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/muestrasQiv.h"

namespace pruebas {

// A version record, then a map of `entradas` small entries: eleven bytes each in the file.
inline std::string mapaDeEntradas(int entradas) {
    std::string s = "S'QIVv2.3 Residencial'\r\np0\r\n.(dp0\r\n";
    for (int i = 0; i < entradas; ++i) s += "I" + std::to_string(100000 + i) + "\r\nNs";
    return s + ".";
}

// A version record, then a list of two million Nones, a byte each.
inline std::string listaDeNones() {
    return "S'QIVv2.3 Residencial'\r\np0\r\n.(" + std::string(2'000'000, 'N') + "l.";
}

// The envelope of `host` there `copias` times: copy k (from 2) of each opaque element and opening
// named "<name> #k", and each opening's copy on its wall's copy. The dwelling sample so copied is
// a real large building.
inline void copiarEnvolvente(qv4z::application::ProyectoHost& host, int copias) {
    namespace pos = qv4z::posiciones;
    using qv4z::Valor;
    Valor& elementos = host.datosEnvolvente[pos::datosEnvolvente::elementos];
    Valor& huecos = host.datosEnvolvente[pos::datosEnvolvente::huecos];
    const qv4z::Lista unos = elementos.comoLista(), otros = huecos.comoLista();
    for (int k = 2; k <= copias; ++k) {
        const std::string sufijo = " #" + std::to_string(k);
        for (const Valor& e : unos) {
            Valor copia = e.copiaProfunda();
            copia[pos::elemento::nombre] = Valor(e[pos::elemento::nombre].comoTexto() + sufijo);
            elementos.push(std::move(copia));
        }
        for (const Valor& h : otros) {
            auto copia = h.comoObjeto()->copiaProfunda();
            copia->set("descripcion", Valor(copia->get("descripcion").comoTexto() + sufijo));
            copia->set("cerramientoAsociado",
                       Valor(copia->get("cerramientoAsociado").comoTexto() + sufijo));
            huecos.push(Valor(copia));
        }
    }
}

// `mas` more copies of the first measure group of `host`, copy k (from 2) named "<name> #k".
inline void copiarConjunto(qv4z::application::ProyectoHost& host, int mas) {
    using qv4z::Valor;
    const Valor grupo = host.listadoConjuntosMMUsuario[0];
    for (int k = 2; k < mas + 2; ++k) {
        auto copia = grupo.comoObjeto()->copiaProfunda();
        copia->set("nombre", Valor(copia->get("nombre").comoTexto() + " #" + std::to_string(k)));
        host.listadoConjuntosMMUsuario.push(Valor(copia));
    }
}

// The host project file `origen` (the dwelling sample when none is given) written to `ruta`
// with its envelope there `copias` times and `mas` more copies of its first measure group.
inline void edificioCopiado(const std::filesystem::path& ruta, int copias, int mas = 0,
                            const std::filesystem::path& origen = muestraQiv()) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(origen);
    copiarEnvolvente(host, copias);
    if (mas) copiarConjunto(host, mas);
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

// `mas` more copies of the first entry of the host list `lista` (an opaque element, a thermal
// bridge: a list whose item 0 is its name), copy k (from 2) named "<name> #k".
inline void copiarPrimera(qv4z::Valor& lista, int mas) {
    using qv4z::Valor;
    const Valor primera = lista[0];
    for (int k = 2; k < mas + 2; ++k) {
        Valor copia = primera.copiaProfunda();
        copia[0] = Valor(primera[0].comoTexto() + " #" + std::to_string(k));
        lista.push(std::move(copia));
    }
}

// The dwelling sample with `muros` more copies of its north facade, `puentes` more of its first
// thermal bridge and `conjuntos` more of its measure group, written to `ruta`.
inline void muestraConCopias(const std::filesystem::path& ruta, int muros, int puentes,
                             int conjuntos) {
    namespace pos = qv4z::posiciones;
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(muestraQiv());
    copiarPrimera(host.datosEnvolvente[pos::datosEnvolvente::elementos], muros);
    copiarPrimera(host.datosEnvolvente[pos::datosEnvolvente::puentesTermicos], puentes);
    copiarConjunto(host, conjuntos);
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

// The dwelling sample with 20,000 more copies of its north facade and 80 more of its measure
// group, a file of 5 MB: the building alone is taken, but not with so many groups, each rated
// on a copy of it.
inline void edificioConMuchosConjuntos(const std::filesystem::path& ruta) {
    muestraConCopias(ruta, 20000, 0, 80);
}

}  // namespace pruebas
