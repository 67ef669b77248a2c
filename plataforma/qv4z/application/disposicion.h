// Layouts of the host arrays, the blank values of a
// new project and the shape checks every array passes before the host takes it.
#pragma once

#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/falloHost.h"

#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/valor/valor.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace qv4z::application {

// An array or file of the wrong shape; the message names what is wrong.
class ErrorProyectoHost : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// A well-formed host project file that goes beyond one of the bounds of what is read or built
// from it: too large, not damaged. Its reason names the bound ("el archivo de proyecto supera
// el límite de ...").
class ErrorLimiteProyectoHost : public ErrorProyectoHost, public ConMotivo {
  public:
    ErrorLimiteProyectoHost(const std::string& detalle, std::string motivo)
        : ErrorProyectoHost(detalle), motivo_(std::move(motivo)) {}
    const std::string& motivo() const override { return motivo_; }
    // The same with `lugar` (a file's path) in front of the detail.
    ErrorLimiteProyectoHost en(const std::string& lugar) const {
        return {lugar + ": " + what(), motivo_};
    }

  private:
    std::string motivo_;
};

// The layouts live in valor/posicionesHost.h; these names keep the callers' spelling.
namespace datosGen = qv4z::posiciones::datosGen;
namespace datosAdmin = qv4z::posiciones::datosAdmin;
namespace datosEnvolvente = qv4z::posiciones::datosEnvolvente;
namespace elemento = qv4z::posiciones::elemento;
namespace puenteTermico = qv4z::posiciones::puenteTermico;
namespace datosInstalaciones = qv4z::posiciones::datosInstalaciones;
namespace generador = qv4z::posiciones::generador;
namespace datosAnalisis = qv4z::posiciones::datosAnalisis;
namespace configuracionInforme = qv4z::posiciones::configuracionInforme;

// Blank values of a new project: every list and map a new object.
Valor datosAdminVacio();
Valor datosGenVacio();
Valor datosEnvolventeVacio();
Valor datosInstalacionesVacio();
Valor datosAnalisisVacio();
Valor configuracionInformeVacia();

// Shape checks: ErrorProyectoHost naming the array and what is wrong.
void comprobarDatosAdmin(const Valor& v);
void comprobarDatosGen(const Valor& v);
void comprobarDatosEnvolvente(const Valor& v);
void comprobarDatosInstalaciones(const Valor& v);
void comprobarDatosAnalisis(const Valor& v);  // 3 or 4 items
void comprobarPrecios(const Valor& v);
void comprobarCostes(const Valor& v);
void comprobarConfiguracionInforme(const Valor& v);  // 7 items, or an empty list
void comprobarListaConjuntos(const Valor& v);
void comprobarListaComposiciones(const Valor& v);

// Item i of a host list as text for messages and printing ("" when absent).
std::string textoDe(const Valor& lista, int i);

}  // namespace qv4z::application
