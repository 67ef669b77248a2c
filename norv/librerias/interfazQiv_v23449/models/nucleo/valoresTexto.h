// Reading decimal number texts of the host's pages.
#pragma once

#include <optional>
#include <string_view>

#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// A decimal number with a point (optional sign, digits with at most one
// point, optional exponent), blanks around it ignored; with
// `admitirNoFinitos` also inf, infinity and nan in any case. nullopt otherwise.
// For texts that are not the host's figures (a version number, the plug-in's own entries):
// those are read as the host reads them, qv4z::cifraDelAnfitrion.
std::optional<double> leerDecimal(std::string_view texto, bool admitirNoFinitos = false);

// Gives `nuevo`, what an export writes where the host gave `leido`, the host's own form of each
// text that says the same (equal texts, 8-bit or Unicode, or number texts of one value as the
// host's pages read them: "4" for "4.0", "1344,00" and " 1344 " for "1344.00"), position by
// position through the lists both hold and key by key through their maps and host objects (an
// opening's attributes), so a project saved unchanged is the file that was read. Only equal values
// are replaced: a list `nuevo` shares stays as it reads, and one that holds what the host's held,
// kinds and all, is replaced by the host's own (so a list the host held at two places is one list
// again).
void conFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido);

// The same for one of the host's lists, named as the project file names it: in the general data
// (datosGen), the envelope (datosEnvolvente) and the services (datosInstalaciones), where the
// export writes a figure of the host's own with fixed decimals (the building's figures, an
// element's or an opening's area, the energy a contribution generates), a host text also stays
// where the export's text is its value at that precision ("1344,004" for "1344.00", "288.004"
// for "288.00"), so that a figure typed with more decimals than the export writes is written
// back as typed; and where it rounds one to two decimals (an element's U and mass, in its row
// and in the block of one given by its values), a host figure of that value so rounded (1.404
// for 1.4, "240,004" for "240.0"). Those figures are the host's, or follow from what it holds,
// read and written again on every road of the base case: none changes them, and the host then
// reads no more than half a unit of the last decimal the export writes. In the services, what the
// export works out anew or leaves out is the host's again where the installation is the one at that
// place (by name): a generator's coverage pair where the export's says the host's area, where the
// host's holds no area and the shares say the same, or where the export's is empty (a service not
// covered); a contribution's part, with its tick, that the export writes empty with its tick off.
// Any other list as conFormaLeida.
void listaConFormaLeida(std::string_view lista, qv4z::Valor& nuevo, const qv4z::Valor& leido);

// True when `nueva`, the cost row the plug-in writes for a measure (measure, set, kind, useful
// life, investment, maintenance), is the host's row `leida` unchanged: the same measure and set
// (8-bit or Unicode alike), and each cost the same as the plug-in reads costs (numeroCoste: the
// same number, or none from both). The plug-in then changed nothing the row holds, and the
// host's row is written back whole: the kind the user typed on it, the costs as typed, any
// cell after them. Every road that writes cost rows keeps the host's by this rule.
bool filaCosteDelAnfitrion(const qv4z::Valor& nueva, const qv4z::Valor& leida);

// The same for a measure's cost row written where the host held `leida`, that measure's row
// or the one it takes the place of: the host's row itself where filaCosteDelAnfitrion holds;
// else a cost keeps the host's text where it reads as the cost written, as the plug-in reads
// costs ("2000" for "2000.0"), or where neither reads as a number: the plug-in writes empty a
// cost it could not read ("25,5"). A row that is the host's row again becomes `leida`.
void filaCosteConFormaLeida(qv4z::Valor& nueva, const qv4z::Valor& leida);

// An economic analysis (datosAnalisis) as conFormaLeida gives it, but for its cost rows: each
// is given the forms of the host's row of its measure and set (filaCosteConFormaLeida), the
// first one not given to another, wherever it stood.
void analisisEconomicoConFormaLeida(qv4z::Valor& nuevo, const qv4z::Valor& leido);

}  // namespace norv::interfazQiv
