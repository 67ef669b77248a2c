// The general building data read back from the companion extension document.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/datosProyecto/datosProyecto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/funcionesTexto.h"
#include "norv/librerias/interfazQiv_v23449/models/nucleo/lecturaDrelk.h"

namespace norv::interfazQiv {

namespace {

namespace fs = std::filesystem;

// The first element of that name anywhere below the root, its text as the
// document holds it ("None" without text), or `porDefecto` without element.
std::string textoODefecto(const NodoDrelk& raiz, std::string_view nombre,
                          std::string_view porDefecto) {
    const auto encontrados = raiz.descendientes(nombre);
    if (encontrados.empty()) return std::string(porDefecto);
    return encontrados.front().textoCrudo().value_or("None");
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
    if (ec) return ec.message();
    if (tamano > tamanoMaximoDrelk) return "es demasiado grande";
    return "";
}

}  // namespace

std::vector<std::string> DatosGenerales::importarDesdeDrelkAQiv(const NodoDrelk& raizXML) {
    set("normativaVigente", textoODefecto(raizXML, "sb:ApplicableLegislation", "Anterior"));
    set("masaParticiones", textoODefecto(raizXML, "sb:InternalPartitionMass", ""));
    set("anyoConstruccion", textoODefecto(raizXML, "sb:ConstructionYear", "-"));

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
        if (encontrados.empty() || !hayCarpeta) continue;
        const auto nombre = encontrados.front().textoCrudo();
        if (!nombre || *nombre == "\n") continue;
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
