// A project that stores several of the plug-in's sets, opened in the desktop host: the plug-in
// opened and left without a change leaves every byte the host would save as the file opened
// had it, in its order, and leaving the host asks nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anfitrionConCatalogo.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace fs = std::filesystem;
using namespace norv::paneles;

namespace {

constexpr const char* kSate = "Aislamiento por el exterior (SATE)";

struct VisitaSinCambios : pruebas::AnfitrionConCatalogo {
    // Three sets made through the windows, each in a visit of its own and not in the order of
    // their names, and saved: the facades' outside insulation, the roofs from inside, a
    // thicker outside insulation.
    fs::path proyectoConTresConjuntos() {
        pruebas::RespondedorDialogos si(true);
        const auto hacer = [&](const std::string& nombre,
                               miWxBases::MiCheckBox* PanelNuevoConjuntoMM::*casilla,
                               const std::string& tipo, const std::string& codigo) {
            auto* lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            auto* articulo = pruebas::productosDeConjunto(
                *lista, nombre, casilla,
                casilla == &PanelNuevoConjuntoMM::fachadaCheck
                    ? pruebas::noEsFachadaAlAire
                    : +[](const modelo::Model&) { return false; },
                tipo);
            ASSERT_NE(articulo, nullptr);
            pruebas::elegirYSeguir(*articulo, codigo);
            auto* resultados = pruebas::abierta<AsistenteBalances>();
            ASSERT_NE(resultados, nullptr) << nombre;
            wxCommandEvent e;
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
            lista->Close();
            pruebas::drenar();
        };
        hacer("Fachadas", &PanelNuevoConjuntoMM::fachadaCheck, kSate, "SEPS-080");
        hacer("Cubiertas", &PanelNuevoConjuntoMM::cubiertaCheck, "Cubierta plana por el interior",
              "P022-050");
        hacer("Fachadas gruesas", &PanelNuevoConjuntoMM::fachadaCheck, kSate, "SEPS-100");
        const fs::path archivo = dir / "tres-conjuntos.qiv";
        EXPECT_TRUE(m->guardar(archivo));
        return archivo;
    }
    void visitarDosVeces(const fs::path& archivo, bool aLaLetra);
};

// The names of a project file's measure groups, in its order.
std::vector<std::string> grupos(const ::qv4z::application::ProyectoHost& p) {
    std::vector<std::string> r;
    for (const auto& g : p.listadoConjuntosMMUsuario.comoLista())
        r.push_back(g.comoObjeto()->get("nombre", ::qv4z::Valor()).str());
    return r;
}

}  // namespace

// The file opened, the plug-in opened from the menu and left at once, twice: nothing is marked
// changed, and the records the sets live in are those of the file opened, in their order. What
// the host would save is what it would have saved before the visit: to the byte for a file the
// host saved after a visit of the plug-in (`aLaLetra`); in a sample made by hand the plug-in's
// export of the building writes some texts its own way ("4" as "4.0"), which a user reads alike.
void VisitaSinCambios::visitarDosVeces(const fs::path& archivo, bool aLaLetra) {
    const auto registros = ::qv4z::application::leerArchivoProyectoHost(archivo);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(m->abrir(archivo));
        const std::string antes =
            ::qv4z::application::escribirProyectoHost(m->ventana().proyecto());
        {
            pruebas::RespondedorDialogos si(true);
            auto* lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            lista->Close();
            pruebas::drenar();
            // The question to leave the plug-in, and nothing else.
            ASSERT_EQ(si.vistos.size(), 1u);
        }
        EXPECT_FALSE(m->modificado);
        const std::string despues =
            ::qv4z::application::escribirProyectoHost(m->ventana().proyecto());
        const auto leido = ::qv4z::application::leerRegistrosProyectoHost(despues);
        // The records the sets live in, for a readable failure; then every byte.
        EXPECT_EQ(grupos(leido), grupos(registros));
        EXPECT_EQ(leido.diccInformacionExtra.repr(), registros.diccInformacionExtra.repr());
        EXPECT_EQ(leido.datosAnalisis.repr(), registros.datosAnalisis.repr());
        EXPECT_EQ(leido.listadoConjuntosMMUsuario.repr(),
                  registros.listadoConjuntosMMUsuario.repr());
        if (aLaLetra) {
            EXPECT_TRUE(despues == antes);
        } else {
            EXPECT_TRUE(::qv4z::application::mismoSentido(
                leido, ::qv4z::application::leerRegistrosProyectoHost(antes)));
        }
    }
}

TEST_F(VisitaSinCambios, EntrarYSalirNoCambiaNingunBytePorMuchosConjuntosQueGuarde) {
    {
        SCOPED_TRACE("la muestra, sin conjuntos del complemento");
        visitarDosVeces(ejemplo, false);
    }
    const fs::path tres = proyectoConTresConjuntos();
    ASSERT_FALSE(tres.empty());
    ASSERT_EQ(grupos(::qv4z::application::leerArchivoProyectoHost(tres)),
              (std::vector<std::string>{"Rehabilitación integral", "Fachadas", "Cubiertas",
                                        "Fachadas gruesas"}));
    {
        SCOPED_TRACE("tres conjuntos del complemento");
        visitarDosVeces(tres, true);
    }
    // Archivo › Salir closes the host without a question.
    pruebas::RespondedorDialogos no(false);
    menu("Archivo", "Salir");
    EXPECT_TRUE(no.vistos.empty());
    EXPECT_EQ(pruebas::abierta<apps::qv4z::MarcoQv4z>(), nullptr);
}
