/*
 * Builds, once at first use, the map from host fuel key to display name, in which a key names
 * itself unless replaced below.
 */
#include "norv/librerias/interfazQiv_v23449/catalogosQiv.h"

#include "plataforma/qv4z/valor/combustiblesHost.h"

namespace norv::interfazQiv {

const std::map<std::string, std::string>& diccCombustibles() {
    static const std::map<std::string, std::string> dicc = [] {
        std::map<std::string, std::string> d;
        for (const char* clave : qv4z::combustiblesHost) d.emplace(clave, clave);
        // at() only replaces: a key missing from the host list throws instead of being added.
        d.at("Biomasa/Renovable") = "Biomasa no densificada";
        d.at("BiomasaDens") = "Biomasa densificada (pelets)";
        return d;
    }();
    return dicc;
}

}  // namespace norv::interfazQiv
