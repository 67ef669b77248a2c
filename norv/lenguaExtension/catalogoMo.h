// A compiled GNU gettext message catalogue (MO file) read into memory. Our own reader: the
// catalogue's language is the host's choice, not the process locale that the C library's
// gettext would follow.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norv::lenguaExtension {

// A catalogue that is missing or cannot be read.
class ErrorCatalogo : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CatalogoMo {
  public:
    CatalogoMo() = default;
    // Throws ErrorCatalogo when the file is missing, truncated, not a MO file, of a revision
    // we do not know, or not in UTF-8.
    static CatalogoMo leer(const std::filesystem::path& archivo);
    static CatalogoMo desdeBytes(std::string_view bytes, const std::string& origen);

    // The translation of `texto`, or `texto` itself when the catalogue has none. The empty
    // text stays empty (the catalogue's header is not a message).
    std::string traducir(std::string_view texto) const;
    // The entry for `texto`, or nullptr.
    const std::string* buscar(std::string_view texto) const;
    std::size_t size() const { return entradas_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> entradas_;
};

}  // namespace norv::lenguaExtension
