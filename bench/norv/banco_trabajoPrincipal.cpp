// The main job (`norv ejemplo`) and the maker's set (`norv fabricante`, with the plug-in's
// start-up that gives the saved set back) on a building made of N copies of the dwelling
// sample's envelope, stage by stage: the time of each stage per envelope element (opaque
// elements and openings) shows which one stops growing linearly with the building.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "bench/norv/carpetaBanco.h"
#include "bench/norv/copiasEnvolvente.h"
#include "norv/cargaCatalogo/cargaCatalogo.h"
#include "norv/estadoComun/estadoComun.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/pdf/generaDocumento.h"
#include "norv/preparativos/preparativos.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/norvModels/conjuntos/proyecto.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/montonProceso.h"

#include <spdlog/spdlog.h>

namespace {

namespace fs = std::filesystem;
using namespace norv::interfazQiv;

// The buildings and the documents of the runs, removed at exit.
const fs::path& carpeta() {
    return bancoNorv::carpetaBanco("banco_trabajoPrincipal");
}

struct Edificio {
    fs::path archivo;
    double elementos;  // opaque elements and openings
};

const fs::path kMuestra =
    fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv";

// The N× building (`muros` false), or the sample with N more copies of its north facade, which
// the maker's set covers; written once per run.
const Edificio& edificio(int n, bool muros = false) {
    static std::map<std::pair<int, bool>, Edificio> hechos;
    if (auto it = hechos.find({n, muros}); it != hechos.end()) return it->second;
    const fs::path ruta = carpeta() / ((muros ? "muros-" : "copias-") + std::to_string(n) + ".qiv");
    const auto c = muros ? bancoNorv::copiasElemento(kMuestra, "Fachada Norte", n)
                         : bancoNorv::copiasEnvolvente(kMuestra, n);
    std::ofstream(ruta, std::ios::binary) << c.contenido;
    return hechos[{n, muros}] = {ruta, static_cast<double>(c.elementos + c.huecos)};
}

void preparar() {
    static const bool hecho = [] {
        // The heap as the main job takes it.
        qv4z::prepararMontonProceso();
        // The documents' notes about records they leave out are not what is measured.
        spdlog::set_level(spdlog::level::off);
        libreriaQV4Z::modelsRelacionQV4Z::registrarModelsRelacionQV4Z();
        // The shipped catalogue in a documents folder of the run's own, as `norv fabricante
        // --sin-servidor` finds it after `norv catalogo`.
        ::setenv("QV4Z_DIRECTORIO_DOC", (carpeta() / "documentos").c_str(), 1);
        qv4z::application::iniciarAplicacion();
        inicializarModels();
        auto ajustes = norv::cargaCatalogo::ajustesDeTablas();
        ajustes.consultarServidor = false;
        norv::cargaCatalogo::Progreso sinDialogo;
        norv::cargaCatalogo::getInformacionBD(ajustes, sinDialogo);
        return true;
    }();
    (void)hecho;
}

// Seconds spent in each stage, summed over the iterations.
class Etapas {
  public:
    template <class F>
    void medir(const char* etapa, F&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        segundos_[etapa] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    void anadir(const Etapas& otra) {
        for (const auto& [n, x] : otra.segundos_) segundos_[n] += x;
    }
    double total() const {
        double s = 0;
        for (const auto& [n, x] : segundos_) s += x;
        return s;
    }
    const std::map<std::string, double>& segundos() const { return segundos_; }

  private:
    std::map<std::string, double> segundos_;
};

// The stages as the main job runs them, in its order.
void trabajoPrincipal(const fs::path& archivo, Etapas& e) {
    const auto marca = modelo::Clase::marcaRegistros();
    std::shared_ptr<Proyecto> p;
    e.medir("1 importacion", [&] {
        p = Proyecto::crear();
        importarDeArchivoQiv(*p, archivo);
    });
    bool valido = false;
    e.medir("2 calificacion", [&] {
        valido = p->casoValido();
        if (!valido) return;
        benchmark::DoNotOptimize(p->resultados());
        benchmark::DoNotOptimize(costeEnergeticoAnual(*p));
        benchmark::DoNotOptimize(p->calculoISO52016());
        benchmark::DoNotOptimize(p->calculoISO52016Horario());
    });
    e.medir("3 conjuntos", [&] {
        if (!valido) return;
        for (const auto& c : conjuntosDe(*p)) {
            if (!c->resultados()) continue;
            benchmark::DoNotOptimize(c->porcReduccionEnPrimNoRen());
            benchmark::DoNotOptimize(c->porcAhorroDdaBrutaCal());
            benchmark::DoNotOptimize(c->ahorroEconomicoAnual());
            if (c->getBool("grupoSinLeer")) continue;
            benchmark::DoNotOptimize(c->inversion());
            benchmark::DoNotOptimize(c->van());
            benchmark::DoNotOptimize(c->tir());
            benchmark::DoNotOptimize(c->payBack());
            benchmark::DoNotOptimize(c->porcentaje_envolvente_rehabilitada());
            c->convierteEnCasoBase();
            benchmark::DoNotOptimize(c->get_UcasoBase());
            benchmark::DoNotOptimize(c->get_UcasoMejorado());
        }
    });
    e.medir("4 exportacion y resumen", [&] {
        p->exportarAAplicacionQiv();
        benchmark::DoNotOptimize(avisosExportacion(*p));
        benchmark::DoNotOptimize(p->comprobarDatosParaCertificar());
        benchmark::DoNotOptimize(p->getDiccParaJson().dump(2));
    });
    e.medir("5 xml", [&] {
        if (valido)
            escribirDocumentoXML(
                *p, carpeta() / "datosEnergeticos.xml",
                espaciosNombresXML(
                    norv::tablasPermanentes::configuracion().espacioNombresDatosEnergeticos));
    });
    e.medir("6 gbxml", [&] { escribirDocumentoGbXML(*p, carpeta() / "proyecto.gbxml"); });
    e.medir("7 informe", [&] {
        if (!valido) return;
        std::ostringstream notas;
        auto entorno = norv::pdf::entornoProceso();
        entorno.salida = &notas;
        for (const auto& c : conjuntosDe(*p))
            if (c->resultados())
                norvModels::escribirInformeConjunto(*c, {}, carpeta() / "informe.pdf", entorno);
    });
    // The process of the main job ends here. Every record the run made leaves the registries,
    // so the next run starts from the same ones.
    for (auto* c : modelo::Clase::todas())
        for (auto& r : c->registrosPropiosDesde(marca)) r->delete_();
}

// A job's stages on the building of the benchmark's argument: their time per element.
void medirEtapas(benchmark::State& st, void (*trabajo)(const fs::path&, Etapas&),
                 bool muros = false) {
    preparar();
    const Edificio& b = edificio(static_cast<int>(st.range(0)), muros);
    // Once untimed: the first run at a size also grows the heap for it, which the smaller
    // sizes, run many times, would not pay.
    {
        Etapas calentamiento;
        trabajo(b.archivo, calentamiento);
    }
    Etapas e;
    for (auto _ : st) {
        Etapas una;
        trabajo(b.archivo, una);
        st.SetIterationTime(una.total());
        e.anadir(una);
    }
    st.counters["elementos"] = b.elementos;
    for (const auto& [n, s] : e.segundos())
        st.counters[n + " (us/elemento)"] =
            1e6 * s / b.elementos / static_cast<double>(st.iterations());
}

void BM_TrabajoPrincipal(benchmark::State& st) {
    medirEtapas(st, trabajoPrincipal);
}

// The maker's set as `norv fabricante` makes it: the project opened in the host and taken by
// the plug-in's start-up, the catalogue's first product with a size of its own on the walls
// against the air, rated, saved, and the saved project opened again by the next start-up,
// which restores the set from its stored text.
void conjuntoFabricante(const fs::path& archivo, Etapas& e) {
    using norv::estadoComun::vg;
    const fs::path guardado = carpeta() / "proyecto-con-conjunto.qiv";
    auto app = qv4z::application::iniciarAplicacion();
    e.medir("1 apertura y arranque", [&] {
        app->main->abrirArchivo(archivo);
        app->main->filename = qv4z::Valor::texto(guardado.string());
        norv::preparativos::inicializarProyecto();
    });
    e.medir("2 conjunto y calificacion", [&] {
        std::shared_ptr<norvModels::Solucion> solucion;
        double espesor = 0;
        for (const auto& s : norvModels::Solucion::objects.listadoObjetos())
            if (const auto p = s->producto(); p && !solucion)
                for (const auto& c : p->caracteristicas())
                    if (c->espesor() > 0 && !solucion) {
                        solucion = s;
                        espesor = c->espesor() / 1000.0;
                    }
        auto c = vg().proyecto->crearOModificarConjunto("Fachadas");
        c->esNorv = true;
        vg().proyectoAuxiliar->annadirConjunto(c);
        auto fachadas = c->getListadoElementos("fachada");
        std::erase_if(fachadas,
                      [](const auto& x) { return x->getText("enContactoCon") != "aire"; });
        norvModels::ponerMedidaCatalogo(*c, "Medida", solucion, solucion->nombre(), fachadas,
                                        espesor);
        c->exportarAInterfazQiv();
        benchmark::DoNotOptimize(c->conjunto()->resultados());
    });
    e.medir("3 guardado", [&] {
        vg().proyecto->exportarAInterfazQiv();
        app->main->guardarArchivo(guardado);
    });
    e.medir("4 arranque con el conjunto", [&] {
        app = qv4z::application::iniciarAplicacion();
        app->main->abrirArchivo(guardado);
        norv::preparativos::inicializarProyecto();
        if (vg().proyectoAuxiliar->conjuntos.empty()) throw std::runtime_error("sin conjunto");
    });
}

void BM_Fabricante(benchmark::State& st) {
    medirEtapas(st, conjuntoFabricante);
}

// The same on the sample with 20,000 and 40,000 more north facades, all of them in the set's
// one measure: its time per element stays the same at both sizes.
void BM_FabricanteMuros(benchmark::State& st) {
    medirEtapas(st, conjuntoFabricante, true);
}
// The sizes of the building, timed as the stages add up.
void tallasEdificio(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(10)->Arg(50)->Arg(222)->UseManualTime()->MinTime(2.0)->Unit(
        benchmark::kMillisecond);
}
BENCHMARK(BM_TrabajoPrincipal)->Apply(tallasEdificio);
BENCHMARK(BM_Fabricante)->Apply(tallasEdificio);
BENCHMARK(BM_FabricanteMuros)
    ->Arg(20000)
    ->Arg(40000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

}  // namespace
