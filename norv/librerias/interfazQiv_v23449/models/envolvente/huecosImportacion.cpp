// Openings and their devices from the companion application's gbXML and
// extension documents. Every failure names the opening and the element.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// The element that holds the opening. In a whole import, the driver's answer:
// the element made from the last Surface holding it. Else the last surface
// listing it whose number (between the first and second underscore of its id)
// names an element of the project.
std::shared_ptr<Cerramiento> cerramientoDeSuperficies(const ArgsDrelk& args, const NodoDrelk& raiz,
                                                      const std::string& idHueco) {
    // With a driver present its answer is final: if it has none, or not an element, the result is
    // null and the surfaces are not searched.
    if (args.referencias)
        return std::dynamic_pointer_cast<Cerramiento>(args.referencias->portador(idHueco));
    std::shared_ptr<Cerramiento> encontrado;
    std::vector<std::shared_ptr<Cerramiento>> cerramientos;
    if (args.proyecto)
        for (const auto& r : args.proyecto->relacionados("cerramientos"))
            if (auto c = std::dynamic_pointer_cast<Cerramiento>(r)) cerramientos.push_back(c);
    // Without elements no surface could match, so the walk is skipped, and with it the check of
    // the surface ids.
    if (cerramientos.empty()) return nullptr;
    for (const NodoDrelk& s : raiz.descendientes("g:Surface")) {
        for (const NodoDrelk& o : s.hijos("g:Opening")) {
            // A g:Opening without an id compares unequal and is passed over.
            if (o.atributo("id") != idHueco) continue;
            const auto n = numeroReferencia(s.atributoObligatorio("id"));
            // Only a surface that lists this opening has its id checked. An id such as "x_12_y"
            // gives 12, which is compared with the element's id.
            if (!n) s.fallo("atributo \"id\"", "sin número tras '_'");
            for (const auto& c : cerramientos)
                if (c->id() == *n) {
                    encontrado = c;
                    // Leaves just the loop over the elements. The surfaces go on being read, so a
                    // later match replaces an earlier one.
                    break;
                }
        }
    }
    // Null when nothing matched; the caller then leaves the opening's element as it was.
    return encontrado;
}

// One signature for the device classes, as the table of kinds in `importarHuecoDesdeDrelk` stores
// plain function pointers.
template <class T>
std::shared_ptr<ProteccionSolar> fabricarDispositivo() {
    return modelo::crear<T>();
}

// Only child elements count: a node holding just text gives false, and so does a missing node.
bool tieneHijos(const NodoDrelk& n) {
    return n &&
           n.nodo().find_child([](pugi::xml_node x) { return x.type() == pugi::node_element; });
}

}  // namespace

// The order matters. Width and height are read first because the setback borrows them, and the
// frame percentage is read before the glass type, which depends on it.
void Hueco::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk e(args.elemento);
    const NodoDrelk raizGb(args.raizGbXML);
    const NodoDrelk raizX(args.raizXML);
    const std::string idHueco = e.atributoObligatorio("id");
    const std::string idTipo = e.atributo("windowTypeIdRef").value_or("");

    set("nombre", e.nombreGbXML().textoCrudo().value_or(""));
    const NodoDrelk geometria = e.hijo("g:RectangularGeometry");
    if (tieneHijos(geometria)) {
        for (const auto& [hijo, campo] :
             {std::pair{"g:Width", "longitud"}, std::pair{"g:Height", "altura"}}) {
            // Once the geometry has any child, both elements must be there, but one without a
            // number leaves its field as it was.
            const NodoDrelk n = geometria.hijoObligatorio(hijo);
            if (auto x = n.numero(Magnitud::longitud)) fijarNumeroDrelk(*this, campo, n, *x);
        }
    }
    if (const NodoDrelk s = e.hijo("g:Setback")) {
        // Tests whether there is a number, not whether it differs from zero, so a setback of 0
        // makes a device too.
        if (auto x = s.numero(Magnitud::longitud)) {
            auto r = modelo::crear<Retranqueo>();
            r->set("hueco", std::dynamic_pointer_cast<Hueco>(shared_from_this()));
            fijarNumeroDrelk(*r, "profundidad", s, *x);
            // The document gives only the depth; height and width fall back to the opening's own
            // when the device has none.
            if (r->get("altura").esNone()) r->set("altura", get("altura"));
            if (r->get("anchura").esNone()) r->set("anchura", get("longitud"));
        }
    }
    // No element found is not an error at this point; the field just stays unset or as it was.
    if (auto c = cerramientoDeSuperficies(args, raizGb, idHueco)) set("cerramiento", c);

    // The companion element has the same id as the gbXML one. If it is absent these four fields
    // keep their values; if present, the four children must exist.
    if (const NodoDrelk o = raizX.descendientePorId("d:Opening", idHueco)) {
        for (const auto& [hijo, campo] :
             {std::pair{"d:Multiplier", "multiplicador"}, std::pair{"d:Area", "superficie"},
              std::pair{"d:FrameRate", "porcMarco"},
              std::pair{"d:WindowAirPermeability", "permeabilidad"}}) {
            const NodoDrelk n = o.hijoObligatorio(hijo);
            // An opening written without a permeability keeps the default one.
            if (std::string_view(campo) == "permeabilidad" && !n.texto()) continue;
            const auto x = std::string_view(campo) == "superficie"
                               ? n.numeroCrudo(Magnitud::superficie)
                               : n.numeroCrudo();
            // Apart from the permeability, a child present but without a number is a failure, as
            // `x` is dereferenced next.
            if (!x) n.fallo("texto", "falta el valor");
            fijarNumeroDrelk(*this, campo, n, *x);
        }
    }

    const NodoDrelk tipoVentana = raizGb.descendientePorId("g:WindowType", idTipo);
    if (tieneHijos(tipoVentana)) {
        for (const auto& [campo, hijo, magnitud] :
             {std::tuple{"GvidrioConocido", "g:SolarHeatGainCoeff", Magnitud::fraccion},
              std::tuple{"UvidrioConocido", "g:U-value", Magnitud::transmitancia}}) {
            // Kinds without the field, such as the estimated ones, skip it before the child is
            // demanded, so their window types need not have it.
            if (!esCampo(campo)) continue;
            const NodoDrelk n = tipoVentana.hijoObligatorio(hijo);
            fijarNumeroDrelk(*this, campo, n, n.numeroObligatorio(magnitud));
        }
        // With several frames, each overwrites the fields of the one before, so the last one with
        // a value stands.
        for (const NodoDrelk& marco : tipoVentana.hijos("g:Frame")) {
            const std::string idMarco = marco.atributoObligatorio("id");
            const NodoDrelk compannero = raizX.descendientePorId("d:Frame", idMarco);
            if (!compannero) marco.fallo("atributo \"id\"", "sin d:Frame en el documento XML");
            // A known window keeps a frame name as a plain attribute.
            if (auto t = marco.nombreGbXML().texto()) set("tipoMarco", *t);
            // Both children of d:Frame are required for any kind of opening, even one with no
            // field for the frame's transmittance; their numbers may be blank.
            const NodoDrelk u = compannero.hijoObligatorio("d:U-value");
            if (esCampo("UmarcoConocido"))
                if (auto x = u.numero(Magnitud::transmitancia))
                    fijarNumeroDrelk(*this, "UmarcoConocido", u, *x);
            const NodoDrelk absortancia = compannero.hijoObligatorio("d:Absortance");
            if (auto x = absortancia.numero(Magnitud::fraccion))
                fijarNumeroDrelk(*this, "absortividad", absortancia, *x);
        }
    } else {
        // Without a usable window type the opening gets fixed values for the fields its kind has;
        // the absorptivity is written for any kind.
        if (esCampo("GvidrioConocido")) set("GvidrioConocido", 0.8);
        if (esCampo("UvidrioConocido")) set("UvidrioConocido", 5.7);
        if (esCampo("UmarcoConocido")) set("UmarcoConocido", 3.5);
        set("absortividad", 0.8);
    }

    if (esCampo("tipoVidrio") && get("tipoVidrio").esNone()) {
        const NodoDrelk t = raizX.descendientePorId("d:WindowType", idHueco);
        if (tieneHijos(t)) {
            // A glass name is kept only if the frame leaves room for glass and the text is more
            // than a lone line break. At 100 percent frame the field becomes empty text, whatever
            // the document names.
            const NodoDrelk vidrio = t.hijo("d:GlazeType");
            const auto texto = vidrio ? vidrio.textoCrudo() : std::nullopt;
            set("tipoVidrio",
                getFloat("porcMarco") < 100.0 && texto && *texto != "\n" ? *texto : std::string());
        }
    }
}

// --- devices

void Voladizo::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    // The third field, `altura`, is not read here: `importarHuecoDesdeDrelk` takes it from the
    // opening afterwards.
    const NodoDrelk e(args.elemento);
    for (const auto& [hijo, campo] :
         {std::pair{"d:OverhangDepth", "longitud"}, std::pair{"d:OverhangHeight", "distancia"}}) {
        const NodoDrelk n = e.hijoObligatorio(hijo);
        fijarNumeroDrelk(*this, campo, n, n.numeroObligatorio(Magnitud::longitud));
    }
}

namespace {

// The two louvre kinds differ only in the element that gives the angle. The three values are
// required, and a missing one throws.
void leerLamas(ProteccionSolar& d, const ArgsDrelk& args, const char* angulo) {
    const NodoDrelk e(args.elemento);
    for (const auto& [hijo, campo] :
         {std::pair{angulo, "angulo"}, std::pair{"d:BlindTransmittance", "transmisividad"},
          std::pair{"d:BlindReflectance", "reflectividad"}}) {
        const NodoDrelk n = e.hijoObligatorio(hijo);
        fijarNumeroDrelk(d, campo, n, n.numeroObligatorio());
    }
}

}  // namespace

// Horizontal louvres take their angle from the tilt, vertical ones from the azimuth.
void LamasHorizontales::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerLamas(*this, args, "d:BlindTilt");
}

void LamasVerticales::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerLamas(*this, args, "d:BlindAzimuth");
}

void Toldo::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk e(args.elemento);
    const std::string caso = e.hijoObligatorio("d:AwningType").textoCrudo().value_or("");
    // Stores the short forms the host export compares with: "A" or "B", and below "opaco" or
    // "translúcido". Texts must match exactly; an unknown one does not fail and leaves the field
    // as it was.
    if (caso == "Caso A") set("tipo", "A");
    if (caso == "Caso B") set("tipo", "B");
    const NodoDrelk inclinacion = e.hijoObligatorio("d:AwningTilt");
    fijarNumeroDrelk(*this, "angulo", inclinacion, inclinacion.numeroObligatorio());
    const std::string tejido = e.hijoObligatorio("d:AwningFabric").textoCrudo().value_or("");
    if (tejido == "Tejido opaco") set("tipoTejido", "opaco");
    if (tejido == "Tejido translúcido") set("tipoTejido", "translúcido");
}

// --- one opening of the pair

std::shared_ptr<Hueco> importarHuecoDesdeDrelk(const ArgsDrelk& args,
                                               std::vector<std::string>* avisos) {
    const NodoDrelk e(args.elemento);
    const NodoDrelk raizGb(args.raizGbXML);
    const NodoDrelk raizX(args.raizXML);
    const NodoDrelk tipoVentana =
        raizGb.descendientePorId("g:WindowType", e.atributo("windowTypeIdRef").value_or(""));
    // A window type without child elements is treated as no type at all: the opening becomes a
    // `HuecoConocido` and gets no devices.
    const bool conTipo = tieneHijos(tipoVentana);
    const std::string idTipo = conTipo ? tipoVentana.atributo("id").value_or("") : "";
    std::shared_ptr<Hueco> h;
    // The kind is recognised by a word anywhere in the type's id: one holding "EstimatedDoor"
    // gives a `PuertaEstimada`, and one with neither word a `HuecoConocido`.
    if (conTipo && idTipo.find("EstimatedWindow") != std::string::npos)
        h = modelo::crear<HuecoEstimado>();
    else if (conTipo && idTipo.find("EstimatedDoor") != std::string::npos)
        h = modelo::crear<PuertaEstimada>();
    else
        h = modelo::crear<HuecoConocido>();
    h->set("proyecto", args.proyecto);
    // "?" stands in for a missing id, so that the failure the import raises for it still has a
    // name to show.
    const std::string quien = "hueco \"" + e.atributo("id").value_or("?") + "\"";
    try {
        // The flag goes on a copy, so neither the caller's arguments nor those built for the
        // devices below are changed by it.
        ArgsDrelk propios = args;
        propios.estaXML = true;
        h->importarDesdeDrelkAQiv(propios);
        if (!conTipo) return h;
        // The device kinds by the word their g:Blind's id holds, tried in order.
        using Fabrica = std::shared_ptr<ProteccionSolar> (*)();
        static constexpr std::pair<std::string_view, Fabrica> kDispositivos[] = {
            {"Overhang", &fabricarDispositivo<Voladizo>},
            {"HorizontalBlinds", &fabricarDispositivo<LamasHorizontales>},
            {"VerticalBlinds", &fabricarDispositivo<LamasVerticales>},
            {"Awning", &fabricarDispositivo<Toldo>},
        };
        // Kinds already made. The views point to the literals of the static table, so they stay
        // valid throughout.
        std::vector<std::string_view> hechos;
        auto anotar = [&](const std::string& aviso) {
            // Notices are optional: with a null `avisos` they are dropped and the import behaves
            // the same.
            if (avisos) avisos->push_back(quien + ": " + aviso);
        };
        for (const NodoDrelk& blind : tipoVentana.hijos("g:Blind")) {
            const std::string id = blind.atributo("id").value_or("");
            const NodoDrelk compannero = raizX.descendientePorId("d:Blind", id);
            // A blind without its companion is noted and skipped, whereas a frame without one
            // fails the whole opening.
            if (!compannero) {
                anotar("el g:Blind \"" + id + "\" no tiene d:Blind en el documento XML; se omite");
                continue;
            }
            const auto fila =
                std::find_if(std::begin(kDispositivos), std::end(kDispositivos),
                             [&](const auto& f) { return id.find(f.first) != std::string::npos; });
            // An id holding none of the four words is passed over without a notice.
            if (fila == std::end(kDispositivos)) continue;
            // One device per kind: with two ids holding "Awning", the first is imported and the
            // second only leaves a notice.
            if (std::find(hechos.begin(), hechos.end(), fila->first) != hechos.end()) {
                anotar("el g:Blind \"" + id + "\" es un segundo dispositivo " +
                       std::string(fila->first) + "; se conserva el primero");
                continue;
            }
            hechos.push_back(fila->first);
            std::shared_ptr<ProteccionSolar> d = fila->second();
            d->set("hueco", h);
            ArgsDrelk delBlind = args;
            // The device readers take `args.elemento` as their own node, so it must point to the
            // d:Blind here and not to the opening.
            delBlind.elemento = compannero.nodo();
            d->importarDesdeDrelkAQiv(delBlind);
            // Possible only now that the opening's geometry has been read; the overhang's own
            // reader leaves this field alone.
            if (std::dynamic_pointer_cast<Voladizo>(d)) d->set("altura", h->get("altura"));
        }
    } catch (const std::exception& ex) {
        // One bad device fails the opening as a whole, under its name. Notices already collected
        // stay in the caller's vector.
        throw modelo::ErrorModelo(quien + ": " + ex.what());
    }
    return h;
}

}  // namespace norv::interfazQiv
