// The companion-file reader on any bytes: a clear error or a tree that every
// search and conversion walks without a crash.
#include <cstdint>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

using namespace norv::interfazQiv;

namespace {

// Each conversion has its own try, so an ErrorDrelk from one does not keep the others from running
// on the same element.
void recorrer(const NodoDrelk& n) {
    for (const char* nombre : {"g:Surface", "d:Construction", "Name", "g:Name"}) {
        for (const auto& h : n.descendientes(nombre)) {
            (void)h.ruta();
            (void)h.textoCrudo();
            if (const auto id = h.atributo("id")) (void)n.descendientePorId(nombre, *id);
            try {
                (void)h.numero();
            } catch (const ErrorDrelk&) {
            }
            try {
                (void)h.entero();
            } catch (const ErrorDrelk&) {
            }
            // Every magnitude, in the document's units and the element's own.
            for (int m = 0; m <= static_cast<int>(Magnitud::fraccion); ++m) {
                // Caught inside the loop, so a magnitude the text does not fit leaves the
                // remaining ones still tried.
                try {
                    (void)h.numero(static_cast<Magnitud>(m));
                } catch (const ErrorDrelk&) {
                }
            }
        }
    }
    // No try here: an ErrorDrelk passes to the caller's outer catch and ends the walk.
    for (const auto& h : n.hijos("d:Mass")) (void)h.texto();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    (void)numeroDrelk(texto);
    (void)enteroDrelk(texto);
    try {
        // The prefix g and the empty one share the URI urn:gb, while d has its own.
        auto d = DocumentoDrelk::desdeTexto(texto, "fuzz.xml",
                                            {{"g", "urn:gb"}, {"d", "urn:d"}, {"", "urn:gb"}});
        // Units that cannot be worked out do not end the input: the tree is walked all the same,
        // without them.
        try {
            d->fijarUnidades(unidadesGbXML(d->raiz()));
        } catch (const ErrorDrelk&) {
        }
        recorrer(d->raiz());
    } catch (const ErrorDrelk&) {
    }
    return 0;
}
