// A large building in the windows: the sample with two sets of the user's own made there and
// saved, its envelope then copied 1,000 times, opens again in the plug-in, with a wait box over
// each step that takes seconds, and on every road of the command line; and where one more set would
// pass the memory bound, the set list says so when the user asks for a new set, and nothing the
// project had is lost. Each test holds a building of a gigabyte or so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/bordeMemoria.h"
#include "comun/palabrasInglesas.h"
#include "comun/proyectosGrandes.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/miWx/ventanaEspera.h"
#include "norv/paneles/asistenteRotuloLoteReciente.h"
#include "plataforma/qv4z/application/archivoProyecto.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::CaminoCatalogo;

TEST_F(CaminoCatalogo, DosConjuntosPropiosEnElEdificioCopiadoMilVecesSeAbrenEnCadaCamino) {
    pruebas::RespondedorDialogos avisos(true);
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = conjuntoDeFachadas(lista);
    ASSERT_NE(resultados, nullptr);
    wxCommandEvent e;
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* sate = sateSinNorte(*lista, "Fachadas sin la norte");
    ASSERT_NE(sate, nullptr);
    pruebas::elegirYSeguir(*sate, "SEPS-060");
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    dejarComplemento(*resultados, *lista);
    ASSERT_TRUE(m->guardar(ejemplo));
    const std::vector<std::string> conjuntos = {"Rehabilitación integral", "Fachadas",
                                                "Fachadas sin la norte"};
    ASSERT_EQ(gruposGuardados(), conjuntos);

    // A building of many dwellings like it: 36,000 walls and 9,000 openings. Each step that
    // takes seconds there shows the wait box, and the window of the step takes input when it
    // ends: the start-up, a set read back edited with the pencil, the plug-in left.
    std::vector<std::string> esperas;
    norv::miWx::fijarObservadorEspera(
        [&](const std::string& titulo, const std::string&) { esperas.push_back(titulo); });
    const fs::path mil = dir / "mil.qiv";
    pruebas::edificioCopiado(mil, 1000, 0, ejemplo);
    ASSERT_TRUE(m->abrir(mil));
    avisos.vistos.clear();
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_EQ(nombresConjuntosAuxiliar(), conjuntos);
    for (const auto& [nombre, letras] : filas(*lista))
        EXPECT_NE(letras.find("→"), std::string::npos) << nombre << ": " << letras;
    EXPECT_EQ(esperas, std::vector<std::string>{"Abriendo el complemento..."});
    EXPECT_EQ(miWxBases::ventanaModal(), lista);
    EXPECT_TRUE(lista->IsEnabled());
    EXPECT_FALSE(m->IsEnabled());
    resultados = abrirDeLaLista(*lista, "Fachadas");
    ASSERT_NE(resultados, nullptr);
    pruebas::pulsar(
        *dynamic_cast<HojaBalance&>(*resultados->panelCuerpo).list_ctrl->GetItemWindow(0, 3));
    auto* lapiz = abierta<AsistenteArticulo>();
    ASSERT_NE(lapiz, nullptr);
    esperas.clear();
    pruebas::elegirYSeguir(*lapiz, "SEPS-060");
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(esperas, std::vector<std::string>{"Calificando el conjunto de medidas..."});
    EXPECT_EQ(miWxBases::ventanaModal(), resultados);
    EXPECT_TRUE(resultados->IsEnabled());
    EXPECT_FALSE(lista->IsEnabled());
    EXPECT_FALSE(m->IsEnabled());
    for (const auto& d : avisos.vistos)
        if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    esperas.clear();
    lista->OnCloseWindow(e);
    pruebas::drenar();
    EXPECT_EQ(esperas, std::vector<std::string>{"Cerrando el complemento..."});
    EXPECT_TRUE(m->IsEnabled());
    // The sample opened in the same host session: its start-up first lets go of the large
    // building's records, seconds, and says so; the next one, with little to let go of, does not.
    ASSERT_TRUE(m->abrir(ejemplo));
    for (const auto& esperado :
         {std::vector<std::string>{"Abriendo el complemento..."}, std::vector<std::string>{}}) {
        esperas.clear();
        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(esperas, esperado);
        EXPECT_TRUE(lista->IsEnabled());
        lista->OnCloseWindow(e);
        pruebas::drenar();
    }
    norv::miWx::fijarObservadorEspera({});

    const fs::path documentos = dir / "documentos";
    const std::string archivo = mil.string();
    const std::vector<std::vector<std::string>> caminos = {
        {"ejemplo", "--proyecto", archivo, "--salida", (dir / "ejemplo").string()},
        {"xml", archivo, (dir / "mil.xml").string()},
        {"gbxml", archivo, (dir / "mil.gbxml").string()},
        {"cae", archivo, "Fachadas"},
        {"fabricante", "--sin-servidor", "--proyecto", archivo, "--salida",
         (dir / "fabricante").string()},
        {"volcar", archivo},
    };
    for (const auto& c : caminos) pruebas::lanzarNorv(documentos, c);
    for (const char* hecho :
         {"ejemplo/resumen.json", "ejemplo/proyecto.gbxml", "ejemplo/datosEnergeticos.xml",
          "ejemplo/informe-fachadas.pdf", "ejemplo/informe-fachadas-sin-la-norte.pdf", "mil.xml",
          "mil.gbxml", "fabricante/proyecto-con-conjunto.qiv"})
        EXPECT_TRUE(fs::is_regular_file(dir / hecho)) << hecho;
}

namespace {

// The most elements one kind of the wizard has in `archivo`: what each measure of a run is
// counted as naming before its kind is chosen.
std::uint64_t elementosDelTipoMayor(const fs::path& archivo) {
    auto p = norv::interfazQiv::Proyecto::crear();
    norv::interfazQiv::importarDeArchivoQiv(*p, archivo);
    std::uint64_t r = 0;
    for (const auto tipo : norvModels::kTiposElemento)
        r = std::max<std::uint64_t>(r, norvModels::elementosDeTipo(*p, tipo).size());
    norv::interfazQiv::descartarProyecto(*p);
    return r;
}

// The sample's envelope copied as many times as makes `grupos` groups (the sample's and copies
// of it) a project where `cumple(counts, what a run of the wizard adds)` holds, written to
// `archivo`; the copies, or 0 when no size up to 3,000 does.
int bordeDelEjemplo(const fs::path& ejemplo, const fs::path& archivo, int grupos,
                    const std::function<bool(const norv::interfazQiv::CargaProyecto&,
                                             const norv::interfazQiv::Anadido&)>& cumple) {
    namespace iq = norv::interfazQiv;
    const std::uint64_t porCopia = elementosDelTipoMayor(ejemplo);
    const pruebas::CargaPorCopias carga(ejemplo, grupos - 1);
    const int copias = carga.primeraQue([&](int k, const iq::CargaProyecto& c) {
        return cumple(c, iq::Anadido{0, iq::kMedidasPorRecorrido, porCopia * k});
    });
    if (copias == 0) return 0;
    const auto host = pruebas::copiasConGrupos(ejemplo, copias, grupos - 1);
    EXPECT_EQ(iq::cargaProyecto(host).memoria(), carga.en(copias).memoria());
    ::qv4z::application::escribirArchivoProyectoHost(archivo, host);
    return copias;
}

}  // namespace

// The set at the edge, in the windows. The envelope copied as many times as makes two groups a
// project one set below the bound: a group that held nothing would still be taken, but not the
// set a run of the wizard makes, whose two measures may each name every wall of a kind (each
// name charged in the building and in every group's rating). The plug-in opens it, and "Nuevo
// conjunto" says in a box that one more would pass the bound, how many the building takes and
// the way out, before the set is named; no set is made and the host's project is as it was.
// Once the user deletes one, a new set may be named again.
TEST_F(CaminoCatalogo, UnConjuntoDeMasQueNoCabriaSeRechazaAlPedirloSinPerderNada) {
    namespace iq = norv::interfazQiv;
    const fs::path grande = dir / "grande.qiv";
    const int copias =
        bordeDelEjemplo(ejemplo, grande, 2, [](const iq::CargaProyecto& c, iq::Anadido recorrido) {
            recorrido.conjuntos = 1;
            return pruebas::cabeOtroGrupo(c) && !iq::motivoAnadido(c, recorrido).empty();
        });
    ASSERT_GT(copias, 1);
    SCOPED_TRACE(std::to_string(copias) + " copias");
    ASSERT_TRUE(m->abrir(grande));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const auto antes = nombresConjuntosAuxiliar();
    ASSERT_EQ(antes.size(), 2u);
    const auto gruposAntes = gruposHost();
    const bool modificado = m->modificado;

    avisos.vistos.clear();
    wxCommandEvent e;
    lista->OnButtonCrearConjunto(e);
    pruebas::drenar();
    EXPECT_EQ(abierta<AsistenteRotuloLoteReciente>(), nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    const std::string caja = avisos.vistos[0].mensaje;
    EXPECT_TRUE(
        caja.starts_with("No se puede crear otro conjunto de medidas: con él, el proyecto "
                         "superaría el límite de 1,75 GB de memoria con que se puede "
                         "calificar: necesitaría unos "))
        << caja;
    EXPECT_NE(caja.find(" por todo lo que guardan sus " + std::to_string(36 * copias) +
                        " cerramientos, " + std::to_string(9 * copias) +
                        " huecos, 4 puentes térmicos y 5 instalaciones, con 3 conjuntos de "
                        "medidas, que se califican cada uno sobre su propia copia del edificio; "),
              std::string::npos)
        << caja;
    EXPECT_TRUE(
        caja.ends_with("; con este edificio caben 2 conjuntos de medidas como mucho: "
                       "borre uno de la lista para crear otro."))
        << caja;
    EXPECT_EQ(pruebas::palabrasInglesas(caja), "") << caja;
    EXPECT_EQ(nombresConjuntosAuxiliar(), antes);
    EXPECT_EQ(gruposHost(), gruposAntes);
    EXPECT_EQ(m->modificado, modificado);

    // The way out: one deleted, a new one may be named.
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, wxString::FromUTF8(antes.back())), wxLIST_STATE_SELECTED,
                       wxLIST_STATE_SELECTED);
    panelLista(*lista).eliminarConjunto();
    avisos.vistos.clear();
    lista->OnButtonCrearConjunto(e);
    pruebas::drenar();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    EXPECT_NE(abierta<AsistenteRotuloLoteReciente>(), nullptr);
}

// "+" at the edge: the envelope copied as many times as makes two groups a project the measures
// of one more run of the wizard would take past the bound. The plug-in opens it and a set's
// results; "+" says so in a box before the run begins, in the same words as "Nuevo conjunto",
// with the way out; the set and the host's project are as they were.
TEST_F(CaminoCatalogo, UnaMedidaDeMasQueNoCabriaSeRechazaAlPedirlaSinPerderNada) {
    namespace iq = norv::interfazQiv;
    const fs::path grande = dir / "grande.qiv";
    const int copias = bordeDelEjemplo(
        ejemplo, grande, 2, [](const iq::CargaProyecto& c, const iq::Anadido& recorrido) {
            return iq::motivoCargaExcesiva(c).empty() && !iq::motivoAnadido(c, recorrido).empty();
        });
    ASSERT_GT(copias, 1);
    SCOPED_TRACE(std::to_string(copias) + " copias");
    ASSERT_TRUE(m->abrir(grande));
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    auto* resultados = abrirDeLaLista(*lista, "Rehabilitación integral");
    ASSERT_NE(resultados, nullptr);
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_NE(h, nullptr);
    const auto medidas = h->list_ctrl->GetItemCount();
    const auto gruposAntes = gruposHost();
    const bool modificado = m->modificado;

    avisos.vistos.clear();
    pruebas::pulsar(*h->anadirBoton);
    pruebas::drenar();
    EXPECT_EQ(abierta<AsistenteLoteReciente>(), nullptr);
    ASSERT_EQ(avisos.vistos.size(), 1u);
    const std::string caja = avisos.vistos[0].mensaje;
    EXPECT_TRUE(
        caja.starts_with("No se puede añadir otra medida al conjunto: con ella, el proyecto "
                         "superaría el límite de 1,75 GB de memoria con que se puede "
                         "calificar: necesitaría unos "))
        << caja;
    EXPECT_NE(caja.find(", con 2 conjuntos de medidas, que se califican cada uno sobre su propia "
                        "copia del edificio; con este edificio cabe 1 conjunto de medidas como "
                        "mucho: borre otro conjunto de la lista para añadirla"),
              std::string::npos)
        << caja;
    EXPECT_EQ(pruebas::palabrasInglesas(caja), "") << caja;
    EXPECT_EQ(abierta<AsistenteBalances>(), resultados);
    EXPECT_EQ(h->list_ctrl->GetItemCount(), medidas);
    EXPECT_EQ(gruposHost(), gruposAntes);
    EXPECT_EQ(m->modificado, modificado);
}
