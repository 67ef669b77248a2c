#include "norv/pdf/busquedaFuentes.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace norv::pdf {

namespace {

std::string minusculas(std::string_view t) {
    std::string r(t);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The keys must stay in lower case, because the name asked for is lowered before it is compared.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSustitutos{{
    {"verdana.ttf", "DejaVuSans.ttf"},
    {"verdanab.ttf", "DejaVuSans-Bold.ttf"},
    {"verdanai.ttf", "DejaVuSans-Oblique.ttf"},
    {"verdanaz.ttf", "DejaVuSans-BoldOblique.ttf"},
    {"arial.ttf", "LiberationSans-Regular.ttf"},
    {"arialbd.ttf", "LiberationSans-Bold.ttf"},
    {"ariali.ttf", "LiberationSans-Italic.ttf"},
    {"arialbi.ttf", "LiberationSans-BoldItalic.ttf"},
}};

}  // namespace

std::string_view sustitutoFuente(std::string_view archivo) {
    std::string bajo = minusculas(archivo);
    for (const auto& [nombre, sustituto] : kSustitutos)
        if (bajo == nombre) return sustituto;
    return {};
}

std::optional<std::filesystem::path> BusquedaFuentesSistema::buscar(
    std::string_view archivo) const {
    if (!leidas_) {
        FcPattern* patron = FcPatternCreate();
        FcObjectSet* campos = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* lista = FcFontList(nullptr, patron, campos);
        if (lista) {
            for (int i = 0; i < lista->nfont; ++i) {
                // The text belongs to the font set, so it is copied into a path before
                // FcFontSetDestroy.
                FcChar8* f = nullptr;
                if (FcPatternGetString(lista->fonts[i], FC_FILE, 0, &f) == FcResultMatch && f)
                    instaladas_.emplace_back(reinterpret_cast<const char*>(f));
            }
            FcFontSetDestroy(lista);
        }
        FcObjectSetDestroy(campos);
        FcPatternDestroy(patron);
        // Where two folders hold the same file name, the first path in sorted order wins, whatever
        // order fontconfig listed them in.
        std::sort(instaladas_.begin(), instaladas_.end());
        leidas_ = true;
    }
    auto encontrar = [&](std::string_view nombre) -> std::optional<std::filesystem::path> {
        std::string bajo = minusculas(nombre);
        for (const auto& p : instaladas_)
            if (minusculas(p.filename().string()) == bajo) return p;
        return std::nullopt;
    };
    if (auto p = encontrar(archivo)) return p;
    // With no Verdanab.ttf installed, the table gives DejaVuSans-Bold.ttf, which must itself be
    // installed to be returned.
    if (auto s = sustitutoFuente(archivo); !s.empty()) return encontrar(s);
    return std::nullopt;
}

}  // namespace norv::pdf
