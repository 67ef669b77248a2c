// The report of a plug-in measure set: the input map read from the rated sample set, with and
// without a catalogue product, the report written from it, the file name of the report, and
// a set on some walls reading the same figures when made, saved and read again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "norv/pdf/mapaInforme.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "tests/comun/conjuntoMuestra.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/herramientasPdf.h"

namespace {

namespace fs = std::filesystem;
namespace iq = norv::interfazQiv;
using nlohmann::json;

class InformeConjunto : public pruebas::ConjuntoMuestra {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ConjuntoMuestra::SetUp());
        propias = c->medidas().size();
        entorno.directorioFuentes = fs::path(NORV_DIR_COMPLEMENTO) / "pdf";
        entorno.directorioImagenes = fs::path(NORV_DIR_COMPLEMENTO) / "imagenes";
        entorno.directorioImagenesInforme = fs::path(NORV_DIR_COMPLEMENTO) / "imagenes" / "informe";
        entorno.salida = &diagnostico;
    }

    // An insulation measure added to the set after the sample's own ones: 6.37 cm of a
    // 0.034 W/(m·K) insulation.
    std::shared_ptr<iq::MedidaMejora> medida(const std::string& nombre) {
        auto m = modelo::crear<iq::MedidaMejoraAislamiento>();
        m->set("nombre", nombre);
        m->set("nuevoEspesor", 6.37);
        m->set("conductividadAislamiento", 0.034);
        m->set("conjunto", c);
        return m;
    }

    // A measure "Trasdosado" added to the set, and its choice of a catalogue product of this
    // name and description (0.034 W/(m·K)) in a size of 50 mm.
    norvModels::Elecciones productoElegido(const std::string& nombre,
                                           const std::string& descripcion) {
        auto producto = modelo::crear<norvModels::Producto>();
        producto->set("nombre", nombre);
        producto->set("descripcion", descripcion);
        producto->set("conductividad", 0.034);
        auto talla = modelo::crear<norvModels::Caracteristicas>();
        talla->set("codigo", "T50");
        talla->set("espesor", 50.0);
        talla->set("producto", producto);
        auto solucion = modelo::crear<norvModels::Solucion>();
        solucion->set("nombre", "T-EPS");
        solucion->set("producto", producto);
        productos.push_back(producto);
        medida("Trasdosado");
        return {{"Trasdosado", {solucion, talla}}};
    }

    // The text of every page of the set's report written with `elecciones`.
    std::string textoInforme(const norvModels::Elecciones& elecciones) {
        const fs::path ruta = carpeta.ruta() / "informe.pdf";
        norvModels::escribirInformeConjunto(*c, elecciones, ruta, entorno);
        std::string todo;
        for (const auto& t : pruebas::pdf::textoPorPagina(ruta)) todo += t;
        return todo;
    }

    std::size_t propias = 0;  // the sample set's own measures, listed first
    std::vector<std::shared_ptr<norvModels::Producto>> productos;
    norv::pdf::EntornoInforme entorno;
    std::ostringstream diagnostico;
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(InformeConjunto, TheMapHoldsTheSetsFiguresAndReadsThroughTheReportsAccessor) {
    medida("Fachadas");
    medida("Cubierta");
    const json mapa = norvModels::mapaInformeConjunto(*c);
    const norv::pdf::NodoMapa raiz(mapa);
    const auto r = raiz.mapa("resultados");
    EXPECT_DOUBLE_EQ(r.numero("emisionesProyecto"), p->resultados()->get("emisiones").comoFloat());
    EXPECT_DOUBLE_EQ(r.numero("emisionesRehabilitado"),
                     c->resultados()->get("emisiones").comoFloat());
    EXPECT_EQ(r.letra("enPrimNoRen_nota_rehabilitado"),
              c->resultados()->get("enPrimNoRen_nota").str());
    EXPECT_EQ(r.numeros("limitesEmisionesGlobales", 6).size(), 6u);
    EXPECT_DOUBLE_EQ(r.numero("ahorroAnual"), c->ahorroEconomicoAnual());
    EXPECT_DOUBLE_EQ(r.numero("porcReduccionDdaCalBruta"), c->porcAhorroDdaBrutaCal());
    EXPECT_GT(r.numero("porcReduccionEnPrimNoRen"), 25.0);
    const auto edificio = raiz.mapa("datosEdificio");
    EXPECT_NE(edificio.texto("nombre"), "");
    EXPECT_DOUBLE_EQ(edificio.numero("superficie"), p->getFloat("superficie"));
    const auto medidas = raiz.listaMapas("medidas");
    ASSERT_EQ(medidas.size(), c->medidas().size());
    ASSERT_EQ(medidas.size(), propias + 2);
    ASSERT_GT(propias, 0u);
    EXPECT_EQ(medidas[0].texto("nombreMMInforme"), "SATE fachadas");
    EXPECT_EQ(medidas[propias].texto("nombreMMInforme"), "Fachadas");
    EXPECT_EQ(medidas[propias + 1].texto("nombreInforme"), "Cubierta");
    for (std::size_t i = propias; i < medidas.size(); ++i) {
        const auto& m = medidas[i];
        EXPECT_EQ(m.texto("nombreProducto"), "");
        EXPECT_FALSE(m.tiene("imagen"));
        // 6.37 cm are 63.7 mm.
        EXPECT_DOUBLE_EQ(m.numero("espesor"), 63.7);
        EXPECT_EQ(m.plano("conductividad"), "0.034");
    }
    // The sample's own insulation measures hold the host's texts ("0.035"): read as numbers.
    int aislamientos = 0;
    for (std::size_t i = 0; i < propias; ++i) {
        if (!std::dynamic_pointer_cast<iq::MedidaMejoraAislamiento>(c->medidas()[i])) continue;
        ++aislamientos;
        EXPECT_GT(medidas[i].numero("espesor"), 0.0) << medidas[i].texto("nombre");
        EXPECT_GT(medidas[i].numero("conductividad"), 0.0) << medidas[i].texto("nombre");
    }
    EXPECT_GT(aislamientos, 0);
}

TEST_F(InformeConjunto, TextsBoundForMarkupAreEscaped) {
    medida("Fachada <norte> & patio");
    const json mapa = norvModels::mapaInformeConjunto(*c);
    EXPECT_EQ(mapa["medidas"][propias]["nombreMMInforme"], "Fachada &lt;norte&gt; &amp; patio");
}

TEST_F(InformeConjunto, ACatalogueChoiceGivesTheProductsTextsAndThickness) {
    auto info = modelo::crear<norvModels::InformacionInforme>();
    info->set("nombre", "Trasdosado interior");
    info->set("titulo", "Trasdosado interior aislado");
    info->set("texto", "Placa con aislamiento");
    info->set("imagen", "tipo_trasdosado.png");
    auto tipo = modelo::crear<norvModels::TipoSolucion>();
    tipo->set("nombre", "Trasdosado interior");
    tipo->set("informacionInforme", info);
    auto producto = modelo::crear<norvModels::Producto>();
    producto->set("nombre", "Trasdosado NORV T-EPS");
    producto->set("conductividad", 0.034);
    producto->set("url", "https://www.norv.example/t-eps?a=1&b=2");
    auto talla = modelo::crear<norvModels::Caracteristicas>();
    talla->set("codigo", "T50");
    talla->set("espesor", 63.7);
    talla->set("producto", producto);
    auto solucion = modelo::crear<norvModels::Solucion>();
    solucion->set("nombre", "T-EPS");
    solucion->set("producto", producto);
    solucion->set("tipoSolucion", tipo);
    const std::string nombre = "Trasdosado";
    medida(nombre);
    const json mapa =
        norvModels::mapaInformeConjunto(*c, {{nombre, {solucion, talla}}})["medidas"][propias];
    EXPECT_EQ(mapa["nombreInforme"], "Trasdosado interior aislado");
    EXPECT_EQ(mapa["imagen"], "tipo_trasdosado.png");
    EXPECT_EQ(mapa["nombreProducto"], "Trasdosado NORV T-EPS");
    EXPECT_DOUBLE_EQ(mapa["espesor"].get<double>(), 63.7);
    EXPECT_DOUBLE_EQ(mapa["conductividad"].get<double>(), 0.034);
    EXPECT_EQ(mapa["url"], "https://www.norv.example/t-eps?a=1&amp;b=2");
    // A solution without product is the catalogue's fault, named.
    solucion->set("producto", modelo::Dato());
    try {
        norvModels::mapaInformeConjunto(*c, {{nombre, {solucion, talla}}});
        FAIL() << "a solution without product must fail";
    } catch (const modelo::ErrorModelo& e) {
        EXPECT_NE(std::string(e.what()).find("T-EPS"), std::string::npos) << e.what();
    }
}

// A catalogue row may hold texts of any length: the report prints them cut, escaped after the cut.
TEST_F(InformeConjunto, LongCatalogueTextsArePrintedCut) {
    std::string largo;
    while (largo.size() < 100'000) largo += "Panel & largo ";
    const std::string cortado = largo.substr(0, norvModels::kMaximoTextoCatalogo) + "...";
    std::string cortadoMarcado;
    for (char ch : cortado) cortadoMarcado += ch == '&' ? std::string("&amp;") : std::string(1, ch);
    const auto elecciones = productoElegido(largo, largo);
    const json mapa = norvModels::mapaInformeConjunto(*c, elecciones)["medidas"][propias];
    EXPECT_EQ(mapa["nombreProducto"], cortadoMarcado);
    EXPECT_EQ(mapa["descripcion"], cortadoMarcado);

    const std::string todo = textoInforme(elecciones);
    // Name and description, each cut after its 28th «largo».
    std::size_t veces = 0;
    for (auto i = todo.find("largo"); i != std::string::npos; i = todo.find("largo", i + 1))
        ++veces;
    EXPECT_EQ(veces, 2u * 28u) << diagnostico.str();
}

// A catalogue text holding line breaks and other control characters is printed as one line,
// each of them a space: no escape reaches the page.
TEST_F(InformeConjunto, CatalogueTextsWithLineBreaksArePrintedOnOneLine) {
    const auto elecciones = productoElegido("Panel\nrígido", "Uno.\r\nDos.\tTres.\x1b");
    const json mapa = norvModels::mapaInformeConjunto(*c, elecciones)["medidas"][propias];
    EXPECT_EQ(mapa["nombreProducto"], "Panel rígido");
    EXPECT_EQ(mapa["descripcion"], "Uno. Dos. Tres. ");

    const std::string todo = textoInforme(elecciones);
    EXPECT_NE(todo.find("Panel rígido"), std::string::npos) << todo;
    EXPECT_NE(todo.find("Uno. Dos. Tres."), std::string::npos) << todo;
    EXPECT_EQ(todo.find("\\u00"), std::string::npos) << todo;
}

TEST_F(InformeConjunto, TheReportIsWrittenAndAnUnratedSetLeavesTheEarlierOne) {
    medida("Fachada norte");
    const fs::path ruta = carpeta.ruta() / norvModels::nombreArchivoInforme(c->getText("nombre"));
    norvModels::escribirInformeConjunto(*c, {}, ruta, entorno);
    const auto paginas = pruebas::pdf::textoPorPagina(ruta);
    ASSERT_GE(paginas.size(), 6u);
    std::string todo;
    for (const auto& t : paginas) todo += t;
    EXPECT_NE(todo.find("Residencial Las Eras"), std::string::npos);
    EXPECT_NE(todo.find(std::to_string(propias + 1) + ". Fachada norte"), std::string::npos);

    const auto antes = fs::file_size(ruta);
    auto sinCalificar = modelo::crear<iq::ConjuntoMedidaMejora>();
    sinCalificar->set("nombre", c->getText("nombre"));
    sinCalificar->set("proyecto", p);
    norvModels::ConjuntoMedidaMejora norvConjunto(sinCalificar);
    norvConjunto.rutaInforme = ruta;
    const auto [ok, mensaje] = norvConjunto.generarInforme({}, entorno);
    EXPECT_FALSE(ok);
    EXPECT_NE(mensaje.first.find("no se ha calificado"), std::string::npos) << mensaje.first;
    EXPECT_EQ(fs::file_size(ruta), antes);
}

// The report is written into its folder, made when missing; a viewer that cannot be opened
// leaves the report written, and the message says where it is.
TEST_F(InformeConjunto, AReportThatCannotBeOpenedSaysWhereItIs) {
    norvModels::ConjuntoMedidaMejora norvConjunto(c);
    norvConjunto.rutaInforme = carpeta.ruta() / "Bloque_conjuntos" / "informe-rehabilitacion.pdf";
    // As the desktop's viewer fails, and as another opener may.
    const norv::pdf::Abridor sinVisor[] = {
        [](const fs::path& ruta) {
            throw norv::pdf::InformeSinAbrir(ruta, "sin aplicación para archivos PDF");
        },
        [](const fs::path&) { throw std::runtime_error("sin aplicación para archivos PDF"); },
    };
    for (const auto& abrir : sinVisor) {
        const auto [ok, mensaje] = norvConjunto.generarInforme(abrir, entorno);
        ASSERT_TRUE(fs::exists(norvConjunto.rutaInforme));
        EXPECT_FALSE(ok);
        // One line naming the report once.
        EXPECT_EQ(mensaje.first, "El informe del conjunto «" + c->getText("nombre") +
                                     "» se ha generado en " + norvConjunto.rutaInforme.string() +
                                     ", pero no se ha podido abrir: sin aplicación para "
                                     "archivos PDF");
        EXPECT_EQ(mensaje.second, "Informe del conjunto de medidas");
    }

    fs::path abierto;
    const auto visor = [&](const fs::path& ruta) { abierto = ruta; };
    const auto [bien, hecho] = norvConjunto.generarInforme(visor, entorno);
    EXPECT_TRUE(bien) << hecho.first;
    EXPECT_EQ(abierto, norvConjunto.rutaInforme);
}

// A product picture the local catalogue lacks is left out of the report, which is written and
// opened all the same, and the box says which picture and how it comes back.
TEST_F(InformeConjunto, AReportWithoutAProductPictureSaysWhichOne) {
    const auto elecciones = productoElegido("Trasdosado NORV T-EPS", "Placa");
    productos.back()->set("imagen", "sin-descargar.png");
    norvModels::ConjuntoMedidaMejora norvConjunto(c);
    norvConjunto.elecciones = elecciones;
    norvConjunto.rutaInforme = carpeta.ruta() / "informe.pdf";
    fs::path abierto;
    const auto [ok, mensaje] =
        norvConjunto.generarInforme([&](const fs::path& r) { abierto = r; }, entorno);
    EXPECT_FALSE(ok);
    EXPECT_EQ(abierto, norvConjunto.rutaInforme);
    EXPECT_EQ(mensaje.first,
              "Informe generado en " + norvConjunto.rutaInforme.string() +
                  "\n\nSale sin la imagen «sin-descargar.png» de la medida «Trasdosado»: no está "
                  "en la carpeta de imágenes del informe " +
                  qv4z::motivos::nombrado(entorno.directorioImagenesInforme) +
                  ". Cierre el complemento y ábralo de nuevo para que la carga del catálogo las "
                  "traiga, y genere otra vez el informe");
}

// A set made on some walls is rated on them alone, and gives the same figures
// when made, read again from the project file it was saved in (the road of
// `norv ejemplo`) and in its report's map; saved again, it writes the same file.
// A file written before the host group kept the choice reads as a set on every
// wall of the kind.
class ConjuntoSobreAlgunasFachadas : public InformeConjunto {
  protected:
    // The figures of the set's rating: emissions and non-renewable primary energy.
    static std::pair<double, double> cifras(const iq::ConjuntoMedidaMejora& x) {
        const auto r = x.resultados();
        EXPECT_TRUE(r);
        if (!r) return {};
        return {r->get("emisiones").comoFloat(), r->get("enPrimNoRen").comoFloat()};
    }
    static std::shared_ptr<iq::ConjuntoMedidaMejora> deNombre(const iq::Proyecto& q,
                                                              const std::string& nombre) {
        for (const auto& x : iq::conjuntosDe(q))
            if (x->getText("nombre") == nombre) return x;
        ADD_FAILURE() << "no está el conjunto " << nombre;
        return nullptr;
    }
    std::shared_ptr<iq::Proyecto> abrir(const fs::path& ruta) {
        auto q = iq::Proyecto::crear();
        iq::importarDeArchivoQiv(*q, ruta);
        return q;
    }
    static std::string bytes(const fs::path& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ConjuntoSobreAlgunasFachadas, DaLasMismasCifrasHechoGuardadoYEnSuInforme) {
    auto hecho = modelo::crear<iq::ConjuntoMedidaMejora>();
    hecho->set("nombre", "Dos fachadas");
    hecho->set("proyecto", p);
    norvModels::ConjuntoMedidaMejora conjunto(hecho);
    const auto fachadas = conjunto.getListadoElementos("fachada");
    ASSERT_GT(fachadas.size(), 2u);
    auto medida = norvModels::ponerMedidaCatalogo(conjunto, "SATE", nullptr, "SATE",
                                                  {fachadas[1], fachadas[0]}, 0.06);
    medida->set("conductividadAislamiento", 0.031);
    norvModels::asignarElementos(*medida, fachadas);
    hecho->calculoCalificacion();
    const auto todas = cifras(*hecho);
    norvModels::asignarElementos(*medida, {fachadas[1], fachadas[0]});
    hecho->calculoCalificacion();
    const auto dos = cifras(*hecho);
    ASSERT_GT(dos.first, todas.first);
    const auto informe = norvModels::mapaInformeConjunto(*hecho)["resultados"];

    const fs::path primero = carpeta.ruta() / "primero.qiv";
    p->exportarAAplicacionQiv();
    p->qiv()->saveQiv(primero);
    auto q = abrir(primero);
    auto leido = deNombre(*q, "Dos fachadas");
    ASSERT_TRUE(leido);
    EXPECT_EQ(cifras(*leido), dos);
    EXPECT_EQ(norvModels::mapaInformeConjunto(*leido)["resultados"], informe);
    auto medidaLeida = leido->listado_medidasMejora_aislamiento().at(0);
    EXPECT_EQ(
        medidaLeida->nombresElementosElegidos(),
        qv4z::Valor::lista({fachadas[0]->getValor("nombre"), fachadas[1]->getValor("nombre")}));
    const fs::path segundo = carpeta.ruta() / "segundo.qiv";
    q->exportarAAplicacionQiv();
    q->qiv()->saveQiv(segundo);
    EXPECT_TRUE(bytes(primero) == bytes(segundo));

    // As a file written before: the host group without the choice.
    for (const auto& g : p->qiv()->listadoConjuntosMMUsuario().comoLista())
        g.comoObjeto()->borrar("elementosPorMedida");
    const fs::path antiguo = carpeta.ruta() / "antiguo.qiv";
    p->qiv()->saveQiv(antiguo);
    auto viejo = deNombre(*abrir(antiguo), "Dos fachadas");
    ASSERT_TRUE(viejo);
    EXPECT_EQ(cifras(*viejo), todas);
    EXPECT_FALSE(viejo->listado_medidasMejora_aislamiento().at(0)->elementosElegidos());
}

TEST(NombreArchivoInforme, SlugOfTheSetsName) {
    const std::pair<const char*, const char*> casos[] = {
        {"Rehabilitación integral", "informe-rehabilitacion-integral.pdf"},
        {"  SATE + cubierta (Ñ) ", "informe-sate-cubierta-n.pdf"},
        {"../../etc", "informe-etc.pdf"},
        {"", "informe-conjunto.pdf"},
        {"€€", "informe-conjunto.pdf"},
    };
    for (const auto& [nombre, esperado] : casos)
        EXPECT_EQ(norvModels::nombreArchivoInforme(nombre), esperado) << nombre;
    const std::set<std::string> ocupados{"informe-fase-1.pdf", "informe-fase-1-2.pdf"};
    const auto ocupado = [&](const std::string& n) { return ocupados.contains(n); };
    EXPECT_EQ(norvModels::nombreArchivoInformeLibre("Fase 1", ocupado), "informe-fase-1-3.pdf");
    EXPECT_EQ(norvModels::nombreArchivoInformeLibre("Fase 2", ocupado), "informe-fase-2.pdf");
}

}  // namespace
