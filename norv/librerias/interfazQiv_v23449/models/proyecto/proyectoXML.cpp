// Roots of the project's energy-data XML document and of its gbXML document:
// namespaces, schema location, units and version; the writers add the body.
#include <pugixml.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/moduloXML/escribirXML.h"

namespace norv::interfazQiv {

namespace {

constexpr const char* kEspacioGbXML = "http://www.gbxml.org/schema";
// Namespace of the energy-data document: the host's, so that the project's
// document and the host's own carry the same one.
const std::string kEspacioDatosEnergeticos{qv4z::moduloXML::escribirXML::espacioNombresPorDefecto};

// Shared start of both documents; only the root's name and default namespace differ. pugixml gives
// namespaces no special treatment, so they are declared as ordinary attributes. The units set here
// hold for the whole document, so the writers must deliver metres, square and cubic metres and
// degrees Celsius.
std::unique_ptr<pugi::xml_document> raiz(const char* etiqueta, const char* espacio) {
    auto doc = std::make_unique<pugi::xml_document>();
    auto r = doc->append_child(etiqueta);
    r.append_attribute("xmlns") = espacio;
    r.append_attribute("xmlns:xhtml") = "http://www.w3.org/1999/xhtml";
    r.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    r.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    // The value is a pair: a namespace, a space and the address of its schema. The address names
    // release 6.01, as does the version attribute below, so the two change together.
    r.append_attribute("xsi:schemaLocation") =
        "http://www.gbxml.org/schema http://www.gbxml.org/schema/6-01/GreenBuildingXML_Ver6.01.xsd";
    r.append_attribute("temperatureUnit") = "C";
    r.append_attribute("lengthUnit") = "Meters";
    r.append_attribute("areaUnit") = "SquareMeters";
    r.append_attribute("volumeUnit") = "CubicMeters";
    r.append_attribute("useSIUnitsForResults") = "true";
    r.append_attribute("version") = "6.01";
    return doc;
}

// Passes what pugixml gives it on to `guardar` while it stays within `maximo` bytes; past them,
// nothing.
template <class Destino>
class EscritorAcotadoXML : public pugi::xml_writer {
  public:
    EscritorAcotadoXML(Destino guardar, std::uintmax_t maximo)
        : guardar_(std::move(guardar)), maximo_(maximo) {}
    // The piece that would cross the limit is dropped whole, and so is everything after it, while
    // the count goes on. With a limit of 10, pieces of 6 and 5 bytes leave 6 written and a count
    // of 11. The destination is then cut short, so callers must ask excedido() after saving.
    void write(const void* datos, std::size_t n) override {
        escritos_ += n;
        if (!excedido()) guardar_(static_cast<const char*>(datos), n);
    }
    bool excedido() const { return escritos_ > maximo_; }

  private:
    Destino guardar_;
    std::uintmax_t maximo_;
    std::uintmax_t escritos_ = 0;
};

ErrorTamanoDocumento documentoExcesivo() {
    return ErrorTamanoDocumento("el documento mediría más de " + std::to_string(tamanoMaximoDrelk) +
                                " bytes, los que lee «norv importar-gbxml»: divida el "
                                "edificio en proyectos más pequeños; no se ha escrito");
}

}  // namespace

// Holds at most tamanoMaximoDrelk bytes in memory, and a cut text is thrown away with the
// exception. The save options match those of guardarDocumentoXML, so both produce the same bytes.
std::string textoDocumentoXML(const pugi::xml_document& doc) {
    std::string texto;
    EscritorAcotadoXML escritor(
        [&texto](const char* datos, std::size_t n) { texto.append(datos, n); }, tamanoMaximoDrelk);
    doc.save(escritor, "  ", pugi::format_default, pugi::encoding_utf8);
    if (escritor.excedido()) throw documentoExcesivo();
    return texto;
}

void guardarDocumentoXML(const pugi::xml_document& doc, const std::filesystem::path& ruta) {
    // Set from inside the callback, whose bool can only say that writing failed, not that size was
    // the cause.
    bool excedido = false;
    const auto ec =
        qv4z::archivoAtomico::escribirAtomico(ruta, [&](const std::filesystem::path& t) {
            // Binary mode keeps line ends untranslated, so the bytes on disk are those the writer
            // counted.
            std::ofstream f(t, std::ios::binary);
            EscritorAcotadoXML escritor(
                [&f](const char* datos, std::size_t n) {
                    f.write(datos, static_cast<std::streamsize>(n));
                },
                tamanoMaximoDrelk);
            doc.save(escritor, "  ", pugi::format_default, pugi::encoding_utf8);
            // Closed before the stream is tested: buffered data may fail to reach the disk only at
            // this point, as when it is full.
            f.close();
            excedido = escritor.excedido();
            return static_cast<bool>(f) && !excedido;
        });
    // The companion reader takes no larger document: one it would refuse is not written.
    if (excedido) throw documentoExcesivo();
    // Comes after the size test because an oversized document also makes the callback return
    // false; the caller should get the precise reason.
    if (ec) throw std::filesystem::filesystem_error("no se puede escribir el documento", ruta, ec);
}

std::unique_ptr<pugi::xml_document> Proyecto::getRootXML() const {
    return raiz("Drelkxml", kEspacioDatosEnergeticos.c_str());
}

// Adds what only gbXML needs to the common root. The prefix "other" is bound to a namespace of the
// same name.
std::unique_ptr<pugi::xml_document> Proyecto::getRootGbXML() const {
    auto doc = raiz("gbXML", kEspacioGbXML);
    auto r = doc->document_element();
    r.append_attribute("SurfaceReferenceLocation") = "Centerline";
    r.append_attribute("xmlns:other") = "other";
    return doc;
}

}  // namespace norv::interfazQiv
