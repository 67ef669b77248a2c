// Party wall and the partitions towards unheated spaces.
//
// Host arrays in particionesHost.cpp (the party wall's 13-item form; the
// vertical kinds' element array with the kind as text and no multiplier; the
// horizontal kinds' array, written once for all six); U, mass and the
// conversion to known values in particionesTermica.cpp; the physics takes
// numbers (U = b·Up, the crawl space's 1/Up).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "norv/librerias/interfazQiv_v23449/models/envolvente/libreriaConstructiva.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class Medianera : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    Medianera();
    // No heat through a party wall: U 0; the mass class 200 or 50 by `masaDelMuro`.
    double U() override { return 0.0; }
    double masaM2() override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // The 13-item form: name, area, wall mass, length, height, multiplier, zone.
    void importarDeQiv(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
};

class ParticionInteriorConocida : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    ParticionInteriorConocida();
    // (uConocida, the kind's table mass, stored into masaM2Conocida first).
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // One text: U with two decimals.
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    // Item 5 into `tipoEspacioNoHabitable`, block item 0 into `uConocida`.
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    // The vertical form (the horizontal kinds write their own).
    qv4z::Valor exportarAAplicacionQiv() override;
    // Name, dimensions, zone and U from the gbXML surface, the space type from
    // the extension record; a missing area or U is noted in the import.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;

  protected:
    // The mass the kind stores on every evaluation; nullopt keeps the stored one.
    virtual std::optional<double> masaDeTabla() { return std::nullopt; }
};

class ParticionInteriorEstimada : public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    // 0 for "Ligeramente Ventilado", 1 for "Ventilado"; ErrorModelo otherwise.
    int getIndiceGradoVentilacion() const;
    // "Ninguno", "AisladoParticion", "AisladoCerramiento" or "Ambos"; ErrorModelo
    // for insulation with neither side flag.
    std::string getCasoAislamiento() const;
    // The default list and `tieneAislamientoLaParticion`.
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    // The 5-item block, 8 items in the "Conocida" mode.
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    // Required and at least the partition's own area.
    modelo::Errores validador_superficieCerramiento();
    // Insulation present needs its side.
    modelo::Errores validador_tieneAislamiento();
    // The gbXML surface and construction, then the extension record.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;

  protected:
    // b·Up with Up by the host table (case `casoTabla`), the known Up (mass
    // `masaPorValor`) or the construction converted to `posicion`.
    std::pair<double, double> propiedadesEstimadas(const char* casoTabla, const char* posicion,
                                                   double masaPorValor);
};

// A mixin with no record base: its record class is the one that derives from it.
// The six horizontal kinds write their host array through arrayParticionHorizontal.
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

    ParticionInteriorVerticalConocida();

  protected:
    std::optional<double> masaDeTabla() override { return 60.0; }
};

class ParticionInteriorVerticalDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionInteriorVerticalDefecto();
    std::pair<double, double> calculoPropiedadesTermicas() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class ParticionInteriorVerticalEstimada : public ParticionInteriorEstimada {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionInteriorVerticalEstimada();
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class ParticionHorizontalSuperiorConocida : public ParticionInteriorHorizontal,
                                            public ParticionInteriorConocida {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionHorizontalSuperiorConocida();
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    qv4z::Valor exportarAAplicacionQiv() override;

  protected:
    std::optional<double> masaDeTabla() override;
};

class ParticionHorizontalSuperiorDefecto : public ParticionInteriorHorizontal,
                                           public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionHorizontalSuperiorDefecto();
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    std::pair<double, double> calculoPropiedadesTermicas() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class ParticionHorizontalSuperiorEstimada : public ParticionInteriorHorizontal,
                                            public ParticionInteriorEstimada {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionHorizontalSuperiorEstimada();
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    // Always the space under a pitched roof, whatever its type says.
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // The estimated block first, then item 5.
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class ParticionHorizontalInferiorConocida : public ParticionInteriorHorizontal,
                                            public ParticionInteriorConocida {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionHorizontalInferiorConocida();
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;

  protected:
    std::optional<double> masaDeTabla() override;
};

class ParticionHorizontalInferiorDefecto : public ParticionInteriorHorizontal,
                                           public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    ParticionHorizontalInferiorDefecto();
    std::pair<double, double> calculoPropiedadesTermicas() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
};

class ParticionHorizontalInferiorEstimada : public ParticionInteriorHorizontal, public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    ParticionHorizontalInferiorEstimada();
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    int getIndiceGradoVentilacion() const;
    // Over a crawl space: the crawl-space U of B' and 1/Up; over a garage: b·Up.
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // The default list (B' is appended over a crawl space).
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // As the estimated base's, except over a crawl space (described by its perimeter).
    modelo::Errores validador_superficieCerramiento();
    // Its own reader; a "Conocida" record must give the partition's U. Ends
    // with the calculation, whose failure fails the import.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

// --- plain physics of partitions (particionesTermica.cpp)
// The party wall's mass class (kg/m²): 200 from a wall mass of 200, else 50.
double masaM2Medianera(std::optional<double> masaDelMuro);
// The partition's resistance over a crawl space, m²·K/W: 1/Up, 1 000 000 for Up 0.
double resistenciaParticionCamara(double Up);

// The 15-item array of a horizontal partition (the upper kinds empty item 6).
qv4z::Valor arrayParticionHorizontal(Cerramiento& c, bool superior);

}  // namespace norv::interfazQiv
