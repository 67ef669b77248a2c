// Party wall and the partitions towards unheated spaces.
#pragma once

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Medianera : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class ParticionInteriorConocida : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class ParticionInteriorEstimada : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

// A mixin with no record base: its record class is the one that derives from it.
class ParticionInteriorHorizontal {
  public:
    virtual ~ParticionInteriorHorizontal() = default;
    static modelo::Clase& claseModelo();
};

class ParticionInteriorVerticalConocida : public ParticionInteriorConocida {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionInteriorVerticalDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionInteriorVerticalEstimada : public ParticionInteriorEstimada {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionHorizontalSuperiorConocida : public ParticionInteriorHorizontal,
                                            public ParticionInteriorConocida {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionHorizontalSuperiorDefecto : public ParticionInteriorHorizontal,
                                           public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionHorizontalSuperiorEstimada : public ParticionInteriorHorizontal,
                                            public ParticionInteriorEstimada {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionHorizontalInferiorConocida : public ParticionInteriorHorizontal,
                                            public ParticionInteriorConocida {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

class ParticionHorizontalInferiorDefecto : public ParticionInteriorHorizontal,
                                           public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
};

class ParticionHorizontalInferiorEstimada : public ParticionInteriorHorizontal, public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
};

}  // namespace norv::interfazQiv
