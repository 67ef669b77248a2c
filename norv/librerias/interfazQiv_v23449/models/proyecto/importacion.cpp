// The project's import from its host snapshot and the values it reads back from it.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/libreriaQV4Z/noPyd.h"
#include "plataforma/qv4z/AnalisisEconomico/funcionesCalculoAnalisisEconomico.h"
#include "plataforma/qv4z/datosEdificio/datosResultados.h"

namespace norv::interfazQiv {

namespace {

namespace fae = qv4z::AnalisisEconomico::funcionesCalculoAnalisisEconomico;

// The one-to-one data records a project owns, by related name.
constexpr const char* kDatosProyecto[] = {"preciosEnergia",       "datosInforme",
                                          "datosCliente",         "datosCertificador",
                                          "datosAdministrativos", "datosGenerales"};

// Item i of a host list as a number: a number as it is, a text with a decimal point parsed.
double numeroDe(const qv4z::Valor& lista, int i, const char* que) {
    const qv4z::Valor& v = lista[i];
    if (v.esNumero()) return v.comoFloat();
    if (v.esTexto()) {
        if (auto x = leerDecimal(v.comoTexto(), true)) return *x;
    }
    if (v.esTexto() && v.empty())
        throw qv4z::ErrorValor(std::string("the general data field ") + que +
                               " is empty: a blank template, not a project to rate");
    throw qv4z::ErrorValor(std::string("the general data field ") + que +
                           " is no number: " + qv4z::extracto(v.repr(80), 80));
}

// --- building into a project of its own -------------------------------------

// Fields and plain attributes of `de` onto `a` (the relation to the project and
// the snapshot stay). Host values deep-copied with one memo when `copiar`.
void copiarEstado(const modelo::Model& de, modelo::Model& a, bool copiar, qv4z::MemoCopia& memo) {
    auto pasar = [&](const std::string& n) {
        if (n == "proyecto" || n == "qiv" || n == "id") return;
        const modelo::Dato& d = de.get(n);
        a.set(n, copiar && d.esValor() ? modelo::Dato(d.valor().copiaProfunda(memo)) : d);
    };
    for (const auto& [n, v] : de.valoresCampos()) pasar(n);
    for (const auto& n : de.nombresAtributos()) pasar(n);
}

// Every record whose `proyecto` is `t`, but the project's own data records.
std::vector<std::shared_ptr<modelo::Model>> registrosDe(const Proyecto& t) {
    std::vector<std::shared_ptr<modelo::Model>> res;
    for (modelo::Clase* c : modelo::Clase::todas()) {
        if (!c->esRegistro() || !c->campo("proyecto")) continue;
        for (auto& r : c->registrosPropios()) {
            if (r->get("proyecto").registro().get() == &t) res.push_back(r);
        }
    }
    return res;
}

bool esDatoProyecto(const Proyecto& t, const modelo::Model& r) {
    for (const char* n : kDatosProyecto)
        if (t.relacionado(n).get() == &r) return true;
    return false;
}

void descartar(Proyecto& t) {
    for (auto& r : registrosDe(t)) r->delete_();
    if (auto q = t.qiv()) q->delete_();
    t.delete_();
}

// Runs `importar` on a new project that starts as a copy of `p`, and moves
// the result into `p` only when it completes: a failed import changes nothing.
template <class F>
void importarConReversion(Proyecto& p, F&& importar) {
    auto t = Proyecto::crear();
    try {
        qv4z::MemoCopia memo;
        copiarEstado(p, *t, true, memo);
        copiarEstado(snapshot(p), snapshot(*t), true, memo);
        for (const char* n : kDatosProyecto) {
            if (auto r = p.relacionado(n))
                copiarEstado(*r, registroDe<modelo::Model>(*t, n), true, memo);
        }
        t->set("avisosImportacion", qv4z::Valor::lista());  // those of this import only
        importar(*t);
    } catch (...) {
        descartar(*t);
        throw;
    }
    // Complete: the records, the snapshot's lists and the project's values move over.
    qv4z::MemoCopia sinCopia;
    for (auto& r : registrosDe(*t)) {
        if (!esDatoProyecto(*t, *r))
            r->set("proyecto", std::dynamic_pointer_cast<Proyecto>(p.shared_from_this()));
    }
    for (const char* n : kDatosProyecto) {
        auto destino = p.relacionado(n);
        auto origen = t->relacionado(n);
        if (destino && origen) copiarEstado(*origen, *destino, false, sinCopia);
    }
    copiarEstado(snapshot(*t), snapshot(p), false, sinCopia);
    copiarEstado(*t, p, false, sinCopia);
    descartar(*t);
}

// --- per-kind steps -----------------------------------------------------------

std::map<std::string, PasoImportacion, std::less<>>& pasos() {
    static std::map<std::string, PasoImportacion, std::less<>> m;
    return m;
}

void anotarAviso(Proyecto& p, const std::string& aviso) {
    qv4z::Valor avisos = p.tieneAtributo("avisosImportacion") ? p.getValor("avisosImportacion")
                                                              : qv4z::Valor::lista();
    avisos.push(qv4z::Valor(aviso));
    p.set("avisosImportacion", avisos);
}

std::size_t filas(const qv4z::Valor& v) {
    return v.esSecuencia() || v.esMapa() ? v.size() : 0;
}

void pasoPorTipo(Proyecto& p, std::string_view nombre, const char* que, std::size_t filasHost) {
    auto& m = pasos();
    if (auto it = m.find(nombre); it != m.end()) {
        it->second(p);
        return;
    }
    if (filasHost > 0)
        anotarAviso(p, std::string(que) + ": " + std::to_string(filasHost) +
                           " sin importar (tipo aún no importable)");
}

qv4z::Valor envolvente(const Proyecto& p, int i) {
    const qv4z::Valor e = snapshot(p).datosEnvolvente();
    return e.esSecuencia() && static_cast<std::size_t>(i) < e.size() ? e[i] : qv4z::Valor();
}

}  // namespace

// --- roads ----------------------------------------------------------------------

void importarDeArchivoQiv(Proyecto& p, const std::filesystem::path& rutaArchivo) {
    importarConReversion(p, [&](Proyecto& t) {
        snapshot(t).importarDeArchivo(rutaArchivo);
        snapshot(t).calculoCalificacion();
        importarDeQiv(t);
    });
}

void importarDeArchivoQivCasoBase(Proyecto& p, const std::filesystem::path& rutaArchivo) {
    importarConReversion(p, [&](Proyecto& t) {
        snapshot(t).importarDeArchivo(rutaArchivo);
        snapshot(t).calculoCalificacion();
        importarDeQivCasoBase(t);
    });
}

void importarDeAplicacionQiv(Proyecto& p) {
    importarConReversion(p, [&](Proyecto& t) {
        snapshot(t).importarDeAplicacion();
        snapshot(t).calculoCalificacion();
        importarDeQiv(t);
    });
}

void importarDeAplicacionQivCasoBase(Proyecto& p) {
    importarConReversion(p, [&](Proyecto& t) {
        snapshot(t).importarDeAplicacion();
        snapshot(t).calculoCalificacion();
        importarDeQivCasoBase(t);
    });
}

void importarDeAplicacionQivCasoBaseSoloDatosNecesariosParaElCalculo(Proyecto& p) {
    importarConReversion(p, [&](Proyecto& t) {
        snapshot(t).importarDeAplicacion();
        snapshot(t).calculoCalificacion();
        importarDeQivCasoBaseDatosMinimosParaCalculo(t);
        t.calculoCalificacion();
    });
}

void importarDeDatosEdificioQiv(Proyecto& p, qv4z::Valor datosEdificio,
                                qv4z::Valor listadoConjuntosMM, qv4z::Valor datosAnalisisEconomico,
                                qv4z::Valor versionQiv) {
    importarConReversion(p, [&](Proyecto& t) {
        snapshot(t).importarDeDatosEdificio(datosEdificio, listadoConjuntosMM,
                                            datosAnalisisEconomico, versionQiv);
        snapshot(t).calculoCalificacion();
        importarDeQiv(t);
    });
}

// --- driver -----------------------------------------------------------------------

void importarDeQiv(Proyecto& p) {
    importarDeQivCasoBase(p);
    importarDeQivConjuntos(p);
}

void importarDeQivCasoBase(Proyecto& p) {
    importarDeQivCasoBaseDatosAdicionales(p);
    importarDeQivCasoBaseDatosMinimosParaCalculo(p);
}

void importarDeQivCasoBaseDatosAdicionales(Proyecto& p) {
    importarDeQivDatosAdmin(p);
    importarDeQivDatosCertificador(p);
    importarDeQivDatosCliente(p);
    importarDeQivInformacionExtra(p);
    importarDeQivPreciosEnergia(p);
    importarDeQivDatosInforme(p);
}

void importarDeQivCasoBaseDatosMinimosParaCalculo(Proyecto& p) {
    importarDeQivVersion(p);
    importarDeQivDatosGenerales(p);
    importarDeQivZonas(p);
    importarDeQivPatronesSombra(p);
    importarDeQivCerramientos(p);
    importarDeQivHuecos(p);
    importarDeQivPuentesTermicos(p);
    importarDeQivInstalaciones(p);
}

void importarDeQivCasoBaseDatosMinimosGenerarArchivo(Proyecto& p) {
    importarDeQivDatosAdmin(p);
    importarDeQivDatosCertificador(p);
    importarDeQivDatosCliente(p);
}

// --- general and administrative data ------------------------------------------------

void importarDeQivDatosAdmin(Proyecto& p) {
    auto& r = registroDe<DatosAdministrativos>(p, "datosAdministrativos");
    r.set("datosOriginalQiv", snapshot(p).datosAdmin());
    r.importarDeQiv();
}

void importarDeQivDatosCertificador(Proyecto& p) {
    auto& r = registroDe<DatosCertificador>(p, "datosCertificador");
    r.set("datosOriginalQiv", snapshot(p).datosAdmin());
    r.importarDeQiv();
}

void importarDeQivDatosCliente(Proyecto& p) {
    auto& r = registroDe<DatosCliente>(p, "datosCliente");
    r.set("datosOriginalQiv", snapshot(p).datosAdmin());
    r.importarDeQiv();
}

void importarDeQivDatosInforme(Proyecto& p) {
    auto& r = registroDe<DatosInforme>(p, "datosInforme");
    r.set("datosOriginalQiv", snapshot(p).configuracionInforme());
    r.importarDeQiv();
}

void importarDeQivPreciosEnergia(Proyecto& p) {
    auto& r = registroDe<PreciosEnergia>(p, "preciosEnergia");
    const qv4z::Valor analisis = snapshot(p).datosAnalisis();
    r.set("datosOriginalQiv", analisis[1]);
    r.importarDeQiv();
}

void importarDeQivInformacionExtra(Proyecto& p) {
    const qv4z::Valor dicc = snapshot(p).diccInformacionExtra();
    auto yo = std::dynamic_pointer_cast<Proyecto>(p.shared_from_this());
    for (const auto& [nombre, informacion] : dicc.comoMapa()) {
        auto r = modelo::crear<InformacionExtra>();
        r->set("nombre", nombre);
        r->set("informacion", informacion);
        r->set("proyecto", yo);
    }
}

void importarDeQivVersion(Proyecto& p) {
    const auto [numero, programa] = snapshot(p).getVersion();
    auto x = leerDecimal(numero, true);
    if (!x)
        throw qv4z::ErrorValor("the host version number is no number: " + qv4z::extracto(numero));
    p.set("numeroVersion", *x);
    if (programa == "Residencial")
        p.set("programa", "Residencial");
    else if (programa == "PequeñoTerciario" || programa.starts_with("Peque"))
        p.set("programa", "Pequeño Terciario");
    else if (programa == "GranTerciario")
        p.set("programa", "Gran Terciario");
}

void importarDeQivDatosGenerales(Proyecto& p) {
    const qv4z::Valor G = snapshot(p).datosGen();
    if (G.esSecuencia() && G.empty()) return;
    p.set("superficie", numeroDe(G, 6, "superficie"));
    p.set("provincia", G[2]);
    p.set("localidad", G[3] == qv4z::Valor("Otro") ? G[12] : G[3]);
    if (p.get("programa") == modelo::Dato("Residencial")) {
        p.set("tipoEdificio", G[1]);
        (void)G[20];
        p.set("perfilDeUso", "");
    } else {
        p.set("tipoEdificio", G[20]);
        p.set("perfilDeUso", G[1]);
    }
    p.set("HE1", G[4]);
    p.set("HE4", G[5]);
    p.set("NBE", G[15]);
    p.set("ventilacion", numeroDe(G, 16, "ventilacion"));
    p.set("alturaMediaLibre", numeroDe(G, 7, "alturaMediaLibre"));
    p.set("numeroPlantas", numeroDe(G, 8, "numeroPlantas"));
    p.set("consumoDiarioACS", numeroDe(G, 9, "consumoDiarioACS"));
    auto& r = registroDe<DatosGenerales>(p, "datosGenerales");
    r.set("datosOriginalQiv", G);
    r.set("proyecto", std::dynamic_pointer_cast<Proyecto>(p.shared_from_this()));
    r.importarDeQiv();
}

// --- per-kind steps ----------------------------------------------------------------

void registrarPasoImportacion(std::string_view nombrePaso, PasoImportacion paso) {
    pasos()[std::string(nombrePaso)] = std::move(paso);
}

void importarDeQivZonas(Proyecto& p) {
    pasoPorTipo(p, "importarDeQivZonas", "zonas", filas(envolvente(p, 3)));
}
void importarDeQivPatronesSombra(Proyecto& p) {
    pasoPorTipo(p, "importarDeQivPatronesSombra", "patrones de sombra",
                filas(snapshot(p).datosSombras()));
}
void importarDeQivCerramientos(Proyecto& p) {
    pasoPorTipo(p, "importarDeQivCerramientos", "cerramientos", filas(envolvente(p, 0)));
}
void importarDeQivHuecos(Proyecto& p) {
    pasoPorTipo(p, "importarDeQivHuecos", "huecos", filas(envolvente(p, 1)));
}
void importarDeQivPuentesTermicos(Proyecto& p) {
    pasoPorTipo(p, "importarDeQivPuentesTermicos", "puentes térmicos", filas(envolvente(p, 2)));
}
void importarDeQivInstalaciones(Proyecto& p) {
    std::size_t n = 0;
    const qv4z::Valor inst = snapshot(p).datosInstalaciones();
    if (inst.esSecuencia())
        for (const auto& lista : inst.comoLista()) n += filas(lista);
    pasoPorTipo(p, "importarDeQivInstalaciones", "instalaciones", n);
}
void importarDeQivConjuntos(Proyecto& p) {
    pasoPorTipo(p, "importarDeQivConjuntos", "conjuntos de medidas de mejora",
                filas(snapshot(p).listadoConjuntosMMUsuario()));
}

std::vector<std::string> avisosImportacion(const Proyecto& p) {
    std::vector<std::string> res;
    if (!p.tieneAtributo("avisosImportacion")) return res;
    const qv4z::Valor avisos = p.getValor("avisosImportacion");
    for (const auto& a : avisos.comoLista()) res.push_back(a.comoTexto());
    return res;
}

// --- identity values ------------------------------------------------------------------

qv4z::Valor version(const Proyecto& p) {
    const modelo::Dato& programa = p.get("programa");
    const std::string numero = qv4z::textoNumero(p.getFloat("numeroVersion"));
    const char* palabra = nullptr;
    if (programa == modelo::Dato("Residencial"))
        palabra = "Residencial";
    else if (programa == modelo::Dato("Pequeño Terciario"))
        palabra = "PequeñoTerciario";
    else if (programa == modelo::Dato("Gran Terciario"))
        palabra = "GranTerciario";
    if (!palabra) return qv4z::Valor();
    return qv4z::Valor::bytesDesdeUtf8("QIVv" + numero + " " + palabra);
}

std::string rutaInforme(const Proyecto& p, std::string_view fabricante) {
    const qv4z::Valor ruta = p.rutaArchivo();
    if (!ruta.esTexto()) throw modelo::ErrorModelo("El proyecto no tiene archivo del anfitrión");
    const std::string texto = ruta.comoTexto();
    const auto corte = texto.find_last_of("/\\");
    const std::string carpeta = corte == std::string::npos ? "" : texto.substr(0, corte);
    std::string nombre = corte == std::string::npos ? texto : texto.substr(corte + 1);
    // Leading dots are part of the name, not an extension.
    const auto primero = nombre.find_first_not_of('.');
    const auto punto = nombre.find_last_of('.');
    if (primero != std::string::npos && punto != std::string::npos && punto > primero)
        nombre.resize(punto);
    const std::string informe = nombre + "_" + std::string(fabricante) + ".pdf";
    if (corte == std::string::npos) return informe;
    // Joined with the separator the path itself uses.
    return carpeta + texto[corte] + informe;
}

std::optional<std::string> HE1invierno(const Proyecto& p) {
    const modelo::Dato& he1 = p.get("HE1");
    if (!he1.esValor() || !he1.valor().esTexto())
        throw modelo::ErrorModelo("El proyecto no tiene zona HE1");
    const std::string zona = he1.valor().comoTexto();
    for (const char* letra : {"alpha", "A", "B", "C", "D", "E"})
        if (zona.find(letra) != std::string::npos) return std::string(letra);
    return std::nullopt;
}

// --- energy cost ---------------------------------------------------------------------

namespace {

std::shared_ptr<qv4z::datosEdificio::datosResultados> resultadosHost(const Proyecto& p) {
    auto r = std::dynamic_pointer_cast<qv4z::datosEdificio::datosResultados>(p.resultados());
    if (!r) throw modelo::ErrorModelo("El proyecto no tiene resultados de la calificación");
    return r;
}

double coste(const Proyecto& p, qv4z::Valor consumo) {
    fae::ArgsPrecioCombustible a;
    a.diccConsumoCombustible = std::move(consumo);
    a.diccPreciosCombustibles =
        registroDe<PreciosEnergia>(p, "preciosEnergia").diccPreciosCombustibles();
    a.area = p.getFloat("superficie");
    return fae::calculoPrecioCombustibleConsumido(a);
}

}  // namespace

double costeEnergeticoAnual(const Proyecto& p) {
    return coste(p, resultadosHost(p)->calculoConsumoEnFinalSegunCombustible());
}

double costeEnergeticoRealAnual(const Proyecto& p) {
    auto r = resultadosHost(p);
    constexpr std::pair<const char*, const char*> figuras[] = {
        {"Gasóleo-C", "enFinalReal_Gasoil"},
        {"GLP", "enFinalReal_GLP"},
        {"Electricidad", "enFinalReal_Electricidad"},
        {"Biocarburante", "enFinalReal_Biocarburante"},
        {"BiomasaDens", "enFinalReal_BiomasaDens"},
        {"Biomasa/Renovable", "enFinalReal_BiomasaNoDens"},
        {"Carbón", "enFinalReal_Carbon"},
        {"Gas Natural", "enFinalReal_GasNatural"}};
    qv4z::Valor consumo = qv4z::Valor::mapa();
    for (const auto& [combustible, figura] : figuras)
        consumo[qv4z::Valor(combustible)] = r->get(figura);
    return coste(p, consumo);
}

std::vector<std::string> getListadoCombustiblesUtilizados(const Proyecto& p) {
    std::vector<std::string> res;
    const qv4z::Valor consumo = resultadosHost(p)->calculoConsumoEnFinalSegunCombustible();
    for (const auto& [combustible, valor] : consumo.comoMapa())
        if (valor.esNumero() && valor.comoFloat() > 0.0) res.push_back(combustible.comoTexto());
    return res;
}

// --- hourly climate ------------------------------------------------------------------

nlohmann::json getValoresClimaHorarios(const Proyecto& p) {
    auto iniciales = p.datosEdificio()->get("datosIniciales").comoObjeto();
    const qv4z::Valor z = iniciales->get("zonaHE1PeninsularOExtrapeninsular");
    const std::string zona = z.esTexto() ? z.comoTexto() : z.str();
    // The zone names a file: only the known zones, in either form, reach the path.
    const bool extrapeninsular = !zona.empty() && zona.back() == 'c';
    if (!esZonaHE1Conocida(extrapeninsular ? std::string_view(zona).substr(0, zona.size() - 1)
                                           : std::string_view(zona)))
        throw std::invalid_argument("unknown HE1 climate zone: " + z.repr());
    const auto ruta =
        libreriaQV4Z::noPyd::directorioActual() / "ISO52016" / "climas" / (zona + ".json");
    std::ifstream archivo(ruta);
    if (!archivo) throw std::runtime_error("cannot read the climate file " + ruta.string());
    return nlohmann::json::parse(archivo);
}

}  // namespace norv::interfazQiv
