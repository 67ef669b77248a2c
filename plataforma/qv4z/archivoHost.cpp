// A host project file: its line ends and the host classes it may hold.
#include "plataforma/qv4z/pickle.h"

namespace qv4z {

// A CR goes only when an LF follows it: a lone or final CR stays, and "\r\r\n" becomes "\r\n".
std::string crlfALf(std::string_view datos) {
    std::string s;
    s.reserve(datos.size());
    for (std::size_t i = 0; i < datos.size(); ++i) {
        if (datos[i] == '\r' && i + 1 < datos.size() && datos[i + 1] == '\n') continue;
        s += datos[i];
    }
    return s;
}

// Adds a CR before each LF without looking at what precedes it, so "\r\n" becomes "\r\r\n";
// crlfALf gives back the exact input.
std::string lfACrlf(std::string_view datos) {
    std::string s;
    // Room for one line end in 16 bytes; with more, the string just grows.
    s.reserve(datos.size() + datos.size() / 16);
    for (char c : datos) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

const std::vector<ReferenciaClase>& clasesArchivoHost() {
    static const std::vector<ReferenciaClase> clases = {
        {"MedidasDeMejora.objetoGrupoMejoras", "grupoMedidasMejora"},
        {"MedidasDeMejora.objetoGrupoMejoras", "mejoraEdificioCompleto"},
        {"LibreriasQV4Z.menuCerramientos", "composicionCerramiento"},
        {"Envolvente.objetosEnvolvente", "HuecoEstimadas"},
        {"Envolvente.objetosEnvolvente", "HuecoConocidas"},
        {"ventanaSubgrupo", "claseZona"},
    };
    return clases;
}

// Can be called again, as leerEdificioDeArchivo does before each read: classes already registered
// are skipped.
void registrarClasesArchivoHost() {
    for (const auto& c : clasesArchivoHost())
        if (!claseHostRegistrada(c)) registrarClaseHost(c);
}

}  // namespace qv4z
