#include "norv/paneles/modeloBalanceBiblioteca.h"

#include <cmath>
#include <stdexcept>

#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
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

// The envelope elements of the measure's stored ids, by wizard kind.
std::map<std::string, ListaElementos> elementosPorTipo(const ConjuntoMedidaMejora& c,
                                                       const iq::MedidaMejora& m) {
    std::map<std::string, ListaElementos> r;
    const qv4z::Valor& ids = m.getValor("elementos");
    if (!ids.esLista()) return r;
    for (auto tipo : norvModels::kTiposElemento)
        for (const auto& e : c.getListadoElementos(tipo))
            for (const auto& v : ids.comoLista())
                if (v == qv4z::Valor(static_cast<std::int64_t>(e->id())))
                    r[std::string(tipo)].push_back(e);
    return r;
}

}  // namespace

std::shared_ptr<ConjuntoBalance> quitarDeProyectos(const ConjuntoBalance& c) {
    std::shared_ptr<ConjuntoBalance> quitado;
    for (auto* p : {vg().proyecto.get(), vg().proyectoAuxiliar.get()}) {
        if (!p) continue;
        for (const auto& x : p->conjuntos)
            if (x.get() == &c) quitado = x;
        p->quitarConjunto(c);
    }
    return quitado;
}

void annadirAProyectos(const std::shared_ptr<ConjuntoBalance>& c) {
    for (auto* p : {vg().proyecto.get(), vg().proyectoAuxiliar.get()})
        if (p) p->annadirConjunto(c);
}

ModeloBalance modeloBalanceBiblioteca(norv::pdf::Abridor abrir) {
    ModeloBalance m;
    m.nombre = [](const ConjuntoMedidaMejora& c) { return c.nombre(); };
    m.resultados = [](const ConjuntoMedidaMejora& c) {
        const auto& lib = *c.conjunto();
        const Lectura despues(lib.resultados(), "El conjunto «" + c.nombre() + "»");
        ResultadosBalance r;
        r.mejorado = despues.calificacion();
        int i = 0;
        for (const char* l : {"AB", "BC", "CD", "DE", "EF", "FG"})
            r.limites[i++] = despues.numero(std::string("emisiones_limite") + l);
        if (const auto p = lib.proyecto()) {
            r.casoBase = Lectura(p->resultados(), "El caso base del conjunto «" + c.nombre() + "»")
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
        for (const auto& [tipo, lista] : d.elementosPorTipo)
            d.elementos.insert(d.elementos.end(), lista.begin(), lista.end());
        return d;
    };
    m.soltarMedida = [](ConjuntoMedidaMejora& c, long id) {
        if (const auto x = medidaDe(c, id)) x->set("conjunto", modelo::Dato());
    };
    m.reponerMedida = [](ConjuntoMedidaMejora& c, long id) {
        const auto x = iq::MedidaMejoraAislamiento::objects.get(
            [id](const iq::MedidaMejoraAislamiento& r) { return r.id() == id; });
        if (x) x->set("conjunto", c.conjunto());
    };
    m.quitarConjunto = [](ConjuntoMedidaMejora& c) {
        quitarDeProyectos(c);
        c.conjunto()->set("proyecto", modelo::Dato());
    };
    m.crearOModificarConjunto = [](const std::string& nombre) {
        auto c = paneles::crearOModificarConjunto(nombre);
        return c;
    };
    m.moverMedidas = [](ConjuntoMedidaMejora& desde, ConjuntoMedidaMejora& hacia) {
        // Each measure keeps its record, so it keeps its elements.
        for (const auto& x : desde.conjunto()->medidas()) x->set("conjunto", hacia.conjunto());
        hacia.elecciones.insert(desde.elecciones.begin(), desde.elecciones.end());
        hacia.rutaInforme = desde.rutaInforme;
    };
    m.marcarEsNorv = [](ConjuntoMedidaMejora& c) { c.esNorv = true; };
    m.exportarAInterfazQiv = [](ConjuntoMedidaMejora& c) { c.exportarAInterfazQiv(); };
    m.generarInforme = [abrir](ConjuntoMedidaMejora& c) { return c.generarInforme(abrir); };
    return m;
}

}  // namespace norv::paneles
