// Fans, pumps and cooling towers: keyword values, host codes, host rows and
// the checks that keep a row writable.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace pa = qv4z::posiciones::auxiliar;

namespace {

// Row positions shared by fans, pumps and towers; the rest come from the kind.
constexpr int kPotencia = 4, kHoras = 7, kPrimerCoeficiente = 8, kServicio = 12, kTemporadaACS = 13,
              kTemporadaCal = 14, kTemporadaRef = 15, kFraccionSinDemanda = 16,
              kSoloConDemanda = 18;
// Must equal the length of `kCamposEscalones`, which the import loop indexes up to this count.
constexpr int kPasos = 10;

// A mode's code is its position in one of these two lists; `listaModos` picks the list from the
// type.
constexpr const char* kListaModosConstante = "listadoOpcionesConsumoBombasOVentiladores";
constexpr const char* kListaModosVariable =
    "listadoOpcionesConsumoBombasOVentiladoresCaudalVariable";

}  // namespace

// The order carries meaning: the index is the position in the row's step list, gives the load in
// the consumption (index 0 is 10 %), and index - 1 is the step that the validator compares with.
// Reordering the names would change all three.
const char* const kCamposEscalones[10] = {
    "fraccionPotenciaEscalon10Porc", "fraccionPotenciaEscalon20Porc",
    "fraccionPotenciaEscalon30Porc", "fraccionPotenciaEscalon40Porc",
    "fraccionPotenciaEscalon50Porc", "fraccionPotenciaEscalon60Porc",
    "fraccionPotenciaEscalon70Porc", "fraccionPotenciaEscalon80Porc",
    "fraccionPotenciaEscalon90Porc", "fraccionPotenciaEscalon100Porc"};

namespace {

// Coefficient i sits at row item 8 + i, so `c1` to `c4` take items 8 to 11 in this order.
const char* const kCoeficientes[] = {"c1", "c2", "c3", "c4"};

// The step list is item 17 and the zone item 19 of a row of 20; item 18 between them is the flag
// `kSoloConDemanda`. The type text must equal the host's entry exactly, because `listaModos`
// compares whole texts.
const PoliticaEquipoGT kVentiladores{"ventiladores",
                                     "listadoOpcionesVentiladores",
                                     "listadoOpcionesServicioVentiladores",
                                     "Ventilador de caudal constante",
                                     17,
                                     19,
                                     20,
                                     "VentilationFan",
                                     "TypeOfFan"};
// Same positions as the fans, so the shared constants for items 12 to 18 hold for both kinds.
const PoliticaEquipoGT kBombas{"bombas",
                               "listadoOpcionesBombas",
                               "listadoOpcionesServicioBombas",
                               "Bomba de caudal constante",
                               17,
                               19,
                               20,
                               "Pump",
                               "TypeOfPump"};
// With no service, seasons, fraction or flag, the step list moves up to item 12 and the zone to
// 13. The constants from `kServicio` on do not apply to this row, so code that uses them first
// tests `listaServicios` for null.
const PoliticaEquipoGT kTorres{"torresRefrigeracion",
                               "listadoOpcionesTorreDeRefrigeracion",
                               nullptr,
                               "Torre de refrigeración: 1 velocidad",
                               12,
                               13,
                               14,
                               nullptr,
                               nullptr};

// An unset or non-text field becomes an empty text, which the callers then look up in a host list
// like any other.
std::string textoDe(const modelo::Dato& d) {
    return d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : std::string();
}

// The position of the first entry whose text is `texto`, or nullopt.
std::optional<std::int64_t> codigo(const char* lista, const std::string& texto) {
    // The list is asked of the host source on each call, and the comparison is exact, accents and
    // capitals included.
    const auto textos = fuenteHost().listaValores(lista);
    for (std::size_t i = 0; i < textos.size(); ++i)
        if (textos[i] == texto) return static_cast<std::int64_t>(i);
    return std::nullopt;
}

// The export uses this strict form, which stops on an unknown text; `validador_tipo` uses `codigo`
// so that it can gather messages instead.
std::int64_t codigoObligado(const modelo::Model& r, const char* lista, const std::string& texto) {
    if (auto c = codigo(lista, texto)) return *c;
    filas::fallo(r, "«" + texto + "» no está en la lista del anfitrión " + lista);
}

// The text at a code of a host list; an error naming the record and the item.
std::string textoDeCodigo(const modelo::Model& r, const char* lista, const Valor& v,
                          std::string_view que) {
    // A bool is refused explicitly, so that true or false cannot stand for code 1 or 0.
    if (!v.esEntero() || v.esBool())
        filas::fallo(r, std::string(que) + ": " + qv4z::extracto(v.repr(40), 40) +
                            " no es un código de la lista " + lista);
    const auto textos = fuenteHost().listaValores(lista);
    const auto i = v.comoEntero();
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // index. A list of 3 entries accepts codes 0, 1 and 2.
    if (i < 0 || static_cast<std::size_t>(i) >= textos.size())
        filas::fallo(r, std::string(que) + ": el código " + std::to_string(i) +
                            " no está en la lista " + lista + " (" + std::to_string(textos.size()) +
                            " opciones)");
    return textos[static_cast<std::size_t>(i)];
}

// Each kind has a single constant-flow type; any other text, even an empty one, selects the
// variable-flow list.
const char* listaModos(const PoliticaEquipoGT& k, const std::string& tipo) {
    return tipo == k.tipoCaudalConstante ? kListaModosConstante : kListaModosVariable;
}

// A step item: an empty text (the host's blank step) reads as no value, so
// validation names the missing step instead of the import failing.
void leerEscalon(modelo::Model& r, const Valor& v, const char* campo) {
    // Setting null also clears a fraction left from an earlier read. Any other item has to convert
    // to a number.
    if (v.esTexto() && v.comoTexto().empty())
        r.set(campo, nullptr);
    else
        r.set(campo, filas::numero(v, r, campo));
}

}  // namespace

// --- kinds ------------------------------------------------------------------------

const PoliticaEquipoGT& EquipoElectricoGranTerciario::politica() const {
    // A record that is only the base or a mode part has no kind, so whatever needs lists or row
    // positions stops here.
    filas::fallo(*this, "no es un ventilador, una bomba ni una torre de refrigeración");
}
// The kind and the mode part share one virtual base, so this override also answers when a mode
// part calls `politica()`.
const PoliticaEquipoGT& Ventilador::politica() const {
    return kVentiladores;
}
const PoliticaEquipoGT& Bomba::politica() const {
    return kBombas;
}
const PoliticaEquipoGT& TorreRefrigeracion::politica() const {
    return kTorres;
}

// The text comes from the field that the mode part's constructor fills, so it is empty for a
// record without a mode part.
std::string EquipoElectricoGranTerciario::modoDefinicion() const {
    return textoDe(get("modoDefinicion"));
}

// --- keyword values ---------------------------------------------------------------

void EquipoElectricoGranTerciario::aplicarValores(const modelo::Valores& kw) {
    Instalacion::aplicarValores(kw);
    // Only keys present in `kw` are written; the other fields keep their values.
    for (const char* c : {"tipo", "servicio"})
        if (auto* v = filas::clave(kw, c)) set(c, *v);
    // Virtual call: the mode part takes its own keys after the common ones.
    aplicarValoresModo(kw);
}

// A record without a mode part takes the common keys only.
void EquipoElectricoGranTerciario::aplicarValoresModo(const modelo::Valores&) {}

// This text is looked up in the host's mode lists on export, so it must match an entry there
// letter by letter.
EquipoElectricoGranTerciarioConocido::EquipoElectricoGranTerciarioConocido() {
    set("modoDefinicion", "Conocido (Ensayado/justificado)");
}
void EquipoElectricoGranTerciarioConocido::aplicarValoresModo(const modelo::Valores& kw) {
    filas::tomarNumeros(*this, kw, {"consumo"});
}

EquipoElectricoGranTerciarioEstimado::EquipoElectricoGranTerciarioEstimado() {
    set("modoDefinicion", "Estimado");
}
// The two finer modes call this first and then add their own fields.
void EquipoElectricoGranTerciarioEstimado::aplicarValoresModo(const modelo::Valores& kw) {
    filas::tomarNumeros(*this, kw, {"potencia", "numeroHorasHayDemanda"});
    // The flag has to be stored before the test below reads it, so that one call can bring the
    // flag together with season and fraction. If `kw` lacks the flag, the value already in the
    // record decides.
    if (auto* v = filas::clave(kw, "funcionaCuandoNoHayDemanda"))
        set("funcionaCuandoNoHayDemanda", *v);
    // Season and fraction count only while it runs without demand.
    if (get("funcionaCuandoNoHayDemanda").verdad())
        filas::tomarNumeros(*this, kw, {"numeroHorasTemporada", "fraccionPotenciaNoHayDemanda"});
}

// The constructor of the plain estimate, a virtual base, runs earlier and sets "Estimado"; this
// later value replaces it.
EquipoElectricoGranTerciarioEstimadoPorEscalones::
    EquipoElectricoGranTerciarioEstimadoPorEscalones() {
    set("modoDefinicion", "Estimado por escalones");
}
void EquipoElectricoGranTerciarioEstimadoPorEscalones::aplicarValoresModo(
    const modelo::Valores& kw) {
    // Takes power, hours and the running conditions; the ten fractions come on top.
    EquipoElectricoGranTerciarioEstimado::aplicarValoresModo(kw);
    for (const char* c : kCamposEscalones) filas::tomarNumeros(*this, kw, {c});
}

// Replaces the "Estimado" set by the base constructor, as in the step mode.
EquipoElectricoGranTerciarioEstimadoPorCurva::EquipoElectricoGranTerciarioEstimadoPorCurva() {
    set("modoDefinicion", "Estimado por curva");
}
void EquipoElectricoGranTerciarioEstimadoPorCurva::aplicarValoresModo(const modelo::Valores& kw) {
    EquipoElectricoGranTerciarioEstimado::aplicarValoresModo(kw);
    for (const char* c : kCoeficientes) filas::tomarNumeros(*this, kw, {c});
}

// --- host codes -------------------------------------------------------------------

std::int64_t EquipoElectricoGranTerciario::exportarAAplicacionQivTipo() const {
    return codigoObligado(*this, politica().listaTipos, textoDe(get("tipo")));
}

std::int64_t EquipoElectricoGranTerciario::exportarAAplicacionQivModoDefinicion() const {
    // The list depends on the type: a pump of type "Bomba de caudal constante" is coded in the
    // constant-flow list, any other pump type in the variable-flow one. The code alone does not
    // identify a mode without its type.
    return codigoObligado(*this, listaModos(politica(), textoDe(get("tipo"))), modoDefinicion());
}

std::int64_t EquipoElectricoGranTerciario::exportarAAplicacionQivServicio() const {
    const char* lista = politica().listaServicios;
    // The exporter tests for the service list before calling, so a tower gets here only through a
    // direct call.
    if (!lista) filas::fallo(*this, "una torre de refrigeración no cubre ningún servicio");
    return codigoObligado(*this, lista, textoDe(get("servicio")));
}

// Needs `datosOriginalQiv` to be set already, which `importarDeQiv` does first.
void EquipoElectricoGranTerciario::importarDeQivTipo() {
    const Valor& fila = getValor("datosOriginalQiv");
    set("tipo", textoDeCodigo(*this, politica().listaTipos,
                              filas::item(fila, pa::tipo, *this, "tipo"), "tipo"));
}

void EquipoElectricoGranTerciario::importarDeQivServicio() {
    const char* lista = politica().listaServicios;
    // Item 12 of a tower row is the step list, so it must not be read as a service code.
    if (!lista) return;
    const Valor& fila = getValor("datosOriginalQiv");
    set("servicio",
        textoDeCodigo(*this, lista, filas::item(fila, kServicio, *this, "servicio"), "servicio"));
}

modelo::Errores EquipoElectricoGranTerciario::validador_tipo() {
    auto errores = getListaErroresDeDescriptor("tipo");
    // When the field's own check fails, the list lookups are skipped, so one bad type is not
    // reported twice.
    if (!errores.empty()) return errores;
    const auto& k = politica();
    const std::string tipo = textoDe(get("tipo"));
    // The mode is checked only for a known type, because the type chooses the mode list.
    if (!codigo(k.listaTipos, tipo))
        errores.push_back("El tipo «" + tipo + "» no está entre los tipos del anfitrión");
    else if (!codigo(listaModos(k, tipo), modoDefinicion()))
        errores.push_back("El modo de definición «" + modoDefinicion() +
                          "» no es válido para el tipo «" + tipo + "»");
    // Checked independently of the type: an unknown type together with an unknown service gives
    // two messages.
    if (k.listaServicios && !codigo(k.listaServicios, textoDe(get("servicio"))))
        errores.push_back("El servicio «" + textoDe(get("servicio")) +
                          "» no está entre los servicios del anfitrión");
    return errores;
}

// --- host row ---------------------------------------------------------------------

Valor EquipoElectricoGranTerciario::exportarAAplicacionQiv() {
    const auto& k = politica();
    // Items are pushed strictly by position, so each push below fixes the index of all later ones.
    // Fans and pumps end with 20 items, towers with 14, as `tamano` says in their policies.
    Valor fila = Valor::lista();
    fila.push(valorDe(*this, "nombre"));
    fila.push(Valor(k.tipoInstalacion));
    // The consumption is worked out here, so an estimate with a missing input stops the export
    // before a row exists.
    fila.push(filas::textoNumero(consumo()));
    fila.push(Valor(exportarAAplicacionQivTipo()));
    // Item 4 is the place of the power, blank until an estimate fills it.
    fila.push(Valor(""));
    fila.push(Valor::bytes(""));
    fila.push(Valor(exportarAAplicacionQivModoDefinicion()));
    // Items 7 to 11: the hours and the four curve coefficients.
    for (int i = kHoras; i < kServicio; ++i) fila.push(Valor(""));
    if (k.listaServicios) {
        fila.push(Valor(exportarAAplicacionQivServicio()));
        // Items 13 to 16: the three season lengths and the fraction without demand.
        for (int i = kTemporadaACS; i <= kFraccionSinDemanda; ++i) fila.push(Valor::bytes(""));
    }
    // Ten blank steps keep the nested list at full length in modes without steps.
    Valor pasos = Valor::lista();
    for (int i = 0; i < kPasos; ++i) pasos.push(Valor::bytes(""));
    fila.push(pasos);
    // Item 18 starts as 1, meaning that it runs only with demand; the estimate may set it to 0.
    if (k.listaServicios) fila.push(Valor(1));
    fila.push(Valor(nombreZona()));
    // Has to come last: the mode parts overwrite items by index, so every position must exist by
    // now.
    completarFila(fila);
    return fila;
}

// A known record keeps the blanks, since its consumption is already in the row.
void EquipoElectricoGranTerciario::completarFila(Valor&) {}

void EquipoElectricoGranTerciario::importarDeQiv(const Valor& datosOriginalQiv) {
    // An empty argument leaves the stored row in place, so calling with one reads that row again.
    if (datosOriginalQiv.esSecuencia() && !datosOriginalQiv.empty())
        set("datosOriginalQiv", datosOriginalQiv);
    // This is a copy, so the references taken from it below stay valid while `set` changes the
    // record.
    const Valor fila = getValor("datosOriginalQiv");
    if (!fila.esSecuencia() || fila.empty())
        filas::fallo(*this, "no tiene fila del anfitrión que leer");
    set("nombre", filas::item(fila, pa::nombre, *this, "nombre"));
    importarDeQivTipo();
    // Must run before the mode part, which picks the season item by the service.
    importarDeQivServicio();
    // The zone is the last item in both layouts, 19 or 13, so -1 serves every kind. An item that
    // is not text is looked up as an empty name.
    const Valor& zona = filas::item(fila, -1, *this, "zona");
    set("zona", padre()->getZona(zona.esTexto() ? zona.comoTexto() : std::string()));
    importarDeQivDatosConcretos();
}

// Without a mode part there is no telling which items to read, so this does not pass silently as
// `completarFila` does.
void EquipoElectricoGranTerciario::importarDeQivDatosConcretos() {
    sinGancho(*this, "importarDeQivDatosConcretos");
}

// Takes the consumption straight from the row; the estimate's items are not read.
void EquipoElectricoGranTerciarioConocido::importarDeQivDatosConcretos() {
    set("consumo", filas::numeroItem(getValor("datosOriginalQiv"), pa::consumo, *this, "consumo"));
}

void EquipoElectricoGranTerciarioEstimado::completarFila(Valor& fila) {
    fila[kPotencia] = filas::textoCampo(*this, "potencia");
    fila[kHoras] = filas::textoCampo(*this, "numeroHorasHayDemanda");
    // In a tower row items 12 and 13 are steps and zone and the row ends at 13, so writing further
    // would overwrite them or run past the end.
    if (!politica().listaServicios) return;  // a tower row carries no more
    // Season and fraction keep the exporter's blanks, even if the record still holds values for
    // them.
    if (!get("funcionaCuandoNoHayDemanda").verdad()) {
        fila[kSoloConDemanda] = Valor(1);
        return;
    }
    const std::string servicio = textoDe(get("servicio"));
    // Each service has its own season item. With "Refrigeración" and 3000 h, item 15 gets the
    // hours and items 13 and 14 an empty text.
    const std::pair<int, const char*> temporadas[] = {
        {kTemporadaCal, "Calefacción"}, {kTemporadaRef, "Refrigeración"}, {kTemporadaACS, "ACS"}};
    bool conocido = false;
    for (const auto& [pos, s] : temporadas) conocido = conocido || servicio == s;
    // For any other service no season item is touched, so the hours do not reach the row.
    if (conocido)
        for (const auto& [pos, s] : temporadas)
            fila[pos] =
                servicio == s ? filas::textoCampo(*this, "numeroHorasTemporada") : Valor("");
    fila[kSoloConDemanda] = Valor(0);
    fila[kFraccionSinDemanda] = filas::textoCampo(*this, "fraccionPotenciaNoHayDemanda");
}

void EquipoElectricoGranTerciarioEstimado::importarDeQivDatosConcretos() {
    const Valor& fila = getValor("datosOriginalQiv");
    set("potencia", filas::numeroItem(fila, kPotencia, *this, "potencia"));
    set("numeroHorasHayDemanda", filas::numeroItem(fila, kHoras, *this, "numeroHorasHayDemanda"));
    if (!politica().listaServicios) return;  // a tower reads no more
    // The host flag has the opposite sense of the field: 0 gives true, and 1 or any other number
    // gives false.
    const bool sinDemanda =
        filas::numeroItem(fila, kSoloConDemanda, *this, "funcionaCuandoNoHayDemanda") == 0.0;
    set("funcionaCuandoNoHayDemanda", sinDemanda);
    // Season and fraction are then neither read nor cleared.
    if (!sinDemanda) return;
    set("fraccionPotenciaNoHayDemanda",
        filas::numeroItem(fila, kFraccionSinDemanda, *this, "fraccionPotenciaNoHayDemanda"));
    const std::string servicio = textoDe(get("servicio"));
    // Mirrors the table in `completarFila`. A service without a season item gives -1, and the
    // season field stays as it was.
    const int pos = servicio == "Calefacción"     ? kTemporadaCal
                    : servicio == "Refrigeración" ? kTemporadaRef
                    : servicio == "ACS"           ? kTemporadaACS
                                                  : -1;
    if (pos >= 0)
        set("numeroHorasTemporada", filas::numeroItem(fila, pos, *this, "numeroHorasTemporada"));
}

// Used both for the row and for the consumption; the order follows `kCamposEscalones`.
std::vector<Valor>
EquipoElectricoGranTerciarioEstimadoPorEscalones::arrayFraccionPotenciaEscalones() const {
    std::vector<Valor> res;
    for (const char* c : kCamposEscalones) res.push_back(filas::textoCampo(*this, c));
    return res;
}

void EquipoElectricoGranTerciarioEstimadoPorEscalones::completarFila(Valor& fila) {
    // For a tower the base call returns early, but only from itself, so the steps below are still
    // written.
    EquipoElectricoGranTerciarioEstimado::completarFila(fila);
    Valor pasos = Valor::lista();
    for (auto& t : arrayFraccionPotenciaEscalones()) pasos.push(std::move(t));
    // Replaces the blank list as a whole, at item 17 for fans and pumps and item 12 for towers.
    fila[politica().pasos] = pasos;
}

void EquipoElectricoGranTerciarioEstimadoPorEscalones::importarDeQivDatosConcretos() {
    EquipoElectricoGranTerciarioEstimado::importarDeQivDatosConcretos();
    // The steps are a list inside the row: first the list is fetched by the kind's position, then
    // each step by its index.
    const Valor& pasos =
        filas::item(getValor("datosOriginalQiv"), politica().pasos, *this, "escalones");
    for (int i = 0; i < kPasos; ++i)
        leerEscalon(*this, filas::item(pasos, i, *this, kCamposEscalones[i]), kCamposEscalones[i]);
}

void EquipoElectricoGranTerciarioEstimadoPorCurva::completarFila(Valor& fila) {
    EquipoElectricoGranTerciarioEstimado::completarFila(fila);
    // Items 8 to 11 lie before the point where the two layouts part, so this holds for towers too.
    for (int i = 0; i < 4; ++i)
        fila[kPrimerCoeficiente + i] = filas::textoCampo(*this, kCoeficientes[i]);
}

void EquipoElectricoGranTerciarioEstimadoPorCurva::importarDeQivDatosConcretos() {
    EquipoElectricoGranTerciarioEstimado::importarDeQivDatosConcretos();
    const Valor& fila = getValor("datosOriginalQiv");
    // Reads the same four items that `completarFila` writes; each must be a number, with no
    // allowance for blanks as in the steps.
    for (int i = 0; i < 4; ++i)
        set(kCoeficientes[i],
            filas::numeroItem(fila, kPrimerCoeficiente + i, *this, kCoeficientes[i]));
}

// --- checks -----------------------------------------------------------------------

modelo::Errores EquipoElectricoGranTerciarioEstimado::validador_numeroHorasTemporada() {
    // The rule depends on the record's flag, so the descriptor's limits are adjusted just before
    // its standard check runs.
    auto& d = getInstanciaDescriptor("numeroHorasTemporada");
    if (!get("funcionaCuandoNoHayDemanda").verdad()) {
        // When the equipment stops with the demand, a leftover season value is not checked at all.
        d.required = false;
        return {};
    }
    d.required = true;
    // The season includes the hours with demand: with 3000 h of demand, a season of 2500 h is
    // refused. If those hours are missing, the minimum is left as it stands.
    if (auto h = filas::numeroCampo(*this, "numeroHorasHayDemanda")) d.min = *h;
    return getListaErroresDeDescriptor("numeroHorasTemporada");
}

modelo::Errores EquipoElectricoGranTerciarioEstimado::validador_fraccionPotenciaNoHayDemanda() {
    auto& d = getInstanciaDescriptor("fraccionPotenciaNoHayDemanda");
    // The fraction is obligatory exactly when the flag is true; otherwise the check ends with no
    // errors.
    d.required = get("funcionaCuandoNoHayDemanda").verdad();
    if (!d.required) return {};
    return getListaErroresDeDescriptor("fraccionPotenciaNoHayDemanda");
}

modelo::Errores TorreRefrigeracionEstimada::validador_funcionaCuandoNoHayDemanda() {
    // Agrees with the export, where a tower row has no item for the flag, the season or the
    // fraction.
    if (get("funcionaCuandoNoHayDemanda").verdad()) return {"Solo funciona cuando hay demanda"};
    return {};
}

// Each step from 20 % on may not draw less than the step before (equal passes).
modelo::Validador validadorEscalonGranTerciario(int paso) {
    // The step number is captured by value because the validator is called after this function has
    // returned. It must be at least 1, as the step before is read at index paso - 1.
    return [paso](modelo::Model& r, const modelo::Kwargs&) {
        auto& d = r.getInstanciaDescriptor(kCamposEscalones[paso]);
        // With paso = 1 and the 10 % step at 0.2, a 20 % step of 0.15 is refused and 0.2 passes.
        // If the step before has no value, the minimum is not changed.
        if (auto anterior = filas::numeroCampo(r, kCamposEscalones[paso - 1])) d.min = *anterior;
        return r.getListaErroresDeDescriptor(kCamposEscalones[paso]);
    };
}

}  // namespace norv::interfazQiv
