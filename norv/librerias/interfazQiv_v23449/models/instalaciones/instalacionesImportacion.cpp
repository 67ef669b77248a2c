// Tanks from the companion application's extension document, and what the
// generators' readers share: the equipment labels and the record lookup.
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

namespace norv::interfazQiv {

namespace filas {

// Turns the generator's services into the document's label: tipoInstalacion() gives a word, which
// is then the dictionary key. A generator with no such word fails by name. The word must be a key
// of diccionarioTipoEquipo(), since at() throws otherwise.
std::string etiquetaTipoEquipo(const EquipoGeneracion& g) {
    const auto palabra = g.tipoInstalacion();
    if (!palabra) fallo(g, "los servicios que cubre no forman ningún tipo de instalación");
    return diccionarioTipoEquipo().at(*palabra);
}

// Reverse of etiquetaTipoEquipo: finds the dictionary word whose text equals the label exactly,
// then splits it into services. The label stored under "mixto2", for example, gives acs and cal
// true and ref false.
std::optional<ServiciosEtiqueta> serviciosDeEtiqueta(std::string_view etiqueta) {
    // The companion application spells the hot-water-only label its own way.
    if (etiqueta == "Equipo de ACS") return ServiciosEtiqueta{true, false, false};
    for (const auto& [palabra, texto] : diccionarioTipoEquipo()) {
        if (texto != etiqueta) continue;
        ServiciosEtiqueta s;
        s.acs = palabra == "ACS" || palabra == "mixto2" || palabra == "mixto3";
        s.cal = palabra == "calefaccion" || palabra == "mixto2" || palabra == "climatizacion" ||
                palabra == "mixto3";
        s.ref = palabra == "refrigeracion" || palabra == "climatizacion" || palabra == "mixto3";
        // A matching text whose word covers none of the three services does not end the search;
        // later entries may still match.
        if (s.acs || s.cal || s.ref) return s;
    }
    return std::nullopt;
}

NodoDrelk registroExtension(const ArgsDrelk& args, const NodoDrelk& elemento,
                            std::string_view nombre) {
    const std::string id = elemento.atributoObligatorio("id");
    // The search starts at the document root held in args, not at elemento, because the two are
    // tied only by their id.
    NodoDrelk registro = NodoDrelk(args.raizXML).descendientePorId(nombre, id);
    if (!registro)
        elemento.fallo("atributo \"id\"", "no hay registro " + std::string(nombre) +
                                              " con ese id en el documento XML");
    return registro;
}

void numeroDeHijo(modelo::Model& r, const NodoDrelk& registro, const char* hijo, const char* campo,
                  std::optional<Magnitud> magnitud) {
    const NodoDrelk n = registro.hijo(hijo);
    // The test is on whether a number was read, not on its value, so a 0 in the record is still
    // set.
    if (auto x = magnitud ? n.numero(*magnitud) : n.numero()) fijarNumeroDrelk(r, campo, n, *x);
}

// Picks the tank's class from what the record holds, links it to g and fills it. g must already be
// owned by a shared_ptr, which shared_from_this() needs.
void importarDepositoDrelk(EquipoGeneracion& g, const ArgsDrelk& args, const NodoDrelk& registro) {
    const auto presente = registro.hijo("d:DHWTankPresent").texto();
    // The match is exact: a missing child or a text such as "true" creates no tank.
    if (presente != "True") return;
    std::shared_ptr<DepositoAcumulacion> deposito;
    // A known tank's UA travels in DHWUA: read back as a known tank.
    const auto tipoUA = registro.hijo("d:UACalculationType").texto();
    const NodoDrelk nodoUA = registro.hijo("d:DHWUA");
    const auto uA = nodoUA.numero();
    const auto conTexto = [&](const char* n) { return registro.hijo(n).textoCrudo().has_value(); };
    // Both conditions count: "Conocida" with a DHWUA that gives no number falls through to the
    // estimated or default tank.
    if (tipoUA == "Conocida" && uA) {
        deposito = modelo::crear<DepositoAcumulacionConocido>();
        deposito->set("equipoGeneracion",
                      std::dynamic_pointer_cast<EquipoGeneracion>(g.shared_from_this()));
        fijarNumeroDrelk(*deposito, "uAConocida", nodoUA, *uA);
        numeroDeHijo(*deposito, registro, "d:HighTemperature", "temperaturaAlta");
        numeroDeHijo(*deposito, registro, "d:LowerTemperature", "temperaturaBaja");
    } else if (conTexto("d:InsulationType") && conTexto("d:Thickness")) {
        deposito = modelo::crear<DepositoAcumulacionEstimado>();
    } else {
        deposito = modelo::crear<DepositoAcumulacionDefecto>();
    }
    deposito->set("equipoGeneracion",
                  std::dynamic_pointer_cast<EquipoGeneracion>(g.shared_from_this()));
    // The known tank took its values above; the other two read theirs through their own importer.
    if (!deposito->esInstanciaDe<DepositoAcumulacionConocido>()) {
        // The copy keeps the caller's other arguments and redirects only the element, from the
        // generator's to the extension record the importers below expect.
        ArgsDrelk argsDeposito = args;
        argsDeposito.elemento = registro.nodo();
        argsDeposito.estaXML = true;
        deposito->importarDesdeDrelkAQiv(argsDeposito);
    }
}

}  // namespace filas

namespace {

// The rows every tank reads from its generator's record, in order; a child
// without a usable text leaves its field as it is.
void leerNumeros(DepositoAcumulacion& d, const NodoDrelk& registro) {
    constexpr std::pair<const char*, const char*> kFilas[] = {
        {"d:Multiplier", "multiplicador"},
        {"d:TankVolume", "volumen"},
        {"d:HighTemperature", "temperaturaAlta"},
        {"d:LowerTemperature", "temperaturaBaja"},
    };
    for (const auto& [elemento, campo] : kFilas) filas::numeroDeHijo(d, registro, elemento, campo);
}

}  // namespace

void DepositoAcumulacionEstimado::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk registro(args.elemento);
    leerNumeros(*this, registro);
    if (auto t = registro.hijo("d:InsulationType").texto()) set("tipoAislamiento", *t);
    // Unlike the rows in leerNumeros, the thickness is read as a length, so the records' unit is
    // taken into account.
    filas::numeroDeHijo(*this, registro, "d:Thickness", "espesorAislamiento", Magnitud::longitud);
}

// With no insulation data to read, the shared rows are all this tank takes from the record.
void DepositoAcumulacionDefecto::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    leerNumeros(*this, NodoDrelk(args.elemento));
}

}  // namespace norv::interfazQiv
