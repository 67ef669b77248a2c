#include "norv/tablasPermanentes/tablasPermanentes.h"

#include "plataforma/qv4z/motivos/motivos.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::tablasPermanentes {
namespace fs = std::filesystem;

std::string textoInstalacionDanada(std::string_view articulo, const std::string& detalle) {
    return std::string(articulo) + " instalación del complemento está dañada: " +
           qv4z::motivos::sinPuntoFinal(qv4z::extracto(detalle, 300)) +
           "; vuelva a instalar el complemento";
}

InstalacionDanada::InstalacionDanada(const std::string& detalle)
    : std::runtime_error(textoInstalacionDanada("la", detalle)) {}

std::string textoImagenQueFalta(const fs::path& imagen) {
    return "falta la imagen " + qv4z::motivos::nombrado(imagen);
}

CarpetasImagenesDocumentos carpetasImagenesDocumentos(const fs::path& directorioDoc) {
    const fs::path enDocumentos = directorioDoc / nombreCarpeta;
    return {enDocumentos, enDocumentos / "vistas", enDocumentos / "productos",
            enDocumentos / "informe"};
}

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
    const auto carpetas = carpetasImagenesDocumentos(t.DirectorioDoc);
    t.DirectorioImagenesEnDocumentos = carpetas.enDocumentos;
    t.DirectorioImagenesVistas = carpetas.vistas;
    t.DirectorioImagenesProductos = carpetas.productos;
    t.DirectorioImagenesInforme = carpetas.informe;
    t.DirectorioImagenesLibreriaMateriales = t.Directorio / "Imagenes" / "Fotos_Materiales";

    for (const auto& p : carpetas.todas())
        if (!fs::exists(p)) fs::create_directories(p);
    return t;
}

const TablasPermanentes& tablas() {
    static const TablasPermanentes t =
        construirTablas(configuracion(), qv4z::directorios::modoDesarrollador(),
                        [] { return qv4z::directorios::BuscaDirectorios(); });
    return t;
}

}  // namespace norv::tablasPermanentes
