// What the user gave the host stays through the wizard's roads: the costs typed in the host's
// cost table for a measure the pencil edits (with the same size or another, or merged into
// another measure of the set), the texts and owner of a group of the host's own that the bin,
// "+" and the pencil make anew, and a set the bin empties; what the bin takes away stays away;
// a road that ends with what the user had changes nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "caminoCatalogo.h"
#include "comun/cifrasTecleadas.h"
#include "comun/diferenciasHost.h"
#include "norv/miWx/baseAsistente.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace fs = std::filesystem;
using namespace norv::paneles;
using norv::estadoComun::vg;
using pruebas::abierta;
using pruebas::kSeps;

namespace {

const std::string kIntegral = "Rehabilitación integral";

struct CaminoDatosAnfitrion : pruebas::CaminoCatalogo {
    static HojaBalance& hoja(AsistenteBalances& r) {
        return *dynamic_cast<HojaBalance*>(r.panelCuerpo);
    }
    // The pencil (column 3) or the bin (4) of that row of the results, its question answered
    // Yes by the caller's responder.
    static void botonDeFila(AsistenteBalances& r, long fila, int columna) {
        pruebas::pulsar(*hoja(r).list_ctrl->GetItemWindow(fila, columna));
        pruebas::drenar();
    }
    // The plug-in opened on the project as it is and closed: nothing changes, and leaving the
    // host asks nothing; given the file opened, a save then writes it byte for byte.
    void visitaQueNoCambiaNada(const fs::path& abierto = {}) {
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        lista->Close();
        pruebas::drenar();
        EXPECT_FALSE(m->modificado);
        if (!abierto.empty()) {
            const fs::path otraVez = dir / "otra-vez.qiv";
            ASSERT_TRUE(m->guardar(otraVez));
            EXPECT_TRUE(contenido(otraVez) == contenido(abierto));
            m->modificado = false;
        }
        pruebas::RespondedorDialogos no(false);
        menu("Archivo", "Salir");
        EXPECT_TRUE(no.vistos.empty());
    }
    // The sample's own group opened from the set list and given by "+" the floors' X034-040:
    // its results, or none, the step that did not come said.
    AsistenteBalances* integralConSuelosDelCatalogo(AsistenteIndiceLotes& lista) {
        auto* resultados = abrirDeLaLista(lista, kIntegral);
        EXPECT_NE(resultados, nullptr);
        if (!resultados) return nullptr;
        resultados =
            masYElegir(hoja(*resultados), &PanelNuevoConjuntoMM::sueloCheck, "", "X034-040");
        EXPECT_NE(resultados, nullptr);
        return resultados;
    }
    // The plug-in opened on the set of that name, the road walked from its results and the
    // plug-in left from the results it ends at; every question answered Yes, and no warning.
    void recorrerConjunto(const std::string& nombre,
                          const std::function<void(AsistenteBalances&)>& recorrer) {
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* resultados = abrirDeLaLista(*lista, nombre);
        ASSERT_NE(resultados, nullptr);
        ASSERT_NO_FATAL_FAILURE(recorrer(*resultados));
        resultados = abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
        for (const auto& d : si.vistos)
            if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
    }
    // The set's rows in a file saved now, as the host writes them.
    ::qv4z::application::ProyectoHost guardadoAhora(const std::string& archivo) {
        const fs::path ruta = dir / archivo;
        EXPECT_TRUE(m->guardar(ruta));
        return ::qv4z::application::leerArchivoProyectoHost(ruta);
    }
    // norv ejemplo's lines of the set of that name on a saved file.
    std::string lineasNorvEjemplo(const std::string& archivo, const std::string& conjunto) {
        const std::string salida = pruebas::lanzarNorv(
            dir / "documentos",
            {"ejemplo", "--proyecto", (dir / archivo).string(), "--salida", (dir / "e").string()});
        const std::string inicio = "Conjunto de medidas «" + conjunto + "»:\n";
        const auto desde = salida.find(inicio);
        if (desde == std::string::npos) return "sin el conjunto: " + salida;
        return salida.substr(desde, salida.find("\nConjunto", desde + 1) - desde);
    }
    // The texts of the host's cost row of that measure of that set: its useful life, investment
    // and maintenance as the host holds them; empty when the host has no such row.
    std::vector<std::string> textosCosteHost(const std::string& conjunto,
                                             const std::string& medida) const {
        for (const auto& f :
             m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos().comoLista())
            if (f[0].str() == medida && f[1].str() == conjunto)
                return {f[3].str(), f[4].str(), f[5].str()};
        return {};
    }
    // The results' row of the measure whose name holds `codigo`; -1 when there is none.
    static long filaDeMedida(AsistenteBalances& r, const std::string& codigo) {
        auto& lista = *hoja(r).list_ctrl;
        for (long f = 0; f < lista.GetItemCount(); ++f)
            if (lista.GetItemText(f, 2).utf8_string().find(codigo) != std::string::npos) return f;
        return -1;
    }
    // The facades set made (conjuntoDeFachadas) and the plug-in left, every question answered
    // Yes.
    void fachadasHechasYDejadas() {
        pruebas::RespondedorDialogos si(true);
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = conjuntoDeFachadas(lista);
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
    }
    // That figure typed as `texto` on the host's page that holds it.
    void teclearEnElAnfitrion(const pruebas::CifraDelAnfitrion& c, const std::string& texto) {
        auto& v = m->ventana();
        const auto enPagina = [&](auto& pagina) {
            auto datos = pagina.datos().copiaProfunda();
            pruebas::teclear(c, datos, texto);
            pagina.cargarDatos(datos);
        };
        switch (c.lista) {
            case pruebas::ListaAnfitrion::generales:
                enPagina(*v.panelDatosGenerales);
                break;
            case pruebas::ListaAnfitrion::envolvente:
                enPagina(*v.panelEnvolvente);
                break;
            case pruebas::ListaAnfitrion::instalaciones:
                enPagina(*v.panelInstalaciones);
                break;
            case pruebas::ListaAnfitrion::grupos:
                pruebas::teclear(c, v.listadoConjuntosMMUsuario, texto);
                break;
            case pruebas::ListaAnfitrion::precios:
                enPagina(*v.panelAnalisisEconomico->panelDatosEconomicos);
                break;
        }
    }
    // What a results window shows: the two buildings' figures, the savings, what the rating
    // leaves out and each measure's row.
    static std::string textosResultados(AsistenteBalances& r) {
        auto& h = hoja(r);
        std::string t;
        for (wxWindow* w : std::initializer_list<wxWindow*>{
                 h.resultadoEdificioOriginalText, h.resultadoEdificioMMText, h.calefaccion,
                 h.refrigeracion, h.enPrimNoRen, h.fueraDeLaCalificacionText})
            t += w->GetLabel().utf8_string() + "\n";
        for (long f = 0; f < h.list_ctrl->GetItemCount(); ++f)
            for (int c = 0; c < h.list_ctrl->GetColumnCount(); ++c)
                t += h.list_ctrl->GetItemText(f, c).utf8_string() +
                     (c + 1 < h.list_ctrl->GetColumnCount() ? " | " : "\n");
        return t;
    }
    // The dwelling sample with two whole-building groups after its own, saved as
    // «con-mejorado.qiv»: «mejorado.qiv», whose file is there (the set the list shows as
    // «mejorado»), and «mejorado», whose file is missing (kept without a set).
    fs::path proyectoConMejorado() {
        const fs::path proyecto = dir / "con-mejorado.qiv";
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        annadirGrupoEdificioCompleto(host, "mejorado.qiv", dir / "mejorado.qiv", true);
        annadirGrupoEdificioCompleto(host, "mejorado", dir / "ampliacion.qiv", false);
        ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
        return proyecto;
    }
    // The host's group of that name in a project.
    static std::shared_ptr<::qv4z::ObjetoHost> grupoDe(const ::qv4z::Valor& grupos,
                                                       const std::string& nombre) {
        for (const auto& g : grupos.comoLista())
            if (g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == nombre)
                return g.comoObjeto();
        return nullptr;
    }
};

// The pencil on a measure whose costs the user typed in the host, then Next on the same size or
// on another: the measure Next makes keeps its useful life, investment and maintenance, in the
// host's row, a saved file and norv ejemplo's reading of it.
TEST_F(CaminoDatosAnfitrion, LaEdicionDeUnaMedidaConservaLosCostesQueElUsuarioTecleo) {
    for (const std::string codigo : {"SEPS-080", "SEPS-100"}) {
        SCOPED_TRACE(codigo);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos si(true);
        AsistenteIndiceLotes* lista = nullptr;
        auto* resultados = conjuntoDeFachadas(lista);
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
        ASSERT_NO_FATAL_FAILURE(
            teclearCostes("Fachadas", kSeps + " - CODIGO SEPS-080", {"33.0", "12345.0", "105.0"}));

        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        resultados = abrirDeLaLista(*lista, "Fachadas");
        ASSERT_NE(resultados, nullptr);
        botonDeFila(*resultados, 0, 3);
        auto* producto = abierta<AsistenteArticulo>();
        ASSERT_NE(producto, nullptr);
        pruebas::elegirYSeguir(*producto, codigo);
        resultados = abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
        for (const auto& d : si.vistos)
            if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;

        const std::string medida = kSeps + " - CODIGO " + codigo;
        const std::vector<double> tecleados = {33, 12345, 105};
        EXPECT_EQ(costesHost("Fachadas", medida), tecleados);
        EXPECT_EQ(filasCosteHost("Fachadas"), 1u);
        const auto archivo = guardadoAhora("editado.qiv");
        EXPECT_EQ(costesDeFilas(archivo.datosAnalisis[2], "Fachadas", medida), tecleados);
        const std::string lineas = lineasNorvEjemplo("editado.qiv", "Fachadas");
        EXPECT_NE(lineas.find("\n  inversión: 12345.00 €, "), std::string::npos) << lineas;
    }
}

// The pencil on a measure whose costs the user typed in the host, whole ("25", not "25.0") or
// with a decimal comma (no number to the host's float(), which the plug-in reads as none), to
// another size and back: the host's row keeps the texts typed at each step. Back in the same
// visit, nothing is marked and a save writes the cost rows as the file opened had them.
TEST_F(CaminoDatosAnfitrion, LaEdicionAOtraTallaYDeVueltaConservaLosCostesComoSeTeclearon) {
    const std::vector<std::vector<std::string>> casos = {{"25", "2000", "105"},
                                                         {"25,5", "2000", "1,5"}};
    const auto medida = [](const std::string& codigo) { return kSeps + " - CODIGO " + codigo; };
    const auto lapiz = [&](const std::string& codigo) {
        return [&, codigo](AsistenteBalances& r) {
            ASSERT_EQ(hoja(r).list_ctrl->GetItemCount(), 1);
            botonDeFila(r, 0, 3);
            auto* producto = abierta<AsistenteArticulo>();
            ASSERT_NE(producto, nullptr);
            pruebas::elegirYSeguir(*producto, codigo);
        };
    };
    for (const auto& tecleados : casos) {
        SCOPED_TRACE(tecleados[0]);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        const fs::path archivo = dir / "tecleado.qiv";
        ASSERT_NO_FATAL_FAILURE(fachadasHechasYDejadas());
        ASSERT_NO_FATAL_FAILURE(teclearCostes("Fachadas", medida("SEPS-080"), tecleados));
        ASSERT_TRUE(m->guardar(archivo));
        ASSERT_TRUE(m->abrir(archivo));
        for (const std::string codigo : {"SEPS-100", "SEPS-080"}) {
            SCOPED_TRACE(codigo);
            ASSERT_NO_FATAL_FAILURE(recorrerConjunto("Fachadas", lapiz(codigo)));
            EXPECT_EQ(textosCosteHost("Fachadas", medida(codigo)), tecleados);
            EXPECT_EQ(filasCosteHost("Fachadas"), 1u);
        }
        ASSERT_TRUE(m->abrir(archivo));
        ASSERT_NO_FATAL_FAILURE(recorrerConjunto("Fachadas", [&](AsistenteBalances& r) {
            ASSERT_NO_FATAL_FAILURE(lapiz("SEPS-100")(r));
            auto* otra = abierta<AsistenteBalances>();
            ASSERT_NE(otra, nullptr);
            ASSERT_NO_FATAL_FAILURE(lapiz("SEPS-080")(*otra));
        }));
        EXPECT_EQ(textosCosteHost("Fachadas", medida("SEPS-080")), tecleados);
        EXPECT_FALSE(m->modificado);
        const auto guardado = guardadoAhora("de-vuelta.qiv");
        // The cost rows as the file had them, to the kind of each text.
        std::vector<std::string> diferencias;
        pruebas::diferenciasHost(
            ::qv4z::application::leerArchivoProyectoHost(archivo).datosAnalisis,
            guardado.datosAnalisis, "datosAnalisis", diferencias);
        for (const auto& d : diferencias) ADD_FAILURE() << d;
    }
}

// The user types figures in the host on the sample with a facades set of the plug-in: the
// general data with a decimal comma, whole, between blanks and with more decimals than the
// plug-in writes, with the air-tightness test's results typed and the test left unticked; the
// envelope's and services' figures as teclearCifrasEnvolvente types them (areas with a comma and
// more decimals than the plug-in writes, sides with a comma, a bridge's ψ, known U and mass, a
// frame share, glass and frame values, an efficiency, shares and an energy) and a host
// measure's thickness and a price, each figure of cifrasDelAnfitrion typed with a comma and more
// decimals than the plug-in writes, then plain; costs with a comma and whole on the set's row
// and on a row of the host's own group, and a kind of their own words on each. Saved and opened
// again, a visit of the plug-in marks nothing, a save writes the file opened byte for byte, and
// leaving the host asks nothing. (A known mass «240,004» was written «240.0», and the U «1,404»
// and mass the host rates in the element's row were written at two decimals.)
TEST_F(CaminoDatosAnfitrion, UnaVisitaConservaLasCifrasTecleadasConComa) {
    namespace pg = ::qv4z::posiciones::datosGen;
    using ::qv4z::Valor;
    for (const auto tecleo : {pruebas::Tecleo::masDecimales, pruebas::Tecleo::llano}) {
        SCOPED_TRACE(tecleo == pruebas::Tecleo::llano ? "llanas" : "con más decimales");
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        ASSERT_NO_FATAL_FAILURE(fachadasHechasYDejadas());
        auto general = m->ventana().panelDatosGenerales->datos().copiaProfunda();
        general[pg::alturaLibre] = Valor(" 2,6 ");
        general[pg::numeroPlantas] = Valor("4,0");
        general[pg::superficie] = Valor("1240,004");
        general[pg::consumoACS] = Valor("1344,00");
        general[pg::ventilacion] = Valor("0,634");
        general[pg::ensayoEstanqueidad] =
            Valor::lista({Valor(false), Valor("3,2"), Valor("4,004")});
        m->ventana().panelDatosGenerales->cargarDatos(general);
        auto envolvente = m->ventana().panelEnvolvente->datos().copiaProfunda();
        auto servicios = m->ventana().panelInstalaciones->datos().copiaProfunda();
        ASSERT_NO_FATAL_FAILURE(
            pruebas::teclearCifrasEnvolvente(envolvente, servicios, true, tecleo));
        m->ventana().panelEnvolvente->cargarDatos(envolvente);
        m->ventana().panelInstalaciones->cargarDatos(servicios);
        auto& economicos = *m->ventana().panelAnalisisEconomico->panelDatosEconomicos;
        auto precios = economicos.datos().copiaProfunda();
        pruebas::teclearCifrasGruposYPrecios(m->ventana().listadoConjuntosMMUsuario, precios, true,
                                             tecleo);
        economicos.cargarDatos(precios);
        ASSERT_NO_FATAL_FAILURE(
            teclearCostes("Fachadas", kSeps + " - CODIGO SEPS-080", {"25,5", "2000", "-3,25"}));
        ASSERT_NO_FATAL_FAILURE(
            teclearTipo("Fachadas", kSeps + " - CODIGO SEPS-080", "SATE de NORV"));
        ASSERT_NO_FATAL_FAILURE(teclearCostes(kIntegral, "SATE fachadas", {"40", "98000,00", ""}));
        ASSERT_NO_FATAL_FAILURE(teclearTipo(kIntegral, "SATE fachadas", "Fachadas por fases"));
        const fs::path archivo = dir / "con-coma.qiv";
        ASSERT_TRUE(m->guardar(archivo));
        ASSERT_TRUE(m->abrir(archivo));

        pruebas::RespondedorDialogos si(true);
        ASSERT_NO_FATAL_FAILURE(visitaQueNoCambiaNada(archivo));
        for (const auto& d : si.vistos)
            if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
    }
}

// Each figure of cifrasDelAnfitrion typed on the host's pages with a comma, with a point and
// plain, on the sample alone: the results of its group «Rehabilitación integral» in the plug-in,
// and the host's rating in its window once the plug-in is left, are the same for the three; and
// the same for the figure with more decimals, with a comma or a point. (A comma made the plug-in
// refuse the project, and a host measure's thickness «0,08» m showed as «0,0 cm».)
TEST_F(CaminoDatosAnfitrion, UnaCifraTecleadaConComaConMasDecimalesOConPuntoDaLosMismosResultados) {
    for (const auto& c : pruebas::cifrasDelAnfitrion()) {
        SCOPED_TRACE(c.que);
        const std::vector<std::string> unaCifra[] = {
            {c.punto, c.coma, c.llano}, {c.masDecimales, pruebas::conPunto(c.masDecimales)}};
        for (const auto& textos : unaCifra) {
            std::vector<std::string> vistos;
            for (const auto& texto : textos) {
                SCOPED_TRACE("«" + texto + "»");
                ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
                teclearEnElAnfitrion(c, texto);
                pruebas::RespondedorDialogos si(true);
                auto* lista = complementoDesdeElMenu();
                ASSERT_NE(lista, nullptr);
                auto* resultados = abrirDeLaLista(*lista, kIntegral);
                ASSERT_NE(resultados, nullptr);
                std::string visto = textosResultados(*resultados);
                dejarComplemento(*resultados, *lista);
                for (const auto& d : si.vistos)
                    if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
                vistos.push_back(visto + m->resumen()->GetLabel().utf8_string());
            }
            for (std::size_t i = 1; i < textos.size(); ++i)
                EXPECT_EQ(vistos[i], vistos[0]) << "«" << textos[i] << "»";
        }
    }
}

// A figure the host cannot read either, typed on the host's page: the plug-in does not open, and
// its one box says the figure as the host's page names it, the opening by its name and the
// value as typed; the project is as it was. The host's window says its rating in the same words.
// (It said «huecos, posición 0 (Envolvente.objetosEnvolvente.HuecoEstimadas({'__tipo__':
// u'H...): hueco "Ventanas salón Sur": porcMarco = u'veinte' no es un número», and the host
// «Calificación: el caso no es válido: el hueco 'Ventanas salón Sur': falta porcMarco».)
// One of a host measure group, its measure's thickness, or that thickness left blank, which the
// host's rating of the group refuses too: the plug-in opens, its one box says it in the same
// words, and the list shows the set unrated. (No box said why.)
TEST_F(CaminoDatosAnfitrion, UnaCifraQueNoEsNumeroSeDiceEnLaCajaConSusPalabras) {
    const auto& cifras = pruebas::cifrasDelAnfitrion();
    const auto cifra = [&](std::string_view que) -> const pruebas::CifraDelAnfitrion& {
        const auto c = std::ranges::find(cifras, que, &pruebas::CifraDelAnfitrion::que);
        if (c == cifras.end()) throw std::logic_error("no hay " + std::string(que));
        return *c;
    };
    // The page's general data reach the plug-in read into numbers, a word into none: the
    // exponent, the useful area and the floor height are refused as the page holds them.
    namespace dg = qv4z::posiciones::datosGen;
    using L = pruebas::ListaAnfitrion;
    const pruebas::CifraDelAnfitrion superficie{
        "la superficie útil",
        L::generales,
        [](qv4z::Valor& gen) -> qv4z::Valor& { return gen[dg::superficie]; },
        "",
        "",
        "",
        ""};
    const pruebas::CifraDelAnfitrion altura{
        "la altura libre",
        L::generales,
        [](qv4z::Valor& gen) -> qv4z::Valor& { return gen[dg::alturaLibre]; },
        "",
        "",
        "",
        ""};
    const std::pair<const pruebas::CifraDelAnfitrion&, std::string> casos[] = {
        {cifra("el porcentaje de marco de un hueco"),
         "el porcentaje de marco del hueco «Ventanas salón Sur» («veinte») no es un número"},
        {cifra("el exponente del ensayo de estanqueidad"),
         "el exponente n del ensayo de estanqueidad («veinte») no es un número"},
        {superficie, "la superficie útil del edificio («veinte») no es un número"},
        {altura, "la altura libre de planta («veinte») no es un número"},
    };
    for (const auto& [c, palabras] : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        teclearEnElAnfitrion(c, "veinte");
        m->refrescar();
        const auto lineas = wxSplit(m->resumen()->GetLabel(), '\n', '\0');
        EXPECT_NE(std::ranges::find(lineas, wxString::FromUTF8(
                                                "Calificación: el caso no es válido: " + palabras)),
                  lineas.end())
            << m->resumen()->GetLabel();
        m->modificado = false;
        pruebas::RespondedorDialogos si(true);
        EXPECT_EQ(complementoDesdeElMenu(), nullptr);
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_EQ(si.vistos[0].mensaje,
                  "No se puede abrir el proyecto:\n" + palabras +
                      ". Corrija ese dato en el anfitrión y vuelva a abrir el complemento.");
        EXPECT_FALSE(m->modificado);
    }

    const auto espesor = std::ranges::find_if(cifras, [](const pruebas::CifraDelAnfitrion& c) {
        return c.lista == pruebas::ListaAnfitrion::grupos;
    });
    ASSERT_NE(espesor, cifras.end());
    const std::pair<const char*, std::string> tecleos[] = {
        {"veinte",
         "el espesor del aislamiento de la medida «SATE fachadas» del conjunto «Rehabilitación "
         "integral» («veinte») no es un número"},
        {"",
         "falta el espesor del aislamiento de la medida «SATE fachadas» del conjunto "
         "«Rehabilitación integral»"},
    };
    for (const auto& [tecleo, motivo] : tecleos) {
        SCOPED_TRACE(tecleo);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        teclearEnElAnfitrion(*espesor, tecleo);
        m->modificado = false;
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_EQ(si.vistos[0].mensaje,
                  "No se puede calificar un conjunto de medidas de mejora: " + motivo + ".");
        EXPECT_EQ(filas(*lista).at(kIntegral), "sin calificar");
        // Opened from the list, the set says the same reason, not only that it has no results.
        si.vistos.clear();
        EXPECT_EQ(abrirDeLaLista(*lista, kIntegral), nullptr);
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_EQ(si.vistos[0].mensaje,
                  "No se pueden ver los resultados de un conjunto que no se ha calificado: " +
                      motivo + ".");
        // And so does its report.
        si.vistos.clear();
        auto& panel = panelLista(*lista);
        panel.listaConjuntos->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxCommandEvent informe(wxEVT_BUTTON, panel.botonInforme->GetId());
        panel.botonInforme->HandleWindowEvent(informe);
        pruebas::drenar();
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_EQ(si.vistos[0].mensaje,
                  "No se puede generar el informe de un conjunto que no se ha calificado: " +
                      motivo + ".");
        lista->Close();
        pruebas::drenar();
        EXPECT_FALSE(m->modificado);
    }
}

// The sample's own group with the thickness of its host measure «SATE fachadas» typed «0,08» (m)
// in the host: the bin on the group's other measure, «Aislamiento cubierta», and "+" with the
// floors' X034-040 end as with «0.08»: no box, the results show what is left rated, the same
// figures and 8,0 cm, leaving takes the group to the host and a save holds what the road left,
// the thickness as typed.
// (The bin said «nuevoEspesor: no es un número (u'0,08')», kept showing the rating of the set it
// said was not rated, and leaving lost it; "+" ended in the same box.)
TEST_F(CaminoDatosAnfitrion, LaPapeleraYElMasEnUnGrupoConElEspesorTecleadoConComa) {
    const auto& cifras = pruebas::cifrasDelAnfitrion();
    const auto espesor = std::ranges::find_if(cifras, [](const pruebas::CifraDelAnfitrion& c) {
        return c.lista == pruebas::ListaAnfitrion::grupos;
    });
    ASSERT_NE(espesor, cifras.end());
    struct Camino {
        const char* que;
        const char* medida;  // in the saved group afterwards
        bool queda;
        std::function<void(AsistenteBalances&)> recorrer;
    };
    const Camino caminos[] = {
        {"la papelera en «Aislamiento cubierta»", "Aislamiento cubierta", false,
         [](AsistenteBalances& r) {
             const long fila = filaDeMedida(r, "Aislamiento cubierta");
             ASSERT_GE(fila, 0);
             botonDeFila(r, fila, 4);
         }},
        {"«+» con los suelos", "X034-040", true,
         [this](AsistenteBalances& r) {
             ASSERT_NE(masYElegir(hoja(r), &PanelNuevoConjuntoMM::sueloCheck, "", "X034-040"),
                       nullptr);
         }},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.que);
        std::vector<std::string> vistos;
        for (const char* texto : {espesor->punto, espesor->coma}) {
            SCOPED_TRACE(texto);
            ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
            teclearEnElAnfitrion(*espesor, texto);
            std::string visto;
            ASSERT_NO_FATAL_FAILURE(recorrerConjunto(kIntegral, [&](AsistenteBalances& r) {
                ASSERT_NO_FATAL_FAILURE(c.recorrer(r));
                auto* despues = abierta<AsistenteBalances>();
                ASSERT_NE(despues, nullptr);
                visto = textosResultados(*despues);
            }));
            EXPECT_NE(visto.find("Aislamiento de SATE fachadas de 8,0 cm"), std::string::npos)
                << visto;
            EXPECT_TRUE(m->modificado);
            auto guardado = guardadoAhora("camino.qiv");
            auto grupo = grupoDe(guardado.listadoConjuntosMMUsuario, kIntegral);
            ASSERT_NE(grupo, nullptr);
            const std::string medidas = grupo->get("mejoras", ::qv4z::Valor()).repr();
            EXPECT_EQ(medidas.find(c.medida) != std::string::npos, c.queda) << medidas;
            // The thickness the road did not touch, as typed.
            EXPECT_EQ(espesor->celda(guardado.listadoConjuntosMMUsuario).str(), texto);
            vistos.push_back(visto + lineaVentanaPrincipal(kIntegral));
        }
        EXPECT_EQ(vistos[1], vistos[0]);
    }
}

// A set of three measures, roofs P022-050, then by "+" floors X034-040 and facades SEPS-060,
// with costs the user typed for the floors' one, saved. On it, the roads back and forth over
// the floors' measure: the pencil › X034-060 and Next, whose measure keeps the row's place and
// the costs typed; the pencil left by Atrás and a "+" left before its Next, which change
// nothing; the bin, which takes the row out. Each road's file saved and opened again, a visit
// changes nothing.
TEST_F(CaminoDatosAnfitrion, LaEdicionAOtraTallaConservaElLugarDeSuFila) {
    const std::string suelos = "Aislamiento de suelo con Panel de XPS NORV X-034 - CODIGO ";
    const fs::path tres = dir / "tres.qiv";
    {
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* cubiertas = pruebas::productosDeConjunto(
            *lista, "Tres", &PanelNuevoConjuntoMM::cubiertaCheck,
            [](const modelo::Model&) { return false; }, "Cubierta plana por el interior");
        ASSERT_NE(cubiertas, nullptr);
        pruebas::elegirYSeguir(*cubiertas, "P022-050");
        auto* resultados = abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr);
        resultados =
            masYElegir(hoja(*resultados), &PanelNuevoConjuntoMM::sueloCheck, "", "X034-040");
        ASSERT_NE(resultados, nullptr);
        pruebas::pulsar(*hoja(*resultados).anadirBoton);
        pruebas::drenar();
        auto* mas = abierta<AsistenteLoteReciente>();
        ASSERT_NE(mas, nullptr);
        auto* sate = sateEn(*mas, [](const modelo::Model&) { return false; });
        ASSERT_NE(sate, nullptr);
        pruebas::elegirYSeguir(*sate, "SEPS-060");
        resultados = abierta<AsistenteBalances>();
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
        ASSERT_NO_FATAL_FAILURE(
            teclearCostes("Tres", suelos + "X034-040", {"25.0", "4321.0", "12.0"}));
        ASSERT_TRUE(m->guardar(tres));
    }
    // The codes of the set's rows, in the host's order.
    const auto codigos = [](const ::qv4z::Valor& filas) {
        std::vector<std::string> r;
        for (const auto& f : filas.comoLista())
            if (f[1].str() == "Tres") r.push_back(f[0].str().substr(f[0].str().rfind(' ') + 1));
        return r;
    };
    const auto medidaDeSuelos = [&](AsistenteBalances& r) {
        const long fila = filaDeMedida(r, "X034-040");
        ASSERT_GE(fila, 0);
        botonDeFila(r, fila, 3);
        ASSERT_NE(abierta<AsistenteArticulo>(), nullptr);
    };
    struct Camino {
        const char* que;
        std::vector<std::string> codigos;  // of the set's rows afterwards
        std::function<void(AsistenteBalances&)> recorrer;
    };
    const Camino caminos[] = {
        {"el lápiz a otra talla",
         {"P022-050", "X034-060", "SEPS-060"},
         [&](AsistenteBalances& r) {
             ASSERT_NO_FATAL_FAILURE(medidaDeSuelos(r));
             pruebas::elegirYSeguir(*abierta<AsistenteArticulo>(), "X034-060");
         }},
        {"el lápiz dejado por Atrás",
         {"P022-050", "X034-040", "SEPS-060"},
         [&](AsistenteBalances& r) {
             ASSERT_NO_FATAL_FAILURE(medidaDeSuelos(r));
             wxCommandEvent e;
             abierta<AsistenteArticulo>()->OnButtonAnterior(e);
             pruebas::drenar();
         }},
        {"un «+» dejado por Atrás en su producto",
         {"P022-050", "X034-040", "SEPS-060"},
         [&](AsistenteBalances& r) {
             pruebas::pulsar(*hoja(r).anadirBoton);
             pruebas::drenar();
             auto* mas = abierta<AsistenteLoteReciente>();
             ASSERT_NE(mas, nullptr);
             ASSERT_NE(pruebas::productosDesde(
                           *mas, &PanelNuevoConjuntoMM::particionVerticalCheck,
                           [](const modelo::Model&) { return false; }, ""),
                       nullptr);
             wxCommandEvent e;
             for (int vez = 0; vez < 5 && !abierta<AsistenteBalances>(); ++vez) {
                 auto* v = dynamic_cast<norv::miWx::BaseAsistente*>(miWxBases::ventanaModal());
                 ASSERT_NE(v, nullptr);
                 v->OnButtonAnterior(e);
                 pruebas::drenar();
             }
         }},
        {"la papelera",
         {"P022-050", "SEPS-060"},
         [&](AsistenteBalances& r) {
             const long fila = filaDeMedida(r, "X034-040");
             ASSERT_GE(fila, 0);
             botonDeFila(r, fila, 4);
         }},
    };
    const std::vector<double> tecleados = {25, 4321, 12};
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(m->abrir(tres));
        ASSERT_NO_FATAL_FAILURE(recorrerConjunto("Tres", c.recorrer));
        EXPECT_EQ(m->modificado, c.codigos.size() != 3 || c.codigos[1] != "X034-040");
        const auto archivo = guardadoAhora("camino.qiv");
        EXPECT_EQ(codigos(archivo.datosAnalisis[2]), c.codigos);
        for (const auto& codigo : c.codigos) {
            if (codigo.starts_with("X034")) {
                EXPECT_EQ(costesDeFilas(archivo.datosAnalisis[2], "Tres", suelos + codigo),
                          tecleados);
            }
        }
        ASSERT_TRUE(m->abrir(dir / "camino.qiv"));
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        lista->Close();
        pruebas::drenar();
        EXPECT_FALSE(m->modificado);
    }
}

// SEPS-080 on seven facades and, by "+", 80 mm typed on the North one, each with costs the user
// typed; the pencil on the typed one › SEPS-080 makes one measure of eight facades: it costs
// what both did (investments and maintenance added, the longer life). Left, saved and opened
// again, a visit of the plug-in changes nothing and leaving the host asks nothing.
TEST_F(CaminoDatosAnfitrion, DosMedidasQueUneUnaEdicionGuardanLoQueCostabanAmbas) {
    pruebas::RespondedorDialogos si(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* sate = sateSinNorte(*lista, "Fachadas");
    ASSERT_NE(sate, nullptr);
    pruebas::elegirYSeguir(*sate, "SEPS-080");
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    pruebas::pulsar(*hoja(*resultados).anadirBoton);
    pruebas::drenar();
    auto* mas = abierta<AsistenteLoteReciente>();
    ASSERT_NE(mas, nullptr);
    sate = sateEn(*mas, [](const modelo::Model&) { return false; });
    ASSERT_NE(sate, nullptr);
    resultados = teclearYSeguir(*sate, "80");
    ASSERT_NE(resultados, nullptr);
    dejarComplemento(*resultados, *lista);
    const std::string fija = kSeps + " - CODIGO SEPS-080";
    const std::string tecleada = kSeps + " - CODIGO SEPS-MED (80 mm)";
    ASSERT_EQ(filasCosteHost("Fachadas"), 2u);
    ASSERT_NO_FATAL_FAILURE(teclearCostes("Fachadas", fija, {"20.0", "1000.0", "10.0"}));
    ASSERT_NO_FATAL_FAILURE(teclearCostes("Fachadas", tecleada, {"40.0", "2000.0", "5.0"}));
    const fs::path archivo = dir / "unidas.qiv";
    ASSERT_TRUE(m->guardar(archivo));
    ASSERT_TRUE(m->abrir(archivo));

    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    resultados = abrirDeLaLista(*lista, "Fachadas");
    ASSERT_NE(resultados, nullptr);
    ASSERT_EQ(hoja(*resultados).list_ctrl->GetItemCount(), 2);
    botonDeFila(*resultados, 1, 3);
    auto* producto = abierta<AsistenteArticulo>();
    ASSERT_NE(producto, nullptr);
    pruebas::elegirYSeguir(*producto, "SEPS-080");
    resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    const auto medidas = vg().conjunto->conjunto()->listado_medidasMejora_aislamiento();
    ASSERT_EQ(medidas.size(), 1u);
    EXPECT_EQ(norvModels::elementosDeMedida(*medidas[0]).size(), 8u);
    dejarComplemento(*resultados, *lista);
    for (const auto& d : si.vistos)
        if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
    EXPECT_EQ(filasCosteHost("Fachadas"), 1u);
    EXPECT_EQ(costesHost("Fachadas", fija), (std::vector<double>{40, 3000, 15}));

    ASSERT_TRUE(m->guardar(archivo));
    ASSERT_TRUE(m->abrir(archivo));
    visitaQueNoCambiaNada();
}

// "+" gives the sample's own group its one catalogue measure, X034-040 on the floors, and the
// bin takes it away at the next opening. Saved, and opened again in the same session or from
// the file, the group is as the bin left it: the measure does not come back, a visit changes
// nothing, and norv ejemplo on the file gives the windows' figure.
TEST_F(CaminoDatosAnfitrion, UnaMedidaDelCatalogoQueQuitoLaPapeleraNoVuelve) {
    for (const bool reabrir : {false, true}) {
        SCOPED_TRACE(reabrir ? "guardado y abierto de nuevo" : "en la misma sesión");
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        auto* resultados = integralConSuelosDelCatalogo(*lista);
        ASSERT_NE(resultados, nullptr);
        ASSERT_GE(filaDeMedida(*resultados, "X034-040"), 0);
        dejarComplemento(*resultados, *lista);

        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        resultados = abrirDeLaLista(*lista, kIntegral);
        ASSERT_NE(resultados, nullptr);
        const long fila = filaDeMedida(*resultados, "X034-040");
        ASSERT_GE(fila, 0);
        botonDeFila(*resultados, fila, 4);
        EXPECT_EQ(filaDeMedida(*resultados, "X034-040"), -1);
        const std::string cifra =
            hoja(*resultados).resultadoEdificioMMText->GetLabel().utf8_string();
        dejarComplemento(*resultados, *lista);
        const auto filasTrasLaPapelera =
            m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos().copiaProfunda();
        const fs::path archivo = dir / "sin-suelos.qiv";
        ASSERT_TRUE(m->guardar(archivo));
        if (reabrir) {
            ASSERT_TRUE(m->abrir(archivo));
        }

        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        resultados = abrirDeLaLista(*lista, kIntegral);
        ASSERT_NE(resultados, nullptr);
        EXPECT_EQ(filaDeMedida(*resultados, "X034-040"), -1);
        EXPECT_EQ(hoja(*resultados).resultadoEdificioMMText->GetLabel().utf8_string(), cifra);
        dejarComplemento(*resultados, *lista);
        for (const auto& d : si.vistos)
            if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
        EXPECT_FALSE(m->modificado);
        EXPECT_TRUE(::qv4z::application::mismoSentido(
            m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos(), filasTrasLaPapelera));

        // "12,3 B" in the windows is "→ 12.3 kgCO2/m²·año (F → B)" on the command line.
        ASSERT_TRUE(m->guardar(archivo));
        std::string numero = cifra.substr(0, cifra.rfind(' '));
        std::replace(numero.begin(), numero.end(), ',', '.');
        const std::string lineas = lineasNorvEjemplo(archivo.filename().string(), kIntegral);
        EXPECT_NE(lineas.find("→ " + numero + " kgCO2/m²·año ("), std::string::npos)
            << cifra << "\n"
            << lineas;
        EXPECT_NE(lineas.find(" → " + cifra.substr(cifra.rfind(' ') + 1) + "), "),
                  std::string::npos)
            << cifra << "\n"
            << lineas;
    }
}

// The pencil on each of the sample's own group's measures, which come from no catalogue
// product: the refusal at once, asking nothing first, the results as they were; its measure
// "+" made from the catalogue, X034-040, is still asked about, and No leaves it.
TEST_F(CaminoDatosAnfitrion, ElLapizEnUnaMedidaDelAnfitrionDiceSinPreguntarQueNoSeEdita) {
    pruebas::RespondedorDialogos avisos(true);
    const auto vistos = [&] {
        std::vector<std::string> r;
        for (const auto& d : avisos.vistos)
            r.push_back((d.tipo == norv::miWx::TipoDialogo::Pregunta ? "pregunta: " : "aviso: ") +
                        d.mensaje);
        avisos.vistos.clear();
        return r;
    };
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* resultados = integralConSuelosDelCatalogo(*lista);
    ASSERT_NE(resultados, nullptr);
    const long delCatalogo = filaDeMedida(*resultados, "X034-040");
    ASSERT_GE(delCatalogo, 0);
    const long filas = hoja(*resultados).list_ctrl->GetItemCount();
    ASSERT_GT(filas, 1);
    vistos();
    const auto medidas = [&] {
        std::vector<std::string> r;
        for (long f = 0; f < filas; ++f)
            r.push_back(hoja(*resultados).list_ctrl->GetItemText(f, 2).utf8_string());
        return r;
    };
    const auto antes = medidas();
    for (long fila = 0; fila < filas; ++fila) {
        SCOPED_TRACE(antes[static_cast<std::size_t>(fila)]);
        avisos.respuesta = false;
        ASSERT_NE(hoja(*resultados).list_ctrl->GetItemWindow(fila, 3), nullptr);
        botonDeFila(*resultados, fila, 3);
        EXPECT_EQ(vistos(),
                  std::vector<std::string>{
                      fila == delCatalogo
                          ? "pregunta: ¿Desea editar la medida de mejora seleccionada?"
                          : "aviso: Esta medida no procede del catálogo de productos y no se "
                            "puede editar"});
        ASSERT_EQ(miWxBases::ventanaModal(), resultados);
        EXPECT_EQ(medidas(), antes);
    }
    avisos.respuesta = true;
    dejarComplemento(*resultados, *lista);
}

// "+" gives the sample's own group a catalogue measure, X034-040 on the floors; then the user
// types a kind of their own on each row of the group's own measures in the host's cost table,
// and saves. Opened again, a visit of the plug-in keeps every kind typed (and the life,
// investment and maintenance), marks nothing changed, and a save writes the file opened.
TEST_F(CaminoDatosAnfitrion, UnaVisitaConservaElTipoTecleadoEnLasFilasDelAnfitrion) {
    pruebas::RespondedorDialogos si(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* resultados = integralConSuelosDelCatalogo(*lista);
    ASSERT_NE(resultados, nullptr);
    dejarComplemento(*resultados, *lista);
    const std::pair<const char*, const char*> tecleados[] = {
        {"SATE fachadas", "Fachadas por fases"},
        {"Aislamiento cubierta", "Cubierta con lámina"},
        {"Sustitución de ventanas", "Ventanas de PVC"},
        {"Nuevas Instalaciones", "Caldera de condensación"},
    };
    for (const auto& [medida, tipo] : tecleados)
        ASSERT_NO_FATAL_FAILURE(teclearTipo(kIntegral, medida, tipo));
    const std::string filasTecleadas =
        m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos().repr();
    const fs::path archivo = dir / "tipos.qiv";
    ASSERT_TRUE(m->guardar(archivo));
    ASSERT_TRUE(m->abrir(archivo));

    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    lista->Close();
    pruebas::drenar();
    for (const auto& d : si.vistos)
        if (d.tipo == norv::miWx::TipoDialogo::Aviso) ADD_FAILURE() << d.mensaje;
    EXPECT_FALSE(m->modificado);
    const auto filas = m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos();
    for (const auto& [medida, tipo] : tecleados) {
        const auto fila = std::ranges::find_if(filas.comoLista(), [&](const ::qv4z::Valor& f) {
            return f[0].str() == medida && f[1].str() == kIntegral;
        });
        ASSERT_NE(fila, filas.comoLista().end()) << medida;
        EXPECT_EQ((*fila)[2].str(), tipo) << medida;
    }
    EXPECT_EQ(filas.repr(), filasTecleadas);
    const fs::path otraVez = dir / "tipos-otra-vez.qiv";
    ASSERT_TRUE(m->guardar(otraVez));
    EXPECT_TRUE(contenido(otraVez) == contenido(archivo));
}

// A set the list had when the run began, emptied by the bin, stays with its name, its texts and
// whose it is, in the list, the host and a file saved and opened again, its report refused with
// the reason: the plug-in's set of roofs and floors made at an earlier opening, and a group the
// user made in the host whose one measure "+" gave it; each described in the host and read back
// from the file. A new set emptied in its own run goes.
TEST_F(CaminoDatosAnfitrion, UnConjuntoQueYaEstabaSeQuedaVacioTrasLaPapelera) {
    const std::string descripcion = "Cubierta y suelo";
    const std::string nota = "Nota del usuario: suelo sobre porche";
    struct Caso {
        const char* que;
        std::string nombre;
        bool delAnfitrion;
    };
    const Caso casos[] = {
        {"un conjunto del complemento", "Cubierta y suelo", false},
        {"un grupo del anfitrión", "Suelos del usuario", true},
    };
    const fs::path archivo = dir / "vaciado.qiv";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        pruebas::RespondedorDialogos si(true);
        AsistenteIndiceLotes* lista = nullptr;
        AsistenteBalances* resultados = nullptr;
        if (c.delAnfitrion) {
            ASSERT_NO_FATAL_FAILURE(guardarConGrupoVacio(c.nombre, archivo));
            ASSERT_TRUE(m->abrir(archivo));
            lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            resultados = abrirDeLaLista(*lista, c.nombre);
        } else {
            lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            auto* cubiertas = pruebas::productosDeConjunto(
                *lista, c.nombre, &PanelNuevoConjuntoMM::cubiertaCheck,
                [](const modelo::Model&) { return false; }, "Cubierta plana por el interior");
            ASSERT_NE(cubiertas, nullptr);
            pruebas::elegirYSeguir(*cubiertas, "P022-050");
            resultados = abierta<AsistenteBalances>();
        }
        ASSERT_NE(resultados, nullptr);
        resultados =
            masYElegir(hoja(*resultados), &PanelNuevoConjuntoMM::sueloCheck, "", "X034-040");
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
        auto grupo = grupoDe(m->ventana().listadoConjuntosMMUsuario, c.nombre);
        ASSERT_NE(grupo, nullptr);
        grupo->set("caracteristicas", ::qv4z::Valor(descripcion));
        grupo->set("otrosDatos", ::qv4z::Valor(nota));
        ASSERT_TRUE(m->guardar(archivo));
        ASSERT_TRUE(m->abrir(archivo));

        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        resultados = abrirDeLaLista(*lista, c.nombre);
        ASSERT_NE(resultados, nullptr);
        ASSERT_GT(hoja(*resultados).list_ctrl->GetItemCount(), 0);
        for (int vez = 0; vez < 4 && hoja(*resultados).list_ctrl->GetItemCount() > 0; ++vez)
            botonDeFila(*resultados, 0, 4);
        ASSERT_EQ(hoja(*resultados).list_ctrl->GetItemCount(), 0);
        wxCommandEvent e;
        resultados->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(miWxBases::ventanaModal(), lista);
        ASSERT_TRUE(filas(*lista).contains(c.nombre));
        // Nothing to report: the list's button says why.
        auto& tabla = *panelLista(*lista).listaConjuntos;
        tabla.SetItemState(tabla.FindItem(-1, wxString::FromUTF8(c.nombre)), wxLIST_STATE_SELECTED,
                           wxLIST_STATE_SELECTED);
        si.vistos.clear();
        panelLista(*lista).informeConjunto();
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_TRUE(si.vistos[0].mensaje.ends_with(": El conjunto «" + c.nombre +
                                                   "» no tiene ninguna medida de mejora"))
            << si.vistos[0].mensaje;
        lista->OnCloseWindow(e);
        pruebas::drenar();

        const auto guardado = guardadoAhora("vaciado.qiv");
        grupo = grupoDe(guardado.listadoConjuntosMMUsuario, c.nombre);
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->get("caracteristicas", ::qv4z::Valor()).str(), descripcion);
        EXPECT_EQ(grupo->get("otrosDatos", ::qv4z::Valor()).str(), nota);
        EXPECT_EQ(filasCosteHost(c.nombre), 0u);
        EXPECT_TRUE(
            std::ranges::none_of(guardado.datosAnalisis[2].comoLista(),
                                 [&](const ::qv4z::Valor& f) { return f[1].str() == c.nombre; }));
        ASSERT_TRUE(m->abrir(archivo));
        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(filas(*lista).contains(c.nombre));
        bool esNorv = c.delAnfitrion;
        for (const auto& x : vg().proyectoAuxiliar->conjuntos)
            if (x->nombre() == c.nombre) {
                EXPECT_TRUE(x->conjunto()->medidas().empty());
                esNorv = x->esNorv;
            }
        EXPECT_EQ(esNorv, !c.delAnfitrion);
        lista->Close();
        pruebas::drenar();
    }

    // A set begun in this run and emptied there goes, its name free.
    pruebas::RespondedorDialogos si(true);
    AsistenteIndiceLotes* lista = nullptr;
    auto* resultados = conjuntoDeFachadas(lista, "Nuevo");
    ASSERT_NE(resultados, nullptr);
    botonDeFila(*resultados, 0, 4);
    wxCommandEvent e;
    resultados->OnButtonSiguiente(e);
    pruebas::drenar();
    ASSERT_EQ(miWxBases::ventanaModal(), lista);
    EXPECT_FALSE(filas(*lista).contains("Nuevo"));
    lista->OnCloseWindow(e);
    pruebas::drenar();
    const auto grupos = gruposHost();
    EXPECT_EQ(std::count(grupos.begin(), grupos.end(), "Nuevo"), 0);
}

// A file of the earlier version stored a merged measure's walls in the order they were added,
// not the project's: made here by moving the first wall of the measure of a set on every facade
// but the North one to the end of its list. A visit of the plug-in on that file changes nothing
// and leaving the host asks nothing.
TEST_F(CaminoDatosAnfitrion, UnaVisitaDejaLosCerramientosDeUnaMedidaEnElOrdenDelArchivo) {
    pruebas::RespondedorDialogos si(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* sate = sateSinNorte(*lista, "Fachadas");
    ASSERT_NE(sate, nullptr);
    pruebas::elegirYSeguir(*sate, "SEPS-080");
    auto* resultados = abierta<AsistenteBalances>();
    ASSERT_NE(resultados, nullptr);
    dejarComplemento(*resultados, *lista);

    namespace grupos = ::qv4z::MedidasDeMejora::objetoGrupoMejoras;
    auto grupo = grupoDe(m->ventana().listadoConjuntosMMUsuario, "Fachadas");
    ASSERT_NE(grupo, nullptr);
    const ::qv4z::Valor alcance = grupo->get(grupos::kElementosPorMedida, ::qv4z::Valor());
    ASSERT_TRUE(alcance.esMapa());
    ASSERT_EQ(alcance.size(), 1u);
    ::qv4z::Valor comoSeAnadieron = ::qv4z::Valor::mapa();
    for (const auto& [medida, nombres] : alcance.comoMapa()) {
        ASSERT_EQ(nombres.size(), 7u);
        ::qv4z::Valor otroOrden = ::qv4z::Valor::lista();
        for (std::size_t i = 1; i < nombres.size(); ++i) otroOrden.push(nombres[i]);
        otroOrden.push(nombres[0]);
        comoSeAnadieron[medida] = otroOrden;
    }
    grupo->set(grupos::kElementosPorMedida, comoSeAnadieron);
    const fs::path archivo = dir / "anterior.qiv";
    ASSERT_TRUE(m->guardar(archivo));
    ASSERT_TRUE(m->abrir(archivo));

    visitaQueNoCambiaNada();
}

// A road over the sample's own group «Rehabilitación integral», described in the host, which
// the wizard makes anew: the bin on its first measure, a "+" road gone back over, a "+" road,
// then, on the project that road left, where the host keeps the catalogue measure's cost row
// after its own, the pencil on that measure left by Atrás and a "+" road gone back over. The
// group keeps its texts and stays the host's; a road that ends with what the user had leaves
// the project unchanged, its cost rows in their order and a save the file it began with.
TEST_F(CaminoDatosAnfitrion, UnGrupoDelAnfitrionRehechoConservaSusTextosYDeQuienEs) {
    const std::string otros = "Obra en dos fases";
    // The floors by "+" from the group's results, the size X034-040 and Next.
    const auto masSuelos = [&](AsistenteBalances& r) {
        return masYElegir(hoja(r), &PanelNuevoConjuntoMM::sueloCheck, "", "X034-040");
    };
    // Atrás window after window, back to the group's results.
    const auto atrasHastaLosResultados = [] {
        wxCommandEvent e;
        for (int vez = 0; vez < 5; ++vez) {
            auto* v = dynamic_cast<norv::miWx::BaseAsistente*>(miWxBases::ventanaModal());
            ASSERT_NE(v, nullptr);
            v->OnButtonAnterior(e);
            pruebas::drenar();
            if (dynamic_cast<AsistenteBalances*>(miWxBases::ventanaModal())) break;
        }
    };
    struct Camino {
        const char* que;
        bool cambia;          // the road ends with something else than the user had
        bool sobreElRehecho;  // from the project the "+" road left, saved
        std::function<void(AsistenteBalances&)> recorrer;
    };
    const Camino caminos[] = {
        {"la papelera en su primera medida", true, false,
         [&](AsistenteBalances& r) { botonDeFila(r, 0, 4); }},
        {"un «+» desandado", false, false,
         [&](AsistenteBalances& r) {
             ASSERT_NE(masSuelos(r), nullptr);
             atrasHastaLosResultados();
         }},
        {"un «+»", true, false, [&](AsistenteBalances& r) { ASSERT_NE(masSuelos(r), nullptr); }},
        // On the floors' measure the "+" above gave it, in an earlier visit.
        {"el lápiz dejado por Atrás", false, true,
         [&](AsistenteBalances& r) {
             botonDeFila(r, hoja(r).list_ctrl->GetItemCount() - 1, 3);
             auto* producto = abierta<AsistenteArticulo>();
             ASSERT_NE(producto, nullptr);
             wxCommandEvent e;
             producto->OnButtonAnterior(e);
             pruebas::drenar();
         }},
        {"un «+» desandado tras el de los suelos", false, true,
         [&](AsistenteBalances& r) {
             ASSERT_NE(
                 masYElegir(hoja(r), &PanelNuevoConjuntoMM::particionVerticalCheck, "", "TEPS-030"),
                 nullptr);
             atrasHastaLosResultados();
         }},
    };
    // The measures of the group's cost rows, in the host's order.
    const auto filasDelGrupo = [&](const ::qv4z::Valor& filas) {
        std::vector<std::string> r;
        for (const auto& f : filas.comoLista())
            if (f[1].str() == kIntegral) r.push_back(f[0].str());
        return r;
    };
    // Each road starts from the sample with the user's second text, or from the project the "+"
    // road left, saved.
    const fs::path archivo = dir / "descrito.qiv";
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.que);
        const bool sobreElAnterior = c.sobreElRehecho;
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(sobreElAnterior));
        if (sobreElAnterior) {
            ASSERT_TRUE(m->abrir(dir / "rehecho.qiv"));
        } else {
            // The user's second text, typed in the host.
            auto grupo = grupoDe(m->ventana().listadoConjuntosMMUsuario, kIntegral);
            ASSERT_NE(grupo, nullptr);
            grupo->set("otrosDatos", ::qv4z::Valor(otros));
        }
        auto grupo = grupoDe(m->ventana().listadoConjuntosMMUsuario, kIntegral);
        ASSERT_NE(grupo, nullptr);
        const std::string descripcion = grupo->get("caracteristicas", ::qv4z::Valor()).str();
        ASSERT_EQ(descripcion, "Envolvente y generación de calor");
        ASSERT_TRUE(m->guardar(archivo));
        const auto filasAntes =
            filasDelGrupo(m->ventana().panelAnalisisEconomico->panelCosteMedidas->datos());

        ASSERT_NO_FATAL_FAILURE(recorrerConjunto(kIntegral, c.recorrer));
        EXPECT_EQ(m->modificado, c.cambia);

        const auto guardado = guardadoAhora("rehecho.qiv");
        if (!c.cambia) {
            EXPECT_EQ(filasDelGrupo(guardado.datosAnalisis[2]), filasAntes);
            EXPECT_TRUE(contenido(dir / "rehecho.qiv") == contenido(archivo));
        }
        grupo = grupoDe(guardado.listadoConjuntosMMUsuario, kIntegral);
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->get("caracteristicas", ::qv4z::Valor()).str(), descripcion);
        EXPECT_EQ(grupo->get("otrosDatos", ::qv4z::Valor()).str(), otros);
        // The group is the host's: the maker's stored sets name it, if at all, as not theirs.
        const auto* texto = guardado.diccInformacionExtra.comoMapa().buscar(
            ::qv4z::Valor(std::string(norv::tablasPermanentes::fabricante)));
        if (texto) {
            const auto j = nlohmann::json::parse(texto->str());
            if (j.contains(kIntegral)) {
                EXPECT_FALSE(j[kIntegral]["esNorv"].get<bool>()) << texto->str();
            }
        }
    }
}

}  // namespace

// A new set may not take the name of a group the user has in the host that the set list does
// not show: a whole-building group whose file is missing (kept without a set), and one under its
// file's name (listed by the name before the dot). The name window refuses it, saying so; the
// set made under another name leaves the group, its texts and its cost row, whole in a file saved
// once the plug-in is left.
TEST_F(CaminoDatosAnfitrion, UnConjuntoNuevoNoTomaElNombreDeUnGrupoDelAnfitrion) {
    namespace grupos = ::qv4z::MedidasDeMejora::objetoGrupoMejoras;
    struct Caso {
        const char* que;
        std::string nombre, archivo;
        bool conArchivo;
    };
    const Caso casos[] = {
        {"sin su archivo", "Edificio rehabilitado", "rehabilitado.qiv", false},
        {"con el nombre de su archivo", "mejorado.qiv", "mejorado.qiv", true},
    };
    // What a file holds of the group of that name: its class and what it stores, and its cost
    // rows.
    const auto delGrupo = [](const ::qv4z::application::ProyectoHost& p, const std::string& n) {
        std::string r;
        for (const auto& g : p.listadoConjuntosMMUsuario.comoLista())
            if (g.comoObjeto()->get("nombre", ::qv4z::Valor()).str() == n) {
                r += g.comoObjeto()->clase().nombre + ":";
                for (const auto a : grupos::atributosGuardados)
                    r += " " + g.comoObjeto()->get(std::string(a), ::qv4z::Valor()).repr();
            }
        for (const auto& f : p.datosAnalisis[2].comoLista())
            if (f[1].str() == n) r += "\n" + f.repr();
        return r;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_NO_FATAL_FAILURE(empezarDeNuevo(false));
        const fs::path proyecto = dir / ("con-grupo-" + c.archivo);
        {
            auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
            annadirGrupoEdificioCompleto(host, c.nombre, dir / c.archivo, c.conArchivo);
            ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
        }
        const std::string antes =
            delGrupo(::qv4z::application::leerArchivoProyectoHost(proyecto), c.nombre);
        ASSERT_TRUE(antes.starts_with("mejoraEdificioCompleto:")) << antes;
        ASSERT_TRUE(m->abrir(proyecto));

        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        si.vistos.clear();
        wxCommandEvent e;
        lista->OnButtonCrearConjunto(e);
        auto* ventana = abierta<AsistenteRotuloLoteReciente>();
        ASSERT_NE(ventana, nullptr);
        auto& cuadro = *dynamic_cast<HojaRotuloLoteReciente&>(*ventana->panelCuerpo).nombreCuadro;
        cuadro.SetValue(wxString::FromUTF8(c.nombre));
        ventana->OnButtonSiguiente(e);
        pruebas::drenar();
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_EQ(si.vistos[0].mensaje,
                  "El nombre del conjunto de medidas de mejora ya existe: es el de un grupo de "
                  "medidas de mejora del anfitrión");
        ASSERT_EQ(abierta<AsistenteRotuloLoteReciente>(), ventana);
        EXPECT_EQ(cuadro.GetValue().utf8_string(), c.nombre);

        // Another name goes on: a facade set, the plug-in left and the project saved.
        cuadro.SetValue("Fachadas");
        ventana->OnButtonSiguiente(e);
        pruebas::drenar();
        auto* nuevo = abierta<AsistenteLoteReciente>();
        ASSERT_NE(nuevo, nullptr);
        auto* resultados = fachadasSeps080(*nuevo);
        ASSERT_NE(resultados, nullptr);
        dejarComplemento(*resultados, *lista);
        const auto guardado = guardadoAhora("guardado-" + c.archivo);
        EXPECT_EQ(delGrupo(guardado, c.nombre), antes);
        EXPECT_NE(grupoDe(guardado.listadoConjuntosMMUsuario, "Fachadas"), nullptr);
    }
}

// The bin of the set list on a whole-building set, listed by its file's name before the dot
// («mejorado» for the group «mejorado.qiv»), answered Yes: that group and its cost row leave the
// host, and the set stays gone once the plug-in is left, saved and opened again. The user's
// other groups stay: the sample's own and a whole-building group named «mejorado», whose file
// is missing (kept without a set).
TEST_F(CaminoDatosAnfitrion, UnConjuntoDeEdificioCompletoBorradoDeLaListaNoVuelve) {
    ASSERT_TRUE(m->abrir(proyectoConMejorado()));
    const std::vector<std::string> quedan = {kIntegral, "mejorado"};
    ASSERT_EQ(gruposHost(), (std::vector<std::string>{kIntegral, "mejorado.qiv", "mejorado"}));
    const std::size_t filasIntegral = filasCosteHost(kIntegral);
    // The names of the list's sets.
    const auto enLaLista = [](AsistenteIndiceLotes& l) {
        std::vector<std::string> r;
        for (const auto& [nombre, notas] : filas(l)) r.push_back(nombre);
        return r;
    };

    pruebas::RespondedorDialogos si(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(enLaLista(*lista), (std::vector<std::string>{kIntegral, "mejorado"}));
    si.vistos.clear();
    ASSERT_NO_FATAL_FAILURE(eliminarDeLaLista(*lista, "mejorado"));
    pruebas::drenar();
    ASSERT_EQ(si.vistos.size(), 1u);
    EXPECT_EQ(si.vistos[0].mensaje, "¿Desea eliminar el conjunto de medidas de mejora «mejorado»?");
    EXPECT_EQ(enLaLista(*lista), std::vector<std::string>{kIntegral});
    EXPECT_EQ(gruposHost(), quedan);
    EXPECT_EQ(conjuntosVentanaPrincipal(), quedan);
    EXPECT_EQ(filasCosteHost("mejorado.qiv"), 0u);
    EXPECT_EQ(filasCosteHost("mejorado"), 1u);
    EXPECT_EQ(filasCosteHost(kIntegral), filasIntegral);

    wxCommandEvent e;
    lista->OnCloseWindow(e);
    pruebas::drenar();
    ASSERT_EQ(abierta<AsistenteIndiceLotes>(), nullptr);
    EXPECT_EQ(gruposHost(), quedan);
    EXPECT_EQ(gruposGuardados(), quedan);
    const auto guardado = guardadoAhora("sin-mejorado.qiv");
    std::vector<std::string> deFilas;
    for (const auto& f : guardado.datosAnalisis[2].comoLista())
        if (f[1].str() != kIntegral) deFilas.push_back(f[1].str());
    EXPECT_EQ(deFilas, std::vector<std::string>{"mejorado"});

    ASSERT_TRUE(m->abrir(dir / "sin-mejorado.qiv"));
    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(enLaLista(*lista), std::vector<std::string>{kIntegral});
}

// A whole-building set opened from the list, «mejorado» for the group «mejorado.qiv»: its results
// list no measure to edit or delete, and "+" says why no catalogue measure joins it, before any
// window of the wizard. Left, nothing changed: the host's groups and cost rows as the user gave
// them, the project not marked, a save the file opened byte for byte, and the next opening lists
// the set once. ("+" made a plain set «mejorado» in its place, rated on the base building, which
// took the user's group «mejorado», and rewrote the set's cost row.)
TEST_F(CaminoDatosAnfitrion, ElMasNoAnadeMedidasAUnConjuntoDeEdificioCompleto) {
    const fs::path proyecto = proyectoConMejorado();
    ASSERT_TRUE(m->abrir(proyecto));
    const auto grupos = gruposHost();
    pruebas::RespondedorDialogos si(true);
    auto* lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto* resultados = abrirDeLaLista(*lista, "mejorado");
    ASSERT_NE(resultados, nullptr);
    EXPECT_EQ(hoja(*resultados).list_ctrl->GetItemCount(), 0);
    si.vistos.clear();
    pruebas::pulsar(*hoja(*resultados).anadirBoton);
    pruebas::drenar();
    ASSERT_EQ(si.vistos.size(), 1u);
    EXPECT_EQ(si.vistos[0].tipo, norv::miWx::TipoDialogo::Aviso);
    EXPECT_EQ(si.vistos[0].mensaje,
              "No se puede añadir una medida al conjunto «mejorado»: es un edificio completo, el "
              "del proyecto «mejorado.qiv», y sus mejoras se hacen en ese proyecto con el "
              "anfitrión.");
    EXPECT_EQ(abierta<AsistenteLoteReciente>(), nullptr);
    ASSERT_EQ(miWxBases::ventanaModal(), resultados);
    dejarComplemento(*resultados, *lista);
    EXPECT_FALSE(m->modificado);
    EXPECT_EQ(gruposHost(), grupos);
    const fs::path guardado = dir / "tras-el-mas.qiv";
    ASSERT_TRUE(m->guardar(guardado));
    EXPECT_TRUE(contenido(guardado) == contenido(proyecto));

    lista = complementoDesdeElMenu();
    ASSERT_NE(lista, nullptr);
    auto& tabla = *panelLista(*lista).listaConjuntos;
    std::vector<std::string> nombres;
    for (long f = 0; f < tabla.GetItemCount(); ++f)
        nombres.push_back(tabla.GetItemText(f, 0).utf8_string());
    EXPECT_EQ(nombres, (std::vector<std::string>{kIntegral, "mejorado"}));
    lista->Close();
    pruebas::drenar();
}

// Two sets the list shows under one name: a group of the host's own named «mejorado» (a copy of
// the sample's group, with its cost rows) and the whole-building group «mejorado.qiv». Each row's
// Abrir opens its own set (the host's group lists its measures, the whole building none), its
// Informe writes its own report, and its Eliminar takes its own set: the other stays in the list,
// the host, a saved file (its group and cost rows as the file had them) and the next opening.
// (The rows' buttons acted by the name: the first set's, and Eliminar took both.)
TEST_F(CaminoDatosAnfitrion, DosConjuntosDeUnMismoNombreSeTratanCadaUnoEnSuFila) {
    const fs::path proyecto = dir / "dos-mejorados.qiv";
    {
        auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
        auto& grupos = host.listadoConjuntosMMUsuario.comoLista();
        ASSERT_EQ(grupos.size(), 1u);
        auto propio = grupos[0].copiaProfunda();
        propio.comoObjeto()->set("nombre", ::qv4z::Valor("mejorado"));
        grupos.push_back(propio);
        auto& filas = host.datosAnalisis[2].comoLista();
        for (std::size_t i = 0, n = filas.size(); i < n; ++i)
            if (filas[i][1].str() == kIntegral) {
                auto fila = filas[i].copiaProfunda();
                fila[1] = ::qv4z::Valor("mejorado");
                filas.push_back(fila);
            }
        annadirGrupoEdificioCompleto(host, "mejorado.qiv", dir / "mejorado.qiv", true);
        ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
    }
    const auto original = ::qv4z::application::leerArchivoProyectoHost(proyecto);
    // A group of a project file and its cost rows, as the file holds them.
    const auto enArchivo = [](const ::qv4z::application::ProyectoHost& p,
                              const std::string& grupo) {
        const auto g = grupoDe(p.listadoConjuntosMMUsuario, grupo);
        std::string r = g ? ::qv4z::Valor(g).repr() : "sin el grupo";
        for (const auto& f : p.datosAnalisis[2].comoLista())
            if (f[1].str() == grupo) r += "\n" + f.repr();
        return r;
    };
    const fs::path informes = dir / "dos-mejorados_conjuntos";
    struct Fila {
        long fila;
        const char* grupo;
        long medidas;  // the results' rows
        const char* informe;
        const char* queda;
        long medidasQueda;
    };
    const Fila casos[] = {{1, "mejorado", 2, "informe-mejorado.pdf", "mejorado.qiv", 0},
                          {2, "mejorado.qiv", 0, "informe-mejorado-2.pdf", "mejorado", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        fs::remove_all(informes);
        ASSERT_TRUE(m->abrir(proyecto));
        pruebas::RespondedorDialogos si(true);
        auto* lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        // The list's names, and a row chosen and a button of the list pressed: of the list open.
        const auto nombres = [&] {
            auto& tabla = *panelLista(*lista).listaConjuntos;
            std::vector<std::string> r;
            for (long f = 0; f < tabla.GetItemCount(); ++f)
                r.push_back(tabla.GetItemText(f, 0).utf8_string());
            return r;
        };
        const auto pulsar = [&](long fila,
                                wxButton* panelesExternos::PanelPrincipalExterno::*boton) {
            auto& panel = panelLista(*lista);
            panel.listaConjuntos->SetItemState(fila, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            wxCommandEvent e(wxEVT_BUTTON, (panel.*boton)->GetId());
            (panel.*boton)->HandleWindowEvent(e);
            pruebas::drenar();
        };
        ASSERT_EQ(nombres(), (std::vector<std::string>{kIntegral, "mejorado", "mejorado"}));
        // Abrir and Next back to the list.
        const auto abrirYVolver = [&](long fila) -> long {
            pulsar(fila, &panelesExternos::PanelPrincipalExterno::botonAbrir);
            auto* r = abierta<AsistenteBalances>();
            if (!r) return -1;
            const long medidas = hoja(*r).list_ctrl->GetItemCount();
            wxCommandEvent e;
            r->OnButtonSiguiente(e);
            pruebas::drenar();
            return medidas;
        };
        EXPECT_EQ(abrirYVolver(c.fila), c.medidas);
        ASSERT_EQ(miWxBases::ventanaModal(), lista);

        pulsar(c.fila, &panelesExternos::PanelPrincipalExterno::botonInforme);
        std::vector<std::string> escritos;
        for (const auto& e : fs::directory_iterator(informes))
            escritos.push_back(e.path().filename().string());
        EXPECT_EQ(escritos, std::vector<std::string>{c.informe});

        si.vistos.clear();
        pulsar(c.fila, &panelesExternos::PanelPrincipalExterno::botonEliminar);
        ASSERT_EQ(si.vistos.size(), 1u);
        EXPECT_EQ(nombres(), (std::vector<std::string>{kIntegral, "mejorado"}));
        EXPECT_EQ(gruposHost(), (std::vector<std::string>{kIntegral, c.queda}));
        EXPECT_EQ(filasCosteHost(c.grupo), 0u);
        EXPECT_EQ(abrirYVolver(1), c.medidasQueda);
        wxCommandEvent e;
        lista->OnCloseWindow(e);
        pruebas::drenar();
        const auto guardado = guardadoAhora("uno-menos.qiv");
        EXPECT_EQ(enArchivo(guardado, kIntegral), enArchivo(original, kIntegral));
        EXPECT_EQ(enArchivo(guardado, c.queda), enArchivo(original, c.queda));
        EXPECT_EQ(enArchivo(guardado, c.grupo), "sin el grupo");

        ASSERT_TRUE(m->abrir(dir / "uno-menos.qiv"));
        lista = complementoDesdeElMenu();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(filas(*lista).size(), 2u);
        EXPECT_EQ(abrirYVolver(1), c.medidasQueda);
        lista->Close();
        pruebas::drenar();
    }
}

// A whole-building group, «mejorado.qiv» or one named with more dots than its extension's,
// «fase.2.qiv» (listed as «fase»), its cost row typed by the user: opening its set from the list
// and leaving changes nothing, on the project as the host rates it and on one it cannot rate (no
// floor height), where the opening rates the set again: the row stays under the group's name with
// the texts typed, the project is not marked and a save writes the file opened byte for byte.
// (Where the host could not rate the project, the row's texts were rewritten, and «fase.2.qiv»'s
// row went to «fase.qiv».)
TEST_F(CaminoDatosAnfitrion, AbrirUnConjuntoDeEdificioCompletoDejaSuFilaDeCostes) {
    const std::pair<std::string, std::string> grupos[] = {{"fase.2.qiv", "fase"},
                                                          {"mejorado.qiv", "mejorado"}};
    for (const auto& [grupo, conjunto] : grupos)
        for (const bool calificable : {true, false}) {
            SCOPED_TRACE(grupo + (calificable ? ", calificable" : ", sin altura libre"));
            const fs::path proyecto = dir / "edificio-completo.qiv";
            {
                auto host = ::qv4z::application::leerArchivoProyectoHost(ejemplo);
                if (!calificable)
                    host.datosGen.comoLista()[::qv4z::posiciones::datosGen::alturaLibre] =
                        ::qv4z::Valor("");
                annadirGrupoEdificioCompleto(host, grupo, dir / grupo, true);
                ::qv4z::application::escribirArchivoProyectoHost(proyecto, host);
            }
            ASSERT_TRUE(m->abrir(proyecto));
            pruebas::RespondedorDialogos si(true);
            auto* lista = complementoDesdeElMenu();
            ASSERT_NE(lista, nullptr);
            ASSERT_TRUE(filas(*lista).contains(conjunto));
            if (auto* resultados = abrirDeLaLista(*lista, conjunto)) {
                EXPECT_TRUE(calificable);
                dejarComplemento(*resultados, *lista);
            } else {
                EXPECT_FALSE(calificable);
                lista->Close();
                pruebas::drenar();
            }
            EXPECT_EQ(textosCosteHost(grupo, "Ampliación"),
                      (std::vector<std::string>{"30", "150000", "0"}));
            EXPECT_EQ(filasCosteHost(grupo), 1u);
            EXPECT_FALSE(m->modificado);
            const fs::path guardado = dir / "tras-abrir.qiv";
            ASSERT_TRUE(m->guardar(guardado));
            EXPECT_TRUE(contenido(guardado) == contenido(proyecto));
        }
}
