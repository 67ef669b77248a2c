#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string_view>

#include "plataforma/libreriaQV4Z/climaMensual.h"
#include "plataforma/qv4z/Calculos/funcionIluminacionNatural/funcionIluminacionNatural.h"
#include "plataforma/qv4z/Escala/tablasCalificacion.h"
#include "plataforma/qv4z/datosEdificio/disposicion.h"
#include "plataforma/qv4z/valor/cotasEdificio.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace qv4z::datosEdificio {

namespace {

namespace iso = libreriaQV4Z::funcionesCalculoISO52016;
using Escala::tablasCalificacion;

constexpr int kServACS = pos::generador::servicioACS, kServRef = pos::generador::servicioRef;
constexpr std::array<const char*, 3> kNombreServicio{"ACS", "calefacción", "refrigeración"};
constexpr std::array<const char*, 3> kClaveServicio{"ACS", "Cal", "Ref"};
// Index in kUsos of each service.
constexpr std::array<std::size_t, 3> kUsoServicio{0, 1, 2};
constexpr std::size_t kUsoContrib = 3, kUsoIlum = 4, kUsoVent = 5, kUsoBombas = 6, kUsoTorres = 7;
constexpr std::size_t kElectricidad = 2;
constexpr double kTolerancia = 1e-6;

[[noreturn]] void invalido(const std::string& s) {
    throw DatosNoValidos(s);
}

// What a message is about ("el cerramiento 'Fachada Sur', superficie"), put into words only
// when a message is written: the rating reads thousands of values and reports almost none.
// It holds views: every piece must outlive it (literals, or names kept in the caller).
class Que {
  public:
    Que(const char* texto) : Que(std::string_view(texto)) {}
    Que(const std::string& texto) : Que(std::string_view(texto)) {}
    Que(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        for (std::string_view p : {a, b, c})
            if (!p.empty()) partes_[n_++] = p;
    }
    friend Que operator+(Que q, std::string_view mas) {
        if (q.n_ == q.partes_.size()) throw std::logic_error("Que: demasiadas partes");
        q.partes_[q.n_++] = mas;
        return q;
    }
    std::string texto() const {
        std::string t;
        for (std::size_t k = 0; k < n_; ++k) t += partes_[k];
        return t;
    }

  private:
    std::array<std::string_view, 8> partes_{};
    std::size_t n_ = 0;
};

[[noreturn]] void invalido(const char* s) {
    invalido(std::string(s));
}

[[noreturn]] void invalido(const Que& q) {
    invalido(q.texto());
}

// A size of the building: below zero or beyond any building's, it says which.
void exigirTamanoCalificacion(double x, qv4z::Tamano t, const Que& que) {
    const std::string defecto = qv4z::defectoTamano(t, x);
    if (!defecto.empty()) invalido(que.texto() + ": el valor " + textoNumero(x) + " " + defecto);
}

std::string recortar(std::string s) {
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool leerNumero(const Valor& v, double& x) {
    auto leido = qv4z::cifraDelAnfitrion(v);
    if (leido) x = *leido;
    return leido.has_value();
}

std::string textoDe(const Valor& v) {
    if (v.esTexto()) return v.comoTexto();
    if (v.esNone()) return "";
    // A list, map or object names nothing the rating looks up: its text only reaches a message.
    return v.strEnMensaje();
}

bool vacio(const Valor& v) {
    return qv4z::cifraEnBlanco(v);
}

namespace {

// A figure the host's page holds (`v`; none where the row has no such item): nullopt where the
// page leaves it blank, its value where it reads, and where it cannot be read, the plug-in's words
// for it: the figure named as the page names it, whose it is and the value as typed.
std::optional<double> cifraOpcional(const Valor* v, const Que& figura) {
    if (!v || vacio(*v)) return std::nullopt;
    double x;
    if (!leerNumero(*v, x)) invalido(qv4z::motivoCifraIlegible(figura.texto(), *v));
    return x;
}

// The same where the rating needs the figure: "falta <figura>" where the page leaves it blank.
double cifraRequerida(const Valor* v, const Que& figura) {
    if (auto x = cifraOpcional(v, figura)) return *x;
    invalido("falta " + figura.texto());
}

// Item i of a host row, or none where the row has no such item.
const Valor* itemSiHay(const Valor& fila, int i) {
    if (!fila.esSecuencia()) return nullptr;
    const auto n = static_cast<std::int64_t>(fila.size());
    return i < n && i >= -n ? &fila[i] : nullptr;
}

const Valor& item(const Valor& lista, int i, const Que& que) {
    if (!lista.esSecuencia()) invalido(que + " no es una lista");
    auto n = static_cast<std::int64_t>(lista.size());
    if (i >= n || i < -n) invalido(que + " tiene menos datos de los necesarios");
    return lista[i];
}

double numeroItem(const Valor& lista, int i, const Que& figura) {
    return cifraRequerida(itemSiHay(lista, i), figura);
}

std::string nombreDe(const Valor& fila, int i) {
    if (!fila.esSecuencia() || fila.empty()) return "?";
    auto n = static_cast<std::int64_t>(fila.size());
    return i < n ? textoDe(fila[i]) : "?";
}

const Valor& lista(const Valor& contenedor, int i, const Que& que) {
    const Valor& l = item(contenedor, i, que);
    if (!l.esSecuencia()) invalido(que + " no es una lista");
    return l;
}

// Host orientation texts to the formulas' names.
std::string orientacionFormulas(std::string o) {
    o = recortar(o);
    if (o == "N") return "Norte";
    if (o == "S") return "Sur";
    if (o == "E") return "Este";
    if (o == "O") return "Oeste";
    if (o == "Lucernario" || o == "Horizontal") return "Techo";
    return o;
}

// The element's mass per m², kg/m²; 0 when the host gives none.
double masaElemento(const Valor& f, std::string_view nombre) {
    const auto x =
        cifraOpcional(&f[pos::elemento::masa], Que{"la masa del cerramiento «", nombre, "»"});
    if (x && *x < 0) invalido(Que{"la masa del cerramiento «", nombre, "» no puede ser negativa"});
    return x.value_or(0.0);
}

// Heat capacity per m² of an element of mass `masa` (kg/m²) facing the room:
// its effective mass (half the element, at most the 10 cm of the tables) by
// the specific heat.
double kappaElemento(double masa) {
    const auto& in = tablasCalificacion().inercia;
    return in.calorEspecifico * std::min(masa / 2.0, in.masaEficazMaxima);
}

void leerElementos(const Valor& lista, ModeloEdificio& m,
                   const std::map<std::string, double>& areaHuecosPorElemento) {
    double capacidad = 0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Valor& f = lista[i];
        const std::string nombreQue = nombreDe(f, pos::elemento::nombre);
        const Que que{"el cerramiento «", nombreQue, "»"};
        if (!f.esSecuencia() || f.size() < pos::elemento::tamanoMinimo)
            invalido(que + " no tiene la forma de un cerramiento");
        const std::string tipo = textoDe(f[pos::elemento::tipo]);
        const std::string contacto = textoDe(f[pos::elemento::contacto]);
        double area = 0;
        const Que superficie{"la superficie del cerramiento «", nombreQue, "»"};
        if (contacto == "edificio") {
            // Party wall: no heat flow, only its mass when it gives its area (one left blank
            // is none; one typed that is no number is said, as the plug-in refuses it).
            area = cifraOpcional(&f[pos::elemento::superficie], superficie).value_or(0.0);
            if (area > 0) capacidad += kappaElemento(masaElemento(f, nombreQue)) * area;
            continue;
        }
        area = numeroItem(f, pos::elemento::superficie, superficie);
        exigirTamanoCalificacion(area, qv4z::Tamano::superficie, superficie);
        const std::string nombre = textoDe(f[pos::elemento::nombre]);
        auto h = areaHuecosPorElemento.find(nombre);
        if (h != areaHuecosPorElemento.end()) {
            if (h->second > area + kTolerancia)
                invalido(que + " tiene más superficie de huecos que superficie total");
            area -= h->second;
        }
        capacidad += kappaElemento(masaElemento(f, nombreQue)) * area;
        double U = numeroItem(f, pos::elemento::U, Que{"la U del cerramiento «", nombreQue, "»"});
        if (U < 0) invalido(que + " tiene una transmitancia negativa");
        ElementoEdificio e;
        e.nombre = nombre;
        e.el.area = area;
        e.el.U = U;
        const bool aire = contacto == "aire";
        e.el.alExterior = aire;
        e.el.contraTerreno = contacto == "terreno";
        if (tipo == iso::kFachada) {
            e.el.tipo = iso::kFachada;
            e.categoria = Categoria::Muro;
            if (aire)
                e.el.orientacion = orientacionFormulas(textoDe(f[pos::elemento::orientacion]));
        } else if (tipo == iso::kCubierta) {
            e.el.tipo = iso::kCubierta;
            e.categoria = contacto == "terreno" ? Categoria::Muro : Categoria::CubiertaSuelo;
            if (aire) e.el.orientacion = "Techo";
        } else if (tipo == iso::kSuelo) {
            e.el.tipo = iso::kSuelo;
            e.categoria = contacto == "terreno" ? Categoria::Muro : Categoria::CubiertaSuelo;
        } else if (tipo == iso::kParticion) {
            e.el.tipo = iso::kParticion;
            e.categoria = Categoria::Particion;
        } else {
            invalido(que + " tiene un tipo desconocido: «" + tipo + "»");
        }
        if (contacto == "vertical" || contacto == "horizontal superior" ||
            contacto == "horizontal inferior")
            e.categoria = Categoria::Particion;
        else if (!aire && contacto != "terreno")
            invalido(que + " tiene un contacto desconocido: «" + contacto + "»");
        m.elementos.push_back(std::move(e));
    }
    if (capacidad > 0) {
        const auto& in = tablasCalificacion().inercia;
        m.capacidadInterna =
            capacidad +
            (m.residencial ? in.mobiliarioResidencial : in.mobiliarioTerciario) * m.superficie;
    }
}

// Elements against the ground lose to the monthly ground temperature of the
// building's slab (EN ISO 13370, Annex A): its floors on the ground as one
// square slab (perimeter 4·√A, own assumption: the host arrays give no
// perimeter), or every ground element when no floor touches the ground.
void aplicarTemperaturaTerreno(ModeloEdificio& m) {
    double area = 0, ua = 0;
    for (bool soloSuelos : {true, false}) {
        for (const auto& e : m.elementos)
            if (e.el.contraTerreno && (!soloSuelos || e.el.tipo == iso::kSuelo)) {
                area += e.el.area;
                ua += e.el.area * e.el.U;
            }
        if (area > 0) break;
    }
    m.temperaturaTerreno.clear();
    if (!(area > 0) || !(ua > 0)) return;
    const auto& clima = libreriaQV4Z::cargarClimaZona(m.claveClima);
    const auto t = iso::temperaturaTerrenoMensual(clima.temperaturaMediaMensual, area,
                                                  4.0 * std::sqrt(area), ua / area);
    m.temperaturaTerreno.assign(t.begin(), t.end());
}

// An attribute of a host object, or none where the object has no such attribute.
const Valor* atributoSiHay(const ObjetoHost& o, const char* nombre) {
    return o.has(nombre) ? &o.get(nombre) : nullptr;
}

void leerHuecos(const Valor& lista, ModeloEdificio& m, std::map<std::string, double>& porElemento,
                const std::array<bool, 12>& mesesVerano) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Valor& v = lista[i];
        if (!v.esObjeto()) invalido("el hueco " + std::to_string(i + 1) + " no es un objeto hueco");
        const ObjetoHost& o = *v.comoObjeto();
        const std::string nombreQue = textoDe(o.get("descripcion", Valor("")));
        const Que que{"el hueco «", nombreQue, "»"};
        // Each figure named as the plug-in names it: "<figura> del hueco «<nombre>»".
        const auto figura = [&](const char* atributo, std::string_view cual, bool requerida) {
            const Que f = Que{cual, " del hueco «", nombreQue} + "»";
            const Valor* v = atributoSiHay(o, atributo);
            return requerida ? std::optional(cifraRequerida(v, f)) : cifraOpcional(v, f);
        };
        double area = *figura("superficie", "la superficie", true);
        double uv = *figura("Uvidrio", "la transmitancia térmica del vidrio", true);
        double gv = *figura("Gvidrio", "el factor solar del vidrio", true);
        double um = *figura("Umarco", "la transmitancia térmica del marco", true);
        double pm = *figura("porcMarco", "el porcentaje de marco", true);
        // The frame's absorptance, when the host gives it, adds its opaque gain.
        const double alfa =
            figura("absortividadValor", "la absortividad del marco", false).value_or(-1.0);
        if (atributoSiHay(o, "absortividadValor") && !vacio(o.get("absortividadValor")) &&
            !(alfa >= 0 && alfa <= 1))
            invalido(que + " tiene una absortividad del marco fuera de [0, 1]");
        exigirTamanoCalificacion(area, qv4z::Tamano::superficie,
                                 Que{"la superficie del hueco «", nombreQue, "»"});
        if (uv < 0 || um < 0) invalido(que + " tiene una U negativa");
        if (gv < 0 || gv > 1) invalido(que + " tiene un factor solar fuera de [0, 1]");
        if (pm < 0 || pm > 100) invalido(que + " tiene un porcentaje de marco fuera de [0, 100]");
        ElementoEdificio e;
        e.nombre = textoDe(o.get("descripcion", Valor("")));
        e.categoria = Categoria::Hueco;
        e.el.tipo = iso::kHueco;
        e.el.area = area;
        e.el.fraccionMarco = pm / 100.0;
        e.el.U = (1.0 - e.el.fraccionMarco) * uv + e.el.fraccionMarco * um;
        e.el.g = gv;
        if (alfa >= 0) {
            e.el.absortividad = alfa;
            e.el.Umarco = um;
        }
        const std::string tipo = textoDe(o.get("tipo", Valor("Hueco")));
        e.el.orientacion = tipo == "Lucernario"
                               ? "Techo"
                               : orientacionFormulas(textoDe(o.get("orientacion", Valor(""))));
        // Winter and summer correctors of the solar factor (devices and obstacles), 1 where the
        // page leaves them blank. The plug-in works them out anew from its devices.
        double inv = std::clamp(
            figura("correctorFSInvierno", "el corrector del factor solar de invierno", false)
                .value_or(1.0),
            0.0, 1.0);
        double ver =
            std::clamp(figura("correctorFSVerano", "el corrector del factor solar de verano", false)
                           .value_or(1.0),
                       0.0, 1.0);
        for (std::size_t mes = 0; mes < 12; ++mes)
            e.el.factorSombra[mes] = mesesVerano[mes] ? ver : inv;
        if (const auto q = figura("permeabilidadValor", "la permeabilidad", false)) {
            if (*q < 0) invalido(que + " tiene una permeabilidad negativa");
            e.permeabilidad = *q;
        }
        std::string muro = textoDe(o.get("cerramientoAsociado", Valor("")));
        if (!muro.empty()) porElemento[muro] += area;
        m.elementos.push_back(std::move(e));
    }
}

// Infiltration added to the ventilation: n50 from the air-tightness test, or
// from the permeability at 100 Pa of the openings and the opaque envelope
// against outdoor air (n50 = (50/100)^0.67 · Σ C·A / V, the building code's
// expression), then n_inf = 2·e·ε·n50 with e = 0.02 and ε = 1 (EN 12831,
// moderate shielding). Without a test or any opening permeability the
// building keeps the ventilation alone.
void leerInfiltracion(const Valor& ensayo, bool existente, ModeloEdificio& m) {
    const auto& d = Escala::tablasCalificacion().porDefectoExistentes;
    const double volumen = m.superficie * m.alturaLibre;
    double n50 = -1;
    namespace pe = pos::datosGen::ensayo;
    double q50 = 0;
    if (ensayo.esSecuencia() && ensayo.size() >= 3 && ensayo[pe::realizado].verdad()) {
        q50 = cifraOpcional(&ensayo[pe::q50], Que{pe::figura(pe::q50)}).value_or(0.0);
        if (q50 <= 0) invalido("el ensayo de estanqueidad no da un caudal a 50 Pa (l/s)");
        // The exponent is not rated, but the plug-in reads it: one that is no number is said.
        if (cifraOpcional(&ensayo[pe::n50], Que{pe::figura(pe::n50)}).value_or(0.0) < 0)
            invalido("el ensayo de estanqueidad tiene un exponente negativo");
        n50 = q50 * 3.6 / volumen;
        m.origenInfiltracion = "ensayo de estanqueidad";
    } else {
        bool hayDatos = false;
        for (const auto& e : m.elementos) hayDatos = hayDatos || e.permeabilidad >= 0;
        if (hayDatos) {
            double ca = 0;
            for (const auto& e : m.elementos) {
                if (e.categoria == Categoria::Hueco) {
                    // Openings without a figure: doors (no glazing) and the leakiest window class.
                    double c = e.permeabilidad >= 0 ? e.permeabilidad
                               : e.el.g > 0         ? d.C100Ventanas.at("1")
                                                    : d.C100Puertas;
                    ca += c * e.el.area;
                } else if (e.el.alExterior) {
                    ca += (existente ? d.C100OpacosExistente : d.C100OpacosNuevo) * e.el.area;
                }
            }
            n50 = std::pow(50.0 / 100.0, d.exponenteInfiltracion) * ca / volumen;
            m.origenInfiltracion = "permeabilidad de huecos y opacos";
        }
    }
    if (n50 < 0) {
        m.origenInfiltracion = "sin datos de permeabilidad: solo ventilación";
        return;
    }
    m.infiltracion = 2.0 * 0.02 * 1.0 * n50;
    m.renovaciones += m.infiltracion * m.fraccionInfiltracion;
}

}  // namespace

std::optional<std::string> motivoTipoGenerador(const Valor& f) {
    namespace pg = pos::generador;
    if (!f.esSecuencia() || f.size() < pg::tamanoMinimo) return std::nullopt;
    const std::string nombre = nombreDe(f, pg::nombre);
    // Its installation-type word names the services it covers: none is read without one.
    const std::string palabra = textoDe(f[pg::servicio]);
    if (std::none_of(std::begin(pg::kPalabras), std::end(pg::kPalabras),
                     [&palabra](const auto& p) { return p.palabra == palabra; }))
        return recortar(palabra).empty()
                   ? "falta el tipo de instalación del generador «" + nombre + "»"
                   : "el generador «" + nombre + "» tiene un tipo de instalación desconocido: «" +
                         palabra + "»";
    // One left blank is said missing.
    const auto motivo = [&](const Valor& v, const char* figura,
                            const auto& opciones) -> std::optional<std::string> {
        const std::string texto = textoDe(v);
        if (std::find(std::begin(opciones), std::end(opciones), texto) != std::end(opciones))
            return std::nullopt;
        if (recortar(texto).empty())
            return std::string("falta el ") + figura + " de la instalación «" + nombre + "»";
        return "el generador «" + nombre + "» tiene un " + figura + " desconocido: «" + texto + "»";
    };
    if (auto m = motivo(f[pg::tipo], "tipo de generador", pg::kTipos)) return m;
    if (auto m = motivo(f[pg::combustible], "combustible", kCombustibles)) return m;
    if (pg::tipoConModo(textoDe(f[pg::tipo]), textoDe(f[pg::combustible])))
        return motivo(f[pg::modo], "modo de definición", pg::kModos);
    return std::nullopt;
}

namespace {

void leerGeneradores(const Valor& inst, ModeloEdificio& m) {
    for (int g = pos::datosInstalaciones::primerGrupoGeneradores;
         g <= pos::datosInstalaciones::ultimoGrupoGeneradores; ++g) {
        const std::string numeroGrupo = std::to_string(g);
        const Valor& grupo = lista(inst, g, Que{"el grupo de instalaciones ", numeroGrupo});
        for (std::size_t i = 0; i < grupo.size(); ++i) {
            const Valor& f = grupo[i];
            const std::string nombreQue = nombreDe(f, pos::generador::nombre);
            const Que que{"el generador «", nombreQue, "»"};
            if (!f.esSecuencia() || f.size() < pos::generador::tamanoMinimo)
                invalido(que + " no tiene la forma de un generador");
            Generador gen;
            gen.nombre = textoDe(f[pos::generador::nombre]);
            gen.combustible = textoDe(f[pos::generador::combustible]);
            if (const auto motivo = motivoTipoGenerador(f)) invalido(*motivo);
            const Valor& cob = f[pos::generador::cobertura];
            const Valor& rend = f[pos::generador::rendimientos];
            // The services its installation-type word covers (motivoTipoGenerador took it); a pair
            // typed for another is no part of it, as the plug-in reads it.
            std::array<bool, 3> cubre{true, true, true};
            const std::string palabra = textoDe(f[pos::generador::servicio]);
            for (const auto& p : pos::generador::kPalabras)
                if (p.palabra == palabra) cubre = {p.acs, p.cal, p.ref};
            bool alguno = false;
            for (int s = kServACS; s <= kServRef; ++s) {
                if (!cubre[static_cast<std::size_t>(s)]) continue;
                const char* servicio = kNombreServicio[static_cast<std::size_t>(s)];
                const Que qs = que + " (" + servicio + ")";
                // Each figure of the service named as the plug-in names it.
                const auto figura = [&](std::string_view cual) {
                    return Que{cual, servicio, " de la instalación «"} + nombreQue + "»";
                };
                const Valor& par = item(cob, s, que + ", cobertura");
                const Valor& pct = item(par, pos::generador::coberturaPorcentaje, qs);
                const Valor& area = item(par, pos::generador::coberturaArea, qs);
                const Que cobertura = figura("la cobertura de ");
                const Que cubierta = figura("la superficie cubierta de ");
                // The covered area is the share already: a share left blank beside it is none
                // of the rating's. With neither, the service its word covers has no share.
                const auto a = cifraOpcional(&area, cubierta);
                const auto p = cifraOpcional(&pct, cobertura);
                if (!a && !p) invalido("falta " + cobertura.texto());
                if (p && (*p < 0 || *p > 100))
                    invalido(cobertura.texto() + ": el porcentaje " + textoNumero(*p) +
                             " no está entre 0 y 100");
                if (a && *a < 0) invalido(cubierta + " es negativa");
                if (a.value_or(m.superficie) > m.superficie * (1 + kTolerancia))
                    invalido(qs + ": cubre más superficie que la del edificio");
                const Que estacional = figura("el rendimiento estacional de ");
                const double r = cifraOpcional(itemSiHay(rend, s), estacional).value_or(0.0);
                if (r <= 0) invalido("falta " + estacional.texto());
                auto su = static_cast<std::size_t>(s);
                // The covered area is the share already; the percentage
                // stands in only when the row gives no area.
                gen.fraccion[su] = a ? *a / m.superficie : *p / 100.0;
                gen.rendimiento[su] = r;
                alguno = true;
            }
            if (alguno) m.generadores.push_back(std::move(gen));
        }
    }
    std::array<double, 3> total{};
    for (const auto& g : m.generadores)
        for (std::size_t s = 0; s < 3; ++s) total[s] += g.fraccion[s];
    for (std::size_t s = 0; s < 3; ++s)
        if (total[s] > 1 + kTolerancia)
            invalido(std::string("la cobertura de ") + kNombreServicio[s] + " pasa del 100 %");
}

double sumaConsumos(const Valor& grupo, int posicion, const Que& que) {
    double total = 0;
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        const Valor& f = grupo[i];
        const std::string nombre = nombreDe(f, 0);
        double x = numeroItem(f, posicion,
                              Que{"el dato «Consumo [kWh]» de la instalación «", nombre, "»"});
        if (x < 0) invalido(que + " «" + nombre + "»: valor negativo");
        total += x;
    }
    return total;
}

// Lighting rows: [name, "iluminacion", W, VEEI, "", lit m², representative, activity, mode,
// [W or lamp, lx], [daylight control, controlled m²], zone]. The power that counts is the one
// after daylight control of the controlled area, through the building's windows of its zone.
double potenciaIluminacion(const Valor& grupo, const Valor& huecos, const std::string& uso,
                           double superficieEdificio) {
    namespace natural = Calculos::funcionIluminacionNatural;
    constexpr int potencia = 2, superficie = 5, datos = 9, control = 10;
    double total = 0;
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        const Valor& f = grupo[i];
        const std::string nombreQue = nombreDe(f, 0);
        const Que que{"la iluminación «", nombreQue, "»"};
        const double w =
            numeroItem(f, potencia,
                       Que{"el dato «Potencia instalada [W]» de la instalación «", nombreQue, "»"});
        if (w < 0) invalido(que + ": valor negativo");
        const Valor& c = item(f, control, que);
        // The lit area and, where daylight control is ticked, the controlled one, named as the
        // plug-in names them; one left blank is none, one typed that is no number is said.
        const double lit =
            cifraOpcional(
                &item(f, superficie, que),
                Que{"el dato «Superficie iluminada [m²]» de la instalación «", nombreQue} + "»")
                .value_or(0.0);
        const bool conControl = c.esSecuencia() && c.size() >= 2 && c[0].verdad();
        // Ticked, daylight control needs the area it controls, as the plug-in's page does.
        double controlada =
            conControl
                ? cifraRequerida(&c[1],
                                 Que{"el dato «Superficie con control de la iluminación [m²]» de "
                                     "la instalación «",
                                     nombreQue} +
                                     "»")
                : 0.0;
        if (controlada <= 0 || lit <= 0) {
            total += w;
            continue;
        }
        double lux = 0;
        const Que iluminancia = Que{"el dato «Iluminancia media horizontal [Lux]» de la "
                                    "instalación «",
                                    nombreQue} +
                                "»";
        lux = cifraOpcional(itemSiHay(item(f, datos, que), 1), iluminancia).value_or(0.0);
        if (lux <= 0) invalido("falta " + iluminancia.texto());
        controlada = std::min(controlada, lit);
        const Valor& zona = f[f.size() - 1];
        double fraccion = 1.0;
        try {
            const double gVis = natural::calculoRadiacionSolarHuecosParaIluminacion(
                huecos, superficieEdificio, zona.esTexto() ? zona.comoTexto() : "");
            if (gVis != 0.0) fraccion = natural::fraccionamientoConsumo(uso, lux, gVis);
        } catch (const std::exception& e) {
            invalido(que + ": iluminación natural: " +
                     std::string(libreriaQV4Z::sinNombreDeFuncion(e.what())));
        }
        total += w * ((lit - controlada) + controlada * fraccion) / lit;
    }
    return total;
}

// Host contribution rows: [name, "renovable", [%ACS, %Cal, %Ref, flag],
// [generated, recovered DHW, recovered heating, recovered cold, consumed, fuel], ...].
void leerContribuciones(const Valor& grupo, ModeloEdificio& m) {
    constexpr int renovable = 2, generacion = 3;
    constexpr std::size_t indicadores = pos::contribucion::indicadores;
    constexpr int generada = 0, consumida = 4, combustible = 5;
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        const Valor& f = grupo[i];
        const std::string nombreQue = nombreDe(f, 0);
        const Que que{"la contribución energética «", nombreQue, "»"};
        const Valor& ren = item(f, renovable, que);
        const Valor& gen = item(f, generacion, que);
        // Each figure named as the plug-in names it, by the label of its field.
        auto cantidad = [&](const Valor& l, int k, const char* dato) {
            const Que figura = Que{"el dato «", dato, "» de la instalación «"} + nombreQue + "»";
            const double x = cifraOpcional(&item(l, k, que), figura).value_or(0.0);
            if (x < 0) invalido(figura.texto() + ": el valor " + textoNumero(x) + " es negativo");
            return x;
        };
        static constexpr std::array<const char*, 3> kRenovable{
            "Porcentaje renovable de ACS [%]", "Porcentaje renovable de calefacción [%]",
            "Porcentaje renovable de refrigeración [%]"};
        static constexpr std::array<const char*, 3> kRecuperado{
            "Calor recuperado para ACS [kWh]", "Calor recuperado para calefacción [kWh]",
            "Energía recuperada para refrigeración [kWh]"};
        // A part the user unticked is not in use: it is neither counted nor read (tick 0 the
        // renewable part's, 1 the generation's). A row without its ticks counts both.
        const Valor* marcas =
            f.size() > indicadores && f[indicadores].esSecuencia() ? &f[indicadores] : nullptr;
        const auto enUso = [&](int k) {
            return !marcas || static_cast<std::size_t>(k) >= marcas->size() ||
                   (*marcas)[k].verdad();
        };
        for (int s = kServACS; s <= kServRef && enUso(0); ++s) {
            double p = cantidad(ren, s, kRenovable[static_cast<std::size_t>(s)]);
            if (p > 100) invalido(que + ": un porcentaje renovable pasa del 100 %");
            m.porcRenovable[static_cast<std::size_t>(s)] += p;
        }
        if (!enUso(1)) continue;
        for (int s = kServACS; s <= kServRef; ++s)
            m.recuperado[static_cast<std::size_t>(s)] +=
                cantidad(gen, s + 1, kRecuperado[static_cast<std::size_t>(s)]);
        m.electricidadGenerada += cantidad(gen, generada, "Energía eléctrica generada [kWh]");
        double consumo = cantidad(gen, consumida, "Energía consumida [kWh]");
        if (consumo > 0) {
            const std::string c = textoDe(item(gen, combustible, que));
            auto it = std::find(kCombustibles.begin(), kCombustibles.end(), c);
            if (it == kCombustibles.end()) invalido(que + ": combustible desconocido: «" + c + "»");
            m.consumoContribuciones[static_cast<std::size_t>(it - kCombustibles.begin())] +=
                consumo;
        }
    }
}

// "Intensidad Media - 12h" -> ("media", "12h").
bool partirPerfil(const std::string& perfil, std::string& intensidad, std::string& duracion) {
    const auto& t = tablasCalificacion();
    std::string p = perfil;
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
    intensidad.clear();
    duracion.clear();
    for (const auto& [nivel, carga] : t.cargaSensiblePorIntensidad)
        if (p.find(nivel) != std::string::npos) intensidad = nivel;
    for (const auto& [d, datos] : t.duraciones) {
        auto at = p.find(d);
        if (at != std::string::npos &&
            (at == 0 || !std::isdigit(static_cast<unsigned char>(p[at - 1]))))
            duracion = d;
    }
    return !intensidad.empty() && !duracion.empty();
}

// The lighting, fans, pumps and towers of a building of other uses: its lighting's power
// after daylight control through `huecos`, and what the others use in a year.
void leerServiciosTerciario(const Valor& inst, const Valor& huecos, ModeloEdificio& m) {
    const Valor& ilum =
        lista(inst, pos::datosInstalaciones::iluminacion, "la lista de iluminación");
    m.potenciaIluminacion = potenciaIluminacion(ilum, huecos, m.uso, m.superficie);
    m.consumoVentiladores =
        sumaConsumos(lista(inst, pos::datosInstalaciones::ventiladores, "la lista de ventiladores"),
                     pos::auxiliar::consumo, "el ventilador");
    m.consumoBombas =
        sumaConsumos(lista(inst, pos::datosInstalaciones::bombas, "la lista de bombas"),
                     pos::auxiliar::consumo, "la bomba");
    m.consumoTorres = sumaConsumos(
        lista(inst, pos::datosInstalaciones::torres, "la lista de torres de refrigeración"),
        pos::auxiliar::consumo, "la torre de refrigeración");
}

void leerGeneradoresYContribuciones(const Valor& inst, ModeloEdificio& m) {
    leerGeneradores(inst, m);
    leerContribuciones(lista(inst, pos::datosInstalaciones::contribuciones,
                             "la lista de contribuciones energéticas"),
                       m);
}

}  // namespace

ModeloEdificio leerModelo(bool residencial, const Valor& gen, const Valor& env, const Valor& inst,
                          bool existente) {
    namespace dg = pos::datosGen;
    const auto& t = tablasCalificacion();
    ModeloEdificio m;
    m.residencial = residencial;
    if (!gen.esSecuencia() || gen.size() < dg::tamano)
        invalido("faltan los datos generales del edificio");
    // Missing, or there and wrong: each said as it is.
    const auto dato = [&](int i) { return cifraOpcional(&gen[i], Que{dg::figura(i)}); };
    m.superficie = cifraRequerida(&gen[dg::superficie], Que{dg::figura(dg::superficie)});
    exigirTamanoCalificacion(m.superficie, qv4z::Tamano::superficie,
                             Que{dg::figura(dg::superficie)});
    if (m.superficie == 0) invalido("la superficie útil del edificio es cero");
    m.alturaLibre = cifraRequerida(&gen[dg::alturaLibre], Que{dg::figura(dg::alturaLibre)});
    exigirTamanoCalificacion(m.alturaLibre, qv4z::Tamano::longitud,
                             Que{dg::figura(dg::alturaLibre)});
    if (m.alturaLibre == 0) invalido("la altura libre de planta es cero");
    m.zonaHE1 = recortar(textoDe(gen[dg::HE1]));
    m.zonaHE4 = recortar(textoDe(gen[dg::HE4]));
    // A blank value is said missing, not shown as an empty text.
    if (t.indiceInvierno(m.zonaHE1) < 0)
        invalido(m.zonaHE1.empty() ? "falta la zona climática HE1"
                                   : "no se conoce la zona climática HE1 «" + m.zonaHE1 + "»");
    const std::string provincia = textoDe(gen[dg::provincia]);
    auto prov = t.provincias.find(provincia);
    if (prov == t.provincias.end())
        invalido(provincia.empty() ? "falta la provincia"
                                   : "no se conoce la provincia «" + provincia + "»");
    m.sistemaElectrico = prov->second.sistemaElectrico;
    m.aguaRed = prov->second.aguaRed;
    m.claveClima = m.zonaHE1 + (prov->second.climaCanario ? "c" : "");
    try {
        libreriaQV4Z::cargarClimaZona(m.claveClima);
    } catch (const libreriaQV4Z::ErrorEntrada& e) {
        invalido("no hay clima de referencia para la zona " + m.zonaHE1 + " en " + provincia +
                 " (" + std::string(libreriaQV4Z::sinNombreDeFuncion(e.what())) + ")");
    }
    // Thermal mass class of the partitions ("Ligera", "Media", "Pesada").
    std::string masa = textoDe(gen[dg::masaParticiones]);
    if (masa == "Ligera" || masa == "Media" || masa == "Pesada" || masa == "Muy ligera" ||
        masa == "Muy pesada")
        m.claseInercia = masa;
    // Other uses may leave it blank: no hot water.
    m.litrosACS = residencial
                      ? cifraRequerida(&gen[dg::consumoACS], Que{dg::figura(dg::consumoACS)})
                      : dato(dg::consumoACS).value_or(0.0);
    if (m.litrosACS < 0)
        invalido(std::string(dg::figura(dg::consumoACS)) + ": el valor " +
                 textoNumero(m.litrosACS) + " es negativo");
    const double ach = dato(dg::ventilacion).value_or(0.0);
    const bool achDado = ach > 0;

    if (!env.esSecuencia() || env.size() < 3) invalido("faltan los datos de la envolvente");
    const Valor& elementos =
        lista(env, pos::datosEnvolvente::elementos, "la lista de cerramientos");
    const Valor& huecos = lista(env, pos::datosEnvolvente::huecos, "la lista de huecos");
    const Valor& puentes =
        lista(env, pos::datosEnvolvente::puentesTermicos, "la lista de puentes térmicos");
    if (!inst.esSecuencia() || inst.size() < pos::datosInstalaciones::tamano)
        invalido("faltan los datos de las instalaciones");

    // Uses: set-points, seasons, internal gains and ventilation.
    if (residencial) {
        m.uso = "Residencial";
        for (int mes : t.residencial.mesesCalefaccion)
            m.mesesCalefaccion[static_cast<std::size_t>(mes - 1)] = true;
        for (int mes : t.residencial.mesesRefrigeracion)
            m.mesesRefrigeracion[static_cast<std::size_t>(mes - 1)] = true;
        m.consignaCalefaccion = t.residencial.consignaCalefaccion;
        m.consignaRefrigeracion = t.residencial.consignaRefrigeracion;
        m.cargaInterna = t.residencial.cargaInternaMedia;
        m.renovaciones = achDado ? ach : t.residencial.renovacionesHora;
        // No cooling in the hours the profile leaves free; the summer nights
        // ventilated at their own rate, as a daily mean.
        m.fraccionDiasRefrigeracion = t.residencial.fraccionHorasRefrigeracion;
        const auto& r = t.residencial;
        for (int mes : r.mesesVentilacionNocturna)
            m.ventilacionAdicional[static_cast<std::size_t>(mes - 1)] =
                std::max(0.0, r.renovacionesVentilacionNocturna - m.renovaciones) *
                r.horasVentilacionNocturna / 24.0;
    } else {
        std::string intensidad, duracion;
        for (int p : {dg::perfilDeUso, dg::tipoEdificio}) {
            if (partirPerfil(textoDe(gen[p]), intensidad, duracion)) {
                m.uso = textoDe(gen[p]);
                break;
            }
        }
        if (m.uso.empty()) invalido("falta el perfil de uso del edificio o no se conoce");
        const auto& d = t.duraciones.at(duracion);
        m.mesesCalefaccion.fill(true);
        m.mesesRefrigeracion.fill(true);
        m.consignaCalefaccion = d.consignaCalefaccion;
        m.consignaRefrigeracion = d.consignaRefrigeracion;
        m.horasIluminacion = d.horasUsoAnuales;
        m.fraccionHorasCalefaccion = d.fraccionHorasUso;
        m.fraccionDiasRefrigeracion = d.fraccionDiasUso;
        // Ventilation in the hours of use, infiltration in the hours the
        // profile gives it: their time means.
        m.renovaciones = (achDado ? ach : t.renovacionesTerciario) * d.fraccionHorasUso;
        m.fraccionInfiltracion = d.fraccionInfiltracion;
        leerServiciosTerciario(inst, huecos, m);
        m.cargaInterna =
            (t.cargaSensiblePorIntensidad.at(intensidad) + m.potenciaIluminacion / m.superficie) *
            d.fraccionHorasUso;
    }

    std::map<std::string, double> huecosPorElemento;
    // Movable protection in the residential profile's cooling months, whatever
    // the use: other uses' profiles have set-points all year and no season.
    std::array<bool, 12> mesesVerano{};
    for (int mes : t.residencial.mesesRefrigeracion)
        mesesVerano[static_cast<std::size_t>(mes - 1)] = true;
    // Openings and opaque elements go into one list: room for both at once.
    m.elementos.reserve(m.elementos.size() + huecos.size() + elementos.size());
    leerHuecos(huecos, m, huecosPorElemento, mesesVerano);
    leerElementos(elementos, m, huecosPorElemento);
    double areaEnvolvente = 0;
    for (const auto& e : m.elementos) areaEnvolvente += e.el.area;
    if (areaEnvolvente <= 0) invalido("el edificio no tiene envolvente térmica");
    for (std::size_t i = 0; i < puentes.size(); ++i) {
        const Valor& f = puentes[i];
        const std::string nombreQue = nombreDe(f, 0);
        const Que que{"el puente térmico «", nombreQue, "»"};
        double psi = numeroItem(
            f, pos::puenteTermico::psi,
            Que{"la transmitancia térmica lineal (ψ) del puente térmico «", nombreQue, "»"});
        const Que longitud{"la longitud del puente térmico «", nombreQue, "»"};
        double l = numeroItem(f, pos::puenteTermico::longitud, longitud);
        exigirTamanoCalificacion(l, qv4z::Tamano::longitud, longitud);
        if (psi < 0) invalido(que + " tiene una ψ negativa");
        m.sumaPsiL += psi * l;
    }
    aplicarTemperaturaTerreno(m);
    leerInfiltracion(gen[dg::ensayoEstanqueidad], existente, m);
    leerGeneradoresYContribuciones(inst, m);
    return m;
}

void leerInstalacionesSinEdificio(bool residencial, const Valor& inst) {
    ModeloEdificio m;
    m.residencial = residencial;
    // No building: no area it covers passes the building's, and no window lights it.
    m.superficie = std::numeric_limits<double>::max();
    if (!inst.esSecuencia() || inst.size() < pos::datosInstalaciones::tamano)
        invalido("faltan los datos de las instalaciones");
    if (!residencial) leerServiciosTerciario(inst, Valor::lista(), m);
    leerGeneradoresYContribuciones(inst, m);
}

ModeloEdificio modeloReferencia(const ModeloEdificio& m) {
    const auto& t = tablasCalificacion();
    auto z = static_cast<std::size_t>(t.indiceInvierno(m.zonaHE1));
    ModeloEdificio r = m;
    for (auto& e : r.elementos) {
        switch (e.categoria) {
            case Categoria::Muro:
                e.el.U = t.Umuros[z];
                break;
            case Categoria::CubiertaSuelo:
                e.el.U = t.UcubiertasSuelos[z];
                break;
            case Categoria::Hueco:
                e.el.U = t.Uhuecos[z];
                break;
            case Categoria::Particion:
                e.el.U = t.Uparticiones[z];
                break;
        }
    }
    aplicarTemperaturaTerreno(r);
    r.generadores.clear();  // dwellings: every service by the default systems
    r.porcRenovable = {};
    if (!m.residencial) {
        for (std::size_t s = 0; s < kClaveServicio.size(); ++s) {
            const auto& d = t.sistemasReferenciaTerciario.at(kClaveServicio[s]);
            Generador g;
            g.nombre = std::string("referencia ") + kNombreServicio[s];
            g.combustible = d.combustible;
            g.fraccion[s] = 1.0;
            g.rendimiento[s] = d.rendimiento;
            r.generadores.push_back(g);
        }
        r.porcRenovable[0] = t.contribucionSolarMinimaACS(m.litrosACS, m.zonaHE4);
    }
    r.recuperado = {};
    r.electricidadGenerada = 0;
    r.consumoContribuciones = {};
    return r;
}

namespace {

class Registro : public iso::RegistroDemanda {
  public:
    explicit Registro(const ModeloEdificio& m) : m_(m) {
        elementos_.reserve(m.elementos.size());
        for (const auto& e : m.elementos) elementos_.push_back(e.el);
    }
    const std::vector<iso::Elemento>& elementos() const override { return elementos_; }
    double sumaPsiL() const override { return m_.sumaPsiL; }
    double superficie() const override { return m_.superficie; }

  private:
    const ModeloEdificio& m_;
    std::vector<iso::Elemento> elementos_;
};

std::size_t indiceCombustible(const std::string& c) {
    return static_cast<std::size_t>(std::find(kCombustibles.begin(), kCombustibles.end(), c) -
                                    kCombustibles.begin());
}

const Escala::FactoresVector& factoresDe(std::size_t combustible, const ModeloEdificio& m) {
    const auto& t = tablasCalificacion();
    if (combustible == kElectricidad) return t.factores(m.sistemaElectrico);
    return t.factores(t.combustibleAVector.at(kCombustibles[combustible]));
}

}  // namespace

namespace {

// Energy captured or made on site, weighted as EN ISO 52000-1 does: the PV
// electricity used in the building, the ambient heat of electric heat pumps
// for heating and DHW (delivered heat less their electricity; cooling takes
// none) and the renewable share of the demand, each by its own factors.
void sumarRenovablesInSitu(const ModeloEdificio& m, const std::array<double, 3>& bruta,
                           const std::array<double, 3>& demanda, double pvUsado, Calculo& c) {
    const auto& t = tablasCalificacion();
    double ambiente = 0, solar = 0;
    for (const auto& g : m.generadores) {
        if (indiceCombustible(g.combustible) != kElectricidad) continue;
        for (std::size_t s : {std::size_t{0}, std::size_t{1}})
            if (g.fraccion[s] > 0 && g.rendimiento[s] > 100.0)
                ambiente += demanda[s] * g.fraccion[s] * (1.0 - 100.0 / g.rendimiento[s]);
    }
    for (std::size_t s = 0; s < 3; ++s)
        solar += bruta[s] * std::min(1.0, m.porcRenovable[s] / 100.0);
    for (auto [x, vector] :
         {std::pair{pvUsado, "electricidad_producida_in_situ"},
          std::pair{ambiente, "energia_ambiente"}, std::pair{solar, "solar_termica"}}) {
        const auto& fp = t.factores(vector);
        c.enPrimNoRen += x * fp.fpNoRenovable;
        c.enPrim += x * (fp.fpNoRenovable + fp.fpRenovable);
        c.emisiones += x * fp.co2;
    }
}

}  // namespace

std::array<double, 12> repartoMensualACS() {
    // Monthly weight k/42 of the mains-water temperature; the daily profile is
    // the same every day, so a month weighs its days times k.
    constexpr std::array<int, 12> k{42, 41, 39, 38, 35, 32, 29, 30, 32, 36, 39, 42};
    std::array<double, 12> r{};
    double total = 0;
    for (std::size_t m = 0; m < 12; ++m) total += iso::kDiasMes[m] * k[m];
    for (std::size_t m = 0; m < 12; ++m) r[m] = iso::kDiasMes[m] * k[m] / total;
    return r;
}

double Calculo::enFinalTotal() const {
    double s = 0;
    for (const auto& f : enFinal)
        for (double x : f) s += x;
    return s;
}

double Calculo::enFinalCombustible(std::size_t c) const {
    return std::accumulate(enFinal[c].begin(), enFinal[c].end(), 0.0);
}

double Calculo::enFinalReal(std::size_t c) const {
    return std::max(0.0, enFinalCombustible(c) - enFinalPorDefecto[c]);
}

double Calculo::enFinalUso(std::size_t u) const {
    double s = 0;
    for (const auto& f : enFinal) s += f[u];
    return s;
}

Calculo calcular(const ModeloEdificio& m) {
    const auto& clima = libreriaQV4Z::cargarClimaZona(m.claveClima);
    Registro reg(m);
    iso::EntradaBalance e;
    e.temperaturasExteriores.assign(clima.temperaturaMediaMensual.begin(),
                                    clima.temperaturaMediaMensual.end());
    e.consignaCalefaccion.assign(12, m.consignaCalefaccion);
    e.consignaRefrigeracion.assign(12, m.consignaRefrigeracion);
    e.renovacionesHora.assign(12, m.renovaciones);
    for (std::size_t mes = 0; mes < 12; ++mes)
        e.renovacionesHora[mes] += m.ventilacionAdicional[mes];
    e.alturaLibre = m.alturaLibre;
    e.claseInercia = m.claseInercia;
    e.capacidadCalorificaInterna = m.capacidadInterna;
    e.cargasInternas.assign(12, m.cargaInterna * m.superficie);
    e.temperaturaTerreno = m.temperaturaTerreno;
    iso::ResultadoBalance b;
    try {
        b = iso::balanceMensual(reg, clima, e);
    } catch (const libreriaQV4Z::ErrorEntrada& err) {
        invalido(std::string("datos de la envolvente no válidos: ") +
                 std::string(libreriaQV4Z::sinNombreDeFuncion(err.what())));
    }
    std::array<double, 12> calefaccion{}, refrigeracion{};
    for (std::size_t mes = 0; mes < 12; ++mes) {
        // Intermittent heating and cooling: the reduction factors of EN ISO 13790
        // (13.2.2 and 13.2.3, default b_red = 3 and τ_0 = 15 h), bounded by the
        // share of time in use; 1 for continuous use.
        const double tau = b.constanteTiempo[mes];
        auto reduccion = [&](double gamma, double fraccion) {
            if (fraccion >= 1.0 || !(tau > 0)) return 1.0;
            return std::clamp(1.0 - 3.0 * (15.0 / tau) * gamma * (1.0 - fraccion), fraccion, 1.0);
        };
        const double aH = reduccion(b.gammaH[mes], m.fraccionHorasCalefaccion);
        const double aC = reduccion(b.gammaC[mes], m.fraccionDiasRefrigeracion);
        calefaccion[mes] =
            m.mesesCalefaccion[mes] ? aH * iso::tokWh(b.calefaccion[mes]) / m.superficie : 0.0;
        refrigeracion[mes] =
            m.mesesRefrigeracion[mes] ? aC * iso::tokWh(b.refrigeracion[mes]) / m.superficie : 0.0;
    }
    return calcularConDemandas(m, calefaccion, refrigeracion);
}

Calculo calcularConDemandas(const ModeloEdificio& m, const std::array<double, 12>& calefaccion,
                            const std::array<double, 12>& refrigeracion) {
    const auto& t = tablasCalificacion();
    Calculo c;
    const auto reparto = repartoMensualACS();
    double acsAnual = 0;
    for (std::size_t mes = 0; mes < 12; ++mes)
        acsAnual += m.litrosACS * iso::kDiasMes[mes] * t.calorEspecificoAgua *
                    std::max(0.0, t.temperaturaACS - m.aguaRed[mes]);
    for (std::size_t mes = 0; mes < 12; ++mes) {
        c.ddaCalMensual[mes] = calefaccion[mes];
        c.ddaRefMensual[mes] = refrigeracion[mes];
        c.ddaACSMensual[mes] = acsAnual * reparto[mes] / m.superficie;
        c.ddaCal += c.ddaCalMensual[mes];
        c.ddaRef += c.ddaRefMensual[mes];
        c.ddaACS += c.ddaACSMensual[mes];
    }
    // Contributions first: renewable shares and recovered heat leave the net demand.
    const std::array<double, 3> bruta{c.ddaACS, c.ddaCal, c.ddaRef};
    std::array<double, 3> demanda{};
    for (std::size_t s = 0; s < 3; ++s)
        demanda[s] = std::max(
            0.0, bruta[s] * (1.0 - m.porcRenovable[s] / 100.0) - m.recuperado[s] / m.superficie);
    c.ddaNetaACS = demanda[0];
    c.ddaNetaCal = demanda[1];
    c.ddaNetaRef = demanda[2];
    // Services: each generator its covered share; the default systems the rest.
    for (std::size_t s = 0; s < 3; ++s) {
        double cubierto = 0;
        for (const auto& g : m.generadores) {
            if (g.fraccion[s] <= 0) continue;
            cubierto += g.fraccion[s];
            c.enFinal[indiceCombustible(g.combustible)][kUsoServicio[s]] +=
                demanda[s] * g.fraccion[s] / (g.rendimiento[s] / 100.0);
        }
        double resto = std::max(0.0, 1.0 - cubierto);
        if (resto > kTolerancia && demanda[s] > 0) {
            const auto& d = t.sistemasPorDefecto.at(kClaveServicio[s]);
            const double x = demanda[s] * resto / (d.rendimiento / 100.0);
            c.enFinal[indiceCombustible(d.combustible)][kUsoServicio[s]] += x;
            c.enFinalPorDefecto[indiceCombustible(d.combustible)] += x;
            if (cubierto <= kTolerancia) c.serviciosSinSistema.push_back(kNombreServicio[s]);
        }
    }
    c.enFinal[kElectricidad][kUsoIlum] =
        m.potenciaIluminacion * m.horasIluminacion / 1000.0 / m.superficie;
    c.enFinal[kElectricidad][kUsoVent] = m.consumoVentiladores / m.superficie;
    c.enFinal[kElectricidad][kUsoBombas] = m.consumoBombas / m.superficie;
    c.enFinal[kElectricidad][kUsoTorres] = m.consumoTorres / m.superficie;
    // Fuel burnt by on-site generation; the electricity it makes serves the
    // building's own use (nothing is credited for what would be exported).
    for (std::size_t f = 0; f < kCombustibles.size(); ++f)
        c.enFinal[f][kUsoContrib] += m.consumoContribuciones[f] / m.superficie;
    double usoElectrico = c.enFinalCombustible(kElectricidad);
    const double pvUsado = std::min(usoElectrico, m.electricidadGenerada / m.superficie);
    c.enFinal[kElectricidad][kUsoContrib] -= pvUsado;
    for (std::size_t f = 0; f < kCombustibles.size(); ++f) {
        const auto& fp = factoresDe(f, m);
        for (std::size_t u = 0; u < kUsos.size(); ++u) {
            double x = c.enFinal[f][u];
            c.enPrimNoRen += x * fp.fpNoRenovable;
            c.enPrim += x * (fp.fpNoRenovable + fp.fpRenovable);
            c.emisiones += x * fp.co2;
        }
        c.enPrimNoRenACS += c.enFinal[f][0] * fp.fpNoRenovable;
        c.enPrimNoRenCal += c.enFinal[f][1] * fp.fpNoRenovable;
        c.enPrimNoRenRef += c.enFinal[f][2] * fp.fpNoRenovable;
        c.emisionesACS += c.enFinal[f][0] * fp.co2;
        c.emisionesCal += c.enFinal[f][1] * fp.co2;
        c.emisionesRef += c.enFinal[f][2] * fp.co2;
    }
    sumarRenovablesInSitu(m, bruta, demanda, pvUsado, c);
    for (const auto& el : m.elementos) {
        if (el.categoria == Categoria::Hueco)
            c.UA_huecos += el.el.U * el.el.area;
        else
            c.UA_cerr += el.el.b * el.el.U * el.el.area;
    }
    c.UA_PT = m.sumaPsiL;
    c.volumen = m.superficie * m.alturaLibre;
    // Figures so large that they overflow give no letter.
    for (double x : {c.ddaCal, c.ddaRef, c.ddaACS, c.enPrimNoRen, c.enPrim, c.emisiones,
                     c.enFinalTotal(), c.UA_cerr, c.UA_huecos, c.UA_PT})
        if (!std::isfinite(x))
            invalido("los valores del edificio dan resultados no finitos: revise sus cifras");
    return c;
}

}  // namespace qv4z::datosEdificio
