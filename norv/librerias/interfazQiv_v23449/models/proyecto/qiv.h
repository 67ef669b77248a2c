// The host project snapshot: one project of the host application exactly as
// the host keeps it in memory, its host project file, its rating by the host
// and the hand-over of its lists to the host's pages.
//
// Every list is a plain attribute of the record holding a qv4z::Valor, kept
// by reference: what is taken from the host or handed to it is the same object
// on both sides. Read them with the accessors below (or get()/getValor() by
// name) and replace them with set("datosGen", valor).
//
//   auto qiv = modelo::crear<Qiv>();          // blank lists, empty version
//   qiv->importarDeArchivo(ruta);             // or importarDeAplicacion(),
//   importarDeDatosEdificio(...) qiv->calculoCalificacion();               // the host rates it
//   qiv->getCasoValido(); qiv->resultados();  // results object of the host
//   qiv->saveQiv(ruta);
//   qiv->iniciar();                           // the sixteen lists blank again (export refills
//   them)
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/cargaProyecto.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace qv4z::application {
struct ProyectoHost;
}

namespace norv::interfazQiv {

class EnvolventeOpacaQiv;

// A snapshot used before it holds what the operation needs (no rating yet, no
// zones), a host that is not running, a list shorter than the position read.
class ErrorQiv : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Qiv : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Qiv> objects{};

    // Sets the sixteen host lists to new blank values (see iniciar()).
    Qiv();
    // The constructor's work again on this snapshot: the sixteen attributes get
    // new blank values; datosEdificio, zonas and versionArchivoGuardado stay.
    void iniciar();

    // --- the sixteen attributes, in the constructor's order
    qv4z::Valor version() const { return getValor("version"); }  // "QIVv{version} {programme}"
    qv4z::Valor datosAdmin() const { return getValor("datosAdmin"); }
    qv4z::Valor datosGen() const { return getValor("datosGen"); }
    qv4z::Valor datosEnvolvente() const { return getValor("datosEnvolvente"); }
    qv4z::Valor datosInstalaciones() const { return getValor("datosInstalaciones"); }
    qv4z::Valor listadoConjuntosMMUsuario() const { return getValor("listadoConjuntosMMUsuario"); }
    qv4z::Valor datosAnalisis() const { return getValor("datosAnalisis"); }
    qv4z::Valor libreriaVidriosMarcos() const { return getValor("libreriaVidriosMarcos"); }
    qv4z::Valor datosSombras() const { return getValor("datosSombras"); }
    qv4z::Valor nuevoListadoSombras() const { return getValor("nuevoListadoSombras"); }
    qv4z::Valor configuracionInforme() const { return getValor("configuracionInforme"); }
    qv4z::Valor diccInformacionExtra() const { return getValor("diccInformacionExtra"); }
    qv4z::Valor esEdificioExistente() const { return getValor("esEdificioExistente"); }
    qv4z::Valor listadoNombresSistemasConstrutivos() const {
        return getValor("listadoNombresSistemasConstrutivos");
    }
    qv4z::Valor listadoComposicionesCerramientos() const {
        return getValor("listadoComposicionesCerramientos");
    }
    qv4z::Valor filename() const { return getValor("filename"); }
    // The general data as the host gave them: the page's list before procesarDatosGeneralesQiv
    // turned its number texts into numbers, or the file's or building object's list, which
    // datosGen is; datosGen for a snapshot filled no other way. An export writes back in these
    // forms each value it does not change ("4" stays "4", not "4.0").
    qv4z::Valor datosGenLeidos() const {
        return tieneAtributo("datosGenLeidos") ? getValor("datosGenLeidos") : datosGen();
    }

    // --- attributes other operations add; absent from a new snapshot
    bool tieneDatosEdificio() const { return tieneAtributo("datosEdificio"); }
    // The host building-calculation object of the last creaDatosEdificioQiv; ErrorQiv before it.
    qv4z::Valor datosEdificio() const;
    // The zone list of the building object last imported; ErrorQiv before that.
    qv4z::Valor zonas() const;
    // The version when the snapshot was last written to a file; none before.
    qv4z::Valor versionArchivoGuardado() const { return getValor("versionArchivoGuardado"); }
    // The programme (8-bit text) of the last creaDatosEdificioQiv; none before.
    qv4z::Valor programa() const { return getValor("programa"); }

    // (version number, programme): "QIVv2.3 Pequeño Terciario" -> ("2.3", "Pequeño Terciario").
    // qv4z::application::ErrorProyectoHost when the text is not of that form.
    std::pair<std::string, std::string> getVersion() const;

    // --- host project file
    // Writes the 14 records (CRLF line ends) at the stream's position.
    void cogerDatosQivEnFormatoPickle(std::ostream& file) const;
    // Writes a temporary file beside `filename` and renames it over the old
    // one when complete; then versionArchivoGuardado = version.
    void saveQiv(const std::filesystem::path& filename);
    // Reads the records from the stream's position to its end. On any error
    // (ErrorProyectoHost naming the record) the snapshot is left as it was.
    void importarDeFormatoPickle(std::istream& file);
    // Reads the file; on success `filename` is the path. On any error nothing changes. A file
    // whose records' items the host window would refuse is refused in its words, and a project
    // whose import would pass the memory bound is refused (`conjuntos`: whether the road rates
    // its measure groups too).
    void importarDeArchivo(const std::filesystem::path& filename,
                           Conjuntos conjuntos = Conjuntos::calificados);

    // --- import from the running host or from a host building object
    // Refills the snapshot from the project open in the host (application()).
    // ErrorQiv when no host runs; host failures pass on, after the steps done. Refused as a
    // file is, before anything changes, when it would pass the memory bound.
    void importarDeAplicacion(Conjuntos conjuntos = Conjuntos::calificados);
    // Items 6-9, 13[1..2] and 16 of the host's general data turned from number
    // texts (decimal comma or point) into numbers, "" where no number; changes
    // and returns the list it is given.
    qv4z::Valor procesarDatosGeneralesQiv(qv4z::Valor datos) const;
    // Refills from a host building-calculation object; envelope, installations
    // and shading data only when the object has them.
    void importarDeDatosEdificio(qv4z::Valor datosEdificio = {},
                                 qv4z::Valor listadoConjuntosMM = qv4z::Valor::lista(),
                                 qv4z::Valor datosAnalisisEconomico = qv4z::Valor::lista(),
                                 qv4z::Valor versionQiv = qv4z::Valor::bytes(""));

    // --- rating and queries
    // Builds the host building object (residential for the programme
    // "Residencial", tertiary otherwise) over the snapshot's own lists.
    void creaDatosEdificioQiv();
    // creaDatosEdificioQiv(), then the host's calificacion().
    void calculoCalificacion();
    // datosResultados of datosEdificio; ErrorQiv before the first build.
    qv4z::Valor resultados() const;
    bool getCasoValido() const;
    qv4z::Valor getNormativaVigente() const;  // datosGen[0]
    qv4z::Valor getTipoEdificio() const;      // datosGen[1]
    qv4z::Valor listadoCerramientos() const;  // datosEnvolvente[0], the same list
    qv4z::Valor listadoHuecos() const;
    qv4z::Valor listadoPuentesTermicos() const;
    // datosEnvolvente[3], else the imported zonas.
    qv4z::Valor listadoZonas() const;
    // One opaque-element object per array of listadoCerramientos(), in order.
    template <class T = EnvolventeOpacaQiv>
    std::vector<T> listadoInstanciasEnvolvente() const {
        std::vector<T> res;
        const qv4z::Valor elementos = listadoCerramientos();
        for (const qv4z::Valor& a : elementos.comoLista()) res.emplace_back(a);
        return res;
    }
    // The measure groups whose attribute `nombreAtributo` equals `valor`, in list order.
    qv4z::Valor filterMedidaMejora(std::string_view nombreAtributo, const qv4z::Valor& valor) const;
    // Removes the first group of that name; ErrorQiv (list unchanged) when there is none.
    void borrarConjunto(const qv4z::Valor& nombreConjunto = qv4z::Valor::bytes(""));
    // Every group's conjuntomedidamejora becomes the text "None".
    void eliminarInstanciasConjuntos();

    // --- host pages (each looks the host up afresh; failures pass on)
    void actualizarTodosLosPanelesEnAplicacionQiv();
    void abrirProyectoNuevoEnBlancoEnAplicacionQiv();
    void actualizarPanelDatosAdministrativosQiv();
    void actualizarPanelDatosGeneralesQiv();
    void actualizarPatronesSombra();
    void actualizarPanelEnvolvente();
    void actualizarPanelInstalaciones();
    void actualizarPanelesCasoBaseAplicacionQiv();
    void actualizarPanelGeneracionInforme();
    void actualizarInformacionExtra();
    void actualizarPanelCalificacionEnAplicacionQiv();
    // The closes remove every open page of their kind.
    void cerrarPanelCalificacionEnAplicacionQiv();
    void cerrarPanelAnalisisEconomicoEnAplicacionQiv();
    void actualizarPanelAnalisisEconomicoPreciosEnergiaEnAplicacionQiv();
    void actualizarPanelAnalisisEconomicoCosteMedidasEnAplicacionQiv();
    void actualizarPanelAnalisisEconomicoEnAplicacionQiv();
    void actualizarPanelMMEnAplicacionQiv();
    void cerrarPanelMMEnAplicacionQiv();
    void recalcularMMYActualizarPanel();
    void recalcularAnalisisEconomicoYActualizarPanel();

  private:
    qv4z::Valor atributo(std::string_view nombre) const;
    // With `ruta`, a project file the host window opens: its items checked as it checks them.
    void cargarContenido(std::string_view contenido, const qv4z::Valor* ruta, Conjuntos conjuntos);
};

// The snapshot's records as a host project file holds them (its values, not copies).
qv4z::application::ProyectoHost comoProyectoHost(const Qiv& q);

}  // namespace norv::interfazQiv
