#include "plataforma/qv4z/Calculos/listados/listados.h"

#include "plataforma/qv4z/Calculos/listados/datosPlataforma.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qv4z::Calculos::listados {
namespace {

struct Tabla {
    std::vector<Provincia> provincias;
    std::map<std::string, std::string> capitales;
    std::map<std::string, std::string> representativas;
    std::map<std::string, std::size_t> indice;  // province name -> position
};

constexpr const char* kArchivo = "localizacion.json";

// A table whose shape is not the expected one.
class ErrorForma : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The table read as the parser goes: thousands of four-text arrays never become a document
// in memory. The checks are those of reading it from a document.
class LectorTabla : public nlohmann::json_sax<nlohmann::json> {
  public:
    Tabla terminar() && {
        if (!provinciasVistas_) throw ErrorForma("falta «provincias»");
        if (!ciudadesVistas_) throw ErrorForma("falta «ciudadesRepresentativas»");
        for (std::size_t i = 0; i < t_.provincias.size(); ++i) {
            t_.indice.emplace(t_.provincias[i].nombre, i);
            t_.capitales.emplace(t_.provincias[i].nombre, t_.provincias[i].claveCapital);
        }
        return std::move(t_);
    }

    bool null() override { return escalar(nullptr); }
    bool boolean(bool) override { return escalar(nullptr); }
    bool number_integer(number_integer_t) override { return escalar(nullptr); }
    bool number_unsigned(number_unsigned_t) override { return escalar(nullptr); }
    bool number_float(number_float_t, const string_t&) override { return escalar(nullptr); }
    bool string(string_t& s) override { return escalar(&s); }
    bool binary(binary_t&) override { return escalar(nullptr); }
    bool start_object(std::size_t) override { return abrir(false); }
    bool start_array(std::size_t) override { return abrir(true); }
    bool end_object() override { return cerrar(); }
    bool end_array() override { return cerrar(); }
    bool key(string_t& k) override {
        pila_.back().clave = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        throw e;
    }

  private:
    enum class Tipo { Ignorar, Raiz, Provincias, Provincia, Zona, Municipios, Fila, Ciudades };
    struct Marco {
        Tipo tipo;
        std::size_t elementos = 0;
        std::string clave = {};
    };
    static constexpr std::array<const char*, 4> kTextosProvincia{"nombre", "ccaa", "capital",
                                                                 "claveCapital"};

    Provincia& provincia() { return t_.provincias.back(); }

    bool abrir(bool lista) {
        if (pila_.empty()) {
            if (lista) throw ErrorForma("no es un objeto");
            pila_.push_back({Tipo::Raiz});
            return true;
        }
        Marco& m = pila_.back();
        const std::size_t i = m.elementos++;
        Tipo hijo = Tipo::Ignorar;
        switch (m.tipo) {
            case Tipo::Ignorar:
                break;
            case Tipo::Raiz:
                if (m.clave == "provincias") {
                    if (!lista) throw ErrorForma("«provincias» no es una lista");
                    t_.provincias.clear();
                    provinciasVistas_ = true;
                    hijo = Tipo::Provincias;
                } else if (m.clave == "ciudadesRepresentativas") {
                    if (lista) throw ErrorForma("«ciudadesRepresentativas» no es un objeto");
                    t_.representativas.clear();
                    ciudadesVistas_ = true;
                    hijo = Tipo::Ciudades;
                }
                break;
            case Tipo::Provincias:
                if (lista) throw ErrorForma("una provincia no es un objeto");
                t_.provincias.emplace_back();
                vistos_ = {};
                zona_.clear();
                zonaVista_ = municipiosVistos_ = false;
                hijo = Tipo::Provincia;
                break;
            case Tipo::Provincia:
                if (m.clave == "zonaCapital" || m.clave == "municipios") {
                    if (!lista) throw ErrorForma("«" + m.clave + "» no es una lista");
                    const bool esZona = m.clave == "zonaCapital";
                    (esZona ? zonaVista_ : municipiosVistos_) = true;
                    if (esZona)
                        zona_.clear();
                    else
                        provincia().municipios.clear();
                    hijo = esZona ? Tipo::Zona : Tipo::Municipios;
                } else if (esTextoProvincia(m.clave)) {
                    throw ErrorForma("«" + m.clave + "» de una provincia no es un texto");
                }
                break;
            case Tipo::Zona:
                if (i < 3) throw ErrorForma("una zona de la capital no es un texto");
                break;
            case Tipo::Municipios:
                if (!lista) throw ErrorDatosPlataforma(kErrorFila);
                fila_.clear();
                hijo = Tipo::Fila;
                break;
            case Tipo::Fila:
                if (i < 4) throw ErrorForma("un dato de municipio no es un texto");
                break;
            case Tipo::Ciudades:
                throw ErrorForma("una ciudad representativa no es un texto");
        }
        pila_.push_back({hijo});
        return true;
    }

    bool escalar(const std::string* s) {
        if (pila_.empty()) throw ErrorForma("no es un objeto");
        Marco& m = pila_.back();
        const std::size_t i = m.elementos++;
        auto texto = [&](const char* que) -> const std::string& {
            if (!s) throw ErrorForma(std::string(que) + " no es un texto");
            return *s;
        };
        switch (m.tipo) {
            case Tipo::Ignorar:
                break;
            case Tipo::Raiz:
                if (m.clave == "provincias" || m.clave == "ciudadesRepresentativas")
                    throw ErrorForma("«" + m.clave + "» no es una lista ni un objeto");
                break;
            case Tipo::Provincias:
                throw ErrorForma("una provincia no es un objeto");
            case Tipo::Provincia:
                for (std::size_t k = 0; k < kTextosProvincia.size(); ++k)
                    if (m.clave == kTextosProvincia[k]) {
                        const std::string& v = texto(kTextosProvincia[k]);
                        Provincia& p = provincia();
                        (k == 0   ? p.nombre
                         : k == 1 ? p.ccaa
                         : k == 2 ? p.capital
                                  : p.claveCapital) = v;
                        vistos_[k] = true;
                    }
                if (m.clave == "zonaCapital" || m.clave == "municipios")
                    throw ErrorForma("«" + m.clave + "» no es una lista");
                break;
            case Tipo::Zona:
                if (i < 3) zona_.push_back(texto("una zona de la capital"));
                break;
            case Tipo::Municipios:
                throw ErrorDatosPlataforma(kErrorFila);
            case Tipo::Fila:
                if (i < 4) fila_.push_back(texto("un dato de municipio"));
                break;
            case Tipo::Ciudades:
                t_.representativas[m.clave] = texto("una ciudad representativa");
                break;
        }
        return true;
    }

    bool cerrar() {
        const Marco m = std::move(pila_.back());
        pila_.pop_back();
        if (m.tipo == Tipo::Fila) {
            if (fila_.size() < 4) throw ErrorDatosPlataforma(kErrorFila);
            provincia().municipios.push_back({std::move(fila_[0]), std::move(fila_[1]),
                                              std::move(fila_[2]), std::move(fila_[3])});
        } else if (m.tipo == Tipo::Provincia) {
            for (std::size_t k = 0; k < kTextosProvincia.size(); ++k)
                if (!vistos_[k])
                    throw ErrorForma(std::string("falta «") + kTextosProvincia[k] +
                                     "» en una provincia");
            if (!zonaVista_ || zona_.size() < 3)
                throw ErrorForma("falta la zona de la capital de " + provincia().nombre);
            if (!municipiosVistos_)
                throw ErrorForma("faltan los municipios de " + provincia().nombre);
            Provincia& p = provincia();
            p.zonaCapital = {p.capital, zona_[0], zona_[1], zona_[2]};
        }
        return true;
    }

    static bool esTextoProvincia(const std::string& clave) {
        for (const char* k : kTextosProvincia)
            if (clave == k) return true;
        return false;
    }

    static constexpr const char* kErrorFila =
        "localizacion.json: a locality entry is not [name, HE1, NBE, HE4]";

    Tabla t_;
    std::vector<Marco> pila_;
    std::array<bool, 4> vistos_{};
    bool zonaVista_ = false, municipiosVistos_ = false;
    bool provinciasVistas_ = false, ciudadesVistas_ = false;
    std::vector<std::string> zona_, fila_;
};

Tabla cargar() {
    const auto ruta = rutaDatosPlataforma(kArchivo);
    try {
        const std::string texto = libreriaQV4Z::leerTextoJson(ruta, kArchivo);
        LectorTabla lector;
        try {
            nlohmann::json::sax_parse(texto, &lector);
        } catch (const nlohmann::json::exception& e) {
            libreriaQV4Z::jsonNoValido(kArchivo, ruta, e.what());
        } catch (const ErrorForma& e) {
            libreriaQV4Z::jsonNoValido(kArchivo, ruta, e.what());
        }
        try {
            return std::move(lector).terminar();
        } catch (const ErrorForma& e) {
            libreriaQV4Z::jsonNoValido(kArchivo, ruta, e.what());
        }
    } catch (const libreriaQV4Z::ErrorEntrada& e) {
        throw ErrorDatosPlataforma(e.what());
    }
}

const Tabla& tabla() {
    static const Tabla t = cargar();
    return t;
}

const std::vector<Municipio>& ninguno() {
    static const std::vector<Municipio> v;
    return v;
}

}  // namespace

Localizacion::Localizacion()
    : listadoGeneral(tabla().provincias), diccionarioCapitalesDeProvincia(tabla().capitales) {}

const Provincia* Localizacion::buscarProvincia(const std::string& provincia) const {
    const auto& t = tabla();
    auto it = t.indice.find(provincia);
    return it == t.indice.end() ? nullptr : &t.provincias[it->second];
}

const std::vector<Municipio>& Localizacion::getLocalidadesDeProvincia(
    const std::string& provincia) const {
    const Provincia* p = buscarProvincia(provincia);
    return p ? p->municipios : ninguno();
}

std::string Localizacion::getCCAA(const std::string& provincia) const {
    const Provincia* p = buscarProvincia(provincia);
    return p ? p->ccaa : std::string();
}

std::string Localizacion::getCiudadRepresentativa(const std::string& zonaHE1) const {
    const auto& r = tabla().representativas;
    auto it = r.find(zonaHE1);
    return it == r.end() ? std::string() : it->second;
}

const Municipio* Localizacion::buscarMunicipio(const std::string& provincia,
                                               const std::string& nombre) const {
    for (const auto& m : getLocalidadesDeProvincia(provincia))
        if (m.nombre == nombre) return &m;
    return nullptr;
}

}  // namespace qv4z::Calculos::listados
