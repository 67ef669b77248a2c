// Data records hanging from a project: administrative, prices, certifier,
// general, client, report and extra information.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"
#include "plataforma/miDjangoModel_v122/models.h"
#include "plataforma/qv4z/valor/valor.h"

namespace norv::interfazQiv {

class NodoDrelk;

class DatosAdministrativos : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosAdministrativos> objects{};

    // Each data record keeps in the plain attribute datosOriginalQiv the host
    // list it was last given (the same object); its constructor sets a blank one.
    DatosAdministrativos();
    // Building name, address, postcode (kept as text) and cadastral references.
    void importarDeQiv();
    // A new complete host administrative list: the building's items, the
    // location from the project, the client's and the certifier's items.
    qv4z::Valor exportarAAplicacionQiv() const;
    // "direccion, codigoPostal, localidad (provincia)".
    std::string getDireccion() const;
    // The gbXML "Location" with the postcode (datosProyectoXML.cpp).
    void exportarAGbXML(pugi::xml_node elementoPadre) const;
    // Name and address of the first gbXML Building with child elements ("-"
    // without one), the first postcode ("-" without one), the first cadastral
    // reference of the extension document (prefix "sb"). A Building without
    // "g:Name" is an error (datosGeneralesImportacion.cpp).
    void importarDesdeDrelkAQiv(const NodoDrelk& raizGbXML, const NodoDrelk& raizXML);
    std::shared_ptr<Proyecto> proyecto() const { return getRegistro<Proyecto>("proyecto"); }
};

class PreciosEnergia : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<PreciosEnergia> objects{};

    // datosOriginalQiv: the host price list (ten texts) last given.
    PreciosEnergia();

    // The ten value fields in host list order.
    static const std::vector<std::string>& camposPrecio();
    // Host fuel name of each of the eight prices, in the same order.
    static const std::vector<std::string>& combustiblesHost();

    // Reads the ten values; an unreadable item leaves its value unset.
    void importarDeQiv();
    // A new list of ten texts; an unset value as the empty text.
    qv4z::Valor exportarAAplicacionQiv() const;
    struct PorDefecto {
        modelo::Dato precioGasNaturalPorDefecto = 0.08;
        modelo::Dato precioGasoleoPorDefecto = 0.09;
        modelo::Dato precioElectricidadPorDefecto = 0.18;
        modelo::Dato precioGLPPorDefecto = 0.08;
        modelo::Dato precioCarbonPorDefecto = 0.15;
        modelo::Dato precioBiocarburantePorDefecto = 0.09;
        modelo::Dato precioBiomasaNoDensificadaPorDefecto = 0.05;
        modelo::Dato precioBiomasaDensificadaPorDefecto = 0.05;
        modelo::Dato incrementoPrecioEnergiaPorDefecto = 5.0;
        modelo::Dato tipoInteresPorDefecto = 1.5;
    };
    // Gives every unset value its default; set values (zero too) stay.
    void completarPreciosEnergia();
    void completarPreciosEnergia(const PorDefecto& d);
    bool estanTodosPreciosEnergia() const;
    // Labels of the unset values, in list order.
    std::vector<std::string> listadoCombustiblesFaltaPrecio();
    // Host fuel name -> price as held (none when unset); always eight entries.
    qv4z::Valor diccPreciosCombustibles() const;
};

class DatosCertificador : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosCertificador> objects{};

    DatosCertificador();
    // The certifier's items of the host administrative list.
    void importarDeQiv();
    // Writes the certifier's items into `datos` and returns it.
    qv4z::Valor exportarAAplicacionQiv(qv4z::Valor datos);
    // The eleven values under the JSON summary's keys, through encoded_dict.
    nlohmann::ordered_json getDiccParaJson() const;
    // The energy-data "PersonInfo" (id, tax numbers, qualification) and the
    // gbXML document history's creator, program and person entries, dated
    // `fecha` (ISO 8601). Both in datosProyectoXML.cpp.
    void exportarAXML(pugi::xml_node elementoPadre) const;
    void exportarAGbXML(pugi::xml_node elementoPadre, const std::string& fecha) const;
    // The eight person fields from the first gbXML PersonInfo with child
    // elements ("-" each without one; a missing child is an error naming it),
    // then cif, nif and titulacion from the extension document, each "-" on its
    // own failure (datosGeneralesImportacion.cpp).
    void importarDesdeDrelkAQiv(const NodoDrelk& raizGbXML, const NodoDrelk& raizXML);
};

class DatosGenerales : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosGenerales> objects{};

    DatosGenerales();
    // The record's items of the host general-data list.
    void importarDeQiv();
    // A new host general-data list (21 items) from the record and its
    // project. The project is not changed.
    qv4z::Valor exportarAAplicacionQiv() const;
    modelo::Errores validador_imagen(const modelo::Kwargs& kw);
    modelo::Errores validador_plano(const modelo::Kwargs& kw);
    modelo::Errores validador_blowerDoorTestQ50(const modelo::Kwargs& kw);
    modelo::Errores validador_blowerDoorTestN(const modelo::Kwargs& kw);
    // The nineteen general elements of the energy-data document. A picture is
    // written as source/fotoPlanoQiv.<formato> or fotoEdificioQiv.<formato>
    // beside the host project file; a picture text that is not Base64 of a
    // PNG, JPEG, GIF, BMP or TIFF picture throws (datosProyectoXML.cpp).
    void exportarAXML(pugi::xml_node elementoPadre) const;
    // Building code, partition mass, construction year and the two pictures
    // from the companion extension document (`raizXML`, prefix "sb"). A
    // picture is read only as a plain file name inside the project's
    // `rutaSource` (no folder part, a regular file under the size cap); a
    // picture that cannot be read stays as it was and its problem is in the
    // list returned (datosGeneralesImportacion.cpp).
    std::vector<std::string> importarDesdeDrelkAQiv(const NodoDrelk& raizXML);
};

class DatosCliente : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosCliente> objects{};

    DatosCliente();
    // The client's items of the host administrative list (contacto included).
    void importarDeQiv();
    // Writes the client's items into `datos` and returns it.
    qv4z::Valor exportarAAplicacionQiv(qv4z::Valor datos);
    // The energy-data "QIV" element: the customer data, then every element,
    // opening, bridge, pattern, material and installation of the project. A
    // record whose writer fails leaves nothing; its "Error al exportar {}: {}"
    // is in the list returned (datosProyectoXML.cpp).
    std::vector<std::string> exportarAXML(pugi::xml_node elementoPadre) const;
    // The seven values of the first d:CustomerData of the extension document;
    // without one nothing changes (datosGeneralesImportacion.cpp).
    void importarDesdeDrelkAQiv(const NodoDrelk& raizXML);
};

class DatosInforme : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<DatosInforme> objects{};

    DatosInforme();
    void importarDeQiv();
    // A new host report-configuration list (7 items).
    qv4z::Valor exportarAAplicacionQiv() const;
};

class InformacionExtra : public virtual modelo::Model {
  public:
    static modelo::Clase& claseModelo();
    modelo::Clase& clase() const override { return claseModelo(); }
    static inline const modelo::Manager<InformacionExtra> objects{};

    InformacionExtra();
    // nombre and informacion are plain attributes (not fields).
    static std::shared_ptr<InformacionExtra> nueva(std::string nombre, std::string informacion);
};

// A number typed on the host's general-data page, where the decimal
// separator may be a comma: the number, or the empty text when it is none.
// Throws qv4z::ErrorValor when `valor` is not a text.
qv4z::Valor procesadoValoresFlotantes(const qv4z::Valor& valor = qv4z::Valor(""));

// The bytes of a Base64 text: characters outside the alphabet are skipped,
// an incomplete last group throws std::invalid_argument.
std::string decodificarBase64(std::string_view texto);
// "png", "jpeg", "gif", "bmp" or "tiff" from the picture's first bytes; empty
// when it is none of them.
std::string formatoImagen(std::string_view bytes);

// A postcode as text: a whole number in 0..99999 gives five digits (leading
// zeros restored), any other number its "%.0f" text, a text stays as it is.
qv4z::Valor codigoPostalComoTexto(const qv4z::Valor& codigo);

}  // namespace norv::interfazQiv
