// The figures a user types on the host's pages, one at a time on the dwelling sample, typed with
// a decimal comma, with a point and plain, and with more decimals: the host rates each value
// alike however it is typed, and every road of the plug-in reads it as the host does (norv
// ejemplo opens each, prints and reports the same figures and rates the set as the host does); a
// figure the host cannot read either is refused at the opening, on every road, in the user's
// words.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/datosEdificio/datosEdificio.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/apps/norv/ejecutarNorv.h"
#include "tests/comun/calificacionAnfitrion.h"
#include "tests/comun/cifrasTecleadas.h"
#include "tests/comun/herramientasPdf.h"

namespace {

namespace fs = std::filesystem;
using qv4z::Valor;
using qv4z::application::ProyectoHost;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// The list of the host project that holds the figure.
Valor& listaDe(ProyectoHost& p, pruebas::ListaAnfitrion l) {
    using L = pruebas::ListaAnfitrion;
    switch (l) {
        case L::generales:
            return p.datosGen;
        case L::envolvente:
            return p.datosEnvolvente;
        case L::instalaciones:
            return p.datosInstalaciones;
        case L::grupos:
            return p.listadoConjuntosMMUsuario;
        case L::precios:
            break;
    }
    return p.datosAnalisis[qv4z::posiciones::datosAnalisis::precios];
}

// The sample changed by `cambio`, saved in a folder of its own.
fs::path muestraCambiada(const std::function<void(ProyectoHost&)>& cambio, const fs::path& dir) {
    qv4z::application::registrarClasesHost();
    auto p = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    cambio(p);
    fs::create_directories(dir);
    qv4z::application::escribirArchivoProyectoHost(dir / "proyecto.qiv", p);
    return dir / "proyecto.qiv";
}

// The sample with that figure typed as `texto`, saved in a folder of its own.
fs::path muestraCon(const pruebas::CifraDelAnfitrion& c, const std::string& texto,
                    const fs::path& dir) {
    return muestraCambiada(
        [&](ProyectoHost& p) { pruebas::teclear(c, listaDe(p, c.lista), texto); }, dir);
}

namespace de = qv4z::datosEdificio;

using pruebas::edificioCalificado;

// The host's rating of a project file, as its window rates it: the base case's results and
// each measure group's, whole, or why it could not rate them; and, in `grupos`, each group's
// emissions and non-renewable primary energy.
std::string calificacionDelAnfitrion(const fs::path& archivo, std::vector<double>& grupos) {
    auto p = qv4z::application::leerArchivoProyectoHost(archivo);
    const auto edificio = edificioCalificado(p);
    const auto resultados = [](const de::datosEdificio& e) {
        const auto r = e.resultados();
        return r ? Valor(std::shared_ptr<qv4z::ObjetoHost>(r)).repr()
                 : "sin calificar: " + e.mensajeError();
    };
    std::string texto = resultados(*edificio);
    for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista()) {
        de::calificacionGrupo(*g.comoObjeto(), Valor(edificio));
        const auto nuevo = std::dynamic_pointer_cast<de::datosEdificio>(
            g.comoObjeto()->get("datosNuevoEdificio", Valor()).comoObjeto());
        texto += "\n" + (nuevo ? resultados(*nuevo) : std::string("sin edificio mejorado"));
        if (const auto r = nuevo ? nuevo->resultados() : nullptr)
            for (const char* cifra : {"emisiones", "enPrimNoRen"})
                grupos.push_back(r->get(cifra, Valor()).comoFloat());
    }
    return texto;
}

// The emissions and non-renewable primary energy of each set rated in norv ejemplo's summary in
// `dir`, to the last digit.
std::vector<double> conjuntosDelResumen(const fs::path& dir) {
    std::ifstream f(dir / "salida" / "resumen.json");
    const auto resumen = nlohmann::json::parse(f);
    std::vector<double> cifras;
    for (const auto& c : resumen.at("conjuntos"))
        for (const char* cifra : {"emisiones", "enPrimNoRen"})
            cifras.push_back(c.at(cifra).get<double>());
    return cifras;
}

// What norv ejemplo makes of a project file in `dir`: what it printed, without the folder, and
// the text of each set's report.
std::string loQueDiceNorvEjemplo(const fs::path& dir) {
    const auto r =
        pruebasNorv::ejecutarNorv("ejemplo --proyecto " + pruebasNorv::q(dir / "proyecto.qiv") +
                                  " --salida " + pruebasNorv::q(dir / "salida"));
    EXPECT_EQ(r.codigo, 0) << r.salida;
    std::string texto = r.estandar;
    for (std::size_t i; (i = texto.find(dir.string())) != std::string::npos;)
        texto.replace(i, dir.string().size(), "<carpeta>");
    for (const auto& pagina :
         pruebas::pdf::textoPorPagina(dir / "salida" / "informe-rehabilitacion-integral.pdf"))
        texto += pagina;
    return texto;
}

class CifrasTecleadas : public pruebasNorv::ConCarpetaTemporal {};

// Each figure typed with a comma, with a point and plain is one figure: the host's rating, what
// norv ejemplo prints and what its report says are the same; and so with more decimals, with a
// comma or a point. Each way, the set norv ejemplo rates is rated as the host rates its group,
// to the last digit: the plug-in rates what the host holds. (A comma was refused at the opening,
// or read as no number: a host measure's thickness «0,08» m was reported as 0.8 mm; a known mass
// «240,004» or U «1,404» was rated at two decimals.)
TEST_F(CifrasTecleadas, ConComaConMasDecimalesYConPuntoSonLaMismaCifra) {
    int n = 0;
    for (const auto& c : pruebas::cifrasDelAnfitrion()) {
        SCOPED_TRACE(c.que);
        // Decimals that matter.
        EXPECT_NE(qv4z::cifraDelAnfitrionTexto(c.masDecimales),
                  qv4z::cifraDelAnfitrionTexto(c.coma));
        const std::vector<std::string> unaCifra[] = {
            {c.punto, c.coma, c.llano}, {c.masDecimales, pruebas::conPunto(c.masDecimales)}};
        for (const auto& textos : unaCifra) {
            std::vector<std::string> calificaciones, salidas;
            for (const auto& texto : textos) {
                SCOPED_TRACE("«" + texto + "»");
                const fs::path carpeta = dir / std::to_string(n++);
                const fs::path archivo = muestraCon(c, texto, carpeta);
                std::vector<double> grupos;
                calificaciones.push_back(calificacionDelAnfitrion(archivo, grupos));
                salidas.push_back(loQueDiceNorvEjemplo(carpeta));
                EXPECT_EQ(conjuntosDelResumen(carpeta), grupos);
            }
            for (std::size_t i = 1; i < textos.size(); ++i) {
                EXPECT_EQ(calificaciones[i], calificaciones[0]) << "«" << textos[i] << "»";
                EXPECT_EQ(salidas[i], salidas[0]) << "«" << textos[i] << "»";
            }
            EXPECT_EQ(calificaciones[0].find("sin calificar"), std::string::npos)
                << calificaciones[0];
        }
    }
}

// A figure the host's page may leave blank, left so (an opening's permeability, every
// opening's, an opening's frame absorptance, a party wall's area): the host rates the building
// without it (an opening then counts with the default class, and with none at all the building has
// no infiltration from its openings), and norv ejemplo opens the project and rates its set as the
// host rates its group, to the last digit: the plug-in hands the host the blank it holds. (A blank
// permeability refused the whole project.)
TEST_F(CifrasTecleadas, UnaCifraOpcionalEnBlancoNoSeUsa) {
    namespace pe = qv4z::posiciones::datosEnvolvente;
    struct Caso {
        const char* que;
        void (*dejarEnBlanco)(ProyectoHost& p);
    };
    const Caso casos[] = {
        {"la permeabilidad de un hueco",
         [](ProyectoHost& p) {
             pruebas::cifras::deHueco(p.datosEnvolvente, "Ventana escalera", "permeabilidadValor") =
                 Valor("");
         }},
        {"la absortividad del marco de un hueco",
         [](ProyectoHost& p) {
             pruebas::cifras::deHueco(p.datosEnvolvente, "Ventanas salón Sur",
                                      "absortividadValor") = Valor("");
         }},
        // The host gives a party wall without its area no mass, sides or not: it reads no
        // element's sides. The plug-in took 13 × 3 from them.
        {"la superficie de una medianería",
         [](ProyectoHost& p) {
             pruebas::cifras::porNombre(
                 p.datosEnvolvente[pe::elementos],
                 "Medianería edificio colindante")[qv4z::posiciones::elemento::superficie] =
                 Valor("");
         }},
        {"la permeabilidad de cada hueco",
         [](ProyectoHost& p) {
             for (auto& h : p.datosEnvolvente[pe::huecos].comoLista())
                 h.comoObjeto()->set("permeabilidadValor", Valor(" "));
         }},
    };
    qv4z::application::registrarClasesHost();
    std::vector<double> gruposMuestra;
    const std::string muestra = calificacionDelAnfitrion(kEjemplo, gruposMuestra);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const fs::path carpeta = dir / c.que;
        const fs::path archivo = muestraCambiada(c.dejarEnBlanco, carpeta);
        std::vector<double> grupos;
        const std::string calificacion = calificacionDelAnfitrion(archivo, grupos);
        EXPECT_EQ(calificacion.find("sin calificar"), std::string::npos) << calificacion;
        // The blank counts: the opening's figure is no longer rated.
        EXPECT_TRUE(calificacion != muestra);
        loQueDiceNorvEjemplo(carpeta);
        EXPECT_EQ(conjuntosDelResumen(carpeta), grupos);
    }
}

// Why the host rates a project file not: its rating's reason for the base case, else its
// rating's refusal of the first measure group it cannot rate; empty when it rates them all.
std::string motivoDelAnfitrion(const fs::path& archivo) {
    auto p = qv4z::application::leerArchivoProyectoHost(archivo);
    const auto edificio = edificioCalificado(p);
    if (!edificio->casoValido()) return edificio->mensajeError();
    try {
        for (const Valor& g : p.listadoConjuntosMMUsuario.comoLista())
            de::calificacionGrupo(*g.comoObjeto(), Valor(edificio));
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Every road that opens the project file `archivo` refuses it in one line, its reason `palabras`,
// and writes nothing beside it.
void rechazadoEnCadaCamino(const fs::path& archivo, const std::string& palabras) {
    const fs::path dir = archivo.parent_path();
    const std::string motivo = qv4z::motivos::nombrado(archivo) + ": " + palabras + "\n";
    const fs::path salida = dir / "salida";
    const std::string proyecto = pruebasNorv::q(archivo);
    struct Camino {
        std::string orden, inicio;
    };
    const Camino caminos[] = {
        {"ejemplo --proyecto " + proyecto + " --salida " + pruebasNorv::q(salida),
         "norv ejemplo: No se puede abrir el proyecto "},
        {"xml " + proyecto + " " + pruebasNorv::q(dir / "p.xml"),
         "norv xml: No se puede abrir el proyecto "},
        {"gbxml " + proyecto + " " + pruebasNorv::q(dir / "p.gbxml"),
         "norv gbxml: No se puede abrir el proyecto "},
        {"cae " + proyecto + " 'Rehabilitación integral'",
         "norv cae: No se puede abrir el proyecto "},
        {"fabricante --sin-servidor --proyecto " + proyecto + " --salida " + pruebasNorv::q(salida),
         "norv fabricante: No se puede hacer el conjunto del fabricante en el proyecto "},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.orden);
        const auto r = pruebasNorv::ejecutarNorv(c.orden);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_EQ(r.errores, c.inicio + motivo);
        EXPECT_EQ(r.estandar, "");
        // Nothing written beside the project.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

// A figure the host cannot read either, of the building (an opening's frame share, the area a
// generator covers, a party wall's, a facade's or an opening's area, the air-tightness test's
// exponent) or of a measure group (its measure's thickness), and what else the host's group rating
// refuses of the group's own data (the thickness left blank or 0, a measure without its data):
// every road that opens the project refuses it before the work, in one line, the figure named as
// the host's page names it, whose it is by its name, the value as typed; nothing is written. The
// host's rating says it in the same words. (The host said «el hueco 'Ventanas salón Sur': falta
// porcMarco»; and of the thickness, norv ejemplo warned «conjunto de medidas de mejora
// 'Rehabilitación integral': no se ha importado (Conjunto de medidas de mejora 'Rehabilitación
// integral': la medida 'SATE fachadas': …)» and failed after the work, xml, gbxml and fabricante
// went on, cae wrote no sheet; and so still with the thickness left blank or 0, or the measure
// without its data, once a figure that is not a number was refused.)
TEST_F(CifrasTecleadas, UnaCifraQueNoEsNumeroSeRechazaEnUnaLineaConSusPalabras) {
    const auto& cifras = pruebas::cifrasDelAnfitrion();
    const auto espesor = std::ranges::find_if(cifras, [](const pruebas::CifraDelAnfitrion& c) {
        return c.lista == pruebas::ListaAnfitrion::grupos;
    });
    ASSERT_NE(espesor, cifras.end());
    const auto cifra = [&](std::string_view que) -> const pruebas::CifraDelAnfitrion& {
        const auto c = std::ranges::find(cifras, que, &pruebas::CifraDelAnfitrion::que);
        if (c == cifras.end()) throw std::logic_error("no hay " + std::string(que));
        return *c;
    };
    const auto& marco = cifra("el porcentaje de marco de un hueco");
    const auto tecleado = [](const pruebas::CifraDelAnfitrion& c, std::string texto) {
        return [&c, texto](ProyectoHost& p) { pruebas::teclear(c, listaDe(p, c.lista), texto); };
    };
    struct Caso {
        std::string que;
        std::function<void(ProyectoHost&)> cambio;
        std::string palabras;
    };
    const Caso casos[] = {
        {marco.que, tecleado(marco, "veinte"),
         "el porcentaje de marco del hueco «Ventanas salón Sur» («veinte») no es un número"},
        {espesor->que, tecleado(*espesor, "veinte"),
         "el espesor del aislamiento de la medida «SATE fachadas» del conjunto "
         "«Rehabilitación integral» («veinte») no es un número"},
        {"espesor en blanco", tecleado(*espesor, ""),
         "falta el espesor del aislamiento de la medida «SATE fachadas» del conjunto "
         "«Rehabilitación integral»"},
        {"espesor 0", tecleado(*espesor, "0"),
         "el espesor del aislamiento de la medida «SATE fachadas» del conjunto "
         "«Rehabilitación integral» («0») no es un número positivo"},
        {"medida sin sus datos",
         [](ProyectoHost& p) {
             Valor mejoras =
                 pruebas::cifras::porNombre(p.listadoConjuntosMMUsuario, "Rehabilitación integral")
                     .comoObjeto()
                     ->get("mejoras", Valor());
             Valor& sate = pruebas::cifras::porNombre(mejoras[0], "SATE fachadas");
             sate = Valor::lista({sate[0], sate[1]});
         },
         "una medida de envolvente del conjunto «Rehabilitación integral» no tiene [nombre, "
         "tipo, datos]"},
        // The host rates the area a generator covers where it holds one (the share stands in
        // where it is blank): the plug-in read one that is no number as none, and used the share.
        {"la superficie que cubre un generador",
         tecleado(cifra("la superficie que cubre un generador"), "veinte"),
         "la superficie cubierta de ACS de la instalación «Caldera comunitaria de gas» "
         "(«veinte») no es un número"},
        // The plug-in read these as none (the party wall's area from its sides), the host
        // rated them as blank.
        {"la superficie de una medianería",
         tecleado(cifra("la superficie de una medianería"), "veinte"),
         "la superficie del cerramiento «Medianería edificio colindante» («veinte») no es un "
         "número"},
        {"el exponente del ensayo de estanqueidad",
         tecleado(cifra("el exponente del ensayo de estanqueidad"), "veinte"),
         "el exponente n del ensayo de estanqueidad («veinte») no es un número"},
        // The plug-in worked these areas out from their sides, the host refused them.
        {"la superficie de una fachada",
         [](ProyectoHost& p) {
             pruebas::cifras::porNombre(
                 p.datosEnvolvente[qv4z::posiciones::datosEnvolvente::elementos],
                 "Fachada Sur")[qv4z::posiciones::elemento::superficie] = Valor("veinte");
         },
         "la superficie del cerramiento «Fachada Sur» («veinte») no es un número"},
        {"la superficie de un hueco",
         [](ProyectoHost& p) {
             pruebas::cifras::deHueco(p.datosEnvolvente, "Ventanas salón Sur", "superficie") =
                 Valor("veinte");
         },
         "la superficie del hueco «Ventanas salón Sur» («veinte») no es un número"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const fs::path archivo = muestraCambiada(c.cambio, dir / c.que);
        EXPECT_EQ(motivoDelAnfitrion(archivo), c.palabras);
        ASSERT_NO_FATAL_FAILURE(rechazadoEnCadaCamino(archivo, c.palabras));
    }
}

}  // namespace
