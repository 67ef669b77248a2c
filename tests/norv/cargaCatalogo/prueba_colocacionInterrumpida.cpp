// A load killed while it puts its pictures in place or renames its database, by SIGKILL as a
// user or the system kills it: a child of the test process runs the start-up and kills itself
// at the file move that reaches the point. Every file move of the program goes through the
// rename below, which does nothing else unless a child has armed it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

#include "norv/estadoComun/estadoComun.h"
#include "tests/norv/cargaCatalogo/entornoCatalogo.h"

namespace pruebasNorv {
namespace {

namespace cc = norv::cargaCatalogo;
using Via = cc::ResultadoInicio::Via;

// Where the child kills itself: after the n-th picture a load puts in place, just before or
// just after the rename of the database's working copy, or after the n-th picture a start-up
// puts back from where a dead load set it aside.
enum class Punto { ninguno, imagenColocada, antesDeLaBase, trasLaBase, imagenDevuelta };

struct Muerte {
    Punto punto = Punto::ninguno;
    int n = 0;
    std::string rutaBD;
};
Muerte muerteArmada;  // in the child only

// A move out of the folder `carpeta` of a load's hidden folder into the picture folder.
bool salidaDeUnaCarga(const fs::path& desde, const fs::path& hasta, const char* carpeta) {
    return desde.parent_path().filename() == carpeta &&
           desde.parent_path().parent_path().filename().string().starts_with(".norv-carga-") &&
           hasta.parent_path() == desde.parent_path().parent_path().parent_path();
}

int renombrarOMorir(int (*real)(const char*, const char*), const char* desde, const char* hasta) {
    Muerte& m = muerteArmada;
    const bool base =
        m.punto != Punto::ninguno && hasta == m.rutaBD && std::string(desde) == m.rutaBD + ".nuevo";
    if (base && m.punto == Punto::antesDeLaBase) ::raise(SIGKILL);
    const int r = real(desde, hasta);
    const bool contada =
        (m.punto == Punto::imagenColocada && salidaDeUnaCarga(desde, hasta, "descarga")) ||
        (m.punto == Punto::imagenDevuelta && salidaDeUnaCarga(desde, hasta, "anteriores"));
    if ((base && m.punto == Punto::trasLaBase) || (contada && --m.n == 0)) ::raise(SIGKILL);
    return r;
}

}  // namespace
}  // namespace pruebasNorv

extern "C" int rename(const char* desde, const char* hasta) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return pruebasNorv::renombrarOMorir(real, desde, hasta);
}

namespace pruebasNorv {
namespace {

class CargaMuerta : public EntornoCatalogo {
  protected:
    // `carga` run in a child process that kills itself at the n-th move of `punto`: whether it
    // died there.
    bool matarEn(Punto punto, int n, const std::function<void()>& carga) {
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            muerteArmada = {punto, n, a.rutaBD.string()};
            try {
                carga();
            } catch (...) {
            }
            ::_exit(0);
        }
        int estado = 0;
        return hijo > 0 && ::waitpid(hijo, &estado, 0) == hijo && WIFSIGNALED(estado) &&
               WTERMSIG(estado) == SIGKILL;
    }
    bool matarLaCargaEn(Punto punto, int n = 1) {
        return matarEn(punto, n, [this] {
            ProgresoAnotado p;
            cc::getInformacionBD(a, p);
        });
    }
    // Each of the snapshot's pictures under `a` by how many zero bytes follow the snapshot's
    // (the test server's padding of the version it served), -1 where it is not one of those.
    std::map<fs::path, int> rellenos() const {
        std::map<fs::path, int> r;
        for (const auto& [origen, destino] : imagenesInstantanea(a)) {
            const std::string b = bytes(destino), o = bytes(origen);
            const bool suya = b.starts_with(o) && b.find_first_not_of('\0', o.size()) == b.npos;
            r[destino] = suya ? static_cast<int>(b.size() - o.size()) : -1;
        }
        return r;
    }
    std::map<fs::path, int> todasCon(int relleno) const {
        auto r = rellenos();
        for (auto& [destino, n] : r) n = relleno;
        return r;
    }
    int cuantasCon(int relleno) const {
        int n = 0;
        for (const auto& [destino, r] : rellenos()) n += r == relleno;
        return n;
    }
};

// The catalogue in use, 2027.1, downloaded with its pictures (the server's padding of 3 bytes),
// and the server then holding 2028.1 (7 bytes).
constexpr int kRellenoEnUso = 3, kRellenoNueva = 7;

struct PuntoDeMuerte {
    const char* nombre;
    Punto punto;
    int n;
    int nuevasAlMorir;  // pictures of 2028.1 in place when it dies; -1: all
    bool tomada;        // whether 2028.1's database was in place
    // The first start-up after it is killed too, after putting back this many pictures (0: it
    // is not).
    int devueltasAlMorirOtraVez = 0;
};

void PrintTo(const PuntoDeMuerte& c, std::ostream* os) {
    *os << c.nombre;
}

class PuntosDeMuerte : public CargaMuerta,
                       public ::testing::WithParamInterface<std::tuple<PuntoDeMuerte, bool>> {};

// A download killed while its pictures go in place, before its database is renamed over the one
// in use, or just after: the next start-up, without a server or with one, finds one catalogue
// whole with its own pictures byte for byte: the one in use with those the dead load set aside
// put back where its database was not taken, the new one with its own where it was; a start-up
// killed while it puts them back leaves the rest to the next one. Nothing is left apart, and the
// server's is the only warning.
TEST_P(PuntosDeMuerte, DejanUnCatalogoEnteroConSusImagenes) {
    const auto& [c, enLinea] = GetParam();
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    s.fijarRellenoImagenes(kRellenoEnUso);
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
    const std::string enUso = bytes(a.rutaBD);
    s.fijarVersion("2028.1");
    s.fijarRellenoImagenes(kRellenoNueva);
    ASSERT_TRUE(matarLaCargaEn(c.punto, c.n));
    // What the kill left: pictures of 2028.1 over those of 2027.1.
    const int todas = static_cast<int>(rellenos().size());
    EXPECT_EQ(cuantasCon(kRellenoNueva), c.nuevasAlMorir < 0 ? todas : c.nuevasAlMorir);
    EXPECT_EQ(bytes(a.rutaBD) == enUso, !c.tomada);

    const auto servidorDeLaPrueba = a;
    if (c.devueltasAlMorirOtraVez) {
        sinServidor();
        ASSERT_TRUE(matarLaCargaEn(Punto::imagenDevuelta, c.devueltasAlMorirOtraVez));
        a = servidorDeLaPrueba;
    }
    if (!enLinea) sinServidor();
    log.str("");
    const auto r = cc::getInformacionBD(a, p);
    const bool nueva = c.tomada || enLinea;
    EXPECT_EQ(r.via, !c.tomada && enLinea ? Via::descarga : Via::local);
    EXPECT_EQ(norv::estadoComun::vg().versionActualBD, nueva ? "2028.1" : "2027.1");
    if (!nueva) {
        EXPECT_EQ(bytes(a.rutaBD), enUso);
    }
    EXPECT_EQ(rellenos(), todasCon(nueva ? kRellenoNueva : kRellenoEnUso));
    EXPECT_EQ(r.imagenesFallidas, 0);
    EXPECT_EQ(avisos(), enLinea ? 0 : 1) << log.str();
    esperarSinApartadas(a);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo, PuntosDeMuerte,
    ::testing::Combine(
        ::testing::Values(PuntoDeMuerte{"TrasLaPrimeraImagen", Punto::imagenColocada, 1, 1, false},
                          PuntoDeMuerte{"TrasTodasLasImagenes", Punto::antesDeLaBase, 0, -1, false},
                          PuntoDeMuerte{"TrasLaBase", Punto::trasLaBase, 0, -1, true},
                          PuntoDeMuerte{"YAlDevolverLas", Punto::antesDeLaBase, 0, -1, false, 5}),
        ::testing::Bool()),
    [](const auto& i) {
        return std::string(std::get<0>(i.param).nombre) +
               (std::get<1>(i.param) ? "ConServidor" : "SinServidor");
    });

// A picture a dead load set aside that cannot be put back (here a folder stands in its place)
// goes: without a server the start-up says it is missing, beside the catalogue whole but for it,
// and the next one that reaches the server fetches it.
TEST_F(CargaMuerta, UnaImagenApartadaQueNoVuelveSeDiceYLlegaConElServidor) {
    auto& s = conServidor();
    s.fijarVersion("2027.1");
    s.fijarRellenoImagenes(kRellenoEnUso);
    ProgresoAnotado p;
    ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
    s.fijarVersion("2028.1");
    s.fijarRellenoImagenes(kRellenoNueva);
    ASSERT_TRUE(matarLaCargaEn(Punto::antesDeLaBase));
    const fs::path imagen = a.DirectorioImagenesLibreriaMateriales / "norv_lm35.png";
    for (const auto& e : fs::directory_iterator(a.DirectorioImagenesLibreriaMateriales)) {
        const fs::path apartada = e.path() / "anteriores" / imagen.filename();
        if (!fs::exists(apartada)) continue;
        fs::remove(apartada);
        fs::create_directories(apartada / "dentro");
    }

    const auto enLinea = a;
    sinServidor();
    const auto r = cc::getInformacionBD(a, p);
    EXPECT_EQ(r.via, Via::local);
    EXPECT_EQ(r.imagenesFallidas, 1);
    EXPECT_NE(log.str().find(kAvisoFaltaUnaImagen), std::string::npos) << log.str();
    auto esperadas = todasCon(kRellenoEnUso);
    esperadas[imagen] = -1;
    EXPECT_EQ(rellenos(), esperadas);
    EXPECT_FALSE(fs::exists(imagen));
    esperarSinApartadas(a);

    a = enLinea;
    s.fijarVersion("2027.1");
    s.fijarRellenoImagenes(kRellenoEnUso);
    EXPECT_EQ(cc::getInformacionBD(a, p).imagenesDescargadas, 1);
    EXPECT_EQ(rellenos(), todasCon(kRellenoEnUso));
}

// Two documents folders of one installation share its material pictures. A download into one
// killed before or after its database's rename: a start-up on the other, without a server,
// decides for the dead load's database, not its own (the material pictures of 2027.1 put back,
// or 2028.1's kept), and leaves the dead load's hidden folders of the first documents folder to
// its own start-up, which then finds its catalogue whole.
TEST_F(CargaMuerta, UnaCargaMuertaSeDeshaceParaSuBaseDesdeOtraCarpetaDeDocumentos) {
    auto& s = conServidor();
    const auto primera = a;
    auto otra = a;
    otra.rutaBD = dir / "otra" / "bbdd.dat";
    otra.DirectorioImagenesVistas = dir / "otra" / "norv" / "vistas";
    otra.DirectorioImagenesProductos = dir / "otra" / "norv" / "productos";
    otra.DirectorioImagenesInforme = dir / "otra" / "norv" / "informe";
    for (const bool tomada : {false, true}) {
        SCOPED_TRACE(tomada ? "tomada" : "sin tomar");
        fs::remove_all(dir / "doc");
        fs::remove_all(dir / "otra");
        fs::remove_all(dir / "qiv");
        s.fijarVersion("2027.1");
        s.fijarRellenoImagenes(kRellenoEnUso);
        ProgresoAnotado p;
        for (const auto& ajustes : {primera, otra}) {
            a = ajustes;
            ASSERT_EQ(cc::getInformacionBD(a, p).via, Via::descarga) << log.str();
        }
        s.fijarVersion("2028.1");
        s.fijarRellenoImagenes(kRellenoNueva);
        a = primera;
        ASSERT_TRUE(matarLaCargaEn(tomada ? Punto::trasLaBase : Punto::antesDeLaBase));

        a = otra;
        sinServidor();
        EXPECT_EQ(cc::getInformacionBD(a, p).via, Via::local);
        auto esperadas = todasCon(kRellenoEnUso);
        for (auto& [destino, n] : esperadas)
            if (destino.parent_path() == a.DirectorioImagenesLibreriaMateriales)
                n = tomada ? kRellenoNueva : kRellenoEnUso;
        EXPECT_EQ(rellenos(), esperadas);
        esperarSinApartadas(a);
        std::error_code e;
        int ocultas = 0;
        for (fs::directory_iterator it(primera.DirectorioImagenesVistas, e), fin; !e && it != fin;
             it.increment(e))
            ocultas += it->path().filename().string().starts_with(".norv-carga-");
        EXPECT_EQ(ocultas, 1);

        a = primera;
        sinServidor();
        EXPECT_EQ(cc::getInformacionBD(a, p).via, Via::local);
        EXPECT_EQ(norv::estadoComun::vg().versionActualBD, tomada ? "2028.1" : "2027.1");
        EXPECT_EQ(rellenos(), todasCon(tomada ? kRellenoNueva : kRellenoEnUso));
        esperarSinApartadas(a);
    }
}

}  // namespace
}  // namespace pruebasNorv
