// Opaque envelope element base, its three definition modes, and the linear
// thermal bridge.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/libreriaConstructiva.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/zonas.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

// Model is a virtual base, so a class that reaches it along several paths still holds a single
// Model part.
class Cerramiento : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    // Called through a Model reference, this gives the description of the concrete record. A
    // derived class without its own override would report its parent's.
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Cerramiento> objects{};
};

// Declares no `objects` of its own: the name looked up here is the inherited manager, typed on
// Cerramiento.
class CerramientoDefecto : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CerramientoEstimado : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class CerramientoConocido : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

// Not a Cerramiento: it derives from Model directly and so needs its own manager.
class PuenteTermico : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PuenteTermico> objects{};
};

}  // namespace norv::interfazQiv
