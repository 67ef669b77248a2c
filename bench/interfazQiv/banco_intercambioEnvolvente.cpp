// Import then export of a host project of 500 opaque elements, 250 thermal
// bridges, 10 zones and 2 shading patterns through the project's records:
// host arrays in memory to host arrays (the file and the host's rating apart).
// The elements are of a kind local to this program, read through the element
// base as a known wall given by values.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/application/application.h"
#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/ventanaSubgrupo/ventanaSubgrupo.h"

namespace {

using namespace norv::interfazQiv;
using qv4z::Valor;
namespace pe = qv4z::posiciones::datosEnvolvente;

class MuroBanco : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo() {
        static modelo::Clase& c =
            modelo::Declaracion<MuroBanco>("MuroBanco", {&CerramientoConocido::claseModelo()})
                .registrar();
        return c;
    }
    modelo::Clase& clase() const override { return claseModelo(); }
    MuroBanco() {
        set("tipo", "Fachada");
        set("enContactoCon", "aire");
        set("modoDefinicionU", "Conocidas");
    }
};

// The snapshot's envelope lists and shading patterns of the 500-element project.
void llenar(Qiv& q) {
    Valor env = q.datosEnvolvente();
    for (int z = 0; z < 10; ++z)
        env[pe::zonas].push(Valor(std::shared_ptr<qv4z::ObjetoHost>(
            qv4z::ventanaSubgrupo::claseZona::crear(Valor("Zona " + std::to_string(z)), 100.0))));
    Valor sombras = Valor::lista();
    for (const char* nombre : {"Arbolado", "Edificio enfrente"})
        sombras.push(Valor::lista(
            {Valor(nombre),
             Valor::lista({Valor::lista({-30.0, 0.0, -30.0, 20.0, 30.0, 20.0, 30.0, 0.0})}), 0}));
    q.set("datosSombras", sombras);
    for (int i = 0; i < 500; ++i) {
        const std::string nombre = "Muro " + std::to_string(i);
        env[pe::elementos].push(Valor::lista(
            {Valor(nombre), Valor::bytes("Fachada"), Valor("12.50"), 0.45, 230.0, Valor("Norte"),
             Valor(""), Valor(i % 3 == 0 ? "Arbolado" : "Sin patrón"), Valor("Conocidas"),
             Valor::lista({true, Valor("0.45"), Valor("230.00")}), Valor("5.0"), Valor("2.5"),
             Valor("1.0"), Valor("Zona " + std::to_string(i % 10)), Valor::bytes("aire")}));
        if (i % 2 == 0)
            env[pe::puentesTermicos].push(Valor::lista(
                {Valor("PT " + nombre), Valor("PT"), Valor("Encuentro de fachada con forjado"),
                 Valor("0.82"), Valor("4.0"), Valor::bytes("usuario_fi"), Valor::bytes("usuario"),
                 Valor(nombre), Valor("Zona 0")}));
    }
}

// Deleting each record unlinks it from the project, so nothing of one round is kept alive.
void borrar(Proyecto& p) {
    for (const auto& patron : p.relacionados("patronesSombra"))
        for (const auto& poligono : patron->relacionados("poligonosSombra")) poligono->delete_();
    for (const char* relacion : {"puentesTermicos", "cerramientos", "zonas", "patronesSombra"})
        for (const auto& r : p.relacionados(relacion)) r->delete_();
    for (const char* dato : {"datosGenerales", "datosAdministrativos", "datosCliente",
                             "datosCertificador", "datosInforme", "preciosEnergia"})
        if (auto r = p.relacionado(dato)) r->delete_();
    if (auto q = p.qiv()) q->delete_();
    p.delete_();
}

void BM_importarYExportarEnvolvente500(benchmark::State& state) {
    qv4z::application::iniciarAplicacion();
    inicializarModels();
    for (auto _ : state) {
        state.PauseTiming();
        Proyecto::resetTodosObjetos();
        auto p = Proyecto::crear();
        p->set("provincia", "Valladolid");
        llenar(*p->qiv());
        state.ResumeTiming();
        importarDeQivZonas(*p);
        importarDeQivPatronesSombra(*p);
        // The element step as the import driver runs it for an importable kind.
        for (const Valor& a : p->qiv()->listadoCerramientos().comoLista()) {
            auto e = modelo::crear<MuroBanco>({{"proyecto", p}});
            e->importarDeQiv(a);
        }
        importarDeQivPuentesTermicos(*p);
        p->exportarAAplicacionQiv();
        benchmark::DoNotOptimize(p->qiv()->datosEnvolvente());
        state.PauseTiming();
        if (p->qiv()->listadoCerramientos().size() != 500 ||
            p->qiv()->listadoPuentesTermicos().size() != 250)
            state.SkipWithError("the export did not give back every entry");
        borrar(*p);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_importarYExportarEnvolvente500)->Unit(benchmark::kMillisecond);

}  // namespace
