#include "norv/paneles/modeloBalanceBiblioteca.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/casoNoValido.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/paneles/modeloAsistente.h"
#include "norv/tablasPermanentes/tablasPermanentes.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace norv::paneles {

namespace iq = norv::interfazQiv;
using estadoComun::vg;
using norvModels::ConjuntoMedidaMejora;

namespace {

// A host results record read with the name of what is missing.
class Lectura {
  public:
    Lectura(std::shared_ptr<qv4z::ObjetoHost> r, std::string deQuien)
        : r_(std::move(r)), deQuien_(std::move(deQuien)) {
        if (!r_) throw std::runtime_error(deQuien_ + " no se ha calificado: no tiene resultados");
    }
    double numero(const std::string& clave) const {
        const qv4z::Valor v = r_->get(clave, qv4z::Valor());
        if (!v.esNumero() || !std::isfinite(v.comoFloat()))
            throw std::runtime_error(deQuien_ + " no tiene el resultado «" + clave + "»");
        return v.comoFloat();
    }
    std::string letra(const std::string& clave) const {
        const qv4z::Valor v = r_->get(clave, qv4z::Valor());
        return v.esTexto() ? v.comoTexto() : "";
    }
    Calificacion calificacion() const { return {numero("emisiones"), letra("emisiones_nota")}; }

  private:
    std::shared_ptr<qv4z::ObjetoHost> r_;
    std::string deQuien_;
};

template <class F>
std::optional<double> siSePuede(F f) {
    try {
        return f();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::shared_ptr<iq::MedidaMejoraAislamiento> medidaDe(const ConjuntoMedidaMejora& c, long id) {
    for (const auto& m : c.conjunto()->listado_medidasMejora_aislamiento())
        if (m->id() == id) return m;
    return nullptr;
}

// The envelope elements of the measure's stored ids, by wizard kind: an element once for each
// of its ids in the list (as values compare: a bool, an integer or a whole real is that
// number). One walk of the project's elements and a count of the ids: a large building has
// tens of thousands of both.
std::map<std::string, ListaElementos> elementosPorTipo(const ConjuntoMedidaMejora& c,
                                                       const iq::MedidaMejora& m) {
    std::map<std::string, ListaElementos> r;
    const qv4z::Valor& ids = m.getValor("elementos");
    if (!ids.esLista()) return r;
    std::unordered_map<std::int64_t, int> veces;
    for (const auto& v : ids.comoLista()) {
        if (v.esBool() || (v.esEntero() && v.tipo() != qv4z::Valor::Tipo::EnteroGrande)) {
            ++veces[v.comoEntero()];
        } else if (v.esReal()) {
            const double d = v.comoFloat();
            if (std::isfinite(d) && d == std::floor(d) && d >= -0x1p63 && d < 0x1p63)
                ++veces[static_cast<std::int64_t>(d)];
        }
    }
    const auto listas = c.listadosElementos();
    for (std::size_t i = 0; i < listas.size(); ++i)
        for (const auto& e : listas[i])
            if (const auto it = veces.find(static_cast<std::int64_t>(e->id())); it != veces.end())
                for (int k = 0; k < it->second; ++k)
                    r[std::string(norvModels::kTiposElemento[i])].push_back(e);
    return r;
}

// The working and the auxiliary project, in that order (either may be absent).
std::array<norvModels::Proyecto*, 2> proyectosDeTrabajo() {
    return {vg().proyecto.get(), vg().proyectoAuxiliar.get()};
}

bool conjuntoEnLista(const norvModels::Proyecto& p, const ConjuntoBalance& c) {
    return std::any_of(p.conjuntos.begin(), p.conjuntos.end(),
                       [&](const auto& x) { return x.get() == &c; });
}

template <class T>
std::vector<std::weak_ptr<modelo::Model>> ordenDe(
    const std::vector<std::shared_ptr<T>>& registros) {
    return {registros.begin(), registros.end()};
}

// An owner lists its records in the order they were linked: those of `orden` still linked to
// `duenno` through `campo` are linked again one after the other, so that it lists them in
// that order again.
void reenlazarEnOrden(const std::vector<std::weak_ptr<modelo::Model>>& orden,
                      std::string_view campo, const std::shared_ptr<modelo::Model>& duenno) {
    for (const auto& w : orden)
        if (const auto r = w.lock(); r && r->get(campo).registro() == duenno) r->set(campo, duenno);
}

// The set into the list at that place, or at its end when the list has become shorter.
void insertarConjuntoEn(norvModels::Proyecto& p, std::size_t posicion,
                        const std::shared_ptr<ConjuntoBalance>& c) {
    const auto donde = std::min(posicion, p.conjuntos.size());
    p.conjuntos.insert(p.conjuntos.begin() + static_cast<std::ptrdiff_t>(donde), c);
}

// The set, in each list that holds it, moved to the place `posiciones` give for that list
// (working, auxiliary; none: it stays where it is).
void ponerConjuntoEnPosiciones(const std::shared_ptr<ConjuntoBalance>& c,
                               const std::array<std::optional<std::size_t>, 2>& posiciones) {
    const auto proyectos = proyectosDeTrabajo();
    for (std::size_t i = 0; i < proyectos.size(); ++i) {
        auto* p = proyectos[i];
        if (!p || !posiciones[i]) continue;
        const auto it = std::find(p->conjuntos.begin(), p->conjuntos.end(), c);
        if (it == p->conjuntos.end()) continue;
        p->conjuntos.erase(it);
        insertarConjuntoEn(*p, *posiciones[i], c);
    }
}

}  // namespace

PuestoConjunto soltarDeProyectos(ConjuntoBalance& c) {
    PuestoConjunto puesto;
    puesto.proyecto = c.conjunto()->proyecto();
    if (const auto p = c.conjunto()->proyecto())
        puesto.ordenEnProyecto = ordenDe(iq::conjuntosDe(*p));
    const auto proyectos = proyectosDeTrabajo();
    for (std::size_t i = 0; i < proyectos.size(); ++i) {
        auto* p = proyectos[i];
        if (!p) continue;
        const auto it = std::find_if(p->conjuntos.begin(), p->conjuntos.end(),
                                     [&](const auto& x) { return x.get() == &c; });
        if (it == p->conjuntos.end()) continue;
        puesto.conjunto = *it;
        puesto.posiciones[i] = static_cast<std::size_t>(it - p->conjuntos.begin());
    }
    for (auto* p : proyectos)
        if (p) p->quitarConjunto(c);
    c.conjunto()->set("proyecto", modelo::Dato());
    return puesto;
}

void reponerEnProyectos(ConjuntoBalance& c, const PuestoConjunto& puesto) {
    if (auto proyecto = puesto.proyecto.lock()) {
        c.conjunto()->set("proyecto", proyecto);
        reenlazarEnOrden(puesto.ordenEnProyecto, "proyecto", proyecto);
    }
    if (!puesto.conjunto) return;
    const auto proyectos = proyectosDeTrabajo();
    for (std::size_t i = 0; i < proyectos.size(); ++i) {
        auto* p = proyectos[i];
        if (!p || !puesto.posiciones[i] || conjuntoEnLista(*p, c)) continue;
        insertarConjuntoEn(*p, *puesto.posiciones[i], puesto.conjunto);
        p->asignarRutaInforme(c);
    }
}

void annadirAProyectos(const std::shared_ptr<ConjuntoBalance>& c, const ConjuntoBalance* tras) {
    for (auto* p : proyectosDeTrabajo()) {
        if (!p || conjuntoEnLista(*p, *c)) continue;
        const auto donde = std::find_if(p->conjuntos.begin(), p->conjuntos.end(),
                                        [&](const auto& x) { return x.get() == tras; });
        if (donde == p->conjuntos.end()) {
            p->annadirConjunto(c);
            continue;
        }
        insertarConjuntoEn(*p, static_cast<std::size_t>(donde - p->conjuntos.begin()) + 1, c);
        p->asignarRutaInforme(*c);
    }
}

std::function<void()> soltarMedidaDeSuConjunto(const std::shared_ptr<iq::MedidaMejora>& x) {
    const auto lib = x->get("conjunto").registro<iq::ConjuntoMedidaMejora>();
    if (!lib) return [] {};
    const auto orden = ordenDe(lib->medidas());
    x->set("conjunto", modelo::Dato());
    return [x, lib, orden] {
        x->set("conjunto", lib);
        reenlazarEnOrden(orden, "conjunto", lib);
    };
}

void descartarMedidaSuelta(const std::shared_ptr<iq::MedidaMejora>& x) {
    if (x && !x->get("conjunto").registro())
        iq::borrarConColgantes(std::vector<std::shared_ptr<modelo::Model>>{x});
}

CostesMedida costesDeMedida(const iq::MedidaMejora& m) {
    return {m.getFloatOpt("vidaUtil"), m.getFloatOpt("inversion"),
            m.getFloatOpt("costeMantenimiento")};
}

void descartarConjuntoSoltado(ConjuntoBalance& c) {
    const auto lib = c.conjunto();
    if (lib->proyecto())
        throw std::logic_error("el conjunto «" + c.nombre() + "» sigue en su proyecto");
    iq::borrarConColgantes(std::vector<std::shared_ptr<modelo::Model>>{lib});
}

namespace {

// A set of that name made in the library project `proyecto` (one of the
// plug-in's copies other than the working one), in both lists; what undoes
// the call frees it again.
ModeloBalance::ConjuntoCreado crearConjuntoEn(const std::string& nombre,
                                              const std::shared_ptr<iq::Proyecto>& proyecto) {
    auto lib = modelo::crear<iq::ConjuntoMedidaMejora>({{"nombre", nombre}});
    lib->set("proyecto", proyecto);
    auto c = std::make_shared<ConjuntoMedidaMejora>(lib);
    annadirAProyectos(c);
    auto deshacer = [c] {
        for (auto* p : proyectosDeTrabajo())
            if (p) p->quitarConjunto(*c);
        c->conjunto()->set("proyecto", modelo::Dato());
        descartarConjuntoSoltado(*c);
    };
    return {c, deshacer};
}

// The auxiliary project's set of that name, and what undoes the call: the
// lists and the library project held before tell what it made.
ModeloBalance::ConjuntoCreado crearConjuntoConVuelta(const std::string& nombre) {
    std::vector<std::shared_ptr<iq::ConjuntoMedidaMejora>> libros;
    if (vg().proyecto) libros = iq::conjuntosDe(*vg().proyecto->proyecto());
    std::array<std::vector<std::shared_ptr<ConjuntoMedidaMejora>>, 2> antes;
    const auto proyectos = proyectosDeTrabajo();
    for (std::size_t i = 0; i < proyectos.size(); ++i)
        if (proyectos[i]) antes[i] = proyectos[i]->conjuntos;

    auto c = paneles::crearOModificarConjunto(nombre);
    std::array<bool, 2> estaba{};
    for (std::size_t i = 0; i < antes.size(); ++i)
        estaba[i] = std::find(antes[i].begin(), antes[i].end(), c) != antes[i].end();
    const bool libroNuevo = std::find(libros.begin(), libros.end(), c->conjunto()) == libros.end();
    auto deshacer = [c, estaba, libroNuevo] {
        const auto ps = proyectosDeTrabajo();
        for (std::size_t i = 0; i < ps.size(); ++i)
            if (ps[i] && !estaba[i]) ps[i]->quitarConjunto(*c);
        if (!libroNuevo) return;
        c->conjunto()->set("proyecto", modelo::Dato());
        descartarConjuntoSoltado(*c);
    };
    return {c, deshacer};
}

}  // namespace

ModeloBalance modeloBalanceBiblioteca(norv::pdf::Abridor abrir) {
    ModeloBalance m;
    m.nombre = [](const ConjuntoMedidaMejora& c) { return c.nombre(); };
    m.motivoSinMedidaNueva = [](const ConjuntoMedidaMejora& c) { return c.motivoSinMedidaNueva(); };
    m.resultados = [](const ConjuntoMedidaMejora& c) {
        const auto& lib = *c.conjunto();
        // A set the host did not rate (its project, its group, its improved building) shows no
        // figure: the rating's reason instead.
        if (const auto porque = iq::motivoSinCalificar(lib, "No se pueden ver los resultados"))
            throw iq::ConjuntoSinCalificar(*porque);
        const Lectura despues(lib.resultados(), lib.elConjunto());
        ResultadosBalance r;
        r.mejorado = despues.calificacion();
        int i = 0;
        for (const char* l : {"AB", "BC", "CD", "DE", "EF", "FG"})
            r.limites[i++] = despues.numero(std::string("emisiones_limite") + l);
        if (const auto p = lib.proyecto()) {
            r.casoBase = Lectura(p->resultados(), lib.elConjunto("El caso base del conjunto"))
                             .calificacion();
            r.porcAhorroDdaCal = siSePuede([&] { return lib.porcAhorroDdaBrutaCal(); });
            r.porcAhorroDdaRef = siSePuede([&] { return lib.porcAhorroDdaBrutaRef(); });
            r.porcAhorroEnPrimNoRen = siSePuede([&] { return lib.porcReduccionEnPrimNoRen(); });
            r.fueraDeLaCalificacion = iq::avisosExportacion(*p);
        }
        return r;
    };
    m.medidas = [](const ConjuntoMedidaMejora& c) {
        std::vector<MedidaBalance> r;
        for (const auto& x : c.conjunto()->listado_medidasMejora_aislamiento()) {
            MedidaBalance b;
            b.id = x->id();
            b.nombre = x->getText("nombre");
            // The library keeps centimetres.
            b.nuevoEspesor = x->getFloatOpt("nuevoEspesor").value_or(0.0) / 100.0;
            try {
                b.aislaAlgunCerramiento = x->aislaAlgunCerramiento();
            } catch (const std::exception&) {
                // A measure whose area cannot be read is listed without a word on it.
            }
            const auto e = c.elecciones.find(b.nombre);
            if (e != c.elecciones.end() && e->second.solucion)
                if (const auto p = e->second.solucion->producto(); p && !p->imagen().empty())
                    b.rutaImagen = (tablasPermanentes::tablas().DirectorioImagenesProductos /
                                    ("mini_" + p->imagen()))
                                       .string();
            r.push_back(std::move(b));
        }
        return r;
    };
    m.medida = [](const ConjuntoMedidaMejora& c, long id) -> std::optional<MedidaEdicion> {
        const auto x = medidaDe(c, id);
        if (!x) return std::nullopt;
        MedidaEdicion d;
        const auto e = c.elecciones.find(x->getText("nombre"));
        if (e != c.elecciones.end()) {
            d.solucion = e->second.solucion;
            d.caracteristica = e->second.caracteristica;
        }
        d.nuevoEspesor = x->getFloatOpt("nuevoEspesor").value_or(0.0) / 100.0;
        d.elementosPorTipo = elementosPorTipo(c, *x);
        d.costes = costesDeMedida(*x);
        for (const auto& [tipo, lista] : d.elementosPorTipo)
            d.elementos.insert(d.elementos.end(), lista.begin(), lista.end());
        return d;
    };
    m.soltarMedida = [](ConjuntoMedidaMejora& c, long id) -> std::function<void()> {
        const auto x = medidaDe(c, id);
        if (!x) return {};
        return soltarMedidaDeSuConjunto(x);
    };
    m.reponerMedida = [](ConjuntoMedidaMejora& c, long id) {
        const auto x = iq::MedidaMejoraAislamiento::objects.get(
            [id](const iq::MedidaMejoraAislamiento& r) { return r.id() == id; });
        if (x) x->set("conjunto", c.conjunto());
    };
    // A set re-created in the place of one that left stays in the library project the other
    // stood in: its measures' elements are that project's. A set read back at start-up stands
    // in the auxiliary copy's project, not in the working one's. It takes the other's place in
    // the plug-in's lists too, where the host and the file keep it.
    auto dejados = std::make_shared<std::map<std::string, PuestoConjunto>>();
    m.lugarDeMedida = [](const ConjuntoMedidaMejora& c,
                         long id) -> std::function<void(ConjuntoMedidaMejora&)> {
        std::vector<std::int64_t> antes;
        for (const auto& x : c.conjunto()->medidas()) antes.push_back(x->id());
        return [antes, id](ConjuntoMedidaMejora& hacia) {
            const auto ahora = hacia.conjunto()->medidas();
            const auto estaba = [&](const auto& x) {
                return std::find(antes.begin(), antes.end(), x->id()) != antes.end();
            };
            std::vector<std::weak_ptr<modelo::Model>> orden;
            for (const auto a : antes) {
                if (a == id) {
                    // The measure itself when it came back, else what was made in its place.
                    for (const auto& x : ahora)
                        if (x->id() == a || !estaba(x)) orden.push_back(x);
                    continue;
                }
                for (const auto& x : ahora)
                    if (x->id() == a) orden.push_back(x);
            }
            reenlazarEnOrden(orden, "conjunto", hacia.conjunto());
        };
    };
    m.quitarConjunto = [dejados](ConjuntoMedidaMejora& c) -> std::function<void()> {
        const std::string nombre = c.nombre();
        auto puesto = soltarDeProyectos(c);
        auto& dejado = (*dejados)[nombre] = puesto;
        dejado.conjunto = nullptr;
        return [&c, puesto, dejados, nombre] {
            dejados->erase(nombre);
            reponerEnProyectos(c, puesto);
        };
    };
    m.descartarConjunto = descartarConjuntoSoltado;
    m.descartarMedida = [](long id) {
        descartarMedidaSuelta(iq::MedidaMejoraAislamiento::objects.get(
            [id](const iq::MedidaMejoraAislamiento& r) { return r.id() == id; }));
    };
    m.crearOModificarConjunto = [dejados](const std::string& nombre) {
        PuestoConjunto dejado;
        if (const auto it = dejados->find(nombre); it != dejados->end()) {
            dejado = std::move(it->second);
            dejados->erase(it);
        }
        const auto donde = dejado.proyecto.lock();
        const auto trabajo = vg().proyecto ? vg().proyecto->proyecto() : nullptr;
        auto creado = donde && donde != trabajo ? crearConjuntoEn(nombre, donde)
                                                : crearConjuntoConVuelta(nombre);
        if (creado.conjunto) ponerConjuntoEnPosiciones(creado.conjunto, dejado.posiciones);
        return creado;
    };
    m.moverMedidas = [](ConjuntoMedidaMejora& desde,
                        ConjuntoMedidaMejora& hacia) -> std::function<void()> {
        const auto movidas = desde.conjunto()->medidas();
        // Each measure keeps its record, so it keeps its elements.
        for (const auto& x : movidas) x->set("conjunto", hacia.conjunto());
        return [movidas, origen = desde.conjunto(), destino = hacia.conjunto(),
                heredado = norvModels::heredarConjunto(hacia, desde)] {
            for (const auto& x : movidas)
                if (x->get("conjunto").registro() == destino) x->set("conjunto", origen);
            heredado();
        };
    };
    m.exportarAInterfazQiv = [](ConjuntoMedidaMejora& c) { c.exportarAInterfazQiv(); };
    m.generarInforme = [abrir](ConjuntoMedidaMejora& c) { return c.generarInforme(abrir); };
    return m;
}

}  // namespace norv::paneles
