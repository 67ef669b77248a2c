// Partitions from the companion application's files: the gbXML surface gives
// name, dimensions, orientation and zone; its gbXML construction the layers or
// a U-value; the extension record of the same id the unheated space. Every
// failure names the file, the surface's element and the child concerned.
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientosImportacion.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// A child with a usable text: its text, or its number.
void texto(Cerramiento& c, const NodoDrelk& registro, const char* hijo, const char* campo) {
    if (auto t = registro.hijo(hijo).texto()) c.set(campo, *t);
}
void numeroParticion(Cerramiento& c, const NodoDrelk& registro, const char* hijo, const char* campo,
                     std::optional<Magnitud> magnitud = std::nullopt) {
    const NodoDrelk n = registro.hijo(hijo);
    if (auto x = magnitud ? n.numero(*magnitud) : n.numero()) fijarNumeroDrelk(c, campo, n, *x);
}

// The common steps with both dimensions required.
void leerSuperficieEstimada(Cerramiento& c, const ArgsDrelk& args) {
    leerComunDrelk(c, args, {.area = FormaLecturaDrelk::Area::obligatoria});
}

// The failure reported under the partition's name, with the step it left,
// then passed on. `pasos` marks each step.
template <class Pasos>
void informando(Cerramiento& c, const ArgsDrelk& args, Pasos&& pasos) {
    PasoDrelk paso;
    try {
        pasos(paso);
    } catch (const std::exception& e) {
        informarFalloDrelk(
            args, "La particion:" + c.getText("nombre") + " no se ha podido exportar correctamente",
            paso.posicion(e) + " " + e.what());
        throw;
    }
}

}  // namespace

// Name, dimensions, zone, the known U and the space type; a missing area or U
// is noted, not made up; a missing U fails the import under way naming the
// surface.
void ParticionInteriorConocida::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    if (!args.proyecto)
        throw modelo::ErrorModelo("La partición no tiene proyecto al que importarse");
    auto p = args.proyecto;
    set("proyecto", p);
    const NodoDrelk superficie(args.elemento);
    set("nombre", superficie.nombreGbXML().textoCrudo().value_or(""));
    const NodoDrelk geometria = superficie.hijoObligatorio("g:RectangularGeometry");
    if (const NodoDrelk ancho = geometria.hijo("g:Width"))
        set("longitud", ancho.numeroObligatorio(Magnitud::longitud));
    if (const NodoDrelk alto = geometria.hijo("g:Height"))
        set("altura", alto.numeroObligatorio(Magnitud::longitud));
    const auto l = getFloatOpt("longitud"), h = getFloatOpt("altura");
    if (l && h && *l != 0.0 && *h != 0.0) set("superficie", qv4z::redondear(*h * *l, 2));
    leerZonaDrelk(*this, args, superficie);
    const NodoDrelk gb =
        NodoDrelk(args.raizGbXML)
            .descendientePorId("g:Construction",
                               superficie.atributoObligatorio("constructionIdRef"));
    if (gb) {
        const NodoDrelk u = gb.hijo("g:U-value");
        if (auto x = u.numero(Magnitud::transmitancia)) fijarNumeroDrelk(*this, "uConocida", u, *x);
    }
    if (args.estaXML)
        texto(*this, registroConstruccionDrelk(args), "d:NonHabitableSpaceType",
              "tipoEspacioNoHabitable");
    // Without its U the partition cannot be worked out: the import fails
    // naming it. A missing area is noted, as the known elements' is.
    for (const char* campo : {"superficie", "uConocida"})
        if (!getFloatOpt(campo)) {
            const std::string falta = "La partición " + getText("nombre") + " (" +
                                      superficie.ruta() + ") no tiene " + campo;
            anotarAvisoImportacion(*p, falta);
            if (std::string_view(campo) == "uConocida") notificarFalloLectura(args, falta);
        }
}

void ParticionInteriorEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    informando(*this, args, [&](PasoDrelk& paso) {
        paso.en();
        leerSuperficieEstimada(*this, args);
        if (!args.estaXML) return;
        paso.en();
        const NodoDrelk r = leerMasaDrelk(*this, args);
        paso.en();
        texto(*this, r, "d:NonHabitableSpaceType", "tipoEspacioNoHabitable");
        paso.en();
        numeroParticion(*this, r, "d:NonHabitableExteriorEnvelopeArea", "superficieCerramiento",
                        Magnitud::superficie);
        paso.en();
        texto(*this, r, "d:NonHabitableSpaceVentilationGrade", "gradoVentilacion");
        paso.en();
        const NodoDrelk aislamiento = r.hijoObligatorio("d:InsulationIsPresent");
        const auto crudo = aislamiento.textoCrudo();
        if (crudo != "\n") set("tieneAislamiento", verdadDrelk(crudo));
        paso.en();
        if (auto lado = r.hijo("d:ThermalInsulatedSurface").texto()) {
            if (*lado != "El cerramiento") set("tieneAislamientoLaParticion", true);
            if (*lado != "La partición") set("tieneAislamientoElCerramiento", true);
        }
        paso.en();
        texto(*this, r, "d:HowDefineInsulationResistance", "modoDefinicionUparticion");
        paso.en();
        if (auto porValor = r.hijo("d:PartitionThermalTrasmitanceDefinition").texto())
            set("UparticionConocidaDefinidaPorTransmitanciaTermica", *porValor == "True");
        paso.en();
        numeroParticion(*this, r, "d:PartitionU-value", "UParticionConocida");
    });
}

// Like the estimated base, with the record of the space below; a "Conocida"
// record needs the partition's U (given by value), and the calculation must hold.
void ParticionHorizontalInferiorEstimada::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerSuperficieEstimada(*this, args);
    if (args.estaXML) {
        const NodoDrelk r = leerMasaDrelk(*this, args);
        texto(*this, r, "d:NonHabitableSpaceType", "tipoEspacioNoHabitable");
        numeroParticion(*this, r, "d:NonHabitableExteriorEnvelopeArea", "superficieCerramiento",
                        Magnitud::superficie);
        numeroParticion(*this, r, "d:Perimeter", "perimetro", Magnitud::longitud);
        texto(*this, r, "d:NonHabitableSpaceVentilationGrade", "gradoVentilacion");
        numeroParticion(*this, r, "d:NonHabitableSpaceVolume", "volumenEspacioNoHabitable",
                        Magnitud::volumen);
        texto(*this, r, "d:PartitionThermalTrasmitanceDefinition", "modoDefinicionUparticion");
        if (get("modoDefinicionUparticion") == modelo::Dato("Conocida")) {
            const NodoDrelk u = r.hijo("d:PartitionU-value");
            if (!u || !u.texto())
                r.fallo("", "la partición " + getText("nombre") +
                                " tiene una U conocida sin d:PartitionU-value");
            fijarNumeroDrelk(*this, "UParticionConocida", u, u.numeroObligatorio());
            set("UparticionConocidaDefinidaPorTransmitanciaTermica", true);
        } else {
            numeroParticion(*this, r, "d:PartitionU-value", "UParticionConocida");
        }
    }
    (void)calculoPropiedadesTermicas();
}

}  // namespace norv::interfazQiv
