// Rating of the project by the host, and the data checks made before the
// certification report.
#include <algorithm>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "plataforma/qv4z/Escala/escalaCalificacion.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/registro/registro.h"

namespace norv::interfazQiv {

namespace {

// The host builds its building object over the snapshot's own lists and rates
// it; the object stays on the snapshot as datosEdificio.
void calificarInstantanea(Qiv& q) {
    // The program name follows the single space of the version text. With "v1 Residencial" the 'v'
    // is at 0 and the space at 2, so the program is the text from 3 on, "Residencial".
    const auto version = q.getValor("version").comoTexto();
    const auto blanco = version.find(' ');
    const auto v = version.find('v');
    // A text without a space, with a second one, or with no 'v' before the space stops the rating
    // before anything is written to the snapshot.
    if (blanco == std::string::npos || version.find(' ', blanco + 1) != std::string::npos ||
        v == std::string::npos || v > blanco) {
        throw modelo::ErrorModelo("Texto de versión del anfitrión no válido: '" + version + "'");
    }
    const auto programa = qv4z::Valor::bytesDesdeUtf8(version.substr(blanco + 1));
    q.set("programa", programa);
    qv4z::Valor subgrupos = qv4z::Valor::lista();
    const auto& envolvente = q.getValor("datosEnvolvente");
    // The zones are the envelope's fourth list. A shorter envelope falls back to the snapshot's
    // zonas, and without that attribute the building gets an empty list.
    if (envolvente.esSecuencia() && envolvente.size() > 3) {
        subgrupos = envolvente[3];
    } else if (q.tieneAtributo("zonas")) {
        subgrupos = q.getValor("zonas");
    }
    namespace de = qv4z::datosEdificio;
    namespace esc = qv4z::Escala::escalaCalificacion;
    // Compared as bytes, the form programa was given above. This one answer picks both the scale
    // and the building class, so the two always match; every other program name is rated as
    // tertiary.
    const bool residencial = programa == qv4z::Valor::bytes("Residencial");
    de::Args a{q.getValor("datosGen"),
               envolvente,
               q.getValor("datosInstalaciones"),
               programa,
               subgrupos,
               q.getValor("datosSombras"),
               residencial ? qv4z::Valor(std::make_shared<esc::escalaResidencial>())
                           : qv4z::Valor(std::make_shared<esc::escalaTerciario>()),
               q.getValor("esEdificioExistente")};
    std::shared_ptr<de::datosEdificio> edificio =
        residencial ? std::make_shared<de::datosEdificio>(a)
                    : std::make_shared<de::datosEdificioTerciario>(a);
    // Stored before it is rated, so the snapshot already holds the building if calificacion
    // throws.
    q.set("datosEdificio", qv4z::Valor(std::static_pointer_cast<qv4z::ObjetoHost>(edificio)));
    edificio->calificacion();
}

// (true, "") when the record passes; else (false, heading + one line per error).
Proyecto::ResultadoComprobacion comprobar(modelo::Model& r, std::string_view cabecera,
                                          const modelo::Kwargs& kw = {}) {
    // The test and the error list get the same keywords, so a rule the caller tightens counts in
    // both.
    if (r.esCorrecto(kw)) return {true, ""};
    std::string mensaje = qv4z::registro::_(cabecera);
    for (const auto& e : r.getListaErrores(kw)) mensaje += "     - " + e + "\n";
    return {false, mensaje};
}

// Turns a missing related record into an exception that names it, so the checks give a (false,
// message) result only for a record that exists.
modelo::Model& registroDe(Proyecto& p, std::string_view nombre) {
    auto r = p.relacionado(nombre);
    if (!r) throw modelo::ErrorModelo("El proyecto no tiene " + std::string(nombre));
    return *r;
}

}  // namespace

void Proyecto::calculoCalificacion() {
    auto q = qiv();
    if (!q) throw modelo::ErrorModelo("El proyecto no tiene instantánea");
    calificarInstantanea(*q);
}

// The rating reads the snapshot's lists, so the export comes first; if it throws, nothing is
// rated.
void Proyecto::exportarYCalculoCalificacion() {
    exportarAAplicacionQiv();
    calculoCalificacion();
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosParaCertificar() {
    return comprobar(*this, "Revise los siguientes datos del proyecto: \n");
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosAdministrativos() {
    return comprobar(registroDe(*this, "datosAdministrativos"),
                     "Revise los siguientes datos administrativos: \n");
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosTecnicoCertificador() {
    return comprobar(registroDe(*this, "datosCertificador"),
                     "Revise los siguientes datos del técnico certificador: \n");
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosCliente() {
    return comprobar(registroDe(*this, "datosCliente"),
                     "Revise los siguientes datos del cliente: \n");
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosGenerales() {
    auto& datos = registroDe(*this, "datosGenerales");
    const modelo::Kwargs kw{{"imagen", "required"}, {"plano", "required"}};
    const auto cabecera = "Revise los siguientes datos del edificio: \n";
    // Picture and plan are obligatory here. Their own checks read the keywords;
    // a field without such a check gets the standard required check instead.
    modelo::Errores extra;
    for (const char* campo : {"imagen", "plano"}) {
        if (!datos.clase().validador(campo)) {
            for (auto& e : datos.getListaErroresDeDescriptor(campo, true)) extra.push_back(e);
        }
    }
    // With nothing in extra the keywords alone decide. Otherwise the result is false even if the
    // record would pass its own check.
    if (extra.empty()) return comprobar(datos, cabecera, kw);
    std::string mensaje = qv4z::registro::_(cabecera);
    auto errores = datos.getListaErrores(kw);
    // The record's own list may already hold the same error: with A and B there and B and C in
    // extra, the message shows A, B, C.
    for (auto& e : extra) {
        if (std::find(errores.begin(), errores.end(), e) == errores.end()) errores.push_back(e);
    }
    for (const auto& e : errores) mensaje += "     - " + e + "\n";
    return {false, mensaje};
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosParaInformeCertificacion() {
    auto [correcto, mensaje] = comprobarDatosParaCertificar();
    // A failed check does not stop the later ones, so one message gathers every heading. A check
    // that passes adds an empty text: with only the administrative data wrong, the result is false
    // and the message is just that block.
    for (auto comprobacion : {&Proyecto::comprobarDatosGenerales,
                              &Proyecto::comprobarDatosAdministrativos,
                              &Proyecto::comprobarDatosTecnicoCertificador}) {
        auto [c, m] = (this->*comprobacion)();
        if (!c) correcto = false;
        mensaje += m;
    }
    return {correcto, mensaje};
}

}  // namespace norv::interfazQiv
