#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDesdeJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/cotasEdificio.h"
#include "plataforma/qv4z/valor/utf8.h"

namespace norv::interfazQiv {

namespace {

using json = nlohmann::json;

// How a member is read: a text, a JSON number, or a real (a JSON number or a
// text holding a decimal number written with a point).
enum class Tipo { texto, numero, real };

// A member and the record field it becomes, whose own checks its value must pass (none where
// the member names a record or is checked here); the field is the list's record's unless
// `clase` names another. A size is never below zero nor beyond any building's.
struct Miembro {
    const char* nombre;
    Tipo tipo;
    const char* campo = nullptr;
    modelo::Clase& (*clase)() = nullptr;
    std::optional<qv4z::Tamano> tamano = std::nullopt;
    // A size that cannot be 0: the record cannot be worked out without it.
    bool positivo = false;
};

// The opaque lists in order, with the kind each item becomes.
struct ListaOpaca {
    const char* nombre;
    std::function<std::shared_ptr<Cerramiento>()> crear;
    modelo::Clase& (*clase)();
};

template <class T>
ListaOpaca listaOpaca(const char* nombre) {
    return {nombre, [] { return modelo::crear<T>(); }, &T::claseModelo};
}

const std::array<ListaOpaca, 6>& listasOpacas() {
    // Ground floors and walls take the given U and mass: their known kinds.
    static const std::array<ListaOpaca, 6> listas{{
        listaOpaca<FachadaExteriorConocida>("fachadasExteriores"),
        listaOpaca<CubiertaExteriorConocida>("cubiertasExteriores"),
        listaOpaca<SueloExteriorConocida>("suelosExteriores"),
        listaOpaca<SueloTerrenoConocido>("suelosTerreno"),
        listaOpaca<FachadaTerrenoConocida>("fachadasTerreno"),
        listaOpaca<ParticionHorizontalInferiorConocida>("particionesInterioresSuelos"),
    }};
    return listas;
}

constexpr auto kLongitud = qv4z::Tamano::longitud;
constexpr auto kSuperficie = qv4z::Tamano::superficie;

const std::vector<Miembro> kEspacio{{"nombre", Tipo::texto, "nombre"},
                                    {"superficie", Tipo::numero, "superficie", {}, kSuperficie}};
const std::vector<Miembro> kOpaco{{"nombre", Tipo::texto, "nombre"},
                                  {"superficie", Tipo::numero, "superficie", {}, kSuperficie},
                                  {"espacio", Tipo::texto},
                                  {"transmitanciaTermica", Tipo::real, "uConocida"},
                                  {"masa", Tipo::numero, "masaM2Conocida"}};
const std::vector<Miembro> kHueco{
    {"nombre", Tipo::texto, "nombre"},
    {"superficie", Tipo::numero, "superficie", {}, kSuperficie},
    {"cerramiento", Tipo::texto},
    {"transmitanciaTermica", Tipo::real, "UvidrioConocido"},
    {"factorSolar", Tipo::real, "GvidrioConocido"},
    {"transmitanciaTermicaMarco", Tipo::real, "UmarcoConocido"},
    // The setback's shading needs the opening's height and width.
    {"altura", Tipo::real, "altura", {}, kLongitud, true},
    {"anchura", Tipo::real, "longitud", {}, kLongitud, true},
    {"porcentajeMarco", Tipo::real},
    {"retranqueo", Tipo::real, "profundidad", &Retranqueo::claseModelo, kLongitud}};
// The power per m² goes in as W over the space's area: the field's lower bound holds for both.
const std::vector<Miembro> kIluminacion{{"espacio", Tipo::texto},
                                        {"potencia", Tipo::numero, "potenciaInstalada"},
                                        {"veeiObjeto", Tipo::numero}};
const std::set<std::string, std::less<>> kOrientaciones{"Norte", "Sur", "Este", "Oeste",
                                                        "SO",    "SE",  "NO",   "NE"};

std::optional<double> real(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return numeroDrelk(v.get_ref<const std::string&>());
    return std::nullopt;
}

double realDe(const json& item, const char* miembro) {
    return *real(item.at(miembro));
}

// A real given as a text that is a number, but one beyond any a double holds ("1e400"): out of
// range, as the same number written as a JSON number is.
bool desbordado(Tipo t, const json& v) {
    bool fuera = false;
    if (t == Tipo::real && v.is_string()) numeroDrelk(v.get_ref<const std::string&>(), &fuera);
    return fuera;
}

const char* textoTipo(Tipo t) {
    switch (t) {
        case Tipo::texto:
            return "debe ser un texto";
        case Tipo::numero:
            return "debe ser un número";
        case Tipo::real:
            return "debe ser un número o un texto con un número decimal con punto";
    }
    return "";
}

// A fault list stops after this many: past them a description is wrong throughout, and a
// list of millions would cost more than the description's reading.
constexpr std::size_t kFaltasListadas = 100;

// The list's last line says how many faults it leaves out, `faltas` being all found.
void cerrarLista(std::vector<std::string>& errores, std::size_t faltas) {
    if (faltas > errores.size())
        errores.push_back("… y " + std::to_string(faltas - errores.size()) + " faltas más");
}

class Comprobacion {
  public:
    explicit Comprobacion(const json& d) : d_(d) {}

    std::vector<std::string> errores() && {
        if (!d_.is_object()) return {"la descripción debe ser un objeto JSON"};
        todasLasListas();
        nombres("espacios", espacios_);
        nombres("fachadasExteriores", muros_);
        items("espacios", kEspacio, Zona::claseModelo());
        for (const auto& l : listasOpacas()) items(l.nombre, kOpaco, l.clase());
        items("huecos", kHueco, HuecoConocido::claseModelo());
        items("iluminacion", kIluminacion, IluminacionConocida::claseModelo());
        cerrarLista(errores_, faltas_);
        return std::move(errores_);
    }

  private:
    void error(const std::string& donde, const std::string& motivo) {
        ++faltas_;
        if (errores_.size() < kFaltasListadas) errores_.push_back(donde + ": " + motivo);
    }

    void todasLasListas() {
        std::vector<std::string> listas{"espacios", "huecos", "iluminacion"};
        for (const auto& l : listasOpacas()) listas.push_back(l.nombre);
        for (const auto& l : listas) {
            if (!d_.contains(l)) {
                error(l, "falta la lista");
            } else if (!d_[l].is_array()) {
                error(l, "debe ser una lista");
            }
        }
    }

    // The names of a list's items, each once.
    void nombres(const char* lista, std::set<std::string, std::less<>>& conjunto) {
        if (!d_.contains(lista) || !d_[lista].is_array()) return;
        const json& l = d_[lista];
        for (std::size_t i = 0; i < l.size(); ++i) {
            if (!l[i].is_object() || !l[i].contains("nombre") || !l[i]["nombre"].is_string())
                continue;
            if (&conjunto == &espacios_ && l[i].contains("superficie") &&
                l[i]["superficie"].is_number() && l[i]["superficie"].get<double>() == 0.0)
                espaciosSinSuperficie_.insert(l[i]["nombre"].get<std::string>());
            if (!conjunto.insert(l[i]["nombre"].get<std::string>()).second)
                error(std::string(lista) + "[" + std::to_string(i) + "].nombre",
                      "el nombre \"" + l[i]["nombre"].get<std::string>() + "\" está repetido");
        }
    }

    void items(const char* lista, const std::vector<Miembro>& miembros, modelo::Clase& clase) {
        if (!d_.contains(lista) || !d_[lista].is_array()) return;
        const json& l = d_[lista];
        for (std::size_t i = 0; i < l.size(); ++i) {
            const std::string donde = std::string(lista) + "[" + std::to_string(i) + "]";
            const json& item = l[i];
            if (!item.is_object()) {
                error(donde, "debe ser un objeto");
                continue;
            }
            std::vector<Miembro> todos = miembros;
            if (std::string_view(lista) == "fachadasExteriores")
                todos.push_back({"orientacion", Tipo::texto});
            for (const auto& m : todos) {
                const std::string dondeM = donde + "." + m.nombre;
                if (!item.contains(m.nombre)) {
                    error(dondeM, "falta el miembro");
                    continue;
                }
                const json& v = item[m.nombre];
                const bool bien = m.tipo == Tipo::texto    ? v.is_string()
                                  : m.tipo == Tipo::numero ? v.is_number()
                                                           : real(v).has_value();
                if (!bien) {
                    error(dondeM, desbordado(m.tipo, v)
                                      ? "el valor \"" + qv4z::extracto(v.get<std::string>()) +
                                            "\" es un número demasiado grande"
                                      : textoTipo(m.tipo));
                    continue;
                }
                // A size that is wrong is said so once, not again as the field's bound.
                if (m.tamano)
                    if (const auto defecto = qv4z::defectoTamano(*m.tamano, *real(v));
                        !defecto.empty()) {
                        error(dondeM, "el valor " + v.dump() + " " + defecto);
                        continue;
                    }
                if (m.positivo && *real(v) == 0.0) {
                    error(dondeM, "debe ser mayor que 0");
                    continue;
                }
                rangos(dondeM, m.nombre, v);
                if (m.campo) comoElCampo(dondeM, m, m.clase ? m.clase() : clase, v);
            }
        }
    }

    // The checks the record's field makes of the value it will hold.
    void comoElCampo(const std::string& donde, const Miembro& m, const modelo::Clase& clase,
                     const json& v) {
        const modelo::Campo* c = clase.campo(m.campo);
        if (!c) return;
        const qv4z::Valor valor =
            m.tipo == Tipo::texto ? qv4z::Valor(v.get<std::string>()) : qv4z::Valor(*real(v));
        for (const auto& e : modelo::erroresDeDescriptor(c->descriptor(), modelo::Dato(valor)))
            error(donde, e);
    }

    void rangos(const std::string& donde, std::string_view miembro, const json& v) {
        if (miembro == "orientacion" && !kOrientaciones.contains(v.get<std::string>()))
            error(donde, "debe ser Norte, Sur, Este, Oeste, SO, SE, NO o NE");
        if (miembro == "porcentajeMarco") {
            const double x = *real(v);
            if (!(x >= 0.0 && x <= 100.0)) error(donde, "debe estar entre 0 y 100");
        }
        if (miembro == "veeiObjeto" && !(v.get<double>() > 0.0))
            error(donde, "debe ser mayor que 0");
        // No power gives no illuminance, which the installation must have (a negative power
        // the field refuses itself).
        if (miembro == "potencia" && v.get<double>() == 0.0) error(donde, "debe ser mayor que 0");
        if (miembro == "espacio" && !espacios_.contains(v.get<std::string>()))
            error(donde, "no nombra ningún elemento de \"espacios\"");
        // A lighting installation lights its space's whole area, which must be there.
        if (miembro == "espacio" && donde.starts_with("iluminacion[") &&
            espaciosSinSuperficie_.contains(v.get<std::string>()))
            error(donde, "el espacio \"" + v.get<std::string>() +
                             "\" tiene superficie 0 y no se puede iluminar");
        if (miembro == "cerramiento" && !muros_.contains(v.get<std::string>()))
            error(donde, "no nombra ningún elemento de \"fachadasExteriores\"");
    }

    const json& d_;
    std::vector<std::string> errores_;
    std::size_t faltas_ = 0;  // listed or not
    std::set<std::string, std::less<>> espacios_, muros_, espaciosSinSuperficie_;
};

// "194 MB": bytes in whole mebibytes, rounded up.
std::string megasDescripcion(std::uint64_t bytes) {
    return std::to_string((bytes + (std::uint64_t{1} << 20) - 1) >> 20) + " MB";
}

std::string unir(const std::vector<std::string>& errores) {
    std::string res = "la descripción JSON no es válida:";
    for (const auto& e : errores) res += "\n  " + e;
    return res;
}

// The JSON reader's own tree builder, which also notes every key an object repeats (the tree
// keeps its last value only), naming where it is. The open objects and lists are kept, each with
// the keys seen (an object) or the items done (a list).
class LectorDescripcion : public nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;

  public:
    explicit LectorDescripcion(json& d) : Base(d) {}

    bool start_object(std::size_t n) {
        abiertos_.push_back({true, {}, {}, 0});
        return Base::start_object(n);
    }
    bool key(std::string& k) {
        Abierto& o = abiertos_.back();
        o.clave = k;
        if (!o.claves.insert(k).second && ++faltas <= kFaltasListadas) {
            const std::string lugar = donde();
            repetidas.push_back((lugar.empty() ? "" : lugar + ": ") + "la clave \"" +
                                qv4z::extracto(k) + "\" está repetida");
        }
        return Base::key(k);
    }
    bool end_object() {
        cerrar();
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        abiertos_.push_back({false, {}, {}, 0});
        return Base::start_array(n);
    }
    bool end_array() {
        cerrar();
        return Base::end_array();
    }
    bool null() { return hecho(Base::null()); }
    bool boolean(bool v) { return hecho(Base::boolean(v)); }
    bool number_integer(json::number_integer_t v) { return hecho(Base::number_integer(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return hecho(Base::number_unsigned(v)); }
    bool number_float(json::number_float_t v, const std::string& s) {
        return hecho(Base::number_float(v, s));
    }
    bool string(std::string& v) { return hecho(Base::string(v)); }
    bool binary(json::binary_t& v) { return hecho(Base::binary(v)); }

    std::vector<std::string> repetidas;
    std::size_t faltas = 0;  // listed or not

  private:
    struct Abierto {
        bool objeto;
        std::unordered_set<std::string> claves;
        std::string clave;
        std::size_t items = 0;
    };

    bool hecho(bool bien) {
        if (!abiertos_.empty() && !abiertos_.back().objeto) ++abiertos_.back().items;
        return bien;
    }
    void cerrar() {
        abiertos_.pop_back();
        hecho(true);
    }
    // "huecos[3].retranqueo": the open object's place, from the top.
    std::string donde() const {
        std::string r;
        for (std::size_t i = 0; i + 1 < abiertos_.size(); ++i)
            r += abiertos_[i].objeto ? (r.empty() ? "" : ".") + abiertos_[i].clave
                                     : "[" + std::to_string(abiertos_[i].items) + "]";
        return r;
    }

    std::vector<Abierto> abiertos_;
};

// The description's text as JSON. It must be UTF-8: a description saved in UTF-16 or UTF-32
// (by its byte order mark, or by the zero bytes of its first character, which JSON's syntax
// makes ASCII) or in an 8-bit code page is told as such, not as a syntax fault. A key that an
// object repeats would leave only its last value: every repeated key is a fault, named.
json leerDescripcion(const std::filesystem::path& fichero, std::string_view texto) {
    const auto falla = [&](const std::string& motivo) {
        throw std::runtime_error(fichero.string() + ": " + motivo);
    };
    json d;
    using namespace std::string_view_literals;
    const bool utf32 = texto.starts_with("\0\0\xFE\xFF"sv) || texto.starts_with("\xFF\xFE\0\0"sv) ||
                       (texto.size() >= 4 &&
                        (texto.substr(0, 3) == "\0\0\0"sv || texto.substr(1, 3) == "\0\0\0"sv));
    const bool utf16 = !utf32 && (texto.starts_with("\xFE\xFF") || texto.starts_with("\xFF\xFE") ||
                                  (texto.size() >= 2 && (texto[0] == '\0' || texto[1] == '\0')));
    if (utf16 || utf32)
        falla(std::string("la descripción está escrita en ") + (utf32 ? "UTF-32" : "UTF-16") +
              ", no en UTF-8; guárdela en UTF-8");
    if (const auto malo = qv4z::primerByteNoUtf8(texto))
        falla("la descripción no está escrita en UTF-8: el byte de " +
              qv4z::lugarEnTexto(texto, *malo) + " no es UTF-8 válido; guárdela en UTF-8");

    LectorDescripcion lector(d);
    try {
        json::sax_parse(texto, &lector);
    } catch (const json::parse_error& e) {
        falla("no es JSON válido: " + qv4z::motivos::errorJsonDelTexto(texto, e));
    }
    std::vector<std::string> repetidas = std::move(lector.repetidas);
    if (!repetidas.empty()) {
        cerrarLista(repetidas, lector.faltas);
        throw ErrorDescripcionJson(std::move(repetidas));
    }
    return d;
}

}  // namespace

ErrorDescripcionJson::ErrorDescripcionJson(std::vector<std::string> errores)
    : std::runtime_error(unir(errores)), errores_(std::move(errores)) {}

std::vector<std::string> comprobarDescripcionJson(const json& descripcion) {
    return Comprobacion(descripcion).errores();
}

void anadirDescripcionJson(const std::shared_ptr<Proyecto>& proyecto, const json& d) {
    if (auto errores = comprobarDescripcionJson(d); !errores.empty())
        throw ErrorDescripcionJson(std::move(errores));
    Proyecto& p = *proyecto;

    double superficie = 0.0;
    for (const auto& e : d["espacios"]) superficie += e["superficie"].get<double>();
    p.set("superficie", superficie);

    std::map<std::string, std::shared_ptr<Zona>, std::less<>> zonas;
    for (const auto& e : d["espacios"]) {
        auto z = modelo::crear<Zona>({{"proyecto", proyecto},
                                      {"nombre", e["nombre"].get<std::string>()},
                                      {"superficie", realDe(e, "superficie")}});
        zonas.emplace(e["nombre"].get<std::string>(), z);
    }

    std::map<std::string, std::shared_ptr<Cerramiento>, std::less<>> muros;
    for (const auto& lista : listasOpacas()) {
        const bool exterior = std::string_view(lista.nombre) == "fachadasExteriores";
        for (const auto& e : d[lista.nombre]) {
            auto c = lista.crear();
            c->set("proyecto", proyecto);
            c->set("nombre", e["nombre"].get<std::string>());
            c->set("superficie", e["superficie"].get<double>());
            c->set("zona", zonas.at(e["espacio"].get<std::string>()));
            if (exterior) c->set("orientacion", e["orientacion"].get<std::string>());
            c->set("uConocida", realDe(e, "transmitanciaTermica"));
            c->set("masaM2Conocida", e["masa"].get<double>());
            if (c->clase().campo("profundidad")) c->set("profundidad", 0.0);
            if (exterior) muros.emplace(e["nombre"].get<std::string>(), c);
        }
    }

    for (const auto& e : d["huecos"]) {
        auto h = modelo::crear<HuecoConocido>();
        h->set("proyecto", proyecto);
        h->set("nombre", e["nombre"].get<std::string>());
        h->set("superficie", e["superficie"].get<double>());
        h->set("cerramiento", muros.at(e["cerramiento"].get<std::string>()));
        h->set("UvidrioConocido", realDe(e, "transmitanciaTermica"));
        h->set("GvidrioConocido", realDe(e, "factorSolar"));
        h->set("UmarcoConocido", realDe(e, "transmitanciaTermicaMarco"));
        h->set("altura", realDe(e, "altura"));
        h->set("longitud", realDe(e, "anchura"));
        h->set("porcMarco", realDe(e, "porcentajeMarco"));
        modelo::crear<Retranqueo>({{"hueco", h},
                                   {"altura", h->get("altura")},
                                   {"anchura", h->get("longitud")},
                                   {"profundidad", realDe(e, "retranqueo")}});
    }

    // The project's installations are the description's lighting only.
    for (const auto& i : p.relacionados("instalaciones")) i->set("proyecto", nullptr);
    for (const auto& e : d["iluminacion"]) {
        const std::string espacio = e["espacio"].get<std::string>();
        const auto& z = zonas.at(espacio);
        const double superficieZona = z->getFloat("superficie");
        const double potencia = e["potencia"].get<double>();  // W/m²
        auto il = modelo::crear<IluminacionConocida>();
        il->set("nombre", "Iluminacion: " + espacio);
        il->set("zona", z);
        il->set("proyecto", proyecto);
        il->set("potenciaInstalada", potencia * superficieZona);  // W
        il->set("iluminanciaMediaHorizontal",
                potencia / e["veeiObjeto"].get<double>() * 100.0);  // lux
        il->set("superficie", superficieZona);
        il->set("superficieConControlIluminacion", superficieZona);
        il->set("esZonaRepresentacion", false);
        il->set("actividad", "Administrativo en general");
        il->set("controlDeLaIluminacion", true);
    }
    p.set("programa", "Gran Terciario");
}

std::vector<std::string> creaUnQivDesdeUnJson(const std::filesystem::path& ficheroJson,
                                              const std::filesystem::path& plantilla,
                                              const std::filesystem::path& salida) {
    // Every item of a description goes into its project, and in more bytes than it takes
    // here: a description larger than the largest project file that opens makes none.
    const std::uint64_t maximo = qv4z::LimitesPickle{}.bytesMaximos;
    std::error_code ec;
    if (const auto tamano = std::filesystem::file_size(ficheroJson, ec); !ec && tamano > maximo)
        throw std::runtime_error(ficheroJson.string() + ": la descripción mide " +
                                 megasDescripcion(tamano) + "; su proyecto pasaría de los " +
                                 megasDescripcion(maximo) +
                                 " que puede medir un archivo de proyecto para abrirse");
    std::string texto;
    try {
        texto = qv4z::leerArchivoAcotado(ficheroJson, maximo);
    } catch (const qv4z::ErrorArchivo& e) {
        throw std::runtime_error(e.what());  // the file and why, in the user's words
    }
    json d = leerDescripcion(ficheroJson, texto);
    texto = std::string();
    // Checked before the template is even read: a bad description makes nothing.
    auto errores = comprobarDescripcionJson(d);
    if (!errores.empty()) throw ErrorDescripcionJson(std::move(errores));
    // A project that might not be written is not made: making it would take seconds and
    // gigabytes for a refusal. The bound errs on the side of refusing.
    auto bytesPlantilla = std::filesystem::file_size(plantilla, ec);
    if (ec) bytesPlantilla = 0;  // its reading says why
    const auto cota = cotaProyectoJson(d, bytesPlantilla);
    if (cota.bytes > maximo)
        throw std::runtime_error(
            "el proyecto podría medir hasta " + megasDescripcion(cota.bytes) +
            " y un archivo de proyecto no puede pasar de " + megasDescripcion(maximo) +
            " para abrirse; no se ha hecho (detalle: hasta " + std::to_string(cota.bytes) +
            " bytes por sus espacios, cerramientos, huecos e iluminaciones)");
    if (const auto peso = std::max(cota.pesoEnvolvente, cota.pesoInstalaciones);
        peso > qv4z::LimitesPickle{}.pesoMaximo)
        throw std::runtime_error(
            "un registro del proyecto podría ser mayor de lo que se puede abrir (demasiados "
            "espacios, superficies o huecos, o textos muy largos); no se ha hecho (detalle: "
            "hasta " +
            std::to_string(peso) + " elementos y bytes de texto, y se admiten " +
            std::to_string(qv4z::LimitesPickle{}.pesoMaximo) + ")");
    // Nor one the plug-in could not then take. The template's own items go with its values.
    if (const auto motivo = motivoCargaExcesiva(cota.carga); !motivo.empty())
        throw std::runtime_error(motivo + "; no se ha hecho");

    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, plantilla);
    anadirDescripcionJson(p, d);
    d = json();  // no longer needed: its memory goes before the export's
    p->exportarAAplicacionQiv();
    // The project is refused before anything is written when no reader would open it, or the
    // plug-in could not take it.
    if (const auto motivo = motivoCargaExcesiva(cargaProyecto(comoProyectoHost(*p->qiv())));
        !motivo.empty())
        throw std::runtime_error(motivo + "; no se ha escrito");
    try {
        p->qiv()->saveQiv(salida);
    } catch (const qv4z::ErrorTamanoPickle& e) {
        using Limite = qv4z::ErrorTamanoPickle::Limite;
        if (e.limite() == Limite::bytes)
            throw std::runtime_error(
                "el proyecto mediría al menos " + megasDescripcion(e.tamano()) +
                " y un archivo de proyecto no puede pasar de " + megasDescripcion(maximo) +
                " para abrirse; no se ha escrito (detalle: sus registros pasan de " +
                std::to_string(maximo) + " bytes)");
        // The bound as the reader that would refuse the file says it.
        throw std::runtime_error(
            "un registro del proyecto sería mayor de lo que se puede abrir (demasiados "
            "espacios, superficies o huecos, o textos muy largos); no se ha escrito (detalle: " +
            qv4z::application::motivoLimiteLectura(e) + ")");
    }
    errores.clear();
    for (const auto& e : getErroresExportacion(*p))
        errores.push_back(textoErrorExportacion(e) +
                          (fueraDelAnfitrion(e)
                               ? " No se ha exportado al anfitrión."
                               : " Se ha exportado al anfitrión con estos errores."));
    return errores;
}

}  // namespace norv::interfazQiv
