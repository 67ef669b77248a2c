// Administrative, client and certifier records and their host administrative list.
#include <string>
#include <string_view>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"
#include "plataforma/miDjangoModel_v122/encodedDict.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace {

namespace pa = qv4z::posiciones::datosAdmin;

// Every slot is an empty text except the cadastral references, which hold an empty list. The
// exports write by index, so the list must have its full length from the start.
qv4z::Valor listaAdminVacia() {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (int i = 0; i < static_cast<int>(pa::tamano); ++i)
        lista.push(i == pa::referenciasCatastrales ? qv4z::Valor::lista() : qv4z::Valor(""));
    return lista;
}

// Client and certifier fields and their positions in the host administrative
// list, in reading order; import and export both go by these.
constexpr std::pair<const char*, int> kPosicionesCliente[] = {
    {"nombre", pa::clienteNombre},       {"contacto", pa::clienteContacto},
    {"direccion", pa::clienteDireccion}, {"telefono", pa::clienteTelefono},
    {"email", pa::clienteEmail},         {"localidad", pa::clienteLocalidad},
    {"provincia", pa::clienteProvincia}, {"codigoPostal", pa::clienteCodigoPostal}};
// A pair added here is both read and written with no other change, provided the model has the
// field and the position lies inside the list. getDiccParaJson keeps a separate list of fields.
constexpr std::pair<const char*, int> kPosicionesCertificador[] = {
    {"empresa", pa::certificadorEmpresa},
    {"nombre", pa::certificadorNombre},
    {"telefono", pa::certificadorTelefono},
    {"email", pa::certificadorEmail},
    {"nif", pa::certificadorNif},
    {"cif", pa::certificadorCif},
    {"direccion", pa::certificadorDireccion},
    {"provincia", pa::certificadorProvincia},
    {"localidad", pa::certificadorLocalidad},
    {"codigoPostal", pa::certificadorCodigoPostal},
    {"titulacion", pa::certificadorTitulacion}};

// Declared ahead because valorParaAnfitrion calls it before its definition.
qv4z::Valor textoCodigoPostal(const modelo::Model& r, std::string_view campo);

// Fields read from their positions; the postcode kept as text (a number would
// lose its leading zero).
template <std::size_t N>
void leerCampos(modelo::Model& r, const qv4z::Valor& L,
                const std::pair<const char*, int> (&posiciones)[N]) {
    // The table's length is deduced from the array, so no end marker is needed. The name is
    // wrapped in a string_view because comparing two char pointers would compare addresses, not
    // letters.
    for (const auto& [campo, i] : posiciones)
        r.set(campo,
              std::string_view(campo) == "codigoPostal" ? codigoPostalComoTexto(L[i]) : L[i]);
}

// One client or certifier field as the host list holds it: the province is
// blank when the project's province fails its check, the postcode always text.
qv4z::Valor valorParaAnfitrion(const modelo::Model& r, std::string_view campo,
                               bool provinciaErronea) {
    // The flag touches the province alone: a locality stored beside a failing province is still
    // exported. The caller runs the check once and passes the outcome, so it is not repeated for
    // each field.
    if (campo == "provincia") return provinciaErronea ? qv4z::Valor("") : valorDe(r, campo);
    if (campo == "codigoPostal") return textoCodigoPostal(r, campo);
    return valorDe(r, campo);
}

// A postcode for the host: always text, five digits for a whole number.
qv4z::Valor textoCodigoPostal(const modelo::Model& r, std::string_view campo) {
    // A value that the conversion does not turn into text goes through str(), so the host never
    // gets a number in this slot.
    const qv4z::Valor v = codigoPostalComoTexto(valorDe(r, campo));
    return v.esTexto() ? v : qv4z::Valor(v.str());
}

// Refers into the record's own field, so the result must not be kept across a set() of
// "datosOriginalQiv".
const qv4z::Valor& listaOriginal(const modelo::Model& r) {
    return r.get("datosOriginalQiv").valor();
}

// Throws instead of returning null, so callers use the project without a test.
std::shared_ptr<Proyecto> proyectoDe(const modelo::Model& r) {
    auto p = r.getRegistro<Proyecto>("proyecto");
    if (!p) throw modelo::ErrorModelo(r.nombreClase() + " has no project");
    return p;
}

// A host value gives its bare text; a field that holds no host value falls back to repr().
std::string textoPlano(const modelo::Model& r, std::string_view campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor().str() : d.repr();
}

}  // namespace

// --- DatosAdministrativos -------------------------------------------------------

DatosAdministrativos::DatosAdministrativos() {
    set("datosOriginalQiv", listaAdminVacia());
}

// Locality and province are not read here, because the export takes them from the project. On a
// new record the constructor's blank list is read, which has the full length, so the indexing
// still holds.
void DatosAdministrativos::importarDeQiv() {
    const qv4z::Valor& L = listaOriginal(*this);
    set("nombre", L[pa::nombreEdificio]);
    set("direccion", L[pa::direccion]);
    // Kept as text: a number would lose the leading zero of the postcode.
    set("codigoPostal", codigoPostalComoTexto(L[pa::codigoPostal]));
    set("listadoReferenciasCatastrales", L[pa::referenciasCatastrales]);
}

// Builds the list afresh from this record, its project and the project's client and certifier. The
// list read at import is not consulted, so a slot that is not written below goes out blank.
qv4z::Valor DatosAdministrativos::exportarAAplicacionQiv() const {
    auto p = proyectoDe(*this);
    const auto errores = p->getDiccErrores();
    const qv4z::Valor localidadProyecto = valorDe(*p, "localidad");
    qv4z::Valor localidad(""), provincia(""), otraLocalidad("");
    // The place has three outcomes. A failing province sends only the locality, in the free-text
    // slot. A good province with a locality the host knows sends both in their own slots. A good
    // province with an unknown locality, say "Aldea", sends the province, "Otro" as locality and
    // "Aldea" as free text. An empty locality stays blank and does not become "Otro".
    if (errores.contains("provincia")) {
        otraLocalidad = localidadProyecto;
    } else {
        provincia = valorDe(*p, "provincia");
        if (localidadEnListaDeQiv(*p)) {
            localidad = localidadProyecto;
        } else if (!(localidadProyecto == qv4z::Valor(""))) {
            localidad = qv4z::Valor("Otro");
            otraLocalidad = localidadProyecto;
        }
    }
    qv4z::Valor datos = listaAdminVacia();
    datos[pa::nombreEdificio] = valorDe(*this, "nombre");
    datos[pa::direccion] = valorDe(*this, "direccion");
    datos[pa::localidad] = localidad;
    datos[pa::provincia] = provincia;
    datos[pa::otraLocalidad] = otraLocalidad;
    datos[pa::codigoPostal] = textoCodigoPostal(*this, "codigoPostal");
    datos[pa::referenciasCatastrales] = valorDe(*this, "listadoReferenciasCatastrales");
    // The client's province follows the project's check; the certifier's its own.
    if (auto cliente = p->relacionado("datosCliente"))
        for (const auto& [campo, i] : kPosicionesCliente)
            datos[i] = valorParaAnfitrion(*cliente, campo, errores.contains("provincia"));
    // A project without a client or certifier record keeps the blank slots from listaAdminVacia.
    if (auto certificador = p->relacionado("datosCertificador"))
        for (const auto& [campo, i] : kPosicionesCertificador)
            datos[i] = valorParaAnfitrion(*certificador, campo, false);
    return datos;
}

// Street and postcode come from this record, locality and province from the project, giving for
// example "Calle Mayor 1, 28001, Madrid (Madrid)".
std::string DatosAdministrativos::getDireccion() const {
    auto p = proyectoDe(*this);
    return textoPlano(*this, "direccion") + ", " + textoPlano(*this, "codigoPostal") + ", " +
           textoPlano(*p, "localidad") + " (" + textoPlano(*p, "provincia") + ")";
}

// --- DatosCliente ---------------------------------------------------------------

DatosCliente::DatosCliente() {
    set("datosOriginalQiv", modelo::Dato());
    for (const char* c : {"nombre", "contacto", "direccion", "telefono", "email", "localidad",
                          "provincia", "codigoPostal"})
        set(c, "");
}

// The constructor leaves the original list as none, so an import tried before the list is set
// stops at the check below instead of indexing something that is no list.
void DatosCliente::importarDeQiv() {
    const modelo::Dato& d = get("datosOriginalQiv");
    if (!d.esValor() || !d.valor().esSecuencia())
        throw qv4z::ErrorValor("the client's data need the host administrative list");
    const qv4z::Valor& L = d.valor();
    leerCampos(*this, L, kPosicionesCliente);
}

// Works on its own copy of `datos` and returns it, so the caller must use the result. The list
// must already have its full length. The province is blanked by this client's own check, whereas
// DatosAdministrativos uses the project's.
qv4z::Valor DatosCliente::exportarAAplicacionQiv(qv4z::Valor datos) {
    const auto errores = getDiccErrores();
    for (const auto& [campo, i] : kPosicionesCliente)
        datos[i] = valorParaAnfitrion(*this, campo, errores.contains("provincia"));
    return datos;
}

// --- DatosCertificador ----------------------------------------------------------

DatosCertificador::DatosCertificador() {
    set("datosOriginalQiv", listaAdminVacia());
}

// Needs no check like the client's for a list never set: the constructor has already stored a
// blank one of full length.
void DatosCertificador::importarDeQiv() {
    const qv4z::Valor& L = listaOriginal(*this);
    leerCampos(*this, L, kPosicionesCertificador);
}

// Overwrites only the certifier's positions and passes the other slots through, so this export can
// be chained with others on one list.
qv4z::Valor DatosCertificador::exportarAAplicacionQiv(qv4z::Valor datos) {
    const auto errores = getDiccErrores();
    for (const auto& [campo, i] : kPosicionesCertificador)
        datos[i] = valorParaAnfitrion(*this, campo, errores.contains("provincia"));
    return datos;
}

// The keys are not always the field names with a suffix: "empresa" goes out as
// "razonSocialTecnico". The fields are listed by hand, so a new one needs an entry here too. The
// values go in as stored, without the postcode conversion used for the host list.
nlohmann::ordered_json DatosCertificador::getDiccParaJson() const {
    modelo::Valores dicc{
        {"nombreYApellidosTecnico", get("nombre")}, {"nifTecnico", get("nif")},
        {"razonSocialTecnico", get("empresa")},     {"cifTecnico", get("cif")},
        {"direccionTecnico", get("direccion")},     {"provinciaTecnico", get("provincia")},
        {"localidadTecnico", get("localidad")},     {"codigoPostalTecnico", get("codigoPostal")},
        {"telefonoTecnico", get("telefono")},       {"emailTecnico", get("email")},
        {"titulacionTecnico", get("titulacion")}};
    return modelo::encoded_dict(dicc);
}

}  // namespace norv::interfazQiv
