#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pe = qv4z::posiciones::datosEnvolvente;

namespace {

// A new list holding the same items (the items themselves shared).
Valor copiaLista(const Valor& v) {
    return v.esSecuencia() ? Valor::lista(v.comoLista()) : Valor::lista();
}

// Runs one step; when it fails, the records it set aside leave the error list again.
template <class F>
void paso(Proyecto& p, F&& hacer) {
    const auto n = static_cast<std::ptrdiff_t>(p.erroresExportacion.size());
    const auto motivos = p.motivosExportacion;
    try {
        hacer();
    } catch (...) {
        p.erroresExportacion.erase(p.erroresExportacion.begin() + n, p.erroresExportacion.end());
        p.motivosExportacion = motivos;
        throw;
    }
}

// Replaces one position of the snapshot's envelope list: a new list, the
// four positions there even when the snapshot's was short.
void ponerEnvolvente(Proyecto& p, int posicion, Valor lista) {
    Qiv& q = snapshot(p);
    const Valor leida = q.datosEnvolvente();
    Valor envolvente = copiaLista(leida);
    while (envolvente.size() < static_cast<std::size_t>(pe::zonas) + 1)
        envolvente.push(Valor::lista());
    envolvente[posicion] = std::move(lista);
    listaConFormaLeida("datosEnvolvente", envolvente, leida);
    q.set("datosEnvolvente", envolvente);
}

void pasoEnvolvente(Proyecto& p, int posicion) {
    paso(p, [&] { ponerEnvolvente(p, posicion, arrayEnvolventeAplicacionQiv(p, posicion)); });
}

}  // namespace

// --- the construction lists set aside ---------------------------------------------------

ListasComposicionesAparte::ListasComposicionesAparte(Qiv& q)
    : qiv_(q),
      nombres_(q.listadoNombresSistemasConstrutivos()),
      composiciones_(q.listadoComposicionesCerramientos()) {
    q.set("listadoNombresSistemasConstrutivos", copiaLista(nombres_));
    q.set("listadoComposicionesCerramientos", copiaLista(composiciones_));
    indice_ = std::make_unique<IndiceComposicionesQiv>(q);
}

ListasComposicionesAparte::~ListasComposicionesAparte() {
    indice_.reset();
    if (conservadas_) return;
    qiv_.set("listadoNombresSistemasConstrutivos", nombres_);
    qiv_.set("listadoComposicionesCerramientos", composiciones_);
}

// --- builders ---------------------------------------------------------------------------

Valor datosAdminAplicacionQiv(Proyecto& p) {
    // Each record is written first and checked after: one that fails is
    // written all the same, and listed.
    auto& admin = registroDe<DatosAdministrativos>(p, "datosAdministrativos");
    Valor datos = admin.exportarAAplicacionQiv();
    if (!admin.esCorrecto()) p.erroresExportacion.push_back(admin.shared_from_this());
    auto& cliente = registroDe<DatosCliente>(p, "datosCliente");
    datos = cliente.exportarAAplicacionQiv(datos);
    if (!cliente.esCorrecto()) p.erroresExportacion.push_back(cliente.shared_from_this());
    auto& certificador = registroDe<DatosCertificador>(p, "datosCertificador");
    datos = certificador.exportarAAplicacionQiv(datos);
    if (!certificador.esCorrecto()) p.erroresExportacion.push_back(certificador.shared_from_this());
    return datos;
}

// Patterns that fail their check are left out and listed: the elements and
// openings naming them write "Sin patrón".
std::pair<Valor, Valor> patronesSombraAplicacionQiv(Proyecto& p) {
    Valor datosSombras = Valor::lista();
    Valor nuevoListado = Valor::lista({Valor::tupla({kSinPatronSombra, kSinPatronSombra})});
    for (const auto& r : p.relacionados("patronesSombra")) {
        auto patron = std::dynamic_pointer_cast<PatronSombra>(r);
        if (!patron) continue;
        if (!patronSombraExportable(*patron)) {
            p.erroresExportacion.push_back(patron);
            continue;
        }
        datosSombras.push(patron->exportarAAplicacionQiv());
        const Valor nombre = patron->getValor("nombre");
        nuevoListado.push(Valor::tupla({nombre, nombre}));
    }
    return {datosSombras, nuevoListado};
}

Valor instalacionesAplicacionQiv(Proyecto& p) {
    const Valor listas = p.getArrayAplicacionQivInstalaciones();
    Valor res = Valor::lista();
    for (std::size_t i = 0; i < listas.size(); ++i)
        res.push(conFilasConservadas(p, listaInstalaciones(static_cast<int>(i)),
                                     listas[static_cast<int>(i)]));
    return res;
}

void construirCasoBase(Proyecto& p, ListasExportacion& l) {
    if (!p.getDiccErrores().empty()) p.erroresExportacion.push_back(p.shared_from_this());
    l.datosAdmin = datosAdminAplicacionQiv(p);
    l.version = version(p);
    l.datosGen = registroDe<DatosGenerales>(p, "datosGenerales").exportarAAplicacionQiv();
    std::tie(l.datosSombras, l.nuevoListadoSombras) = patronesSombraAplicacionQiv(p);
    l.datosEnvolvente = arraysEnvolventeAplicacionQiv(p);
    l.datosInstalaciones = instalacionesAplicacionQiv(p);
}

void ponerComoSeLeyo(Qiv& q, const char* nombre, Valor v) {
    // The general data against the host's own list: the snapshot's holds the page's figures as
    // numbers.
    if (std::string_view(nombre) == "datosGen") {
        listaConFormaLeida(nombre, v, q.datosGenLeidos());
    } else if (std::string_view(nombre) == "datosAnalisis") {
        // Cost rows by measure: the export lists them set by set, the host as they came.
        const modelo::Dato& leido = q.get(nombre);
        if (leido.esValor()) analisisEconomicoConFormaLeida(v, leido.valor());
    } else {
        const modelo::Dato& leido = q.get(nombre);
        if (leido.esValor()) listaConFormaLeida(nombre, v, leido.valor());
    }
    q.set(nombre, std::move(v));
}

void guardarListas(Qiv& q, const ListasExportacion& l) {
    const std::pair<const char*, const Valor*> listas[] = {
        {"version", &l.version},
        {"datosAdmin", &l.datosAdmin},
        {"datosGen", &l.datosGen},
        {"datosSombras", &l.datosSombras},
        {"nuevoListadoSombras", &l.nuevoListadoSombras},
        {"datosEnvolvente", &l.datosEnvolvente},
        {"datosInstalaciones", &l.datosInstalaciones},
        {"listadoConjuntosMMUsuario", &l.listadoConjuntosMMUsuario},
        {"datosAnalisis", &l.datosAnalisis},
        {"configuracionInforme", &l.configuracionInforme},
        {"diccInformacionExtra", &l.diccInformacionExtra},
    };
    // The version text is the project's own, rebuilt from its number and programme.
    for (const auto& [nombre, valor] : listas)
        if (!valor->esNone())
            nombre == std::string_view("version") ? q.set(nombre, *valor)
                                                  : ponerComoSeLeyo(q, nombre, *valor);
}

// --- steps ------------------------------------------------------------------------------

void exportarAAplicacionQivCasoBase(Proyecto& p) {
    Qiv& q = snapshot(p);
    ListasExportacion l;
    paso(p, [&] {
        ListasComposicionesAparte composiciones(q);
        construirCasoBase(p, l);
        composiciones.conservar();
    });
    guardarListas(q, l);
}

void exportarAAplicacionDatosAdmin(Proyecto& p) {
    paso(p, [&] { ponerComoSeLeyo(snapshot(p), "datosAdmin", datosAdminAplicacionQiv(p)); });
}

void exportarAAplicacionQivDatosGenerales(Proyecto& p) {
    Qiv& q = snapshot(p);
    const Valor datosGen = registroDe<DatosGenerales>(p, "datosGenerales").exportarAAplicacionQiv();
    q.set("version", version(p));
    ponerComoSeLeyo(q, "datosGen", datosGen);
}

void exportarAAplicacionQivPatronesSombra(Proyecto& p) {
    paso(p, [&] {
        const auto [datosSombras, nuevoListado] = patronesSombraAplicacionQiv(p);
        ponerComoSeLeyo(snapshot(p), "datosSombras", datosSombras);
        ponerComoSeLeyo(snapshot(p), "nuevoListadoSombras", nuevoListado);
    });
}

void exportarAAplicacionQivCerramientos(Proyecto& p) {
    paso(p, [&] {
        ListasComposicionesAparte composiciones(snapshot(p));
        const Valor lista = arrayEnvolventeAplicacionQiv(p, pe::elementos);
        composiciones.conservar();
        ponerEnvolvente(p, pe::elementos, lista);
    });
}

void exportarAAplicacionQivHuecos(Proyecto& p) {
    pasoEnvolvente(p, pe::huecos);
}

void exportarAAplicacionQivPuentesTermicos(Proyecto& p) {
    pasoEnvolvente(p, pe::puentesTermicos);
}

void exportarAAplicacionQivZonas(Proyecto& p) {
    pasoEnvolvente(p, pe::zonas);
}

void exportarAAplicacionQivInstalaciones(Proyecto& p) {
    paso(p, [&] {
        ponerComoSeLeyo(snapshot(p), "datosInstalaciones", instalacionesAplicacionQiv(p));
    });
}

// --- read-out ---------------------------------------------------------------------------

std::vector<ErrorExportacion> getErroresExportacion(Proyecto& p) {
    std::vector<ErrorExportacion> res;
    for (const auto& r : p.erroresExportacion) {
        ErrorExportacion e{&r->clase(), r, {}};
        try {
            e.errores = r->getDiccErrores();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& x) {
            // A check that cannot run says so in the record's line.
            e.errores[kErroresEscritura].push_back(x.what());
        }
        if (auto m = p.motivosExportacion.find(r.get()); m != p.motivosExportacion.end()) {
            for (const auto& motivo : m->second.escritura)
                e.errores[kErroresEscritura].push_back(motivo);
            for (const auto& valor : m->second.noGuardados)
                e.errores[kValoresNoGuardados].push_back(valor);
        }
        res.push_back(std::move(e));
    }
    return res;
}

namespace {

// A record is listed once, with every reason.
Proyecto::MotivosExportacion& motivosDe(Proyecto& p, const std::shared_ptr<modelo::Model>& r) {
    if (std::find(p.erroresExportacion.begin(), p.erroresExportacion.end(), r) ==
        p.erroresExportacion.end())
        p.erroresExportacion.push_back(r);
    return p.motivosExportacion[r.get()];
}

}  // namespace

void anotarFalloExportacion(Proyecto& p, const std::shared_ptr<modelo::Model>& registro,
                            const std::string& motivo) {
    motivosDe(p, registro).escritura.push_back(motivo);
}

void anotarValorNoGuardado(Proyecto& p, const std::shared_ptr<modelo::Model>& registro,
                           const std::string& valor) {
    motivosDe(p, registro).noGuardados.push_back(valor);
}

bool seDejaFueraDelAnfitrion(const modelo::Model& r) {
    return !r.esInstanciaDe<Proyecto>() && !r.esInstanciaDe<DatosAdministrativos>() &&
           !r.esInstanciaDe<DatosCliente>() && !r.esInstanciaDe<DatosCertificador>();
}

bool fueraDelAnfitrion(const ErrorExportacion& e) {
    if (e.errores.count(kErroresEscritura)) return true;
    // Values are noted only on records that were written.
    return seDejaFueraDelAnfitrion(*e.registro) && !e.errores.count(kValoresNoGuardados);
}

namespace {

// How the user reads a record's kind: the project's data records as their checks and the
// host's pages name them, an envelope element by the host's kind, contact and definition mode;
// an opening, a thermal bridge, an installation or its tank as such; any other record by its
// class.
std::string tipoRegistroLegible(const ErrorExportacion& e) {
    const modelo::Model& r = *e.registro;
    const std::pair<bool, const char*> datos[] = {
        {r.esInstanciaDe<DatosAdministrativos>(), "Datos administrativos"},
        {r.esInstanciaDe<DatosCliente>(), "Datos del cliente"},
        {r.esInstanciaDe<DatosCertificador>(), "Datos del técnico certificador"},
        {r.esInstanciaDe<DatosGenerales>(), "Datos del edificio"},
        {r.esInstanciaDe<DatosInforme>(), "Datos del informe"},
        {r.esInstanciaDe<PreciosEnergia>(), "Precios de la energía"},
    };
    for (const auto& [es, etiqueta] : datos)
        if (es) return etiqueta;
    const auto texto = [&r](const char* campo) {
        const modelo::Dato& d = r.get(campo);
        return d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : std::string();
    };
    if (r.esInstanciaDe<Cerramiento>()) {
        const std::string tipo = texto("tipo"), contacto = texto("enContactoCon"),
                          modo = texto("modoDefinicionU");
        if (!tipo.empty() && !contacto.empty() && !modo.empty())
            return tipo + " (" + contacto + ", " + modo + ")";
    }
    // An opening by its definition mode, as the host's page of openings shows it.
    if (r.esInstanciaDe<Hueco>()) {
        const std::string modo = texto("tipo");
        return modo.empty() ? std::string("Hueco") : "Hueco (" + modo + ")";
    }
    if (r.esInstanciaDe<PuenteTermico>()) return "Puente térmico";
    // An installation is told by its name; a tank, which has none, by its generator's.
    if (r.esInstanciaDe<Instalacion>()) return "Instalación";
    if (r.esInstanciaDe<DepositoAcumulacion>()) {
        const auto g = r.getRegistro("equipoGeneracion");
        const modelo::Dato* n = g ? &g->get("nombre") : nullptr;
        return n && n->esValor() && n->valor().esTexto() ? "Depósito de «" + n->valor().str() + "»"
                                                         : std::string("Depósito de acumulación");
    }
    return e.clase ? e.clase->nombre() : r.nombreClase();
}

// "Fachada (aire, Estimadas) «Fachada ático»:": the record's kind as the user reads it, and the
// name when the record has one (the project itself is told by its kind alone). A record of a
// set's measure (an installation of its services measure) names the set too: the project's
// record of its name is another.
std::string cabeceraRegistro(const ErrorExportacion& e) {
    std::string linea = tipoRegistroLegible(e);
    const modelo::Dato& nombre = e.registro->get("nombre");
    if (nombre.esValor() && nombre.valor().esTexto() && !nombre.valor().crudo().empty())
        linea += " «" + nombre.valor().str() + "»";
    const auto medida = e.registro->get("medida").registro();
    if (const auto conjunto = medida ? medida->get("conjunto").registro() : nullptr)
        linea += " del conjunto «" + conjunto->getText("nombre") + "»";
    return linea + ":";
}

}  // namespace

std::string textoErrorExportacion(const ErrorExportacion& e) {
    std::string linea = cabeceraRegistro(e);
    for (const auto& [campo, errores] : e.errores)
        for (const auto& texto : errores) linea += " " + texto;
    if (e.errores.empty()) linea += " no ha pasado sus comprobaciones.";
    return linea;
}

std::vector<std::string> avisosExportacion(Proyecto& p) {
    std::vector<std::string> lineas;
    for (const auto& e : getErroresExportacion(p))
        if (fueraDelAnfitrion(e)) lineas.push_back(textoErrorExportacion(e));
    return lineas;
}

std::vector<std::string> avisosGuardado(Proyecto& p) {
    std::vector<std::string> lineas;
    for (const auto& e : getErroresExportacion(p)) {
        const auto valores = e.errores.find(kValoresNoGuardados);
        if (valores == e.errores.end()) continue;
        std::string linea = cabeceraRegistro(e);
        for (const auto& texto : valores->second) linea += " " + texto;
        lineas.push_back(std::move(linea));
    }
    return lineas;
}

}  // namespace norv::interfazQiv
