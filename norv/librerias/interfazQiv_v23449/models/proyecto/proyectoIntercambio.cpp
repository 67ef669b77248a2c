// The project's exchange with the host as members of the project: the import
// is the import driver's; the export rebuilds the snapshot's base-case lists.
//
// The export builds every new list aside and puts them into the snapshot only
// when all are complete: a failure leaves the snapshot and the error list as
// they were. What it does not rebuild (the glass and frame library, the
// existing-building flag, the file path) stays.
#include <memory>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/zonas.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/filasConservadas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/importacion.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/intercambioConjuntos.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"

namespace norv::interfazQiv {

namespace {

using qv4z::Valor;

// A new list holding the same items (the items themselves shared).
Valor copiaLista(const Valor& v) {
    return v.esSecuencia() ? Valor::lista(v.comoLista()) : Valor::lista();
}

// The snapshot lists the export writes, built aside.
struct ListasCasoBase {
    Valor version, datosAdmin, datosGen, datosSombras, nuevoListadoSombras, datosEnvolvente,
        datosInstalaciones, listadoConjuntosMMUsuario, datosAnalisis, configuracionInforme,
        diccInformacionExtra;
};

void datosAdministrativos(Proyecto& p, ListasCasoBase& l) {
    auto& admin = registroDe<DatosAdministrativos>(p, "datosAdministrativos");
    l.datosAdmin = admin.exportarAAplicacionQiv();
    if (!admin.esCorrecto()) p.erroresExportacion.push_back(admin.shared_from_this());
    auto& cliente = registroDe<DatosCliente>(p, "datosCliente");
    l.datosAdmin = cliente.exportarAAplicacionQiv(l.datosAdmin);
    if (!cliente.esCorrecto()) p.erroresExportacion.push_back(cliente.shared_from_this());
    auto& certificador = registroDe<DatosCertificador>(p, "datosCertificador");
    l.datosAdmin = certificador.exportarAAplicacionQiv(l.datosAdmin);
    if (!certificador.esCorrecto()) p.erroresExportacion.push_back(certificador.shared_from_this());
}

// Patterns that fail their check are left out and listed: the elements and
// openings naming them write "Sin patrón".
void patronesSombra(Proyecto& p, ListasCasoBase& l) {
    l.datosSombras = Valor::lista();
    l.nuevoListadoSombras = Valor::lista({Valor::tupla({kSinPatronSombra, kSinPatronSombra})});
    for (const auto& r : p.relacionados("patronesSombra")) {
        auto patron = std::dynamic_pointer_cast<PatronSombra>(r);
        if (!patron) continue;
        if (!patronSombraExportable(*patron)) {
            p.erroresExportacion.push_back(patron);
            continue;
        }
        l.datosSombras.push(patron->exportarAAplicacionQiv());
        const Valor nombre = patron->getValor("nombre");
        l.nuevoListadoSombras.push(Valor::tupla({nombre, nombre}));
    }
}

Valor instalaciones(Proyecto& p) {
    const Valor listas = p.getArrayAplicacionQivInstalaciones();
    Valor res = Valor::lista();
    for (std::size_t i = 0; i < listas.size(); ++i)
        res.push(conFilasConservadas(p, listaInstalaciones(static_cast<int>(i)),
                                     listas[static_cast<int>(i)]));
    return res;
}

}  // namespace

void Proyecto::exportarAAplicacionQiv() {
    Qiv& q = snapshot(*this);
    auto erroresAntes = std::move(erroresExportacion);
    erroresExportacion.clear();
    // Layered elements add their constructions to these two lists: they work on copies.
    const Valor nombresAntes = q.listadoNombresSistemasConstrutivos();
    const Valor composicionesAntes = q.listadoComposicionesCerramientos();
    ListasCasoBase l;
    try {
        q.set("listadoNombresSistemasConstrutivos", copiaLista(nombresAntes));
        q.set("listadoComposicionesCerramientos", copiaLista(composicionesAntes));
        const IndiceComposicionesQiv indice(q);
        if (!getDiccErrores().empty()) erroresExportacion.push_back(shared_from_this());
        datosAdministrativos(*this, l);
        l.version = version(*this);
        l.datosGen = registroDe<DatosGenerales>(*this, "datosGenerales").exportarAAplicacionQiv();
        patronesSombra(*this, l);
        l.datosEnvolvente = arraysEnvolventeAplicacionQiv(*this);
        l.datosInstalaciones = instalaciones(*this);
        // The measure sets, economic analysis, report data and extra information.
        l.listadoConjuntosMMUsuario = gruposConjuntosMM(*this);
        l.datosAnalisis = exportarAAplicacionQivDatosEconomicos(*this);
        l.configuracionInforme = datosInformeAplicacionQiv(*this);
        l.diccInformacionExtra = informacionExtraAplicacionQiv(*this);
    } catch (...) {
        q.set("listadoNombresSistemasConstrutivos", nombresAntes);
        q.set("listadoComposicionesCerramientos", composicionesAntes);
        erroresExportacion = std::move(erroresAntes);
        throw;
    }
    q.set("version", l.version);
    q.set("datosAdmin", l.datosAdmin);
    q.set("datosGen", l.datosGen);
    q.set("datosSombras", l.datosSombras);
    q.set("nuevoListadoSombras", l.nuevoListadoSombras);
    q.set("datosEnvolvente", l.datosEnvolvente);
    q.set("datosInstalaciones", l.datosInstalaciones);
    q.set("listadoConjuntosMMUsuario", l.listadoConjuntosMMUsuario);
    q.set("datosAnalisis", l.datosAnalisis);
    q.set("configuracionInforme", l.configuracionInforme);
    q.set("diccInformacionExtra", l.diccInformacionExtra);
}

void Proyecto::importarDeQivCasoBaseDatosMinimosParaCalculo() {
    norv::interfazQiv::importarDeQivCasoBaseDatosMinimosParaCalculo(*this);
}

}  // namespace norv::interfazQiv
