// The report's styles and table commands on a page, with the fonts fuentes() registers from
// the staged plug-in folder. The page is kept as PNG under <build>/artefactos/estilos.
#include "norv/pdf/estiloDocumento.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "comun/herramientasPdf.h"
#include "norv/pdf/maquetacion/docTemplate.h"
#include "norv/pdf/utilesDocumento.h"

namespace fs = std::filesystem;
using namespace norv::pdf::maquetacion;
namespace ad = norv::pdf::estiloDocumento;
namespace hp = pruebas::pdf;

namespace {

// Wraps text and style in a shared Paragraph, so one helper fills both table cells and the story
// itself.
FlowablePtr parrafo(const std::string& t, const ParagraphStyle& e) {
    return std::make_shared<Paragraph>(t, e);
}

// Makes nine rows: a heading row, a row of column titles and one row for each letter A to G.
// columnas must be at least 2, because column 1 gets the heading and columnas - 1 is a divisor
// further down.
std::vector<std::vector<Cell>> resultados(int columnas) {
    std::vector<std::vector<Cell>> filas;
    std::vector<Cell> cabecera(static_cast<std::size_t>(columnas), std::string(""));
    cabecera[1] = parrafo("Sin medidas", ad::textoTituloAnalisisEnergetico);
    // Index 5 exists only from six columns up. The nine-column table therefore gets both headings
    // and the five-column one, with indexes 0 to 4, only the first.
    if (columnas > 5) cabecera[5] = parrafo("Con medidas", ad::textoTituloAnalisisEnergetico2);
    filas.push_back(cabecera);
    std::vector<Cell> sub(static_cast<std::size_t>(columnas), std::string(""));
    for (int c = 1; c < columnas; ++c)
        sub[static_cast<std::size_t>(c)] =
            parrafo("Indicador " + std::to_string(c), ad::textoSubTituloAnalisisEnergetico);
    filas.push_back(sub);
    const char* letras = "ABCDEFG";
    for (int r = 0; r < 7; ++r) {
        std::vector<Cell> f(static_cast<std::size_t>(columnas), std::string(""));
        f[0] = std::string(1, letras[r]);
        // Puts one number in each row, a column further right each time, and never over the letter
        // in column 0. With 9 columns rows 0 to 6 fill columns 1 to 7; with 5 columns row 4 wraps
        // round to column 1.
        f[static_cast<std::size_t>(1 + r % (columnas - 1))] =
            parrafo(norv::pdf::formateaNumero(1234.567 * (r + 1), 2), ad::textoAnalisisEnergetico);
        filas.push_back(f);
    }
    return filas;
}

TEST(EstiloDocumento, EstilosYTablasDelInforme) {
    std::ostringstream avisos;
    norv::pdf::BusquedaFuentesSistema sistema;
    // The document below is handed no registry, so the faces go into the one proceso() returns,
    // and they do so before the first paragraph is made.
    ad::fuentes(fs::path(NORV_DIR_FUENTES), sistema, RegistroFuentes::proceso(), avisos);
    fs::path dir = hp::carpetaArtefactos("estilos");
    SimpleDocTemplate doc(dir / "estilos.pdf");
    Story s;
    s.push_back(parrafo("2.    Datos del inmueble", ad::tituloPequeno));
    // This table takes its style through the constructor, while the two result tables get theirs
    // from setStyle, so both ways are exercised.
    s.push_back(std::make_shared<Table>(
        std::vector<std::vector<Cell>>{
            {parrafo("Nombre del Inmueble:", ad::textoTablaDatosGenerales),
             parrafo("Edificio de prueba", ad::textoTablaDatosGenerales2)},
            {parrafo("Dirección:", ad::textoTablaDatosGenerales),
             parrafo("Calle Mayor 1", ad::textoTablaDatosGenerales2)},
            {parrafo("Superficie Útil:", ad::textoTablaDatosGenerales),
             parrafo(norv::pdf::formateaNumero(1234.5, 2) + " m<sup>2</sup>",
                     ad::textoTablaDatosGenerales2)}},
        std::vector<double>{}, std::vector<double>{}, ad::tablaDatosEdificio));
    s.push_back(
        parrafo("Texto normal justificado del informe, con varias frases para que ocupe "
                "más de una línea y se vea la justificación de todas menos la última.",
                ad::textoNormal));
    s.push_back(
        std::make_shared<ListItem>(std::make_shared<Paragraph>("Una ventaja de la medida",
                                                               ad::tabla1ContenidosConVinietaAnexo),
                                   HexColor("#00B050")));
    s.push_back(parrafo("1. Medida de mejora", ad::tituloMedidaMejora));
    auto t1 = std::make_shared<Table>(resultados(9));
    t1->setStyle(ad::tablaResultados);
    s.push_back(t1);
    s.push_back(std::make_shared<Spacer>(1, 20));
    // One width for each of the five columns; a change in the column count needs a matching change
    // here.
    auto t2 = std::make_shared<Table>(resultados(5), std::vector<double>{40, 80, 80, 80, 80});
    t2->setStyle(ad::tablaResultados2);
    s.push_back(t2);
    s.push_back(parrafo("Pie de página en Verdana 6 gris", ad::textoPiePagina));
    doc.build(s);

    fs::path pdf = dir / "estilos.pdf";
    EXPECT_EQ(hp::comprobar(pdf), "");
    // The superscript is only markup, so the extracted text has a plain 2 after the m. 1234.5 with
    // two decimals gives 1.234,50. Since at(0) is the first page, the data table has to stay
    // there.
    EXPECT_NE(hp::textoPorPagina(pdf).at(0).find("1.234,50 m2"), std::string::npos);
    // Only the registered faces, all embedded.
    for (const auto& f : hp::fuentes(pdf)) {
        EXPECT_TRUE(f.incrustada) << f.nombre;
        bool registrada = false;
        // The name may appear anywhere in the font's name, because embedded subsets usually carry
        // a prefix such as ABCDEF+. Both the real faces and their Debian substitutes are accepted.
        for (const char* n : {"LiberationSans", "DejaVuSans", "Verdana", "Arial"})
            registrada = registrada || f.nombre.find(n) != std::string::npos;
        EXPECT_TRUE(registrada) << f.nombre;
    }
    // The checks above are EXPECTs, which don't end the test, so the picture is also made when one
    // of them has failed.
    hp::renderizar(pdf, dir, "estilos", 100);
}

}  // namespace
