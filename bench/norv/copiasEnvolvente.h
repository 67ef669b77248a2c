// A large building made from a sample host project: its envelope copied many times over.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace bancoNorv {

// The host project file `origen` with each opaque element and each opening there `copias`
// times: copy k (from 2) of an element is named "<name> #k", and copy k of an opening is
// named the same way and sits on copy k of its wall. Everything else as in `origen`.
struct CopiasEnvolvente {
    std::string contenido;  // the file's bytes, CRLF line ends; `origen` as it is for one copy
    std::size_t elementos = 0;
    std::size_t huecos = 0;
};
CopiasEnvolvente copiasEnvolvente(const std::filesystem::path& origen, int copias);
// The host project file `origen` with `mas` more copies of its entry named `nombre`: an opaque
// element, an opening (each copy on the same wall, of 0.001 m²), a thermal bridge, an
// installation or a measure group, named "<name> #k" from 2. A wall without openings is small,
// some 190 bytes of the file: the many small walls of a crafted file.
CopiasEnvolvente copiasElemento(const std::filesystem::path& origen, const std::string& nombre,
                                int mas);
// The host project file `contenido` with its first measure group there `conjuntos` times (none
// for 0), copy k named "<name> #k" from 2; everything else as it is.
std::string conConjuntos(const std::string& contenido, int conjuntos);

}  // namespace bancoNorv
