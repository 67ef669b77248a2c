// A large host project file (about 10 MB) for the reader's benchmark and
// for the comparison with CPython's unpickler.
#pragma once

#include <string>

namespace bancoQv4z {

// Seventeen thousand envelope elements and openings, installations, measure
// groups and wall compositions, as our writer writes them (CRLF line ends).
// Registers the host classes it uses.
std::string proyectoGrande();

// The same records as the host writes them: every text put in the memo
// (memo keys renumbered in order). Line ends as in `crlf`: CRLF.
std::string formaHost(const std::string& crlf);

}  // namespace bancoQv4z
