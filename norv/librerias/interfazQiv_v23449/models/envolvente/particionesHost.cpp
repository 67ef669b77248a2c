// The party wall and the partitions in the host's element arrays: the party
// wall's 13-item form, the vertical kinds' element array (kind as text, no
// multiplier), the horizontal kinds' own array and the kind data blocks.
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/lecturaElementoHost.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::elemento;
using qv4z::Valor;

// The party wall's 13-item form.
namespace medianera {
// Negative positions count from the end of the row: in a 13-item row, -2 is item 11 and -1 is item
// 12. Items 5 and 6 have no name because the export leaves them empty. The export pushes its items
// in this order without using these names, so a change here must be repeated there.
[[maybe_unused]] constexpr int nombre = 0, tipo = 1, superficie = 2, U = 3, masa = 4,
                               patronSombras = 7, longitud = 8, altura = 9, multiplicador = 10,
                               zona = -2, contacto = -1;
// This is a minimum: the import rejects shorter rows and lets longer ones through.
constexpr std::size_t tamano = 13;
}  // namespace medianera

// Items of the estimated partitions' blocks.
namespace bloque {
// The mode sits at item 4 in both block layouts, so items 5 to 7 follow it in both and one pair of
// helpers serves the upper and the lower kinds. Those three items exist in the "Conocida" mode
// alone.
constexpr int grado = 0, superficieCerramiento = 1, tieneAislamiento = 2, posicion = 3, modo = 4,
              porValor = 5, uParticion = 6, construccion = 7;
// The lower estimated block: perimeter, grade, enclosure area and volume first.
constexpr int perimetro = 0, gradoInferior = 1, superficieInferior = 2, volumen = 3;
}  // namespace bloque

// Empty byte text and empty plain text are different values in the host's rows, so each position
// keeps the form written for it here.
const Valor kVacioBytes = Valor::bytes("");

// Keeps the stored type, so a boolean leaves as a boolean and not as text. Item 5 of the block
// depends on this, because the reader compares it with true. A field that holds no plain value
// gives a default Valor.
Valor comoEsta(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor() : Valor();
}

// A number's plain text, the empty text when unset.
Valor textoOVacio(const modelo::Model& r, const char* campo) {
    // The test is whether the field is set, not whether it is non-zero: a stored 0 is written as a
    // number.
    if (auto x = r.getFloatOpt(campo)) return Valor(qv4z::textoNumero(*x));
    return Valor("");
}

// The same, an empty byte text when unset.
Valor textoOVacioBytes(const modelo::Model& r, const char* campo) {
    if (auto x = r.getFloatOpt(campo)) return Valor(qv4z::textoNumero(*x));
    return kVacioBytes;
}

// Both the export and the import of the blocks ask this, so a block is written with 8 items and
// read as 8 items under the same condition.
bool esConocida(const modelo::Model& r) {
    return r.get("modoDefinicionUparticion") == modelo::Dato("Conocida");
}

// Shared by the constructors of the default and estimated kinds. `modo` is how the whole element's
// U is defined; the separate field `modoDefinicionUparticion` says how the partition's own U is
// obtained, and it is not set here.
void fijar(modelo::Model& r, const char* contacto, const char* modo) {
    r.set("enContactoCon", contacto);
    r.set("tipo", "Partición Interior");
    r.set("modoDefinicionU", modo);
    r.set("orientacion", kVacioBytes);
}

// The vertical kinds: the element array with the kind as text, items 5 and 6
// empty and no multiplier. A multiplier other than 1 would come back as the
// area of length × height: then length and height stay empty too, and the
// area item gives the area back.
Valor formaVertical(Cerramiento& c, Valor a) {
    // `a` is the common element array, taken by value and overwritten in place, so it must already
    // hold every position touched here.
    a[pe::tipo] = valorDe(c, "tipo");
    a[pe::orientacion] = kVacioBytes;
    a[pe::nombreConstruccion] = kVacioBytes;
    a[pe::multiplicador] = kVacioBytes;
    // An unset multiplier counts as 1 and keeps the sides. With a multiplier of 2, both sides are
    // blanked and the area item alone carries the size.
    if (c.getFloatOpt("multiplicador").value_or(1.0) != 1.0) {
        a[pe::longitud] = kVacioBytes;
        a[pe::altura] = kVacioBytes;
    }
    return a;
}

// Items 5 to 7 of an estimated block in the "Conocida" mode.
void anadirUParticionConocida(Cerramiento& c, Valor& b) {
    // Exactly three items are pushed on either path, taking the block from 5 to 8. By value, item
    // 7 is empty; by construction, item 7 is its name, and item 6 still carries any U the record
    // holds, which the reader then ignores.
    const bool porValor = c.get("UparticionConocidaDefinidaPorTransmitanciaTermica").verdad();
    b.push(comoEsta(c, "UparticionConocidaDefinidaPorTransmitanciaTermica"));
    b.push(textoOVacio(c, "UParticionConocida"));
    if (porValor) {
        b.push(Valor(""));
        return;
    }
    // A partition defined by construction but without one cannot be written, so the export stops
    // with an error naming it.
    auto s = c.getRegistro<SistemaConstructivo>("sistemaConstructivoParticion");
    if (!s)
        throw modelo::ErrorModelo("La partición " + c.getText("nombre") +
                                  " toma su U de un sistema constructivo que no tiene");
    // The block refers to the construction by name only, so the construction itself is exported as
    // well; the import looks it up by that same name.
    b.push(s->getValor("nombre"));
    exportarSistemaConstructivoAAplicacionQiv(*s);
}

// Items 5 to 7 read back in the "Conocida" mode: item 5 equal to true means by value.
void leerUParticionConocida(Cerramiento& c, const Valor& b) {
    // Anything in item 5 other than true is read as "by construction". In that case item 6 is not
    // read and `UParticionConocida` keeps its earlier value.
    const Valor& porValor = itemElemento(c, b, bloque::porValor, "el bloque de la partición");
    if (porValor == Valor(true)) {
        c.set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
        c.set("UParticionConocida",
              numeroElemento(c, itemElemento(c, b, bloque::uParticion, "el bloque de la partición"),
                             "la U de la partición"));
        return;
    }
    c.set("UparticionConocidaDefinidaPorTransmitanciaTermica", false);
    leerSistemaConstructivoPorNombre(
        c, itemElemento(c, b, bloque::construccion, "el bloque de la partición"),
        "sistemaConstructivoParticion");
}

// Returns a reference, not a copy, so the array passed in must outlive its use.
const Valor& bloqueDe(const Cerramiento& c, const Valor& array) {
    return itemElemento(c, array, pe::bloque, "la fila del anfitrión");
}

// For partitions the position named `orientacion` (item 5) carries the type of the unheated space.
// It is taken from the row stored in the record, not from an argument, so `datosOriginalQiv` must
// be set before this runs.
void leerTipoEspacio(Cerramiento& c) {
    c.set("tipoEspacioNoHabitable", itemElemento(c, c.getValor("datosOriginalQiv"), pe::orientacion,
                                                 "la fila del anfitrión"));
}

}  // namespace

// --- party wall ------------------------------------------------------------------------

Medianera::Medianera() {
    set("tipo", "Fachada");
    set("enContactoCon", "edificio");
    set("modoDefinicionU", "Conocidas");
    set("orientacion", kVacioBytes);
}

// None or an empty sequence does not replace the stored row, so such a call imports again from the
// row the record already holds. Type, U and contact are not read from the row: the first and last
// keep their constructor values and U is fixed at 0.
void Medianera::importarDeQiv(const Valor& datosOriginalQiv) {
    if (!datosOriginalQiv.esNone() && !(datosOriginalQiv.esSecuencia() && datosOriginalQiv.empty()))
        set("datosOriginalQiv", datosOriginalQiv);
    const Valor a = getValor("datosOriginalQiv");
    set("nombre", itemElemento(*this, a, medianera::nombre, "la fila del anfitrión"));
    // The name is set before this check so that the message can carry it, and the check comes
    // before the direct indexing below, which relies on the length.
    if (a.size() < medianera::tamano)
        throw qv4z::ErrorValor("La medianera " + getText("nombre") + " tiene " +
                               std::to_string(a.size()) + " elementos; se esperaban " +
                               std::to_string(medianera::tamano));
    set("masaDelMuro", numeroElemento(*this, a[medianera::masa], "la masa del muro"));
    // Has to run before the blank-area test below, so that the 0 set there is final: a row with
    // length 5, height 3 and a blank area ends with area 0, not 15.
    importarDimensiones(a[medianera::longitud], a[medianera::altura], a[medianera::multiplicador],
                        a[medianera::superficie]);
    // A party wall whose area the host leaves blank has none, sides or not: the host's rating
    // reads no element's sides and gives it no mass.
    if (qv4z::cifraEnBlanco(a[medianera::superficie])) set("superficie", 0.0);
    // Zones are resolved by name within the project, so the record must belong to one. Name, mass
    // and dimensions have already been written when this throws.
    auto p = proyecto();
    if (!p)
        throw modelo::ErrorModelo("La medianera " + getText("nombre") +
                                  " no tiene proyecto en el que buscar su zona");
    // A zone item that is not text leaves the party wall without a zone instead of failing.
    const Valor& zona = a[medianera::zona];
    set("zona", zona.esTexto() ? p->getZona(zona.comoTexto()) : nullptr);
}

// The thirteen pushes follow the positions in the `medianera` namespace; adding or dropping one
// shifts what the import reads, including the zone, which is counted from the end.
Valor Medianera::exportarAAplicacionQiv() {
    const double masa = masaM2();
    Valor a = Valor::lista();
    a.push(valorDe(*this, "nombre"));
    a.push(Valor::bytesDesdeUtf8(getText("tipo")));
    // No area: blank, as the host held it.
    const Valor leida = itemDelAnfitrion(*this, medianera::superficie);
    // The host's blank goes back only while the area is still 0 and the item read was a blank
    // text. An area given later, say 12.5, is written with two decimals as 12.50.
    a.push(getFloat("superficie") == 0.0 && qv4z::cifraEnBlanco(leida) && leida.esTexto()
               ? leida
               : Valor(qv4z::formatoFijo(getFloat("superficie"), 2)));
    // The cast writes U as the integer 0 rather than as a decimal number.
    a.push(Valor(static_cast<long long>(U())));
    // The mass travels as one of two texts. The import reads it into `masaDelMuro`, from which the
    // same class is worked out again: 200 gives 200, and 50 gives 50.
    a.push(Valor::bytes(masa >= 200.0 ? "200" : "50"));
    a.push(kVacioBytes);
    a.push(kVacioBytes);
    a.push(nombrePatronSombraAplicacionQiv(getRegistro("patronSombra")));
    a.push(textoOVacioBytes(*this, "longitud"));
    a.push(textoOVacioBytes(*this, "altura"));
    a.push(Valor(qv4z::textoNumero(getFloat("multiplicador"))));
    a.push(Valor(nombreZona()));
    a.push(Valor::bytesDesdeUtf8(getText("enContactoCon")));
    return a;
}

// --- horizontal partitions ------------------------------------------------------------

Valor arrayParticionHorizontal(Cerramiento& c, bool superior) {
    // Built before the row because it can do more than read fields: an estimated kind in the
    // "Conocida" mode may export its construction here, or throw if it has none.
    const Valor datos = c.getDatosConcretosParaExportarAAplicacionQiv();
    // The positions are fixed. Item 8 holds the definition mode for both sides, and the lower
    // kinds repeat it in item 6. The block is nested whole as item 9, and the zone and contact
    // close the row as items 13 and 14. U is rounded to two decimals, so 0.456 is written as 0.46.
    return Valor::lista(
        {valorDe(c, "nombre"), valorDe(c, "tipo"),
         Valor(qv4z::textoNumero(c.getFloat("superficie"))), qv4z::redondear(c.U(), 2), c.masaM2(),
         comoEsta(c, "tipoEspacioNoHabitable"),
         superior ? kVacioBytes : valorDe(c, "modoDefinicionU"),
         nombrePatronSombraAplicacionQiv(c.getRegistro("patronSombra")),
         valorDe(c, "modoDefinicionU"), datos, kVacioBytes, kVacioBytes, kVacioBytes,
         Valor(c.nombreZona()), Valor::bytesDesdeUtf8(c.getText("enContactoCon"))});
}

// --- known partitions -------------------------------------------------------------------

ParticionInteriorConocida::ParticionInteriorConocida() {
    set("orientacion", kVacioBytes);
    set("tipo", "Partición Interior");
    set("modoDefinicionU", "Conocidas");
}

// Item 0 is what the import reads back into `uConocida`.
Valor ParticionInteriorConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    return Valor::lista({Valor(qv4z::textoNumero(U()))});
}

// The block and the mass come from the argument, but the space type comes from the stored row, so
// both must be the same row.
void ParticionInteriorConocida::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    const Valor& b = bloqueDe(*this, datosOriginalQiv);
    leerTipoEspacio(*this);
    set("uConocida", numeroElemento(*this, itemElemento(*this, b, 0, "el bloque de la partición"),
                                    "la U conocida"));
    // The mass the row was written with, so that the record holds it before its
    // first calculation as after it.
    set("masaM2Conocida",
        numeroElemento(*this,
                       itemElemento(*this, datosOriginalQiv, pe::masa, "la fila del anfitrión"),
                       "la masa"));
}

// Used as it stands by the vertical known kind; the horizontal known kinds override it with their
// own array.
Valor ParticionInteriorConocida::exportarAAplicacionQiv() {
    return formaVertical(*this, Cerramiento::exportarAAplicacionQiv());
}

// The base constructor has already set type, orientation and mode, so the contact is all that is
// left to fix. The two horizontal known kinds do the same.
ParticionInteriorVerticalConocida::ParticionInteriorVerticalConocida() {
    set("enContactoCon", "vertical");
}

ParticionHorizontalSuperiorConocida::ParticionHorizontalSuperiorConocida() {
    set("enContactoCon", "horizontal superior");
}

Valor ParticionHorizontalSuperiorConocida::exportarAAplicacionQiv() {
    return arrayParticionHorizontal(*this, true);
}

ParticionHorizontalInferiorConocida::ParticionHorizontalInferiorConocida() {
    set("enContactoCon", "horizontal inferior");
}

Valor ParticionHorizontalInferiorConocida::exportarAAplicacionQiv() {
    return arrayParticionHorizontal(*this, false);
}

// --- default partitions -----------------------------------------------------------------

ParticionInteriorVerticalDefecto::ParticionInteriorVerticalDefecto() {
    fijar(*this, "vertical", "Por defecto");
}

// The qualified call is not virtual: it builds the common array, while an unqualified one would
// call this method again without end.
Valor ParticionInteriorVerticalDefecto::exportarAAplicacionQiv() {
    return formaVertical(*this, Cerramiento::exportarAAplicacionQiv());
}

ParticionHorizontalSuperiorDefecto::ParticionHorizontalSuperiorDefecto() {
    fijar(*this, "horizontal superior", "Por defecto");
}

// The argument is ignored, since a default partition takes nothing from its block; the space type
// comes from the stored row.
void ParticionHorizontalSuperiorDefecto::importarDeQivDatosConcretos(const Valor&) {
    leerTipoEspacio(*this);
}

Valor ParticionHorizontalSuperiorDefecto::exportarAAplicacionQiv() {
    return arrayParticionHorizontal(*this, true);
}

ParticionHorizontalInferiorDefecto::ParticionHorizontalInferiorDefecto() {
    fijar(*this, "horizontal inferior", "Por defecto");
}

void ParticionHorizontalInferiorDefecto::importarDeQivDatosConcretos(const Valor&) {
    leerTipoEspacio(*this);
}

// Passing false keeps the definition mode in item 6, which the upper kinds leave empty.
Valor ParticionHorizontalInferiorDefecto::exportarAAplicacionQiv() {
    return arrayParticionHorizontal(*this, false);
}

// --- estimated partitions ---------------------------------------------------------------

Valor ParticionInteriorEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    const bool aislada = get("tieneAislamiento").verdad();
    const bool particion = get("tieneAislamientoLaParticion").verdad();
    const bool cerramiento = get("tieneAislamientoElCerramiento").verdad();
    // Also the filler when there is no insulation: the import looks at this text only if item 2 is
    // true. With insulation, both flags give "Ambos" and the partition's flag alone gives "La
    // partición".
    const char* posicion = "El cerramiento";
    if (aislada && particion) posicion = cerramiento ? "Ambos" : "La partición";
    Valor b = Valor::lista({comoEsta(*this, "gradoVentilacion"),
                            textoOVacio(*this, "superficieCerramiento"),
                            comoEsta(*this, "tieneAislamiento"), Valor(posicion),
                            comoEsta(*this, "modoDefinicionUparticion")});
    if (esConocida(*this)) anadirUParticionConocida(*this, b);
    return b;
}

// The space type is not read here; the upper horizontal kind adds it in its own override.
void ParticionInteriorEstimada::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    const Valor& b = bloqueDe(*this, datosOriginalQiv);
    const char* que = "el bloque de la partición";
    set("gradoVentilacion", itemElemento(*this, b, bloque::grado, que));
    set("superficieCerramiento",
        numeroElemento(*this, itemElemento(*this, b, bloque::superficieCerramiento, que),
                       "la superficie del cerramiento"));
    set("tieneAislamiento", itemElemento(*this, b, bloque::tieneAislamiento, que));
    // The host's single position text is split into two flags. Each recognised text writes both,
    // so nothing from an earlier import survives: "La partición" clears the enclosure's flag as
    // well as setting the partition's. Without insulation both are cleared and the position item
    // is not read.
    if (get("tieneAislamiento").verdad()) {
        const Valor& posicion = itemElemento(*this, b, bloque::posicion, que);
        if (posicion == Valor("El cerramiento")) {
            set("tieneAislamientoElCerramiento", true);
            set("tieneAislamientoLaParticion", false);
        } else if (posicion == Valor("La partición")) {
            set("tieneAislamientoElCerramiento", false);
            set("tieneAislamientoLaParticion", true);
        } else if (posicion == Valor("Ambos")) {
            set("tieneAislamientoElCerramiento", true);
            set("tieneAislamientoLaParticion", true);
        }
    } else {
        set("tieneAislamientoElCerramiento", false);
        set("tieneAislamientoLaParticion", false);
    }
    set("modoDefinicionUparticion", itemElemento(*this, b, bloque::modo, que));
    // Must follow the line that stores the mode, because `esConocida` asks the record and not the
    // block.
    if (esConocida(*this)) leerUParticionConocida(*this, b);
}

ParticionInteriorVerticalEstimada::ParticionInteriorVerticalEstimada() {
    fijar(*this, "vertical", "Estimadas");
}

Valor ParticionInteriorVerticalEstimada::exportarAAplicacionQiv() {
    return formaVertical(*this, Cerramiento::exportarAAplicacionQiv());
}

ParticionHorizontalSuperiorEstimada::ParticionHorizontalSuperiorEstimada() {
    fijar(*this, "horizontal superior", "Estimadas");
}

void ParticionHorizontalSuperiorEstimada::importarDeQivDatosConcretos(
    const Valor& datosOriginalQiv) {
    ParticionInteriorEstimada::importarDeQivDatosConcretos(datosOriginalQiv);
    leerTipoEspacio(*this);
}

Valor ParticionHorizontalSuperiorEstimada::exportarAAplicacionQiv() {
    return arrayParticionHorizontal(*this, true);
}

// --- lower estimated partition ----------------------------------------------------------

ParticionHorizontalInferiorEstimada::ParticionHorizontalInferiorEstimada() {
    fijar(*this, "horizontal inferior", "Estimadas");
}

Valor ParticionHorizontalInferiorEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // The space type decides which items are filled: a crawl space writes its perimeter, a garage
    // its enclosure area and volume, and the rest stay empty so that the positions do not move.
    // Grade and mode are written for every type.
    const std::string tipo = getText("tipoEspacioNoHabitable");
    const bool camara = tipo == "Cámara Sanitaria";
    const bool garaje = tipo == "Garaje/espacio enterrado";
    Valor b = Valor::lista({camara ? textoOVacio(*this, "perimetro") : Valor(""),
                            comoEsta(*this, "gradoVentilacion"),
                            garaje ? textoOVacio(*this, "superficieCerramiento") : Valor(""),
                            garaje ? textoOVacio(*this, "volumenEspacioNoHabitable") : Valor(""),
                            comoEsta(*this, "modoDefinicionUparticion")});
    if (esConocida(*this)) anadirUParticionConocida(*this, b);
    return b;
}

void ParticionHorizontalInferiorEstimada::importarDeQivDatosConcretos(
    const Valor& datosOriginalQiv) {
    const Valor& a = datosOriginalQiv;
    const char* que = "el bloque de la partición";
    set("tipoEspacioNoHabitable", itemElemento(*this, a, pe::orientacion, "la fila del anfitrión"));
    const Valor& b = bloqueDe(*this, a);
    // The type has to be stored before this test, as it decides which numbers the block must
    // supply. A crawl space needs the perimeter; any other type needs enclosure area and volume.
    // The fields of the branch not taken keep their earlier values.
    if (get("tipoEspacioNoHabitable") == modelo::Dato("Cámara Sanitaria")) {
        set("perimetro",
            numeroElemento(*this, itemElemento(*this, b, bloque::perimetro, que), "el perímetro"));
    } else {
        set("superficieCerramiento",
            numeroElemento(*this, itemElemento(*this, b, bloque::superficieInferior, que),
                           "la superficie del cerramiento"));
        set("volumenEspacioNoHabitable",
            numeroElemento(*this, itemElemento(*this, b, bloque::volumen, que),
                           "el volumen del espacio no habitable"));
    }
    set("gradoVentilacion", itemElemento(*this, b, bloque::gradoInferior, que));
    set("modoDefinicionUparticion", itemElemento(*this, b, bloque::modo, que));
    if (esConocida(*this)) leerUParticionConocida(*this, b);
}

Valor ParticionHorizontalInferiorEstimada::exportarAAplicacionQiv() {
    return arrayParticionHorizontal(*this, false);
}

}  // namespace norv::interfazQiv
