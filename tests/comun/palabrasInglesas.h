// The English words of a line a user reads: every line the plug-in and norv give is Spanish, a
// library's English left out or said in Spanish. The words are those of the messages English
// slipped into (the readers', the bounds'), none of them a Spanish word; what the line quotes
// between « and » (a file, a set's name) is the user's and is not read.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace pruebas {

inline std::string palabrasInglesas(std::string_view linea) {
    static const std::set<std::string, std::less<>> kIngles = {
        "about",   "and",    "are",         "at",   "be",       "beyond", "broken", "cannot",
        "could",   "file",   "for",         "from", "is",       "limit",  "memory", "most",
        "need",    "needs",  "not",         "of",   "project",  "rated",  "reader", "record",
        "taken",   "the",    "to",          "too",  "unknown",  "which",  "with",   "would",
        "written", "opcode", "unsupported", "goes", "document", "failed", "large",  "were"};
    std::string halladas;
    std::size_t i = 0;
    while (i < linea.size()) {
        if (linea.substr(i).starts_with("«")) {
            const std::size_t cierre = linea.find("»", i);
            if (cierre == std::string_view::npos) break;
            i = cierre;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(linea[i]))) {
            ++i;
            continue;
        }
        std::size_t fin = i;
        while (fin < linea.size() && std::isalpha(static_cast<unsigned char>(linea[fin]))) ++fin;
        // A word of ASCII letters alone: one that runs into an accented letter is Spanish.
        const auto llana = [&](std::size_t j) {
            return j >= linea.size() || static_cast<unsigned char>(linea[j]) < 0x80;
        };
        const bool ascii = llana(fin) && (i == 0 || llana(i - 1));
        std::string palabra(linea.substr(i, fin - i));
        for (char& c : palabra) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ascii && kIngles.contains(palabra)) halladas += (halladas.empty() ? "" : " ") + palabra;
        i = fin;
    }
    return halladas;
}

}  // namespace pruebas
