// The whole road of a measure set on the sample, through the windows' own
// methods as a person would press them: a new set, its facades, a solution
// type, a product and a thickness, the results, an edit, a delete, a new
// measure and the report.
#include <gtest/gtest.h>

#include <filesystem>

#include "apps/qv4z/complemento.h"
#include "caminoQv4z.h"
#include "comun/catalogoPrueba.h"
#include "comun/tamanosRegistros.h"
#include "comun/ventanas.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/paneles/asistenteArticulo.h"
#include "norv/paneles/asistenteArticuloBiblioteca.h"
#include "norv/paneles/asistenteBalances.h"
#include "norv/paneles/asistenteClaseRemedio.h"
#include "norv/paneles/asistenteIndiceLotes.h"
#include "norv/paneles/asistenteLoteReciente.h"
#include "norv/paneles/asistenteMarcadoPiezas.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/hojaAsistenteClaseRemedio.h"
#include "norv/paneles/hojaAsistenteClaseRemedioComun.h"
#include "norv/paneles/hojaAsistenteMarcadoPiezas.h"
#include "norv/paneles/hojaBalance.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/panelesExternos/panelesExternos.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;

namespace {

using pruebas::abierta;

std::vector<std::string> descripciones(HojaBalance& h) {
    std::vector<std::string> r;
    for (long f = 0; f < h.list_ctrl->GetItemCount(); ++f)
        r.push_back(h.list_ctrl->GetItemText(f, 2).utf8_string());
    return r;
}

}  // namespace

TEST(CaminoResultados, DelConjuntoNuevoAlInforme) {
    auto* m = new apps::qv4z::MarcoQv4z(::qv4z::application::iniciarAplicacion());
    const pruebas::CarpetaTemporal carpeta, carpetaInforme;
    const fs::path ejemplo =
        pruebas::copiaEjemplo(carpeta, "bloque-viviendas-medina-del-campo.qiv");
    ASSERT_TRUE(m->abrir(ejemplo));
    auto catalogo = pruebas::CatalogoPrueba::crear();
    panelesExternos::registrarPanelesExternos();
    fijarModeloArticulo(modeloArticuloBiblioteca());
    fijarModeloBalance(modeloBalanceBiblioteca({}));
    pruebas::RespondedorDialogos avisos(true);
    apps::qv4z::ejecutarNorv(*m);
    auto* lista = abierta<AsistenteIndiceLotes>();
    ASSERT_NE(lista, nullptr);

    // A new set, named.
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
    ASSERT_NE(nuevo, nullptr);
    wxCommandEvent e;
    const fs::path informe = carpetaInforme.ruta() / "informe.pdf";
    vg().conjunto->rutaInforme = informe;

    // Its facades, all of them as offered.
    nuevo->cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
    nuevo->OnButtonSiguiente(e);
    auto* marcado = abierta<AsistenteMarcadoPiezas>();
    ASSERT_NE(marcado, nullptr);
    ASSERT_FALSE(marcado->cuerpoMarcado()->listadoID.empty());
    // The basement walls untick: insulation against the ground has solution types of its own.
    pruebas::desmarcarElementos(
        *marcado, [](const modelo::Model& f) { return f.getText("enContactoCon") == "terreno"; });
    marcado->OnButtonSiguiente(e);
    pruebas::drenar();

    // The outside insulation type.
    auto* clase = abierta<AsistenteClaseRemedio>();
    ASSERT_NE(clase, nullptr);
    auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
    for (auto* b : radios.botones())
        if (b->GetName() == wxString::Format("%ld", static_cast<long>(catalogo.sate->id())))
            radios.pulsar(*b);
    clase->OnButtonSiguiente(e);
    pruebas::drenar();

    // A product and its thickness: the set is exported, rated and shown.
    auto* articulo = abierta<AsistenteArticulo>();
    ASSERT_NE(articulo, nullptr);
    pruebas::elegirYSeguir(*articulo, "P60");
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(resultados->parent, articulo);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    const auto letra = [](wxWindow* w) { return w->GetLabel().utf8_string().back(); };
    EXPECT_GE(letra(h->resultadoEdificioOriginalText), 'A');
    EXPECT_LE(letra(h->resultadoEdificioOriginalText), 'G');
    EXPECT_GE(letra(h->resultadoEdificioMMText), 'A');
    EXPECT_LE(letra(h->resultadoEdificioMMText), 'G');
    // The facades are insulated: the set does better than its base case.
    EXPECT_EQ(h->calefaccion->GetLabel().Find(": 0,0%"), wxNOT_FOUND)
        << h->calefaccion->GetLabel().utf8_string();
    EXPECT_NE(h->enPrimNoRen->GetLabel().Find('%'), wxNOT_FOUND);
    EXPECT_EQ(descripciones(*h),
              std::vector<std::string>{" Aislamiento de SATE con panel - CODIGO P60 de 6,0 cm"});
    pruebas::comprobarDisposicion(*resultados, "qv4zResultados");

    // An edit: the product step in the results' place, a thicker size, the results again.
    // The sets it replaces and the measure it makes anew leave nothing behind.
    const auto registros = pruebas::tamanosRegistros();
    ASSERT_TRUE(avisos.vistos.empty());
    pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
    pruebas::drenar();
    ASSERT_EQ(avisos.vistos.size(), 1u);  // the question, answered Yes
    avisos.vistos.clear();
    // The road to the results goes with them: the edit hangs from the set list alone.
    auto* edicion = abierta<AsistenteArticulo>();
    ASSERT_NE(edicion, nullptr);
    EXPECT_EQ(edicion->parent, lista);
    EXPECT_EQ(pruebas::abiertas<AsistenteArticulo>().size(), 1u);
    EXPECT_EQ(abierta<AsistenteLoteReciente>(), nullptr);
    EXPECT_TRUE(vg().conjunto->conjunto()->listado_medidasMejora_aislamiento().empty());
    pruebas::elegirYSeguir(*edicion, "P80");
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    EXPECT_EQ(descripciones(*h),
              std::vector<std::string>{" Aislamiento de SATE con panel - CODIGO P80 de 8,0 cm"});
    EXPECT_EQ(pruebas::tamanosRegistros(), registros);

    // The report of the set as it stands, with its type's picture where a catalogue load leaves
    // it (a missing one is said in a box).
    const fs::path imagenes = norv::tablasPermanentes::tablas().DirectorioImagenesInforme;
    fs::create_directories(imagenes);
    fs::copy_file(fs::path(NORV_RAIZ_FUENTE) / "datos/catalogo/imagenes/informe/tipo_sate.png",
                  imagenes / "tipo_sate.png", fs::copy_options::overwrite_existing);
    h->OnButtonGenerarInforme();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    avisos.vistos.clear();
    EXPECT_TRUE(fs::exists(informe));

    // A delete: the set is rated again without it and the list is empty.
    const auto antes = vg().conjunto;
    wxCommandEvent clic(wxEVT_BUTTON);
    clic.SetEventObject(h->list_ctrl->GetItemWindow(0, 4));
    h->eliminar(clic);
    pruebas::drenar();
    ASSERT_EQ(avisos.vistos.size(), 1u);
    avisos.vistos.clear();
    EXPECT_NE(vg().conjunto, antes);
    EXPECT_EQ(vg().conjunto->nombre(), "Fachadas");
    EXPECT_EQ(h->list_ctrl->GetItemCount(), 0);
    EXPECT_NE(vg().conjunto->conjunto()->resultados(), nullptr);
    auto sinMedida = registros;
    --sinMedida.at("MedidaMejoraAislamiento");
    EXPECT_EQ(pruebas::tamanosRegistros(), sinMedida);
    const auto nombres = vg().proyectoAuxiliar->nombresConjuntos();
    EXPECT_EQ(std::count(nombres.begin(), nombres.end(), "Fachadas"), 1);

    // A new measure for the same set.
    wxCommandEvent anadir;
    h->OnButtonMedida(anadir);
    pruebas::drenar();
    auto* otra = abierta<AsistenteLoteReciente>();
    ASSERT_NE(otra, nullptr);
    EXPECT_EQ(otra->conjunto, vg().conjunto);
    EXPECT_EQ(miWxBases::ventanaModal(), otra);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;

    pruebas::cerrarCamino();
    pruebas::CatalogoPrueba::vaciar();
}
