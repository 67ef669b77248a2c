// The action of a measure set: its dates and map, its totals, the choice of sheets and the
// submission of each sheet to the certificate-management server.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include <spdlog/spdlog.h>

#include "norv/librerias/interfazQiv_v23449/caes/models.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/tablasPermanentes/configuracion.h"

namespace norv::interfazQiv::caes {

FabricaFicha fabricaFicha(const std::string& nombreClase);

namespace {

std::tm horaLocal(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

modelo::Fecha fechaDe(const std::tm& tm) {
    return modelo::Fecha{std::chrono::year(tm.tm_year + 1900),
                         std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)),
                         std::chrono::day(static_cast<unsigned>(tm.tm_mday))};
}

}  // namespace

modelo::Clase& Actuacion::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Actuacion>("Actuacion")
            .campos({
                modelo::OneToOneField("conjunto")
                    .model<ConjuntoMedidaMejora>()
                    .related_name("actuacion"),
                modelo::DateField("fechaInicio").verbose_name("Fecha inicio de la actuación"),
                modelo::DateField("fechaFin").verbose_name("Fecha realización"),
                modelo::FloatField("idEnServidor")
                    .verbose_name(
                        "Id con el que se ha creado en el servidor. Si no se ha creado da False"),
            })
            .registrar();
    return c;
}

Actuacion::Actuacion() : momento_(std::chrono::system_clock::now()) {
    const modelo::Fecha hoy = fechaDe(horaLocal(momento_));
    set("fechaInicio", hoy);
    set("fechaFin", hoy);
}

std::shared_ptr<ConjuntoMedidaMejora> Actuacion::conjunto() const {
    return getRegistro<ConjuntoMedidaMejora>("conjunto");
}

Proyecto& Actuacion::proyecto() const {
    auto c = conjunto();
    if (!c) throw ErrorDatosCae("La actuación no tiene conjunto de medidas");
    auto p = c->proyecto();
    if (!p) throw ErrorDatosCae("El conjunto de medidas de la actuación no tiene proyecto");
    return *p;
}

std::vector<std::shared_ptr<Ficha>> Actuacion::fichas() const {
    std::vector<std::shared_ptr<Ficha>> r;
    if (!tiene("fichas")) return r;
    for (const auto& f : relacionados("fichas"))
        if (auto x = std::dynamic_pointer_cast<Ficha>(f)) r.push_back(std::move(x));
    return r;
}

double Actuacion::ahorroEnergetico() const {
    double suma = 0.0;
    for (const auto& f : fichas()) {
        const modelo::Dato& d = f->get("ahorroEnergetico");
        if (d.esValor() && d.valor().esTexto() && d.valor().comoTexto() == "-") continue;
        suma += f->getFloat("ahorroEnergetico");
    }
    return suma;
}

double Actuacion::ahorroEconomico() const {
    double suma = 0.0;
    for (const auto& f : fichas()) {
        const modelo::Dato e = f->ahorroEconomico();
        if (e.esValor() && e.valor().esTexto()) continue;  // "-" or ""
        suma += e.valor().comoFloat();
    }
    return suma;
}

std::string Actuacion::textoFecha(std::string_view campo) const {
    const auto f = getFecha(campo);
    if (!f) throw ErrorDatosCae("La actuación no tiene " + std::string(campo));
    const std::tm creado = horaLocal(momento_);
    int h = 0, m = 0, s = 0;
    if (*f == fechaDe(creado)) {  // the default moment keeps its time of day
        h = creado.tm_hour;
        m = creado.tm_min;
        s = creado.tm_sec;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(f->year()),
                  static_cast<unsigned>(f->month()), static_cast<unsigned>(f->day()), h, m, s);
    return buf;
}

namespace {

// The first cadastral reference that says something: a blank entry is no reference.
std::optional<std::string> referenciaCatastral(const modelo::Model& admin) {
    const modelo::Dato& refs = admin.get("listadoReferenciasCatastrales");
    if (!refs.esValor() || !refs.valor().esSecuencia()) return std::nullopt;
    for (const auto& r : refs.valor().comoLista()) {
        if (!r.esTexto()) continue;
        const std::string t = r.comoTexto();
        const auto inicio = t.find_first_not_of(" \t\r\n");
        if (inicio != std::string::npos)
            return t.substr(inicio, t.find_last_not_of(" \t\r\n") - inicio + 1);
    }
    return std::nullopt;
}

}  // namespace

nlohmann::json Actuacion::get_dict_datos() const {
    Proyecto& p = proyecto();
    auto admin = p.relacionado("datosAdministrativos");
    if (!admin) throw ErrorDatosCae("El proyecto no tiene datos administrativos");
    const auto referencia = referenciaCatastral(*admin);
    if (!referencia)
        throw ErrorDatosCae(
            "El proyecto no tiene referencia catastral: escríbala en los datos administrativos "
            "del edificio; no se ha enviado nada");
    // The localities' data carry no coordinates: the server gets the fixed ones, and the log
    // says so for each submission.
    spdlog::warn(
        "La localidad «{}» no tiene coordenadas UTM en los datos de localidades: se envían "
        "utmX 1, utmY 1 y utmUso 30",
        texto(p, "localidad"));
    return {{"nombre", texto(*admin, "nombre")},
            {"referenciaCatastral", *referencia},
            {"direccion", texto(*admin, "direccion")},
            {"provincia", texto(p, "provincia")},
            {"utmX", 1},
            {"utmY", 1},
            {"utmUso", 30},
            {"zonaClimatica", texto(p, "HE1")},
            {"fechaInicio", textoFecha("fechaInicio")},
            {"fecha", textoFecha("fechaFin")}};
}

// --- choice of sheets

std::vector<std::string> fichasResidencial(const Banderas& b) {
    std::vector<std::string> r;
    if (b.instalaciones) {
        if ((b.aislamiento || b.hueco) && b.termicas)
            return {"Ficha_Res080_envolvente_rehabilitacionProfunda"};
        if (b.calderaPorBdC) r.push_back("Ficha_Res060_instalacion_bombaDeCalor");
        if (b.solarACS) r.push_back("Ficha_Res030_instalacion_solarTermica");
        if (b.iluminacion) r.push_back("Ficha_Ter030_instalacion_luminariasLED");
        return r;
    }
    const double p = b.porcentajeRehabilitado;
    if (p <= 25.0) {
        if (b.aislamiento)
            return {b.canarias ? "Ficha_Res021_envolvente_reformaMenos25"
                               : "Ficha_Res020_envolvente_reformaMenos25"};
        if (b.hueco)
            return {b.canarias ? "Ficha_Res071_envolvente_renovacionHuecos"
                               : "Ficha_Res070_envolvente_renovacionHuecos"};
    } else if (p > 25.0) {
        return {b.canarias ? "Ficha_Res011_envolvente_reformaMas25"
                           : "Ficha_Res010_envolvente_reformaMas25"};
    }
    return r;
}

std::vector<std::string> fichasTerciario(const Banderas& b) {
    std::vector<std::string> r;
    if (b.instalaciones) {
        if (b.aislamiento || b.hueco) return {"Ficha_Ter080_envolvente_rehabilitacionProfunda"};
        if (b.iluminacion) return {"Ficha_Ter030_instalacion_luminariasLED"};
        return r;
    }
    const double p = b.porcentajeRehabilitado;
    if (p <= 25.0) {
        if (b.hueco)
            r.push_back(b.canarias ? "Ficha_Ter061_envolvente_renovacionHuecos"
                                   : "Ficha_Ter060_envolvente_renovacionHuecos");
        if (b.aislamiento)
            r.push_back(b.canarias ? "Ficha_Ter021_envolvente_reformaMenos25"
                                   : "Ficha_Ter020_envolvente_reformaMenos25");
    } else if (p > 25.0) {
        r.push_back(b.canarias ? "Ficha_Ter011_envolvente_reformaMas25"
                               : "Ficha_Ter010_envolvente_reformaMas25");
    }
    return r;
}

Banderas banderasDe(ConjuntoMedidaMejora& conjunto) {
    Banderas b;
    auto p = conjunto.proyecto();
    if (!p) throw ErrorDatosCae("El conjunto de medidas no tiene proyecto");
    b.canarias = p->estaEnCanarias();
    if (conjunto.nombreClase() == "ConjuntoMedidaMejoraEdificioCompleto") {
        auto& e = dynamic_cast<ConjuntoMedidaMejoraEdificioCompleto&>(conjunto);
        b.aislamiento = e.esMejoraAislamiento();
        b.hueco = e.esMejoraHuecos();
        b.termicas = e.esMejoraInstalacionesTermicas();
        b.calderaPorBdC = e.hay_cambio_caldera_por_BdC();
        b.solarACS = e.hay_cambios_instalaciones_SolarTermicaACS();
        b.iluminacion = e.hay_cambios_instalaciones_iluminacion();
    } else {
        for (const auto& m : conjunto.medidas()) {
            const std::string& tipo = m->nombreClase();
            if (tipo == "MedidaMejoraAislamiento") b.aislamiento = true;
            if (tipo == "MedidaMejoraHueco") b.hueco = true;
            if (tipo == "MedidaMejoraInstalaciones") {
                auto& s = dynamic_cast<MedidaMejoraInstalaciones&>(*m);
                b.termicas = s.hay_cambios_instalacionesTermicas_o_iluminacion();
                b.calderaPorBdC = s.hay_cambio_caldera_por_BdC();
                b.solarACS = s.hay_cambios_instalaciones_SolarTermicaACS();
                b.iluminacion = s.hay_cambios_instalaciones_iluminacion();
            }
        }
    }
    // The services branch only when something in the services changes: a services measure
    // that changes nothing leaves the envelope sheets to the envelope measures.
    b.instalaciones = b.termicas || b.calderaPorBdC || b.solarACS || b.iluminacion;
    b.porcentajeRehabilitado = conjunto.porcentaje_envolvente_rehabilitada();
    return b;
}

void Actuacion::crearFicha(const std::string& nombreClase) {
    std::shared_ptr<Ficha> f = fabricaFicha(nombreClase)();
    f->getDocumentacion();  // once per sheet, whatever the chain of kinds
    f->set("actuacion", std::dynamic_pointer_cast<Actuacion>(shared_from_this()));
    f->get_parametros_calculo();
}

void Actuacion::calculo() {
    if (texto(proyecto(), "programa") == "Residencial")
        calculoResidencial();
    else
        calculoTerciario();
}

void Actuacion::crearFichas(std::vector<std::string> (*eleccion)(const Banderas&)) {
    auto c = conjunto();
    if (!c) throw ErrorDatosCae("La actuación no tiene conjunto de medidas");
    const auto nombres = eleccion(banderasDe(*c));
    for (const auto& n : nombres) fabricaFicha(n);  // every kind known before anything changes
    // A new run replaces the sheets of the last one (the server would get both otherwise).
    for (const auto& f : fichas()) f->delete_();
    for (const auto& n : nombres) crearFicha(n);
}

void Actuacion::calculoResidencial() {
    crearFichas(&fichasResidencial);
}

void Actuacion::calculoTerciario() {
    crearFichas(&fichasTerciario);
}

// --- submission

std::string motivoRespuesta(const Respuesta& r) {
    if (r && r.json->is_object() && r.json->contains("error")) {
        const nlohmann::json& error = (*r.json)["error"];
        // An error with an empty text is still an error: the answer has no figures to read.
        const std::string texto = error.is_string() ? error.get<std::string>() : error.dump();
        return texto.empty() ? "el servidor devuelve un error sin motivo" : texto;
    }
    // An error status is a failure whatever the reply holds, figures among them.
    if (esEstadoDeError(r.estado)) {
        const std::string palabras = palabrasDelServidor(r);
        return "estado HTTP " + std::to_string(r.estado) +
               (palabras.empty() ? "" : ": " + palabras);
    }
    if (!r) return r.fallo.empty() ? "sin respuesta" : r.fallo;
    const nlohmann::json& j = *r.json;
    if (!j.is_object()) return "la respuesta no es un mapa";
    for (const char* k : {"precioCAEkWh", "ahorroEnergetico"}) {
        if (!j.contains(k)) return std::string("la respuesta no trae ") + k;
        if (!j[k].is_number()) return std::string("la respuesta trae ") + k + " no numérico";
    }
    return "";
}

std::string motivoSinCertificar(const Respuesta& r) {
    if (!r.sinAcceso.empty()) return r.sinAcceso;
    const std::string motivo = motivoRespuesta(r);
    if (motivo.empty()) return motivo;
    if (esEstadoDeError(r.estado))
        return "el servidor de certificados " + textoEstadoDeError(r, "la ficha");
    if (!r) return motivo;  // no answer to read: the failure names the address
    if (r.json->is_object() && r.json->contains("error"))
        return "el servidor de certificados rechaza la ficha (detalle: " + motivo + ")";
    return "el servidor de certificados no ha dado las cifras de la ficha: " + motivo;
}

ResultadoEnvio Actuacion::conexionServidorCaes(
    const nlohmann::json& profile, const std::optional<std::string>& token, bool aceptado,
    const std::optional<std::filesystem::path>& rutaInforme, const AjustesServidores& ajustes) {
    ResultadoEnvio res;
    const auto lista = fichas();
    // Without a token every sheet needs the query account's secrets: a missing one stops the
    // submission before anything is made, logged or posted.
    if (!token && !lista.empty()) comprobarSecretosConsulta(ajustes);
    const nlohmann::json proyectoDatos = get_dict_datos();
    nlohmann::json perfil = profile;
    if (perfil.is_null() || perfil.empty()) {
        perfil = {{"username", usuarioConsulta},
                  {"first_name", "Usuario"},
                  {"last_name", "Consulta"},
                  {"id", 47309},
                  {"email", ajustes.caes.email}};
    }
    if (lista.empty()) {
        res.respuesta = nlohmann::json{{"error", "No hay ficha estandard para esta actuación"}};
        return res;
    }
    std::string propietario = "{}", representante = "{}";
    if (aceptado) {
        auto dueno = proyecto().relacionado<PropietarioAhorro>("propietarioAhorro");
        if (!dueno) throw ErrorDatosCae("Aceptado sin propietario del ahorro en el proyecto");
        propietario = textoJson(dueno->get_dict_datos());
        if (auto rep = dueno->relacionado<RepresentanteAhorro>("representante"))
            representante = textoJson(rep->get_dict_datos());
    }
    // Every sheet's map before the first post: a sheet that cannot give one stops it all.
    std::vector<std::string> mapas;
    for (const auto& f : lista) mapas.push_back(textoJson(f->get_dict_datos()));
    const std::string textoPerfil = textoJson(perfil), textoProyecto = textoJson(proyectoDatos);
    for (std::size_t i = 0; i < lista.size(); ++i) {
        Ficha& f = *lista[i];
        const Formulario form = {{"profile", textoPerfil},
                                 {"proyecto", textoProyecto},
                                 {"ficha", mapas[i]},
                                 {"propietarioAhorro", propietario},
                                 {"representante", representante},
                                 {"propietarioInicial", "{}"},
                                 {"aceptado", textoBandera(aceptado)}};
        Respuesta r = postCreacionActuacionCae(form, token, rutaInforme, ajustes, &res.lineas);
        const std::string motivo = motivoRespuesta(r);
        if (motivo.empty()) {
            f.set("preciokWh", (*r.json)["precioCAEkWh"].get<double>());
            f.set("ahorroEnergetico", (*r.json)["ahorroEnergetico"].get<double>());
        } else {
            f.set("preciokWh", 0.0);
            f.set("ahorroEnergetico", "-");
            res.lineas.push_back("Error en la respuesta del servidor: " + texto(f, "codigo") +
                                 ": " + motivo);
            res.sinCertificar.push_back({texto(f, "codigo"), motivoSinCertificar(r)});
        }
        res.respuesta = r.json;
    }
    return res;
}

}  // namespace norv::interfazQiv::caes
