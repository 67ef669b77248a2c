// Floors in the host's element arrays and their U and mass: the floors over
// outside air in the base's form, the floors on the ground in their 17-item form.
#include <cmath>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/lecturaElementoHost.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::elemento;
using qv4z::Valor;

// Items of the floor-on-ground array that the base's form has not.
namespace pst = qv4z::posiciones::sueloTerreno;
// Greatest depth still treated as shallow; the limit itself is included, so 0.5 is shallow and
// 0.51 is deep.
constexpr double kProfundidadSomera = 0.5;
// Mass per m² given to an estimated slab whatever its data, and the starting mass of a known one.
constexpr double kMasaSolera = 750.0;

// A value written with "%s": the number's text, "None" when unset.
Valor textoPlano(const modelo::Dato& d) {
    // A bool is kept out of the number branch so that it is written by str() as a bool and not as
    // a number.
    if (d.esValor() && d.valor().esNumero() && !d.valor().esBool())
        return Valor(qv4z::textoNumero(d.valor().comoFloat()));
    if (d.esValor() && !d.valor().esNone()) return Valor(d.valor().str());
    return Valor("None");
}

// A number's text, the empty text when unset.
Valor textoOVacio(const modelo::Model& r, const char* campo) {
    if (auto x = r.getFloatOpt(campo)) return Valor(qv4z::textoNumero(*x));
    return Valor("");
}

// A dimension's text, an empty 8-bit text when unset.
Valor textoDimension(const modelo::Model& r, const char* campo) {
    if (auto x = r.getFloatOpt(campo)) return Valor(qv4z::textoNumero(*x));
    return Valor::bytes("");
}

// The one test of depth class, shared by the array writer, the default floor's table data, the
// estimated slab's formula and its choice of resistance field, so that they agree. An unset depth
// counts as shallow.
bool somero(const modelo::Model& r) {
    const auto z = r.getFloatOpt("profundidad");
    return !z || *z <= kProfundidadSomera;
}

// A field that holds something other than a plain value, such as a related record, gives an empty
// Valor.
Valor valorCampo(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor() : Valor();
}

// The 17-item array; the block is asked once.
Valor arrayTerreno(Cerramiento& c, bool menor05, Valor profundidad) {
    // The block comes from the virtual method, so each kind of slab puts its own layout at item 11
    // while sharing the rest of the row.
    const Valor bloque = c.getDatosConcretosParaExportarAAplicacionQiv();
    // Positions are the contract with the host: the shallow flag must fall at item 9, the depth at
    // 10 and the block at 11, where the readers look for them, and the row must have 17 items.
    // Inserting or dropping one shifts everything after it. The U here is rounded to two decimals,
    // e.g. 0.456 goes out as 0.46; the known slab's block takes U() without that rounding.
    return Valor::lista({valorDe(c, "nombre"), Valor::bytesDesdeUtf8(c.getText("tipo")),
                         Valor(qv4z::formatoFijo(c.getFloat("superficie"), 2)),
                         qv4z::redondear(c.U(), 2), c.masaM2(),
                         Valor::bytesDesdeUtf8(c.getText("tipo")), Valor::bytes(""),
                         nombrePatronSombraAplicacionQiv(c.getRegistro("patronSombra")),
                         valorDe(c, "modoDefinicionU"), menor05, std::move(profundidad), bloque,
                         textoDimension(c, "longitud"), textoDimension(c, "altura"),
                         Valor(qv4z::textoNumero(c.getFloat("multiplicador"))),
                         Valor(c.nombreZona()), Valor::bytesDesdeUtf8(c.getText("enContactoCon"))});
}

// A shallow slab is written with the flag true and an empty depth, so its exact depth is not kept
// by the row: 0.3 goes out as "" and comes back as 0.0. A depth of 1.2 goes out with the flag
// false and its own text.
Valor arrayTerrenoPorProfundidad(Cerramiento& c) {
    if (somero(c)) return arrayTerreno(c, true, Valor(""));
    return arrayTerreno(c, false, Valor(qv4z::textoNumero(c.getFloat("profundidad"))));
}

// Items 9 and 10 into `profundidad`: 0.0 for a shallow slab.
void leerProfundidad(Cerramiento& c, const Valor& a) {
    // Checked before indexing, because the items read below lie in the middle of the row. A longer
    // row is accepted.
    if (a.size() < pst::tamano)
        throw qv4z::ErrorValor("El suelo " + c.getText("nombre") + " tiene " +
                               std::to_string(a.size()) + " elementos; se esperaban " +
                               std::to_string(pst::tamano));
    // The depth item is left unread for a shallow slab, as the writer leaves it an empty text,
    // which is no number.
    if (a[pst::somero] == Valor(true))
        c.set("profundidad", 0.0);
    else
        c.set("profundidad", numeroElemento(c, a[pst::profundidad], "la profundidad"));
}

// Takes the row by value and overwrites the orientation item that the base wrote; the other items
// go through as they came.
Valor conSuelo(Valor a) {
    a[pe::orientacion] = Valor::bytes("Suelo");
    return a;
}

// Common start of the floor constructors. The contact, "aire" or "terreno", is also an input of
// the table lookup of the estimated floor over outside air, and the type is written twice in the
// row of a ground floor.
void iniciar(Cerramiento& c, const char* modo, const char* contacto) {
    c.set("tipo", "Suelo");
    c.set("modoDefinicionU", modo);
    c.set("enContactoCon", contacto);
    c.set("orientacion", "Suelo");
}

}  // namespace

// --- plain slab physics ---------------------------------------------------------------

double dimensionCaracteristicaSolera(double superficie, double perimetro) {
    // Avoids the division by zero of a slab with no exposed edge; the area plays no part in that
    // case. Otherwise 100 m² with a 40 m perimeter gives 100 / 20 = 5 m.
    if (perimetro == 0.0) return 100.0;
    return superficie / (0.5 * perimetro);
}

// Both sides must be given for the rectangle formula: 10 by 8 gives 36. With either one missing
// the area is taken as a square, so 100 m² gives 4 · 10 = 40. A side given as zero still counts as
// given.
double perimetroSolera(std::optional<double> longitud, std::optional<double> altura,
                       double superficie) {
    if (longitud && altura) return 2.0 * (*longitud + *altura);
    return 4.0 * std::sqrt(superficie);
}

// --- floors over outside air ----------------------------------------------------------

SueloExteriorDefecto::SueloExteriorDefecto() {
    iniciar(*this, "Por defecto", "aire");
}
SueloExteriorConocida::SueloExteriorConocida() {
    iniciar(*this, "Conocidas", "aire");
}
SueloExteriorEstimada::SueloExteriorEstimada() {
    iniciar(*this, "Estimadas", "aire");
}

Valor SueloExteriorDefecto::exportarAAplicacionQiv() {
    return conSuelo(CerramientoDefecto::exportarAAplicacionQiv());
}

Valor SueloExteriorConocida::exportarAAplicacionQiv() {
    return conSuelo(CerramientoConocido::exportarAAplicacionQiv());
}

Valor SueloExteriorEstimada::exportarAAplicacionQiv() {
    return conSuelo(Cerramiento::exportarAAplicacionQiv());
}

Valor SueloExteriorConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    // The two flags are opposites, and the reader uses just the first, inverted, to recover
    // definidoPorCapas. U and mass are written in both modes, so a floor by layers carries the
    // values its construction gives.
    const bool capas = definidoPorCapas();
    return Valor::lista(
        {!capas, capas, Valor(qv4z::textoNumero(U())), Valor(qv4z::textoNumero(masaM2()))});
}

void SueloExteriorConocida::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    const Valor& b = itemElemento(*this, datosOriginalQiv, pe::bloque, "la fila del anfitrión");
    // Item 0 says "by values", the opposite of the field, hence the negation.
    const char* que = "el bloque del suelo";
    set("definidoPorCapas", !itemElemento(*this, b, 0, que).verdad());
    if (!definidoPorCapas()) {
        set("uConocida", numeroElemento(*this, itemElemento(*this, b, 2, que), "la U conocida"));
        set("masaM2Conocida",
            numeroElemento(*this, itemElemento(*this, b, 3, que), "la masa conocida"));
        return;
    }
    // Reached for a floor by layers only. The name is not in the block but in the whole row, and
    // it is taken from the record's stored datosOriginalQiv instead of the argument, so that field
    // must be filled before this call.
    leerSistemaConstructivoPorNombre(*this,
                                     itemElemento(*this, getValor("datosOriginalQiv"),
                                                  pe::nombreConstruccion, "la fila del anfitrión"),
                                     "sistemaConstructivo");
}

Valor SueloExteriorEstimada::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    // Only the second item of arrayDatosAislamiento() is passed on; the insulation flag is already
    // the third item of this list.
    return Valor::lista({valorCampo(*this, "tipoForjado"), valorCampo(*this, "piezasDeEntrevigado"),
                         valorCampo(*this, "tieneAislamiento"), arrayDatosAislamiento()[1]});
}

std::pair<double, double> SueloExteriorEstimada::calculoPropiedadesTermicas() {
    const auto r = qv4z::Envolvente::tablasValores::tablasValores(
        valorCampo(*this, "tipo"), valorCampo(*this, "enContactoCon"),
        getDatosCerramientoParaCalculoPropiedadesTermicasQiv(), Valor("Estimado"));
    // The table's U goes through the correction for downward heat flow before it is returned,
    // while the mass is the table's as it stands.
    return {qv4z::Envolvente::apendiceE::cerramientosExteriores(r.UCerramiento,
                                                                "HorizontalFlujoDescendente"),
            r.densidadCerramiento};
}

Valor SueloExteriorEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // The flag is tested for being unset, not for being true, so that a stored false and a missing
    // value both go out as false.
    const modelo::Dato& tiene = get("tieneAislamiento");
    const bool porTipo = get("definidoPorTipoAislamiento").verdad();
    return Valor::lista(
        {valorCampo(*this, "tipoForjado"), valorCampo(*this, "piezasDeEntrevigado"),
         tiene.esValor() && !tiene.valor().esNone() ? tiene.valor() : Valor(false),
         valorCampo(*this, "definidoPorTipoAislamiento"), !porTipo,
         get("tipoAislamiento").esValor() && !get("tipoAislamiento").valor().esNone()
             ? get("tipoAislamiento").valor()
             : Valor(""),
         textoOVacio(*this, "espesorAislamiento"), textoOVacio(*this, "conductividadAislamiento"),
         textoOVacio(*this, "resistenciaAislamiento")});
}

void SueloExteriorEstimada::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    const Valor& b = itemElemento(*this, datosOriginalQiv, pe::bloque, "la fila del anfitrión");
    const char* que = "el bloque del suelo";
    // Asks for the last item before any field is set, its result being dropped, since the lines
    // below index the block directly up to item 8.
    itemElemento(*this, b, 8, que);
    set("tipoForjado", b[0]);
    set("piezasDeEntrevigado", b[1]);
    set("tieneAislamiento", b[2]);
    set("definidoPorTipoAislamiento", b[3]);
    // The writer's empty text stands for no type.
    set("tipoAislamiento", b[5] == Valor("") ? Valor() : b[5]);
    // The numbers are read only for the mode in use, because the writer leaves an empty text in
    // those that are unset. By type, the thickness is read, plus the conductivity when the type is
    // "Otro"; otherwise the resistance alone. The test on the type relies on tipoAislamiento
    // having been set above.
    const bool tiene = b[2].verdad(), porTipo = b[3].verdad();
    if (tiene && porTipo) {
        set("espesorAislamiento", numeroElemento(*this, b[6], "el espesor del aislamiento"));
        if (get("tipoAislamiento") == modelo::Dato("Otro"))
            set("conductividadAislamiento",
                numeroElemento(*this, b[7], "la conductividad del aislamiento"));
    } else if (tiene) {
        set("resistenciaAislamiento",
            numeroElemento(*this, b[8], "la resistencia del aislamiento"));
    }
}

// --- default slab ---------------------------------------------------------------------

SueloTerrenoDefecto::SueloTerrenoDefecto() {
    iniciar(*this, "Por defecto", "terreno");
}

Valor SueloTerrenoDefecto::getDatosCerramientoParaCalculoPropiedadesTermicasQiv() {
    // The base builds the list first and its third item is then replaced, so this depends on the
    // base keeping its order. A depth of 0.3 gives "-0.5" and one of 1.2 gives "+0.5".
    Valor datos = CerramientoDefecto::getDatosCerramientoParaCalculoPropiedadesTermicasQiv();
    datos[2] = Valor(somero(*this) ? "-0.5" : "+0.5");
    return datos;
}

Valor SueloTerrenoDefecto::exportarAAplicacionQiv() {
    return arrayTerrenoPorProfundidad(*this);
}

// This kind has no block of its own to read; beyond the common data the row holds just its depth.
void SueloTerrenoDefecto::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    leerProfundidad(*this, datosOriginalQiv);
}

// --- estimated slab -------------------------------------------------------------------

SueloTerrenoEstimado::SueloTerrenoEstimado() {
    iniciar(*this, "Estimadas", "terreno");
}

// Picks one of two ground formulas by depth, both fed with B'. The way the insulation was defined
// is resolved in a fixed order: "No conocida" wins over the thickness flag, and the thickness flag
// over a given resistance.
std::pair<double, double> SueloTerrenoEstimado::calculoPropiedadesTermicas() {
    const double bPrima =
        dimensionCaracteristicaSolera(getFloat("superficie"), getFloat("perimetro"));
    const bool aislada = get("tieneAislamiento").verdad();
    const bool noConocida = get("modoDefinirResistencia") == modelo::Dato(Valor("No conocida"));
    const bool porEspesor = get("definidoPorEspesorAislamiento").verdad();
    if (somero(*this)) {
        // Without insulation both stay at zero. With it, D is 1.5 for "Continuo" and 0.5 for
        // anything else, an unset type included. A thickness of 0.092 gives Ra = 0.092 / 0.046 =
        // 2.
        double D = 0.0, Ra = 0.0;
        if (aislada) {
            D = get("tipoInstalacionAislamiento") == modelo::Dato(Valor("Continuo")) ? 1.5 : 0.5;
            Ra = noConocida   ? 0.5
                 : porEspesor ? getFloat("espesorAislamiento") / 0.046
                              : getFloat("resistenciaAislamiento");
        }
        return {qv4z::Envolvente::apendiceE::sueloTerrenoCaso1(D, Ra, bPrima), kMasaSolera};
    }
    // A deep slab starts from 0.12 and takes no account of the installation type. The 0.12 is
    // added to the resistance worked out from a thickness, so 0.092 gives 2 + 0.12 = 2.12, but not
    // to the fixed 0.5 nor to a given resistenciaForjado, which replace it whole.
    double Rf = 0.12;
    if (aislada)
        Rf = noConocida   ? 0.5
             : porEspesor ? getFloat("espesorAislamiento") / 0.046 + 0.12
                          : getFloat("resistenciaForjado");
    return {qv4z::Envolvente::apendiceE::sueloTerrenoCaso2(getFloat("profundidad"), Rf, bPrima),
            kMasaSolera};
}

Valor SueloTerrenoEstimado::getDatosConcretosParaExportarAAplicacionQiv() {
    // Item 5 holds a different field by depth: resistenciaAislamiento when shallow,
    // resistenciaForjado when deep. The reader makes the same choice, so both must change
    // together. Item 4 is the negation of item 6, and unset numbers go out as the text "None".
    const bool poco = somero(*this);
    Valor bloque =
        Valor::lista({textoPlano(get("perimetro")), valorCampo(*this, "tieneAislamiento"),
                      valorCampo(*this, "tipoInstalacionAislamiento"),
                      valorCampo(*this, "modoDefinirResistencia"),
                      !get("definidoPorEspesorAislamiento").verdad(),
                      textoPlano(get(poco ? "resistenciaAislamiento" : "resistenciaForjado")),
                      valorCampo(*this, "definidoPorEspesorAislamiento"),
                      textoPlano(get("espesorAislamiento"))});
    // Goes last so that items 0 to 7 keep their positions at either depth.
    if (!poco) bloque.push(textoPlano(get("profundidad")));
    return bloque;
}

Valor SueloTerrenoEstimado::exportarAAplicacionQiv() {
    return arrayTerrenoPorProfundidad(*this);
}

void SueloTerrenoEstimado::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    // Must come first: the choice of resistance field at the end asks somero(), which reads the
    // depth set here. The depth is taken from the row, not from the ninth item of the block.
    leerProfundidad(*this, datosOriginalQiv);
    const Valor& b = itemElemento(*this, datosOriginalQiv, pst::bloque, "bloque de la solera");
    // Item 7 is the last one read from the block, and the direct indexing below counts on it being
    // there.
    itemElemento(*this, b, 7, "bloque de la solera completo");
    set("perimetro", numeroElemento(*this, b[0], "el perímetro"));
    set("tieneAislamiento", b[1]);
    set("tipoInstalacionAislamiento", b[2]);
    set("modoDefinirResistencia", b[3]);
    set("definidoPorEspesorAislamiento", b[6]);
    // Stops before the thickness and the resistance when they are not in use, since the writer may
    // have left "None" there, which is no number.
    if (!get("tieneAislamiento").verdad() ||
        get("modoDefinirResistencia") != modelo::Dato(Valor("Conocida")))
        return;
    if (get("definidoPorEspesorAislamiento").verdad())
        set("espesorAislamiento", numeroElemento(*this, b[7], "el espesor del aislamiento"));
    else
        set(somero(*this) ? "resistenciaAislamiento" : "resistenciaForjado",
            numeroElemento(*this, b[5], "la resistencia"));
}

// --- known slab -----------------------------------------------------------------------

SueloTerrenoConocido::SueloTerrenoConocido() {
    // Starts by values with the standard slab mass; the U is left for the user or the import to
    // give.
    iniciar(*this, "Conocidas", "terreno");
    set("definidoPorCapas", false);
    set("masaM2Conocida", kMasaSolera);
    set("perimetro", 0.0);
}

// The first item is a fixed true, even for a slab by layers: U() and masaM2() turn its layers into
// the two values sent, and the import accepts no other form.
Valor SueloTerrenoConocido::getDatosConcretosParaExportarAAplicacionQiv() {
    return Valor::lista({true, Valor(qv4z::textoNumero(U())), Valor(qv4z::textoNumero(masaM2()))});
}

std::vector<std::string> SueloTerrenoConocido::valoresNoGuardadosEnAnfitrion(const Valor& array) {
    auto res = Cerramiento::valoresNoGuardadosEnAnfitrion(array);
    // Tells the user what reopening the project will lose. A slab by values loses nothing here, so
    // it adds no message; the construction's name is quoted only if there is one.
    if (definidoPorCapas()) {
        const auto s = sistemaConstructivo();
        res.push_back(
            "El anfitrión guarda las soleras por su U y su masa, no por capas: al abrir "
            "de nuevo el proyecto tendrá U " +
            qv4z::textoNumero(U()) + " y masa " + qv4z::textoNumero(masaM2()) +
            (s ? " sin el sistema constructivo «" + s->getText("nombre") + "»." : "."));
    }
    return res;
}

// The host's own form of a known slab, shallow and without depth: written as
// an estimated slab it came back with the estimate's U and mass in place of
// the user's.
Valor SueloTerrenoConocido::exportarAAplicacionQiv() {
    // Shallow is passed directly instead of asking somero(), as this kind has no depth to consult.
    return arrayTerreno(*this, true, Valor(""));
}

void SueloTerrenoConocido::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    const Valor& b =
        itemElemento(*this, datosOriginalQiv, pst::bloque, "bloque de valores conocidos");
    const Valor& porValores = itemElemento(*this, b, 0, "indicación de valores conocidos");
    if (!porValores.verdad())
        throw qv4z::ErrorValor("El suelo " + getText("nombre") +
                               " en contacto con el terreno no puede definirse por capas");
    // Both numbers are read before any field is set, so a failure in either leaves the slab's
    // mode, U and mass as they were.
    const double u =
        numeroElemento(*this, itemElemento(*this, b, 1, "U conocida"), "la U conocida");
    const double masa =
        numeroElemento(*this, itemElemento(*this, b, 2, "masa conocida"), "la masa conocida");
    set("definidoPorCapas", false);
    set("uConocida", u);
    set("masaM2Conocida", masa);
}

}  // namespace norv::interfazQiv
