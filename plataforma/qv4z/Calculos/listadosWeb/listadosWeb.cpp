/*
 * Reads the named option lists from a JSON table and serves them for the life of the program. The
 * first request of any kind goes through todas(), which runs cargar() and keeps the resulting map;
 * later requests only look names up in it. listadoPorNombre() answers an unknown name with
 * nullptr, while the named accessors go through lista() and throw instead. textos() and posicion()
 * work on a list the caller already holds.
 */
#include "plataforma/qv4z/Calculos/listadosWeb/listadosWeb.h"

#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include <map>
#include <nlohmann/json.hpp>

namespace qv4z::Calculos::listadosWeb {
namespace {

using listados::ErrorDatosPlataforma;

std::map<std::string, Listado, std::less<>> cargar() {
    return listados::leerTablaPlataforma("listadosWeb.json", [](const nlohmann::json& j) {
        std::map<std::string, Listado, std::less<>> res;
        for (const auto& [nombre, filas] : j.at("listas").items()) {
            Listado l;
            for (const auto& f : filas) {
                // Checked before f[0] is read, so an empty or non-array entry is reported with its
                // list name. Only the text is checked here: a later item that is not a number
                // makes get<double>() throw.
                if (!f.is_array() || f.empty() || !f[0].is_string())
                    throw ErrorDatosPlataforma("listadosWeb.json: an entry of " + nombre +
                                               " has no text");
                Entrada e{f[0].get<std::string>(), {}};
                // Starts at 1 because item 0 is the text: ["x", 0.5, 2] gives texto "x" and
                // numeros {0.5, 2}, so item i of the entry ends up in numeros[i - 1].
                for (std::size_t i = 1; i < f.size(); ++i) e.numeros.push_back(f[i].get<double>());
                // Entries keep the file's order, since posicion() returns the index; skipping or
                // sorting them here would shift the codes.
                l.push_back(std::move(e));
            }
            res.emplace(nombre, std::move(l));
        }
        return res;
    });
}

const std::map<std::string, Listado, std::less<>>& todas() {
    // If cargar() throws, the static stays uninitialised and the next call tries the load again.
    // Once built, the map is const, so references and pointers into it stay valid.
    static const auto t = cargar();
    return t;
}

const Listado& lista(std::string_view nombre) {
    const Listado* l = listadoPorNombre(nombre);
    if (!l) throw ErrorDatosPlataforma("listadosWeb.json lacks the list " + std::string(nombre));
    return *l;
}

}  // namespace

const Listado* listadoPorNombre(std::string_view nombre) {
    const auto& t = todas();
    // std::less<> lets find() compare the string_view with the keys directly, without building a
    // std::string.
    auto it = t.find(nombre);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> nombresListados() {
    std::vector<std::string> v;
    // Names come out in the map's sorted key order, not in file order.
    for (const auto& [n, l] : todas()) v.push_back(n);
    return v;
}

const Listado& normativaVigente() {
    return lista("normativaVigente");
}
const Listado& listadoMasas() {
    return lista("listadoMasas");
}
const Listado& listadoCombustibles() {
    return lista("listadoCombustibles");
}
const Listado& listadoInstalaciones() {
    return lista("listadoInstalaciones");
}
const Listado& listadoOpcionesAislamientoCaldera() {
    return lista("listadoOpcionesAislamientoCaldera");
}
const Listado& tablaZona1() {
    return lista("tablaZona1");
}
const Listado& tablaZona2() {
    return lista("tablaZona2");
}
const Listado& listaTipoEquipo() {
    return lista("listaTipoEquipo");
}
const Listado& listadoOpcionesVentiladores() {
    return lista("listadoOpcionesVentiladores");
}
const Listado& listadoOpcionesBombas() {
    return lista("listadoOpcionesBombas");
}
const Listado& listadoOpcionesServicioVentiladores() {
    return lista("listadoOpcionesServicioVentiladores");
}
const Listado& listadoOpcionesServicioBombas() {
    return lista("listadoOpcionesServicioBombas");
}
const Listado& listadoOpcionesTorreDeRefrigeracion() {
    return lista("listadoOpcionesTorreDeRefrigeracion");
}
const Listado& listadoOpcionesConsumoBombasOVentiladores() {
    return lista("listadoOpcionesConsumoBombasOVentiladores");
}
const Listado& listadoOpcionesConsumoBombasOVentiladoresCaudalVariable() {
    return lista("listadoOpcionesConsumoBombasOVentiladoresCaudalVariable");
}

std::vector<std::string> textos(const Listado& l) {
    std::vector<std::string> v;
    v.reserve(l.size());
    for (const auto& e : l) v.push_back(e.texto);
    return v;
}

int posicion(const Listado& l, std::string_view texto) {
    // The match is exact, including case and spaces: with texts "A", "B", "B", looking for "B"
    // gives 1 and "b" gives -1.
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].texto == texto) return static_cast<int>(i);
    return -1;
}

}  // namespace qv4z::Calculos::listadosWeb
