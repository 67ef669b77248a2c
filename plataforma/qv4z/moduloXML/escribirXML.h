// The host's energy-data XML of a rated building: our own document of the
// rating's inputs and results, kept in memory and written beside the project.
#pragma once

#include "plataforma/qv4z/moduloXML/datosCertificado.h"
#include "plataforma/qv4z/valor/valor.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qv4z::moduloXML::escribirXML {

// Version of the energy-data format below.
inline constexpr std::string_view versionDatosEnergeticos = "1.0";
// Default namespace of the document. An installation may change it (the
// plug-in's settings hold the same default); pass it in `espacioNombres`.
inline constexpr std::string_view espacioNombresPorDefecto =
    "https://qv4z.example/esquemas/DatosEnergeticos";

struct ArgsEscribirXML {
    Valor filename;     // host project file (or XML) path; empty: no file is written
    Valor objEdificio;  // rated building-calculation object (with datosResultados)
    Valor datosAdmin;   // administrative-data array (26 items)
    Valor listadoConjuntosMMUsuario = Valor::lista();  // measure groups
    Valor datosConfiguracionInforme;                   // report data (7 items)
    Valor tipoProcedimiento = Valor("CertificacionExistente");
    std::string espacioNombres{espacioNombresPorDefecto};
};

struct ResultadoXML {
    pugi::xml_document documento;
    pugi::xml_node xml;  // root element "DatosEnergeticosDelEdificio"; its children are the data
    std::string versionDatosEnergeticosXML;
    std::filesystem::path archivo;  // the file written; empty when none
};

// Where the XML of `filename` goes: a name ending in ".xml" (any case) is
// kept, one ending in ".qiv" (any case) gets ".xml" instead, any other gets
// ".xml" appended. Works on the text, so "\" paths keep their folders.
// An empty name gives an empty path.
std::filesystem::path rutaArchivoXML(std::string_view filename);

// Builds the document and, unless `filename` is empty, writes it (UTF-8).
// Throws ErrorCertificacion when the building is not rated or a main figure
// (CO2 emissions, non-renewable primary energy and their letters) is
// missing, and FalloHost (a std::runtime_error) naming the file when it cannot be written.
std::unique_ptr<ResultadoXML> escribirXML(const ArgsEscribirXML& a);

}  // namespace qv4z::moduloXML::escribirXML
