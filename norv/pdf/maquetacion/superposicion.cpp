/*
 * Edits finished PDFs in memory with qpdf: lays the pages of one over another, restores the
 * picture streams that travelled through cairo in envelopes, and counts pages. Each public
 * function copies its input, opens it with leer and, if it changes anything, serialises the result
 * with escribir. Standard exceptions raised on the way come out as ErrorPdf with their detail
 * attached. Envelopes are opened only by reescribirPdf; superponerPaginas passes them on
 * untouched, so a PDF that has them still needs that step.
 */
#include "norv/pdf/maquetacion/superposicion.h"

// This has to come before the first qpdf header, which reads it.
#define POINTERHOLDER_TRANSITION 4  // std::shared_ptr throughout
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

#include "norv/pdf/maquetacion/imagen.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::pdf::maquetacion {

namespace {

// qpdf does not copy the buffer and goes back to it when it needs an object, so bytes must stay
// alive and unmoved as long as q is used.
void leer(QPDF& q, const std::string& bytes, const char* nombre) {
    q.setSuppressWarnings(true);
    q.processMemoryFile(nombre, bytes.data(), bytes.size());
}

std::string escribir(QPDF& q) {
    QPDFWriter w(q);
    w.setOutputMemory();
    // Streams already compressed (cairo's pictures and pages) are copied as they are, not
    // inflated and deflated again; only new ones are compressed.
    w.setDecodeLevel(qpdf_dl_none);
    w.write();
    auto buffer = w.getBufferSharedPointer();
    // The size is passed explicitly because a PDF is binary and may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// Pictures whose streams came through cairo in an envelope (Imagen::superficiePdf) take their
// own stream back: Flate, with PNG predictors when the rows are a PNG's, and a soft mask for
// their opacity.
void abrirSobresImagen(QPDF& q) {
    // The list is taken before the loop starts, so the masks created inside it are not visited.
    for (QPDFObjectHandle o : q.getAllObjects()) {
        if (!o.isStream()) continue;
        QPDFObjectHandle dic = o.getDict();
        if (!dic.getKey("/Subtype").isNameAndEquals("/Image") ||
            !dic.getKey("/Filter").isNameAndEquals("/DCTDecode"))
            continue;
        // The raw bytes are needed, because the envelope is the encoded JPEG itself and decoding
        // it would lose the stream inside.
        auto bruto = o.getRawStreamData();
        auto flujo = abrirSobreImagen(
            std::string_view(reinterpret_cast<const char*>(bruto->getBuffer()), bruto->getSize()));
        if (!flujo) continue;
        QPDFObjectHandle parametros = QPDFObjectHandle::newNull();
        // The reader must know the row layout to undo the PNG filters. With 3 components and 100
        // columns each row is 301 bytes: one filter byte and 300 samples.
        if (flujo->prediccionPng)
            parametros = QPDFObjectHandle::parse(
                "<< /Predictor 15 /Colors " + std::to_string(flujo->componentes) +
                " /BitsPerComponent 8 /Columns " + std::to_string(flujo->ancho) + " >>");
        const QPDFObjectHandle flate = QPDFObjectHandle::newName("/FlateDecode");
        o.replaceStreamData(flujo->color, flate, parametros);
        if (flujo->alfa.empty()) continue;
        QPDFObjectHandle mascara = QPDFObjectHandle::newStream(&q);
        mascara.replaceDict(QPDFObjectHandle::parse(
            "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceGray /BitsPerComponent 8 >>"));
        QPDFObjectHandle dm = mascara.getDict();
        dm.replaceKey("/Width", QPDFObjectHandle::newInteger(flujo->ancho));
        dm.replaceKey("/Height", QPDFObjectHandle::newInteger(flujo->alto));
        // The mask follows the picture's own smoothing setting, so colour and opacity are scaled
        // alike. If the picture has no such key, the mask gets none either.
        dm.replaceKey("/Interpolate", dic.getKey("/Interpolate"));
        mascara.replaceStreamData(flujo->alfa, flate, QPDFObjectHandle::newNull());
        dic.replaceKey("/SMask", mascara);
    }
}

}  // namespace

std::string superponerPaginas(std::string_view base, std::string_view encima) {
    try {
        // The bytes outlive the documents that read them.
        const std::string bytesBase(base), bytesEncima(encima);
        QPDF b, e;
        leer(b, bytesBase, "base");
        leer(e, bytesEncima, "encima");
        auto paginasBase = QPDFPageDocumentHelper(b).getAllPages();
        auto paginasEncima = QPDFPageDocumentHelper(e).getAllPages();
        // Pages are paired by position up to the shorter document: with 5 base pages and 3 overlay
        // pages, the last 2 stay as they were, and surplus overlay pages are ignored.
        for (std::size_t i = 0; i < paginasBase.size() && i < paginasEncima.size(); ++i) {
            QPDFPageObjectHelper& pagina = paginasBase[i];
            // An object can only be used in the document that owns it, so the overlay page is
            // wrapped as a form and copied into b first.
            QPDFObjectHandle forma = b.copyForeignObject(paginasEncima[i].getFormXObjectForPage());
            // Asking for a copy when the resources are shared or inherited keeps this page's
            // additions out of the other pages' resources.
            QPDFObjectHandle recursos = pagina.getAttribute("/Resources", true);
            if (!recursos.isDictionary()) {
                recursos = QPDFObjectHandle::newDictionary();
                pagina.getObjectHandle().replaceKey("/Resources", recursos);
            }
            QPDFObjectHandle xobjetos = recursos.getKey("/XObject");
            if (!xobjetos.isDictionary()) {
                xobjetos = QPDFObjectHandle::newDictionary();
                recursos.replaceKey("/XObject", xobjetos);
            }
            std::string nombre;
            // Takes the first free name, so a form from an earlier overlay is not replaced: with
            // /Sup0 and /Sup1 present, the new one is /Sup2.
            for (int k = 0; nombre.empty() || xobjetos.hasKey(nombre); ++k)
                nombre = "/Sup" + std::to_string(k);
            // The name must be in the resources before the page is drawn, since the content refers
            // to the form only by that name.
            xobjetos.replaceKey(nombre, forma);
            // The three flags cancel the page's own rotation and let the form shrink or grow to
            // fit the trim box in proportion: a 300 by 400 overlay on a 600 by 800 box is drawn at
            // twice its size.
            std::string dibujo = pagina.placeFormXObject(
                forma, nombre, pagina.getTrimBox().getArrayAsRectangle(), true, true, true);
            // The base page's graphics state must not leak into the overlay.
            pagina.addPageContents(QPDFObjectHandle::newStream(&b, "q\n"), true);
            pagina.addPageContents(QPDFObjectHandle::newStream(&b, "\nQ\nq\n" + dibujo + "\nQ\n"),
                                   false);
        }
        return escribir(b);
    } catch (const std::exception& ex) {
        throw ErrorPdf(
            qv4z::motivos::conDetalle("No se pudieron superponer las páginas", ex.what()));
    }
}

std::string reescribirPdf(std::string_view pdf) {
    try {
        const std::string bytes(pdf);
        QPDF q;
        leer(q, bytes, "pdf");
        // This has to happen before writing, because escribir copies existing streams without
        // looking inside them.
        abrirSobresImagen(q);
        return escribir(q);
    } catch (const std::exception& ex) {
        throw ErrorPdf(qv4z::motivos::conDetalle("El PDF no se puede leer", ex.what()));
    }
}

int contarPaginas(std::string_view pdf) {
    try {
        const std::string bytes(pdf);
        QPDF q;
        leer(q, bytes, "pdf");
        return static_cast<int>(QPDFPageDocumentHelper(q).getAllPages().size());
    } catch (const std::exception& ex) {
        throw ErrorPdf(qv4z::motivos::conDetalle("El PDF no se puede leer", ex.what()));
    }
}

}  // namespace norv::pdf::maquetacion
