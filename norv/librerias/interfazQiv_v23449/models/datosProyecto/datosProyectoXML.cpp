// The data records' share of the two documents: general building data (with
// its pictures), certifier and client in the energy-data document; location
// and document history in the gbXML document.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/accesoRegistros.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/recorridos.h"
#include "plataforma/qv4z/archivoAtomico/archivoAtomico.h"

namespace norv::interfazQiv {

namespace {

namespace fs = std::filesystem;

// A value as the document holds it "unchanged": a text as it is, another
// value in its text form, an unset value as no text at all.
void textoSinCambio(pugi::xml_node e, const qv4z::Valor& v) {
    // An unset value leaves the element in place but empty, so the tag appears with no content
    // rather than with the word "None".
    if (v.esNone()) return;
    e.text().set(v.esTexto() ? v.comoTexto().c_str() : v.str().c_str());
}

// A value put through "{}": "None" when unset, "True"/"False", 3.0 as "3.0".
std::string textoValor(const qv4z::Valor& v) {
    return v.esTexto() ? v.comoTexto() : v.str();
}

// The element is appended even for an unset value, so the sequence of tags below `padre` does not
// depend on which fields are filled.
pugi::xml_node hijoSinCambio(pugi::xml_node padre, const char* etiqueta, const qv4z::Valor& v) {
    auto e = padre.append_child(etiqueta);
    textoSinCambio(e, v);
    return e;
}

void hijoValor(pugi::xml_node padre, const char* etiqueta, const qv4z::Valor& v) {
    padre.append_child(etiqueta).text().set(textoValor(v).c_str());
}

// A test figure: its text unless it is zero or unset.
void hijoEnsayo(pugi::xml_node padre, const char* etiqueta, const qv4z::Valor& v) {
    auto e = padre.append_child(etiqueta);
    if (v.esNone() || (v.esNumero() && v.comoFloat() == 0.0)) return;
    e.text().set(textoValor(v).c_str());
}

std::shared_ptr<Proyecto> proyectoDelRegistro(const modelo::Model& r) {
    auto p = r.getRegistro<Proyecto>("proyecto");
    // A record outside a project stops the export here, with its class named, instead of failing
    // later on a null pointer.
    if (!p) throw modelo::ErrorModelo(r.nombreClase() + " has no project");
    return p;
}

// The first cadastral reference, or none when the list holds none.
qv4z::Valor primeraReferenciaCatastral(const Proyecto& p) {
    // Three cases give an unset value, which the caller writes as an empty element: no
    // administrative record, a field that is no list, and an empty list.
    auto admin = p.relacionado("datosAdministrativos");
    if (!admin) return qv4z::Valor();
    const qv4z::Valor lista = valorDe(*admin, "listadoReferenciasCatastrales");
    if (!lista.esSecuencia() || lista.empty()) return qv4z::Valor();
    return qv4z::Valor(textoValor(lista[0]));
}

// Writes the picture `texto` (Base64) as <patron>.<formato> in the folder
// "source" beside the host project file and gives the file name to `e`.
void pasoImagen(const Proyecto& p, const qv4z::Valor& texto, std::string_view patron,
                pugi::xml_node e) {
    // Having no picture is not an error: the caller has already appended the element, which stays
    // empty, and neither the folder nor the project's path is needed.
    if (texto.esNone() || (texto.esTexto() && texto.comoTexto().empty())) return;
    if (!texto.esTexto()) throw std::invalid_argument("la imagen no es un texto Base64");
    // Decoding and the format check come before the folder is made, so a refused picture leaves
    // nothing on disk.
    const std::string bytes = decodificarBase64(texto.comoTexto());
    const std::string formato = formatoImagen(bytes);
    if (formato.empty()) throw std::invalid_argument("la imagen no es PNG, JPEG, GIF, BMP ni TIFF");
    const qv4z::Valor ruta = p.rutaArchivo();
    if (!ruta.esTexto() || ruta.comoTexto().empty())
        throw std::runtime_error("el proyecto no tiene archivo: no hay carpeta para sus imágenes");
    // For a project at /obras/casa.ext, the pattern fotoPlanoQiv with a PNG goes to
    // /obras/source/fotoPlanoQiv.png, and the element holds just "fotoPlanoQiv.png".
    const fs::path carpeta = fs::path(ruta.comoTexto()).parent_path() / "source";
    fs::create_directories(carpeta);
    const std::string nombre = std::string(patron) + "." + formato;
    const fs::path archivo = carpeta / nombre;
    const auto ec = qv4z::archivoAtomico::escribirAtomico(
        archivo, [&](const fs::path& t) { return qv4z::archivoAtomico::escribirBytes(t, bytes); });
    if (ec) throw fs::filesystem_error("no se puede escribir la imagen", archivo, ec);
    // Set last, so the document names a picture only once its file has been written.
    e.text().set(nombre.c_str());
}

}  // namespace

// Gathers 6 bits per alphabet character and gives out 3 bytes for each full group of 4; a shorter
// last group must be completed with "=". Data after the padding or an incomplete group throws
// std::invalid_argument, and an empty text gives an empty result. "TWE=" gives "Ma".
std::string decodificarBase64(std::string_view texto) {
    auto valor = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string res;
    res.reserve(texto.size() / 4 * 3);
    // Holds at most 24 bits, since it is cleared after each fourth character, so the shift by 6
    // loses nothing in a 32-bit unsigned.
    unsigned acumulado = 0;
    int enGrupo = 0, relleno = 0;
    for (char c : texto) {
        // Padding is only counted here; whether the count fits is decided after the loop.
        if (c == '=') {
            ++relleno;
            continue;
        }
        const int v = valor(c);
        if (v < 0) continue;  // line breaks and other characters outside the alphabet
        if (relleno) throw std::invalid_argument("Base64: datos después del relleno \"=\"");
        acumulado = (acumulado << 6) | static_cast<unsigned>(v);
        if (++enGrupo == 4) {
            res.push_back(static_cast<char>((acumulado >> 16) & 0xFF));
            res.push_back(static_cast<char>((acumulado >> 8) & 0xFF));
            res.push_back(static_cast<char>(acumulado & 0xFF));
            acumulado = 0;
            enGrupo = 0;
        }
    }
    // A last group of two or three characters needs its padding up to four.
    if (enGrupo == 1 || (enGrupo && enGrupo + relleno != 4) || (!enGrupo && relleno))
        throw std::invalid_argument("Base64: el último grupo de cuatro caracteres está incompleto");
    // In "TQ==" T is 19 and Q is 16, so the accumulator holds 19*64+16 = 1232; dropping the 4
    // spare low bits gives 77, the letter M. Three characters hold 18 bits, of which the low 2 are
    // spare.
    if (enGrupo == 2) {
        res.push_back(static_cast<char>((acumulado >> 4) & 0xFF));
    } else if (enGrupo == 3) {
        res.push_back(static_cast<char>((acumulado >> 10) & 0xFF));
        res.push_back(static_cast<char>((acumulado >> 2) & 0xFF));
    }
    return res;
}

// Looks only at the leading bytes. The name returned is also the extension pasoImagen gives the
// file, so changing one changes the file names in the document; an empty result means that no
// signature matched.
std::string formatoImagen(std::string_view b) {
    if (b.starts_with("\x89PNG\r\n\x1a\n")) return "png";
    if (b.starts_with("\xFF\xD8\xFF")) return "jpeg";
    if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return "gif";
    // Two letters alone are a weak match, so the 14 bytes of a BMP file header are asked for as
    // well.
    if (b.starts_with("BM") && b.size() >= 14) return "bmp";
    // The length is given explicitly because these signatures contain a zero byte, where a plain C
    // string would end: "MM\0*" would shrink to "MM".
    if (b.starts_with(std::string_view("II*\0", 4)) || b.starts_with(std::string_view("MM\0*", 4)))
        return "tiff";
    return "";
}

// Appends the elements in a fixed order, mixing fields of the project with fields of this record.
// It throws when there is no project or a picture fails, and the elements appended before the
// failure stay in `padre`.
void DatosGenerales::exportarAXML(pugi::xml_node padre) const {
    const auto p = proyectoDelRegistro(*this);
    hijoSinCambio(padre, "CadastralReference", primeraReferenciaCatastral(*p));
    hijoSinCambio(padre, "City", valorDe(*p, "localidad"));
    hijoSinCambio(padre, "State", valorDe(*p, "provincia"));
    hijoSinCambio(padre, "ApplicableLegislation", p->normativaVigente());
    hijoSinCambio(padre, "ConstructionYear", valorDe(*this, "anyoConstruccion"));
    hijoSinCambio(padre, "Tipology", valorDe(*p, "tipoEdificio"));
    hijoSinCambio(padre, "UsageProfile", valorDe(*p, "perfilDeUso"));
    hijoSinCambio(padre, "HE1ClimaticZone", valorDe(*p, "HE1"));
    hijoSinCambio(padre, "HE4ClimaticZone", valorDe(*p, "HE4"));
    // These five go through hijoValor, so an unset value appears as the text "None" and not as an
    // empty element like those above.
    hijoValor(padre, "NominalFloorToCeilingHeight", valorDe(*p, "alturaMediaLibre"));
    hijoValor(padre, "NumberOfStories", valorDe(*p, "numeroPlantas"));
    hijoValor(padre, "AirChangesPerHou", valorDe(*p, "ventilacion"));
    hijoValor(padre, "DHWDailyDemand", valorDe(*p, "consumoDiarioACS"));
    hijoValor(padre, "InternalPartitionMass", valorDe(*this, "masaParticiones"));
    // The element is appended while the arguments are evaluated, before pasoImagen runs, so
    // LocationImage is there even without a picture.
    pasoImagen(*p, valorDe(*this, "plano"), "fotoPlanoQiv", padre.append_child("LocationImage"));
    pasoImagen(*p, valorDe(*this, "imagen"), "fotoEdificioQiv",
               padre.append_child("BuildingImage"));
    hijoValor(padre, "AirtightnessTest", valorDe(*this, "blowerDoorTestCheck"));
    hijoEnsayo(padre, "BloowerDoorTestQ50", valorDe(*this, "blowerDoorTestQ50"));
    hijoEnsayo(padre, "BloowerDoorTestN", valorDe(*this, "blowerDoorTestN"));
}

void DatosCertificador::exportarAXML(pugi::xml_node padre) const {
    auto persona = padre.append_child("PersonInfo");
    persona.append_attribute("id") = std::to_string(id()).c_str();
    hijoSinCambio(persona, "Cif", valorDe(*this, "cif"));
    hijoSinCambio(persona, "Nif", valorDe(*this, "nif"));
    hijoSinCambio(persona, "QualifyingDegree", valorDe(*this, "titulacion"));
}

void DatosCertificador::exportarAGbXML(pugi::xml_node padre, const std::string& fecha) const {
    // The creator entry names the program and the person entries below by their ids.
    constexpr const char* programa = "qv4z";
    // The prefix makes the id start with a letter, as an XML ID must; record 7 becomes "Person7".
    const std::string persona = "Person" + std::to_string(id());
    auto creado = padre.append_child("CreatedBy");
    creado.append_attribute("personId") = persona.c_str();
    creado.append_attribute("programId") = programa;
    creado.append_attribute("date") = fecha.c_str();
    auto info = padre.append_child("ProgramInfo");
    info.append_attribute("id") = programa;
    info.append_child("ProductName").text() = "QIV";
    info.append_child("Version").text() = "V2.3";
    info.append_child("Platform").text() = "Windows";
    auto p = padre.append_child("PersonInfo");
    p.append_attribute("id") = persona.c_str();
    hijoSinCambio(p, "FirstName", valorDe(*this, "nombre"));
    // The record's name goes whole into FirstName, so LastName gets a fixed text.
    p.append_child("LastName").text() = "Unknown";
    hijoSinCambio(p, "Address1", valorDe(*this, "direccion"));
    hijoSinCambio(p, "City", valorDe(*this, "localidad"));
    hijoSinCambio(p, "State", valorDe(*this, "provincia"));
    hijoSinCambio(p, "ZipCode", codigoPostalComoTexto(valorDe(*this, "codigoPostal")));
    hijoSinCambio(p, "PhoneNumber", valorDe(*this, "telefono"));
    hijoSinCambio(p, "Email1Address", valorDe(*this, "email"));
    hijoSinCambio(p, "CompanyName", valorDe(*this, "empresa"));
}

std::vector<std::string> DatosCliente::exportarAXML(pugi::xml_node padre) const {
    auto qiv = padre.append_child("QIV");
    qiv.append_attribute("order") = "0";
    auto cliente = qiv.append_child("CustomerData");
    // Pairs of tag and field name, written in this order; the size has to follow when a pair is
    // added or removed, as spare places would hold null names.
    static constexpr std::array<std::pair<const char*, const char*>, 7> campos{{
        {"Name", "nombre"},
        {"Address", "direccion"},
        {"State", "provincia"},
        {"City", "localidad"},
        {"ZipcodeOrPostalCode", "codigoPostal"},
        {"PhoneNumber", "telefono"},
        {"e-mail", "email"},
    }};
    for (const auto& [etiqueta, campo] : campos)
        hijoSinCambio(cliente, etiqueta, valorDe(*this, campo));
    // The project's records go below the same QIV element, after CustomerData, and the list that
    // comes back is passed on to the caller. Without a project this throws when CustomerData is
    // already written.
    return escribirRegistrosXML(*proyectoDelRegistro(*this), qiv);
}

void DatosAdministrativos::exportarAGbXML(pugi::xml_node padre) const {
    hijoSinCambio(padre.append_child("Location"), "ZipcodeOrPostalCode",
                  codigoPostalComoTexto(valorDe(*this, "codigoPostal")));
}

}  // namespace norv::interfazQiv
