#include <algorithm>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/equiposGranTerciario.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/generadores.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalaciones.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

using qv4z::Valor;

namespace {

// The generator kinds, in the order they are tested.
bool esGenerador(const modelo::Model& r) {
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
    auto* instalacion = dynamic_cast<Instalacion*>(&r);
    if (!instalacion)
        throw modelo::ErrorModelo(r.nombreClase() + " is no installation (exportarAAplicacionQiv)");
    return instalacion->exportarAAplicacionQiv();
}

bool cubre(const modelo::Model& r, const char* servicio, bool valor) {
    return r.getValor(servicio) == Valor(valor);
}

}  // namespace

modelo::Clase& InstalacionesAuxiliar::claseModelo() {
    static modelo::Clase& c =
        modelo::Declaracion<InstalacionesAuxiliar>("InstalacionesAuxiliar").registrar();
    return c;
}

InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesPropias() {
    return relacionados("instalaciones").objetos();
}

bool InstalacionesAuxiliar::tieneInstalaciones() {
    // The layer has no "created but empty" reverse list: an owner that never
    // had an installation and one whose installations all left read alike.
    return tiene("instalaciones");
}

InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::getInstalacionesSgServicio(
    bool cubreServicioACS, bool cubreServicioCal, bool cubreServicioRef) {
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
        if ((esProyecto && conProyecto && !conMedida) || (esMedida && conMedida)) res.push_back(r);
    }
    return res;
}

InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesSoloACS() {
    return getInstalacionesSgServicio(true, false, false);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesSoloCal() {
    return getInstalacionesSgServicio(false, true, false);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesSoloRef() {
    return getInstalacionesSgServicio(false, false, true);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesClima() {
    return getInstalacionesSgServicio(false, true, true);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesMixto2() {
    return getInstalacionesSgServicio(true, true, false);
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesMixto3() {
    return getInstalacionesSgServicio(true, true, true);
}

InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesTermicas() {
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

double InstalacionesAuxiliar::supCal() {
    double s = 0;
    for (const auto& r : instalacionesTermicas()) s += r->getFloat("supCal");
    return s;
}

double InstalacionesAuxiliar::supRef() {
    double s = 0;
    for (const auto& r : instalacionesTermicas()) s += r->getFloat("supRef");
    return s;
}

namespace {

template <class... Clases>
InstalacionesAuxiliar::Instalaciones deClase(const InstalacionesAuxiliar::Instalaciones& todas) {
    InstalacionesAuxiliar::Instalaciones res;
    for (const auto& r : todas)
        if ((r->esInstanciaDe<Clases>() || ...)) res.push_back(r);
    return res;
}

}  // namespace

InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::contribucionesEnergeticas() {
    return deClase<ContribucionEnergetica>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesIluminacion() {
    return deClase<Iluminacion, IluminacionConocida>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::instalacionesAirePrimario() {
    return deClase<AirePrimario>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::ventiladores() {
    return deClase<Ventilador>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::bombas() {
    return deClase<Bomba>(instalacionesPropias());
}
InstalacionesAuxiliar::Instalaciones InstalacionesAuxiliar::torresRefrigeracion() {
    return deClase<TorreRefrigeracion>(instalacionesPropias());
}

std::vector<std::shared_ptr<modelo::Model>>& InstalacionesAuxiliar::listaErroresExportacion() {
    if (auto* p = dynamic_cast<Proyecto*>(this)) return p->erroresExportacion;
    auto conjunto = getRegistro("conjunto");
    if (!conjunto) throw modelo::ErrorModelo("the services measure belongs to no measure set");
    auto proyecto = conjunto->getRegistro<Proyecto>("proyecto");
    if (!proyecto) throw modelo::ErrorModelo("the measure set belongs to no project");
    return proyecto->erroresExportacion;
}

Valor InstalacionesAuxiliar::getArrayAplicacionQivInstalacionesSegunTipo(
    const Instalaciones& listaInstalacionesInterfazQivSegunTipo) {
    const bool esProyecto = esInstanciaDe<Proyecto>();
    const bool esMedida = !esProyecto && esInstanciaDe<MedidaMejoraInstalaciones>();
    Valor res = Valor::lista();
    for (const auto& r : listaInstalacionesInterfazQivSegunTipo) {
        if (r->esCorrecto()) {
            if (!r->get("medida").verdad() || esMedida)
                res.push(filaAnfitrion(*r));
            else if (esProyecto)
                listaErroresExportacion().push_back(r);
        } else if (esProyecto || esMedida) {
            listaErroresExportacion().push_back(r);
        }
    }
    return res;
}

Valor InstalacionesAuxiliar::getArrayAplicacionQivInstalaciones() {
    Valor res = Valor::lista();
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
    // A generator for hot water with cooling only, or for no service, has no
    // list in the host array: it is set aside like a record that fails validation.
    const auto enVistas = instalacionesTermicas();
    const bool esProyecto = esInstanciaDe<Proyecto>();
    const bool esMedida = !esProyecto && esInstanciaDe<MedidaMejoraInstalaciones>();
    for (const auto& r : instalacionesPropias()) {
        if (!esGenerador(*r) || std::find(enVistas.begin(), enVistas.end(), r) != enVistas.end())
            continue;
        const bool conProyecto = r->get("proyecto").verdad();
        const bool conMedida = r->get("medida").verdad();
        if ((esProyecto && conProyecto && !conMedida) || (esMedida && conMedida))
            listaErroresExportacion().push_back(r);
    }
    return res;
}

}  // namespace norv::interfazQiv
