// The envelope's import from the host snapshot and the export back: the sample
// comes back value by value (kept entries included) over two cycles and is
// rated the same; failures leave the snapshot as it was; bad entries are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/objetoHost.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/muestrasQiv.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace fs = std::filesystem;
namespace pe = qv4z::posiciones::datosEnvolvente;

const fs::path kEjemplo = pruebas::muestraQiv();

// Host value equality, where two number texts that read as the same number are
// equal ("1.40", "1.4") and host objects are compared by class and attributes.
// The first difference is written into `donde`.
bool iguales(const Valor& a, const Valor& b, std::string& donde, const std::string& ruta) {
    if (a.esSecuencia() && b.esSecuencia()) {
        if (a.esLista() != b.esLista() || a.size() != b.size()) {
            donde = ruta + ": " + a.repr(200) + " / " + b.repr(200);
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!iguales(a[static_cast<int>(i)], b[static_cast<int>(i)], donde,
                         ruta + "[" + std::to_string(i) + "]"))
                return false;
        return true;
    }
    if (a.esObjeto() && b.esObjeto()) {
        const auto& oa = *a.comoObjeto();
        const auto& ob = *b.comoObjeto();
        if (!(oa.clase() == ob.clase()) || oa.estado().size() != ob.estado().size()) {
            donde = ruta + ": " + a.repr(200) + " / " + b.repr(200);
            return false;
        }
        for (const auto& [clave, valor] : oa.estado()) {
            const Valor* otro = ob.estado().buscar(clave);
            if (!otro || !iguales(valor, *otro, donde, ruta + "." + clave.str())) {
                if (!otro) donde = ruta + "." + clave.str() + " falta";
                return false;
            }
        }
        return true;
    }
    if (a.esMapa() && b.esMapa()) {
        if (a.size() != b.size()) {
            donde = ruta + ": " + a.repr(200) + " / " + b.repr(200);
            return false;
        }
        for (const auto& [clave, valor] : a.comoMapa()) {
            const Valor* otro = b.comoMapa().buscar(clave);
            if (!otro || !iguales(valor, *otro, donde, ruta + "{" + clave.str() + "}")) {
                if (!otro) donde = ruta + "{" + clave.str() + "} falta";
                return false;
            }
        }
        return true;
    }
    if (a == b) return true;
    if (a.esTexto() && b.esTexto()) {
        const auto x = qv4z::leerNumero(a, {.comaDecimal = false});
        const auto y = qv4z::leerNumero(b, {.comaDecimal = false});
        if (x && y && *x == *y) return true;
    }
    donde = ruta + ": " + a.repr(200) + " / " + b.repr(200);
    return false;
}

// The snapshot's lists, deep-copied.
std::map<std::string, Valor> copia(const Qiv& q) {
    std::map<std::string, Valor> res;
    for (const char* n : pruebas::kListasQiv) res[n] = q.getValor(n).copiaProfunda();
    return res;
}

void esperarIguales(const std::map<std::string, Valor>& antes, const Qiv& q) {
    for (const char* n : pruebas::kListasQiv) {
        if (!antes.count(n)) continue;
        std::string donde;
        EXPECT_TRUE(iguales(antes.at(n), q.getValor(n), donde, n)) << donde;
    }
}

class IntercambioEnvolvente : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    fs::path temporal(const std::string& nombre) { return carpeta_.ruta() / nombre; }

  private:
    pruebas::CarpetaTemporal carpeta_;
};

TEST_F(IntercambioEnvolvente, ElEjemploVuelveValorAValorEnTresCiclos) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    for (const auto& aviso : avisosImportacion(*p)) {
        // Only kinds not built yet; the bridges wait for their elements.
        EXPECT_TRUE(aviso.find("puentes térmicos:") == std::string::npos &&
                    aviso.find("zonas:") == std::string::npos &&
                    aviso.find("patrones de sombra:") == std::string::npos &&
                    aviso.find("Suelo") == std::string::npos &&
                    aviso.find("Partición") == std::string::npos)
            << aviso;
    }
    auto esperado = copia(*p->qiv());
    const Valor resultadosMuestra = Valor(p->resultados()).copiaProfunda();
    // The economic analysis goes out with its fourth item, none, which the
    // host's own file leaves out; its cost rows come back as they were.
    ASSERT_EQ(esperado.at("datosAnalisis").size(), 3u);
    esperado.at("datosAnalisis").push(Valor());
    p->exportarYCalculoCalificacion();
    esperarIguales(esperado, *p->qiv());
    std::string donde;
    EXPECT_TRUE(iguales(resultadosMuestra, Valor(p->resultados()), donde, "resultados")) << donde;

    // Second and third cycles: every array, the measure group's copy of the
    // building and the rating come back as the first gave them.
    const auto primero = copia(*p->qiv());
    p->qiv()->saveQiv(temporal("ciclo1.qiv"));
    for (const char* archivo : {"ciclo2.qiv", "ciclo3.qiv"}) {
        SCOPED_TRACE(archivo);
        auto otro = Proyecto::crear();
        importarDeArchivoQiv(
            *otro, temporal(archivo == std::string("ciclo2.qiv") ? "ciclo1.qiv" : "ciclo2.qiv"));
        otro->exportarYCalculoCalificacion();
        esperarIguales(primero, *otro->qiv());
        EXPECT_TRUE(iguales(resultadosMuestra, Valor(otro->resultados()), donde, "resultados"))
            << donde;
        otro->qiv()->saveQiv(temporal(archivo));
    }
}

// A project with one zone, one pattern, a bridge whose element is missing and
// one element row of a kind the table does not know, all through the snapshot.
Valor zonaHost(const char* nombre, const char* superficie) {
    auto z = std::make_shared<qv4z::ventanaSubgrupo::claseZona>();
    z->set("nombre", Valor(nombre));
    z->set("superficie", Valor(superficie));
    z->set("raiz", Valor::bytes("Edificio Objeto"));
    return Valor(std::shared_ptr<qv4z::ObjetoHost>(z));
}

std::shared_ptr<Proyecto> proyectoEnvolvente(const Valor& polígono) {
    auto p = Proyecto::crear();
    p->qiv()->importarDeArchivo(kEjemplo);
    Valor envolvente = p->qiv()->datosEnvolvente();
    envolvente[pe::zonas] = Valor::lista({zonaHost("Planta 1", "300")});
    Valor ajeno = envolvente[pe::elementos][0].copiaProfunda();
    ajeno[0] = Valor("Muro ajeno");
    ajeno[ajeno.size() - 1] = Valor("agua");
    envolvente[pe::elementos].push(ajeno);
    Valor perdido = envolvente[pe::puentesTermicos][0].copiaProfunda();
    perdido[0] = Valor("PT perdido");
    perdido[7] = Valor("Muro que no existe");
    envolvente[pe::puentesTermicos].push(perdido);
    p->qiv()->set("datosSombras",
                  Valor::lista({Valor::lista({Valor("Arbolado"), Valor::lista({polígono}), 0})}));
    importarDeQivCasoBase(*p);
    return p;
}

TEST_F(IntercambioEnvolvente, ZonasPatronesYFilasConservadasEnSuSitio) {
    auto p = proyectoEnvolvente(Valor::lista({-30.0, 0.0, -30.0, 20.0, 30.0, 20.0, 30.0, 0.0}));
    EXPECT_EQ(p->relacionados("zonas").size(), 1u);
    EXPECT_EQ(p->relacionados("patronesSombra").size(), 1u);
    EXPECT_EQ(p->relacionados("puentesTermicos").size(), 4u);
    const auto avisos = avisosImportacion(*p);
    EXPECT_NE(std::find(avisos.begin(), avisos.end(),
                        "No se ha encontrado el cerramiento asociado al PT <PT perdido>"),
              avisos.end());
    EXPECT_NE(std::find(avisos.begin(), avisos.end(),
                        "cerramientos: 1 sin importar (tipo desconocido: Fachada, agua, "
                        "Conocidas)"),
              avisos.end());
    std::map<std::string, Valor> antes{
        {"datosEnvolvente", p->qiv()->datosEnvolvente().copiaProfunda()},
        {"listadoConjuntosMMUsuario", Valor::lista()}};
    p->exportarAAplicacionQiv();
    const Valor e = p->qiv()->datosEnvolvente();
    const Valor& envolventeAntes = antes.at("datosEnvolvente");
    std::string donde;
    EXPECT_TRUE(iguales(envolventeAntes, e, donde, "datosEnvolvente"))
        << donde << "\n"
        << envolventeAntes[0].size() << " / " << e[0].size();
    EXPECT_EQ(p->qiv()->nuevoListadoSombras(),
              Valor::lista({Valor::tupla({Valor("Sin patrón"), Valor("Sin patrón")}),
                            Valor::tupla({Valor("Arbolado"), Valor("Arbolado")})}));
    EXPECT_EQ(p->qiv()->datosSombras().size(), 1u);
    for (const auto& r : p->erroresExportacion)
        EXPECT_TRUE(r->esInstanciaDe<Proyecto>()) << r->nombreClase();
}

TEST_F(IntercambioEnvolvente, PatronQueFallaSeListaYLosElementosNoLoNombran) {
    // An elevation of 95° is out of range: the pattern cannot go to the host.
    auto p = proyectoEnvolvente(Valor::lista({-30.0, 0.0, -30.0, 95.0, 30.0, 20.0, 30.0, 0.0}));
    auto patron = p->relacionados("patronesSombra")[0];
    auto muro = modelo::crear<Cerramiento>({{"proyecto", p}, {"patronSombra", patron}});
    EXPECT_EQ(nombrePatronSombraAplicacionQiv(muro->getRegistro("patronSombra")),
              Valor("Sin patrón"));
    p->exportarAAplicacionQiv();
    EXPECT_TRUE(p->qiv()->datosSombras().empty());
    EXPECT_EQ(p->qiv()->nuevoListadoSombras().size(), 1u);
    EXPECT_NE(std::find(p->erroresExportacion.begin(), p->erroresExportacion.end(), patron),
              p->erroresExportacion.end());
}

TEST_F(IntercambioEnvolvente, UnaExportacionFallidaDejaLaInstantaneaComoEstaba) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    p->qiv()->set("esEdificioExistente", false);
    const auto antes = copia(*p->qiv());
    p->erroresExportacion.push_back(p);
    // A zone whose area is no number passes no check of the host's.
    auto z = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Z"}, {"superficie", 10.0}});
    auto sub = modelo::crear<Subzona>({{"proyecto", p}, {"nombre", "S"}, {"superficie", 1.0}});
    (void)z;
    EXPECT_THROW(p->exportarAAplicacionQiv(), modelo::ErrorModelo);  // a sub-zone without root
    esperarIguales(antes, *p->qiv());
    EXPECT_EQ(p->erroresExportacion.size(), 1u);
    sub->delete_();
    p->exportarAAplicacionQiv();
    EXPECT_EQ(p->qiv()->esEdificioExistente(), Valor(false));
}

TEST_F(IntercambioEnvolvente, EntradasMalFormadasNombranListaPosicionYElemento) {
    struct Caso {
        const char* nombre;
        int lista;
        Valor entrada;
        const char* texto;
    };
    const Valor corto = Valor::lista({Valor("Muro corto"), Valor("Fachada")});
    Valor puenteMalo = Valor::lista({Valor("PT raro"), Valor("PT"), Valor("Jamba"), Valor("abc"),
                                     Valor("1"), Valor(""), Valor(""), Valor("X"), Valor("")});
    for (const Caso& c :
         {Caso{"elemento corto", pe::elementos, corto, "cerramientos, posición 36 ("},
          Caso{"elemento que no es lista", pe::elementos, Valor(7),
               "cerramientos, posición 36 (7)"},
          // A figure that is no number names its bridge in the user's words, without the list.
          Caso{"puente sin numero", pe::puentesTermicos, puenteMalo,
               "la transmitancia térmica lineal (ψ) del puente térmico «PT raro» («abc») no es un "
               "número"},
          Caso{"zona que no es objeto", pe::zonas, Valor::lista(), "zonas, posición 0 ([])"}}) {
        // The driver on a new project whose snapshot holds the sample.
        auto p = Proyecto::crear();
        p->qiv()->importarDeArchivo(kEjemplo);
        p->qiv()->calculoCalificacion();
        Valor envolvente = p->qiv()->datosEnvolvente();
        envolvente[c.lista].push(c.entrada);
        try {
            importarDeQivCasoBaseDatosMinimosParaCalculo(*p);
            ADD_FAILURE() << c.nombre;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos)
                << c.nombre << ": " << e.what();
        }
    }
    // Lists that are no lists.
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, kEjemplo);
    Valor envolvente = p->qiv()->datosEnvolvente();
    envolvente[pe::puentesTermicos] = Valor("nada");
    EXPECT_THROW(importarDeQivPuentesTermicos(*p), modelo::ErrorModelo);
}

}  // namespace
