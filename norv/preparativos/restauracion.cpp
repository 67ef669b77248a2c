// The maker's stored sets put back onto the auxiliary copy's sets.
#include <spdlog/spdlog.h>

#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <string>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/preparativos/preparativos.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/norvModels/conjuntosGuardados/conjuntosGuardados.h"

namespace norv::preparativos {

namespace {

namespace iq = interfazQiv;
using estadoComun::vg;
using norvModels::Caracteristicas;
using norvModels::ConjuntoMedidaMejora;
using norvModels::MedidaGuardada;
using norvModels::Solucion;
using Conjuntos = std::vector<std::shared_ptr<ConjuntoMedidaMejora>>;

std::string deMedida(const std::string& conjunto, const std::string& medida) {
    return "la medida «" + medida + "» del conjunto «" + conjunto + "»";
}
std::string deMedida(const std::string& conjunto, const MedidaGuardada& m) {
    return deMedida(conjunto, m.nombre);
}

std::string textoSolucionQueFalta(const std::string& conjunto, const std::string& medida,
                                  const std::string& solucion) {
    return "El catálogo no tiene la solución «" + solucion + "» de " + deMedida(conjunto, medida) +
           "; el informe del conjunto no nombra su producto";
}

std::shared_ptr<ConjuntoMedidaMejora> conjuntoDeNombre(const Conjuntos& conjuntos,
                                                       const std::string& nombre) {
    for (const auto& c : conjuntos)
        if (c->nombre() == nombre) return c;
    return nullptr;
}

// The product's sizes of the measure's code: the one of the stored thickness is chosen; a size
// without a thickness of its own gives the typed size of the stored thickness. Returns the
// size chosen, or none.
std::shared_ptr<Caracteristicas> caracteristicaDeMedida(
    const std::shared_ptr<norvModels::Producto>& producto, const std::string& nombreMedida,
    double espesorMetros) {
    // To the micrometre, so that 0.0637 m reads 63.7 mm.
    const double mm = std::round(espesorMetros * 1e6) / 1e3;
    std::shared_ptr<Caracteristicas> elegida;
    for (const auto& c : producto->caracteristicas()) {
        if (!norvModels::nombreLlevaCodigo(nombreMedida, c->codigo())) continue;
        if (c->espesor() != 0) {
            if (!elegida && c->espesor() == mm) elegida = c;
            continue;
        }
        if (mm == 0) continue;
        auto tecleada = norvModels::tallaTecleada(producto, *c, mm);
        if (!elegida) elegida = tecleada;
    }
    return elegida;
}

// The stored measures of one set put back onto it, in the text's order.
class Restauracion {
  public:
    explicit Restauracion(ConjuntoMedidaMejora& c) : c_(c) {
        for (const auto& [nombre, e] : c.elecciones) previas_.insert(nombre);
        for (const auto& x : c.conjunto()->listado_medidasMejora_aislamiento())
            sinLeer_[x->getText("nombre")].push_back(x);
    }

    // One stored measure; true when it raises the warning flag.
    bool medida(const MedidaGuardada& m) {
        // A measure the plug-in already holds (restored, or made in this run) stays as it is.
        if (previas_.contains(m.nombre)) return true;
        // The host's group carries the measure itself (its kind, thickness and figures) but
        // not the catalogue's side: that one gets bound, any other is made.
        const auto eleccion = eleccionGuardada(c_.nombre(), m);
        std::string nombre = m.nombre;
        if (leidas_.contains(nombre)) {
            // An earlier version named two typed thicknesses of one size alike: this one takes
            // the name its size has now, and its own measure of the group.
            if (!eleccion.caracteristica) return true;
            const auto& talla = *eleccion.caracteristica;
            nombre = norvModels::nombreMedidaCatalogo(m.solucion, talla.codigo(), talla.editable(),
                                                      talla.espesor());
            if (leidas_.contains(nombre) || previas_.contains(nombre)) return true;
        }
        std::shared_ptr<iq::MedidaMejoraAislamiento> enGrupo;
        if (auto& delNombre = sinLeer_[m.nombre]; !delNombre.empty()) {
            enGrupo = delNombre.front();
            delNombre.erase(delNombre.begin());
        }
        leidas_.insert(nombre);
        std::vector<std::shared_ptr<modelo::Model>> elementos;
        const std::set<std::string> nombres(m.elementos.begin(), m.elementos.end());
        std::set<std::string> hallados;
        for (const auto& e : c_.cerramientos())
            if (const std::string n = e->getText("nombre"); nombres.contains(n)) {
                elementos.push_back(e);
                hallados.insert(n);
            }
        // A stored element the project no longer has (renamed or deleted in the host): the
        // measure keeps the others, and the set says which.
        for (const auto& n : m.elementos)
            if (!hallados.contains(n)) {
                c_.conjunto()->anadirAvisoElemento(nombre, n);
                hallados.insert(n);
            }
        norvModels::ponerMedidaCatalogo(c_, nombre, eleccion.solucion, m.solucion, elementos,
                                        m.espesor, enGrupo);
        c_.elecciones[nombre] = eleccion;
        return !eleccion.solucion;
    }

  private:
    ConjuntoMedidaMejora& c_;
    std::set<std::string> previas_, leidas_;
    // The group's measures of each name not yet given a stored one, in the group's order.
    std::map<std::string, std::vector<std::shared_ptr<iq::MedidaMejoraAislamiento>>> sinLeer_;
};

}  // namespace

norvModels::EleccionCatalogo eleccionGuardada(const std::string& conjunto,
                                              const MedidaGuardada& m) {
    norvModels::EleccionCatalogo r{nullptr, nullptr, m.solucion};
    r.solucion = Solucion::objects.get([&](const Solucion& s) { return s.nombre() == m.solucion; });
    if (!r.solucion) {
        spdlog::warn("{}", textoSolucionQueFalta(conjunto, m.nombre, m.solucion));
        return r;
    }
    try {
        auto producto = r.solucion->producto();
        if (!producto) throw std::runtime_error("la solución no tiene producto");
        r.caracteristica = caracteristicaDeMedida(producto, m.nombre, m.espesor);
    } catch (const std::exception& e) {
        spdlog::warn("No se ha podido tomar el producto de {}: {}", deMedida(conjunto, m),
                     e.what());
    }
    return r;
}

norvModels::Elecciones eleccionesGuardadas(const norvModels::ConjuntoGuardado& c) {
    norvModels::Elecciones r;
    for (const auto& m : c.medidas) r[m.nombre] = eleccionGuardada(c.nombre, m);
    return r;
}

std::vector<std::string> solucionesQueFaltan() {
    std::vector<std::string> r;
    if (!vg().proyectoAuxiliar) return r;
    for (const auto& c : vg().proyectoAuxiliar->conjuntos)
        for (const auto& [medida, e] : c->elecciones)
            if (!e.solucion && !e.nombreSolucion.empty())
                r.push_back(textoSolucionQueFalta(c->nombre(), medida, e.nombreSolucion));
    return r;
}

namespace {
// The project's stored text of the maker's sets, read; nothing is logged.
norvModels::LecturaConjuntos lecturaGuardada(const iq::Proyecto& p) {
    const auto registro = norvModels::informacionExtraDe(p, tablasPermanentes::fabricante);
    if (!registro) return {};
    const qv4z::Valor texto = registro->getValor("informacion");
    if (!texto.esTexto())
        return {{}, {"La información guardada de los conjuntos del fabricante no es un texto"}};
    auto lectura = norvModels::leerConjuntosGuardados(texto.comoTexto());
    for (auto& a : lectura.avisos) a = "Conjuntos guardados: " + a;
    return lectura;
}
}  // namespace

std::vector<norvModels::ConjuntoGuardado> conjuntosGuardados(const iq::Proyecto& p) {
    auto lectura = lecturaGuardada(p);
    for (const auto& a : lectura.avisos) spdlog::warn("{}", a);
    return std::move(lectura.conjuntos);
}

namespace {

// The maker's sets stored in `guardadoEn` put back onto the sets of `conjuntos` of the same
// names, each handed to its project's host snapshot; true when a measure raises the flag.
bool restaurarConjuntosGuardados(const iq::Proyecto& guardadoEn, const Conjuntos& conjuntos) {
    bool aviso = false;
    for (const auto& guardado : conjuntosGuardados(guardadoEn)) {
        auto c = conjuntoDeNombre(conjuntos, guardado.nombre);
        if (!c) continue;
        c->esNorv = guardado.esNorv;
        Restauracion restauracion(*c);
        for (const auto& m : guardado.medidas) aviso = restauracion.medida(m) || aviso;
        try {
            c->exportarAInterfazQiv();
        } catch (const std::exception& e) {
            spdlog::warn("El conjunto «{}» no se ha podido llevar al anfitrión: {}", c->nombre(),
                         e.what());
        }
    }
    return aviso;
}

}  // namespace

bool getDiccInformacionExtra() {
    if (!vg().proyecto || !vg().proyectoAuxiliar) return false;
    return restaurarConjuntosGuardados(*vg().proyecto->proyecto(),
                                       vg().proyectoAuxiliar->conjuntos);
}

void leerConjuntosComoAlArrancar(iq::Proyecto& p) {
    // The restore says what of the text it cannot read, as the start-up does; not this look.
    if (!norvModels::guardaMedidasDeUnNombre(lecturaGuardada(p).conjuntos)) return;
    Conjuntos conjuntos;
    for (const auto& c : iq::conjuntosDe(p))
        conjuntos.push_back(std::make_shared<ConjuntoMedidaMejora>(c));
    (void)restaurarConjuntosGuardados(p, conjuntos);
    // The stored text the plug-in would keep: each restored set under the names it now has.
    auto guardados = lecturaGuardada(p).conjuntos;
    for (auto& g : guardados)
        if (const auto c = conjuntoDeNombre(conjuntos, g.nombre)) g = c->guardado();
    if (const auto registro = norvModels::informacionExtraDe(p, tablasPermanentes::fabricante))
        registro->set("informacion", norvModels::escribirConjuntosGuardados(guardados));
}

}  // namespace norv::preparativos
