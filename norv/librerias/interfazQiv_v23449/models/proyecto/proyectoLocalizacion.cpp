// Where the project lies, its loads, the host's rating of it and its files.
// Everything is read anew from the fields, the snapshot and the host.
#include <filesystem>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/iluminacionAire.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/qiv.h"
#include "plataforma/qv4z/Calculos/funcionesCalculo/funcionesCalculo.h"
#include "plataforma/qv4z/Calculos/listados/listados.h"
#include "plataforma/qv4z/directorios/directorios.h"

namespace norv::interfazQiv {

namespace {

// Folder part of a path (up to and with its last separator, either kind) and its name.
std::pair<std::string, std::string> partirRuta(const std::string& ruta) {
    const auto i = ruta.find_last_of("/\\");
    if (i == std::string::npos) return {"", ruta};
    return {ruta.substr(0, i + 1), ruta.substr(i + 1)};
}

// The name without its extension; leading dots open none.
std::string sinExtension(const std::string& nombre) {
    const auto primero = nombre.find_first_not_of('.');
    if (primero == std::string::npos) return nombre;
    const auto punto = nombre.find_last_of('.');
    if (punto == std::string::npos || punto < primero) return nombre;
    return nombre.substr(0, punto);
}

}  // namespace

std::string Proyecto::ccaa() const {
    return qv4z::Calculos::listados::Localizacion().getCCAA(getText("provincia"));
}

bool Proyecto::estaEnCanarias() const {
    return ccaa() == "Canarias";
}

bool Proyecto::esExtrapeninsular() const {
    const auto& provincia = get("provincia");
    for (const char* p :
         {"Illes Balears", "Santa Cruz de Tenerife", "Las Palmas", "Ceuta", "Melilla"}) {
        if (provincia == modelo::Dato(p)) return true;
    }
    return false;
}

double Proyecto::potenciaIluminacion() const {
    double s = 0.0;
    for (const auto& i : instalacionesIluminacion())
        s += dynamic_cast<const Iluminacion&>(*i).potenciaReal();
    return s;
}

double sumaPotenciaInstalada(const InstalacionesAuxiliar::Instalaciones& iluminacion) {
    double s = 0.0;
    for (const auto& i : iluminacion) s += dynamic_cast<const Iluminacion&>(*i).potencia();
    return s;
}

double Proyecto::potenciaInstaladaIluminacion() const {
    return sumaPotenciaInstalada(instalacionesIluminacion());
}

double Proyecto::cargaInterna() const {
    if (get("programa") == modelo::Dato("Residencial")) return 0.0;
    qv4z::Calculos::funcionesCalculo::ArgsCalculoCargasEdificio a;
    a.tipoUso = getText("perfilDeUso");
    a.potenciaIluminacion = potenciaIluminacion();
    a.area = getFloat("superficie");
    return qv4z::Calculos::funcionesCalculo::calculoCargasEdificio(a);
}

std::shared_ptr<qv4z::ObjetoHost> Proyecto::datosEdificio() const {
    return snapshot(*this).datosEdificio().comoObjeto();
}

std::shared_ptr<qv4z::ObjetoHost> Proyecto::resultados() const {
    return datosEdificio()->get("datosResultados").comoObjeto();
}

std::shared_ptr<qv4z::ObjetoHost> Proyecto::resultadosEdifRef() const {
    return datosEdificio()->get("datosResultadosEdifRef").comoObjeto();
}

qv4z::Valor Proyecto::mensajeAvisoDatosEdificio() const {
    return datosEdificio()->get("mensajeAviso");
}

bool Proyecto::casoValido() const {
    return snapshot(*this).getCasoValido();
}

bool Proyecto::casoValidoAFaltaInstalaciones() const {
    if (casoValido()) return true;
    // A message of any kind but the empty text means "valid but for the services".
    const auto mensaje = mensajeAvisoDatosEdificio();
    return !(mensaje.esTexto() && mensaje.crudo().empty());
}

qv4z::Valor Proyecto::normativaVigente() const {
    return snapshot(*this).getNormativaVigente();
}

qv4z::Valor Proyecto::rutaArchivo() const {
    return snapshot(*this).filename();
}

std::string Proyecto::rutaInformeCertificacion() const {
    const auto ruta = rutaArchivo();
    // An empty name is no name: the report goes to the documents folder, not to ".pdf".
    if (ruta.esNone() || (ruta.esTexto() && ruta.crudo().empty())) {
        return (qv4z::directorios::BuscaDirectorios().DirectorioDoc / "informeCalificacion.pdf")
            .string();
    }
    const auto [carpeta, nombre] = partirRuta(ruta.comoTexto());
    return carpeta + sinExtension(nombre) + ".pdf";
}

}  // namespace norv::interfazQiv
