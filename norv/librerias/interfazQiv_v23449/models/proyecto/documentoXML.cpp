// The project's energy-data XML document: building, smart-readiness and
// certificate elements, with a copy of the host's energy data.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/moduloXML/escribirXML.h"

namespace norv::interfazQiv {

namespace {

// Builds a project's energy-data XML and saves it to a file. escribirDocumentoXML calls
// documentoXML, which takes the project's root document and has exportarAXML fill it; the
// namespaces arrive ready-made from the caller. exportarAXML joins the project's own records with
// the output of the host writer, which runs once gruposCalificados has filtered the measure
// groups. Problems take two paths: a missing record or snapshot throws, while the client record's
// errors and the left-out groups travel back as text lines.
template <class T>
std::shared_ptr<T> registroXML(const Proyecto& p, const char* relacion) {
    auto r = p.relacionado<T>(relacion);
    // Callers chain straight onto the result, so a missing relation has to stop here, by name,
    // before a null is dereferenced.
    if (!r) throw modelo::ErrorModelo(std::string("El proyecto no tiene ") + relacion);
    return r;
}

// The host's measure groups of the project that its rating rated, in their order: a set the host
// did not rate has no figures to give, and no record; each left out is said with the rating's
// reason in `sinRegistro`.
qv4z::Valor gruposCalificados(const Proyecto& p, std::vector<std::string>& sinRegistro) {
    const qv4z::Valor grupos = snapshot(p).listadoConjuntosMMUsuario();
    // A value that is not a list goes back as it came, with nothing filtered or noted.
    if (!grupos.esSecuencia()) return grupos;
    const auto conjuntos = conjuntosDe(p);
    qv4z::Valor calificados = qv4z::Valor::lista();
    for (const qv4z::Valor& g : grupos.comoLista()) {
        // Matched by object identity, not by name, so two groups sharing a name stay apart.
        const auto c = std::ranges::find_if(
            conjuntos, [&](const auto& x) { return x->conjuntoQiv().mismoObjeto(g); });
        std::optional<std::string> razon;
        std::string quien;
        if (c != conjuntos.end()) {
            razon = razonSinCalificar(**c);
            quien = "el conjunto de medidas «" + (*c)->getValor("nombre").str() + "»";
        } else if (!g.esObjeto() || !g.comoObjeto()->has("datosNuevoEdificio")) {
            razon = "no se ha importado";
            quien = "el grupo de medidas «" +
                    (g.esObjeto() ? g.comoObjeto()->get("nombre", qv4z::Valor()).str() : "") +
                    "» del anfitrión";
        }
        if (!razon) {
            calificados.push(g);
            continue;
        }
        // exportarAXML tells these notices from errors by their first words, "Sin registro", so
        // both places must change together.
        sinRegistro.push_back("Sin registro en el documento XML: " + quien +
                              ", que no se ha calificado: " + *razon);
    }
    return calificados;
}

}  // namespace

EspaciosNombresXML espaciosNombresXML(std::string_view anfitrion) {
    // scheme "://" host, up to the first "/" after it.
    const auto esquema = anfitrion.find("://");
    const bool web = anfitrion.starts_with("http://") || anfitrion.starts_with("https://");
    const auto finHost =
        esquema == std::string_view::npos ? esquema : anfitrion.find('/', esquema + 3);
    const std::string_view servidor = anfitrion.substr(0, finHost);
    if (!web || servidor.size() <= esquema + 3)
        throw std::invalid_argument(
            "el espacio de nombres de los datos energéticos no es una URI "
            "http(s) absoluta: \"" +
            std::string(anfitrion) + "\"");
    const std::string base(servidor);
    return {base + "/Spain/Building", base + "/datosEnergeticosDelEdificio",
            std::string(anfitrion)};
}

std::vector<std::string> exportarAXML(const Proyecto& p, pugi::xml_node elementoPadre,
                                      const EspaciosNombresXML& espacios) {
    // Built aside and copied over only when complete.
    pugi::xml_document borrador;
    // Holds the three siblings under one node; only its children are copied out, not the wrapper.
    auto padre = borrador.append_child("borrador");

    auto edificio = padre.append_child("Building");
    edificio.append_attribute("id") = ("Building" + std::to_string(p.id())).c_str();
    edificio.append_attribute("xmlns") = espacios.edificio.c_str();
    registroXML<DatosGenerales>(p, "datosGenerales")->exportarAXML(edificio);

    padre.append_child("SRI");
    auto epc = padre.append_child("EPC");
    epc.append_child("ProgramType").text().set(p.getText("programa").c_str());
    registroXML<DatosCertificador>(p, "datosCertificador")->exportarAXML(epc);
    auto errores = registroXML<DatosCliente>(p, "datosCliente")->exportarAXML(epc);
    auto resultados = epc.append_child("Results");

    // The host writer writes no file: the caller owns the document and its file.
    auto q = p.qiv();
    if (!q) throw modelo::ErrorModelo("El proyecto no tiene instantánea");
    qv4z::moduloXML::escribirXML::ArgsEscribirXML args;
    args.filename = qv4z::Valor("");
    args.objEdificio = q->datosEdificio();
    args.datosAdmin = q->datosAdmin();
    std::vector<std::string> sinRegistro;
    args.listadoConjuntosMMUsuario = gruposCalificados(p, sinRegistro);
    args.datosConfiguracionInforme = q->configuracionInforme();
    args.tipoProcedimiento = qv4z::Valor("CertificacionExistente");
    args.espacioNombres = espacios.anfitrion;
    const auto host = qv4z::moduloXML::escribirXML::escribirXML(args);
    auto datos = resultados.append_child("DatosEnergeticosDelEdificio");
    datos.append_attribute("version") = host->versionDatosEnergeticosXML.c_str();
    datos.append_attribute("xmlns") = espacios.datosEnergeticos.c_str();
    // These are deep copies, so they outlive `host`, which is released when the function ends.
    for (pugi::xml_node hijo : host->xml.children()) datos.append_copy(hijo);

    // The caller's tree is first touched here, so a throw in any step above leaves it as it was.
    for (pugi::xml_node hijo : padre.children()) elementoPadre.append_copy(hijo);
    errores.insert(errores.end(), sinRegistro.begin(), sinRegistro.end());
    // A record left out is a notice; a writer that failed, an error.
    for (const auto& e : errores) {
        if (e.starts_with("Sin registro"))
            spdlog::warn("{}", e);
        else
            spdlog::error("{}", e);
    }
    return errores;
}

}  // namespace norv::interfazQiv

namespace norv::interfazQiv {

std::unique_ptr<pugi::xml_document> documentoXML(const Proyecto& p,
                                                 const EspaciosNombresXML& espacios,
                                                 std::vector<std::string>* errores) {
    auto doc = p.getRootXML();
    auto e = exportarAXML(p, doc->document_element(), espacios);
    // Replaces what the caller's list held. If the export throws, this is not reached and the list
    // keeps its old content.
    if (errores) *errores = std::move(e);
    return doc;
}

std::vector<std::string> escribirDocumentoXML(const Proyecto& p, const std::filesystem::path& ruta,
                                              const EspaciosNombresXML& espacios) {
    std::vector<std::string> errores;
    // The document is complete before saving starts, so a failed export does not touch `ruta`. If
    // saving throws, the list is not returned, but its lines are already in the log.
    guardarDocumentoXML(*documentoXML(p, espacios, &errores), ruta);
    return errores;
}

}  // namespace norv::interfazQiv
