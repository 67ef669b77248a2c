// Improvement measures of a measure set.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/instalaciones/instalacionesAuxiliar.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class MedidaMejora : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejora> objects{};

    // --- hooks of every measure kind: callers use them on any measure
    // without looking at its kind.
    // Reads the measure from its host entry.
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    // The measure's host record.
    virtual qv4z::Valor exportarAAplicacionQiv();
    // The measure's row of the host's economic-analysis array.
    virtual qv4z::Valor exportarAAplicacionQivDatosAnalisisEconomico();
};

class MedidaMejoraAislamiento : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraAislamiento> objects{};
};

class MedidaMejoraHueco : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraHueco> objects{};
};

class MedidaMejoraPT : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraPT> objects{};
};

class MedidaMejoraEdificioCompleto : public MedidaMejora {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraEdificioCompleto> objects{};
};

class MedidaMejoraInstalaciones : public MedidaMejora, public InstalacionesAuxiliar {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<MedidaMejoraInstalaciones> objects{};
};

}  // namespace norv::interfazQiv
