// The opening's records in the energy-data XML document and in the gbXML
// document. Each record is built apart and appended only when complete, so a
// failing opening leaves nothing behind and its error names it.
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

namespace norv::interfazQiv {

namespace {

using Escritor = std::function<void(pugi::xml_node)>;

// Runs `escribir` on `padre`, which keeps what it wrote only when it ends well.
void escribirCompleto(pugi::xml_node padre, const Hueco& h, const Escritor& escribir) {
    try {
        escribirEntero(padre, escribir);
    } catch (const std::exception& e) {
        const std::string m = e.what();
        // A message that already begins with the opening's name is passed on with its original
        // type; wrapping it again would print the name twice. Any other error is replaced by one
        // that names the opening.
        if (m.rfind("hueco \"", 0) == 0) throw;
        falloHueco(h, m);
    }
}

// Empty text still leaves the element in place, without content. The node is returned so that the
// caller can add attributes to it.
pugi::xml_node hijo(pugi::xml_node padre, const char* nombre, const std::string& texto) {
    pugi::xml_node n = padre.append_child(nombre);
    if (!texto.empty()) n.text().set(texto.c_str());
    return n;
}

// Number text of the energy-data document; an unset value is "None".
std::string textoXML(const modelo::Model& r, const char* campo) {
    const modelo::Dato& d = r.get(campo);
    // Numbers go through textoNumero and text is written as stored; whatever is neither of the two
    // ends as "None".
    if (d.esValor() && d.valor().esNumero()) return qv4z::textoNumero(d.valor().comoFloat());
    if (d.esValor() && d.valor().esTexto()) return d.valor().comoTexto();
    return "None";
}

// The same for a figure the host's page may leave blank: empty where the opening has none.
std::string textoXMLOpcional(const modelo::Model& r, const char* campo) {
    // Only an unset field turns blank; a stored value is written just as textoXML would.
    return r.get(campo).esNone() ? std::string() : textoXML(r, campo);
}

std::string ident(const char* patron, const modelo::Model& r) {
    // "Window_" and record 12 give "Window_12". Ids are built from the record's own number, so a
    // reference written elsewhere matches without a table of ids.
    return std::string(patron) + std::to_string(r.id());
}

// Ties a relation of the opening to the id prefix and the calculationType of its "Blind".
struct TipoBlind {
    const char* relacion;
    const char* id;
    const char* calculo;
};
// Only these four devices become a "Blind"; retranqueo, lucernario and otroElementoControlSolar do
// not. blindXML compares the relation names with its own literals, so a new row needs its flag
// there too, or its children stay empty.
const TipoBlind kBlinds[] = {
    {"voladizo", "Overhang_", "DA1Table12Overhang"},
    {"lamasHorizontales", "HorizontalBlinds_", "DA1Table14HorizontalBlinds"},
    {"lamasVerticales", "VerticalBlinds_", "DA1Table14VerticalBlinds"},
    {"toldo", "Awning_", "DA1Table15Awning"},
};

// A device's "Blind" with its twelve children, the empty ones included.
void blindXML(pugi::xml_node padre, const TipoBlind& t, const ProteccionSolar& d) {
    pugi::xml_node b = padre.append_child("Blind");
    b.append_attribute("id") = ident(t.id, d).c_str();
    b.append_attribute("calculationType") = t.calculo;
    const std::string r = t.relacion;
    auto texto = [&](bool lleno, const std::string& valor) {
        return lleno ? valor : std::string();
    };
    // For a row of kBlinds exactly one of these is true, and it decides which children get a
    // value.
    const bool vol = r == "voladizo", lh = r == "lamasHorizontales", lv = r == "lamasVerticales",
               tol = r == "toldo";
    auto campo = [&](bool lleno, const char* c) { return lleno ? textoXML(d, c) : std::string(); };
    // All the children are written in a fixed order, whatever the device. A voladizo fills the
    // first two, from longitud and distancia, and leaves the rest empty.
    hijo(b, "OverhangDepth", campo(vol, "longitud"));
    hijo(b, "OverhangHeight", campo(vol, "distancia"));
    hijo(b, "BlindTilt", campo(lh, "angulo"));
    hijo(b, "BlindAzimuth", campo(lv, "angulo"));
    hijo(b, "BlindTransmittance", campo(lh || lv, "transmisividad"));
    hijo(b, "BlindReflectance", campo(lh || lv, "reflectividad"));
    // The inner condition is needed because arguments are evaluated before the call: without it
    // "tipo" would be read from devices that are not a toldo.
    hijo(b, "AwningType", texto(tol, tol ? "Caso " + textoXML(d, "tipo") : ""));
    hijo(b, "AwningTilt", campo(tol, "angulo"));
    hijo(b, "AwningFabric", texto(tol, tol ? "Tejido " + textoXML(d, "tipoTejido") : ""));
    // These three are empty for every device, as a lucernario has no row in kBlinds.
    for (const char* n : {"SkylightWidth", "SkylightLength", "SkylightDepth"}) b.append_child(n);
}

// "Opening", the blinds present and "Frame" of the energy-data document.
void grupoXML(pugi::xml_node padre, const Hueco& h, bool estimado) {
    // "Opening", each "Blind" and "Frame" are siblings under `padre`, in that order; the blinds
    // are not nested in the opening.
    pugi::xml_node o = padre.append_child("Opening");
    o.append_attribute("id") = ident("Window_", h).c_str();
    hijo(o, "Multiplier", textoXML(h, "multiplicador"));
    hijo(o, "Area", textoXML(h, "superficie")).append_attribute("unit") = "SquareMeters";
    hijo(o, "FrameRate", textoXML(h, "porcMarco")).append_attribute("unit") = "Percent";
    // `estimado` comes from the kind that is exporting; for the others the text carries their own
    // tipo().
    hijo(o, "WindowAirPermeabilityDefinition", estimado ? "Valor estimado" : "Valor " + h.tipo());
    hijo(o, "WindowAirPermeability", textoXMLOpcional(h, "permeabilidad"));
    for (const TipoBlind& t : kBlinds)
        if (auto d = h.dispositivo(t.relacion)) blindXML(padre, t, *d);
    pugi::xml_node f = padre.append_child("Frame");
    f.append_attribute("id") = ident("Frame_", h).c_str();
    // Umarco() already includes the double window, so this can differ from the stored figure.
    pugi::xml_node u = hijo(f, "U-value", qv4z::textoNumero(h.Umarco()));
    pugi::xml_node a = hijo(f, "Absortance", textoXMLOpcional(h, "absortividad"));
    // The unit and the colour are written only for openings that are not estimated.
    if (!estimado) {
        u.append_attribute("unit") = "WPerSquareMeterK";
        a.append_attribute("colorType") = textoXML(h, "colorPersiana").c_str();
    }
}

// The figures of the gbXML document pass through here, while the energy-data one uses textoNumero.
std::string textoGb(double x) {
    return qv4z::textoDecimalLlano(x);
}

std::string tipoMarcoGb(const Hueco& h) {
    static const TablaTextos marcos{{"Madera", "Wood"},
                                    {"PVC", "Vinyl"},
                                    {"Metálico sin RPT", "Aluminum"},
                                    {"Metálico con RPT", "AluminumWithBreak"}};
    if (h.tiene("tipoMarco")) {
        const modelo::Dato& m = h.get("tipoMarco");
        const std::string texto = m.esValor() && m.valor().esTexto() ? m.valor().comoTexto() : "";
        // A kind with a frame type must have one the table knows: unset or unfamiliar text is an
        // error, not a default.
        if (const std::string* t = marcos.buscar(texto)) return *t;
        falloHueco(h, "tipo de marco \"" + texto + "\" desconocido");
    }
    // Without a frame type the stored U decides: 1.8 gives "Insulated", 2.0 already gives
    // "Aluminum". The raw field is read, so a double window does not change the answer.
    return h.getFloat("UmarcoConocido") < 2.0 ? "Insulated" : "Aluminum";
}

// Used both as the id of "WindowType" and as the windowTypeIdRef of "Opening"; the two must stay
// equal for the reference to resolve.
std::string idTipoVentana(const Hueco& h) {
    return getTipoHueco(h.nombreClase()) + std::to_string(h.id());
}

}  // namespace

// --- energy-data document

void Hueco::exportarAXML(pugi::xml_node elementoPadre) {
    // Openings that are not estimated write no "WindowType", only the common group.
    escribirCompleto(elementoPadre, *this, [this](pugi::xml_node p) { grupoXML(p, *this, false); });
}

void HuecoEstimadoBase::exportarAXML(pugi::xml_node elementoPadre) {
    escribirCompleto(elementoPadre, *this, [this](pugi::xml_node p) {
        pugi::xml_node w = p.append_child("WindowType");
        w.append_attribute("id") = ident("Window_", *this).c_str();
        // Estimated kinds without a glass field, such as those that only have a frame type, leave
        // the element out altogether.
        if (esCampo("tipoVidrio")) hijo(w, "GlazeType", textoXML(*this, "tipoVidrio"));
        hijo(w, "FrameType", textoXML(*this, "tipoMarco"));
        grupoXML(p, *this, true);
    });
}

// --- gbXML document

void Hueco::exportarAGbXML(pugi::xml_node elementoPadre) {
    // The short form writes the window type, not the opening itself.
    exportarAGbXML(elementoPadre, false);
}

void Hueco::exportarAGbXML(pugi::xml_node elementoPadre, bool interno,
                           const std::vector<std::array<double, 3>>& coordenadasVertices) {
    // One method writes two separate records: with `interno` false the "WindowType", with true the
    // "Opening" that refers to it. A complete document needs a call of each sort for the opening.
    const std::string tipoVentana = idTipoVentana(*this);
    if (!interno) {
        escribirCompleto(elementoPadre, *this, [&](pugi::xml_node p) {
            pugi::xml_node w = p.append_child("WindowType");
            w.append_attribute("id") = tipoVentana.c_str();
            hijo(w, "Name",
                 (tipo() == "Estimado" ? "DefaultDefinitionWindow " : "Window ") +
                     std::to_string(id()));
            // A door has no glass: it leaves out the glass figures, which the schema
            // wants as numbers when present.
            const bool puerta = nombreClase().find("Puerta") != std::string::npos;
            if (!puerta) {
                hijo(w, "U-value", textoGb(Uvidrio())).append_attribute("unit") =
                    "WPerSquareMeterK";
                hijo(w, "SolarHeatGainCoeff", textoGb(Gvidrio())).append_attribute("unit") =
                    "Fraction";
            }
            // Only the id of each device is written here; its measures go into the energy-data
            // document alone.
            for (const TipoBlind& t : kBlinds)
                if (auto d = dispositivo(t.relacion))
                    w.append_child("Blind").append_attribute("id") = ident(t.id, *d).c_str();
            // An unknown frame type throws here, after part of the record is built;
            // escribirCompleto then drops the whole of it.
            const std::string marco = tipoMarcoGb(*this);
            pugi::xml_node f = w.append_child("Frame");
            f.append_attribute("id") = ident("Frame_", *this).c_str();
            f.append_attribute("type") = marco.c_str();
            hijo(f, "Name", tiene("tipoMarco") ? textoXML(*this, "tipoMarco") : "");
        });
        return;
    }
    escribirCompleto(elementoPadre, *this, [&](pugi::xml_node p) {
        const std::string o = orientacion();
        // The orientation must have an azimuth in the table, and it is checked before any node is
        // added.
        const int* azimut = diccAzimuth().buscar(o);
        if (!azimut) falloHueco(*this, "orientación \"" + o + "\" sin azimut");
        pugi::xml_node op = p.append_child("Opening");
        op.append_attribute("id") = ident("Window_", *this).c_str();
        op.append_attribute("windowTypeIdRef") = tipoVentana.c_str();
        op.append_attribute("openingType") = "OperableWindow";
        hijo(op, "Name", getText("nombre"));
        pugi::xml_node g = op.append_child("RectangularGeometry");
        hijo(g, "Azimuth", std::to_string(*azimut));
        // The tilt is fixed, whatever the orientation.
        hijo(g, "Tilt", "90");
        // A measure of 0 counts as missing, so it is not written and lets the square below take
        // its place.
        auto medida = [this](const char* c) -> std::optional<double> {
            auto x = getFloatOpt(c);
            return x && *x != 0.0 ? x : std::nullopt;
        };
        auto l = medida("longitud"), a = medida("altura"), s = medida("superficie");
        // A square of the area stands for missing sizes; the record keeps its own.
        if (!l && !a && s) {
            // Checked before the root, which would give NaN. An area of 4 gives a width and height
            // of 2; if just one of the two sizes is missing, nothing is made up and only the known
            // one is written.
            if (*s < 0) falloHueco(*this, "superficie negativa");
            l = a = std::sqrt(*s);
        }
        if (l) hijo(g, "Width", textoGb(*l));
        if (a) hijo(g, "Height", textoGb(*a));
        if (ponCoordenadasAleatorias) {
            pugi::xml_node c = g.append_child("CartesianPoint");
            // One point with three coordinates, each drawn between 0 and 100, so two exports of
            // the same opening differ here.
            for (int i = 0; i < 3; ++i) hijo(c, "Coordinate", textoGb(uniform(0, 100)));
        }
        // The retranqueo has no "Blind", so its depth goes out as the setback of the opening.
        if (auto r = dispositivo("retranqueo"))
            hijo(op, "Setback", textoGb(r->getFloat("profundidad")));
        // Leaves only the writing function: what is already on `p` is complete and is kept. The
        // vertices received are used only when ponCoordenadasAleatorias is set.
        if (!ponCoordenadasAleatorias) return;
        pugi::xml_node loop = op.append_child("PlanarGeometry").append_child("PolyLoop");
        // One point per vertex, in the order received; with no vertices the "PolyLoop" stays
        // empty.
        for (const auto& punto : coordenadasVertices) {
            pugi::xml_node c = loop.append_child("CartesianPoint");
            for (double x : punto) hijo(c, "Coordinate", textoGb(x));
        }
    });
}

}  // namespace norv::interfazQiv
