// The command line's wrong uses: broken and hostile project files given to norv ejemplo and
// norv volcar, and a table of wrong command lines and inputs for every subcommand. Each ends
// with its exit code (2 for a wrong command line, 1 for a job that cannot be done) and one
// Spanish line that names the file and the reason, the reader's own words after it; a summary
// of an earlier run is left byte for byte when the run fails.
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/limiteTamanoArchivo.h"
#include "tests/comun/proyectosGrandes.h"

#include "tests/apps/norv/ejecutarNorv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv4z::motivos::nombrado;

const fs::path kEjemplo =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";
const fs::path kMapaInforme =
    fs::path(NORV_RAIZ_FUENTE) / "tests" / "fixtures" / "pdf" / "informe-muestra.json";

std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribir(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

// A version record, then a record of `niveles` lists, each holding the one
// below twice through the memo: tiny on disk, 2^niveles items when expanded.
std::string bombaDeReferencias(int niveles) {
    std::string s = "S'QIVv2.3 Residencial'\r\np0\r\n.(lp0\r\n";
    for (int k = 1; k <= niveles; ++k) {
        const std::string previo = std::to_string(k - 1);
        s += "(lp" + std::to_string(k) + "\r\ng" + previo + "\r\nag" + previo + "\r\na";
    }
    return s + ".";
}

// A version record, then a map whose one key is `niveles` tuples, each holding the one below
// twice through the memo: a key expanded beyond what its record may hold, its value not.
std::string bombaEnUnaClave(int niveles) {
    std::string s = "S'QIVv2.3 Residencial'\r\np0\r\n.(dp0\r\n(tp1\r\n0";
    for (int k = 2; k <= niveles; ++k) {
        const std::string previo = "g" + std::to_string(k - 1) + "\r\n";
        s += "(" + previo + previo + "tp" + std::to_string(k) + "\r\n0";
    }
    return s + "g" + std::to_string(niveles) + "\r\nI1\r\ns.";
}

// A version record, then a record that pushes one text of 1000 bytes `veces` times again,
// never storing the copies.
std::string copiasDeTexto(int veces) {
    std::string s =
        "S'QIVv2.3 Residencial'\r\np0\r\n.(lp0\r\nS'" + std::string(1000, 'x') + "'\r\np1\r\n0";
    for (int i = 0; i < veces; ++i) s += "g1\r\n0";
    return s + ".";
}

// The sample project with its building name given as a text holding a lone surrogate.
void nombreConSustituto(const fs::path& ruta) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosAdmin[qv4z::posiciones::datosAdmin::nombreEdificio] =
        qv4z::Valor::texto("Las Eras \xed\xa0\x80");
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

// The sample project with its building area given as a text that is no number.
void superficieDeTexto(const fs::path& ruta) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen[qv4z::posiciones::datosGen::superficie] = qv4z::Valor::texto("abc");
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

// The sample project whose extra information holds one list of a year's hours shared by 200
// profiles (written once, then 199 references to it): well formed, read whole.
void perfilCompartido(const fs::path& ruta) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    qv4z::Valor horas = qv4z::Valor::lista(), perfiles = qv4z::Valor::lista();
    for (int h = 0; h < 8760; ++h) horas.push(0.5 * (h % 24));
    for (int i = 0; i < 200; ++i) perfiles.push(horas);
    host.diccInformacionExtra = qv4z::Valor::mapa();
    host.diccInformacionExtra["perfil"] = perfiles;
    qv4z::application::escribirArchivoProyectoHost(ruta, host);
}

// The sample project with its general data cut to one item: well formed, of the wrong shape,
// written as it is.
void datosGeneralesCortos(const fs::path& ruta) {
    qv4z::application::registrarClasesHost();
    auto host = qv4z::application::leerArchivoProyectoHost(kEjemplo);
    host.datosGen = qv4z::Valor::lista({qv4z::Valor::texto("x")});
    escribir(ruta, qv4z::application::escribirRegistrosProyectoHost(host));
}

// A broken or hostile host project file, given to norv ejemplo and norv volcar.
struct Caso {
    const char* nombre;
    // Makes the input in the folder and returns its path.
    std::function<fs::path(const fs::path&)> preparar;
    int codigoEjemplo;
    int codigoVolcar;
    const char* motivo;        // the plain reason, in both messages
    const char* detalle = "";  // the reader's words after it, in norv ejemplo's message
    bool soloSinRoot = false;  // root reads any file whatever its permissions
};

const Caso kCasos[] = {
    {"Vacio",
     [](const fs::path& d) {
         escribir(d / "vacio.qiv", "");
         return d / "vacio.qiv";
     },
     1, 1, "el archivo está vacío, no es un archivo de proyecto",
     "(detalle: en el registro 1 (version): no quedan datos: falta un registro (en el byte 0))"},
    {"NoEsUnProyecto",
     [](const fs::path& d) {
         escribir(d / "texto.qiv", "esto no es un proyecto\n");
         return d / "texto.qiv";
     },
     1, 1, "no es un archivo de proyecto del anfitrión",
     "(detalle: en el registro 1 (version): una lista o un diccionario se cierra sin haberse "
     "abierto (en el byte 0))"},
    {"Cortado",
     [](const fs::path& d) {
         const std::string todo = leer(kEjemplo);
         escribir(d / "cortado.qiv", todo.substr(0, todo.size() / 2));
         return d / "cortado.qiv";
     },
     1, 1, "el archivo de proyecto está dañado o incompleto", "(detalle: en el registro "},
    {"BombaDeReferencias",
     [](const fs::path& d) {
         escribir(d / "bomba.qiv", bombaDeReferencias(40));
         return d / "bomba.qiv";
     },
     1, 1,
     "el archivo de proyecto supera el límite de 4194304 elementos y bytes de texto por "
     "registro que se pueden leer",
     "registro 2 (datosAdmin): las referencias compartidas amplían un valor a más de "},
    // The sample's start, and then more than is read (a sparse file: no disk is used).
    {"MayorQueLoQueSeLee",
     [](const fs::path& d) {
         fs::copy_file(kEjemplo, d / "enorme.qiv");
         fs::resize_file(d / "enorme.qiv", qv4z::LimitesPickle{}.bytesMaximos + 1);
         return d / "enorme.qiv";
     },
     1, 1, "el archivo de proyecto supera el límite de 134217728 bytes que se pueden leer"},
    // Bounded by what the record's own bytes let it hold, said with the bound's rule.
    {"BombaEnUnaClave",
     [](const fs::path& d) {
         escribir(d / "clave.qiv", bombaEnUnaClave(21));
         return d / "clave.qiv";
     },
     1, 1,
     "el archivo de proyecto supera el límite de 1051440 elementos y bytes de texto que se "
     "pueden leer en ese registro: 1048576, y 8 más por cada uno de sus bytes",
     "registro 2 (datosAdmin): las referencias compartidas amplían una clave a más de 1051440 "},
    {"CopiasDeTexto",
     [](const fs::path& d) {
         escribir(d / "copias.qiv", copiasDeTexto(2000));
         return d / "copias.qiv";
     },
     1, 1,
     "el archivo de proyecto supera el límite de 1136712 elementos y bytes de texto que se "
     "pueden leer en ese registro: 1048576, y 8 más por cada uno de sus bytes",
     "registro 2 (datosAdmin): las referencias compartidas copian textos de más de 1136712 "},
    // Bounded by the record's bytes.
    {"MapaDeMuchasEntradas",
     [](const fs::path& d) {
         escribir(d / "mapa.qiv", pruebas::mapaDeEntradas(300000));
         return d / "mapa.qiv";
     },
     1, 1,
     "el archivo de proyecto supera el límite de 271786 entradas de diccionario que se pueden "
     "leer en ese registro: 65536, y una más por cada 16 de sus bytes",
     "registro 2 (datosAdmin): un registro pone más de 271786 entradas de diccionario"},
    {"SuperficieDeTexto",
     [](const fs::path& d) {
         superficieDeTexto(d / "superficie.qiv");
         return d / "superficie.qiv";
     },
     1, 0, "superficie.qiv»: la superficie útil del edificio («abc») no es un número\n"},
    // Refused in the host window's words; norv volcar prints the records as they are.
    {"DatosGeneralesCortos",
     [](const fs::path& d) {
         datosGeneralesCortos(d / "corto.qiv");
         return d / "corto.qiv";
     },
     1, 0, "el archivo de proyecto está dañado o incompleto",
     "(detalle: se esperaban 21 elementos en los datos generales (datosGen) y hay 1)"},
    {"ListaCompartidaPorMuchos",
     [](const fs::path& d) {
         perfilCompartido(d / "perfiles.qiv");
         return d / "perfiles.qiv";
     },
     0, 0, ""},
    {"Carpeta",
     [](const fs::path& d) {
         fs::create_directory(d / "carpeta.qiv");
         return d / "carpeta.qiv";
     },
     1, 1, "es una carpeta, no un archivo"},
    {"Fifo",
     [](const fs::path& d) {
         ::mkfifo((d / "tuberia.qiv").c_str(), 0600);
         return d / "tuberia.qiv";
     },
     1, 1, "no es un archivo normal (es un dispositivo, una tubería o un socket)"},
    {"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); }, 1, 1,
     "no es un archivo normal"},
    {"NoExiste", [](const fs::path& d) { return d / "no-existe.qiv"; }, 1, 1,
     "no existe\n"},
    {"RutaBajoUnArchivo",
     [](const fs::path& d) {
         escribir(d / "archivo", "x");
         return d / "archivo" / "mio.qiv";
     },
     1, 1, "una parte de la ruta no es una carpeta\n"},
    {"SinPermisoDeLectura",
     [](const fs::path& d) {
         fs::copy_file(kEjemplo, d / "cerrado.qiv");
         fs::permissions(d / "cerrado.qiv", fs::perms::none);
         return d / "cerrado.qiv";
     },
     1, 1, "no tiene permiso para leerlo\n", "", true},
    {"NombreDeArchivoNoUtf8", [](const fs::path& d) { return d / "mal\xff\x1b[2J.qiv"; }, 1, 1,
     "mal\\xff\\u001b[2J.qiv"},
    {"TextoNoUnicodeEnElProyecto",
     [](const fs::path& d) {
         nombreConSustituto(d / "sustituto.qiv");
         return d / "sustituto.qiv";
     },
     0, 0, "Aviso: el campo «nombreEdificio» del resumen no es Unicode válido"},
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nombre;
}

class EntradaRota : public pruebasNorv::ConCarpetaTemporal,
                    public ::testing::WithParamInterface<Caso> {};

TEST_P(EntradaRota, CodigoMensajeYResumenPrevio) {
    const Caso& c = GetParam();
    if (c.soloSinRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const fs::path archivo = c.preparar(dir);
    const fs::path salida = dir / "salida";
    fs::create_directory(salida);
    const std::string previo = "{\"previo\": true}\n";
    escribir(salida / "resumen.json", previo);

    auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto '" + archivo.string() + "' --salida '" +
                                       salida.string() + "'");
    EXPECT_EQ(r.codigo, c.codigoEjemplo) << r.salida;
    EXPECT_NE(r.salida.find(c.motivo), std::string::npos) << r.salida;
    EXPECT_NE(r.salida.find(c.detalle), std::string::npos) << r.salida;
    // What is wrong is said once: a damaged file's detail says where, not "dañado" again.
    EXPECT_EQ(r.salida.find("dañado"), r.salida.rfind("dañado")) << r.salida;
    // No raw control character reaches the terminal.
    EXPECT_EQ(r.salida.find('\x1b'), std::string::npos) << r.salida;
    if (c.codigoEjemplo != 0) {
        EXPECT_NE(r.errores.find("norv ejemplo: No se puede abrir el proyecto «"),
                  std::string::npos)
            << r.salida;
        if (archivo.string().find('\xff') == std::string::npos) {
            EXPECT_NE(r.errores.find(nombrado(archivo) + ": "), std::string::npos) << r.salida;
        }
        // The file is named once, in the lead; one line, nothing on the standard output.
        EXPECT_EQ(r.salida.find(archivo.string() + ": "), std::string::npos) << r.salida;
        EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
        EXPECT_EQ(r.estandar, "");
        EXPECT_EQ(leer(salida / "resumen.json"), previo);
    } else {
        EXPECT_NE(leer(salida / "resumen.json"), previo);
    }

    r = pruebasNorv::ejecutarNorv("volcar '" + archivo.string() + "'");
    EXPECT_EQ(r.codigo, c.codigoVolcar) << r.salida;
    EXPECT_EQ(r.salida.find('\x1b'), std::string::npos) << r.salida;
    if (c.codigoVolcar != 0) {
        EXPECT_NE(r.errores.find("norv volcar: No se puede leer el proyecto «"), std::string::npos)
            << r.salida;
        EXPECT_NE(r.errores.find(c.motivo), std::string::npos) << r.salida;
        // Not the records read before the broken one.
        EXPECT_EQ(r.estandar, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Norv, EntradaRota, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nombre; });

using pruebasNorv::q;

// A wrong use of the command line: its arguments and what its one line on the standard
// error must say (made in the test's folder).
struct Orden {
    std::string argumentos;
    std::vector<std::string> mensaje;
};

struct UsoErroneo {
    const char* nombre;
    int codigo;  // 2: the command line is wrong; 1: the job cannot be done
    std::function<Orden(const fs::path&)> preparar;
    bool soloSinRoot = false;
};

const std::string kSubcomandos =
    "ejemplo, volcar, xml, gbxml, json, catalogo, fabricante, informe, cae, importar-gbxml";

const UsoErroneo kUsosErroneos[] = {
    {"SinSubcomando", 2,
     [](const fs::path&) -> Orden {
         return {"",
                 {"norv: falta el subcomando; elija uno de: " + kSubcomandos +
                  " («norv --help» explica cada uno)"}};
     }},
    {"SubcomandoDesconocido", 2,
     [](const fs::path&) -> Orden {
         return {"foo", {"norv: «foo» no es un subcomando; elija uno de: " + kSubcomandos}};
     }},
    {"OpcionDesconocida", 2,
     [](const fs::path&) -> Orden {
         return {"--version", {"norv: la opción «--version» no existe; véase «norv --help»"}};
     }},
    {"OpcionDesconocidaDelSubcomando", 2,
     [](const fs::path&) -> Orden {
         return {"ejemplo --bogus",
                 {"norv ejemplo: la opción «--bogus» no existe; véase «norv ejemplo --help»"}};
     }},
    {"FaltaElArgumento", 2,
     [](const fs::path&) -> Orden {
         return {"volcar",
                 {"norv volcar: falta el argumento «archivo»; uso: norv volcar [OPCIONES] "
                  "archivo (véase «norv volcar --help»)"}};
     }},
    {"FaltaElSegundoArgumento", 2,
     [](const fs::path&) -> Orden {
         return {"cae p.qiv", {"norv cae: falta el argumento «conjunto»"}};
     }},
    {"SobraUnArgumento", 2,
     [](const fs::path&) -> Orden {
         return {"volcar a.qiv b.qiv", {"norv volcar: sobra el argumento «b.qiv»"}};
     }},
    {"OpcionSinValor", 2,
     [](const fs::path&) -> Orden {
         return {"ejemplo --salida", {"norv ejemplo: a la opción «--salida» le falta su valor"}};
     }},
    {"ValorVacio", 2,
     [](const fs::path&) -> Orden {
         return {"informe m.json --salida ''", {"norv informe: el valor de «--salida» está vacío"}};
     }},
    {"ValorNoAdmitido", 2,
     [](const fs::path&) -> Orden {
         return {"volcar --completo=x a.qiv",
                 {"norv volcar: la opción «--completo» no admite el valor «x»"}};
     }},
    {"ProyectoQueNoExiste", 1,
     [](const fs::path& d) -> Orden {
         return {"gbxml " + q(d / "no.qiv") + " " + q(d / "p.gbxml"),
                 {"norv gbxml: No se puede abrir el proyecto " + nombrado(d / "no.qiv") +
                  ": no existe\n"}};
     }},
    {"NoEsUnProyecto", 1,
     [](const fs::path& d) -> Orden {
         escribir(d / "texto.qiv", "hola\n");
         return {"cae " + q(d / "texto.qiv") + " X",
                 {"norv cae: No se puede abrir el proyecto " + nombrado(d / "texto.qiv") +
                  ": no es un archivo de proyecto del anfitrión (detalle: en el registro 1 "
                  "(version): código de operación 0x68 desconocido o no admitido (en el byte "
                  "0))"}};
     }},
    {"ConjuntoQueNoExiste", 1,
     [](const fs::path&) -> Orden {
         return {"cae " + q(kEjemplo) + " Otro",
                 {"norv cae: El proyecto " + nombrado(kEjemplo) +
                  " no tiene el conjunto de medidas «Otro»; los que tiene son: «Rehabilitación "
                  "integral»"}};
     }},
    {"FabricanteSinProyecto", 1,
     [](const fs::path& d) -> Orden {
         return {"fabricante --sin-servidor --proyecto " + q(d / "no.qiv") + " --salida " +
                     q(d / "fab"),
                 {"norv fabricante: No se puede abrir el proyecto " + nombrado(d / "no.qiv") +
                  ": no existe\n"}};
     }},
    {"DescripcionQueEsCarpeta", 1,
     [](const fs::path& d) -> Orden {
         return {"json " + q(d) + " " + q(d / "p.qiv"),
                 {"norv json: No se puede leer la descripción " + nombrado(d) +
                  ": es una carpeta, no un archivo"}};
     }},
    // A syntax error said where an editor shows it, the whole line.
    {"DescripcionQueNoEsJson", 1,
     [](const fs::path& d) -> Orden {
         escribir(d / "d.json", "{x");
         return {"json " + q(d / "d.json") + " " + q(d / "p.qiv"),
                 {"norv json: No se puede crear el proyecto desde " + nombrado(d / "d.json") +
                  ": no es JSON válido: no se entiende «x» en la línea 1, columna 2 (se esperaba "
                  "una clave entre comillas)\n"}};
     }},
    {"DescripcionSinDosPuntosEnLaSegundaLinea", 1,
     [](const fs::path& d) -> Orden {
         escribir(d / "d.json", "{\n  \"año\" 1\n}\n");
         return {"json " + q(d / "d.json") + " " + q(d / "p.qiv"),
                 {"norv json: No se puede crear el proyecto desde " + nombrado(d / "d.json") +
                  ": no es JSON válido: falta «:» antes de «1» en la línea 2, columna 9\n"}};
     }},
    {"MapaQueNoExiste", 1,
     [](const fs::path& d) -> Orden {
         return {"informe " + q(d / "no.json"),
                 {"norv informe: No se puede leer el mapa del informe " + nombrado(d / "no.json") +
                  ": no existe\n"}};
     }},
    {"MapaQueEsCarpeta", 1,
     [](const fs::path& d) -> Orden {
         return {"informe " + q(d),
                 {"norv informe: No se puede leer el mapa del informe " + nombrado(d) +
                  ": es una carpeta, no un archivo"}};
     }},
    {"MapaQueNoEsJson", 1,
     [](const fs::path& d) -> Orden {
         escribir(d / "m.json", "[1,");
         return {"informe " + q(d / "m.json") + " --salida " + q(d / "i.pdf"),
                 {"norv informe: El mapa del informe " + nombrado(d / "m.json") +
                  " no es JSON válido: acaba antes de tiempo en la línea 1, columna 3 (falta un "
                  "valor)\n"}};
     }},
    // Said at the byte that is not UTF-8, not at the one after it where the reader stops.
    {"MapaEnLatin1", 1,
     [](const fs::path& d) -> Orden {
         escribir(d / "m.json", "{\"medidas\": [],\n \"título\": \"Rehabilitaci\xf3n\"}");
         return {"informe " + q(d / "m.json") + " --salida " + q(d / "i.pdf"),
                 {"norv informe: El mapa del informe " + nombrado(d / "m.json") +
                  " no es JSON válido: un texto no está escrito en UTF-8 en la línea 2, columna "
                  "25\n"}};
     }},
    {"InformeSinLasImagenesDelCatalogo", 1,
     [](const fs::path& d) -> Orden {
         return {"informe " + q(kMapaInforme) + " --salida " + q(d / "i.pdf"),
                 {"norv informe: No se puede escribir el informe " + nombrado(d / "i.pdf") +
                      ": la imagen «tipo_sate.png» de medidas[0].imagen no está en la carpeta "
                      "de imágenes del informe «",
                  "; cargue antes el catálogo con «norv catalogo» o indique con "
                  "QV4Z_DIRECTORIO_DOC la carpeta de documentos que lo tiene"}};
     }},
    {"CarpetaDeSalidaQueNoExiste", 1,
     [](const fs::path& d) -> Orden {
         return {
             "xml " + q(kEjemplo) + " " + q(d / "no" / "p.xml"),
             {"norv xml: No se puede escribir el documento XML " + nombrado(d / "no" / "p.xml") +
              ": no existe la carpeta " + nombrado(d / "no") + "; créela antes"}};
     }},
    {"SalidaQueEsCarpeta", 1,
     [](const fs::path& d) -> Orden {
         return {"informe " + q(kMapaInforme) + " --salida " + q(d),
                 {"norv informe: No se puede escribir el informe " + nombrado(d) +
                  ": es una carpeta, no un archivo"}};
     }},
    {"CarpetaDeSalidaSinPermiso", 1,
     [](const fs::path& d) -> Orden {
         fs::create_directory(d / "cerrada");
         fs::permissions(d / "cerrada", fs::perms::owner_read | fs::perms::owner_exec);
         return {
             "importar-gbxml " + q(kEjemplo) + " " + q(kEjemplo) + " --salida " + q(d / "cerrada"),
             {"norv importar-gbxml: No se puede escribir en la carpeta de salida " +
              nombrado(d / "cerrada") + ": no tiene permiso para escribir en ella"}};
     },
     true},
    {"DocumentoQueNoExiste", 1,
     [](const fs::path& d) -> Orden {
         return {"importar-gbxml " + q(d / "no.gbxml") + " " + q(d / "no.xml"),
                 {"norv importar-gbxml: No se puede leer el documento gbXML " +
                  nombrado(d / "no.gbxml") + ": no existe\n"}};
     }},
    {"AutoridadesQueNoExisten", 1,
     [](const fs::path& d) -> Orden {
         return {"catalogo --ca " + q(d / "no.pem"),
                 {"norv catalogo: No se puede leer el archivo de autoridades " +
                  nombrado(d / "no.pem") + ": no existe\n"}};
     }},
    {"DocumentosQueEsUnArchivo", 1,
     [](const fs::path& d) -> Orden {
         escribir(d / "documentos", "x");
         return {"catalogo",
                 {"norv catalogo: No se puede guardar el catálogo en la carpeta de documentos " +
                  nombrado(d / "documentos") +
                  ": es un archivo, no una carpeta; indique otra con QV4Z_DIRECTORIO_DOC"}};
     }},
};

void PrintTo(const UsoErroneo& c, std::ostream* os) {
    *os << c.nombre;
}

class OrdenErronea : public pruebasNorv::ConCarpetaTemporal,
                     public ::testing::WithParamInterface<UsoErroneo> {
  protected:
    void SetUp() override {
        // The catalogue's documents folder of this test alone, empty.
        entorno_.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
    }
    pruebas::Entorno entorno_;
};

// One Spanish line on the standard error that names what is wrong and what to do, nothing on
// the standard output, and the exit code of its kind.
TEST_P(OrdenErronea, UnaLineaEnEspanolYSuCodigo) {
    const UsoErroneo& c = GetParam();
    if (c.soloSinRoot && ::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const Orden o = c.preparar(dir);
    const auto r = pruebasNorv::ejecutarNorv(o.argumentos);
    EXPECT_EQ(r.codigo, c.codigo) << r.salida;
    EXPECT_EQ(r.estandar, "");
    EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
    EXPECT_TRUE(r.errores.starts_with("norv")) << r.errores;
    for (const auto& trozo : o.mensaje)
        EXPECT_NE(r.errores.find(trozo), std::string::npos) << trozo << "\n" << r.errores;
}

INSTANTIATE_TEST_SUITE_P(Norv, OrdenErronea, ::testing::ValuesIn(kUsosErroneos),
                         [](const ::testing::TestParamInfo<UsoErroneo>& i) {
                             return i.param.nombre;
                         });

// Every file of a folder, with its bytes.
std::map<std::string, std::string> contenidoCarpeta(const fs::path& carpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        r[fs::relative(e.path(), carpeta).string()] = e.is_regular_file() ? leer(e.path()) : "/";
    return r;
}

// A broken settings file and a fragment of what the one line says of it, after the file's name.
struct AjusteRoto {
    const char* nombre;
    std::string contenido;
    const char* motivo;
};

const AjusteRoto kAjustesRotos[] = {
    {"Cortado", R"({"informe": {"textoIdentificacionLegal": "Norv)",
     "no es JSON válido: acaba antes de tiempo en la línea 1, columna 46 (falta «\"» al final de "
     "un texto)\n"},
    {"Vacio", "", "está vacío"},
    {"NoUtf8", "{\"informe\": {\"textoIdentificacionLegal\": \"Norv \xe9\"}}",
     "no está escrito en UTF-8: el byte de la línea 1, columna 48 no es UTF-8 válido"},
    {"ClaveDesconocida", R"({"informe": {"textoLegal": "Norv"}})",
     "la clave «informe.textoLegal» no existe (las de «informe» son: textoIdentificacionLegal)"},
    {"TipoErroneo", R"({"datosEnergeticosXML": {"xmlns": 3}})",
     "«datosEnergeticosXML.xmlns» debe ser un texto, no un número"},
    {"NumeroEnorme", R"({"_nota": 1e400})",
     "no es JSON válido: hay un número demasiado grande (detalle: «1e400»)"},
    {"TextoLegalLargo",
     "{\"informe\": {\"textoIdentificacionLegal\": \"" + std::string(2000, 'x') + "\"}}",
     "«informe.textoIdentificacionLegal» es demasiado largo: tiene 2000 caracteres y admite 400"},
    {"EspacioDeNombresSinHttp", R"({"datosEnergeticosXML": {"xmlns": "urn:norv"}})",
     "«datosEnergeticosXML.xmlns» debe ser una dirección http:// o https://"},
    {"PlantillaQueNoExiste", R"({"proyectoDesdeJson": {"rutaCasoEnBlanco": "no.qiv"}})",
     "«proyectoDesdeJson.rutaCasoEnBlanco» nombra «"},
};

void PrintTo(const AjusteRoto& c, std::ostream* os) {
    *os << c.nombre;
}

class AjustesRotos : public pruebasNorv::ConCarpetaTemporal,
                     public ::testing::WithParamInterface<AjusteRoto> {};

// A fault of the settings stops every job before it reads or writes anything: one line that
// names the settings file and the fault, exit code 1, the output folder as it was (an earlier
// run's outputs kept byte for byte, a new folder not made).
TEST_P(AjustesRotos, ParanAntesDeEscribirNada) {
    const AjusteRoto& c = GetParam();
    const fs::path salida = dir / "salida";
    ASSERT_EQ(pruebasNorv::ejecutarNorv("ejemplo --salida " + q(salida)).codigo, 0);
    const auto antes = contenidoCarpeta(salida);
    ASSERT_TRUE(antes.contains("proyecto.gbxml") && antes.contains("resumen.json"));

    pruebas::Entorno entorno;
    const fs::path ajustes = dir / "norv.json";
    escribir(ajustes, c.contenido);
    entorno.fijar("NORV_CONFIGURACION", ajustes.string());
    entorno.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
    const std::string mapa = q(kMapaInforme);
    const std::pair<const char*, std::string> ordenes[] = {
        {"ejemplo", "ejemplo --salida " + q(salida)},
        {"ejemplo", "ejemplo --salida " + q(dir / "nueva")},
        {"json", "json " + q(dir / "d.json") + " " + q(salida / "p.qiv")},
        {"informe", "informe " + mapa + " --salida " + q(salida / "i.pdf")},
        {"catalogo", "catalogo"},
    };
    for (const auto& [sub, orden] : ordenes) {
        const auto r = pruebasNorv::ejecutarNorv(orden);
        EXPECT_EQ(r.codigo, 1) << orden << "\n" << r.salida;
        EXPECT_EQ(r.estandar, "") << orden;
        EXPECT_TRUE(r.errores.starts_with(std::string("norv ") + sub +
                                          ": Error en el archivo de configuración " +
                                          nombrado(ajustes) + ": "))
            << orden << "\n"
            << r.errores;
        EXPECT_NE(r.errores.find(c.motivo), std::string::npos) << orden << "\n" << r.errores;
        EXPECT_EQ(std::count(r.errores.begin(), r.errores.end(), '\n'), 1) << r.errores;
    }
    EXPECT_EQ(contenidoCarpeta(salida), antes);
    EXPECT_FALSE(fs::exists(dir / "nueva"));
    EXPECT_FALSE(fs::exists(dir / "documentos"));
}

INSTANTIATE_TEST_SUITE_P(Norv, AjustesRotos, ::testing::ValuesIn(kAjustesRotos),
                         [](const ::testing::TestParamInfo<AjusteRoto>& i) {
                             return i.param.nombre;
                         });

class Norv : public pruebasNorv::ConCarpetaTemporal {};

// A gbXML document of one wall whose material has a conductivity that is no number, and the
// energy-data document to import it with: p.gbxml and p.xml in `carpeta`.
void escribirDocumentosImportacion(const fs::path& carpeta) {
    escribir(carpeta / "p.gbxml", R"(<gbXML xmlns="http://www.gbxml.org/schema"><Campus id="c">
 <Building id="b"><Name>Casa</Name><Area>100</Area></Building>
 <Surface id="Surface_1" surfaceType="ExteriorWall" exposedToSun="true" constructionIdRef="Muro_Defecto">
  <Name>Muro norte</Name><RectangularGeometry><Azimuth>0</Azimuth><Tilt>90</Tilt><Width>4</Width><Height>2.5</Height></RectangularGeometry></Surface></Campus>
 <Construction id="Muro_Defecto"><Name>Muro</Name><LayerId layerIdRef="L1"/></Construction>
 <Layer id="L1"><Name>Ladrillo</Name><MaterialId materialIdRef="M1"/></Layer>
 <Material id="M1"><Name>Ladrillo</Name><Thickness>0.24</Thickness><Conductivity>mucha</Conductivity><Density>1000</Density><SpecificHeat>1000</SpecificHeat></Material>
</gbXML>)");
    escribir(
        carpeta / "p.xml",
        R"(<Drelkxml xmlns="https://qv4z.example/esquemas/DatosEnergeticos"><EPC><ProgramType>Residencial</ProgramType><QIV><CustomerData><Name>C</Name></CustomerData></QIV></EPC></Drelkxml>)");
}

// The import's notes go to the standard error as warnings, without the places in the program its
// diagnostic lines name; the standard output holds the job's own output alone.
TEST_F(Norv, ImportarGbXMLDaSusNotasComoAvisos) {
    escribirDocumentosImportacion(dir);
    pruebas::Entorno entorno;
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    const auto r = pruebasNorv::ejecutarNorv("importar-gbxml " + q(dir / "p.gbxml") + " " +
                                             q(dir / "p.xml") + " --salida " + q(dir / "s"));
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(r.estandar,
              "zonas: 0\ncerramientos: 1 (FachadaExteriorDefecto 1)\nhuecos: 0\npuentesTermicos: "
              "0\npatronesSombra: 0\ninstalaciones: 0\nResumen JSON: " +
                  (dir / "s" / "resumen.json").string() + "\n");
    std::istringstream errores(r.errores);
    for (std::string linea; std::getline(errores, linea);)
        EXPECT_TRUE(linea.starts_with("norv importar-gbxml: Aviso: ")) << linea;
    EXPECT_NE(r.errores.find("Aviso: " + (dir / "p.gbxml").string() +
                             ": /gbXML/Material[@id=\"M1\"]/Conductivity, texto: \"mucha\" no es "
                             "un número\n"),
              std::string::npos)
        << r.errores;
    EXPECT_EQ(r.errores.find(".cpp"), std::string::npos) << r.errores;
}

// Under a limit on the size of a file (ulimit -f) a writer is not ended by the system's signal:
// each says that no room is left, as for a full disk, and ends with code 1.
TEST_F(Norv, BajoUnLimiteDeTamanoDeArchivoNoQuedaEspacio) {
    escribir(dir / "d.json",
             R"({"espacios": [{"nombre": "A", "superficie": 10}], "fachadasExteriores": [],
                 "cubiertasExteriores": [], "suelosExteriores": [], "suelosTerreno": [],
                 "fachadasTerreno": [], "particionesInterioresSuelos": [], "huecos": [],
                 "iluminacion": []})");
    pruebas::Entorno entorno;
    entorno.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    const struct {
        const char* que;
        std::string orden;
    } casos[] = {
        {"documento XML", "xml " + q(kEjemplo) + " " + q(dir / "p.xml")},
        {"archivo de proyecto", "json " + q(dir / "d.json") + " " + q(dir / "p.qiv")},
        {"resumen JSON", "ejemplo --salida " + q(dir / "s")},
        {"base de datos del catálogo", "catalogo --servidor https://127.0.0.1:1/norv"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto r = [&] {
            const pruebas::LimiteTamanoArchivo limite(512);
            return pruebasNorv::ejecutarNorv(c.orden);
        }();
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_TRUE(r.errores.ends_with(": no queda espacio en el disco\n")) << r.errores;
    }
}

// A standard output that cannot take what a job prints (a full disk, /dev/full; one that is
// closed) fails every subcommand and the help alike: one line with the reason, code 1. Those
// that write files then put none in place, and take away the folder they made.
TEST_F(Norv, UnaSalidaQueNoSePuedeEscribirEsUnFallo) {
    pruebas::Entorno entorno;
    entorno.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    // What some of the jobs read, made with a working output: the catalogue (for the maker's
    // set and the report's pictures), the sample's two documents and a JSON description.
    const std::string catalogo = "catalogo --servidor https://127.0.0.1:1/norv";
    for (const auto& orden : {catalogo, "gbxml " + q(kEjemplo) + " " + q(dir / "p.gbxml"),
                              "xml " + q(kEjemplo) + " " + q(dir / "p.xml")})
        ASSERT_EQ(pruebasNorv::ejecutarNorv(orden).codigo, 0) << orden;
    escribir(dir / "d.json",
             R"({"espacios": [{"nombre": "A", "superficie": 10}], "fachadasExteriores": [],
                 "cubiertasExteriores": [], "suelosExteriores": [], "suelosTerreno": [],
                 "fachadasTerreno": [], "particionesInterioresSuelos": [], "huecos": [],
                 "iluminacion": []})");
    const std::pair<std::string, std::string> casos[] = {
        {"norv ejemplo", "ejemplo --salida " + q(dir / "s")},
        {"norv volcar", "volcar " + q(kEjemplo) + " --completo"},
        {"norv xml", "xml " + q(kEjemplo) + " " + q(dir / "o.xml")},
        {"norv gbxml", "gbxml " + q(kEjemplo) + " " + q(dir / "o.gbxml")},
        {"norv json", "json " + q(dir / "d.json") + " " + q(dir / "o.qiv")},
        {"norv catalogo", catalogo},
        {"norv fabricante", "fabricante --sin-servidor --salida " + q(dir / "f")},
        {"norv informe", "informe " + q(kMapaInforme) + " --salida " + q(dir / "i.pdf")},
        {"norv cae", "cae " + q(kEjemplo) + " 'Rehabilitación integral'"},
        {"norv importar-gbxml", "importar-gbxml " + q(dir / "p.gbxml") + " " + q(dir / "p.xml") +
                                    " --salida " + q(dir / "g")},
        {"norv", "--help"},
        {"norv volcar", "volcar --help"},
    };
    const std::pair<const char*, const char*> salidas[] = {
        {" >/dev/full", "no queda espacio en el disco"},
        {" >&-", "no está abierta para escribir"},
    };
    for (const auto& [lead, orden] : casos)
        for (const auto& [redireccion, motivo] : salidas) {
            SCOPED_TRACE(orden + redireccion);
            const auto r = pruebasNorv::ejecutarNorv(orden + redireccion);
            EXPECT_EQ(r.codigo, 1) << r.errores;
            EXPECT_NE(r.errores.find(lead + ": no se puede escribir la salida: " + motivo + "\n"),
                      std::string::npos)
                << r.errores;
            EXPECT_EQ(r.errores.find("no se puede escribir la salida"),
                      r.errores.rfind("no se puede escribir la salida"))
                << r.errores;
        }
    // A failed run leaves nothing new: no output folder, no document, project or report.
    for (const char* nuevo : {"s", "f", "g", "o.xml", "o.gbxml", "o.qiv", "i.pdf"})
        EXPECT_FALSE(fs::exists(dir / nuevo)) << nuevo;

    // A job that fails on its own, or a wrong command line, says its one line and no more.
    auto r = pruebasNorv::ejecutarNorv("volcar " + q(dir / "no.qiv") + " >&-");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.errores, "norv volcar: No se puede leer el proyecto " + nombrado(dir / "no.qiv") +
                             ": no existe\n");
    r = pruebasNorv::ejecutarNorv("volcar >&-");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.errores,
              "norv volcar: falta el argumento «archivo»; uso: norv volcar [OPCIONES] archivo "
              "(véase «norv volcar --help»)\n");
}

// A job that fails takes away the output folder it made for itself, parents included, and
// leaves one that was there.
TEST_F(Norv, UnFalloNoDejaLaCarpetaDeSalidaQueHizo) {
    const fs::path nueva = dir / "a" / "b";
    auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(dir / "no.qiv") + " --salida " +
                                       q(nueva));
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "a")) << r.salida;
    r = pruebasNorv::ejecutarNorv("importar-gbxml " + q(kEjemplo) + " " + q(kEjemplo) +
                                  " --salida " + q(nueva));
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "a")) << r.salida;
    fs::create_directories(nueva);
    r = pruebasNorv::ejecutarNorv("ejemplo --proyecto " + q(dir / "no.qiv") + " --salida " +
                                  q(nueva));
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_TRUE(fs::is_directory(nueva));
}

// A pipe that holds up its writer at its first write: full, its write end blocking again.
class TuberiaLlena {
  public:
    TuberiaLlena() {
        if (pipe2(fd_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        const std::string bloque(4096, 'x');
        for (ssize_t n; (n = write(fd_[1], bloque.data(), bloque.size())) > 0;) llena_ += n;
        fcntl(fd_[0], F_SETFL, 0);
        fcntl(fd_[1], F_SETFL, 0);
    }
    ~TuberiaLlena() {
        for (int fd : fd_)
            if (fd >= 0) close(fd);
    }
    int escritura() const { return fd_[1]; }
    // What the writer wrote, read until every writer has closed its end.
    std::string vaciar() {
        close(std::exchange(fd_[1], -1));
        std::string todo;
        char buf[4096];
        for (ssize_t n; (n = read(fd_[0], buf, sizeof buf)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            todo.append(buf, static_cast<std::size_t>(n));
        }
        return todo.substr(std::min(todo.size(), static_cast<std::size_t>(llena_)));
    }

  private:
    int fd_[2] = {-1, -1};
    ssize_t llena_ = 0;
};

// Whether the process sleeps writing to its standard output, a pipe.
bool detenidoAlEscribir(pid_t pid) {
    std::string espera, llamada;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/wchan"), espera);
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/syscall"), llamada);
    return espera.find("pipe_write") != std::string::npos ||
           llamada.starts_with(std::to_string(SYS_write) + " 0x1 ");
}

int codigoDe(pid_t pid) {
    int estado = 0;
    if (waitpid(pid, &estado, 0) != pid) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Two jobs into one new output folder, the failing one ahead: it has made the folder, the other
// has found it there and is about to write into it when the first one fails. The failing one
// says its own reason and leaves the folder; the other writes its summary. Each is held where it
// must be by a full pipe: the failing one at its message, the other at its output, which it
// prints before writing its files.
TEST_F(Norv, UnTrabajoQueFallaNoQuitaLaCarpetaDeSalidaQueOtroUsa) {
    pruebas::Entorno entorno;
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    escribir(dir / "notas.txt", "unas notas, no un proyecto\n");
    escribirDocumentosImportacion(dir);
    const struct {
        const char* nombre;
        std::string falla, bien;  // the jobs, but for their output folder
    } casos[] = {
        {"ejemplo", "ejemplo --proyecto " + q(dir / "notas.txt"), "ejemplo"},
        {"importar-gbxml", "importar-gbxml " + q(dir / "notas.txt") + " " + q(dir / "notas.txt"),
         "importar-gbxml " + q(dir / "p.gbxml") + " " + q(dir / "p.xml")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path salida = dir / c.nombre / "salida";
        const std::string enSalida = " --salida " + q(salida);
        const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const int erroresBien =
            open((dir / "errores").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        TuberiaLlena mensajeFalla, salidaBien;
        // Each process norv's own, not a shell's, for what /proc says of it.
        const pid_t falla =
            pruebasNorv::lanzarNorv(c.falla + enSalida, nulo, mensajeFalla.escritura(), "exec ");
        for (int i = 0; i < 6000 && !fs::exists(salida); ++i) usleep(10000);
        ASSERT_TRUE(fs::is_directory(salida));
        const pid_t bien = pruebasNorv::lanzarNorv(c.bien + enSalida, salidaBien.escritura(),
                                                   erroresBien, "exec ");
        bool detenido = false;
        for (int i = 0; i < 6000 && !(detenido = detenidoAlEscribir(bien)); ++i) usleep(10000);
        EXPECT_TRUE(detenido);
        const std::string mensaje = mensajeFalla.vaciar();
        EXPECT_EQ(codigoDe(falla), 1) << mensaje;
        EXPECT_NE(mensaje.find("notas.txt"), std::string::npos) << mensaje;
        const std::string impreso = salidaBien.vaciar();
        EXPECT_EQ(codigoDe(bien), 0) << impreso << leer(dir / "errores");
        EXPECT_TRUE(fs::is_regular_file(salida / "resumen.json")) << leer(dir / "errores");
        close(nulo);
        close(erroresBien);
    }
}

// The last line a job wrote.
std::string ultimaLinea(const std::string& texto) {
    const std::string sinFin = texto.ends_with('\n') ? texto.substr(0, texto.size() - 1) : texto;
    return sinFin.substr(sinFin.rfind('\n') + 1);
}

// A file under a folder deeper than a message names whole: the line keeps the file's name, and
// the start of the path, cut in its middle.
TEST_F(Norv, UnArchivoBajoUnaCarpetaHondaSeNombraEntero) {
    fs::path hondo = dir;
    for (int i = 0; i < 6; ++i) hondo /= "una-carpeta-de-cuarenta-caracteres-" + std::to_string(i);
    fs::create_directories(hondo);
    const struct {
        std::string orden, linea, nombre;
    } casos[] = {
        {"volcar " + q(hondo / "no-existe.qiv"),
         "norv volcar: No se puede leer el proyecto " + nombrado(hondo / "no-existe.qiv") +
             ": no existe",
         "/no-existe.qiv»"},
        {"xml " + q(kEjemplo) + " " + q(hondo / "falta" / "datos.xml"),
         "norv xml: No se puede escribir el documento XML " +
             nombrado(hondo / "falta" / "datos.xml") + ": no existe la carpeta " +
             nombrado(hondo / "falta") + "; créela antes",
         "/falta/datos.xml»"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orden);
        const auto r = pruebasNorv::ejecutarNorv(c.orden);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        const std::string linea = ultimaLinea(r.errores);
        EXPECT_EQ(linea, c.linea);
        for (const std::string& trozo :
             {"«" + dir.string().substr(0, 20), std::string("..."), "-5" + c.nombre})
            EXPECT_NE(linea.find(trozo), std::string::npos) << trozo << "\n" << linea;
    }
}

// An output name of 250 characters, as long as a folder takes but for the extension: written, its
// line whole, no temporary file left beside it.
TEST_F(Norv, UnNombreDeSalidaLargoSeEscribe) {
    pruebas::Entorno entorno;
    entorno.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    ASSERT_EQ(pruebasNorv::ejecutarNorv("catalogo --servidor https://127.0.0.1:1/norv").codigo, 0);
    const std::string nombre(246, 'n');
    const struct {
        std::string orden;
        fs::path salida;
        std::string linea;
    } casos[] = {
        {"xml " + q(kEjemplo) + " " + q(dir / "xml" / (nombre + ".xml")),
         dir / "xml" / (nombre + ".xml"), "Documento XML de datos energéticos: "},
        {"informe " + q(kMapaInforme) + " --salida " + q(dir / "pdf" / (nombre + ".pdf")),
         dir / "pdf" / (nombre + ".pdf"), "Informe: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        fs::create_directories(c.salida.parent_path());
        const auto r = pruebasNorv::ejecutarNorv(c.orden);
        EXPECT_EQ(r.codigo, 0) << r.salida;
        EXPECT_EQ(ultimaLinea(r.estandar), c.linea + c.salida.string()) << r.salida;
        std::vector<fs::path> hay;
        for (const auto& e : fs::directory_iterator(c.salida.parent_path()))
            hay.push_back(e.path());
        EXPECT_EQ(hay, std::vector<fs::path>{c.salida});
    }
}

// The words that run a command with `carpeta` read-only for it alone: a mount of its own, which
// binds root too.
std::string conCarpetaDeSoloLectura(const fs::path& carpeta) {
    return "unshare -rm sh -c 'mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && "
           "exec \"$@\"' " +
           q(carpeta) + " ";
}

// A documents folder that cannot be written in (read-only here) stops every job that needs it
// with one line: the folder, why, and the way out, as norv catalogo says it.
TEST_F(Norv, UnaCarpetaDeDocumentosDeSoloLecturaSeDiceConSuSalida) {
    const fs::path documentos = dir / "documentos";
    fs::create_directories(documentos);
    const std::string antes = conCarpetaDeSoloLectura(documentos);
    if (std::system((antes + "sh -c '! touch \"$0\"/x 2>/dev/null' " + q(documentos)).c_str()) != 0)
        GTEST_SKIP() << "no se puede montar una carpeta de solo lectura";
    pruebas::Entorno entorno;
    entorno.fijar("QV4Z_DIRECTORIO_DOC", documentos.string());
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    const std::string porque = nombrado(documentos / "norv") +
                               ": el disco es de solo lectura";
    const std::string enDocumentos = "en la carpeta de documentos " + nombrado(documentos) + ": ";
    const std::string salida = "; indique otra con QV4Z_DIRECTORIO_DOC";
    const struct {
        std::string orden, linea;
    } casos[] = {
        {"ejemplo --salida " + q(dir / "s"),
         "norv ejemplo: No se puede escribir el informe del conjunto «Rehabilitación integral» "
         "en " +
             nombrado(dir / "s" / "informe-rehabilitacion-integral.pdf") +
             ": no se puede escribir " + enDocumentos + porque + salida},
        {"fabricante --sin-servidor --salida " + q(dir / "f"),
         "norv fabricante: No se puede cargar el catálogo: no se puede escribir " + enDocumentos +
             porque + salida},
        {"informe " + q(kMapaInforme) + " --salida " + q(dir / "i.pdf"),
         "norv informe: No se puede escribir el informe " + nombrado(dir / "i.pdf") +
             ": no se puede escribir " + enDocumentos + porque + salida},
        {"catalogo --servidor https://127.0.0.1:1/norv",
         "norv catalogo: No se puede guardar el catálogo " + enDocumentos +
             "el disco es de solo lectura" + salida},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.orden);
        const auto r = pruebasNorv::ejecutarNorv(c.orden, antes);
        EXPECT_EQ(r.codigo, 1) << r.salida;
        EXPECT_EQ(ultimaLinea(r.errores), c.linea) << r.errores;
    }
    EXPECT_TRUE(fs::is_empty(documentos));
}

// The plug-in's picture folders that its settings make on the documents side at first use go
// too when the job then fails, with the missing folders above them; a documents folder that was
// there stays, and a job that succeeds keeps them.
TEST_F(Norv, UnFalloNoDejaLasCarpetasDelComplementoQueHizo) {
    pruebas::Entorno entorno;
    const fs::path documentos = dir / "usuario" / "QV4Z";
    entorno.fijar("QV4Z_DIRECTORIO_DOC", documentos.string());
    const std::string informe = "informe " + q(kMapaInforme) + " --salida " + q(dir / "i.pdf");
    auto r = pruebasNorv::ejecutarNorv(informe);
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "usuario")) << r.salida;
    fs::create_directories(documentos);
    r = pruebasNorv::ejecutarNorv(informe);
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_TRUE(fs::is_directory(documentos));
    EXPECT_TRUE(fs::is_empty(documentos));
    r = pruebasNorv::ejecutarNorv("ejemplo --salida " + q(dir / "salida"));
    ASSERT_EQ(r.codigo, 0) << r.salida;
    EXPECT_TRUE(fs::is_directory(documentos / "norv" / "informe"));
}

// The summary's text with a lone surrogate is written with U+FFFD, still valid JSON.
TEST_F(Norv, TextoNoUnicodeSeEscribeConSustitucion) {
    nombreConSustituto(dir / "sustituto.qiv");
    auto r = pruebasNorv::ejecutarNorv("ejemplo --proyecto '" + (dir / "sustituto.qiv").string() +
                                       "' --salida '" + dir.string() + "'");
    ASSERT_EQ(r.codigo, 0) << r.salida;
    const std::string resumen = leer(dir / "resumen.json");
    const auto i = resumen.find("\"nombreEdificio\"");
    ASSERT_NE(i, std::string::npos);
    EXPECT_EQ(resumen.substr(i, resumen.find('\n', i) - i),
              "\"nombreEdificio\": \"Las Eras \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\",");
}

// A folder the summary cannot go into stops the run before the job.
TEST_F(Norv, SalidaQueNoEsCarpetaSeRechazaAntes) {
    escribir(dir / "ocupado", "x");
    auto r = pruebasNorv::ejecutarNorv("ejemplo --salida '" + (dir / "ocupado").string() + "'");
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_NE(r.salida.find("No se puede escribir en la carpeta de salida"), std::string::npos)
        << r.salida;
    EXPECT_EQ(r.salida.find("Proyecto: "), std::string::npos) << r.salida;
}

// Help is Spanish throughout, on the standard output; the report's names the folder its
// pictures come from.
TEST_F(Norv, AyudaEnEspanol) {
    for (const std::string sub : {"", "ejemplo", "volcar", "xml", "gbxml", "json", "catalogo",
                                  "fabricante", "informe", "cae", "importar-gbxml"}) {
        const auto r = pruebasNorv::ejecutarNorv(sub + " --help");
        EXPECT_EQ(r.codigo, 0) << sub;
        EXPECT_EQ(r.errores, "") << sub;
        EXPECT_NE(r.estandar.find("Uso: norv" + (sub.empty() ? "" : " " + sub)), std::string::npos)
            << r.estandar;
        EXPECT_NE(r.estandar.find("Muestra esta ayuda y termina"), std::string::npos) << sub;
        for (const char* ingles : {"Usage", "Options", "Positionals", "Subcommands", "REQUIRED",
                                   "TEXT", "Print this", " the ", " of "})
            EXPECT_EQ(r.estandar.find(ingles), std::string::npos) << ingles << "\n" << r.estandar;
    }
    EXPECT_NE(pruebasNorv::ejecutarNorv("informe --help").estandar.find("QV4Z_DIRECTORIO_DOC"),
              std::string::npos);
}

// A report is written only with its pictures: refused, and nothing written, until the
// catalogue has put them in the documents folder; then written, with nothing but its path on
// the standard output and nothing on the standard error.
TEST_F(Norv, InformeSoloConLasImagenesDelCatalogo) {
    pruebas::Entorno entorno;
    entorno.fijar("QV4Z_DIRECTORIO_DOC", (dir / "documentos").string());
    entorno.fijar("NORV_CONFIGURACION",
                  (fs::path(NORV_RAIZ_FUENTE) / "datos/configuracion/norv.json").string());
    const std::string orden = "informe " + q(kMapaInforme) + " --salida " + q(dir / "i.pdf");
    auto r = pruebasNorv::ejecutarNorv(orden);
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_FALSE(fs::exists(dir / "i.pdf"));

    ASSERT_EQ(pruebasNorv::ejecutarNorv("catalogo --servidor https://127.0.0.1:1/norv").codigo, 0);
    r = pruebasNorv::ejecutarNorv(orden);
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EXPECT_EQ(r.estandar, "Informe: " + (dir / "i.pdf").string() + "\n");
    EXPECT_EQ(r.errores, "");
    EXPECT_TRUE(fs::is_regular_file(dir / "i.pdf"));

    // A map naming a picture by no plain file name is the map's fault: said so, and no catalogue
    // offered as the way out.
    std::string malo = leer(kMapaInforme);
    malo.replace(malo.find("\"tipo_sate.png\""), 15, "\"../tipo_sate.png\"");
    escribir(dir / "malo.json", malo);
    r = pruebasNorv::ejecutarNorv("informe " + q(dir / "malo.json") + " --salida " +
                                  q(dir / "m.pdf"));
    EXPECT_EQ(r.codigo, 1) << r.salida;
    EXPECT_EQ(r.errores, "norv informe: No se puede escribir el informe " +
                             nombrado(dir / "m.pdf") +
                             ": el nombre de imagen «../tipo_sate.png» de medidas[0].imagen no "
                             "es un nombre de archivo simple\n");
    EXPECT_FALSE(fs::exists(dir / "m.pdf"));
}

}  // namespace
