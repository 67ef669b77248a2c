// Inline markup of report paragraphs: <font name= color=>, <b>, <i>, <sup>, <sub>,
// <a href= color=>, <br/> and entities. Anything else (an unknown or unclosed tag, a bad
// entity, a link that is not http or https) stays in the text as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "norv/pdf/maquetacion/color.h"

namespace norv::pdf::maquetacion {

struct Tramo {
    std::string texto;   // UTF-8; "\n" for a <br/>
    std::string fuente;  // a <font name=>, empty for the paragraph's own
    bool negrita = false;
    bool cursiva = false;
    int vertical = 0;  // 1 superscript, -1 subscript
    std::optional<Color> color;
    std::string enlace;  // http(s) target, empty when none
    friend bool operator==(const Tramo&, const Tramo&) = default;
};

// The text as valid UTF-8: a byte that starts no character becomes U+FFFD, a control
// character (other than tab and line breaks) a blank.
std::string utf8Valido(std::string_view texto);

// The text with &, <, >, " and ' as entities: plain text for markup, or an attribute value.
std::string escaparMarcado(std::string_view texto);

// Runs of text with their styles, white space collapsed: runs of blanks, tabs and line
// feeds become one blank, and blanks at the start and end vanish.
std::vector<Tramo> analizarMarcado(std::string_view marcado);

}  // namespace norv::pdf::maquetacion
