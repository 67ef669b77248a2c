// The main job (`norv ejemplo`) on a building made of N copies of the dwelling sample's
// envelope, stage by stage: the time of each stage per envelope element (opaque elements and
// openings) shows which one stops growing linearly with the building.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include "bench/norv/copiasEnvolvente.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/costeEnergetico.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/documentos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/pdf/generaDocumento.h"
#include "norv/tablasPermanentes/configuracion.h"
#include "plataforma/libreriaQV4Z_relacion/modelsRelacionQV4Z.h"
#include "plataforma/norvModels/conjuntos/conjuntos.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/montonProceso.h"

#include <spdlog/spdlog.h>

namespace {

namespace fs = std::filesystem;
using namespace norv::interfazQiv;

// The buildings and the documents of the runs, removed at exit.
struct Carpeta {
    fs::path ruta =
        fs::temp_directory_path() / ("banco_trabajoPrincipal-" + std::to_string(::getpid()));
    Carpeta() { fs::create_directories(ruta); }
    ~Carpeta() {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
};

const fs::path& carpeta() {
    static const Carpeta c;
    return c.ruta;
}

struct Edificio {
    fs::path archivo;
    double elementos;  // opaque elements and openings
};

// The N× building, written once per run.
const Edificio& edificio(int copias) {
    static std::map<int, Edificio> hechos;
    if (auto it = hechos.find(copias); it != hechos.end()) return it->second;
    const fs::path ruta = carpeta() / ("copias-" + std::to_string(copias) + ".qiv");
    const auto c = bancoNorv::copiasEnvolvente(
        fs::path(NORV_RAIZ_FUENTE) / "datos" / "ejemplos" / "bloque-viviendas-medina-del-campo.qiv",
        copias);
    std::ofstream(ruta, std::ios::binary) << c.contenido;
    return hechos[copias] = {ruta, static_cast<double>(c.elementos + c.huecos)};
}

void preparar() {
    static const bool hecho = [] {
        // The heap as the main job takes it.
        qv4z::prepararMontonProceso();
        // The documents' notes about records they leave out are not what is measured.
        spdlog::set_level(spdlog::level::off);
        libreriaQV4Z::modelsRelacionQV4Z::registrarModelsRelacionQV4Z();
        qv4z::application::iniciarAplicacion();
        inicializarModels();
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

void BM_TrabajoPrincipal(benchmark::State& st) {
    preparar();
    const int copias = static_cast<int>(st.range(0));
    const Edificio& b = edificio(copias);
    // Once untimed: the first run at a size also grows the heap for it, which the smaller
    // sizes, run many times, would not pay.
    {
        Etapas calentamiento;
        trabajoPrincipal(b.archivo, calentamiento);
    }
    Etapas e;
    for (auto _ : st) {
        Etapas una;
        trabajoPrincipal(b.archivo, una);
        st.SetIterationTime(una.total());
        e.anadir(una);
    }
    st.counters["elementos"] = b.elementos;
    for (const auto& [n, s] : e.segundos())
        st.counters[n + " (us/elemento)"] =
            1e6 * s / b.elementos / static_cast<double>(st.iterations());
}
BENCHMARK(BM_TrabajoPrincipal)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(222)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
