// The host's value lists: entries whose item 0 is the option text; an
// entry's position is its host code. Loaded once from datos/plataforma/listadosWeb.json.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv4z::Calculos::listadosWeb {

struct Entrada {
    std::string texto;            // item 0
    std::vector<double> numeros;  // the following items, when the list has them
};
using Listado = std::vector<Entrada>;

const Listado& normativaVigente();  // editions; holds "Anterior"
const Listado& listadoMasas();      // [mass, internal heat capacity kJ/(m2 K)]
const Listado& listadoCombustibles();
const Listado& listadoInstalaciones();
const Listado& listadoOpcionesAislamientoCaldera();  // [state, envelope loss fraction], best first
const Listado& tablaZona1();                         // [activity, VEEI limit] of ordinary zones
const Listado& tablaZona2();       // [activity, VEEI limit] of representation zones
const Listado& listaTipoEquipo();  // lamp kinds
const Listado& listadoOpcionesVentiladores();
const Listado& listadoOpcionesBombas();
const Listado& listadoOpcionesServicioVentiladores();
const Listado& listadoOpcionesServicioBombas();
const Listado& listadoOpcionesTorreDeRefrigeracion();
const Listado& listadoOpcionesConsumoBombasOVentiladores();
const Listado& listadoOpcionesConsumoBombasOVentiladoresCaudalVariable();

// A list by its host name; nullptr when the host has no list of that name.
const Listado* listadoPorNombre(std::string_view nombre);
std::vector<std::string> nombresListados();

// Item 0 of every entry, in order (what the choice fields take).
std::vector<std::string> textos(const Listado& l);
// Host code of a text: its position, or -1 when absent (first equal entry wins).
int posicion(const Listado& l, std::string_view texto);

}  // namespace qv4z::Calculos::listadosWeb
