// The results window's "+" on a set made in this opening or read back in the next: what it
// offers to insulate, and where each way out of its road goes back to.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "norv/miWx/baseAsistente.h"
#include "plataforma/miWxBases/miFrame.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoReabierto;

namespace {

// The plug-in's wizard windows open now, oldest first, by class.
std::vector<std::string> ventanasDelComplemento() {
    std::vector<std::string> r;
    for (auto* v : pruebas::abiertas<norv::miWx::BaseAsistente>()) r.push_back(v->nombreClase());
    return r;
}

// The plug-in's wizard windows are `ventanas` (by class, oldest first) and `modal` is the one
// that takes input.
void comprobarVentanas(const std::vector<std::string>& ventanas, miWxBases::MiFrame* modal) {
    EXPECT_EQ(ventanasDelComplemento(), ventanas);
    EXPECT_EQ(miWxBases::ventanaModal(), modal);
    if (modal) {
        EXPECT_TRUE(modal->IsEnabled());
    }
}

}  // namespace

// On a set whose facade measure holds the walls against the air and whose roof measure holds
// every roof, made in this opening or read back in the next: "+" lists the walls the set
// insulates without a box and chooses only the others, and over the roofs says there is nothing
// to choose. Every way out of a "+" road takes its windows away back to the window it came from,
// which takes input at once; the question about the measure is asked only by the product step.
TEST_F(CaminoReabierto, ElMasNoOfreceLoAisladoYCadaSalidaVuelveALaVentanaDeLaQueSalio) {
    for (const bool reabrir : {false, true}) {
        SCOPED_TRACE(reabrir ? "conjunto leído al abrir" : "conjunto de esta apertura");
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos avisos(true);
        wxCommandEvent e;
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = fachadasYCubiertas(reabrir, lista, avisos);
        ASSERT_NE(resultados, nullptr);
        if (reabrir) comprobarVentanas({"AsistenteIndiceLotes", "AsistenteBalances"}, resultados);
        // The windows of the road that made the last measure stay behind its results.
        EXPECT_EQ(miWxBases::ventanaModal(), resultados);
        std::set<std::string> aislados;
        const auto medidas = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
        ASSERT_EQ(medidas.size(), 2u);
        for (const auto& x : norvModels::elementosDeMedida(*medidas[0]))
            aislados.insert(x->getText("nombre"));
        ASSERT_GT(aislados.size(), 3u);
        for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
        avisos.vistos.clear();
        const auto mas = [&] {
            pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->anadirBoton);
            pruebas::drenar();
            return abierta<AsistenteLoteReciente>();
        };
        const auto marcar = [&](AsistenteLoteReciente& v, const std::string& tipo) {
            v.cuerpoNuevoConjunto()->fachadaCheck->SetValue(tipo == "fachada");
            v.cuerpoNuevoConjunto()->cubiertaCheck->SetValue(tipo == "cubierta");
            v.OnButtonSiguiente(e);
            return abierta<AsistenteMarcadoPiezas>();
        };
        const auto deVuelta = [&] {
            pruebas::drenar();
            resultados = abierta<AsistenteBalances>();
            ASSERT_NE(resultados, nullptr);
            comprobarVentanas({"AsistenteIndiceLotes", "AsistenteBalances"}, resultados);
            EXPECT_EQ(
                dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->list_ctrl->GetItemCount(), 2);
        };

        // The facades: the insulated walls by name, without a box; the others chosen.
        auto* lote = mas();
        ASSERT_NE(lote, nullptr);
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);
        auto* marcado = marcar(*lote, "fachada");
        ASSERT_NE(marcado, nullptr);
        auto& hoja = *marcado->cuerpoMarcado();
        std::size_t sinCasilla = 0;
        for (long f = 0; f < hoja.list_ctrl->GetItemCount(); ++f) {
            const std::string nombre = hoja.list_ctrl->GetItemText(f, 1).utf8_string();
            const bool conCasilla = hoja.list_ctrl->casilla(f, 0).has_value();
            EXPECT_EQ(conCasilla, !aislados.contains(nombre)) << nombre;
            sinCasilla += conCasilla ? 0 : 1;
        }
        EXPECT_EQ(sinCasilla, aislados.size());
        ASSERT_FALSE(hoja.listadoUtilizadoEnMedida.empty());
        for (const auto& x : hoja.listadoUtilizadoEnMedida)
            EXPECT_FALSE(aislados.contains(x->getText("nombre"))) << x->getText("nombre");
        if (!reabrir) pruebas::capturarEnDosTamanos(*marcado, "qv4zMasFachadasAisladas");
        // Its close box: back to the kinds, which take input.
        marcado->Close();
        pruebas::drenar();
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);

        // The roofs, all insulated: nothing to choose, said in the list and on Next.
        marcado = marcar(*lote, "cubierta");
        ASSERT_NE(marcado, nullptr);
        EXPECT_TRUE(marcado->cuerpoMarcado()->listadoID.empty());
        EXPECT_TRUE(marcado->cuerpoMarcado()->textoSinElementos->IsShown());
        if (!reabrir) pruebas::capturarEnDosTamanos(*marcado, "qv4zMasCubiertasSinElementos");
        marcado->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].mensaje, "No hay elementos para seleccionar");
        avisos.vistos.clear();
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);
        // The kinds' close box: the results again, the set as it was.
        lote->Close();
        ASSERT_NO_FATAL_FAILURE(deVuelta());
        if (!reabrir) pruebas::capturarEnDosTamanos(*resultados, "qv4zMasDejadoResultados");

        // Back at the kinds, then at the solution types.
        lote = mas();
        ASSERT_NE(lote, nullptr);
        lote->OnButtonAnterior(e);
        ASSERT_NO_FATAL_FAILURE(deVuelta());
        // "+" over the facades the set leaves free: without the walls against the ground both
        // types fit the party walls left.
        const auto tiposDeFachadasLibres = [&]() -> AsistenteClaseRemedio* {
            lote = mas();
            if (!lote) return nullptr;
            auto* v = marcar(*lote, "fachada");
            if (!v) return nullptr;
            pruebas::desmarcarElementos(
                *v, [](const modelo::Model& f) { return f.getText("enContactoCon") == "terreno"; });
            v->OnButtonSiguiente(e);
            pruebas::drenar();
            return abierta<AsistenteClaseRemedio>();
        };
        auto* clase = tiposDeFachadasLibres();
        ASSERT_NE(clase, nullptr);
        comprobarVentanas(
            {"AsistenteIndiceLotes", "AsistenteLoteReciente", "AsistenteClaseRemedio"}, clase);
        clase->Close();
        pruebas::drenar();
        comprobarVentanas({"AsistenteIndiceLotes", "AsistenteLoteReciente"}, lote);
        lote->Close();
        ASSERT_NO_FATAL_FAILURE(deVuelta());

        // At the product step: Back to the types; its close box, once confirmed, to the list.
        clase = tiposDeFachadasLibres();
        ASSERT_NE(clase, nullptr);
        pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun, kTrasdosadoInterior);
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* forro = abierta<AsistenteArticulo>();
        ASSERT_NE(forro, nullptr);
        forro->OnButtonAnterior(e);
        pruebas::drenar();
        comprobarVentanas(
            {"AsistenteIndiceLotes", "AsistenteLoteReciente", "AsistenteClaseRemedio"}, clase);
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        forro = abierta<AsistenteArticulo>();
        ASSERT_NE(forro, nullptr);
        EXPECT_TRUE(avisos.vistos.empty());
        forro->Close();
        pruebas::drenar();
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].mensaje,
                  "¿Desea salir de esta pantalla? Se eliminará la medida seleccionada.");
        comprobarVentanas({"AsistenteIndiceLotes"}, lista);
        EXPECT_EQ(modeloBalance().medidas(*vg().conjunto).size(), 2u);
        EXPECT_EQ(filas(*lista).size(), 2u);
    }
}

// Every road from a "+" that ends on the set list shows the sets as they are, in their order:
// a "+" gone back over to the set's results and from them to the list, and a "+" on a set
// that is not the last one, which keeps its place in the list, the host, its main window and a
// save.
TEST_F(CaminoReabierto, LaListaTrasElMasMuestraLosConjuntosEnSuOrden) {
    pruebas::RespondedorDialogos avisos(true);
    wxCommandEvent e;
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = conjuntoDeFachadas(lista);
    ASSERT_NE(resultados, nullptr);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_NE(masCubiertas(*h, "P022-050"), nullptr);
    // Back over the whole "+" road to the set's results, one measure again, then to the list.
    AsistenteLoteReciente* mas = nullptr;
    for (int i = 0; i < 10 && !mas; ++i) {
        auto* modal = dynamic_cast<norv::miWx::BaseAsistente*>(miWxBases::ventanaModal());
        ASSERT_NE(modal, nullptr);
        mas = dynamic_cast<AsistenteLoteReciente*>(modal);
        if (mas) break;
        modal->OnButtonAnterior(e);
        pruebas::drenar();
    }
    ASSERT_NE(mas, nullptr);
    mas->OnButtonAnterior(e);
    pruebas::drenar();
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    ASSERT_EQ(miWxBases::ventanaModal(), resultados);
    EXPECT_EQ(dynamic_cast<HojaBalance*>(resultados->panelCuerpo)->list_ctrl->GetItemCount(), 1);
    resultados->OnButtonAnterior(e);
    pruebas::drenar();
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    EXPECT_EQ(filas(*lista)["Fachadas"], "F \u2192 D");

    // A second set, then "+" on the first: each keeps its place.
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Cubiertas");
    ASSERT_NE(nuevo, nullptr);
    nuevo->cuerpoNuevoConjunto()->cubiertaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);
    auto* cubiertas = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(cubiertas, nullptr);
    cubiertas->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun, "Cubierta plana por el interior");
    clase->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* pir = abierta<AsistenteArticulo>();
    ASSERT_NE(pir, nullptr);
    pruebas::elegirYSeguir(*pir, "P022-080");
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    const std::vector<std::string> orden{"Rehabilitación integral", "Fachadas", "Cubiertas"};
    resultados = abrirDeLaLista(*lista, "Fachadas");
    ASSERT_NE(resultados, nullptr);
    resultados = masCubiertas(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo), "P022-050");
    ASSERT_NE(resultados, nullptr);
    comprobarConjuntos(orden, "Fachadas");
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    std::vector<std::string> enLista;
    auto& tabla = *panelLista(*lista).listaConjuntos;
    for (long f = 0; f < tabla.GetItemCount(); ++f)
        enLista.push_back(tabla.GetItemText(f, 0).utf8_string());
    EXPECT_EQ(enLista, orden);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
}
