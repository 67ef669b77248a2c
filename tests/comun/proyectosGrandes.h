// Host project files beyond a bound, small on disk: a record of more values than its bytes
// allow, and a building whose measure groups, each rated on a copy of it, would need more
// memory than a project may.
#pragma once

#include <filesystem>
#include <string>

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

// The dwelling sample with 6,000 more copies of its north facade and 80 more of its measure
// group: a file of 1.4 MB.
inline void edificioConMuchosConjuntos(const std::filesystem::path& ruta) {
    namespace pos = qv4z::posiciones;
    using qv4z::Valor;
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(muestraQiv());
    Valor& elementos = host.datosEnvolvente[pos::datosEnvolvente::elementos];
    const Valor muro = elementos[0];
    for (int k = 2; k < 6002; ++k) {
        Valor copia = muro.copiaProfunda();
        copia[pos::elemento::nombre] =
            Valor(muro[pos::elemento::nombre].comoTexto() + " #" + std::to_string(k));
        elementos.push(std::move(copia));
    }
    const Valor grupo = host.listadoConjuntosMMUsuario[0];
    for (int k = 2; k < 82; ++k) {
        auto copia = grupo.comoObjeto()->copiaProfunda();
        copia->set("nombre", Valor(copia->get("nombre").comoTexto() + " #" + std::to_string(k)));
        host.listadoConjuntosMMUsuario.push(Valor(copia));
    }
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

}  // namespace pruebas
