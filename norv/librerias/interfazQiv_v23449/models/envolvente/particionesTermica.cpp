// U and mass of the party wall and the partitions, the estimated partitions'
// checks and their conversion to known values.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/conversionElemento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/tablasValoresElemento.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;
namespace ae = qv4z::Envolvente::apendiceE;

// These texts are compared for exact equality with the stored tipoEspacioNoHabitable, accents and
// capitals included. Changing one of them here makes records that hold the old wording fall
// through to the table-less or error branches below.
constexpr const char* kCamara = "Cámara Sanitaria";
constexpr const char* kGaraje = "Garaje/espacio enterrado";
constexpr const char* kLocal = "Local en superficie";
constexpr const char* kBajoCubierta = "Espacio bajo cubierta inclinada";
// Mass given to the floor over a sanitary chamber in either period, and also to floors over a
// garage or a surface-level local when the regulation in force is not "Anterior".
constexpr double kMasaCamara = 333.0;

std::string nombreDe(const modelo::Model& c) {
    return c.getText("nombre");
}

// A number the calculation needs; ErrorModelo naming the partition and the field.
double numeroCampo(const modelo::Model& c, const char* campo) {
    if (auto x = c.getFloatOpt(campo)) return *x;
    throw modelo::ErrorModelo("La partición " + nombreDe(c) + " no tiene " + campo);
}

// Any normativaVigente other than the exact text "Anterior" counts as the later period, an unset
// one included. The partition must already belong to a project, because the regulation is read
// from the project's general data and not from the partition.
bool periodoAnterior(const Cerramiento& c) {
    auto p = c.proyecto();
    if (!p) throw modelo::ErrorModelo("La partición " + nombreDe(c) + " no tiene proyecto");
    return registroDe<DatosGenerales>(*p, "datosGenerales").getText("normativaVigente") ==
           "Anterior";
}

bool es(const modelo::Model& c, const char* campo, const char* texto) {
    return c.get(campo) == modelo::Dato(texto);
}

// The result is the column index that the apendiceE functions take: 0 for slightly ventilated, 1
// for ventilated. An unset or unknown grade throws instead of falling back to 0, which would
// quietly pick a coefficient.
int indiceGradoVentilacion(const modelo::Model& c) {
    if (es(c, "gradoVentilacion", "Ligeramente Ventilado")) return 0;
    if (es(c, "gradoVentilacion", "Ventilado")) return 1;
    throw modelo::ErrorModelo(
        "La partición " + nombreDe(c) +
        " no tiene un grado de ventilación válido: " + c.get("gradoVentilacion").reprEnMensaje());
}

// Fixes the first table key to "Particion", so callers choose only the case, the project data and
// the mode. The returned U and mass come from the same lookup and belong together.
qv4z::Envolvente::tablasValores::PropiedadesTermicas tablaParticion(const char* caso,
                                                                    const Valor& datos,
                                                                    const Valor& modo) {
    return qv4z::Envolvente::tablasValores::tablasValores(Valor("Particion"), Valor(caso), datos,
                                                          modo);
}

// Throws rather than returning null, so the calculations can dereference the result directly.
std::shared_ptr<SistemaConstructivo> construccionExigida(const Cerramiento& c) {
    auto s = c.getRegistro<SistemaConstructivo>("sistemaConstructivoParticion");
    if (!s)
        throw modelo::ErrorModelo("La partición " + nombreDe(c) +
                                  " toma su U de un sistema constructivo que no tiene");
    return s;
}

// Tells the two ways of knowing U apart: true means it was typed in as UParticionConocida, false
// or unset means it comes from a construction system. It says nothing unless the definition mode
// has been looked at first.
bool porValor(const modelo::Model& c) {
    return c.get("UparticionConocidaDefinidaPorTransmitanciaTermica").verdad();
}

// The known kind that stands for `viejo`, with the space type of a horizontal one.
template <class Nuevo>
std::shared_ptr<Cerramiento> convertir(Cerramiento& viejo, bool horizontal) {
    return reemplazarCerramiento<Nuevo>(viejo, [&](Nuevo& nuevo) {
        viejo.convertirACerramientoConocidoDatosConcretos(nuevo);
        // The known kind's masaDeTabla reads this field to choose its mass. Without the copy no
        // space type would match and the new record would keep whatever mass it was given.
        // Vertical partitions pass horizontal = false because their known kind is not given a
        // space type.
        if (horizontal) nuevo.set("tipoEspacioNoHabitable", viejo.get("tipoEspacioNoHabitable"));
    });
}

}  // namespace

// --- plain physics ----------------------------------------------------------------------

double masaM2Medianera(std::optional<double> masaDelMuro) {
    return masaDelMuro && *masaDelMuro >= 200.0 ? 200.0 : 50.0;
}

double resistenciaParticionCamara(double Up) {
    return Up == 0.0 ? 1000000.0 : 1.0 / Up;
}

// --- party wall -------------------------------------------------------------------------

double Medianera::masaM2() {
    return masaM2Medianera(getFloatOpt("masaDelMuro"));
}

// U is 0.0 because no heat loss is counted through a party wall; it contributes only its mass.
std::pair<double, double> Medianera::calculoPropiedadesTermicas() {
    return {0.0, masaM2()};
}

// --- known partitions -------------------------------------------------------------------

std::pair<double, double> ParticionInteriorConocida::calculoPropiedadesTermicas() {
    if (auto m = masaDeTabla()) set("masaM2Conocida", *m);
    const auto u = getFloatOpt("uConocida"), m = getFloatOpt("masaM2Conocida");
    if (!u || !m)
        throw modelo::ErrorModelo("La partición " + nombreDe(*this) +
                                  " no tiene U o masa conocidas");
    return {*u, *m};
}

// Mass by space type and period: 120 or 400 under a sloping roof, 220 or 500 for "Otro", the first
// figure being for the "Anterior" regulation. Any other space type returns nullopt, which leaves
// the stored mass alone and does not need a project.
std::optional<double> ParticionHorizontalSuperiorConocida::masaDeTabla() {
    if (es(*this, "tipoEspacioNoHabitable", kBajoCubierta))
        return periodoAnterior(*this) ? 120.0 : 400.0;
    if (es(*this, "tipoEspacioNoHabitable", "Otro")) return periodoAnterior(*this) ? 220.0 : 500.0;
    return std::nullopt;
}

// A floor over a local or a garage takes 50 under the "Anterior" regulation and 333 otherwise.
// Over a sanitary chamber it is 333 whatever the period, so that branch never asks for the
// project.
std::optional<double> ParticionHorizontalInferiorConocida::masaDeTabla() {
    if (es(*this, "tipoEspacioNoHabitable", kLocal) || es(*this, "tipoEspacioNoHabitable", kGaraje))
        return periodoAnterior(*this) ? 50.0 : kMasaCamara;
    if (es(*this, "tipoEspacioNoHabitable", kCamara)) return kMasaCamara;
    return std::nullopt;
}

// --- default partitions -----------------------------------------------------------------

std::pair<double, double> ParticionInteriorVerticalDefecto::calculoPropiedadesTermicas() {
    const auto r =
        tablaParticion("Vertical", getDatosCerramientoParaCalculoPropiedadesTermicasQiv(),
                       valorDe(*this, "modoDefinicionU"));
    return {r.UCerramiento, r.densidadCerramiento};
}

// Under a sloping roof the mode is fixed to "Por defecto" and the record's modoDefinicionU is
// ignored. Every other space type, unset included, goes to the "HorizontalSuperiorOtro" case with
// the record's mode, so nothing is rejected here, unlike in the lower partition.
std::pair<double, double> ParticionHorizontalSuperiorDefecto::calculoPropiedadesTermicas() {
    const Valor datos = getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    const auto r =
        es(*this, "tipoEspacioNoHabitable", kBajoCubierta)
            ? tablaParticion("HorizontalSuperiorBajoCubierta", datos, "Por defecto")
            : tablaParticion("HorizontalSuperiorOtro", datos, valorDe(*this, "modoDefinicionU"));
    return {r.UCerramiento, r.densidadCerramiento};
}

std::pair<double, double> ParticionHorizontalInferiorDefecto::calculoPropiedadesTermicas() {
    // Stays null only until one of the branches names a table case; the last branch throws, so the
    // lookup below never sees a null case. The local and the garage share one case.
    const char* caso = nullptr;
    if (es(*this, "tipoEspacioNoHabitable", kLocal) || es(*this, "tipoEspacioNoHabitable", kGaraje))
        caso = "HorizontalInferior";
    else if (es(*this, "tipoEspacioNoHabitable", kCamara))
        caso = "CamaraSanitaria";
    else
        throw modelo::ErrorModelo("La partición " + nombreDe(*this) +
                                  " tiene un tipo de espacio no habitable desconocido: " +
                                  get("tipoEspacioNoHabitable").reprEnMensaje());
    const auto r =
        tablaParticion(caso, getDatosCerramientoParaCalculoPropiedadesTermicasQiv(), "Por defecto");
    return {r.UCerramiento, r.densidadCerramiento};
}

// --- estimated partitions ---------------------------------------------------------------

int ParticionInteriorEstimada::getIndiceGradoVentilacion() const {
    return indiceGradoVentilacion(*this);
}

// The general flag rules: when tieneAislamiento is off the result is "Ninguno", even if one of the
// two detailed flags is still set from before. When it is on, at least one detailed flag must be
// set, otherwise this throws; validador_tieneAislamiento reports that same combination as a form
// error.
std::string ParticionInteriorEstimada::getCasoAislamiento() const {
    if (!get("tieneAislamiento").verdad()) return "Ninguno";
    const bool particion = get("tieneAislamientoLaParticion").verdad();
    const bool cerramiento = get("tieneAislamientoElCerramiento").verdad();
    if (particion && !cerramiento) return "AisladoParticion";
    if (!particion && cerramiento) return "AisladoCerramiento";
    if (particion && cerramiento) return "Ambos";
    throw modelo::ErrorModelo("La partición " + nombreDe(*this) +
                              " tiene aislamiento sin decir si está en la partición o en el "
                              "cerramiento");
}

// The insulation flag goes after the project data, at the end of the list, and the table lookup
// reads the list by position. The lower estimated partition builds its list without this flag.
Valor ParticionInteriorEstimada::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    Valor datos = datosTablasValoresProyecto(*this);
    datos.push(valorDe(*this, "tieneAislamientoLaParticion"));
    return datos;
}

std::pair<double, double> ParticionInteriorEstimada::propiedadesEstimadas(const char* casoTabla,
                                                                          const char* posicion,
                                                                          double masaPorValor) {
    const std::string caso = getCasoAislamiento();
    const int indice = getIndiceGradoVentilacion();
    const double b =
        ae::particionesInterioresCaso1(numeroCampo(*this, "superficie"),
                                       numeroCampo(*this, "superficieCerramiento"), caso, indice);
    double up = 0.0, masa = 0.0;
    // Up has three sources: the table in "Por defecto" mode, the typed value, or a construction
    // system. Any mode other than "Por defecto" is treated as known. masaPorValor is used only
    // with a typed U, because the other two sources bring their own mass.
    if (es(*this, "modoDefinicionUparticion", "Por defecto")) {
        const auto r = tablaParticion(
            casoTabla, getDatosCerramientoParaCalculoPropiedadesTermicasQiv(), "Estimado");
        up = r.UCerramiento;
        masa = r.densidadCerramiento;
    } else if (porValor(*this)) {
        up = numeroCampo(*this, "UParticionConocida");
        masa = masaPorValor;
    } else {
        auto s = construccionExigida(*this);
        // The construction's U is not used as it stands: it is adjusted for the partition's
        // position, which is why `posicion` is separate from the table case. A typed U gets no
        // such adjustment.
        up = ae::particionesInterioresResistencias(uSistemaConstructivo(*s), posicion);
        masa = masaM2SistemaConstructivo(*s);
    }
    return {b * up, masa};
}

modelo::Errores ParticionInteriorEstimada::validador_superficieCerramiento() {
    // The descriptor belongs to this instance and is changed through the reference, so required
    // and min must be set before the error list is asked for. The minimum follows the current
    // superficie: with a partition of 20 m², an enclosure of 15 falls below it. With no superficie
    // stored there is no minimum.
    modelo::Descriptor& d = getInstanciaDescriptor("superficieCerramiento");
    d.required = true;
    d.min = getFloatOpt("superficie");
    return getListaErroresDeDescriptor("superficieCerramiento");
}

modelo::Errores ParticionInteriorEstimada::validador_tieneAislamiento() {
    modelo::Errores errores = getListaErroresDeDescriptor("tieneAislamiento");
    // The combination is checked only when the field's own checks pass, so a bad value does not
    // produce two messages.
    if (errores.empty() && get("tieneAislamiento").verdad() &&
        !get("tieneAislamientoLaParticion").verdad() &&
        !get("tieneAislamientoElCerramiento").verdad())
        errores.push_back("La partición " + nombreDe(*this) +
                          " tiene aislamiento: indique si está en la partición, en el "
                          "cerramiento o en ambos");
    return errores;
}

std::pair<double, double> ParticionInteriorVerticalEstimada::calculoPropiedadesTermicas() {
    // The 60.0 is the mass used when U is typed in; the table and construction routes ignore it.
    return propiedadesEstimadas("Vertical", "Vertical", 60.0);
}

std::pair<double, double> ParticionHorizontalSuperiorEstimada::calculoPropiedadesTermicas() {
    // Repeats the condition under which propiedadesEstimadas uses masaPorValor, so the period is
    // consulted only when its mass is needed. periodoAnterior throws without a project, and asking
    // it every time would make a partition with a construction system fail for a figure it never
    // uses. The 0.0 is a filler that is not read.
    const bool conocidaPorValor =
        !es(*this, "modoDefinicionUparticion", "Por defecto") && porValor(*this);
    const double masaPorValor = conocidaPorValor ? (periodoAnterior(*this) ? 120.0 : 400.0) : 0.0;
    return propiedadesEstimadas("HorizontalSuperiorBajoCubierta", "HorizontalSuperior",
                                masaPorValor);
}

// --- lower estimated partition ----------------------------------------------------------

int ParticionHorizontalInferiorEstimada::getIndiceGradoVentilacion() const {
    return indiceGradoVentilacion(*this);
}

Valor ParticionHorizontalInferiorEstimada::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    return datosTablasValoresProyecto(*this);
}

// Two separate methods by space type. A sanitary chamber goes through its characteristic dimension
// and the floor's resistance; a garage goes through a reduction coefficient b applied to Up. Only
// the garage needs the enclosure area, the ventilation grade and the volume, so a chamber may lack
// them.
std::pair<double, double> ParticionHorizontalInferiorEstimada::calculoPropiedadesTermicas() {
    const double superficie = numeroCampo(*this, "superficie");
    if (es(*this, "tipoEspacioNoHabitable", kCamara)) {
        // A missing perimeter goes in as 0.0 instead of throwing, unlike superficie, which is
        // mandatory.
        const double bPrima =
            dimensionCaracteristicaSolera(superficie, getFloatOpt("perimetro").value_or(0.0));
        double up = 0.0, masa = kMasaCamara;
        // Here any mode other than "Conocida" takes the table, whereas the garage branch below
        // treats any mode other than "Por defecto" as known. The mass stays at 333 unless a
        // construction system supplies its own.
        if (es(*this, "modoDefinicionUparticion", "Conocida")) {
            if (porValor(*this)) {
                up = numeroCampo(*this, "UParticionConocida");
            } else {
                auto s = construccionExigida(*this);
                // The chamber takes the construction's U without the position adjustment that the
                // garage branch applies.
                up = uSistemaConstructivo(*s);
                masa = masaM2SistemaConstructivo(*s);
            }
        } else {
            Valor datos = getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
            // The characteristic dimension must be the last item, after the project data, because
            // the estimated chamber table is read with it. Only U is taken from the result.
            datos.push(bPrima);
            up = tablaParticion("CamaraSanitaria", datos, "Estimado").UCerramiento;
        }
        // camaraSanitaria wants a resistance, not a U, hence the inversion; its result is already
        // the final U and is not multiplied by any b.
        return {ae::camaraSanitaria(bPrima, resistenciaParticionCamara(up)), masa};
    }
    // Beyond this point the space is a garage. Any other type throws, "Local en superficie"
    // included, although the default lower partition accepts it.
    if (!es(*this, "tipoEspacioNoHabitable", kGaraje))
        throw modelo::ErrorModelo("La partición " + nombreDe(*this) +
                                  " tiene un tipo de espacio no habitable desconocido: " +
                                  get("tipoEspacioNoHabitable").reprEnMensaje());
    double up = 0.0, masa = 0.0;
    if (es(*this, "modoDefinicionUparticion", "Por defecto")) {
        const auto r =
            tablaParticion("HorizontalInferior",
                           getDatosCerramientoParaCalculoPropiedadesTermicasQiv(), "Estimado");
        up = r.UCerramiento;
        masa = r.densidadCerramiento;
    } else if (porValor(*this)) {
        up = numeroCampo(*this, "UParticionConocida");
        masa = periodoAnterior(*this) ? 50.0 : kMasaCamara;
    } else {
        auto s = construccionExigida(*this);
        up = ae::particionesInterioresResistencias(uSistemaConstructivo(*s), "HorizontalInferior");
        masa = masaM2SistemaConstructivo(*s);
    }
    // This coefficient takes Up itself as an input, so Up must be settled first. In
    // propiedadesEstimadas the order is the reverse, since b there does not depend on Up.
    const double b = ae::particionesInterioresCaso2(
        superficie, up, numeroCampo(*this, "superficieCerramiento"), getIndiceGradoVentilacion(),
        numeroCampo(*this, "volumenEspacioNoHabitable"));
    return {b * up, masa};
}

modelo::Errores ParticionHorizontalInferiorEstimada::validador_superficieCerramiento() {
    // The chamber calculation never reads the enclosure area, so whatever is stored there gives no
    // error and the descriptor is left untouched.
    if (es(*this, "tipoEspacioNoHabitable", kCamara)) return {};
    modelo::Descriptor& d = getInstanciaDescriptor("superficieCerramiento");
    d.required = true;
    d.min = getFloatOpt("superficie");
    return getListaErroresDeDescriptor("superficieCerramiento");
}

// --- conversions to known values --------------------------------------------------------

std::shared_ptr<Cerramiento> ParticionInteriorVerticalDefecto::convertirACerramientoConocido() {
    return convertir<ParticionInteriorVerticalConocida>(*this, false);
}
std::shared_ptr<Cerramiento> ParticionInteriorVerticalEstimada::convertirACerramientoConocido() {
    return convertir<ParticionInteriorVerticalConocida>(*this, false);
}
std::shared_ptr<Cerramiento> ParticionHorizontalSuperiorDefecto::convertirACerramientoConocido() {
    return convertir<ParticionHorizontalSuperiorConocida>(*this, true);
}
std::shared_ptr<Cerramiento> ParticionHorizontalSuperiorEstimada::convertirACerramientoConocido() {
    return convertir<ParticionHorizontalSuperiorConocida>(*this, true);
}
std::shared_ptr<Cerramiento> ParticionHorizontalInferiorDefecto::convertirACerramientoConocido() {
    return convertir<ParticionHorizontalInferiorConocida>(*this, true);
}
std::shared_ptr<Cerramiento> ParticionHorizontalInferiorEstimada::convertirACerramientoConocido() {
    return convertir<ParticionHorizontalInferiorConocida>(*this, true);
}
// A record that is already known is also rebuilt as a new one of the same kind, so callers must go
// on with the returned pointer and not assume it is this object.
std::shared_ptr<Cerramiento> ParticionHorizontalInferiorConocida::convertirACerramientoConocido() {
    return convertir<ParticionHorizontalInferiorConocida>(*this, true);
}

}  // namespace norv::interfazQiv
