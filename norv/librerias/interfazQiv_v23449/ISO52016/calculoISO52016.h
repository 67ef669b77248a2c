// The monthly heating and cooling need (EN ISO 52016-1 monthly method with
// intermittent set-points), shared by the project, division and space records
// of the demand model. A deriving record supplies the hooks below and is
// itself the RegistroDemanda that the formulas read (its elements, ψ·L, area).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/ISO52016/calendarioConsigna.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/calendarios.h"
#include "norv/librerias/interfazQiv_v23449/ISO52016/clima.h"
#include "plataforma/libreriaQV4Z/funcionesCalculoISO52016.h"

namespace norv::interfazQiv::ISO52016 {

using ListaMensual = std::vector<double>;
using Reparto = std::map<std::string, double>;

struct ResultadoModoContinuo {
    ListaMensual demandaCalefaccionContinuo;  // MJ per month, unbounded
    Reparto diccionarioRepartoCalefaccion;
    ListaMensual gammaHDeCadaMes;
    ListaMensual demandaRefrigeracionContinuo;  // MJ per month, unbounded
    Reparto diccionarioRepartoRefrigeracion;
    ListaMensual gammaCDeCadaMes;
    ListaMensual constanteDeTiempo;  // h, per month
};

struct ResultadoDemandas {
    ListaMensual demandaCalefaccion;    // kWh/m² of net area, ≥ 0
    ListaMensual demandaRefrigeracion;  // kWh/m² of net area, ≤ 0
    Reparto diccionarioRepartoCalefaccion;
    Reparto diccionarioRepartoRefrigeracion;
};

class CalculoISO52016 : public libreriaQV4Z::funcionesCalculoISO52016::RegistroDemanda {
  public:
    // --- hooks of the deriving record
    virtual std::string getNombre() const { return ""; }  // names the record in errors
    virtual double getSuperficieNeta() const = 0;         // m²
    virtual double getSuperficie() const = 0;             // m²
    virtual double getAlturaMediaLibre() const = 0;       // m
    virtual std::string getTipoConstruccion() const = 0;  // inertia class of the formulas
    virtual double getVentilacion() const = 0;            // air changes per hour at 100 %
    // Schedules, or nullptr (ventilation: 100 % all year).
    virtual const Calendario* getCalendarioVentilacion() const = 0;
    virtual const Calendario* getCalendarioTermostatoCalefaccion() const = 0;
    virtual const Calendario* getCalendarioTermostatoRefrigeracion() const = 0;
    virtual const Clima& getClima() const = 0;
    virtual ListaMensual potenciaMediaMensualIluminacion() const = 0;     // W
    virtual ListaMensual potenciaMediaMensualEquiposDefecto() const = 0;  // W
    virtual bool acondicionadoCalefaccion() const = 0;
    virtual bool acondicionadoRefrigeracion() const = 0;
    virtual bool esResidencial() const = 0;
    virtual std::string tipoEdificio() const = 0;
    virtual const CalendarioConsigna& calendarioCalefaccion() const = 0;
    virtual const CalendarioConsigna& calendarioRefrigeracion() const = 0;

    double superficie() const final { return getSuperficie(); }

    // --- entry: kWh/m² per month with set-back periods, and the splits
    ResultadoDemandas calculaDemandasISO52016() const;

    // --- continuous-mode balance
    ResultadoModoContinuo calculoDemandasEnModoContinuo(
        std::optional<ListaMensual> thetaIntSetpointHeating = std::nullopt,
        std::optional<ListaMensual> thetaIntSetpointCooling = std::nullopt) const;

    // --- coefficients and time constant
    struct Coeficientes {
        ListaMensual htr, hVe;
        std::vector<Reparto> listadoDiccionariosReparto;
    };
    Coeficientes calculoCoeficientesTransmisionYVentilacionISO52016(
        const ListaMensual& thetaIntSetpointHeating,
        const ListaMensual& temperaturasExterioresMediasMensuales) const;
    ListaMensual constanteDeTiempo(const ListaMensual& htr, const ListaMensual& hVe) const;

    // --- annual split of the heating need
    Reparto determinaRepartoDemandaAnual(const std::vector<Reparto>& listadoDiccionariosReparto,
                                         const ListaMensual& demandaCalefaccionContinuo) const;

    // --- set-points with intermittency
    ListaMensual temperaturaConsignaCalefaccionConIntermitencia(
        const ListaMensual& gammaHDeCadaMes, const ListaMensual& constanteDeTiempo) const;
    ListaMensual coeficienteReductorSaltoTermicoEnFuncionDeLaIntermitencia(
        const ListaMensual& gammaHDeCadaMes, double tiempoConsignaReducida,
        double numeroVecesSeRepitePorSemana, const ListaMensual& constanteDeTiempo) const;
    double coeficienteReductorConsumoFrio() const;
    std::pair<ListaMensual, ListaMensual> temperaturasConsignaEnModoCuasiContinuo(
        const ListaMensual& temperaturasExterioresMediasMensuales = {}) const;
    static double gradosHoraCalefaccion(double temperaturaExterior,
                                        const std::vector<double>& consignaCalefaccion);
    static double gradosHoraRefrigeracion(double temperaturaExterior,
                                          const std::vector<double>& consignaRefrigeracion);

    // --- day availability and set-point fractions
    std::vector<int> determinaDiasIntermitenciaCalefaccion() const;
    std::vector<int> determinaDiasIntermitenciaRefrigeracion() const;
    std::vector<int> determinaDiasIntermitenciaCalefaccionORefrigeracion() const;
    static ListaMensual filtraValoresLosDiasQueNoHayDisponibilidadYDevuelveMediaMensual(
        const std::vector<std::vector<double>>& disponibilidadDiariaDistribuidaMensualmente,
        const std::vector<std::vector<double>>& cargasOVentilacionDiariaDistribuidaMensualmente);
    ListaMensual fraccionHorasConsignaCalefaccionEnCadaMes() const;
    ListaMensual fraccionDiasConsignaRefrigeracionEnCadaMes() const;

    // --- ventilation and occupancy
    ListaMensual determinaVentilacionMedia() const;
    ListaMensual potenciaMediaMensualCargasSensiblesOcupacion() const;

  private:
    const Calendario& termostato(const Calendario* c, const char* cual) const;
    // ErrorISO52016 naming the record, the calendar and each value out of its range.
    void comprobarCalendario(const CalendarioConsigna& c, const char* cual) const;
    std::string nombreEnErrores() const;
};

// The month's heating set-point with set-back: outdoors plus the combined
// factor (night + day + weekend − 2, kept within [0, 1]) of the set-point's excess.
double consignaConIntermitencia(double temperaturaExterior, double temperaturaConsigna,
                                double aNoche, double aDia, double aFinde);

// A float as the verbose lines show it: shortest text that reads back the
// same number, whole numbers with ".0" ("20.0", "0.1", "1e-05").
std::string reprFloat(double x);
std::string reprLista(const std::vector<double>& l);

}  // namespace norv::interfazQiv::ISO52016
