// The import of the sample's host opening objects and their way back to the
// host and into both documents, with one attribute, or one item of the solar
// protection list, replaced by a value read from the input: a clear error or
// a result, never a crash.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string_view>

#include "fuzz/comun/ejemploHost.h"
#include "fuzz/comun/valorEnPosicion.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace {

using qv4z::Valor;
using namespace norv::interfazQiv;

using fuzzComun::ejemplo;

const char* const kAtributos[] = {"__tipo__",
                                  "descripcion",
                                  "superficie",
                                  "porcMarco",
                                  "cerramientoAsociado",
                                  "permeabilidadValor",
                                  "absortividadValor",
                                  "tieneProteccionSolar",
                                  "elementosProteccionSolar",
                                  "patronSombras",
                                  "dobleVentana",
                                  "longitud",
                                  "altura",
                                  "multiplicador",
                                  "tipoVidrio",
                                  "tipoMarco",
                                  "UvidrioConocido",
                                  "GvidrioConocido",
                                  "UmarcoConocido"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)ejemplo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const auto& h = ejemplo();
    const Valor& huecos = h.datosEnvolvente[1];
    const Valor valor =
        fuzzComun::valorDe(std::string_view(reinterpret_cast<const char*>(data + 5), size - 5),
                           {32, 1 << 12}, fuzzComun::SiNoEsPickle::texto);
    const Valor objeto = huecos[data[0] % huecos.size()].copiaProfunda();
    // The sample's element the opening sits in (the only one its import looks for), read before
    // the input may change it.
    const Valor asociado = objeto.comoObjeto()->get("cerramientoAsociado", Valor());
    const char* atributo = kAtributos[data[1] % std::size(kAtributos)];
    if (std::string_view(atributo) == "elementosProteccionSolar") {
        Valor lista = objeto.comoObjeto()->get(atributo, Valor::lista());
        fuzzComun::colocar(lista, data + 2, 3, valor);
        objeto.comoObjeto()->set(atributo, lista);
    } else {
        objeto.comoObjeto()->set(atributo, valor);
    }

    auto p = Proyecto::crear();
    p->set("HE1", "D2");
    for (const Valor& e : h.datosEnvolvente[0].comoLista()) {
        if (!(e[0] == asociado)) continue;
        auto c = modelo::crear<Cerramiento>({{"proyecto", p}, {"nombre", e[0].comoTexto()}});
        c->set("tipo", e[1].comoTexto());
        if (e[1].comoTexto() == "Fachada") c->set("orientacion", e[5].comoTexto());
    }
    try {
        if (const auto* fila = tablaTiposHueco().buscar(objeto)) {
            auto r = fila->crear();
            r->set("proyecto", p);
            r->importarDeQiv(objeto);
            getArrayAplicacionQivHuecos(*p, true);
            pugi::xml_document doc;
            r->exportarAXML(doc.append_child("QIV"));
            r->exportarAGbXML(doc.append_child("Campus"));
            r->exportarAGbXML(doc.append_child("Surface"), true);
            r->correctorFactorSolarVerano();
        }
    } catch (const std::exception&) {
        // Broken host data: a clear error is the expected outcome.
    }
    // The records made here, unlinked before the registries are emptied.
    for (const auto& h : Hueco::objects.listadoObjetos()) {
        for (const auto& d : h->elementosProteccionSolar()) d->delete_();
        h->delete_();
    }
    for (const auto& c : Cerramiento::objects.listadoObjetos()) c->delete_();
    p->erroresExportacion.clear();  // it holds the openings that failed their check
    Proyecto::resetTodosObjetos();
    p->delete_();
    return 0;
}
