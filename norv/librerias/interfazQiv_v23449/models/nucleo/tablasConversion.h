// Vocabulary tables between the host's words and the gbXML documents the
// building model writes and reads, plus the service-code to equipment-kind
// labels of the energy-data XML. Built once, on first use; constant after.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace norv::interfazQiv {

// A key the table lacks: readers that want a fallback use buscar().
class ClaveAusente : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// An ordered map with the semantics the tables were written with: a key
// written twice keeps its first position and its last value.
template <class K, class V>
class TablaConversion {
  public:
    using Par = std::pair<K, V>;
    using const_iterator = typename std::vector<Par>::const_iterator;

    TablaConversion(std::initializer_list<Par> pares) {
        for (const auto& [clave, valor] : pares) {
            if (auto* existente = buscarMutable(clave)) {
                *existente = valor;
            } else {
                pares_.emplace_back(clave, valor);
            }
        }
    }

    // Exact-key lookup; ClaveAusente when the key is missing.
    const V& at(const K& clave) const {
        if (const V* v = buscar(clave)) return *v;
        throw ClaveAusente("clave ausente en la tabla de conversión: " + comoTexto(clave));
    }
    const V* buscar(const K& clave) const {
        for (const auto& par : pares_)
            if (par.first == clave) return &par.second;
        return nullptr;
    }
    bool contiene(const K& clave) const { return buscar(clave) != nullptr; }
    std::size_t size() const { return pares_.size(); }
    const_iterator begin() const { return pares_.begin(); }
    const_iterator end() const { return pares_.end(); }

  private:
    V* buscarMutable(const K& clave) {
        for (auto& par : pares_)
            if (par.first == clave) return &par.second;
        return nullptr;
    }
    static std::string comoTexto(const std::string& s) { return "\"" + s + "\""; }
    static std::string comoTexto(int i) { return std::to_string(i); }

    std::vector<Par> pares_;
};

using TablaTextos = TablaConversion<std::string, std::string>;

// Host fuel -> gbXML fuel (8 entries; the three biomass fuels all become "Biogas").
const TablaTextos& diccionarioConversionCombustibleAGbgxml();
// gbXML fuel -> host fuel (6 entries; "Biogas" reads back as "BiomasaDens").
const TablaTextos& diccionarioConversionCombustibleAQiv();
// Orientation word -> azimuth in whole degrees.
const TablaConversion<std::string, int>& diccAzimuth();
// Azimuth in whole degrees -> orientation word; the exact inverse of diccAzimuth().
const TablaConversion<int, std::string>& diccOrientacion();
// Host building type -> gbXML building type; there is no reverse table.
const TablaTextos& diccionarioConversionTipoEdificio();
// Host tertiary activity <-> activity word.
const TablaTextos& diccionarioConversionActividadAGbxml();
const TablaTextos& diccionarioConversionActividadAQiv();
// Host lamp type <-> gbXML lamp type. "Inducción" is written "induction " (trailing
// blank) and read back from "induction" (none).
const TablaTextos& diccionarioConversionTipoLamaparaAGbxml();
const TablaTextos& diccionarioConversionTipoLamaparaAQiv();
// Installation service code -> host equipment-kind label.
const TablaTextos& diccionarioTipoEquipo();

}  // namespace norv::interfazQiv
