/*
 * Loads the schema, then the document, and validates one against the other, while libxml2 reports
 * through a callback that appends to one string shared by both schema steps.
 */
#include "validacionEsquema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace pruebas {

namespace {

// `ctx` must point to the std::string registered with the callback; a message over 1023 bytes is
// cut to fit.
void anotar(void* ctx, const char* formato, ...) {
    char linea[1024];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(linea, sizeof linea, formato, args);
    va_end(args);
    *static_cast<std::string*>(ctx) += linea;
}

}  // namespace

std::string erroresEsquema(std::string_view xml, const std::string& rutaEsquema) {
    std::string errores;
    auto* pc = xmlSchemaNewParserCtxt(rutaEsquema.c_str());
    xmlSchemaSetParserErrors(pc, anotar, anotar, &errores);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> esquema(xmlSchemaParse(pc), xmlSchemaFree);
    // Freed before the null check so that both outcomes release it.
    xmlSchemaFreeParserCtxt(pc);
    if (!esquema) return "esquema ilegible: " + errores;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml", nullptr,
                      XML_PARSE_NONET),
        xmlFreeDoc);
    if (!doc) return "documento ilegible";
    auto* vc = xmlSchemaNewValidCtxt(esquema.get());
    xmlSchemaSetValidErrors(vc, anotar, anotar, &errores);
    const int r = xmlSchemaValidateDoc(vc, doc.get());
    xmlSchemaFreeValidCtxt(vc);
    // Positive means invalid, negative an internal error; without this text a silent failure would
    // return empty, which callers read as valid.
    if (r != 0 && errores.empty()) errores = "no válido";
    return errores;
}

}  // namespace pruebas
