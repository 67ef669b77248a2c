// The toolkit's own texts (stock buttons, message boxes, the file and progress dialogs) in the
// host's language, Spanish when the toolkit has no catalogue for it.
#pragma once

#include <string>

namespace apps::qv4z {

// Call once the toolkit is up. Uses wx's catalogue (package wx3.2-i18n) and GTK's, leaves
// LC_NUMERIC alone (number texts keep the "." the host files use). Returns the language used.
std::string idiomaToolkit(const std::string& idiomaHost);

}  // namespace apps::qv4z
