// The standard sheets of the energy-savings certificates, by family:
//   fichasEnvolvente.cpp     envelope renovation over 25 % (K) and up to 25 % (mean U)
//   fichasHuecos.cpp         window renovation, its window records and justification
//   fichasRehabilitacion.cpp deep renovation and its justification
//   fichasInstalaciones.cpp  solar thermal, heat pump, LED lighting
// Each kind's constructor sets its code, title and duration (a derived kind replaces its
// base's); the action creates the documents once, links the sheet and fills its parameters.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "norv/librerias/interfazQiv_v23449/caes/models.h"

namespace qv4z {
class ObjetoHost;
}

namespace norv::interfazQiv::caes {

// Record boilerplate of a sheet class: its model declaration, its manager and its
// constructor.
#define NORV_CAE_REGISTRO(Tipo)                          \
  public:                                                \
    static modelo::Clase& claseModelo();                 \
    modelo::Clase& clase() const override {              \
        return claseModelo();                            \
    }                                                    \
    static inline const modelo::Manager<Tipo> objects{}; \
    Tipo();

// A kind that only sets its own code, title and duration over its base.
#define NORV_CAE_VARIANTE(Tipo, Base) \
    class Tipo : public Base {        \
        NORV_CAE_REGISTRO(Tipo)       \
    };

// --- envelope renovation over 25 %: K before and after, envelope area

class Ficha_Res010_envolvente_reformaMas25 : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Res010_envolvente_reformaMas25)
    void get_parametros_calculo() override;
    nlohmann::json get_dict_datos() const override;
};
NORV_CAE_VARIANTE(Ficha_Res011_envolvente_reformaMas25, Ficha_Res010_envolvente_reformaMas25)
NORV_CAE_VARIANTE(Ficha_Ter010_envolvente_reformaMas25, Ficha_Res010_envolvente_reformaMas25)
NORV_CAE_VARIANTE(Ficha_Ter011_envolvente_reformaMas25, Ficha_Ter010_envolvente_reformaMas25)

// --- opaque-envelope renovation up to 25 %: mean U of the renovated elements

class Ficha_Res020_envolvente_reformaMenos25 : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Res020_envolvente_reformaMenos25)
    void get_parametros_calculo() override;
    nlohmann::json get_dict_datos() const override;
};
NORV_CAE_VARIANTE(Ficha_Res021_envolvente_reformaMenos25, Ficha_Res020_envolvente_reformaMenos25)
NORV_CAE_VARIANTE(Ficha_Ter020_envolvente_reformaMenos25, Ficha_Res020_envolvente_reformaMenos25)
NORV_CAE_VARIANTE(Ficha_Ter021_envolvente_reformaMenos25, Ficha_Ter020_envolvente_reformaMenos25)

// --- deep renovation: final energy before and after

class Ficha_Res080_envolvente_rehabilitacionProfunda : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Res080_envolvente_rehabilitacionProfunda)
    void get_parametros_calculo() override;
    std::string justificacion() const;
    nlohmann::json get_dict_datos() const override;
};
NORV_CAE_VARIANTE(Ficha_Ter080_envolvente_rehabilitacionProfunda,
                  Ficha_Res080_envolvente_rehabilitacionProfunda)

// --- solar thermal: yearly solar energy before and after

class Ficha_Res030_instalacion_solarTermica : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Res030_instalacion_solarTermica)
    void get_parametros_calculo() override;
    nlohmann::json get_dict_datos() const override;
};

// --- heat pump in place of a boiler

class Ficha_Res060_instalacion_bombaDeCalor : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Res060_instalacion_bombaDeCalor)
    void get_parametros_calculo() override;
    nlohmann::json get_dict_datos() const override;
    // The seven documents of every sheet and the installer's two.
    void getDocumentacion() override;
};
NORV_CAE_VARIANTE(Ficha_Ter100_instalacion_bombaDeCalor, Ficha_Res060_instalacion_bombaDeCalor)

// --- window renovation: one record per window whose U changes

class Ficha_Res070_envolvente_renovacionHuecos : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Res070_envolvente_renovacionHuecos)
    // Replaces the window records and the warning of an earlier run.
    void get_parametros_calculo() override;
    std::string getJustificacion() const;
    nlohmann::json get_listado_huecos() const;
    nlohmann::json get_dict_datos() const override;
    // Removes the sheet with its documents and window records.
    void delete_() override;
    using Ficha::delete_;

  private:
    void borrarHuecos();
};
NORV_CAE_VARIANTE(Ficha_Res071_envolvente_renovacionHuecos,
                  Ficha_Res070_envolvente_renovacionHuecos)
NORV_CAE_VARIANTE(Ficha_Ter060_envolvente_renovacionHuecos,
                  Ficha_Res070_envolvente_renovacionHuecos)
NORV_CAE_VARIANTE(Ficha_Ter061_envolvente_renovacionHuecos,
                  Ficha_Ter060_envolvente_renovacionHuecos)

// One changed window of a window-renovation sheet.
class Ficha_Res070_Hueco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Ficha_Res070_Hueco> objects{};
    // The three values rounded to two decimals.
    nlohmann::json get_dict_datos() const;
};

// --- LED lighting

class Ficha_Ter030_instalacion_luminariasLED : public Ficha {
    NORV_CAE_REGISTRO(Ficha_Ter030_instalacion_luminariasLED)
    // Hours of use a year of the activity; ErrorDatosCae for a text outside the table.
    int tiempo_utilizacion() const;
    void get_parametros_calculo() override;
    nlohmann::json get_dict_datos() const override;
};

#undef NORV_CAE_VARIANTE
#undef NORV_CAE_REGISTRO

// Registers the eighteen kinds under their class names (the action's choice finds them).
void registrarFichasEstandar();

// The improved project of a set is rebuilt by having the host rate the set; tests stand in
// for the host here. Without one installed (or with an empty one) convierteEnCasoBase runs.
using Reconstruccion = std::function<void(ConjuntoMedidaMejora&)>;
void fijarReconstruccion(Reconstruccion r);
void reconstruirMejorado(ConjuntoMedidaMejora& conjunto);

// The building code's global heat-transfer coefficient K of a project and its justification
// text: the building-code checks' own, unless a test installs others (an empty member keeps
// the checks' one).
struct CalculoK {
    std::function<double(Proyecto&)> K;
    std::function<std::string(Proyecto&)> justificacion;
};
void fijarCalculoK(CalculoK c);
double coeficienteK(Proyecto& proyecto);
std::string justificacionK(Proyecto& proyecto);

// A number of a rating's results by name; ErrorDatosCae when it is no number.
double numeroResultado(const qv4z::ObjetoHost& resultados, const std::string& nombre);
// The host's results of the improved building; ErrorDatosCae while the set is not rated.
std::shared_ptr<qv4z::ObjetoHost> resultadosMejorado(const ConjuntoMedidaMejora& conjunto);

// "&", "<" and ">" as entities: a name inside paragraph markup.
std::string escaparMarcas(std::string_view texto);

// The two section headings of a justification.
inline constexpr const char* kSituacionPartida =
    "<br/><font size='12'><strong>SITUACIÓN DE PARTIDA<br/></strong></font>";
inline constexpr const char* kTrasActuacion =
    "<br/><br/><font size='12'><strong>TRAS LA ACTUACIÓN<br/></strong></font>";

}  // namespace norv::interfazQiv::caes
