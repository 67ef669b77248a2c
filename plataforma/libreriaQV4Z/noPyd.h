#pragma once
// Data folders of the host-interface library.

#include <filesystem>

namespace libreriaQV4Z::noPyd {

// The data folder: $NORV_DATOS, else $NORV_RAIZ/datos, else <source root>/datos.
// Holds ISO52016/climas/<zone>.json.
std::filesystem::path directorioActual();
// Folder of the schedule and climate tables (calendarios.json, clima.json).
std::filesystem::path rutaActual();

}  // namespace libreriaQV4Z::noPyd
