#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::tablasPermanentes {
namespace fs = std::filesystem;

TablasPermanentes construirTablas(const Configuracion& c, std::optional<bool> modoDesarrollador,
                                  const FuncionBuscaDirectorios& buscaDirectorios) {
    TablasPermanentes t;
    t.url_Web = c.url_Web;
    t.server = c.server;
    t.serverImagenes = c.serverImagenes;
    t.serverRecogidaDatos = c.serverRecogidaDatos;

    t.modoDesarrollador = modoDesarrollador.value_or(false);
    t.nombreCarpetaPlugins = t.modoDesarrollador ? "Plugins_Norv" : "Plugins";

    t.Directorio = buscaDirectorios().Directorio;
    t.DirectorioComplemento = t.Directorio / t.nombreCarpetaPlugins / nombreCarpeta;
    t.DirectorioImagenes = t.DirectorioComplemento / "imagenes";
    t.DirectorioFuentes = t.DirectorioComplemento / "pdf";

    t.DirectorioDoc = buscaDirectorios().DirectorioDoc;
    t.DirectorioImagenesDoc = t.DirectorioDoc / fabricante / "imagenes";
    t.rutaBD = t.DirectorioDoc / "bbdd.dat";
    t.DirectorioImagenesEnDocumentos = t.DirectorioDoc / nombreCarpeta;
    t.DirectorioImagenesVistas = t.DirectorioImagenesEnDocumentos / "vistas";
    t.DirectorioImagenesProductos = t.DirectorioImagenesEnDocumentos / "productos";
    t.DirectorioImagenesInforme = t.DirectorioImagenesEnDocumentos / "informe";
    t.DirectorioImagenesLibreriaMateriales = t.Directorio / "Imagenes" / "Fotos_Materiales";

    for (const fs::path* p : {&t.DirectorioImagenesEnDocumentos, &t.DirectorioImagenesVistas,
                              &t.DirectorioImagenesProductos, &t.DirectorioImagenesInforme}) {
        if (!fs::exists(*p)) fs::create_directories(*p);
    }
    return t;
}

const TablasPermanentes& tablas() {
    static const TablasPermanentes t =
        construirTablas(configuracion(), qv4z::directorios::modoDesarrollador(),
                        [] { return qv4z::directorios::BuscaDirectorios(); });
    return t;
}

}  // namespace norv::tablasPermanentes
