// The host's desktop stand-in: the sample shown, a broken file refused with
// a notice and the project untouched, save and reopen, the close question.
#include <gtest/gtest.h>

#include <fstream>

#include "apps/qv4z/marcoQv4z.h"
#include "comun/entornoPrueba.h"
#include "comun/ventanas.h"

namespace fs = std::filesystem;

namespace {

fs::path ejemplo() {
    return fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" /
           "bloque-viviendas-medina-del-campo.qiv";
}

struct Qv4z : ::testing::Test {
    apps::qv4z::MarcoQv4z* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    pruebas::CarpetaTemporal carpeta;
    const fs::path dir = carpeta.ruta();
    void TearDown() override {
        m->modificado = false;
        m->Destroy();
        pruebas::drenar();
    }
};

}  // namespace

TEST_F(Qv4z, MuestraElEjemploYLoCaptura) {
    ASSERT_TRUE(m->abrir(ejemplo()));
    // The project by its name; the file in the title.
    EXPECT_TRUE(m->resumen()->GetLabel().StartsWith("Proyecto: Residencial Las Eras\n"));
    EXPECT_EQ(m->GetTitle(), "QV4Z - bloque-viviendas-medina-del-campo.qiv");
    EXPECT_GT(m->arbol()->GetCount(), 10u);
    pruebas::capturar(*m, "qv4zEjemplo");
}

TEST_F(Qv4z, UnArchivoRotoSeAvisaYElProyectoQuedaIntacto) {
    pruebas::RespondedorDialogos r;
    ASSERT_TRUE(m->abrir(ejemplo()));
    const auto antes = m->ventana().panelEnvolvente->datos().repr();
    for (const char* contenido : {"", "no es un proyecto", "(lp0\nI1\n"}) {
        fs::path roto = dir / "roto.qiv";
        std::ofstream(roto, std::ios::binary) << contenido;
        EXPECT_FALSE(m->abrir(roto));
        EXPECT_EQ(m->ventana().panelEnvolvente->datos().repr(), antes);
        EXPECT_EQ(m->ventana().filename.str(), ejemplo().string());
    }
    ASSERT_EQ(r.vistos.size(), 3u);
    EXPECT_NE(r.vistos[0].mensaje.find("roto.qiv"), std::string::npos);
    EXPECT_FALSE(m->abrir(dir / "no-existe.qiv"));
}

TEST_F(Qv4z, GuardarYVolverAAbrirDaElMismoProyecto) {
    ASSERT_TRUE(m->abrir(ejemplo()));
    const auto envolvente = m->ventana().panelEnvolvente->datos().repr();
    const auto generales = m->ventana().panelDatosGenerales->datos().repr();
    ASSERT_TRUE(m->guardar(dir / "copia.qiv"));
    m->ventana().OnMenuFileOpenNuevo();
    ASSERT_TRUE(m->abrir(dir / "copia.qiv"));
    EXPECT_EQ(m->ventana().panelEnvolvente->datos().repr(), envolvente);
    EXPECT_EQ(m->ventana().panelDatosGenerales->datos().repr(), generales);
}

TEST_F(Qv4z, LosDialogosDeArchivoEmpiezanEnLaCarpetaDelProyecto) {
    std::error_code ec;
    EXPECT_EQ(m->carpetaDialogo(), fs::current_path(ec));
    EXPECT_TRUE(m->resumen()->GetLabel().StartsWith("Proyecto: Proyecto nuevo\n"));
    fs::create_directory(dir / "obra");
    fs::copy_file(ejemplo(), dir / "obra" / "p.qiv");
    ASSERT_TRUE(m->abrir(dir / "obra" / "p.qiv"));
    EXPECT_EQ(m->carpetaDialogo(), dir / "obra");
}

TEST_F(Qv4z, CerrarConCambiosPregunta) {
    pruebas::RespondedorDialogos r(false);
    EXPECT_TRUE(m->puedeCerrar());
    m->modificado = true;
    EXPECT_FALSE(m->puedeCerrar());
    r.respuesta = true;
    EXPECT_TRUE(m->puedeCerrar());
    EXPECT_EQ(r.vistos.size(), 2u);
}
