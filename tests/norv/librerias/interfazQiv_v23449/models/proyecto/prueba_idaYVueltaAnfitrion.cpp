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
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "tests/comun/entornoPrueba.h"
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

// What the host's rows have no place for, by class: a known floor on the
// ground goes out as an estimated slab of known resistance, and a known
// partition's row holds its mass as the host reads it (vertical ones only
// its class), which the reader does not take back.
struct NoLlevado {
    const char* clase;
    const char* campo;  // nullptr: the class itself comes back as another
};
const NoLlevado kNoLlevados[] = {
    {"SueloTerrenoConocido", nullptr},
    {"ParticionInteriorConocida", "masaM2Conocida"},
    {"ParticionHorizontalSuperiorConocida", "masaM2Conocida"},
    {"ParticionHorizontalInferiorConocida", "masaM2Conocida"},
    // Only a cooling-only row gives the heat pump's kind.
    {"BombaDeCalorEstimada", "tipoBombaDeCalor"},
};
bool noLlevado(const modelo::Model& r, const char* campo) {
    for (const auto& n : kNoLlevados) {
        const modelo::Clase* c = modelo::Clase::buscar(n.clase);
        if (c && r.esInstanciaDe(*c) &&
            (n.campo == nullptr || (campo && std::string(n.campo) == campo)))
            return true;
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
    std::vector<std::string> diferencias;

    void registros(const modelo::Model& a, const modelo::Model& b, const std::string& ruta) {
        if (noLlevado(a, nullptr)) return;
        if (a.nombreClase() != b.nombreClase()) {
            diferencias.push_back(ruta + ": " + a.nombreClase() + " / " + b.nombreClase());
            return;
        }
        for (const auto& campo : a.clase().campos()) {
            const std::string n = campo.nombre();
            if (kNoComparados.count(n) || noLlevado(a, n.c_str())) continue;
            if (!mismoValor(a.get(n), b.get(n)))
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
    c.registros(*p, *vuelta, "Proyecto");
    for (const auto& d : c.diferencias) ADD_FAILURE() << d;
}

// The export's steps called one by one leave the snapshot as the whole export does.
TEST_F(IdaYVueltaAnfitrion, LosPasosUnoAUnoDanLoMismoQueLaExportacion) {
    auto p = conRegistrosPorPalabraClave();
    p->exportarAAplicacionQiv();
    const fs::path entera = carpeta_.ruta() / "entera.qiv";
    p->qiv()->saveQiv(entera);
    const auto errores = p->erroresExportacion;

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
    EXPECT_TRUE(errores.empty());
    EXPECT_TRUE(q->erroresExportacion.empty());
}

}  // namespace
