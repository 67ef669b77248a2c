#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/datosEdificio/disposicion.h"
#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace qv4z::datosEdificio {

namespace {

namespace env = qv4z::Envolvente::objetosEnvolvente;

// Host measure entries.
inline constexpr const char* kAislamiento = "Adición de Aislamiento Térmico";
inline constexpr const char* kHuecos = "Sustitución/mejora de Huecos";
inline constexpr const char* kPuentes = "Mejora de Puentes Térmicos";

namespace mm {  // insulation dialog values
inline constexpr int fachada = 0, cubierta = 1, suelo = 2, porU = 3, valorU = 6, lambda = 7,
                     espesor = 8, particiones = 12;
inline constexpr int particionVertical = 1, particionSuperior = 2, particionInferior = 3;
inline constexpr std::size_t tamano = 13;
}  // namespace mm

namespace mh {  // window dialog values
inline constexpr int orientaciones = 0, vidrioCheck = 1, Uvidrio = 3, factorSolar = 4,
                     permeabilidadCheck = 6, permeabilidad = 10, marcoPorcCheck = 11,
                     marcoPorc = 12, marcoCheck = 13, Umarco = 15;
inline constexpr std::size_t tamano = 21;
// Order of the orientation flags.
inline constexpr std::array<const char*, 9> kOrientaciones{
    "Norte", "NO", "NE", "Sur", "SO", "SE", "Lucernario", "Oeste", "Este"};
}  // namespace mh

namespace mp {  // bridge measure: flag 2k, ψ 2k + 1
inline constexpr std::size_t tamano = 20;
inline constexpr std::array<const char*, 9> kTipos{
    "Pilar integrado en fachada",
    "Pilar en Esquina",
    "Contorno de hueco",
    "Caja de Persiana",
    "Encuentro de fachada con forjado",
    "Encuentro de fachada con voladizo",
    "Encuentro de fachada con cubierta",
    "Encuentro de fachada con suelo en contacto con el aire",
    "Encuentro de fachada con solera"};
}  // namespace mp

// Project file records (from 0).
namespace registro {
inline constexpr int version = 0, datosGen = 2, datosEnvolvente = 3, datosInstalaciones = 4,
                     datosSombras = 9, esEdificioExistente = 13;
}

[[noreturn]] void error(const std::string& s) {
    throw ErrorGrupo(s);
}

// What the rating refuses of the group's own data, whatever the building: every road refuses the
// project with it at the opening (leerCifrasGrupo).
[[noreturn]] void rechazo(const std::string& s) {
    throw GrupoRechazado(s);
}

// A figure of a measure of the group, named as the plug-in names it: "<figura> de la medida «M»
// del conjunto «C»". One the host cannot read is qv4z::CifraIlegible, which every road says at
// the opening; none where the measure's page leaves it blank.
struct FigurasMedida {
    std::string laMedida;  // "la medida «M» del conjunto «C»"
    std::optional<double> opcional(const Valor& v, std::string_view figura) const {
        if (vacio(v)) return std::nullopt;
        double x;
        if (!leerNumero(v, x)) throw qv4z::CifraIlegible(nombre(figura), v);
        return x;
    }
    // Where the measure needs it: "falta <figura>" for a blank one.
    double requerida(const Valor& v, std::string_view figura) const {
        const auto x = opcional(v, figura);
        if (!x) rechazo("falta " + nombre(figura));
        return *x;
    }
    // The same, and the value as typed for one that is not positive.
    double positiva(const Valor& v, std::string_view figura) const {
        const double x = requerida(v, figura);
        if (x <= 0)
            rechazo(nombre(figura) + " («" + extractoStr(v, 40) + "») no es un número positivo");
        return x;
    }
    std::string nombre(std::string_view figura) const {
        return std::string(figura) + " de " + laMedida;
    }
};

FigurasMedida figurasDe(const std::string& grupo, const std::string& medida) {
    return {"la medida «" + medida + "» del conjunto «" + grupo + "»"};
}

const Valor& itemGrupo(const Valor& l, std::size_t i, const std::string& que) {
    if (!l.esSecuencia() || l.size() <= i) rechazo(que + ": faltan datos");
    return l[static_cast<std::int64_t>(i)];
}

std::shared_ptr<datosEdificio> edificioDe(const Valor& v, const char* que) {
    std::shared_ptr<datosEdificio> d;
    if (v.esObjeto()) d = std::dynamic_pointer_cast<datosEdificio>(v.comoObjeto());
    if (!d) error(std::string(que) + " no tiene el edificio original");
    return d;
}

Args argsDe(const datosEdificio& d) {
    return Args{d.get("datosGenerales", Valor()),
                d.get("datosEnvolvente", Valor()),
                d.get("datosInstalaciones", Valor()),
                d.get("programa", Valor()),
                d.get("subgrupos", Valor()),
                d.get("datosSombras", Valor()),
                d.get("escala", Valor()),
                d.get("esEdificioExistente", Valor(true))};
}

std::shared_ptr<datosEdificio> nuevoEdificio(Args a, bool residencial) {
    if (residencial) return std::make_shared<datosEdificio>(std::move(a));
    return std::make_shared<datosEdificioTerciario>(std::move(a));
}

// Element names a measure is narrowed to, or none (every element of its kinds).
const Valor* alcance(const ObjetoHost& g, const std::string& medida) {
    if (!g.has("elementosPorMedida")) return nullptr;
    const Valor& mapa = g.get("elementosPorMedida");
    if (!mapa.esMapa()) return nullptr;
    const Valor* v = mapa.comoMapa().buscar(Valor(medida));
    return v && v->esSecuencia() ? v : nullptr;
}

using NombresGrupo = std::unordered_set<Valor, HashValor>;

// The element names a measure is narrowed to that the building has none of, each once, in
// the list's order.
std::vector<std::string> nombresQueFaltan(const Valor& soloEstos, const Valor& elementos) {
    if (!elementos.esSecuencia()) return {};
    NombresGrupo hay;
    for (const auto& f : elementos.comoLista())
        if (f.esSecuencia() && f.size() > static_cast<std::size_t>(pos::elemento::nombre) &&
            !f[pos::elemento::nombre].esContenedor())
            hay.insert(f[pos::elemento::nombre]);
    std::vector<std::string> faltan;
    for (const auto& n : soloEstos.comoLista())
        if (!n.esContenedor() && hay.insert(n).second)  // not there, and said once
            faltan.push_back(n.strEnMensaje());
    return faltan;
}

// Returns the names of `soloEstos` the building lacks.
std::vector<std::string> aplicarAislamiento(const FigurasMedida& cifras, const Valor& datos,
                                            Valor& elementos, const Valor* soloEstos) {
    const std::string& que = cifras.laMedida;
    if (!datos.esSecuencia() || datos.size() < mm::tamano)
        rechazo(que + " no tiene la forma de una medida de aislamiento");
    const bool fachada = datos[mm::fachada].verdad(), cubierta = datos[mm::cubierta].verdad(),
               suelo = datos[mm::suelo].verdad();
    const Valor& part = itemGrupo(datos, mm::particiones, que);
    const bool pv = itemGrupo(part, mm::particionVertical, que).verdad();
    const bool ps = itemGrupo(part, mm::particionSuperior, que).verdad();
    const bool pi = itemGrupo(part, mm::particionInferior, que).verdad();
    const bool porU = datos[mm::porU].verdad();
    double nuevaU = 0, resistencia = 0;
    if (porU) {
        nuevaU = cifras.positiva(datos[mm::valorU], "la U nueva");
    } else {
        const double lambda =
            cifras.positiva(datos[mm::lambda], "la conductividad del aislamiento");
        const double e = cifras.positiva(datos[mm::espesor], "el espesor del aislamiento");
        resistencia = e / lambda;
    }
    NombresGrupo solo;
    if (soloEstos)
        for (const auto& n : soloEstos->comoLista())
            if (!n.esContenedor()) solo.insert(n);
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        Valor& f = elementos[i];
        if (!f.esSecuencia() || f.size() < pos::elemento::tamanoMinimo) continue;
        const std::string tipo = textoDe(f[pos::elemento::tipo]);
        const std::string contacto = textoDe(f[pos::elemento::contacto]);
        bool aplica = (fachada && tipo == "Fachada" && contacto != "edificio") ||
                      (cubierta && tipo == "Cubierta") || (suelo && tipo == "Suelo") ||
                      (pv && contacto == "vertical") || (ps && contacto == "horizontal superior") ||
                      (pi && contacto == "horizontal inferior");
        if (!aplica) continue;
        if (soloEstos &&
            (f[pos::elemento::nombre].esContenedor() || !solo.contains(f[pos::elemento::nombre])))
            continue;
        double U;
        if (!leerNumero(f[pos::elemento::U], U) || U < 0) continue;  // the rating reports it
        // Insulation never raises a U-value.
        double nueva = porU ? std::min(nuevaU, U) : (U > 0 ? 1.0 / (1.0 / U + resistencia) : U);
        f[pos::elemento::U] = Valor(nueva);
    }
    return soloEstos ? nombresQueFaltan(*soloEstos, elementos) : std::vector<std::string>{};
}

int indiceOrientacion(const ObjetoHost& h) {
    if (textoDe(h.get("tipo", Valor(""))) == "Lucernario") return 6;
    std::string o = textoDe(h.get("orientacion", Valor("")));
    if (o == "N") o = "Norte";
    if (o == "S") o = "Sur";
    if (o == "O") o = "Oeste";
    if (o == "E") o = "Este";
    for (std::size_t k = 0; k < mh::kOrientaciones.size(); ++k)
        if (k != 6 && o == mh::kOrientaciones[k]) return static_cast<int>(k);
    return -1;
}

void aplicarHuecos(const FigurasMedida& cifras, const Valor& datos, Valor& huecos) {
    const std::string& que = cifras.laMedida;
    if (!datos.esSecuencia() || datos.size() < mh::tamano)
        rechazo(que + " no tiene la forma de una medida de huecos");
    const Valor& flags = datos[mh::orientaciones];
    if (!flags.esSecuencia() || flags.size() < mh::kOrientaciones.size())
        rechazo(que + ": faltan las orientaciones");
    // The figures of the parts the measure changes, read once, whatever openings it reaches.
    std::optional<double> uVidrio, factorSolar, uMarco, porcMarco;
    if (datos[mh::vidrioCheck].verdad()) {
        uVidrio = cifras.positiva(datos[mh::Uvidrio], "la U del vidrio");
        factorSolar = cifras.opcional(datos[mh::factorSolar], "el factor solar");
        if (factorSolar && (*factorSolar < 0 || *factorSolar > 1))
            rechazo(cifras.nombre("el factor solar") + " está fuera de [0, 1]");
    }
    if (datos[mh::marcoCheck].verdad())
        uMarco = cifras.positiva(datos[mh::Umarco], "la U del marco");
    if (datos[mh::marcoPorcCheck].verdad()) {
        porcMarco = cifras.requerida(datos[mh::marcoPorc], "el porcentaje de marco");
        if (*porcMarco < 0 || *porcMarco > 100)
            rechazo(cifras.nombre("el porcentaje de marco") + " está fuera de [0, 100]");
    }
    const bool permeabilidad = datos[mh::permeabilidadCheck].verdad();
    // Copied as typed, for the opening's own reading: only one the host can read.
    if (permeabilidad) (void)cifras.opcional(datos[mh::permeabilidad], "la permeabilidad");
    for (std::size_t i = 0; i < huecos.size(); ++i) {
        if (!huecos[i].esObjeto()) continue;
        auto h = huecos[i].comoObjeto();
        int k = indiceOrientacion(*h);
        if (k < 0 || !flags[k].verdad()) continue;
        // The measure changes the window; a second window in front of it stays, and its
        // air gap and glass count on the new values as they did on the old ones.
        const bool doble = h->get("dobleVentana", Valor(false)).verdad();
        const auto u = [doble](double x) { return doble ? env::uConSegundaVentana(x) : x; };
        if (uVidrio) h->set("Uvidrio", u(*uVidrio));
        if (factorSolar)
            h->set("Gvidrio", doble ? env::gConSegundaVentana(*factorSolar) : *factorSolar);
        if (uMarco) h->set("Umarco", u(*uMarco));
        if (porcMarco) h->set("porcMarco", Valor(textoNumero(*porcMarco)));
        if (permeabilidad) h->set("permeabilidadValor", Valor(textoDe(datos[mh::permeabilidad])));
    }
}

void aplicarPuentes(const FigurasMedida& cifras, const Valor& datos, Valor& puentes) {
    if (!datos.esSecuencia() || datos.size() < mp::tamano)
        rechazo(cifras.laMedida + " no tiene la forma de una medida de puentes térmicos");
    // The ψ of each kind the measure changes, read once, whatever bridges it reaches.
    std::array<std::optional<double>, mp::kTipos.size()> psis;
    for (std::size_t k = 0; k < mp::kTipos.size(); ++k) {
        if (!datos[static_cast<std::int64_t>(2 * k)].verdad()) continue;
        const std::string figura =
            std::string("la transmitancia lineal de «") + mp::kTipos[k] + "»";
        psis[k] = cifras.requerida(datos[static_cast<std::int64_t>(2 * k + 1)], figura);
        if (*psis[k] < 0) rechazo(cifras.nombre(figura) + " es negativa");
    }
    for (std::size_t i = 0; i < puentes.size(); ++i) {
        Valor& f = puentes[i];
        if (!f.esSecuencia() || f.size() <= static_cast<std::size_t>(pos::puenteTermico::psi))
            continue;
        const std::string tipo = textoDe(f[2]);
        for (std::size_t k = 0; k < mp::kTipos.size(); ++k)
            if (tipo == mp::kTipos[k] && psis[k]) f[pos::puenteTermico::psi] = Valor(*psis[k]);
    }
}

// One envelope measure of the group `g` applied to the envelope `env` ([elements, openings,
// bridges]); an element it is narrowed to that the envelope lacks is said in `avisos`. Each
// figure it takes is read first, whatever it reaches.
void aplicarMedida(const ObjetoHost& g, const std::string& grupo, const Valor& m, Valor& env,
                   Valor& avisos) {
    if (!m.esSecuencia() || m.size() < 3)
        rechazo("una medida de envolvente del conjunto «" + grupo +
                "» no tiene [nombre, tipo, datos]");
    const std::string nombre = textoDe(m[0]), tipo = textoDe(m[1]);
    const FigurasMedida cifras = figurasDe(grupo, nombre);
    if (tipo == kAislamiento)
        for (const auto& e : aplicarAislamiento(cifras, m[2], env[pos::datosEnvolvente::elementos],
                                                alcance(g, nombre)))
            avisos.push(Valor(avisoElementoQueFalta(grupo, nombre, e)));
    else if (tipo == kHuecos)
        aplicarHuecos(cifras, m[2], env[pos::datosEnvolvente::huecos]);
    else if (tipo == kPuentes)
        aplicarPuentes(cifras, m[2], env[pos::datosEnvolvente::puentesTermicos]);
    else
        rechazo(cifras.laMedida + " es de un tipo que no se conoce («" + tipo + "»)");
}

// The group's `mejoras` ([envelope measures, services measure]), its envelope measures a list.
// No envelope measure and the services one unset is a group without any measure, which rates
// the original building again.
Valor medidasDelGrupo(const ObjetoHost& g, const std::string& grupo) {
    Valor mejoras = g.get("mejoras", Valor());
    if (!mejoras.esSecuencia() || mejoras.size() < 2)
        rechazo("el conjunto «" + grupo +
                "» no tiene la lista de medidas [envolvente, instalaciones]");
    if (!mejoras[0].esSecuencia())
        rechazo("las medidas de envolvente del conjunto «" + grupo + "» no son una lista");
    return mejoras;
}

// The installations the group's services measure puts in place of the building's; none when
// its flag is not set.
const Valor* instalacionesDelGrupo(const Valor& servicios, const std::string& grupo) {
    if (!servicios.esSecuencia() || servicios.size() < 3 || !servicios[2].verdad()) return nullptr;
    const Valor& nuevas = servicios[1];
    if (!nuevas.esSecuencia() || nuevas.size() != pos::datosInstalaciones::tamano)
        rechazo("la medida de instalaciones del conjunto «" + grupo +
                "» no trae los 12 grupos de instalaciones");
    return &nuevas;
}

}  // namespace

void leerCifrasGrupo(const ObjetoHost& g, bool residencial) {
    const std::string grupo = textoDe(g.get("nombre", Valor("")));
    const Valor mejoras = medidasDelGrupo(g, grupo);
    for (const Valor& m : mejoras[0].comoLista()) {
        // Applied to an envelope with nothing in it: what the rating refuses of the measure
        // itself is refused, nothing is changed.
        Valor env = Valor::lista({Valor::lista(), Valor::lista(), Valor::lista()}),
              avisos = Valor::lista();
        aplicarMedida(g, grupo, m, env, avisos);
    }
    if (const Valor* nuevas = instalacionesDelGrupo(mejoras[1], grupo)) {
        try {
            leerInstalacionesSinEdificio(residencial, *nuevas);
        } catch (const DatosNoValidos& e) {
            rechazo("en la medida de instalaciones del conjunto «" + grupo + "», " + e.what());
        }
    }
}

void calificacionGrupo(ObjetoHost& g, const Valor& datosEdificioOriginal) {
    auto original = edificioDe(datosEdificioOriginal, "el grupo de medidas");
    Args a = argsDe(*original);
    // The improved building works on copies: the original's arrays stay as they are (its
    // services are copied below, unless a measure replaces them).
    a.datosGenerales = a.datosGenerales.copiaProfunda();
    a.datosEnvolvente = a.datosEnvolvente.copiaProfunda();
    const std::string grupo = textoDe(g.get("nombre", Valor("")));
    const Valor mejoras = medidasDelGrupo(g, grupo);
    const Valor& envolvente = mejoras[0];
    Valor& env = a.datosEnvolvente;
    if (!env.esSecuencia() || env.size() < 3) error("el edificio original no tiene envolvente");
    Valor avisos = Valor::lista();
    for (const Valor& m : envolvente.comoLista()) aplicarMedida(g, grupo, m, env, avisos);
    if (const Valor* nuevas = instalacionesDelGrupo(mejoras[1], grupo))
        a.datosInstalaciones = nuevas->copiaProfunda();
    else
        a.datosInstalaciones = a.datosInstalaciones.copiaProfunda();
    auto nuevo = nuevoEdificio(a, original->esResidencial());
    nuevo->calificacion();
    g.set("datosNuevoEdificio", Valor(nuevo));
    g.set("datosInstalaciones", a.datosInstalaciones);
    g.set("medidasMejoraEnvolvente", envolvente);
    // The improved building's envelope whole, in its order, changed items or not.
    g.set("cerramientosMejorados", env[pos::datosEnvolvente::elementos]);
    g.set("huecosMejorados", env[pos::datosEnvolvente::huecos]);
    g.set("puentesTermicosMejorados", env[pos::datosEnvolvente::puentesTermicos]);
    g.set(kAvisosElementos, avisos);
}

std::string avisoElementoQueFalta(std::string_view grupo, std::string_view medida,
                                  std::string_view elemento) {
    return "Conjunto de medidas «" + std::string(grupo) + "», medida «" + std::string(medida) +
           "»: el elemento «" + std::string(elemento) +
           "» no está en el proyecto (¿se ha renombrado o borrado?); la medida se aplica a los "
           "demás elementos elegidos";
}

std::filesystem::path carpetaDeArchivo(const std::filesystem::path& archivo) {
    return archivo.parent_path().empty() ? std::filesystem::path(".") : archivo.parent_path();
}

std::vector<std::filesystem::path> candidatosArchivoMejorado(const std::string& rutaGuardada,
                                                             const std::filesystem::path& carpeta) {
    namespace fs = std::filesystem;
    // Stored paths may come from either platform.
    std::string texto = rutaGuardada;
    std::replace(texto.begin(), texto.end(), '\\', '/');
    const fs::path vieja = fs::path(texto).lexically_normal();
    const fs::path archivo = vieja.filename();
    if (archivo.empty()) return {};
    std::vector<fs::path> partes;
    for (const auto& parte : vieja.parent_path())
        if (!parte.empty() && parte != "/") partes.push_back(parte);
    // The tails of the old folder, longest first, so that a file keeps its place under the
    // folder before another of its name nearer the top; its first part (a drive or a root
    // folder) never enters. The bare name in the folder comes last.
    std::vector<fs::path> candidatos;
    for (std::size_t k = partes.empty() ? 0 : partes.size() - 1; k > 0; --k) {
        fs::path c = carpeta;
        for (std::size_t i = partes.size() - k; i < partes.size(); ++i) c /= partes[i];
        candidatos.push_back(c / archivo);
    }
    candidatos.push_back(carpeta / archivo);
    return candidatos;
}

namespace {

namespace fs = std::filesystem;

// Whether `real` (resolved) lies inside the folder `carpeta` (resolved).
bool dentroDe(const fs::path& real, const fs::path& carpeta) {
    auto [fin, _] = std::mismatch(carpeta.begin(), carpeta.end(), real.begin(), real.end());
    return fin == carpeta.end();
}

// "la medida de edificio completo «N»"
std::string laMedidaEdificioCompleto(const ObjetoHost& m) {
    return "la medida de edificio completo «" + textoDe(m.get("nombre", Valor(""))) + "»";
}

// The carpeta of the project, resolved; the rating cannot go on without it.
fs::path carpetaResuelta(const fs::path& carpetaProyecto) {
    std::error_code ec;
    fs::path carpeta = fs::canonical(carpetaProyecto.empty() ? fs::path(".") : carpetaProyecto, ec);
    if (ec) error("no se encuentra la carpeta del proyecto: " + carpetaProyecto.string());
    return carpeta;
}

// The improved building of a whole-building measure read from its file as the host reads a
// project: its eight inputs, and whether it is residential.
struct EdificioDeArchivo {
    Args args;
    bool residencial = true;
    fs::path archivo;
};

EdificioDeArchivo leerEdificioDeArchivo(const ObjetoHost& m, const fs::path& carpetaProyecto) {
    const fs::path real = archivoEdificioMejorado(m, carpetaProyecto);
    const std::string delArchivo =
        "el archivo " + motivos::nombrado(real) + " de " + laMedidaEdificioCompleto(m);
    registrarClasesArchivoHost();
    std::optional<ContenidoArchivo> contenido;
    try {
        contenido = leerBytesAcotados(real, LimitesPickle{}.bytesMaximos);
    } catch (const ErrorArchivo& e) {
        // Its words carry their own detail.
        rechazo("no se puede abrir " + delArchivo + ": " + e.what());
    }
    const std::string noEsProyecto = delArchivo + " no es un archivo de proyecto del anfitrión";
    std::vector<Valor> r;
    try {
        r = leerRegistrosArchivoHost(*contenido);
    } catch (const ErrorPickle& e) {
        // Another kind of file is not a damaged project.
        rechazo(motivos::conDetalle(
            empiezaComoArchivoHost(contenido->vista()) ? delArchivo + " está dañado" : noEsProyecto,
            e.what(), real));
    }
    // Older files end before the existing-building flag.
    r.resize(kRegistrosArchivoHost);
    if (r[registro::esEdificioExistente].esNone()) r[registro::esEdificioExistente] = Valor(true);
    const std::string version = textoDe(r[registro::version]);
    if (!esVersionArchivoHost(version))
        rechazo(noEsProyecto + " (su versión es «" + extractoStr(r[registro::version], 40) + "»)");
    const std::string programa = version.substr(version.find(' ') + 1);
    EdificioDeArchivo e;
    e.archivo = real;
    e.residencial = programa == "Residencial";
    Valor zonas = Valor::lista();
    const Valor& env = r[registro::datosEnvolvente];
    if (env.esSecuencia() && env.size() > static_cast<std::size_t>(pos::datosEnvolvente::zonas))
        zonas = env[pos::datosEnvolvente::zonas];
    Valor escala = e.residencial
                       ? Valor(std::make_shared<Escala::escalaCalificacion::escalaResidencial>())
                       : Valor(std::make_shared<Escala::escalaCalificacion::escalaTerciario>());
    e.args = Args{r[registro::datosGen],
                  env,
                  r[registro::datosInstalaciones],
                  Valor::bytesDesdeUtf8(programa),
                  zonas,
                  r[registro::datosSombras],
                  escala,
                  r[registro::esEdificioExistente]};
    return e;
}

}  // namespace

std::optional<fs::path> candidatoArchivoMejorado(const std::string& rutaGuardada,
                                                 const fs::path& carpeta) {
    for (const auto& c : candidatosArchivoMejorado(rutaGuardada, carpeta)) {
        std::error_code ec;
        const fs::path real = fs::canonical(c, ec);
        if (!ec && fs::is_regular_file(real, ec) && dentroDe(real, carpeta)) return c;
    }
    return std::nullopt;
}

namespace {

// archivoEdificioMejorado for the measure `m` holding the path `ruta`.
fs::path archivoDeRuta(const ObjetoHost& m, const Valor& ruta, const fs::path& carpetaProyecto) {
    if (!ruta.esTexto() || ruta.comoTexto().empty())
        rechazo(laMedidaEdificioCompleto(m) + " no tiene archivo");
    const fs::path carpeta = carpetaResuelta(carpetaProyecto);
    fs::path p = fs::u8path(ruta.comoTexto());
    if (p.is_relative()) p = carpeta / p;
    std::error_code ec;
    const fs::path real = fs::canonical(p, ec);
    const bool hay = !ec;
    // A file of that name beside the project (or along the old folder's tail) before one outside
    // its folder: a copied project's folder rates its own files.
    if (!hay || !dentroDe(real, carpeta))
        if (const auto c = candidatoArchivoMejorado(ruta.comoTexto(), carpeta))
            return fs::canonical(*c);
    if (!hay)
        rechazo("no se encuentra el archivo " + motivos::nombrado(fs::u8path(ruta.comoTexto())) +
                " de " + laMedidaEdificioCompleto(m));
    // Only a regular file is read whole: a folder, a device or a link to one is not. Named as
    // the project holds it.
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        rechazo("no se puede leer el archivo " + motivos::nombrado(fs::u8path(ruta.comoTexto())) +
                " de " + laMedidaEdificioCompleto(m) + ": " +
                motivos::motivoNoArchivoNormal(st.st_mode));
    return real;
}

}  // namespace

fs::path archivoEdificioMejorado(const ObjetoHost& m, const fs::path& carpetaProyecto) {
    return archivoDeRuta(m, m.get("mejoras", Valor()), carpetaProyecto);
}

namespace {

// Whether two files hold the same bytes; not when either cannot be read.
bool mismosBytes(const fs::path& a, const fs::path& b) {
    const LimitesPickle limites;
    try {
        return leerBytesAcotados(a, limites.bytesMaximos).vista() ==
               leerBytesAcotados(b, limites.bytesMaximos).vista();
    } catch (const ErrorArchivo&) {
        return false;
    }
}

}  // namespace

std::vector<ArchivoQueSeInterpone> conArchivosDesdeOtraCarpeta(const Valor& grupos,
                                                               const fs::path& carpetaOrigen,
                                                               const fs::path& carpetaDestino) {
    std::vector<ArchivoQueSeInterpone> otros;
    if (!grupos.esSecuencia()) return otros;
    std::vector<std::pair<ObjetoHost*, Valor>> rutas;
    for (const Valor& g : grupos.comoLista()) {
        if (!g.esObjeto() || g.comoObjeto()->clase().nombre != "mejoraEdificioCompleto") continue;
        ObjetoHost& m = *g.comoObjeto();
        const auto hallado = [&m](const Valor& ruta,
                                  const fs::path& carpeta) -> std::optional<fs::path> {
            try {
                return archivoDeRuta(m, ruta, carpeta);
            } catch (const ErrorGrupo&) {
                return std::nullopt;
            }
        };
        const Valor guardada = m.get("mejoras", Valor());
        const auto aqui = hallado(guardada, carpetaOrigen);
        if (!aqui) continue;
        // A path that names the file whole already stays as it is written.
        const fs::path escrita = guardada.esTexto() ? fs::u8path(guardada.comoTexto()) : fs::path();
        std::error_code ec;
        const bool entera = escrita.is_absolute() && fs::canonical(escrita, ec) == *aqui && !ec;
        const Valor ruta = entera ? guardada : Valor(aqui->string());
        // Looked for with the path it is to hold: a file of its name in the other folder still
        // goes before it; the same bytes rate the same.
        if (const auto alli = hallado(ruta, carpetaDestino);
            alli && *alli != *aqui && !mismosBytes(*alli, *aqui))
            otros.push_back({textoDe(m.get("nombre", Valor(""))), *aqui, *alli});
        else if (!entera)
            rutas.emplace_back(&m, ruta);
    }
    // Refused, nothing changes.
    if (otros.empty())
        for (const auto& [m, ruta] : rutas) m->set("mejoras", ruta);
    return otros;
}

std::string motivoArchivosQueSeInterponen(const std::vector<ArchivoQueSeInterpone>& otros) {
    std::string r = "en esa carpeta, ";
    for (std::size_t i = 0; i < otros.size(); ++i)
        r += (i ? "; " : "") + motivos::nombrado(otros[i].otro) + " ocuparía el lugar de " +
             motivos::nombrado(otros[i].archivo) +
             " como archivo de la medida de edificio completo «" + otros[i].medida + "»";
    return r + (otros.size() > 1 ? "; guárdelo en otra carpeta, o quite de ella esos archivos"
                                 : "; guárdelo en otra carpeta, o quite de ella ese archivo");
}

void leerCifrasEdificioCompleto(const ObjetoHost& m, const fs::path& carpetaProyecto) {
    const EdificioDeArchivo e = leerEdificioDeArchivo(m, carpetaProyecto);
    try {
        (void)leerModelo(e.residencial, e.args.datosGenerales, e.args.datosEnvolvente,
                         e.args.datosInstalaciones, e.args.esEdificioExistente.verdad());
    } catch (const DatosNoValidos& x) {
        rechazo("en el proyecto " + motivos::nombrado(e.archivo) + " de " +
                laMedidaEdificioCompleto(m) + ", " + x.what());
    }
}

void calificacionMejoraEdificioCompleto(ObjetoHost& m, const Valor& datosEdificioOriginal,
                                        const fs::path& carpetaProyecto) {
    auto original = edificioDe(datosEdificioOriginal, "la medida de edificio completo");
    const EdificioDeArchivo e = leerEdificioDeArchivo(m, carpetaProyecto);
    auto nuevo = nuevoEdificio(e.args, e.residencial);
    nuevo->calificacion();
    m.set("datosNuevoEdificio", Valor(nuevo));
    // The original building's global figures, rated if it was not.
    Valor g = original->get("datosGlobales", Valor());
    if (!g.esObjeto() || !g.comoObjeto()->has("UA_cerr")) original->calificacion();
}

}  // namespace qv4z::datosEdificio
