// Colours of the report: RGB fractions, from "#RRGGBB", a name or CMYK.
#pragma once

#include <optional>
#include <string_view>

namespace norv::pdf::maquetacion {

struct Color {
    double r = 0, g = 0, b = 0;
    // PDF output here has no CMYK: the usual conversion, (1-c)(1-k) and so on.
    static Color cmyk(double c, double m, double y, double k) {
        return {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)};
    }
    static Color rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// "#RRGGBB" or a colour name (black, white, grey, red, ...); nothing for anything else.
std::optional<Color> colorDeTexto(std::string_view texto);
// As colorDeTexto, throwing std::invalid_argument for a text that is no colour.
Color HexColor(std::string_view texto);

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{1, 1, 1};
inline constexpr Color grey{128 / 255.0, 128 / 255.0, 128 / 255.0};
}  // namespace colors

// True for an absolute http or https address without control characters.
bool esEnlaceSeguro(std::string_view uri);

}  // namespace norv::pdf::maquetacion
