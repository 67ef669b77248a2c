// Openings: the common record and its three kinds.
#pragma once

#include <memory>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/ganchos.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/tablaTipos.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class Hueco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Hueco> objects{};

    // Class attribute: every opening starts without the host object it was read from.
    Hueco() { set("datosOriginalQiv", nullptr); }

    // --- hooks (the host opening object, the two documents, the companion reader)
    virtual void importarDeQiv(const qv4z::Valor& datosOriginalQiv);
    virtual qv4z::Valor exportarAAplicacionQiv();
    // Records in the energy-data and gbXML documents; the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    // The opening's gbXML Opening below its wall's Surface when `interno`,
    // else its WindowType below the document root.
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/, bool /*interno*/) {}
    virtual void importarDesdeDrelkAQiv(const ArgsDrelk& args);
    // The known-values window that replaces this opening, or nullptr when the
    // kind has no conversion (the base's answer).
    virtual std::shared_ptr<Hueco> convertirAHuecoConocido() { return nullptr; }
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

// The class each host opening object becomes (tiposHueco.cpp).
const TablaTipos<Hueco>& tablaTiposHueco();

}  // namespace norv::interfazQiv
