/*
 * Sorts an owner's installation records into views by service or by class, writes those views as
 * the host's installations array, and reads such an array back into records. An export walks
 * twelve views in the order of the host's lists, turns each record into a row through its
 * exportarAAplicacionQiv, and notes what cannot be written on the owning project's
 * erroresExportacion. An import creates a record per readable row, links it to the owner and then
 * fills it; other kept rows are stored on the owner and put back by the next export. A generator's
 * services follow from the list it sits in, so the order of the views and that of kServiciosLista
 * must agree.
 */
#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/tiposInstalacion.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/exportacionCasoBase.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"
#include "plataforma/qv4z/valor/posicionesHost.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// The generator kinds, in the order they are tested.
bool esGenerador(const modelo::Model& r) {
    // A generator whose class matches none of these falls out of the service views, out of supCal
    // and supRef, and out of the check for generators without a list, so a new generator class
    // must be added here.
    return r.esInstanciaDe<CalderaConocida>() || r.esInstanciaDe<CalderaEstimada>() ||
           r.esInstanciaDe<CalderaEstimadaPorCurva>() || r.esInstanciaDe<BombaDeCalorConocida>() ||
           r.esInstanciaDe<BombaDeCalorEstimada>() ||
           r.esInstanciaDe<BombaDeCalorEstimadaPorCurva>() ||
           r.esInstanciaDe<EfectoJouleConocida>() || r.esInstanciaDe<EfectoJouleEstimada>() ||
           r.esInstanciaDe<CalderaElectricaConocida>() ||
           r.esInstanciaDe<CalderaElectricaEstimada>() ||
           r.esInstanciaDe<EquipoRendimientoConstante>();
}

// The host row of an installation record, through its kind's hook.
Valor filaAnfitrion(modelo::Model& r) {
    // Rows are made by a virtual hook of Instalacion, while the views hold plain models. The cast
    // bridges the two, and a record of another class fails here with its class name instead of
    // being skipped.
    auto* instalacion = dynamic_cast<Instalacion*>(&r);
    if (!instalacion)
        throw modelo::ErrorModelo(r.nombreClase() + " is no installation (exportarAAplicacionQiv)");
    return instalacion->exportarAAplicacionQiv();
}

// The writer's message without the record's name, which its line already gives.
std::string motivoEscritura(const modelo::Model& r, const std::string& mensaje) {
    // The prefix must be spelled exactly as filas::fallo builds it. "Instalación «Caldera 1»: la
    // zona no es un texto" becomes "la zona no es un texto"; a message that does not begin with
    // the prefix is kept whole.
    const std::string prefijo = "Instalación " + filas::nombreDe(r) + ": ";
    const std::string resto =
        mensaje.rfind(prefijo, 0) == 0 ? mensaje.substr(prefijo.size()) : mensaje;
    return "no se puede escribir en el anfitrión: " + resto;
}

// Compares the stored value with a boolean by equality. EquipoGeneracion::cubre asks for the truth
// of the same field instead.
bool cubre(const modelo::Model& r, const char* servicio, bool valor) {
    return r.getValor(servicio) == Valor(valor);
}

}  // namespace

// The function-local static registers the class on the first call; later calls return the same
// reference.
modelo::Clase& InstalacionesAuxiliar::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<InstalacionesAuxiliar>("InstalacionesAuxiliar").registrar();
    return c;
}

// Source of all the views below: it applies no filter by class, service or owner, so each view
// adds its own.
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesPropias() const {
    return relacionados("instalaciones");
}

bool InstalacionesAuxiliar::tieneInstalaciones() {
    // The layer has no "created but empty" reverse list: an owner that never
    // had an installation and one whose installations all left read alike.
    return tiene("instalaciones");
}

// Exact match on all three flags: asking for heating alone leaves out a generator that also covers
// hot water. The result keeps the order of the owner's list.
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::getInstalacionesSgServicio(
    bool cubreServicioACS, bool cubreServicioCal, bool cubreServicioRef) const {
    // The project test comes first and the measure test is made only if it fails. For an owner
    // that is neither, both flags stay false and the result is empty.
    const bool esProyecto = esInstanciaDe<Proyecto>();
    const bool esMedida = !esProyecto && esInstanciaDe<MedidaMejoraInstalaciones>();
    Instalaciones res;
    for (const auto& r : instalacionesPropias()) {
        if (!esGenerador(*r)) continue;
        if (!cubre(*r, "servicioACS", cubreServicioACS) ||
            !cubre(*r, "servicioCal", cubreServicioCal) ||
            !cubre(*r, "servicioRef", cubreServicioRef))
            continue;
        const bool conProyecto = r->get("proyecto").verdad();
        const bool conMedida = r->get("medida").verdad();
        // A project takes records linked to it and to no measure; a measure takes records linked
        // to a measure, whether or not they also have a project. A record with both links
        // therefore counts for the measure, not for the base case.
        if ((esProyecto && conProyecto && !conMedida) || (esMedida && conMedida)) res.push_back(r);
    }
    return res;
}

// This view and the five after it are disjoint, because each fixes all three flags; a generator is
// in one of them at most.
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesSoloACS() const {
    return getInstalacionesSgServicio(true, false, false);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesSoloCal() const {
    return getInstalacionesSgServicio(false, true, false);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesSoloRef() const {
    return getInstalacionesSgServicio(false, false, true);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesClima() const {
    return getInstalacionesSgServicio(false, true, true);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesMixto2() const {
    return getInstalacionesSgServicio(true, true, false);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesMixto3() const {
    return getInstalacionesSgServicio(true, true, true);
}

// Since the six views are disjoint, joining them yields no duplicates. The result is grouped by
// service combination, not in the order of the owner's list.
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesTermicas() const {
    Instalaciones res;
    for (auto vista :
         {&InstalacionesAuxiliar::instalacionesSoloACS,
          &InstalacionesAuxiliar::instalacionesSoloCal,
          &InstalacionesAuxiliar::instalacionesSoloRef, &InstalacionesAuxiliar::instalacionesClima,
          &InstalacionesAuxiliar::instalacionesMixto2,
          &InstalacionesAuxiliar::instalacionesMixto3}) {
        auto v = (this->*vista)();
        res.insert(res.end(), v.begin(), v.end());
    }
    return res;
}

// Areas are added, not merged: two generators that each heat the same 100 m² give 200. Generators
// without heating are summed too; the host import stores 0.0 as the area of a service not covered,
// so those add nothing.
double InstalacionesAuxiliar::supCal() const {
    double s = 0;
    for (const auto& r : instalacionesTermicas()) s += r->getFloat("supCal");
    return s;
}

double InstalacionesAuxiliar::supRef() const {
    double s = 0;
    for (const auto& r : instalacionesTermicas()) s += r->getFloat("supRef");
    return s;
}

namespace {

// The fold over || pushes a record once even if it matches several of the classes. Unlike the
// service views, this does not look at the `proyecto` and `medida` links, so the export has to
// check them itself.
template <class... Clases>
InstalacionesAuxiliar::Instalaciones deClase(const InstalacionesAuxiliar::Instalaciones& todas) {
    InstalacionesAuxiliar::Instalaciones res;
    for (const auto& r : todas)
        if ((r->esInstanciaDe<Clases>() || ...)) res.push_back(r);
    return res;
}

}  // namespace

InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::contribucionesEnergeticas() const {
    return deClase<ContribucionEnergetica>(instalacionesPropias());
}
// Both lighting classes share one host list, mixed in the order of the owner's list.
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesIluminacion() const {
    return deClase<Iluminacion, IluminacionConocida>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesAirePrimario() const {
    return deClase<AirePrimario>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::ventiladores() const {
    return deClase<Ventilador>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::bombas() const {
    return deClase<Bomba>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::torresRefrigeracion() const {
    return deClase<TorreRefrigeracion>(instalacionesPropias());
}

// A project reports to itself; a measure reaches its project through its set (`conjunto`, then
// `proyecto`). A broken link on that way is an error, since there would be no list to report to.
Proyecto& InstalacionesAuxiliar::proyectoDeErrores() {
    if (auto* p = dynamic_cast<Proyecto*>(this)) return *p;
    auto conjunto = getRegistro("conjunto");
    if (!conjunto) throw modelo::ErrorModelo("the services measure belongs to no measure set");
    auto proyecto = conjunto->getRegistro<Proyecto>("proyecto");
    if (!proyecto) throw modelo::ErrorModelo("the measure set belongs to no project");
    return *proyecto;
}

// Each record ends in one of three ways: as a row, as a noted failure with its reason, or, when
// esCorrecto fails, as the bare record in erroresExportacion. The rows keep the order of the list
// passed in, without gaps for the records left out.
Valor InstalacionesAuxiliar::getArrayAplicacionQivInstalacionesSegunTipo(
    const Instalaciones& listaInstalacionesInterfazQivSegunTipo) {
    const bool esProyecto = esInstanciaDe<Proyecto>();
    const bool esMedida = !esProyecto && esInstanciaDe<MedidaMejoraInstalaciones>();
    Valor res = Valor::lista();
    for (const auto& r : listaInstalacionesInterfazQivSegunTipo) {
        if (r->esCorrecto()) {
            // Matters for the views by class, which may hold a measure's records under a project.
            // A fan linked to a measure is written when the measure is exported; when the project
            // is, it is noted as belonging elsewhere.
            if (!r->get("medida").verdad() || esMedida) {
                try {
                    res.push(filaAnfitrion(*r));
                    // Done after the row is in the result: these notes concern values the host row
                    // does not hold, and the installation itself is still exported.
                    if (esProyecto || esMedida)
                        if (auto* i = dynamic_cast<Instalacion*>(r.get()))
                            for (const auto& v : i->valoresNoGuardadosEnAnfitrion())
                                anotarValorNoGuardado(proyectoDeErrores(), r, v);
                } catch (const std::bad_alloc&) {
                    // Has to stand before the handler for std::exception, from which bad_alloc
                    // derives; otherwise running out of memory would be noted as a fault of this
                    // one installation.
                    throw;
                } catch (const std::exception& e) {
                    // A row that cannot be written does not stop the others.
                    if (!esProyecto && !esMedida) throw;
                    // Only a project or a measure has a list to note the failure on; for other
                    // owners the exception has already gone on to the caller.
                    anotarFalloExportacion(proyectoDeErrores(), r, motivoEscritura(*r, e.what()));
                }
            } else if (esProyecto)
                anotarFalloExportacion(proyectoDeErrores(), r,
                                       "pertenece a una medida de mejora: se exporta con su "
                                       "conjunto, no con el caso base.");
        } else if (esProyecto || esMedida) {
            // The record goes in without a reason text, unlike the two cases above.
            proyectoDeErrores().erroresExportacion.push_back(r);
        }
    }
    return res;
}

namespace {

namespace pi = qv4z::posiciones::datosInstalaciones;

// Host rows of kinds not importable yet, kept on their owner: per list, pairs
// [row index, row] in row order.
constexpr const char* kSinImportar = "instalacionesSinImportarQiv";

// Both bounds are inclusive. The import also uses a list number that passes this test as an index
// into kServiciosLista, so the range must not outgrow that table.
bool esListaGeneradores(int lista) {
    return lista >= pi::primerGrupoGeneradores && lista <= pi::ultimoGrupoGeneradores;
}

// The services a generator list stands for: hot water, heating, cooling.
constexpr bool kServiciosLista[][3] = {{true, false, false}, {false, true, false},
                                       {false, false, true}, {false, true, true},
                                       {true, true, false},  {true, true, true}};

// Builds the tail of the error for a row that no generator kind admits. A row that ends after its
// type gives something like "«Caldera», (falta), (falta)"; one that is not a sequence gives
// "(falta)" three times. Each text is cut by a limit of 60 so that a damaged row cannot flood the
// message.
std::string textosEntrada(const Valor& fila) {
    namespace pg = qv4z::posiciones::generador;
    std::string t;
    for (int i : {pg::tipo, pg::combustible, pg::modo}) {
        if (!t.empty()) t += ", ";
        if (!fila.esSecuencia() || static_cast<std::size_t>(i) >= fila.size())
            t += "(falta)";
        else if (fila[i].esTexto())
            t += "«" + qv4z::extracto(fila[i].comoTexto(), 60) + "»";
        else
            t += qv4z::extracto(fila[i].repr(60), 60);
    }
    return t;
}

}  // namespace

RecuentoInstalaciones importarDeQivInstalaciones(InstalacionesAuxiliar& duenno,
                                                 const Valor& datosInstalaciones) {
    RecuentoInstalaciones recuento;
    // No data is not an error: the counts come back as zero and the rows kept by an earlier import
    // stay on the owner.
    if (!datosInstalaciones.esSecuencia() || datosInstalaciones.empty()) return recuento;
    // Too few lists is an error, but extra ones are accepted and not read, as the loop below stops
    // at pi::tamano.
    if (datosInstalaciones.size() < pi::tamano)
        throw modelo::ErrorModelo("Los datos de instalaciones tienen " +
                                  std::to_string(datosInstalaciones.size()) + " listas, no " +
                                  std::to_string(pi::tamano));
    const bool esProyecto = duenno.esInstanciaDe<Proyecto>();
    if (!esProyecto && !duenno.esInstanciaDe<MedidaMejoraInstalaciones>())
        throw modelo::ErrorModelo(duenno.nombreClase() + " no tiene instalaciones");
    // The link to the owner is a shared pointer, so the owner must already be held by one;
    // otherwise shared_from_this throws std::bad_weak_ptr.
    auto yo = duenno.shared_from_this();
    Valor sinImportar = Valor::lista();
    for (std::size_t i = 0; i < pi::tamano; ++i) {
        const int lista = static_cast<int>(i);
        const Valor& filas = datosInstalaciones[lista];
        Valor guardadas = Valor::lista();
        // None stands for an empty list. Any other value that is not a sequence stops the import,
        // even though records of earlier lists may already exist.
        if (!filas.esSecuencia() && !filas.esNone())
            throw modelo::ErrorModelo("La lista de instalaciones " + std::to_string(lista) +
                                      " no es una lista");
        const auto& tabla = tablaTiposInstalacion(lista);
        const std::size_t n = filas.esSecuencia() ? filas.size() : 0;
        for (std::size_t j = 0; j < n; ++j) {
            const Valor& fila = filas[static_cast<int>(j)];
            const auto* tipo = tabla.buscar(fila);
            // A kind, fuel or mode the host's rating refuses is said in its words.
            if (!tipo && esListaGeneradores(lista)) {
                // The host's own reason, where it has one, takes precedence and is thrown as
                // DatosRechazados; the general message below covers rows the host's check gives no
                // reason for.
                if (const auto motivo = qv4z::datosEdificio::motivoTipoGenerador(fila))
                    throw qv4z::datosEdificio::DatosRechazados(*motivo);
                throw modelo::ErrorModelo(
                    "Instalaciones, lista " + std::to_string(lista) + ", fila " +
                    std::to_string(j) + ": ningún tipo de generador admite " + textosEntrada(fila));
            }
            // A null tipo can only come from a non-generator list here, because generator lists
            // have thrown above. A known kind that is not importable may come from either.
            if (!tipo || !tipo->importable) {
                ++(tipo ? recuento.noImportables : recuento.desconocidas);
                // The row index is stored with the row. If B in [A, B, C] cannot be imported, [1,
                // B] is kept and records are made for A and C.
                guardadas.push(Valor::lista({static_cast<std::int64_t>(j), fila}));
                continue;
            }
            auto r = tipo->crear();
            if (esListaGeneradores(lista)) {
                // Set before the row is read. The generator import overwrites them if the row
                // carries a known service word, and leaves these in place if it does not.
                r->set("servicioACS", kServiciosLista[lista][0]);
                r->set("servicioCal", kServiciosLista[lista][1]);
                r->set("servicioRef", kServiciosLista[lista][2]);
            }
            // Must precede importarDeQiv: a generator finds its zone and its reference area
            // through the project, and without this link it fails as belonging to none.
            r->set(esProyecto ? "proyecto" : "medida", yo);
            r->importarDeQiv(fila);
        }
        // Pushed for each list, even when nothing was kept, so that the position in sinImportar
        // equals the list number.
        sinImportar.push(guardadas);
    }
    // Replaces the rows kept by an earlier import, and happens only once all lists have been read
    // without an error.
    duenno.set(kSinImportar, sinImportar);
    return recuento;
}

// Builds the lists from the records first, then restores the kept rows, and last reports
// generators that fit no list.
Valor InstalacionesAuxiliar::getArrayAplicacionQivInstalaciones() {
    Valor res = Valor::lista();
    // The position in this sequence is the list number in the host array. Moving a view would put
    // its rows under another kind and would also misplace the kept rows, which are stored by list
    // number.
    for (auto vista :
         {&InstalacionesAuxiliar::instalacionesSoloACS,
          &InstalacionesAuxiliar::instalacionesSoloCal,
          &InstalacionesAuxiliar::instalacionesSoloRef, &InstalacionesAuxiliar::instalacionesClima,
          &InstalacionesAuxiliar::instalacionesMixto2, &InstalacionesAuxiliar::instalacionesMixto3,
          &InstalacionesAuxiliar::contribucionesEnergeticas,
          &InstalacionesAuxiliar::instalacionesIluminacion,
          &InstalacionesAuxiliar::instalacionesAirePrimario, &InstalacionesAuxiliar::ventiladores,
          &InstalacionesAuxiliar::bombas, &InstalacionesAuxiliar::torresRefrigeracion})
        res.push(getArrayAplicacionQivInstalacionesSegunTipo((this->*vista)()));
    // Rows of kinds not importable yet go back as they came, at their places.
    if (tieneAtributo(kSinImportar)) {
        const Valor sinImportar = getValor(kSinImportar);
        // Bounded by both sizes, so a stored value with more or fewer lists than the result is
        // never indexed out of range.
        for (std::size_t i = 0; i < sinImportar.size() && i < res.size(); ++i) {
            const int lista = static_cast<int>(i);
            // The pairs must be applied in ascending row order, because each index counts the rows
            // restored before it. From [A, B, C, D] with B and D kept, the records give [A, C];
            // inserting B at 1 gives [A, B, C], and D at 3 restores the original order.
            for (const Valor& par : sinImportar[lista].comoLista())
                res[lista].insertar(par[0].comoEntero(), par[1]);
        }
    }
    // A generator for hot water with cooling only, or for no service, has no
    // list in the host array: it is set aside like a record that fails validation.
    const auto enVistas = instalacionesTermicas();
    const bool esProyecto = esInstanciaDe<Proyecto>();
    const bool esMedida = !esProyecto && esInstanciaDe<MedidaMejoraInstalaciones>();
    for (const auto& r : instalacionesPropias()) {
        // The search compares shared pointers, that is, the identity of the record and not its
        // contents.
        if (!esGenerador(*r) || std::find(enVistas.begin(), enVistas.end(), r) != enVistas.end())
            continue;
        const bool conProyecto = r->get("proyecto").verdad();
        const bool conMedida = r->get("medida").verdad();
        // The same ownership rule as in getInstalacionesSgServicio. Without it, a project would
        // report its measures' generators as having no list, since its own views leave them out.
        if ((esProyecto && conProyecto && !conMedida) || (esMedida && conMedida))
            anotarFalloExportacion(proyectoDeErrores(), r,
                                   "los servicios que cubre no forman ningún tipo de instalación "
                                   "del anfitrión.");
    }
    return res;
}

void InstalacionesAuxiliar::eliminaTodasLasInstalacionesQueCubrenLosServicios(bool servicioACS,
                                                                              bool servicioCal,
                                                                              bool servicioRef) {
    // Hides the function of the same name above; both compare by equality with a boolean.
    const auto cubre = [](const modelo::Model& r, const char* servicio, bool v) {
        return r.getValor(servicio) == qv4z::Valor(v);
    };
    const auto combinacion = [&](const modelo::Model& r, bool a, bool c, bool f) {
        return cubre(r, "servicioACS", a) && cubre(r, "servicioCal", c) &&
               cubre(r, "servicioRef", f);
    };
    // A snapshot of the records that have at least one service field. It outlives the removals
    // below, so the areas are also cleared on generators that have just been taken out.
    Instalaciones conServicios;
    for (const auto& r : std::as_const(*this).relacionados("instalaciones"))
        if (r->esCampo("servicioACS") || r->esCampo("servicioCal") || r->esCampo("servicioRef"))
            conServicios.push_back(r);
    if (conServicios.empty()) return;
    // For hot water with heating (true, true, false) this removes generators with exactly both and
    // those with either one alone. One that covers all three services stays, but its supACS and
    // supCal are set to 0 below. With no service chosen, it removes just the generators that cover
    // none.
    const auto seElimina = [&](const modelo::Model& r) {
        return combinacion(r, servicioACS, servicioCal, servicioRef) ||
               (servicioACS && combinacion(r, true, false, false)) ||
               (servicioCal && combinacion(r, false, true, false)) ||
               (servicioRef && combinacion(r, false, false, true));
    };
    auto lista = relacionados("instalaciones");
    // Goes through the snapshot from last to first, removing from the live list and never from the
    // one being iterated.
    for (auto it = conServicios.rbegin(); it != conServicios.rend(); ++it)
        if (seElimina(**it)) lista.remove(**it);
    // Pairs each chosen service with its flag field and the area field to clear.
    const std::pair<bool, std::pair<const char*, const char*>> areas[] = {
        {servicioACS, {"servicioACS", "supACS"}},
        {servicioCal, {"servicioCal", "supCal"}},
        {servicioRef, {"servicioRef", "supRef"}}};
    for (const auto& [activo, campos] : areas) {
        if (!activo) continue;
        for (const auto& r : conServicios)
            if (cubre(*r, campos.first, true)) r->set(campos.second, 0.0);
    }
}

}  // namespace norv::interfazQiv
