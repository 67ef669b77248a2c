// What a job wrote into its output folder, kept there in a small file of its own, so that the
// next run into the folder takes away the files an earlier run wrote and this one does not write
// again (a report of a set since renamed or deleted, another project's), and nothing else: a
// file is taken as the program's only while it holds the very bytes the program wrote (its size
// and a fingerprint of its content), so a user's own file, or one the user changed, is kept.
//
// The record is written twice: before the outputs are put in place, holding the earlier files
// and the new ones, and once they are, holding the new ones. A run that ends at any point (a
// failure, a kill) leaves a record that names every file a run wrote and is still there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace norvApps {

class RegistroSalidas {
  public:
    // The record `nombre` in `carpeta`, as an earlier run left it (none when there is none).
    RegistroSalidas(const std::filesystem::path& carpeta, const std::string& nombre);

    const std::filesystem::path& ruta() const { return ruta_; }

    // Notes the output `nombre` (a file of the folder), written whole at `temporal`.
    void anotar(const std::string& nombre, const std::filesystem::path& temporal);
    // Writes at `temporal` the record of the earlier files and of those noted; a failure throws.
    void escribirConAnteriores(const std::filesystem::path& temporal) const;
    // Once the noted outputs are in place: removes each earlier file that is not one of them and
    // still holds what a run wrote, and leaves the record of the outputs alone. What could not
    // be done, one warning each (an earlier record that cannot be read removes nothing).
    std::vector<std::string> quitarAnteriores();

  private:
    struct Archivo {
        std::string nombre;
        std::uintmax_t bytes = 0;
        std::string huella;
    };

    static void escribirLista(const std::filesystem::path& temporal,
                              const std::vector<Archivo>& unos, const std::vector<Archivo>& otros);

    std::filesystem::path carpeta_, ruta_;
    std::vector<Archivo> anteriores_, nuevos_;
    std::string ilegible_;  // why the earlier record cannot be used; empty when it can
};

}  // namespace norvApps
