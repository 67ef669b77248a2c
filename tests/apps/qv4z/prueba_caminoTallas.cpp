// Thicknesses typed on a product's editable size: two of them in one set are two measures, each
// with its own thickness and walls, in the plug-in, the host's group and cost rows, a save, the
// set read back, norv ejemplo's report and the windows' one; and a product's table offers a
// typed thickness only to the measure that has it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/herramientasPdf.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/hojaAsistenteArticuloComun.h"
#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;

namespace {

const std::string kSeps = "Aislamiento por el exterior (SATE) con Sistema SATE NORV S-EPS";

struct CaminoTallas : pruebas::CaminoCatalogo {
    // From a new-set or "+" window, the facades with those for which `quitar` holds unticked
    // (and always the party wall and the walls against the ground), the outside insulation: its
    // first product window (S-EPS), or null (with a failure).
    static AsistenteArticulo* sateEn(AsistenteLoteReciente& nuevo,
                                     const std::function<bool(const modelo::Model&)>& quitar) {
        wxCommandEvent e;
        nuevo.cuerpoNuevoConjunto()->fachadaCheck->SetValue(true);
        nuevo.OnButtonSiguiente(e);
        auto* marcado = abierta<AsistenteMarcadoPiezas>();
        EXPECT_NE(marcado, nullptr);
        if (!marcado) return nullptr;
        pruebas::desmarcarElementos(*marcado, [&](const modelo::Model& f) {
            const std::string contacto = f.getText("enContactoCon");
            return contacto == "terreno" || contacto == "edificio" || quitar(f);
        });
        marcado->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* clase = abierta<AsistenteClaseRemedio>();
        EXPECT_NE(clase, nullptr);
        if (!clase) return nullptr;
        pulsarTipo(*clase->cuerpoClaseRemedio()->panelComun, "Aislamiento por el exterior (SATE)");
        clase->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* sate = abierta<AsistenteArticulo>();
        EXPECT_NE(sate, nullptr);
        return sate;
    }
    // The thicknesses the product window's table shows, row after row ("" for a row to type).
    static std::vector<std::string> espesoresTabla(AsistenteArticulo& a) {
        auto& lista = *a.cuerpo()->panelEspecifico->list_ctrl;
        std::vector<std::string> r;
        for (long f = 0; f < lista.GetItemCount(); ++f)
            r.push_back(lista.GetItemText(f, 1).utf8_string());
        return r;
    }
    // `mm` typed into the editable row, then Next: the results, or null (with a failure).
    static AsistenteBalances* teclearYSeguir(AsistenteArticulo& a, const std::string& mm) {
        EXPECT_TRUE(pruebas::teclearTalla(a, mm));
        wxCommandEvent e;
        a.OnButtonSiguiente(e);
        pruebas::drenar();
        return abierta<AsistenteBalances>();
    }
    // From the set list, a new set "Tallas": 70 mm typed on S-EPS for every facade but the North
    // one. Its results, or null (with a failure).
    static AsistenteBalances* setentaEnTallas(AsistenteIndiceLotes& lista) {
        auto* nuevo = pruebas::conjuntoNuevo(lista, "Tallas");
        EXPECT_NE(nuevo, nullptr);
        if (!nuevo) return nullptr;
        auto* sate = sateEn(
            *nuevo, [](const modelo::Model& f) { return f.getText("nombre") == "Fachada Norte"; });
        EXPECT_NE(sate, nullptr);
        return sate ? teclearYSeguir(*sate, "70") : nullptr;
    }
    // The results window's "+", then S-EPS over every facade offered: its product window, or
    // null (with a failure).
    static AsistenteArticulo* masSateEnTodas(AsistenteBalances& resultados) {
        pruebas::pulsar(*dynamic_cast<HojaBalance*>(resultados.panelCuerpo)->anadirBoton);
        pruebas::drenar();
        auto* mas = abierta<AsistenteLoteReciente>();
        EXPECT_NE(mas, nullptr);
        return mas ? sateEn(*mas, [](const modelo::Model&) { return false; }) : nullptr;
    }
    // The host's group of that name.
    std::shared_ptr<::qv4z::ObjetoHost> grupoHost(const std::string& nombre) const {
        for (const auto& g : m->ventana().listadoConjuntosMMUsuario.comoLista())
            if (g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == nombre)
                return g.comoObjeto();
        return nullptr;
    }
};

// What one measure of a set is: its name, thickness in mm and how many elements it insulates.
struct Medida {
    std::string nombre;
    double mm = 0;
    std::size_t elementos = 0;
    bool operator==(const Medida&) const = default;
};
void PrintTo(const Medida& x, std::ostream* os) {
    *os << x.nombre << " " << x.mm << " mm, " << x.elementos << " elementos";
}

std::vector<Medida> medidasDe(const norv::interfazQiv::ConjuntoMedidaMejora& c) {
    std::vector<Medida> r;
    for (const auto& x : c.listado_medidasMejora_aislamiento())
        r.push_back({x->getText("nombre"),
                     std::round(x->getFloatOpt("nuevoEspesor").value_or(0) * 1e4) / 1e3,
                     norvModels::elementosDeMedida(*x).size()});
    return r;
}

}  // namespace

// 70 mm typed on S-EPS for seven facades, then with "+" 120 mm for the North one: two measures,
// named apart, each on its walls; the set rates better than the 70 mm alone. The host's group
// narrows each measure to its own walls, a save keeps both, the plug-in opened again reads them
// back as they were, and norv ejemplo's report and the windows' one both give 70 and 120 mm.
TEST_F(CaminoTallas, DosEspesoresTecleadosDeUnProductoSonDosMedidas) {
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* resultados = setentaEnTallas(*lista);
    ASSERT_NE(resultados, nullptr);
    const auto solo70 = comprobarConjuntos({"Rehabilitación integral", "Tallas"}, "Tallas");

    auto* sate = masSateEnTodas(*resultados);
    ASSERT_NE(sate, nullptr);
    // The 70 mm is the other measure's: this one's table offers the catalogue's sizes alone.
    EXPECT_EQ(espesoresTabla(*sate), (std::vector<std::string>{"", "60", "80", "100"}));
    resultados = teclearYSeguir(*sate, "120");
    ASSERT_NE(resultados, nullptr);
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;

    const std::vector<Medida> esperadas = {{kSeps + " - CODIGO SEPS-MED (70 mm)", 70, 7},
                                           {kSeps + " - CODIGO SEPS-MED (120 mm)", 120, 1}};
    EXPECT_EQ(medidasDe(*vg().conjunto->conjunto()), esperadas);
    const auto ambas = comprobarConjuntos({"Rehabilitación integral", "Tallas"}, "Tallas");
    EXPECT_LT(ambas.emisiones, solo70.emisiones);
    EXPECT_EQ(filasCosteHost("Tallas"), 2u);
    const auto grupo = grupoHost("Tallas");
    ASSERT_NE(grupo, nullptr);
    const auto& porMedida = grupo->get("elementosPorMedida", ::qv4z::Valor()).comoMapa();
    ASSERT_EQ(porMedida.size(), 2u);
    for (const auto& x : esperadas) {
        const auto* elementos = porMedida.buscar(::qv4z::Valor(x.nombre));
        ASSERT_NE(elementos, nullptr) << x.nombre;
        EXPECT_EQ(elementos->size(), x.elementos) << x.nombre;
    }
    // The results list names each by its thickness.
    pruebas::capturarEnDosTamanos(*resultados, "qv4zDosEspesoresTecleados");
    auto* h = dynamic_cast<HojaBalance*>(resultados->panelCuerpo);
    ASSERT_EQ(h->list_ctrl->GetItemCount(), 2);
    EXPECT_NE(h->list_ctrl->GetItemText(0, 2).Find("(70 mm)"), wxNOT_FOUND);
    EXPECT_NE(h->list_ctrl->GetItemText(1, 2).Find("(120 mm)"), wxNOT_FOUND);

    // Left and saved; norv ejemplo's road reads the same measures and figures from the file.
    wxCommandEvent e;
    dejarComplemento(*resultados, *lista);
    ASSERT_TRUE(m->guardar(ejemplo));
    {
        auto p = norv::interfazQiv::Proyecto::crear();
        norv::interfazQiv::importarDeArchivoQiv(*p, ejemplo);
        for (const auto& c : norv::interfazQiv::conjuntosDe(*p))
            if (c->getText("nombre") == "Tallas") {
                EXPECT_EQ(medidasDe(*c), esperadas);
                EXPECT_EQ(
                    norvModels::mapaInformeConjunto(*c)["resultados"]["emisionesRehabilitado"],
                    ambas.emisiones);
            }
        norv::interfazQiv::descartarProyecto(*p);
    }

    // The plug-in again: the set read back as it was, and the same on a second save.
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    resultados = abrirDeLaLista(*lista, "Tallas");
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(medidasDe(*vg().conjunto->conjunto()), esperadas);
    for (const auto& x : esperadas) {
        const auto& eleccion = vg().conjunto->elecciones.at(x.nombre);
        ASSERT_NE(eleccion.caracteristica, nullptr) << x.nombre;
        EXPECT_EQ(eleccion.caracteristica->espesor(), x.mm);
    }
    EXPECT_EQ(comprobarConjuntos({"Rehabilitación integral", "Tallas"}, "Tallas").emisiones,
              ambas.emisiones);

    // A new set's S-EPS table: the catalogue's sizes, none typed for "Tallas".
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    auto* nuevo = pruebas::conjuntoNuevo(*lista, "Otro");
    ASSERT_NE(nuevo, nullptr);
    sate = sateEn(*nuevo, [](const modelo::Model&) { return false; });
    ASSERT_NE(sate, nullptr);
    EXPECT_EQ(espesoresTabla(*sate), (std::vector<std::string>{"", "60", "80", "100"}));
    sate->OnCloseWindow(e);
    pruebas::drenar();

    // The report from the set list and norv ejemplo's: section 8 gives both thicknesses alike.
    lista = abierta<AsistenteIndiceLotes>();
    ASSERT_NE(lista, nullptr);
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, "Tallas"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    avisos.vistos.clear();
    panelLista(*lista).informeConjunto();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const std::string seccion8 = "8. Sistemas Norv aplicados. Ventajas";
    const auto deLaVentana = pruebas::pdf::desdeEncabezado(
        ejemplo.parent_path() / (ejemplo.stem().string() + "_conjuntos") / "informe-tallas.pdf",
        seccion8);
    for (const char* mm : {"70.0", "120.0"})
        EXPECT_NE(deLaVentana.texto.find("Producto seleccionado: Sistema SATE NORV S-EPS - " +
                                         std::string(mm) + " mm"),
                  std::string::npos)
            << deLaVentana.texto;
    pruebas::lanzarNorv(dir / "documentos", {"ejemplo", "--proyecto", ejemplo.string(), "--salida",
                                             (dir / "e").string()});
    const auto delEjemplo =
        pruebas::pdf::desdeEncabezado(dir / "e" / "informe-tallas.pdf", seccion8);
    EXPECT_EQ(delEjemplo.texto, deLaVentana.texto);
}

// A file saved by the earlier version, which named two thicknesses typed on one size alike (both
// "… - CODIGO SEPS-MED", each with its own thickness and walls in the stored set): the windows
// read the set back as two measures, the second under the name its size has now, and norv
// ejemplo reads the same file alike, in memory: the same measures, rating, report section and
// energy-data XML as of the file the windows save once they have read it; the file itself is
// left as it was.
TEST_F(CaminoTallas, UnArchivoAnteriorConDosEspesoresDeUnNombreSeLeeIgualEnNorvQueEnLasVentanas) {
    pruebas::RespondedorDialogos avisos(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* resultados = setentaEnTallas(*lista);
    ASSERT_NE(resultados, nullptr);
    auto* sate = masSateEnTodas(*resultados);
    ASSERT_NE(sate, nullptr);
    resultados = teclearYSeguir(*sate, "120");
    ASSERT_NE(resultados, nullptr);

    // The earlier version's names: both measures under the size's code alone.
    const std::string viejo = kSeps + " - CODIGO SEPS-MED";
    auto& tallas = *vg().conjunto;
    const auto eleccion = tallas.elecciones.begin()->second;
    tallas.elecciones.clear();
    tallas.elecciones[viejo] = eleccion;
    for (const auto& x : tallas.conjunto()->listado_medidasMejora_aislamiento())
        x->set("nombre", viejo);
    dejarComplemento(*resultados, *lista);
    const fs::path anterior = dir / "anterior.qiv";
    ASSERT_TRUE(m->guardar(anterior));
    const std::string bytesAnterior = pruebas::pdf::ejecutar("cat", {anterior.string()}).salida;

    // The windows read it back.
    empezarDeNuevo(true);
    ASSERT_TRUE(m->abrir(anterior));
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    resultados = abrirDeLaLista(*lista, "Tallas");
    ASSERT_NE(resultados, nullptr);
    const std::vector<Medida> esperadas = {{viejo, 70, 7}, {viejo + " (120 mm)", 120, 1}};
    EXPECT_EQ(medidasDe(*vg().conjunto->conjunto()), esperadas);
    const auto enVentanas =
        comprobarConjuntos({"Rehabilitación integral", "Tallas"}, "Tallas").emisiones;
    wxCommandEvent e;
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    auto& tabla = *panelLista(*lista).listaConjuntos;
    tabla.SetItemState(tabla.FindItem(-1, "Tallas"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    avisos.vistos.clear();
    panelLista(*lista).informeConjunto();
    for (const auto& d : avisos.vistos) ADD_FAILURE() << d.mensaje;
    const std::string seccion8 = "8. Sistemas Norv aplicados. Ventajas";
    const auto deLaVentana =
        pruebas::pdf::desdeEncabezado(dir / "anterior_conjuntos" / "informe-tallas.pdf", seccion8);
    // The file the windows save once they have read it.
    lista->OnCloseWindow(e);
    pruebas::drenar();
    const fs::path leido = dir / "leido.qiv";
    ASSERT_TRUE(m->guardar(leido));

    // norv ejemplo on the earlier file: the windows' measures, figures, report and XML.
    const auto ejemploDe = [&](const fs::path& proyecto, const fs::path& salida) {
        const auto r = pruebas::pdf::ejecutar(
            "env", {"QV4Z_DIRECTORIO_DOC=" + (dir / "documentos").string(), NORV_EJECUTABLE,
                    "ejemplo", "--proyecto", proyecto.string(), "--salida", salida.string()});
        EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
        return r.salida;
    };
    const std::string delAnterior = ejemploDe(anterior, dir / "e");
    ejemploDe(leido, dir / "l");
    EXPECT_EQ(pruebas::pdf::ejecutar("cat", {anterior.string()}).salida, bytesAnterior);
    const auto tallasEn = delAnterior.find("Conjunto de medidas «Tallas»:\n  calificación: ");
    ASSERT_NE(tallasEn, std::string::npos) << delAnterior;
    const auto finTallas = delAnterior.find("\n", delAnterior.find("calificación", tallasEn));
    const std::string lineaTallas = delAnterior.substr(tallasEn, finTallas - tallasEn);
    EXPECT_NE(lineaTallas.find("→ " + ::qv4z::formatoFijo(enVentanas, 1) + " kgCO2"),
              std::string::npos)
        << lineaTallas;
    EXPECT_EQ(pruebas::pdf::desdeEncabezado(dir / "e" / "informe-tallas.pdf", seccion8).texto,
              deLaVentana.texto);
    for (const char* mm : {"70.0", "120.0"})
        EXPECT_NE(deLaVentana.texto.find("Sistema SATE NORV S-EPS - " + std::string(mm) + " mm"),
                  std::string::npos)
            << deLaVentana.texto;
    // The XML alike but for the records' ids and references to them, which each run numbers its
    // own way.
    const auto sinIds = [](const fs::path& xml) {
        return std::regex_replace(pruebas::pdf::ejecutar("cat", {xml.string()}).salida,
                                  std::regex(R"( \w*(id|Id|IdRef)="[^"]*")"), "");
    };
    EXPECT_EQ(sinIds(dir / "e" / "datosEnergeticos.xml"),
              sinIds(dir / "l" / "datosEnergeticos.xml"));
}
