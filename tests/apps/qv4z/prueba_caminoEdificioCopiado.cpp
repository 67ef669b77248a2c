// A new set on a large building, the road a user takes with every box as the element window
// offers it: the dwelling sample's envelope copied 222 times (7,992 walls, floors and roofs),
// "Nuevo conjunto" › a name › Suelos › Siguiente › Siguiente › X034-040 › Siguiente ends in the
// set's results, its measure on every floor.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "caminoCatalogo.h"
#include "comun/proyectosGrandes.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"

using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

TEST_F(CaminoCatalogo, UnConjuntoNuevoConLasCasillasComoSeOfrecenLlegaASusResultados) {
    pruebas::RespondedorDialogos avisos(true);
    const auto copias = dir / "copias222.qiv";
    pruebas::edificioCopiado(copias, 222, 0, ejemplo);
    ASSERT_TRUE(m->abrir(copias));
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* tipos = pruebas::conjuntoNuevo(*lista, "Suelos");
    ASSERT_NE(tipos, nullptr);
    wxCommandEvent e;
    tipos->cuerpoNuevoConjunto()->sueloCheck->SetValue(true);
    tipos->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    // A row and a ticked box for each floor, and no window for any of them.
    auto& hoja = *marcado->cuerpoMarcado();
    const auto suelos = vg().conjunto->getListadoElementos("suelo");
    ASSERT_GE(suelos.size(), 222u);
    ASSERT_EQ(hoja.list_ctrl->GetItemCount(), static_cast<long>(suelos.size()));
    for (long f = 0; f < hoja.list_ctrl->GetItemCount(); ++f)
        ASSERT_EQ(hoja.list_ctrl->casilla(f, 0), true) << f;
    EXPECT_TRUE(hoja.list_ctrl->GetChildren().empty());
    EXPECT_EQ(hoja.list_ctrl->GetItemText(suelos.size() - 1, 1).utf8_string(),
              suelos.back()->getText("nombre"));
    pruebas::capturar(*marcado, "qv4zSuelosCopiados222");
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* producto = abierta<AsistenteArticulo>();
    ASSERT_NE(producto, nullptr);
    pruebas::elegirYSeguir(*producto, "X034-040");
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    // The measure holds every floor once, in the project's order, and insulates floors.
    const auto medidas = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
    ASSERT_EQ(medidas.size(), 1u);
    const auto elementos = norvModels::elementosDeMedida(*medidas[0]);
    EXPECT_EQ(elementos, suelos);
    EXPECT_TRUE(medidas[0]->getBool("aislaSuelo"));
    EXPECT_FALSE(medidas[0]->getBool("aislaFachada"));
    pruebas::capturar(*resultados, "qv4zSuelosCopiados222Resultados");
}
