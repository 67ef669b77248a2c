// Rating a building whose host arrays carry a value read from the input at a
// position the input chooses: never a crash, never a letter from garbage.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/comun/valorEnPosicion.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/pickle.h"
#include "tests/plataforma/qv4z/datosEdificio/edificioPrueba.h"

namespace {

using qv4z::Valor;

// The test dwelling's general, envelope and services lists, made once; each input changes and
// rates a deep copy, so every input starts from the same building.
const Valor& edificio() {
    static const Valor todo = [] {
        auto e = prueba::vivienda();
        e.inst[4].push(prueba::generador("Caldera", "Gas Natural", "85", "85", "", 100.0));
        return Valor::lista({e.gen, e.env, e.inst});
    }();
    return todo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    Valor todo = edificio().copiaProfunda();
    fuzzComun::colocar(
        todo, data, 3,
        fuzzComun::valorDe(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3),
                           {64, 1 << 16}, fuzzComun::SiNoEsPickle::bytes));
    qv4z::datosEdificio::Args a{
        todo[0],        todo[1],        todo[2], Valor::bytes("Residencial"),
        Valor::lista(), Valor::lista(), Valor(), Valor(true)};
    // The top bit of the first byte picks the kind of building, one rating per input (the
    // position reaches every list with either).
    std::shared_ptr<qv4z::datosEdificio::datosEdificio> d;
    if (data[0] & 0x80)
        d = std::make_shared<qv4z::datosEdificio::datosEdificioTerciario>(a);
    else
        d = std::make_shared<qv4z::datosEdificio::datosEdificio>(a);
    d->calificacion();
    auto r = d->resultados();
    if (!r) std::abort();
    const std::string letra = r->texto("enPrimNoRen_nota");
    const bool calculado = r->get("calculado").verdad();
    if (!calculado && !letra.empty()) std::abort();
    if (calculado && (letra.size() != 1 || letra[0] < 'A' || letra[0] > 'G')) std::abort();
    if (calculado && !std::isfinite(r->numero("enPrimNoRen"))) std::abort();
    return 0;
}
