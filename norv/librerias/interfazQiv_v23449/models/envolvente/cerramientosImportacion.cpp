// Opaque elements and thermal bridges from the companion application's files:
// the steps every element reader shares, the three definition modes' readers
// and the bridge's.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientosImportacion.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// Called for the first field leerComunDrelk sets, so an import without a project is refused before
// the element has changed.
std::shared_ptr<Proyecto> proyectoDe(const Cerramiento& c, const ArgsDrelk& args) {
    if (!args.proyecto)
        throw modelo::ErrorModelo(c.repr() + ": no hay proyecto al que importar el cerramiento");
    return args.proyecto;
}

// Without a project the note is dropped instead of raising an error: informarFalloDrelk also runs
// when the failure being reported is the missing project itself.
void anotar(const ArgsDrelk& args, const std::string& texto) {
    if (args.proyecto) anotarAvisoImportacion(*args.proyecto, texto);
}

// Under `obligatoria` a missing side is an error; under the other forms a side that gives no
// number leaves its field as it was, and leerArea decides what that means.
void leerDimensiones(Cerramiento& c, const NodoDrelk& geometria, FormaLecturaDrelk::Area area) {
    if (area == FormaLecturaDrelk::Area::obligatoria) {
        c.set("longitud",
              geometria.hijoObligatorio("g:Width").numeroObligatorio(Magnitud::longitud));
        c.set("altura",
              geometria.hijoObligatorio("g:Height").numeroObligatorio(Magnitud::longitud));
        return;
    }
    if (auto l = geometria.hijo("g:Width").numero(Magnitud::longitud)) c.set("longitud", *l);
    if (auto h = geometria.hijo("g:Height").numero(Magnitud::longitud)) c.set("altura", *h);
}

// A missing dimension gives no area: 0.0, never a made-up one, and a note.
void leerArea(Cerramiento& c, const ArgsDrelk& args, const NodoDrelk& superficie,
              const FormaLecturaDrelk& forma) {
    // Taken from the element's fields, not from the document, so a side the element already held
    // counts when the file gives none. leerDimensiones has to run first.
    const auto l = c.getFloatOpt("longitud"), h = c.getFloatOpt("altura");
    // Only `ambasNoNulas` treats 0 as missing. With a length of 0 and a height of 3, that form
    // goes on to write a note, while the others accept the product, 0, without one.
    const bool hay = forma.area == FormaLecturaDrelk::Area::ambasNoNulas
                         ? l.value_or(0.0) != 0.0 && h.value_or(0.0) != 0.0
                         : l && h;
    if (hay) {
        c.set("superficie", *h * *l);
        return;
    }
    c.set("superficie", 0.0);
    std::string porque;
    if (!l && !h) {
        porque = "no hay ni longitud ni altura";
    } else {
        // Each side adds its own reason, joined by " y ": no length and a height of 0 give "no hay
        // longitud y la altura es 0".
        for (const auto& [x, que] : {std::pair{l, "longitud"}, std::pair{h, "altura"}}) {
            const std::string motivo = !x          ? std::string("no hay ") + que
                                       : *x == 0.0 ? std::string("la ") + que + " es 0"
                                                   : "";
            if (!motivo.empty()) porque += (porque.empty() ? "" : " y ") + motivo;
        }
    }
    const std::string linea =
        "la superficie de " + c.getText("nombre") + " es cero porque " + porque;
    if (forma.areaCeroEnSalida) std::cout << linea << std::endl;
    // The note carries the source file and the node's path before the sentence; the console line
    // has the sentence alone.
    anotar(args, superficie.fuente().archivo + " " + superficie.ruta() + ": " + linea);
}

// Relies on `tipo` and `enContactoCon` already being set on the element, as no reader here fills
// them before this call. A surface skipped here, or one without azimuth text, keeps the
// orientation it had.
void leerOrientacion(Cerramiento& c, const NodoDrelk& geometria) {
    // A wall against the ground faces no way, nor does a horizontal partition
    // (written at the tilt of a wall): their surface's azimuth is a placeholder.
    if (c.get("tipo") == modelo::Dato("Fachada") &&
        c.get("enContactoCon") == modelo::Dato("terreno"))
        return;
    if (dynamic_cast<const ParticionInteriorHorizontal*>(&c)) return;
    // A whole number however written: "90", "90.0" and "9e1" are east.
    const NodoDrelk acimut = geometria.hijo("g:Azimuth");
    const auto texto = acimut.texto();
    const auto grados = numeroDrelk(texto.value_or(""));
    if (!texto) return;
    // The whole-number and 360 tests come before the cast, since converting a double outside the
    // range of int is undefined. "90.5" fails the first test and "1e12" the second; 50 passes
    // both, and the table then decides.
    const std::string* orientacion =
        grados && *grados == std::trunc(*grados) && std::fabs(*grados) <= 360.0
            ? diccOrientacion().buscar(static_cast<int>(*grados))
            : nullptr;
    // The dereference below relies on this failure not returning.
    if (!orientacion)
        acimut.fallo("texto",
                     "el acimut no es 0, 45, 90 ... 315: \"" + qv4z::extracto(*texto) + "\"");
    c.set("orientacion", *orientacion);
}

// With `obligatoria`, a missing reference and a reference to no construction are both errors.
// Otherwise either one gives an empty node, which the caller has to test.
NodoDrelk construccionGbXML(const ArgsDrelk& args, const NodoDrelk& superficie, bool obligatoria) {
    const auto id = obligatoria ? std::optional(superficie.atributoObligatorio("constructionIdRef"))
                                : superficie.atributo("constructionIdRef");
    const NodoDrelk c =
        id ? NodoDrelk(args.raizGbXML).descendientePorId("g:Construction", *id) : NodoDrelk();
    if (!c && obligatoria)
        superficie.fallo("atributo \"constructionIdRef\"",
                         "no hay ninguna g:Construction con id \"" + qv4z::extracto(*id) + "\"");
    return c;
}

// The construction system of the element's project from the layers, made once
// per construction in a whole import; more than the system holds is refused
// before anything is made.
void leerCapas(Cerramiento& c, const ArgsDrelk& args, const NodoDrelk& construccion,
               bool materialFallidoFuera) {
    // Constructions are shared by id: the second element that refers to the same one gets the very
    // same system object, so a later change to it shows in both. Failed layers are therefore noted
    // only for the first element.
    const auto id = construccion.atributo("id");
    if (args.referencias && id)
        if (auto hecho = args.referencias->sistema(*id)) {
            c.set("definidoPorCapas", true);
            c.set("sistemaConstructivo", hecho);
            return;
        }
    const auto capas = construccion.hijos("g:LayerId");
    // Counts the layer references before any is read, so a layer that would later be left out for
    // a bad material still counts towards the limit.
    if (capas.size() > static_cast<std::size_t>(capasMaximasSistemaConstructivo)) {
        const auto nombre = construccion.hijo("g:Name").texto();
        construccion.fallo("", "la construcción \"" + qv4z::extracto(nombre.value_or("")) +
                                   "\" del cerramiento " + c.getText("nombre") + " tiene " +
                                   std::to_string(capas.size()) + " capas; caben " +
                                   std::to_string(capasMaximasSistemaConstructivo));
    }
    c.set("definidoPorCapas", true);
    // A copy, so that the caller's arguments still point at the surface while the system importer
    // is given the construction node.
    ArgsDrelk deConstruccion = args;
    deConstruccion.elemento = construccion.nodo();
    deConstruccion.proyecto = c.proyecto();
    // Stays empty unless the form lets a failed layer drop out; then each such layer becomes a
    // note naming the element, the layer and the error.
    std::function<void(const NodoDrelk&, const std::exception&)> alFallar;
    if (materialFallidoFuera)
        alFallar = [&](const NodoDrelk& capa, const std::exception& e) {
            anotar(args, "El cerramiento " + c.getText("nombre") + ": la capa " + capa.ruta() +
                             " queda fuera de su construcción: " + e.what());
        };
    auto sistema = importarSistemaConstructivoDrelk(deConstruccion, alFallar);
    c.set("sistemaConstructivo", sistema);
    // Recorded only once the import has returned: a construction that raised an error is not kept,
    // and the next element using it reads it again.
    if (args.referencias && id) args.referencias->anotarSistema(*id, sistema);
}

}  // namespace

void leerZonaDrelk(Cerramiento& c, const ArgsDrelk& args, const NodoDrelk& superficie) {
    if (!args.proyecto || args.proyecto->relacionados("zonas").empty()) return;
    // The system's own document writes no adjacent space for an element of
    // the whole building: such an element keeps its zone.
    const auto ref = superficie.hijo("g:AdjacentSpaceId").atributo("spaceIdRef");
    // No reference, or one that matches no zone, leaves the element's zone untouched.
    if (!ref) return;
    if (auto z = zonaDeEspacio(args, *ref)) c.set("zona", z);
}

// The order matters: project and name first, because later messages use them, then sides before
// area, and the construction last. The thermal definition ends as layers, as a stated U, or as not
// by layers with `uConocida` left as it was.
void leerComunDrelk(Cerramiento& c, const ArgsDrelk& args, const FormaLecturaDrelk& forma) {
    c.set("proyecto", proyectoDe(c, args));
    const NodoDrelk superficie(args.elemento);
    c.set("nombre", superficie.nombreGbXML().textoCrudo().value_or(""));
    const NodoDrelk geometria = superficie.hijoObligatorio("g:RectangularGeometry");
    leerDimensiones(c, geometria, forma.area);
    leerArea(c, args, superficie, forma);
    leerOrientacion(c, geometria);
    leerZonaDrelk(c, args, superficie);

    const bool opcional = forma.u == FormaLecturaDrelk::U::siHayConstruccion;
    const NodoDrelk construccion = construccionGbXML(args, superficie, !opcional);
    // For this form a construction that is not referenced, not found or has no children is no
    // error: the element is marked as not defined by layers and its U is not touched.
    if (opcional && !construccion.tieneHijos()) {
        c.set("definidoPorCapas", false);
        return;
    }
    // Layers win over a stated figure: when there is at least one, the g:U-value is not read.
    if (construccion.hijo("g:LayerId")) {
        leerCapas(c, args, construccion, forma.materialFallidoFuera);
        return;
    }
    c.set("definidoPorCapas", false);
    // An element without `uConocida` stops here under this form, so its construction may lack a
    // g:U-value. In the remaining cases the node must exist, though one that gives no number
    // leaves the field as it was.
    if (forma.u == FormaLecturaDrelk::U::siTieneAtributo && !c.tiene("uConocida")) return;
    const NodoDrelk u = construccion.hijoObligatorio("g:U-value");
    if (auto x = u.numero(Magnitud::transmitancia)) fijarNumeroDrelk(c, "uConocida", u, *x);
}

// The surface's constructionIdRef is looked up a second time, here among the d:Construction
// records of `raizXML`, not in the gbXML tree that construccionGbXML searches. The same id must
// therefore exist in both documents.
NodoDrelk registroConstruccionDrelk(const ArgsDrelk& args) {
    const NodoDrelk superficie(args.elemento);
    const std::string id = superficie.atributoObligatorio("constructionIdRef");
    const NodoDrelk r = NodoDrelk(args.raizXML).descendientePorId("d:Construction", id);
    if (!r)
        superficie.fallo("atributo \"constructionIdRef\"",
                         "no hay ninguna d:Construction con id \"" + qv4z::extracto(id) + "\"");
    return r;
}

// Returns the construction record so that the caller can go on reading its other rows without a
// second search.
NodoDrelk leerMasaDrelk(Cerramiento& c, const ArgsDrelk& args) {
    const NodoDrelk r = registroConstruccionDrelk(args);
    const NodoDrelk masa = r.hijo("d:Mass");
    // A text that is just a line break means no mass was given, so the raw text is compared. A
    // node with no text at all passes this test, since an empty optional differs from any string,
    // and the number is then demanded.
    if (masa && masa.textoCrudo() != "\n")
        fijarNumeroDrelk(c, "masaM2Conocida", masa,
                         masa.numeroObligatorio(Magnitud::masaSuperficial));
    return r;
}

// Exact spellings only: "TRUE", " true" and a missing text are all false.
bool verdadDrelk(const std::optional<std::string>& texto) {
    return texto == "True" || texto == "true" || texto == "1";
}

// Both lines go to the console and to the project's notes, in the same order.
void informarFalloDrelk(const ArgsDrelk& args, const std::string& primera,
                        const std::string& segunda) {
    for (const std::string* l : {&primera, &segunda}) {
        std::cout << *l << '\n';
        anotar(args, *l);
    }
    std::cout.flush();
}

// --- the three definition modes

void CerramientoEstimado::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerComunDrelk(*this, args,
                   {.area = FormaLecturaDrelk::Area::ambasNoNulas,
                    .areaCeroEnSalida = true,
                    .u = FormaLecturaDrelk::U::siempre});
    // Without the second document the element keeps the common data alone, and the closing line on
    // the console is not written.
    if (!args.estaXML) return;
    const NodoDrelk r = leerMasaDrelk(*this, args);
    // The system's own records write an unset value as "None" (a figure that
    // does not apply: insulation given by type has no resistance, by
    // resistance no type; a choice the type leaves empty) or leave it without
    // text: the field is then left unset, or as it is.
    const auto sinValor = [](const std::optional<std::string>& t) { return t == "None"; };

    // The kind's construction data: each row only for a kind that declares the field.
    for (const char* campo : {"tipoFachada", "tipoCubierta"})
        if (esCampo(campo)) {
            // The row is demanded only of a kind that has one of the two fields; no text and
            // "None" both unset the field.
            const auto t = r.hijoObligatorio("d:ConstructionType").textoCrudo();
            set(campo, t && !sinValor(t) ? modelo::Dato(*t) : modelo::Dato());
        }
    // Two fields read the same d:BurialDepth row; which one is filled depends on the field the
    // kind declares.
    for (const auto& [campo, hijo, esNumero] :
         {std::tuple{"composicionMuro", "d:WallComposition", false},
          std::tuple{"tipoCamaraAire", "d:AirCavityType", false},
          std::tuple{"tipoForjado", "d:SlabType", false},
          std::tuple{"profundidad", "d:BurialDepth", true},
          std::tuple{"piezasDeEntrevigado", "d:SlabHollowBlockType", false},
          std::tuple{"espesorCapaProteccionTierra", "d:BurialDepth", true}}) {
        if (!esCampo(campo)) continue;
        const NodoDrelk n = r.hijoObligatorio(hijo);
        // "None" clears the field, whereas a row that gives no number or no text leaves the
        // earlier value.
        if (sinValor(n.textoCrudo())) {
            set(campo, modelo::Dato());
        } else if (esNumero) {
            if (auto x = n.numeroCrudo(Magnitud::longitud)) fijarNumeroDrelk(*this, campo, n, *x);
        } else if (auto t = n.textoCrudo()) {
            set(campo, *t);
        }
    }

    // The insulation data, on every kind.
    if (const auto t = r.hijoObligatorio("d:InsulationIsPresent").textoCrudo(); t != "\n")
        set("tieneAislamiento", verdadDrelk(t));
    // This row may be missing, unlike those around it. A lone line break also keeps the field,
    // while a row without text unsets it.
    if (const NodoDrelk posicion = r.hijo("d:InsulationPosition"))
        if (const auto t = posicion.textoCrudo(); t != "\n")
            set("posicionAislamiento", t ? modelo::Dato(*t) : modelo::Dato());
    if (const auto t = r.hijoObligatorio("d:InsulationType").textoCrudo(); t != "\n")
        set("tipoAislamiento", t && !sinValor(t) ? modelo::Dato(*t) : modelo::Dato());
    for (const auto& [campo, hijo] : {std::pair{"espesorAislamiento", "d:Thickness"},
                                      std::pair{"resistenciaAislamiento", "d:R-value"}}) {
        const NodoDrelk n = r.hijoObligatorio(hijo);
        if (sinValor(n.texto())) continue;
        // `campo` is a plain character pointer, so it is compared as a string_view: `==` on the
        // pointers would compare addresses. Thickness is read as a length, resistance without a
        // magnitude.
        const bool esEspesor = std::string_view(campo) == "espesorAislamiento";
        if (auto x = esEspesor ? n.numero(Magnitud::longitud) : n.numero())
            fijarNumeroDrelk(*this, campo, n, *x);
    }
    // Insulation given by its resistance and no type is defined by resistance:
    // left as by type, the element would take another U.
    if (esCampo("definidoPorTipoAislamiento")) {
        // The type is tested first and wins when both are given. Type "None" with a resistance of
        // 1.2 gives false; with neither, the field keeps its value.
        const auto tipo = r.hijo("d:InsulationType").texto();
        const auto resistencia = r.hijo("d:R-value").texto();
        if (tipo && !sinValor(tipo))
            set("definidoPorTipoAislamiento", true);
        else if (resistencia && !sinValor(resistencia))
            set("definidoPorTipoAislamiento", false);
    }

    if (esCorrecto())
        std::cout << "El cerramiento:" << getText("nombre") << " se ha exportado correctamente"
                  << std::endl;
}

// Here a side of 0 is a valid value, and a U is demanded only of elements that have `uConocida`;
// the construction itself must still exist.
void CerramientoDefecto::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerComunDrelk(*this, args,
                   {.area = FormaLecturaDrelk::Area::ambasConValor,
                    .u = FormaLecturaDrelk::U::siTieneAtributo});
    // With no second document to read, the kind's own fields take fixed values, the same ones used
    // below when a row gives nothing.
    if (!args.estaXML) {
        if (tiene("tipoCubierta")) set("tipoCubierta", "Cubierta plana");
        if (tiene("profundidad")) set("profundidad", 0.0);
        return;
    }
    const NodoDrelk r = leerMasaDrelk(*this, args);
    if (tiene("tipoCubierta")) {
        const auto t = r.hijo("d:ConstructionType").textoCrudo();
        set("tipoCubierta", t.value_or("Cubierta plana"));
    }
    if (tiene("profundidad")) {
        const NodoDrelk n = r.hijo("d:SlabDepth");
        fijarNumeroDrelk(*this, "profundidad", n, n.numeroCrudo(Magnitud::longitud).value_or(0.0));
    }
    // No fallback for this one: a missing text leaves the earlier value.
    if (tiene("tipoEspacioNoHabitable"))
        if (auto t = r.hijo("d:NonHabitableSpaceType").texto()) set("tipoEspacioNoHabitable", *t);
}

// A known element that cannot be read is reported, keeps what was read, and
// tells the import under way, which then fails naming it.
void CerramientoConocido::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    // Declared outside the try so that the handler can ask it where the failure happened. Each
    // step is preceded by its own `en()`, and a new step needs one too.
    PasoDrelk paso;
    try {
        paso.en();
        leerComunDrelk(
            *this, args,
            {.area = FormaLecturaDrelk::Area::ambasNoNulas, .u = FormaLecturaDrelk::U::siempre});
        paso.en();
        if (args.estaXML) leerMasaDrelk(*this, args);
        // The thermal properties are computed and the result dropped: an element that reads well
        // but cannot be calculated fails here, during the import, and is reported like a reading
        // error.
        paso.en();
        (void)calculoPropiedadesTermicas();
    } catch (const std::exception& e) {
        // The name is blank in this message if the failure came before leerComunDrelk set it, as
        // with a missing project.
        informarFalloDrelk(
            args, "El cerramiento:" + getText("nombre") + " no se ha podido importar correctamente",
            paso.posicion(e) + " " + e.what());
        notificarFalloLectura(args, e);
    }
}

// --- thermal bridges

// A d:ThermalBridge: name, junction kind (its `type`), ψ and length. The caller
// sets project and element.
void PuenteTermico::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    // Fields are set as they are read, so an error further down leaves the earlier ones in place.
    const NodoDrelk puente(args.elemento);
    set("nombre", puente.hijoObligatorio("d:Name").textoCrudo().value_or(""));
    const auto tipo = puente.atributo("type");
    set("tipo", tipo ? modelo::Dato(*tipo) : modelo::Dato());
    // Both nodes are demanded before either figure is stored: a bridge without d:Length fails with
    // its ψ still unset by this import.
    const NodoDrelk psi = puente.hijoObligatorio("d:Psi"),
                    longitud = puente.hijoObligatorio("d:Length");
    fijarNumeroDrelk(*this, "transmitanciaTermicaLineal", psi, psi.numeroObligatorio());
    fijarNumeroDrelk(*this, "longitud", longitud, longitud.numeroObligatorio(Magnitud::longitud));
}

}  // namespace norv::interfazQiv
