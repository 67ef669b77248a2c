// What the hooks of every record family share: the companion application's
// documents handed to a kind's reader, and the failure of a hook that a kind
// does not give.
//
// A family's base class (Cerramiento, PuenteTermico, Hueco, ProteccionSolar,
// Instalacion, MedidaMejora, Zona, PatronSombra) declares its hooks as virtual
// members with the base's behaviour; each kind overrides what it gives. A
// writer hook that a kind lacks writes nothing, so a walk over every record
// never fails for want of one; a reader or a value that a kind lacks fails
// with ErrorModelo naming class and hook.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Proyecto;
class ReferenciasDrelk;

// One record of the companion application: its gbXML and XML documents, the
// project being filled, the XML namespace, and the element that stands for the
// record (in the XML document when `estaXML`, else in the gbXML one).
struct ArgsDrelk {
    pugi::xml_node raizGbXML;
    pugi::xml_node raizXML;
    std::shared_ptr<Proyecto> proyecto;
    std::string ns;
    pugi::xml_node elemento;
    bool estaXML = false;
    // The import driver's map from the documents' ids to the records made from
    // them (referenciasDrelk.h), when a whole import runs; else the readers
    // fall back on the project's lists.
    ReferenciasDrelk* referencias = nullptr;
};

// The failure of a hook that the record's kind does not give.
class ErrorSinGancho : public modelo::ErrorModelo {
  public:
    ErrorSinGancho(std::string clase, std::string gancho);
    const std::string& claseRegistro() const { return clase_; }
    const std::string& gancho() const { return gancho_; }

  private:
    std::string clase_, gancho_;
};

// Throws ErrorSinGancho for the record's class and that hook.
[[noreturn]] void sinGancho(const modelo::Model& registro, std::string_view gancho);

// Runs a record's writer on `padre` itself; when it throws, the nodes it appended to `padre`
// are taken out again and the exception goes on: a document gets a record whole or not at
// all. Writers append under the node they are given and change nothing else of it. True when
// the writer appended anything.
bool escribirEntero(pugi::xml_node padre, const std::function<void(pugi::xml_node)>& escribir);

}  // namespace norv::interfazQiv
