// The wizard's way back: every way back and on again leaves in the set what the run's last
// choices say, in the plug-in, the host, a save and the saved file; a measure the bin took after
// an edit stays away, and the elements chosen stay chosen on the way back to the kinds window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "caminoCatalogo.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/hojaAsistenteArticulo.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoReabierto;

namespace {

// The size codes of the measures of the current set, in its order.
std::vector<std::string> codigosMedidas() {
    std::vector<std::string> r;
    for (const auto& x : vg().conjunto->conjunto()->listado_medidasMejora_aislamiento()) {
        const std::string n = x->getText("nombre");
        r.push_back(n.substr(n.rfind("CODIGO ") + std::string("CODIGO ").size()));
    }
    return r;
}

// The product window's size of that code chosen, then Next: the results, or null.
AsistenteBalances* resultadosTras(AsistenteArticulo& a, const std::string& codigo) {
    pruebas::elegirYSeguir(a, codigo);
    return abierta<AsistenteBalances>();
}

// The elements' names, in their order.
std::vector<std::string> nombres(const ListaElementos& elementos) {
    std::vector<std::string> r;
    for (const auto& e : elementos) r.push_back(e->getText("nombre"));
    return r;
}

// The size codes of the measures of the group of that name in a host project file, in its
// order; none when the file has no such group.
std::optional<std::vector<std::string>> medidasDelArchivo(const fs::path& archivo,
                                                          const std::string& conjunto) {
    auto p = norv::interfazQiv::Proyecto::crear();
    norv::interfazQiv::importarDeArchivoQiv(*p, archivo);
    std::optional<std::vector<std::string>> r;
    for (const auto& c : norv::interfazQiv::conjuntosDe(*p))
        if (c->getText("nombre") == conjunto) {
            r.emplace();
            for (const auto& x : c->medidas()) {
                const std::string n = x->getText("nombre");
                r->push_back(n.substr(n.rfind(' ') + 1));
            }
        }
    norv::interfazQiv::descartarProyecto(*p);
    return r;
}

// The pencil (column 3) or the bin (4) of that row of the results, its question answered by
// the caller's responder.
void botonDeFila(AsistenteBalances& resultados, long fila, int columna) {
    pruebas::pulsar(*dynamic_cast<HojaBalance&>(*resultados.panelCuerpo)
                         .list_ctrl->GetItemWindow(fila, columna));
    pruebas::drenar();
}

// The results window's Back: the window that opened them takes input again.
AsistenteArticulo* atrasEnResultados(AsistenteBalances& resultados) {
    wxCommandEvent e;
    resultados.OnButtonAnterior(e);
    pruebas::drenar();
    auto* articulo = abierta<AsistenteArticulo>();
    EXPECT_NE(articulo, nullptr);
    EXPECT_EQ(miWxBases::ventanaModal(), articulo);
    return articulo;
}

}  // namespace

// Every way back in the wizard and on again leaves in the set what the run's last choices say:
// the measures this run made give way to the new choice, on the elements then chosen, one
// measure per product step and no element in two; going back far enough frees the elements
// again; a run over the outside insulation and the lining goes through both product steps
// again; the same choice again changes nothing. The plug-in, the host's group, its main window,
// a save and the saved file (as norv ejemplo reads it) agree on it.
TEST_F(CaminoReabierto, CadaVueltaAtrasDejaEnElConjuntoLoUltimoElegido) {
    using Recorrido = std::function<AsistenteBalances*(AsistenteIndiceLotes*&)>;
    const std::string sLm = "Aislamiento por el exterior (SATE) con Sistema SATE NORV S-LM";
    // The set "Fachadas" made, its plug-in left and opened again, the set opened from the list.
    const auto leidoAlAbrir = [this](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
        auto* resultados = conjuntoDeFachadas(lista);
        if (!resultados) return nullptr;
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        lista->OnCloseWindow(e);
        pruebas::drenar();
        lista = complementoDesdeElMenu();
        return lista ? abrirDeLaLista(*lista, "Fachadas") : nullptr;
    };
    // conjuntoDeFachadas, then Back on its results: the product window.
    const auto fachadasYAtras = [this](AsistenteIndiceLotes*& lista) -> AsistenteArticulo* {
        auto* resultados = conjuntoDeFachadas(lista);
        return resultados ? atrasEnResultados(*resultados) : nullptr;
    };
    // The results' "+" over every roof, the flat roof from inside at P022-080, its results'
    // Back and P022-050.
    const auto masCubiertasYAtras = [](AsistenteBalances* resultados) -> AsistenteBalances* {
        resultados = resultados ? masCubiertas(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo),
                                               "P022-080")
                                : nullptr;
        if (!resultados) return nullptr;
        EXPECT_EQ(codigosMedidas(), (std::vector<std::string>{"SEPS-080", "P022-080"}));
        auto* pir = atrasEnResultados(*resultados);
        return pir ? resultadosTras(*pir, "P022-050") : nullptr;
    };
    // The pencil on the set's first measure, SEPS-100, its results' Back and SEPS-060.
    const auto editarYAtras = [](AsistenteBalances* resultados) -> AsistenteBalances* {
        if (!resultados) return nullptr;
        auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
        pruebas::pulsar(*h->list_ctrl->GetItemWindow(0, 3));
        pruebas::drenar();
        auto* edicion = abierta<AsistenteArticulo>();
        if (!edicion) return nullptr;
        pruebas::elegirYSeguir(*edicion, "SEPS-100");
        resultados = abierta<AsistenteBalances>();
        if (!resultados) return nullptr;
        EXPECT_EQ(codigosMedidas(), std::vector<std::string>{"SEPS-100"});
        edicion = atrasEnResultados(*resultados);
        if (!edicion) return nullptr;
        return resultadosTras(*edicion, "SEPS-060");
    };
    // From the set list, a new set "Fachadas": the outside insulation and the lining ticked,
    // SEPS-080 on the first product step. The lining's product window.
    const auto sateYTrasdosado = [](AsistenteIndiceLotes& lista) -> AsistenteArticulo* {
        auto* nuevo = pruebas::conjuntoNuevo(lista, "Fachadas");
        if (!nuevo) return nullptr;
        auto* sate = productosDeFachadas(*nuevo, true);
        if (!sate) return nullptr;
        pruebas::elegirYSeguir(*sate, "SEPS-080");
        auto* forro = abierta<AsistenteArticulo>();
        return forro != sate ? forro : nullptr;
    };
    // The product window's Back, then the window that takes input, of class V.
    const auto atras = []<class V>(AsistenteArticulo& a, V*) {
        wxCommandEvent e;
        a.OnButtonAnterior(e);
        pruebas::drenar();
        auto* v = abierta<V>();
        EXPECT_EQ(miWxBases::ventanaModal(), v);
        return v;
    };

    struct Caso {
        const char* como;
        Recorrido recorrer;
        std::vector<std::string> medidas;  // the sizes of the set's measures, in order
    };
    const Caso casos[] = {
        {"Atrás en los resultados y otro espesor",
         [&fachadasYAtras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* sate = fachadasYAtras(lista);
             if (!sate) return nullptr;
             return resultadosTras(*sate, "SEPS-100");
         },
         {"SEPS-100"}},
        {"Atrás en los resultados y otro producto del tipo",
         [&fachadasYAtras, &sLm](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* sate = fachadasYAtras(lista);
             if (!sate) return nullptr;
             pruebas::pulsarProducto(*sate, sLm);
             return resultadosTras(*sate, "SLM-080");
         },
         {"SLM-080"}},
        {"Atrás en los resultados y la misma elección",
         [this](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* resultados = conjuntoDeFachadas(lista);
             if (!resultados) return nullptr;
             const auto medida = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
             const auto antes =
                 comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
             auto* sate = atrasEnResultados(*resultados);
             if (!sate) return nullptr;
             pruebas::elegirYSeguir(*sate, "SEPS-080");
             // The same measure, on the same elements, rated the same.
             const auto despues = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
             EXPECT_EQ(despues, medida);
             EXPECT_EQ(
                 comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas").emisiones,
                 antes.emisiones);
             return abierta<AsistenteBalances>();
         },
         {"SEPS-080"}},
        {"la medida borrada en los resultados, Atrás y la misma elección",
         [this](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* resultados = conjuntoDeFachadas(lista);
             if (!resultados) return nullptr;
             pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados->panelCuerpo)
                                  ->list_ctrl->GetItemWindow(0, 4));
             pruebas::drenar();
             EXPECT_TRUE(codigosMedidas().empty());
             auto* sate = atrasEnResultados(*resultados);
             if (!sate) return nullptr;
             return resultadosTras(*sate, "SEPS-080");
         },
         {"SEPS-080"}},
        {"tras el «+»",
         [this, &masCubiertasYAtras](AsistenteIndiceLotes*& lista) {
             return masCubiertasYAtras(conjuntoDeFachadas(lista));
         },
         {"SEPS-080", "P022-050"}},
        {"tras una edición",
         [this, &editarYAtras](AsistenteIndiceLotes*& lista) {
             return editarYAtras(conjuntoDeFachadas(lista));
         },
         {"SEPS-060"}},
        {"tras el «+» en un conjunto leído al abrir",
         [&leidoAlAbrir, &masCubiertasYAtras](AsistenteIndiceLotes*& lista) {
             return masCubiertasYAtras(leidoAlAbrir(lista));
         },
         {"SEPS-080", "P022-050"}},
        {"tras una edición en un conjunto leído al abrir",
         [&leidoAlAbrir, &editarYAtras](AsistenteIndiceLotes*& lista) {
             return editarYAtras(leidoAlAbrir(lista));
         },
         {"SEPS-060"}},
        {"Atrás en la ventana del trasdosado de una tanda de SATE y trasdosado",
         [this, &sateYTrasdosado, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             lista = complementoDesdeElMenu();
             auto* forro = lista ? sateYTrasdosado(*lista) : nullptr;
             if (!forro) return nullptr;
             auto* sate = atras(*forro, static_cast<AsistenteArticulo*>(nullptr));
             if (!sate) return nullptr;
             pruebas::elegirYSeguir(*sate, "SEPS-100");
             // The lining's step again.
             forro = abierta<AsistenteArticulo>();
             EXPECT_NE(forro, sate);
             if (!forro || forro == sate) return nullptr;
             EXPECT_EQ(forro->listadoSolucion->front()->tipoSolucion()->nombre(),
                       kTrasdosadoInterior);
             pruebas::capturarEnDosTamanos(*forro, "qv4zTrasdosadoOtraVez");
             return resultadosTras(*forro, "TEPS-040");
         },
         {"SEPS-100", "TEPS-040"}},
        {"Atrás desde los resultados de SATE y trasdosado hasta el SATE",
         [this, &sateYTrasdosado, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             lista = complementoDesdeElMenu();
             auto* forro = lista ? sateYTrasdosado(*lista) : nullptr;
             if (!forro) return nullptr;
             pruebas::elegirYSeguir(*forro, "TEPS-040");
             auto* resultados = abierta<AsistenteBalances>();
             if (!resultados) return nullptr;
             EXPECT_EQ(codigosMedidas(), (std::vector<std::string>{"SEPS-080", "TEPS-040"}));
             forro = atrasEnResultados(*resultados);
             auto* sate = forro ? atras(*forro, static_cast<AsistenteArticulo*>(nullptr)) : nullptr;
             if (!sate) return nullptr;
             EXPECT_EQ(codigosMedidas(), std::vector<std::string>{"SEPS-080"});
             pruebas::elegirYSeguir(*sate, "SEPS-100");
             forro = abierta<AsistenteArticulo>();
             if (!forro || forro == sate) return nullptr;
             return resultadosTras(*forro, "TEPS-060");
         },
         {"SEPS-100", "TEPS-060"}},
        {"Atrás hasta el paso de tipos y el trasdosado solo",
         [&fachadasYAtras, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* sate = fachadasYAtras(lista);
             auto* clase =
                 sate ? atras(*sate, static_cast<AsistenteClaseRemedio*>(nullptr)) : nullptr;
             if (!clase) return nullptr;
             EXPECT_TRUE(codigosMedidas().empty());
             auto& radios = *clase->cuerpoClaseRemedio()->panelComun;
             pulsarTipo(radios, "Aislamiento por el exterior (SATE)");
             pulsarTipo(radios, kTrasdosadoInterior);
             wxCommandEvent e;
             clase->OnButtonSiguiente(e);
             pruebas::drenar();
             auto* forro = abierta<AsistenteArticulo>();
             if (!forro) return nullptr;
             return resultadosTras(*forro, "TEPS-040");
         },
         {"TEPS-040"}},
        {"Atrás hasta la selección de elementos y una fachada menos",
         [this, &atras](AsistenteIndiceLotes*& lista) -> AsistenteBalances* {
             auto* resultados = conjuntoDeFachadas(lista);
             if (!resultados) return nullptr;
             const auto antes = norvModels::elementosDeMedida(
                 *vg().conjunto->conjunto()->listado_medidasMejora_aislamiento().at(0));
             auto* sate = atrasEnResultados(*resultados);
             auto* clase =
                 sate ? atras(*sate, static_cast<AsistenteClaseRemedio*>(nullptr)) : nullptr;
             if (!clase) return nullptr;
             wxCommandEvent e;
             clase->OnButtonAnterior(e);
             pruebas::drenar();
             auto* nuevo = abierta<AsistenteLoteReciente>();
             if (!nuevo) return nullptr;
             nuevo->cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
             nuevo->OnButtonSiguiente(e);
             auto* marcado = abierta<AsistenteMarcadoPiezas>();
             if (!marcado) return nullptr;
             // Every facade has its box again: ticked where the measure held it, unticked
             // where the user left it so (the party wall, the walls against the ground).
             auto& hoja = *marcado->cuerpoMarcado();
             EXPECT_EQ(hoja.list_ctrl->GetItemCount(),
                       static_cast<long>(hoja.listadoElementos.size()));
             for (const auto& f : hoja.listadoElementos)
                 EXPECT_EQ(hoja.list_ctrl->casilla(hoja.filaDeElemento(f->id()), 0),
                           !pruebas::noEsFachadaAlAire(*f))
                     << f->getText("nombre");
             EXPECT_FALSE(hoja.textoSinElementos->IsShown());
             pruebas::capturarEnDosTamanos(*marcado, "qv4zFachadasLibresOtraVez");
             const std::string sinUna = antes.front()->getText("nombre");
             pruebas::desmarcarElementos(
                 *marcado, [&](const modelo::Model& f) { return f.getText("nombre") == sinUna; });
             marcado->OnButtonSiguiente(e);
             pruebas::drenar();
             clase = abierta<AsistenteClaseRemedio>();
             if (!clase) return nullptr;
             pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun,
                        "Aislamiento por el exterior (SATE)");
             clase->OnButtonSiguiente(e);
             pruebas::drenar();
             sate = abierta<AsistenteArticulo>();
             if (!sate) return nullptr;
             pruebas::elegirYSeguir(*sate, "SEPS-100");
             const auto despues = norvModels::elementosDeMedida(
                 *vg().conjunto->conjunto()->listado_medidasMejora_aislamiento().at(0));
             EXPECT_EQ(despues.size() + 1, antes.size());
             for (const auto& el : despues) EXPECT_NE(el->getText("nombre"), sinUna);
             return abierta<AsistenteBalances>();
         },
         {"SEPS-100"}},
    };
    // A case that fails stops there; the next one starts again.
    const auto comprobar = [this](const Caso& c) {
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos avisos(true);
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = c.recorrer(lista);
        ASSERT_NE(resultados, nullptr);
        ASSERT_NE(lista, nullptr);
        for (const auto& d : avisos.vistos)
            if (d.tipo != norv::miWx::TipoDialogo::Pregunta) ADD_FAILURE() << d.mensaje;

        // The results list and the set: one measure per step of the run, no element in two of
        // one solution type (the outside insulation and the lining share their walls).
        EXPECT_EQ(codigosMedidas(), c.medidas);
        auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
        ASSERT_EQ(h->list_ctrl->GetItemCount(), static_cast<long>(c.medidas.size()));
        for (std::size_t i = 0; i < c.medidas.size(); ++i)
            EXPECT_NE(h->list_ctrl->GetItemText(static_cast<long>(i), 2).Find(c.medidas[i]),
                      wxNOT_FOUND);
        std::map<std::string, std::multiset<const modelo::Model*>> porTipo;
        for (const auto& x : vg().conjunto->conjunto()->listado_medidasMejora_aislamiento()) {
            const auto& eleccion = vg().conjunto->elecciones.at(x->getText("nombre"));
            for (const auto& el : norvModels::elementosDeMedida(*x))
                porTipo[eleccion.solucion->tipoSolucion()->nombre()].insert(el.get());
        }
        for (const auto& [tipo, elementos] : porTipo)
            for (const auto* el : elementos)
                EXPECT_EQ(elementos.count(el), 1u) << tipo << ": " << el->getText("nombre");
        // The host's group holds those measures, rated as the plug-in rates the set.
        comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
        EXPECT_EQ(filasCosteHost("Fachadas"), c.medidas.size());

        // Left and saved: the file holds them, as norv ejemplo reads it.
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(miWxBases::ventanaModal(), lista);
        lista->OnCloseWindow(e);
        pruebas::drenar();
        const fs::path guardado = dir / "vuelta-atras.qiv";
        ASSERT_TRUE(m->guardar(guardado));
        EXPECT_EQ(medidasDelArchivo(guardado, "Fachadas"), c.medidas);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        comprobar(c);
    }
}

// The bin after an edit's Next takes its measure for good, on the edited measure or another, in
// a set opened from the list or in the results of the run that made it. Back on those results
// goes where it goes from a set's own results once the edited measure is gone, to the set list:
// the edit has nothing left to go back to, so no Next brings the measure back. While the edited
// measure stands, Back gives the edit, whose Next replaces it and whose Back gives the set as it
// stands; neither brings back the binned one. The plug-in, the host's group, the set list, a
// save and the saved file agree on it.
TEST_F(CaminoReabierto, LaPapeleraTrasUnaEdicionNoDejaVolverALaMedidaQuitada) {
    struct Caso {
        const char* como;
        bool conCubiertas;  // the roofs' P022-080 after the facades' SEPS-080
        bool deLaLista;     // the set opened from the list, else the results of its run
        long editada;       // the pencil's row, then SEPS-100 for the facades, P022-050 the roofs
        std::vector<long> papelera;  // the rows binned after the edit's Next, in turn
        bool vuelveALaEdicion;       // Back on the results gives the edit, else the set list
        // On the edit given back: the size its Next takes, or none for its Back.
        std::optional<std::string> enLaEdicion;
        std::vector<std::string> medidas;  // the set's measures at the end
    };
    const Caso casos[] = {
        {"la editada, la única medida del conjunto", false, true, 0, {0}, false, {}, {}},
        {"la editada, con otra medida tras ella", true, true, 0, {0}, false, {}, {"P022-080"}},
        {"la última medida del conjunto, editada", true, true, 1, {1}, false, {}, {"SEPS-080"}},
        {"la otra, y Siguiente en la edición", true, true, 0, {1}, true, "SEPS-060", {"SEPS-060"}},
        {"la otra, y Atrás en la edición", true, true, 0, {1}, true, {}, {"SEPS-100"}},
        {"la otra y luego la editada, la última", true, true, 0, {1, 0}, false, {}, {}},
        {"la editada, en los resultados de su recorrido", false, false, 0, {0}, false, {}, {}},
    };
    const auto comprobar = [this](const Caso& c) {
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos si(true);
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados =
            c.conCubiertas ? fachadasYCubiertas(false, lista, si) : conjuntoDeFachadas(lista);
        ASSERT_NE(resultados, nullptr);
        wxCommandEvent e;
        if (c.deLaLista) {
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
            resultados = abrirDeLaLista(*lista, "Fachadas");
            ASSERT_NE(resultados, nullptr);
        }
        botonDeFila(*resultados, c.editada, 3);
        auto* edicion = abierta<AsistenteArticulo>();
        ASSERT_NE(edicion, nullptr);
        ASSERT_TRUE(edicion->editaMedida);
        resultados = resultadosTras(*edicion, c.editada == 0 ? "SEPS-100" : "P022-050");
        ASSERT_NE(resultados, nullptr);
        for (const long fila : c.papelera) {
            auto quedan = codigosMedidas();
            ASSERT_LT(fila, static_cast<long>(quedan.size()));
            quedan.erase(quedan.begin() + fila);
            botonDeFila(*resultados, fila, 4);
            ASSERT_EQ(codigosMedidas(), quedan);
        }

        resultados->OnButtonAnterior(e);
        pruebas::drenar();
        if (c.vuelveALaEdicion) {
            ASSERT_EQ(miWxBases::ventanaModal(), edicion);
            if (c.enLaEdicion) {
                resultados = resultadosTras(*edicion, *c.enLaEdicion);
            } else {
                edicion->OnButtonAnterior(e);
                pruebas::drenar();
                resultados = abierta<AsistenteBalances>();
            }
            ASSERT_NE(resultados, nullptr);
            EXPECT_EQ(codigosMedidas(), c.medidas);
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
        }
        // The set list, with no window of the edit or of the results left behind.
        ASSERT_EQ(miWxBases::ventanaModal(), lista);
        EXPECT_TRUE(pruebas::abiertas<AsistenteArticulo>().empty());
        EXPECT_TRUE(pruebas::abiertas<AsistenteBalances>().empty());
        // A set the list had stays, emptied or not; the run's own goes when emptied.
        const bool queda = c.deLaLista || !c.medidas.empty();
        EXPECT_EQ(filas(*lista).contains("Fachadas"), queda);
        if (!c.medidas.empty()) {
            resultados = abrirDeLaLista(*lista, "Fachadas");
            ASSERT_NE(resultados, nullptr);
            EXPECT_EQ(codigosMedidas(), c.medidas);
            auto& h = dynamic_cast<HojaBalance&>(*resultados->panelCuerpo);
            ASSERT_EQ(h.list_ctrl->GetItemCount(), static_cast<long>(c.medidas.size()));
            for (std::size_t i = 0; i < c.medidas.size(); ++i)
                EXPECT_NE(h.list_ctrl->GetItemText(static_cast<long>(i), 2).Find(c.medidas[i]),
                          wxNOT_FOUND);
            comprobarConjuntos({"Rehabilitación integral", "Fachadas"}, "Fachadas");
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
        }
        EXPECT_EQ(filasCosteHost("Fachadas"), c.medidas.size());
        for (const auto& d : si.vistos)
            if (d.tipo != norv::miWx::TipoDialogo::Pregunta) ADD_FAILURE() << d.mensaje;

        lista->OnCloseWindow(e);
        pruebas::drenar();
        const fs::path guardado = dir / "papelera-tras-edicion.qiv";
        ASSERT_TRUE(m->guardar(guardado));
        EXPECT_EQ(medidasDelArchivo(guardado, "Fachadas"),
                  queda ? std::optional(c.medidas) : std::nullopt);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        comprobar(c);
    }
}

// Back from the steps after the element window to the kinds window, and on again to the same
// kind: the element window offers the elements as the user left them on going on from it, those
// unticked unticked and the rest ticked (those the run's measure held among them, free again),
// so that Next leads to the same solution types and the measure takes the same elements. By
// Back over the results, the product and the types windows, by the types window's close box,
// and by Back on the product window of a kind of one solution type.
TEST_F(CaminoReabierto, AtrasHastaLosTiposDeElementoConservaLosElementosElegidos) {
    using Casilla = miWxBases::MiCheckBox* PanelNuevoConjuntoMM::*;
    struct Caso {
        const char* como;
        Casilla casilla;
        std::function<bool(const modelo::Model&)> quitar;  // the elements unticked
        const char* tipo;   // the solution type, where the wizard asks for one
        const char* talla;  // the size chosen at the end
        // From the window after the element window back to the kinds window.
        std::function<void()> volver;
    };
    const auto atras = [](norv::miWx::BaseAsistente* v) {
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(miWxBases::ventanaModal(), v);
        wxCommandEvent e;
        v->OnButtonAnterior(e);
        pruebas::drenar();
    };
    const Caso casos[] = {
        {"Atrás en los resultados, los productos y los tipos", &PanelNuevoConjuntoMM::fachadaCheck,
         [](const modelo::Model& f) {
             return pruebas::noEsFachadaAlAire(f) || f.getText("nombre") == "Fachada Norte";
         },
         "Aislamiento por el exterior (SATE)", "SEPS-100",
         [&atras] {
             auto* clase = abierta<AsistenteClaseRemedio>();
             ASSERT_NE(clase, nullptr);
             pruebas::elegirTipoYSeguir(*clase, "Aislamiento por el exterior (SATE)");
             auto* sate = abierta<AsistenteArticulo>();
             ASSERT_NE(sate, nullptr);
             auto* resultados = resultadosTras(*sate, "SEPS-080");
             ASSERT_NE(resultados, nullptr);
             ASSERT_EQ(codigosMedidas(), std::vector<std::string>{"SEPS-080"});
             ASSERT_NO_FATAL_FAILURE(atras(resultados));
             ASSERT_NO_FATAL_FAILURE(atras(sate));
             ASSERT_NO_FATAL_FAILURE(atras(clase));
         }},
        {"el cierre de la ventana de tipos", &PanelNuevoConjuntoMM::fachadaCheck,
         pruebas::noEsFachadaAlAire, "Aislamiento por el exterior (SATE)", "SEPS-080",
         [] {
             auto* clase = abierta<AsistenteClaseRemedio>();
             ASSERT_NE(clase, nullptr);
             clase->Close();
             pruebas::drenar();
         }},
        {"Atrás en los productos de un tipo de solución solo", &PanelNuevoConjuntoMM::sueloCheck,
         // The first floor offered; each use takes a copy of its own.
         [primero = true](const modelo::Model&) mutable { return std::exchange(primero, false); },
         "", "X034-040",
         [&atras] {
             EXPECT_EQ(abierta<AsistenteClaseRemedio>(), nullptr);
             ASSERT_NO_FATAL_FAILURE(atras(abierta<AsistenteArticulo>()));
         }},
    };
    const auto comprobar = [this](const Caso& c) {
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* nuevo = pruebas::conjuntoNuevo(*lista, "Fachadas");
        ASSERT_NE(nuevo, nullptr);
        wxCommandEvent e;
        (nuevo->cuerpoNuevoConjunto()->*c.casilla)->SetValue(true);
        nuevo->OnButtonSiguiente(e);
        auto* marcado = abierta<AsistenteMarcadoPiezas>();
        ASSERT_NE(marcado, nullptr);
        ASSERT_NO_FATAL_FAILURE(pruebas::desmarcarElementos(*marcado, c.quitar));
        // Each row's box as the user leaves it.
        const auto casillas = [](AsistenteMarcadoPiezas& v) {
            std::vector<std::pair<std::string, std::optional<bool>>> r;
            const auto& lista = *v.cuerpoMarcado()->list_ctrl;
            for (long f = 0; f < lista.GetItemCount(); ++f)
                r.emplace_back(lista.GetItemText(f, 1).utf8_string(), lista.casilla(f, 0));
            return r;
        };
        const auto dejadas = casillas(*marcado);
        const auto elegidos = nombres(marcado->cuerpoMarcado()->listadoUtilizadoEnMedida);
        ASSERT_FALSE(elegidos.empty());
        ASSERT_LT(elegidos.size(), marcado->cuerpoMarcado()->listadoElementos.size());
        marcado->OnButtonSiguiente(e);
        pruebas::drenar();

        ASSERT_NO_FATAL_FAILURE(c.volver());
        ASSERT_EQ(miWxBases::ventanaModal(), nuevo);
        EXPECT_TRUE(codigosMedidas().empty());
        ASSERT_TRUE((nuevo->cuerpoNuevoConjunto()->*c.casilla)->GetValue());
        nuevo->OnButtonSiguiente(e);
        marcado = abierta<AsistenteMarcadoPiezas>();
        ASSERT_NE(marcado, nullptr);
        EXPECT_EQ(casillas(*marcado), dejadas);
        EXPECT_EQ(nombres(marcado->cuerpoMarcado()->listadoUtilizadoEnMedida), elegidos);
        EXPECT_FALSE(marcado->cuerpoMarcado()->textoSinElementos->IsShown());
        marcado->OnButtonSiguiente(e);
        pruebas::drenar();
        if (auto* clase = abierta<AsistenteClaseRemedio>())
            pruebas::elegirTipoYSeguir(*clase, c.tipo);
        auto* articulo = abierta<AsistenteArticulo>();
        ASSERT_NE(articulo, nullptr);
        ASSERT_NE(resultadosTras(*articulo, c.talla), nullptr);
        EXPECT_EQ(codigosMedidas(), std::vector<std::string>{c.talla});
        const auto medidas = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
        ASSERT_EQ(medidas.size(), 1u);
        EXPECT_EQ(nombres(norvModels::elementosDeMedida(*medidas[0])), elegidos);
        for (const auto& d : si.vistos)
            if (d.tipo != norv::miWx::TipoDialogo::Pregunta) ADD_FAILURE() << d.mensaje;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        comprobar(c);
    }
}
