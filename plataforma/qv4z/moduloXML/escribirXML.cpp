/*
 * Builds the energy-data XML document in memory from the figures leerDatosCertificado gathers and,
 * when a file name is given, saves it. escribirXML checks what the certificate cannot do without
 * before creating any node, then appends the sections in the order they appear in the output. The
 * caller gets back the document, its root node and the path used, which is empty when nothing was
 * written.
 */
#include "plataforma/qv4z/moduloXML/escribirXML.h"

#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/motivos/motivos.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace qv4z::moduloXML::escribirXML {

namespace {

constexpr const char* kUnidadEnergia = "kWh/(m2·año)";
constexpr const char* kUnidadEmisiones = "kgCO2/(m2·año)";
constexpr const char* kLimites[] = {"AB", "BC", "CD", "DE", "EF", "FG"};

// Compares without regard to case, so ".XML" counts as ".xml". The length test comes first because
// the iterator arithmetic below would otherwise start before the text.
bool terminaEn(std::string_view texto, std::string_view sufijo) {
    if (texto.size() < sufijo.size()) return false;
    return std::equal(sufijo.begin(), sufijo.end(), texto.end() - sufijo.size(),
                      [](char a, char b) {
                          // std::tolower is undefined for negative values, which a plain char can
                          // hold for accented letters, hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// All the figures in the document pass through here, so a change of format applies to values,
// limits, areas and fuels alike.
std::string cifra(double x) {
    return formatoFijo(x, 2);
}

// An empty text still produces its element, so the reader of the XML finds the tag with no
// content. Characters such as & and < are escaped by pugixml on saving.
void hijoTexto(pugi::xml_node padre, const char* nombre, const std::string& valor) {
    padre.append_child(nombre).text().set(valor.c_str());
}

void hijoNumero(pugi::xml_node padre, const char* nombre, const std::optional<double>& valor,
                const char* unidad) {
    // A figure of 0 is present and does get written.
    if (!valor) return;  // optional figures are left out when the rating has none
    auto e = padre.append_child(nombre);
    e.append_attribute("unidad").set_value(unidad);
    e.text().set(cifra(*valor).c_str());
}

// Dereferences ind.valor without a test: call it just for an indicator that has passed exigir or
// completo().
void indicadorXML(pugi::xml_node padre, const char* nombre, const Indicador& ind,
                  const char* unidad) {
    auto e = padre.append_child(nombre);
    e.append_attribute("unidad").set_value(unidad);
    e.append_attribute("clase").set_value(ind.nota.c_str());
    hijoTexto(e, "Valor", cifra(*ind.valor));
    hijoTexto(e, "Clase", ind.nota);
    if (ind.limites) {
        auto l = e.append_child("LimitesDeClase");
        for (int i = 0; i < 6; ++i)
            l.append_attribute(kLimites[i]).set_value(cifra((*ind.limites)[i]).c_str());
    }
}

// Used for the main building's two indicators, where a gap must stop the certificate. The missing
// value is reported before the missing letter, and que completes the sentence of the message.
void exigir(const Indicador& ind, const char* que) {
    if (!ind.valor) throw ErrorCertificacion(std::string("falta el valor de ") + que);
    if (ind.nota.empty())
        throw ErrorCertificacion(std::string("falta la letra de calificación (A–G) de ") + que);
}

}  // namespace

// "casa.qiv" becomes "casa.xml", "casa.XML" stays as it is, and "casa.v2" becomes "casa.v2.xml",
// since no other ending is removed. An empty name gives an empty path, which escribirXML takes as
// a request not to write.
std::filesystem::path rutaArchivoXML(std::string_view filename) {
    if (filename.empty()) return {};
    if (terminaEn(filename, ".xml")) return std::filesystem::path(std::string(filename));
    std::string base(filename);
    if (terminaEn(filename, ".qiv")) base.resize(base.size() - 4);
    return std::filesystem::path(base + ".xml");
}

// The checks come before the document is built and long before the file is touched, so a refused
// certificate leaves any earlier file as it was.
std::unique_ptr<ResultadoXML> escribirXML(const ArgsEscribirXML& a) {
    const DatosCertificado d = leerDatosCertificado(
        a.objEdificio, a.datosAdmin, a.listadoConjuntosMMUsuario, a.datosConfiguracionInforme);
    exigir(d.emisiones, "las emisiones de CO2 (emisiones)");
    exigir(d.enPrimNoRen, "la energía primaria no renovable (enPrimNoRen)");
    // None means no file and is accepted; other values that are not text are a caller's error,
    // reported with a different exception type from the data errors above.
    if (!a.filename.esNone() && !a.filename.esTexto())
        throw std::invalid_argument("escribirXML: filename no es un texto");
    const std::string procedimiento =
        a.tipoProcedimiento.esTexto() ? a.tipoProcedimiento.comoTexto() : "";

    auto r = std::make_unique<ResultadoXML>();
    r->versionDatosEnergeticosXML = std::string(versionDatosEnergeticos);
    // Nodes are saved in the order they are appended, so the declaration has to go in before the
    // root.
    auto decl = r->documento.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    auto raiz = r->documento.append_child("DatosEnergeticosDelEdificio");
    raiz.append_attribute("version").set_value(r->versionDatosEnergeticosXML.c_str());
    raiz.append_attribute("xmlns").set_value(a.espacioNombres.c_str());
    // A pugixml node is a handle that owns nothing: r->xml points into r->documento and is valid
    // just while the result lives.
    r->xml = raiz;

    auto id = raiz.append_child("IdentificacionEdificio");
    hijoTexto(id, "NombreDelEdificio", d.nombreEdificio);
    hijoTexto(id, "Direccion", d.direccion);
    hijoTexto(id, "Municipio", d.municipio);
    hijoTexto(id, "CodigoPostal", d.codigoPostal);
    hijoTexto(id, "Provincia", d.provincia);
    auto refs = id.append_child("ReferenciasCatastrales");
    for (const auto& ref : d.referenciasCatastrales) hijoTexto(refs, "ReferenciaCatastral", ref);
    hijoTexto(id, "TipoDeEdificio", d.programa);
    hijoTexto(id, "Procedimiento", procedimiento);
    hijoTexto(id, "FechaInforme", d.fechaInforme);
    hijoTexto(id, "FechaVisita", d.fechaVisita);
    // The one text here that is left out when blank, so the presence of the element itself tells
    // that the rating gave a warning.
    if (!d.aviso.empty()) hijoTexto(id, "Aviso", d.aviso);

    auto gen = raiz.append_child("DatosGenerales");
    hijoNumero(gen, "SuperficieUtil", d.superficie, "m2");
    hijoTexto(gen, "ZonaClimatica", d.zonaClimatica);
    hijoTexto(gen, "AnoConstruccion", d.anoConstruccion);

    auto cal = raiz.append_child("Calificacion");
    indicadorXML(cal, "EmisionesCO2", d.emisiones, kUnidadEmisiones);
    indicadorXML(cal, "EnergiaPrimariaNoRenovable", d.enPrimNoRen, kUnidadEnergia);

    auto dem = raiz.append_child("Demanda");
    hijoNumero(dem, "Global", d.demanda, kUnidadEnergia);
    hijoNumero(dem, "Calefaccion", d.ddaBrutaCal, kUnidadEnergia);
    hijoNumero(dem, "Refrigeracion", d.ddaBrutaRef, kUnidadEnergia);
    hijoNumero(dem, "ACS", d.ddaBrutaACS, kUnidadEnergia);

    auto fin = raiz.append_child("EnergiaFinal");
    hijoNumero(fin, "Global", d.enFinal, kUnidadEnergia);
    // Follows the order of the vector, and a fuel the results did not carry has no element.
    for (const auto& [combustible, valor] : d.consumoPorCombustible) {
        auto c = fin.append_child("Combustible");
        c.append_attribute("nombre").set_value(combustible.c_str());
        c.append_attribute("unidad").set_value(kUnidadEnergia);
        c.text().set(cifra(valor).c_str());
    }

    auto mm = raiz.append_child("MedidasDeMejora");
    for (const auto& c : d.conjuntos) {
        auto e = mm.append_child("Conjunto");
        e.append_attribute("nombre").set_value(c.nombre.c_str());
        // A group that could not be rated keeps its Conjunto element with just the name. Testing
        // completo() here replaces exigir, so an incomplete group does not block the certificate.
        if (c.emisiones.completo()) indicadorXML(e, "EmisionesCO2", c.emisiones, kUnidadEmisiones);
        if (c.enPrimNoRen.completo())
            indicadorXML(e, "EnergiaPrimariaNoRenovable", c.enPrimNoRen, kUnidadEnergia);
    }

    const std::string nombre = a.filename.esTexto() ? a.filename.comoTexto() : "";
    r->archivo = rutaArchivoXML(nombre);
    // Without a file name the work ends here, with the document available in memory.
    if (r->archivo.empty()) return r;
    // The callback must write to the temporary path it receives, not to r->archivo, and its result
    // tells whether the save succeeded.
    const std::error_code ec =
        archivoAtomico::escribirAtomico(r->archivo, [&](const std::filesystem::path& temporal) {
            // The tree already holds its own declaration node, which is saved with the rest; the
            // flag concerns just the one pugixml would add by itself.
            return r->documento.save_file(temporal.c_str(), "  ",
                                          pugi::format_default | pugi::format_no_declaration,
                                          pugi::encoding_utf8);
        });
    if (ec) {
        // The base class is thrown, not ErrorCertificacion: the data were good and the disk
        // failed. A handler for FalloHost catches both cases. The document built so far is
        // released with r.
        throw FalloHost("no se pudo escribir el documento XML " + motivos::nombrado(r->archivo) +
                        ": " + motivos::motivoDelSistema(ec));
    }
    return r;
}

}  // namespace qv4z::moduloXML::escribirXML
