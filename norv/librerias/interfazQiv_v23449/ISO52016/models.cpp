#include "norv/librerias/interfazQiv_v23449/ISO52016/models.h"

#include <iostream>

#include "plataforma/libreriaQV4Z/errores.h"

namespace norv::interfazQiv::ISO52016 {

namespace {

std::atomic<std::ostream*> salida{nullptr};

// Builds the records of one list, naming the entry at fault.
template <class Crear>
void pasada(const nlohmann::json& lista, const char* archivo, const char* nombreLista,
            Crear&& crear) {
    for (const auto& entrada : lista) {
        std::string pk = "?";
        try {
            if (!entrada.is_object()) throw ErrorCampo("pk", "la entrada no es un mapa");
            auto itPk = entrada.find("pk");
            if (itPk == entrada.end()) throw ErrorCampo("pk", "falta");
            pk = itPk->dump();
            auto itFields = entrada.find("fields");
            if (itFields == entrada.end()) throw ErrorCampo("fields", "falta");
            crear(leerId(*itPk, "pk"), *itFields);
        } catch (const ErrorCampo& e) {
            throw ErrorISO52016(std::string(archivo) + ", lista " + nombreLista + ", pk " + pk +
                                ": " + e.what());
        }
    }
}

template <class T>
void annadir(Registro<T>& r, Id id, std::shared_ptr<T> x) {
    if (!r.annadir(id, std::move(x))) throw ErrorCampo("pk", "identificador repetido");
}

// Periods of the schedule tables: each finds its owner among the records of
// the previous pass and joins the owner's `periodos`, in creation order.
template <class Periodo, class Dueno>
void pasadaPeriodos(const nlohmann::json& lista, const char* nombreLista, const char* claveDueno,
                    const char* queDueno, Registro<Dueno>& duenos, Registro<Periodo>& periodos) {
    long n = 0;
    pasada(lista, kArchivoCalendarios, nombreLista, [&](Id id, const nlohmann::json& f) {
        const Id idDueno = Campos(f).id(claveDueno);
        auto dueno = duenos.buscar(idDueno);
        if (!dueno)
            throw ErrorCampo(claveDueno, std::string("no hay ") + queDueno + " con pk " +
                                             std::to_string(idDueno));
        auto p = std::make_shared<Periodo>(id, f, *dueno, ++n);
        annadir(periodos, id, p);
        dueno->periodos.push_back(p);
    });
}

}  // namespace

std::shared_ptr<const Calendario> DatosReferencia::calendarioPorNombre(
    const std::string& nombre) const {
    for (const auto& c : calendarios.all())
        if (c->nombre == nombre) return c;
    return nullptr;
}

std::shared_ptr<const Clima> DatosReferencia::climaPorZona(const std::string& zona) const {
    for (const auto& c : climas.all())
        if (c->zonaTexto() == zona) return c;
    return nullptr;
}

DatosReferencia construirDatosReferencia(const TablasHorarios& h, const TablasMeteo& m) {
    DatosReferencia d;
    long n = 0;
    pasada(h.calendarios, kArchivoCalendarios, "calendarios", [&](Id id, const nlohmann::json& f) {
        annadir(d.calendarios, id, std::make_shared<Calendario>(id, f, ++n));
    });
    pasadaPeriodos(h.periodosAnuales, "periodosAnuales", "calendario", "calendario", d.calendarios,
                   d.periodosAnuales);
    pasadaPeriodos(h.periodosDiarios, "periodosDiarios", "periodoAnual", "periodo anual",
                   d.periodosAnuales, d.periodosDiarios);
    pasada(m.climas, kArchivoClima, "climas", [&](Id id, const nlohmann::json& f) {
        annadir(d.climas, id, std::make_shared<Clima>(id, f));
    });
    pasada(m.valoresMensuales, kArchivoClima, "valoresMensuales",
           [&](Id id, const nlohmann::json& f) {
               annadir(d.valoresMensuales, id, std::make_shared<ValoresMensuales>(id, f));
           });
    // Each climate's series: the monthly-values record its identifier names, shared.
    for (const auto& c : d.climas.all()) {
        for (std::size_t i = 0; i < listaAtributos.size(); ++i) {
            const auto idSerie = c->idSerie(i);
            if (!idSerie) continue;
            auto v = d.valoresMensuales.buscar(*idSerie);
            if (!v)
                throw ErrorISO52016(std::string(kArchivoClima) + ", lista climas, pk " +
                                    std::to_string(c->id) + ": clave \"" + listaAtributos[i] +
                                    "\": no hay valores mensuales con pk " +
                                    std::to_string(*idSerie));
            c->enlazar(i, std::move(v));
        }
    }
    return d;
}

DatosReferencia cargarDatosReferencia(const std::filesystem::path& carpeta) {
    return construirDatosReferencia(leerTablasHorarios(carpeta), leerTablasMeteo(carpeta));
}

const DatosReferencia& datosReferencia() {
    static const DatosReferencia d = construirDatosReferencia(tablasHorarios(), tablasMeteo());
    return d;
}

std::ostream& salidaVerbose() {
    auto* s = salida.load();
    return s ? *s : std::cout;
}

void setSalidaVerbose(std::ostream* s) {
    salida.store(s);
}

}  // namespace norv::interfazQiv::ISO52016
