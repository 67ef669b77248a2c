/*
 * Declares the certificate records to the model layer and gives the sheets their common behaviour.
 * Each claseModelo() builds and registers its field list once; the other methods read those fields
 * by name, mostly through texto(), so a field renamed in a declaration must be renamed in the
 * methods too. A sheet reaches its project and measure set through its action, and its documents
 * through the reverse relation "documentos". A map from class name to maker supplies the sheet
 * kinds, and it fills itself with the standard ones before its first use.
 */
#include "norv/librerias/interfazQiv_v23449/caes/models.h"

#include <map>
#include <mutex>

#include "norv/librerias/interfazQiv_v23449/caes/fichas.h"
#include "norv/librerias/interfazQiv_v23449/caes/miscelanea.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv::caes {

// Unset gives the empty text and a stored text comes back as it is; getText() handles what
// remains, such as numbers. The maps and messages below can therefore join fields without testing
// each one first.
std::string texto(const modelo::Model& r, std::string_view campo) {
    const modelo::Dato& d = r.get(campo);
    if (d.esNone()) return "";
    if (d.esValor() && d.valor().esTexto()) return d.valor().comoTexto();
    return r.getText(campo);
}

// --- owner, representative, intermediary

modelo::Clase& PropietarioAhorro::claseModelo() {
    // The static runs the declaration and registrar() on the first call only; later calls return
    // the same Clase, which every record of the type shares.
    static modelo::Clase& c =
        modelo::Declaracion<PropietarioAhorro>("PropietarioAhorro")
            .campos({
                modelo::OneToOneField("proyecto")
                    .model<Proyecto>()
                    .related_name("propietarioAhorro"),
                modelo::CharField("nombreYApellidos")
                    .verbose_name("Nombre y apellidos o razón social")
                    .required(true)
                    .max_length(100),
                modelo::CharField("nif").verbose_name("NIF/NIE").required(true).max_length(9),
                modelo::CharField("direccion")
                    .verbose_name("Dirección")
                    .required(true)
                    .max_length(200),
                modelo::CharField("localidad")
                    .verbose_name("Localidad")
                    .required(true)
                    .max_length(200),
                modelo::CharField("codigoPostal")
                    .verbose_name("Código Postal")
                    .required(true)
                    .max_length(5),
                modelo::CharField("provincia")
                    .verbose_name("Provincia")
                    .required(true)
                    .max_length(200),
                modelo::CharField("telefono")
                    .verbose_name("Teléfono")
                    .required(true)
                    .max_length(200),
                modelo::CharField("email")
                    .verbose_name("Correo electrónico")
                    .required(true)
                    .max_length(200),
                modelo::CharField("titularCuentaBancaria")
                    .verbose_name("Titular de la cuenta")
                    .required(false)
                    .max_length(100),
                modelo::CharField("Iban").verbose_name("IBAN").required(false).max_length(200),
            })
            .registrar();
    return c;
}

// The separators are fixed, so an unset field leaves its place empty: without a postal code the
// text reads "Calle Mayor 1, , Madrid (Madrid)".
std::string PropietarioAhorro::direccionCompleta() const {
    return texto(*this, "direccion") + ", " + texto(*this, "codigoPostal") + ", " +
           texto(*this, "localidad") + " (" + texto(*this, "provincia") + ")";
}

// "direccion" carries the composed address, not the bare field, and is the one entry holding the
// postal code. The bank account fields are left out of the map.
nlohmann::json PropietarioAhorro::get_dict_datos() const {
    return {{"nombreYApellidos", texto(*this, "nombreYApellidos")},
            {"nif", texto(*this, "nif")},
            {"direccion", direccionCompleta()},
            {"localidad", texto(*this, "localidad")},
            {"provincia", texto(*this, "provincia")},
            {"telefono", texto(*this, "telefono")},
            {"email", texto(*this, "email")}};
}

modelo::Clase& RepresentanteAhorro::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<RepresentanteAhorro>("RepresentanteAhorro")
            .campos({
                modelo::CharField("nombre").verbose_name("Nombre").required(false).max_length(100),
                modelo::CharField("apellidos")
                    .verbose_name("Apellidos")
                    .required(false)
                    .max_length(100),
                modelo::CharField("nif").verbose_name("NIF/NIE").required(false).max_length(100),
                modelo::CharField("direccion")
                    .verbose_name("Dirección")
                    .required(false)
                    .max_length(200),
                modelo::CharField("email")
                    .verbose_name("Correo electrónico")
                    .required(false)
                    .max_length(250),
                modelo::CharField("telefono")
                    .verbose_name("Teléfono")
                    .required(false)
                    .max_length(250),
                modelo::OneToOneField("propietarioAhorro")
                    .model<PropietarioAhorro>()
                    .related_name("representante"),
            })
            .registrar();
    return c;
}

// The blank is added even if one part is unset, so a name without surnames ends in a blank.
std::string RepresentanteAhorro::nombreCompleto() const {
    return texto(*this, "nombre") + " " + texto(*this, "apellidos");
}

// Unlike the owner's map, "direccion" here is the field as stored, since this record has no
// separate town or postal code.
nlohmann::json RepresentanteAhorro::get_dict_datos() const {
    return {{"nombreYApellidos", nombreCompleto()},
            {"nif", texto(*this, "nif")},
            {"direccion", texto(*this, "direccion")}};
}

modelo::Clase& Intermediario::claseModelo() {
    // Naming the parent calls its claseModelo() first, so PropietarioAhorro is registered before
    // this class. The declaration adds its own "proyecto" link to what it takes from the parent.
    static modelo::Clase& c =
        modelo::Declaracion<Intermediario>("Intermediario", {&PropietarioAhorro::claseModelo()})
            .campos({
                modelo::OneToOneField("proyecto")
                    .model<Proyecto>()
                    .related_name("propietarioAhorro"),
            })
            .registrar();
    return c;
}

// --- sheet base and documents

modelo::Clase& Ficha::claseModelo() {
    // The defaults describe a sheet nobody has calculated yet: saving 0.0, price 0.0, ten years.
    // fijarTipo() replaces the ten years with the duration of the sheet's code.
    static modelo::Clase& c =
        modelo::Declaracion<Ficha>("Ficha")
            .campos({
                modelo::CharField("nombre")
                    .verbose_name("Nombre de la medida de mejora")
                    .required(true),
                modelo::CharField("codigo")
                    .verbose_name("Código de la medida de mejora")
                    .required(true),
                modelo::ForeignKey("actuacion").model<Actuacion>().related_name("fichas"),
                modelo::FloatField("preciokWh").verbose_name("Precio kWh").default_(0.0),
                modelo::FloatField("ahorroEnergetico")
                    .verbose_name("Ahorro energético")
                    .default_(0.0),
                modelo::FloatField("duracion")
                    .verbose_name("Duración en años de la medida")
                    .default_(10.0),
                modelo::CharField("version")
                    .verbose_name("Versión con la que se realiza el cálculo")
                    .default_("0.0")
                    .required(true),
                modelo::FloatField("Fp").verbose_name("Factor de ponderación").default_(1.0),
                modelo::CharField("avisoProcesado")
                    .verbose_name("Avisos que se producen durante el procesado de la ficha")
                    .default_(""),
            })
            .registrar();
    return c;
}

// The saving field can hold a number or a text, so the stored value is inspected before any
// arithmetic. With 1200.0 kWh at 0.1 the result is 120.0; with "-" and price 0.0 it is the empty
// text.
modelo::Dato Ficha::ahorroEconomico() const {
    const modelo::Dato& ahorro = get("ahorroEnergetico");
    if (ahorro.esValor() && ahorro.valor().esTexto()) {
        // Both halves of the refusal must agree: "-" with a price of 0.1 throws, and so does any
        // other text, whatever the price.
        if (ahorro.valor().comoTexto() == "-" && getFloat("preciokWh") == 0.0)
            return modelo::Dato("");
        throw ErrorDatosCae("Ficha " + texto(*this, "codigo") + ": ahorro energético no numérico");
    }
    return modelo::Dato(getFloat("ahorroEnergetico") * getFloat("preciokWh"));
}

// The two flags of each call are seGenera and seModifica, in that order: the photographic report
// (false, true) is not generated but has to be signed or edited. Existing documents are not looked
// up, so a second call adds another seven.
void Ficha::getDocumentacion() {
    crearDocumento("Declaración responsable", true, true);
    crearDocumento("Convenio CAE", true, true);
    crearDocumento("Ficha ahorros energéticos", true, false);
    crearDocumento("Certificado de eficiencia energética_Estado final", true, true);
    crearDocumento("Facturas justificativas de la inversión realizada", false, true);
    crearDocumento("Informe fotográfico", false, true);
    crearDocumento("Declaración responsable referida a la solicitud ayudas públicas", true, true);
}

void Ficha::crearDocumento(const char* nombre, bool seGenera, bool seModifica) {
    auto d = modelo::crear<Documento>();
    d->set("nombre", nombre);
    d->set("tipo", "pdf");
    d->set("seGenera", seGenera);
    d->set("seModifica", seModifica);
    // shared_from_this() needs the sheet to be owned by a shared_ptr already, so documents cannot
    // be created from a constructor. The cast has to be dynamic because Model is a virtual base,
    // from which a static cast down is not allowed.
    d->set("ficha", std::dynamic_pointer_cast<Ficha>(shared_from_this()));
}

// The zone is the project's "HE1" field, looked up exactly as stored. A missing link in the chain
// gives ErrorDatosCae, while a zone outside the table gives ErrorZonaClimatica, so callers that
// tell the user why must expect both.
int Ficha::G() const {
    auto a = actuacion();
    if (!a) throw ErrorDatosCae("Ficha " + texto(*this, "codigo") + " sin actuación");
    return coeficienteGgradosHora(texto(a->proyecto(), "HE1"));
}

// A kind that does not override this method fails here, with its class name in the message,
// instead of sending an empty map.
nlohmann::json Ficha::get_dict_datos() const {
    throw ErrorDatosCae("La ficha " + nombreClase() + " no tiene mapa de datos");
}

// The code is stored as given, trailing blanks included; only the duration lookup ignores them. A
// code absent from the coefficients file throws std::out_of_range, so a new kind needs its entry
// there before it can be constructed.
void Ficha::fijarTipo(const char* codigo, const char* nombre) {
    set("codigo", codigo);
    set("nombre", nombre);
    set("duracion", duracionFicha(codigo));
}

// The two links are checked apart so that the message tells a sheet without action from an action
// without set. The caller gets a plain reference and no share in the ownership of the set.
ConjuntoMedidaMejora& Ficha::conjuntoExigido() const {
    auto a = actuacion();
    if (!a) throw ErrorDatosCae("Ficha " + texto(*this, "codigo") + " sin actuación");
    auto c = a->conjunto();
    if (!c)
        throw ErrorDatosCae("La actuación de la ficha " + texto(*this, "codigo") +
                            " no tiene conjunto de medidas");
    return *c;
}

// Tests presence, not content: a justification stored as an empty text is returned, and only one
// that was never stored throws.
std::string Ficha::justificacionGuardada(const char* nombre) const {
    if (!tiene(nombre))
        throw ErrorDatosCae("Ficha " + texto(*this, "codigo") + ": falta " + nombre +
                            " (no se han calculado sus parámetros)");
    return texto(*this, nombre);
}

// The documents go first, while the sheet they point to still exists and the relation can still be
// followed. An override in a sheet kind should remove its own additions and then call this one.
void Ficha::delete_() {
    for (const auto& d : relacionados("documentos")) d->delete_();
    Model::delete_();
}

modelo::Clase& Documento::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<Documento>("Documento")
            .campos({
                modelo::CharField("nombre").verbose_name("Nombre del documento").required(true),
                modelo::CharField("tipo").verbose_name("Tipo").required(true),
                modelo::BooleanField("seGenera")
                    .verbose_name("¿se genera la ficha?")
                    .default_(false)
                    .required(true),
                modelo::BooleanField("seModifica")
                    .verbose_name("¿tiene que ser firmado o editado?")
                    .default_(false)
                    .required(true),
                modelo::ForeignKey("ficha").model<Ficha>().related_name("documentos"),
            })
            .registrar();
    return c;
}

// --- sheet kinds

namespace {
// The standard kinds join first, so a maker registered later (a test's) replaces theirs.
std::map<std::string, FabricaFicha>& fabricas() {
    // The map lives inside the function, so it exists by the time a registration arrives, even one
    // made while other statics are being initialized.
    static std::map<std::string, FabricaFicha> f;
    static bool estandar = false;
    if (!estandar) {
        // Set before the call below: registering a kind through registrarFicha() comes back into
        // this function, and with the flag still false it would start the standard registration
        // again without end.
        estandar = true;
        registrarFichasEstandar();
    }
    return f;
}
}  // namespace

void registrarFicha(const std::string& nombreClase, FabricaFicha f) {
    // Assignment through [] replaces a maker already held under the name, where emplace would keep
    // the old one.
    fabricas()[nombreClase] = std::move(f);
}

bool fichaDisponible(const std::string& nombreClase) {
    return fabricas().count(nombreClase) > 0;
}

// Declared just ahead of its definition because the header does not offer it; another source file
// that needs it must repeat this declaration.
FabricaFicha fabricaFicha(const std::string& nombreClase);
FabricaFicha fabricaFicha(const std::string& nombreClase) {
    const auto it = fabricas().find(nombreClase);
    if (it == fabricas().end())
        throw ErrorDatosCae("La ficha " + nombreClase + " aún no está disponible");
    // Returned by copy, so a maker already handed out is unaffected when another is registered
    // under its name.
    return it->second;
}

std::string textoJson(const nlohmann::json& j) {
    return j.dump(4, ' ', true);
}

}  // namespace norv::interfazQiv::caes
