/*
 * Keeps what one import has made so far, so that later steps can get from a document's reference
 * to its record, and holds the first failure reported until it is taken. Records are noted as they
 * are made and looked up afterwards; a lookup made too early simply finds nullptr. The free
 * functions at the end work through the same object by way of the arguments, and do without it
 * when there is no import.
 */
#include "norv/librerias/interfazQiv_v23449/models/nucleo/referenciasDrelk.h"

#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

// For "sp_12_x" the blanks stand at 2 and 5, so the two characters from 3 on, "12", are read. For
// "sp_12" there is no second one and the count npos takes the rest.
std::optional<long long> numeroReferencia(std::string_view referencia) {
    const auto a = referencia.find('_');
    if (a == std::string_view::npos) return std::nullopt;
    const auto b = referencia.find('_', a + 1);
    return enteroDrelk(referencia.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
}

void ReferenciasDrelk::anotar(Tipo tipo, std::string_view id,
                              std::shared_ptr<modelo::Model> registro) {
    // The enum value is the index, so a new Tipo needs a larger mapas_.
    Mapa& m = mapas_[static_cast<std::size_t>(tipo)];
    // The record is copied here because the next line moves it away; swapping the two would store
    // an empty pointer under the number.
    if (const auto n = numeroReferencia(id)) m.porNumero.emplace(*n, registro);
    m.porTexto.emplace(std::string(id), std::move(registro));
}

std::shared_ptr<modelo::Model> ReferenciasDrelk::porId(Tipo tipo, std::string_view id) const {
    const Mapa& m = mapas_[static_cast<std::size_t>(tipo)];
    const auto it = m.porTexto.find(std::string(id));
    return it == m.porTexto.end() ? nullptr : it->second;
}

std::shared_ptr<modelo::Model> ReferenciasDrelk::buscar(Tipo tipo,
                                                        std::string_view referencia) const {
    // With "su_7_a" and "su_7_b" noted in that order, "su_7_b" finds its own record, while
    // "su_7_c" falls back to number 7 and gets that of "su_7_a".
    if (auto r = porId(tipo, referencia)) return r;
    const Mapa& m = mapas_[static_cast<std::size_t>(tipo)];
    const auto n = numeroReferencia(referencia);
    if (!n) return nullptr;
    const auto it = m.porNumero.find(*n);
    return it == m.porNumero.end() ? nullptr : it->second;
}

void ReferenciasDrelk::anotarPortador(std::string_view idHueco,
                                      std::shared_ptr<modelo::Model> cerramiento) {
    // Assignment, not emplace as in anotar: a later surface replaces the earlier one.
    portadores_[std::string(idHueco)] = std::move(cerramiento);
}

std::shared_ptr<modelo::Model> ReferenciasDrelk::portador(std::string_view idHueco) const {
    const auto it = portadores_.find(std::string(idHueco));
    return it == portadores_.end() ? nullptr : it->second;
}

void ReferenciasDrelk::anotarSistema(std::string_view idConstruccion,
                                     std::shared_ptr<modelo::Model> sistema) {
    // The first system noted for a construction stays; a later one is dropped.
    sistemas_.emplace(std::string(idConstruccion), std::move(sistema));
}

std::shared_ptr<modelo::Model> ReferenciasDrelk::sistema(std::string_view idConstruccion) const {
    const auto it = sistemas_.find(std::string(idConstruccion));
    return it == sistemas_.end() ? nullptr : it->second;
}

void ReferenciasDrelk::anotarFallo(std::string causa) {
    // At most one of fallo_ and error_ is set, and the earliest report wins, since later ones are
    // often its consequences.
    if (!fallo_ && !error_) fallo_ = std::move(causa);
}

void ReferenciasDrelk::anotarFallo(std::exception_ptr error) {
    if (!fallo_ && !error_) error_ = std::move(error);
}

std::optional<std::string> ReferenciasDrelk::tomarFallo() {
    // The exchange empties the optional; a plain move would leave it engaged and block later
    // reports.
    return std::exchange(fallo_, std::nullopt);
}

std::exception_ptr ReferenciasDrelk::tomarError() {
    return std::exchange(error_, nullptr);
}

std::shared_ptr<modelo::Model> zonaDeEspacio(const ArgsDrelk& args, std::string_view spaceIdRef) {
    // Only the exact id counts here, not the number, so a space that merely shares a number is not
    // taken.
    if (args.referencias)
        if (auto z = args.referencias->porId(ReferenciasDrelk::Tipo::espacio, spaceIdRef)) return z;
    // The loop runs to the end without a break, which is what makes the last zone of that name
    // win.
    std::shared_ptr<modelo::Model> zona;
    if (args.proyecto)
        for (const auto& z : args.proyecto->relacionados("zonas"))
            if (z->get("nombre") == modelo::Dato(std::string(spaceIdRef))) zona = z;
    return zona;
}

void notificarFalloLectura(const ArgsDrelk& args, std::string causa) {
    if (args.referencias) args.referencias->anotarFallo(std::move(causa));
}

void notificarFalloLectura(const ArgsDrelk& args, const std::exception& e) {
    if (!args.referencias) return;
    // An ErrorDrelk is copied so that it outlives the reader's catch block; of other exceptions
    // only the text is kept.
    if (const auto* d = dynamic_cast<const ErrorDrelk*>(&e))
        args.referencias->anotarFallo(std::make_exception_ptr(*d));
    else
        args.referencias->anotarFallo(e.what());
}

}  // namespace norv::interfazQiv
