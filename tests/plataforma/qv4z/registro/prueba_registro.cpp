/*
 * Checks how a locale name is reduced to a language code, which source decides the language in
 * use, and that the translation function returns its text unchanged. A language fixed by call
 * outranks the environment, and "es" is the answer when the deciding source yields no usable
 * language.
 */
#include "plataforma/qv4z/registro/registro.h"

#include <gtest/gtest.h>

#include "tests/comun/entornoPrueba.h"

namespace qr = qv4z::registro;

TEST(Registro, IdiomaDeLocale) {
    // The encoding and the modifier are dropped and the case is normalised, so "EU_es" becomes
    // "eu_ES".
    const std::pair<const char*, std::optional<std::string>> casos[] = {
        {"es", "es"},
        {"en_GB.UTF-8", "en_GB"},
        {"ca_ES@valencia", "ca_ES"},
        {"EU_es", "eu_ES"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"../../etc", std::nullopt},  // ends up in a folder path: letters only
        {"es_ES/..", std::nullopt},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(qr::idiomaDeLocale(entrada), esperado) << "entrada: " << entrada;
}

TEST(Registro, LeerIdiomaSigueElOrdenYCaeEnEs) {
    pruebas::Entorno e;
    // Clears the environment variables and the fixed language first, so the settings of the
    // machine running the test cannot decide the result.
    for (const char* v : {"QV4Z_IDIOMA", "LC_ALL", "LC_MESSAGES", "LANG"}) e.fijar(v, std::nullopt);
    qr::fijarIdioma(std::nullopt);
    EXPECT_EQ(qr::leerIdioma(), "es");

    e.fijar("LANG", "en_US.UTF-8");
    EXPECT_EQ(qr::leerIdioma(), "en_US");
    e.fijar("LC_ALL", "C.UTF-8");  // the first variable set decides, even when it names no language
    EXPECT_EQ(qr::leerIdioma(), "es");
    e.fijar("QV4Z_IDIOMA", "ca");
    EXPECT_EQ(qr::leerIdioma(), "ca");
    qr::fijarIdioma("gl");
    EXPECT_EQ(qr::leerIdioma(), "gl");
    // An unusable fixed language gives "es" and does not fall through to the "ca" still set in
    // QV4Z_IDIOMA.
    qr::fijarIdioma("../x");
    EXPECT_EQ(qr::leerIdioma(), "es");
    // Removes the fixed language, which outlives single calls, so it does not reach a later test.
    qr::fijarIdioma(std::nullopt);
}

TEST(Registro, TraduccionDelAnfitrionEsLaIdentidad) {
    EXPECT_EQ(qr::_("Fachada"), "Fachada");
    EXPECT_EQ(qr::_(""), "");
}
