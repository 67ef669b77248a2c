// What the installation family's files share: reading host rows and blocks
// with errors that name the record and the item, number texts, the
// equipment-type labels of the documents and the companion files' "filled
// element". Not for use outside models/instalaciones.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv::filas {

// Key `k` of keyword values, or nullptr.
const modelo::Dato* clave(const modelo::Valores& kw, std::string_view k);
// A keyword value taken as a number: a number, or a text that reads as one;
// an error naming the record and `que` for anything else.
double numeroClave(const modelo::Model& r, const modelo::Dato& d, std::string_view que);
// Sets each field whose key is present: as a number (numeroClave), or as it came.
void tomarNumeros(modelo::Model& r, const modelo::Valores& kw,
                  std::initializer_list<const char*> campos);
void tomarTal(modelo::Model& r, const modelo::Valores& kw,
              std::initializer_list<const char*> campos);

// "«Caldera comunitaria»": how a failure names the record.
std::string nombreDe(const modelo::Model& r);
[[noreturn]] void fallo(const modelo::Model& r, const std::string& motivo);
// The check's answer for a generator whose `tipo` is not one of its kind's:
// "El tipo de generador (…) no está bien definido."
modelo::Errores errorTipoGenerador(const modelo::Model& r);
// A field required and checked while `obligatorio` holds; not checked otherwise.
modelo::Errores condicional(modelo::Model& r, const char* campo, bool obligatorio);
// The field `maximo` checked with the number in `minimo`, when it holds one, as its lower bound.
modelo::Errores noMenorQue(modelo::Model& r, const char* maximo, const char* minimo);

// Item i of a host row or block; a clear error naming the record, the item and
// `que` when the value is no list or is too short.
const qv4z::Valor& item(const qv4z::Valor& fila, int i, const modelo::Model& r,
                        std::string_view que);
// A figure as the host reads it (qv4z::cifraDelAnfitrion); otherwise qv4z::CifraIlegible naming
// it by its field's label where `que` is a field ("el dato «Rendimiento combustión» de la
// instalación «Caldera»"), else as `que` says it.
double numero(const qv4z::Valor& v, const modelo::Model& r, std::string_view que);
inline double numeroItem(const qv4z::Valor& fila, int i, const modelo::Model& r,
                         std::string_view que) {
    return numero(item(fila, i, r, que), r, que);
}
// The kind block (row item 7) of a generator's kept host row, after taking
// the kind text (row item 3) into `tipo`.
const qv4z::Valor& bloqueConTipo(modelo::Model& r);

// The same without a failure: nullopt when it does not read.
std::optional<double> numeroOpt(const qv4z::Valor& v);

// A known seasonal efficiency, field `campo`, of the service at `servicio` (0 DHW, 1 heating,
// 2 cooling) as the host rates it: that item of the efficiencies (row item 2) of the generator's
// kept host row, not of its kind block, which the host's rating does not read. Where that item
// does not read (the host's rating refuses it), the block's item `i` as before.
double rendimientoQueCalifica(const modelo::Model& r, int servicio, std::string_view campo,
                              const qv4z::Valor& bloque, int i);
// What a visit writes of that efficiency at item `i` of the kept row's list at `posicion` (the
// efficiencies or the kind block): the host's own text where the field still holds the
// efficiency the host rates, whatever the user typed there; else the field's text.
qv4z::Valor textoRendimiento(const modelo::Model& r, std::string_view campo, int servicio,
                             int posicion, int i);

// "%s" of a real number as a Unicode host text ("92.0").
qv4z::Valor textoNumero(double x);
// The field's value as "%s" text: a number as textoNumero, a text as it is,
// "" when unset.
qv4z::Valor textoCampo(const modelo::Model& r, std::string_view campo);
// The field as a number, or nullopt when unset or no number.
std::optional<double> numeroCampo(const modelo::Model& r, std::string_view campo);

// The energy-data document's label of an installation-type word ("Equipo ACS").
std::string etiquetaTipoEquipo(const EquipoGeneracion& g);
// The services an extension record's equipmentType label stands for; the
// hot-water-only label is read both as written ("Equipo ACS") and as the
// companion application spells it ("Equipo de ACS"). nullopt for another text.
struct ServiciosEtiqueta {
    bool acs = false, cal = false, ref = false;
};
std::optional<ServiciosEtiqueta> serviciosDeEtiqueta(std::string_view etiqueta);

// The generator's record of the extension document: the first
// d:HydronicLoopEquipment whose id is that of the gbXML element (compared in
// code). An error naming the element when there is none.
// Other installations name their record: `nombre`.
NodoDrelk registroExtension(const ArgsDrelk& args, const NodoDrelk& elemento,
                            std::string_view nombre = "d:HydronicLoopEquipment");
// Sets `campo` from the number of `registro`'s child `hijo`, when it has one
// (in the records' unit of `magnitud`, when given).
void numeroDeHijo(modelo::Model& r, const NodoDrelk& registro, const char* hijo, const char* campo,
                  std::optional<Magnitud> magnitud = std::nullopt);
// A tank for a generator whose extension record says "True" in DHWTankPresent:
// estimated when InsulationType and Thickness carry a text, default otherwise;
// linked, then filled from the record.
void importarDepositoDrelk(EquipoGeneracion& g, const ArgsDrelk& args, const NodoDrelk& registro);

// What the generators' companion readers share. Name and fuel from the gbXML
// equipment; services set by the record's equipmentType; the project's zone
// named by d:Zone (the last of several); the mode, the kind and the heated and
// hot-water areas.
void nombreYCombustible(EquipoGeneracion& g, const NodoDrelk& elemento);
void servicios(EquipoGeneracion& g, const NodoDrelk& registro);
void zona(modelo::Model& g, const NodoDrelk& registro);
void modoTipoYCoberturas(EquipoGeneracion& g, const NodoDrelk& registro);

}  // namespace norv::interfazQiv::filas
