// Facades' and roofs' construction records in the energy-data document. The
// calculation-type attribute's name and values are what readers of the
// document match on, misspelling and borrowed values included.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"

namespace norv::interfazQiv {

namespace {

// The value's text form ("True", "0.05", a text unchanged); "None" when unset.
std::string textoForma(const modelo::Model& r, const char* campo) {
    // The fallback word is real text: a caller that passes it with `conTexto` true puts "None" in
    // the document, as AirCavityType does for a facade with no cavity type.
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor().str() : std::string("None");
}

// Tests the truth of what is held, whereas `textoForma` only asks whether there is a value.
// Callers use it to choose between an element with text and an empty one.
bool puesto(const modelo::Model& r, const char* campo) {
    return r.get(campo).verdad();
}

// Every record in these exports starts here. A class name X and id 12 give the id "X_12", so ids
// stay distinct between classes that number their records alike. The attribute's name is a
// parameter because two of the roof records write it with another spelling.
pugi::xml_node registro(pugi::xml_node padre, const modelo::Model& r, const char* atributoCalculo,
                        const char* calculo) {
    auto c = padre.append_child("Construction");
    c.append_attribute("id") = (r.nombreClase() + "_" + std::to_string(r.id())).c_str();
    c.append_attribute(atributoCalculo) = calculo;
    return c;
}

// A leaf child, its text set only when `conTexto`.
void hoja(pugi::xml_node c, const char* nombre, bool conTexto, const std::string& texto,
          const char* unidad = nullptr) {
    // The element is appended, and its unit written, even when the text is withheld. An
    // uninsulated ground wall therefore still has a Thickness child with the unit Meters and no
    // text, and its siblings keep their places.
    auto n = c.append_child(nombre);
    if (unidad) n.append_attribute("unit") = unidad;
    if (conTexto) n.text().set(texto.c_str());
}

// A field as held, no text when unset.
void comoEstaXML(pugi::xml_node c, const char* nombre, const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    // Both "no value" and a held None leave the element empty. A zero or an empty text counts as
    // held here, unlike a test by truth. The text is worked out in either case, and `hoja` drops
    // it when the flag is false.
    hoja(c, nombre, d.esValor() && !d.valor().esNone(),
         d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : textoForma(r, campo));
}

}  // namespace

// --- facades --------------------------------------------------------------------------------

void FachadaExteriorEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registro(elementoPadre, *this, "calculationType", "FachadaExteriorEstimada");
    comoEstaXML(c, "ConstructionType", *this, "tipoFachada");
    comoEstaXML(c, "WallComposition", *this, "composicionMuro");
    hoja(c, "AirCavityType", true, textoForma(*this, "tipoCamaraAire"));
    // From here on each insulation child depends on its own field and not on `tieneAislamiento`,
    // so one can be filled while another stays empty.
    hoja(c, "InsulationIsPresent", puesto(*this, "tieneAislamiento"),
         textoForma(*this, "tieneAislamiento"));
    hoja(c, "InsulationPosition", puesto(*this, "posicionAislamiento"),
         textoForma(*this, "posicionAislamiento"));
    hoja(c, "InsulationType", puesto(*this, "tipoAislamiento"),
         textoForma(*this, "tipoAislamiento"));
    hoja(c, "Thickness", puesto(*this, "espesorAislamiento"),
         textoForma(*this, "espesorAislamiento"), "Meters");
    hoja(c, "R-value", puesto(*this, "resistenciaAislamiento"),
         textoForma(*this, "resistenciaAislamiento"), "SquareMeterKPerW");
}

void FachadaExteriorConocida::exportarAXML(pugi::xml_node elementoPadre) {
    const modelo::Dato& u = get("uConocida");
    const modelo::Dato& m = get("masaM2Conocida");
    // Both figures must be held, or the wall leaves no Construction element at all; that is why
    // the test comes before `registro`. A figure of 0 passes, being a value. The U is a condition
    // only: the record carries just the mass.
    if (!u.esValor() || u.valor().esNone() || !m.esValor() || m.valor().esNone()) return;
    auto c = registro(elementoPadre, *this, "calculationType", "CerramientoConocido");
    hoja(c, "Mass", true, textoForma(*this, "masaM2Conocida"), "KgPerSquareMeter");
}

void FachadaTerrenoEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registro(elementoPadre, *this, "calculationType", "FachadaEnterradaEstimada");
    // One flag governs every insulation detail of this wall. When it holds, a detail that is unset
    // is written as "None", because `hoja` is told to write it without looking at the field
    // itself.
    const bool aislada = puesto(*this, "tieneAislamiento");
    hoja(c, "BurialDepth", true, textoForma(*this, "profundidad"));
    hoja(c, "InsulationIsPresent", aislada, textoForma(*this, "tieneAislamiento"));
    // A wall against the ground holds a position only when the companion import gave one.
    const bool posicion = tiene("posicionAislamiento");
    // The conditional keeps `textoForma` from reading a field that `tiene` has not confirmed,
    // since arguments are evaluated even when `hoja` writes no text.
    hoja(c, "InsulationPosition", aislada && posicion,
         posicion ? textoForma(*this, "posicionAislamiento") : std::string());
    hoja(c, "InsulationType", aislada, textoForma(*this, "tipoAislamiento"));
    hoja(c, "Thickness", aislada, textoForma(*this, "espesorAislamiento"), "Meters");
    hoja(c, "R-value", aislada, textoForma(*this, "resistenciaAislamiento"), "SquareMeterKPerW");
}

// --- roofs ----------------------------------------------------------------------------------

void CubiertaExteriorEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registro(elementoPadre, *this, "calculationType", "CubiertaExteriorEstimada");
    const bool aislada = puesto(*this, "tieneAislamiento");
    hoja(c, "ConstructionType", true, textoForma(*this, "tipoCubierta"));
    hoja(c, "WallComposition", false, "");
    hoja(c, "SlabType", true, textoForma(*this, "tipoForjado"));
    hoja(c, "AirCavityType", true, textoForma(*this, "tipoCamaraAire"));
    // Spelled out from the flag, so an uninsulated roof says "False" where the estimated facades
    // leave the element empty.
    hoja(c, "InsulationIsPresent", true, aislada ? "True" : "False");
    hoja(c, "InsulationType", aislada, textoForma(*this, "tipoAislamiento"));
    hoja(c, "Thickness", aislada, textoForma(*this, "espesorAislamiento"), "Meters");
    hoja(c, "R-value", aislada, textoForma(*this, "resistenciaAislamiento"), "SquareMeterKPerW");
}

void CubiertaExteriorConocida::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registro(elementoPadre, *this, "caculationType", "CubiertaExteriorDefecto");
    hoja(c, "ConstructionType", true, textoForma(*this, "tipo"));
    // Given by values: no construction to name, the element stays empty.
    auto s = definidoPorCapas() ? sistemaConstructivo() : nullptr;
    // `s` is null for a roof given by values and also when no construction system is found. The
    // check inside the argument is needed as well as the flag, because the name would be read
    // before `hoja` could discard it.
    hoja(c, "WallComposition", s != nullptr, s ? s->getText("nombre") : std::string());
    // The mass its U does not give back, as the known walls' records carry it.
    if (puesto(*this, "masaM2Conocida"))
        hoja(c, "Mass", true, textoForma(*this, "masaM2Conocida"), "KgPerSquareMeter");
}

void CubiertaTerrenoEstimada::exportarAXML(pugi::xml_node elementoPadre) {
    auto c = registro(elementoPadre, *this, "caculationType", "CubiertaExteriorEstimada");
    const bool aislada = puesto(*this, "tieneAislamiento");
    hoja(c, "BurialDepth", true, textoForma(*this, "espesorCapaProteccionTierra"));
    hoja(c, "InsulationIsPresent", true, aislada ? "True" : "False");
    // These details need the insulation flag and their own field. An insulated roof without a
    // thickness gets an empty element here, where CubiertaExteriorEstimada would write "None".
    hoja(c, "InsulationType", aislada && puesto(*this, "tipoAislamiento"),
         textoForma(*this, "tipoAislamiento"));
    hoja(c, "Thickness", aislada && puesto(*this, "espesorAislamiento"),
         textoForma(*this, "espesorAislamiento"), "Meters");
    hoja(c, "R-value", aislada && puesto(*this, "resistenciaAislamiento"),
         textoForma(*this, "resistenciaAislamiento"), "SquareMeterKPerW");
}

}  // namespace norv::interfazQiv
