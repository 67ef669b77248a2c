// Floors over outside air and on the ground, with the ground-slab mixin.
//
// Host arrays and U/mass in suelosHost.cpp. A floor on the ground uses a
// 17-item host array: the depth flag and depth at items 9 and 10 and its block
// at item 11; the element base's reader takes it as it is (it counts the
// dimensions and zone from the end), the kinds read the depth first.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "norv/librerias/interfazQiv_v23449/models/envolvente/cerramientos.h"
#include "plataforma/miDjangoModel_v122/models.h"

namespace norv::interfazQiv {

class SueloExteriorDefecto : public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    SueloExteriorDefecto();
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // The base's array with "Suelo" at the orientation.
    qv4z::Valor exportarAAplicacionQiv() override;
};

class SueloExteriorConocida : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    SueloExteriorConocida();
    // The base's array with "Suelo" at the orientation.
    qv4z::Valor exportarAAplicacionQiv() override;
    // [by values, by layers, U and mass with two decimals].
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    // By values: U and mass; by layers: the construction named at item 6.
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
};

class SueloExteriorEstimada : public CerramientoEstimado {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    SueloExteriorEstimada();
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    // [tipoForjado, piezasDeEntrevigado, tieneAislamiento, insulation list].
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    // The host's estimated floor, corrected for downward heat flow.
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // 9 items, each unset value guarded.
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    qv4z::Valor exportarAAplicacionQiv() override;
};

// A mixin with no record base: its record class is the one that derives from it.
class SueloTerreno {
  public:
    virtual ~SueloTerreno() = default;
    static modelo::Clase& claseModelo();
};

class SueloTerrenoConocido : public CerramientoConocido {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }

    SueloTerrenoConocido();
    // The host's own form of a known slab: mode "Conocidas", shallow, no depth,
    // and the known block [by values, U, mass] at item 11; a slab by layers
    // goes by the values its layers give.
    qv4z::Valor exportarAAplicacionQiv() override;
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    // The base's, and the layers of a slab by layers.
    std::vector<std::string> valoresNoGuardadosEnAnfitrion(const qv4z::Valor& array) override;
    // That block read back; a slab by layers is refused.
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
};

// The slab data a default floor on the ground takes when it becomes an
// estimated slab; the depth of the new slab is `profundidadEnterrado`.
struct DatosSolera {
    bool tieneAislamiento = false;
    double perimetro = 0.0;
    modelo::Dato tipoInstalacionAislamiento;
    modelo::Dato modoDefinirResistencia{qv4z::Valor("No conocida")};
    double espesorAislamiento = 0.0;
    double resistenciaAislamiento = 0.0;
    bool definidoPorEspesorAislamiento = false;
    double resistenciaForjado = 0.0;
    double profundidadEnterrado = 0.5;
};

class SueloTerrenoDefecto : public SueloTerreno, public CerramientoDefecto {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    SueloTerrenoDefecto();
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    // The base's list with the depth class "-0.5" or "+0.5" in place of the NBE zone.
    qv4z::Valor getDatosCerramientoParaCalculoPropiedadesTermicasQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    // The estimated slab that replaces this floor, with `datos`.
    std::shared_ptr<Cerramiento> convertirACerramientoEstimado(const DatosSolera& datos = {});
    void convertirACerramientoEstimadoDatosConcretos(Cerramiento& nuevoCerramiento,
                                                     const DatosSolera& datos);
};

class SueloTerrenoEstimado : public SueloTerreno, public Cerramiento {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    void exportarAGbXML(pugi::xml_node elementoPadre) override;

    SueloTerrenoEstimado();
    std::shared_ptr<Cerramiento> convertirACerramientoConocido() override;
    // Its construction record in the energy-data document.
    void exportarAXML(pugi::xml_node elementoPadre) override;
    // The ground slab method by depth, B' and insulation; mass 750.
    std::pair<double, double> calculoPropiedadesTermicas() override;
    // 8 items for a shallow slab, 9 (the depth last) for a deep one.
    qv4z::Valor getDatosConcretosParaExportarAAplicacionQiv() override;
    qv4z::Valor exportarAAplicacionQiv() override;
    void importarDeQivDatosConcretos(const qv4z::Valor& datosOriginalQiv) override;
    // The common steps with the dimensions required, then the slab data.
    void importarDesdeDrelkAQiv(const ArgsDrelk& args) override;
};

// --- plain slab physics (suelosHost.cpp)
// The characteristic dimension B' = A / (P/2), 100 m for a zero perimeter.
double dimensionCaracteristicaSolera(double superficie, double perimetro);
// The slab perimeter taken from a side pair, else from the area of a square.
double perimetroSolera(std::optional<double> longitud, std::optional<double> altura,
                       double superficie);

}  // namespace norv::interfazQiv
