// The eight numbered sections of the report, each built from the input map.
#include <glib.h>

#include <cmath>
#include <ostream>

#include "norv/pdf/estiloDocumento.h"
#include "norv/pdf/generaDocumento.h"
#include "norv/pdf/imagenesQueFaltan.h"
#include "norv/pdf/maquetacion/marcado.h"
#include "norv/pdf/utilesDocumento.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::pdf {

namespace fs = std::filesystem;
namespace ed = estiloDocumento;
using namespace maquetacion;

namespace {

// The text is read as markup, so tags such as sub, font and a take effect, and a literal character
// with a meaning in markup must come escaped.
FlowablePtr parrafo(const std::string& marcado, const ParagraphStyle& estilo) {
    return std::make_shared<Paragraph>(marcado, estilo);
}

FlowablePtr espacioSeccion(double alto) {
    return std::make_shared<Spacer>(0, alto);
}

FlowablePtr titulo(const char* texto) {
    return parrafo(_C(std::string(texto)), ed::tituloPequeno);
}

// A one-item list: the text after a light blue square.
FlowablePtr elementoLista(const std::string& marcado) {
    // Works on a copy, so the indents do not reach the other paragraphs that share textoNormal.
    // The text starts at 18 points and the bullet at 5, which leaves the gap for the square.
    ParagraphStyle estilo = ed::textoNormal;
    estilo.leftIndent = 18;
    estilo.bulletIndent = 5;
    return std::make_shared<ListItem>(std::make_shared<Paragraph>(marcado, estilo), color);
}

// Items stacked in a second column 17 cm wide, after an empty 0.75 cm indent column; one
// row per item, so a long list goes on over the next page.
std::shared_ptr<Table> tablaLista(const Story& elementos) {
    std::vector<std::vector<Cell>> filas;
    for (const auto& e : elementos) filas.push_back({std::string(), e});
    // The table gets at least one row even from an empty list, here one with two empty cells.
    if (filas.empty()) filas.push_back({std::string(), std::string()});
    auto t = std::make_shared<Table>(std::move(filas), std::vector<double>{0.75 * cm, 17 * cm});
    t->hAlign = Alineacion::Izquierda;
    // Items lie as close as in one cell: only the last row keeps its bottom padding.
    t->setStyle({padding("TOPPADDING", {0, 0}, {-1, -1}, 0.0 * cm),
                 align("VALIGN", {0, 0}, {-1, -1}, "TOP"),
                 padding("BOTTOMPADDING", {0, 0}, {-1, -2}, 0)});
    return t;
}

// Uses GLib instead of toupper, which works on single bytes and would leave accented letters as
// they are: "Análisis" gives "ANÁLISIS". The text must be valid UTF-8. The result is copied before
// GLib's string is freed, and g_free accepts null.
std::string mayusculas(const std::string& t) {
    gchar* m = g_utf8_strup(t.c_str(), static_cast<gssize>(t.size()));
    std::string r = m ? m : t;
    g_free(m);
    return r;
}

// A figure of the result tables: rounded to 2 decimals, halves away from zero, then with
// Spanish separators.
std::string cifra(double x) {
    return formateaNumero(qv4z::redondear(x, 2), 2);
}

// Rows 2 to 8 hold A to G; a letter outside A-G puts "-" in the G row and its figure is
// not read.
struct Columna {
    // Both members are keys of the results map and not the values themselves: the first names the
    // entry with the letter, the second the entry with the figure.
    const char* letra;
    const char* valor;
};
void colocar(std::vector<std::vector<Cell>>& datos, const NodoMapa& r, int columna,
             const Columna& c) {
    // A figure must land in the row of its letter in rejillaLetras, where A is row 2 and G is row
    // 8. With positions counted from 1, a D is 4 and goes to row 5. Position 8 stands for no
    // letter of the scale.
    int fila = getPosicion(r.letra(c.letra));
    auto celda = [&](int f) -> Cell& {
        return datos[static_cast<std::size_t>(f)][static_cast<std::size_t>(columna)];
    };
    // This case has to be caught on its own: position 8 plus one would be row 9, past the last row
    // of the grid. The figure's key is not even looked up, so a result without a rating may lack
    // it.
    if (fila == 8)
        celda(8) = parrafo("-", ed::textoAnalisisEnergetico);
    else
        celda(fila + 1) = parrafo(cifra(r.numero(c.valor)), ed::textoAnalisisEnergetico);
}

// Grid of `columnas` columns: two heading rows, then the letters A to G in column 0.
std::vector<std::vector<Cell>> rejillaLetras(int columnas) {
    // Nine rows: two for headings and seven for the letters. Every cell is then given an empty
    // string, so the ones that the callers leave unset hold a text and not a default value.
    std::vector<std::vector<Cell>> datos(9, std::vector<Cell>(static_cast<std::size_t>(columnas)));
    for (auto& fila : datos)
        for (auto& c : fila) c = std::string();
    const char* letras[] = {"A", "B", "C", "D", "E", "F", "G"};
    for (int k = 0; k < 7; ++k) datos[static_cast<std::size_t>(k) + 2][0] = std::string(letras[k]);
    return datos;
}

// The four quantities in the order of the grid's columns. The kColumnas tables of both sections
// below follow it, and a change here has to be made there as well, or figures would appear under
// another heading.
const char* const kCabeceras[4] = {"Demanda Calefacc. kWh/m<sup>2</sup>",
                                   "Demanda Refrig. kWh/m<sup>2</sup>",
                                   "Emisiones CO<sub>2</sub> kgCO<sub>2</sub>/ m<sup>2</sup>·año",
                                   "Consumo energía primaria kWh/m<sup>2</sup>"};

// A figure of a measure with its unit; "-" (no value) or an empty text alone.
std::string conUnidad(const NodoMapa& medida, const char* clave, const char* unidad) {
    // A thickness of "80" with "mm" gives "80 mm", while "-" stays "-", so that no unit is shown
    // without a number.
    const std::string t = medida.plano(clave);
    return t.empty() || t == "-" ? t : t + " " + unidad;
}

// A picture of the measure's folder: a plain file name only.
FlowablePtr imagenMedida(const fs::path& carpeta, const NodoMapa& medida, const char* clave) {
    std::string nombre = medida.texto(clave);
    // Checked before the name is joined to the folder: joining a path with an absolute name drops
    // the folder altogether, so such a name would be read from anywhere on the disk.
    if (!esNombreDeImagenSimple(nombre))
        throw std::invalid_argument("El nombre de imagen «" + nombre + "» de " +
                                    medida.ruta(clave) + " no es un nombre de archivo simple");
    // Drawn at 225 x 172 points whatever the size of the file, so a picture of other proportions
    // is stretched.
    auto imagen = std::make_shared<Image>(Imagen::abrir(carpeta / nombre), 225, 172);
    imagen->hAlign = Alineacion::Centro;
    return imagen;
}

}  // namespace

// Takes nothing from the map: the texts are fixed and only the picture is read from disk.
Story GeneraInforme::objetivosRehabilitacion() const {
    static const char* const kObjetivos[] = {
        "Reducir el consumo energético ",
        "Disminuir las emisiones contaminantes ",
        "Mejorar el confort y la calidad de vida ",
        "Reducir la factura energética ",
        "Fomentar el uso de energías renovables",
        "Revalorizar el edificio",
        "Cumplir con la normativa y los objetivos nacionales/europeos",
        "Contribuir a la sostenibilidad urbana"};
    Story s{titulo("1.    Objetivos de la rehabilitación energética"), espacioSeccion(0.8 * cm),
            parrafo(_C(std::string(
                        "La rehabilitación energética de edificios persigue una serie de "
                        "objetivos fundamentales, tanto desde el punto de vista ambiental como "
                        "económico y social.")),
                    ed::textoNormal),
            espacioSeccion(0.2 * cm),
            parrafo(_C(std::string("Los principales son:")), ed::textoNormal)};
    // Each objective becomes a row of its own in one table, which gives the items their common
    // indent.
    Story listado;
    for (const char* o : kObjetivos) listado.push_back(elementoLista(_C(std::string(o))));
    s.push_back(tablaLista(listado));
    s.push_back(espacioSeccion(0.3 * cm));
    s.push_back(parrafo(_C(std::string("Distribución de la pérdida de calor en los edificios en "
                                       "vivienda mal aislada:")),
                        ed::textoNormal));
    s.push_back(espacioSeccion(1 * cm));
    // Unlike the pictures of the measures, this one belongs to the installation: if it is missing,
    // imagenFija throws and no report is written.
    auto imagen = std::make_shared<Image>(imagenFija("perdidas.png"), 250, 339);
    imagen->hAlign = Alineacion::Centro;
    s.push_back(imagen);
    return s;
}

Story GeneraInforme::datosInmueble() const {
    Story s{titulo("2.    Datos del inmueble"), espacioSeccion(0.8 * cm)};
    // The node is a view of one part of the map; asking it for a value that breaks the map's rules
    // throws, which stops the report while the earlier file is still in place.
    NodoMapa edificio = raiz().mapa("datosEdificio");
    struct Fila {
        const char* etiqueta;
        const char* clave;
    };
    static constexpr Fila kFilas[] = {{"Nombre del Inmueble:", "nombre"},
                                      {"Dirección:", "direccion"},
                                      {"Tipología de Inmueble:", "tipoEdificio"},
                                      {"Referencia Catastral:", "referenciaCatastral"},
                                      {"Año de Construcción:", "annoConstruccion"}};
    std::vector<std::vector<Cell>> datos;
    // One row per entry, label on the left and value on the right. These values are taken as plain
    // text; the floor area is added apart because it is a number that needs formatting and a unit.
    for (const auto& f : kFilas)
        datos.push_back({parrafo(_C(std::string(f.etiqueta)), ed::textoTablaDatosGenerales),
                         parrafo(edificio.plano(f.clave), ed::textoTablaDatosGenerales2)});
    datos.push_back({parrafo(_C(std::string("Superficie Útil:")), ed::textoTablaDatosGenerales),
                     parrafo(formateaNumero(edificio.numero("superficie"), 2) + " m<sup>2</sup>",
                             ed::textoTablaDatosGenerales2)});
    // The widths add up to 478 points, within the roughly 493 that the 1.8 cm margins leave on an
    // A4 page.
    s.push_back(std::make_shared<Table>(std::move(datos), std::vector<double>{159, 319},
                                        std::vector<double>{}, ed::tablaDatosEdificio));
    // generarInforme adds another 0.8 cm after this section, so the next title, on the same page,
    // starts 1.6 cm below the table.
    s.push_back(espacioSeccion(0.8 * cm));
    return s;
}

// Lists the measures in the order of the map; sistemasAplicados walks the same list, so a measure
// has the same number in both sections.
Story GeneraInforme::medidasMejoraAplicadas() const {
    Story s{titulo("3.    Medidas de mejora aplicadas"), espacioSeccion(0.8 * cm)};
    int n = 0;
    for (const auto& medida : raiz().listaMapas("medidas")) {
        // A measure that insulates nothing the rating counts says so, as the windows do.
        const bool noAisla =
            medida.tiene("aislaAlgunCerramiento") && medida.valor("aislaAlgunCerramiento") == false;
        // The note needs the key to be there and to hold false: a map without the key, or with
        // null or true in it, gives the name alone. The number is n + 1 because n counts from 0.
        s.push_back(parrafo(
            "<font color='black'>" + std::to_string(n + 1) + ".</font> " +
                medida.texto("nombreMMInforme") +
                (noAisla ? " (" + _C(std::string("no aísla ningún cerramiento")) + ")" : ""),
            ed::textoNormal));
        // n is still the index of the measure just written, so the eighth one, with n at 7, is
        // followed by 1.8 cm and the others by 0.4 cm.
        s.push_back(espacioSeccion(n == 7 ? 1.8 * cm : 0.4 * cm));
        ++n;
    }
    return s;
}

// Shows two copies of the same scale side by side, one with the letter and emissions before the
// works and one with those after them.
Story GeneraInforme::certificacionEnergetica() const {
    Story s{titulo("4.    Calificación energética antes y después de aplicar las medidas de "
                   "mejora"),
            espacioSeccion(0.8 * cm)};
    auto titulos = std::make_shared<Table>(std::vector<std::vector<Cell>>{
        {parrafo(_C(std::string("\tAntes")), ed::tituloEnanoNegrita),
         parrafo(_C(std::string("\tDespués")), ed::tituloEnanoNegrita)}});
    titulos->setStyle({align("ALIGN", {0, 0}, {-1, -1}, "LEFT")});
    s.push_back(titulos);

    NodoMapa r = raiz().mapa("resultados");
    std::string nota = r.letra("emisiones_nota");
    // One set of limits serves both scales, so the two ratings are measured against the same
    // bounds.
    std::vector<double> limites = r.numeros("limitesEmisionesGlobales", 6);
    std::string notaRehabilitado = r.letra("emisiones_nota_rehabilitado");
    // Rounded to 2 decimals like cifra, so the scales and the table of the next section, which
    // read the same two keys, start from the same figure.
    double antes = qv4z::redondear(r.numero("emisionesProyecto"), 2);
    double despues = qv4z::redondear(r.numero("emisionesRehabilitado"), 2);
    auto escalaAntes = std::make_shared<Etiqueta>(nota, qv4z::Valor(antes), limites);
    // The scales are enlarged by half and moved when drawn. The left one is shifted 2 cm further
    // left than its cell, which widens the gap to the right one, while the right one stays at its
    // column.
    escalaAntes->scaleX = escalaAntes->scaleY = 1.5;
    escalaAntes->translateX = -2 * cm;
    escalaAntes->translateY = 0 * cm;
    auto escalaDespues =
        std::make_shared<Etiqueta>(notaRehabilitado, qv4z::Valor(despues), limites);
    escalaDespues->scaleX = escalaDespues->scaleY = 1.5;
    escalaDespues->translateX = 0;
    escalaDespues->translateY = 0 * cm;
    // The scales take no room: the 3 cm below and what follows the section hold them.
    auto t = std::make_shared<Table>(
        std::vector<std::vector<Cell>>{{std::string(), std::string()},
                                       {FlowablePtr(escalaAntes), FlowablePtr(escalaDespues)}},
        std::vector<double>{6.5 * cm, 6.5 * cm});
    t->setStyle(
        {align("ALIGN", {0, 0}, {-1, -1}, "LEFT"), align("VALIGN", {0, 1}, {-1, -1}, "MIDDLE")});
    s.push_back(t);
    // With the 2 cm that generarInforme adds, the next section starts 5 cm below the table. Less
    // than the height of the scales would let its title be drawn over them.
    s.push_back(espacioSeccion(3 * cm));
    return s;
}

// Nine columns: the letters, four quantities before the works in columns 1 to 4, and the same four
// after them in columns 5 to 8.
Story GeneraInforme::analisisEnergetico() const {
    Story s{titulo("5.    Análisis energético - antes y después de aplicar medida/s de mejora"),
            espacioSeccion(0.8 * cm)};
    auto datos = rejillaLetras(9);
    // Row 0 has text only in columns 1 and 5, the first of each group of four; its other cells
    // stay as empty strings.
    datos[0][1] = parrafo(mayusculas(_C(std::string("Análisis energético anual sin medidas"))),
                          ed::textoTituloAnalisisEnergetico);
    datos[0][5] =
        parrafo(mayusculas(_C(std::string("Análisis energético aplicando medidas de mejora"))),
                ed::textoTituloAnalisisEnergetico2);
    // Each heading is written twice, four columns apart: k = 2, the emissions, goes to columns 3
    // and 7.
    for (int k = 0; k < 4; ++k) {
        datos[1][static_cast<std::size_t>(k) + 1] =
            parrafo(_C(std::string(kCabeceras[k])), ed::textoSubTituloAnalisisEnergetico);
        datos[1][static_cast<std::size_t>(k) + 5] =
            parrafo(_C(std::string(kCabeceras[k])), ed::textoSubTituloAnalisisEnergetico);
    }
    static constexpr Columna kColumnas[8] = {
        {"ddaBrutaCal_Antes_nota", "ddaBrutaCal_Antes"},
        {"ddaBrutaRef_Antes_nota", "ddaBrutaRef_Antes"},
        {"emisiones_nota", "emisionesProyecto"},
        {"enPrimNoRen_nota", "enPrimNoRen"},
        {"ddaBrutaCal_Despues_nota", "ddaBrutaCal_Despues"},
        {"ddaBrutaRef_Despues_nota", "ddaBrutaRef_Despues"},
        {"emisiones_nota_rehabilitado", "emisionesRehabilitado"},
        {"enPrimNoRen_nota_rehabilitado", "enPrimNoRen_rehabilitado"}};
    NodoMapa r = raiz().mapa("resultados");
    // Entry c fills column c + 1, since column 0 holds the letters. The order of kColumnas is
    // therefore the order on the page: entry 4, the heating demand after the works, opens the
    // second group in column 5.
    for (int c = 0; c < 8; ++c) colocar(datos, r, c + 1, kColumnas[c]);
    std::vector<double> anchos(9, 2 * cm);
    // The letter column is narrower, which makes the table 0.8 + 8 * 2 = 16.8 cm wide, inside the
    // margins.
    anchos[0] = 0.8 * cm;
    s.push_back(std::make_shared<Table>(std::move(datos), anchos, std::vector<double>{},
                                        ed::tablaResultados));
    return s;
}

// Places each percentage in the row of the letter reached after the works, so the table shows the
// saving and the new rating at once. A heating reduction of 42.5 with a B afterwards goes to row
// 3, column 1. A letter outside the scale gives "-" in place of the percentage.
Story GeneraInforme::porcentajesReduccion() const {
    Story s{titulo("6.    Porcentajes de reducción tras aplicar las medidas de mejora"),
            espacioSeccion(0.8 * cm)};
    auto datos = rejillaLetras(5);
    datos[0][1] = parrafo(_C(std::string("% REDUCCIÓN DE DEMANDAS, EMISIONES Y CONSUMO")),
                          ed::textoTituloPorcentajeReduccion);
    for (int k = 0; k < 4; ++k)
        datos[1][static_cast<std::size_t>(k) + 1] =
            parrafo(_C(std::string(kCabeceras[k])), ed::textoSubTituloAnalisisEnergetico);
    static constexpr Columna kColumnas[4] = {
        {"ddaBrutaCal_Despues_nota", "porcReduccionDdaCalBruta"},
        {"ddaBrutaRef_Despues_nota", "porcReduccionDdaRefBruta"},
        {"emisiones_nota_rehabilitado", "porcReduccionEmisiones"},
        {"enPrimNoRen_nota_rehabilitado", "porcReduccionEnPrimNoRen"}};
    NodoMapa r = raiz().mapa("resultados");
    for (int c = 0; c < 4; ++c) colocar(datos, r, c + 1, kColumnas[c]);
    // Comes on top of the 0.8 cm after the title, so the table starts 1.6 cm below it. The columns
    // add up to 16.8 cm, the width of the table in section 5.
    s.push_back(espacioSeccion(0.8 * cm));
    s.push_back(std::make_shared<Table>(
        std::move(datos), std::vector<double>{0.8 * cm, 4 * cm, 4 * cm, 4 * cm, 4 * cm},
        std::vector<double>{}, ed::tablaResultados2));
    return s;
}

Story GeneraInforme::datosEconomicos() const {
    Story s{titulo("7.    Dato de ahorro económico anual"), espacioSeccion(0.8 * cm)};
    // Cut and not rounded: 987.6 becomes 987. Cutting -0.4 gives negative zero, which compares
    // equal to 0 and so takes the fixed "0" below.
    double ahorro = std::trunc(raiz().mapa("resultados").numero("ahorroAnual"));
    // Whole euros, fraction dropped: -0.4 gives 0, not -0.
    std::string cantidad = ahorro == 0 ? "0" : qv4z::formatoFijo(ahorro, 0);
    // The wording steers the drawing: ImagenConTexto::draw looks for "Ahorro ANUAL" to choose its
    // layout and counts the characters before the euro sign to place the amount. For 987 that is 3
    // characters. Changing either part of the text here changes the layout there.
    auto imagen = std::make_shared<ImagenConTexto>(imagenFija("ahorroAnual.png"),
                                                   "Ahorro ANUAL " + cantidad + " €");
    imagen->hAlign = Alineacion::Centro;
    s.push_back(imagen);
    s.push_back(espacioSeccion(1.5 * cm));
    return s;
}

Story GeneraInforme::sistemasAplicados() const {
    Story s{titulo("8.    Sistemas Norv aplicados. Ventajas"), espacioSeccion(0.8 * cm)};
    const std::string azul = "<font name=\"ArialB\" color=\"#222E6A\">";
    const std::string marca = "<font name=\"ArialB\" color=\"red\">NORV</font>";
    // A picture that is missing, broken or badly named must not cost the whole report, so any
    // standard exception ends as a diagnostic line and the picture is left out. imagenMedida runs
    // before push_back adds anything, so the story stays as it was, and the spacers around the
    // picture are added all the same.
    auto guarda = [&](const NodoMapa& medida, const char* clave, const char* linea) {
        try {
            s.push_back(imagenMedida(entorno_.directorioImagenesInforme, medida, clave));
        } catch (const std::exception& e) {
            salida() << e.what() << "\n"
                     << "error medida['imagen'] linea " << linea << std::endl;
        }
    };
    int contador = 1;
    for (const auto& medida : raiz().listaMapas("medidas")) {
        // The first measure needs no break of its own, because generarInforme has put one, with
        // its spacer, before this section. With no measures the section is its title alone.
        if (contador > 1) {
            s.push_back(std::make_shared<PageBreak>());
            s.push_back(espacioSeccion(1.8 * cm));
        }
        s.push_back(parrafo(std::to_string(contador) + ". " + medida.texto("nombreInforme"),
                            ed::tituloMedidaMejora));
        s.push_back(espacioSeccion(0.5 * cm));
        s.push_back(parrafo(medida.texto("descripcionInforme"), ed::textoNormal));
        s.push_back(espacioSeccion(0.5 * cm));
        guarda(medida, "imagen", "654");
        s.push_back(espacioSeccion(0.5 * cm));

        // The brand word in red and the rest in dark blue when the name holds it once; any
        // other name as it is.
        const std::string nombre = medida.texto("nombreProducto");
        // Stays in use when the brand word is absent or appears twice.
        std::string textoNombre = nombre;
        auto p = nombre.find("NORV");
        // The second search starts 4 characters on, past the word just found. "Panel NORV Plus"
        // has it once, at 6: "Panel " goes in black, the word in red and " Plus" in blue. When the
        // name starts with the word, the black part is left out, so that no empty tag is written.
        if (p != std::string::npos && nombre.find("NORV", p + 4) == std::string::npos) {
            std::string despues = azul + nombre.substr(p + 4) + "</font>";
            textoNombre = p == 0 ? marca + " " + despues
                                 : "<font color=\"black\">" + nombre.substr(0, p) + "</font> " +
                                       marca + " " + despues;
        }
        // The product name comes already marked up and is used again for the link further down, so
        // both places show it in the same colours.
        s.push_back(parrafo(azul + "Producto seleccionado:</font> " + textoNombre + " - " +
                                conUnidad(medida, "espesor", "mm") +
                                " - λ: " + conUnidad(medida, "conductividad", "W/mK"),
                            ed::textoNormal));
        s.push_back(espacioSeccion(0.5 * cm));
        // No value, like an empty text, leaves the short description out.
        const std::string descripcion =
            medida.valor("descripcion").is_null() ? "" : medida.texto("descripcion");
        // Heading and spacer are added together with the text, so a product without a description
        // leaves no gap.
        if (!descripcion.empty()) {
            s.push_back(
                parrafo(azul + "<b>Descripción corta del producto:</b></font> " + descripcion,
                        ed::textoNormal));
            s.push_back(espacioSeccion(0.5 * cm));
        }
        guarda(medida, "imagenProducto", "684");
        s.push_back(espacioSeccion(0.5 * cm));
        const std::string url = medida.texto("url");
        // An empty address leaves out the whole line, label included. The address is escaped
        // because it goes inside a quoted attribute, where a quote of its own would end the value
        // early. The name is inserted as it is, since its font tags have to work inside the link.
        if (!url.empty()) {
            // Only a web address becomes a link; anything else shows the name alone.
            std::string enlace = esEnlaceSeguro(url) ? "<a href='" + escaparMarcado(url) +
                                                           "' color='blue'>" + textoNombre + "</a>"
                                                     : textoNombre;
            s.push_back(
                parrafo("<font name='ArialB' color='#222E6A'>Ficha técnica:</font> " + enlace,
                        ed::textoNormal));
        }
        // The advantages start on a page of their own, so each measure takes at least two pages.
        s.push_back(std::make_shared<PageBreak>());
        s.push_back(espacioSeccion(2.4 * cm));
        const std::string tituloVentajas = azul + "Ventajas:</font>";
        s.push_back(parrafo(_C(tituloVentajas), ed::tituloMedidaMejora));
        s.push_back(espacioSeccion(0.8 * cm));
        const std::string ventajas = medida.texto("ventajasInforme");
        Story lista;
        // Cuts the text at line breaks, one list item per line. "uno\ndos" gives two items; a
        // break at the very end adds an empty last item, and an empty text gives a single empty
        // one, so the list handed to tablaLista has at least one row. The loop ends at the piece
        // that has no break after it, which is added before leaving.
        for (std::size_t a = 0;;) {
            auto b = ventajas.find('\n', a);
            lista.push_back(elementoLista(ventajas.substr(a, b == std::string::npos ? b : b - a)));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        s.push_back(tablaLista(lista));
        // Raised at the end, so the same value decides the page break and numbers the title of its
        // measure.
        ++contador;
    }
    return s;
}

}  // namespace norv::pdf
