// The whole-building measure set's exchange with the host: the host's
// whole-building measure read, rated and handed back, and its cost rows.
#include <filesystem>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/medidas/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/medidas/medidasMejora.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/MedidasDeMejora/objetoGrupoMejoras.h"
#include "plataforma/qv4z/datosEdificio/calificacionGrupos.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::interfazQiv {

using qv4z::Valor;
namespace omm = qv4z::MedidasDeMejora::objetoGrupoMejoras;

namespace {

std::string nombreDe(const modelo::Model& r) {
    return "'" + qv4z::extractoStr(r.getValor("nombre")) + "'";
}

// The base project's building, and the folder its host file lies in: the
// whole-building measure's file is read only from there.
struct BaseAnfitrion {
    Valor datosEdificio;
    std::filesystem::path carpeta;
};

BaseAnfitrion baseAnfitrion(const ConjuntoMedidaMejoraEdificioCompleto& c) {
    const std::string conjunto = "Conjunto de edificio completo " + nombreDe(c);
    auto p = c.getRegistro<Proyecto>("proyecto");
    if (!p) throw modelo::ErrorModelo(conjunto + ": no tiene proyecto base");
    if (!p->qiv()) throw modelo::ErrorModelo(conjunto + ": su proyecto no tiene instantánea");
    const Valor ruta = p->rutaArchivo();
    // The improved file is looked for from the project's folder.
    if (!ruta.esTexto() || ruta.comoTexto().empty()) {
        const std::string razon =
            "el proyecto no está guardado en ningún archivo, y el archivo del edificio mejorado "
            "se busca desde su carpeta: guarde el proyecto";
        throw ErrorConjunto(conjunto + ": " + razon, razon);
    }
    return {Valor(p->datosEdificio()),
            qv4z::datosEdificio::carpetaDeArchivo(std::filesystem::u8path(ruta.comoTexto()))};
}

std::shared_ptr<omm::mejoraEdificioCompleto> medidaAnfitrion(const Valor& v,
                                                             const std::string& conjunto) {
    std::shared_ptr<omm::mejoraEdificioCompleto> m;
    if (v.esObjeto()) m = std::dynamic_pointer_cast<omm::mejoraEdificioCompleto>(v.comoObjeto());
    if (!m)
        throw modelo::ErrorModelo(conjunto +
                                  ": no es una medida de edificio completo del anfitrión (" +
                                  qv4z::extracto(v.repr(60)) + ")");
    return m;
}

// The host's rating of the other project file, its reason (which names the measure and its
// file) after the set's name.
void calificar(omm::mejoraEdificioCompleto& H, const std::filesystem::path& carpeta,
               const std::string& conjunto) {
    try {
        H.calificacion(carpeta);
    } catch (const qv4z::FalloHost& e) {
        const std::string razon = qv4z::motivos::textoDelFallo(e);
        throw ErrorConjunto(conjunto + ": " + razon, razon);
    }
}

}  // namespace

Valor nombreGrupoEdificioCompleto(const ConjuntoMedidaMejora& conjunto) {
    const Valor g = conjunto.conjuntoQiv();
    if (g.esObjeto() && std::dynamic_pointer_cast<omm::mejoraEdificioCompleto>(g.comoObjeto()))
        if (Valor n = g.comoObjeto()->get("nombre", Valor()); n.esTexto()) return n;
    const Valor nombre = conjunto.getValor("nombre");
    return nombre.esBytes() ? Valor::bytes(std::string(nombre.crudo()) + ".qiv")
                            : Valor(nombre.str() + ".qiv");
}

void ConjuntoMedidaMejoraEdificioCompleto::calculoCalificacion() {
    calificarExportado(exportarAAplicacionQiv());
}

void ConjuntoMedidaMejoraEdificioCompleto::calificarExportado(const Valor& grupo) {
    const std::string conjunto = "Conjunto de edificio completo " + nombreDe(*this);
    auto H = medidaAnfitrion(grupo, conjunto);
    const BaseAnfitrion base = baseAnfitrion(*this);
    // Rated against the project's building as it stands, also where an earlier import of the
    // measure failed and left it without one.
    H->datosEdificioOriginal = base.datosEdificio;
    calificar(*H, base.carpeta, conjunto);
}

ConjuntoMedidaMejoraEdificioCompleto::ConjuntoMedidaMejoraEdificioCompleto() {
    set("conjuntoQiv", nullptr);
}

std::string ConjuntoMedidaMejoraEdificioCompleto::repr() const {
    return soloAscii(nombreClase() + ": " + getValor("nombre").strEnMensaje());
}

void ConjuntoMedidaMejoraEdificioCompleto::importarDeQiv(const Valor& conjuntoQiv,
                                                         const Valor& datosEconomicosMMQiv) {
    const std::string conjunto = "Conjunto de edificio completo " + nombreDe(*this);
    auto H = medidaAnfitrion(conjuntoQiv, conjunto);
    const BaseAnfitrion base = baseAnfitrion(*this);

    // The new measure and the improved project are built beside what the set
    // holds and take its place only once both are complete: a failure leaves
    // the set, its measure and its improved project as they were.
    const Valor conjuntoAntes = getValor("conjuntoQiv");
    const modelo::Dato caracteristicasAntes = get("caracteristicas");
    const modelo::Dato otrosDatosAntes = get("otrosDatos");
    const Valor edificioAntes = H->datosEdificioOriginal;
    const auto anteriores = MedidaMejoraEdificioCompleto::objects.filter(
        [this](const MedidaMejoraEdificioCompleto& m) { return m.conjunto().get() == this; });
    std::shared_ptr<MedidaMejoraEdificioCompleto> medida;
    try {
        H->datosEdificioOriginal = base.datosEdificio;
        set("conjuntoQiv", conjuntoQiv);
        calificar(*H, base.carpeta, conjunto);
        set("caracteristicas", H->caracteristicas());
        set("otrosDatos", H->otrosDatos());
        // One whole-building measure per set: the new one replaces the earlier.
        medida = modelo::crear<MedidaMejoraEdificioCompleto>();
        medida->set("conjunto", std::dynamic_pointer_cast<ConjuntoMedidaMejoraEdificioCompleto>(
                                    shared_from_this()));
        medida->set("nombre", H->nombre());
        medida->set("datosOriginalQiv", H->mejoras());
        medida->importarDeQiv(datosEconomicosMMQiv);
        // Replaces the improved project only once the new one is complete.
        convierteEnCasoBase();
    } catch (...) {
        if (medida) medida->delete_();
        H->datosEdificioOriginal = edificioAntes;
        set("conjuntoQiv", conjuntoAntes);
        set("caracteristicas", caracteristicasAntes);
        set("otrosDatos", otrosDatosAntes);
        throw;
    }
    for (const auto& m : anteriores) m->delete_();
    set("grupoSinLeer", false);
    set("motivoSinImportar", "");
}

Valor ConjuntoMedidaMejoraEdificioCompleto::exportarAAplicacionQiv() {
    const Valor actual = getValor("conjuntoQiv");
    if (!actual.esNone()) return actual;
    const BaseAnfitrion base = baseAnfitrion(*this);
    auto H = omm::mejoraEdificioCompleto::crear({.nombre = getValor("nombre"),
                                                 .datosEdificioOriginal = base.datosEdificio,
                                                 .fileName = getValor("ruta"),
                                                 .caracteristicas = getValor("caracteristicas"),
                                                 .otrosDatos = getValor("otrosDatos")});
    calificar(*H, base.carpeta, "Conjunto de edificio completo " + nombreDe(*this));
    set("conjuntoQiv", Valor(H));
    return getValor("conjuntoQiv");
}

Valor ConjuntoMedidaMejoraEdificioCompleto::exportarAAplicacionQivDatosAnalisisEconomico() {
    Valor filas = Valor::lista();
    for (const auto& m : MedidaMejoraEdificioCompleto::objects.filter(
             [this](const MedidaMejoraEdificioCompleto& m) { return m.conjunto().get() == this; }))
        filas.push(m->exportarAAplicacionQivDatosAnalisisEconomico());
    return filas;
}

}  // namespace norv::interfazQiv
