// Reading numbers that the host keeps as texts (decimal comma or point).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plataforma/qv4z/valor/falloHost.h"
#include "plataforma/qv4z/valor/valor.h"

namespace qv4z {

struct FormaNumero {
    bool comaDecimal = true;  // ',' serves as the decimal separator as well as '.'
    bool noFinitos = false;   // inf, infinity and nan (any case) are read too
};

// An optional sign, digits with at most one decimal separator, an optional
// exponent; blanks around it are ignored and nothing else may follow
// ("12abc" is no number). Thousands separators are not recognised: "1.234,5"
// is refused and "1,234" reads 1.234. A value too large for a double reads as
// infinity and one too small as 0, as the host's own reader does.
std::optional<double> leerNumeroTexto(std::string_view texto, FormaNumero forma = {});

// A host number (booleans too) as it is, or a number text as above; nullopt
// for anything else, and for a non-finite result unless `forma.noFinitos`.
std::optional<double> leerNumero(const Valor& v, FormaNumero forma = {});

// A figure of the host's project as the host reads and rates it: a number as it is, or a number
// text with a decimal comma or point (leerNumero's default form); nullopt for anything else and
// for a value that is not finite. The host's rating and every reader of what a user types on the
// host's pages read through these two, so that a figure the host takes the plug-in takes too.
std::optional<double> cifraDelAnfitrion(const Valor& v);
std::optional<double> cifraDelAnfitrionTexto(std::string_view texto);

// A figure of the host's project that cifraDelAnfitrion cannot read, said in the user's words:
// "<figura> («<valor>») no es un número", where `figura` names it as the host's page does and
// whose it is ("el porcentaje de marco del hueco «Ventanas salón Sur»") and the value is as
// typed; one left blank where it is needed, "falta <figura>". The host's rating says such a
// figure in these words too.
std::string motivoCifraIlegible(std::string_view figura, const Valor& valor);

// That reason as an error. Its text is its reason whole: the roads say it once, with no detail.
class CifraIlegible : public ErrorValor, public ConMotivo {
  public:
    CifraIlegible(std::string_view figura, const Valor& valor);
    // The same figure named further: "<figura> <deQuien>" ("... de la capa 2 de «Muro»").
    CifraIlegible(const CifraIlegible& c, std::string_view deQuien);
    const std::string& motivo() const override { return motivo_; }

  private:
    CifraIlegible(std::string figura, std::string valor);
    std::string figura_, valor_, motivo_;
};

// The figure `v` as cifraDelAnfitrion reads it; CifraIlegible naming it as `figura` otherwise.
double cifraExigida(const Valor& v, std::string_view figura);

// True where the host's page leaves a figure blank: nothing, or a text of blanks only.
bool cifraEnBlanco(const Valor& v);

// A figure the host's page may leave blank, as the host's rating reads it: nullopt where it is
// blank (cifraEnBlanco), else as cifraExigida reads it. A figure typed and not a number is refused.
std::optional<double> cifraOpcionalExigida(const Valor& v, std::string_view figura);

}  // namespace qv4z
