// A new set on a large building, the road a user takes with every box as the element window
// offers it: the dwelling sample's envelope copied 222 times (7,992 walls, floors and roofs),
// "Nuevo conjunto" › a name › Suelos › Siguiente › Siguiente › X034-040 › Siguiente ends in the
// set's results, its measure on every floor. A project whose whole-building sets' files lie
// beside it, saved into another folder or its folder copied, keeps those sets rated from the
// files it finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/proyectosGrandes.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace fs = std::filesystem;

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

// The dwelling sample in a folder of its own, «obra», with two whole-building groups «fase1.qiv»
// and «fase2.qiv» whose files lie beside it, each stored by its absolute path as the host stores
// it. Saved into another folder (the host's Guardar como) and opened from there, both sets are
// listed with their letters and open their results, no box said. Its folder copied, the original
// kept, and the copy's «fase2.qiv» given a biomass boiler: the copy rates its own file, as the
// host rates that file alone, while the original keeps its figures; a visit to the copy changes
// nothing, its save names the copy's own files (else the file opened byte for byte), and a save
// as into a folder with another «fase2.qiv» is refused with a box, nothing written.
TEST_F(CaminoCatalogo, UnProyectoGuardadoEnOtraCarpetaOCopiadoCalificaSusEdificiosCompletos) {
    const fs::path obra = dir / "obra", proyecto = obra / "obra.qiv";
    fs::create_directories(obra);
    {
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        annadirGrupoEdificioCompleto(host, "fase1.qiv", obra / "fase1.qiv", true);
        annadirGrupoEdificioCompleto(host, "fase2.qiv", obra / "fase2.qiv", true);
        ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
    }
    // The plug-in opened on that project: its list's rows, the main window's lines of the two
    // sets once it is left, after each set's results were opened; no box said.
    struct Visto {
        std::map<std::string, std::string> filas;
        std::string fase1, fase2;
    };
    const auto visitar = [&](const fs::path& archivo) {
        SCOPED_TRACE(archivo.string());
        Visto v;
        empezarDeNuevo(true);
        if (!m->abrir(archivo)) {
            ADD_FAILURE() << "no se abre";
            return v;
        }
        pruebas::RespondedorDialogos avisos(true);
        auto* lista = complementoDesdeElMenu();
        if (!lista) {
            ADD_FAILURE() << "no se abre el complemento";
            return v;
        }
        v.filas = filas(*lista);
        for (const char* conjunto : {"fase1", "fase2"}) {
            auto* resultados = abrirDeLaLista(*lista, conjunto);
            EXPECT_NE(resultados, nullptr) << conjunto;
            if (!resultados) continue;
            wxCommandEvent e;
            resultados->OnButtonSiguiente(e);
            pruebas::drenar();
        }
        lista->Close();
        pruebas::drenar();
        for (const auto& d : avisos.vistos)
            if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
        EXPECT_FALSE(m->modificado);
        v.fase1 = lineaVentanaPrincipal("fase1.qiv");
        v.fase2 = lineaVentanaPrincipal("fase2.qiv");
        return v;
    };
    const Visto original = visitar(proyecto);
    ASSERT_EQ(original.filas.size(), 3u);
    for (const auto& [nombre, notas] : original.filas) EXPECT_NE(notas, "sin calificar") << nombre;
    EXPECT_EQ(original.fase1, original.fase2);
    EXPECT_TRUE(original.fase1.starts_with("emisiones ")) << original.fase1;

    // Guardar como into another folder, and opened from there.
    fs::create_directories(dir / "otra");
    ASSERT_TRUE(m->guardar(dir / "otra" / "obra.qiv"));
    {
        const Visto guardado = visitar(dir / "otra" / "obra.qiv");
        EXPECT_EQ(guardado.filas, original.filas);
        EXPECT_EQ(guardado.fase1, original.fase1);
        EXPECT_EQ(guardado.fase2, original.fase2);
    }

    // The folder copied, the copy's second improved file changed.
    const fs::path copia = dir / "copia";
    fs::copy(obra, copia, fs::copy_options::recursive);
    {
        namespace gen = ::qv4z::posiciones::generador;
        namespace pi = ::qv4z::posiciones::datosInstalaciones;
        auto mejorado = ::qv4z::application::leerArchivoProyectoHost(copia / "fase2.qiv");
        bool cambiado = false;
        for (auto& fila : mejorado.datosInstalaciones[pi::mixto2].comoLista())
            if (fila[gen::nombre].str() == "Caldera comunitaria de gas") {
                fila[gen::combustible] = ::qv4z::Valor("Biomasa/Renovable");
                cambiado = true;
            }
        ASSERT_TRUE(cambiado);
        ::qv4z::application::escribirArchivoProyectoHost(copia / "fase2.qiv", mejorado);
    }
    // The host's own rating of the copy's changed file, opened alone.
    empezarDeNuevo(true);
    ASSERT_TRUE(m->abrir(copia / "fase2.qiv"));
    std::string propia;
    const std::string calificacion = "Calificación: ";
    for (const auto& linea : wxSplit(m->resumen()->GetLabel(), '\n', '\0'))
        if (const std::string l = linea.utf8_string(); l.starts_with(calificacion))
            propia = l.substr(calificacion.size());
    ASSERT_TRUE(propia.starts_with("emisiones ")) << m->resumen()->GetLabel().utf8_string();
    EXPECT_NE(propia, original.fase2);

    const Visto copiado = visitar(copia / "obra.qiv");
    EXPECT_EQ(copiado.fase1, original.fase1);
    EXPECT_EQ(copiado.fase2, propia);
    EXPECT_EQ(copiado.filas.at("Rehabilitación integral"),
              original.filas.at("Rehabilitación integral"));
    EXPECT_EQ(copiado.filas.at("fase1"), original.filas.at("fase1"));
    EXPECT_NE(copiado.filas.at("fase2"), original.filas.at("fase2"));
    // Saved, it names the copy's own files, whole: else the file opened byte for byte.
    const fs::path otraVez = dir / "copia-otra-vez.qiv";
    ASSERT_TRUE(m->guardar(otraVez));
    {
        auto guardado = ::qv4z::application::leerArchivoProyectoHost(otraVez);
        for (const auto& g : guardado.listadoConjuntosMMUsuario.comoLista()) {
            auto& grupo = *g.comoObjeto();
            if (grupo.clase().nombre != "mejoraEdificioCompleto") continue;
            const std::string nombre = grupo.get("nombre").str();
            EXPECT_EQ(grupo.get("mejoras").str(), fs::canonical(copia / nombre).string());
            grupo.set("mejoras", ::qv4z::Valor((obra / nombre).string()));
        }
        EXPECT_TRUE(::qv4z::application::escribirRegistrosProyectoHost(guardado) ==
                    contenido(copia / "obra.qiv"));
    }

    // Guardar como into a folder with another «fase2.qiv»: the box says so, nothing is written,
    // the project stays as it was.
    const fs::path otra = dir / "con-otra-fase2";
    fs::create_directories(otra);
    fs::copy_file(obra / "fase2.qiv", otra / "fase2.qiv");
    {
        pruebas::RespondedorDialogos avisos(true);
        EXPECT_FALSE(m->guardar(otra / "obra.qiv"));
        ASSERT_EQ(avisos.vistos.size(), 1u);
        EXPECT_EQ(avisos.vistos[0].mensaje,
                  "No se pudo guardar el proyecto " + (otra / "obra.qiv").string() +
                      ":\nen esa carpeta, " +
                      ::qv4z::motivos::nombrado(fs::canonical(otra / "fase2.qiv")) +
                      " ocuparía el lugar de " +
                      ::qv4z::motivos::nombrado(fs::canonical(copia / "fase2.qiv")) +
                      " como archivo de la medida de edificio completo «fase2.qiv»; guárdelo en "
                      "otra carpeta, o quite de ella ese archivo");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(otra), fs::directory_iterator()), 1);
    EXPECT_EQ(m->ventana().filename.str(), otraVez.string());

    // The original still rates its own files.
    const Visto otraVezOriginal = visitar(proyecto);
    EXPECT_EQ(otraVezOriginal.filas, original.filas);
    EXPECT_EQ(otraVezOriginal.fase2, original.fase2);
}
