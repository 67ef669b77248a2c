#include "norv/paneles/asistenteArticuloBiblioteca.h"

#include "norv/paneles/hojaAsistenteArticuloDetalle.h"
#include "norv/paneles/modeloBalanceBiblioteca.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"

namespace norv::paneles {

namespace iq = norv::interfazQiv;
using norvModels::ConjuntoMedidaMejora;

namespace {

// Where each element stands in the wizard's lists: the kind it was chosen under; else (boxes
// left as offered write no list) the kind the set's project gives it. Made once for a measure's
// elements: a large building has tens of thousands.
class BanderasElementos {
  public:
    explicit BanderasElementos(const ConjuntoMedidaMejora& c) : conjunto_(c) {
        for (const auto& [tipo, bandera] : norvModels::kBanderasTipo)
            if (const auto it = estadoComun::vg().listadoElementos.find(std::string(tipo));
                it != estadoComun::vg().listadoElementos.end())
                for (const auto& e : it->second) elegidos_.try_emplace(e.get(), bandera);
    }
    std::optional<const char*> operator()(const modelo::Model& e) {
        if (const auto it = elegidos_.find(&e); it != elegidos_.end()) return it->second;
        // The project's kinds only when an element was chosen under none, and then once.
        if (!delProyecto_) {
            delProyecto_.emplace();
            const auto listas = conjunto_.listadosElementos();
            for (std::size_t i = 0; i < listas.size(); ++i)
                for (const auto& x : listas[i])
                    delProyecto_->try_emplace(x.get(), norvModels::kBanderasTipo[i].second);
        }
        if (const auto it = delProyecto_->find(&e); it != delProyecto_->end()) return it->second;
        return std::nullopt;
    }

  private:
    const ConjuntoMedidaMejora& conjunto_;
    std::unordered_map<const modelo::Model*, const char*> elegidos_;
    std::optional<std::unordered_map<const modelo::Model*, const char*>> delProyecto_;
};

// The element id a value of a measure's list equals, as values compare (a bool, an integer or
// a whole real is that number); none for any other value, which equals no element's id.
std::optional<std::int64_t> idDe(const qv4z::Valor& v) {
    if (v.esBool() || (v.esEntero() && v.tipo() != qv4z::Valor::Tipo::EnteroGrande))
        return v.comoEntero();
    if (v.esReal()) {
        const double d = v.comoFloat();
        if (std::isfinite(d) && d == std::floor(d) && d >= -0x1p63 && d < 0x1p63)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// What the step changes of a measure it finds.
using Campos = std::map<std::string, modelo::Dato>;
constexpr std::array<const char*, 14> kCamposCopiados{"elementos",
                                                      "vidaUtil",
                                                      "inversion",
                                                      "costeMantenimiento",
                                                      "nuevoEspesor",
                                                      "conductividadAislamiento",
                                                      "nuevaU",
                                                      "aislaFachada",
                                                      "aislaCubierta",
                                                      "aislaSuelo",
                                                      "aislaVertical",
                                                      "aislaHorizontalInferior",
                                                      "aislaHorizontalSuperior",
                                                      "porExterior"};

Campos camposDe(const iq::MedidaMejora& m) {
    Campos r;
    for (const char* f : kCamposCopiados) r[f] = m.get(f);
    return r;
}

void ponerCampos(iq::MedidaMejora& m, const Campos& campos) {
    for (const auto& [f, v] : campos) m.set(f, v);
}

// The costs a measure takes from a request: a new one the request's own; one that another joins
// (two measures become one) what both cost, investments and maintenance added, and the longer
// of the two lives, so that neither's figures go in silence.
void ponerCostes(iq::MedidaMejora& m, const CostesMedida& costes, bool sumar) {
    const auto poner = [&](const char* campo, std::optional<double> v) {
        m.set(campo, v ? modelo::Dato(*v) : modelo::Dato());
    };
    const CostesMedida suyos = costesDeMedida(m);
    const auto juntar = [&](std::optional<double> a, std::optional<double> b, auto op) {
        if (!sumar || !a) return b;
        return b ? std::optional<double>(op(*a, *b)) : a;
    };
    const auto mas = [](double a, double b) { return a + b; };
    const auto mayor = [](double a, double b) { return std::max(a, b); };
    poner("vidaUtil", juntar(suyos.vidaUtil, costes.vidaUtil, mayor));
    poner("inversion", juntar(suyos.inversion, costes.inversion, mas));
    poner("costeMantenimiento", juntar(suyos.costeMantenimiento, costes.costeMantenimiento, mas));
}

// The element ids in the order of the set's project, so that a measure that takes more
// elements later stores them as one made on all of them at once, and as its restore reads them.
qv4z::Valor enOrdenDelProyecto(const ConjuntoMedidaMejora& c, const qv4z::Valor& ids) {
    std::unordered_map<std::int64_t, std::size_t> posicion;
    const auto cerramientos = c.cerramientos();
    for (std::size_t i = 0; i < cerramientos.size(); ++i)
        posicion.try_emplace(static_cast<std::int64_t>(cerramientos[i]->id()), i);
    // Each element of the project once, in its place; an id given twice, or one the project
    // lacks, keeps its place after them.
    std::vector<std::size_t> enProyecto;
    std::vector<qv4z::Valor> resto;
    std::unordered_set<std::int64_t> tomados;
    for (const auto& v : ids.comoLista()) {
        const auto id = idDe(v);
        const auto it = id ? posicion.find(*id) : posicion.end();
        if (it != posicion.end() && tomados.insert(*id).second)
            enProyecto.push_back(it->second);
        else
            resto.push_back(v);
    }
    std::sort(enProyecto.begin(), enProyecto.end());
    auto r = qv4z::Valor::lista();
    for (const auto i : enProyecto)
        r.push(qv4z::Valor(static_cast<std::int64_t>(cerramientos[i]->id())));
    for (auto& v : resto) r.push(std::move(v));
    return r;
}

// The set's catalogue choice under a measure name, or none.
std::optional<norvModels::EleccionCatalogo> eleccionDe(const ConjuntoMedidaMejora& c,
                                                       const std::string& nombre) {
    const auto it = c.elecciones.find(nombre);
    if (it == c.elecciones.end()) return std::nullopt;
    return it->second;
}

void ponerEleccion(ConjuntoMedidaMejora& c, const std::string& nombre,
                   const std::optional<norvModels::EleccionCatalogo>& e) {
    if (e)
        c.elecciones[nombre] = *e;
    else
        c.elecciones.erase(nombre);
}

struct Estado {
    // Where a set stood before it was let go, until it is put back.
    std::map<const ConjuntoMedidaMejora*, PuestoConjunto> proyectos;
};

}  // namespace

ModeloArticulo modeloArticuloBiblioteca() {
    auto estado = std::make_shared<Estado>();
    ModeloArticulo m;
    m.nombre = [](const ConjuntoMedidaMejora& c) { return c.nombre(); };
    // The host's group keeps the name the user gave: the new set's export takes its place.
    m.renombrar = [](ConjuntoMedidaMejora& c, const std::string& n) {
        c.conjunto()->set("nombre", n);
    };
    m.crearConjunto = [](const std::string& nombre) {
        const auto& actual = estadoComun::vg().conjunto;
        auto proyecto = actual ? actual->conjunto()->proyecto() : nullptr;
        if (!proyecto) throw std::runtime_error("el conjunto de medidas no tiene proyecto");
        auto lib = modelo::crear<iq::ConjuntoMedidaMejora>({{"nombre", nombre}});
        lib->set("proyecto", proyecto);
        auto c = std::make_shared<ConjuntoMedidaMejora>(lib);
        // The set list and the project's export read the projects' lists: it takes the place of
        // the set it replaces, which leaves them next.
        annadirAProyectos(c, actual.get());
        return c;
    };
    m.eliminarConjunto = [](ConjuntoMedidaMejora& c) {
        // A set rated on the way holds an improved project: it goes too.
        soltarDeProyectos(c);
        descartarConjuntoSoltado(c);
    };
    m.moverMedidas = [](ConjuntoMedidaMejora& desde, ConjuntoMedidaMejora& hacia) {
        for (const auto& medida : desde.conjunto()->medidas())
            medida->set("conjunto", hacia.conjunto());
        // Undone by moving the measures back, which gives `desde` the same again.
        norvModels::heredarConjunto(hacia, desde);
    };
    m.soltarConjunto = [estado](ConjuntoMedidaMejora& c) {
        std::erase_if(estado->proyectos, [](const auto& e) { return e.second.proyecto.expired(); });
        estado->proyectos[&c] = soltarDeProyectos(c);
    };
    m.descartarConjunto = [estado](ConjuntoMedidaMejora& c) {
        estado->proyectos.erase(&c);
        descartarConjuntoSoltado(c);
    };
    m.reponerConjunto = [estado](ConjuntoMedidaMejora& c) {
        const auto it = estado->proyectos.find(&c);
        if (it == estado->proyectos.end()) return;
        reponerEnProyectos(c, it->second);
        estado->proyectos.erase(it);
    };
    m.ponerMedida = [](ConjuntoMedidaMejora& c, const PeticionMedida& p) -> RetirarMedida {
        // Everything that can fail is read before the set changes.
        const auto producto = p.solucion ? p.solucion->producto() : nullptr;
        if (!producto || !p.caracteristica)
            throw std::runtime_error("la solución no tiene producto o espesor");
        const double conductividad = producto->conductividad();
        const auto tipo = p.solucion->tipoSolucion();
        auto lib = c.conjunto();
        std::shared_ptr<iq::MedidaMejoraAislamiento> medida;
        // The name says the solution and the size (a typed one's thickness too): a measure of
        // the catalogue under it is this size's, and takes the elements.
        for (const auto& x : lib->listado_medidasMejora_aislamiento())
            if (x->getText("nombre") == p.nombre && c.elecciones.contains(p.nombre)) medida = x;
        const auto eleccionAntes = eleccionDe(c, p.nombre);
        std::optional<Campos> antes;
        if (medida) {
            antes = camposDe(*medida);
        } else {
            medida = modelo::crear<iq::MedidaMejoraAislamiento>({{"nombre", p.nombre}});
            medida->set("conjunto", lib);
        }
        // A found measure keeps its elements and takes the new ones. A new list: host lists
        // are shared, and the copy above must keep the old one.
        auto ids = qv4z::Valor::lista();
        std::unordered_set<std::int64_t> estan;
        if (const auto& anteriores = medida->getValor("elementos"); anteriores.esLista())
            for (const auto& v : anteriores.comoLista()) {
                ids.push(v);
                if (const auto id = idDe(v)) estan.insert(*id);
            }
        BanderasElementos banderaDe(c);
        std::vector<const char*> banderas;  // each kind's once, in the elements' order
        for (const auto& e : p.elementos) {
            const auto id = static_cast<std::int64_t>(e->id());
            if (estan.insert(id).second) ids.push(qv4z::Valor(id));
            if (const auto b = banderaDe(*e);
                b && std::ranges::find(banderas, *b) == banderas.end())
                banderas.push_back(*b);
        }
        for (const char* b : banderas) medida->set(b, true);
        medida->set("elementos", enOrdenDelProyecto(c, ids));
        if (p.costes) ponerCostes(*medida, *p.costes, antes.has_value());
        // By layer: no U of its own, the size's thickness in cm and the product's conductivity.
        medida->set("nuevaU", modelo::Dato());
        medida->set("nuevoEspesor", datosDe(*p.caracteristica).espesor / 10.0);
        medida->set("conductividadAislamiento", conductividad);
        medida->set("porExterior", tipo && tipo->porExterior());
        c.elecciones[p.nombre] = {p.solucion, p.caracteristica};
        // Taken out later, the measure is wherever the steps since have moved it: the set is
        // the one given then, the measure's own record the same all along.
        return [medida, antes, eleccionAntes,
                nombre = p.nombre](ConjuntoMedidaMejora& en) -> MedidaRetirada {
            if (medida->get("conjunto").registro().get() != en.conjunto().get()) return {};
            const auto eleccionAhora = eleccionDe(en, nombre);
            ponerEleccion(en, nombre, eleccionAntes);
            const auto devolverEleccion = [&en, nombre, eleccionAhora] {
                ponerEleccion(en, nombre, eleccionAhora);
            };
            if (!antes) {
                auto reponer = soltarMedidaDeSuConjunto(medida);
                return {[reponer, devolverEleccion] {
                            reponer();
                            devolverEleccion();
                        },
                        [medida] { descartarMedidaSuelta(medida); }, true};
            }
            const auto ahora = camposDe(*medida);
            ponerCampos(*medida, *antes);
            return {[medida, ahora, devolverEleccion] {
                        ponerCampos(*medida, ahora);
                        devolverEleccion();
                    },
                    {},
                    true};
        };
    };
    // Rated and in the host at once: the host's main window lists it while the plug-in is open.
    m.exportarConjunto = [](ConjuntoMedidaMejora& c) { c.exportarAInterfazQiv(); };
    return m;
}

}  // namespace norv::paneles
