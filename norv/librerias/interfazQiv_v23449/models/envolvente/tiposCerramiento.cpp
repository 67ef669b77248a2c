// The classes that host element arrays and thermal-bridge rows become.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pe = qv4z::posiciones::elemento;

// Kind, contact and definition mode, read in that order before any test. The
// party wall's short form holds its length at the mode's place, a text or a
// number; an array shorter than the short form has not the shape of an element.
std::optional<std::vector<std::string>> clavesElemento(const qv4z::Valor& array) {
    // The size test comes before any position is read and covers the later direct access to the
    // mode as well. nullopt means there are no keys to look up, which is not the same as keys that
    // match no row.
    if (!array.esSecuencia() || array.size() < pe::tamanoMinimo) return std::nullopt;
    auto tipo = textoDeEntrada(array, pe::tipo);
    auto contacto = textoDeEntrada(array, pe::contacto);
    // Kind and contact must both be readable as text, with no fallback. The mode is treated more
    // leniently below.
    if (!tipo || !contacto) return std::nullopt;
    auto modo = textoDeEntrada(array, pe::modo);
    // The mode falls back to its message text, so a number there still gives a key. A party wall
    // with the length 12.5 in that place yields "Fachada", "edificio" and the text of that number,
    // which the any-mode row of Medianera takes. The same number under "Fachada" and "aire"
    // matches no row, since the three rows there name their modes.
    return std::vector<std::string>{*tipo, *contacto,
                                    modo ? *modo : array[pe::modo].strEnMensaje()};
}

// One table row: the class T to build, under the keys it answers to. T has to be a kind of
// Cerramiento, because the factory is instantiated for that base. importable defaults to false, so
// a new row that should be importable has to say so, as the rows below do.
template <class T>
FilaTipo<Cerramiento> fila(Clave tipo, Clave contacto, Clave modo, bool importable = false) {
    // The keys go in the order kind, contact, mode, the same order in which clavesElemento returns
    // them. Changing one side alone would compare a mode with a contact.
    return {{std::move(tipo), std::move(contacto), std::move(modo)},
            &fabricar<T, Cerramiento>,
            importable};
}

}  // namespace

// The table is built on the first call and shared by later ones. The texts must match the host's
// spelling exactly, accents and capitals included. The any-mode row of a floor on the ground
// overlaps the two named-mode rows before it, so keep it after them: "Suelo", "terreno",
// "Conocidas" has no row of its own and reaches SueloTerrenoConocido through it.
const TablaTipos<Cerramiento>& tablaTiposCerramiento() {
    static const TablaTipos<Cerramiento> tabla{
        &clavesElemento,
        {
            fila<FachadaExteriorEstimada>("Fachada", "aire", "Estimadas", true),
            fila<FachadaExteriorDefecto>("Fachada", "aire", "Por defecto", true),
            fila<FachadaExteriorConocida>("Fachada", "aire", "Conocidas", true),
            fila<FachadaTerrenoEstimada>("Fachada", "terreno", "Estimadas", true),
            fila<FachadaTerrenoDefecto>("Fachada", "terreno", "Por defecto", true),
            fila<FachadaTerrenoConocida>("Fachada", "terreno", "Conocidas", true),
            fila<Medianera>("Fachada", "edificio", Clave::cualquiera(), true),
            fila<CubiertaExteriorEstimada>("Cubierta", "aire", "Estimadas", true),
            fila<CubiertaExteriorDefecto>("Cubierta", "aire", "Por defecto", true),
            fila<CubiertaExteriorConocida>("Cubierta", "aire", "Conocidas", true),
            fila<CubiertaTerrenoEstimada>("Cubierta", "terreno", "Estimadas", true),
            fila<CubiertaTerrenoDefecto>("Cubierta", "terreno", "Por defecto", true),
            fila<CubiertaTerrenoConocida>("Cubierta", "terreno", "Conocidas", true),
            fila<SueloExteriorEstimada>("Suelo", "aire", "Estimadas", true),
            fila<SueloExteriorDefecto>("Suelo", "aire", "Por defecto", true),
            fila<SueloExteriorConocida>("Suelo", "aire", "Conocidas", true),
            fila<SueloTerrenoEstimado>("Suelo", "terreno", "Estimadas", true),
            fila<SueloTerrenoDefecto>("Suelo", "terreno", "Por defecto", true),
            // Any other mode of a floor on the ground is the known one.
            fila<SueloTerrenoConocido>("Suelo", "terreno", Clave::cualquiera(), true),
            fila<ParticionInteriorVerticalEstimada>("Partición Interior", "vertical", "Estimadas",
                                                    true),
            fila<ParticionInteriorVerticalDefecto>("Partición Interior", "vertical", "Por defecto",
                                                   true),
            fila<ParticionInteriorVerticalConocida>("Partición Interior", "vertical", "Conocidas",
                                                    true),
            fila<ParticionHorizontalSuperiorEstimada>("Partición Interior", "horizontal superior",
                                                      "Estimadas", true),
            fila<ParticionHorizontalSuperiorDefecto>("Partición Interior", "horizontal superior",
                                                     "Por defecto", true),
            fila<ParticionHorizontalSuperiorConocida>("Partición Interior", "horizontal superior",
                                                      "Conocidas", true),
            fila<ParticionHorizontalInferiorEstimada>("Partición Interior", "horizontal inferior",
                                                      "Estimadas", true),
            fila<ParticionHorizontalInferiorDefecto>("Partición Interior", "horizontal inferior",
                                                     "Por defecto", true),
            fila<ParticionHorizontalInferiorConocida>("Partición Interior", "horizontal inferior",
                                                      "Conocidas", true),
        }};
    // A reference to the static table, so callers may keep it and need not copy it.
    return tabla;
}

// Thermal bridges come in one class, so there is nothing to tell apart: sinClaves goes with a row
// whose key list is empty. A second class would need a key function of its own as well as another
// row.
const TablaTipos<PuenteTermico>& tablaTiposPuenteTermico() {
    static const TablaTipos<PuenteTermico> tabla{
        &sinClaves, {{{}, &fabricar<PuenteTermico, PuenteTermico>, true}}};
    return tabla;
}

}  // namespace norv::interfazQiv
