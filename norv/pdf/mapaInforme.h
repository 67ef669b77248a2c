// The report's input map read through one accessor: every value is looked up by key and
// checked for its kind, and an error names the path of the key ("resultados.ahorroAnual",
// "medidas[1].url"), so the caller can tell which figure is missing.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norv::pdf {

// A key missing from the map, a value of the wrong kind, a number that is not finite or a
// text that is not UTF-8.
class ErrorMapaInforme : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One map of the input map with its path from the top.
class NodoMapa {
  public:
    // The top level: `mapa` must be a map.
    explicit NodoMapa(const nlohmann::json& mapa);

    // The map under `clave`.
    NodoMapa mapa(std::string_view clave) const;
    // The list of maps under `clave`, in order.
    std::vector<NodoMapa> listaMapas(std::string_view clave) const;
    bool tiene(std::string_view clave) const;
    // The value under `clave`, of any kind.
    const nlohmann::json& valor(std::string_view clave) const;
    // A text.
    std::string texto(std::string_view clave) const;
    // An integer or a real, finite (true and false are not numbers).
    double numero(std::string_view clave) const;
    // A list of at least `minimo` numbers.
    std::vector<double> numeros(std::string_view clave, std::size_t minimo) const;
    // A value shown as it is: a text unchanged, an integer's digits, a real as the host
    // writes it (60.0, 0.032).
    std::string plano(std::string_view clave) const;
    // A rating letter: a text as it is; any other kind means no class and gives "".
    std::string letra(std::string_view clave) const;
    // The path of this map ("" at the top) and of one of its keys.
    const std::string& ruta() const { return ruta_; }
    std::string ruta(std::string_view clave) const;

  private:
    NodoMapa(const nlohmann::json& mapa, std::string ruta) : j_(&mapa), ruta_(std::move(ruta)) {}
    [[noreturn]] void tipoErroneo(std::string_view clave, const char* esperado) const;
    const nlohmann::json* j_;
    std::string ruta_;
};

// Checks that every text of the map, keys included, is valid UTF-8; throws ErrorMapaInforme
// naming the first that is not.
void comprobarTextosUtf8(const nlohmann::json& mapa);

}  // namespace norv::pdf
