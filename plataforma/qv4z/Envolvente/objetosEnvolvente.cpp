/*
 * Builds the host's opening objects as bags of named attributes and derives their thermal values.
 * The HuecoHost constructor fills the shared attributes, and each derived constructor then adds
 * the inputs of its own kind. calculoPropiedadesTermicas() reads those inputs and stores Uvidrio,
 * Gvidrio and Umarco, which hold 0 until it is called. registrarClases() supplies the factories
 * that create blank objects by class name.
 */
#include "plataforma/qv4z/Envolvente/objetosEnvolvente.h"

#include <algorithm>

#include "plataforma/libreriaQV4Z/errores.h"
#include "plataforma/qv4z/Envolvente/tablasValores.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"

namespace qv4z::Envolvente::objetosEnvolvente {

using libreriaQV4Z::ErrorEntrada;

namespace {

Valor b(const char* s) {
    return Valor::bytes(s);
}

// A number or a number text; "" and none read as 0 (no glass).
double numeroObjeto(const ObjetoHost& o, const char* atributo) {
    // An attribute that was never set also comes back as none and so reads as 0, which covers an
    // object whose class changed without gaining the new inputs. NaN fails the >= 0 test and
    // throws like a negative number.
    Valor v = o.get(atributo, Valor());
    if (v.esNone() || (v.esTexto() && v.comoTexto().empty())) return 0.0;
    if (auto x = qv4z::cifraDelAnfitrion(v); x && *x >= 0) return *x;
    throw ErrorEntrada(std::string("calculoPropiedadesTermicas: ") + atributo + " = " +
                       v.reprEnMensaje() + " no es un número no negativo");
}

}  // namespace

Valor arrayEltosProteccionSolarVacio() {
    // Positions carry the meaning in this list, so the loop bounds are item indices: each push
    // must land on the index its loop names, and the closing pair is item 24.
    Lista l;
    for (int i = 0; i <= 5; ++i) l.push_back(b(""));
    for (int i = 6; i <= 7; ++i) l.push_back(Valor::lista({b(""), 0, 0}));
    l.push_back(b(""));
    l.push_back(false);
    l.push_back(false);
    l.push_back(b(""));
    l.push_back(false);
    l.push_back(false);
    for (int i = 14; i <= 16; ++i) l.push_back(b(""));
    for (int i = 17; i <= 23; ++i) l.push_back(false);
    l.push_back(Valor::lista({b(""), b("")}));
    return Valor::lista(std::move(l));
}

Valor arrayHuecosVacio() {
    // These are items 0 to 5; the loops below continue from 6 by index. Item 11 is the false flag
    // and item 12 the nested protection list, so inserting anything earlier would shift both.
    Lista l{b(""), b(""), 1.0, b(""), b("1."), Valor::lista({1.0, 1.0, 1.0})};
    for (int i = 6; i <= 9; ++i) l.push_back(b(""));
    l.push_back(Valor::lista({0, 0}));
    l.push_back(false);
    l.push_back(arrayEltosProteccionSolarVacio());
    for (int i = 13; i <= 19; ++i) l.push_back(b(""));
    for (int i = 20; i <= 24; ++i) l.push_back(1.0);
    l.push_back(b(""));
    return Valor::lista(std::move(l));
}

HuecoHost::HuecoHost(const char* clase, Valor datosHueco)
    : ObjetoHost(ReferenciaClase{kModulo, clase}) {
    set("datosHueco", std::move(datosHueco));
    set("__tipo__", b(clase));
    // Attribute table of the host opening object, blank until the caller fills it.
    for (const char* a :
         {"descripcion", "superficie", "orientacion", "porcMarco", "cerramientoAsociado",
          "permeabilidadValor", "absortividadValor", "longitud", "altura", "subgrupo"})
        set(a, b(""));
    set("tipo", b("Hueco"));
    set("Uvidrio", 0.0);
    set("Gvidrio", 0.0);
    set("Umarco", 0.0);
    set("correctorFSCTE", 1.0);
    set("correctorFSInvierno", 1.0);
    set("correctorFSVerano", 1.0);
    set("permeabilidadChoice", b("Valor conocido"));
    set("tieneProteccionSolar", false);
    set("elementosProteccionSolar", arrayEltosProteccionSolarVacio());
    set("patronSombras", Valor::bytesDesdeUtf8("Sin patrón"));
    set("dobleVentana", false);
    set("multiplicador", b("1.0"));
}

double uConSegundaVentana(double U) {
    // The gap is added as a resistance in series: U = 5.7 gives 1 / (0.175 + 0.18), about 2.81.
    // The test on U keeps a value of 0 from being divided by.
    return U > 0 ? 1.0 / (1.0 / U + 0.18) : U;
}

double gConSegundaVentana(double g) {
    return g * 0.82;
}

void HuecoHost::calculoPropiedadesTermicas() {
    double uv, gv, um;
    // Tests the class reference and not the C++ type, so a HuecoEstimadas object relabelled as
    // known takes this branch.
    if (clase().nombre == "HuecoConocidas") {
        uv = numeroObjeto(*this, "UvidrioConocido");
        gv = numeroObjeto(*this, "GvidrioConocido");
        um = numeroObjeto(*this, "UmarcoConocido");
        // Only the solar factor has an upper limit; numeroObjeto() has already refused negative
        // values for all three.
        if (gv > 1.0)
            libreriaQV4Z::fueraDeRango("calculoPropiedadesTermicas", "GvidrioConocido", gv,
                                       "[0, 1]");
    } else {
        auto p = tablasValores::tablasValores(
            "Hueco", Valor(), Valor::lista({get("tipoVidrio", b("")), get("tipoMarco", b(""))}),
            Valor());
        uv = p.UCerramiento;
        gv = p.FSHueco;
        um = p.UMarco;
    }
    // An opening that is all frame (a door) has no glass.
    if (auto marco = qv4z::cifraDelAnfitrion(get("porcMarco", Valor())); marco && *marco >= 100.0) {
        // Done before the double-window step, where a U or g of 0 stays 0. The frame value um is
        // kept, and a porcMarco that gives no number leaves the glass as it is.
        uv = 0.0;
        gv = 0.0;
    }
    // Works on the values just read, not on the stored results, so repeated refreshes do not add
    // the second window twice. The results are set only at the end, so a throw above leaves the
    // previous ones in place.
    if (get("dobleVentana", false).verdad()) {
        uv = uConSegundaVentana(uv);
        um = uConSegundaVentana(um);
        gv = gConSegundaVentana(gv);
    }
    set("Uvidrio", uv);
    set("Gvidrio", gv);
    set("Umarco", um);
}

std::shared_ptr<ObjetoHost> HuecoHost::crearCopia() const {
    return std::make_shared<HuecoHost>(*this);
}

HuecoEstimadas::HuecoEstimadas(Valor datosHueco)
    : HuecoHost("HuecoEstimadas", std::move(datosHueco)) {
    set("tipoVidrio", b(""));
    set("tipoMarco", b(""));
}
std::shared_ptr<ObjetoHost> HuecoEstimadas::crearCopia() const {
    // Each class overrides this with its own type, so a copy made through a base pointer keeps the
    // dynamic type.
    return std::make_shared<HuecoEstimadas>(*this);
}

// Only the frame starts with a value: refreshing a new object gives 0 for both glass values and
// 5.7 for Umarco.
HuecoConocidas::HuecoConocidas(Valor datosHueco)
    : HuecoHost("HuecoConocidas", std::move(datosHueco)) {
    set("UvidrioConocido", b(""));
    set("GvidrioConocido", b(""));
    set("UmarcoConocido", b("5.7"));
}
std::shared_ptr<ObjetoHost> HuecoConocidas::crearCopia() const {
    return std::make_shared<HuecoConocidas>(*this);
}

void registrarClases() {
    // The names must equal those the constructors pass to HuecoHost, so that an object created
    // through the registry carries the same class reference.
    registrarClaseHost({kModulo, "HuecoEstimadas"},
                       [] { return std::make_shared<HuecoEstimadas>(); });
    registrarClaseHost({kModulo, "HuecoConocidas"},
                       [] { return std::make_shared<HuecoConocidas>(); });
}

}  // namespace qv4z::Envolvente::objetosEnvolvente
