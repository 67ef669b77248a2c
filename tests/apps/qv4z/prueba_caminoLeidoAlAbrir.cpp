// A set read back when the plug-in is opened again, edited, cut and added to, against a set made
// in the same opening: the same measures on the same elements after each step, the same rating
// in the plug-in and the host, and the same figures in a file saved after the plug-in is left,
// as norv ejemplo reads them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoReabierto;

namespace {

// What the user and the host see of the set "Fachadas" after one step.
struct Paso {
    std::vector<std::string> medidas;    // the results window's lines, in its order
    std::vector<std::size_t> elementos;  // the elements of each measure, in the set's order
    Calificacion calificado;             // the plug-in's, the host's and its main window's
    bool operator==(const Paso& o) const {
        return medidas == o.medidas && elementos == o.elementos &&
               calificado.emisiones == o.calificado.emisiones &&
               calificado.nota == o.calificado.nota;
    }
};
void PrintTo(const Paso& p, std::ostream* os) {
    *os << p.calificado.emisiones << " " << p.calificado.nota << " [";
    for (std::size_t i = 0; i < p.medidas.size(); ++i)
        *os << p.medidas[i] << " (" << (i < p.elementos.size() ? p.elementos[i] : 0) << ") ";
    *os << "]";
}

// What the set shows now; the host, its main window and a save are checked against it.
Paso paso(CaminoReabierto& camino, AsistenteBalances& resultados) {
    Paso p;
    auto* h = dynamic_cast<HojaBalance*>(resultados.panelCuerpo);
    for (long f = 0; f < h->list_ctrl->GetItemCount(); ++f)
        p.medidas.push_back(h->list_ctrl->GetItemText(f, 2).utf8_string());
    for (const auto& x : vg().conjunto->conjunto()->listado_medidasMejora_aislamiento())
        p.elementos.push_back(norvModels::elementosDeMedida(*x).size());
    p.calificado = camino.comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
    return p;
}

// The set "Fachadas" (outside insulation on the walls against the air, then a roof measure added
// with "+") edited, cut and added to; with `reabrir`, between its making and those steps the
// plug-in is left and opened again, and the set opened from the list. `pasos` gets what the set
// shows after each step; its figures in a file saved after the plug-in is left, as norv ejemplo
// reads them, come back.
nlohmann::json recorrer(CaminoReabierto& camino, bool reabrir, std::vector<Paso>& pasos) {
    pruebas::RespondedorDialogos avisos(true);
    wxCommandEvent e;
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = camino.fachadasYCubiertas(reabrir, lista, avisos);
    if (!resultados) return {};
    pasos.push_back(paso(camino, *resultados));
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;

    // The outside insulation thicker: it keeps its place in the list.
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
    pruebas::drenar();
    auto* edicion = abierta<AsistenteArticulo>();
    EXPECT_NE(edicion, nullptr);
    if (!edicion) return {};
    pruebas::elegirYSeguir(*edicion, "SEPS-100");
    resultados = abierta<AsistenteBalances>();
    EXPECT_NE(resultados, nullptr);
    if (!resultados) return {};
    pasos.push_back(paso(camino, *resultados));

    // The roofs' measure deleted, then roofs again with "+", thinner.
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(1, 4));
    pruebas::drenar();
    pasos.push_back(paso(camino, *resultados));
    resultados = CaminoReabierto::masCubiertas(*h, "P022-050");
    EXPECT_NE(resultados, nullptr);
    if (!resultados) return {};
    pasos.push_back(paso(camino, *resultados));

    // Left and saved: norv ejemplo's road reads the file into a project of its own.
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    lista->OnCloseWindow(e);
    pruebas::drenar();
    EXPECT_TRUE(camino.m->modificado);
    const fs::path guardado = camino.dir / (reabrir ? "reabierto.qiv" : "una-apertura.qiv");
    EXPECT_TRUE(camino.m->guardar(guardado));
    // Opened again and left as it was, with the set read back: nothing to save.
    lista = camino.complementoDesdeElMenu();
    EXPECT_NE(lista, nullptr);
    if (!lista) return {};
    lista->OnCloseWindow(e);
    pruebas::drenar();
    EXPECT_FALSE(camino.m->modificado);
    auto p = norv::interfazQiv::Proyecto::crear();
    norv::interfazQiv::importarDeArchivoQiv(*p, guardado);
    nlohmann::json r;
    for (const auto& c : norv::interfazQiv::conjuntosDe(*p))
        if (c->getText("nombre") == "Fachadas")
            r = norvModels::mapaInformeConjunto(*c)["resultados"];
    norv::interfazQiv::descartarProyecto(*p);
    return r;
}

}  // namespace

// A set read back when the plug-in is opened again keeps each measure's elements through an
// edit, a delete and a "+", as a set made in the same opening does: the same measures on the
// same elements, the same rating in the plug-in, the host's group, its main window and the
// saved file.
TEST_F(CaminoReabierto, UnConjuntoLeidoAlAbrirSeEditaBorraYCreceComoUnoRecienHecho) {
    std::vector<Paso> deUnaVez, reabierto;
    const auto archivoDeUnaVez = recorrer(*this, false, deUnaVez);
    ASSERT_EQ(deUnaVez.size(), 4u);
    ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
    const auto archivoReabierto = recorrer(*this, true, reabierto);
    // Read back, the set is as it was made, and every step gives it what it gives the other.
    EXPECT_EQ(reabierto, deUnaVez);
    ASSERT_FALSE(archivoDeUnaVez.is_null());
    EXPECT_EQ(archivoReabierto, archivoDeUnaVez);

    // Every step insulates something: the edit keeps both measures' elements and their place.
    const auto& editado = deUnaVez[1];
    ASSERT_EQ(editado.medidas.size(), 2u);
    EXPECT_NE(editado.medidas[0].find("SEPS-100"), std::string::npos) << editado.medidas[0];
    EXPECT_NE(editado.medidas[1].find("P022-080"), std::string::npos) << editado.medidas[1];
    EXPECT_GT(editado.elementos[0], 3u);
    EXPECT_GT(editado.elementos[1], 3u);
    EXPECT_LT(editado.calificado.emisiones, deUnaVez[0].calificado.emisiones);
    EXPECT_EQ(deUnaVez[2].elementos, std::vector<std::size_t>{editado.elementos[0]});
    EXPECT_GT(deUnaVez[2].calificado.emisiones, editado.calificado.emisiones);
    EXPECT_LT(deUnaVez[3].calificado.emisiones, deUnaVez[2].calificado.emisiones);
}
