// The project's data records read back from the companion application's
// documents: administrative, client, certifier and general building data.
// Where an element is there without text the record takes the empty text.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"
#include "plataforma/qv4z/motivos/motivos.h"

namespace norv::interfazQiv {

namespace {

namespace fs = std::filesystem;

// The first element of that name anywhere below the root, its text as the
// document holds it (empty without text), or `porDefecto` without element.
std::string textoODefecto(const NodoDrelk& raiz, std::string_view nombre,
                          std::string_view porDefecto) {
    const NodoDrelk e = raiz.primero(nombre);
    if (!e) return std::string(porDefecto);
    return e.textoCrudo().value_or("");
}

// Why the picture file `nombre` in `carpeta` may not be read; empty when it may.
std::string motivoRechazo(const fs::path& carpeta, const std::string& nombre) {
    if (nombre.find_first_of("/\\") != std::string::npos || nombre == "." || nombre == ".." ||
        nombre.find('\0') != std::string::npos)
        return "no es un nombre de archivo sin carpeta";
    std::error_code ec;
    const fs::path ruta = carpeta / nombre;
    const auto estado = fs::symlink_status(ruta, ec);
    if (ec || !fs::exists(estado)) return "no existe";
    if (!fs::is_regular_file(estado)) return "no es un archivo normal";
    const auto tamano = fs::file_size(ruta, ec);
    if (ec) return qv4z::motivos::motivoDelSistema(ec);
    if (tamano > tamanoMaximoDrelk) return "es demasiado grande";
    return "";
}

// The text of an element that is there, the empty text when it has none.
std::string textoDe(const NodoDrelk& e) {
    return e.textoCrudo().value_or("");
}

// A text, or no value when the element has none.
modelo::Dato textoONada(const NodoDrelk& e) {
    const auto t = e.textoCrudo();
    return t ? modelo::Dato(*t) : modelo::Dato();
}

}  // namespace

void DatosAdministrativos::importarDesdeDrelkAQiv(const NodoDrelk& raizGbXML,
                                                  const NodoDrelk& raizXML) {
    NodoDrelk edificio = raizGbXML.primero("g:Building");
    if (!edificio.tieneHijos()) edificio = NodoDrelk();
    set("nombre", edificio ? textoDe(edificio.nombreGbXML()) : "-");
    const NodoDrelk calle = edificio ? edificio.hijo("g:StreetAddress") : NodoDrelk();
    set("direccion", calle ? textoONada(calle) : modelo::Dato("-"));
    const NodoDrelk postal = raizGbXML.primero("g:ZipcodeOrPostalCode");
    set("codigoPostal", postal ? textoDe(postal) : "-");
    qv4z::Valor referencias = qv4z::Valor::lista();
    if (const NodoDrelk r = raizXML.primero("sb:CadastralReference"))
        referencias.push(qv4z::Valor(textoDe(r)));
    set("listadoReferenciasCatastrales", referencias);
}

void DatosCliente::importarDesdeDrelkAQiv(const NodoDrelk& raizXML) {
    const NodoDrelk cliente = raizXML.primero("d:CustomerData");
    if (!cliente) return;
    // Province and locality are written beside the other customer children, in the
    // extension namespace; the building namespace is still read for them when absent.
    constexpr std::tuple<const char*, const char*, const char*> kFilas[] = {
        {"nombre", "d:Name", nullptr},
        {"direccion", "d:Address", nullptr},
        {"provincia", "d:State", "sb:State"},
        {"localidad", "d:City", "sb:City"},
        {"codigoPostal", "d:ZipcodeOrPostalCode", nullptr},
        {"telefono", "d:PhoneNumber", nullptr},
        {"email", "d:e-mail", nullptr},
    };
    for (const auto& [campo, etiqueta, otra] : kFilas) {
        NodoDrelk e = cliente.hijo(etiqueta);
        if (!e && otra) e = cliente.hijo(otra);
        const bool provincia = std::string_view(campo) == "provincia";
        if (!e)
            set(campo, provincia ? "" : "-");
        else
            set(campo, provincia ? textoONada(e) : modelo::Dato(textoDe(e)));
    }
}

void DatosCertificador::importarDesdeDrelkAQiv(const NodoDrelk& raizGbXML,
                                               const NodoDrelk& raizXML) {
    NodoDrelk persona = raizGbXML.primero("g:PersonInfo");
    if (!persona.tieneHijos()) persona = NodoDrelk();
    // Field, child, and what a child without text (or with "None") gives.
    constexpr std::array<std::tuple<const char*, const char*, const char*>, 8> kFilas{{
        {"nombre", "g:FirstName", nullptr},
        {"empresa", "g:CompanyName", "-"},
        {"direccion", "g:Address1", "-"},
        {"provincia", "g:State", ""},
        {"localidad", "g:City", "-"},
        {"codigoPostal", "g:ZipCode", "-"},
        {"telefono", "g:PhoneNumber", "-"},
        {"email", "g:Email1Address", "-"},
    }};
    for (const auto& [campo, etiqueta, vacio] : kFilas) {
        if (!persona) {
            set(campo, "-");
            continue;
        }
        const auto t = persona.hijoObligatorio(etiqueta).textoCrudo();
        if (!vacio)
            set(campo, t.value_or(""));
        else
            set(campo, !t || *t == "None" ? std::string(vacio) : *t);
    }
    // Each read on its own: any failure gives that field "-".
    for (const auto& [campo, etiqueta] : {std::pair{"cif", "d:Cif"}, std::pair{"nif", "d:Nif"},
                                          std::pair{"titulacion", "d:QualifyingDegree"}}) {
        try {
            const NodoDrelk e = raizXML.primero(etiqueta);
            set(campo, e ? textoDe(e) : "-");
        } catch (const std::exception&) {
            set(campo, "-");
        }
    }
}

std::vector<std::string> DatosGenerales::importarDesdeDrelkAQiv(const NodoDrelk& raizXML) {
    set("normativaVigente", textoODefecto(raizXML, "sb:ApplicableLegislation", "Anterior"));
    set("masaParticiones", textoODefecto(raizXML, "sb:InternalPartitionMass", ""));
    set("anyoConstruccion", textoODefecto(raizXML, "sb:ConstructionYear", "-"));
    // The airtightness test, as the energy-data writer gives it; a figure it
    // leaves without text (zero or unset) stays as it is.
    if (auto t = raizXML.primero("sb:AirtightnessTest").texto())
        set("blowerDoorTestCheck", *t == "True");
    for (const auto& [etiqueta, campo] : {std::pair{"sb:BloowerDoorTestQ50", "blowerDoorTestQ50"},
                                          std::pair{"sb:BloowerDoorTestN", "blowerDoorTestN"}})
        if (const NodoDrelk n = raizXML.primero(etiqueta))
            if (auto x = n.numero()) fijarNumeroDrelk(*this, campo, n, *x);

    std::vector<std::string> avisos;
    auto p = getRegistro<Proyecto>("proyecto");
    const modelo::Dato& fuente = p ? p->get("rutaSource") : modelo::Dato();
    const std::string rutaSource =
        fuente.esValor() && fuente.valor().esTexto() ? fuente.valor().comoTexto() : "";
    std::error_code ec;
    const bool hayCarpeta = !rutaSource.empty() && fs::is_directory(rutaSource, ec);
    for (const auto& [etiqueta, campo] :
         {std::pair{"sb:LocationImage", "plano"}, std::pair{"sb:BuildingImage", "imagen"}}) {
        const auto encontrados = raizXML.descendientes(etiqueta);
        if (encontrados.empty()) continue;
        const auto nombre = encontrados.front().textoCrudo();
        if (!nombre || *nombre == "\n") continue;
        if (!hayCarpeta) {
            avisos.push_back(encontrados.front().ruta() + ": la imagen \"" + *nombre +
                             "\" no se lee: no hay carpeta de imágenes; se conserva la anterior");
            continue;
        }
        if (auto motivo = motivoRechazo(rutaSource, *nombre); !motivo.empty()) {
            avisos.push_back(encontrados.front().ruta() + ": la imagen \"" + *nombre + "\" " +
                             motivo + "; se conserva la anterior");
            continue;
        }
        try {
            set(campo, codificar_imagen_base64((fs::path(rutaSource) / *nombre).string()));
        } catch (const std::exception& e) {
            avisos.push_back(encontrados.front().ruta() + ": la imagen \"" + *nombre +
                             "\" no se puede leer (" + e.what() + "); se conserva la anterior");
        }
    }
    return avisos;
}

}  // namespace norv::interfazQiv
