// Log lines as a user reads them: a program's warnings and errors on the standard error.
#pragma once

#include <string>

namespace qv4z::motivos {

// The default logger writes warnings and errors to the standard error as
// "<prefijo>: Aviso: ..." or "<prefijo>: Error: ..."; notes for developers are not shown.
void registroEnErrorEstandar(const std::string& prefijo);

}  // namespace qv4z::motivos
