// Administrative, client and certifier records and their host administrative list.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"

namespace norv::interfazQiv {

namespace {

qv4z::Valor listaAdminVacia() {
    qv4z::Valor lista = qv4z::Valor::lista();
    for (int i = 0; i < 26; ++i) lista.push(i == 15 ? qv4z::Valor::lista() : qv4z::Valor(""));
    return lista;
}

// A postcode for the host: always text, five digits for a whole number.
qv4z::Valor textoCodigoPostal(const modelo::Model& r, std::string_view campo) {
    const qv4z::Valor v = codigoPostalComoTexto(valorDe(r, campo));
    return v.esTexto() ? v : qv4z::Valor(v.str());
}

const qv4z::Valor& listaOriginal(const modelo::Model& r) {
    return r.get("datosOriginalQiv").valor();
}

std::shared_ptr<Proyecto> proyectoDe(const modelo::Model& r) {
    auto p = r.getRegistro<Proyecto>("proyecto");
    if (!p) throw modelo::ErrorModelo(r.nombreClase() + " has no project");
    return p;
}

std::string textoPlano(const modelo::Model& r, std::string_view campo) {
    const modelo::Dato& d = r.get(campo);
    return d.esValor() ? d.valor().str() : d.repr();
}

}  // namespace

// --- DatosAdministrativos -------------------------------------------------------

DatosAdministrativos::DatosAdministrativos() {
    set("datosOriginalQiv", listaAdminVacia());
}

void DatosAdministrativos::importarDeQiv() {
    const qv4z::Valor& L = listaOriginal(*this);
    set("nombre", L[0]);
    set("direccion", L[1]);
    // Kept as text: a number would lose the leading zero of the postcode.
    set("codigoPostal", codigoPostalComoTexto(L[14]));
    set("listadoReferenciasCatastrales", L[15]);
}

qv4z::Valor DatosAdministrativos::exportarAAplicacionQiv() const {
    auto p = proyectoDe(*this);
    const auto errores = p->getDiccErrores();
    const qv4z::Valor localidadProyecto = valorDe(*p, "localidad");
    qv4z::Valor localidad(""), provincia(""), otraLocalidad("");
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
    auto cliente = p->relacionado("datosCliente");
    auto certificador = p->relacionado("datosCertificador");
    auto de = [](const std::shared_ptr<modelo::Model>& r, std::string_view campo) {
        return r ? valorDe(*r, campo) : qv4z::Valor("");
    };
    qv4z::Valor datos = qv4z::Valor::lista();
    datos.push(valorDe(*this, "nombre"));
    datos.push(valorDe(*this, "direccion"));
    datos.push(localidad);
    datos.push(provincia);
    datos.push(otraLocalidad);
    for (const char* c : {"nombre", "contacto", "direccion", "telefono", "email"})
        datos.push(de(cliente, c));
    for (const char* c : {"empresa", "nombre", "telefono", "email"})
        datos.push(de(certificador, c));
    datos.push(textoCodigoPostal(*this, "codigoPostal"));
    datos.push(valorDe(*this, "listadoReferenciasCatastrales"));
    datos.push(de(cliente, "localidad"));
    datos.push(p->getDiccErrores().contains("provincia") ? qv4z::Valor("")
                                                         : de(cliente, "provincia"));
    datos.push(cliente ? textoCodigoPostal(*cliente, "codigoPostal") : qv4z::Valor(""));
    for (const char* c : {"nif", "cif", "direccion", "provincia", "localidad"})
        datos.push(de(certificador, c));
    datos.push(certificador ? textoCodigoPostal(*certificador, "codigoPostal") : qv4z::Valor(""));
    datos.push(de(certificador, "titulacion"));
    return datos;
}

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

void DatosCliente::importarDeQiv() {
    const modelo::Dato& d = get("datosOriginalQiv");
    if (!d.esValor() || !d.valor().esSecuencia())
        throw qv4z::ErrorValor("the client's data need the host administrative list");
    const qv4z::Valor& L = d.valor();
    set("nombre", L[5]);
    set("contacto", L[6]);
    set("direccion", L[7]);
    set("telefono", L[8]);
    set("email", L[9]);
    set("localidad", L[16]);
    set("provincia", L[17]);
    set("codigoPostal", codigoPostalComoTexto(L[18]));
}

qv4z::Valor DatosCliente::exportarAAplicacionQiv(qv4z::Valor datos) {
    const auto errores = getDiccErrores();
    datos[5] = valorDe(*this, "nombre");
    datos[6] = valorDe(*this, "contacto");
    datos[7] = valorDe(*this, "direccion");
    datos[8] = valorDe(*this, "telefono");
    datos[9] = valorDe(*this, "email");
    datos[16] = valorDe(*this, "localidad");
    datos[17] = errores.contains("provincia") ? qv4z::Valor("") : valorDe(*this, "provincia");
    datos[18] = textoCodigoPostal(*this, "codigoPostal");
    return datos;
}

// --- DatosCertificador ----------------------------------------------------------

DatosCertificador::DatosCertificador() {
    set("datosOriginalQiv", listaAdminVacia());
}

namespace {
// Certifier field and its position in the host administrative list, in reading order.
constexpr std::pair<const char*, int> kPosicionesCertificador[] = {
    {"empresa", 10},   {"nombre", 11},       {"telefono", 12},  {"email", 13},
    {"nif", 19},       {"cif", 20},          {"direccion", 21}, {"provincia", 22},
    {"localidad", 23}, {"codigoPostal", 24}, {"titulacion", 25}};
}  // namespace

void DatosCertificador::importarDeQiv() {
    const qv4z::Valor& L = listaOriginal(*this);
    for (const auto& [campo, i] : kPosicionesCertificador) {
        const qv4z::Valor& v = L[i];
        set(campo, std::string_view(campo) == "codigoPostal" ? codigoPostalComoTexto(v) : v);
    }
}

qv4z::Valor DatosCertificador::exportarAAplicacionQiv(qv4z::Valor datos) {
    const auto errores = getDiccErrores();
    for (const auto& [campo, i] : kPosicionesCertificador) {
        const std::string_view c(campo);
        if (c == "provincia")
            datos[i] = errores.contains("provincia") ? qv4z::Valor("") : valorDe(*this, c);
        else if (c == "codigoPostal")
            datos[i] = textoCodigoPostal(*this, c);
        else
            datos[i] = valorDe(*this, c);
    }
    return datos;
}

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
