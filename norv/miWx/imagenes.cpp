#include "norv/miWx/imagenes.h"

#include <algorithm>

#include <wx/log.h>

#include <system_error>

#include "norv/tablasPermanentes/tablasPermanentes.h"

namespace norv::miWx {

namespace {
// Marks the placeholder (an option the toolkit keeps with the image).
constexpr const char* kMarcaSustituta = "norv-sustituta";
}  // namespace

bool nombreImagenValido(std::string_view nombre) {
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    if (nombre.find('/') != std::string_view::npos || nombre.find('\\') != std::string_view::npos)
        return false;
    return nombre.find('\0') == std::string_view::npos;
}

wxImage imagenSustituta(int lado) {
    wxImage img(lado, lado);
    img.SetRGB(wxRect(0, 0, lado, lado), 225, 225, 225);
    for (int i = 0; i < lado; ++i) {
        img.SetRGB(i, i, 150, 150, 150);
        img.SetRGB(lado - 1 - i, i, 150, 150, 150);
    }
    img.SetOption(kMarcaSustituta, 1);
    return img;
}

bool esSustituta(const wxImage& imagen) {
    return imagen.IsOk() && imagen.HasOption(kMarcaSustituta);
}

wxImage cargarImagen(const std::filesystem::path& carpeta, std::string_view nombre) {
    if (!nombreImagenValido(nombre)) return imagenSustituta();
    const auto ruta = carpeta / std::filesystem::path(std::string(nombre));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return imagenSustituta();
    wxLogNull sinDialogos;
    if (wxImage::GetHandlers().GetCount() <= 1) wxInitAllImageHandlers();
    wxImage img;
    if (!img.LoadFile(wxString::FromUTF8(ruta.string()), wxBITMAP_TYPE_ANY) || !img.IsOk())
        return imagenSustituta();
    return img;
}

wxBitmap cargarBitmap(const std::filesystem::path& carpeta, std::string_view nombre) {
    return wxBitmap(cargarImagen(carpeta, nombre));
}

wxBitmap bitmapDeImagenes(std::string_view nombre) {
    return cargarBitmap(norv::tablasPermanentes::tablas().DirectorioImagenes, nombre);
}

wxImage ajustarImagen(const wxImage& imagen, int ancho, int alto) {
    if (!imagen.IsOk() || (imagen.GetWidth() <= ancho && imagen.GetHeight() <= alto)) return imagen;
    const double escala = std::min(static_cast<double>(ancho) / imagen.GetWidth(),
                                   static_cast<double>(alto) / imagen.GetHeight());
    return imagen.Scale(std::max(1, static_cast<int>(imagen.GetWidth() * escala)),
                        std::max(1, static_cast<int>(imagen.GetHeight() * escala)),
                        wxIMAGE_QUALITY_HIGH);
}

}  // namespace norv::miWx
