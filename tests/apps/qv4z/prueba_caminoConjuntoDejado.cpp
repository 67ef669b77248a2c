// The wizard left half-way: a set named and left before its first measure goes from everywhere,
// and a product step left without Next leaves the set rated as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "caminoCatalogo.h"
#include "norv/paneles/hojaBalance.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

namespace {

// Back in every window of the wizard, the newest first, until the set list takes input.
void atrasHastaLaLista() {
    for (int i = 0; i < 10; ++i) {
        auto* modal = dynamic_cast<norv::miWx::BaseAsistente*>(miWxBases::ventanaModal());
        if (!modal || modal->nombreClase() == "AsistenteIndiceLotes") return;
        wxCommandEvent e;
        modal->OnButtonAnterior(e);
        pruebas::drenar();
    }
}

}  // namespace

// A set named and left without a measure goes, however the wizard is left: at the new-set
// window, at the product step, or back over the product step's Next. It is in no list, in the
// host or in a save, before or after the plug-in is left, and its name is free again. A set that
// has its measures stays when its "+" is left. (The blank project, which the host cannot rate,
// makes no set: the host's reason is said instead.)
TEST_F(CaminoCatalogo, UnConjuntoDejadoSinMedidasNoQuedaEnNingunaParte) {
    pruebas::RespondedorDialogos avisos(true);
    struct Caso {
        const char* como;
        // From the new-set window back to the set list.
        std::function<void(AsistenteLoteReciente&)> salir;
    };
    const Caso casos[] = {
        {"el botón Atrás de la ventana del conjunto nuevo",
         [](AsistenteLoteReciente& nuevo) {
             wxCommandEvent e;
             nuevo.OnButtonAnterior(e);
         }},
        {"la ventana de productos cerrada",
         [](AsistenteLoteReciente& nuevo) {
             if (auto* articulo = productosDeFachadas(nuevo, false)) articulo->Close();
         }},
        {"Atrás en la ventana de productos, y la del conjunto nuevo cerrada",
         [](AsistenteLoteReciente& nuevo) {
             wxCommandEvent e;
             auto* articulo = productosDeFachadas(nuevo, false);
             if (!articulo) return;
             articulo->OnButtonAnterior(e);
             pruebas::drenar();
             if (auto* clase = abierta<AsistenteClaseRemedio>()) clase->Close();
             pruebas::drenar();
             nuevo.Close();
         }},
        // Its product step's Next re-creates the set: the way back must take that one away.
        {"Siguiente en la ventana de productos, y Atrás en cada ventana hasta la lista",
         [](AsistenteLoteReciente& nuevo) {
             auto* articulo = productosDeFachadas(nuevo, false);
             if (!articulo) return;
             pruebas::elegirYSeguir(*articulo, "SEPS-080");
             atrasHastaLaLista();
         }},
        {"Siguiente en la ventana de productos, Atrás en los resultados y en los productos, y "
         "las ventanas cerradas desde la de tipos",
         [](AsistenteLoteReciente& nuevo) {
             wxCommandEvent e;
             auto* articulo = productosDeFachadas(nuevo, false);
             if (!articulo) return;
             pruebas::elegirYSeguir(*articulo, "SEPS-080");
             if (auto* resultados = abierta<AsistenteBalances>()) resultados->OnButtonAnterior(e);
             pruebas::drenar();
             if (auto* sate = abierta<AsistenteArticulo>()) sate->OnButtonAnterior(e);
             pruebas::drenar();
             for (auto* v : {static_cast<wxWindow*>(abierta<AsistenteClaseRemedio>()),
                             static_cast<wxWindow*>(abierta<AsistenteMarcadoPiezas>()),
                             static_cast<wxWindow*>(abierta<AsistenteLoteReciente>())}) {
                 if (v) v->Close();
                 pruebas::drenar();
             }
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        const auto antes = gruposHost();
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Prueba vacio");
        ASSERT_NE(nuevo, nullptr);
        c.salir(*nuevo);
        pruebas::drenar();
        ASSERT_EQ(miWxBases::ventanaModal(), lista);
        EXPECT_FALSE(filas(*lista).contains("Prueba vacio"));
        const auto nombres = nombresConjuntosAuxiliar();
        EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Prueba vacio"), 0);
        EXPECT_EQ(vg().conjunto, nullptr);
        wxCommandEvent e;
        lista->OnCloseWindow(e);
        pruebas::drenar();
        EXPECT_EQ(gruposHost(), antes);
        EXPECT_EQ(conjuntosVentanaPrincipal(), antes);
        EXPECT_EQ(gruposGuardados(), antes);
        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        EXPECT_FALSE(filas(*lista).contains("Prueba vacio"));
        // Its name is free again.
        avisos.vistos.clear();
        auto* otra = pruebas::conjuntoNuevo(*lista, "Prueba vacio");
        EXPECT_NE(otra, nullptr);
        for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
        if (otra) otra->OnButtonAnterior(e);
        pruebas::drenar();
    }

    // A set with a measure: its "+" left at the new-set window keeps it, rated, everywhere.
    auto* lista = abierta<AsistenteIndiceLotes>();
    ASSERT_NE(lista, nullptr);
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    auto* articulo = productosDeFachadas(*nuevo, false);
    ASSERT_NE(articulo, nullptr);
    pruebas::elegirYSeguir(*articulo, "SEPS-080");
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->anadirBoton);
    pruebas::drenar();
    auto* mas = abierta<AsistenteLoteReciente>();
    ASSERT_NE(mas, nullptr);
    mas->Close();
    pruebas::drenar();
    // The results it came from again, and from them the list.
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    ASSERT_EQ(miWxBases::ventanaModal(), resultados);
    wxCommandEvent siguiente;
    resultados->OnButtonSiguiente(siguiente);
    pruebas::drenar();
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 D");
    comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
}

// A product step left without Next after the set was re-created (the lining's step of a run
// over two types, a measure's edit closed or left with Back) leaves the set rated as it stands:
// the host, its main window, the plug-in's sets and a save agree on it.
TEST_F(CaminoCatalogo, UnPasoDeProductoDejadoSinSiguienteDejaElConjuntoCalificado) {
    pruebas::RespondedorDialogos avisos(true);
    enum class Salida { segundoPaso, edicionCerrada, edicionAtras };
    const std::pair<Salida, const char*> casos[] = {
        {Salida::segundoPaso, "la ventana del trasdosado cerrada tras la del SATE"},
        {Salida::edicionCerrada, "la edición de una medida cerrada"},
        {Salida::edicionAtras, "Atrás en la edición de una medida"},
    };
    for (const auto& [salida, como] : casos) {
        SCOPED_TRACE(como);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
        ASSERT_NE(nuevo, nullptr);
        wxCommandEvent e;
        auto* sate = productosDeFachadas(*nuevo, true);
        ASSERT_NE(sate, nullptr);
        pruebas::elegirYSeguir(*sate, "SEPS-080");
        auto* forro = abierta<AsistenteArticulo>();
        ASSERT_NE(forro, sate);
        if (salida == Salida::segundoPaso) {
            forro->Close();
        } else {
            pruebas::elegirYSeguir(*forro, "TEPS-040");
            auto* resultados = abierta<AsistenteBalances>();
            ASSERT_NE(resultados, nullptr);
            // The first measure edited: left, it comes back in its place.
            auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
            pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
            pruebas::drenar();
            auto* edicion = abierta<AsistenteArticulo>();
            ASSERT_NE(edicion, nullptr);
            if (salida == Salida::edicionCerrada)
                edicion->Close();
            else
                edicion->OnButtonAnterior(e);
        }
        pruebas::drenar();
        std::vector<std::string> codigos;
        for (const auto& x : modeloBalance().medidas(*vg().proyectoAuxiliar->conjuntos.back()))
            codigos.push_back(x.nombre.substr(x.nombre.rfind(' ') + 1));
        const std::vector<std::string> uno{"SEPS-080"}, dos{"SEPS-080", "TEPS-040"};
        EXPECT_EQ(codigos, salida == Salida::segundoPaso ? uno : dos);
        const auto calificado =
            comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
        if (salida != Salida::edicionAtras) {
            ASSERT_EQ(miWxBases::ventanaModal(), lista);
            EXPECT_EQ(filas(*lista).at("Fachadas"), "F \u2192 " + calificado.nota);
        }
    }
}

// A group of the host's own that has no measure, opened from the list and left, is the user's
// as it was: only a set the run made or emptied goes. It has no report, in the windows or from
// norv ejemplo.
TEST_F(CaminoCatalogo, UnGrupoVacioDelAnfitrionAbiertoYDejadoSeQueda) {
    const auto conVacio = dir / "con-vacio.qiv";
    ASSERT_NO_FATAL_FAILURE(guardarConGrupoVacio("Vacío", conVacio));
    ASSERT_TRUE(m->abrir(conVacio));

    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(filas(*lista).contains("Vacío"));
    if (auto* resultados = abrirDeLaLista(*lista, "Vacío")) {
        // Nothing to report: the button says why and writes nothing.
        avisos.vistos.clear();
        dynamic_cast<HojaBalance&>(*resultados->panelCuerpo).OnButtonGenerarInforme();
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_TRUE(avisos.vistos[0].mensaje.ends_with(
            ": El conjunto «Vacío» no tiene ninguna medida de mejora"))
            << avisos.vistos[0].mensaje;
        EXPECT_FALSE(fs::exists(vg().conjunto->rutaInforme));
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
    }
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    EXPECT_TRUE(filas(*lista).contains("Vacío"));
    wxCommandEvent e;
    lista->OnCloseWindow(e);
    pruebas::drenar();
    EXPECT_EQ(gruposHost(), (std::vector<std::string>{"Rehabilitación integral", "Vacío"}));
    EXPECT_FALSE(m->modificado);

    // norv ejemplo on the same file reports the other set alone.
    pruebas::lanzarNorv(dir / "documentos", {"ejemplo", "--proyecto", conVacio.string(), "--salida",
                                             (dir / "e").string()});
    EXPECT_TRUE(fs::exists(dir / "e" / "informe-rehabilitacion-integral.pdf"));
    EXPECT_FALSE(fs::exists(dir / "e" / "informe-vacio.pdf"));
}
