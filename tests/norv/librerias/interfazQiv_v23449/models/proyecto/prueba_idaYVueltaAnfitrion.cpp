// The host road out and back: a project's records exported into its host
// snapshot, written as a host project file and imported into a new project
// come back record for record and field for field, nothing lost and nothing
// doubled; on both samples, and on copies holding records made by keyword of
// every kind the road carries, the empty choices of the estimated walls and
// roofs among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/proteccionSolar.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/application/archivoProyecto.h"
#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "tests/comun/cifrasTecleadas.h"
#include "tests/comun/diferenciasHost.h"
#include "tests/comun/entornoPrueba.h"
#include "tests/comun/envolventePrueba.h"
#include "tests/comun/muestrasQiv.h"
#include "tests/norv/librerias/interfazQiv_v23449/models/instalaciones/registrosServicios.h"

namespace {

using namespace norv::interfazQiv;
namespace fs = std::filesystem;

// What a record owns, followed from it: (class, relation, one to one).
struct Hijo {
    const char* clase;
    const char* relacion;
    bool unoAUno;
};
const Hijo kHijos[] = {
    {"Proyecto", "datosAdministrativos", true},
    {"Proyecto", "datosCliente", true},
    {"Proyecto", "datosCertificador", true},
    {"Proyecto", "datosGenerales", true},
    {"Proyecto", "datosInforme", true},
    {"Proyecto", "preciosEnergia", true},
    {"Proyecto", "informacionExtra", false},
    {"Proyecto", "zonas", false},
    {"Proyecto", "patronesSombra", false},
    {"Proyecto", "sistemasConstructivos", false},
    {"Proyecto", "cerramientos", false},
    {"Proyecto", "huecos", false},
    {"Proyecto", "puentesTermicos", false},
    {"Proyecto", "instalaciones", false},
    {"Proyecto", "conjuntos", false},
    {"PatronSombra", "poligonosSombra", false},
    {"Hueco", "toldo", true},
    {"Hueco", "voladizo", true},
    {"Hueco", "retranqueo", true},
    {"Hueco", "lamasHorizontales", true},
    {"Hueco", "lamasVerticales", true},
    {"Hueco", "otroElementoControlSolar", true},
    {"Hueco", "lucernario", true},
    {"EquipoGeneracion", "depositoAcumulacion", true},
    {"ConjuntoMedidaMejora", "medidas", false},
    {"MedidaMejoraInstalaciones", "instalaciones", false},
};

// Links to the record's owner, and the host entry a record was read from (the
// entry itself is what goes out and back).
const std::set<std::string> kNoComparados{
    "proyecto", "medida", "conjunto", "hueco", "qiv", "equipoGeneracion", "datosOriginalQiv"};

// What the host's rows have no place for, by class and field: the dimensions
// of the horizontal partitions (the host keeps their area), the layers of a
// slab (the host keeps the U and mass they give) and the kind of a heat pump
// that does not only cool. The export tells the user so, naming the record;
// the user's record keeps the value.
struct NoLlevado {
    const char* clase;
    const char* campo;
};
const NoLlevado kNoLlevados[] = {
    {"ParticionInteriorHorizontal", "longitud"},  {"ParticionInteriorHorizontal", "altura"},
    {"SueloTerrenoConocido", "definidoPorCapas"}, {"SueloTerrenoConocido", "sistemaConstructivo"},
    {"SueloTerrenoConocido", "uConocida"},        {"SueloTerrenoConocido", "masaM2Conocida"},
    {"BombaDeCalor", "tipoBombaDeCalor"},
};
bool noLlevado(const modelo::Model& r, const std::string& campo) {
    for (const auto& n : kNoLlevados) {
        const modelo::Clase* c = modelo::Clase::buscar(n.clase);
        if (c && r.esInstanciaDe(*c) && campo == n.campo) return true;
    }
    return false;
}

std::string texto(const modelo::Dato& d) {
    return d.esValor() ? d.valor().repr(120) : d.repr();
}

// A linked record by its name (its class when it has none).
std::string nombreEnlace(const modelo::Dato& d) {
    auto r = d.registro();
    if (!r) return texto(d);
    const modelo::Dato& n = r->get("nombre");
    return r->nombreClase() + " " + (n.esValor() ? n.valor().str() : std::string());
}

std::optional<double> numero(const modelo::Dato& d) {
    if (!d.esValor() || d.valor().esBool()) return std::nullopt;
    const qv4z::Valor& v = d.valor();
    if (v.esNumero()) return v.comoFloat();
    if (v.esTexto() && !v.comoTexto().empty()) {
        char* fin = nullptr;
        const std::string t = v.comoTexto();
        const double x = std::strtod(t.c_str(), &fin);
        if (fin && *fin == '\0') return x;
    }
    return std::nullopt;
}

bool mismoValor(const modelo::Dato& a, const modelo::Dato& b) {
    if (a.registro() || b.registro()) return nombreEnlace(a) == nombreEnlace(b);
    if (a == b) return true;
    const auto x = numero(a), y = numero(b);
    if (x && y) return std::fabs(*x - *y) <= 1e-9 * std::max(1.0, std::fabs(*x));
    // An unset value and an empty text both write an empty host item.
    const auto vacio = [](const modelo::Dato& d) {
        return d.esNone() || (d.esValor() && d.valor().esTexto() && d.valor().comoTexto().empty());
    };
    return vacio(a) && vacio(b);
}

class Comparacion {
  public:
    // The export's save notices (avisosGuardado) of the project that went out.
    std::vector<std::string> avisos;
    std::vector<std::string> diferencias;

    void registros(const modelo::Model& a, const modelo::Model& b, const std::string& ruta) {
        if (a.nombreClase() != b.nombreClase()) {
            diferencias.push_back(ruta + ": " + a.nombreClase() + " / " + b.nombreClase());
            return;
        }
        for (const auto& campo : a.clase().campos()) {
            const std::string n = campo.nombre();
            if (kNoComparados.count(n) || mismoValor(a.get(n), b.get(n))) continue;
            if (noLlevado(a, n) && nombrado(a)) continue;
            diferencias.push_back(ruta + "." + n + ": " + texto(a.get(n)) + " / " +
                                  texto(b.get(n)));
        }
        for (const auto& h : kHijos) {
            const modelo::Clase* c = modelo::Clase::buscar(h.clase);
            if (!c || !a.esInstanciaDe(*c)) continue;
            if (h.unoAUno) {
                auto x = a.relacionado(h.relacion), y = b.relacionado(h.relacion);
                if (!x && !y) continue;
                if (!x || !y) {
                    diferencias.push_back(ruta + "." + h.relacion + ": " + (x ? "está" : "falta") +
                                          " / " + (y ? "está" : "falta"));
                    continue;
                }
                registros(*x, *y, ruta + "." + h.relacion);
            } else {
                listas(a.relacionados(h.relacion), b.relacionados(h.relacion),
                       ruta + "." + h.relacion);
            }
        }
    }

    bool nombrado(const modelo::Model& r) const {
        const std::string nombre = "«" + r.getText("nombre") + "»";
        return std::any_of(avisos.begin(), avisos.end(), [&](const std::string& l) {
            return l.find(nombre) != std::string::npos;
        });
    }

    void listas(const std::vector<std::shared_ptr<modelo::Model>>& a,
                const std::vector<std::shared_ptr<modelo::Model>>& b, const std::string& ruta) {
        if (a.size() != b.size()) {
            diferencias.push_back(ruta + ": " + std::to_string(a.size()) + " registros / " +
                                  std::to_string(b.size()));
            return;
        }
        // The host keeps its own order (services by list): matched by name.
        const auto porNombre = [](std::vector<std::shared_ptr<modelo::Model>> v) {
            const auto nombre = [](const auto& r) { return texto(r->get("nombre")); };
            std::stable_sort(v.begin(), v.end(),
                             [&](const auto& x, const auto& y) { return nombre(x) < nombre(y); });
            return v;
        };
        const auto x = porNombre(a), y = porNombre(b);
        for (std::size_t i = 0; i < x.size(); ++i)
            registros(*x[i], *y[i], ruta + "[" + nombreEnlace(x[i]) + "]");
    }
};

class IdaYVueltaAnfitrion : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        qv4z::application::iniciarAplicacion();
        inicializarModels();
    }
    // The project exported, written and read into a new project.
    std::shared_ptr<Proyecto> deVuelta(Proyecto& p) {
        p.exportarAAplicacionQiv();
        const fs::path ruta = carpeta_.ruta() / "ida.qiv";
        p.qiv()->saveQiv(ruta);
        auto vuelta = Proyecto::crear();
        importarDeArchivoQiv(*vuelta, ruta);
        return vuelta;
    }
    void comparar(Proyecto& p) {
        auto vuelta = deVuelta(p);
        EXPECT_TRUE(avisosExportacion(p).empty()) << avisosExportacion(p).front();
        Comparacion c;
        c.avisos = avisosGuardado(p);
        c.registros(p, *vuelta, "Proyecto");
        for (const auto& d : c.diferencias) ADD_FAILURE() << d;
    }

    pruebas::CarpetaTemporal carpeta_;
};

// A record made by keyword that must pass its checks.
template <class T>
std::shared_ptr<T> valido(modelo::Valores kw, const std::shared_ptr<modelo::Model>& zona) {
    auto r = modelo::crear<T>(kw);
    r->set("zona", zona);
    EXPECT_TRUE(r->esCorrecto()) << r->nombreClase() << ": " << r->getListaErrores().front();
    return r;
}

// The office sample with one record of every services kind and the estimated
// walls and roof that leave empty the choices their types do not read.
std::shared_ptr<Proyecto> conRegistrosPorPalabraClave() {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, pruebas::muestraQiv("oficinas-madrid.qiv"));
    // The sample's own services cover the whole building already: they go, so that the host
    // rates the project with the ones made here.
    borrarConColgantes(p->relacionados("instalaciones"));
    modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Planta 1"}, {"superficie", 500.0}});
    const auto zona = p->relacionados("zonas")[0];
    for (const auto& t : prueba::tiposServicio()) {
        SCOPED_TRACE(t.nombre);
        auto r = t.crear(p);
        EXPECT_TRUE(r->esCorrecto()) << r->getListaErrores().front();
    }
    const modelo::Valores comunes = {
        {"proyecto", p},        {"superficie", 12.0},
        {"multiplicador", 1.0}, {"posicionAislamiento", "Por el exterior"},
        {"orientacion", "Sur"}, {"tieneAislamiento", false}};
    const auto con = [&](modelo::Valores kw) {
        kw.insert(kw.end(), comunes.begin(), comunes.end());
        return kw;
    };
    valido<FachadaExteriorEstimada>(con({{"nombre", "Fachada de una hoja sin cámara"},
                                         {"tipoFachada", "Una hoja"},
                                         {"tipoCamaraAire", ""},
                                         {"composicionMuro", "Muro de piedra"}}),
                                    zona);
    valido<FachadaExteriorEstimada>(con({{"nombre", "Fachada de doble hoja sin composición"},
                                         {"tipoFachada", "Doble hoja con cámara"},
                                         {"tipoCamaraAire", "No ventilada"},
                                         {"composicionMuro", ""}}),
                                    zona);
    valido<FachadaExteriorEstimada>(con({{"nombre", "Fachada ventilada sin elecciones"},
                                         {"tipoFachada", "Fachada ventilada"},
                                         {"tipoCamaraAire", ""},
                                         {"composicionMuro", ""}}),
                                    zona);
    valido<CubiertaExteriorEstimada>(con({{"nombre", "Cubierta sin cámara ventilada"},
                                          {"tipoCubierta", "Cubierta plana"},
                                          {"tipoForjado", "Losa"},
                                          {"tipoCamaraAire", ""}}),
                                     zona);
    return p;
}

// The dwelling sample with the envelope records it lacks: a second zone, a
// shading pattern on a wall, a slab and a window, a layered construction for
// a wall and a partition, every known kind with values of more than two
// decimals, a window with devices and a bridge.
std::shared_ptr<Proyecto> conEnvolventePorPalabraClave() {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, pruebas::muestraQiv());
    auto zona = modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Ático Ñ"}, {"superficie", 80.5}});
    modelo::crear<Subzona>({{"proyecto", p},
                            {"nombre", "Ático Ñ dormitorio"},
                            {"superficie", 20.25},
                            {"zonaRaiz", zona}});
    auto patron = pruebas::patronEdificioVecino(p);
    auto grupo = modelo::crear<GrupoMaterial>({{"nombre", "Fábricas"}});
    auto sistema =
        modelo::crear<SistemaConstructivo>({{"proyecto", p}, {"nombre", "Muro de 1 pie"}});
    for (const auto& [nombre, espesor, conductividad] :
         {std::tuple{"Ladrillo perforado", 0.24, 0.35}, std::tuple{"Enlucido", 0.015, 0.57}})
        sistema->incorporaMaterial(modelo::crear<Material>({{"nombre", nombre},
                                                            {"espesor", espesor},
                                                            {"conductividad", conductividad},
                                                            {"densidad", 1000.0},
                                                            {"calorEspecifico", 1000.0},
                                                            {"factorDifusionVaporAgua", 10.0},
                                                            {"grupo", grupo}}));
    const auto con = [&](modelo::Valores kw) {
        kw.insert(kw.end(), {{"proyecto", p},
                             {"longitud", 7.25},
                             {"altura", 2.8},
                             {"multiplicador", 1.0},
                             {"superficie", 20.3}});
        return kw;
    };
    const auto conocida = [&](const char* nombre, double u, double masa, modelo::Valores kw = {}) {
        kw.insert(kw.end(), {{"nombre", nombre}, {"uConocida", u}, {"masaM2Conocida", masa}});
        return con(kw);
    };
    auto muro = valido<FachadaExteriorConocida>(
        conocida("Muro conocido", 0.437, 187.5, {{"orientacion", "Sur"}}), zona);
    muro->set("patronSombra", patron);
    valido<FachadaExteriorConocida>(con({{"nombre", "Muro de capas"},
                                         {"orientacion", "Norte"},
                                         {"definidoPorCapas", true},
                                         {"sistemaConstructivo", sistema}}),
                                    zona);
    valido<FachadaTerrenoConocida>(conocida("Muro enterrado conocido", 0.613, 412.25), zona);
    valido<FachadaTerrenoEstimada>(con({{"nombre", "Muro enterrado estimado"},
                                        {"profundidad", 2.555},
                                        {"tieneAislamiento", true},
                                        {"definidoPorTipoAislamiento", false},
                                        {"resistenciaAislamiento", 1.255}}),
                                   zona);
    valido<CubiertaExteriorConocida>(conocida("Cubierta conocida", 0.287, 305.75), zona);
    valido<CubiertaTerrenoConocida>(conocida("Cubierta enterrada conocida", 0.455, 905.5), zona);
    valido<SueloExteriorConocida>(conocida("Suelo volado conocido", 0.564, 281.25), zona);
    auto solera = valido<SueloTerrenoConocido>(conocida("Solera conocida", 0.385, 512.5), zona);
    solera->set("patronSombra", patron);
    valido<SueloTerrenoConocido>(con({{"nombre", "Solera de capas"},
                                      {"definidoPorCapas", true},
                                      {"sistemaConstructivo", sistema}}),
                                 zona);
    valido<ParticionInteriorVerticalConocida>(conocida("Tabique conocido", 1.237, 60.0), zona);
    valido<ParticionHorizontalSuperiorConocida>(
        conocida("Techo conocido", 1.113, 400.0, {{"tipoEspacioNoHabitable", "Otro"}}), zona);
    valido<ParticionHorizontalInferiorConocida>(
        conocida("Forjado conocido", 0.919, 50.0,
                 {{"tipoEspacioNoHabitable", "Garaje/espacio enterrado"}}),
        zona);
    auto ventana = Hueco::crearConArgumentos<HuecoConocido>({{"proyecto", p},
                                                             {"cerramiento", muro},
                                                             {"nombre", "Ventana conocida"},
                                                             {"longitud", 1.2},
                                                             {"altura", 1.5},
                                                             {"porcMarco", 22.5},
                                                             {"UvidrioConocido", 2.73},
                                                             {"GvidrioConocido", 0.615},
                                                             {"UmarcoConocido", 3.215}});
    ventana->set("patronSombra", patron);
    Hueco::crearConArgumentos<HuecoEstimado>({{"proyecto", p},
                                              {"cerramiento", muro},
                                              {"nombre", "Ventana estimada"},
                                              {"longitud", 0.95},
                                              {"altura", 1.4},
                                              {"porcMarco", 27.5},
                                              {"tipoVidrio", "Doble"},
                                              {"tipoMarco", "PVC"}});
    modelo::crear<Voladizo>(
        {{"hueco", ventana}, {"longitud", 0.8}, {"distancia", 0.3}, {"altura", 1.5}});
    modelo::crear<LamasHorizontales>(
        {{"hueco", ventana}, {"angulo", 30.0}, {"transmisividad", 0.1}, {"reflectividad", 0.4}});
    pruebas::puenteFrenteForjado(muro, 7.25);
    return p;
}

// The bytes of a host project file.
std::string bytesDe(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Why the host does not rate a project, or nothing when it does.
std::string porQueNoSeCalifica(const Proyecto& p) {
    if (p.casoValido()) return "";
    const auto edificio = p.datosEdificio();
    return edificio ? edificio->get("mensajeError", qv4z::Valor("")).str()
                    : "sin edificio calificado";
}

// The host's rating of two projects as read, figure by figure to the last digit; both must be
// rated (two refusals are not the same rating).
void mismaCalificacion(const Proyecto& a, const Proyecto& b) {
    ASSERT_EQ(porQueNoSeCalifica(a), "");
    ASSERT_EQ(porQueNoSeCalifica(b), "");
    auto x = a.resultados(), y = b.resultados();
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->estado().size(), y->estado().size());
    for (const auto& [cifra, valor] : x->estado()) {
        const qv4z::Valor* otro = y->estado().buscar(cifra);
        EXPECT_TRUE(otro && *otro == valor)
            << cifra.str() << ": " << valor.repr(80) << " / " << (otro ? otro->repr(80) : "falta");
    }
}

// A save is a fixed point: saved, reopened and saved again, the project writes
// the same file, and the host rates the reopened project as it rated the one
// saved, figure by figure. The samples as shipped are rated the same too.
struct CasoGuardado {
    const char* nombre;
    std::function<std::shared_ptr<Proyecto>()> crear;
    bool muestraSinCambios;
};

TEST_F(IdaYVueltaAnfitrion, GuardarYAbrirDeNuevoNoCambiaNada) {
    const auto muestra = [](const char* archivo) {
        return [archivo] {
            auto p = Proyecto::crear();
            importarDeArchivoQiv(*p, pruebas::muestraQiv(archivo));
            return p;
        };
    };
    const CasoGuardado casos[] = {
        {"viviendas", muestra("bloque-viviendas-medina-del-campo.qiv"), true},
        {"oficinas", muestra("oficinas-madrid.qiv"), true},
        {"servicios por palabra clave", conRegistrosPorPalabraClave, false},
        {"envolvente por palabra clave", conEnvolventePorPalabraClave, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto p = caso.crear();
        const fs::path primero = carpeta_.ruta() / "primero.qiv";
        const fs::path segundo = carpeta_.ruta() / "segundo.qiv";
        p->exportarAAplicacionQiv();
        EXPECT_TRUE(avisosExportacion(*p).empty()) << avisosExportacion(*p).front();
        p->qiv()->saveQiv(primero);
        auto reabierto = Proyecto::crear();
        importarDeArchivoQiv(*reabierto, primero);
        if (caso.muestraSinCambios) mismaCalificacion(*p, *reabierto);
        reabierto->exportarAAplicacionQiv();
        reabierto->qiv()->saveQiv(segundo);
        EXPECT_TRUE(bytesDe(primero) == bytesDe(segundo));
        auto otraVez = Proyecto::crear();
        importarDeArchivoQiv(*otraVez, segundo);
        mismaCalificacion(*reabierto, *otraVez);
    }
}

// The dwelling sample with its figures typed as a user may type them on the host's pages: the
// general data with a decimal comma (or, without `coma`, the same with a point), whole, between
// blanks, with more decimals than the plug-in writes, an air-tightness test; its envelope's and
// services' figures as teclearCifrasEnvolvente types them, its group's and prices' as
// teclearCifrasGruposYPrecios does, as `tecleo` says; and the costs of its group's measures
// whole, with a comma (no number to the host's float()) and empty, under kinds of the user's own
// words (Unicode and 8-bit) on two rows; and figures of its group's services, its heat pump's
// known efficiencies typed in its kind block otherwise than where the host rates them.
fs::path muestraTecleada(const fs::path& carpeta, bool coma = true,
                         pruebas::Tecleo tecleo = pruebas::Tecleo::masDecimales) {
    namespace pg = qv4z::posiciones::datosGen;
    auto p = qv4z::application::leerArchivoProyectoHost(
        pruebas::muestraQiv("bloque-viviendas-medina-del-campo.qiv"));
    const auto t = [coma](std::string texto) {
        if (!coma) std::replace(texto.begin(), texto.end(), ',', '.');
        return qv4z::Valor(texto);
    };
    auto& general = p.datosGen.comoLista();
    general[pg::superficie] = t("1240");
    general[pg::alturaLibre] = t(" 2,6 ");
    general[pg::consumoACS] = t("1344,00");
    general[pg::ventilacion] = t("0,634");
    general[pg::ensayoEstanqueidad] = qv4z::Valor::lista({qv4z::Valor(true), t("3,2"), t("4,004")});
    pruebas::teclearCifrasEnvolvente(p.datosEnvolvente, p.datosInstalaciones, coma, tecleo);
    pruebas::teclearCifrasGruposYPrecios(p.listadoConjuntosMMUsuario,
                                         p.datosAnalisis[qv4z::posiciones::datosAnalisis::precios],
                                         coma, tecleo);
    // The group's own services: a coverage share with more decimals, and energies its solar
    // contribution holds with their tick off.
    namespace pc = qv4z::posiciones::contribucion;
    namespace gen = qv4z::posiciones::generador;
    namespace pi = qv4z::posiciones::datosInstalaciones;
    qv4z::Valor servicios = p.listadoConjuntosMMUsuario[0].comoObjeto()->get("mejoras")[1][1];
    servicios[pi::ACS][0][gen::cobertura][0][gen::coberturaPorcentaje] = t("25,004");
    qv4z::Valor& solar = servicios[pi::contribuciones][0];
    EXPECT_FALSE(solar[pc::indicadores][1].verdad());
    solar[pc::generacion][0] = t("800,25");
    // The heat pump's known efficiencies held twice, as the host rates them (item 2) and in its
    // kind block, typed there otherwise: with a comma, and in words.
    qv4z::Valor& bloque = servicios[pi::mixto2][0][gen::bloque];
    EXPECT_EQ(bloque[gen::servicioACS].str(), "250.0");
    bloque[gen::servicioACS] = t("250,00");
    bloque[gen::servicioCal] = qv4z::Valor("trescientos");
    const char* costes[][3] = {{"40", "98000", "0"},
                               {"40,5", "22000,00", "-3,25"},
                               {"30", "61000", ""},
                               {"20", "", "1,5"}};
    auto& filas = p.datosAnalisis.comoLista()[qv4z::posiciones::datosAnalisis::costes].comoLista();
    EXPECT_EQ(filas.size(), std::size(costes));
    for (std::size_t i = 0; i < std::min(filas.size(), std::size(costes)); ++i)
        for (std::size_t j = 0; j < 3; ++j) filas[i].comoLista()[3 + j] = t(costes[i][j]);
    filas[0].comoLista()[2] = qv4z::Valor("SATE a medida");
    filas[2].comoLista()[2] = qv4z::Valor::bytes("Ventanas");
    const fs::path ruta = carpeta / (std::string(coma ? "tecleada" : "tecleada-punto") +
                                     (tecleo == pruebas::Tecleo::llano ? "-llana.qiv" : ".qiv"));
    qv4z::application::escribirArchivoProyectoHost(ruta, p);
    return ruta;
}

// Figures typed with a decimal comma are the figures with a point: the project is rated the
// same, and its air-tightness test counts.
TEST_F(IdaYVueltaAnfitrion, UnaMuestraTecleadaConComaSeCalificaComoConPunto) {
    auto coma = Proyecto::crear(), punto = Proyecto::crear(), muestra = Proyecto::crear();
    importarDeArchivoQiv(*coma, muestraTecleada(carpeta_.ruta()));
    importarDeArchivoQiv(*punto, muestraTecleada(carpeta_.ruta(), false));
    importarDeArchivoQiv(*muestra, pruebas::muestraQiv("bloque-viviendas-medina-del-campo.qiv"));
    for (auto* p : {&coma, &punto, &muestra}) (*p)->exportarAAplicacionQiv();
    mismaCalificacion(*coma, *punto);
    ASSERT_EQ(porQueNoSeCalifica(*muestra), "");
    const auto globales = coma->datosEdificio()->get("datosGlobales").comoObjeto();
    EXPECT_EQ(globales->get("origenInfiltracion", qv4z::Valor()).str(), "ensayo de estanqueidad");
}

// A sample saved as it was read writes back every value as it was read, in the kind it was read
// in (the blank template's empty 8-bit texts stay 8-bit, a number text "4" stays "4", and so
// through the host objects of the openings), and in the form it was typed in ("1344,00", a cost
// "25" or "1,5", "0,634" where the export writes "0.63", an area "288,004" where it writes
// "288.00", a known mass "240,004" where it writes "240.0", a kind of the user's own words), and
// the figures the host rates from what was typed (an element's U and mass in its row) as the host
// holds them.
TEST_F(IdaYVueltaAnfitrion, UnaMuestraGuardadaSinCambiosConservaSusTextos) {
    using pruebas::Tecleo;
    for (const fs::path& muestra :
         {pruebas::muestraQiv("casoEnBlancoGT.qiv"),
          pruebas::muestraQiv("bloque-viviendas-medina-del-campo.qiv"),
          pruebas::muestraQiv("oficinas-madrid.qiv"), muestraTecleada(carpeta_.ruta()),
          muestraTecleada(carpeta_.ruta(), false),
          muestraTecleada(carpeta_.ruta(), true, Tecleo::llano),
          muestraTecleada(carpeta_.ruta(), false, Tecleo::llano)}) {
        SCOPED_TRACE(muestra.filename().string());
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, muestra);
        p->exportarAAplicacionQiv();
        const fs::path guardado = carpeta_.ruta() / "guardado.qiv";
        p->qiv()->saveQiv(guardado);
        const auto antes = qv4z::leerRegistrosArchivoHost(bytesDe(muestra));
        const auto despues = qv4z::leerRegistrosArchivoHost(bytesDe(guardado));
        ASSERT_EQ(antes.size(), despues.size());
        std::vector<std::string> cambios;
        // The version record is the project's own text, rebuilt from its number and programme;
        // the economic analysis gains its fourth item, none, as the export lays it out.
        for (std::size_t r = 1; r < std::min(antes.size(), qv4z::kRegistrosArchivoHost); ++r) {
            qv4z::Valor guardado = despues[r];
            if (qv4z::nombresRegistrosArchivoHost[r] == std::string_view("datosAnalisis")) {
                ASSERT_EQ(guardado.size(), 4u);
                EXPECT_TRUE(guardado[3].esNone());
                guardado = qv4z::Valor::lista({guardado[0], guardado[1], guardado[2]});
            }
            pruebas::diferenciasHost(antes[r], guardado, qv4z::nombresRegistrosArchivoHost[r],
                                     cambios);
        }
        EXPECT_TRUE(cambios.empty()) << cambios.size() << " cambios, el primero " << cambios[0];
    }
}

TEST_F(IdaYVueltaAnfitrion, LasMuestras) {
    for (const char* muestra : {"bloque-viviendas-medina-del-campo.qiv", "oficinas-madrid.qiv"}) {
        SCOPED_TRACE(muestra);
        auto p = Proyecto::crear();
        importarDeArchivoQiv(*p, pruebas::muestraQiv(muestra));
        comparar(*p);
    }
}

TEST_F(IdaYVueltaAnfitrion, RegistrosPorPalabraClaveConEleccionesVacias) {
    auto p = conRegistrosPorPalabraClave();
    comparar(*p);
}

TEST_F(IdaYVueltaAnfitrion, EnvolventePorPalabraClave) {
    auto p = conEnvolventePorPalabraClave();
    comparar(*p);
}

// A record that cannot go out is named to the user, and only it is missing
// on the way back.
TEST_F(IdaYVueltaAnfitrion, UnRegistroQueNoSaleSeNombraYLosDemasVuelven) {
    auto p = conRegistrosPorPalabraClave();
    std::shared_ptr<modelo::Model> luz;
    for (const auto& r : p->relacionados("instalaciones"))
        if (r->getText("nombre") == "Iluminación estimada") luz = r;
    ASSERT_TRUE(luz);
    luz->set("superficie", 0.0);
    auto vuelta = deVuelta(*p);
    const auto avisos = avisosExportacion(*p);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("«Iluminación estimada»"), std::string::npos) << avisos[0];
    luz->delete_();
    Comparacion c;
    c.avisos = avisosGuardado(*p);
    c.registros(*p, *vuelta, "Proyecto");
    for (const auto& d : c.diferencias) ADD_FAILURE() << d;
}

// The export's steps called one by one leave the snapshot as the whole export does.
TEST_F(IdaYVueltaAnfitrion, LosPasosUnoAUnoDanLoMismoQueLaExportacion) {
    auto p = conRegistrosPorPalabraClave();
    p->exportarAAplicacionQiv();
    const fs::path entera = carpeta_.ruta() / "entera.qiv";
    p->qiv()->saveQiv(entera);

    // The snapshot holds the sample as read; the steps add the new records.
    auto q = conRegistrosPorPalabraClave();
    for (auto paso : {exportarAAplicacionDatosAdmin, exportarAAplicacionQivDatosGenerales,
                      exportarAAplicacionQivPatronesSombra, exportarAAplicacionQivCerramientos,
                      exportarAAplicacionQivHuecos, exportarAAplicacionQivPuentesTermicos,
                      exportarAAplicacionQivZonas, exportarAAplicacionQivInstalaciones})
        paso(*q);
    const fs::path porPasos = carpeta_.ruta() / "pasos.qiv";
    q->qiv()->saveQiv(porPasos);
    auto a = Proyecto::crear(), b = Proyecto::crear();
    importarDeArchivoQiv(*a, entera);
    importarDeArchivoQiv(*b, porPasos);
    Comparacion c;
    c.registros(*a, *b, "Proyecto");
    for (const auto& d : c.diferencias) ADD_FAILURE() << d;
    EXPECT_TRUE(avisosExportacion(*p).empty());
    EXPECT_TRUE(avisosExportacion(*q).empty());
    EXPECT_EQ(avisosGuardado(*q), avisosGuardado(*p));
}

// The read-out of an export's set-aside records follows the export's steps
// (project, administrative, client and certifier data, elements, openings,
// bridges, zones, installations, then a set's services measure), and each
// record's errors are those it has when read, not when exported.
TEST_F(IdaYVueltaAnfitrion, LosErroresDeLaExportacionSiguenLosPasosYSeTomanAlLeer) {
    auto p = Proyecto::crear();
    importarDeArchivoQiv(*p, pruebas::muestraQiv());
    const auto primero = [&](const char* relacion) { return p->relacionados(relacion).at(0); };
    // Listed in the reverse order of the steps: the read-out must not follow it.
    auto conjunto = std::dynamic_pointer_cast<ConjuntoMedidaMejora>(primero("conjuntos"));
    ASSERT_TRUE(conjunto && conjunto->get_medidaMejora_instalaciones());
    const std::shared_ptr<modelo::Model> instalacionMedida =
        conjunto->get_medidaMejora_instalaciones()->relacionados("instalaciones").at(0);
    instalacionMedida->set("nombre", "");
    auto instalacion = primero("instalaciones");
    instalacion->set("nombre", "");
    const std::shared_ptr<modelo::Model> zona =
        modelo::crear<Zona>({{"proyecto", p}, {"nombre", "Sin superficie"}});
    auto puente = primero("puentesTermicos");
    puente->set("longitud", -1.0);
    auto hueco = primero("huecos");
    hueco->set("longitud", -1.0);
    auto elemento = primero("cerramientos");
    elemento->set("nombre", "");
    for (const char* datos : {"datosCertificador", "datosCliente", "datosAdministrativos"})
        p->relacionado(datos)->set("codigoPostal", "474000");
    p->set("HE4", "IX");

    p->exportarAAplicacionQiv();
    const std::vector<std::shared_ptr<modelo::Model>> esperados{
        p,
        p->relacionado("datosAdministrativos"),
        p->relacionado("datosCliente"),
        p->relacionado("datosCertificador"),
        elemento,
        hueco,
        puente,
        zona,
        instalacion,
        instalacionMedida};
    auto errores = getErroresExportacion(*p);
    ASSERT_EQ(errores.size(), esperados.size());
    for (std::size_t i = 0; i < errores.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(errores[i].registro, esperados[i]);
        EXPECT_EQ(errores[i].clase, &esperados[i]->clase());
        EXPECT_FALSE(errores[i].errores.empty());
    }
    EXPECT_TRUE(errores[4].errores.count("nombre"));
    EXPECT_TRUE(errores[5].errores.count("longitud"));

    // Mended after the export: still listed (it was left out), with no error now;
    // broken in another way: the map says how it is now.
    elemento->set("nombre", "Fachada Norte");
    hueco->set("longitud", 1.0);
    hueco->set("altura", -1.0);
    errores = getErroresExportacion(*p);
    ASSERT_EQ(errores.size(), esperados.size());
    EXPECT_TRUE(errores[4].errores.empty());
    EXPECT_NE(textoErrorExportacion(errores[4]).find("no ha pasado sus comprobaciones"),
              std::string::npos);
    EXPECT_FALSE(errores[5].errores.count("longitud"));
    EXPECT_TRUE(errores[5].errores.count("altura"));
    // Reading changes nothing; the next export starts a new list.
    EXPECT_EQ(p->erroresExportacion.size(), esperados.size());
    for (const char* datos : {"datosCertificador", "datosCliente", "datosAdministrativos"})
        p->relacionado(datos)->set("codigoPostal", "47400");
    p->set("HE4", "II");
    hueco->set("altura", 1.0);
    for (const auto& r : {puente, zona, instalacion, instalacionMedida}) r->delete_();
    p->exportarAAplicacionQiv();
    EXPECT_TRUE(getErroresExportacion(*p).empty());
}

}  // namespace
