#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"
#include "plataforma/qv4z/archivoAtomico/carpetasEnUso.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comun/entornoPrueba.h"
#include "comun/limiteTamanoArchivo.h"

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
    EXPECT_FALSE(
        escribirAtomico(ruta, [](const fs::path& t) { return escribirBytes(t, "nuevo"); }));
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

// A pid that no process has now: a child that has ended.
long pidTerminado() {
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ::waitpid(hijo, nullptr, 0);
    return hijo;
}

// A writer killed before it moved its file into place leaves it behind; the next write of the
// same target removes it, and nothing else: not a live writer's file, not another target's, not
// a name that only looks like one.
TEST_F(ArchivoAtomico, LosRestosDeUnEscritorMuertoSeQuitanAlEscribirDeNuevo) {
    const std::string muerto = std::to_string(pidTerminado());
    const std::string vivo = std::to_string(::getppid());
    const std::vector<std::string> restos = {
        "proyecto.qiv.tmp" + muerto + "-0", "proyecto.qiv.tmp" + muerto + "-3.tmp" + muerto + "-4"};
    // This process's own: a number its writes do not reach, whatever ran before in it.
    const std::string propio = "proyecto.qiv.tmp" + std::to_string(::getpid()) + "-99999";
    const std::vector<std::string> ajenos = {"proyecto.qiv.tmp" + vivo + "-0",
                                             propio,
                                             "otro.qiv.tmp" + muerto + "-0",
                                             "proyecto.qiv.tmp" + muerto + "-0.bak",
                                             "proyecto.qiv.tmp" + muerto,
                                             "proyecto.qiv.tmpx-0",
                                             "proyecto.qiv.tmp" + muerto + "-0-1",
                                             "proyecto.qiv"};
    for (const auto& n : restos) ASSERT_TRUE(escribirBytes(carpeta / n, "resto"));
    for (const auto& n : ajenos) ASSERT_TRUE(escribirBytes(carpeta / n, "ajeno"));
    fs::create_directory(carpeta / ("proyecto.qiv.tmp" + muerto + "-7"));

    EXPECT_FALSE(
        escribirAtomico(ruta, [](const fs::path& t) { return escribirBytes(t, "nuevo"); }));
    for (const auto& n : restos) EXPECT_FALSE(fs::exists(carpeta / n)) << n;
    for (const auto& n : ajenos) EXPECT_TRUE(fs::exists(carpeta / n)) << n;
    EXPECT_TRUE(fs::is_directory(carpeta / ("proyecto.qiv.tmp" + muerto + "-7")));
    EXPECT_EQ(contenido(), "nuevo");
}

// A name as long as a folder takes: its temporary files have names the folder takes too, and
// those of a writer killed while writing go at the next write.
TEST_F(ArchivoAtomico, UnNombreLargoSeEscribeYSusRestosSeQuitan) {
    const fs::path largo = carpeta / std::string(250, 'n');
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // Killed once its temporary file is written.
        (void)escribirAtomico(largo, [](const fs::path& t) -> bool {
            ::_exit(escribirBytes(t, "a medias") ? 0 : 1);
        });
        ::_exit(2);
    }
    int estado = -1;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_EQ(archivos(), 2u);  // the other target and the temporary file
    EXPECT_FALSE(
        escribirAtomico(largo, [](const fs::path& t) { return escribirBytes(t, "nuevo"); }));
    std::ifstream f(largo, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "nuevo");
    EXPECT_EQ(archivos(), 2u);  // both targets
}

// A full disk, a folder taken away meanwhile, a path too long are said as such, not as a generic
// input/output error, and a failure that names the temporary file is given as one about the
// target.
TEST_F(ArchivoAtomico, ElMotivoDelFalloNombraElArchivoDelUsuario) {
    for (const int numero : {ENOSPC, ENOENT, ENAMETOOLONG}) {
        const auto ec = escribirAtomico(ruta, [numero](const fs::path&) {
            errno = numero;
            return false;
        });
        EXPECT_EQ(ec, std::error_code(numero, std::generic_category()));
    }
    try {
        (void)escribirAtomico(ruta, [](const fs::path& t) -> bool {
            // A writer that writes its file through another atomic write.
            lanzarFallo(t.string() + ".tmp1-2", std::error_code(ENOSPC, std::generic_category()));
        });
        ADD_FAILURE() << "sin error";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.path1(), ruta);
        EXPECT_EQ(e.code(), std::error_code(ENOSPC, std::generic_category()));
    }
    EXPECT_EQ(contenido(), "anterior");
    EXPECT_EQ(archivos(), 1u);
}

// A copy takes every byte over a longer file; a failure names the file at fault with the
// system's own reason: a write past what the disk takes is not said as an input/output error.
TEST_F(ArchivoAtomico, LaCopiaDiceElMotivoDelSistema) {
    const fs::path copia = carpeta / "copia.dat";
    ASSERT_TRUE(escribirBytes(copia, "un contenido más largo que el anterior"));
    copiarBytes(ruta, copia);
    std::ifstream f(copia, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "anterior");

    const auto fallo = [](const fs::path& desde, const fs::path& hasta) {
        try {
            copiarBytes(desde, hasta);
        } catch (const fs::filesystem_error& e) {
            return std::pair{e.path1(), e.code().value()};
        }
        return std::pair{fs::path(), 0};
    };
    EXPECT_EQ(fallo(carpeta / "no-esta", copia), std::pair(carpeta / "no-esta", ENOENT));
    ASSERT_TRUE(escribirBytes(ruta, std::string(64 * 1024, 'x')));
    {
        const pruebas::LimiteTamanoArchivo limite(4096);
        EXPECT_EQ(fallo(ruta, copia), std::pair(copia, EFBIG));
    }
}

// A folder another process holds for the whole of its run (a catalogue load's flock of it) is
// taken in use at once, not when that one lets it go, and the mark still keeps it from a third
// process that made it and, failing, takes away what it made.
TEST(CarpetasEnUso, UnaCarpetaQueOtroTieneSeUsaSinEsperarYNadieLaQuita) {
    pruebas::CarpetaTemporal tmp;
    const fs::path c = tmp.ruta() / "documentos";
    int hecha[2], quitar[2], tenida[2], soltar[2];
    for (int* p : {hecha, quitar, tenida, soltar}) ASSERT_EQ(::pipe(p), 0);
    char x = 'x';
    // The one that makes it, and takes away what it made when told.
    const pid_t quien = ::fork();
    ASSERT_GE(quien, 0);
    if (quien == 0) {
        usarCarpeta(c);
        if (::write(hecha[1], &x, 1) != 1 || ::read(quitar[0], &x, 1) != 1) ::_exit(2);
        quitarCarpetasHechasVacias();
        ::_exit(0);
    }
    ASSERT_EQ(::read(hecha[0], &x, 1), 1);
    // The load: it holds the folder until told, 5 s at most.
    const pid_t carga = ::fork();
    ASSERT_GE(carga, 0);
    if (carga == 0) {
        const int fd = ::open(c.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(tenida[1], &x, 1) != 1) ::_exit(2);
        pollfd hasta{soltar[0], POLLIN, 0};
        ::poll(&hasta, 1, 5000);
        ::_exit(0);
    }
    ASSERT_EQ(::read(tenida[0], &x, 1), 1);
    usarCarpeta(c);
    const int mia = ::open(c.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_NE(::flock(mia, LOCK_EX | LOCK_NB), 0) << "la carga ya la había soltado";
    ::close(mia);
    // The load ends, then the other takes away what it made.
    for (const auto& [aviso, p] : {std::pair{soltar[1], carga}, std::pair{quitar[1], quien}}) {
        EXPECT_EQ(::write(aviso, &x, 1), 1);
        int estado = -1;
        ::waitpid(p, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    }
    EXPECT_TRUE(fs::is_directory(c));
    for (int* p : {hecha, quitar, tenida, soltar})
        for (int i : {0, 1}) ::close(p[i]);
}

}  // namespace
