// The plug-in's entry routine in the desktop host: the maker's catalogue (once per run), the
// working and auxiliary copies of the host's project, then the set-list window over the host.
#pragma once

#include "apps/qv4z/marcoQv4z.h"

namespace apps::qv4z {

// The set-list window, left open. Settings the plug-in refuses, or a project that cannot be
// taken from the host, are a notice, and no window opens (none).
wxWindow* ejecutarNorv(MarcoQv4z& marco);

}  // namespace apps::qv4z
