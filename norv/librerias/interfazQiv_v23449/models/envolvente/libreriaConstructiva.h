// Construction library: groups, layers, stored constructions, glazing,
// frames, insulation products, materials and layered construction systems.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class GrupoMaterial : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<GrupoMaterial> objects{};
};

class GrupoVidrio : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<GrupoVidrio> objects{};
};

class GrupoMarco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<GrupoMarco> objects{};
};

class Compone : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Compone> objects{};
};

class CerramientoBD : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<CerramientoBD> objects{};
};

class Vidrio : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Vidrio> objects{};
};

class Marco : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Marco> objects{};
};

class ProductoKivrand : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<ProductoKivrand> objects{};
};

class Material : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<Material> objects{};

    // Records in the energy-data and gbXML documents ("Material{id}" in gbXML);
    // the base writes nothing.
    virtual void exportarAXML(pugi::xml_node /*elementoPadre*/) {}
    virtual void exportarAGbXML(pugi::xml_node /*elementoPadre*/) {}
};

class SistemaConstructivo : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<SistemaConstructivo> objects{};

    // The materials of slots material1..material14 in layer order, a material
    // once for every slot that holds it; a new list on each call.
    std::vector<std::shared_ptr<Material>> materiales() const {
        std::vector<std::shared_ptr<Material>> res;
        for (int i = 1; i <= 14; ++i)
            if (auto m = getRegistro<Material>("material" + std::to_string(i))) res.push_back(m);
        return res;
    }
};

}  // namespace norv::interfazQiv
