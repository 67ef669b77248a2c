// Rating of the project by the host, and the data checks made before the
// certification report.
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/registro/registro.h"

namespace norv::interfazQiv {

namespace {

// (true, "") when the record passes; else (false, heading + one line per error).
Proyecto::ResultadoComprobacion comprobar(modelo::Model& r, std::string_view cabecera,
                                          const modelo::Kwargs& kw = {}) {
    if (r.esCorrecto(kw)) return {true, ""};
    std::string mensaje = qv4z::registro::_(cabecera);
    // The heading's line ends at its colon, with no blank left before the line end.
    if (mensaje.ends_with(" \n")) mensaje.replace(mensaje.size() - 2, 1, "");
    for (const auto& e : r.getListaErrores(kw)) mensaje += "     - " + e + "\n";
    return {false, mensaje};
}

}  // namespace

void Proyecto::calculoCalificacion() {
    auto q = qiv();
    if (!q) throw modelo::ErrorModelo("El proyecto no tiene instantánea");
    q->calculoCalificacion();
}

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
    // Picture and plan are obligatory for the report; their checks read these keywords.
    return comprobar(datos, "Revise los siguientes datos del edificio: \n", kw);
}

Proyecto::ResultadoComprobacion Proyecto::comprobarDatosParaInformeCertificacion() {
    auto [correcto, mensaje] = comprobarDatosParaCertificar();
    for (auto comprobacion :
         {&Proyecto::comprobarDatosGenerales, &Proyecto::comprobarDatosAdministrativos,
          &Proyecto::comprobarDatosTecnicoCertificador}) {
        auto [c, m] = (this->*comprobacion)();
        if (!c) correcto = false;
        mensaje += m;
    }
    return {correcto, mensaje};
}

}  // namespace norv::interfazQiv
