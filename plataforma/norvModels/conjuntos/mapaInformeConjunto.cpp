// The report's input map of a measure set, read from the set, its project and their ratings.
#include <cmath>
#include <memory>
#include <string>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/pdf/maquetacion/marcado.h"
#include "plataforma/norvModels/catalogo/catalogo.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/valor/lecturaNumero.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norvModels {

namespace {

using json = nlohmann::json;
namespace iq = norv::interfazQiv;

// A text for paragraph markup: bytes that are not UTF-8 as U+FFFD (as the summary writes them),
// then &, <, >, quotes as entities.
std::string marcado(std::string_view texto) {
    return norv::pdf::maquetacion::escaparMarcado(norv::pdf::maquetacion::utf8Valido(texto));
}

// A catalogue text (or a measure's name, which holds one) as markup, cut as it is shown.
std::string marcadoCatalogo(std::string_view texto) {
    return norv::pdf::maquetacion::escaparMarcado(
        textoMostrado(norv::pdf::maquetacion::utf8Valido(texto)));
}

// A value of a record as markup text: a text escaped, a list its items joined, none "".
std::string textoMarcado(const modelo::Dato& d) {
    if (!d.esValor()) return "";
    const qv4z::Valor& v = d.valor();
    if (v.esNone()) return "";
    if (v.esTexto()) return marcado(v.comoTexto());
    if (v.esSecuencia()) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const qv4z::Valor& item = v[i];
            const std::string t = item.esTexto() ? item.comoTexto() : item.str();
            if (t.empty()) continue;
            if (!s.empty()) s += ", ";
            s += t;
        }
        return marcado(s);
    }
    return marcado(v.str());
}

class Resultados {
  public:
    Resultados(std::shared_ptr<qv4z::ObjetoHost> r, std::string deQuien)
        : r_(std::move(r)), deQuien_(std::move(deQuien)) {
        if (!r_) throw modelo::ErrorModelo(deQuien_ + " no se ha calificado");
    }
    double numero(const std::string& clave) const {
        const qv4z::Valor v = r_->get(clave);
        if (!v.esNumero() || !std::isfinite(v.comoFloat()))
            throw modelo::ErrorModelo(deQuien_ + ": el resultado «" + clave +
                                      "» no es un número (" + qv4z::extracto(v.repr(60)) + ")");
        return v.comoFloat();
    }
    // Any value that is not a text means no class.
    std::string letra(const std::string& clave) const {
        const qv4z::Valor v = r_->get(clave);
        return v.esTexto() ? v.comoTexto() : "";
    }

  private:
    std::shared_ptr<qv4z::ObjetoHost> r_;
    std::string deQuien_;
};

// The project whose building the report of a set of `p` gives: the auxiliary copy the start-up
// makes (which holds the sets read back from the host) is the same building under the plug-in's own
// administrative name, so its building is the working copy's.
const iq::Proyecto& edificioDelInforme(const iq::Proyecto& p) {
    const auto& vg = norv::estadoComun::vg();
    if (vg.proyecto && vg.proyectoAuxiliar && vg.proyectoAuxiliar->proyecto().get() == &p)
        return *vg.proyecto->proyecto();
    return p;
}

json datosEdificio(const iq::Proyecto& p) {
    auto& admin = iq::registroDe<iq::DatosAdministrativos>(p, "datosAdministrativos");
    auto& generales = iq::registroDe<>(p, "datosGenerales");
    json d = json::object();
    d["nombre"] = textoMarcado(admin.get("nombre"));
    d["direccion"] = marcado(admin.getDireccion());
    d["tipoEdificio"] = textoMarcado(p.get("tipoEdificio"));
    d["referenciaCatastral"] = textoMarcado(admin.get("listadoReferenciasCatastrales"));
    d["annoConstruccion"] = textoMarcado(generales.get("anyoConstruccion"));
    const auto superficie = p.getFloatOpt("superficie");
    if (!superficie || !std::isfinite(*superficie))
        throw modelo::ErrorModelo("El proyecto no tiene superficie útil");
    d["superficie"] = *superficie;
    return d;
}

std::string tipoMedida(const iq::MedidaMejora& m) {
    if (dynamic_cast<const iq::MedidaMejoraAislamiento*>(&m)) return iq::kTextoMedidaAislamiento;
    if (dynamic_cast<const iq::MedidaMejoraHueco*>(&m)) return iq::kTextoMedidaHueco;
    if (dynamic_cast<const iq::MedidaMejoraPT*>(&m)) return iq::kTextoMedidaPT;
    if (dynamic_cast<const iq::MedidaMejoraInstalaciones*>(&m)) return "Mejora de instalaciones";
    return "Mejora del edificio completo";
}

// A number of the measure shown plain (the host keeps some as texts, "0.035"), "-" when it
// has none.
json cifraMedida(const iq::MedidaMejora& m, const char* campo, double factor) {
    const modelo::Dato& d = m.get(campo);
    const auto v =
        d.esValor() && !d.valor().esBool() ? qv4z::cifraDelAnfitrion(d.valor()) : std::nullopt;
    if (!v) return "-";
    return std::round(*v * factor * 1e6) / 1e6;
}

json medida(iq::MedidaMejora& m, const Elecciones& elecciones) {
    const std::string nombre = m.getText("nombre");
    const std::string tipo = tipoMedida(m);
    json d = json::object();
    d["nombre"] = marcadoCatalogo(nombre);
    d["nombreMMInforme"] = marcadoCatalogo(nombre);
    std::string ventajas = marcado(tipo);
    try {
        const double area = m.superficie_rehabilitada();
        if (area > 0.0)
            ventajas += "\nSuperficie de envolvente rehabilitada: " + qv4z::formatoFijo(area, 2) +
                        " m<sup>2</sup>";
    } catch (const std::exception&) {
        // A measure without envelope area (or whose area cannot be read) says its kind alone.
    }
    d["ventajasInforme"] = ventajas;
    // Said beside its name in the list of measures applied, as the windows say it.
    if (auto* a = dynamic_cast<iq::MedidaMejoraAislamiento*>(&m)) try {
            d["aislaAlgunCerramiento"] = a->aislaAlgunCerramiento();
        } catch (const std::exception&) {
            // As above: a measure whose area cannot be read says nothing of it.
        }

    const auto eleccion = elecciones.find(nombre);
    if (eleccion == elecciones.end() || !eleccion->second.solucion) {
        d["nombreInforme"] = marcadoCatalogo(nombre);
        d["descripcionInforme"] = marcado(tipo);
        d["nombreProducto"] = "";
        // nuevoEspesor is in cm.
        d["espesor"] = cifraMedida(m, "nuevoEspesor", 10.0);
        d["conductividad"] = cifraMedida(m, "conductividadAislamiento", 1.0);
        d["descripcion"] = "";
        d["url"] = "";
        return d;
    }
    const Solucion& s = *eleccion->second.solucion;
    const auto producto = s.producto();
    if (!producto)
        throw modelo::ErrorModelo("La solución «" + textoMostrado(s.nombre()) + "» de la medida «" +
                                  textoMostrado(nombre) + "» no tiene producto");
    const auto tipoSol = s.tipoSolucion();
    const auto info = tipoSol ? tipoSol->informacionInforme() : nullptr;
    d["nombreInforme"] = marcadoCatalogo(info && !info->titulo().empty() ? info->titulo() : nombre);
    d["descripcionInforme"] = marcadoCatalogo(info ? info->texto() : tipo);
    if (info && !info->imagen().empty())
        d["imagen"] = info->imagen();
    else if (tipoSol && !tipoSol->imagen().empty())
        d["imagen"] = tipoSol->imagen();
    d["nombreProducto"] = marcadoCatalogo(producto->nombre());
    d["espesor"] = eleccion->second.caracteristica && eleccion->second.caracteristica->espesor() > 0
                       ? json(eleccion->second.caracteristica->espesor())
                       : cifraMedida(m, "nuevoEspesor", 10.0);
    d["conductividad"] = producto->conductividad();
    d["descripcion"] = marcadoCatalogo(producto->descripcion());
    if (!producto->imagen().empty()) d["imagenProducto"] = producto->imagen();
    d["url"] = marcado(producto->url());
    return d;
}

}  // namespace

bool sinMedidasQueInformar(const iq::ConjuntoMedidaMejora& c) {
    return c.medidas().empty() && !c.getBool("grupoSinLeer");
}

json mapaInformeConjunto(const iq::ConjuntoMedidaMejora& c, const Elecciones& elecciones) {
    const iq::Proyecto& p = c.proyectoExigido();
    const std::string elConjunto = c.elConjunto();
    // A set the host did not rate leaves results of zeros: a report of them says nothing.
    if (const auto porque = iq::motivoSinCalificar(c, "No se puede generar el informe"))
        throw iq::ConjuntoSinCalificar(*porque);
    const Resultados antes(p.resultados(), c.elConjunto("El caso base del conjunto"));
    const Resultados despues(c.resultados(), elConjunto);
    if (sinMedidasQueInformar(c))
        throw modelo::ErrorModelo(elConjunto + " no tiene ninguna medida de mejora");

    json mapa = json::object();
    mapa["datosEdificio"] = datosEdificio(edificioDelInforme(p));
    json medidas = json::array();
    for (const auto& m : c.medidas()) medidas.push_back(medida(*m, elecciones));
    mapa["medidas"] = std::move(medidas);

    json r = json::object();
    r["emisiones_nota"] = antes.letra("emisiones_nota");
    r["emisionesProyecto"] = antes.numero("emisiones");
    r["emisiones_nota_rehabilitado"] = despues.letra("emisiones_nota");
    r["emisionesRehabilitado"] = despues.numero("emisiones");
    for (const char* sufijo : {"", "_rehabilitado"}) {
        const Resultados& de = *sufijo ? despues : antes;
        json limites = json::array();
        for (const char* l : {"AB", "BC", "CD", "DE", "EF", "FG"})
            limites.push_back(de.numero(std::string("emisiones_limite") + l));
        r[std::string("limitesEmisionesGlobales") + sufijo] = std::move(limites);
    }
    r["enPrimNoRen_nota"] = antes.letra("enPrimNoRen_nota");
    r["enPrimNoRen"] = antes.numero("enPrimNoRen");
    r["enPrimNoRen_nota_rehabilitado"] = despues.letra("enPrimNoRen_nota");
    r["enPrimNoRen_rehabilitado"] = despues.numero("enPrimNoRen");
    for (const char* dda : {"ddaBrutaCal", "ddaBrutaRef"}) {
        const std::string k = dda;
        r[k + "_Antes_nota"] = antes.letra(k + "_nota");
        r[k + "_Antes"] = antes.numero(k);
        r[k + "_Despues_nota"] = despues.letra(k + "_nota");
        r[k + "_Despues"] = despues.numero(k);
    }
    r["porcReduccionDdaCalBruta"] = c.porcAhorroDdaBrutaCal();
    r["porcReduccionDdaRefBruta"] = c.porcAhorroDdaBrutaRef();
    r["porcReduccionEmisiones"] =
        iq::porcentajeReduccion(antes.numero("emisiones"), despues.numero("emisiones"), 2);
    r["porcReduccionEnPrimNoRen"] =
        iq::porcentajeReduccion(antes.numero("enPrimNoRen"), despues.numero("enPrimNoRen"), 2);
    r["ahorroAnual"] = c.ahorroEconomicoAnual();
    if (const auto inv = c.inversion()) r["inversion"] = *inv;
    mapa["resultados"] = std::move(r);
    return mapa;
}

}  // namespace norvModels
