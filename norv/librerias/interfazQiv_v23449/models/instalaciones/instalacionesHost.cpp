// The installation's owner, zone and consumption; the generator part with its
// host row; the constant-efficiency generator's block; the tanks' UA values
// and host blocks.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/valoresTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pg = qv4z::posiciones::generador;

namespace {

// Zone name written in a row when the installation has no zone record, which stands for the whole
// building.
constexpr const char* kEdificioObjeto = "Edificio Objeto";

// Services of the six installation-type words, in their order of test: the host's rating's.
constexpr const auto& kPalabras = pg::kPalabras;

// Joins a field prefix and the service's suffix: "servicio" with Servicio::ACS gives
// "servicioACS". Code that loops over the services relies on the fields being named this way.
std::string campo(const char* prefijo, Servicio s) {
    return std::string(prefijo) + sufijo(s);
}

// The owning project of an installation: `proyecto`, else the project of the
// set of its measure.
std::shared_ptr<Proyecto> proyectoDe(const modelo::Model& r) {
    // The direct link wins over the one through the measure. If neither leads to a project the
    // function throws, so callers can use the result without a null test.
    if (auto p = r.getRegistro<Proyecto>("proyecto")) return p;
    if (auto medida = r.getRegistro("medida")) {
        if (auto conjunto = medida->getRegistro("conjunto"))
            if (auto p = conjunto->getRegistro<Proyecto>("proyecto")) return p;
    }
    filas::fallo(r, "no pertenece a ningún proyecto ni a una medida de un conjunto con proyecto");
}

// Null means that the installation serves the whole building, not that data is missing.
std::shared_ptr<Zona> zonaDe(const modelo::Model& r) {
    return r.getRegistro<Zona>("zona");
}

std::string dosDecimales(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0.2f", x);
    return buf;
}

}  // namespace

// --- shared readers ----------------------------------------------------------

namespace filas {

// Returns a pointer into kw, valid only while kw lives unchanged. Null means the key was not
// given, which callers treat differently from a key given with an empty value: the former leaves
// the field as it is.
const modelo::Dato* clave(const modelo::Valores& kw, std::string_view k) {
    for (const auto& [nombre, v] : kw)
        if (nombre == k) return &v;
    return nullptr;
}

// What a failure calls `que`: a field of the record by its label, as the user reads it.
std::string comoSeLeeInstalacion(const modelo::Model& r, std::string_view que) {
    const modelo::Campo* c = r.clase().campo(que);
    return c ? "«" + c->descriptor().etiqueta() + "»" : std::string(que);
}

// A Dato may hold something other than a plain value, such as a linked record; that is refused
// before the number is read.
double numeroClave(const modelo::Model& r, const modelo::Dato& d, std::string_view que) {
    if (!d.esValor()) fallo(r, comoSeLeeInstalacion(r, que) + " no es un número");
    return numero(d.valor(), r, que);
}

// Fields are set one by one, so if a later key is not a number, the earlier ones have already been
// stored.
void tomarNumeros(modelo::Model& r, const modelo::Valores& kw,
                  std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (auto* v = clave(kw, c)) r.set(c, numeroClave(r, *v, c));
}

// Stores the given data without conversion, so a wrong type is not noticed here as it would be in
// tomarNumeros.
void tomarTal(modelo::Model& r, const modelo::Valores& kw,
              std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (auto* v = clave(kw, c)) r.set(c, *v);
}

// An unnamed tank borrows its generator's name and reads "depósito de «Caldera 1»". With neither
// name nor generator, the class name and record id are used, so a message still identifies the
// record.
std::string nombreDe(const modelo::Model& r) {
    const modelo::Dato& n = r.get("nombre");
    std::string nombre = n.esValor() && n.valor().esTexto() ? n.valor().comoTexto() : "";
    if (nombre.empty()) {
        // A tank names itself by its generator.
        if (auto g = r.getRegistro("equipoGeneracion")) return "depósito de " + nombreDe(*g);
        return r.nombreClase() + " " + std::to_string(r.id());
    }
    return "«" + qv4z::extracto(nombre) + "»";
}

// Always throws; callers rely on it to end a branch without a return. The wording of the prefix is
// matched by motivoEscritura in the export, so the two must change together.
void fallo(const modelo::Model& r, const std::string& motivo) {
    throw modelo::ErrorModelo("Instalación " + nombreDe(r) + ": " + motivo);
}

modelo::Errores errorTipoGenerador(const modelo::Model& r) {
    const modelo::Dato& t = r.get("tipo");
    return {"El tipo de generador (" +
            (t.esValor() ? t.valor().strEnMensaje() : t.reprEnMensaje()) +
            ") no está bien definido."};
}

// The required flag is changed on this record's own descriptor and stays so after the call. When
// the field is not required the result is empty without checking whatever value it holds.
modelo::Errores condicional(modelo::Model& r, const char* campo, bool obligatorio) {
    r.getInstanciaDescriptor(campo).required = obligatorio;
    return obligatorio ? r.getListaErroresDeDescriptor(campo) : modelo::Errores{};
}

// Makes the current value of one field the lower limit of the other before checking it: with
// `minimo` at 40, `maximo` is checked against a min of 40. If `minimo` holds no number, the limit
// already on the descriptor stays in force.
modelo::Errores noMenorQue(modelo::Model& r, const char* maximo, const char* minimo) {
    if (auto x = numeroCampo(r, minimo)) r.getInstanciaDescriptor(maximo).min = *x;
    return r.getListaErroresDeDescriptor(maximo);
}

// Negative positions count from the end: with 10 elements, -1 reads element 9, while -11 falls
// before the start and fails. The result refers into `fila`, so it must not outlive it.
const Valor& item(const Valor& fila, int i, const modelo::Model& r, std::string_view que) {
    if (!fila.esSecuencia())
        fallo(r, comoSeLeeInstalacion(r, que) + ": la fila del anfitrión no es una lista");
    const auto n = static_cast<long long>(fila.size());
    const long long j = i < 0 ? n + i : i;
    if (j < 0 || j >= n)
        fallo(r, comoSeLeeInstalacion(r, que) + ": falta el elemento " + std::to_string(i) +
                     " (la lista tiene " + std::to_string(n) + ")");
    return fila[j];
}

// A boolean is rejected before the host's number reader sees it, so that true cannot pass for 1.
std::optional<double> numeroOpt(const Valor& v) {
    if (v.esBool()) return std::nullopt;
    return qv4z::cifraDelAnfitrion(v);
}

// As numeroOpt, but a missing number becomes a CifraIlegible that names the field and the record.
// The test on "depósito" is about Spanish grammar: "del depósito de «X»" against "de la
// instalación «X»".
double numero(const Valor& v, const modelo::Model& r, std::string_view que) {
    if (auto x = numeroOpt(v)) return *x;
    const modelo::Campo* c = r.clase().campo(que);
    const std::string quien = nombreDe(r);
    throw qv4z::CifraIlegible(
        (c ? "el dato «" + c->descriptor().etiqueta() + "»" : std::string(que)) +
            (quien.starts_with("depósito") ? " del " : " de la instalación ") + quien,
        v);
}

// Takes the efficiency from the row's list of seasonal values, which the host rates, and turns to
// the typed block only if that entry is absent or no number. With 92.5 in the list and 90 in the
// block, the result is 92.5.
double rendimientoQueCalifica(const modelo::Model& r, int servicio, std::string_view campo,
                              const Valor& bloque, int i) {
    const Valor& fila = r.getValor("datosOriginalQiv");
    const Valor& rendimientos = item(fila, pg::rendimientos, r, "rendimientos");
    if (rendimientos.esSecuencia() && rendimientos.size() > static_cast<std::size_t>(servicio))
        if (const auto x = numeroOpt(rendimientos[servicio])) return *x;
    return numeroItem(bloque, i, r, campo);
}

// Gives back the text of the original row as long as the field still holds the value that was
// imported, so an untouched record is exported with its digits as typed. If the row has 92.5 rated
// and "92.50" typed, a field still at 92.5 yields "92.50"; once it is changed to 95, the text of
// 95 is written.
Valor textoRendimiento(const modelo::Model& r, std::string_view campo, int servicio, int posicion,
                       int i) {
    const Valor& fila = r.getValor("datosOriginalQiv");
    // Returns null for a row or inner list that is too short, so a record never read from the host
    // simply falls through to the field's own text.
    const auto enFila = [&fila](int lista, int k) -> const Valor* {
        if (!fila.esSecuencia() || fila.size() <= static_cast<std::size_t>(lista)) return nullptr;
        const Valor& l = fila[lista];
        return l.esSecuencia() && l.size() > static_cast<std::size_t>(k) ? &l[k] : nullptr;
    };
    const Valor* calificado = enFila(pg::rendimientos, servicio);
    const Valor* tecleado = enFila(posicion, i);
    const auto valor = numeroCampo(r, campo);
    // An original entry that is not a number gives an empty optional, which cannot equal the
    // field's value, so the field wins.
    if (calificado && tecleado && valor && numeroOpt(*calificado) == valor) return *tecleado;
    return textoCampo(r, campo);
}

Valor textoNumero(double x) {
    return Valor(qv4z::textoNumero(x));
}

// Looks at the stored type only: a boolean, a link or a non-number yields nothing, and so is not
// mistaken for 0.
std::optional<double> numeroCampo(const modelo::Model& r, std::string_view c) {
    const modelo::Dato& d = r.get(c);
    if (!d.esValor() || !d.valor().esNumero() || d.valor().esBool()) return std::nullopt;
    return d.valor().comoFloat();
}

// An unset field becomes an empty text, which is how the host rows show a blank. Text is passed on
// as it is.
Valor textoCampo(const modelo::Model& r, std::string_view c) {
    const modelo::Dato& d = r.get(c);
    if (!d.esValor() || d.valor().esNone()) return Valor("");
    // "%s": a whole number keeps its digits, a real one its general form.
    if (d.valor().esReal()) return textoNumero(d.valor().comoFloat());
    if (d.valor().esTexto()) return d.valor();
    return Valor(d.valor().str());
}

}  // namespace filas

// --- the installation -----------------------------------------------------------

void Instalacion::aplicarValores(const modelo::Valores& kw) {
    // The project has to be set before the zone below, which is looked up by name in it.
    for (const char* k : {"proyecto", "medida", "nombre"})
        if (auto* v = filas::clave(kw, k)) set(k, *v);
    if (auto* v = filas::clave(kw, "zona")) {
        // Only the direct project link is used here, not the one through a measure, so a zone name
        // given to a measure's installation without a project is an error.
        auto p = getRegistro<Proyecto>("proyecto");
        if (!p) filas::fallo(*this, "una zona por nombre necesita el proyecto");
        set("zona", p->getZona(v->esValor() ? v->valor().strEnMensaje() : ""));
    }
    if (auto* v = filas::clave(kw, "datosOriginalQiv")) set("datosOriginalQiv", *v);
}

std::shared_ptr<Proyecto> Instalacion::padre() const {
    return proyectoDe(*this);
}

// A project's installation reads the project's results, a measure's those of its set. The result
// may be null when the set has not been rated yet, and the caller has to test for that.
std::shared_ptr<qv4z::ObjetoHost> Instalacion::resultados() const {
    if (auto p = getRegistro<Proyecto>("proyecto")) return p->resultados();
    auto medida = getRegistro("medida");
    auto conjunto = medida ? medida->getRegistro("conjunto") : nullptr;
    if (!conjunto) filas::fallo(*this, "no pertenece a ningún proyecto ni conjunto de medidas");
    // The set's results of the improved building: none until the set has them.
    const modelo::Dato& r = conjunto->get("resultados");
    return r.esValor() && r.valor().esObjeto() ? r.valor().comoObjeto() : nullptr;
}

// The name goes into the last element of the generator's host row.
std::string Instalacion::nombreZona() const {
    auto z = zonaDe(*this);
    return z ? z->getText("nombre") : kEdificioObjeto;
}

// Consumption is the covered share of the net demand divided by the seasonal efficiency. The share
// is a percentage and is not divided by 100: 50 % of a demand of 30 at an efficiency of 75 gives
// 50 * 30 / 75 = 20, the same as 15 / 0.75.
double Instalacion::consumo(Servicio s) {
    auto* g = dynamic_cast<EquipoGeneracion*>(this);
    if (!g) filas::fallo(*this, "solo un generador tiene consumo por servicio");
    // Returns before the results are asked for, so a service that is not covered costs nothing
    // even on a building that has not been rated.
    if (!g->cubre(s)) return 0.0;
    const double porcentaje = g->porcCubierta(s);
    auto r = resultados();
    if (!r) filas::fallo(*this, "no hay resultados de la calificación");
    const double demanda = r->get(campo("ddaNeta", s)).comoFloat();
    // A missing efficiency and a zero one are both refused, as either would leave the division
    // without a meaningful result.
    const auto rendimiento = filas::numeroOpt(g->rendEst(s));
    if (!rendimiento || *rendimiento == 0.0)
        filas::fallo(*this,
                     std::string("el rendimiento estacional de ") + sufijo(s) + " falta o es 0");
    return porcentaje * demanda / *rendimiento;
}

// --- the generator part ------------------------------------------------------------

void EquipoGeneracion::aplicarValoresGenerador(const modelo::Valores& kw) {
    // Services go first because the areas below are taken only for services that cubre already
    // reports. An area given for a service not covered is ignored without an error.
    for (Servicio s : kServicios)
        if (auto* v = filas::clave(kw, campo("servicio", s))) set(campo("servicio", s), *v);
    for (Servicio s : kServicios) {
        const std::string sup = campo("sup", s);
        if (auto* v = filas::clave(kw, sup); v && cubre(s))
            set(sup, filas::numeroClave(*this, *v, sup));
    }
    for (const char* k : {"combustible", "tipo"})
        if (auto* v = filas::clave(kw, k)) set(k, *v);
}

bool EquipoGeneracion::cubre(Servicio s) const {
    return get(campo("servicio", s)).verdad();
}

// Passes the coverage as the required flag of this check: the area is mandatory exactly when its
// service is covered.
modelo::Errores EquipoGeneracion::validadorSuperficie(Servicio s) {
    return getListaErroresDeDescriptor(campo("sup", s), cubre(s));
}

// All three flags must match a word. A combination that has none returns nullopt, and the host row
// then gets an empty type and empty coverage pairs.
std::optional<std::string> EquipoGeneracion::tipoInstalacion() const {
    const bool acs = cubre(Servicio::ACS), cal = cubre(Servicio::Cal), ref = cubre(Servicio::Ref);
    for (const auto& p : kPalabras)
        if (p.acs == acs && p.cal == cal && p.ref == ref) return std::string(p.palabra);
    return std::nullopt;
}

// Anything that is not text, or not one of the known words, leaves the three services as they
// were; in an array import those are the ones given by the list.
void EquipoGeneracion::getServiciosCubiertosDesdeDatosOriginalQiv(const Valor& tipoInstalacion) {
    if (!tipoInstalacion.esTexto()) return;
    const std::string palabra = tipoInstalacion.comoTexto();
    for (const auto& p : kPalabras) {
        if (palabra != p.palabra) continue;
        set("servicioACS", p.acs);
        set("servicioCal", p.cal);
        set("servicioRef", p.ref);
        return;
    }
}

// Needs the services and the zone already set: the first decide which pairs are read, the second
// gives the area that percentages refer to.
void EquipoGeneracion::getSuperficiesCubiertasDesdeDatosOriginalQiv(const Valor& arraySuperficies) {
    const double referencia = superficieReferencia();
    for (Servicio s : kServicios) {
        const std::string sup = campo("sup", s);
        // The pair of a service not covered is not even looked at, and its area becomes 0.0 so
        // that it adds nothing to the owner's totals.
        if (!cubre(s)) {
            set(sup, 0.0);
            continue;
        }
        // The service as the user reads it, as the host's rating names the same figure.
        static constexpr const char* kServicioLeido[] = {"ACS", "calefacción", "refrigeración"};
        // The enum value is used as an index, both for this name and for the pair in the row, so
        // Servicio must keep the order hot water, heating, cooling.
        const std::string que =
            std::string("la cobertura de ") + kServicioLeido[static_cast<int>(s)];
        const Valor& par = filas::item(arraySuperficies, static_cast<int>(s), *this, que);
        // The host rates the area it holds, typed apart from the share or not: the share only
        // stands in where it holds none (left blank), and is needed only then. One typed that is
        // no number the host refuses, and so does the plug-in, by the same name.
        const Valor& area = filas::item(par, pg::coberturaArea, *this, que);
        const bool sinArea = qv4z::cifraEnBlanco(area);
        std::optional<double> p;
        // The share is read when it is needed or when something was typed in it. That guarantees a
        // value in `p` whenever the area is blank, which the calculation below depends on.
        if (sinArea || !qv4z::cifraEnBlanco(filas::item(par, pg::coberturaPorcentaje, *this, que)))
            p = filas::numeroItem(par, pg::coberturaPorcentaje, *this, que);
        // Also applies when the area is given and the share will not be used: 120 is refused
        // either way.
        if (p && (*p < 0.0 || *p > 100.0))
            filas::fallo(
                *this, que + ": el porcentaje " + qv4z::textoNumero(*p) + " no está entre 0 y 100");
        // The share is rounded before it is multiplied, which can change the result: 33.333 % of
        // 200 m² is taken as 33.33 % and gives 66.66, not 66.67.
        if (sinArea)
            set(sup, qv4z::redondear(qv4z::redondear(*p, 2) * referencia / 100.0, 2));
        else
            set(sup, filas::numero(area, *this,
                                   std::string("la superficie cubierta de ") +
                                       kServicioLeido[static_cast<int>(s)]));
    }
}

// The zone's area if there is a zone, otherwise the project's. Import and export must share this
// reference, or a share would not survive the round trip.
double EquipoGeneracion::superficieReferencia() const {
    if (auto z = zonaDe(*this)) return z->getFloat("superficie");
    return superficieTotal();
}

double EquipoGeneracion::superficieTotal() const {
    return proyectoDe(*this)->getFloat("superficie");
}

// Share of the reference area, in percent: 60 m² in a zone of 80 m² gives 75. An area without a
// number counts as 0 %, but a reference of 0 is an error because the share is then undefined.
double EquipoGeneracion::porcCubierta(Servicio s) const {
    const auto area = filas::numeroCampo(*this, campo("sup", s));
    if (!area) return 0.0;
    const double referencia = superficieReferencia();
    if (referencia == 0.0) filas::fallo(*this, "la superficie de referencia es 0");
    return *area / referencia * 100.0;
}

// The same area measured against the whole building: 60 m² in a building of 200 m² gives 30,
// though it is 75 % of an 80 m² zone. Without a zone both shares coincide, so the other method is
// used.
double EquipoGeneracion::porcCubiertaGlobal(Servicio s) const {
    if (!zonaDe(*this)) return porcCubierta(s);
    const double total = superficieTotal();
    if (total == 0.0) filas::fallo(*this, "la superficie del edificio es 0");
    return getFloat(campo("sup", s)) / total * 100.0;
}

// One pair of texts per service, area first and then share, both with two decimals: ["60.00",
// "75.00"]. A service not covered keeps its place with two empty texts, as the import finds the
// pairs by position.
Valor EquipoGeneracion::getArrayCobertura() const {
    const auto palabra = tipoInstalacion();
    Valor res = Valor::lista();
    for (Servicio s : kServicios) {
        // The pairs follow the word: no word, no pair.
        if (palabra && cubre(s))
            res.push(Valor::lista({Valor(dosDecimales(getFloat(campo("sup", s)))),
                                   Valor(dosDecimales(porcCubierta(s)))}));
        else
            res.push(Valor::lista({Valor(""), Valor("")}));
    }
    return res;
}

// One entry per service, empty where it is not covered. A covered service whose efficiency is no
// number stops the whole row; the owner's export then notes the failure.
Valor EquipoGeneracion::getArrayRendimientosEstacionales() {
    Valor res = Valor::lista();
    for (Servicio s : kServicios) {
        if (!cubre(s)) {
            res.push(Valor(""));
            continue;
        }
        const Valor r = rendEst(s);
        const auto x = filas::numeroOpt(r);
        if (!x)
            filas::fallo(*this, std::string("el rendimiento estacional de ") + sufijo(s) +
                                    " no es un número: " + qv4z::extracto(r.repr(40)));
        res.push(qv4z::redondear(*x, 2));
    }
    return res;
}

// An unset mode gives an empty text, so the row keeps its element.
std::string EquipoGeneracion::modoDefinicion() const {
    const modelo::Dato& m = get("modoDefinicion");
    return m.esValor() && m.valor().esTexto() ? m.valor().comoTexto() : "";
}

std::shared_ptr<DepositoAcumulacion> EquipoGeneracion::depositoAcumulacion() const {
    return relacionado<DepositoAcumulacion>("depositoAcumulacion");
}

namespace {

// The three words are those the tank classes write into their blocks, and have to stay equal to
// them for an exported tank to be read again. An unknown mode returns null and leaves the error to
// the caller.
std::shared_ptr<DepositoAcumulacion> depositoDeModo(const Valor& modo) {
    const std::string texto = modo.esTexto() ? modo.comoTexto() : "";
    if (texto == "Por defecto") return modelo::crear<DepositoAcumulacionDefecto>();
    if (texto == "Estimado") return modelo::crear<DepositoAcumulacionEstimado>();
    if (texto == "Conocido") return modelo::crear<DepositoAcumulacionConocido>();
    return nullptr;
}

// The block [false] is what the export writes for a generator without a tank.
bool esSinDeposito(const Valor& bloque) {
    return bloque == Valor::lista({false});
}

}  // namespace

// Fills the generator from a host row in a fixed order: the services and the zone come before the
// areas, and the services also decide which efficiencies are read and whether a tank is expected.
void EquipoGeneracion::importarGeneradorDeQiv(const Valor& datosOriginalQiv) {
    // None or an empty sequence does not overwrite the stored row, so the method can be called to
    // read again the row saved earlier.
    if (!datosOriginalQiv.esNone() && !(datosOriginalQiv.esSecuencia() && datosOriginalQiv.empty()))
        set("datosOriginalQiv", datosOriginalQiv);
    const Valor fila = getValor("datosOriginalQiv");
    if (!fila.esSecuencia() || fila.size() < pg::tamanoMinimo)
        filas::fallo(*this, "la fila del generador no tiene sus " +
                                std::to_string(pg::tamanoMinimo) +
                                " elementos: " + qv4z::extracto(fila.repr(80), 80));
    set("nombre", filas::item(fila, pg::nombre, *this, "nombre"));
    // Must come before the areas, the efficiencies and the tank test, which all ask cubre.
    getServiciosCubiertosDesdeDatosOriginalQiv(filas::item(fila, pg::servicio, *this, "servicio"));
    set("combustible", filas::item(fila, pg::combustible, *this, "combustible"));
    // The zone is resolved before the areas because a share without an area is a percentage of
    // that zone's surface.
    const Valor& zona = filas::item(fila, pg::zona, *this, "zona");
    if (!zona.esTexto()) filas::fallo(*this, "la zona no es un texto: " + zona.repr(40));
    set("zona", proyectoDe(*this)->getZona(zona.comoTexto()));
    getSuperficiesCubiertasDesdeDatosOriginalQiv(
        filas::item(fila, pg::cobertura, *this, "cobertura"));
    importarDeQivDatosConcretos();
    // Only rows that cover hot water carry a tank block, so for the others the import ends here.
    if (!cubre(Servicio::ACS)) return;
    // The block adds one element to the minimum row. Without this check, a short row would have
    // its next element read as a tank.
    if (fila.size() < pg::tamanoMinimo + 1)
        filas::fallo(*this, "cubre ACS y su fila no tiene el bloque del depósito");
    const Valor& bloque = filas::item(fila, pg::acumulacion, *this, "depósito");
    if (esSinDeposito(bloque)) return;
    const Valor& modo = filas::item(bloque, 5, *this, "modo del depósito");
    auto deposito = depositoDeModo(modo);
    if (!deposito)
        filas::fallo(*this, "modo de depósito desconocido: " + qv4z::extracto(modo.repr(40)));
    // The tank record exists before its block has been read. If reading fails it is deleted before
    // the error goes on, so that no half-filled tank is left behind.
    try {
        deposito->importarDeQiv(bloque);
    } catch (...) {
        deposito->delete_();
        throw;
    }
    // Linked only after a successful read. The cast is needed because shared_from_this returns a
    // pointer to the model base, not to the generator.
    deposito->set("equipoGeneracion",
                  std::dynamic_pointer_cast<EquipoGeneracion>(shared_from_this()));
}

// The order of the pushes below is the row layout that importarGeneradorDeQiv reads by position,
// so an element can be neither moved nor left out.
Valor EquipoGeneracion::exportarGeneradorAAplicacionQiv() {
    const bool acs = cubre(Servicio::ACS);
    Valor bloqueDeposito;
    if (acs) {
        auto d = depositoAcumulacion();
        // Covering hot water without a tank still needs a block, and [false] fills the place.
        bloqueDeposito = d ? d->exportarAAplicacionQiv() : Valor::lista({false});
    }
    const auto palabra = tipoInstalacion();
    auto* instalacion = dynamic_cast<Instalacion*>(this);
    if (!instalacion) filas::fallo(*this, "el generador no es una instalación");
    Valor fila = Valor::lista();
    fila.push(valorDe(*this, "nombre"));
    // Without a matching word the element is pushed empty, so those after it keep their positions.
    fila.push(palabra ? Valor(*palabra) : Valor());
    fila.push(getArrayRendimientosEstacionales());
    fila.push(valorDe(*this, "tipo"));
    fila.push(valorDe(*this, "combustible"));
    fila.push(getArrayCobertura());
    fila.push(Valor(modoDefinicion()));
    fila.push(getDatosConcretosParaExportarAAplicacionQiv());
    // The tank block goes in before the zone. The zone is therefore the last element in both
    // cases, but its index counted from the start is one higher with hot water.
    if (acs) fila.push(bloqueDeposito);
    fila.push(Valor(instalacion->nombreZona()));
    return fila;
}

// --- the constant-efficiency generator ------------------------------------------------

EquipoRendimientoConstante::EquipoRendimientoConstante() {
    set("modoDefinicion", "Conocido (Ensayado/justificado)");
    set("tipo", "Equipo de Rendimiento Constante");
}

// The mode and type are set again after the given values, because aplicarValoresGenerador would
// take a "tipo" from them; this class has only one valid type.
void EquipoRendimientoConstante::aplicarValores(const modelo::Valores& kw) {
    aplicarValoresGenerador(kw);
    Instalacion::aplicarValores(kw);
    set("modoDefinicion", "Conocido (Ensayado/justificado)");
    set("tipo", "Equipo de Rendimiento Constante");
    // Runs after the services have been applied, since an efficiency is taken only where its
    // service is covered.
    for (Servicio s : kServicios) {
        const std::string rend = campo("rend", s) + "Conocido";
        if (auto* v = filas::clave(kw, rend); v && cubre(s))
            set(rend, filas::numeroClave(*this, *v, rend));
    }
}

modelo::Errores EquipoRendimientoConstante::validador_tipo() {
    if (get("tipo") == modelo::Dato("Equipo de Rendimiento Constante")) return {};
    return filas::errorTipoGenerador(*this);
}

modelo::Errores EquipoRendimientoConstante::validadorRendConocido(Servicio s) {
    if (!cubre(s)) return {};
    // Required for this one check only; the declaration stays as it is.
    return getListaErroresDeDescriptor(campo("rend", s) + "Conocido", true);
}

// A field that holds no plain value comes back as None, which consumo and the base array of
// efficiencies then refuse as not being a number.
Valor EquipoRendimientoConstante::rendEst(Servicio s) {
    const modelo::Dato& d = get(campo("rend", s) + "Conocido");
    return d.esValor() ? d.valor() : Valor();
}

// Its efficiencies at `posicion` of its row: item 2, which the host rates, or its block.
Valor EquipoRendimientoConstante::rendimientosEn(int posicion) {
    // The service's index is used twice, for the rated list and for the list at `posicion`,
    // because both hold one entry per service in the same order.
    Valor res = Valor::lista();
    for (Servicio s : kServicios) {
        const int i = static_cast<int>(s);
        res.push(cubre(s)
                     ? filas::textoRendimiento(*this, campo("rend", s) + "Conocido", i, posicion, i)
                     : Valor(""));
    }
    return res;
}

// Writes texts instead of the rounded numbers of the generic generator, so an efficiency that was
// not changed leaves the row as it came in.
Valor EquipoRendimientoConstante::getArrayRendimientosEstacionales() {
    return rendimientosEn(pg::rendimientos);
}

// The rated list is preferred to the block for each covered service; a service not covered keeps
// the value its field already has.
void EquipoRendimientoConstante::importarDeQivDatosConcretos() {
    const Valor& bloque = filas::item(getValor("datosOriginalQiv"), pg::bloque, *this, "bloque");
    for (Servicio s : kServicios) {
        if (!cubre(s)) continue;
        const std::string rend = campo("rend", s) + "Conocido";
        const int i = static_cast<int>(s);
        set(rend, filas::rendimientoQueCalifica(*this, i, rend, bloque, i));
    }
}

Valor EquipoRendimientoConstante::getDatosConcretosParaExportarAAplicacionQiv() {
    return rendimientosEn(pg::bloque);
}

// --- tanks ------------------------------------------------------------------------------

namespace {

// Tank block: [true, volume, high T, low T, UA, mode, ...by mode].
namespace bloqueDeposito {
// Elements 0 to 5 are common to the three modes, and cabecera writes them in this order.
[[maybe_unused]] constexpr int volumen = 1, temperaturaAlta = 2, temperaturaBaja = 3, uA = 4,
                               modo = 5;
// From element 6 on, the meaning depends on the mode: thickness for an estimated tank, multiplier
// for a default one. The mode must be known before these are read.
constexpr int espesorEstimado = 6, aislanteEstimado = 7, multiplicadorEstimado = 8;
constexpr int multiplicadorDefecto = 6;
}  // namespace bloqueDeposito
namespace bd = bloqueDeposito;

struct Conductividad {
    const char* aislante;
    double lambda;  // W/(m·K)
};
// The names are compared character by character, accents and capitals included, with the text
// stored in tipoAislamiento, so changing one here makes tanks that hold the old text fail as an
// unknown insulation.
constexpr Conductividad kConductividades[] = {
    {"Poliuretano Rígido", 0.02},      {"Espuma de Poliuretano", 0.024},
    {"Poliuretano Proyectado", 0.024}, {"Resina de Melanina", 0.034},
    {"Espuma de Polietileno", 0.035},  {"Lana de Vidrio", 0.036},
    {"Poliestireno", 0.037},           {"Lana Mineral", 0.038},
    {"Espuma Elastomérica", 0.042},    {"Silicato de Calcio", 0.054},
};

// W/(m²·K) in place of λ / thickness for a tank defined by default.
constexpr double kCoeficienteDefecto = 2.1875;

Valor numeroTexto(const modelo::Model& r, const char* c) {
    return filas::textoNumero(r.getFloat(c));
}

// Writes the six common elements; the caller pushes those of its mode after them. The UA is
// calculated here through the virtual uA(), so an unknown insulation or a zero thickness makes
// this throw.
Valor cabecera(const DepositoAcumulacion& d, Valor volumen, const char* modo) {
    return Valor::lista({true, std::move(volumen), numeroTexto(d, "temperaturaAlta"),
                         numeroTexto(d, "temperaturaBaja"), filas::textoNumero(d.uA()),
                         Valor(modo)});
}

}  // namespace

// Outer surface in m² of a cylinder with a radius of 0.5 m, so the base is π·0.25 and the height
// follows from the volume. For 500 l: v = 0.5, h ≈ 0.637, the two ends ≈ 1.571 and the side 2,
// which gives ≈ 3.571 before the multiplier. The ends count even when the volume is 0.
double superficieDeposito(double volumenLitros, double multiplicador) {
    const double v = volumenLitros / 1000.0;
    const double h = v / (std::numbers::pi * 0.25);
    const double s = 2 * std::numbers::pi * 0.25;
    return (s + (2 * std::numbers::pi * 0.5) * h) * multiplicador;
}

// An unknown insulation gives nullopt rather than a default conductivity; the caller turns it into
// an error.
std::optional<double> conductividadAislamiento(std::string_view tipoAislamiento) {
    for (const auto& c : kConductividades)
        if (tipoAislamiento == c.aislante) return c.lambda;
    return std::nullopt;
}

// Starts with an empty list, which the export takes as a sign that there is no host block to give
// back.
DepositoAcumulacion::DepositoAcumulacion() {
    set("datosOriginalQiv", Valor::lista());
}

std::shared_ptr<EquipoGeneracion> DepositoAcumulacion::equipoGeneracion() const {
    return getRegistro<EquipoGeneracion>("equipoGeneracion");
}

// The two temperatures are compared only when each passes its own check; a bad low temperature is
// not reported here. Equal values are refused too: 60 and 60 is an error.
modelo::Errores DepositoAcumulacion::validador_temperaturaAlta() {
    auto errores = getListaErroresDeDescriptor("temperaturaAlta");
    if (!errores.empty()) return errores;
    if (!getListaErroresDeDescriptor("temperaturaBaja").empty()) return {};
    if (getFloat("temperaturaAlta") <= getFloat("temperaturaBaja"))
        return {"La temperatura alta (ºC) debe ser superior a la temperatura baja (ºC)"};
    return {};
}

// A tank with errors does not stop its generator's row: it is reported and another block takes its
// place.
Valor DepositoAcumulacion::exportarAAplicacionQiv() {
    // The UA is read only once the checks have passed.
    if (getDiccErrores().empty()) return bloque();
    // Not silently dropped: the owner's export lists it, and a tank read from
    // the host gives its block back as it came.
    auto g = equipoGeneracion();
    // The cast also covers a tank without a generator, since a null pointer gives null and nothing
    // is reported.
    if (auto* i = dynamic_cast<Instalacion*>(g.get())) {
        try {
            i->padre()->erroresExportacion.push_back(shared_from_this());
        } catch (const modelo::ErrorModelo&) {
            // A generator without an owner has no list to report to.
        }
    }
    // A tank that came from the host keeps its original block, even if its fields have changed
    // since; one created here is written as no tank.
    const Valor original = getValor("datosOriginalQiv");
    if (original.esSecuencia() && !original.empty()) return original;
    return Valor::lista({false});
}

// As for the generator, an empty argument means reading the stored block again. The fields
// themselves are taken by each mode's leerBloque.
void DepositoAcumulacion::importarDeQiv(const Valor& datosOriginalQiv) {
    if (!datosOriginalQiv.esNone() && !(datosOriginalQiv.esSecuencia() && datosOriginalQiv.empty()))
        set("datosOriginalQiv", datosOriginalQiv);
    leerBloque(getValor("datosOriginalQiv"));
}

double DepositoAcumulacionConocido::uA() const {
    return qv4z::redondear(getFloat("uAConocida"), 1);
}

// The header has the UA rounded to one decimal: 1.26 is written as 1.3. A value of 0.04 would
// become 0.0, so element 4 is replaced with its own digits. The volume stays blank, as this mode
// does not use one.
Valor DepositoAcumulacionConocido::bloque() const {
    Valor b = cabecera(*this, Valor(""), "Conocido");
    // A small known UA keeps its own digits rather than a 0.0 the host refuses.
    if (uA() == 0.0) b[bd::uA] = numeroTexto(*this, "uAConocida");
    return b;
}

// The known UA is read from the common element 4, where the other modes write a calculated figure
// that they do not read back.
void DepositoAcumulacionConocido::leerBloque(const Valor& b) {
    set("temperaturaAlta", filas::numeroItem(b, bd::temperaturaAlta, *this, "temperaturaAlta"));
    set("temperaturaBaja", filas::numeroItem(b, bd::temperaturaBaja, *this, "temperaturaBaja"));
    set("uAConocida", filas::numeroItem(b, bd::uA, *this, "uAConocida"));
}

// λ divided by the thickness, times the surface. With 0.02 W/(m·K), 0.05 m and a 500 l tank with
// multiplier 1, that is 0.4 * 3.571 = 1.428, rounded to 1.4. As λ is per metre, the thickness has
// to be in metres.
double DepositoAcumulacionEstimado::uA() const {
    const std::string aislante = getText("tipoAislamiento");
    const auto lambda = conductividadAislamiento(aislante);
    if (!lambda) filas::fallo(*this, "aislante desconocido: " + qv4z::extracto(aislante));
    const double espesor = getFloat("espesorAislamiento");
    if (espesor == 0.0) filas::fallo(*this, "el espesor del aislamiento es 0");
    return qv4z::redondear(
        *lambda / espesor * superficieDeposito(getFloat("volumen"), getFloat("multiplicador")), 1);
}

// The order of the three pushes must match positions 6, 7 and 8 in bloqueDeposito, which
// leerBloque uses.
Valor DepositoAcumulacionEstimado::bloque() const {
    Valor b = cabecera(*this, numeroTexto(*this, "volumen"), "Estimado");
    b.push(numeroTexto(*this, "espesorAislamiento"));
    b.push(valorDe(*this, "tipoAislamiento"));
    b.push(numeroTexto(*this, "multiplicador"));
    return b;
}

// The UA in the block is not read, because uA() calculates it again from these fields.
void DepositoAcumulacionEstimado::leerBloque(const Valor& b) {
    set("volumen", filas::numeroItem(b, bd::volumen, *this, "volumen"));
    set("temperaturaAlta", filas::numeroItem(b, bd::temperaturaAlta, *this, "temperaturaAlta"));
    set("temperaturaBaja", filas::numeroItem(b, bd::temperaturaBaja, *this, "temperaturaBaja"));
    set("espesorAislamiento",
        filas::numeroItem(b, bd::espesorEstimado, *this, "espesorAislamiento"));
    set("tipoAislamiento", filas::item(b, bd::aislanteEstimado, *this, "tipoAislamiento"));
    set("multiplicador", filas::numeroItem(b, bd::multiplicadorEstimado, *this, "multiplicador"));
}

double DepositoAcumulacionDefecto::uA() const {
    return qv4z::redondear(
        kCoeficienteDefecto * superficieDeposito(getFloat("volumen"), getFloat("multiplicador")),
        1);
}

// The multiplier follows the header directly, at position 6, where an estimated tank has its
// thickness.
Valor DepositoAcumulacionDefecto::bloque() const {
    Valor b = cabecera(*this, numeroTexto(*this, "volumen"), "Por defecto");
    b.push(numeroTexto(*this, "multiplicador"));
    return b;
}

// The volume is rounded to two decimals on reading, which the estimated mode does not do. The UA
// is again left out because it follows from the volume and the multiplier.
void DepositoAcumulacionDefecto::leerBloque(const Valor& b) {
    set("volumen", qv4z::redondear(filas::numeroItem(b, bd::volumen, *this, "volumen"), 2));
    set("temperaturaAlta", filas::numeroItem(b, bd::temperaturaAlta, *this, "temperaturaAlta"));
    set("temperaturaBaja", filas::numeroItem(b, bd::temperaturaBaja, *this, "temperaturaBaja"));
    set("multiplicador", filas::numeroItem(b, bd::multiplicadorDefecto, *this, "multiplicador"));
}

}  // namespace norv::interfazQiv
