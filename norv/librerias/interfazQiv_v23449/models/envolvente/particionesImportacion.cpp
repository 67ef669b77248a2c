// Partitions from the companion application's files: the gbXML surface gives
// name, dimensions, orientation and zone; its gbXML construction the layers or
// a U-value; the extension record of the same id the unheated space. Every
// failure names the file, the surface's element and the child concerned.
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

std::shared_ptr<Proyecto> proyectoDe(const ArgsDrelk& args) {
    if (!args.proyecto)
        throw modelo::ErrorModelo("La partición no tiene proyecto al que importarse");
    return args.proyecto;
}

void leerNombre(Cerramiento& c, const NodoDrelk& superficie) {
    const auto texto = superficie.hijoObligatorio("g:Name").textoCrudo();
    c.set("nombre", texto ? *texto : std::string("None"));
}

// Width and height, which must be there and be numbers.
std::pair<double, double> leerDimensiones(Cerramiento& c, const NodoDrelk& geometria) {
    const double longitud = geometria.hijoObligatorio("g:Width").numeroObligatorio();
    c.set("longitud", longitud);
    const double altura = geometria.hijoObligatorio("g:Height").numeroObligatorio();
    c.set("altura", altura);
    return {longitud, altura};
}

void leerOrientacion(Cerramiento& c, const NodoDrelk& geometria) {
    const NodoDrelk acimut = geometria.hijo("g:Azimuth");
    const auto texto = acimut ? acimut.texto() : std::nullopt;
    if (!texto) return;
    const auto grados = enteroDrelk(*texto);
    const std::string* orientacion =
        grados ? diccOrientacion().buscar(static_cast<int>(*grados)) : nullptr;
    if (!orientacion) acimut.fallo("texto", "el acimut no es 0, 45, 90 ... 315: " + *texto);
    c.set("orientacion", *orientacion);
}

// The last zone of the project named by the surface's adjacent space; a
// project without zones reads nothing.
void leerZona(Cerramiento& c, const Proyecto& p, const NodoDrelk& superficie) {
    const auto zonas = p.relacionados("zonas");
    if (zonas.empty()) return;
    const auto ref = superficie.hijoObligatorio("g:AdjacentSpaceId").atributo("spaceIdRef");
    for (const auto& z : zonas)
        if (ref && z->get("nombre") == modelo::Dato(*ref)) c.set("zona", z);
}

std::string idConstruccion(const NodoDrelk& superficie) {
    return superficie.atributoObligatorio("constructionIdRef");
}

NodoDrelk construccionGbXML(const ArgsDrelk& args, const NodoDrelk& superficie) {
    const std::string id = idConstruccion(superficie);
    const NodoDrelk c = NodoDrelk(args.raizGbXML).descendientePorId("g:Construction", id);
    if (!c)
        superficie.fallo("atributo \"constructionIdRef\"",
                         "no hay ninguna g:Construction con id \"" + qv4z::extracto(id) + "\"");
    return c;
}

NodoDrelk registroXML(const ArgsDrelk& args, const NodoDrelk& superficie) {
    const std::string id = idConstruccion(superficie);
    const NodoDrelk r = NodoDrelk(args.raizXML).descendientePorId("d:Construction", id);
    if (!r)
        superficie.fallo("atributo \"constructionIdRef\"",
                         "no hay ninguna d:Construction con id \"" + qv4z::extracto(id) + "\"");
    return r;
}

// Layers into a new construction of the project, else the U-value (which
// must be there; an empty one leaves the value as it was).
void leerConstruccionGbXML(Cerramiento& c, const ArgsDrelk& args, const NodoDrelk& construccion) {
    if (construccion.hijo("g:LayerId")) {
        c.set("definidoPorCapas", true);
        ArgsDrelk deConstruccion = args;
        deConstruccion.elemento = construccion.nodo();
        c.set("sistemaConstructivo", importarSistemaConstructivoDrelk(deConstruccion));
        return;
    }
    c.set("definidoPorCapas", false);
    if (auto u = construccion.hijoObligatorio("g:U-value").numero()) c.set("uConocida", *u);
}

// A child with a usable text: its text, or its number.
void texto(Cerramiento& c, const NodoDrelk& registro, const char* hijo, const char* campo) {
    if (auto t = registro.hijo(hijo).texto()) c.set(campo, *t);
}
void numero(Cerramiento& c, const NodoDrelk& registro, const char* hijo, const char* campo) {
    if (auto x = registro.hijo(hijo).numero()) c.set(campo, *x);
}

// "d:Mass" whenever its text is not a lone line feed; no text at all is an error.
void leerMasa(Cerramiento& c, const NodoDrelk& registro) {
    const NodoDrelk masa = registro.hijo("d:Mass");
    if (!masa) return;
    const auto crudo = masa.textoCrudo();
    if (crudo && *crudo == "\n") return;
    c.set("masaM2Conocida", masa.numeroObligatorio());
}

// The steps the estimated readers share: project, name, dimensions and area,
// orientation, zone and the gbXML construction. Gives the surface.
NodoDrelk leerSuperficieEstimada(Cerramiento& c, const ArgsDrelk& args) {
    auto p = proyectoDe(args);
    c.set("proyecto", p);
    const NodoDrelk superficie(args.elemento);
    leerNombre(c, superficie);
    const NodoDrelk geometria = superficie.hijoObligatorio("g:RectangularGeometry");
    const auto [longitud, altura] = leerDimensiones(c, geometria);
    c.set("superficie", altura * longitud);
    leerOrientacion(c, geometria);
    leerZona(c, *p, superficie);
    leerConstruccionGbXML(c, args, construccionGbXML(args, superficie));
    return superficie;
}

// The failure reported under the partition's name, then passed on.
template <class Paso>
void informando(Cerramiento& c, const ArgsDrelk& args, Paso&& paso) {
    try {
        paso();
    } catch (const std::exception& e) {
        const std::string lineas[] = {
            "La particion:" + c.getText("nombre") + " no se ha podido exportar correctamente",
            std::string(dynamic_cast<const ErrorDrelk*>(&e) ? "ErrorDrelk" : "Error") + ": " +
                e.what()};
        for (const auto& l : lineas) {
            std::cout << l << '\n';
            if (args.proyecto) anotarAvisoImportacion(*args.proyecto, l);
        }
        std::cout.flush();
        throw;
    }
}

}  // namespace

// Name, dimensions, zone, the known U and the space type; a missing area or U
// is noted, not made up.
void ParticionInteriorConocida::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    auto p = proyectoDe(args);
    set("proyecto", p);
    const NodoDrelk superficie(args.elemento);
    leerNombre(*this, superficie);
    const NodoDrelk geometria = superficie.hijoObligatorio("g:RectangularGeometry");
    if (const NodoDrelk ancho = geometria.hijo("g:Width"))
        set("longitud", ancho.numeroObligatorio());
    if (const NodoDrelk alto = geometria.hijo("g:Height")) set("altura", alto.numeroObligatorio());
    const auto l = getFloatOpt("longitud"), h = getFloatOpt("altura");
    if (l && h && *l != 0.0 && *h != 0.0) set("superficie", qv4z::redondear(*h * *l, 2));
    leerZona(*this, *p, superficie);
    const NodoDrelk gb =
        NodoDrelk(args.raizGbXML).descendientePorId("g:Construction", idConstruccion(superficie));
    if (gb) {
        if (auto u = gb.hijo("g:U-value").numero()) set("uConocida", *u);
    }
    if (args.estaXML)
        texto(*this, registroXML(args, superficie), "d:NonHabitableSpaceType",
              "tipoEspacioNoHabitable");
    for (const char* campo : {"superficie", "uConocida"})
        if (!getFloatOpt(campo))
            anotarAvisoImportacion(*p, "La partición " + getText("nombre") + " (" +
                                           superficie.ruta() + ") no tiene " + campo);
}

void ParticionInteriorEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    informando(*this, args, [&] {
        const NodoDrelk superficie = leerSuperficieEstimada(*this, args);
        if (!args.estaXML) return;
        const NodoDrelk r = registroXML(args, superficie);
        leerMasa(*this, r);
        texto(*this, r, "d:NonHabitableSpaceType", "tipoEspacioNoHabitable");
        numero(*this, r, "d:NonHabitableExteriorEnvelopeArea", "superficieCerramiento");
        texto(*this, r, "d:NonHabitableSpaceVentilationGrade", "gradoVentilacion");
        const NodoDrelk aislamiento = r.hijoObligatorio("d:InsulationIsPresent");
        const auto crudo = aislamiento.textoCrudo();
        if (!(crudo && *crudo == "\n")) set("tieneAislamiento", crudo && *crudo == "True");
        if (auto lado = r.hijo("d:ThermalInsulatedSurface").texto()) {
            if (*lado != "El cerramiento") set("tieneAislamientoLaParticion", true);
            if (*lado != "La partición") set("tieneAislamientoElCerramiento", true);
        }
        texto(*this, r, "d:HowDefineInsulationResistance", "modoDefinicionUparticion");
        if (auto porValor = r.hijo("d:PartitionThermalTrasmitanceDefinition").texto())
            set("UparticionConocidaDefinidaPorTransmitanciaTermica", *porValor == "True");
        numero(*this, r, "d:PartitionU-value", "UParticionConocida");
    });
}

// Like the estimated base, with the record of the space below; a "Conocida"
// record needs the partition's U (given by value), and the calculation must hold.
void ParticionHorizontalInferiorEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk superficie = leerSuperficieEstimada(*this, args);
    if (args.estaXML) {
        const NodoDrelk r = registroXML(args, superficie);
        leerMasa(*this, r);
        texto(*this, r, "d:NonHabitableSpaceType", "tipoEspacioNoHabitable");
        numero(*this, r, "d:NonHabitableExteriorEnvelopeArea", "superficieCerramiento");
        numero(*this, r, "d:Perimeter", "perimetro");
        texto(*this, r, "d:NonHabitableSpaceVentilationGrade", "gradoVentilacion");
        numero(*this, r, "d:NonHabitableSpaceVolume", "volumenEspacioNoHabitable");
        texto(*this, r, "d:PartitionThermalTrasmitanceDefinition", "modoDefinicionUparticion");
        if (get("modoDefinicionUparticion") == modelo::Dato("Conocida")) {
            const NodoDrelk u = r.hijo("d:PartitionU-value");
            if (!u || !u.texto())
                r.fallo("", "la partición " + getText("nombre") +
                                " tiene una U conocida sin d:PartitionU-value");
            set("UParticionConocida", u.numeroObligatorio());
            set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
        } else {
            numero(*this, r, "d:PartitionU-value", "UParticionConocida");
        }
    }
    (void)calculoPropiedadesTermicas();
}

}  // namespace norv::interfazQiv
