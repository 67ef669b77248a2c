// Host opening objects and their 25-item solar protection list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

namespace oe = qv4z::Envolvente::objetosEnvolvente;
using qv4z::Valor;

namespace {

// Places of the host solar protection list.
namespace ps {
// Values come first and flags after. Cells 0 to 2 belong to the overhang, 3 to 5 to the setback, 6
// and 7 hold one nested list per louvre kind, 8 to 10 and 11 to 13 are the two awning cases, and
// 14 to 16 the skylight. Places 17 to 23 are the flags in that same order, with a single flag for
// both awning cases, and 24 holds a nested pair.
inline constexpr int voladizo = 0, retranqueo = 3, lamasHorizontales = 6, lamasVerticales = 7,
                     toldoA = 8, toldoB = 11, lucernario = 14, hayVoladizo = 17, hayRetranqueo = 18,
                     hayLamasHorizontales = 19, hayLamasVerticales = 20, hayToldo = 21,
                     hayLucernario = 22, hayOtro = 23, otro = 24;
// A list of 24 covers places 0 to 23, so the flags can be read; place 24 is touched only when
// `hayOtro` is set.
inline constexpr std::size_t minimoLeido = 24;
}  // namespace ps

// One kind of the list: its relation, flag, where its three values are (three
// items from `primero`, or the nested list at `anidada`) and the fields they feed.
struct BloqueTres {
    const char* relacion;
    // Absolute place in the list, 17 to 22 here; the import subtracts `hayVoladizo` to index its
    // own array of flags.
    int bandera;
    int primero;  // -1: the nested list at `anidada`
    // Looked at only when `primero` is negative; rows with consecutive cells leave it at 0.
    int anidada;
    // In the order of the cells: name i takes cell i on import and fills cell i on export, so
    // reordering a row swaps figures both ways.
    std::array<const char*, 3> campos;
    std::shared_ptr<ProteccionSolar> (*crear)();
};

// Gives the device classes one function type returning the base pointer, so that the addresses fit
// `crear`.
template <class T>
std::shared_ptr<ProteccionSolar> crearDispositivo() {
    return modelo::crear<T>();
}

// Skylight well: the first cell is the height, the second the width, both ways.
const BloqueTres kBloques[] = {
    {"voladizo",
     ps::hayVoladizo,
     ps::voladizo,
     0,
     {"longitud", "distancia", "altura"},
     &crearDispositivo<Voladizo>},
    {"retranqueo",
     ps::hayRetranqueo,
     ps::retranqueo,
     0,
     {"altura", "anchura", "profundidad"},
     &crearDispositivo<Retranqueo>},
    {"lamasHorizontales",
     ps::hayLamasHorizontales,
     -1,
     ps::lamasHorizontales,
     {"angulo", "transmisividad", "reflectividad"},
     &crearDispositivo<LamasHorizontales>},
    {"lamasVerticales",
     ps::hayLamasVerticales,
     -1,
     ps::lamasVerticales,
     {"angulo", "transmisividad", "reflectividad"},
     &crearDispositivo<LamasVerticales>},
    {"lucernario",
     ps::hayLucernario,
     ps::lucernario,
     0,
     {"altura", "anchura", "profundidad"},
     &crearDispositivo<Lucernario>},
};

// Names are compared by content, not by pointer. The awning and `otroElementoControlSolar` have
// another shape and are no rows of the table, so asking for them here throws.
const BloqueTres& bloque(const char* relacion) {
    for (const auto& b : kBloques)
        if (std::string_view(b.relacion) == relacion) return b;
    throw std::logic_error("bloque desconocido");
}

// For the setback, i = 2 reads `lista[3 + 2]`, that is place 5; for the vertical louvres, i = 1
// reads the second item of the nested list at place 7.
const Valor& celda(const Valor& lista, const BloqueTres& b, int i) {
    return b.primero >= 0 ? lista[b.primero + i] : lista[b.anidada][i];
}

// The opening's device of that relation, made and linked when it has none.
std::shared_ptr<ProteccionSolar> dispositivoOCrear(Hueco& h, const char* relacion,
                                                   std::shared_ptr<ProteccionSolar> (*crear)()) {
    // An existing device is updated in place, so importing again does not add a second one of the
    // same relation.
    if (auto d = h.dispositivo(relacion)) return d;
    auto d = crear();
    // `shared_from_this` needs the opening to be owned by a `shared_ptr` already; a `Hueco` on the
    // stack cannot go through here.
    d->set("hueco", std::dynamic_pointer_cast<Hueco>(h.shared_from_this()));
    return d;
}

// A kind's block: a failure leaves the kind out, with a warning naming opening and device.
void bloqueGuardado(const Hueco& h, const char* que, const std::function<void()>& cuerpo) {
    // There is no rollback: what `cuerpo` wrote before throwing stays written. That is why the
    // callers read the figures first and create or fill the device afterwards.
    try {
        cuerpo();
    } catch (const std::exception& e) {
        // The exception ends here as a warning, so the import carries on with the next kind.
        spdlog::warn("{}: {} de la lista de protección solar sin importar: {}",
                     nombreParaMensaje(h), que, e.what());
    }
}

Valor textoHost(const std::string& s) {
    return Valor(s);
}

// Number text of a field; a field holding a text is written as it is.
Valor textoCampo(const modelo::Model& r, const char* campo) {
    // Text goes out exactly as stored and a number goes through `textoNumero`. Anything else, an
    // empty field included, throws with the class and field name instead of sending a blank to the
    // host.
    const modelo::Dato& d = r.get(campo);
    if (d.esValor() && d.valor().esTexto()) return d.valor();
    if (d.esValor() && d.valor().esNumero())
        return textoHost(qv4z::textoNumero(d.valor().comoFloat()));
    throw modelo::ErrorModelo(r.nombreClase() + "." + campo + " sin valor");
}

const Valor& atributo(const qv4z::ObjetoHost& d, const char* nombre) {
    return d.get(nombre);  // ErrorValor naming class and attribute when missing
}

std::shared_ptr<qv4z::ObjetoHost> objetoDe(const Valor& v) {
    // An opening with no stored host data arrives here as an empty value and stops with this
    // message, before an attribute is read.
    if (!v.esObjeto()) throw modelo::ErrorModelo("no es un objeto hueco del anfitrión");
    return v.comoObjeto();
}

std::string nombreZonaDe(const Cerramiento& e) {
    // An element without a zone is reported under the fixed name "Edificio Objeto".
    auto z = e.getRegistro("zona");
    return z ? z->getText("nombre") : std::string("Edificio Objeto");
}

}  // namespace

// --- the solar protection list

void Hueco::importarDeQivElementosProteccionSolar(const Valor& lista) {
    // The shape is checked once, up front, because the flags below are read outside the guarded
    // blocks. A wrong shape fails the whole opening, while a bad figure costs just its own kind.
    if (!lista.esSecuencia() || lista.size() < ps::minimoLeido)
        falloHueco(*this, "la lista de protección solar no es una lista de 24 elementos o más");
    bool banderas[7];
    // Index 0 is place 17 and index 6 is place 23; the awning flag, place 21, lands at index 4.
    for (int i = 0; i < 7; ++i) banderas[i] = lista[ps::hayVoladizo + i].verdad();
    auto tres = [&](const char* relacion) {
        const BloqueTres& b = bloque(relacion);
        // An unset flag leaves a device the opening already has as it was; nothing is removed.
        if (!banderas[b.bandera - ps::hayVoladizo]) return;
        bloqueGuardado(*this, relacion, [&] {
            double v[3];
            // The three figures are read into `v` before a device is created, so a bad third cell
            // leaves neither an empty device nor a half updated one.
            for (int i = 0; i < 3; ++i)
                v[i] = numeroHuecoObligatorio(celda(lista, b, i), b.campos[i]);
            auto d = dispositivoOCrear(*this, relacion, b.crear);
            for (int i = 0; i < 3; ++i) d->set(b.campos[i], v[i]);
        });
    };
    tres("voladizo");
    tres("retranqueo");
    tres("lamasHorizontales");
    tres("lamasVerticales");
    // One flag stands for both awning cases; which of the two is in use shows in the fabric cells
    // of its block.
    if (banderas[ps::hayToldo - ps::hayVoladizo]) {
        // Both blocks go through the same relation, "toldo", and B is read after A, so its values
        // are the later ones written.
        for (const auto& [primero, caso] :
             {std::pair{ps::toldoA, "A"}, std::pair{ps::toldoB, "B"}}) {
            // The init captures copy the two structured bindings, which C++17 does not let a
            // lambda capture by plain name. The guard sits inside the loop so that a bad case A
            // does not keep case B from being read.
            bloqueGuardado(
                *this, caso[0] == 'A' ? "toldo A" : "toldo B", [&, primero = primero, caso = caso] {
                    // An unused case block (no fabric) is no failure: nothing to warn about.
                    const bool opaco = lista[primero + 1].verdad();
                    // A block is angle, opaque, translucent: for case B those are places 11, 12
                    // and 13.
                    const bool translucido = lista[primero + 2].verdad();
                    if (!opaco && !translucido) return;
                    const double angulo = numeroHuecoObligatorio(lista[primero], "angulo");
                    auto d = dispositivoOCrear(*this, "toldo", &crearDispositivo<Toldo>);
                    d->set("angulo", angulo);
                    d->set("tipo", caso);
                    // With both fabric cells set, opaque wins.
                    d->set("tipoTejido", opaco ? "opaco" : "translúcido");
                });
        }
    }
    tres("lucernario");
    if (banderas[ps::hayOtro - ps::hayVoladizo]) {
        bloqueGuardado(*this, "otroElementoControlSolar", [&] {
            // A nested pair, winter first and summer second; both are read before the device is
            // created, as with the other kinds.
            const Valor& par = lista[ps::otro];
            const double invierno = numeroHuecoObligatorio(par[0], "correctorFactorSolarInvierno");
            const double verano = numeroHuecoObligatorio(par[1], "correctorFactorSolarVerano");
            auto d = dispositivoOCrear(*this, "otroElementoControlSolar",
                                       &crearDispositivo<OtroElementoCorrectorSolar>);
            d->set("correctorFactorSolarInvierno", invierno);
            d->set("correctorFactorSolarVerano", verano);
        });
    }
}

Valor Hueco::exportarAAplicacionQivElementosProteccionSolar() const {
    // Starts from the host's empty list, so places of kinds that are not exported keep the values
    // it came with.
    Valor lista = oe::arrayEltosProteccionSolarVacio();
    auto correcto = [this](const char* relacion) -> std::shared_ptr<ProteccionSolar> {
        auto d = dispositivo(relacion);
        // A device that does not pass its own check counts as absent: its cells and flag stay
        // untouched and no message is given.
        return d && d->esCorrecto() ? d : nullptr;
    };
    auto tres = [&](const char* relacion) {
        const BloqueTres& b = bloque(relacion);
        auto d = correcto(relacion);
        if (!d) return;
        Valor textos[3];
        // Unlike the import, nothing is guarded here: a field without a value throws out of the
        // function and the opening is not exported.
        for (int i = 0; i < 3; ++i) textos[i] = textoCampo(*d, b.campos[i]);
        if (b.primero >= 0) {
            for (int i = 0; i < 3; ++i) lista[b.primero + i] = textos[i];
        } else {
            // The nested list is replaced whole rather than filled item by item, so the template's
            // own content at that place does not matter.
            lista[b.anidada] = Valor::lista({textos[0], textos[1], textos[2]});
        }
        lista[b.bandera] = true;
    };
    // For an opening facing "Techo" the overhang, setback and louvres are left out even if it has
    // them; awning, skylight and the other correction still go.
    if (orientacion() != "Techo") {
        tres("voladizo");
        tres("retranqueo");
        tres("lamasHorizontales");
        tres("lamasVerticales");
    }
    if (auto d = correcto("toldo")) {
        const std::string caso = d->getText("tipo");
        // An awning without a valid case has no block to go to, so it is left out and its flag
        // stays unset.
        if (caso == "A" || caso == "B") {
            const int primero = caso == "A" ? ps::toldoA : ps::toldoB;
            const std::string tejido = d->getText("tipoTejido");
            // Only the block of its own case is filled. An opaque awning of case B gives its angle
            // at place 11, true at 12, false at 13 and true at the shared flag 21.
            lista[primero] = textoCampo(*d, "angulo");
            lista[primero + 1] = tejido == "opaco";
            lista[primero + 2] = tejido == "translúcido";
            lista[ps::hayToldo] = true;
        }
    }
    tres("lucernario");
    if (auto d = correcto("otroElementoControlSolar")) {
        // Same order as the import reads: winter, then summer.
        lista[ps::otro] = Valor::lista({textoCampo(*d, "correctorFactorSolarInvierno"),
                                        textoCampo(*d, "correctorFactorSolarVerano")});
        lista[ps::hayOtro] = true;
    }
    return lista;
}

// --- the host opening object

void Hueco::importarDeQiv(const Valor& datosOriginalQiv) {
    // Blank input means importing again from the data stored earlier; the field is overwritten
    // only when something came in.
    const bool vacio =
        datosOriginalQiv.esNone() || (datosOriginalQiv.esSecuencia() && datosOriginalQiv.empty());
    if (!vacio) set("datosOriginalQiv", datosOriginalQiv);
    const modelo::Dato& guardado = get("datosOriginalQiv");
    const Valor d = guardado.esValor() ? guardado.valor() : Valor();
    try {
        auto o = objetoDe(d);
        set("nombre", atributo(*o, "descripcion").comoTexto());
        // An improved opening of a measure set finds its wall and pattern in the set's project.
        auto p = getRegistro<Proyecto>("proyecto");
        if (!p)
            if (auto c = getRegistro("conjunto")) p = c->getRegistro<Proyecto>("proyecto");
        // The element is found by name within the project, so it has to be imported before its
        // openings.
        const Valor asociado = atributo(*o, "cerramientoAsociado");
        set("cerramiento", Cerramiento::objects.get(
                               {{"nombre", asociado.comoTexto()}, {"proyecto", modelo::Dato(p)}}));
        importarDimensiones(atributo(*o, "longitud"), atributo(*o, "altura"),
                            atributo(*o, "multiplicador"), atributo(*o, "superficie"));
        set("porcMarco", numeroHuecoObligatorio(atributo(*o, "porcMarco"),
                                                figuraDelHueco(*this, "el porcentaje de marco")));
        // The list is not even looked at when the host says there is no protection, so its shape
        // does not matter then.
        if (atributo(*o, "tieneProteccionSolar").verdad())
            importarDeQivElementosProteccionSolar(atributo(*o, "elementosProteccionSolar"));
        // A blank permeability is no figure, as the host rates it: the opening has none.
        const auto permeabilidad = qv4z::cifraOpcionalExigida(
            atributo(*o, "permeabilidadValor"), figuraDelHueco(*this, "la permeabilidad"));
        set("permeabilidad", permeabilidad ? modelo::Dato(*permeabilidad) : modelo::Dato());
        // Same rule as the permeability: a blank is written as an empty field, replacing whatever
        // value was there.
        const auto absortividad = qv4z::cifraOpcionalExigida(
            atributo(*o, "absortividadValor"), figuraDelHueco(*this, "la absortividad del marco"));
        set("absortividad", absortividad ? modelo::Dato(*absortividad) : modelo::Dato());
        // "Sin patrón" is the text for having no shading pattern; it is not looked up, and the
        // export writes the same words back.
        const std::string patron = atributo(*o, "patronSombras").comoTexto();
        if (patron != "Sin patrón") {
            set("patronSombra",
                PatronSombra::objects.get({{"nombre", patron}, {"proyecto", modelo::Dato(p)}}));
        }
        set("tieneDobleVentana", atributo(*o, "dobleVentana"));
        // Comes last: the common data is in place when the concrete kind reads its glass and
        // frame.
        importarDeQivDatosConcretos(d);
    } catch (const qv4z::CifraIlegible&) {
        // This clause must stay ahead of the general one at the end, which could wrap the message
        // and name the opening twice.
        throw;  // it names the opening
    } catch (const modelo::ErrorModelo& e) {
        const std::string m = e.what();
        // A message that already starts with `hueco "` has its opening named, as those of
        // `falloHueco` do, and passes on unchanged; others get the name added below.
        if (m.rfind("hueco \"", 0) == 0) throw;
        falloHueco(*this, m);
    } catch (const std::exception& e) {
        // Other standard exceptions, such as the one for a missing host attribute, keep their text
        // and gain the opening's name.
        falloHueco(*this, e.what());
    }
}

void Hueco::importarDeQivDatosConcretos(const Valor&) {
    // The base class has no glass or frame data of its own; `PuertaEstimada`, `HuecoEstimado` and
    // `HuecoConocido` override this hook.
    sinGancho(*this, "importarDeQivDatosConcretos");
}

void PuertaEstimada::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    set("tipoMarco", atributo(*objetoDe(datosOriginalQiv), "tipoMarco").comoTexto());
}

void HuecoEstimado::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    // Both names are stored as the host wrote them, with no lookup here.
    auto o = objetoDe(datosOriginalQiv);
    set("tipoVidrio", atributo(*o, "tipoVidrio").comoTexto());
    set("tipoMarco", atributo(*o, "tipoMarco").comoTexto());
}

void HuecoConocido::importarDeQivDatosConcretos(const Valor& datosOriginalQiv) {
    auto o = objetoDe(datosOriginalQiv);
    // A blank glass figure is read as 0.0, because an opening that is all frame is exported with
    // blank glass and must be readable again. The frame figure below has no such exception.
    const std::pair<const char*, const char*> vidrio[] = {
        {"UvidrioConocido", "la transmitancia térmica del vidrio"},
        {"GvidrioConocido", "el factor solar del vidrio"}};
    for (const auto& [n, figura] : vidrio) {
        const Valor& v = atributo(*o, n);
        set(n, v.esTexto() && v.comoTexto().empty()
                   ? 0.0
                   : numeroHuecoObligatorio(v, figuraDelHueco(*this, figura)));
    }
    set("UmarcoConocido",
        numeroHuecoObligatorio(atributo(*o, "UmarcoConocido"),
                               figuraDelHueco(*this, "la transmitancia térmica del marco")));
}

namespace {

// An optional figure's text for the host; none: blank, as the host held it where it did.
Valor cifraOpcionalParaAnfitrion(const Hueco& h, const char* campo, const char* atributo) {
    // A stored number comes first; zero is a number here too and is written as one.
    if (auto x = h.getFloatOpt(campo)) return textoHost(qv4z::textoNumero(*x));
    const modelo::Dato& original = h.get("datosOriginalQiv");
    if (original.esValor() && original.valor().esObjeto()) {
        // The default keeps an absent attribute from throwing. Only a blank text is handed back in
        // its original form; a figure still in the old object is not, since the field no longer
        // holds one.
        const Valor v = original.valor().comoObjeto()->get(atributo, Valor());
        if (v.esTexto() && qv4z::cifraEnBlanco(v)) return v;
    }
    return textoHost("");
}

}  // namespace

// Field and host attribute have different names, so both are passed: one for the current value,
// the other for the blank to restore.
Valor Hueco::permeabilidadParaAnfitrion() const {
    return cifraOpcionalParaAnfitrion(*this, "permeabilidad", "permeabilidadValor");
}

Valor Hueco::absortividadParaAnfitrion() const {
    return cifraOpcionalParaAnfitrion(*this, "absortividad", "absortividadValor");
}

Valor Hueco::exportarAAplicacionQiv() {
    // Every value is worked out before anything is written.
    auto e = getRegistro<Cerramiento>("cerramiento");
    // The code below dereferences `e`, so it relies on `falloHueco` not returning.
    if (!e) falloHueco(*this, "no tiene cerramiento");
    const modelo::Dato& l = get("longitud");
    const modelo::Dato& a = get("altura");
    const modelo::Dato& m = get("multiplicador");
    // The opening's own dimensions go through the same routine as the import's, so the surface
    // exported follows the same rules. This writes to the opening, which is why the method is not
    // const.
    importarDimensiones(l.esValor() ? l.valor() : Valor(), a.esValor() ? a.valor() : Valor(),
                        m.esValor() ? m.valor() : Valor(),
                        get("superficie").esValor() ? get("superficie").valor() : Valor());
    auto dimension = [this](const char* campo) {
        auto x = getFloatOpt(campo);
        // A length or height of zero is sent as blank, the same as a missing one.
        return x && *x != 0.0 ? textoHost(qv4z::textoNumero(*x)) : textoHost("");
    };
    auto patron = getRegistro("patronSombra");
    // The list is complete before a host object exists, so a getter that throws leaves no
    // half-filled result behind. An opening in a "Cubierta" goes out as "Lucernario", in other
    // elements as "Hueco".
    std::vector<std::pair<const char*, Valor>> atributos{
        {"descripcion", textoHost(getText("nombre"))},
        {"tipo", textoHost(e->getText("tipo") == "Cubierta" ? "Lucernario" : "Hueco")},
        {"superficie", textoHost(qv4z::formatoFijo(getFloat("superficie"), 2))},
        {"Uvidrio", Uvidrio()},
        {"Gvidrio", Gvidrio()},
        {"Umarco", Umarco()},
        {"orientacion", textoHost(orientacion())},
        {"porcMarco", textoHost(qv4z::textoNumero(getFloat("porcMarco")))},
        {"correctorFSCTE", correctorFactorSolar()},
        {"correctorFSInvierno", correctorFactorSolarInvierno()},
        {"correctorFSVerano", correctorFactorSolarVerano()},
        {"cerramientoAsociado", textoHost(e->getText("nombre"))},
        {"permeabilidadChoice", textoHost("Valor conocido")},
        {"permeabilidadValor", permeabilidadParaAnfitrion()},
        {"absortividadValor", absortividadParaAnfitrion()},
        {"tieneProteccionSolar", tieneElementosProteccionSolarParaExportacionAAplicacionQIV()},
        {"elementosProteccionSolar", exportarAAplicacionQivElementosProteccionSolar()},
        {"patronSombras", textoHost(patron ? patron->getText("nombre") : "Sin patrón")},
        {"dobleVentana", get("tieneDobleVentana").verdad()},
        {"longitud", dimension("longitud")},
        {"altura", dimension("altura")},
        {"multiplicador", textoHost(qv4z::textoNumero(getFloat("multiplicador")))},
        {"subgrupo", textoHost(nombreZonaDe(*e))},
    };
    // A copy of the object read, when it is of the class this kind exports
    // to: neither the host's object nor a copy of this opening shares the result.
    // A project file gives plain host objects: the copy takes the typed class
    // with the object's own attributes only, so it goes back in the shape it came.
    const bool estimado = tipo() == "Estimado";
    // Compared with the class name of the stored object further down, so it must agree with the
    // class created here.
    const char* clase = estimado ? "HuecoEstimadas" : "HuecoConocidas";
    std::shared_ptr<qv4z::ObjetoHost> h;
    if (estimado)
        h = std::make_shared<oe::HuecoEstimadas>();
    else
        h = std::make_shared<oe::HuecoConocidas>();
    // Assigning through the base replaces the attributes but not the dynamic class of `h`, which
    // `HuecoConocido` later depends on when it casts the result.
    const modelo::Dato& original = get("datosOriginalQiv");
    if (original.esValor() && original.valor().esObjeto() &&
        original.valor().comoObjeto()->clase().nombre == clase)
        *h = *original.valor().comoObjeto()->copiaProfunda();
    // Written after the copy, so the opening's current values win, while attributes of the
    // original outside this list survive.
    for (auto& [nombre, valor] : atributos) h->set(nombre, std::move(valor));
    return Valor(h);
}

Valor HuecoEstimadoBase::exportarAAplicacionQiv() {
    // With a frame of 100 percent there is no glass left, so its type goes out blank.
    const Valor vidrio = getFloat("porcMarco") < 100 ? tipoVidrioTabla() : Valor("");
    const modelo::Dato& marco = get("tipoMarco");
    Valor h = Hueco::exportarAAplicacionQiv();
    // A glass type that comes back as none is turned into empty text.
    h.comoObjeto()->set("tipoVidrio", vidrio.esNone() ? Valor("") : vidrio);
    h.comoObjeto()->set("tipoMarco", marco.esValor() ? marco.valor() : Valor(""));
    return h;
}

Valor HuecoConocido::exportarAAplicacionQiv() {
    // Same rule as for estimated openings: at 100 percent frame both glass figures are blank and
    // may be missing from the fields, while the frame figure is required whatever the share.
    const bool vidrio = getFloat("porcMarco") < 100;
    const Valor uv = vidrio ? textoCampo(*this, "UvidrioConocido") : Valor("");
    const Valor gv = vidrio ? textoCampo(*this, "GvidrioConocido") : Valor("");
    const Valor um = textoCampo(*this, "UmarcoConocido");
    Valor h = Hueco::exportarAAplicacionQiv();
    // The cast reaches the host class that has the thermal calculation; a plain host object would
    // not offer it.
    auto o = std::dynamic_pointer_cast<oe::HuecoHost>(h.comoObjeto());
    if (!o) falloHueco(*this, "el objeto del anfitrión no es un hueco");
    o->set("UvidrioConocido", uv);
    o->set("GvidrioConocido", gv);
    o->set("UmarcoConocido", um);
    // Has to follow the three `set` calls, so that the calculation finds the new glass and frame
    // values on the object.
    o->calculoPropiedadesTermicas();
    return h;
}

// --- the project's openings

Valor getArrayAplicacionQivHuecos(Proyecto& p, bool anotarErrores) {
    Valor lista = Valor::lista();
    // Openings that are not correct are left out of the list and, if asked, appended to the
    // project's export errors, which are not cleared here. A correct one that throws while
    // exporting ends the whole call.
    for (const auto& h : p.relacionadosDe<Hueco>("huecos")) {
        if (h->esCorrecto())
            lista.push(h->exportarAAplicacionQiv());
        else if (anotarErrores)
            p.erroresExportacion.push_back(h);
    }
    return lista;
}

}  // namespace norv::interfazQiv
