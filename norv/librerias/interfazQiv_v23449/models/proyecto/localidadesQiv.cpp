/*
 * Fills the locality records from the host's table and finds one by province and name through a
 * hashed index. The create step raises a round counter shared with the index; a lookup that sees
 * another round, or whose indexed record no longer answers to the key, has the index rebuilt from
 * the current records. The check of a project's locality bypasses records and index and reads the
 * host's table directly.
 */
#include "norv/librerias/interfazQiv_v23449/models/proyecto/localidadesQiv.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "norv/librerias/interfazQiv_v23449/models/nucleo/moduloModels.h"
#include "norv/librerias/interfazQiv_v23449/models/proyecto/proyecto.h"

namespace norv::interfazQiv {

// The same twenty codes stand in esZonaHE1Conocida; a code added to one list only would be
// accepted by the field and refused there, or the reverse.
modelo::Campo campoZonaHE1() {
    return modelo::ChoiceField("HE1")
        .required(true)
        .verbose_name("Zona HE1")
        .choices(
            opciones({"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                      "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"}));
}

modelo::Campo campoZonaHE4() {
    return modelo::ChoiceField("HE4")
        .required(true)
        .verbose_name("Zona HE4")
        .choices(opciones({"I", "II", "III", "IV", "V"}));
}

modelo::Campo campoZonaNBE() {
    return modelo::ChoiceField("NBE")
        .required(true)
        .verbose_name("Zona NBE")
        .choices(opciones({"V", "W", "X", "Y", "Z"}));
}

modelo::Clase& LocalidadQiv::claseModelo() {
    static modelo::Clase& c = modelo::Declaracion<LocalidadQiv>("LocalidadQiv")
                                  .campos({
                                      modelo::CharField("nombre").required(true),
                                      campoZonaHE1(),
                                      campoZonaHE4(),
                                      campoZonaNBE(),
                                      modelo::ChoiceField("provincia")
                                          .required(true)
                                          .verbose_name("Provincia")
                                          .choices(choicesProvincias()),
                                  })
                                  .registrar();
    return c;
}

namespace {

using ClaveLocalidad = std::pair<std::string, std::string>;

struct HashClaveLocalidad {
    // Multiplying by 31 makes order count, so swapped province and name normally hash apart. A
    // collision costs only time, since the map still compares the whole pair.
    std::size_t operator()(const ClaveLocalidad& c) const noexcept {
        const std::hash<std::string> h;
        return h(c.first) * 31 + h(c.second);
    }
};

// The index of the locality records by (province, name), and the round of
// LocalidadQiv::create it was made after. Hashed: it is made from all 8 000
// records whenever they change, and only ever looked up by its whole key.
struct IndiceLocalidades {
    // Weak pointers: the index keeps no deleted record alive, and a lookup must lock the entry
    // before using it.
    std::unordered_map<ClaveLocalidad, std::weak_ptr<LocalidadQiv>, HashClaveLocalidad> porClave;
    unsigned ronda = 0;
    // Needed because both round counters start at 0: without it the empty index would pass for
    // current before the first build.
    bool hecho = false;
};

unsigned rondaLocalidades = 0;

IndiceLocalidades& indiceLocalidades() {
    static IndiceLocalidades indice;
    return indice;
}

// Different values can end up with the same key text, so a match on the key alone is not proof;
// the lookup checks the record's fields again.
std::string claveLocalidad(const modelo::Dato& d) {
    return d.esValor() && d.valor().esTexto() ? d.valor().comoTexto() : d.reprEnMensaje();
}

void rehacerIndice(IndiceLocalidades& indice) {
    indice.porClave.clear();
    const auto registros = LocalidadQiv::objects.listadoObjetos();
    indice.porClave.reserve(registros.size());
    // try_emplace leaves an existing entry alone, so among records with the same key the first
    // listed is kept.
    for (const auto& l : registros)
        indice.porClave.try_emplace(
            {claveLocalidad(l->get("provincia")), claveLocalidad(l->get("nombre"))}, l);
    indice.ronda = rondaLocalidades;
    indice.hecho = true;
}

}  // namespace

std::shared_ptr<LocalidadQiv> buscarLocalidadQiv(const modelo::Dato& provincia,
                                                 const modelo::Dato& nombre) {
    auto& indice = indiceLocalidades();
    if (!indice.hecho || indice.ronda != rondaLocalidades) rehacerIndice(indice);
    const std::pair clave{claveLocalidad(provincia), claveLocalidad(nombre)};
    const modelo::Condiciones condiciones{{"provincia", provincia}, {"nombre", nombre}};
    // Gives the indexed record only if it is still alive, registered and holding the asked
    // province and name. It searches the map afresh at each call, so it also serves after a
    // rebuild.
    const auto vigente = [&]() -> std::shared_ptr<LocalidadQiv> {
        auto it = indice.porClave.find(clave);
        if (it == indice.porClave.end()) return nullptr;
        auto l = it->second.lock();
        return l && l->registrado() && modelo::cumple(*l, condiciones) ? l : nullptr;
    };
    if (auto l = vigente()) return l;
    // A record deleted or changed since the index was made: the index is made again, once.
    if (!indice.porClave.contains(clave)) return nullptr;
    // Reached only when the key is indexed but its record failed the check; another record may now
    // hold that province and name.
    rehacerIndice(indice);
    return vigente();
}

void LocalidadQiv::create() {
    // Raised before any record is made, so a failure halfway still leaves the index out of date.
    // No lookup may run inside the loop: it would index a partial set under the new round.
    ++rondaLocalidades;
    for (const auto& provincia : fuenteHost().listadoGeneral()) {
        // Views of the table's own names; some provinces list hundreds of municipalities.
        std::unordered_set<std::string_view> tomados;
        for (const auto& fila : provincia.localidades) {
            // Names are compared within one province: rows A, B, A give two records, with the
            // zones of the first A, while another province may have its own A.
            if (!tomados.insert(fila.nombre).second) continue;
            auto registro = modelo::crear<LocalidadQiv>();
            registro->set("provincia", provincia.nombre);
            registro->set("nombre", fila.nombre);
            registro->set("HE1", fila.HE1);
            registro->set("NBE", fila.NBE);
            registro->set("HE4", fila.HE4);
        }
    }
}

std::string LocalidadQiv::repr() const {
    std::string ascii;
    // The cast matters where char is signed, as bytes from 0x80 up would be negative and pass the
    // test. In UTF-8, "Ávila" comes out as "vila".
    for (char c : getText("nombre"))
        if (static_cast<unsigned char>(c) < 0x80) ascii += c;
    return "Municipio: " + ascii;
}

bool localidadEnListaDeQiv(const Proyecto& p) {
    const modelo::Dato& localidad = p.get("localidad");
    const modelo::Dato& provincia = p.get("provincia");
    if (!localidad.esValor() || !localidad.valor().esTexto()) return false;
    if (!provincia.esValor() || !provincia.valor().esTexto()) return false;
    const std::string nombre = localidad.valor().comoTexto();
    // Tested before the table is read, so a row of that name would not count either.
    if (nombre == "Otro") return false;
    const auto& municipios =
        instanciaClaseLocalizacionQiv().getLocalidadesDeProvincia(provincia.valor().comoTexto());
    return std::any_of(municipios.begin(), municipios.end(),
                       [&](const auto& m) { return m.nombre == nombre; });
}

bool esZonaHE1Conocida(std::string_view zona) {
    // The size must match the list: with fewer codes than 20 the spare entries would be empty
    // views, and an empty zone would count as known.
    static constexpr std::array<std::string_view, 20> zonas{
        "alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
        "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"};
    return std::find(zonas.begin(), zonas.end(), zona) != zonas.end();
}

}  // namespace norv::interfazQiv
