// A folder where this process cannot write while the helper lives, as a user meets one: for an
// ordinary user its write permission is taken away; root writes whatever the permissions say,
// so for root the folder is mounted read-only, in a mount namespace of the calling thread's own
// (no other process sees it). numero() is what a write there fails with (EACCES, EROFS), 0 when
// neither could be done here (a container without the right to mount): the test then skips.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

namespace pruebas {

class CarpetaSoloLectura {
  public:
    explicit CarpetaSoloLectura(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {
        namespace fs = std::filesystem;
        if (::geteuid() != 0) {
            std::error_code e;
            fs::permissions(
                carpeta_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove, e);
            if (!e) numero_ = EACCES;
            return;
        }
        const char* c = carpeta_.c_str();
        // Private first: the bind mount stays in this namespace.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(c, c, nullptr, MS_BIND, nullptr) != 0)
            return;
        montada_ = true;
        if (::mount(nullptr, c, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
            numero_ = EROFS;
    }
    CarpetaSoloLectura(const CarpetaSoloLectura&) = delete;
    CarpetaSoloLectura& operator=(const CarpetaSoloLectura&) = delete;
    ~CarpetaSoloLectura() {
        if (montada_) {
            ::umount2(carpeta_.c_str(), MNT_DETACH);
        } else if (numero_ == EACCES) {
            std::error_code e;
            std::filesystem::permissions(carpeta_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, e);
        }
    }
    int numero() const { return numero_; }
    // Why the test cannot run here, for GTEST_SKIP.
    static std::string sinSoloLectura() {
        return "no se puede hacer una carpeta de solo lectura aquí (root sin permiso para montar)";
    }

  private:
    std::filesystem::path carpeta_;
    bool montada_ = false;
    int numero_ = 0;
};

}  // namespace pruebas
