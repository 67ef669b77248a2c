// The host's building calculation: built from the project's host arrays,
// rated by calificacion(). Everything it holds is a host attribute, so a deep
// copy carries the inputs and the results.
#pragma once

#include <memory>
#include <string>

#include "plataforma/qv4z/datosEdificio/datosResultados.h"
#include "plataforma/qv4z/valor/objetoHost.h"

namespace qv4z::datosEdificio {

inline const ReferenciaClase claseDatosEdificio{"datosEdificio", "datosEdificio"};
inline const ReferenciaClase claseDatosEdificioTerciario{"datosEdificio", "datosEdificioTerciario"};
inline const ReferenciaClase claseDatosGlobales{"datosEdificio", "datosGlobales"};
inline const ReferenciaClase claseDatosIniciales{"datosEdificio", "datosIniciales"};

// The eight keywords, kept by reference (host lists are shared).
struct Args {
    Valor datosGenerales;
    Valor datosEnvolvente;
    Valor datosInstalaciones;
    Valor programa;
    Valor subgrupos;
    Valor datosSombras;
    Valor escala;  // an escalaResidencial / escalaTerciario object
    Valor esEdificioExistente;
};

// Residential building.
class datosEdificio : public ObjetoHost {
  public:
    explicit datosEdificio(Args a);

    // Rates the building: fills datosResultados, datosResultadosEdifRef,
    // casoValido, mensajeAviso (services left to the default systems),
    // mensajeError (why it could not be rated), datosGlobales and datosIniciales.
    // Never throws for bad host data: the case is then not valid, mensajeError
    // says what is missing, the results are empty (no letter).
    // Throws Escala::ErrorTablasCalificacion when the shipped tables are broken.
    void calificacion();

    bool esResidencial() const { return residencial_; }
    bool casoValido() const { return get("casoValido", Valor(false)).verdad(); }
    std::string mensajeAviso() const;
    std::string mensajeError() const;
    std::shared_ptr<datosResultados> resultados() const;
    std::shared_ptr<datosResultados> resultadosEdifRef() const;

    std::shared_ptr<ObjetoHost> crearCopia() const override {
        return std::make_shared<datosEdificio>(*this);
    }

  protected:
    datosEdificio(Args a, const ReferenciaClase& clase, bool residencial);

  private:
    bool residencial_ = true;
};

// Building of other uses: the same calculation with lighting, fans, pumps and
// towers, and the tertiary use profiles.
class datosEdificioTerciario : public datosEdificio {
  public:
    explicit datosEdificioTerciario(Args a);
    std::shared_ptr<ObjetoHost> crearCopia() const override {
        return std::make_shared<datosEdificioTerciario>(*this);
    }
};

// The building of a project's host arrays with the rating scale of its programme: a residential
// building on the residential scale, else a building of other uses on the tertiary scale
// (`a.escala` is replaced).
std::shared_ptr<datosEdificio> edificioDelPrograma(Args a, bool residencial);

}  // namespace qv4z::datosEdificio
