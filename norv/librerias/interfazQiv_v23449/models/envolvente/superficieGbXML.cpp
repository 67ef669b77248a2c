// The gbXML Surface of an opaque element. The writer first works out every
// value it needs (sides, azimuth, openings' rectangles) and fails before
// writing; then it draws the origin, builds the Surface apart and appends it
// whole, so a failing opening leaves nothing of its wall either.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/superficieGbXML.h"

#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/huecosInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

namespace {

using Punto = std::array<double, 3>;
using Medida = std::optional<double>;

// Openings start this far along the wall and above its origin, and keep this gap.
constexpr double kMargenHueco = 0.05;

// `FachadaExteriorDefecto 12 "Fachada sur"`: what names the element in errors.
std::string nombreElemento(const modelo::Model& r) {
    const modelo::Dato& n = r.get("nombre");
    std::string nombre;
    if (n.esValor() && !n.valor().esNone()) nombre = n.valor().str();
    return r.nombreClase() + " " + std::to_string(r.id()) + " \"" + nombre + "\"";
}

class FalloSuperficie {
  public:
    explicit FalloSuperficie(const Cerramiento& c) : c_(c) {}
    [[noreturn]] void operator()(const std::string& motivo) const {
        throw ErrorGbXML("superficie gbXML de " + nombreElemento(c_) + ": " + motivo);
    }

  private:
    const Cerramiento& c_;
};

// A value as the user wrote it: a text in quotes, anything else as read.
std::string citado(const modelo::Dato& d) {
    if (d.esValor() && d.valor().esTexto()) return "\"" + d.valor().str() + "\"";
    return d.reprEnMensaje();
}

bool dado(const Medida& x) {
    return x && *x != 0.0;
}

// A field that is unset or a finite number; anything else is a fault of `quien`.
Medida numero(const modelo::Model& r, const char* campo, const FalloSuperficie& fallo,
              const std::string& quien = "") {
    const modelo::Dato& d = r.get(campo);
    if (d.esNone()) return std::nullopt;
    if (d.esValor() && d.valor().esNumero() && std::isfinite(d.valor().comoFloat()))
        return d.valor().comoFloat();
    fallo(quien + "\"" + campo + "\" = " + citado(d) + " no es un número");
}

// `negativo` names the value in the error, as "superficie negativa".
double raiz(double x, const char* negativo, const FalloSuperficie& fallo,
            const std::string& quien = "") {
    if (x < 0) fallo(quien + negativo + " (" + qv4z::textoNumero(x) + ") sin raíz cuadrada");
    return std::sqrt(x);
}

std::string texto(double x) {
    return qv4z::textoDecimalLlano(x);
}

int azimutDe(const Cerramiento& c, const FalloSuperficie& fallo) {
    const modelo::Dato& o = c.get("orientacion");
    if (o.esValor() && o.valor().esTexto())
        if (const int* a = diccAzimuth().buscar(o.valor().comoTexto())) return *a;
    if (o.esNone()) fallo("sin orientación");
    fallo("orientación " + citado(o) + " fuera de las ocho");
}

// An opening's rectangle on its wall, before it is placed.
struct RectanguloHueco {
    std::shared_ptr<Hueco> hueco;
    double ancho;  // the opening writer's width times √multiplier
    double alto;
};

// Each opening sized as its own writer writes it (its sides, else √area for
// both; a size it lacks is 0), scaled by the root of its multiplier.
std::vector<RectanguloHueco> rectangulosHuecos(const Cerramiento& c, const FalloSuperficie& fallo) {
    std::vector<RectanguloHueco> res;
    for (const auto& r : c.huecosPropios()) {
        auto h = std::dynamic_pointer_cast<Hueco>(r);
        if (!h) continue;
        const std::string quien = nombreParaMensaje(*h) + ": ";
        const Medida l = numero(*h, "longitud", fallo, quien),
                     a = numero(*h, "altura", fallo, quien),
                     s = numero(*h, "superficie", fallo, quien),
                     m = numero(*h, "multiplicador", fallo, quien);
        double ancho = dado(l) ? *l : 0.0, alto = dado(a) ? *a : 0.0;
        if (!dado(l) && !dado(a) && dado(s))
            ancho = alto = raiz(*s, "superficie negativa", fallo, quien);
        // An unset multiplier is its field's default, one opening.
        const double escala = raiz(m ? *m : 1.0, "multiplicador negativo", fallo, quien);
        res.push_back({h, ancho * escala, alto * escala});
    }
    return res;
}

// What the element gives the document, worked out before anything is written.
struct Plan {
    std::optional<int> azimut;
    double c = 1.0, s = 0.0;  // the vertical outline's direction
    Medida ancho, alto;       // Width and Height texts' values
    Medida ladoL, ladoH;      // the outline's sides; none: no outline
    std::vector<RectanguloHueco> huecos;
};

Plan planificar(const Cerramiento& c, const FormaSuperficieGbXML& forma, bool colocar,
                const FalloSuperficie& fallo) {
    Plan p;
    if (forma.azimut == AzimutSuperficie::Orientacion) p.azimut = azimutDe(c, fallo);
    if (forma.azimut == AzimutSuperficie::Fijo) p.azimut = forma.azimutFijo;
    const double radianes = p.azimut.value_or(0) * (std::numbers::pi / 180.0);
    p.c = qv4z::redondear(std::cos(radianes), 8);
    p.s = qv4z::redondear(std::sin(radianes), 8);

    const Medida longitud = numero(c, "longitud", fallo), altura = numero(c, "altura", fallo),
                 superficie = numero(c, "superficie", fallo);
    // The sides as derived: a square of the area when neither side is given.
    Medida l = longitud, a = altura;
    const bool deArea = dado(superficie) && !dado(altura) && !dado(longitud);
    if (deArea) l = a = raiz(*superficie, "superficie negativa", fallo);
    if (dado(l)) p.ancho = deArea && forma.ladosDeAreaRedondeados ? qv4z::redondear(*l, 2) : *l;
    if (dado(a)) p.alto = deArea && forma.ladosDeAreaRedondeados ? qv4z::redondear(*a, 2) : *a;

    if (forma.huecos) p.huecos = rectangulosHuecos(c, fallo);
    if (!colocar) return p;
    auto oArea = [&](const Medida& lado) -> Medida {
        if (dado(lado)) return lado;
        if (!superficie) return std::nullopt;
        return raiz(*superficie, "superficie negativa", fallo);
    };
    switch (forma.lados) {
        case LadosContorno::LongitudOArea:
            p.ladoL = oArea(l);
            p.ladoH = a;
            break;
        case LadosContorno::CadaUnoOArea:
            p.ladoL = oArea(l);
            p.ladoH = oArea(a);
            break;
        case LadosContorno::Derivados:
            p.ladoL = l;
            p.ladoH = a;
            break;
        case LadosContorno::AmbosDados:
            if (dado(l) && dado(a)) p.ladoL = l, p.ladoH = a;
            break;
    }
    if (!p.ladoL || !p.ladoH) p.ladoL.reset(), p.ladoH.reset();
    return p;
}

pugi::xml_node hijo(pugi::xml_node padre, const char* nombre, const std::string& t) {
    pugi::xml_node n = padre.append_child(nombre);
    n.text().set(t.c_str());
    return n;
}

void punto(pugi::xml_node padre, const Punto& v) {
    pugi::xml_node p = padre.append_child("CartesianPoint");
    for (double x : v) hijo(p, "Coordinate", texto(x));
}

std::array<Punto, 4> esquinas(const FormaSuperficieGbXML& forma, const Plan& p, const Punto& o) {
    const double L = *p.ladoL, H = *p.ladoH;
    const auto [x, y, z] = o;
    switch (forma.contorno) {
        case ContornoSuperficie::Vertical: {
            const double x2 = x + L * p.c, y2 = y + L * p.s;
            return {{{x, y, z}, {x2, y2, z}, {x2, y2, z + H}, {x, y, z + H}}};
        }
        case ContornoSuperficie::HorizontalPrimeroX:
            return {{{x, y, z}, {x + L, y, z}, {x + L, y + H, z}, {x, y + H, z}}};
        case ContornoSuperficie::HorizontalPrimeroY:
            break;
    }
    return {{{x, y, z}, {x, y + H, z}, {x + L, y + H, z}, {x + L, y, z}}};
}

// Side by side along (c, s) from 0.05 m past the origin and 0.05 m above it,
// 0.05 m apart; each opening writes its own Opening with the four corners.
void escribirHuecos(pugi::xml_node superficie, const Plan& p, const Punto& o) {
    double x = o[0] + (kMargenHueco * p.c), y = o[1] + (kMargenHueco * p.s);
    const double z = o[2] + kMargenHueco;
    for (const RectanguloHueco& r : p.huecos) {
        const double x2 = x + (r.ancho * p.c), y2 = y + (r.ancho * p.s), z2 = z + r.alto;
        r.hueco->exportarAGbXML(superficie, true,
                                {{x, y, z}, {x2, y2, z}, {x2, y2, z2}, {x, y, z2}});
        x = x + (kMargenHueco + r.ancho) * p.c;
        y = y + (kMargenHueco + r.ancho) * p.s;
    }
}

// The element's Surface, with its openings, under `padre`.
void escribirSuperficieYHuecos(pugi::xml_node padre, Cerramiento& c,
                               const FormaSuperficieGbXML& forma, const Plan& p, bool colocar,
                               const FalloSuperficie& fallo) {
    pugi::xml_node s = padre.append_child("Surface");
    s.append_attribute("surfaceType") = forma.surfaceType;
    s.append_attribute("id") = ("Surface_" + std::to_string(c.id())).c_str();
    s.append_attribute("constructionIdRef") =
        (c.nombreClase() + "_" + std::to_string(c.id())).c_str();
    if (forma.expuestaAlSol) s.append_attribute("exposedToSun") = "true";
    pugi::xml_node nombre = s.append_child("Name");
    if (const modelo::Dato& n = c.get("nombre"); n.esValor() && !n.valor().esNone())
        nombre.text().set(n.valor().str().c_str());
    if (auto z = c.zona())
        s.append_child("AdjacentSpaceId").append_attribute("spaceIdRef") = idGbXMLZona(*z).c_str();
    pugi::xml_node g = s.append_child("RectangularGeometry");
    if (p.azimut) hijo(g, "Azimuth", std::to_string(*p.azimut));
    hijo(g, "Tilt", forma.tilt);
    if (p.ancho) hijo(g, "Width", texto(*p.ancho));
    if (p.alto) hijo(g, "Height", texto(*p.alto));

    Punto o{};
    if (forma.sorteoSiempre || colocar)
        for (double& x : o) x = uniform(0, 100);
    try {
        escribirHuecos(s, p, o);
    } catch (const std::exception& e) {
        fallo(e.what());
    }
    if (colocar && p.ladoL) {
        punto(g, o);
        pugi::xml_node loop = s.append_child("PlanarGeometry").append_child("PolyLoop");
        for (const Punto& v : esquinas(forma, p, o)) punto(loop, v);
    }
}

}  // namespace

void escribirSuperficieGbXML(Cerramiento& c, pugi::xml_node elementoPadre,
                             const FormaSuperficieGbXML& forma) {
    const FalloSuperficie fallo(c);
    const bool colocar = ponCoordenadasAleatorias;
    const Plan p = planificar(c, forma, colocar, fallo);
    escribirEntero(elementoPadre, [&](pugi::xml_node padre) {
        escribirSuperficieYHuecos(padre, c, forma, p, colocar, fallo);
    });
}

}  // namespace norv::interfazQiv
