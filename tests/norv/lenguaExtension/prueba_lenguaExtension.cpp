/*
 * Tests reading MO catalogues from bytes and choosing one for a language from an installation
 * folder. The reader's tests build their catalogues in memory with mo(), whole or with single
 * bytes altered; the loading tests copy the compiled catalogues into a temporary folder laid out
 * like an installation. An unchanged text can mean either a missing entry or the Spanish fallback,
 * so the loading tests also check which file was chosen.
 */
#include "norv/lenguaExtension/lenguaExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "tests/comun/entornoPrueba.h"

namespace le = norv::lenguaExtension;
namespace fs = std::filesystem;

namespace {

// Puts a MO file where the catalogue of `idioma` is looked for under an installation folder.
void instalar(const fs::path& directorio, const std::string& plugins, const std::string& idioma,
              const fs::path& mo) {
    // The plug-in folder's name appears twice, as a folder and as the start of the file name:
    // Plugins/norv/Locale/en/LC_MESSAGES/Plugins.norv.mo.
    fs::path dir = directorio / plugins / "norv" / "Locale" / idioma / "LC_MESSAGES";
    fs::create_directories(dir);
    fs::copy_file(mo, dir / (plugins + ".norv.mo"), fs::copy_options::overwrite_existing);
}

void escribir(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a test loads it.
    std::ofstream(p, std::ios::binary) << bytes;
}

// A MO file of the given entries, little or big endian.
std::string mo(const std::vector<std::pair<std::string, std::string>>& e, bool grande = false,
               std::uint32_t revision = 0) {
    std::string r;
    auto u32 = [&](std::uint32_t v) {
        // The bytes go out one by one, so the result does not depend on the machine's own order:
        // shifts 24, 16, 8, 0 for big endian and 0, 8, 16, 24 for little.
        for (int k = 0; k < 4; ++k) {
            int desplaza = grande ? 24 - 8 * k : 8 * k;
            r += static_cast<char>((v >> desplaza) & 0xff);
        }
    };
    const auto n = static_cast<std::uint32_t>(e.size());
    // The header takes seven 32-bit words, 28 bytes, and each table 8 bytes per entry, a length
    // and an offset. With two entries the tables start at 28 and 44 and the texts at 60.
    const std::uint32_t tOrig = 28, tTrad = 28 + 8 * n;
    std::uint32_t pos = 28 + 16 * n;
    std::string cadenas;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> orig, trad;
    for (const auto& [id, _] : e) {
        // The length leaves out the closing NUL, though the NUL is written. Offsets count from the
        // start of the file, so pos is added to the place within cadenas.
        orig.emplace_back(id.size(), pos + cadenas.size());
        cadenas += id + '\0';
    }
    for (const auto& [_, tr] : e) {
        trad.emplace_back(tr.size(), pos + cadenas.size());
        cadenas += tr + '\0';
    }
    // The words are the format's magic number, revision, entry count, the offsets of both tables,
    // and a hash table of size 0, which the format allows.
    u32(0x950412de), u32(revision), u32(n), u32(tOrig), u32(tTrad), u32(0), u32(0);
    for (auto [l, p] : orig) u32(l), u32(p);
    for (auto [l, p] : trad) u32(l), u32(p);
    return r + cadenas;
}

const std::string kCabecera = "Content-Type: text/plain; charset=UTF-8\n";

}  // namespace

TEST(CatalogoMo, LeeAmbosOrdenesDeBytesYDejaLoQueNoEsMensajeSimple) {
    for (bool grande : {false, true}) {
        // The explicit length 8 keeps the NUL inside the plural entry's id, which a plain literal
        // would lose. Neither that entry nor the header is counted, so the size is 1.
        auto c = le::CatalogoMo::desdeBytes(
            mo({{"", kCabecera}, {"Sí", "Yes"}, {std::string("uno\0unos", 8), "one\0ones"}},
               grande),
            "prueba");
        EXPECT_EQ(c.traducir("Sí"), "Yes");
        EXPECT_EQ(c.traducir("uno"), "uno");  // plural entry
        EXPECT_EQ(c.traducir(""), "");        // never the header
        EXPECT_EQ(c.traducir("otro"), "otro");
        EXPECT_EQ(c.size(), 1u);
    }
}

TEST(CatalogoMo, ArchivosRotosDanErrorClaro) {
    std::string bueno = mo({{"", kCabecera}, {"a", "b"}});
    // bueno is 106 bytes long: 60 of header and tables, then texts of 1, 2, 41 and 2 bytes with
    // their NULs. In little endian each change below hits an offset's lowest byte, turning 28 and
    // 61 into 127, past the end.
    std::string tablaFuera = bueno, textoFuera = bueno;
    tablaFuera[12] = '\x7f';          // original table offset far beyond the end
    textoFuera[28 + 8 + 4] = '\x7f';  // offset of the second original text beyond the end
    // Each input gets past the checks before the one it is meant for: 40 characters are long
    // enough to be a header but lack the magic number, and 30 bytes hold the header but not the
    // tables, which end at 60. The revision's major number is in its upper 16 bits, hence the
    // shift.
    const std::pair<std::string, const char*> casos[] = {
        {"", "demasiado corto"},
        {std::string(40, 'x'), "no es un catálogo MO"},
        {mo({{"a", "b"}}, false, 2u << 16), "revisión"},
        {bueno.substr(0, 30), "tablas fuera"},
        {tablaFuera, "tablas fuera"},
        {textoFuera, "texto fuera"},
        {mo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}}), "iso-8859-1"},
        {mo({{"", kCabecera}, {"a", "\xe9"}}), "UTF-8"},
        {mo({{"", kCabecera}, {"a", "\xed\xa0\x80"}}), "UTF-8"},  // surrogate
        {mo({{"", kCabecera}, {"a", "\xc0\xaf"}}), "UTF-8"},      // overlong
    };
    for (const auto& [bytes, fragmento] : casos) {
        try {
            le::CatalogoMo::desdeBytes(bytes, "roto.mo");
            ADD_FAILURE() << "sin error: " << fragmento;
        } catch (const le::ErrorCatalogo& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("roto.mo"), std::string::npos) << m;
            EXPECT_NE(m.find(fragmento), std::string::npos) << m;
        }
    }
}

TEST(LenguaExtension, ExpandirIdioma) {
    using V = std::vector<std::string>;
    EXPECT_EQ(le::expandirIdioma("es"), V{"es"});
    EXPECT_EQ(le::expandirIdioma("en_GB"), (V{"en_GB", "en"}));
    // Most specific first: the codeset is dropped before the territory, and the modifier last, so
    // every form with @valencia comes before those without it.
    EXPECT_EQ(le::expandirIdioma("ca_ES.UTF-8@valencia"),
              (V{"ca_ES.UTF-8@valencia", "ca_ES@valencia", "ca.UTF-8@valencia", "ca@valencia",
                 "ca_ES.UTF-8", "ca_ES", "ca.UTF-8", "ca"}));
}

// Through the real compiled catalogues: the Spanish one the build ships and a small English one.
TEST(LenguaExtension, TraduceConElIdiomaDelAnfitrionOCaeEnEspanol) {
    pruebas::CarpetaTemporal tmp;
    const fs::path inst = tmp.ruta();
    instalar(inst, "Plugins", "es", NORV_MO_ES);
    instalar(inst, "Plugins", "en", NORV_MO_EN);

    struct Caso {
        const char* idioma;
        const char* texto;
        const char* esperado;
        const char* carpeta;
    };
    // The last field is the language folder the catalogue must come from. It tells "Aviso",
    // missing from the English catalogue, from "Siguiente" asked for in "de", which fell back to
    // Spanish: both come back unchanged.
    const Caso casos[] = {
        {"en", "Siguiente", "Next", "en"},
        {"en_GB", "Atrás", "Back", "en"},  // general form of the code
        {"en", "\n   Análisis energético de la inversión\n",
         "\n   Energy analysis of the investment\n", "en"},
        {"en", "Aviso", "Aviso", "en"},        // not in the catalogue: unchanged
        {"en", "Editar", "Editar", "en"},      // only under a context
        {"en", "Eliminar", "Eliminar", "en"},  // fuzzy entries are not compiled
        {"de", "Siguiente", "Siguiente", "es"},
        {"es", "¿Desea salir del complemento?", "¿Desea salir del complemento?", "es"},
        {"C", "Siguiente", "Siguiente", "es"},
        {"../en", "Siguiente", "Siguiente", "es"},  // never a folder outside Locale
        {"", "Siguiente", "Siguiente", "es"},
    };
    for (const auto& c : casos) {
        auto l = le::cargarLengua(c.idioma, inst, "Plugins");
        EXPECT_EQ(l.t.traducir(c.texto), c.esperado) << c.idioma << ": " << c.texto;
        // Two steps up from the file, past LC_MESSAGES, is the language folder.
        EXPECT_EQ(l.archivo.parent_path().parent_path().filename(), c.carpeta) << c.idioma;
        EXPECT_EQ(l.DirectorioTraduccionPlugins, inst / "Plugins" / "norv" / "Locale");
        EXPECT_EQ(l.dominio, "Plugins.norv");
    }
}

TEST(LenguaExtension, CatalogoIlegibleDelUsuarioCaeEnEspanol) {
    pruebas::CarpetaTemporal tmp;
    instalar(tmp.ruta(), "Plugins", "es", NORV_MO_ES);
    escribir(tmp.ruta() / "Plugins/norv/Locale/en/LC_MESSAGES/Plugins.norv.mo", "basura");
    auto l = le::cargarLengua("en", tmp.ruta(), "Plugins");
    // The path is the real check here, since the Spanish catalogue translates "Siguiente" to
    // itself.
    EXPECT_EQ(l.archivo, tmp.ruta() / "Plugins/norv/Locale/es/LC_MESSAGES/Plugins.norv.mo");
    EXPECT_EQ(l.t.traducir("Siguiente"), "Siguiente");
}

TEST(LenguaExtension, ModoDesarrolladorUsaSuCarpetaYSuDominio) {
    pruebas::CarpetaTemporal tmp;
    instalar(tmp.ruta(), "Plugins_Norv", "en", NORV_MO_EN);
    instalar(tmp.ruta(), "Plugins_Norv", "es", NORV_MO_ES);
    auto l = le::cargarLengua("en", tmp.ruta(), "Plugins_Norv");
    EXPECT_EQ(l.dominio, "Plugins_Norv.norv");
    EXPECT_EQ(l.archivo,
              tmp.ruta() / "Plugins_Norv/norv/Locale/en/LC_MESSAGES/Plugins_Norv.norv.mo");
    EXPECT_EQ(l.t.traducir("Siguiente"), "Next");
    // The normal domain's file in the developer folder is not the developer catalogue.
    pruebas::CarpetaTemporal otra;
    instalar(otra.ruta(), "Plugins", "es", NORV_MO_ES);
    // Only Plugins/norv exists in this installation, so the lookup under Plugins_Norv finds no
    // Spanish catalogue to fall back on and throws.
    EXPECT_THROW(le::cargarLengua("es", otra.ruta(), "Plugins_Norv"), le::ErrorCatalogo);
}

TEST(LenguaExtension, SinCatalogoEspanolErrorClaro) {
    pruebas::CarpetaTemporal tmp;
    instalar(tmp.ruta(), "Plugins", "en", NORV_MO_EN);
    // The damaged case goes last because the file it writes stays in the folder, and the first two
    // need it absent. The English catalogue is installed throughout and must not be taken as a
    // substitute.
    const std::pair<const char*, bool> casos[] = {{"de", false}, {"es", false}, {"es", true}};
    for (const auto& [idioma, roto] : casos) {
        if (roto) escribir(tmp.ruta() / "Plugins/norv/Locale/es/LC_MESSAGES/Plugins.norv.mo", "x");
        try {
            le::cargarLengua(idioma, tmp.ruta(), "Plugins");
            ADD_FAILURE() << "sin error: " << idioma;
        } catch (const le::ErrorCatalogo& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("catálogo de mensajes \"es\""), std::string::npos) << m;
            EXPECT_NE(m.find("Locale/es/LC_MESSAGES/Plugins.norv.mo"), std::string::npos) << m;
        }
    }
}
