// The report's font map: a registered name stands for exactly one font file. The map holds
// only registered files, so text set in a registered name never falls back on another face.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

typedef struct _PangoFontMap PangoFontMap;

namespace norv::pdf::maquetacion {

// A file that is missing or cannot be read as a font, or a name that was never registered.
class ErrorFuente : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class RegistroFuentes {
  public:
    RegistroFuentes();
    ~RegistroFuentes();
    RegistroFuentes(const RegistroFuentes&) = delete;
    RegistroFuentes& operator=(const RegistroFuentes&) = delete;

    // The process's registry, shared by every document.
    static RegistroFuentes& proceso();

    // Checks the file and registers it under `nombre`, replacing an earlier registration.
    // A file already read and unchanged (same size and time) is not parsed again.
    // Throws ErrorFuente naming the file when it is missing or is not a font.
    void registrar(const std::string& nombre, const std::filesystem::path& archivo);

    bool registrada(std::string_view nombre) const;
    // The file of a registered name; throws ErrorFuente for a name never registered.
    std::filesystem::path archivo(std::string_view nombre) const;

    // Bold and italic faces of a family, for <b> and <i> in paragraph markup.
    void registrarFamilia(const std::string& normal, const std::string& negrita,
                          const std::string& cursiva, const std::string& negritaCursiva);
    // The face for bold/italic text in `nombre`; `nombre` itself when no family says otherwise.
    std::string variante(const std::string& nombre, bool negrita, bool cursiva) const;

    // A pango font map holding exactly the registered files, each reachable only by its
    // registered names (as the family). Rebuilt when a registration changes.
    PangoFontMap* mapa();

  private:
    struct Archivo {
        std::uintmax_t tamano = 0;
        std::filesystem::file_time_type fecha;
    };
    struct Familia {
        std::string negrita, cursiva, negritaCursiva;
    };
    mutable std::mutex m_;
    std::map<std::string, std::filesystem::path, std::less<>> nombres_;
    std::map<std::filesystem::path, Archivo> leidos_;
    std::map<std::string, Familia, std::less<>> familias_;
    PangoFontMap* mapa_ = nullptr;
    bool cambiado_ = true;
};

}  // namespace norv::pdf::maquetacion
