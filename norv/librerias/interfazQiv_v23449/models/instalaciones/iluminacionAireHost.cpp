// Lighting, primary air and energy contributions: keyword values, field
// checks and their host rows.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// Text stored in modoDefinicion by the constructor and exported as item 8 of the lighting row. It
// is data in the host's row, so changing its wording changes what is exported.
constexpr const char* kConocido = "Conocido(ensayado/justificado)";
constexpr const char* kEstimado = "Estimado";
// The order is part of the row format: the export pushes the shares in this order and the import
// reads them back by index. Swapping two names would exchange their values in rows already
// written.
const char* const kPorcentajes[] = {"porcACS", "porcCal", "porcRef"};
// Order matters here as well, and so does the length: the import reads five energies and expects
// the fuel at index 5. A new entry would move the fuel and needs the counts in the export and the
// import changed with it.
const char* const kEnergias[] = {"energiaGenerada", "calorRecuperadoACS", "calorRecuperadoCal",
                                 "frioRecuperado", "energiaConsumida"};

// Lighting row items.
namespace fi {
// Items 1 (type), 4 (written as an empty text) and 8 (definition mode) have no name here because
// the import does not read them. Power and VEEI are not imported either, since both are worked out
// again on export.
[[maybe_unused]] constexpr int nombre = 0, potencia = 2, veei = 3, superficie = 5,
                               representacion = 6, actividad = 7, concretos = 9, control = 10,
                               zona = 11;
}
// Primary-air row items.
namespace fa {
constexpr int nombre = 0, caudal = 2, recuperador = 3, rendimiento = 4, zona = 5;
}
// Contribution row items.
namespace fc = qv4z::posiciones::contribucion;

// Keeps a given row (not none, not empty); gives the row to read.
const Valor& guardarFila(modelo::Model& r, const Valor& fila) {
    // A none or empty row leaves the stored one untouched, so an import called that way reads
    // again from the row the record already holds. Reading back from the record gives both cases
    // the same source.
    if (!fila.esNone() && !(fila.esSecuencia() && fila.empty())) r.set("datosOriginalQiv", fila);
    return r.getValor("datosOriginalQiv");
}

// The zone of the row's name in the owning project; none for an unknown name.
void leerZona(Instalacion& i, const Valor& fila, int item) {
    // Looks the zone up through padre(), so the installation must already belong to a project when
    // a row is imported. The type test comes before comoTexto(), which needs a text.
    const Valor& nombre = filas::item(fila, item, i, "zona");
    if (!nombre.esTexto()) filas::fallo(i, "la zona no es un texto: " + nombre.repr(40));
    i.set("zona", i.padre()->getZona(nombre.comoTexto()));
}

// True for a stored true alone; a blank flag counts as false.
bool verdad(const modelo::Model& r, const char* c) {
    return r.get(c) == modelo::Dato(true);
}

// Blank and 0.0 both give false. The value is tested for presence before it is dereferenced.
bool distintoDeCero(const modelo::Model& r, const char* c) {
    const auto x = filas::numeroCampo(r, c);
    return x && *x != 0.0;
}

// An empty text reads 0.0.
double numeroOCero(const Valor& v, const modelo::Model& r, const char* que) {
    // The contribution export writes a zero as an empty text, so this restores it: 0.0 goes out as
    // "" and comes back as 0.0. Any other content goes through the usual number reading.
    if (v.esTexto() && v.comoTexto().empty()) return 0.0;
    return filas::numero(v, r, que);
}

}  // namespace

// --- lighting ---------------------------------------------------------------------------

IluminacionConocida::IluminacionConocida() {
    set("modoDefinicion", kConocido);
}
IluminacionEstimada::IluminacionEstimada() {
    set("modoDefinicion", kEstimado);
}

// The control flag has to be taken before the controlled area, because the test below reads the
// flag from the record and not from kw.
void Iluminacion::aplicarValores(const modelo::Valores& kw) {
    Instalacion::aplicarValores(kw);
    filas::tomarNumeros(*this, kw, {"iluminanciaMediaHorizontal"});
    filas::tomarTal(*this, kw, {"controlDeLaIluminacion"});
    filas::tomarNumeros(*this, kw, {"superficie"});
    // With the flag false, a controlled area passed in kw is not taken: a false flag with 40 m²
    // leaves the field as it was.
    if (verdad(*this, "controlDeLaIluminacion"))
        filas::tomarNumeros(*this, kw, {"superficieConControlIluminacion"});
    filas::tomarTal(*this, kw, {"esZonaRepresentacion", "actividad"});
}

void IluminacionConocida::aplicarValores(const modelo::Valores& kw) {
    Iluminacion::aplicarValores(kw);
    filas::tomarNumeros(*this, kw, {"potenciaInstalada"});
}

void IluminacionEstimada::aplicarValores(const modelo::Valores& kw) {
    Iluminacion::aplicarValores(kw);
    filas::tomarTal(*this, kw, {"tipoLampara"});
}

// Daylight control belongs to the "Gran Terciario" programme of the owning project. Under another
// programme a true flag gives one error, and a false or blank flag passes without the declared
// field checks.
modelo::Errores Iluminacion::validador_controlDeLaIluminacion() {
    if (valorDe(*padre(), "programa") != Valor("Gran Terciario")) {
        if (verdad(*this, "controlDeLaIluminacion"))
            return {"No puede haber control de la iluminación por no ser un gran terciario"};
        return {};
    }
    return getListaErroresDeDescriptor("controlDeLaIluminacion");
}

modelo::Errores Iluminacion::validador_superficieConControlIluminacion() {
    const bool control = verdad(*this, "controlDeLaIluminacion");
    // The maximum is set again on each validation with control, as the lit area may have changed
    // since the last one. It must be in place before the check below: with 50 m² lit, 60 m² under
    // control is over the limit. A blank lit area gives no maximum.
    if (control)
        getInstanciaDescriptor("superficieConControlIluminacion").max =
            filas::numeroCampo(*this, "superficie");
    return filas::condicional(*this, "superficieConControlIluminacion", control);
}

modelo::Errores Iluminacion::validador_actividad() {
    // The list is chosen before the descriptor checks run, so an activity is judged against the
    // table for the current kind of zone. After esZonaRepresentacion changes, an activity accepted
    // earlier has to appear in the other table.
    getInstanciaDescriptor("actividad").choices =
        choicesListaHost(verdad(*this, "esZonaRepresentacion") ? "tablaZona2" : "tablaZona1");
    return getListaErroresDeDescriptor("actividad");
}

// Builds the row in the order of the fi positions. The power and the pair at item 9 come from
// virtual methods, so this works on the two concrete kinds and not on a plain Iluminacion.
Valor Iluminacion::exportarAAplicacionQiv() {
    // Without a lit area there is no VEEI to work out: the lit area and the VEEI go back as the
    // host held them.
    const bool sinSuperficie = !filas::numeroCampo(*this, "superficie");
    // Gives an item of the row the host supplied, with none turned into an empty text so that it
    // can be written out.
    const auto guardado = [&](int i) {
        const Valor v = itemDelAnfitrion(*this, i);
        return v.esNone() ? Valor("") : v;
    };
    // The host's blank is returned as it was held only if the stored item is blank too. If the row
    // came with 50 and the area was cleared afterwards, the field's own text is written, so the
    // old 50 does not come back.
    const Valor superficie =
        sinSuperficie && qv4z::cifraEnBlanco(itemDelAnfitrion(*this, fi::superficie))
            ? guardado(fi::superficie)
            : filas::textoCampo(*this, "superficie");
    Valor fila = Valor::lista(
        {valorDe(*this, "nombre"), Valor(tipoInstalacion()), Valor(potencia()),
         sinSuperficie ? guardado(fi::veei) : Valor(veei()), Valor(""), superficie,
         valorDe(*this, "esZonaRepresentacion"), valorDe(*this, "actividad"),
         valorDe(*this, "modoDefinicion"), getDatosConcretosParaExportarAAplicacionQiv()});
    // Item 10 is itself a pair, flag then area, which the import reads at 0 and 1. The zone must
    // follow it to land at item 11.
    fila.push(Valor::lista({valorDe(*this, "controlDeLaIluminacion"),
                            filas::textoCampo(*this, "superficieConControlIluminacion")}));
    fila.push(Valor(nombreZona()));
    return fila;
}

void Iluminacion::importarDeQiv(const Valor& datosOriginalQiv) {
    // The row has to be stored first: importarDeQivDatosConcretos() takes no argument and reads
    // its pair from datosOriginalQiv.
    const Valor& fila = guardarFila(*this, datosOriginalQiv);
    set("nombre", filas::item(fila, fi::nombre, *this, "nombre"));
    // A lit area left blank is none, as the host rates it; typed, it must be a number.
    const Valor& superficie = filas::item(fila, fi::superficie, *this, "superficie");
    set("superficie", qv4z::cifraEnBlanco(superficie)
                          ? modelo::Dato()
                          : modelo::Dato(filas::numero(superficie, *this, "superficie")));
    set("esZonaRepresentacion",
        filas::item(fila, fi::representacion, *this, "esZonaRepresentacion"));
    set("actividad", filas::item(fila, fi::actividad, *this, "actividad"));
    leerZona(*this, fila, fi::zona);
    const Valor& control = filas::item(fila, fi::control, *this, "control de la iluminación");
    set("controlDeLaIluminacion", filas::item(control, 0, *this, "controlDeLaIluminacion"));
    // Without control the second item of the pair is not read, so it may be blank, and the field
    // keeps what it held.
    if (verdad(*this, "controlDeLaIluminacion"))
        set("superficieConControlIluminacion",
            filas::numeroItem(control, 1, *this, "superficieConControlIluminacion"));
    importarDeQivDatosConcretos();
}

// The pair depends on the definition mode, which the base class does not have, so both concrete
// kinds override this. The body has no return and relies on sinGancho not coming back.
Valor Iluminacion::getDatosConcretosParaExportarAAplicacionQiv() const {
    sinGancho(*this, "getDatosConcretosParaExportarAAplicacionQiv");
}
void Iluminacion::importarDeQivDatosConcretos() {
    sinGancho(*this, "importarDeQivDatosConcretos");
}

// Power first, then illuminance; the import below reads them by the same indexes.
Valor IluminacionConocida::getDatosConcretosParaExportarAAplicacionQiv() const {
    return Valor::lista({filas::textoCampo(*this, "potenciaInstalada"),
                         filas::textoCampo(*this, "iluminanciaMediaHorizontal")});
}

void IluminacionConocida::importarDeQivDatosConcretos() {
    const Valor& par = filas::item(getValor("datosOriginalQiv"), fi::concretos, *this, "datos");
    set("potenciaInstalada", filas::numeroItem(par, 0, *this, "potenciaInstalada"));
    set("iluminanciaMediaHorizontal",
        filas::numeroItem(par, 1, *this, "iluminanciaMediaHorizontal"));
}

// The lamp type stands where the known kind puts its power, so item 9 can be understood only
// together with the mode at item 8. The import does not check that mode: an instance of the right
// class must have been chosen beforehand.
Valor IluminacionEstimada::getDatosConcretosParaExportarAAplicacionQiv() const {
    return Valor::lista({filas::textoCampo(*this, "tipoLampara"),
                         filas::textoCampo(*this, "iluminanciaMediaHorizontal")});
}

void IluminacionEstimada::importarDeQivDatosConcretos() {
    const Valor& par = filas::item(getValor("datosOriginalQiv"), fi::concretos, *this, "datos");
    set("tipoLampara", filas::item(par, 0, *this, "tipoLampara"));
    set("iluminanciaMediaHorizontal",
        filas::numeroItem(par, 1, *this, "iluminanciaMediaHorizontal"));
}

// --- primary air ---------------------------------------------------------------------------

void AirePrimario::aplicarValores(const modelo::Valores& kw) {
    Instalacion::aplicarValores(kw);
    filas::tomarNumeros(*this, kw, {"caudal"});
    filas::tomarTal(*this, kw, {"tieneRecuperadorDeCalor"});
    // Taken whatever the recovery flag says, unlike the controlled area of a lighting. The
    // validator and the export are where the flag is applied.
    filas::tomarNumeros(*this, kw, {"rendEstRecuperador"});
}

modelo::Errores AirePrimario::validador_rendEstRecuperador() {
    return filas::condicional(*this, "rendEstRecuperador",
                              verdad(*this, "tieneRecuperadorDeCalor"));
}

Valor AirePrimario::exportarAAplicacionQiv() {
    // Without recovery the row carries the number 0 in place of the field, so an efficiency of 75
    // left over from before does not reach the host.
    const bool recuperador = verdad(*this, "tieneRecuperadorDeCalor");
    return Valor::lista({valorDe(*this, "nombre"), Valor(tipoInstalacion()),
                         filas::textoCampo(*this, "caudal"),
                         valorDe(*this, "tieneRecuperadorDeCalor"),
                         recuperador ? filas::textoCampo(*this, "rendEstRecuperador") : Valor(0),
                         Valor(nombreZona())});
}

void AirePrimario::importarDeQiv(const Valor& datosOriginalQiv) {
    const Valor& fila = guardarFila(*this, datosOriginalQiv);
    set("nombre", filas::item(fila, fa::nombre, *this, "nombre"));
    set("caudal", filas::numeroItem(fila, fa::caudal, *this, "caudal"));
    set("tieneRecuperadorDeCalor",
        filas::item(fila, fa::recuperador, *this, "tieneRecuperadorDeCalor"));
    // The 0 exported for a unit without recovery is not read back, so it does not overwrite the
    // efficiency field.
    if (verdad(*this, "tieneRecuperadorDeCalor"))
        set("rendEstRecuperador",
            filas::numeroItem(fila, fa::rendimiento, *this, "rendEstRecuperador"));
    leerZona(*this, fila, fa::zona);
}

// --- energy contributions ------------------------------------------------------------------

void ContribucionEnergetica::aplicarValores(const modelo::Valores& kw) {
    Instalacion::aplicarValores(kw);
    for (const char* c : kPorcentajes) filas::tomarNumeros(*this, kw, {c});
    for (const char* c : kEnergias) filas::tomarNumeros(*this, kw, {c});
    filas::tomarTal(*this, kw, {"combustible"});
}

// Ties the fuel check to energy actually being consumed: 1200 kWh turns the condition on, while 0
// or a blank leaves it off.
modelo::Errores ContribucionEnergetica::validador_combustible() {
    const auto consumida = filas::numeroCampo(*this, "energiaConsumida");
    return filas::condicional(*this, "combustible", consumida && *consumida > 0.0);
}

bool ContribucionEnergetica::checkRenovable() const {
    for (const char* c : kPorcentajes)
        if (distintoDeCero(*this, c)) return true;
    return false;
}

// Wider than electricity: recovered heat or cooling, or consumed energy alone, also makes it true.
// An energiaConsumida of 300 with the other energies at 0 is enough.
bool ContribucionEnergetica::checkGeneracionElectricidad() const {
    for (const char* c : kEnergias)
        if (distintoDeCero(*this, c)) return true;
    return false;
}

// With the heating and cooling shares ruled out, a true checkRenovable() can come only from
// porcACS. Shares of 60, 0 and 0 without energies give true; 60, 20 and 0 give false.
bool ContribucionEnergetica::esSolarTermicaACS() const {
    return checkRenovable() && !checkGeneracionElectricidad() &&
           !distintoDeCero(*this, "porcCal") && !distintoDeCero(*this, "porcRef");
}

// Writes the two flags next to the two parts they describe, since the import uses the flags to
// decide which part to read. Zero or blank amounts become empty texts.
Valor ContribucionEnergetica::exportarAAplicacionQiv() {
    const bool renovable = checkRenovable(), generacion = checkGeneracionElectricidad();
    Valor partesRenovables = Valor::lista();
    for (const char* c : kPorcentajes)
        partesRenovables.push(renovable && distintoDeCero(*this, c) ? filas::textoCampo(*this, c)
                                                                    : Valor(""));
    partesRenovables.push(false);
    // Energies without a fuel are written with an empty fuel, not dropped.
    const Valor combustible = valorDe(*this, "combustible");
    Valor partesGeneracion = Valor::lista();
    if (combustible.esNone() && !generacion) {
        // Five energies plus the fuel, so the part has the same length in both branches and the
        // fuel stays at index 5.
        for (int i = 0; i < 6; ++i) partesGeneracion.push(Valor(""));
    } else {
        // Energies are written with one decimal, so finer digits are not kept in the row. The
        // dereference relies on distintoDeCero, which is true only when the field has a value.
        for (const char* c : kEnergias)
            partesGeneracion.push(distintoDeCero(*this, c)
                                      ? Valor(qv4z::formatoFijo(*filas::numeroCampo(*this, c), 1))
                                      : Valor(""));
        partesGeneracion.push(combustible.esNone() ? Valor("") : combustible);
    }
    return Valor::lista({valorDe(*this, "nombre"), Valor(tipoInstalacion()), partesRenovables,
                         partesGeneracion, Valor::lista({renovable, generacion}),
                         Valor(nombreZona())});
}

// A part with a false flag is skipped and its fields stay as they were; they are not reset to 0.0.
// Importing into an instance already filled in can therefore keep earlier amounts.
void ContribucionEnergetica::importarDeQiv(const Valor& datosOriginalQiv) {
    const Valor& fila = guardarFila(*this, datosOriginalQiv);
    set("nombre", filas::item(fila, fc::nombre, *this, "nombre"));
    const Valor& indicadores = filas::item(fila, fc::indicadores, *this, "indicadores");
    if (filas::item(indicadores, 0, *this, "checkRenovable").verdad()) {
        const Valor& parte = filas::item(fila, fc::renovable, *this, "parte renovable");
        // Reads the three shares; the fourth item of this part, written as false by the export, is
        // left alone.
        for (int i = 0; i < 3; ++i)
            set(kPorcentajes[i],
                numeroOCero(filas::item(parte, i, *this, kPorcentajes[i]), *this, kPorcentajes[i]));
    }
    if (filas::item(indicadores, 1, *this, "checkGeneracionElectricidad").verdad()) {
        const Valor& parte = filas::item(fila, fc::generacion, *this, "parte de generación");
        // The bound matches the length of kEnergias, and the fuel is taken from the item right
        // after them.
        for (int i = 0; i < 5; ++i)
            set(kEnergias[i],
                numeroOCero(filas::item(parte, i, *this, kEnergias[i]), *this, kEnergias[i]));
        set("combustible", filas::item(parte, 5, *this, "combustible"));
    }
    // The zone is read back too, so a row keeps it.
    leerZona(*this, fila, fc::zona);
}

}  // namespace norv::interfazQiv
