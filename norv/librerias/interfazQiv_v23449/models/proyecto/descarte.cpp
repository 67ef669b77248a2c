// What a project owns in the record registries, and letting a project go.
#include "norv/librerias/interfazQiv_v23449/models/proyecto/descarte.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"

namespace norv::interfazQiv {

namespace {

using RegistroDescarte = std::shared_ptr<modelo::Model>;

struct ReferenciaDescarte {
    RegistroDescarte de;
    bool porProyecto;  // through the record's own `proyecto` field
};

// Every registered record that points at another through a relation, by the
// record pointed at: one pass over the registries of the classes that declare
// a relation (not the thousands of localities), whatever the relation's target.
std::unordered_map<const modelo::Model*, std::vector<ReferenciaDescarte>> referentesDescarte() {
    std::unordered_map<const modelo::Model*, std::vector<ReferenciaDescarte>> res;
    for (modelo::Clase* c : modelo::Clase::todas()) {
        if (!c->esRegistro() || !c->numeroRegistrosPropios()) continue;
        std::vector<const modelo::Campo*> relaciones;
        for (const auto& f : c->campos())
            if (f.descriptor().esRelacion()) relaciones.push_back(&f);
        if (relaciones.empty()) continue;
        for (auto& r : c->registrosPropios())
            for (const modelo::Campo* f : relaciones)
                if (auto destino = r->get(f->nombre()).registro())
                    res[destino.get()].push_back({r, f->nombre() == "proyecto"});
    }
    return res;
}

// The project a record names in a `proyecto` field of its own, or nullptr.
const modelo::Model* proyectoDeclaradoDescarte(const modelo::Model& r) {
    const modelo::Campo* c = r.clase().campo("proyecto");
    if (!c || !c->descriptor().esRelacion()) return nullptr;
    return r.get("proyecto").registro().get();
}

struct PertenenciaDescarte {
    std::vector<RegistroDescarte> registros;
    // Projects its records hold through a relation other than `proyecto`.
    std::vector<std::shared_ptr<Proyecto>> proyectos;
};

// The records `p` owns (none without `p`) and `raices` with what hangs from
// them; with `nuevos`, the records among them that these refer to, by field or
// plain attribute. A record naming a project other than `p` is left out.
PertenenciaDescarte pertenenciaDescarte(const Proyecto* p, std::span<const RegistroDescarte> raices,
                                        const std::unordered_set<const modelo::Model*>* nuevos) {
    const auto referentes = referentesDescarte();
    PertenenciaDescarte res;
    std::unordered_set<const modelo::Model*> vistos{p};
    std::vector<RegistroDescarte> pendientes;
    const auto anotar = [&](const RegistroDescarte& r) {
        if (dynamic_cast<const Proyecto*>(r.get()) || !vistos.insert(r.get()).second) return;
        res.registros.push_back(r);
        pendientes.push_back(r);
    };
    const auto tomar = [&](const RegistroDescarte& r) {
        if (const auto* suyo = proyectoDeclaradoDescarte(*r); suyo && suyo != p) return;
        anotar(r);
    };
    const auto referentesDe =
        [&](const modelo::Model& r) -> const std::vector<ReferenciaDescarte>& {
        static const std::vector<ReferenciaDescarte> ninguno;
        const auto it = referentes.find(&r);
        return it == referentes.end() ? ninguno : it->second;
    };
    // A record pointing at the project through another relation holds it (a
    // set its improved project): the project is its, not the other way round.
    if (p)
        for (const auto& ref : referentesDe(*p))
            if (ref.porProyecto) tomar(ref.de);
    for (const auto& r : raices) anotar(r);
    while (!pendientes.empty()) {
        const RegistroDescarte r = std::move(pendientes.back());
        pendientes.pop_back();
        for (const auto& ref : referentesDe(*r)) tomar(ref.de);
        for (const auto& f : r->clase().campos()) {
            if (!f.descriptor().esRelacion() || f.nombre() == "proyecto") continue;
            auto propio = std::dynamic_pointer_cast<Proyecto>(r->get(f.nombre()).registro());
            if (propio && propio.get() != p &&
                std::ranges::find(res.proyectos, propio) == res.proyectos.end())
                res.proyectos.push_back(std::move(propio));
        }
        if (!nuevos) continue;
        const auto seguir = [&](const modelo::Dato& d) {
            if (auto destino = d.registro(); destino && nuevos->contains(destino.get()))
                tomar(destino);
        };
        for (const auto& [n, d] : r->valoresCampos()) seguir(d);
        for (const auto& n : r->nombresAtributos()) seguir(r->get(n));
    }
    return res;
}

}  // namespace

std::vector<std::shared_ptr<modelo::Model>> registrosDelProyecto(
    const Proyecto& p, std::span<const std::shared_ptr<modelo::Model>> otrasRaices) {
    return pertenenciaDescarte(&p, otrasRaices, nullptr).registros;
}

void descartarProyecto(Proyecto& p) {
    auto [registros, proyectos] = pertenenciaDescarte(&p, {}, nullptr);
    for (auto& r : registros) r->delete_();
    if (auto q = p.qiv()) q->delete_();
    p.delete_();
    for (auto& propio : proyectos)
        if (propio->registrado()) descartarProyecto(*propio);
}

void borrarConColgantes(std::span<const std::shared_ptr<modelo::Model>> registros) {
    // Nothing to take: the walk over every registry would find nothing either.
    if (registros.empty()) return;
    auto [todos, proyectos] = pertenenciaDescarte(nullptr, registros, nullptr);
    for (auto& r : todos) r->delete_();
    for (auto& propio : proyectos)
        if (propio->registrado()) descartarProyecto(*propio);
}

void deshacerImportacion(Proyecto& p, std::uint64_t marca,
                         std::span<const std::shared_ptr<modelo::Model>> hechos) {
    std::unordered_set<const modelo::Model*> nuevos;
    for (modelo::Clase* c : modelo::Clase::todas())
        if (c->esRegistro())
            for (const auto& r : c->registrosPropiosDesde(marca)) nuevos.insert(r.get());
    auto [registros, proyectos] = pertenenciaDescarte(&p, hechos, &nuevos);
    for (auto& r : registros)
        if (nuevos.contains(r.get())) r->delete_();
    for (auto& propio : proyectos)
        if (propio->registrado() && nuevos.contains(propio.get())) descartarProyecto(*propio);
}

}  // namespace norv::interfazQiv
