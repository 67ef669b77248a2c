// The map of one import from the companion documents' ids to the records made
// from them, and what the element readers ask of it.
//
// Record ids come from one counter shared by every class, so the numbers in
// the documents' references never name a record by themselves: the import
// driver notes here each record it makes from a Space, Surface or Opening, and
// the later steps and the readers find records through it. A reference is
// looked up by its exact id first, then by its reference number (the whole
// number after its first "_"), the first element of that number in document
// order winning.
#pragma once

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

struct ArgsDrelk;

// The whole number between the first and the second "_" of a reference (or
// after the first when there is one only), blanks and a sign accepted; nothing
// without "_" or without such a number.
std::optional<long long> numeroReferencia(std::string_view referencia);

class ReferenciasDrelk {
  public:
    enum class Tipo { espacio, superficie, hueco };

    // The record made from the element whose id is `id`; a second element of
    // the same id or number does not replace the first.
    void anotar(Tipo tipo, std::string_view id, std::shared_ptr<modelo::Model> registro);
    // The record made from the element of exactly that id, or nullptr.
    std::shared_ptr<modelo::Model> porId(Tipo tipo, std::string_view id) const;
    // By exact id, else by reference number; nullptr when neither names one.
    std::shared_ptr<modelo::Model> buscar(Tipo tipo, std::string_view referencia) const;

    // The element of the last Surface holding the Opening `idHueco` as a
    // direct child (the driver notes it as it makes the elements).
    void anotarPortador(std::string_view idHueco, std::shared_ptr<modelo::Model> cerramiento);
    std::shared_ptr<modelo::Model> portador(std::string_view idHueco) const;

    // The construction system made from the gbXML construction `idConstruccion`:
    // the surfaces that name one construction share its system.
    void anotarSistema(std::string_view idConstruccion, std::shared_ptr<modelo::Model> sistema);
    std::shared_ptr<modelo::Model> sistema(std::string_view idConstruccion) const;

    // A reader that catches its own failure (the known-mode elements) reports
    // it here; the driver then ends the import naming the element and cause,
    // or with the error itself when it names its own element.
    void anotarFallo(std::string causa);
    void anotarFallo(std::exception_ptr error);
    std::optional<std::string> tomarFallo();
    std::exception_ptr tomarError();

  private:
    struct Mapa {
        std::unordered_map<std::string, std::shared_ptr<modelo::Model>> porTexto;
        std::unordered_map<long long, std::shared_ptr<modelo::Model>> porNumero;
    };
    std::array<Mapa, 3> mapas_;
    std::unordered_map<std::string, std::shared_ptr<modelo::Model>> portadores_;
    std::unordered_map<std::string, std::shared_ptr<modelo::Model>> sistemas_;
    std::optional<std::string> fallo_;
    std::exception_ptr error_;
};

// The zone of a surface's `spaceIdRef`: the zone made from the Space of that
// id, else the last zone of the project of that name (the companion's own
// form); nullptr when none.
std::shared_ptr<modelo::Model> zonaDeEspacio(const ArgsDrelk& args, std::string_view spaceIdRef);

// What a reader that catches its own failure calls: the import under way
// (when there is one) then fails naming the element and `causa`, or with `e`
// itself when it is an error of the documents (which names its element).
void notificarFalloLectura(const ArgsDrelk& args, std::string causa);
void notificarFalloLectura(const ArgsDrelk& args, const std::exception& e);

}  // namespace norv::interfazQiv
