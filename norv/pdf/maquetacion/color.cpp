/*
 * Turns colour texts into RGB fractions and tests whether an address is http or https.
 * colorDeTexto reads the hexadecimal form digit by digit through hex, and looks any other text up
 * in a fixed table of names; HexColor wraps it for callers that want an exception instead of an
 * empty result. Nothing here keeps state, so calls can come in any order.
 */
#include "norv/pdf/maquetacion/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace norv::pdf::maquetacion {

namespace {

struct ColorNombrado {
    const char* nombre;
    int r, g, b;
};
// The names the catalogue texts use, with the usual HTML values.
constexpr std::array<ColorNombrado, 22> kColores{{
    {"black", 0, 0, 0},          {"white", 255, 255, 255},     {"red", 255, 0, 0},
    {"green", 0, 128, 0},        {"blue", 0, 0, 255},          {"grey", 128, 128, 128},
    {"gray", 128, 128, 128},     {"darkblue", 0, 0, 139},      {"navy", 0, 0, 128},
    {"yellow", 255, 255, 0},     {"orange", 255, 165, 0},      {"lightgrey", 211, 211, 211},
    {"darkgrey", 169, 169, 169}, {"lightblue", 173, 216, 230}, {"darkgreen", 0, 100, 0},
    {"darkred", 139, 0, 0},      {"brown", 165, 42, 42},       {"purple", 128, 0, 128},
    {"pink", 255, 192, 203},     {"cyan", 0, 255, 255},        {"magenta", 255, 0, 255},
    {"silver", 192, 192, 192},
}};

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The inner cast is needed because tolower is undefined for negative values, which a plain
    // char above 0x7f can have.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> colorDeTexto(std::string_view t) {
    // Seven characters starting with # are read as digits or refused; they never reach the names.
    // "#FF8000" gives 15*16+15 = 255, 8*16+0 = 128 and 0.
    if (t.size() == 7 && t[0] == '#') {
        int v[6];
        for (int i = 0; i < 6; ++i)
            if ((v[i] = hex(t[static_cast<std::size_t>(i) + 1])) < 0) return std::nullopt;
        return Color::rgb255(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
    }
    std::string bajo(t);
    for (char& c : bajo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& c : kColores)
        if (bajo == c.nombre) return Color::rgb255(c.r, c.g, c.b);
    return std::nullopt;
}

Color HexColor(std::string_view t) {
    auto c = colorDeTexto(t);
    if (!c) throw std::invalid_argument("Color no válido: " + std::string(t));
    return *c;
}

bool esEnlaceSeguro(std::string_view uri) {
    auto empieza = [&](std::string_view p) {
        // The bare prefix is refused too: something must follow it. Only the address is
        // lower-cased, so p has to be given in lower case.
        if (uri.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(uri[i])) != p[i]) return false;
        return true;
    };
    if (!empieza("http://") && !empieza("https://")) return false;
    return std::none_of(uri.begin(), uri.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

}  // namespace norv::pdf::maquetacion
