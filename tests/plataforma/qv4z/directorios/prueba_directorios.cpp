#include "plataforma/qv4z/directorios/directorios.h"

#include <gtest/gtest.h>

#include "tests/comun/entornoPrueba.h"

namespace qd = qv4z::directorios;
namespace fs = std::filesystem;

namespace {

// Every variable the lookup reads, cleared so that the machine's own values do not leak in.
void limpiar(pruebas::Entorno& e) {
    for (const char* v : {"QV4Z_DIRECTORIO", "QV4Z_DIRECTORIO_DOC", "XDG_DATA_HOME",
                          "XDG_DOCUMENTS_DIR", "QV4Z_MODO_DESARROLLADOR"})
        e.fijar(v, std::nullopt);
    qd::fijarDirectorios(std::nullopt, std::nullopt);
    qd::fijarModoDesarrollador(std::nullopt);
}

}  // namespace

TEST(BuscaDirectorios, FijadoAntesQueEntornoYEntornoAntesQueDefecto) {
    pruebas::Entorno e;
    limpiar(e);
    pruebas::CarpetaTemporal casa;
    e.fijar("HOME", casa.ruta().string());

    qd::BuscaDirectorios defecto;
    EXPECT_EQ(defecto.DirectorioDoc, casa.ruta() / "Documents" / "QV4Z");
    // A development build stages the host folder; elsewhere the default lies under the home.
    EXPECT_TRUE(defecto.Directorio.is_absolute());

    e.fijar("QV4Z_DIRECTORIO", (casa.ruta() / "inst").string());
    e.fijar("QV4Z_DIRECTORIO_DOC", (casa.ruta() / "docs").string());
    qd::BuscaDirectorios entorno;
    EXPECT_EQ(entorno.Directorio, casa.ruta() / "inst");
    EXPECT_EQ(entorno.DirectorioDoc, casa.ruta() / "docs");

    qd::fijarDirectorios(casa.ruta() / "a", std::nullopt);
    qd::BuscaDirectorios fijado;
    EXPECT_EQ(fijado.Directorio, casa.ruta() / "a");
    EXPECT_EQ(fijado.DirectorioDoc, casa.ruta() / "docs");
    qd::fijarDirectorios(std::nullopt, std::nullopt);
}

TEST(BuscaDirectorios, RutasRelativasYVaciasYCarpetasXdg) {
    pruebas::Entorno e;
    limpiar(e);
    pruebas::CarpetaTemporal casa;
    e.fijar("HOME", casa.ruta().string());
    e.fijar("QV4Z_DIRECTORIO", "relativa/inst");
    e.fijar("QV4Z_DIRECTORIO_DOC", "");  // empty counts as unset
    e.fijar("XDG_DOCUMENTS_DIR", (casa.ruta() / "Documentos").string());
    qd::BuscaDirectorios d;
    EXPECT_EQ(d.Directorio, fs::current_path() / "relativa" / "inst");
    EXPECT_EQ(d.DirectorioDoc, casa.ruta() / "Documentos" / "QV4Z");
    // Looking folders up never creates them.
    EXPECT_FALSE(fs::exists(d.DirectorioDoc));
}

TEST(ModoDesarrollador, AusenteFalsoOVerdadero) {
    pruebas::Entorno e;
    limpiar(e);
    EXPECT_EQ(qd::modoDesarrollador(), std::nullopt);
    const std::pair<const char*, bool> casos[] = {
        {"0", false},   {"false", false}, {"False", false}, {"0.0", false}, {"1", true},
        {"True", true}, {"None", true},   {"", true},       {"si", true},
    };
    for (const auto& [valor, esperado] : casos) {
        e.fijar("QV4Z_MODO_DESARROLLADOR", valor);
        EXPECT_EQ(qd::modoDesarrollador(), std::optional<bool>(esperado)) << "valor: " << valor;
    }
    qd::fijarModoDesarrollador(false);
    EXPECT_EQ(qd::modoDesarrollador(), std::optional<bool>(false));
    qd::fijarModoDesarrollador(std::nullopt);
}
