// The demand model as the project reaches it: a factory registered at
// start-up by the library that holds the model (it sits above this one), and
// the progress display handed to its hourly run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

// A progress display given by the caller; the model decides how it uses it.
class BarraProgreso {
  public:
    virtual ~BarraProgreso() = default;
    // Fraction done in [0, 1] and a short text; false asks the run to stop.
    virtual bool actualizar(double fraccion, const std::string& mensaje) = 0;
};

// Raised by the demand calls while no model is registered.
class ModeloDemandaNoDisponible : public std::runtime_error {
  public:
    ModeloDemandaNoDisponible();
};

// What the adapter is built with.
struct ArgsProyectoISO52016 {
    std::shared_ptr<Proyecto> instanciaOriginal;
    qv4z::Valor datosGlobales;                   // datosGlobales of the host's building object
    std::optional<double> tasaVentilacion = {};  // hourly run only; none when not given
};

// One run of the demand model over one project.
class AdaptadorISO52016 {
  public:
    virtual ~AdaptadorISO52016() = default;
    virtual void generaResultado() = 0;
    virtual void generaResultadoHorario(BarraProgreso* barraProgreso) = 0;
    // The result after a run; the hourly one has the attributes enPrim and enPrimNoRen.
    virtual std::shared_ptr<qv4z::ObjetoHost> resultado() const = 0;
};

using FabricaProyectoISO52016 =
    std::function<std::unique_ptr<AdaptadorISO52016>(const ArgsProyectoISO52016&)>;

// Installs (or, with nullptr, removes) the demand model.
void registrarFabricaProyectoISO52016(FabricaProyectoISO52016 fabrica);
bool modeloDemandaDisponible();

}  // namespace norv::interfazQiv
