// Facades and roofs in the host's element array: the fixed values of each
// class, the kind data block at item 9, the orientation slot at item 5 and the
// ground roof's 16-item form.
#include <optional>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/lecturaElementoHost.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::elemento;
using qv4z::Valor;

// Two lookups: the element's row gives the kind block, and item `i` is then taken from that block.
// The result is a reference, not a new value. The labels tell itemElemento which level was being
// read, the row or the block.
const Valor& deBloque(const Cerramiento& c, const Valor& array, int i) {
    return itemElemento(c, itemElemento(c, array, pe::bloque, "la fila del anfitrión"), i,
                        "el bloque del tipo");
}

// A field's value as held, no value when unset.
Valor comoEsta(const modelo::Model& r, const char* campo) {
    // A field that does not hold a plain value reads as no value, so callers can ask for it
    // without testing first.
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor() : Valor();
}

// As held, the empty text when unset.
Valor oVacio(const modelo::Model& r, const char* campo) {
    // Differs from comoEsta in one way: both an unset field and a stored no-value come out as the
    // empty text, for slots where the array holds "" rather than nothing.
    const modelo::Dato& d = r.get(campo);
    return d.esValor() && !d.valor().esNone() ? d.valor() : Valor("");
}

// The number's host text, the empty text when unset.
Valor textoOVacio(const modelo::Model& r, const char* campo) {
    // The test is on whether a number is present, not on its size, so a stored 0.0 is written as a
    // number and does not turn into the empty text.
    if (auto x = r.getFloatOpt(campo)) return Valor(qv4z::textoNumero(*x));
    return Valor("");
}

// The three fields that tell one class from another. They are more than labels: the thermal
// calculation passes `tipo` and `enContactoCon` to the value tables as keys, so another spelling
// here changes the lookup.
void fijar(modelo::Model& r, const char* tipo, const char* contacto, const char* modo) {
    r.set("tipo", tipo);
    r.set("enContactoCon", contacto);
    r.set("modoDefinicionU", modo);
}

// Both flags must hold. A `definidoPorTipoAislamiento` left true on an element without insulation
// counts as false here, and the importers' `else if` on `tieneAislamiento` then fails too, so no
// insulation figure is read.
bool insuladoPorTipo(const modelo::Model& r) {
    return r.get("tieneAislamiento").verdad() && r.get("definidoPorTipoAislamiento").verdad();
}

// Works on the finished array and overwrites whatever the base export put in the orientation slot.
// An unset orientation goes out as no value, not as the empty text.
Valor conOrientacion(Valor a, const modelo::Model& r) {
    a[pe::orientacion] = comoEsta(r, "orientacion");
    return a;
}

// For walls against the ground, which face no compass direction. The construction name is blanked
// as well, whatever the base export wrote there.
Valor sinOrientacionNiConstruccion(Valor a) {
    a[pe::orientacion] = Valor("");
    a[pe::nombreConstruccion] = Valor("");
    return a;
}

// Writes the literal and does not read the field, so a roof goes out as "Techo" even if its
// `orientacion` was changed after construction.
Valor techo(Valor a) {
    a[pe::orientacion] = Valor("Techo");
    return a;
}

}  // namespace

// --- exterior walls ---------------------------------------------------------------------

FachadaExteriorDefecto::FachadaExteriorDefecto() {
    fijar(*this, "Fachada", "aire", "Por defecto");
}

// The argument is ignored: the default wall has no block items to read, and its orientation comes
// from the whole row kept in `datosOriginalQiv`. That field must therefore be set before this
// runs.
void FachadaExteriorDefecto::importarDeQivDatosConcretos(const Valor&) {
    set("orientacion",
        itemElemento(*this, getValor("datosOriginalQiv"), pe::orientacion, "la fila"));
}

// The base array comes first and the orientation is laid over it; the other way round there would
// be no array to write to.
Valor FachadaExteriorDefecto::exportarAAplicacionQiv() {
    return conOrientacion(Cerramiento::exportarAAplicacionQiv(), *this);
}

FachadaExteriorEstimada::FachadaExteriorEstimada() {
    fijar(*this, "Fachada", "aire", "Estimadas");
}

// Block items 0 to 4, 8 and 9 are read for every wall; 5, 6 and 7 depend on the insulation.
// Insulated by type reads the thickness at 5, and perhaps the conductivity at 7; insulated by
// resistance reads item 6 alone; without insulation none of the three is read and those fields
// keep what they held. The positions must match the list built by
// getDatosConcretosParaExportarAAplicacionQiv.
void FachadaExteriorEstimada::importarDeQivDatosConcretos(const Valor& a) {
    set("orientacion",
        itemElemento(*this, getValor("datosOriginalQiv"), pe::orientacion, "la fila"));
    set("tipoFachada", deBloque(*this, a, 0));
    set("tipoCamaraAire", deBloque(*this, a, 1));
    set("tieneAislamiento", deBloque(*this, a, 2));
    set("definidoPorTipoAislamiento", deBloque(*this, a, 3));
    set("tipoAislamiento", deBloque(*this, a, 4));
    // Tests the fields and not the array, so it has to come after both flags have been set from
    // items 2 and 3.
    if (insuladoPorTipo(*this)) {
        set("espesorAislamiento", numeroElemento(*this, deBloque(*this, a, 5), "el espesor"));
        // Asked once `tipoAislamiento` is in place. For the other insulation types item 7 is not
        // parsed, so it may hold the empty text.
        if (otroTipoAislamiento())
            set("conductividadAislamiento",
                numeroElemento(*this, deBloque(*this, a, 7), "la conductividad"));
    } else if (get("tieneAislamiento").verdad()) {
        set("resistenciaAislamiento",
            numeroElemento(*this, deBloque(*this, a, 6), "la resistencia"));
    }
    set("composicionMuro", deBloque(*this, a, 8));
    set("posicionAislamiento", deBloque(*this, a, 9));
}

Valor FachadaExteriorEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // True for insulation given by its resistance. It keeps a resistance left from an earlier
    // choice out of the block once the wall is defined by type or has no insulation.
    const bool porResistencia =
        get("tieneAislamiento").verdad() && !get("definidoPorTipoAislamiento").verdad();
    // An unset position is exported as "Por el exterior". The field itself is not changed, so the
    // field check can still report it as missing.
    const modelo::Dato& posicion = get("posicionAislamiento");
    // The place in this list is the item index the importer uses: thickness is item 5, resistance
    // 6, conductivity 7. Inserting or swapping an entry means changing importarDeQivDatosConcretos
    // in the same way. Thickness and conductivity go out whenever they are set, while the
    // resistance also needs `porResistencia`.
    return Valor::lista(
        {comoEsta(*this, "tipoFachada"), oVacio(*this, "tipoCamaraAire"),
         oVacio(*this, "tieneAislamiento"), comoEsta(*this, "definidoPorTipoAislamiento"),
         oVacio(*this, "tipoAislamiento"), textoOVacio(*this, "espesorAislamiento"),
         porResistencia ? textoOVacio(*this, "resistenciaAislamiento") : Valor(""),
         textoOVacio(*this, "conductividadAislamiento"), oVacio(*this, "composicionMuro"),
         posicion.esValor() && !posicion.valor().esNone() ? posicion.valor()
                                                          : Valor("Por el exterior")});
}

Valor FachadaExteriorEstimada::exportarAAplicacionQiv() {
    return conOrientacion(Cerramiento::exportarAAplicacionQiv(), *this);
}

FachadaExteriorConocida::FachadaExteriorConocida() {
    fijar(*this, "Fachada", "aire", "Conocidas");
}

void FachadaExteriorConocida::importarDeQivDatosConcretos(const Valor& a) {
    // The shared reading of known elements handles the block; only the orientation is added here,
    // from the whole original row.
    CerramientoConocido::importarDeQivDatosConcretos(a);
    set("orientacion",
        itemElemento(*this, getValor("datosOriginalQiv"), pe::orientacion, "la fila"));
}

Valor FachadaExteriorConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    return bloqueValoresConocidos();
}

Valor FachadaExteriorConocida::exportarAAplicacionQiv() {
    // Starts from the known elements' export, not from Cerramiento's as the default and estimated
    // walls do, so what that class adds to the array is kept.
    return conOrientacion(CerramientoConocido::exportarAAplicacionQiv(), *this);
}

// --- walls against the ground -----------------------------------------------------------

FachadaTerrenoDefecto::FachadaTerrenoDefecto() {
    // The orientation is held as the empty text, the same value the export writes for walls
    // against the ground.
    fijar(*this, "Fachada", "terreno", "Por defecto");
    set("orientacion", "");
}

Valor FachadaTerrenoDefecto::exportarAAplicacionQiv() {
    return sinOrientacionNiConstruccion(Cerramiento::exportarAAplicacionQiv());
}

FachadaTerrenoConocida::FachadaTerrenoConocida() {
    // Starts as defined by its values and not by layers, so a newly made wall needs no
    // construction attached.
    fijar(*this, "Fachada", "terreno", "Conocidas");
    set("orientacion", "");
    set("definidoPorCapas", false);
}

Valor FachadaTerrenoConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    return bloqueValoresConocidos();
}

FachadaTerrenoEstimada::FachadaTerrenoEstimada() {
    fijar(*this, "Fachada", "terreno", "Estimadas");
    set("orientacion", "");
}

// The order is not that of the exterior wall: the insulation flag is item 0, the depth item 1, and
// conductivity (5) comes before resistance (6). The depth is read with or without insulation, so
// it must always be a number in the block.
void FachadaTerrenoEstimada::importarDeQivDatosConcretos(const Valor& a) {
    set("tieneAislamiento", deBloque(*this, a, 0));
    set("profundidad", numeroElemento(*this, deBloque(*this, a, 1), "la profundidad"));
    set("definidoPorTipoAislamiento", deBloque(*this, a, 2));
    set("tipoAislamiento", deBloque(*this, a, 3));
    // Same three-way choice as in the exterior wall: by type reads 4 and perhaps 5, by resistance
    // reads 6, and no insulation reads none of them.
    if (insuladoPorTipo(*this)) {
        set("espesorAislamiento", numeroElemento(*this, deBloque(*this, a, 4), "el espesor"));
        if (otroTipoAislamiento())
            set("conductividadAislamiento",
                numeroElemento(*this, deBloque(*this, a, 5), "la conductividad"));
    } else if (get("tieneAislamiento").verdad()) {
        set("resistenciaAislamiento",
            numeroElemento(*this, deBloque(*this, a, 6), "la resistencia"));
    }
}

Valor FachadaTerrenoEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // A missing depth stops the export with the element's name in the message, because the
    // importer parses item 1 as a number in every case. A depth of 0 is present and passes.
    const auto profundidad = getFloatOpt("profundidad");
    if (!profundidad)
        throw modelo::ErrorModelo("El cerramiento " + getText("nombre") + " no tiene profundidad");
    // Seven items in the order the importer reads them. Here the resistance is written whenever it
    // is set, without the extra condition the exterior wall applies.
    return Valor::lista(
        {comoEsta(*this, "tieneAislamiento"), Valor(qv4z::textoNumero(*profundidad)),
         comoEsta(*this, "definidoPorTipoAislamiento"), oVacio(*this, "tipoAislamiento"),
         textoOVacio(*this, "espesorAislamiento"), textoOVacio(*this, "conductividadAislamiento"),
         textoOVacio(*this, "resistenciaAislamiento")});
}

Valor FachadaTerrenoEstimada::exportarAAplicacionQiv() {
    return sinOrientacionNiConstruccion(Cerramiento::exportarAAplicacionQiv());
}

// --- exterior roofs ---------------------------------------------------------------------

CubiertaExteriorDefecto::CubiertaExteriorDefecto() {
    fijar(*this, "Cubierta", "aire", "Por defecto");
    set("orientacion", "Techo");
}

// The block of a default roof has one item, the roof type.
void CubiertaExteriorDefecto::importarDeQivDatosConcretos(const Valor& a) {
    set("tipoCubierta", deBloque(*this, a, 0));
}

Valor CubiertaExteriorDefecto::getDatosConcretosParaExportarAAplicacionQiv() {
    return Valor::lista({comoEsta(*this, "tipoCubierta")});
}

Valor CubiertaExteriorDefecto::exportarAAplicacionQiv() {
    // The roof's slot takes the fixed "Techo", so no orientation has to be read on import; the
    // constructor has already set it.
    return techo(Cerramiento::exportarAAplicacionQiv());
}

CubiertaExteriorEstimada::CubiertaExteriorEstimada() {
    fijar(*this, "Cubierta", "aire", "Estimadas");
    set("orientacion", "Techo");
}

// Nine items, with the slab type at 1. The insulation figures sit at 6 (thickness), 7 (resistance)
// and 8 (conductivity), one place further on than in the exterior wall.
void CubiertaExteriorEstimada::importarDeQivDatosConcretos(const Valor& a) {
    set("tipoCubierta", deBloque(*this, a, 0));
    set("tipoForjado", deBloque(*this, a, 1));
    set("tipoCamaraAire", deBloque(*this, a, 2));
    set("tieneAislamiento", deBloque(*this, a, 3));
    set("definidoPorTipoAislamiento", deBloque(*this, a, 4));
    set("tipoAislamiento", deBloque(*this, a, 5));
    if (insuladoPorTipo(*this)) {
        // Only the empty text takes the default; anything else must parse as a number. The unit is
        // the metre, so 1 cm is 0.01. A later export writes that 0.01 out as a number, so the slot
        // does not go back to being empty.
        const Valor& espesor = deBloque(*this, a, 6);
        // The host leaves the thickness empty for its default of 1 cm.
        set("espesorAislamiento",
            espesor == Valor("") ? 0.01 : numeroElemento(*this, espesor, "el espesor"));
        if (otroTipoAislamiento())
            set("conductividadAislamiento",
                numeroElemento(*this, deBloque(*this, a, 8), "la conductividad"));
    } else if (get("tieneAislamiento").verdad()) {
        set("resistenciaAislamiento",
            numeroElemento(*this, deBloque(*this, a, 7), "la resistencia"));
    }
}

Valor CubiertaExteriorEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // Mirrors the importer's indexes 0 to 8. The roof type, slab type and by-type flag go out as
    // no value when unset, the rest as the empty text.
    return Valor::lista({comoEsta(*this, "tipoCubierta"), comoEsta(*this, "tipoForjado"),
                         oVacio(*this, "tipoCamaraAire"), oVacio(*this, "tieneAislamiento"),
                         comoEsta(*this, "definidoPorTipoAislamiento"),
                         oVacio(*this, "tipoAislamiento"), textoOVacio(*this, "espesorAislamiento"),
                         textoOVacio(*this, "resistenciaAislamiento"),
                         textoOVacio(*this, "conductividadAislamiento")});
}

Valor CubiertaExteriorEstimada::exportarAAplicacionQiv() {
    return techo(Cerramiento::exportarAAplicacionQiv());
}

CubiertaExteriorConocida::CubiertaExteriorConocida() {
    fijar(*this, "Cubierta", "aire", "Conocidas");
    set("orientacion", "Techo");
}

// Block item 1 says "given by values", the opposite of `definidoPorCapas`, hence the negation here
// and in the export. With values, U is item 2 and mass item 3. With layers, the construction is
// sought by name, first in the project and then among the host's compositions; if neither has it,
// the roof falls back to given values, with U and mass taken from the row's own slots.
void CubiertaExteriorConocida::importarDeQivDatosConcretos(const Valor& a) {
    set("definidoPorCapas", !deBloque(*this, a, 1).verdad());
    if (!definidoPorCapas()) {
        set("uConocida", numeroElemento(*this, deBloque(*this, a, 2), "la U conocida"));
        set("masaM2Conocida", numeroElemento(*this, deBloque(*this, a, 3), "la masa conocida"));
        // A roof given by values needs no construction, so the name in the row is not looked at.
        return;
    }
    // The construction's name stands in the whole row, not in the kind block.
    const Valor& v =
        itemElemento(*this, getValor("datosOriginalQiv"), pe::nombreConstruccion, "la fila");
    const std::string nombre = v.esTexto() ? v.comoTexto() : v.strEnMensaje();
    auto p = proyecto();
    // A construction the project already holds is shared, so importing several roofs with the same
    // name does not create a second record for it.
    if (auto s = sistemaDeProyecto(p, nombre)) {
        set("sistemaConstructivo", s);
        return;
    }
    // Without a project there is no snapshot to search, and control drops to the fallback values
    // below.
    if (p) {
        const Valor composiciones = snapshot(*p).listadoComposicionesCerramientos();
        if (composiciones.esSecuencia()) {
            // Entries that are not objects, or whose name is not text, are passed over. The match
            // is exact, and the first composition with the name wins because the loop returns from
            // inside.
            for (const Valor& c : composiciones.comoLista()) {
                if (!c.esObjeto()) continue;
                const Valor n = c.comoObjeto()->get("nombre", Valor());
                if (!n.esTexto() || n.comoTexto() != nombre) continue;
                auto s = modelo::crear<SistemaConstructivo>();
                set("sistemaConstructivo", s);
                s->set("proyecto", p);
                s->set("datosOriginalQiv", c);
                // This call receives only the new record, so the project and the composition have
                // to be on it beforehand.
                importarSistemaConstructivoDeQiv(*s);
                return;
            }
        }
    }
    set("definidoPorCapas", false);
    set("uConocida", numeroElemento(*this, itemElemento(*this, a, pe::U, "la fila"), "la U"));
    set("masaM2Conocida",
        numeroElemento(*this, itemElemento(*this, a, pe::masa, "la fila"), "la masa"));
}

Valor CubiertaExteriorConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    // Item 0 is a fixed text that the import does not read back. U and mass come from U() and
    // masaM2(), not from the known-value fields, so they are also written when the roof is defined
    // by layers.
    return Valor::lista({Valor("Cubierta plana"), !definidoPorCapas(),
                         Valor(qv4z::textoNumero(U())), Valor(qv4z::textoNumero(masaM2()))});
}

Valor CubiertaExteriorConocida::exportarAAplicacionQiv() {
    return techo(CerramientoConocido::exportarAAplicacionQiv());
}

// --- roofs against the ground -----------------------------------------------------------

Valor CubiertaTerreno::arrayCubiertaTerreno(Cerramiento& c) {
    // The class-qualified call switches off virtual dispatch. The ground roofs' own
    // exportarAAplicacionQiv comes here, so a plain `c.exportarAAplicacionQiv()` would call itself
    // without end.
    const Valor base = techo(c.Cerramiento::exportarAAplicacionQiv());
    Valor a = Valor::lista();
    // Items 0 to 9 keep their places. The soil thickness goes in as item 10 and everything after
    // the block moves up by one, so the base's item 10 becomes item 11.
    for (int i = 0; i <= pe::bloque; ++i) a.push(base[i]);
    // The class is asked whether it has the field before it is read. A kind without it still gets
    // an empty text, so the array has the same length for every ground roof.
    a.push(c.clase().campo("espesorCapaProteccionTierra") != nullptr
               ? textoOVacio(c, "espesorCapaProteccionTierra")
               : Valor(""));
    for (std::size_t i = pe::bloque + 1; i < base.size(); ++i) a.push(base[i]);
    return a;
}

CubiertaTerrenoDefecto::CubiertaTerrenoDefecto() {
    fijar(*this, "Cubierta", "terreno", "Por defecto");
    set("orientacion", "Techo");
}

Valor CubiertaTerrenoDefecto::exportarAAplicacionQiv() {
    return arrayCubiertaTerreno(*this);
}

CubiertaTerrenoConocida::CubiertaTerrenoConocida() {
    fijar(*this, "Cubierta", "terreno", "Conocidas");
    set("orientacion", "Techo");
}

void CubiertaTerrenoConocida::importarDeQivDatosConcretos(const Valor& a) {
    CerramientoConocido::importarDeQivDatosConcretos(a);
    // The soil thickness matters only to a roof defined by layers; with given values item 10 is
    // left unread, as it also plays no part in the U and mass.
    if (definidoPorCapas())
        set("espesorCapaProteccionTierra",
            numeroElemento(*this, itemElemento(*this, a, 10, "la fila"), "el espesor de tierra"));
}

Valor CubiertaTerrenoConocida::getDatosConcretosParaExportarAAplicacionQiv() {
    return bloqueValoresConocidos();
}

Valor CubiertaTerrenoConocida::exportarAAplicacionQiv() {
    // The 16-item array is built first and the construction is added to it, so
    // conSistemaConstructivo receives the shifted form.
    return conSistemaConstructivo(arrayCubiertaTerreno(*this));
}

CubiertaTerrenoEstimada::CubiertaTerrenoEstimada() {
    fijar(*this, "Cubierta", "terreno", "Estimadas");
    set("orientacion", "Techo");
}

// The insulation flag is the last item, 5, yet it has to be set before the test below, which reads
// it from the field. Thickness is item 2, resistance 3, conductivity 4. The soil thickness is not
// in the block but at item 10 of the original row, and is required with or without insulation.
void CubiertaTerrenoEstimada::importarDeQivDatosConcretos(const Valor& a) {
    set("definidoPorTipoAislamiento", deBloque(*this, a, 0));
    set("tipoAislamiento", deBloque(*this, a, 1));
    set("tieneAislamiento", deBloque(*this, a, 5));
    if (insuladoPorTipo(*this)) {
        set("espesorAislamiento", numeroElemento(*this, deBloque(*this, a, 2), "el espesor"));
        if (otroTipoAislamiento())
            set("conductividadAislamiento",
                numeroElemento(*this, deBloque(*this, a, 4), "la conductividad"));
    } else if (get("tieneAislamiento").verdad()) {
        set("resistenciaAislamiento",
            numeroElemento(*this, deBloque(*this, a, 3), "la resistencia"));
    }
    set("espesorCapaProteccionTierra",
        numeroElemento(*this, itemElemento(*this, getValor("datosOriginalQiv"), 10, "la fila"),
                       "el espesor de tierra"));
}

Valor CubiertaTerrenoEstimada::getDatosConcretosParaExportarAAplicacionQiv() {
    // Six items, with the insulation flag at the end as the importer expects. The soil thickness
    // is left out because arrayCubiertaTerreno places it outside the block.
    return Valor::lista(
        {comoEsta(*this, "definidoPorTipoAislamiento"), oVacio(*this, "tipoAislamiento"),
         textoOVacio(*this, "espesorAislamiento"), textoOVacio(*this, "resistenciaAislamiento"),
         textoOVacio(*this, "conductividadAislamiento"), comoEsta(*this, "tieneAislamiento")});
}

Valor CubiertaTerrenoEstimada::exportarAAplicacionQiv() {
    return arrayCubiertaTerreno(*this);
}

}  // namespace norv::interfazQiv
