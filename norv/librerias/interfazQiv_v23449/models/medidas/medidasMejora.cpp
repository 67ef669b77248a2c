/*
 * Declares the record classes of the improvement measures and carries their economic values
 * between those records and the host's cost table. MedidaMejora holds the name, the link to a set
 * and the three economic values; the kinds build on it through their own claseModelo(). Reading
 * goes through importarDeQiv, which looks a row up by measure and set name, so both must be in
 * place first. Writing goes through exportarAAplicacionQivDatosAnalisisEconomico, which asks the
 * virtual cabeceraFilaCoste for the leading items and appends the values. A measure without a set
 * cannot do either and ends in ErrorMedidaMejora.
 */
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"

#include "norv/librerias/interfazQiv_v23449/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/cotasEdificio.h"

namespace norv::interfazQiv {

using qv4z::Valor;

// The kinds below name this class as their parent, so a field added here reaches them too. The
// field names are plain strings repeated in getValor and set calls; renaming one here compiles
// even if those calls still use the old name.
modelo::Clase& MedidaMejora::claseModelo() {
    // The function-local static runs the declaration and registrar() once, on the first call;
    // later calls return the same object. vidaUtil starts at 15.0 and the two amounts at 0.0, so a
    // measure whose economic data was never touched exports "15.0", "0.0", "0.0".
    static modelo::Clase& c =
        modelo::Declaracion<MedidaMejora>("MedidaMejora")
            .campos({
                modelo::ForeignKey("conjunto")
                    .model<ConjuntoMedidaMejora>()
                    .related_name("medidas"),
                modelo::CharField("nombre").required(true).verbose_name(
                    "Nombre de la medida de mejora"),
                modelo::FloatField("inversion")
                    .required(false)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("Inversión de la medida de mejora"),
                modelo::FloatField("vidaUtil")
                    .required(false)
                    .min(0.0)
                    .default_(15.0)
                    .verbose_name("Vida útil de la medida de mejora"),
                modelo::FloatField("costeMantenimiento")
                    .required(false)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("Coste de mantenimiento de la medida de mejora"),
            })
            .registrar();
    return c;
}

// Adds the insulation's new values and the ticks for the kinds of element it reaches.
// banderaAislamiento hands these tick names out as text, so a renamed flag has to change there as
// well. conductividadAislamiento is the one field here with an upper limit, taken from the shared
// constant qv4z::conductividadMaxima.
modelo::Clase& MedidaMejoraAislamiento::claseModelo() {
    // Calling MedidaMejora::claseModelo() inside the initializer registers the base before this
    // class, whichever claseModelo() the program happens to call first.
    static modelo::Clase& c =
        modelo::Declaracion<MedidaMejoraAislamiento>("MedidaMejoraAislamiento",
                                                     {&MedidaMejora::claseModelo()})
            .campos({
                modelo::FloatField("nuevaU").required(false).min(0.0).default_(0.0).verbose_name(
                    "nuevoU"),
                modelo::FloatField("nuevoEspesor")
                    .required(false)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoEspesor"),
                modelo::FloatField("conductividadAislamiento")
                    .required(false)
                    .min(0.0)
                    .max(qv4z::conductividadMaxima)
                    .default_(0.0)
                    .verbose_name("conductividadAislamiento"),
                modelo::BooleanField("aislaFachada")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿aislaFachada?"),
                modelo::BooleanField("aislaCubierta")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿aislaCubierta?"),
                modelo::BooleanField("aislaSuelo")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿aislaSuelo?"),
                modelo::BooleanField("aislaVertical")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿aislaVertical?"),
                modelo::BooleanField("aislaHorizontalInferior")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿aislaHorizontalInferior?"),
                modelo::BooleanField("aislaHorizontalSuperior")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿aislaHorizontalSuperior?"),
                modelo::BooleanField("porExterior")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿porExterior?"),
                modelo::FloatField("nuevoPT1")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT1"),
                modelo::FloatField("nuevoPT2")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT2"),
                modelo::FloatField("nuevoPT3")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT3"),
                modelo::FloatField("nuevoPT4")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT4"),
                modelo::FloatField("nuevoPT5")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT5"),
                modelo::FloatField("nuevoPT6")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT6"),
                modelo::FloatField("nuevoPT7")
                    .required(true)
                    .min(0.0)
                    .default_(0.0)
                    .verbose_name("nuevoPT7"),
            })
            .registrar();
    return c;
}

// The nine orientation ticks must match the keys of kMarcasOrientacionHueco in the header, which
// pairs each flag with an orientation name. The label shown is not that name:
// huecosLucernariosCheck reads "¿Lucernario?" here but maps to "Techo" in the table.
modelo::Clase& MedidaMejoraHueco::claseModelo() {
    // Four of the five choice fields (glass, window class, frame, double window) are declared with
    // no option texts, so their valid values cannot be read from here; only permeabilidadChoice
    // lists its own. All five default to nullptr, so code reading them has to expect no choice.
    static modelo::Clase& c =
        modelo::Declaracion<MedidaMejoraHueco>("MedidaMejoraHueco", {&MedidaMejora::claseModelo()})
            .campos({
                modelo::BooleanField("UvidrioRadio")
                    .required(true)
                    .default_(false)
                    .verbose_name("UvidrioRadio"),
                modelo::FloatField("nuevaUvidrio")
                    .required(true)
                    .min(0.0)
                    .default_(2.0)
                    .verbose_name("nuevaUvidrio"),
                modelo::FloatField("nuevoFS")
                    .required(true)
                    .min(0.0)
                    .verbose_name("nuevoFS")
                    .default_(2.0),
                modelo::BooleanField("huecosNorteCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Norte?"),
                modelo::BooleanField("huecosNOCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿NO?"),
                modelo::BooleanField("huecosNECheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿NE?"),
                modelo::BooleanField("huecosSurCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Sur?"),
                modelo::BooleanField("huecosSOCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿SO?"),
                modelo::BooleanField("huecosSECheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿SE?"),
                modelo::BooleanField("huecosOesteCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Oeste?"),
                modelo::BooleanField("huecosEsteCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Este?"),
                modelo::BooleanField("huecosLucernariosCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Lucernario?"),
                modelo::BooleanField("propiedadesVidrioCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("¿Propiedades vidrio?"),
                modelo::ChoiceField("libreriaVidriosChoice")
                    .verbose_name("libreriaVidriosChoice")
                    .default_(nullptr)
                    .choices(opciones({}, true)),
                modelo::BooleanField("claseVentanasRadio")
                    .required(true)
                    .default_(false)
                    .verbose_name("claseVentanasRadio"),
                modelo::ChoiceField("claseVentanasChoice")
                    .verbose_name("claseVentanasChoice")
                    .default_(nullptr)
                    .choices(opciones({}, true)),
                modelo::BooleanField("permeabilidadCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("permeabilidadCheck"),
                modelo::BooleanField("permeabilidadRadio")
                    .required(true)
                    .default_(false)
                    .verbose_name("permeabilidadRadio"),
                modelo::ChoiceField("permeabilidadChoice")
                    .verbose_name("Permeabilidad")
                    .default_(nullptr)
                    .choices(opciones({"Poco estanco", "Estanco", "Valor conocido"}, true)),
                modelo::FloatField("permeabilidadAire")
                    .required(true)
                    .min(0.0)
                    .default_(100.0)
                    .verbose_name("permeabilidadAire"),
                modelo::BooleanField("porcentajeMarcoCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("porcentajeMarcoCheck"),
                modelo::FloatField("porcentajeMarco")
                    .required(true)
                    .min(0.0)
                    .default_(20.0)
                    .verbose_name("porcentajeMarco"),
                modelo::BooleanField("propiedadesMarcoCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("propiedadesMarcoCheck"),
                modelo::BooleanField("UmarcoRadio")
                    .required(true)
                    .default_(false)
                    .verbose_name("UmarcoRadio"),
                modelo::FloatField("nuevaUmarco")
                    .required(true)
                    .min(0.0)
                    .default_(2.0)
                    .verbose_name("nuevaUmarco"),
                modelo::ChoiceField("libreriaMarcosChoice")
                    .verbose_name("libreriaMarcosChoice")
                    .default_(nullptr)
                    .choices(opciones({}, true)),
                modelo::BooleanField("tieneDobleVentanaCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("tieneDobleVentanaCheck"),
                modelo::ChoiceField("tipoDobleVentanaChoice")
                    .verbose_name("tipoDobleVentanaChoice")
                    .default_(nullptr)
                    .choices(opciones({}, true)),
                modelo::BooleanField("dipositivosProteccionCheck")
                    .required(true)
                    .default_(false)
                    .verbose_name("dipositivosProteccionCheck"),
            })
            .registrar();
    return c;
}

// Each of the nine texts of tipo has one transmittance field, in the same order, whose label
// repeats that text: "Caja de Persiana" goes with transmitanciaCajaDePersiana. A new type needs
// both the option and its field.
modelo::Clase& MedidaMejoraPT::claseModelo() {
    // The transmittances are optional and have no default, unlike the numeric fields of the other
    // measures, so a value never entered stays distinct from a real 0.0. tipo is required and has
    // no default either, so it must be set explicitly.
    static modelo::Clase& c =
        modelo::Declaracion<MedidaMejoraPT>("MedidaMejoraPT", {&MedidaMejora::claseModelo()})
            .campos({
                modelo::ChoiceField("tipo")
                    .required(true)
                    .verbose_name("Tipos de puente termico")
                    .choices(opciones(
                        {"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                         "Caja de Persiana", "Encuentro de fachada con forjado",
                         "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                         "Encuentro de fachada con suelo en contacto con el aire",
                         "Encuentro de fachada con solera"})),
                modelo::FloatField("transmitanciaPilarEnFachada")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Pilar integrado en fachada"),
                modelo::FloatField("transmitanciaPilarEnEsquina")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Pilar en Esquina"),
                modelo::FloatField("transmitanciaContornoDeHueco")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Contorno de hueco"),
                modelo::FloatField("transmitanciaCajaDePersiana")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Caja de Persiana"),
                modelo::FloatField("transmitanciaFachadaConForjado")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Encuentro de fachada con forjado"),
                modelo::FloatField("transmitanciaFachadaConVoladizo")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Encuentro de fachada con voladizo"),
                modelo::FloatField("transmitanciaFachadaConCubierta")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Encuentro de fachada con cubierta"),
                modelo::FloatField("transmitanciaFachadaConSueloAire")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Encuentro de fachada con suelo en contacto con el aire"),
                modelo::FloatField("transmitanciaFachadaConSolera")
                    .required(false)
                    .min(0.0)
                    .verbose_name("Encuentro de fachada con solera"),
            })
            .registrar();
    return c;
}

// Adds no fields, but the separate class matters: importarDeQiv compares the class name with
// "MedidaMejoraEdificioCompleto" to choose how the cost row is looked up. The name declared here
// and the one in that test have to agree.
modelo::Clase& MedidaMejoraEdificioCompleto::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<MedidaMejoraEdificioCompleto>(
                                  "MedidaMejoraEdificioCompleto", {&MedidaMejora::claseModelo()})
                                  .registrar();
    return c;
}

modelo::Clase& MedidaMejoraInstalaciones::claseModelo() {
    // The braced list is evaluated from left to right, so both parents are registered,
    // MedidaMejora first, before this class is. It declares no fields of its own.
    static modelo::Clase& c =
        modelo::Declaracion<MedidaMejoraInstalaciones>(
            "MedidaMejoraInstalaciones",
            {&MedidaMejora::claseModelo(), &InstalacionesAuxiliar::claseModelo()})
            .registrar();
    return c;
}

// --- the base: life, text form, economic values and cost row

MedidaMejora::MedidaMejora() {
    set("datosOriginalQiv", Valor::lista());
}

// The base constructor has already run, so datosOriginalQiv holds its empty list by now. nombre is
// required and has no default, hence the value given here; the cost row does not use it, because
// cabeceraFilaCoste writes a fixed text instead.
MedidaMejoraEdificioCompleto::MedidaMejoraEdificioCompleto() {
    set("nombre", "Edificio completo");
}

// The same text is item 0 of the row written by cabeceraFilaCoste, while importarDeQiv searches
// with nombre. Change one of the two texts alone and a measure with its default name no longer
// finds its own row.
MedidaMejoraInstalaciones::MedidaMejoraInstalaciones() {
    set("nombre", "Nuevas Instalaciones");
}

// The order of the tests matters: none and booleans get their fixed spellings before the general
// conversion at the end, which is left for numbers and other values. For example 5.0 becomes "5.0"
// and true becomes "True".
Valor textoValorHost(const Valor& v) {
    // A text goes back as it is, so converting a value twice gives the same result as converting
    // it once.
    if (v.esTexto()) return v;
    if (v.esNone()) return Valor::bytes("None");
    if (v.esBool()) return Valor::bytes(v.verdad() ? "True" : "False");
    return Valor::bytes(v.str());
}

// The ASCII filter covers the whole line, name included: a window measure called "Sustitución"
// prints as "MedidaMejoraHueco: Sustitucin". Two names that differ only in accented letters can
// therefore look alike here, so this form is no key.
std::string MedidaMejora::repr() const {
    return soloAscii(nombreClase() + ": " + get("nombre").valor().strEnMensaje());
}

// The pointer is empty while the measure belongs to no set, so the callers in this code test it
// before use.
std::shared_ptr<ConjuntoMedidaMejora> MedidaMejora::conjunto() const {
    return getRegistro<ConjuntoMedidaMejora>("conjunto");
}

// Builds the prefix of the error messages, so it has to work for a measure in a broken state as
// well.
std::string MedidaMejora::descripcion() const {
    std::string res = "medida de mejora '" + qv4z::extractoStr(getValor("nombre")) + "'";
    // Without a set the second half is left out rather than reported as an error, because the "no
    // pertenece a ningún conjunto" messages call this very method. With one it gives, say, "medida
    // de mejora 'A' del conjunto 'B'".
    if (auto c = conjunto())
        res += " del conjunto '" + qv4z::extractoStr(c->getValor("nombre")) + "'";
    return res;
}

// Goes from measure to set to project and checks each link separately, so the message tells which
// one is absent. The result is never an empty pointer, and callers can use it without a test of
// their own.
std::shared_ptr<Proyecto> MedidaMejora::proyectoBase() const {
    auto c = conjunto();
    if (!c) throw ErrorMedidaMejora(descripcion() + ": no pertenece a ningún conjunto");
    auto p = c->getRegistro<Proyecto>("proyecto");
    if (!p) throw ErrorMedidaMejora(descripcion() + ": su conjunto no tiene proyecto");
    return p;
}

// Overwrites the three economic fields with those of the matching row. For a window measure,
// importarDeQivHueco has to run earlier, since it fills the nombre used in the search.
void MedidaMejora::importarDeQiv(const Valor& datosEconomicosMMQiv) {
    auto c = conjunto();
    if (!c) throw ErrorMedidaMejora(descripcion() + ": no pertenece a ningún conjunto");
    // Exactly this class: a kind derived from it would look its row up as an ordinary one.
    const bool edificioCompleto = nombreClase() == "MedidaMejoraEdificioCompleto";
    // Declared outside the try so that the fields are written only after the whole lookup has
    // succeeded; if it throws, the measure keeps its earlier values.
    DatosEconomicosMedida d;
    try {
        d = getDatosEconomicosMedidas(datosEconomicosMMQiv, getValor("nombre"),
                                      c->getValor("nombre"), edificioCompleto);
    } catch (const qv4z::ErrorValor& e) {
        // Turns a value error into the measure's own error type and puts the measure and set in
        // front, since the inner message alone would not tell which row was being read. Other
        // exception types pass through unchanged.
        throw ErrorMedidaMejora(descripcion() + ": " + e.what());
    }
    // These names are matched to the entries of d by position: life, investment, maintenance. The
    // order must follow DatosEconomicosMedida, and that type must not hold more entries than there
    // are names, because the loop below runs to its size.
    const char* campos[] = {"vidaUtil", "inversion", "costeMantenimiento"};
    // An absent entry is stored as an empty value, not skipped, so it replaces the defaults: a
    // life of 15.0 becomes none, and the export then writes it as an empty text.
    for (std::size_t i = 0; i < d.size(); ++i)
        set(campos[i], d[i] ? modelo::Dato(*d[i]) : modelo::Dato());
}

// Builds a six-item row, the kind's three leading items and then the values. An insulation measure
// "A" in set "B" with default values gives ["A", "B", "Adición de Aislamiento Térmico", "15.0",
// "0.0", "0.0"].
Valor MedidaMejora::exportarAAplicacionQivDatosAnalisisEconomico() {
    Valor fila = Valor::lista();
    // The vector returned is a temporary that lives until the loop ends and is used nowhere else,
    // so its items can be moved out instead of copied.
    for (auto& v : cabeceraFilaCoste()) fila.push(std::move(v));
    // Same order as the campos list in importarDeQiv; the two have to change together or an
    // exported row would come back with its values swapped.
    for (const char* campo : {"vidaUtil", "inversion", "costeMantenimiento"}) {
        const Valor& v = getValor(campo);
        // None is caught before textoValorHost, which would write the word "None"; the cost row
        // carries an empty text for it.
        fila.push(v.esNone() ? Valor::bytes("") : textoValorHost(v));
    }
    return fila;
}

namespace {

// The caller passes the description in because MedidaMejora::descripcion() is protected and a free
// function cannot call it. The pointer returned is never empty.
std::shared_ptr<ConjuntoMedidaMejora> conjuntoDeLaMedida(const MedidaMejora& m,
                                                         const std::string& descripcion) {
    auto c = m.conjunto();
    if (!c) throw ErrorMedidaMejora(descripcion + ": no pertenece a ningún conjunto");
    return c;
}

// Item 1 of the cost row for the kinds whose row carries the set's own name. It throws for a
// measure without a set, so no row is produced with that item blank.
Valor nombreConjunto(const MedidaMejora& m, const std::string& descripcion) {
    return conjuntoDeLaMedida(m, descripcion)->getValor("nombre");
}

}  // namespace

std::vector<Valor> MedidaMejoraAislamiento::cabeceraFilaCoste() const {
    // The kind text has accented letters and is converted from UTF-8; the plain ASCII labels
    // further down go straight into Valor::bytes. The same holds for the window and thermal bridge
    // rows.
    return {getValor("nombre"), nombreConjunto(*this, descripcion()),
            Valor::bytesDesdeUtf8(kTextoMedidaAislamiento)};
}
std::vector<Valor> MedidaMejoraHueco::cabeceraFilaCoste() const {
    return {getValor("nombre"), nombreConjunto(*this, descripcion()),
            Valor::bytesDesdeUtf8(kTextoMedidaHueco)};
}
std::vector<Valor> MedidaMejoraPT::cabeceraFilaCoste() const {
    return {getValor("nombre"), nombreConjunto(*this, descripcion()),
            Valor::bytesDesdeUtf8(kTextoMedidaPT)};
}
// A later import finds the services row by the default name, whatever this one is called.
std::vector<Valor> MedidaMejoraInstalaciones::cabeceraFilaCoste() const {
    // Item 0 is the fixed text and not getValor("nombre"), so a renamed measure keeps the same row
    // label.
    return {Valor::bytes("Nuevas Instalaciones"), nombreConjunto(*this, descripcion()),
            Valor::bytes("Instalaciones")};
}
// The host and the next import find this row by its item 1, the name of the set's group (its
// file's, whatever its dots).
std::vector<Valor> MedidaMejoraEdificioCompleto::cabeceraFilaCoste() const {
    // The pointer from conjuntoDeLaMedida is a temporary that lasts until the end of the full
    // expression, so the set stays alive while nombreGrupoEdificioCompleto uses the reference.
    // Items 0 and 2 are constants, which leaves item 1 as the only one that tells two of these
    // rows apart.
    return {Valor::bytes("Nuevo Edificio Definido por el Usuario"),
            nombreGrupoEdificioCompleto(*conjuntoDeLaMedida(*this, descripcion())),
            Valor::bytes("Definido por el Usuario")};
}

// --- hooks: what the measure base gives until a kind gives its own

qv4z::Valor MedidaMejora::exportarAAplicacionQiv() {
    // Nothing is returned after this call, so the function depends on sinGancho never coming back.
    // The five kinds declared in the header override this hook; a new kind has to do so too.
    sinGancho(*this, "exportarAAplicacionQiv");
}
// Only the insulation and window measures override this one. Thermal bridge, whole-building and
// installation measures reach this body, so code that adds up areas over mixed measures has to
// pick the kinds first.
double MedidaMejora::superficie_rehabilitada() {
    sinGancho(*this, "superficie_rehabilitada");
}
std::vector<qv4z::Valor> MedidaMejora::cabeceraFilaCoste() const {
    // The name reported is that of the public export, not of this protected method, because the
    // export is what a caller invoked and would recognise in the message. A new kind without its
    // own cabeceraFilaCoste ends here before any row is built.
    sinGancho(*this, "exportarAAplicacionQivDatosAnalisisEconomico");
}

}  // namespace norv::interfazQiv
