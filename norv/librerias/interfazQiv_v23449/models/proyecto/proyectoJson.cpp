// JSON summary of a project: what and where the building is, who certifies it,
// and either its base case or its measure sets, each with its rating results.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoJson.h"
#include "plataforma/miDjangoModel_v122/encodedDict.h"

namespace norv::interfazQiv {

namespace {

using Json = nlohmann::ordered_json;

// Accepts only a relative name of a regular file in the system's zone database. "Europe/Madrid"
// passes, while "Europe" is a directory and "" is empty, so both fail. The error_code overload
// turns a file that cannot be examined into false instead of an exception.
bool esNombreZona(const std::string& s) {
    if (s.empty() || s.front() == '/' || s.find("..") != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file("/usr/share/zoneinfo/" + s, ec);
}

// Merge: every key of `de` set on `en`.
void fusionar(Json& en, const Json& de) {
    // A key present in both takes the value from `de` but keeps its old place in `en`, because
    // ordered_json remembers insertion order; new keys go to the end.
    for (const auto& [k, v] : de.items()) en[k] = v;
}

Json valorJson(const qv4z::Valor& v) {
    return modelo::aJson(modelo::Dato(v));
}

// The pairs are {key in the JSON, attribute of the host object}, and the keys come out in the
// order given. `r` must not be null.
Json bloqueResultados(const std::shared_ptr<qv4z::ObjetoHost>& r,
                      std::initializer_list<std::pair<const char*, const char*>> claves) {
    Json res = Json::object();
    for (const auto& [clave, atributo] : claves) res[clave] = valorJson(r->get(atributo));
    return res;
}

}  // namespace

// Tries the sources in turn and returns the first name that esNombreZona accepts. A source that is
// missing or holds an unusable name falls through to the next one instead of ending the search.
std::string zonaHorariaLocal() {
    if (const char* tz = std::getenv("TZ")) {
        std::string s = tz;
        // POSIX allows a colon before the name in TZ: ":Europe/Madrid" is looked up as
        // "Europe/Madrid".
        if (!s.empty() && s.front() == ':') s.erase(0, 1);
        if (esNombreZona(s)) return s;
    }
    std::error_code ec;
    // The zone name can be read only from the link's target. Where /etc/localtime is a plain file,
    // read_symlink sets `ec` and this source is skipped.
    const auto enlace = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const auto texto = enlace.string();
        const auto i = texto.find("zoneinfo/");
        // The 9 is the length of "zoneinfo/". In "/usr/share/zoneinfo/Europe/Madrid" the mark is
        // found at 11, so the name starts at 20: "Europe/Madrid".
        if (i != std::string::npos && esNombreZona(texto.substr(i + 9))) return texto.substr(i + 9);
    }
    std::ifstream f("/etc/timezone");
    std::string linea;
    if (f && std::getline(f, linea) && esNombreZona(linea)) return linea;
    return "Europe/Paris";
}

// Splits the instant into whole days and the time since midnight, with no zone conversion of its
// own. Rounding down, not towards zero, keeps the time of day from being negative before 1970: one
// second before the epoch gives 1969-12-31 and 23:59:59. Fractions of a second are dropped.
std::string textoModificado(std::chrono::system_clock::time_point instante) {
    const auto dia = std::chrono::floor<std::chrono::days>(instante);
    const std::chrono::year_month_day fecha{dia};
    const std::chrono::hh_mm_ss hora{std::chrono::floor<std::chrono::seconds>(instante - dia)};
    char texto[64];
    std::snprintf(texto, sizeof texto, "%d-%u-%u %ld:%ld:%lld", static_cast<int>(fecha.year()),
                  static_cast<unsigned>(fecha.month()), static_cast<unsigned>(fecha.day()),
                  static_cast<long>(hora.hours().count()),
                  static_cast<long>(hora.minutes().count()),
                  static_cast<long long>(hora.seconds().count()));
    return texto;
}

// The result is a shifted reading meant for printing, no longer the true instant, so it must not
// be converted a second time. For Madrid in January the offset is 3600 seconds: 06:03:09 UTC
// becomes 07:03:09.
std::chrono::system_clock::time_point horaEnZona(std::chrono::system_clock::time_point instante,
                                                 const std::string& zona) {
    // The C library converts only in the process's zone: switch it for the
    // call, under a lock, and put it back.
    static std::mutex cerrojo;
    const std::lock_guard<std::mutex> guarda(cerrojo);
    const char* antes = std::getenv("TZ");
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // returned. nullopt stands for a variable that was not set, so that the end of the call can
    // remove TZ again rather than leave it empty.
    const std::optional<std::string> previo =
        antes ? std::optional<std::string>(antes) : std::nullopt;
    ::setenv("TZ", (":" + zona).c_str(), 1);
    ::tzset();
    // Whole seconds are enough to look up the offset; the value returned is built from `instante`,
    // which keeps its fraction.
    const std::time_t t = std::chrono::system_clock::to_time_t(instante);
    std::tm local{};
    const bool bien = ::localtime_r(&t, &local) != nullptr;
    if (previo)
        ::setenv("TZ", previo->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // tm_gmtoff is in seconds east of UTC and includes daylight saving, so Madrid gives 7200 in
    // July. It was stored in `local` before the zone was put back. If localtime_r failed, the
    // instant goes back unshifted.
    return bien ? instante + std::chrono::seconds(local.tm_gmtoff) : instante;
}

// Builds one flat object by merging: general data first, then the certifier's, then the base case.
// A later block wins where a key repeats. Without the base case, the measure sets go into one
// array under "conjuntos" instead of being merged.
Json Proyecto::getDiccParaJson(const std::string& versionComplemento, bool guardarInfoCasoBase,
                               bool guardarInfoEnvolvente, bool guardarInfoInstalaciones,
                               bool guardarResultados) {
    Json raiz = getDiccParaJson_datosGenerales(versionComplemento, guardarInfoCasoBase);
    auto certificador = relacionado<DatosCertificador>("datosCertificador");
    // Without a certifier record there is no summary at all: the exception leaves before anything
    // is returned.
    if (!certificador) throw modelo::ErrorModelo("El proyecto no tiene datosCertificador");
    fusionar(raiz, certificador->getDiccParaJson());
    if (guardarInfoCasoBase) {
        fusionar(raiz, getDiccParaJson_datosCasoBase(guardarInfoEnvolvente,
                                                     guardarInfoInstalaciones, guardarResultados));
    } else {
        raiz["conjuntos"] = getDiccParaJson_conjuntos(guardarInfoEnvolvente,
                                                      guardarInfoInstalaciones, guardarResultados);
    }
    return raiz;
}

// guardarInfoCasoBase also decides "nuevoORehabilitacion" here: "Nuevo" when the base case is
// written, "Rehabilitación" when the measure sets are.
Json Proyecto::getDiccParaJson_datosGenerales(const std::string& versionComplemento,
                                              bool guardarInfoCasoBase) {
    auto& admin = registroDe(*this, "datosAdministrativos");
    auto& generales = registroDe(*this, "datosGenerales");
    // Looked up once and used twice, so that "zonaHoraria" names the very zone in which
    // "modificado" is written.
    const std::string zona = zonaHorariaLocal();
    const modelo::Valores dicc{
        {"versionComplemento", versionComplemento},
        {"zonaHoraria", zona},
        {"modificado", textoModificado(horaEnZona(std::chrono::system_clock::now(), zona))},
        {"idReporte", get("idReporte")},
        {"nombreEdificio", admin.get("nombre")},
        {"nuevoORehabilitacion", guardarInfoCasoBase ? "Nuevo" : "Rehabilitación"},
        {"usoEdificio", get("programa")},
        {"tipoEdificio", get("tipoEdificio")},
        {"perfilUso", get("perfilDeUso")},
        {"direccion", admin.get("direccion")},
        {"provincia", get("provincia")},
        {"localidad", get("localidad")},
        {"codigoPostal", admin.get("codigoPostal")},
        {"anyoConstruccion", generales.get("anyoConstruccion")},
        {"superficie", get("superficie")},
        {"numeroPlantas", get("numeroPlantas")},
        {"normativaVigente", normativaVigente()},
        {"referenciaCatastral", admin.get("listadoReferenciasCatastrales")},
    };
    return modelo::encoded_dict(dicc);
}

// A part that was not asked for has no key, rather than a null one. The rating figures are merged
// beside "esCasoBase", not nested under a key of their own.
Json Proyecto::getDiccParaJson_datosCasoBase(bool guardarInfoEnvolvente,
                                             bool guardarInfoInstalaciones,
                                             bool guardarResultados) {
    Json res = Json::object();
    res["esCasoBase"] = true;
    if (guardarInfoEnvolvente) res["cerramientos"] = getDiccParaJson_datosEnvolvente();
    if (guardarInfoInstalaciones) res["instalaciones"] = getDiccParaJson_datosInstalaciones();
    if (guardarResultados) fusionar(res, getDiccParaJson_datosResultados());
    return res;
}

Json Proyecto::getDiccParaJson_conjuntos(bool guardarInfoEnvolvente, bool guardarInfoInstalaciones,
                                         bool guardarResultados) {
    Json lista = Json::array();
    for (const auto& registro : relacionados("conjuntos")) {
        auto conjunto = std::dynamic_pointer_cast<ConjuntoMedidaMejora>(registro);
        // Records related as "conjuntos" that are not of this class are left out, so the array can
        // be shorter than the relation.
        if (!conjunto) continue;
        Json c = Json::object();
        c["nombre"] = modelo::aJson(conjunto->get("nombre"));
        c["esCasoBase"] = false;
        if (guardarInfoEnvolvente) c["cerramientos"] = conjunto->getDiccParaJson_datosEnvolvente();
        if (guardarInfoInstalaciones)
            c["instalaciones"] = conjunto->getDiccParaJson_datosInstalaciones();
        // A set the host did not rate has no figures: the rating's reason in their place.
        if (guardarResultados) {
            // razonSinCalificar yields a reason only for an unrated set. A reader therefore finds
            // either "sinCalificar" or the figures in an entry, not both.
            if (const auto razon = razonSinCalificar(*conjunto))
                c["sinCalificar"] = *razon;
            else
                fusionar(c, conjunto->getDiccParaJson_datosResultados());
        }
        lista.push_back(std::move(c));
    }
    return lista;
}

// Needs a building in the snapshot: resultados() goes through its datosEdificio, which throws
// while none has been set.
Json Proyecto::getDiccParaJson_datosResultados() {
    // The letter keys differ from the host's attribute names on purpose.
    return bloqueResultados(resultados(), {{"emisiones", "emisiones"},
                                           {"letraEmisiones", "emisiones_nota"},
                                           {"enPrimNoRen", "enPrimNoRen"},
                                           {"letraEnPrimNoRen", "enPrimNoRen_nota"},
                                           {"demanda", "demanda"},
                                           {"enFinal", "enFinal"}});
}

Json Proyecto::getDiccParaJson_datosEnvolvente() {
    return Json::array();
}

Json Proyecto::getDiccParaJson_datosInstalaciones() {
    return Json::array();
}

}  // namespace norv::interfazQiv
