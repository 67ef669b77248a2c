// Data records hanging from a project: administrative, prices, certifier,
// general, client, report and extra information.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// The records of this header are siblings: each derives from Model alone, so nothing declared for
// one reaches another.
class DatosAdministrativos : public virtual modelo::Model {
  public:
    // Static, so the description can be had without a record at hand, for instance while another
    // model is being declared.
    static modelo::Clase& claseModelo();
    // The virtual way to the same description, for code that holds only a Model reference.
    modelo::Clase& clase() const override { return claseModelo(); }
    // Inline, so every source that includes this header shares one manager object.
    static inline const modelo::Manager<DatosAdministrativos> objects{};
};

class PreciosEnergia : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PreciosEnergia> objects{};
};

// Has no common base with DatosCliente other than Model, so a field that both need must be
// declared for each.
class DatosCertificador : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosCertificador> objects{};
};

class DatosGenerales : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosGenerales> objects{};
};

class DatosCliente : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosCliente> objects{};
};

class DatosInforme : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosInforme> objects{};
};

// As with its siblings, the manager is typed on this class, so a new record type needs its own
// `objects` line as well as its own pair of class functions.
class InformacionExtra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<InformacionExtra> objects{};
};

}  // namespace norv::interfazQiv
