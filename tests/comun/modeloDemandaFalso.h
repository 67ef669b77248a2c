// A demand model for tests: its hourly result holds the primary-energy figures
// it is told (kWh/(m²·year)) and counts its runs. Registered for the life of
// the object, removed afterwards.
#pragma once

#include <memory>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDemanda.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace pruebas {

// The test's object, the registered factory and each adapter share one Datos, so runs are counted
// together whichever adapter makes them.
class ModeloDemandaFalso {
  public:
    ModeloDemandaFalso(double enPrimNoRen, double enPrim) : datos_(std::make_shared<Datos>()) {
        datos_->enPrimNoRen = enPrimNoRen;
        datos_->enPrim = enPrim;
        // The lambda holds the shared pointer, not this, so an adapter that outlives the object
        // still has valid data.
        norv::interfazQiv::registrarFabricaProyectoISO52016(
            [d = datos_](const norv::interfazQiv::ArgsProyectoISO52016&) {
                return std::make_unique<Adaptador>(d);
            });
    }
    // A copy's destructor would remove the factory while the other object still relied on it.
    ModeloDemandaFalso(const ModeloDemandaFalso&) = delete;
    ModeloDemandaFalso& operator=(const ModeloDemandaFalso&) = delete;
    // Clears the registration; a factory registered earlier is not put back.
    ~ModeloDemandaFalso() { norv::interfazQiv::registrarFabricaProyectoISO52016(nullptr); }

    // Counts both kinds of result, since each goes through ejecutar.
    int corridas() const { return datos_->corridas; }

  private:
    struct Datos {
        double enPrimNoRen = 0.0, enPrim = 0.0;
        int corridas = 0;
    };
    class Adaptador : public norv::interfazQiv::AdaptadorISO52016 {
      public:
        explicit Adaptador(std::shared_ptr<Datos> d) : d_(std::move(d)) {}
        void generaResultado() override { ejecutar(); }
        void generaResultadoHorario(norv::interfazQiv::BarraProgreso*) override { ejecutar(); }
        std::shared_ptr<qv4z::ObjetoHost> resultado() const override { return r_; }

      private:
        // Builds a new result each run, so one handed out before is not altered.
        void ejecutar() {
            ++d_->corridas;
            r_ = std::make_shared<qv4z::ObjetoHost>(qv4z::ReferenciaClase{"prueba", "Horario"});
            r_->set("enPrimNoRen", qv4z::Valor(d_->enPrimNoRen));
            r_->set("enPrim", qv4z::Valor(d_->enPrim));
        }
        std::shared_ptr<Datos> d_;
        // Null until the first run.
        std::shared_ptr<qv4z::ObjetoHost> r_;
    };
    std::shared_ptr<Datos> datos_;
};

}  // namespace pruebas
