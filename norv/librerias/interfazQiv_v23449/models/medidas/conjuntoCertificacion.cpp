// Report data, certification report and XML, and the JSON results of the
// improved building of a set.
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/miDjangoModel_v122/encodedDict.h"
#include "plataforma/qv4z/Informes/generaDocumento.h"
#include "plataforma/qv4z/moduloXML/escribirXML.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// Throws until the set has been qualified, that is, while conjuntoQiv is no object or lacks
// datosNuevoEdificio. Both document writers reach it after calculoCalificacion.
Valor edificioMejorado(const ConjuntoMedidaMejora& c) {
    const Valor g = c.conjuntoQiv();
    if (!g.esObjeto() || !g.comoObjeto()->has("datosNuevoEdificio"))
        throw modelo::ErrorModelo(c.elConjunto() + " no se ha calificado");
    return g.comoObjeto()->get("datosNuevoEdificio");
}

Valor datosAdmin(const ConjuntoMedidaMejora& c) {
    return registroDe<>(c.proyectoExigido(), "datosAdministrativos").getValor("datosOriginalQiv");
}

}  // namespace

// Works on a deep copy because two elements are overwritten below; without it the change could
// reach the configuration kept in the project's own record.
Valor ConjuntoMedidaMejora::datosInforme() const {
    Valor copia = registroDe<>(proyectoExigido(), "datosInforme")
                      .getValor("datosOriginalQiv")
                      .copiaProfunda();
    // Indexes 3 and 4 are assigned next, so the list must have at least five elements.
    if (!copia.esLista() || copia.size() < 5)
        throw modelo::ErrorModelo("Los datos del informe del proyecto no tienen sus 7 elementos");
    copia[3] = Valor("-");
    copia[4] = Valor("-");
    return copia;
}

// The calculation must come first, since edificioMejorado reads what it leaves in the set. The
// administrative data are those of the project, while the building is the improved one.
void ConjuntoMedidaMejora::generarInformeCertificacion(const std::string& nombreArchivo) {
    calculoCalificacion();
    qv4z::Informes::generaDocumento::ArgsGeneraInforme a;
    a.filename = Valor(nombreArchivo);
    a.objEdificio = edificioMejorado(*this);
    a.datosAdmin = datosAdmin(*this);
    a.datosConfiguracionInforme = datosInforme();
    qv4z::Informes::generaDocumento::GeneraInforme(a);
}

// Takes the same inputs in the same order as the report, plus the procedure type, which is fixed
// to existing-building certification.
void ConjuntoMedidaMejora::generarXMLCertificacion(const std::string& nombreArchivo) {
    calculoCalificacion();
    qv4z::moduloXML::escribirXML::ArgsEscribirXML a;
    a.filename = Valor(nombreArchivo);
    a.objEdificio = edificioMejorado(*this);
    a.datosAdmin = datosAdmin(*this);
    a.datosConfiguracionInforme = datosInforme();
    a.tipoProcedimiento = Valor("CertificacionExistente");
    qv4z::moduloXML::escribirXML::escribirXML(a);
}

// Unlike the report and the XML, this doesn't trigger the calculation: it throws if no results are
// there yet. The ordered object keeps the keys in the order of the list below.
nlohmann::ordered_json ConjuntoMedidaMejora::getDiccParaJson_datosResultados() const {
    auto r = resultados();
    if (!r)
        throw modelo::ErrorModelo(elConjunto() + " no tiene resultados de calificación");
    nlohmann::ordered_json res = nlohmann::ordered_json::object();
    for (const char* clave : {"emisiones", "emisiones_nota", "enPrimNoRen", "enPrimNoRen_nota"})
        res[clave] = modelo::aJson(modelo::Dato(r->get(clave)));
    return res;
}

// The set gives an empty array for the envelope, not null, so a consumer can iterate over it; the
// installations do the same.
nlohmann::ordered_json ConjuntoMedidaMejora::getDiccParaJson_datosEnvolvente() const {
    return nlohmann::ordered_json::array();
}

nlohmann::ordered_json ConjuntoMedidaMejora::getDiccParaJson_datosInstalaciones() const {
    return nlohmann::ordered_json::array();
}

}  // namespace norv::interfazQiv
