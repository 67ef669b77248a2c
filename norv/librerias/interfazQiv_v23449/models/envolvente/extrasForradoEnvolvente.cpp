// The insulation mixin's operations: the dispatch by contact, kind, mode and
// space type, and each rule on the element's records. Every number is worked
// out (extrasForradoEnvolventeFisica.cpp) before the element is converted or
// written.
#include "norv/librerias/interfazQiv_v23449/models/envolvente/extrasForradoEnvolvente.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/fachadasCubiertas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/particiones.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/sistemaConstructivoCerramiento.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/suelos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/Envolvente/apendiceE.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;
namespace ae = qv4z::Envolvente::apendiceE;
using Resultado = std::shared_ptr<Cerramiento>;

constexpr const char* kDefecto = "Por defecto";
constexpr const char* kEstimadas = "Estimadas";
constexpr const char* kConocidas = "Conocidas";
constexpr const char* kCamara = "Cámara Sanitaria";
constexpr const char* kGaraje = "Garaje/espacio enterrado";
constexpr const char* kLocal = "Local en superficie";

constexpr double kProfundidadSomera = 0.5;       // m: slabs up to it keep the insulation apart
constexpr double kDensidadTierra = 1800.0;       // kg/m³ of that soil
constexpr double kLambdaAislanteSolera = 0.046;  // W/(m·K) of slab insulation given by thickness
// The bare slab's resistance and the unknown insulation's, as the estimated
// slab's own calculation takes them (m²·K/W).
constexpr double kRForjadoDesnudo = 0.12;
constexpr double kRAislanteNoConocido = 0.5;

bool es(const modelo::Model& c, const char* campo, const char* texto) {
    return c.get(campo) == modelo::Dato(texto);
}

std::string nombreDe(const modelo::Model& c) {
    return c.getText("nombre");
}

[[noreturn]] void fallar(const Cerramiento& c, const std::string& motivo) {
    throw ErrorAislamiento("No se puede aislar el cerramiento " + nombreDe(c) + ": " + motivo);
}

// The arithmetic of a rule; a bad value becomes an error naming the element.
template <class F>
auto calcular(const Cerramiento& c, F&& f) {
    try {
        return f();
    } catch (const std::domain_error& e) {
        fallar(c, e.what());
    }
}

double numero(const Cerramiento& c, const char* campo) {
    if (auto x = c.getFloatOpt(campo)) return *x;
    fallar(c, std::string("no tiene ") + campo);
}

double resistenciaCapa(const Cerramiento& c, double espesor, double conductividad) {
    return calcular(c, [&] { return forrado::resistenciaCapa(espesor, conductividad); });
}

Resultado elMismo(Cerramiento& c) {
    return std::dynamic_pointer_cast<Cerramiento>(c.shared_from_this());
}

Resultado conocido(Cerramiento& c) {
    auto n = c.convertirACerramientoConocido();
    if (!n) fallar(c, "su clase no se convierte a valores conocidos");
    return n;
}

// The element as a known one carrying the new U (and mass, when the rule gives one).
Resultado conocido(Cerramiento& c, double u, std::optional<double> masa = std::nullopt) {
    auto n = conocido(c);
    n->set("uConocida", u);
    if (masa) n->set("masaM2Conocida", *masa);
    return n;
}

template <class T>
T& comoClase(Cerramiento& c) {
    auto* t = dynamic_cast<T*>(&c);
    if (!t) fallar(c, "su clase " + c.nombreClase() + " no admite esta regla");
    return *t;
}

std::shared_ptr<Proyecto> proyectoDe(const Cerramiento& c) {
    auto p = c.proyecto();
    if (!p) fallar(c, "no tiene proyecto");
    return p;
}

bool periodoAnterior(const Cerramiento& c) {
    return registroDe<DatosGenerales>(*proyectoDe(c), "datosGenerales")
               .getText("normativaVigente") == "Anterior";
}

std::shared_ptr<SistemaConstructivo> construccion(const Cerramiento& c, const char* campo) {
    auto s = c.getRegistro<SistemaConstructivo>(campo);
    if (!s) fallar(c, std::string("no tiene ") + campo);
    return s;
}

bool porValor(const Cerramiento& c) {
    return c.get("UparticionConocidaDefinidaPorTransmitanciaTermica").verdad();
}

// The host tables' estimated entry for the element's type and contact.
qv4z::Envolvente::tablasValores::PropiedadesTermicas tablaEstimada(const Cerramiento& c,
                                                                   const Valor& datos) {
    return qv4z::Envolvente::tablasValores::tablasValores(
        valorDe(c, "tipo"), valorDe(c, "enContactoCon"), datos, Valor("Estimado"));
}

// The insulation's own resistance of an estimated wall or roof given by type,
// thickness and conductivity: what the tables give with it less what they give
// bare, so that the wall's or slab's own layers are not counted twice once it
// is stored as an insulation resistance.
double resistenciaAislanteDeTabla(const Cerramiento& c, const Valor& conAislante,
                                  const Valor& sinAislante) {
    const double u1 = tablaEstimada(c, conAislante).UCerramiento;
    const double u0 = tablaEstimada(c, sinAislante).UCerramiento;
    if (!(u1 > 0.0) || !(u0 > 0.0)) fallar(c, "la U de las tablas es cero");
    return 1.0 / u1 - 1.0 / u0;
}

// The insulation data an estimated element adds to; a missing figure fails.
void exigirDatosAislamiento(const Cerramiento& c) {
    if (c.get("definidoPorTipoAislamiento").verdad())
        (void)numero(c, "espesorAislamiento");
    else
        (void)numero(c, "resistenciaAislamiento");
}

// The element's present U, read once; it must be a number above 0.
double uActual(Cerramiento& c) {
    const double U = c.U();
    calcular(c, [&] { return forrado::uConCapa(U, 0.0); });
    return U;
}

// A known element that gives up its layers: from now on its known values hold.
void dejarCapas(Cerramiento& c, double masa) {
    c.set("definidoPorCapas", false);
    c.set("masaM2Conocida", masa);
}

// --- slabs on the ground

bool somera(const Cerramiento& c) {
    const auto z = c.getFloatOpt("profundidad");
    return !z || *z <= kProfundidadSomera;
}

// The resistance the estimated slab's own calculation gives its insulation
// (shallow) or its slab (deep) now.
double resistenciaPreviaSolera(const Cerramiento& c) {
    const bool poca = somera(c);
    if (!c.get("tieneAislamiento").verdad()) return poca ? 0.0 : kRForjadoDesnudo;
    if (es(c, "modoDefinirResistencia", "No conocida")) return kRAislanteNoConocido;
    if (c.get("definidoPorEspesorAislamiento").verdad())
        return numero(c, "espesorAislamiento") / kLambdaAislanteSolera +
               (poca ? 0.0 : kRForjadoDesnudo);
    return numero(c, poca ? "resistenciaAislamiento" : "resistenciaForjado");
}

// --- partitions

double superficie(const Cerramiento& c) {
    return numero(c, "superficie");
}

// The default and known partitions' factor before insulation, by the project's code.
forrado::FactorCaso1 factorCaso1Proyecto(const Cerramiento& c) {
    return periodoAnterior(c) ? forrado::FactorCaso1{"Ninguno", 1}
                              : forrado::FactorCaso1{"AisladoParticion", 0};
}

// After insulation the space's ventilation stays what it was; the partition is
// insulated unless the layer adds nothing.
forrado::FactorCaso1 factorDespues(const forrado::FactorCaso1& antes, const std::string& aislado,
                                   double Rn) {
    return {Rn == 0.0 ? antes.caso : aislado, antes.indiceVentilacion};
}

// New U of a default or known partition beside or under an unheated space.
double uCaso1DefectoOConocida(const Cerramiento& c, double U, double Rn) {
    const double A = superficie(c);
    const auto antes = factorCaso1Proyecto(c);
    return calcular(c, [&] {
        const double up = forrado::uParticionDetras(A, A, U, antes);
        return forrado::uCaso1ConCapa(A, A, up, factorDespues(antes, "AisladoParticion", Rn), Rn);
    });
}

// The buried space under a default or known partition: its own area, the
// project's storey height and the code's ventilation.
forrado::EspacioEnterrado espacioProyecto(const Cerramiento& c) {
    const double A = superficie(c);
    const auto altura = proyectoDe(c)->getFloatOpt("alturaMediaLibre");
    if (!altura) fallar(c, "su proyecto no tiene altura media libre");
    return {A, A, A * *altura, periodoAnterior(c) ? 1 : 0};
}

double bCamaraCuadrada(const Cerramiento& c) {
    const double A = superficie(c);
    return calcular(c, [&] { return forrado::dimensionCaracteristica(A, 4.0 * std::sqrt(A)); });
}

// The new U on the known element that carries it: a known element keeps it,
// a default or estimated one is replaced by its known conversion first.
Resultado guardarU(Cerramiento& c, double nuevaU) {
    if (es(c, "modoDefinicionU", kConocidas)) {
        c.set("uConocida", nuevaU);
        return elMismo(c);
    }
    return conocido(c, nuevaU);
}

// The known element carrying 1/(1/U + Rn) to 2 decimals, U its present one.
Resultado conocidoConCapa(Cerramiento& c, double e, double k) {
    const double Rn = resistenciaCapa(c, e, k);
    const double U = uActual(c);
    return conocido(c, calcular(c, [&] { return forrado::uTerrenoConocidoConCapa(U, Rn); }));
}

// A default or known floor over a crawl space, taken as a square: to 2 decimals.
double uCamaraCuadradaConCapa(Cerramiento& c, double e, double k) {
    const double Rn = resistenciaCapa(c, e, k);
    const double B = bCamaraCuadrada(c);
    const double U = uActual(c);
    return calcular(c, [&] {
        return qv4z::redondear(
            forrado::uCamaraConCapa(B, forrado::busquedaResistenciaCamara(B, U), Rn), 2);
    });
}

// A default or known floor over a buried space of the project's height: to 2 decimals.
double uGarajeProyectoConCapa(Cerramiento& c, double e, double k) {
    const double Rn = resistenciaCapa(c, e, k);
    const auto espacio = espacioProyecto(c);
    const double U = uActual(c);
    return calcular(c, [&] {
        const double up = forrado::busquedaUparticionGaraje(espacio, U);
        return qv4z::redondear(forrado::uGarajeConCapa(espacio, up, Rn), 2);
    });
}

// The partition's own U given in an estimated partition: by value, or its
// construction's with the surface resistances of `posicion`.
double upConocidaEstimada(const Cerramiento& c, const char* posicion) {
    if (porValor(c)) return numero(c, "UParticionConocida");
    return ae::particionesInterioresResistencias(
        uSistemaConstructivo(*construccion(c, "sistemaConstructivoParticion")), posicion);
}

}  // namespace

// --- entry and outside air ----------------------------------------------------------------

Resultado AnadirAislamientoACerramiento::anadirAislamientoACerramiento(double e, double k) {
    Cerramiento& c = elementoAislado();
    if (es(c, "enContactoCon", "aire")) return anadirAislamiento_cerramientoContactoAire(e, k);
    if (es(c, "enContactoCon", "terreno"))
        return anadirAislamiento_cerramientoContactoTerreno(e, k);
    if (es(c, "enContactoCon", "horizontal superior"))
        return anadirAislamiento_particionInteriorHorizontalSuperior(e, k);
    if (es(c, "enContactoCon", "horizontal inferior"))
        return anadirAislamiento_particionInteriorHorizontalInferior(e, k);
    if (es(c, "enContactoCon", "vertical"))
        return anadirAislamiento_particionInteriorVertical(e, k);
    return elMismo(c);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_cerramientoContactoAire(double e,
                                                                                   double k) {
    Cerramiento& c = elementoAislado();
    const double Rn = resistenciaCapa(c, e, k);
    const double U = uActual(c);
    const double nuevaU = calcular(c, [&] { return forrado::uAireConCapa(U, Rn); });
    if (es(c, "modoDefinicionU", kDefecto) || es(c, "modoDefinicionU", kEstimadas)) {
        return conocido(c, nuevaU);
    }
    if (c.get("definidoPorCapas").verdad()) {
        auto s = construccion(c, "sistemaConstructivo");
        dejarCapas(c, masaM2SistemaConstructivo(*s));
    }
    c.set("uConocida", nuevaU);
    return elMismo(c);
}

// --- against the ground ---------------------------------------------------------------------

Resultado AnadirAislamientoACerramiento::anadirAislamiento_cerramientoContactoTerreno(double e,
                                                                                      double k) {
    Cerramiento& c = elementoAislado();
    using Regla = Resultado (AnadirAislamientoACerramiento::*)(double, double);
    struct Fila {
        const char* tipo;
        const char* modo;
        Regla regla;
    };
    using A = AnadirAislamientoACerramiento;
    static const Fila kFilas[] = {
        {"Fachada", kDefecto, &A::anadirAislamiento_terreno_fachadaDefecto},
        {"Cubierta", kDefecto, &A::anadirAislamiento_terreno_cubiertaDefecto},
        {"Suelo", kDefecto, &A::anadirAislamiento_terreno_sueloDefecto},
        {"Fachada", kEstimadas, &A::anadirAislamiento_terreno_fachadaEstimadas},
        {"Cubierta", kEstimadas, &A::anadirAislamiento_terreno_cubiertaEstimada},
        {"Suelo", kEstimadas, &A::anadirAislamiento_terreno_sueloEstimadas},
        {"Cubierta", kConocidas, &A::anadirAislamiento_terreno_cubiertaConocida},
        // Known walls and slabs take the layer as the known roof does.
        {"Fachada", kConocidas, &A::anadirAislamiento_terreno_cubiertaConocida},
        {"Suelo", kConocidas, &A::anadirAislamiento_terreno_cubiertaConocida},
    };
    for (const Fila& f : kFilas)
        if (es(c, "tipo", f.tipo) && es(c, "modoDefinicionU", f.modo))
            return (this->*f.regla)(e, k);
    fallar(c, "no hay regla para " + c.get("tipo").reprEnMensaje() + " en modo " +
                  c.get("modoDefinicionU").reprEnMensaje());
}

// A default wall, roof or slab against the ground: the default tables' U
// stands for what is there, and the layer adds its resistance to it as on a
// known element, so that no layer can raise it. Rebuilding the element from
// the layer alone dropped what the tables' U stood for and gave a higher U to
// thin layers.
Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_fachadaDefecto(double e,
                                                                                  double k) {
    return conocidoConCapa(elementoAislado(), e, k);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_fachadaEstimadas(double e,
                                                                                    double k) {
    Cerramiento& c = elementoAislado();
    auto& fachada = comoClase<CerramientoEstimado>(c);
    const double Rn = resistenciaCapa(c, e, k);
    std::optional<double> previa;
    if (c.get("tieneAislamiento").verdad()) {
        exigirDatosAislamiento(c);
        previa = c.get("definidoPorTipoAislamiento").verdad()
                     ? resistenciaAislanteDeTabla(c, fachada.arrayDatosAislamiento(),
                                                  Valor::lista({false, Valor::lista()}))
                     : numero(c, "resistenciaAislamiento");
    }
    const double Rt = calcular(c, [&] { return forrado::resistenciaConCapa(previa, Rn); });
    c.set("tieneAislamiento", true);
    c.set("definidoPorTipoAislamiento", false);
    c.set("resistenciaAislamiento", Rt);
    return elMismo(c);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_cubiertaDefecto(double e,
                                                                                   double k) {
    return conocidoConCapa(elementoAislado(), e, k);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_cubiertaEstimada(double e,
                                                                                    double k) {
    Cerramiento& c = elementoAislado();
    auto& cubierta = comoClase<CerramientoEstimado>(c);
    const double Rn = resistenciaCapa(c, e, k);
    double Ri = 0.0;
    if (c.get("tieneAislamiento").verdad()) {
        exigirDatosAislamiento(c);
        const Valor A = cubierta.arrayDatosAislamiento()[1];
        Ri = resistenciaAislanteDeTabla(c, Valor::lista({A}), Valor::lista({Valor::lista({0.0})}));
    }
    const double espesor = numero(c, "espesorCapaProteccionTierra");
    const auto v = tablaEstimada(c, Valor::lista({Valor::lista({Ri + Rn})}));
    const double u = qv4z::redondear(ae::cubiertaTerreno(v.UCerramiento, espesor), 2);
    const double masa = v.densidadCerramiento + kDensidadTierra * espesor;
    return conocido(c, u, masa);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_cubiertaConocida(double e,
                                                                                    double k) {
    Cerramiento& c = elementoAislado();
    const double Rn = resistenciaCapa(c, e, k);
    // A roof (or wall) given by layers gives them up, keeping their mass, so that
    // the new known U is the one its calculation uses.
    const bool capas = c.get("definidoPorCapas").verdad();
    const double U = uActual(c);
    const std::optional<double> masa = capas ? std::optional(c.masaM2()) : std::nullopt;
    const double nuevaU = calcular(c, [&] { return forrado::uTerrenoConocidoConCapa(U, Rn); });
    if (masa) dejarCapas(c, *masa);
    c.set("uConocida", nuevaU);
    return elMismo(c);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_sueloDefecto(double e,
                                                                                double k) {
    return conocidoConCapa(elementoAislado(), e, k);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_terreno_sueloEstimadas(double e,
                                                                                  double k) {
    Cerramiento& c = elementoAislado();
    // The known slab carries the estimated mode text of its host form.
    if (dynamic_cast<CerramientoConocido*>(&c))
        return anadirAislamiento_terreno_cubiertaConocida(e, k);
    (void)comoClase<SueloTerrenoEstimado>(c);
    const double Rn = resistenciaCapa(c, e, k);
    const double Ra = resistenciaPreviaSolera(c);
    const double Rt = calcular(c, [&] { return forrado::resistenciaConCapa(Ra, Rn); });
    const bool sinTipo =
        !c.get("tieneAislamiento").verdad() || !c.getValor("tipoInstalacionAislamiento").esTexto();
    c.set("tieneAislamiento", true);
    c.set("modoDefinirResistencia", "Conocida");
    c.set("definidoPorEspesorAislamiento", false);
    if (somera(c)) {
        // A slab insulated for the first time takes the layer over all of it.
        if (sinTipo) c.set("tipoInstalacionAislamiento", "Continuo");
        c.set("resistenciaAislamiento", Rt);
    } else {
        c.set("tipoInstalacionAislamiento", "Continuo");
        c.set("resistenciaForjado", Rt);
    }
    return elMismo(c);
}

// --- partitions with the unheated space below -----------------------------------------------

Resultado AnadirAislamientoACerramiento::anadirAislamiento_particionInteriorHorizontalInferior(
    double e, double k) {
    Cerramiento& c = elementoAislado();
    if (es(c, "modoDefinicionU", kDefecto))
        return anadirAislamiento_particionInteriorHorizontalInferior_Defecto(e, k);
    if (es(c, "modoDefinicionU", kConocidas))
        return anadirAislamiento_particionInteriorHorizontalInferior_Conocida(e, k);
    if (es(c, "modoDefinicionU", kEstimadas))
        return anadirAislamiento_particionInteriorHorizontalInferior_Estimada(e, k);
    fallar(c, "modo de definición desconocido " + c.get("modoDefinicionU").reprEnMensaje());
}

namespace {

using ReglaEspacio = Resultado (AnadirAislamientoACerramiento::*)(double, double);

// The rule for the type of the space below; a type without one (none given
// for the mode, or unknown) fails before anything changes.
Resultado porEspacio(AnadirAislamientoACerramiento& a, const Cerramiento& c, double e, double k,
                     ReglaEspacio camara, ReglaEspacio garaje, ReglaEspacio local) {
    if (es(c, "tipoEspacioNoHabitable", kCamara)) return (a.*camara)(e, k);
    if (es(c, "tipoEspacioNoHabitable", kGaraje)) return (a.*garaje)(e, k);
    if (local && es(c, "tipoEspacioNoHabitable", kLocal)) return (a.*local)(e, k);
    fallar(c, "tipo de espacio no habitable sin regla " +
                  c.get("tipoEspacioNoHabitable").reprEnMensaje());
}

}  // namespace

Resultado
AnadirAislamientoACerramiento::anadirAislamiento_particionInteriorHorizontalInferior_Defecto(
    double e, double k) {
    using A = AnadirAislamientoACerramiento;
    return porEspacio(
        *this, elementoAislado(), e, k,
        &A::anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Defecto,
        &A::anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Defecto,
        &A::anadirAislamiento_cerramientoContactoAire);
}

Resultado
AnadirAislamientoACerramiento::anadirAislamiento_particionInteriorHorizontalInferior_Estimada(
    double e, double k) {
    using A = AnadirAislamientoACerramiento;
    return porEspacio(
        *this, elementoAislado(), e, k,
        &A::anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Estimada,
        &A::anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Estimada,
        nullptr);
}

Resultado
AnadirAislamientoACerramiento::anadirAislamiento_particionInteriorHorizontalInferior_Conocida(
    double e, double k) {
    using A = AnadirAislamientoACerramiento;
    return porEspacio(
        *this, elementoAislado(), e, k,
        &A::anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Conocida,
        &A::anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Conocida,
        &A::anadirAislamiento_cerramientoContactoAire);
}

// Over a crawl space: the floor resistance behind the U, plus the layer.
Resultado AnadirAislamientoACerramiento::
    anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Defecto(double e,
                                                                                  double k) {
    Cerramiento& c = elementoAislado();
    return guardarU(c, uCamaraCuadradaConCapa(c, e, k));
}

Resultado AnadirAislamientoACerramiento::
    anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Conocida(double e,
                                                                                   double k) {
    Cerramiento& c = elementoAislado();
    return guardarU(c, uCamaraCuadradaConCapa(c, e, k));
}

Resultado AnadirAislamientoACerramiento::
    anadirAislamiento_particionInteriorHorizontalInferior_camaraSanitaria_Estimada(double e,
                                                                                   double k) {
    Cerramiento& c = elementoAislado();
    const double Rn = resistenciaCapa(c, e, k);
    const double A = superficie(c);
    const double perimetro = numero(c, "perimetro");
    const double B = calcular(c, [&] { return forrado::dimensionCaracteristica(A, perimetro); });
    double R = 0.0;
    if (es(c, "modoDefinicionUparticion", "Conocida")) {
        const double up =
            porValor(c) ? numero(c, "UParticionConocida")
                        : uSistemaConstructivo(*construccion(c, "sistemaConstructivoParticion"));
        R = calcular(c, [&] { return 1.0 / forrado::uConCapa(up, 0.0); });
    } else {
        const double U = uActual(c);
        R = calcular(c, [&] { return forrado::busquedaResistenciaCamara(B, U); });
    }
    return guardarU(c, calcular(c, [&] { return forrado::uCamaraConCapa(B, R, Rn); }));
}

// Over a garage or buried space: the partition's own U behind b·Up, plus the layer.
Resultado AnadirAislamientoACerramiento::
    anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Defecto(double e,
                                                                                         double k) {
    Cerramiento& c = elementoAislado();
    return guardarU(c, uGarajeProyectoConCapa(c, e, k));
}

Resultado AnadirAislamientoACerramiento::
    anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Conocida(
        double e, double k) {
    Cerramiento& c = elementoAislado();
    return guardarU(c, uGarajeProyectoConCapa(c, e, k));
}

Resultado AnadirAislamientoACerramiento::
    anadirAislamiento_particionInteriorHorizontalInferior_garajeEspacioEnterrado_Estimada(
        double e, double k) {
    Cerramiento& c = elementoAislado();
    auto& particion = comoClase<ParticionHorizontalInferiorEstimada>(c);
    const double Rn = resistenciaCapa(c, e, k);
    const forrado::EspacioEnterrado espacio{superficie(c), numero(c, "superficieCerramiento"),
                                            numero(c, "volumenEspacioNoHabitable"),
                                            particion.getIndiceGradoVentilacion()};
    double up = 0.0;
    if (es(c, "modoDefinicionUparticion", "Conocida")) {
        up = upConocidaEstimada(c, "HorizontalInferior");
    } else {
        const double U = uActual(c);
        up = calcular(c, [&] { return forrado::busquedaUparticionGaraje(espacio, U); });
    }
    return guardarU(c, calcular(c, [&] { return forrado::uGarajeConCapa(espacio, up, Rn); }));
}

// --- vertical partitions and partitions with the unheated space above ----------------------

Resultado AnadirAislamientoACerramiento::anadirAislamiento_particionInteriorHorizontalSuperior(
    double e, double k) {
    return anadirAislamiento_particionInteriorVertical(e, k);
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_particionInteriorVertical(double e,
                                                                                     double k) {
    Cerramiento& c = elementoAislado();
    if (es(c, "modoDefinicionU", kDefecto))
        return anadirAislamiento_particionInterior_PorDefecto(e, k);
    if (es(c, "modoDefinicionU", kConocidas))
        return anadirAislamiento_particionInterior_Conocida(e, k);
    if (es(c, "modoDefinicionU", kEstimadas))
        return anadirAislamiento_particionInterior_Estimada(e, k);
    fallar(c, "modo de definición desconocido " + c.get("modoDefinicionU").reprEnMensaje());
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_particionInterior_PorDefecto(double e,
                                                                                        double k) {
    Cerramiento& c = elementoAislado();
    const double Rn = resistenciaCapa(c, e, k);
    return guardarU(c, uCaso1DefectoOConocida(c, uActual(c), Rn));
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_particionInterior_Conocida(double e,
                                                                                      double k) {
    Cerramiento& c = elementoAislado();
    const double Rn = resistenciaCapa(c, e, k);
    return guardarU(c, uCaso1DefectoOConocida(c, numero(c, "uConocida"), Rn));
}

Resultado AnadirAislamientoACerramiento::anadirAislamiento_particionInterior_Estimada(double e,
                                                                                      double k) {
    Cerramiento& c = elementoAislado();
    auto& particion = comoClase<ParticionInteriorEstimada>(c);
    const double Rn = resistenciaCapa(c, e, k);
    const double Api = superficie(c);
    const double Ae = numero(c, "superficieCerramiento");
    const forrado::FactorCaso1 antes{particion.getCasoAislamiento(),
                                     particion.getIndiceGradoVentilacion()};
    double up = 0.0;
    if (es(c, "modoDefinicionUparticion", "Conocida")) {
        // As the partition's own U takes it: a construction gets its surface resistances.
        const char* posicion =
            es(c, "enContactoCon", "vertical") ? "Vertical" : "HorizontalSuperior";
        up = upConocidaEstimada(c, posicion);
    } else {
        const double U = uActual(c);
        up = calcular(c, [&] { return forrado::uParticionDetras(Api, Ae, U, antes); });
    }
    const char* aislado =
        c.get("tieneAislamientoElCerramiento").verdad() ? "AisladoCerramiento" : "AisladoParticion";
    return guardarU(c, calcular(c, [&] {
                        return forrado::uCaso1ConCapa(Api, Ae, up,
                                                      factorDespues(antes, aislado, Rn), Rn);
                    }));
}

}  // namespace norv::interfazQiv
