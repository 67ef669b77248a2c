// Walls and roofs in their three definition modes, with the orientation and
// ground-roof mixins.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"

#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class FachadaTerrenoEstimada;

// A mixin with no record base: its record class is the one that derives from it.
class FachadaExterior {
  public:
    virtual ~FachadaExterior() = default;
    static modelo::Clase& claseModelo();
};

class FachadaExteriorDefecto : public CerramientoDefecto, public FachadaExterior {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    // "ExteriorWall" only for a record of exactly this class.
    std::optional<std::string> tipoFachada() const;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    FachadaExteriorDefecto();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    // Its own reading: dimensions required, the construction optional, a
    // failing layer left out and noted.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class FachadaExteriorEstimada : public FachadaExterior, public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    // "ExteriorWall" for a record whose class name holds "FachadaExterior".
    std::optional<std::string> tipoSurface() const;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    FachadaExteriorEstimada();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // The cavity is asked for only in a double-leaf wall, the composition only
    // in a single-leaf one: the other types never read them.
    modelo::Errores validador_tipoCamaraAire();
    modelo::Errores validador_composicionMuro();
    // Asked for only in an insulated single-leaf wall.
    modelo::Errores validador_posicionAislamiento();
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

class FachadaExteriorConocida : public CerramientoConocido, public FachadaExterior {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    // "ExteriorWall" for a record whose class name holds "FachadaExterior".
    std::optional<std::string> tipoSurface() const;
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    FachadaExteriorConocida();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

class FachadaTerrenoDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    FachadaTerrenoDefecto();
    qv4z::Valor exportarAAplicacionQiv() override;
    // The known wall with this one's present U and mass (the insulation layer's road).
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // The estimated wall that takes this one's place, with the insulation given
    // and the buried depth; the openings move with it.
    std::shared_ptr<FachadaTerrenoEstimada> convertirACerramientoEstimado(
        const DatosAislamiento& datos = {}, double profundidadEnterrado = 0.5);
    void convertirACerramientoEstimadoDatosConcretos(Cerramiento& nuevoCerramiento,
                                                     const DatosAislamiento& datos = {},
                                                     double profundidadEnterrado = 0.5);
};

class FachadaTerrenoConocida : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    FachadaTerrenoConocida();
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
};

class FachadaTerrenoEstimada : public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    FachadaTerrenoEstimada();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

class CubiertaExteriorDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    CubiertaExteriorDefecto();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    // The default-mode list with `tipoCubierta` after it.
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class CubiertaExteriorEstimada : public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    CubiertaExteriorEstimada();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // The slab type against the roof type; an absent one is required.
    modelo::Errores validador_tipoForjado();
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

class CubiertaExteriorConocida : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    // The surface type of its gbXML Surface.
    std::string tipoSurface() const { return "Roof"; }
    CubiertaExteriorConocida();
    // The construction by name (the project's, else the first host composition
    // of that name, whatever its U), else the array's U and mass.
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

// A mixin with no record base: its record class is the one that derives from it.
class CubiertaTerreno {
  public:
    virtual ~CubiertaTerreno() = default;
    static modelo::Clase& claseModelo();

  protected:
    // The known ground roof that takes `c`'s place, its soil layer and openings kept.
    static std::shared_ptr<Cerramiento> cubiertaTerrenoConocida(Cerramiento& c);
    // The 16-item host array: "Techo" at 5 and the soil layer's thickness at
    // 10 (the empty text when the class has no such field).
    static qv4z::Valor arrayCubiertaTerreno(Cerramiento& c);
};

class CubiertaTerrenoDefecto : public CubiertaTerreno, public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    CubiertaTerrenoDefecto();
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class CubiertaTerrenoConocida : public CubiertaTerreno, public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    CubiertaTerrenoConocida();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // Required only while defined by layers.
    modelo::Errores validador_espesorCapaProteccionTierra();
};

class CubiertaTerrenoEstimada : public CubiertaTerreno, public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;
    CubiertaTerrenoEstimada();
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    void exportarAXML(pugi::xml_node elementoPadre) override;
};

}  // namespace norv::interfazQiv
