// The one picture loader of the windows. A missing or undecodable file, or
// a name that is not a plain file name (folder part, "..", absolute), gives
// a placeholder; the toolkit shows no error dialog of its own.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <filesystem>
#include <string_view>

namespace norv::miWx {

// True for a plain file name: not empty, no folder separator, not "." or "..".
bool nombreImagenValido(std::string_view nombre);

wxImage cargarImagen(const std::filesystem::path& carpeta, std::string_view nombre);
wxBitmap cargarBitmap(const std::filesystem::path& carpeta, std::string_view nombre);
// A picture file of the plug-in's pictures folder.
wxBitmap bitmapDeImagenes(std::string_view nombre);

// The picture made smaller, its proportions kept, to fit `ancho` × `alto`; one that fits
// already is returned as it is (pictures are never enlarged).
wxImage ajustarImagen(const wxImage& imagen, int ancho, int alto);

// The placeholder: a light grey square with a cross.
wxImage imagenSustituta(int lado = 32);
bool esSustituta(const wxImage& imagen);

}  // namespace norv::miWx
