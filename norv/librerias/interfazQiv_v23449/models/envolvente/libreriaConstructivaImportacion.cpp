// Construction systems, their materials and groups from the companion
// application's gbXML document and its extension document. Ids are compared
// in code by the safe reader; every failure names file, element and attribute.
#include <exception>
#include <iostream>
#include <string>
#include <tuple>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientosImportacion.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

namespace {

// A material's extension record counts only when it has child elements.
bool tieneHijosLibreria(const NodoDrelk& n) {
    // Text and comments inside the record do not count, and an absent record gives false.
    return n && static_cast<bool>(n.nodo().find_child(
                    [](pugi::xml_node x) { return x.type() == pugi::node_element; }));
}

// Goes from the layer to its material id, and from there to the gbXML material and its extension
// record. Each paso.en() precedes a step, so that the caller can report where a failure happened.
// The group has to be read before the figures, because the density depends on it.
void leerMaterial(Material& m, const ArgsDrelk& args, PasoDrelk& paso) {
    const NodoDrelk raizGbXML(args.raizGbXML);
    const NodoDrelk raizXML(args.raizXML);
    paso.en();
    const std::string idCapa = NodoDrelk(args.elemento).atributoObligatorio("layerIdRef");
    const NodoDrelk capa = raizGbXML.descendientePorId("g:Layer", idCapa);
    if (!capa)
        raizGbXML.fallo("", "no hay ningún g:Layer con id \"" + qv4z::extracto(idCapa) + "\"");
    paso.en();
    // A missing id is let through for now: both lookups below give empty nodes, the extension's
    // fields take their defaults, and the error comes once those are set.
    const auto idMaterial = capa.hijoObligatorio("g:MaterialId").atributo("materialIdRef");
    paso.en();
    if (auto nombre = capa.nombreGbXML().texto()) m.set("nombre", *nombre);
    const NodoDrelk gbMaterial =
        idMaterial ? raizGbXML.descendientePorId("g:Material", *idMaterial) : NodoDrelk();
    const NodoDrelk extension =
        idMaterial ? raizXML.descendientePorId("d:Material", *idMaterial) : NodoDrelk();
    const bool hayExtension = tieneHijosLibreria(extension);

    paso.en();
    const NodoDrelk factor =
        hayExtension ? extension.hijoObligatorio("d:DifussionResistanceFactor") : NodoDrelk();
    // An empty node has no number, so a material without an extension record, or with a factor
    // that is not a figure, gets 0.1.
    if (const auto mu = factor.numero())
        fijarNumeroDrelk(m, "factorDifusionVaporAgua", factor, *mu);
    else
        m.set("factorDifusionVaporAgua", 0.1);
    paso.en();
    // Each material gets a group of its own, with no search for one of the same name; that is what
    // allows a failed material to be discarded together with its group.
    if (hayExtension && extension.hijoObligatorio("d:Group").texto()) {
        auto g = modelo::crear<GrupoMaterial>();
        ArgsDrelk deGrupo = args;
        deGrupo.elemento = extension.nodo();
        g->importarDesdeDrelkAQiv(deGrupo);
        m.set("grupo", g);
    }
    paso.en();
    const auto imagen = hayExtension ? extension.hijoObligatorio("d:Image").texto() : std::nullopt;
    m.set("imagen", imagen.value_or(" "));

    paso.en();
    if (!gbMaterial) {
        // Without an id this call throws and names the attribute, so the message below can count
        // on idMaterial having a value.
        if (!idMaterial) capa.hijoObligatorio("g:MaterialId").atributoObligatorio("materialIdRef");
        raizGbXML.fallo("",
                        "no hay ningún g:Material con id \"" + qv4z::extracto(*idMaterial) + "\"");
    }
    // An air cavity's layer has density 0, as the host gives it and the writer writes it.
    const auto grupo = m.get("grupo").registro();
    const bool camara =
        grupo && grupo->get("nombre") == modelo::Dato(std::string(grupoCamarasDeAire));
    for (const auto& [hijo, campo, magnitud] :
         {std::tuple{"g:Thickness", "espesor", Magnitud::longitud},
          std::tuple{"g:Conductivity", "conductividad", Magnitud::conductividad},
          std::tuple{"g:Density", "densidad", Magnitud::densidad},
          std::tuple{"g:SpecificHeat", "calorEspecifico", Magnitud::calorEspecifico}}) {
        const NodoDrelk n = gbMaterial.hijoObligatorio(hijo);
        // A cavity's density of 0 is accepted as written, without the reading by magnitude that
        // other figures go through. A cavity with 1.2 takes the ordinary path, and so does a 0 in
        // any other material.
        if (camara && magnitud == Magnitud::densidad && n.numero() == 0.0)
            m.set(campo, 0.0);
        else if (auto x = n.numero(magnitud))
            fijarNumeroDrelk(m, campo, n, *x);
    }
}

}  // namespace

// Reads the name alone, and keeps the present one if the document gives none; the layers are added
// by importarSistemaConstructivoDrelk.
void SistemaConstructivo::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    if (auto nombre = NodoDrelk(args.elemento).nombreGbXML().texto()) set("nombre", *nombre);
}

void GrupoMaterial::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    set("nombre", NodoDrelk(args.elemento).hijoObligatorio("d:Group").textoCrudo().value_or(""));
}

void Material::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    // Declared outside the try so that the handler can still ask it for the position reached.
    PasoDrelk paso;
    try {
        leerMaterial(*this, args, paso);
    } catch (const std::exception& e) {
        informarFalloDrelk(args,
                           "El material:" + get("nombre").valor().str() +
                               " no se ha podido exportar correctamente",
                           paso.posicion(e) + " " + e.what());
        // Rethrown as it came, after being reported: importarSistemaConstructivoDrelk tells
        // failures apart by their dynamic type.
        throw;
    }
}

// Creates the system and adds a material for each layer, in document order. alFallarMaterial may
// be empty, and then the first material that fails ends the import.
std::shared_ptr<SistemaConstructivo> importarSistemaConstructivoDrelk(
    const ArgsDrelk& args,
    const std::function<void(const NodoDrelk& capa, const std::exception& e)>& alFallarMaterial) {
    auto s = modelo::crear<SistemaConstructivo>();
    s->importarDesdeDrelkAQiv(args);
    if (args.proyecto) s->set("proyecto", args.proyecto);
    const auto capas = NodoDrelk(args.elemento).hijos("g:LayerId");
    int n = 0;
    for (const auto& capa : capas) {
        // The limit counts layers read, not materials added: one that fails and is skipped uses up
        // its place too.
        if (++n > capasMaximasSistemaConstructivo) {
            if (args.proyecto)
                anotarAvisoImportacion(
                    *args.proyecto,
                    s->repr() + ": la construcción tiene " + std::to_string(capas.size()) +
                        " capas; solo se han importado las " +
                        std::to_string(capasMaximasSistemaConstructivo) + " primeras");
            break;
        }
        auto m = modelo::crear<Material>();
        ArgsDrelk deCapa = args;
        deCapa.elemento = capa.nodo();
        // A material that fails is nobody's yet: it goes, with the group it made, before the
        // failure goes on, or an import that is taken back would leave it registered.
        const auto descartar = [&m] {
            // The group goes first, while the material still leads to it. A failure before the
            // group was read leaves none to delete.
            if (const auto g = m->get("grupo").registro()) g->delete_();
            m->delete_();
        };
        try {
            m->importarDesdeDrelkAQiv(deCapa);
        } catch (const std::exception& e) {
            descartar();
            // Every kind refuses a layer without its name, or with a figure no material has, alike.
            const bool deTodos = dynamic_cast<const ErrorNombreDrelk*>(&e) ||
                                 dynamic_cast<const ErrorRangoDrelk*>(&e);
            if (deTodos || !alFallarMaterial) throw;
            // The caller is told of the layer, and the system goes on without it.
            alFallarMaterial(capa, e);
            continue;
        }
        s->incorporaMaterial(m);
    }
    return s;
}

}  // namespace norv::interfazQiv
