// U and mass of the estimated facades and of the roofs, asked of the host's
// value tables and Appendix E afresh on every call.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;
namespace apendiceE = qv4z::Envolvente::apendiceE;

// Field values as held, no value when unset.
Valor comoEstaTermica(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor() : Valor();
}

// [tipo, espesor, conductividad] by type, else [resistencia].
Valor listaAislamiento(const modelo::Model& r) {
    // The number of entries shows which definition applies: three by type, one by resistance.
    // `tieneAislamiento` is not looked at here; callers put it in their own list just before this
    // one.
    if (r.get("definidoPorTipoAislamiento").verdad())
        return Valor::lista({comoEstaTermica(r, "tipoAislamiento"),
                             comoEstaTermica(r, "espesorAislamiento"),
                             comoEstaTermica(r, "conductividadAislamiento")});
    return Valor::lista({comoEstaTermica(r, "resistenciaAislamiento")});
}

// The tables' estimated entry: the mode argument is "Estimado", never the record's mode.
qv4z::Envolvente::tablasValores::PropiedadesTermicas tablaEstimadaCubierta(const modelo::Model& r,
                                                                           const Valor& datos) {
    // The record's own mode text is "Estimadas", which is not the key used here, so the key is
    // written out. The type and contact come from the record, which lets facades use this as well
    // as roofs.
    return qv4z::Envolvente::tablasValores::tablasValores(
        comoEstaTermica(r, "tipo"), comoEstaTermica(r, "enContactoCon"), datos, Valor("Estimado"));
}

// Thickness of the soil layer, with an error naming the element when it is unset. Only absence is
// refused; a thickness of 0 is returned as it is.
double espesorTierra(const Cerramiento& c) {
    const auto e = c.getFloatOpt("espesorCapaProteccionTierra");
    if (!e)
        throw modelo::ErrorModelo("El cerramiento " + c.getText("nombre") +
                                  " no tiene espesor de la capa de tierra");
    return *e;
}

// Multiplied by a thickness in metres it gives kg/m²: a layer of 0.5 m adds 1800 × 0.5 = 900.
constexpr double kDensidadTierraCubierta = 1800.0;  // kg/m³ of the protective soil layer

}  // namespace

// --- facades ------------------------------------------------------------------------------

Valor FachadaExteriorEstimada::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    // The second entry changes meaning with the facade type: the air chamber for a double leaf,
    // the wall's composition for a single leaf, the empty text for any other. A value left in the
    // field that does not apply is thus kept out of the lookup.
    const modelo::Dato& tipo = get("tipoFachada");
    Valor segundo("");
    if (tipo == modelo::Dato("Doble hoja con cámara"))
        segundo = comoEstaTermica(*this, "tipoCamaraAire");
    else if (tipo == modelo::Dato("Una hoja"))
        segundo = comoEstaTermica(*this, "composicionMuro");
    return Valor::lista({comoEstaTermica(*this, "tipoFachada"), segundo,
                         comoEstaTermica(*this, "tieneAislamiento"), listaAislamiento(*this)});
}

// The tables give a U for the enclosure, which Appendix E turns into the final one. Single and
// double leaf walls go through the vertical exterior formula, and any other type, an unset one
// included, is treated as a ventilated facade. Neither U nor mass is rounded here.
std::pair<double, double> FachadaExteriorEstimada::calculoPropiedadesTermicas() {
    const auto r =
        tablaEstimadaCubierta(*this, getDatosCerramientoParaCalculoPropiedadesTermicasQiv());
    const modelo::Dato& tipo = get("tipoFachada");
    const bool hojas =
        tipo == modelo::Dato("Doble hoja con cámara") || tipo == modelo::Dato("Una hoja");
    const double u = hojas ? apendiceE::cerramientosExteriores(r.UCerramiento, "Vertical")
                           : apendiceE::fachadaVentilada(r.UCerramiento);
    return {u, r.densidadCerramiento};
}

// The depth is not part of the table lookup; it enters later, in the Appendix E step.
Valor FachadaTerrenoEstimada::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    return Valor::lista({comoEstaTermica(*this, "tieneAislamiento"), listaAislamiento(*this)});
}

// The table's U is turned into a resistance, which Appendix E combines with the buried depth. A
// table U of 0.5 gives 1 / 0.5 = 2.0 as the resistance passed on.
std::pair<double, double> FachadaTerrenoEstimada::calculoPropiedadesTermicas() {
    const auto r =
        tablaEstimadaCubierta(*this, getDatosCerramientoParaCalculoPropiedadesTermicasQiv());
    // Stops before the division: with a U of zero the resistance would be infinite and the result
    // meaningless.
    if (r.UCerramiento == 0.0)
        throw std::domain_error("El cerramiento " + getText("nombre") +
                                ": la U de las tablas es cero");
    const double rm = 1.0 / r.UCerramiento;
    const double u = apendiceE::murosEnContactoConElTerreno(rm, getFloat("profundidad"));
    // The U is rounded to two decimals, the mass is passed on as the tables give it.
    return {qv4z::redondear(u, 2), r.densidadCerramiento};
}

// --- roofs --------------------------------------------------------------------------------

Valor CubiertaExteriorDefecto::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    // The roof type is appended, so the entries of the shared default list keep their positions.
    Valor datos = CerramientoDefecto::getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    datos.push(comoEstaTermica(*this, "tipoCubierta"));
    return datos;
}

Valor CubiertaExteriorEstimada::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    // Slab and air chamber go in for every roof type as they are held, without the switch on type
    // that the facade makes.
    return Valor::lista({comoEstaTermica(*this, "tipoCubierta"),
                         comoEstaTermica(*this, "tipoForjado"),
                         comoEstaTermica(*this, "tipoCamaraAire"),
                         comoEstaTermica(*this, "tieneAislamiento"), listaAislamiento(*this)});
}

std::pair<double, double> CubiertaExteriorEstimada::calculoPropiedadesTermicas() {
    const auto r =
        tablaEstimadaCubierta(*this, getDatosCerramientoParaCalculoPropiedadesTermicasQiv());
    // Same Appendix E function as the leaf facades, but with the upward-flow case, since heat
    // leaves a roof upwards.
    return {apendiceE::cerramientosExteriores(r.UCerramiento, "HorizontalFlujoAscendente"),
            r.densidadCerramiento};
}

// Builds its own table data and does not use a getDatos method, because the form differs: the
// insulation is one nested list whose content also says whether there is any. It holds
// "SinAislamiento" alone, or type, thickness and conductivity, or the resistance alone.
std::pair<double, double> CubiertaTerrenoEstimada::calculoPropiedadesTermicas() {
    Valor aislamiento;
    if (!get("tieneAislamiento").verdad()) {
        aislamiento = Valor::lista({Valor("SinAislamiento")});
    } else if (get("definidoPorTipoAislamiento").verdad()) {
        // Unset entries become the empty text here, whereas listaAislamiento passes them on as no
        // value.
        auto oVacio = [&](const char* c) {
            const Valor v = comoEstaTermica(*this, c);
            return v.esNone() ? Valor("") : v;
        };
        aislamiento = Valor::lista({oVacio("tipoAislamiento"), oVacio("espesorAislamiento"),
                                    oVacio("conductividadAislamiento")});
    } else {
        const auto r = getFloatOpt("resistenciaAislamiento");
        // The resistance goes in as text, and an unset one as the word "None", not as a missing
        // value.
        aislamiento = Valor::lista({Valor(r ? qv4z::textoNumero(*r) : std::string("None"))});
    }
    const auto r = qv4z::Envolvente::tablasValores::tablasValores(
        Valor("Cubierta"), Valor("terreno"), Valor::lista({aislamiento}), Valor("Estimado"));
    const double espesor = espesorTierra(*this);
    const double u = apendiceE::cubiertaTerreno(r.UCerramiento, espesor);
    // The soil lies on top of the enclosure, so its mass is added: a table mass of 400 with 0.5 m
    // of soil gives 400 + 900 = 1300. Only the U is rounded.
    return {qv4z::redondear(u, 2), r.densidadCerramiento + kDensidadTierraCubierta * espesor};
}

// Two separate paths. By layers, the construction's U and mass are computed and the soil is added
// to both. By given values, the stored pair is returned untouched and the soil thickness is not
// consulted, so it may be unset.
std::pair<double, double> CubiertaTerrenoConocida::calculoPropiedadesTermicas() {
    if (definidoPorCapas()) {
        auto s = sistemaConstructivo();
        // Being defined by layers does not guarantee that a construction is attached; without this
        // check the calls below would dereference a null pointer.
        if (!s)
            throw modelo::ErrorModelo("El cerramiento " + getText("nombre") +
                                      " está definido por capas sin sistema constructivo");
        const double espesor = espesorTierra(*this);
        // With 0.25 m of soil and a construction of 300 kg/m² this is 450 + 300 = 750. The mass is
        // rounded here and the U is not, the reverse of the estimated ground roof.
        const double masa =
            qv4z::redondear(kDensidadTierraCubierta * espesor + masaM2SistemaConstructivo(*s), 2);
        return {apendiceE::cubiertaTerreno(uSistemaConstructivo(*s), espesor), masa};
    }
    const auto u = getFloatOpt("uConocida"), m = getFloatOpt("masaM2Conocida");
    // Both figures are needed; one alone counts as missing. Zero is a value and passes.
    if (!u || !m)
        throw modelo::ErrorModelo("El cerramiento " + getText("nombre") +
                                  " no tiene U o masa conocidas");
    return {*u, *m};
}

// --- conversions ----------------------------------------------------------------------------

namespace {

// The device relations in the order their copies are made.
constexpr const char* kOrdenCopiaDispositivos[] = {
    "voladizo",          "toldo",           "retranqueo", "otroElementoControlSolar",
    "lamasHorizontales", "lamasVerticales", "lucernario"};

// Each opening of `viejo` copied onto `nuevo` in order, each followed by copies
// of its devices; then the old openings and their devices go, so the project
// holds the copies only and nothing points at the element being replaced.
void pasarHuecos(Cerramiento& viejo, const std::shared_ptr<Cerramiento>& nuevo) {
    // The project is taken from the old element, so this must run before that element is deleted.
    // The new one should already have its project and data.
    auto proyecto = viejo.getRegistro<Proyecto>("proyecto");
    std::vector<std::shared_ptr<Hueco>> huecos;
    for (const auto& r : std::as_const(viejo).relacionados("huecos")) {
        // Related records that are not openings are left where they are.
        auto h = std::dynamic_pointer_cast<Hueco>(r);
        if (!h) continue;
        // A measure set's window follows the element; the project's own are copied.
        if (esHuecoPropio(*h))
            huecos.push_back(h);
        else
            h->set("cerramiento", nuevo);
    }
    // The copy must exist before its devices, because each device is duplicated with `hueco`
    // pointing at that copy. Relations without a device are skipped.
    for (const auto& h : huecos) {
        auto copia = h->duplicarHueco(proyecto, nuevo);
        for (const char* relacion : kOrdenCopiaDispositivos)
            if (auto d = h->dispositivo(relacion)) (void)d->duplicar({{"hueco", copia}});
    }
    // A second pass, once every copy has been made, since copying reads the old openings and their
    // devices. Devices go before their opening, which is what lists them. Measure-set windows are
    // not in `huecos`, so they survive.
    for (const auto& h : huecos) {
        for (const auto& d : h->elementosProteccionSolar()) d->delete_();
        h->delete_();
    }
}

// The known-values element of class `Nuevo` that takes `viejo`'s place: common
// data, U and mass rounded, bridges, the soil layer's thickness where both
// kinds hold one, and the openings; the old element is deleted.
template <class Nuevo>
std::shared_ptr<Cerramiento> aConocido(Cerramiento& viejo) {
    auto nuevo = modelo::crear<Nuevo>();
    // Must come before the deletion at the end, as it reads the old element's data.
    viejo.convertirACerramientoConocidoDatosConcretos(*nuevo);
    nuevo->set("proyecto", viejo.get("proyecto"));
    constexpr const char* kTierra = "espesorCapaProteccionTierra";
    // Both classes are asked, because only some kinds declare the field; converting an exterior
    // roof, for instance, skips this if either side lacks it.
    if (viejo.clase().campo(kTierra) && nuevo->clase().campo(kTierra))
        nuevo->set(kTierra, viejo.get(kTierra));
    pasarHuecos(viejo, nuevo);
    // Last step: from here on the element passed in is gone from the project, and callers must
    // carry on with the returned one.
    viejo.delete_();
    return nuevo;
}

}  // namespace

// Like the other conversions built on aConocido, this replaces the element it is called on and
// does not just return a changed copy. References held to the old element have to be exchanged for
// the result.
std::shared_ptr<Cerramiento> FachadaExteriorDefecto::convertirACerramientoConocido() {
    return aConocido<FachadaExteriorConocida>(*this);
}

std::shared_ptr<Cerramiento> FachadaExteriorEstimada::convertirACerramientoConocido() {
    return aConocido<FachadaExteriorConocida>(*this);
}

std::shared_ptr<Cerramiento> CubiertaExteriorDefecto::convertirACerramientoConocido() {
    return aConocido<CubiertaExteriorConocida>(*this);
}

std::shared_ptr<Cerramiento> CubiertaExteriorEstimada::convertirACerramientoConocido() {
    return aConocido<CubiertaExteriorConocida>(*this);
}

// Shared entry for the ground roofs. aConocido lives in an unnamed namespace, so code in another
// source file can reach it only through a member such as this one.
std::shared_ptr<Cerramiento> CubiertaTerreno::cubiertaTerrenoConocida(Cerramiento& c) {
    return aConocido<CubiertaTerrenoConocida>(c);
}

std::shared_ptr<Cerramiento> CubiertaTerrenoDefecto::convertirACerramientoConocido() {
    return cubiertaTerrenoConocida(*this);
}

std::shared_ptr<Cerramiento> CubiertaTerrenoEstimada::convertirACerramientoConocido() {
    return cubiertaTerrenoConocida(*this);
}

// Even an element that is already known is rebuilt: a new record takes its place, its openings are
// copied and the old one is deleted. The result is therefore not the object the call was made on.
std::shared_ptr<Cerramiento> CubiertaTerrenoConocida::convertirACerramientoConocido() {
    return cubiertaTerrenoConocida(*this);
}

std::shared_ptr<Cerramiento> FachadaTerrenoDefecto::convertirACerramientoConocido() {
    return aConocido<FachadaTerrenoConocida>(*this);
}

// Follows the same order as aConocido: data, project, openings, and deletion last. After delete_()
// nothing of this object is used, only the new element that is returned.
std::shared_ptr<FachadaTerrenoEstimada> FachadaTerrenoDefecto::convertirACerramientoEstimado(
    const DatosAislamiento& datos, double profundidadEnterrado) {
    auto nuevo = modelo::crear<FachadaTerrenoEstimada>();
    convertirACerramientoEstimadoDatosConcretos(*nuevo, datos, profundidadEnterrado);
    nuevo->set("proyecto", get("proyecto"));
    pasarHuecos(*this, nuevo);
    delete_();
    return nuevo;
}

void FachadaTerrenoDefecto::convertirACerramientoEstimadoDatosConcretos(
    Cerramiento& nuevoCerramiento, const DatosAislamiento& datos, double profundidadEnterrado) {
    // The shared step takes the insulation data but has no depth. The depth is added afterwards
    // because the estimated ground wall needs it: its export throws without one, and its U
    // calculation reads it.
    Cerramiento::convertirACerramientoEstimadoDatosConcretos(nuevoCerramiento, datos);
    nuevoCerramiento.set("profundidad", profundidadEnterrado);
}

// --- field checks ----------------------------------------------------------------------------

modelo::Errores FachadaExteriorEstimada::validador_tipoCamaraAire() {
    // The second argument is true just for the type whose air chamber goes into the table data, so
    // the check follows the same split as the calculation.
    return getListaErroresDeDescriptor("tipoCamaraAire",
                                       get("tipoFachada") == modelo::Dato("Doble hoja con cámara"));
}

modelo::Errores FachadaExteriorEstimada::validador_composicionMuro() {
    // Counterpart of the air chamber check: the composition counts for single leaf walls, the one
    // case in which the table data includes it.
    return getListaErroresDeDescriptor("composicionMuro",
                                       get("tipoFachada") == modelo::Dato("Una hoja"));
}

modelo::Errores FachadaExteriorEstimada::validador_posicionAislamiento() {
    // The position is of interest only in an insulated single leaf wall. In the other cases even a
    // held value goes unchecked.
    if (!get("tieneAislamiento").verdad() || get("tipoFachada") != modelo::Dato("Una hoja"))
        return {};
    const modelo::Dato& posicion = get("posicionAislamiento");
    // Reports the gap although the export would fill it with "Por el exterior", so the user is
    // asked to choose instead of getting that value unnoticed.
    if (!posicion.esValor() || posicion.valor().esNone())
        return {"Si ha seleccionado una hoja y que existe aislamiento, debe indicar su posición."};
    return getListaErroresDeDescriptor("posicionAislamiento");
}

// Checks the slab against the roof type, and a missing slab is an error whatever the roof. For
// example, "Tablero soporte" is accepted on "Cubierta inclinada" but refused on "Cubierta
// inclinada ventilada", whose list has just "Unidireccional" and "Losa".
modelo::Errores CubiertaExteriorEstimada::validador_tipoForjado() {
    const modelo::Dato& forjado = get("tipoForjado");
    if (!forjado.esValor() || forjado.valor().esNone()) return {"El campo es obligatorio"};
    struct Regla {
        const char* cubierta;
        std::vector<std::string_view> forjados;
    };
    // Built once, on the first call. The texts are compared exactly with the held values, so a
    // renamed option has to be changed here as well.
    static const Regla kReglas[] = {
        {"Cubierta plana", {"Unidireccional", "Reticular", "Casetones recuperables", "Losa"}},
        {"Cubierta plana ventilada",
         {"Unidireccional", "Reticular", "Casetones recuperables", "Losa"}},
        {"Cubierta inclinada", {"Unidireccional", "Losa", "Tablero soporte"}},
        {"Cubierta inclinada ventilada", {"Unidireccional", "Losa"}},
    };
    const modelo::Dato& cubierta = get("tipoCubierta");
    for (const Regla& r : kReglas) {
        // Each roof type has one rule, and the matching one settles the answer, either way, by
        // returning.
        if (cubierta != modelo::Dato(r.cubierta)) continue;
        const std::string f =
            forjado.valor().esTexto() ? forjado.valor().comoTexto() : forjado.valor().str();
        if (std::find(r.forjados.begin(), r.forjados.end(), f) != r.forjados.end()) return {};
        return {"El tipo de forjado: " + f +
                " no es una opcion válida para la cubierta: " + r.cubierta};
    }
    // A roof type outside the table, or an unset one, gives no error about the slab here.
    return {};
}

modelo::Errores CubiertaTerrenoConocida::validador_espesorCapaProteccionTierra() {
    // Matches the import and the calculation, which use the soil thickness only for a roof defined
    // by layers.
    if (!definidoPorCapas()) return {};
    return getListaErroresDeDescriptor("espesorCapaProteccionTierra", true);
}

}  // namespace norv::interfazQiv
