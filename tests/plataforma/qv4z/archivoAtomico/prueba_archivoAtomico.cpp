#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "comun/entornoPrueba.h"

namespace fs = std::filesystem;
using namespace qv4z::archivoAtomico;

namespace {

class ArchivoAtomico : public ::testing::Test {
  protected:
    pruebas::CarpetaTemporal tmp;
    fs::path carpeta = tmp.ruta();
    fs::path ruta = carpeta / "proyecto.qiv";

    void SetUp() override { ASSERT_TRUE(escribirBytes(ruta, "anterior")); }

    std::string contenido() const {
        std::ifstream f(ruta, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Only the target is left in the folder: no temporary file stays behind.
    std::size_t archivos() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(carpeta)) ++n;
        return n;
    }
};

TEST_F(ArchivoAtomico, ReemplazaSoloCuandoElContenidoEstaCompleto) {
    EXPECT_FALSE(escribirAtomico(ruta, [](const fs::path& t) { return escribirBytes(t, "nuevo"); }));
    EXPECT_EQ(contenido(), "nuevo");
    EXPECT_EQ(archivos(), 1u);
}

TEST_F(ArchivoAtomico, UnFalloDejaElArchivoAnteriorYNingunTemporal) {
    // The writer leaves half a file and reports the failure.
    const auto ec = escribirAtomico(ruta, [](const fs::path& t) {
        EXPECT_TRUE(escribirBytes(t, "a medias"));
        return false;
    });
    EXPECT_EQ(ec, std::make_error_code(std::errc::io_error));
    EXPECT_EQ(contenido(), "anterior");
    EXPECT_EQ(archivos(), 1u);

    // The writer throws after writing part of the file: the exception reaches the caller.
    EXPECT_THROW((void)escribirAtomico(ruta,
                                       [](const fs::path& t) -> bool {
                                           EXPECT_TRUE(escribirBytes(t, "a medias"));
                                           throw std::runtime_error("roto");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(contenido(), "anterior");
    EXPECT_EQ(archivos(), 1u);
}

TEST_F(ArchivoAtomico, UnDestinoQueEsCarpetaNoSePisa) {
    const fs::path sub = carpeta / "sub";
    fs::create_directories(sub / "dentro");
    const auto ec = escribirAtomico(sub, [](const fs::path& t) { return escribirBytes(t, "x"); });
    EXPECT_TRUE(ec);
    EXPECT_TRUE(fs::is_directory(sub / "dentro"));
    EXPECT_EQ(archivos(), 2u);  // the target and the folder, no temporary
}

}  // namespace
