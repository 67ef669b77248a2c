// Finding a font file by its bare name ("Verdana.ttf") among the fonts installed on the
// computer, then among the free faces that stand in for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norv::pdf {

class BusquedaFuentes {
  public:
    virtual ~BusquedaFuentes() = default;
    virtual std::optional<std::filesystem::path> buscar(std::string_view archivo) const = 0;
};

// The installed fonts (fontconfig's files, letter case ignored) first; then, for the names
// the report asks for, the Debian faces that stand in for them: DejaVu Sans for the Verdana
// files, Liberation Sans for the Arial ones.
class BusquedaFuentesSistema : public BusquedaFuentes {
  public:
    std::optional<std::filesystem::path> buscar(std::string_view archivo) const override;

  private:
    mutable std::vector<std::filesystem::path> instaladas_;
    mutable bool leidas_ = false;
};

// The stand-in file name for a bare name the report uses; empty when there is none.
std::string_view sustitutoFuente(std::string_view archivo);

}  // namespace norv::pdf
