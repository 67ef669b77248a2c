// Lighting and primary air from the companion application's files: lighting
// from its gbXML LightingSystem and the extension record of the same id,
// primary air from its extension record alone.
#include <algorithm>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesInterno.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablasConversion.h"

namespace norv::interfazQiv {

namespace {

// The table's value for a usable text; an error naming the element otherwise.
std::string traducir(const TablaTextos& tabla, const NodoDrelk& n, const std::string& clave) {
    const std::string* v = tabla.buscar(clave);
    if (!v) n.fallo("texto", "valor desconocido: " + qv4z::extracto(clave));
    return *v;
}

// Blanks around a text.
std::string recortado(const std::string& t) {
    const auto inicio = t.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos) return "";
    return t.substr(inicio, t.find_last_not_of(" \t\r\n") - inicio + 1);
}

}  // namespace

void Iluminacion::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk elemento(args.elemento);
    const auto nombre = elemento.hijo("g:Name").textoCrudo();
    set("nombre", nombre && !nombre->empty() ? *nombre : std::string("-"));
    if (esInstanciaDe<IluminacionConocida>()) {
        filas::numeroDeHijo(*this, elemento, "g:InputWatts", "potenciaInstalada",
                            Magnitud::potenciaVatios);
    } else if (esInstanciaDe<IluminacionEstimada>()) {
        // The writer leaves a blank after one lamp kind's word.
        const NodoDrelk lampara = elemento.hijo("g:Lamp");
        if (auto t = lampara.texto())
            set("tipoLampara",
                traducir(diccionarioConversionTipoLamaparaAQiv(), lampara, recortado(*t)));
    }
    const NodoDrelk registro = filas::registroExtension(args, elemento, "d:LightingSystem");
    const auto modo = registro.atributo("calculationType");
    set("modoDefinicion", modo ? modelo::Dato(*modo) : modelo::Dato());
    if (auto t = registro.hijo("d:Name").texto()) set("nombre", *t);
    filas::zona(*this, registro);
    filas::numeroDeHijo(*this, registro, "d:LightingCoverage", "superficie", Magnitud::superficie);
    if (auto t = registro.hijo("d:RepresentationZone").texto())
        set("esZonaRepresentacion", *t == "True");
    const NodoDrelk actividad = registro.hijo("d:Activity");
    if (auto t = actividad.texto())
        set("actividad", traducir(diccionarioConversionActividadAQiv(), actividad, *t));
    filas::numeroDeHijo(*this, registro, "d:HorizontalAverageIlluminance",
                        "iluminanciaMediaHorizontal");
}

void AirePrimario::importarDesdeDrelkAQiv(const ArgsDrelk& args) {
    const NodoDrelk registro(args.elemento);
    filas::zona(*this, registro);
    if (auto t = registro.hijo("d:Name").texto()) set("nombre", *t);
    filas::numeroDeHijo(*this, registro, "d:Airflow", "caudal");
    if (auto t = registro.hijo("d:HasHeatRecoveryUnit").texto())
        set("tieneRecuperadorDeCalor", *t == "True");
    filas::numeroDeHijo(*this, registro, "d:SeasonalPerformance", "rendEstRecuperador");
}

}  // namespace norv::interfazQiv
