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

}  // namespace bancoNorv
