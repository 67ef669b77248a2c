// The host's localities as records, and the project's locality against them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Proyecto;

class LocalidadQiv : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<LocalidadQiv> objects{};

    // One record per distinct municipality name within each province of the
    // host locality table, in table order; the first row of a name wins. The
    // only maker of locality records: the index of buscarLocalidadQiv follows it.
    static void create();
    // "Municipio: <nombre>" with the characters ASCII lacks dropped.
    std::string repr() const;
};

// The locality record of a province and a municipality name, or nullptr: what
// LocalidadQiv::objects.get with both fields gives, through an index by
// (province, name) instead of a walk over the thousands of records.
std::shared_ptr<LocalidadQiv> buscarLocalidadQiv(const modelo::Dato& provincia,
                                                 const modelo::Dato& nombre);

// The climate-zone fields a locality and a project share, with the same codes.
modelo::Campo campoZonaHE1();
modelo::Campo campoZonaHE4();
modelo::Campo campoZonaNBE();

// True when the project's `localidad` names a municipality that the host's
// table lists for its `provincia`, and is not "Otro".
bool localidadEnListaDeQiv(const Proyecto& p);

// The known HE1 climate zone codes of the host (peninsular form).
bool esZonaHE1Conocida(std::string_view zona);

}  // namespace norv::interfazQiv
