// The record of the pictures a load puts in place and the next start-up's answer to a load
// killed meanwhile (colocacionInterrumpida.cpp), as the other pieces of the catalogue load use
// them.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "norv/cargaCatalogo/copiaDeTrabajo.h"

namespace norv::cargaCatalogo {

// The folders of a load's hidden folder in a picture folder: the pictures it fetched or copied,
// waiting to go in place, and those in use they replace, set aside.
inline constexpr const char* kCarpetaTraidas = "descarga";
inline constexpr const char* kCarpetaApartadas = "anteriores";

// What a load puts in place in one picture folder, and for which database.
struct RegistroColocacion {
    std::filesystem::path rutaBD;
    // The file of the catalogue that names the pictures: the working copy until it is renamed
    // over rutaBD, rutaBD itself for a heal of the catalogue in use.
    IdentidadArchivo base;
    // Each picture by its name in the folder and the file that goes there (the rename keeps it).
    std::vector<std::pair<std::filesystem::path, IdentidadArchivo>> imagenes;
};

// Written whole in the load's hidden folder `oculta` before its first picture goes in place; a
// file that cannot be written (a full disk) throws, naming the picture folder.
void anotarColocacion(const std::filesystem::path& oculta, const RegistroColocacion& r);

// The hidden folder `oculta` of a load that no longer runs, in the picture folder `carpeta`
// (held by the caller): where its database was not taken, each picture of its own still in
// place goes back to the one it replaced (or goes, where none was there). Whether the hidden
// folder may go: false while a picture of its own is left that could not be put right.
bool deshacerColocacionInterrumpida(const std::filesystem::path& carpeta,
                                    const std::filesystem::path& oculta);

}  // namespace norv::cargaCatalogo
