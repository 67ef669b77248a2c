// A small host source whose lists are known, for tests that set up the building
// model without the host stand-in's full tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"

namespace pruebas {

class FuenteFalsa : public norv::interfazQiv::FuenteHost {
  public:
    std::vector<std::string> provincias() const override {
        return {"Álava", "A Coruña", "Málaga", "Málaga"};  // duplicates kept
    }
    std::vector<norv::interfazQiv::ProvinciaHost> listadoGeneral() const override {
        return {
            {"Álava",
             {{"Vitoria-Gasteiz", "D1", "Y", "I"},
              {"Laguardia", "C1", "X", "III"},
              {"Laguardia", "E1", "Z", "V"}}},            // a name twice: the first wins
            {"Málaga", {{"Laguardia", "A3", "W", "V"}}},  // same name, other province
        };
    }
    std::vector<std::string> listaValores(std::string_view nombre) const override {
        if (nombre == "tablaZona1") return {"Administrativo en general", "Salas de diagnóstico"};
        if (nombre == "listadoOpcionesVentiladores")
            return {"Ventilador de caudal constante", "Ventilador de varias velocidades"};
        if (nombre == "listadoOpcionesBombas")
            return {"Bomba de caudal constante", "Bomba de varias velocidades"};
        if (nombre == "listadoOpcionesTorreDeRefrigeracion")
            return {"Torre de refrigeración: 1 velocidad",
                    "Torre de refrigeración: velocidad variable"};
        if (nombre == "listadoOpcionesServicioVentiladores" ||
            nombre == "listadoOpcionesServicioBombas")
            return {"ACS", "Calefacción", "Refrigeración"};
        if (nombre == "listadoOpcionesConsumoBombasOVentiladores")
            return {"Conocido (Ensayado/justificado)", "Estimado"};
        if (nombre == "listadoOpcionesConsumoBombasOVentiladoresCaudalVariable")
            return {"Conocido (Ensayado/justificado)", "Estimado por escalones",
                    "Estimado por curva"};
        if (nombre == "listadoOpcionesAislamientoCaldera")
            return {"Bien aislada", "Sin aislamiento"};
        if (nombre == "normativaVigente") return {"Anterior", "NBE-CT-79"};
        if (nombre == "listadoMasas") return {"Ligera", "Media", "Pesada"};
        if (nombre == "listaTipoEquipo") return {"LED", "Inducción"};
        if (nombre == "listadoCombustibles") return {"Gas Natural", "Gasóleo-C"};
        throw std::out_of_range("lista desconocida");
    }
};

// Sets the building model up once for the whole test program, with the fake host:
//   const auto* const entorno = ::testing::AddGlobalTestEnvironment(new
//   pruebas::EntornoFuenteFalsa);
class EntornoFuenteFalsa : public ::testing::Environment {
  public:
    void SetUp() override {
        norv::interfazQiv::fijarFuenteHost(std::make_shared<FuenteFalsa>());
        norv::interfazQiv::inicializarModels();
    }
};

}  // namespace pruebas
