// Stand-in of the demand model's relation to the host: a project-level record
// of the monthly demand model read from the project's host building object,
// and the adapter that the project's demand calls run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/ISO52016/calculoISO52016.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyectoDemanda.h"
#include "plataforma/qv4z/datosEdificio/motorCalificacion.h"

namespace libreriaQV4Z::modelsRelacionQV4Z {

namespace iso = norv::interfazQiv::ISO52016;

// The set-point calendar of a thermostat schedule, read off its typical week
// (the first full week of January for heating, of July for cooling): the
// set-point is the one of the hours in use, the reduced temperature the lower
// (heating) or higher (cooling) set-point of the other hours, or −100 °C when
// the schedule switches off (free floating); a weekday's hours off the
// set-point around midnight are its night set-back, the others its daytime
// set-back, and a Saturday or Sunday wholly off is weekend set-back.
iso::CalendarioConsigna consignaDeTermostato(const iso::Calendario& termostato, bool calefaccion);

// The whole building as one record of the demand model.
class ProyectoDemanda : public iso::CalculoISO52016 {
  public:
    // `uso`: the dwelling type or the use profile that names the schedules
    // "<uso> - Calefacción/Refrigeración/Ventilación"; `zona`: the climate key.
    // ErrorISO52016 when a schedule or the climate is not among the reference data.
    ProyectoDemanda(qv4z::datosEdificio::ModeloEdificio modelo, std::string uso,
                    const std::string& zona);

    const qv4z::datosEdificio::ModeloEdificio& modelo() const { return m_; }

    const std::vector<libreriaQV4Z::funcionesCalculoISO52016::Elemento>& elementos()
        const override {
        return elementos_;
    }
    double sumaPsiL() const override { return m_.sumaPsiL; }
    std::string getNombre() const override { return "proyecto (" + uso_ + ")"; }
    double getSuperficieNeta() const override { return m_.superficie; }
    double getSuperficie() const override { return m_.superficie; }
    double getAlturaMediaLibre() const override { return m_.alturaLibre; }
    std::string getTipoConstruccion() const override { return m_.claseInercia; }
    double getVentilacion() const override { return m_.renovaciones; }
    const iso::Calendario* getCalendarioVentilacion() const override { return ventilacion_.get(); }
    const iso::Calendario* getCalendarioTermostatoCalefaccion() const override {
        return termostatoCalefaccion_.get();
    }
    const iso::Calendario* getCalendarioTermostatoRefrigeracion() const override {
        return termostatoRefrigeracion_.get();
    }
    const iso::Clima& getClima() const override { return *clima_; }
    iso::ListaMensual potenciaMediaMensualIluminacion() const override;
    iso::ListaMensual potenciaMediaMensualEquiposDefecto() const override;
    bool acondicionadoCalefaccion() const override { return true; }
    bool acondicionadoRefrigeracion() const override { return true; }
    bool esResidencial() const override { return m_.residencial; }
    std::string tipoEdificio() const override { return uso_; }
    const iso::CalendarioConsigna& calendarioCalefaccion() const override { return consignaCal_; }
    const iso::CalendarioConsigna& calendarioRefrigeracion() const override { return consignaRef_; }

  private:
    qv4z::datosEdificio::ModeloEdificio m_;
    std::string uso_;
    std::vector<libreriaQV4Z::funcionesCalculoISO52016::Elemento> elementos_;
    std::shared_ptr<const iso::Calendario> termostatoCalefaccion_, termostatoRefrigeracion_,
        ventilacion_;
    std::shared_ptr<const iso::Clima> clima_;
    iso::CalendarioConsigna consignaCal_, consignaRef_;
};

// The adapter of the project's demand calls. The monthly run's result holds
// demandaCalefaccion and demandaRefrigeracion (12 values, kWh/m², cooling ≤ 0)
// and both splits; the hourly run's adds enPrim and enPrimNoRen (kWh/m²·year):
// no hourly climate ships, so it takes the monthly needs through the
// project's systems and the rating's factors.
class ProyectoISO52016 : public norv::interfazQiv::AdaptadorISO52016 {
  public:
    // Reads the building through the rating's reader: host data it refuses
    // raise its DatosNoValidos.
    explicit ProyectoISO52016(const norv::interfazQiv::ArgsProyectoISO52016& args);

    void generaResultado() override;
    void generaResultadoHorario(norv::interfazQiv::BarraProgreso* barraProgreso) override;
    std::shared_ptr<qv4z::ObjetoHost> resultado() const override { return resultado_; }

    const ProyectoDemanda& proyecto() const { return *proyecto_; }

  private:
    std::unique_ptr<ProyectoDemanda> proyecto_;
    std::shared_ptr<qv4z::ObjetoHost> resultado_;
};

// Installs the adapter as the project's demand model.
void registrarModelsRelacionQV4Z();

}  // namespace libreriaQV4Z::modelsRelacionQV4Z
