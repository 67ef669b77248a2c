// The import of the general and administrative data, of the building services
// (the sample's generator rows with their tanks) and of the envelope (zones,
// shading patterns, elements of every kind and mode, openings, thermal bridges),
// the export back to the host and the gbXML document, with a value read from the
// input placed anywhere in one of the sample's host lists: a clear error or a
// result, never a crash.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/comun/ejemploHost.h"
#include "fuzz/comun/valorEnPosicion.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace {

using qv4z::Valor;
using namespace norv::interfazQiv;

// The parts of the host project the input may change, in the order of `todo` below.
constexpr int gen = 0, admin = 1, analisis = 2, informe = 3, instalaciones = 4, envolvente = 5,
              sombras = 6, partes = 7;

// The sample's openings cut down to one of each kind (its kind's name kept as it is spelt,
// text or bytes) on each kind of element.
Valor huecosReducidos(const qv4z::application::ProyectoHost& h) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    std::map<std::string, std::string> tipoElemento;
    for (const Valor& e : h.datosEnvolvente[pe::elementos].comoLista())
        tipoElemento[e[qv4z::posiciones::elemento::nombre].str()] =
            e[qv4z::posiciones::elemento::tipo].str();
    std::set<std::string> tipos;
    Valor r = Valor::lista();
    for (const Valor& o : h.datosEnvolvente[pe::huecos].comoLista()) {
        if (!o.esObjeto()) continue;
        const auto& obj = *o.comoObjeto();
        const std::string tipo = obj.get("__tipo__", Valor()).repr() + "|" +
                                 tipoElemento[obj.get("cerramientoAsociado", Valor()).str()];
        if (tipos.insert(tipo).second) r.push(o);
    }
    return r;
}

// The sample's elements cut down to one of each kind and definition mode, and those its
// openings and thermal bridges sit in: every reader is reached at a fraction of the work.
Valor elementosReducidos(const qv4z::application::ProyectoHost& h) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    std::set<std::string> usados;
    for (const Valor& o : h.datosEnvolvente[pe::huecos].comoLista())
        if (o.esObjeto()) usados.insert(o.comoObjeto()->get("cerramientoAsociado", Valor()).str());
    for (const Valor& b : h.datosEnvolvente[pe::puentesTermicos].comoLista())
        usados.insert(b[qv4z::posiciones::puenteTermico::elemento].str());
    std::set<std::string> tipos;
    Valor r = Valor::lista();
    for (const Valor& e : h.datosEnvolvente[pe::elementos].comoLista()) {
        namespace el = qv4z::posiciones::elemento;
        const std::string tipo = e[el::tipo].str() + "|" + e[el::modo].str();
        if (tipos.insert(tipo).second || usados.contains(e[el::nombre].str())) r.push(e);
    }
    return r;
}

// The name of the element an item of the envelope's element, opening or bridge list is, or sits
// in.
std::string elementoDe(int lista, const Valor& item) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    switch (lista) {
        case pe::elementos:
            return item[qv4z::posiciones::elemento::nombre].str();
        case pe::huecos:
            return item.comoObjeto()->get("cerramientoAsociado", Valor()).str();
        default:
            return item[qv4z::posiciones::puenteTermico::elemento].str();
    }
}

// The element an envelope input concerns: the one the value replaced, or the one the opening or
// bridge it replaced sits in; for any other list, the one the second selector byte picks.
std::string elementoFoco(const Valor& env, int lista, const std::uint8_t* sel) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    const Valor& l = env[lista];
    const Valor& elementos = env[pe::elementos];
    if (l.empty() || elementos.empty()) return {};
    if (lista <= pe::puentesTermicos) return elementoDe(lista, l[sel[1] % l.size()]);
    return elementoDe(pe::elementos, elementos[sel[1] % elementos.size()]);
}

// The envelope with, of its elements, openings and bridges, only the item the value replaced and
// those of the focus element (judged on the sample's own items, so the value changes nothing of
// what is kept): each input imports and exports one element, not the whole sample. The items
// are shared, not copied: the import only reads them.
Valor enfocada(const Valor& env, const Valor& original, int lista, const std::uint8_t* sel,
               const std::string& foco) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    Valor r = Valor::lista();
    for (int l = 0; l < static_cast<int>(env.size()); ++l) {
        const Valor& v = env[l];
        const Valor& o = original[l];
        // A list the value replaced whole (or made other than a list) is kept as it is.
        if (l > pe::puentesTermicos || !v.esSecuencia() || v.size() != o.size()) {
            r.push(v);
            continue;
        }
        Valor filtrada = Valor::lista();
        for (std::size_t i = 0; i < v.size(); ++i)
            if ((l == lista && i == sel[1] % o.size()) || elementoDe(l, o[i]) == foco)
                filtrada.push(v[i]);
        r.push(std::move(filtrada));
    }
    return r;
}

const qv4z::application::ProyectoHost& ejemplo() {
    static const qv4z::application::ProyectoHost p = [] {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto h = qv4z::application::leerArchivoProyectoHost(
            std::filesystem::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
            "bloque-viviendas-medina-del-campo.qiv");
        // A zone tree and a shading pattern, so that their readers are reached too.
        Valor& zonas = h.datosEnvolvente[qv4z::posiciones::datosEnvolvente::zonas];
        zonas.push(Valor(std::shared_ptr<qv4z::ObjetoHost>(qv4z::ventanaSubgrupo::claseZona::crear(
            Valor("Planta 1"), 600.0, Valor("Edificio Objeto")))));
        zonas.push(Valor(std::shared_ptr<qv4z::ObjetoHost>(qv4z::ventanaSubgrupo::claseZona::crear(
            Valor("Vivienda 1A"), 80.0, Valor("Planta 1")))));
        h.datosSombras.push(Valor::lista(
            {Valor("Arbolado"),
             Valor::lista({Valor::lista({-30.0, 0.0, -30.0, 20.0, 30.0, 20.0, 30.0, 0.0})}), 0}));
        h.datosEnvolvente[qv4z::posiciones::datosEnvolvente::huecos] = huecosReducidos(h);
        h.datosEnvolvente[qv4z::posiciones::datosEnvolvente::elementos] = elementosReducidos(h);
        return h;
    }();
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)ejemplo();
    return 0;
}

// The first byte picks the part the value goes to; only the readers of that part run, after
// the general data that every import starts from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto& h = ejemplo();
    const Valor* const originales[partes] = {
        &h.datosGen,           &h.datosAdmin,      &h.datosAnalisis, &h.configuracionInforme,
        &h.datosInstalaciones, &h.datosEnvolvente, &h.datosSombras};
    const int parte = data[0] % partes;
    // Only the lists on the way to the value are copied: neither import nor export writes into
    // the host lists it is given (the export builds new lists and sets them), so the rest is
    // shared with the sample.
    Valor todo = Valor::lista();
    for (const Valor* o : originales) todo.push(*o);
    todo[parte] = fuzzComun::colocadoEnCopia(
        *originales[parte], data + 1, 2,
        fuzzComun::valorDe(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3),
                           {32, 1 << 12}, fuzzComun::SiNoEsPickle::texto));
    if (parte == envolvente || parte == sombras) {
        const Valor& env = h.datosEnvolvente;
        // The envelope's own lists are picked as the value was placed; for a value in the
        // shading patterns, the element the second selector byte picks is kept.
        const int lista = parte == envolvente ? data[1] % static_cast<int>(env.size())
                                              : qv4z::posiciones::datosEnvolvente::zonas;
        todo[envolvente] =
            enfocada(todo[envolvente], env, lista, data + 1, elementoFoco(env, lista, data + 1));
    }
    auto p = Proyecto::crear();
    auto q = p->qiv();
    q->set("version", h.version);
    q->set("datosGen", todo[gen]);
    q->set("datosAdmin", todo[admin]);
    q->set("datosAnalisis", todo[analisis]);
    q->set("configuracionInforme", todo[informe]);
    q->set("datosInstalaciones", todo[instalaciones]);
    q->set("datosEnvolvente", todo[envolvente]);
    q->set("datosSombras", todo[sombras]);
    try {
        importarDeQivCasoBaseDatosAdicionales(*p);
        importarDeQivVersion(*p);
        importarDeQivDatosGenerales(*p);
        switch (parte) {
            case instalaciones:
                importarDeQivInstalaciones(*p);
                p->getArrayAplicacionQivInstalaciones();
                break;
            case envolvente:
            case sombras:
                importarDeQivZonas(*p);
                importarDeQivPatronesSombra(*p);
                importarDeQivCerramientos(*p);
                importarDeQivHuecos(*p);
                importarDeQivPuentesTermicos(*p);
                (void)arraysEnvolventeAplicacionQiv(*p);
                documentoGbXML(*p);
                break;
            default:
                // The project's export also exports the administrative, general, price and
                // report data.
                p->exportarAAplicacionQiv();
        }
    } catch (const std::exception&) {
        // Broken host data: a clear error is the expected outcome.
    }
    // Each record leaves the project's lists, so nothing of one run is kept alive.
    for (const auto& patron : p->relacionados("patronesSombra"))
        for (const auto& poligono : patron->relacionados("poligonosSombra")) poligono->delete_();
    for (const char* relacion :
         {"puentesTermicos", "huecos", "cerramientos", "zonas", "patronesSombra"})
        for (const auto& r : p->relacionados(relacion)) r->delete_();
    Proyecto::resetTodosObjetos();
    p->delete_();
    return 0;
}
