// The samples, and a project that stores several of the plug-in's sets, opened in the desktop
// host: the plug-in opened and left without a change leaves every byte the host would save as the
// file opened had it, in its order, and leaving the host asks nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "anfitrionConCatalogo.h"
#include "comun/diferenciasHost.h"
#include "comun/muestrasQiv.h"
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
    void visitarDosVeces(const fs::path& archivo);
};

using ::qv4z::application::ProyectoHost;
// A project file's records, by name.
const std::pair<const char*, ::qv4z::Valor ProyectoHost::*> kRegistros[] = {
    {"version", &ProyectoHost::version},
    {"datosAdmin", &ProyectoHost::datosAdmin},
    {"datosGen", &ProyectoHost::datosGen},
    {"datosEnvolvente", &ProyectoHost::datosEnvolvente},
    {"datosInstalaciones", &ProyectoHost::datosInstalaciones},
    {"listadoConjuntosMMUsuario", &ProyectoHost::listadoConjuntosMMUsuario},
    {"datosAnalisis", &ProyectoHost::datosAnalisis},
    {"libreriaVidriosMarcos", &ProyectoHost::libreriaVidriosMarcos},
    {"listadoComposicionesCerramientos", &ProyectoHost::listadoComposicionesCerramientos},
    {"datosSombras", &ProyectoHost::datosSombras},
    {"nuevoListadoSombras", &ProyectoHost::nuevoListadoSombras},
    {"configuracionInforme", &ProyectoHost::configuracionInforme},
    {"diccInformacionExtra", &ProyectoHost::diccInformacionExtra},
    {"esEdificioExistente", &ProyectoHost::esEdificioExistente},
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
// changed, and what the host would save is, to the byte, what it would have saved before the
// visit: every value of the file as it was read (the sets' records in their order, a number
// text "4" as "4"), the differences named for a readable failure.
void VisitaSinCambios::visitarDosVeces(const fs::path& archivo) {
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
        EXPECT_EQ(grupos(leido), grupos(registros));
        std::vector<std::string> diferencias;
        for (const auto& [nombre, campo] : kRegistros)
            pruebas::diferenciasHost(registros.*campo, leido.*campo, nombre, diferencias);
        for (const auto& d : diferencias) ADD_FAILURE() << d;
        EXPECT_TRUE(despues == antes);
    }
}

TEST_F(VisitaSinCambios, EntrarYSalirNoCambiaNingunBytePorMuchosConjuntosQueGuarde) {
    const fs::path oficinas = dir / "oficinas-madrid.qiv";
    fs::copy_file(pruebas::muestraQiv("oficinas-madrid.qiv"), oficinas);
    for (const fs::path& muestra : {ejemplo, oficinas}) {
        SCOPED_TRACE(muestra.filename().string());
        visitarDosVeces(muestra);
    }
    ASSERT_TRUE(m->abrir(ejemplo));
    const fs::path tres = proyectoConTresConjuntos();
    ASSERT_FALSE(tres.empty());
    ASSERT_EQ(grupos(::qv4z::application::leerArchivoProyectoHost(tres)),
              (std::vector<std::string>{"Rehabilitación integral", "Fachadas", "Cubiertas",
                                        "Fachadas gruesas"}));
    {
        SCOPED_TRACE("tres conjuntos del complemento");
        visitarDosVeces(tres);
    }
    // Archivo › Salir closes the host without a question.
    pruebas::RespondedorDialogos no(false);
    menu("Archivo", "Salir");
    EXPECT_TRUE(no.vistos.empty());
    EXPECT_EQ(pruebas::abierta<apps::qv4z::MarcoQv4z>(), nullptr);
}
