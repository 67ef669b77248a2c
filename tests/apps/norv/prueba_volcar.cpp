// norv volcar on a sound and on a broken host project file.
#include "plataforma/qv4z/pickle.h"

#include "tests/apps/norv/ejecutarNorv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

pruebasNorv::Resultado ejecutar(const fs::path& archivo) {
    return pruebasNorv::ejecutarNorv("volcar '" + archivo.string() + "'");
}

class Volcar : public pruebasNorv::ConCarpetaTemporal {};

TEST_F(Volcar, ImprimeCadaRegistro) {
    qv4z::registrarClasesArchivoHost();
    qv4z::EscritorArchivoHost e;
    e.escribir(qv4z::Valor::bytes("QIVv2.1 Residencial"));
    for (int i = 2; i <= 12; ++i) e.escribir(qv4z::Valor::lista({i}));
    auto zona = qv4z::crearObjetoHost({"ventanaSubgrupo", "claseZona"});
    zona->set("nombre", qv4z::Valor::bytes("Planta baja"));
    e.escribir(qv4z::Valor::mapa({{"zona", zona}}));
    e.guardar(dir / "bien.qiv");
    auto r = ejecutar(dir / "bien.qiv");
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_NE(r.salida.find("1 version: 'QIVv2.1 Residencial'"), std::string::npos) << r.salida;
    EXPECT_NE(r.salida.find("12 configuracionInforme: [12]"), std::string::npos) << r.salida;
    EXPECT_NE(r.salida.find("ventanaSubgrupo.claseZona({'nombre': 'Planta baja'})"),
              std::string::npos)
        << r.salida;
    EXPECT_NE(r.salida.find("14 esEdificioExistente: ausente, se toma el valor por defecto"),
              std::string::npos)
        << r.salida;

    // A last record that is there but damaged is an error, not a default.
    std::ofstream(dir / "bien.qiv", std::ios::binary | std::ios::app) << "I0";
    r = ejecutar(dir / "bien.qiv");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.salida.find("registro 14"), std::string::npos) << r.salida;
}

TEST_F(Volcar, ArchivoRotoDaErrorYCodigoUno) {
    std::ofstream(dir / "roto.qiv", std::ios::binary) << "S'QIVv2'\r\n.(lp0\r\nI1\r\nx.";
    auto r = ejecutar(dir / "roto.qiv");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.salida.find("registro 2 (datosAdmin): código de operación 0x78 desconocido o no "
                            "admitido (en el byte 21)"),
              std::string::npos)
        << r.salida;
    r = ejecutar(dir / "no-existe.qiv");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.salida.find("no-existe.qiv»: no existe\n"), std::string::npos) << r.salida;
}

}  // namespace
