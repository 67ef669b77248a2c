#include "norv/pdf/maquetacion/superposicion.h"

#define POINTERHOLDER_TRANSITION 4  // std::shared_ptr throughout
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace norv::pdf::maquetacion {

namespace {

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
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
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
        for (std::size_t i = 0; i < paginasBase.size() && i < paginasEncima.size(); ++i) {
            QPDFPageObjectHelper& pagina = paginasBase[i];
            QPDFObjectHandle forma = b.copyForeignObject(paginasEncima[i].getFormXObjectForPage());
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
            for (int k = 0; nombre.empty() || xobjetos.hasKey(nombre); ++k)
                nombre = "/Sup" + std::to_string(k);
            xobjetos.replaceKey(nombre, forma);
            std::string dibujo = pagina.placeFormXObject(
                forma, nombre, pagina.getTrimBox().getArrayAsRectangle(), true, true, true);
            // The base page's graphics state must not leak into the overlay.
            pagina.addPageContents(QPDFObjectHandle::newStream(&b, "q\n"), true);
            pagina.addPageContents(QPDFObjectHandle::newStream(&b, "\nQ\nq\n" + dibujo + "\nQ\n"),
                                   false);
        }
        return escribir(b);
    } catch (const std::exception& ex) {
        throw ErrorPdf(std::string("No se pudieron superponer las páginas: ") + ex.what());
    }
}

std::string reescribirPdf(std::string_view pdf) {
    try {
        const std::string bytes(pdf);
        QPDF q;
        leer(q, bytes, "pdf");
        return escribir(q);
    } catch (const std::exception& ex) {
        throw ErrorPdf(std::string("PDF ilegible: ") + ex.what());
    }
}

int contarPaginas(std::string_view pdf) {
    try {
        const std::string bytes(pdf);
        QPDF q;
        leer(q, bytes, "pdf");
        return static_cast<int>(QPDFPageDocumentHelper(q).getAllPages().size());
    } catch (const std::exception& ex) {
        throw ErrorPdf(std::string("PDF ilegible: ") + ex.what());
    }
}

}  // namespace norv::pdf::maquetacion
