// The plug-in's entry routine in the desktop host: the maker's catalogue (once per run), the
// working and auxiliary copies of the host's project, then the set-list window over the host.
#pragma once

#include "apps/qv4z/marcoQv4z.h"

namespace apps::qv4z {

// A project that cannot be taken from the host is a notice, and no window opens.
void ejecutarNorv(MarcoQv4z& marco);

}  // namespace apps::qv4z
