// Layouts of the host arrays, the blank values of a
// new project and the shape checks every array passes before the host takes it.
#pragma once

#include "plataforma/qv4z/pickle.h"
#include "plataforma/qv4z/valor/falloHost.h"

#include "plataforma/qv4z/valor/posicionesHost.h"
#include "plataforma/qv4z/valor/valor.h"

#include <stdexcept>
#include <string>

namespace qv4z::application {

// An array or file of the wrong shape; the message names what is wrong.
class ErrorProyectoHost : public FalloHost {
  public:
    using FalloHost::FalloHost;
};

// A well-formed host project file that goes beyond one of the reader's limits (LimitesPickle):
// too large to be read, not damaged.
class ErrorLimiteProyectoHost : public ErrorProyectoHost {
  public:
    ErrorLimiteProyectoHost(const std::string& mensaje, std::uint64_t maximo,
                            ErrorTamanoPickle::Limite limite)
        : ErrorProyectoHost(mensaje), maximo_(maximo), limite_(limite) {}
    std::uint64_t maximo() const { return maximo_; }
    ErrorTamanoPickle::Limite limite() const { return limite_; }

  private:
    std::uint64_t maximo_;
    ErrorTamanoPickle::Limite limite_;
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
