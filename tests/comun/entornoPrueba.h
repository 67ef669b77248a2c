// Test helpers: environment variables restored on scope exit, and a fresh temporary folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pruebas {

class Entorno {
  public:
    Entorno() = default;
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;
    ~Entorno() {
        // Undoing in reverse lets the oldest value win when a variable was set twice: from "1",
        // setting "2" then "3" records "1" and "2", and restores "2", then "1".
        for (auto it = previos_.rbegin(); it != previos_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    // std::nullopt unsets the variable.
    void fijar(const std::string& nombre, std::optional<std::string> valor) {
        const char* v = getenv(nombre.c_str());
        // The old value is copied before the change, since setenv may invalidate the pointer from
        // getenv. An empty optional records that the variable did not exist.
        previos_.emplace_back(nombre, v ? std::optional<std::string>(v) : std::nullopt);
        if (valor)
            setenv(nombre.c_str(), valor->c_str(), 1);
        else
            unsetenv(nombre.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> previos_;
};

class CarpetaTemporal {
  public:
    CarpetaTemporal() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "norv-prueba-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer.
        ruta_ = mkdtemp(plantilla.data());
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    ~CarpetaTemporal() {
        std::error_code ec;
        // Gives the owner back full access to the top folder, in case a test removed it. The
        // error_code overloads keep the destructor from throwing on filesystem errors.
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(ruta_, ec);
    }
    const std::filesystem::path& ruta() const { return ruta_; }

  private:
    std::filesystem::path ruta_;
};

}  // namespace pruebas
