// Openings: the common record and its three kinds.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/conjuntosMedidas.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/zonas.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Hueco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Hueco> objects{};

    // Class attribute: every opening starts without the host object it was read from.
    Hueco() { set("datosOriginalQiv", nullptr); }
};

class PuertaEstimada : public Hueco {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class HuecoEstimado : public Hueco {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class HuecoConocido : public Hueco {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

}  // namespace norv::interfazQiv
